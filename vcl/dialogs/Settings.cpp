#include "vcl/dialogs/Settings.h"

#include "core/foundation/Msg.h"
#include "vcl/controls/SpinEditFloat.h"
#include "vcl/dialogs/ColorSwatch.h"
#include "vcl/dialogs/FormDialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace kvt {

namespace {

// What a swatch shows of a platform colour: its red, green and blue.
QColor SwatchShade(TColor aColor) {
    return QColor::fromRgb(static_cast<QRgb>(ColorToAlphaColor(aColor)));
}

} // namespace

TfSettings::TfSettings(QWidget* aParent) : QDialog(aParent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    const auto check = [this] { return new QCheckBox(this); };
    const auto label = [this] { return new QLabel(this); };
    ckLeftRuler = check();
    ckTopRuler = check();
    ckRightRuler = check();
    ckBottomRuler = check();
    cbShowSizes = check();
    cbShowRefLines = check();
    cbShowAlignLines = check();
    ckOrtoLines = check();
    ckSnap = check();
    ckPoint = check();
    ckEndPoint = check();
    ckMiddlePoint = check();
    ckCenterPoint = check();
    ckTangentPoint = check();
    ckPerpendicularPoint = check();
    ckRefSymbol = check();
    ckCrossPoint = check();
    RGrid = new QGroupBox(this);
    auto* gridItems = new QVBoxLayout(RGrid);
    for (QRadioButton*& item : RGridItems) {
        item = new QRadioButton(RGrid);
        gridItems->addWidget(item);
    }
    // Ranges, steps and setters come from the model's field table (Ini).
    SEGap = new QSpinBox(this);
    seMoveX = new TVLRSpinEditFloat(this);
    seMoveY = new TVLRSpinEditFloat(this);
    seGridX = new TVLRSpinEditFloat(this);
    seGridY = new TVLRSpinEditFloat(this);
    gbLineTerm = new QGroupBox(this);
    spinEdTermSize = new TVLRSpinEditFloat(gbLineTerm);
    connect(SEGap, &QSpinBox::valueChanged, this, [this](int aValue) {
        if (!fFilling) fFields.Set(u"gap", aValue);
    });
    for (TColorSwatch** s : {&shpGridColor, &shpUnitColor, &shSizeColor, &shRefLinesColor,
                             &shAlignLinesColor, &shAlignTextColor}) {
        *s = new TColorSwatch(this);
    }
    shpTermColor = new TColorSwatch(gbLineTerm);
    shpFillTermColor = new TColorSwatch(gbLineTerm);
    for (TColorSwatch* s : Swatches())
        s->OnMouseDown = [this, s] { SwatchMouseDown(s); };
    labGap = label();
    labMoveX = label();
    labMoveY = label();
    labGridX = label();
    labGridY = label();
    labGridColor = label();
    labUnitColor = label();
    labSizeColor = label();
    labRefLinesColor = label();
    labAlignLinesColor = label();
    labAlignTextColor = label();
    labTermColor = new QLabel(gbLineTerm);
    labFillTermColor = new QLabel(gbLineTerm);
    labTermSize = new QLabel(gbLineTerm);
    butOK = new QPushButton(this);
    butCancel = new QPushButton(this);
    butOK->setDefault(true);
    connect(butOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Three columns: rulers and guide lines; input and snaps; grid and terminators.
    auto* rulers = new QGridLayout;
    int r = 0;
    for (QCheckBox* c : {ckLeftRuler, ckTopRuler, ckRightRuler, ckBottomRuler, cbShowSizes})
        rulers->addWidget(c, r++, 0, 1, 2);
    const auto swatchRow = [](QGridLayout* aLayout, int aRow, QLabel* aLabel, QWidget* aField) {
        aLayout->addWidget(aLabel, aRow, 0);
        aLayout->addWidget(aField, aRow, 1);
    };
    swatchRow(rulers, r++, labSizeColor, shSizeColor);
    rulers->addWidget(cbShowRefLines, r++, 0, 1, 2);
    swatchRow(rulers, r++, labRefLinesColor, shRefLinesColor);
    rulers->addWidget(cbShowAlignLines, r++, 0, 1, 2);
    swatchRow(rulers, r++, labAlignLinesColor, shAlignLinesColor);
    swatchRow(rulers, r++, labAlignTextColor, shAlignTextColor);
    rulers->setRowStretch(r, 1);

    auto* input = new QGridLayout;
    r = 0;
    input->addWidget(ckOrtoLines, r++, 0, 1, 2);
    swatchRow(input, r++, labGap, SEGap);
    swatchRow(input, r++, labMoveX, seMoveX);
    swatchRow(input, r++, labMoveY, seMoveY);
    for (QCheckBox* c : {ckSnap, ckEndPoint, ckMiddlePoint, ckCenterPoint, ckTangentPoint,
                         ckPerpendicularPoint, ckPoint, ckRefSymbol, ckCrossPoint})
        input->addWidget(c, r++, 0, 1, 2);
    input->setRowStretch(r, 1);

    auto* grid = new QGridLayout;
    r = 0;
    grid->addWidget(RGrid, r++, 0, 1, 2);
    swatchRow(grid, r++, labGridX, seGridX);
    swatchRow(grid, r++, labGridY, seGridY);
    swatchRow(grid, r++, labGridColor, shpGridColor);
    swatchRow(grid, r++, labUnitColor, shpUnitColor);
    auto* term = new QGridLayout(gbLineTerm);
    swatchRow(term, 0, labTermColor, shpTermColor);
    swatchRow(term, 1, labFillTermColor, shpFillTermColor);
    swatchRow(term, 2, labTermSize, spinEdTermSize);
    grid->addWidget(gbLineTerm, r++, 0, 1, 2);
    grid->setRowStretch(r, 1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(rulers);
    columns->addLayout(input);
    columns->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(butOK);
    buttons->addWidget(butCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

std::array<TColorSwatch*, 8> TfSettings::Swatches() const {
    return {shpGridColor,      shpUnitColor,     shSizeColor,  shRefLinesColor,
            shAlignLinesColor, shAlignTextColor, shpTermColor, shpFillTermColor};
}

void TfSettings::SetSwatch(TColorSwatch* aSwatch, TColor aColor) {
    const auto s = Swatches();
    const auto at = std::find(s.begin(), s.end(), aSwatch) - s.begin();
    fColors[static_cast<size_t>(at)] = aColor;
    aSwatch->SetColor(SwatchShade(aColor));
}

TColor TfSettings::SwatchColor(const TColorSwatch* aSwatch) const {
    const auto s = Swatches();
    return fColors[static_cast<size_t>(std::find(s.begin(), s.end(), aSwatch) - s.begin())];
}

void TfSettings::FillLanguage() {
    const auto ed = [](const char* aKey) {
        return TVLRMsg::GetEditorValue(QString::fromLatin1(aKey));
    };
    const auto prop = [](const char* aKey) {
        return TVLRMsg::GetPropValue(QString::fromLatin1(aKey));
    };
    setWindowTitle(QStringLiteral("    ") + ed("Settings"));
    butOK->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Ok")));
    butCancel->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Cancel")));
    const std::pair<QAbstractButton*, const char*> checks[] = {
        {ckRightRuler, "RightRuler"},
        {ckLeftRuler, "LeftRuler"},
        {ckTopRuler, "TopRuler"},
        {ckBottomRuler, "BottomRuler"},
        {ckSnap, "SnapGrid"},
        {ckEndPoint, "EndPoint"},
        {ckMiddlePoint, "MiddlePoint"},
        {ckCenterPoint, "CenterPoint"},
        {ckTangentPoint, "TangentPoint"},
        {ckPerpendicularPoint, "PerpendicularPoint"},
        {ckPoint, "Point"},
        {ckRefSymbol, "RefSymbol"},
        {ckCrossPoint, "CrossPoint"},
        {cbShowSizes, "ShowSizes"},
        {cbShowRefLines, "ShowRefLines"},
        {cbShowAlignLines, "ShowAlignLines"},
        {RGridItems[0], "None"},
        {RGridItems[1], "Points"},
        {RGridItems[2], "Lines"},
    };
    for (const auto& [button, key] : checks)
        button->setText(ed(key));
    ckOrtoLines->setText(ed("OrtoLines") + QStringLiteral(" (F8)"));
    RGrid->setTitle(ed("Grid"));
    const std::pair<QLabel*, const char*> labels[] = {
        {labGap, "PickGap"},
        {labGridX, "GridX"},
        {labGridY, "GridY"},
        {labMoveX, "MoveX"},
        {labMoveY, "MoveY"},
        {labGridColor, "GridColor"},
        {labUnitColor, "UnitsColor"},
        {labSizeColor, "SizeColor"},
        {labRefLinesColor, "RefLinesColor"},
        {labAlignLinesColor, "AlignLinesColor"},
        {labAlignTextColor, "AlignTextColor"},
    };
    for (const auto& [lab, key] : labels)
        lab->setText(ed(key));
    gbLineTerm->setTitle(prop("StartEndLine"));
    labTermColor->setText(prop("Color"));
    labFillTermColor->setText(prop("BackColor"));
    labTermSize->setText(prop("Size"));
}

void TfSettings::Ini(const TEditorSettingsModel& aModel, TVLRBaseLabel* aDocument) {
    fDocument = aDocument;
    fModel = aModel;
    fFields = EditorSettingsFields(fModel);
    fEdits = TFieldEdits(fFields);
    const std::pair<TVLRSpinEditFloat*, const char*> numbers[] = {
        {seGridX, "gridX"}, {seGridY, "gridY"},           {seMoveX, "moveX"},
        {seMoveY, "moveY"}, {spinEdTermSize, "termSize"},
    };
    for (const auto& [edit, id] : numbers)
        fEdits.Bind(edit, QString::fromLatin1(id));
    fEdits.OnEdited = [this](const QString&) { fEdits.Show(); };
    // The dialog hands back what its fields show: values within their ranges.
    for (const TDialogField& f : fFields.Fields())
        fFields.Set(f.Id, f.Get());
    FillLanguage();
    const TEditorSettingsModel& m = fModel;
    ckLeftRuler->setChecked(m.LeftRuler);
    ckTopRuler->setChecked(m.TopRuler);
    ckRightRuler->setChecked(m.RightRuler);
    ckBottomRuler->setChecked(m.BottomRuler);
    cbShowSizes->setChecked(m.ShowSizes);
    SetSwatch(shSizeColor, m.SizeColor);
    cbShowAlignLines->setChecked(m.ShowAlignLines);
    SetSwatch(shAlignLinesColor, m.AlignLinesColor);
    SetSwatch(shAlignTextColor, m.AlignTextColor);
    cbShowRefLines->setChecked(m.ShowRefLines);
    SetSwatch(shRefLinesColor, m.RefLinesColor);
    ckOrtoLines->setChecked(m.OrtoLines);
    fFilling = true;
    if (const TDialogField* gap = fFields.Find(u"gap")) {
        const TFieldRange range = gap->Range();
        SEGap->setRange(int(range.Min), int(range.Max));
        SEGap->setSingleStep(int(gap->Step));
    }
    SEGap->setValue(m.Gap);
    fFilling = false;
    ckPoint->setChecked(m.SnapPoint);
    ckSnap->setChecked(m.SnapGrid);
    ckMiddlePoint->setChecked(m.SnapMiddle);
    ckCenterPoint->setChecked(m.SnapCenter);
    ckEndPoint->setChecked(m.SnapEnd);
    ckRefSymbol->setChecked(m.SnapRefSymbol);
    ckCrossPoint->setChecked(m.SnapCross);
    ckTangentPoint->setChecked(m.SnapTangent);
    ckPerpendicularPoint->setChecked(m.SnapPerpendicular);
    fEdits.Show();
    const int style = std::clamp(static_cast<int>(m.GridStyle), 0, 2);
    RGridItems[static_cast<size_t>(style)]->setChecked(true);
    SetSwatch(shpGridColor, m.GridColor);
    SetSwatch(shpUnitColor, m.UnitColor);
    SetSwatch(shpTermColor, m.TermColor);
    SetSwatch(shpFillTermColor, m.FillTermColor);
}

TEditorSettingsModel TfSettings::Model() const {
    TEditorSettingsModel m = fModel;
    m.RightRuler = ckRightRuler->isChecked();
    m.LeftRuler = ckLeftRuler->isChecked();
    m.TopRuler = ckTopRuler->isChecked();
    m.BottomRuler = ckBottomRuler->isChecked();
    m.ShowSizes = cbShowSizes->isChecked();
    m.SizeColor = SwatchColor(shSizeColor);
    m.ShowRefLines = cbShowRefLines->isChecked();
    m.RefLinesColor = SwatchColor(shRefLinesColor);
    m.ShowAlignLines = cbShowAlignLines->isChecked();
    m.AlignLinesColor = SwatchColor(shAlignLinesColor);
    m.AlignTextColor = SwatchColor(shAlignTextColor);
    m.OrtoLines = ckOrtoLines->isChecked();
    m.SnapGrid = ckSnap->isChecked();
    m.SnapEnd = ckEndPoint->isChecked();
    m.SnapMiddle = ckMiddlePoint->isChecked();
    m.SnapCenter = ckCenterPoint->isChecked();
    m.SnapTangent = ckTangentPoint->isChecked();
    m.SnapPerpendicular = ckPerpendicularPoint->isChecked();
    m.SnapPoint = ckPoint->isChecked();
    m.SnapRefSymbol = ckRefSymbol->isChecked();
    m.SnapCross = ckCrossPoint->isChecked();
    m.GridColor = SwatchColor(shpGridColor);
    m.UnitColor = SwatchColor(shpUnitColor);
    for (size_t i = 0; i < RGridItems.size(); ++i)
        if (RGridItems[i]->isChecked()) m.GridStyle = static_cast<TKVTGridDraw>(i);
    m.TermColor = SwatchColor(shpTermColor);
    m.FillTermColor = SwatchColor(shpFillTermColor);
    return m;
}

void TfSettings::SwatchMouseDown(TColorSwatch* aSwatch) {
    const auto chosen = FormDialogs(fDocument).PickColor(TAlphaColor(aSwatch->Color().rgba()));
    if (!chosen) return;
    SetSwatch(aSwatch, AlphaColorToColor(*chosen));
}

} // namespace kvt
