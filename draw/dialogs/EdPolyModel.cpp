#include "draw/dialogs/EdPolyModel.h"

#include "core/barcodes/PolyText.h"
#include "core/barcodes/PolyTextElement.h"
#include "core/document/face/Document.h"
#include "core/foundation/Msg.h"
#include "draw/document/DocumentDialogs.h"

namespace kvt {

TEdPolyModel::TEdPolyModel(TVLRBaseLabel* aDocument, IVLRDocumentDialogs& aDialogs)
    : fLabel(aDocument), fDialogs(aDialogs) {}

TVLRBasePoly* TEdPolyModel::Poly() const {
    return fLabel ? dynamic_cast<TVLRBasePoly*>(fLabel->Select()) : nullptr;
}

TVLRDataPoly* TEdPolyModel::Element() const {
    TVLRBasePoly* p = Poly();
    if (p == nullptr || Selected < 0 || Selected >= p->ItemCount()) return nullptr;
    return p->GetItem(Selected + 1);
}

void TEdPolyModel::Ini() {
    fBusy = true;
    FillFields();
    FillColumns();
    fBusy = false;
    TVLRBasePoly* p = Poly();
    if (p && p->ItemCount() == 0) Add();
}

void TEdPolyModel::FillFields() {
    Fields.clear();
    if (TVLRBasePoly* p = Poly())
        fLabel->GetMasterDetailFields(Fields, p->GetSymData(), true, true);
}

void TEdPolyModel::FillColumns() {
    Columns.clear();
    TVLRBasePoly* p = Poly();
    if (p)
        for (int32_t i = 1; i <= p->ItemCount(); ++i)
            Columns.append(p->GetItem(i)->Text().trimmed());
    Selected = Columns.isEmpty() ? -1 : 0;
    AdjustUpDown();
}

void TEdPolyModel::Select(int aIndex) {
    if (aIndex >= 0 && aIndex < Columns.size()) Selected = aIndex;
    AdjustUpDown();
}

bool TEdPolyModel::Add() {
    const QString text = fDialogs
                             .TextAnswer(TVLRMsg::GetDialogsValue(QStringLiteral("AddText")),
                                         TVLRMsg::GetPropValue(QStringLiteral("Name")), QString())
                             .value_or(QString());
    TVLRBasePoly* p = Poly();
    if (text.isEmpty() || p == nullptr) return false;
    fBusy = true;
    {
        TDocumentBatch batch(*fLabel);
        p->AddElement(text, QString());
        Columns.append(text);
        Selected = static_cast<int>(Columns.size()) - 1;
    }
    fBusy = false;
    AdjustUpDown();
    return true;
}

void TEdPolyModel::Delete() {
    TVLRBasePoly* p = Poly();
    if (fBusy || Selected < 0 || Selected >= Columns.size() || p == nullptr) return;
    {
        TDocumentBatch batch(*fLabel);
        p->Remove(Selected + 1);
        Columns.removeAt(Selected);
        Selected = Columns.isEmpty() ? -1 : 0;
    }
    AdjustUpDown();
}

void TEdPolyModel::MoveUp() {
    if (auto* p = Poly())
        MoveSelected(*fLabel, -1, [p](int aFrom, int aTo) { p->Exchange(aFrom, aTo); });
    else
        AdjustUpDown();
}

void TEdPolyModel::MoveDown() {
    if (auto* p = Poly())
        MoveSelected(*fLabel, 1, [p](int aFrom, int aTo) { p->Exchange(aFrom, aTo); });
    else
        AdjustUpDown();
}

void TEdPolyModel::Write(bool aBatch, const std::function<void(TVLRDataPoly&)>& aWrite) {
    if (fBusy) return;
    TVLRDataPoly* e = Element();
    if (e == nullptr) return;
    if (!aBatch) {
        aWrite(*e);
        return;
    }
    TDocumentBatch batch(*fLabel);
    aWrite(*e);
}

void TEdPolyModel::SetText(const QString& aText) {
    if (fBusy || Element() == nullptr) return;
    Write(true, [&](TVLRDataPoly& e) { e.SetText(aText); });
    Columns[Selected] = aText.trimmed();
}

void TEdPolyModel::ClearField() {
    if (TVLRDataPoly* e = Element()) e->SetField(QString());
}

bool TEdPolyModel::PickColor(bool aFont) {
    const TVLRDataPoly* e = fBusy ? nullptr : Element();
    if (e == nullptr) return false;
    const TAlphaColor now = aFont ? e->FontColor() : e->BackColor();
    const std::optional<TAlphaColor> chosen = fDialogs.PickColor(0xFF000000u | now);
    if (!chosen) return false;
    // The swatches know no alpha: the colour is written opaque.
    const TAlphaColor value = 0xFF000000u | (*chosen & 0xFFFFFFu);
    Write(true, [&](TVLRDataPoly& d) {
        if (aFont)
            d.SetFontColor(value);
        else
            d.SetBackColor(value);
    });
    return true;
}

} // namespace kvt
