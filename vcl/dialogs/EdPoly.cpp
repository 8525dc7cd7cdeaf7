#include "vcl/dialogs/EdPoly.h"

#include "core/barcodes/PolyText.h"
#include "core/barcodes/PolyTextElement.h"
#include "core/document/face/Document.h"
#include "core/foundation/Msg.h"
#include "draw/dialogs/FontList.h"
#include "vcl/controls/SpinEditFloat.h"
#include "vcl/dialogs/ColorSwatch.h"
#include "vcl/dialogs/DialogParts.h"
#include "vcl/dialogs/FormDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace kvt {

namespace {

// The field list's entries with the marker of their source in front.
class TFieldDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
               const QModelIndex& aIndex) const override {
        const QRect R = aOption.rect;
        const int H = R.height();
        const bool selected = aOption.state.testFlag(QStyle::State_Selected) ||
                              aOption.state.testFlag(QStyle::State_HasFocus);
        aPainter->save();
        aPainter->fillRect(R, aOption.palette.color(QPalette::Base));
        aPainter->setPen(selected ? QColor(0, 0, 0x80) : QColor(Qt::black));
        aPainter->setBrush(Qt::NoBrush);
        const QString text = aIndex.data().toString();
        const QChar first = text.isEmpty() ? QChar() : text.front();
        const QFontMetrics fm(aOption.font);
        const auto at = [&](int x, int y, const QString& s) {
            aPainter->drawText(QPoint(x, y + fm.ascent()), s);
        };
        QString marker;
        if (first == u'@') {
            aPainter->drawEllipse(
                QRect(QPoint(R.left() + 2, R.top() + 1), QPoint(R.left() + H, R.bottom() - 1)));
            marker = QStringLiteral("1");
        } else if (first == u'{') {
            marker = QStringLiteral("{ }");
        } else if (first == u'~') {
            marker = QStringLiteral("[ ]");
        } else if (first == u'=') {
            marker = QStringLiteral("=");
        }
        if (!marker.isEmpty()) {
            at(R.left() + 6, R.top() + 2, marker);
            at(R.left() + H + 4, R.top() + 1, text.mid(1));
        } else {
            at(R.left() + 6, R.top() + 1, text);
        }
        aPainter->restore();
    }
};

} // namespace

TfEdPoly::TfEdPoly(QWidget* aParent) : QDialog(aParent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    auto* main = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    listColumns = new QListWidget(this);
    butAdd = new QPushButton(this);
    butDelete = new QPushButton(this);
    SBUp = new QToolButton(this);
    SBUp->setArrowType(Qt::UpArrow);
    SBDown = new QToolButton(this);
    SBDown->setArrowType(Qt::DownArrow);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(butAdd);
    buttons->addWidget(butDelete);
    buttons->addWidget(SBUp);
    buttons->addWidget(SBDown);
    left->addWidget(listColumns, 1);
    left->addLayout(buttons);
    main->addLayout(left);

    auto* g = new QGridLayout;
    main->addLayout(g, 1);
    labText = new QLabel(this);
    edText = new QLineEdit(this);
    labFormat = new QLabel(this);
    edFormat = new QLineEdit(this);
    labIA = new QLabel(QStringLiteral("IA"), this);
    edIA = new QLineEdit(this);
    edIA->setMinimumWidth(80);
    ckAddParenthesis = new QCheckBox(this);
    labFont = new QLabel(this);
    cBoxColFont = new QComboBox(this);
    labFontHeight = new QLabel(this);
    seColFontHeight = new TVLRSpinEditFloat(this);
    seColFontHeight->SetDigits(2);
    seColFontHeight->SetPrecision(9);
    seColFontHeight->SetIncrement(1.0);
    seColFontHeight->setMinimumWidth(90);
    labFontColor = new QLabel(this);
    ShColFontColor = new TColorSwatch(this);
    SBColBold = Toggle(this, QStringLiteral("B"));
    SBColItalic = Toggle(this, QStringLiteral("I"));
    SBColUnderline = Toggle(this, QStringLiteral("U"));
    ckFill = new QCheckBox(this);
    ShColColor = new TColorSwatch(this);
    // Present for the element fields they write, never shown.
    SBColUnderline->hide();
    ckFill->hide();
    ShColColor->hide();
    labField = new QLabel(this);
    CBoxFields = new QComboBox(this);
    CBoxFields->setMaxVisibleItems(12);
    CBoxFields->setItemDelegate(new TFieldDelegate(CBoxFields));
    PopMenu = new QMenu(this);
    menuClear = PopMenu->addAction(QString());
    CBoxFields->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(CBoxFields, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& aAt) { PopMenu->popup(CBoxFields->mapToGlobal(aAt)); });

    int r = 0;
    g->addWidget(labText, r, 0);
    g->addWidget(edText, r++, 1, 1, 3);
    g->addWidget(labFormat, r, 0);
    g->addWidget(edFormat, r++, 1, 1, 3);
    g->addWidget(labIA, r, 0);
    g->addWidget(edIA, r, 1);
    g->addWidget(ckAddParenthesis, r++, 2, 1, 2);
    g->addWidget(labFont, r, 0);
    g->addWidget(cBoxColFont, r++, 1, 1, 3);
    g->addWidget(labFontHeight, r, 0);
    g->addWidget(seColFontHeight, r, 1);
    g->addWidget(labFontColor, r, 2);
    g->addWidget(ShColFontColor, r++, 3);
    auto* styles = new QHBoxLayout;
    styles->addWidget(SBColBold);
    styles->addWidget(SBColItalic);
    styles->addWidget(SBColUnderline);
    styles->addWidget(ckFill);
    styles->addWidget(ShColColor);
    styles->addStretch(1);
    g->addLayout(styles, r++, 1, 1, 3);
    g->addWidget(labField, r, 0);
    g->addWidget(CBoxFields, r++, 1, 1, 3);
    g->setRowStretch(r, 1);

    connect(listColumns, &QListWidget::itemClicked, this, [this] {
        fModel->Select(listColumns->currentRow());
        Refresh();
        ShowColumn();
    });
    connect(butAdd, &QPushButton::clicked, this, &TfEdPoly::AddClick);
    connect(butDelete, &QPushButton::clicked, this, [this] {
        fModel->Delete();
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
    connect(edText, &QLineEdit::textChanged, this, [this](const QString& aText) {
        if (fModel->fBusy) return;
        fModel->SetText(aText);
        if (fModel->Selected >= 0 && fModel->Selected < listColumns->count())
            listColumns->item(fModel->Selected)->setText(fModel->Columns[fModel->Selected]);
    });
    connect(edFormat, &QLineEdit::textChanged, this, [this](const QString& aText) {
        fModel->Write(false, [&](TVLRDataPoly& e) { e.SetFormat(aText); });
    });
    connect(edIA, &QLineEdit::textChanged, this, [this](const QString& aText) {
        fModel->Write(true, [&](TVLRDataPoly& e) { e.SetIA(aText); });
    });
    connect(ckAddParenthesis, &QCheckBox::toggled, this, [this](bool aOn) {
        fModel->Write(false, [&](TVLRDataPoly& e) { e.SetAddParenthesis(aOn); });
    });
    connect(ckFill, &QCheckBox::toggled, this, [this](bool aOn) {
        fModel->Write(true, [&](TVLRDataPoly& e) { e.SetFillBackground(aOn); });
    });
    connect(cBoxColFont, &QComboBox::currentTextChanged, this, [this](const QString& aName) {
        fModel->Write(true, [&](TVLRDataPoly& e) { e.SetFontName(FontFamilyOf(aName)); });
    });
    seColFontHeight->OnChange = [this](QObject*) {
        const auto v = static_cast<float>(seColFontHeight->Value());
        fModel->Write(true, [&](TVLRDataPoly& e) { e.SetFontHeight(v); });
    };
    connect(SBColBold, &QToolButton::toggled, this,
            [this](bool aOn) { fModel->Write(true, [&](TVLRDataPoly& e) { e.SetBold(aOn); }); });
    connect(SBColItalic, &QToolButton::toggled, this,
            [this](bool aOn) { fModel->Write(true, [&](TVLRDataPoly& e) { e.SetItalic(aOn); }); });
    connect(SBColUnderline, &QToolButton::toggled, this, [this](bool aOn) {
        fModel->Write(false, [&](TVLRDataPoly& e) { e.SetUnderline(aOn); });
    });
    connect(CBoxFields, &QComboBox::activated, this, [this](int aIndex) {
        const QString field = CBoxFields->itemText(aIndex);
        fModel->Write(false, [&](TVLRDataPoly& e) { e.SetField(field); });
    });
    connect(menuClear, &QAction::triggered, this, [this] {
        CBoxFields->setCurrentIndex(-1);
        fModel->ClearField();
    });
    ShColFontColor->OnMouseDown = [this] {
        if (fModel->PickColor(true))
            if (const TVLRDataPoly* e = fModel->Element())
                ShColFontColor->SetColor(ScreenColor(e->FontColor()));
    };
    ShColColor->OnMouseDown = [this] {
        if (fModel->PickColor(false))
            if (const TVLRDataPoly* e = fModel->Element())
                ShColColor->SetColor(ScreenColor(e->BackColor()));
    };
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

TfEdPoly::~TfEdPoly() = default;

void TfEdPoly::Ini(TVLRBaseLabel* aDocument) {
    fModel = std::make_unique<TEdPolyModel>(aDocument, DocumentDialogsOf(aDocument, fOwnDialogs));
    fModel->fBusy = true;
    FillLanguage();
    FillFonts();
    fModel->fBusy = false;
    fModel->Ini();
    Refresh();
    ShowColumn();
}

void TfEdPoly::FillLanguage() {
    const auto P = [](const char* k) { return TVLRMsg::GetPropValue(QString::fromLatin1(k)); };
    const auto D = [](const char* k) { return TVLRMsg::GetDialogsValue(QString::fromLatin1(k)); };
    setWindowTitle(QStringLiteral("    ") + P("PolyText"));
    butAdd->setText(D("Add"));
    butDelete->setText(D("Delete"));
    ckFill->setText(P("Fill"));
    labFormat->setText(P("Format"));
    labFont->setText(P("FontName"));
    labFontColor->setText(P("Color"));
    labFontHeight->setText(P("FontHeight"));
    labField->setText(P("Field"));
    labText->setText(P("Text"));
    ckAddParenthesis->setText(P("AddParen"));
    menuClear->setText(D("Clear"));
}

void TfEdPoly::FillFonts() {
    cBoxColFont->clear();
    cBoxColFont->addItems(DialogFontList(fModel->Label(), this));
}

void TfEdPoly::Refresh() {
    const bool was = fModel->fBusy;
    fModel->fBusy = true;
    if (CBoxFields->count() != fModel->Fields.size()) {
        CBoxFields->clear();
        CBoxFields->addItems(fModel->Fields);
    }
    listColumns->clear();
    listColumns->addItems(fModel->Columns);
    listColumns->setCurrentRow(fModel->Selected);
    SBUp->setEnabled(fModel->UpEnabled);
    SBDown->setEnabled(fModel->DownEnabled);
    fModel->fBusy = was;
}

void TfEdPoly::ShowColumn() {
    const TVLRDataPoly* e = fModel->Element();
    if (e == nullptr) return;
    fModel->fBusy = true;
    ckFill->setChecked(e->FillBackground());
    ShColColor->SetColor(ScreenColor(e->BackColor()));
    ckAddParenthesis->setChecked(e->AddParenthesis());
    CBoxFields->setCurrentIndex(CBoxFields->findText(e->SymFiled(), Qt::MatchExactly));
    edText->setText(e->Text());
    edFormat->setText(e->Format());
    edIA->setText(e->IA());
    ShowFontFamily(*cBoxColFont, e->FontName());
    seColFontHeight->SetValue(e->FontHeight());
    ShColFontColor->SetColor(ScreenColor(e->FontColor()));
    SBColBold->setChecked(e->Bold());
    SBColItalic->setChecked(e->Italic());
    SBColUnderline->setChecked(e->Underline());
    fModel->fBusy = false;
}

void TfEdPoly::AddClick() {
    if (!fModel->Add()) return;
    Refresh();
    fModel->fBusy = true;
    edText->setText(fModel->Columns.value(fModel->Selected));
    fModel->fBusy = false;
    ShowColumn();
}

bool TfEdPoly::eventFilter(QObject* aWatched, QEvent* aEvent) {
    // The dialog sees the Insert key before its controls.
    if (aEvent->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(aEvent)->key() == Qt::Key_Insert) {
        AddClick();
        return true;
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

} // namespace kvt
