#include "fmx/dialogs/TableEditorQuick.h"

#include "core/document/Document.h"
#include "core/items/Table.h"
#include "core/items/TablePart.h"
#include "draw/editing/FontList.h"
#include "fmx/dialogs/QuickDialogHost.h"
#include "fmx/dialogs/QuickDialogs.h"

#include <QColor>
#include <algorithm>
#include <cmath>

namespace kvt {

namespace {

constexpr int kLines = 3;

// aValue within [aMin, aMax]; a value that is no number is none.
std::optional<float> Kept(double aValue, double aMin, double aMax) {
    if (!std::isfinite(aValue)) return std::nullopt;
    return static_cast<float>(std::clamp(aValue, aMin, aMax));
}

QVariantMap LineValues(const TVLRTableCell& aCell) {
    return {{QStringLiteral("fontName"), aCell.FontName()},
            {QStringLiteral("fontHeight"), aCell.FontHeight()},
            {QStringLiteral("height"), aCell.Height()},
            {QStringLiteral("interline"), aCell.Interline()},
            {QStringLiteral("fill"), aCell.FillBackground()},
            {QStringLiteral("backColor"), QColor::fromRgba(aCell.BackColor())},
            {QStringLiteral("fontColor"), QColor::fromRgba(aCell.FontColor())},
            {QStringLiteral("bold"), aCell.Bold()},
            {QStringLiteral("italic"), aCell.Italic()},
            {QStringLiteral("underline"), aCell.Underline()},
            {QStringLiteral("wrap"), aCell.WrapText()},
            // Justified text presses none of the three buttons.
            {QStringLiteral("horz"), aCell.HorzAlign() == haJustify ? -1 : int(aCell.HorzAlign())},
            {QStringLiteral("vert"), int(aCell.VertAlign())}};
}

} // namespace

TTableEditorQuick::TTableEditorQuick(TVLRBaseLabel& aDocument, IVLRDocumentDialogs& aDialogs,
                                     QStringList aFonts, QObject* aParent)
    : QObject(aParent), fModel(&aDocument, aDialogs), fFonts(std::move(aFonts)) {
    fModel.Ini();
}

QVariantMap TTableEditorQuick::column() const {
    const TVLRColumn* c = fModel.Column();
    if (c == nullptr) return {};
    return {{QStringLiteral("field"), c->Field()},
            {QStringLiteral("width"), c->Percent()},
            {QStringLiteral("fixed"), c->FixedWidth()},
            {QStringLiteral("format"), c->Format()},
            {QStringLiteral("headerText"), c->ColumnHead()->Text()},
            {QStringLiteral("headVisible"), c->ColumnHead()->Visible()},
            {QStringLiteral("footerFormat"), c->ColumnFoot()->Format()},
            {QStringLiteral("footer"), int(c->ColumnFoot()->Footer())}};
}

QVariantList TTableEditorQuick::lines() const {
    QVariantList lines;
    for (int line = 0; line < kLines; ++line)
        if (const TVLRTableCell* cell = fModel.Line(line)) lines << LineValues(*cell);
    return lines;
}

void TTableEditorQuick::ListChanged() {
    emit columnsChanged();
    emit columnChanged();
}

template <class TWrite> void TTableEditorQuick::WriteLine(int aLine, TWrite&& aWrite) {
    if (aLine >= 0 && aLine < kLines)
        fModel.Write([&](TVLRColumn&) {
            if (TVLRTableCell* cell = fModel.Line(aLine)) aWrite(*cell);
        });
    emit columnChanged();
}

template <class TWrite> void TTableEditorQuick::WriteColumn(TWrite&& aWrite) {
    fModel.Write(std::forward<TWrite>(aWrite));
    emit columnChanged();
}

void TTableEditorQuick::selectLine(int aIndex) {
    fModel.Select(aIndex);
    ListChanged();
}

void TTableEditorQuick::add() {
    fModel.AddColumn();
    ListChanged();
}

void TTableEditorQuick::deleteColumn() {
    fModel.DeleteColumn();
    ListChanged();
}

void TTableEditorQuick::up() {
    fModel.MoveUp();
    ListChanged();
}

void TTableEditorQuick::down() {
    fModel.MoveDown();
    ListChanged();
}

void TTableEditorQuick::chooseField(const QString& aField) {
    fModel.ChooseField(aField);
    ListChanged();
}

void TTableEditorQuick::setWidth(double aPercent) {
    // Whole per cents, as the box shows them.
    if (const auto kept = Kept(std::round(aPercent), 1, 100)) fModel.SetWidth(*kept);
    emit columnChanged();
}

void TTableEditorQuick::setFixed(bool aFixed) {
    WriteColumn([&](TVLRColumn& c) { c.SetFixedWidth(aFixed); });
}

void TTableEditorQuick::setFormat(const QString& aFormat) {
    WriteColumn([&](TVLRColumn& c) { c.SetFormat(aFormat); });
}

void TTableEditorQuick::setHeaderText(const QString& aText) {
    WriteColumn([&](TVLRColumn& c) { c.ColumnHead()->SetText(aText); });
}

void TTableEditorQuick::setHeadVisible(bool aVisible) {
    WriteColumn([&](TVLRColumn& c) { c.ColumnHead()->SetVisible(aVisible); });
}

void TTableEditorQuick::setFooterFormat(const QString& aFormat) {
    WriteColumn([&](TVLRColumn& c) { c.ColumnFoot()->SetFormat(aFormat); });
}

void TTableEditorQuick::setFooter(int aOperation) {
    if (aOperation >= foNone && aOperation <= foStdDev)
        fModel.Write(
            [&](TVLRColumn& c) { c.ColumnFoot()->SetFooter(static_cast<TKVTFooter>(aOperation)); });
    emit columnChanged();
}

void TTableEditorQuick::setFontName(int aLine, const QString& aName) {
    if (aName.isEmpty()) return;
    WriteLine(aLine, [&](TVLRTableCell& c) { c.SetFontName(FontFamilyOf(aName)); });
}

void TTableEditorQuick::setFontHeight(int aLine, double aValue) {
    const auto kept = Kept(aValue, 1, 1000);
    WriteLine(aLine, [&](TVLRTableCell& c) {
        if (kept) c.SetFontHeight(*kept);
    });
}

void TTableEditorQuick::setHeight(int aLine, double aValue) {
    const auto kept = Kept(aValue, 1, 1000);
    WriteLine(aLine, [&](TVLRTableCell& c) {
        if (kept) c.SetHeight(*kept);
    });
}

void TTableEditorQuick::setInterline(int aLine, double aValue) {
    // The footer has no interline box.
    if (aLine == 2) return;
    const auto kept = Kept(aValue, 0.2, 3);
    WriteLine(aLine, [&](TVLRTableCell& c) {
        if (kept) c.SetInterline(*kept);
    });
}

void TTableEditorQuick::setStyle(int aLine, int aStyle, bool aOn) {
    WriteLine(aLine, [&](TVLRTableCell& c) {
        switch (aStyle) {
        case stFill: c.SetFillBackground(aOn); break;
        case stBold: c.SetBold(aOn); break;
        case stItalic: c.SetItalic(aOn); break;
        case stUnderline: c.SetUnderline(aOn); break;
        case stWrap: c.SetWrapText(aOn); break;
        default: break;
        }
    });
}

void TTableEditorQuick::setHorzAlign(int aLine, int aAlign) {
    if (aAlign >= haLeft && aAlign <= haRight)
        fModel.SetAlign(aLine, static_cast<TKVTHorzAlign>(aAlign));
    emit columnChanged();
}

void TTableEditorQuick::setVertAlign(int aAlign) {
    if (aAlign < vaTop || aAlign > vaBottom) return;
    WriteLine(0, [&](TVLRTableCell& c) { c.SetVertAlign(static_cast<TKVTVertAlign>(aAlign)); });
}

void TTableEditorQuick::pickColor(int aLine, bool aFont) {
    const TVLRTableCell* cell = fModel.Line(aLine);
    if (cell == nullptr || !OnPickColor || fModel.fIntro) return;
    const auto chosen = OnPickColor(aFont ? cell->FontColor() : cell->BackColor());
    if (!chosen) return;
    // The colour as chosen, its alpha included.
    WriteLine(aLine, [&](TVLRTableCell& c) {
        if (aFont)
            c.SetFontColor(*chosen);
        else
            c.SetBackColor(*chosen);
    });
}

void QuickEditTable(QQmlEngine& aEngine, TVLRBaseLabel& aDocument, QStringList aFonts) {
    TVLRQuickDialogs dialogs(aDocument, aEngine);
    TTableEditorQuick model(aDocument, dialogs, std::move(aFonts));
    model.OnPickColor = [&dialogs](TAlphaColor aColor) { return dialogs.PickColor(aColor); };
    TQuickDialogHost host(aEngine, QStringLiteral("TableEditorDialog"), &model);
    // Every change is made while the window is open: closing keeps them all.
    host.Exec(&aDocument);
}

int TTableEditorQuick::fontIndex(const QString& aFamily) const {
    return FontFamilyIndex(fFonts, aFamily);
}

} // namespace kvt
