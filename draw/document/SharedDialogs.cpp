#include "core/document/commands/DimStylesCmd.h"
#include "core/document/commands/LayersCmd.h"
#include "core/document/commands/SheetCmd.h"
#include "core/foundation/Papers.h"
#include "core/rtl/Exception.h"
#include "core/rtl/Json.h"
#include "core/symbols/SymbolDefinition.h"
#include "draw/document/Shared.h"

#include <QUuid>
#include <cmath>
#include <memory>

namespace kvt {

namespace {

// Ends the update batch on every path: a setter that refuses its value must not leave
// painting suspended.
class TBatch {
public:
    explicit TBatch(TVLRBaseLabel& aDocument) : fDocument(aDocument) {
        fDocument.BeginUpdate(true);
    }
    ~TBatch() { fDocument.EndUpdate(); }
    TBatch(const TBatch&) = delete;
    TBatch& operator=(const TBatch&) = delete;

private:
    TVLRBaseLabel& fDocument;
};

// What a dialog changed of one part of the document (its sheet, layers or dimension styles)
// is one undo step, recorded when the dialog is gone however it was closed: the typed records,
// the layers and the styles change while their dialogs are open.
using TSheetStep = TVLRSheetCmd::TStep;
using TLayersStep = TVLRLayersCmd::TStep;
using TDimStylesStep = TVLRDimStylesCmd::TStep;

TPrinterOrientation OrientationOf(bool aVertical) {
    return aVertical ? poPortrait : poLandscape;
}

// No row chosen keeps the paper name in force. A newly named paper takes its table size, which
// is always upright: the size the dialog handed back (already turned for landscape) is written
// again after it, so that a landscape sheet is not stored upright with the landscape flag set.
void SetPaperName(TVLRMeasure& aMeasure, int32_t aIndex, float aWidth, float aHeight) {
    if (aIndex < 0 || aIndex >= static_cast<int32_t>(KVTPapers.size())) return;
    aMeasure.SetPaperName(KVTPapers[static_cast<size_t>(aIndex)].name);
    aMeasure.SetPaperWidth(aWidth);
    aMeasure.SetPaperHeight(aHeight);
}

int32_t PixelsAt96(int64_t aBase) {
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(aBase) * 96.0 / 25400.0));
}

} // namespace

void TVLRShared::EditProperties() {
    if (!fDialogs) return;
    TVLRMeasure& m = *Measure();
    switch (EditorMode()) {
    case emLabelling: {
        const TSheetStep step(*this);
        const auto v = fDialogs->Labelling(*this);
        if (!v) return;
        TBatch batch(*this);
        {
            // The sheet is one change, checked whole once every value is in (the dialog
            // refused a sheet that does not fit before it closed). The order is the table's.
            TVLRMeasure::TChange sheet(m);
            m.SetContinousPaper(v->ContinousPaper);
            m.SetLabelName(v->Name);
            PrintInfo()->SetOrientation(OrientationOf(v->Vertical));
            m.SetWidth(v->Width);
            m.SetHeight(v->Height);
            m.SetPaperWidth(v->PaperWidth);
            m.SetPaperHeight(v->PaperHeight);
            SetPaperName(m, v->PaperIndex, v->PaperWidth, v->PaperHeight);
            // A roll has no gaps, margins, rows or columns.
            if (!v->ContinousPaper) {
                m.SetGapColumns(v->GapX);
                m.SetGapRows(v->GapY);
                m.SetMarginLeft(v->MargLeft);
                m.SetMarginTop(v->MargTop);
                m.SetRows(v->Rows);
                m.SetColumns(v->Columns);
            }
            sheet.Commit();
        }
        PrintInfo()->SetNumLabs(v->NumLabs);
        PrintInfo()->SetFirstRow(v->FirstRow);
        PrintInfo()->SetFirstCol(v->FirstCol);
        PrintInfo()->SetRepetition(v->Repetition);
        Data()->SetDataSel(v->DataSel);
        Data()->SetFieldRepeat(v->FieldRepeat);
        Data()->SetLinkData(v->LinkData);
        Data()->SetSaveJson(v->SaveJson);
        return;
    }
    case emFlowChart:
    case emDrawing: {
        // The drawing's sheet and title block are one undo step, as a label sheet is.
        const TSheetStep step(*this);
        const auto v = fDialogs->Drawing(*this);
        if (!v) return;
        TBatch batch(*this);
        m.SetContinousPaper(true);
        m.SetLabelName(v->Name);
        PrintInfo()->SetOrientation(OrientationOf(v->Vertical));
        // The scale is checked against the paper still in force, so it goes first.
        m.SetDrawScale(v->Scale);
        m.SetPaperWidth(v->PaperWidth);
        m.SetPaperHeight(v->PaperHeight);
        SetPaperName(m, v->PaperIndex, v->PaperWidth, v->PaperHeight);
        m.SetTitle(v->Title);
        m.SetAuthor(v->Author);
        m.SetDate(v->Date);
        m.SetPromoter(v->Promoter);
        m.SetNote(v->Note);
        m.SetProject(v->Project);
        return;
    }
    default: return;
    }
}

void TVLRShared::EditLayers() {
    if (!fDialogs) return;
    {
        // A map put on a layer may set the drawing's scale: that change of the sheet, recorded
        // first, joins the layers' step.
        const TLayersStep layers(*this);
        const TSheetStep sheet(*this);
        fDialogs->Layers(*this);
    }
    Refresh();
}

void TVLRShared::EditDimStyles() {
    if (!fDialogs || EditorMode() != emDrawing) return;
    {
        const TDimStylesStep styles(*this);
        fDialogs->DimStyles(*this);
        // The dimensions of a changed style are measured again before the step compares them.
        CalcDimValues();
    }
    Refresh();
}

void TVLRShared::Preview() {
    if (fDialogs) fDialogs->Preview(*this);
}

QString TVLRShared::NewSymbolDefText() {
    QString text =
        QStringLiteral("{\"Version\":#ver,\"Name\":\"\",\"Category\":\"\",\"ID\":\"#guid\","
                       "\"Units\":\"mm\",\"InsertX\":0,\"InsertY\":0,\"Def\":[]}");
    text.replace(QLatin1String("#ver"), QLatin1String("1"));
    text.replace(QLatin1String("#guid"), QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
    return text;
}

void TVLRShared::AddSymbolDef() {
    if (!fDialogs) return;
    const auto text = fDialogs->JsonText(NewSymbolDefText());
    // An emptied text is no definition: nothing is added.
    if (!text || text->isEmpty()) return;
    const TJson json = ParseJson(*text);
    if (!json.is_object())
        throw EConvertError(QStringLiteral("The symbol definition is not a JSON object"));
    auto definition = std::make_unique<TVLRLibSymbol>();
    QString message;
    if (!definition->ParseJson(json, message)) {
        fDialogs->ErrorMessage(message);
        return;
    }
    AddSymbol(std::move(definition), true);
}

void TVLRShared::EditSymbolDef() {
    if (!fDialogs || !CurrentLibSym()) return;
    fDialogs->JsonText(CurrentLibSym()->JsonDef());
}

const QString& TVLRShared::PictureFilter() {
    static const QString filter = QStringLiteral(
        "All (*.png;*.jpg;*.jpeg;*.gif)|*.png;*.jpg;*.jpeg|Portable Network Graphics "
        "(*.png)|*.png|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|GIF Image "
        "File (*.gif)|*.gif");
    return filter;
}

TVLRBaseItem* TVLRShared::AddBaseImage(int64_t x, int64_t y, int64_t w, int64_t h, bool aMap,
                                       const QString& aFileName) {
    if (aMap) {
        if (!fDialogs || !fDialogs->Map(*this, PixelsAt96(w), PixelsAt96(h))) return nullptr;
        return FactoryImage(x, y, w, h, Mapping()->FileName());
    }
    if (!aFileName.isEmpty()) return FactoryImage(x, y, w, h, aFileName);
    if (!fDialogs) return nullptr;
    const auto file = fDialogs->PictureFile(OpenImgFolder(), PictureFilter());
    if (!file || file->isEmpty()) return nullptr;
    return FactoryImage(x, y, w, h, *file);
}

} // namespace kvt
