// The tools that create one diagram or special item: pictures, tables, level gauges, ratings,
// Nutri-Score labels, packages, flowchart shapes and the links between shapes.

#include "core/document/face/Document.h"
#include "core/document/items/Item.h"
#include "core/items/Flow.h"
#include "core/items/Level.h"
#include "core/items/Link.h"
#include "core/items/Nutri.h"
#include "core/items/Package.h"
#include "core/items/Rank.h"
#include "core/items/WoodNotation.h"
#include "draw/factory/Factory.h"
#include "draw/mcp/CreationTools.h"
#include "draw/mcp/MCPDefaultTools.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

namespace kvt::mcptools {

namespace {

// A count of marks as the rating stores it (16 bits): larger values mean "as many as it holds".
uint16_t Marks(int32_t aValue) {
    return static_cast<uint16_t>(std::clamp<int32_t>(aValue, 0, 65535));
}

// A connector number: 0 (automatic) up to what a symbol's link points leave room for once
// the symbol offset is added.
int16_t Connector(const TJson& aArgs, const char* aName) {
    const int32_t value = ArgInt(aArgs, aName, 0);
    if (value < 0 || value > 32000)
        throw EMCPToolArgument(
            QStringLiteral("Argument \"%1\" must be an integer between 0 and 32000")
                .arg(QLatin1String(aName)));
    return static_cast<int16_t>(value);
}

bool IsDrillStyle(TKVTPackageStyle aStyle) {
    return aStyle == poPartDrill || aStyle == poPartDrillDim;
}

} // namespace

TJson AddImage(TMCPToolCallContext& c) {
    const float x = ArgFloat(c.Args, "x", 0), y = ArgFloat(c.Args, "y", 0);
    const float width = ArgFloat(c.Args, "width", 30), height = ArgFloat(c.Args, "height", 20);
    const QString fileName = Str(c.Args, "filename").trimmed();
    const QString folderArg = Str(c.Args, "folder").trimmed();
    const TMCPToolSettings settings = MCPToolSettings(c.Server.data());

    // Everything is checked before the folder or the drawing changes.
    QString folder = c.Doc.ImageFolder();
    if (!folderArg.isEmpty()) {
        // The picture is copied into the image folder: it must be one the tools may write.
        TMCPToolSettings writable = settings;
        writable.ReadFolders.clear();
        folder = ResolveToolFolder(writable, folderArg, false);
    }
    QString path;
    if (!fileName.isEmpty()) {
        QString joined = fileName;
        if (QDir::isRelativePath(fileName) && !folder.isEmpty())
            joined = QDir(folder).filePath(fileName);
        if (QDir::isRelativePath(joined)) {
            // Without an image folder a bare name resolves as every tool's file names do (with
            // no folder open to the tools, that routine refuses it).
            const QStringList open = settings.ReadFolders + settings.WriteFolders;
            if (open.isEmpty()) ResolveToolPath(settings, c.Doc, joined, faRead, true);
            joined = QDir(open.front()).filePath(joined);
        }
        joined = QDir::cleanPath(joined);
        try {
            path = ResolveToolPath(settings, c.Doc, joined, faRead, true);
        } catch (const EMCPFileMissing&) {
            return ToolTextResult(QStringLiteral("Image file not found: \"%1\"").arg(joined), true);
        }
        if (!QImageReader(path).canRead())
            return ToolTextResult(QStringLiteral("Not an image file: \"%1\"").arg(path), true);
    }

    const QString oldFolder = c.Doc.ImageFolder();
    if (!folderArg.isEmpty()) {
        MakeToolFolder(folder);
        c.Doc.SetImageFolder(folder);
    }
    TVLRBaseItem* item = nullptr;
    try {
        item = TVLRFactory::AddImage(c.Doc, x, y, width, height, path);
    } catch (...) {
        if (!folderArg.isEmpty()) c.Doc.SetImageFolder(oldFolder);
        throw;
    }
    c.Doc.CalcPending();
    return ToolTextResult(QStringLiteral("Image added: id=%1 at (%2, %3) size %4 x %5 file=\"%6\"")
                              .arg(item->GetID(), F1(x), F1(y), F1(width), F1(height), path),
                          false);
}

TJson AddTable(TMCPToolCallContext& c) {
    const float x = ArgFloat(c.Args, "x", 0), y = ArgFloat(c.Args, "y", 0);
    const float width = ArgFloat(c.Args, "width", 60), height = ArgFloat(c.Args, "height", 40);
    const QString color = Str(c.Args, "color");
    TVLRBaseItem* item = TVLRFactory::AddTable(c.Doc, x, y, width, height);
    ApplyItemColor(*item, color);
    c.Doc.CalcPending();
    return ToolTextResult(QStringLiteral("Table added: id=%1 at (%2, %3) size %4 x %5")
                              .arg(item->GetID(), F1(x), F1(y), F1(width), F1(height)),
                          false);
}

TJson AddLevel(TMCPToolCallContext& c) {
    const float x = ArgFloat(c.Args, "x", 0), y = ArgFloat(c.Args, "y", 0);
    const float radius = ArgFloat(c.Args, "radius", 10);
    const float value = ArgFloat(c.Args, "value", -1);
    const float maximum = ArgFloat(c.Args, "maximum", 0);
    const QString text = Str(c.Args, "text"), fontName = Str(c.Args, "font_name");
    const float fontHeight = ArgFloat(c.Args, "font_height", -1);
    const QString levelType = Str(c.Args, "level_type");
    const QString color = Str(c.Args, "color"), valueColor = Str(c.Args, "value_color"),
                  fontColor = Str(c.Args, "font_color");
    TVLRBaseItem* item = TVLRFactory::AddLevel(c.Doc, x, y, radius);
    auto* level = As<TVLRBaseLevel>(item);
    if (level != nullptr) {
        const int32_t kind =
            WordIndex(levelType, {"fluid_horz", "fluid_vert", "radial_horz", "radial_vert"});
        const TKVTLevelType kinds[] = {ltFluidHorz, ltFluidVert, ltRadialHorz, ltRadialVert};
        if (kind >= 0) level->SetLevelType(kinds[kind]);
        // The gauge keeps its value within its maximum: the new maximum comes first, or a
        // value above the old one would be cut down.
        if (maximum > 0) level->SetMaximum(maximum);
        if (value >= 0) level->SetValue(value);
        if (!text.isEmpty()) level->SetText(text);
        if (!fontName.isEmpty()) level->SetFontName(fontName);
        if (fontHeight > 0) level->SetFontHeight(fontHeight);
        ApplyItemColor(*item, color);
        ApplyColor(
            valueColor, [&] { return level->ValueColor(); },
            [&](TAlphaColor v) { level->SetValueColor(v); });
        ApplyColor(
            fontColor, [&] { return level->GetFontColor(); },
            [&](TAlphaColor v) { level->SetFontColor(v); });
    }
    c.Doc.CalcPending();
    return ToolTextResult(QStringLiteral("Level added: id=%1 center (%2, %3) radius %4 value %5/%6")
                              .arg(item->GetID(), F1(x), F1(y), F1(radius),
                                   F1(level != nullptr ? level->Value() : 0),
                                   F1(level != nullptr ? level->Maximum() : 0)),
                          false);
}

TJson AddRank(TMCPToolCallContext& c) {
    const float x = ArgFloat(c.Args, "x", 0), y = ArgFloat(c.Args, "y", 0);
    const float width = ArgFloat(c.Args, "width", 30), height = ArgFloat(c.Args, "height", 6);
    const int32_t position = ArgInt(c.Args, "position", -1);
    const int32_t maximum = ArgInt(c.Args, "maximum", 0);
    const float gap = ArgFloat(c.Args, "gap", -1);
    const int32_t drawEmpty = ArgInt(c.Args, "draw_empty", -1);
    const QString rankType = Str(c.Args, "rank_type"), rankPos = Str(c.Args, "rank_pos");
    const QString color = Str(c.Args, "color"), emptyColor = Str(c.Args, "empty_color");
    TVLRBaseItem* item = TVLRFactory::AddRank(c.Doc, x, y, width, height);
    auto* rank = As<TVLRBaseRank>(item);
    if (rank != nullptr) {
        const int32_t kind = WordIndex(rankType, {"square", "circle", "star", "rhombus"});
        const TKVTRankType kinds[] = {rtSquare, rtCircle, rtStar, rtRhombus};
        if (kind >= 0) rank->SetRankType(kinds[kind]);
        const int32_t pos =
            WordIndex(rankPos, {"horz_left", "horz_right", "vert_left", "vert_right"});
        const TKVTRankPos places[] = {rpHorzLeft, rpHorzRight, rpVertLeft, rpVertRight};
        if (pos >= 0) rank->SetRankPos(places[pos]);
        if (maximum > 0) rank->SetMaximum(Marks(maximum));
        if (position >= 0) rank->SetPosition(Marks(position));
        if (gap >= 0) rank->SetGap(gap);
        ApplyFlag(drawEmpty, [&](bool v) { rank->SetDrawEmpty(v); });
        ApplyItemColor(*item, color);
        ApplyColor(
            emptyColor, [&] { return rank->EmptyColor(); },
            [&](TAlphaColor v) { rank->SetEmptyColor(v); });
    }
    c.Doc.CalcPending();
    return ToolTextResult(QStringLiteral("Rank added: id=%1 at (%2, %3) position %4 of %5")
                              .arg(item->GetID(), F1(x), F1(y),
                                   QString::number(rank != nullptr ? rank->Position() : 0),
                                   QString::number(rank != nullptr ? rank->Maximum() : 0)),
                          false);
}

TJson AddNutriScore(TMCPToolCallContext& c) {
    const float x = ArgFloat(c.Args, "x", 0), y = ArgFloat(c.Args, "y", 0);
    const float width = ArgFloat(c.Args, "width", 30), height = ArgFloat(c.Args, "height", 15);
    const QString value = Str(c.Args, "value").trimmed().toUpper();
    const QString nutriType = Str(c.Args, "nutri_type");
    const QString title = Str(c.Args, "title");
    const int32_t showTitle = ArgInt(c.Args, "show_title", -1);
    const int32_t blackWhite = ArgInt(c.Args, "black_white", -1);
    TVLRBaseItem* item = TVLRFactory::AddNutriScore(c.Doc, x, y, width, height);
    auto* nutri = As<TVLRBaseNutri>(item);
    if (nutri != nullptr) {
        if (value.size() == 1 && value[0] >= QLatin1Char('A') && value[0] <= QLatin1Char('E'))
            nutri->SetValue(value[0]);
        const int32_t style = WordIndex(nutriType, {"style1", "style2"});
        if (style >= 0) nutri->SetNutriType(style == 0 ? ntStyle1 : ntStyle2);
        if (!title.isEmpty()) nutri->SetTitle(title);
        ApplyFlag(showTitle, [&](bool v) { nutri->SetShowTitle(v); });
        ApplyFlag(blackWhite, [&](bool v) { nutri->SetBlackWhite(v); });
    }
    c.Doc.CalcPending();
    return ToolTextResult(QStringLiteral("NutriScore added: id=%1 at (%2, %3) value=%4")
                              .arg(item->GetID(), F1(x), F1(y),
                                   nutri != nullptr ? QString(nutri->Value()) : QString()),
                          false);
}

TJson AddPackage(TMCPToolCallContext& c) {
    const float x = ArgFloat(c.Args, "x", 0), y = ArgFloat(c.Args, "y", 0);
    const float width = ArgFloat(c.Args, "width", 40), height = ArgFloat(c.Args, "height", 30);
    const float sizeWidth = ArgFloat(c.Args, "size_width", 0);
    const float sizeLength = ArgFloat(c.Args, "size_length", 0);
    const float sizeHeight = ArgFloat(c.Args, "size_height", 0);
    const float radio = ArgFloat(c.Args, "radio", -1);
    const QString data = Str(c.Args, "data");
    const int32_t style =
        WordIndex(Str(c.Args, "style"), {"wireframe", "wireframe_dim", "solid", "solid_dim",
                                         "part_drill", "part_drill_dim"});
    const TKVTPackageStyle styles[] = {psWireFrameNoDim, psWireFrameDim, poSolidNoDim,
                                       poSolidDim,       poPartDrill,    poPartDrillDim};
    const QString color = Str(c.Args, "color"), boxColor = Str(c.Args, "box_color"),
                  fontColor = Str(c.Args, "font_color");
    // A description that does not read is refused before the package is made (under the
    // style it will be read with; a new package is drawn solid with dimensions).
    if (!data.isEmpty()) {
        TWoodNotation notation;
        try {
            notation.Parse(data, IsDrillStyle(style >= 0 ? styles[style] : poSolidDim));
        } catch (const EWoodNotationError& e) {
            return ToolTextResult(QStringLiteral("Invalid data: ") + e.Message(), true);
        }
    }
    TVLRBaseItem* item = TVLRFactory::AddPackage(c.Doc, x, y, width, height);
    auto* package = As<TVLRBasePackage>(item);
    if (package != nullptr) {
        if (style >= 0) package->SetStyle(styles[style]);
        // The description sets the sizes it names; sizes given besides it win.
        if (!data.isEmpty()) package->SetDat(data);
        if (sizeWidth > 0) package->SetSizeWidth(sizeWidth);
        if (sizeLength > 0) package->SetSizeLength(sizeLength);
        if (sizeHeight > 0) package->SetSizeHeight(sizeHeight);
        // Document units, like the drawing's size.
        if (radio >= 0) package->SetRadio(radio);
        ApplyItemColor(*item, color);
        ApplyColor(
            boxColor, [&] { return package->BoxColor(); },
            [&](TAlphaColor v) { package->SetBoxColor(v); });
        ApplyColor(
            fontColor, [&] { return package->FontColor(); },
            [&](TAlphaColor v) { package->SetFontColor(v); });
    }
    c.Doc.CalcPending();
    return ToolTextResult(
        QStringLiteral("Package added: id=%1 at (%2, %3) box %4 x %5 x %6")
            .arg(item->GetID(), F1(x), F1(y), F1(package ? package->SizeWidth() : 0),
                 F1(package ? package->SizeLength() : 0), F1(package ? package->SizeHeight() : 0)),
        false);
}

TJson AddFlow(TMCPToolCallContext& c) {
    const float x = ArgFloat(c.Args, "x", 0), y = ArgFloat(c.Args, "y", 0);
    const float width = ArgFloat(c.Args, "width", 30), height = ArgFloat(c.Args, "height", 15);
    const QString flowType = ArgStr(c.Args, "flow_type", QStringLiteral("process"));
    const QString color = Str(c.Args, "color"), text = Str(c.Args, "text");
    TVLRBaseItem* item =
        TVLRFactory::AddFlow(c.Doc, x, y, width, height, FlowTypeFromName(flowType));
    ApplyItemColor(*item, color);
    if (auto* flow = As<TVLRBaseFlow>(item); flow != nullptr && !text.isEmpty())
        flow->SetText(text);
    c.Doc.CalcPending();
    return ToolTextResult(
        QStringLiteral("Flow element added: id=%1 type=%2 at (%3, %4) size %5 x %6")
            .arg(item->GetID(), flowType, F1(x), F1(y), F1(width), F1(height)),
        false);
}

TJson AddLink(TMCPToolCallContext& c) {
    const QString fromId = Str(c.Args, "from_id"), toId = Str(c.Args, "to_id");
    const int16_t fromConnector = Connector(c.Args, "from_connector");
    const int16_t toConnector = Connector(c.Args, "to_connector");
    const QString linkType = ArgStr(c.Args, "link_type", QStringLiteral("direct"));
    const QString fromType = Str(c.Args, "from_type"), toType = Str(c.Args, "to_type");
    const QString lineStyle = Str(c.Args, "line_style");
    const QString color = Str(c.Args, "color");
    const QString fromColor = Str(c.Args, "from_color"), toColor = Str(c.Args, "to_color");
    const float penWidth = ArgFloat(c.Args, "pen_width", -1);
    if (fromId.isEmpty() || toId.isEmpty())
        return ToolTextResult(QStringLiteral("from_id and to_id are required"), true);
    TVLRBaseItem* item = TVLRFactory::AddLink(c.Doc, fromId, toId, fromConnector, toConnector,
                                              LinkTypeFromName(linkType));
    if (item == nullptr)
        return ToolTextResult(
            QStringLiteral(
                "Failed to add link. Check that both IDs exist and support connections."),
            true);
    if (auto* link = As<TVLRBaseLink>(item)) {
        if (!fromType.isEmpty()) link->SetFromType(TermTypeFromName(fromType));
        if (!toType.isEmpty()) link->SetToType(TermTypeFromName(toType));
        if (!lineStyle.isEmpty()) link->SetLineType(LineTypeFromName(lineStyle));
        ApplyItemColor(*item, color);
        ApplyColor(
            fromColor, [&] { return link->FromColor(); },
            [&](TAlphaColor v) { link->SetFromColor(v); });
        ApplyColor(
            toColor, [&] { return link->ToColor(); }, [&](TAlphaColor v) { link->SetToColor(v); });
        if (penWidth >= 0) item->SetPenWidth(penWidth);
    }
    c.Doc.CalcPending();
    return ToolTextResult(QStringLiteral("Link added: id=%1 from %2[%3] to %4[%5] type=%6")
                              .arg(item->GetID(), fromId, QString::number(fromConnector), toId,
                                   QString::number(toConnector), linkType),
                          false);
}

} // namespace kvt::mcptools
