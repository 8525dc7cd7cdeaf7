// The tools that create one dimension: linear, angular, radial and diameter. Their look
// comes from the document's dimension style, which the shared arguments change for every
// dimension drawn with it.

#include "core/document/commands/DimStylesCmd.h"
#include "core/document/face/Document.h"
#include "core/document/items/DimStyle.h"
#include "core/items/Dim.h"
#include "draw/factory/Factory.h"
#include "draw/mcp/CreationTools.h"
#include "draw/mcp/MCPDefaultTools.h"

#include <numbers>
#include <optional>

namespace kvt::mcptools {

namespace {

// A text the caller sent, empty included (an empty prefix clears it); nothing when absent.
std::optional<QString> Sent(const TJson& aArgs, const char* aName) {
    const TJson* m = JsonFind(aArgs, aName);
    if (m == nullptr || m->is_null()) return std::nullopt;
    return ArgStr(aArgs, aName, QString());
}

TVLRBaseDim& Dimension(TVLRBaseItem* aItem) {
    auto* dim = dynamic_cast<TVLRBaseDim*>(aItem);
    if (dim == nullptr) throw Exception(QStringLiteral("The new item is no dimension"));
    return *dim;
}

} // namespace

void ApplyDimArgs(TVLRBaseDim& aDim, const TJson& aArgs) {
    const QString text = Str(aArgs, "text");
    const int32_t textMeasure = ArgInt(aArgs, "text_measure", -1);
    const int32_t showExtension = ArgInt(aArgs, "show_extension", -1);
    const QString textPos = Str(aArgs, "text_pos"), headType = Str(aArgs, "head_type");
    const QString dimColor = Str(aArgs, "dim_color"), extColor = Str(aArgs, "ext_color"),
                  headColor = Str(aArgs, "head_color");
    const QString fontName = Str(aArgs, "font_name");
    const float fontHeight = ArgFloat(aArgs, "font_height", -1);
    const QString fontColor = Str(aArgs, "font_color");
    const float dimPenWidth = ArgFloat(aArgs, "dim_pen_width", -1);
    const float extPenWidth = ArgFloat(aArgs, "ext_pen_width", -1);
    const float headSize = ArgFloat(aArgs, "head_size", -1);
    const std::optional<QString> prefix = Sent(aArgs, "prefix"), suffix = Sent(aArgs, "suffix");
    const QString format = Str(aArgs, "format");

    if (!text.isEmpty()) aDim.SetText(text);
    ApplyFlag(textMeasure, [&](bool v) { aDim.SetTextMeasure(v); });
    ApplyFlag(showExtension, [&](bool v) { aDim.SetDimExt(v); });

    TVLRDimStyle* style = aDim.DimStyle();
    if (style == nullptr) return;
    if (!textPos.isEmpty()) style->SetTextPos(TextPosFromName(textPos));
    if (!headType.isEmpty()) style->SetHeadType(TermTypeFromName(headType));
    ApplyColor(
        dimColor, [&] { return style->DimColor(); }, [&](TAlphaColor v) { style->SetDimColor(v); });
    ApplyColor(
        extColor, [&] { return style->ExtColor(); }, [&](TAlphaColor v) { style->SetExtColor(v); });
    ApplyColor(
        headColor, [&] { return style->HeadColor(); },
        [&](TAlphaColor v) { style->SetHeadColor(v); });
    if (!fontName.isEmpty()) style->SetFontName(fontName);
    if (fontHeight > 0) style->SetFontHeight(fontHeight);
    ApplyColor(
        fontColor, [&] { return style->FontColor(); },
        [&](TAlphaColor v) { style->SetFontColor(v); });
    if (dimPenWidth >= 0) style->SetDimPenWidth(dimPenWidth);
    if (extPenWidth >= 0) style->SetExtPenWidth(extPenWidth);
    if (headSize > 0) style->SetHeadSize(headSize);
    if (prefix) style->SetPrefix(*prefix);
    if (suffix) style->SetSuffix(*suffix);
    if (!format.isEmpty()) style->SetFormat(format);
    // Every dimension of a changed style shows the change at once.
    if (style->Changed() && aDim.KVLab() != nullptr) aDim.KVLab()->CalcDimValues();
}

TJson AddDimLinear(TMCPToolCallContext& c) {
    // The dimension and what its arguments changed of its style are one undo step.
    const TVLRDimStylesCmd::TStep step(c.Doc);
    const float x1 = ArgFloat(c.Args, "x1", 0), y1 = ArgFloat(c.Args, "y1", 0);
    const float x2 = ArgFloat(c.Args, "x2", 50), y2 = ArgFloat(c.Args, "y2", 0);
    const float textX = ArgFloat(c.Args, "text_x", (x1 + x2) / 2);
    const float textY = ArgFloat(c.Args, "text_y", y1 - 10);
    TVLRBaseItem* item = TVLRFactory::AddDim(c.Doc, x1, y1, x2, y2, textX, textY);
    ApplyDimArgs(Dimension(item), c.Args);
    c.Doc.CalcPending();
    return ToolTextResult(QStringLiteral("Linear dimension added: id=%1 from (%2, %3) to (%4, %5)")
                              .arg(item->GetID(), F1(x1), F1(y1), F1(x2), F1(y2)),
                          false);
}

TJson AddDimAngle(TMCPToolCallContext& c) {
    const TVLRDimStylesCmd::TStep step(c.Doc);
    const float x1 = ArgFloat(c.Args, "x1", 0), y1 = ArgFloat(c.Args, "y1", 0);
    const float x2 = ArgFloat(c.Args, "x2", 50), y2 = ArgFloat(c.Args, "y2", 0);
    const float x3 = ArgFloat(c.Args, "x3", 0), y3 = ArgFloat(c.Args, "y3", 0);
    const float x4 = ArgFloat(c.Args, "x4", 0), y4 = ArgFloat(c.Args, "y4", 50);
    const float textX = ArgFloat(c.Args, "text_x", (x1 + x3) / 2);
    const float textY = ArgFloat(c.Args, "text_y", (y1 + y3) / 2);
    TVLRBaseItem* item =
        TVLRFactory::AddDimAngle(c.Doc, x1, y1, x2, y2, x3, y3, x4, y4, textX, textY);
    // Two lines that never meet, or a line without length, have no angle between them.
    if (item == nullptr)
        return ToolTextResult(
            QStringLiteral("The two lines are parallel or have no length: no angle to measure"),
            true);
    ApplyDimArgs(Dimension(item), c.Args);
    c.Doc.CalcPending();
    return ToolTextResult(QStringLiteral("Angle dimension added: id=%1").arg(item->GetID()), false);
}

namespace {

TJson AddCircular(TMCPToolCallContext& c, bool aDiameter) {
    const TVLRDimStylesCmd::TStep step(c.Doc);
    const float cx = ArgFloat(c.Args, "center_x", 0), cy = ArgFloat(c.Args, "center_y", 0);
    const float radius = ArgFloat(c.Args, "radius", 10);
    const float angle = ArgFloat(c.Args, "angle", 45);
    const int32_t style = ArgInt(c.Args, "style", 1);
    const float a = Radians(angle);
    TVLRBaseItem* item = nullptr;
    if (aDiameter)
        item = style == 2 ? TVLRFactory::AddDimDiameter2(c.Doc, cx, cy, radius, a)
                          : TVLRFactory::AddDimDiameter1(c.Doc, cx, cy, radius, a);
    else
        item = style == 2 ? TVLRFactory::AddDimRadial2(c.Doc, cx, cy, radius, a)
                          : TVLRFactory::AddDimRadial1(c.Doc, cx, cy, radius, a);
    ApplyDimArgs(Dimension(item), c.Args);
    const QString text =
        aDiameter ? QStringLiteral("Diameter dimension added: id=%1 center (%2, %3) D=%4 angle=%5 "
                                   "style=%6")
                  : QStringLiteral("Radial dimension added: id=%1 center (%2, %3) R=%4 angle=%5 "
                                   "style=%6");
    c.Doc.CalcPending();
    return ToolTextResult(text.arg(item->GetID(), F1(cx), F1(cy),
                                   F1(aDiameter ? 2.0 * radius : radius), F0(angle),
                                   QString::number(style)),
                          false);
}

} // namespace

TJson AddDimRadial(TMCPToolCallContext& c) {
    return AddCircular(c, false);
}

TJson AddDimDiameter(TMCPToolCallContext& c) {
    return AddCircular(c, true);
}

} // namespace kvt::mcptools
