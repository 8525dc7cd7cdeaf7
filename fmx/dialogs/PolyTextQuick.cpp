#include "fmx/dialogs/PolyTextQuick.h"

#include "core/barcodes/PolyText.h"
#include "core/barcodes/PolyTextElement.h"
#include "draw/editing/FontList.h"
#include "fmx/dialogs/QuickDialogHost.h"
#include "fmx/dialogs/QuickDialogs.h"

#include <QColor>
#include <algorithm>
#include <cmath>

namespace kvt {

TPolyTextQuick::TPolyTextQuick(TVLRBaseLabel& aDocument, IVLRDocumentDialogs& aDialogs,
                               QStringList aFonts, QObject* aParent)
    : QObject(aParent), fModel(&aDocument, aDialogs), fFonts(std::move(aFonts)) {
    fModel.Ini();
}

QVariantMap TPolyTextQuick::element() const {
    const TVLRDataPoly* e = fModel.Element();
    if (e == nullptr) return {};
    return {{QStringLiteral("text"), e->Text()},
            {QStringLiteral("field"), e->SymFiled()},
            {QStringLiteral("format"), e->Format()},
            {QStringLiteral("ia"), e->IA()},
            {QStringLiteral("addPar"), e->AddParenthesis()},
            {QStringLiteral("fontName"), e->FontName()},
            {QStringLiteral("fontHeight"), e->FontHeight()},
            {QStringLiteral("bold"), e->Bold()},
            {QStringLiteral("italic"), e->Italic()},
            {QStringLiteral("fontColor"), QColor::fromRgba(e->FontColor())},
            {QStringLiteral("fill"), e->FillBackground()},
            {QStringLiteral("backColor"), QColor::fromRgba(e->BackColor())}};
}

void TPolyTextQuick::ListChanged() {
    emit elementsChanged();
    emit elementChanged();
}

template <class TWrite> void TPolyTextQuick::Write(bool aBatch, TWrite&& aWrite) {
    fModel.Write(aBatch, std::forward<TWrite>(aWrite));
    emit elementChanged();
}

void TPolyTextQuick::selectLine(int aIndex) {
    fModel.Select(aIndex);
    ListChanged();
}

void TPolyTextQuick::add() {
    fModel.Add();
    ListChanged();
}

void TPolyTextQuick::deleteElement() {
    fModel.Delete();
    ListChanged();
}

void TPolyTextQuick::up() {
    fModel.MoveUp();
    ListChanged();
}

void TPolyTextQuick::down() {
    fModel.MoveDown();
    ListChanged();
}

void TPolyTextQuick::setText(const QString& aText) {
    fModel.SetText(aText);
    ListChanged();
}

void TPolyTextQuick::chooseField(const QString& aField) {
    if (aField.isEmpty()) return;
    Write(false, [&](TVLRDataPoly& e) { e.SetField(aField); });
}

void TPolyTextQuick::clearField() {
    fModel.ClearField();
    emit elementChanged();
}

void TPolyTextQuick::setFormat(const QString& aFormat) {
    Write(false, [&](TVLRDataPoly& e) { e.SetFormat(aFormat); });
}

void TPolyTextQuick::setIA(const QString& aIA) {
    Write(true, [&](TVLRDataPoly& e) { e.SetIA(aIA); });
}

void TPolyTextQuick::setAddPar(bool aOn) {
    Write(false, [&](TVLRDataPoly& e) { e.SetAddParenthesis(aOn); });
}

void TPolyTextQuick::setFontName(const QString& aName) {
    if (aName.isEmpty()) return;
    Write(true, [&](TVLRDataPoly& e) { e.SetFontName(FontFamilyOf(aName)); });
}

void TPolyTextQuick::setFontHeight(double aValue) {
    const bool number = std::isfinite(aValue);
    const auto kept = static_cast<float>(number ? std::clamp(aValue, 0.1, 1000.0) : 0);
    Write(true, [&](TVLRDataPoly& e) {
        if (number) e.SetFontHeight(kept);
    });
}

void TPolyTextQuick::setBold(bool aOn) {
    Write(true, [&](TVLRDataPoly& e) { e.SetBold(aOn); });
}

void TPolyTextQuick::setItalic(bool aOn) {
    Write(true, [&](TVLRDataPoly& e) { e.SetItalic(aOn); });
}

void TPolyTextQuick::pickColor(bool aFont) {
    const TVLRDataPoly* e = fModel.fBusy ? nullptr : fModel.Element();
    if (e == nullptr || !OnPickColor) return;
    const auto chosen = OnPickColor(aFont ? e->FontColor() : e->BackColor());
    if (!chosen) return;
    // The colour as chosen, its alpha included.
    Write(true, [&](TVLRDataPoly& d) {
        if (aFont)
            d.SetFontColor(*chosen);
        else
            d.SetBackColor(*chosen);
    });
}

void QuickEditPolyText(QQmlEngine& aEngine, TVLRBaseLabel& aDocument, QStringList aFonts) {
    TVLRQuickDialogs dialogs(aDocument, aEngine);
    TPolyTextQuick model(aDocument, dialogs, std::move(aFonts));
    model.OnPickColor = [&dialogs](TAlphaColor aColor) { return dialogs.PickColor(aColor); };
    TQuickDialogHost host(aEngine, QStringLiteral("PolyTextDialog"), &model);
    // Every change is made while the window is open: closing keeps them all.
    host.Exec(&aDocument);
}

int TPolyTextQuick::fontIndex(const QString& aFamily) const {
    return FontFamilyIndex(fFonts, aFamily);
}

} // namespace kvt
