#include "fmx/dialogs/DimStylesQuick.h"

#include "core/document/DimStyle.h"
#include "core/foundation/Msg.h"
#include "core/foundation/ValueLists.h"
#include "draw/editing/FontList.h"
#include "fmx/dialogs/FieldMap.h"
#include "fmx/dialogs/QuickDialogHost.h"
#include "fmx/dialogs/QuickDialogs.h"

#include <array>
#include <utility>

namespace kvt {

namespace {

using M = TDimStylesModel;

constexpr std::array<M::TColor, 5> kColors = {M::dcFont, M::dcDim, M::dcExt, M::dcFill, M::dcHead};

// The text positions the list offers: the list's last two (horizontal, vertical) are not.
constexpr int kTextPositions = tpMiddleRemove + 1;

} // namespace

TDimStylesQuick::TDimStylesQuick(TVLRBaseLabel& aDocument, QStringList aFonts, QObject* aParent)
    : QObject(aParent), fModel(aDocument), fFonts(std::move(aFonts)) {}

template <class TEdit> void TDimStylesQuick::Edit(TEdit&& aEdit) {
    aEdit(fModel.Active());
    emit changed();
}

QStringList TDimStylesQuick::lineTypes() {
    QStringList list;
    FillList(lpLine, list);
    return list;
}

QStringList TDimStylesQuick::textPositions() {
    QStringList list;
    FillList(lpTextPos, list);
    return list.mid(0, kTextPositions);
}

int TDimStylesQuick::headTypeCount() {
    return ttCross + 1;
}

QString TDimStylesQuick::fontName() const {
    return Style().FontName();
}

bool TDimStylesQuick::bold() const {
    return Style().Bold();
}

bool TDimStylesQuick::italic() const {
    return Style().Italic();
}

QString TDimStylesQuick::prefix() const {
    return Style().Prefix();
}

QString TDimStylesQuick::format() const {
    return Style().Format();
}

QString TDimStylesQuick::suffix() const {
    return Style().Suffix();
}

int TDimStylesQuick::lineType() const {
    return Style().DimLineType();
}

int TDimStylesQuick::textPos() const {
    const int pos = Style().TextPos();
    return pos < kTextPositions ? pos : -1;
}

int TDimStylesQuick::headType() const {
    return Style().HeadType();
}

QVariantMap TDimStylesQuick::numbers() const {
    return FieldValues(fModel.Fields());
}

QVariantMap TDimStylesQuick::fields() const {
    return FieldMap(fModel.Fields());
}

QVariantList TDimStylesQuick::colors() const {
    QVariantList list;
    for (M::TColor field : kColors)
        list << QColor::fromRgba(fModel.Color(field));
    return list;
}

void TDimStylesQuick::selectStyle(int aEntry) {
    if (aEntry < 0 || aEntry >= fModel.Names().size()) return;
    fModel.Select(aEntry);
    emit stylesChanged();
    emit changed();
}

void TDimStylesQuick::setNumber(const QString& aName, double aValue) {
    // Every box shows back what the style holds (a lower extension size lowers the gap too).
    if (fModel.Fields().Set(aName, aValue)) emit changed();
}

void TDimStylesQuick::setFontName(const QString& aName) {
    Edit([&](TVLRDimStyle& s) { s.SetFontName(FontFamilyOf(aName)); });
}

void TDimStylesQuick::setBold(bool aValue) {
    Edit([&](TVLRDimStyle& s) { s.SetBold(aValue); });
}

void TDimStylesQuick::setItalic(bool aValue) {
    Edit([&](TVLRDimStyle& s) { s.SetItalic(aValue); });
}

void TDimStylesQuick::setPrefix(const QString& aText) {
    Edit([&](TVLRDimStyle& s) { s.SetPrefix(aText); });
}

void TDimStylesQuick::setFormat(const QString& aText) {
    Edit([&](TVLRDimStyle& s) { s.SetFormat(aText); });
}

void TDimStylesQuick::setSuffix(const QString& aText) {
    Edit([&](TVLRDimStyle& s) { s.SetSuffix(aText); });
}

void TDimStylesQuick::setLineType(int aIndex) {
    if (aIndex < 0 || aIndex >= lineTypes().size()) return;
    Edit([&](TVLRDimStyle& s) { s.SetDimLineType(static_cast<TKVLineType>(aIndex)); });
}

void TDimStylesQuick::setTextPos(int aIndex) {
    if (aIndex < 0 || aIndex >= kTextPositions) return;
    Edit([&](TVLRDimStyle& s) { s.SetTextPos(static_cast<TKVTTextPos>(aIndex)); });
}

void TDimStylesQuick::setHeadType(int aIndex) {
    if (aIndex < 0 || aIndex >= headTypeCount()) return;
    Edit([&](TVLRDimStyle& s) { s.SetHeadType(static_cast<TKVTTermType>(aIndex)); });
}

void TDimStylesQuick::pickColor(int aTag) {
    if (aTag < 0 || aTag >= int(kColors.size()) || !OnPickColor) return;
    const M::TColor field = kColors[size_t(aTag)];
    const std::optional<TAlphaColor> color = OnPickColor(fModel.Color(field));
    if (!color) return;
    fModel.SetColor(field, *color);
    emit changed();
}

void TDimStylesQuick::addStyle() {
    emit askName(TVLRMsg::GetDialogsValue(QStringLiteral("AddDimStyle")),
                 TVLRMsg::GetPropValue(QStringLiteral("Name")));
}

void TDimStylesQuick::addStyleNamed(const QString& aName) {
    if (!fModel.Add(aName)) return;
    emit stylesChanged();
    emit changed();
}

void TDimStylesQuick::deleteStyle() {
    if (fModel.DeleteCheck() == M::ddDefault) {
        emit message(TVLRMsg::GetErrorValue(QStringLiteral("DelDefStyle")));
        return;
    }
    emit confirmDelete(TVLRMsg::GetDialogsValue(QStringLiteral("DelStyle")));
}

void TDimStylesQuick::confirmedDelete() {
    if (fModel.DeleteCheck() == M::ddDefault || !fModel.Delete()) return;
    emit stylesChanged();
    emit changed();
}

void QuickEditDimStyles(QQmlEngine& aEngine, TVLRBaseLabel& aDocument, QStringList aFonts) {
    TDimStylesQuick model(aDocument, std::move(aFonts));
    model.OnPickColor = [&aEngine](TAlphaColor aColor) { return QuickPickColor(aEngine, aColor); };
    TQuickDialogHost host(aEngine, QStringLiteral("DimStylesDialog"), &model);
    host.Exec(&aDocument);
}

int TDimStylesQuick::fontIndex(const QString& aFamily) const {
    return FontFamilyIndex(fFonts, aFamily);
}

} // namespace kvt
