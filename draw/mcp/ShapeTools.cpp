// The tools that create one geometric item: rectangles, circles, ellipses, sectors, points,
// lines, arrow lines, polylines, polygons, arcs and Bezier curves.

#include "core/document/face/Document.h"
#include "core/document/items/Item.h"
#include "core/items/ArrowLine.h"
#include "core/rtl/CodePage.h"
#include "draw/factory/Factory.h"
#include "draw/mcp/CreationTools.h"
#include "draw/mcp/MCPDefaultTools.h"

#include <cfloat>
#include <cmath>
#include <numbers>
#include <vector>

namespace kvt::mcptools {

int32_t WordIndex(const QString& aWord, std::initializer_list<const char*> aWords) {
    const QString w = aWord.trimmed().toLower();
    int32_t i = 0;
    for (const char* word : aWords) {
        if (w == QLatin1String(word)) return i;
        ++i;
    }
    return -1;
}

QByteArray CodeBytes(const QString& aCode) {
    bool ok = true;
    const QByteArray bytes = ToWin1252(aCode, '?', &ok);
    if (ok) return bytes;
    QString missing;
    for (qsizetype i = 0; i < aCode.size(); ++i) {
        // A pair of surrogates is one character the code page lacks.
        const qsizetype n = aCode[i].isHighSurrogate() && i + 1 < aCode.size() ? 2 : 1;
        const QString one = aCode.mid(i, n);
        if ((n == 2 || UnicodeToWin1252(aCode[i].unicode()) < 0) && !missing.contains(one))
            missing += one;
        i += n - 1;
    }
    throw EMCPToolArgument(
        QStringLiteral("Code contains characters outside Windows-1252: \"%1\"").arg(missing));
}

namespace {

// The fill arguments of the closed shapes, in their order: colour, background, pen, flag.
void ApplyFill(TVLRBaseItem& aItem, const TJson& aArgs) {
    const QString color = Str(aArgs, "color");
    const QString backColor = Str(aArgs, "back_color");
    const float penWidth = ArgFloat(aArgs, "pen_width", -1);
    const int32_t filled = ArgInt(aArgs, "filled", -1);
    ApplyColor(
        color, [&] { return aItem.Color(); }, [&](TAlphaColor c) { aItem.SetColor(c); });
    if (auto* back = As<IKVTBack>(&aItem))
        ApplyColor(
            backColor, [&] { return back->GetBackColor(); },
            [&](TAlphaColor c) { back->SetBackColor(c); });
    if (penWidth >= 0) aItem.SetPenWidth(penWidth);
    if (auto* back = As<IKVTBack>(&aItem)) ApplyFlag(filled, [&](bool f) { back->SetFilled(f); });
}

// The coordinates of "points", checked before anything is created: an array (or a text
// holding one) of an even count of at least aMinimum numbers.
std::vector<float> Coordinates(const TJson& aArgs, size_t aMinimum, const QString& aRefusal) {
    const TJson* points = ArgArray(aArgs, "points");
    std::optional<TJson> parsed;
    if (points == nullptr) {
        const TJson* m = JsonFind(aArgs, "points");
        if (m != nullptr && m->is_string())
            parsed = JsonParseArray(FromUtf8(m->get<std::string>()));
        if (parsed) points = &*parsed;
    }
    if (points == nullptr || points->size() < aMinimum || points->size() % 2 != 0)
        throw EMCPToolArgument(aRefusal);
    if (points->size() > 2 * MCPMaxToolPoints)
        throw EMCPToolArgument(
            QStringLiteral("Argument \"points\" holds %1 points; one call takes at most %2")
                .arg(points->size() / 2)
                .arg(MCPMaxToolPoints));
    std::vector<float> values;
    values.reserve(points->size());
    for (size_t i = 0; i < points->size(); ++i) {
        const TJson& v = (*points)[i];
        bool ok = v.is_number();
        double d = ok ? v.get<double>() : 0;
        if (v.is_string()) d = FromUtf8(v.get<std::string>()).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(d))
            throw EMCPToolArgument(
                QStringLiteral("Argument \"points\" value %1 must be a number").arg(i + 1));
        if (std::fabs(d) > MCPMaxToolNumber)
            throw EMCPToolArgument(
                QStringLiteral("Argument \"points\" value %1 must be between %2 and %3")
                    .arg(i + 1)
                    .arg(-MCPMaxToolNumber, 0, 'f', 0)
                    .arg(MCPMaxToolNumber, 0, 'f', 0));
        values.push_back(static_cast<float>(d));
    }
    return values;
}

} // namespace

TJson AddRectangle(TMCPToolCallContext& c) {
    const float x = ArgFloat(c.Args, "x", 0), y = ArgFloat(c.Args, "y", 0);
    const float width = ArgFloat(c.Args, "width", 20), height = ArgFloat(c.Args, "height", 10);
    const float radio = ArgFloat(c.Args, "radio", -1);
    TVLRBaseItem* item = TVLRFactory::AddRectangle(c.Doc, x, y, width, height);
    ApplyFill(*item, c.Args);
    // The rectangle keeps the radius within half its height.
    if (auto* r = As<IKVTRadio>(item); r != nullptr && radio >= 0) r->SetRadio(radio);
    c.Doc.CalcPending();
    return ToolTextResult(QStringLiteral("Rectangle added: id=%1 at (%2, %3) size %4 x %5")
                              .arg(item->GetID(), F1(x), F1(y), F1(width), F1(height)),
                          false);
}

TJson AddCircle(TMCPToolCallContext& c) {
    const float x = ArgFloat(c.Args, "x", 0), y = ArgFloat(c.Args, "y", 0);
    const float radius = ArgFloat(c.Args, "radius", 10);
    TVLRBaseItem* item = TVLRFactory::AddCircle(c.Doc, x, y, radius);
    ApplyFill(*item, c.Args);
    c.Doc.CalcPending();
    return ToolTextResult(QStringLiteral("Circle added: id=%1 center (%2, %3) radius %4")
                              .arg(item->GetID(), F1(x), F1(y), F1(radius)),
                          false);
}

TJson AddEllipse(TMCPToolCallContext& c) {
    const float x = ArgFloat(c.Args, "x", 0), y = ArgFloat(c.Args, "y", 0);
    const float rx = ArgFloat(c.Args, "radius_x", 15), ry = ArgFloat(c.Args, "radius_y", 10);
    TVLRBaseItem* item = TVLRFactory::AddEllipse(c.Doc, x, y, rx, ry);
    // The schema offers the circle's fill arguments: they apply as they do there.
    ApplyFill(*item, c.Args);
    c.Doc.CalcPending();
    return ToolTextResult(QStringLiteral("Ellipse added: id=%1 center (%2, %3) radii %4 x %5")
                              .arg(item->GetID(), F1(x), F1(y), F1(rx), F1(ry)),
                          false);
}

TJson AddSector(TMCPToolCallContext& c) {
    const float x = ArgFloat(c.Args, "x", 0), y = ArgFloat(c.Args, "y", 0);
    const float radius = ArgFloat(c.Args, "radius", 10);
    const float start = ArgFloat(c.Args, "start_angle", 0);
    const float sweep = ArgFloat(c.Args, "sweep_angle", 90);
    const QString color = Str(c.Args, "color");
    TVLRBaseItem* item = TVLRFactory::AddSector(c.Doc, x, y, radius, start, sweep);
    ApplyItemColor(*item, color);
    c.Doc.CalcPending();
    return ToolTextResult(
        QStringLiteral("Sector added: id=%1 center (%2, %3) radius %4 start %5 sweep %6")
            .arg(item->GetID(), F1(x), F1(y), F1(radius), F0(start), F0(sweep)),
        false);
}

TJson AddPoint(TMCPToolCallContext& c) {
    const float x = ArgFloat(c.Args, "x", 0), y = ArgFloat(c.Args, "y", 0);
    const QString color = Str(c.Args, "color");
    TVLRBaseItem* item = TVLRFactory::AddPoint(c.Doc, x, y);
    ApplyItemColor(*item, color);
    c.Doc.CalcPending();
    return ToolTextResult(
        QStringLiteral(
            "Point added: id=%1 at (%2, %3). It can be used as link anchor with add_link.")
            .arg(item->GetID(), F1(x), F1(y)),
        false);
}

TJson AddLine(TMCPToolCallContext& c) {
    const float x1 = ArgFloat(c.Args, "x1", 0), y1 = ArgFloat(c.Args, "y1", 0);
    const float x2 = ArgFloat(c.Args, "x2", 20), y2 = ArgFloat(c.Args, "y2", 0);
    const QString color = Str(c.Args, "color");
    const float penWidth = ArgFloat(c.Args, "pen_width", -1);
    const QString lineType = Str(c.Args, "line_type");
    TVLRBaseItem* item = TVLRFactory::AddLine(c.Doc, x1, y1, x2, y2);
    ApplyItemColor(*item, color);
    if (penWidth >= 0) item->SetPenWidth(penWidth);
    if (auto* style = As<IKVTStyle>(item); style != nullptr && !lineType.isEmpty())
        style->SetLineType(LineTypeFromName(lineType));
    c.Doc.CalcPending();
    return ToolTextResult(QStringLiteral("Line added: id=%1 from (%2, %3) to (%4, %5)")
                              .arg(item->GetID(), F1(x1), F1(y1), F1(x2), F1(y2)),
                          false);
}

TJson AddArrowLine(TMCPToolCallContext& c) {
    const float x1 = ArgFloat(c.Args, "x1", 0), y1 = ArgFloat(c.Args, "y1", 0);
    const float x2 = ArgFloat(c.Args, "x2", 20), y2 = ArgFloat(c.Args, "y2", 0);
    const QString color = Str(c.Args, "color");
    const float penWidth = ArgFloat(c.Args, "pen_width", -1);
    const QString fromType = Str(c.Args, "from_type"), toType = Str(c.Args, "to_type");
    const QString fromColor = Str(c.Args, "from_color"), toColor = Str(c.Args, "to_color");
    const QString text = Str(c.Args, "text"), textPos = Str(c.Args, "text_pos");
    const int32_t textMeasure = ArgInt(c.Args, "text_measure", -1);
    const QString fontName = Str(c.Args, "font_name");
    const float fontHeight = ArgFloat(c.Args, "font_height", -1);
    const QString fontColor = Str(c.Args, "font_color");
    TVLRBaseItem* item = TVLRFactory::AddArrowLine(c.Doc, x1, y1, x2, y2);
    ApplyItemColor(*item, color);
    if (penWidth >= 0) item->SetPenWidth(penWidth);
    if (auto* line = As<TVLRBaseArrowLine>(item)) {
        if (!fromType.isEmpty()) line->SetFromType(TermTypeFromName(fromType));
        if (!toType.isEmpty()) line->SetToType(TermTypeFromName(toType));
        ApplyColor(
            fromColor, [&] { return line->GetFromColor(); },
            [&](TAlphaColor v) { line->SetFromColor(v); });
        ApplyColor(
            toColor, [&] { return line->GetToColor(); },
            [&](TAlphaColor v) { line->SetToColor(v); });
        if (!text.isEmpty()) line->SetText(text);
        if (!textPos.isEmpty()) line->SetTextPos(TextPosFromName(textPos));
        ApplyFlag(textMeasure, [&](bool v) { line->SetTextMeasure(v); });
        if (!fontName.isEmpty()) line->SetFontName(fontName);
        if (fontHeight > 0) line->SetFontHeight(fontHeight);
        ApplyColor(
            fontColor, [&] { return line->GetFontColor(); },
            [&](TAlphaColor v) { line->SetFontColor(v); });
    }
    c.Doc.CalcPending();
    return ToolTextResult(QStringLiteral("Arrow line added: id=%1 from (%2, %3) to (%4, %5)")
                              .arg(item->GetID(), F1(x1), F1(y1), F1(x2), F1(y2)),
                          false);
}

TJson AddPolyline(TMCPToolCallContext& c) {
    const std::vector<float> values = Coordinates(
        c.Args, 4,
        QStringLiteral("points must be an array of [x1,y1,x2,y2,...] with at least 4 values"));
    const QString color = Str(c.Args, "color");
    TVLRBaseItem* item = TVLRFactory::AddPolyLine(c.Doc, values);
    ApplyItemColor(*item, color);
    c.Doc.CalcPending();
    return ToolTextResult(QStringLiteral("Polyline added: id=%1 with %2 points")
                              .arg(item->GetID())
                              .arg(values.size() / 2),
                          false);
}

TJson AddPolygon(TMCPToolCallContext& c) {
    const std::vector<float> values =
        Coordinates(c.Args, 6,
                    QStringLiteral("points must be an array of [x1,y1,x2,y2,...] with at least 6 "
                                   "values (3 points)"));
    const QString color = Str(c.Args, "color");
    TVLRBaseItem* item = TVLRFactory::AddPolygon(c.Doc, values);
    ApplyItemColor(*item, color);
    c.Doc.CalcPending();
    return ToolTextResult(QStringLiteral("Polygon added: id=%1 with %2 vertices")
                              .arg(item->GetID())
                              .arg(values.size() / 2),
                          false);
}

TJson AddBezier(TMCPToolCallContext& c) {
    const std::vector<float> values =
        Coordinates(c.Args, 8,
                    QStringLiteral("points must be an array of [x1,y1,...] with at least 8 values "
                                   "(4 control points)"));
    const QString color = Str(c.Args, "color");
    TVLRBaseItem* item = TVLRFactory::AddBezier(c.Doc, values);
    ApplyItemColor(*item, color);
    c.Doc.CalcPending();
    return ToolTextResult(QStringLiteral("Bezier added: id=%1 with %2 control points")
                              .arg(item->GetID())
                              .arg(values.size() / 2),
                          false);
}

TJson AddArc(TMCPToolCallContext& c) {
    const float cx = ArgFloat(c.Args, "cx", 0), cy = ArgFloat(c.Args, "cy", 0);
    const float radius = ArgFloat(c.Args, "radius", 10);
    const float start = ArgFloat(c.Args, "start_angle", 0);
    const float end = ArgFloat(c.Args, "end_angle", 90);
    const QString color = Str(c.Args, "color");
    TVLRBaseItem* item = TVLRFactory::AddArc(c.Doc, cx, cy, radius, Radians(start), Radians(end));
    ApplyItemColor(*item, color);
    c.Doc.CalcPending();
    return ToolTextResult(QStringLiteral("Arc added: id=%1 center (%2, %3) radius %4 angles %5-%6")
                              .arg(item->GetID(), F1(cx), F1(cy), F1(radius), F0(start), F0(end)),
                          false);
}

} // namespace kvt::mcptools
