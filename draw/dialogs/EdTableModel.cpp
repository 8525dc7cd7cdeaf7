#include "draw/dialogs/EdTableModel.h"

#include "core/document/face/Document.h"
#include "core/foundation/Msg.h"
#include "core/items/Table.h"
#include "core/items/TablePart.h"
#include "draw/document/DocumentDialogs.h"

namespace kvt {

TEdTableModel::TEdTableModel(TVLRBaseLabel* aDocument, IVLRDocumentDialogs& aDialogs)
    : fLabel(aDocument), fDialogs(aDialogs) {}

TVLRBaseTable* TEdTableModel::Table() const {
    return fLabel ? dynamic_cast<TVLRBaseTable*>(fLabel->Select()) : nullptr;
}

TVLRColumn* TEdTableModel::Column() const {
    TVLRBaseTable* t = Table();
    if (t == nullptr || Selected < 0 || Selected >= t->ColumnCount()) return nullptr;
    return t->GetColumn(Selected + 1);
}

TVLRTableCell* TEdTableModel::Line(int aLine) const {
    TVLRColumn* c = Column();
    if (c == nullptr) return nullptr;
    switch (aLine) {
    case 1: return c->ColumnHead();
    case 2: return c->ColumnFoot();
    default: return c->ColumnRow();
    }
}

void TEdTableModel::Ini() {
    fIntro = true;
    FillColumns();
    fIntro = false;
    TVLRBaseTable* t = Table();
    if (t && t->ColumnCount() == 0) AddColumn();
}

void TEdTableModel::FillColumns() {
    Fields.clear();
    Columns.clear();
    Selected = -1;
    TVLRBaseTable* t = Table();
    if (t == nullptr) {
        AdjustUpDown();
        return;
    }
    fLabel->GetDetailFields(Fields, QString(), t->Detail());
    if (Fields.isEmpty()) {
        fDialogs.MessageBox(TVLRMsg::GetDialogsValue(QStringLiteral("NoFields")));
        PagesVisible = false;
        AdjustUpDown();
        return;
    }
    PagesVisible = true;
    for (int32_t i = 1; i <= t->ColumnCount(); ++i)
        Columns.append(t->GetColumn(i)->ColumnHead()->Text());
    Selected = Columns.isEmpty() ? -1 : 0;
    AdjustUpDown();
}

void TEdTableModel::Select(int aIndex) {
    if (fIntro || aIndex < 0 || aIndex >= Columns.size()) return;
    Selected = aIndex;
    AdjustUpDown();
}

bool TEdTableModel::AddColumn() {
    const QString name = fDialogs
                             .TextAnswer(TVLRMsg::GetDialogsValue(QStringLiteral("AddColumn")),
                                         TVLRMsg::GetPropValue(QStringLiteral("Name")), QString())
                             .value_or(QString());
    TVLRBaseTable* t = Table();
    if (name.isEmpty() || t == nullptr) return false;
    fIntro = true;
    {
        TDocumentBatch batch(*fLabel);
        t->AddColumn(name, QString());
    }
    Columns.append(name);
    Selected = static_cast<int>(Columns.size()) - 1;
    fIntro = false;
    AdjustUpDown();
    return true;
}

void TEdTableModel::DeleteColumn() {
    TVLRBaseTable* t = Table();
    if (fIntro || Selected < 0 || Selected >= Columns.size() || t == nullptr) return;
    {
        // Repainted at once, as every other change of the dialog.
        TDocumentBatch batch(*fLabel);
        t->Remove(Selected + 1);
    }
    Columns.removeAt(Selected);
    Selected = Columns.isEmpty() ? -1 : 0;
    AdjustUpDown();
}

void TEdTableModel::MoveUp() {
    if (auto* t = Table())
        MoveSelected(*fLabel, -1, [t](int aFrom, int aTo) { t->Exchange(aFrom, aTo); });
    else
        AdjustUpDown();
}

void TEdTableModel::MoveDown() {
    if (auto* t = Table())
        MoveSelected(*fLabel, 1, [t](int aFrom, int aTo) { t->Exchange(aFrom, aTo); });
    else
        AdjustUpDown();
}

void TEdTableModel::Write(const std::function<void(TVLRColumn&)>& aWrite) {
    if (!CanWrite()) return;
    TVLRColumn* c = Column();
    if (c == nullptr) return;
    TDocumentBatch batch(*fLabel);
    aWrite(*c);
}

void TEdTableModel::ChooseField(const QString& aField) {
    if (!CanWrite() || Column() == nullptr) return;
    Columns[Selected] = aField;
    Write([&](TVLRColumn& c) {
        c.SetField(aField);
        c.ColumnHead()->SetText(aField);
        c.ColumnRow()->SetText(aField);
    });
}

float TEdTableModel::SetWidth(float aPercent) {
    TVLRColumn* c = CanWrite() ? Column() : nullptr;
    if (c == nullptr) return aPercent;
    // Outside an update batch: inside one the share is stored as given and the other columns
    // are not balanced. The batch after it lays the table out and paints it once.
    c->SetPercent(aPercent);
    { const TDocumentBatch batch(*fLabel); }
    return c->Percent();
}

void TEdTableModel::SetAlign(int aLine, TKVTHorzAlign aAlign) {
    const TVLRTableCell* cell = CanWrite() ? Line(aLine) : nullptr;
    if (cell == nullptr || cell->HorzAlign() == aAlign) return;
    Write([&](TVLRColumn&) { Line(aLine)->SetHorzAlign(aAlign); });
}

bool TEdTableModel::PickColor(int aLine, bool aFont) {
    const TVLRTableCell* cell = CanWrite() ? Line(aLine) : nullptr;
    if (cell == nullptr) return false;
    const TAlphaColor now = aFont ? cell->FontColor() : cell->BackColor();
    const std::optional<TAlphaColor> chosen = fDialogs.PickColor(0xFF000000u | now);
    if (!chosen) return false;
    // The swatches know no alpha: the colour is written opaque.
    const TAlphaColor value = 0xFF000000u | (*chosen & 0xFFFFFFu);
    Write([&](TVLRColumn&) {
        TVLRTableCell* c = Line(aLine);
        if (aFont)
            c->SetFontColor(value);
        else
            c->SetBackColor(value);
    });
    return true;
}

} // namespace kvt
