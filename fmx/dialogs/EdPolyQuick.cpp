#include "fmx/dialogs/EdPolyQuick.h"

#include "core/barcodes/PolyText.h"
#include "core/barcodes/PolyTextElement.h"
#include "draw/dialogs/FontList.h"
#include "draw/document/DocumentDialogs.h"
#include "fmx/dialogs/QuickDialogHost.h"

#include <QColor>
#include <algorithm>
#include <cmath>

namespace kvt {

TEdPolyQuick::TEdPolyQuick(TVLRBaseLabel& aDocument, IVLRDocumentDialogs& aDialogs,
                           QStringList aFonts, QObject* aParent)
    : QObject(aParent), fModel(&aDocument, aDialogs), fDialogs(aDialogs),
      fFonts(std::move(aFonts)) {
    fModel.Ini();
}

QVariantMap TEdPolyQuick::element() const {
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

void TEdPolyQuick::ListChanged() {
    emit elementsChanged();
    emit elementChanged();
}

template <class TWrite> void TEdPolyQuick::Write(bool aBatch, TWrite&& aWrite) {
    fModel.Write(aBatch, std::forward<TWrite>(aWrite));
    emit elementChanged();
}

void TEdPolyQuick::selectLine(int aIndex) {
    fModel.Select(aIndex);
    ListChanged();
}

void TEdPolyQuick::add() {
    fModel.Add();
    ListChanged();
}

void TEdPolyQuick::deleteElement() {
    fModel.Delete();
    ListChanged();
}

void TEdPolyQuick::up() {
    fModel.MoveUp();
    ListChanged();
}

void TEdPolyQuick::down() {
    fModel.MoveDown();
    ListChanged();
}

void TEdPolyQuick::setText(const QString& aText) {
    fModel.SetText(aText);
    ListChanged();
}

void TEdPolyQuick::chooseField(const QString& aField) {
    if (aField.isEmpty()) return;
    Write(false, [&](TVLRDataPoly& e) { e.SetField(aField); });
}

void TEdPolyQuick::clearField() {
    fModel.ClearField();
    emit elementChanged();
}

void TEdPolyQuick::setFormat(const QString& aFormat) {
    Write(false, [&](TVLRDataPoly& e) { e.SetFormat(aFormat); });
}

void TEdPolyQuick::setIA(const QString& aIA) {
    Write(true, [&](TVLRDataPoly& e) { e.SetIA(aIA); });
}

void TEdPolyQuick::setAddPar(bool aOn) {
    Write(false, [&](TVLRDataPoly& e) { e.SetAddParenthesis(aOn); });
}

void TEdPolyQuick::setFontName(const QString& aName) {
    if (aName.isEmpty()) return;
    Write(true, [&](TVLRDataPoly& e) { e.SetFontName(FontFamilyOf(aName)); });
}

void TEdPolyQuick::setFontHeight(double aValue) {
    const bool number = std::isfinite(aValue);
    const auto kept = static_cast<float>(number ? std::clamp(aValue, 0.1, 1000.0) : 0);
    Write(true, [&](TVLRDataPoly& e) {
        if (number) e.SetFontHeight(kept);
    });
}

void TEdPolyQuick::setBold(bool aOn) {
    Write(true, [&](TVLRDataPoly& e) { e.SetBold(aOn); });
}

void TEdPolyQuick::setItalic(bool aOn) {
    Write(true, [&](TVLRDataPoly& e) { e.SetItalic(aOn); });
}

void TEdPolyQuick::pickColor(bool aFont) {
    const TVLRDataPoly* e = fModel.fBusy ? nullptr : fModel.Element();
    if (e == nullptr) return;
    const auto chosen = fDialogs.PickColor(aFont ? e->FontColor() : e->BackColor());
    if (!chosen) return;
    // The colour as chosen, its alpha included.
    Write(true, [&](TVLRDataPoly& d) {
        if (aFont)
            d.SetFontColor(*chosen);
        else
            d.SetBackColor(*chosen);
    });
}

void QuickEditPolyText(QQmlEngine& aEngine, TVLRBaseLabel& aDocument, IVLRDocumentDialogs& aDialogs,
                       QStringList aFonts) {
    TEdPolyQuick model(aDocument, aDialogs, std::move(aFonts));
    TQuickDialogHost host(aEngine, QStringLiteral("EdPolyDialog"), &model);
    // Every change is made while the window is open: closing keeps them all.
    host.Exec(&aDocument);
}

int TEdPolyQuick::fontIndex(const QString& aFamily) const {
    return FontFamilyIndex(fFonts, aFamily);
}

} // namespace kvt
