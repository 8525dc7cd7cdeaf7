// The title block of flowcharts and technical drawings: a frame, lines and texts built on a
// layer of their own in the lower right corner of the drawing, sized in millimetres of paper
// at any drawing scale.

#include "core/document/face/Document.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Units.h"

namespace kvt {

namespace {

const QString kScaleID = QStringLiteral("bxIDScale");
const QString kTitleID = QStringLiteral("bxIDTitle");
const QString kAuthorID = QStringLiteral("bxIDAuthor");

QString ScaleText(int64_t aScale) {
    return QStringLiteral("1:") + QString::number(aScale);
}

void SetText(TVLRBaseItem* aItem, const QString& aText) {
    if (auto* text = dynamic_cast<IKVTText*>(aItem)) text->SetText(aText);
}

// Opens an update batch and closes it on every way out: an item that refuses its ID must not
// leave the document without notices.
class TUpdateBatch {
public:
    explicit TUpdateBatch(TVLRBaseLabel* aDoc) : fDoc(aDoc) { fDoc->BeginUpdate(true); }
    ~TUpdateBatch() { fDoc->EndUpdate(); }
    TUpdateBatch(const TUpdateBatch&) = delete;
    TUpdateBatch& operator=(const TUpdateBatch&) = delete;

private:
    TVLRBaseLabel* fDoc;
};

} // namespace

void TVLRBaseLabel::FillBoxLayer(bool aReset) {
    if (fUnitState.EditorMode() != emFlowChart && fUnitState.EditorMode() != emDrawing) return;
    ClearSelection(false);

    TVLRLayer* box = nullptr;
    for (const auto& layer : fLayerState.Layers())
        if (layer->Options().Contains(lopBox)) {
            box = layer.get();
            break;
        }
    if (!box) {
        box = TVLRLayer::Create(this, TVLRMsg::GetInfoValue(QStringLiteral("BoxLayer")),
                                0xFF000000u, 0xFFFFFFFFu);
        TKVLayerOpts options = box->Options();
        options.Include(lopBox);
        options.Exclude(lopSelectable);
        box->SetOptions(options);
        aReset = true;
    }

    TUpdateBatch batch(this);
    const TVLRMeasure& m = *fUnitState.Measure();
    if (!aReset) {
        for (size_t i = fItems.size(); i-- > 0;) {
            TVLRBaseItem* item = fItems[i].get();
            const QString id = item->ID();
            if (id.compare(kScaleID, Qt::CaseInsensitive) == 0)
                SetText(item, ScaleText(m.DrawScale()));
            else if (id.compare(kTitleID, Qt::CaseInsensitive) == 0)
                SetText(item, m.Title());
            else if (id.compare(kAuthorID, Qt::CaseInsensitive) == 0)
                SetText(item, m.Author());
        }
        return;
    }

    // The items on the box layer go without undo commands, and out of the recalculation queue
    // and every other list with them.
    std::vector<TVLRBaseItem*> old;
    for (size_t i = fItems.size(); i-- > 0;)
        if (fItems[i]->Layer() == box) old.push_back(fItems[i].get());
    FreeItems(old);

    // In 64 bits: at 1:10,000 an A4 drawing is 2,970 m high, beyond the Int32 range.
    const int64_t S = m.DrawScale();
    const int64_t W = m.GetScaledSize(mtLabelWidth);
    const int64_t H = m.GetScaledSize(mtLabelHeight);
    const auto mm = [S](int64_t aMM) { return i64::Mul(aMM * 1000, S); };
    const auto fromW = [&](int64_t aMM) { return i64::Sub(W, mm(aMM)); };
    const auto fromH = [&](int64_t aMM) { return i64::Sub(H, mm(aMM)); };
    const bool drawing = fUnitState.EditorMode() == emDrawing;

    const auto place = [box](TVLRBaseItem* aItem, const QString& aID) {
        if (!aItem) return aItem;
        aItem->SetLayer(box);
        aItem->SetColor(0xFF000000u);
        aItem->SetID(aID);
        return aItem;
    };
    const auto line = [&](const QString& aID, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        if (TVLRBaseItem* item = place(AddBaseLine(x1, y1, x2, y2), aID)) item->SetPenWidth(0.5f);
    };
    const auto frame = [&](const QString& aID, int64_t x, int64_t y, int64_t w, int64_t h) {
        TVLRBaseItem* item = place(AddBaseRectangle(x, y, w, h), aID);
        if (!item) return;
        item->SetPenWidth(1.0f);
        if (auto* corner = dynamic_cast<IKVTRadio*>(item)) corner->SetBaseRadio(0);
        if (auto* back = dynamic_cast<IKVTBack*>(item)) back->SetFilled(false);
    };
    const auto text = [&](const QString& aID, int64_t x, int64_t y, const QString& aText,
                          float aHeight, bool aBold) {
        TVLRBaseItem* item = place(AddBaseText(x, y), aID);
        if (!item) return;
        if (auto* font = dynamic_cast<IKVTFont*>(item)) {
            font->SetFontName(QStringLiteral("Verdana"));
            font->SetFontHeight(aHeight);
            if (aBold) font->SetBold(true);
        }
        if (auto* align = dynamic_cast<IKVTAlign*>(item)) {
            align->SetHorzAlign(haCenter);
            align->SetVertAlign(vaCenter);
        }
        SetText(item, aText);
    };

    line(QStringLiteral("bxIDLine1"), fromW(90), fromH(40), fromW(10), fromH(40));
    if (drawing) line(QStringLiteral("bxIDLine2"), fromW(40), fromH(40), fromW(40), fromH(10));
    line(QStringLiteral("bxIDLine3"), fromW(90), fromH(30), fromW(40), fromH(30));
    frame(QStringLiteral("bxIDFrame"), fromW(90), fromH(50), mm(80), mm(40));
    frame(QStringLiteral("bxIDPageFrame"), mm(10), mm(10), fromW(20), fromH(20));
    if (drawing) text(kScaleID, fromW(25), fromH(25), ScaleText(S), 8.0f, true);
    text(kTitleID, fromW(50), fromH(45), m.Title(), 5.0f, false);
    text(kAuthorID, fromW(65), fromH(35), m.Author(), 4.0f, false);
}

} // namespace kvt
