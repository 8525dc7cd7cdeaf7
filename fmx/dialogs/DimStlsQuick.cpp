#include "fmx/dialogs/DimStlsQuick.h"

#include "core/document/items/DimStyle.h"
#include "core/foundation/Msg.h"
#include "core/foundation/ValueLists.h"
#include "draw/dialogs/FontList.h"
#include "fmx/dialogs/FieldMap.h"
#include "fmx/dialogs/QuickDialogHost.h"

#include <array>
#include <utility>

namespace kvt {

namespace {

using M = TDimStlsModel;

constexpr std::array<M::TColor, 5> kColors = {M::dcFont, M::dcDim, M::dcExt, M::dcFill, M::dcHead};

// The text positions the list offers: the list's last two (horizontal, vertical) are not.
constexpr int kTextPositions = tpMiddleRemove + 1;

} // namespace

TDimStlsQuick::TDimStlsQuick(TVLRBaseLabel& aDocument, IVLRDocumentDialogs& aDialogs,
                             QStringList aFonts, QObject* aParent)
    : QObject(aParent), fModel(aDocument), fDialogs(aDialogs), fFonts(std::move(aFonts)) {}

template <class TEdit> void TDimStlsQuick::Edit(TEdit&& aEdit) {
    aEdit(fModel.Active());
    emit changed();
}

QStringList TDimStlsQuick::lineTypes() {
    QStringList list;
    FillList(lpLine, list);
    return list;
}

QStringList TDimStlsQuick::textPositions() {
    QStringList list;
    FillList(lpTextPos, list);
    return list.mid(0, kTextPositions);
}

int TDimStlsQuick::headTypeCount() {
    return ttCross + 1;
}

QString TDimStlsQuick::fontName() const {
    return Style().FontName();
}

bool TDimStlsQuick::bold() const {
    return Style().Bold();
}

bool TDimStlsQuick::italic() const {
    return Style().Italic();
}

QString TDimStlsQuick::prefix() const {
    return Style().Prefix();
}

QString TDimStlsQuick::format() const {
    return Style().Format();
}

QString TDimStlsQuick::suffix() const {
    return Style().Suffix();
}

int TDimStlsQuick::lineType() const {
    return Style().DimLineType();
}

int TDimStlsQuick::textPos() const {
    const int pos = Style().TextPos();
    return pos < kTextPositions ? pos : -1;
}

int TDimStlsQuick::headType() const {
    return Style().HeadType();
}

QVariantMap TDimStlsQuick::numbers() const {
    return FieldValues(fModel.Fields());
}

QVariantMap TDimStlsQuick::fields() const {
    return FieldMap(fModel.Fields());
}

QVariantList TDimStlsQuick::colors() const {
    QVariantList list;
    for (M::TColor field : kColors)
        list << QColor::fromRgba(fModel.Color(field));
    return list;
}

void TDimStlsQuick::selectStyle(int aEntry) {
    if (aEntry < 0 || aEntry >= fModel.Names().size()) return;
    fModel.Select(aEntry);
    emit stylesChanged();
    emit changed();
}

void TDimStlsQuick::setNumber(const QString& aName, double aValue) {
    // Every box shows back what the style holds (a lower extension size lowers the gap too).
    if (fModel.Fields().Set(aName, aValue)) emit changed();
}

void TDimStlsQuick::setFontName(const QString& aName) {
    Edit([&](TVLRDimStyle& s) { s.SetFontName(FontFamilyOf(aName)); });
}

void TDimStlsQuick::setBold(bool aValue) {
    Edit([&](TVLRDimStyle& s) { s.SetBold(aValue); });
}

void TDimStlsQuick::setItalic(bool aValue) {
    Edit([&](TVLRDimStyle& s) { s.SetItalic(aValue); });
}

void TDimStlsQuick::setPrefix(const QString& aText) {
    Edit([&](TVLRDimStyle& s) { s.SetPrefix(aText); });
}

void TDimStlsQuick::setFormat(const QString& aText) {
    Edit([&](TVLRDimStyle& s) { s.SetFormat(aText); });
}

void TDimStlsQuick::setSuffix(const QString& aText) {
    Edit([&](TVLRDimStyle& s) { s.SetSuffix(aText); });
}

void TDimStlsQuick::setLineType(int aIndex) {
    if (aIndex < 0 || aIndex >= lineTypes().size()) return;
    Edit([&](TVLRDimStyle& s) { s.SetDimLineType(static_cast<TKVLineType>(aIndex)); });
}

void TDimStlsQuick::setTextPos(int aIndex) {
    if (aIndex < 0 || aIndex >= kTextPositions) return;
    Edit([&](TVLRDimStyle& s) { s.SetTextPos(static_cast<TKVTTextPos>(aIndex)); });
}

void TDimStlsQuick::setHeadType(int aIndex) {
    if (aIndex < 0 || aIndex >= headTypeCount()) return;
    Edit([&](TVLRDimStyle& s) { s.SetHeadType(static_cast<TKVTTermType>(aIndex)); });
}

void TDimStlsQuick::pickColor(int aTag) {
    if (aTag < 0 || aTag >= int(kColors.size())) return;
    const M::TColor field = kColors[size_t(aTag)];
    const std::optional<TAlphaColor> color = fDialogs.PickColor(fModel.Color(field));
    if (!color) return;
    fModel.SetColor(field, *color);
    emit changed();
}

void TDimStlsQuick::addStyle() {
    emit askName(TVLRMsg::GetDialogsValue(QStringLiteral("AddDimStyle")),
                 TVLRMsg::GetPropValue(QStringLiteral("Name")));
}

void TDimStlsQuick::addStyleNamed(const QString& aName) {
    if (!fModel.Add(aName)) return;
    emit stylesChanged();
    emit changed();
}

void TDimStlsQuick::deleteStyle() {
    if (fModel.DeleteCheck() == M::ddDefault) {
        emit message(TVLRMsg::GetErrorValue(QStringLiteral("DelDefStyle")));
        return;
    }
    emit confirmDelete(TVLRMsg::GetDialogsValue(QStringLiteral("DelStyle")));
}

void TDimStlsQuick::confirmedDelete() {
    if (fModel.DeleteCheck() == M::ddDefault || !fModel.Delete()) return;
    emit stylesChanged();
    emit changed();
}

void QuickEditDimStyles(QQmlEngine& aEngine, TVLRBaseLabel& aDocument,
                        IVLRDocumentDialogs& aDialogs, QStringList aFonts) {
    TDimStlsQuick model(aDocument, aDialogs, std::move(aFonts));
    TQuickDialogHost host(aEngine, QStringLiteral("DimStlsDialog"), &model);
    host.Exec(&aDocument);
}

int TDimStlsQuick::fontIndex(const QString& aFamily) const {
    return FontFamilyIndex(fFonts, aFamily);
}

} // namespace kvt
