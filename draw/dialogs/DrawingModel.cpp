#include "draw/dialogs/DrawingModel.h"

#include "core/document/face/Document.h"
#include "core/document/merge/PrintInfo.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Papers.h"
#include "core/foundation/Units.h"

#include <algorithm>
#include <utility>

namespace kvt {

TDrawingModel::TDrawingModel(TVLRBaseLabel& aDocument) : fDocument(aDocument) {
    TVLRDrawingValues& v = fValues;
    const auto paper = [this] { return PaperSizeEnabled(); };
    const auto side = [&](const char* aId, const char* aCaption, float& aField) {
        fFields.Add({QString::fromLatin1(aId), QString::fromLatin1(aCaption), fuMillimetre, 2, 0.5,
                     FixedRange(0, 10000), [&aField] { return double(aField); },
                     [&aField](double aValue) { aField = float(aValue); }, paper});
    };
    side("paperWidth", "proWidth", v.PaperWidth);
    side("paperHeight", "proHeight", v.PaperHeight);
    fFields.Add({QStringLiteral("scale"), QStringLiteral("proDrawingScale"), fuNone, 0, 1,
                 [this] {
                     return TFieldRange{1, double(fMaxScale)};
                 },
                 [&v] { return double(v.Scale); },
                 [this, &v](double aValue) { v.Scale = std::min(WholeValue(aValue), fMaxScale); },
                 [this] { return ShowsScale(); }});
}

void TDrawingModel::Load() {
    const TVLRMeasure& m = *fDocument.Measure();
    TVLRDrawingValues& v = fValues;
    v.Name = m.LabelName();
    v.Vertical = fDocument.PrintInfo()->Orientation() != poLandscape;
    v.Scale = m.DrawScale();
    v.PaperWidth = m.PaperWidth();
    v.PaperHeight = m.PaperHeight();
    v.PaperIndex = PaperIndex(m.PaperName());
    v.Title = m.Title();
    v.Author = m.Author();
    v.Date = m.Date();
    v.Promoter = m.Promoter();
    v.Note = m.Note();
    v.Project = m.Project();
    // The scale's range is fixed by the paper shown when the dialog opens.
    fMaxScale = std::max<int64_t>(MaxScale(), 1);
}

bool TDrawingModel::ShowsScale() const {
    return fDocument.EditorMode() != emFlowChart;
}

int64_t TDrawingModel::MaxScale() const {
    return fDocument.Measure()->GetMaxDrawScale();
}

bool TDrawingModel::PaperSizeEnabled() const {
    return fValues.PaperIndex >= 0 && fValues.PaperIndex == UserPaperIndex();
}

void TDrawingModel::ChoosePaper(int32_t aIndex) {
    fValues.PaperIndex = aIndex;
    if (aIndex < 0 || aIndex >= int32_t(KVTPapers.size()) || PaperSizeEnabled()) return;
    const TKVTPaperType& paper = KVTPapers[size_t(aIndex)];
    fValues.PaperWidth = fValues.Vertical ? paper.wmm : paper.hmm;
    fValues.PaperHeight = fValues.Vertical ? paper.hmm : paper.wmm;
}

void TDrawingModel::SetVertical(bool aVertical) {
    if (aVertical == fValues.Vertical) return;
    fValues.Vertical = aVertical;
    std::swap(fValues.PaperWidth, fValues.PaperHeight);
}

QString TDrawingModel::AreaText(const TFormatSettings& aSettings) const {
    const QString pattern = QStringLiteral("#,##0.00 ") + SymUnit(fDocument.Units(), false);
    // Millimetres on paper times the scale, in the unit the text names: every unit is
    // converted (the restricted conversion leaves centimetres and inches as millimetres).
    const double factor = double(UnitFactor(fDocument.Units()));
    const auto side = [&](float aMM) {
        const double real = double(aMM) * double(fValues.Scale) * 1000.0 / factor;
        return FormatFloat(pattern, real, aSettings);
    };
    // Width first, as the size fields above it and every paper size reads.
    return TVLRMsg::GetDialogsValue(QStringLiteral("DrawingArea")) + QStringLiteral(": ") +
           side(fValues.PaperWidth) + QStringLiteral(" x ") + side(fValues.PaperHeight);
}

} // namespace kvt
