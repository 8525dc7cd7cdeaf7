#include "vcl/dialogs/EdTable.h"

#include "core/document/face/Document.h"
#include "core/foundation/Msg.h"
#include "core/items/Table.h"
#include "core/items/TablePart.h"
#include "draw/dialogs/FontList.h"
#include "vcl/controls/SpinEditFloat.h"
#include "vcl/dialogs/ColorSwatch.h"
#include "vcl/dialogs/DialogParts.h"
#include "vcl/dialogs/FormDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kvt {

namespace {

TVLRSpinEditFloat* StepSpin(QWidget* aParent, double aStep) {
    auto* s = new TVLRSpinEditFloat(aParent);
    s->SetDigits(2);
    s->SetIncrement(aStep);
    return s;
}

} // namespace

TfEdTable::TfEdTable(QWidget* aParent) : QDialog(aParent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowSystemMenuHint);
    auto* main = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    listColumns = new QListWidget(this);
    butAdd = new QPushButton(this);
    butDelete = new QPushButton(this);
    SBUp = new QToolButton(this);
    SBUp->setArrowType(Qt::UpArrow);
    SBDown = new QToolButton(this);
    SBDown->setArrowType(Qt::DownArrow);
    auto* moves = new QHBoxLayout;
    moves->addWidget(butAdd);
    moves->addWidget(butDelete);
    moves->addWidget(SBUp);
    moves->addWidget(SBDown);
    left->addWidget(listColumns, 1);
    left->addLayout(moves);
    main->addLayout(left);

    PColumns = new QTabWidget(this);
    main->addWidget(PColumns, 1);

    // Column page.
    auto* column = new QWidget(PColumns);
    auto* cl = new QVBoxLayout(column);
    auto* top = new QFormLayout;
    CBoxFields = new QComboBox(column);
    CBoxFields->setEditable(true);
    edFormat = new QLineEdit(column);
    seWidth = StepSpin(column, 1);
    ckFixed = new QCheckBox(column);
    labField = new QLabel(column);
    labFormat = new QLabel(column);
    labWidth = new QLabel(column);
    top->addRow(labField, CBoxFields);
    top->addRow(labFormat, edFormat);
    auto* width = new QHBoxLayout;
    width->addWidget(seWidth);
    width->addWidget(ckFixed);
    top->addRow(labWidth, width);
    cl->addLayout(top);
    cl->addWidget(BuildLine(Row, 0, true));
    ckWrapText = new QCheckBox(column);
    cl->addWidget(ckWrapText);
    cl->addStretch(1);
    PColumns->addTab(column, QString());

    // Header page.
    auto* header = new QWidget(PColumns);
    auto* hl = new QVBoxLayout(header);
    CBVisibleHead = new QCheckBox(header);
    edHeaderText = new QLineEdit(header);
    labTitle = new QLabel(header);
    auto* hf = new QFormLayout;
    hf->addRow(CBVisibleHead);
    hf->addRow(labTitle, edHeaderText);
    hl->addLayout(hf);
    hl->addWidget(BuildLine(Head, 1, true));
    hl->addStretch(1);
    PColumns->addTab(header, QString());

    // Footer page.
    auto* footer = new QWidget(PColumns);
    auto* fl = new QVBoxLayout(footer);
    fCalcBox = new QWidget(footer);
    auto* calc = new QGridLayout(fCalcBox);
    RGCalc = new QButtonGroup(this);
    for (int i = 0; i < 9; ++i) {
        auto* r = new QRadioButton(fCalcBox);
        RGCalc->addButton(r, i);
        // Three columns, filled down first.
        calc->addWidget(r, i % 3, i / 3);
    }
    edFooterFormat = new QLineEdit(footer);
    labFooterFormat = new QLabel(footer);
    auto* ff = new QFormLayout;
    ff->addRow(labFooterFormat, edFooterFormat);
    fl->addWidget(fCalcBox);
    fl->addLayout(ff);
    fl->addWidget(BuildLine(Foot, 2, false));
    fl->addStretch(1);
    PColumns->addTab(footer, QString());

    for (TVLRSpinEditFloat* s : {Row.Interline, Head.Interline}) {
        s->SetIncrement(0.01);
        s->SetMinValue(0.2);
        s->SetMaxValue(3.0);
    }
    Row.Height->SetIncrement(0.2);
    Head.Height->SetIncrement(0.2);
    Foot.Height->SetIncrement(0.1);

    connect(listColumns, &QListWidget::itemClicked, this, [this] {
        if (fModel->fIntro || listColumns->currentRow() < 0) return;
        fModel->Select(listColumns->currentRow());
        Refresh();
        ShowColumn();
    });
    connect(butAdd, &QPushButton::clicked, this, &TfEdTable::AddClick);
    connect(butDelete, &QPushButton::clicked, this, [this] {
        fModel->DeleteColumn();
        Refresh();
        ShowColumn();
    });
    connect(SBUp, &QToolButton::clicked, this, [this] {
        fModel->MoveUp();
        Refresh();
        ShowColumn();
    });
    connect(SBDown, &QToolButton::clicked, this, [this] {
        fModel->MoveDown();
        Refresh();
        ShowColumn();
    });
    connect(CBoxFields, &QComboBox::currentTextChanged, this, [this](const QString& aText) {
        if (fModel->fIntro) return;
        fModel->ChooseField(aText);
        Refresh();
    });
    connect(edFormat, &QLineEdit::textChanged, this, [this](const QString& aText) {
        fModel->Write([&](TVLRColumn& c) { c.SetFormat(aText); });
    });
    seWidth->OnChange = [this](QObject*) {
        if (fModel->fIntro) return;
        const float held = fModel->SetWidth(static_cast<float>(seWidth->Value()));
        fModel->fIntro = true;
        seWidth->SetValue(held);
        fModel->fIntro = false;
    };
    connect(ckFixed, &QCheckBox::toggled, this,
            [this](bool aOn) { fModel->Write([&](TVLRColumn& c) { c.SetFixedWidth(aOn); }); });
    connect(ckWrapText, &QCheckBox::toggled, this, [this](bool aOn) {
        fModel->Write([&](TVLRColumn& c) { c.ColumnRow()->SetWrapText(aOn); });
    });
    connect(CBVisibleHead, &QCheckBox::toggled, this, [this](bool aOn) {
        fModel->Write([&](TVLRColumn& c) { c.ColumnHead()->SetVisible(aOn); });
    });
    connect(edHeaderText, &QLineEdit::textChanged, this, [this](const QString& aText) {
        fModel->Write([&](TVLRColumn& c) { c.ColumnHead()->SetText(aText); });
    });
    connect(RGCalc, &QButtonGroup::idClicked, this, [this](int aId) {
        fModel->Write(
            [&](TVLRColumn& c) { c.ColumnFoot()->SetFooter(static_cast<TKVTFooter>(aId)); });
    });
    connect(edFooterFormat, &QLineEdit::textChanged, this, [this](const QString& aText) {
        fModel->Write([&](TVLRColumn& c) { c.ColumnFoot()->SetFormat(aText); });
    });
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

TfEdTable::~TfEdTable() = default;

QWidget* TfEdTable::BuildLine(TLine& aLine, int aIndex, bool aInterline) {
    auto* box = new QWidget(this);
    auto* g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    aLine.labFont = new QLabel(box);
    aLine.Font = new QComboBox(box);
    aLine.labFontHeight = new QLabel(box);
    aLine.FontHeight = StepSpin(box, 0.1);
    aLine.labColor = new QLabel(box);
    aLine.FontColor = new TColorSwatch(box);
    aLine.Bold = Toggle(box, QStringLiteral("B"));
    aLine.Italic = Toggle(box, QStringLiteral("I"));
    aLine.Underline = Toggle(box, QStringLiteral("U"));
    aLine.AlignGroup = new QButtonGroup(box);
    const char* glyphs[3] = {"\u2190", "\u2194", "\u2192"};
    auto* styles = new QHBoxLayout;
    for (QToolButton* b : {aLine.Bold, aLine.Italic, aLine.Underline})
        styles->addWidget(b);
    styles->addSpacing(8);
    for (int i = 0; i < 3; ++i) {
        aLine.Align[i] = Toggle(box, QString::fromUtf8(glyphs[i]));
        aLine.AlignGroup->addButton(aLine.Align[i], i);
        styles->addWidget(aLine.Align[i]);
    }
    styles->addStretch(1);
    aLine.Fill = new QCheckBox(box);
    aLine.BackColor = new TColorSwatch(box);
    aLine.labHeight = new QLabel(box);
    aLine.Height = StepSpin(box, 0.2);
    int r = 0;
    g->addWidget(aLine.labFont, r, 0);
    g->addWidget(aLine.Font, r++, 1, 1, 3);
    g->addWidget(aLine.labFontHeight, r, 0);
    g->addWidget(aLine.FontHeight, r, 1);
    g->addWidget(aLine.labColor, r, 2);
    g->addWidget(aLine.FontColor, r++, 3);
    g->addLayout(styles, r++, 0, 1, 4);
    g->addWidget(aLine.Fill, r, 0);
    g->addWidget(aLine.BackColor, r++, 1);
    g->addWidget(aLine.labHeight, r, 0);
    g->addWidget(aLine.Height, r++, 1);
    if (aInterline) {
        aLine.labInterline = new QLabel(box);
        aLine.Interline = StepSpin(box, 0.01);
        g->addWidget(aLine.labInterline, r, 0);
        g->addWidget(aLine.Interline, r++, 1);
    }

    const auto write = [this, aIndex](auto aSet) {
        fModel->Write([&](TVLRColumn&) {
            if (TVLRTableCell* c = fModel->Line(aIndex)) aSet(*c);
        });
    };
    connect(aLine.Font, &QComboBox::currentTextChanged, this, [write](const QString& aName) {
        write([&](TVLRTableCell& c) { c.SetFontName(FontFamilyOf(aName)); });
    });
    aLine.FontHeight->OnChange = [write, s = aLine.FontHeight](QObject*) {
        write([&](TVLRTableCell& c) { c.SetFontHeight(static_cast<float>(s->Value())); });
    };
    aLine.Height->OnChange = [write, s = aLine.Height](QObject*) {
        write([&](TVLRTableCell& c) { c.SetHeight(static_cast<float>(s->Value())); });
    };
    if (aLine.Interline)
        aLine.Interline->OnChange = [write, s = aLine.Interline](QObject*) {
            write([&](TVLRTableCell& c) { c.SetInterline(static_cast<float>(s->Value())); });
        };
    connect(aLine.Bold, &QToolButton::toggled, this,
            [write](bool aOn) { write([&](TVLRTableCell& c) { c.SetBold(aOn); }); });
    connect(aLine.Italic, &QToolButton::toggled, this,
            [write](bool aOn) { write([&](TVLRTableCell& c) { c.SetItalic(aOn); }); });
    connect(aLine.Underline, &QToolButton::toggled, this,
            [write](bool aOn) { write([&](TVLRTableCell& c) { c.SetUnderline(aOn); }); });
    connect(aLine.Fill, &QCheckBox::toggled, this,
            [write](bool aOn) { write([&](TVLRTableCell& c) { c.SetFillBackground(aOn); }); });
    connect(aLine.AlignGroup, &QButtonGroup::idClicked, this, [this, aIndex](int aId) {
        if (!fModel->fIntro) fModel->SetAlign(aIndex, static_cast<TKVTHorzAlign>(aId));
    });
    TLine* line = &aLine;
    aLine.FontColor->OnMouseDown = [this, aIndex, line] {
        if (fModel->PickColor(aIndex, true))
            line->FontColor->SetColor(ScreenColor(fModel->Line(aIndex)->FontColor()));
    };
    aLine.BackColor->OnMouseDown = [this, aIndex, line] {
        if (fModel->PickColor(aIndex, false))
            line->BackColor->SetColor(ScreenColor(fModel->Line(aIndex)->BackColor()));
    };
    return box;
}

void TfEdTable::Ini(TVLRBaseLabel* aLab) {
    fModel = std::make_unique<TEdTableModel>(aLab, DocumentDialogsOf(aLab, fOwnDialogs));
    fModel->fIntro = true;
    FillLanguage();
    FillFonts();
    fModel->fIntro = false;
    fModel->Ini();
    Refresh();
    ShowColumn();
}

void TfEdTable::FillLanguage() {
    const auto P = [](const char* k) { return TVLRMsg::GetPropValue(QString::fromLatin1(k)); };
    const auto D = [](const char* k) { return TVLRMsg::GetDialogsValue(QString::fromLatin1(k)); };
    setWindowTitle(P("Table"));
    PColumns->setTabText(0, D("Column"));
    PColumns->setTabText(1, D("Header"));
    PColumns->setTabText(2, D("Footer"));
    butAdd->setText(D("Add"));
    butDelete->setText(D("Delete"));
    labWidth->setText(P("Width") + QStringLiteral(" (%)"));
    ckFixed->setText(P("Fixed"));
    labFormat->setText(P("Format"));
    labFooterFormat->setText(P("Format"));
    labField->setText(P("Field"));
    ckWrapText->setText(P("WrapText"));
    CBVisibleHead->setText(P("Visible"));
    labTitle->setText(P("Title"));
    for (TLine* l : {&Row, &Head, &Foot}) {
        l->Fill->setText(P("Fill"));
        l->labFont->setText(P("FontName"));
        l->labColor->setText(P("Color"));
        l->labHeight->setText(P("Height"));
        l->labFontHeight->setText(P("FontHeight"));
        // The key is spelled so in the catalogue.
        if (l->labInterline) l->labInterline->setText(P("Iterline"));
    }
    const QStringList calc = {TVLRMsg::GetListValue(QStringLiteral("None")),
                              D("Count"),
                              D("Min"),
                              D("Max"),
                              D("Sum"),
                              D("Mean"),
                              D("Median"),
                              D("Variance"),
                              D("StdDev")};
    for (int i = 0; i < 9; ++i)
        RGCalc->button(i)->setText(calc[i]);
}

void TfEdTable::FillFonts() {
    const QStringList fonts = DialogFontList(fModel->Label(), this);
    for (QComboBox* box : {Head.Font, Foot.Font, Row.Font}) {
        box->clear();
        box->addItems(fonts);
    }
}

void TfEdTable::Refresh() {
    const bool was = fModel->fIntro;
    fModel->fIntro = true;
    if (CBoxFields->count() != fModel->Fields.size()) {
        CBoxFields->clear();
        CBoxFields->addItems(fModel->Fields);
    }
    listColumns->clear();
    listColumns->addItems(fModel->Columns);
    listColumns->setCurrentRow(fModel->Selected);
    SBUp->setEnabled(fModel->UpEnabled);
    SBDown->setEnabled(fModel->DownEnabled);
    PColumns->setVisible(fModel->PagesVisible);
    fModel->fIntro = was;
}

void TfEdTable::ShowColumn() {
    const TVLRColumn* c = fModel->fIntro ? nullptr : fModel->Column();
    if (c == nullptr) return;
    fModel->fIntro = true;
    CBoxFields->setCurrentIndex(CBoxFields->findText(c->Field(), Qt::MatchExactly));
    edFormat->setText(c->Format());
    seWidth->SetValue(c->Percent());
    ckFixed->setChecked(c->FixedWidth());
    ckWrapText->setChecked(c->ColumnRow()->WrapText());
    CBVisibleHead->setChecked(c->ColumnHead()->Visible());
    edHeaderText->setText(c->ColumnHead()->Text());
    edFooterFormat->setText(c->ColumnFoot()->Format());
    if (QAbstractButton* b = RGCalc->button(c->ColumnFoot()->Footer())) b->setChecked(true);
    const TVLRTableCell* cells[3] = {c->ColumnRow(), c->ColumnHead(), c->ColumnFoot()};
    TLine* lines[3] = {&Row, &Head, &Foot};
    for (int i = 0; i < 3; ++i) {
        const TVLRTableCell& cell = *cells[i];
        TLine& l = *lines[i];
        ShowFontFamily(*l.Font, cell.FontName());
        l.FontHeight->SetValue(cell.FontHeight());
        l.FontColor->SetColor(ScreenColor(cell.FontColor()));
        l.Bold->setChecked(cell.Bold());
        l.Italic->setChecked(cell.Italic());
        l.Underline->setChecked(cell.Underline());
        // Justified text presses none of the three and leaves them as they were.
        if (cell.HorzAlign() != haJustify) l.Align[cell.HorzAlign()]->setChecked(true);
        l.Fill->setChecked(cell.FillBackground());
        l.BackColor->SetColor(ScreenColor(cell.BackColor()));
        l.Height->SetValue(cell.Height());
        if (l.Interline) l.Interline->SetValue(cell.Interline());
    }
    fModel->fIntro = false;
}

void TfEdTable::AddClick() {
    if (fModel->AddColumn()) {
        Refresh();
        const bool was = fModel->fIntro;
        fModel->fIntro = true;
        edHeaderText->setText(fModel->Columns.value(fModel->Selected));
        fModel->fIntro = was;
        ShowColumn();
    }
}

void TfEdTable::keyPressEvent(QKeyEvent* aEvent) {
    if (aEvent->key() == Qt::Key_Insert) {
        AddClick();
        return;
    }
    QDialog::keyPressEvent(aEvent);
}

bool TfEdTable::eventFilter(QObject* aWatched, QEvent* aEvent) {
    // The dialog sees the Insert key before its controls.
    if (aEvent->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(aEvent)->key() == Qt::Key_Insert) {
        AddClick();
        return true;
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

} // namespace kvt
