#include "fmx/dialogs/EdTableQuick.h"

#include "core/document/face/Document.h"
#include "core/items/Table.h"
#include "core/items/TablePart.h"
#include "draw/dialogs/FontList.h"
#include "draw/document/DocumentDialogs.h"
#include "fmx/dialogs/QuickDialogHost.h"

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

TEdTableQuick::TEdTableQuick(TVLRBaseLabel& aDocument, IVLRDocumentDialogs& aDialogs,
                             QStringList aFonts, QObject* aParent)
    : QObject(aParent), fModel(&aDocument, aDialogs), fDialogs(aDialogs),
      fFonts(std::move(aFonts)) {
    fModel.Ini();
}

QVariantMap TEdTableQuick::column() const {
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

QVariantList TEdTableQuick::lines() const {
    QVariantList lines;
    for (int line = 0; line < kLines; ++line)
        if (const TVLRTableCell* cell = fModel.Line(line)) lines << LineValues(*cell);
    return lines;
}

void TEdTableQuick::ListChanged() {
    emit columnsChanged();
    emit columnChanged();
}

template <class TWrite> void TEdTableQuick::WriteLine(int aLine, TWrite&& aWrite) {
    if (aLine >= 0 && aLine < kLines)
        fModel.Write([&](TVLRColumn&) {
            if (TVLRTableCell* cell = fModel.Line(aLine)) aWrite(*cell);
        });
    emit columnChanged();
}

template <class TWrite> void TEdTableQuick::WriteColumn(TWrite&& aWrite) {
    fModel.Write(std::forward<TWrite>(aWrite));
    emit columnChanged();
}

void TEdTableQuick::selectLine(int aIndex) {
    fModel.Select(aIndex);
    ListChanged();
}

void TEdTableQuick::add() {
    fModel.AddColumn();
    ListChanged();
}

void TEdTableQuick::deleteColumn() {
    fModel.DeleteColumn();
    ListChanged();
}

void TEdTableQuick::up() {
    fModel.MoveUp();
    ListChanged();
}

void TEdTableQuick::down() {
    fModel.MoveDown();
    ListChanged();
}

void TEdTableQuick::chooseField(const QString& aField) {
    fModel.ChooseField(aField);
    ListChanged();
}

void TEdTableQuick::setWidth(double aPercent) {
    // Whole per cents, as the box shows them.
    if (const auto kept = Kept(std::round(aPercent), 1, 100)) fModel.SetWidth(*kept);
    emit columnChanged();
}

void TEdTableQuick::setFixed(bool aFixed) {
    WriteColumn([&](TVLRColumn& c) { c.SetFixedWidth(aFixed); });
}

void TEdTableQuick::setFormat(const QString& aFormat) {
    WriteColumn([&](TVLRColumn& c) { c.SetFormat(aFormat); });
}

void TEdTableQuick::setHeaderText(const QString& aText) {
    WriteColumn([&](TVLRColumn& c) { c.ColumnHead()->SetText(aText); });
}

void TEdTableQuick::setHeadVisible(bool aVisible) {
    WriteColumn([&](TVLRColumn& c) { c.ColumnHead()->SetVisible(aVisible); });
}

void TEdTableQuick::setFooterFormat(const QString& aFormat) {
    WriteColumn([&](TVLRColumn& c) { c.ColumnFoot()->SetFormat(aFormat); });
}

void TEdTableQuick::setFooter(int aOperation) {
    if (aOperation >= foNone && aOperation <= foStdDev)
        fModel.Write(
            [&](TVLRColumn& c) { c.ColumnFoot()->SetFooter(static_cast<TKVTFooter>(aOperation)); });
    emit columnChanged();
}

void TEdTableQuick::setFontName(int aLine, const QString& aName) {
    if (aName.isEmpty()) return;
    WriteLine(aLine, [&](TVLRTableCell& c) { c.SetFontName(FontFamilyOf(aName)); });
}

void TEdTableQuick::setFontHeight(int aLine, double aValue) {
    const auto kept = Kept(aValue, 1, 1000);
    WriteLine(aLine, [&](TVLRTableCell& c) {
        if (kept) c.SetFontHeight(*kept);
    });
}

void TEdTableQuick::setHeight(int aLine, double aValue) {
    const auto kept = Kept(aValue, 1, 1000);
    WriteLine(aLine, [&](TVLRTableCell& c) {
        if (kept) c.SetHeight(*kept);
    });
}

void TEdTableQuick::setInterline(int aLine, double aValue) {
    // The footer has no interline box.
    if (aLine == 2) return;
    const auto kept = Kept(aValue, 0.2, 3);
    WriteLine(aLine, [&](TVLRTableCell& c) {
        if (kept) c.SetInterline(*kept);
    });
}

void TEdTableQuick::setStyle(int aLine, int aStyle, bool aOn) {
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

void TEdTableQuick::setHorzAlign(int aLine, int aAlign) {
    if (aAlign >= haLeft && aAlign <= haRight)
        fModel.SetAlign(aLine, static_cast<TKVTHorzAlign>(aAlign));
    emit columnChanged();
}

void TEdTableQuick::setVertAlign(int aAlign) {
    if (aAlign < vaTop || aAlign > vaBottom) return;
    WriteLine(0, [&](TVLRTableCell& c) { c.SetVertAlign(static_cast<TKVTVertAlign>(aAlign)); });
}

void TEdTableQuick::pickColor(int aLine, bool aFont) {
    const TVLRTableCell* cell = fModel.Line(aLine);
    if (cell == nullptr || fModel.fIntro) return;
    const auto chosen = fDialogs.PickColor(aFont ? cell->FontColor() : cell->BackColor());
    if (!chosen) return;
    // The colour as chosen, its alpha included.
    WriteLine(aLine, [&](TVLRTableCell& c) {
        if (aFont)
            c.SetFontColor(*chosen);
        else
            c.SetBackColor(*chosen);
    });
}

void QuickEditTable(QQmlEngine& aEngine, TVLRBaseLabel& aDocument, IVLRDocumentDialogs& aDialogs,
                    QStringList aFonts) {
    TEdTableQuick model(aDocument, aDialogs, std::move(aFonts));
    TQuickDialogHost host(aEngine, QStringLiteral("EdTableDialog"), &model);
    // Every change is made while the window is open: closing keeps them all.
    host.Exec(&aDocument);
}

int TEdTableQuick::fontIndex(const QString& aFamily) const {
    return FontFamilyIndex(fFonts, aFamily);
}

} // namespace kvt
