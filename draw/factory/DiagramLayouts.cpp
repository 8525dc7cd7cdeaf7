#include "core/diagrams/DiagramImport.h"
#include "core/diagrams/DiagramModel.h"
#include "core/document/face/Document.h"
#include "core/items/Flow.h"
#include "core/items/Link.h"
#include "core/rtl/Exception.h"
#include "draw/factory/Capability.h"
#include "draw/factory/DiagramPaper.h"
#include "draw/factory/Factory.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace kvt {

namespace {

float MM(int64_t aBase) {
    return static_cast<float>(aBase) / 1000.0f;
}

void SetPaper(TVLRBaseLabel& aDoc, int64_t aWidth, int64_t aHeight) {
    SetDiagramPaper(aDoc, MM(aWidth), MM(aHeight));
}

// A text item with its text, font height (mm) and boldness.
TVLRBaseItem* AddTitle(TVLRBaseLabel& aDoc, int64_t X, int64_t Y, const QString& aText,
                       float aHeight) {
    TVLRBaseItem* item = TVLRFactory::AddBaseText(aDoc, X, Y);
    As<IKVTText>(item).SetText(aText);
    As<IKVTFont>(item).SetFontHeight(aHeight);
    As<IKVTFont>(item).SetBold(true);
    return item;
}

// A node's shape: back colour, ID, text and font height as the node asks.
TVLRBaseItem* AddNodeShape(TVLRBaseLabel& aDoc, TVLRDiagramModel& aModel, const TKVTDiagNode& aNode,
                           int64_t X, int64_t Y, int64_t W, int64_t H, float aFontHeight) {
    TVLRBaseItem* item = TVLRFactory::AddBaseFlow(aDoc, X, Y, W, H, aNode.Shape);
    auto& shape = As<TVLRBaseFlow>(item);
    if (aNode.HasBackColor) shape.SetBackColor(aNode.BackColor);
    item->SetID(aNode.ID);
    shape.SetText(aNode.Text);
    if (!aNode.Text.isEmpty()) shape.SetFontHeight(aFontHeight);
    aModel.SetNodeInId(aNode.ID, item->InID());
    return item;
}

TKVTTermType EndTerm(TKVTDiagEdgeArrow aArrow, bool aStart) {
    switch (aArrow) {
    case TKVTDiagEdgeArrow::eaArrow: return ttFillArrow;
    case TKVTDiagEdgeArrow::eaNone: return ttNone;
    case TKVTDiagEdgeArrow::eaCross: return ttCross;
    case TKVTDiagEdgeArrow::eaCircle: return ttFillCircle;
    case TKVTDiagEdgeArrow::eaRhombus: return ttRhombus;
    case TKVTDiagEdgeArrow::eaFillRhombus: return ttFillRhombus;
    }
    return aStart ? ttNone : ttFillArrow;
}

// Blanks and control characters at both ends.
bool IsBlankText(const QString& aText) {
    for (QChar c : aText)
        if (c.unicode() > 32) return false;
    return true;
}

} // namespace

// --- Flow and mind map -----------------------------------------------------------------------

int32_t TVLRFactory::FitFlowFontHeight(const QString& aText, TKVTFlowType aShape) {
    constexpr int32_t kStart = 4000, kStep = 250, kMin = 1500;
    if (aText.isEmpty()) return kStart;
    float wf = 0.85f, hf = 0.75f;
    switch (aShape) {
    case ftTerminator:
    case ftEllipse:
    case ftStart: wf = 0.70f, hf = 0.65f; break;
    case ftData:
    case ftManualInput:
    case ftManualOperation:
    case ftPreparation:
    case ftStep:
    case ftEnd: wf = 0.65f, hf = 0.70f; break;
    case ftDecision: wf = 0.50f, hf = 0.50f; break;
    case ftDatabase: wf = 0.80f, hf = 0.55f; break;
    default: break;
    }
    const auto W = static_cast<int32_t>(std::nearbyint(static_cast<double>(wf) * 40000.0));
    const auto H = static_cast<int32_t>(std::nearbyint(static_cast<double>(hf) * 18000.0));
    static const QRegularExpression kBreaks(QStringLiteral("[ \\r\\n]"));
    const QStringList words = aText.split(kBreaks, Qt::SkipEmptyParts);
    if (words.isEmpty()) return kStart;
    for (int32_t h = kStart; h > kMin; h -= kStep) {
        const auto charWidth = static_cast<int32_t>(std::nearbyint(h * 0.52));
        const int32_t n = std::max(1, W / charWidth);
        int32_t lines = 1, current = 0, longest = 0;
        for (const QString& word : words) {
            const auto k = static_cast<int32_t>(word.size());
            longest = std::max(longest, k);
            if (current > 0 && current + k + 1 > n) {
                ++lines;
                current = k;
            } else {
                current = current > 0 ? current + k + 1 : k;
            }
        }
        if (lines * static_cast<int32_t>(std::nearbyint(h * 1.25)) <= H && longest <= n) return h;
    }
    return kMin;
}

void TVLRFactory::DrawFlowDiagram(TVLRBaseLabel& aDoc, TVLRDiagramModel& aModel) {
    const QList<TKVTDiagNode>& nodes = aModel.Nodes();
    const QList<TKVTDiagEdge>& edges = aModel.Edges();
    const auto count = static_cast<int32_t>(nodes.size());
    if (count == 0) return;
    constexpr int64_t kMargin = 10000, kW = 40000, kH = 18000, kPitchX = 55000, kPitchY = 34000;

    // Edges by their known, distinct ends; adjacency in edge-list order for the walk.
    std::vector<int32_t> from(static_cast<size_t>(edges.size()), -1);
    std::vector<int32_t> to(static_cast<size_t>(edges.size()), -1);
    std::vector<int32_t> inDegree(static_cast<size_t>(count), 0);
    std::vector<std::vector<int32_t>> out(static_cast<size_t>(count));
    for (qsizetype e = 0; e < edges.size(); ++e) {
        from[static_cast<size_t>(e)] = aModel.NodeIndexOf(edges[e].FromID);
        to[static_cast<size_t>(e)] = aModel.NodeIndexOf(edges[e].ToID);
        const int32_t f = from[static_cast<size_t>(e)], t = to[static_cast<size_t>(e)];
        if (f >= 0 && t >= 0 && f != t) ++inDegree[static_cast<size_t>(t)];
        if (f >= 0 && t >= 0) out[static_cast<size_t>(f)].push_back(t);
    }
    std::vector<int32_t> level(static_cast<size_t>(count), -1);
    std::deque<int32_t> queue;
    for (int32_t i = 0; i < count; ++i)
        if (inDegree[static_cast<size_t>(i)] == 0) {
            level[static_cast<size_t>(i)] = 0;
            queue.push_back(i);
        }
    if (queue.empty()) {
        level[0] = 0;
        queue.push_back(0);
    }
    while (!queue.empty()) {
        const int32_t u = queue.front();
        queue.pop_front();
        for (int32_t v : out[static_cast<size_t>(u)])
            if (level[static_cast<size_t>(v)] == -1) {
                level[static_cast<size_t>(v)] = level[static_cast<size_t>(u)] + 1;
                queue.push_back(v);
            }
    }
    int32_t levels = 0;
    for (int32_t& l : level) {
        if (l < 0) l = 0;
        levels = std::max(levels, l + 1);
    }
    std::vector<int32_t> perLevel(static_cast<size_t>(levels), 0),
        position(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        position[static_cast<size_t>(i)] =
            perLevel[static_cast<size_t>(level[static_cast<size_t>(i)])]++;
    const int64_t widest = *std::max_element(perLevel.begin(), perLevel.end());

    const bool mindMap = aModel.Kind() == dkMindMap;
    const bool leftRight = aModel.Direction() == fdLeftRight;
    const int64_t top = aModel.Title().isEmpty() ? kMargin : 20000;
    if (!aModel.Title().isEmpty()) AddTitle(aDoc, 10000, 10000, aModel.Title(), 6.0f);

    std::vector<int32_t> font(static_cast<size_t>(count));
    std::vector<int64_t> cx(static_cast<size_t>(count)), cy(static_cast<size_t>(count));
    int64_t right = 0, bottom = 0;
    for (int32_t i = 0; i < count; ++i) {
        const auto s = static_cast<size_t>(i);
        const int64_t l = level[s], p = position[s], c = perLevel[static_cast<size_t>(l)];
        int64_t x = 0, y = 0;
        if (!leftRight) {
            x = p * kPitchX + kMargin + ((widest - c) * kPitchX) / 2;
            y = top + l * kPitchY;
        } else {
            y = top + p * kPitchY + ((widest - c) * kPitchY) / 2;
            if (mindMap && nodes[i].Side < 0)
                x = ((levels - 1) - l) * kPitchX + kMargin;
            else if (mindMap)
                x = ((levels - 1) + l) * kPitchX + kMargin;
            else
                x = l * kPitchX + kMargin;
        }
        font[s] = FitFlowFontHeight(nodes[i].Text, nodes[i].Shape);
        AddNodeShape(aDoc, aModel, nodes[i], x, y, kW, kH, static_cast<float>(font[s]) / 1000.0f);
        cx[s] = x + kW / 2;
        cy[s] = y + kH / 2;
        right = std::max(right, x + kW);
        bottom = std::max(bottom, y + kH);
    }

    const TKVLinkType linkType = mindMap ? ltCurve : ltDirLine;
    for (qsizetype e = 0; e < edges.size(); ++e) {
        const TKVTDiagEdge& edge = edges[e];
        const int32_t a = aModel.GetNodeInId(edge.FromID), b = aModel.GetNodeInId(edge.ToID);
        if (a == 0 || b == 0) continue;
        const auto f = static_cast<size_t>(from[static_cast<size_t>(e)]);
        const auto t = static_cast<size_t>(to[static_cast<size_t>(e)]);
        const int32_t lf = level[f], lt = level[t];
        const bool back = lt < lf;
        int64_t route = 0;
        TVLRBaseItem* item = nullptr;
        if (back && leftRight) {
            route = std::max(cy[f], cy[t]) + 17000;
            const int64_t pts[] = {cx[f], route, cx[t], route};
            item = AddBasePolyLink(aDoc, a, b, 11, 11, ltPolyline, pts);
        } else if (back) {
            route = std::min(cx[f], cx[t]) - 27500;
            const int64_t pts[] = {route, cy[f], route, cy[t]};
            item = AddBasePolyLink(aDoc, a, b, 15, 15, ltPolyline, pts);
        } else {
            int16_t af = 0, at = 0;
            if (mindMap) {
                const bool left = nodes[static_cast<qsizetype>(t)].Side < 0;
                af = left ? 15 : 7;
                at = left ? 7 : 15;
            } else if (leftRight) {
                af = lf < lt ? 7 : 11;
                at = lf < lt ? 15 : 3;
            } else {
                af = lf < lt ? 11 : 7;
                at = lf < lt ? 3 : 15;
            }
            // A link within one level leaves by the side that faces its target: towards a
            // node placed before its source, the fixed sides would run it across both shapes.
            if (!mindMap && lf == lt && position[t] < position[f]) std::swap(af, at);
            item = AddBaseLink(aDoc, a, b, af, at, linkType);
        }
        auto& link = As<TVLRBaseLink>(item);
        link.SetToType(EndTerm(edge.Arrow, false));
        link.SetFromType(EndTerm(edge.FromArrow, true));
        if (edge.Dotted) link.SetLineType(ii0505);
        if (edge.Text.isEmpty()) continue;
        double h = std::min(font[f], font[t]);
        const double d =
            std::hypot(static_cast<double>(cx[t] - cx[f]), static_cast<double>(cy[t] - cy[f]));
        if (d > 0) h = std::min(h, std::trunc((d * 0.6) / (edge.Text.size() * 0.52)));
        h = std::max(std::min(h, 4000.0), 2500.0);
        int64_t lx = (cx[f] + cx[t]) / 2, ly = (cy[f] + cy[t]) / 2;
        if (back && leftRight) ly = route;
        if (back && !leftRight) lx = route;
        TVLRBaseItem* label = AddBaseText(aDoc, lx, ly);
        As<IKVTText>(label).SetText(edge.Text);
        As<IKVTFont>(label).SetFontHeight(static_cast<float>(h / 1000.0));
        As<IKVTAlign>(label).SetHorzAlign(haCenter);
        As<IKVTAlign>(label).SetVertAlign(vaCenter);
        // The label stands on its link: a box of the paper's white, a little wider than the
        // words, keeps the line out of the letters.
        As<IKVTBack>(label).SetBackColor(0xFFFFFFFFu);
        As<IKVTBack>(label).SetFilled(true);
        As<IKVTPadding>(label).SetPaddingX(1.0f);
    }
    SetPaper(aDoc, right + kMargin, bottom + kMargin);
}

// --- Sequence --------------------------------------------------------------------------------

namespace {

void AddParticipantBox(TVLRBaseLabel& aDoc, const QString& aCaption, int64_t X, int64_t Y) {
    TVLRFactory::AddBaseRectangle(aDoc, X - 17500, Y, 35000, 12000);
    TVLRBaseItem* para = TVLRFactory::AddBaseParagraph(aDoc, X - 17500, Y, 35000, 12000);
    As<IKVTText>(para).SetText(aCaption);
    As<IKVTAlign>(para).SetHorzAlign(haCenter);
    As<IKVTAlign>(para).SetVertAlign(vaCenter);
    As<IKVTFont>(para).SetFontHeight(4.0f);
    As<IKVTFont>(para).SetBold(true);
}

// The left edge of a note box; false when the note names no known participant.
bool NoteLeft(const TKVTSeqEvent& aEvent, const QHash<QString, int64_t>& aLines, int64_t& aLeft) {
    const auto f = aLines.constFind(aEvent.FromActor);
    if (f == aLines.constEnd()) return false;
    const int64_t xf = *f;
    if (aEvent.NotePosition == QLatin1String("left of")) {
        aLeft = xf - 59500;
    } else if (aEvent.NotePosition == QLatin1String("over")) {
        aLeft = xf - 20000;
        const auto t = aLines.constFind(aEvent.ToActor);
        if (!aEvent.ToActor.isEmpty() && t != aLines.constEnd()) aLeft = (xf + *t) / 2 - 20000;
    } else {
        aLeft = xf + 19500;
    }
    return true;
}

} // namespace

void TVLRFactory::DrawSequenceDiagram(TVLRBaseLabel& aDoc, TVLRDiagramModel& aModel) {
    const QList<TKVTSeqParticipant>& parts = aModel.Participants();
    const QList<TKVTSeqEvent>& events = aModel.SeqEvents();
    const auto count = static_cast<int64_t>(parts.size());
    if (count == 0) return;
    TVLRLayer& layer = *aDoc.GetActiveLayer();
    layer.SetFontName(QStringLiteral("Arial"));
    layer.SetFontHeight(3.5f);
    layer.SetFontColor(0xFF000000u);
    layer.SetPenWidth(0.2f);

    const int64_t spacing = count >= 2 ? 155000 / (count - 1) : 0;
    const int64_t bottom = static_cast<int64_t>(events.size()) * 15000 + 42500;
    QHash<QString, int64_t> lines;
    for (int64_t i = 0; i < count; ++i)
        lines.insert(parts[i].ID, i * spacing + 27500);

    // Notes beside the outer lifelines may reach past the paper: the drawing then moves right
    // and the paper widens so that every note is printed with a 10 mm margin. A drawing whose
    // notes all lie on the paper keeps its place.
    constexpr int64_t kPaper = 210000;
    int64_t least = 0, most = kPaper, shift = 0, paper = kPaper;
    for (const TKVTSeqEvent& ev : events) {
        int64_t left = 0;
        if (ev.EventType == seNote && NoteLeft(ev, lines, left)) {
            least = std::min(least, left);
            most = std::max(most, left + 40000);
        }
    }
    if (least < 0 || most > kPaper) {
        shift = least < 0 ? 10000 - least : 0;
        paper = std::max(kPaper + shift, most + shift + 10000);
        for (auto it = lines.begin(); it != lines.end(); ++it)
            *it += shift;
    }

    if (!aModel.Title().isEmpty()) AddTitle(aDoc, 10000, 4000, aModel.Title(), 5.0f);
    layer.SetColor(0xFF808080u);
    for (const TKVTSeqParticipant& p : parts) {
        const int64_t x = lines.value(p.ID);
        As<IKVTStyle>(AddBaseLine(aDoc, x, 20000, x, bottom - 12000)).SetLineType(ii0505);
    }
    layer.SetColor(0xFF000000u);
    layer.SetBackColor(0xFFE6E6FAu);
    for (const TKVTSeqParticipant& p : parts) {
        AddParticipantBox(aDoc, p.Display, lines.value(p.ID), 8000);
        AddParticipantBox(aDoc, p.Display, lines.value(p.ID), bottom - 12000);
    }
    int64_t y = 27500;
    for (const TKVTSeqEvent& ev : events) {
        const auto f = lines.constFind(ev.FromActor), t = lines.constFind(ev.ToActor);
        int64_t left = 0;
        if (ev.EventType == seMessage && f != lines.constEnd() && t != lines.constEnd() &&
            *f != *t) {
            const int64_t xf = *f, xt = *t;
            layer.SetColor(0xFF000000u);
            TVLRBaseItem* para =
                AddBaseParagraph(aDoc, std::min(xf, xt), y - 5000, std::abs(xt - xf), 5000);
            As<IKVTText>(para).SetText(ev.Text);
            As<IKVTAlign>(para).SetHorzAlign(haCenter);
            As<IKVTAlign>(para).SetVertAlign(vaBottom);
            TVLRBaseItem* arrow = AddBaseArrowLine(aDoc, xf, y, xt, y);
            auto& term = As<IKVTSTerm>(arrow);
            term.SetFromType(ttNone);
            term.SetToType(ev.Arrow == saOpen    ? ttArrow
                           : ev.Arrow == saCross ? ttCross
                           : ev.Arrow == saNone  ? ttNone
                                                 : ttFillArrow);
            if (ev.Dotted) As<IKVTStyle>(arrow).SetLineType(ii0505);
        } else if (ev.EventType == seNote && NoteLeft(ev, lines, left)) {
            layer.SetBackColor(0xFFFFFFE0u);
            layer.SetColor(0xFFDAA520u);
            AddBaseRectangle(aDoc, left, y - 5000, 40000, 15000);
            TVLRBaseItem* para = AddBaseParagraph(aDoc, left, y - 5000, 40000, 15000);
            As<IKVTText>(para).SetText(ev.Text);
            As<IKVTAlign>(para).SetHorzAlign(haCenter);
            As<IKVTAlign>(para).SetVertAlign(vaCenter);
            layer.SetBackColor(0xFFE6E6FAu);
            layer.SetColor(0xFF000000u);
        }
        y += 15000;
    }
    SetPaper(aDoc, paper, bottom + 10000);
}

// --- Ishikawa --------------------------------------------------------------------------------

int64_t TVLRFactory::IshikawaSpreadOffset(int32_t aSlot, int32_t aCount) {
    if (aCount <= 1) return 0;
    if (aCount % 2 != 0) {
        if (aSlot == 0) return 0;
        const int64_t m = (aSlot + 1) / 2;
        return aSlot % 2 != 0 ? -m * 50000 : m * 50000;
    }
    const int64_t m = aSlot / 2;
    return aSlot % 2 == 0 ? -(m * 50000 + 25000) : m * 50000 + 25000;
}

void TVLRFactory::DrawIshikawaDiagram(TVLRBaseLabel& aDoc, TVLRDiagramModel& aModel) {
    const QList<TKVTDiagNode>& nodes = aModel.Nodes();
    const QList<TKVTDiagEdge>& edges = aModel.Edges();
    const auto count = static_cast<int32_t>(nodes.size());
    if (count == 0) return;
    auto at = [](auto& v, int32_t i) -> auto& {
        return v[static_cast<size_t>(i)];
    };
    std::vector<int32_t> parent(static_cast<size_t>(count), -1);
    for (const TKVTDiagEdge& e : edges) {
        const int32_t f = aModel.NodeIndexOf(e.FromID), t = aModel.NodeIndexOf(e.ToID);
        if (f >= 0 && t >= 0 && f != t) at(parent, t) = f;
    }
    int32_t head = 0;
    for (int32_t i = 0; i < count; ++i)
        if (at(parent, i) == -1) {
            head = i;
            break;
        }
    std::vector<int32_t> depth(static_cast<size_t>(count), 0),
        branch(static_cast<size_t>(count), -1), slot(static_cast<size_t>(count), 0);
    // Nodes met so far per (branch, depth), so each slot is a lookup, not a scan.
    QHash<QPair<int32_t, int32_t>, int32_t> group;
    int32_t categories = 0, maxDepth = 0, maxSlot = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (i == head) continue;
        const int32_t p = at(parent, i);
        at(depth, i) = (p == -1 || p >= i) ? 1 : at(depth, p) + 1;
        if (at(depth, i) == 1)
            at(branch, i) = categories++;
        else if (p != -1)
            at(branch, i) = at(branch, p);
        int32_t& n = group[{at(branch, i), at(depth, i)}];
        at(slot, i) = n++;
        maxDepth = std::max(maxDepth, at(depth, i));
        maxSlot = std::max(maxSlot, at(slot, i));
    }
    const int64_t S = maxSlot + 1, N = std::max(categories, 1), D = maxDepth;
    const int64_t bone = (S + 2) * 50000;
    int64_t top = 10000;
    if (!aModel.Title().isEmpty()) {
        AddTitle(aDoc, 10000, 10000, aModel.Title(), 6.0f);
        top = 20000;
    }
    const int64_t spineY = top + (D + S + 1) * 26000;
    int64_t headX = ((N + 1) / 2) * bone + 10000;
    std::vector<int64_t> X(static_cast<size_t>(count)), Y(static_cast<size_t>(count)),
        branchX(static_cast<size_t>(count), 0);
    at(X, head) = headX;
    at(Y, head) = spineY - 8000;
    int64_t right = headX + 38000, bottom = spineY + 16000, least = headX;
    for (int32_t i = 0; i < count; ++i) {
        if (i == head) continue;
        at(branchX, i) = bone / 2 + 10000 + (at(branch, i) / 2) * bone;
        at(X, i) = at(branchX, i) - 69000 +
                   IshikawaSpreadOffset(at(slot, i), group.value({at(branch, i), at(depth, i)}));
        const int64_t off = (at(depth, i) + 1) * 26000;
        at(Y, i) = nodes[i].Side < 0 ? spineY - 8000 - off : spineY - 8000 + off;
        right = std::max(right, at(X, i) + 38000);
        bottom = std::max(bottom, at(Y, i) + 16000);
        least = std::min(least, at(X, i));
    }
    if (least < 10000) {
        const int64_t shift = 10000 - least;
        for (int32_t i = 0; i < count; ++i) {
            at(X, i) += shift;
            at(branchX, i) += shift;
        }
        headX += shift;
        right += shift;
    }
    AddBaseArrowLine(aDoc, 10000, spineY, headX, spineY);
    for (int32_t i = 0; i < count; ++i)
        AddNodeShape(aDoc, aModel, nodes[i], at(X, i), at(Y, i), 38000, 16000, 3.0f);
    for (const TKVTDiagEdge& e : edges) {
        const int32_t p = aModel.NodeIndexOf(e.FromID), c = aModel.NodeIndexOf(e.ToID);
        if (p < 0 || c < 0) continue;
        const bool above = nodes[c].Side < 0;
        const int16_t from = above ? 11 : 3;
        int16_t to = above ? 3 : 11;
        std::vector<int64_t> route;
        if (p == head) {
            to = 15;
            route = {at(branchX, c), spineY};
        } else {
            const int64_t n = group.value({at(branch, p), at(depth, p)});
            const int64_t a = above ? at(Y, c) + 16000 : at(Y, p) + 16000;
            const int64_t b = above ? at(Y, p) : at(Y, c);
            const int64_t ym = a + ((b - a) * (at(slot, p) + 1)) / (n + 1);
            route = {at(X, c) + 19000, ym, at(X, p) + 19000, ym};
        }
        TVLRBaseItem* item =
            AddBasePolyLink(aDoc, aModel.GetNodeInId(e.ToID), aModel.GetNodeInId(e.FromID), from,
                            to, ltPolyline, route);
        As<TVLRBaseLink>(item).SetFromType(ttNone);
        As<TVLRBaseLink>(item).SetToType(ttNone);
    }
    SetPaper(aDoc, right + 10000, bottom + 10000);
}

// --- Loading ---------------------------------------------------------------------------------

bool TVLRFactory::LoadDiagram(TVLRBaseLabel& aDoc, const QString& aText,
                              TKVTDiagramFormat aFormat) {
    if (IsBlankText(aText)) return false;
    static const QRegularExpression kPlantGantt(QStringLiteral("@startgantt\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kMermaidGantt(QStringLiteral("^\\s*gantt\\b"),
                                                  QRegularExpression::CaseInsensitiveOption |
                                                      QRegularExpression::MultilineOption);
    if (kPlantGantt.match(aText).hasMatch() || kMermaidGantt.match(aText).hasMatch())
        return LoadGantt(aDoc, aText);
    std::unique_ptr<TVLRDiagramModel> model = KVTParseDiagram(aText, aFormat, false);
    return LoadDiagramModel(aDoc, *model);
}

bool TVLRFactory::LoadDiagramModel(TVLRBaseLabel& aDoc, TVLRDiagramModel& aModel) {
    const qsizetype content =
        aModel.Kind() == dkSequence ? aModel.Participants().size() : aModel.Nodes().size();
    if (content == 0) return false;
    aDoc.BeginUpdate(true);
    try {
        aDoc.Clear(TKVTClearOpts{cleAll}, true);
        aDoc.SetUnits(unMM);
        switch (aModel.Kind()) {
        case dkSequence: DrawSequenceDiagram(aDoc, aModel); break;
        case dkIshikawa: DrawIshikawaDiagram(aDoc, aModel); break;
        case dkFlowChart:
        case dkMindMap: DrawFlowDiagram(aDoc, aModel); break;
        }
        // A loaded drawing starts a fresh history, as after opening a file.
        aDoc.Clear(TKVTClearOpts{cleUndoRedo}, false);
    } catch (...) {
        aDoc.EndUpdate();
        throw;
    }
    aDoc.EndUpdate();
    return aDoc.ItemsCount() > 0;
}

bool TVLRFactory::LoadMermaid(TVLRBaseLabel& aDoc, const QString& aText) {
    return LoadDiagram(aDoc, aText, dgMermaid);
}

void KVTFactoryStartup() {
    static bool done = false;
    if (done) return;
    done = true;
    TVLRFactory::SetDPI(96, 96);
    KVTSetDiagramLoader([](TVLRBaseLabel* aDoc, const QString& aText, TKVTDiagramFormat aFormat) {
        return aDoc && TVLRFactory::LoadDiagram(*aDoc, aText, aFormat);
    });
}

} // namespace kvt
