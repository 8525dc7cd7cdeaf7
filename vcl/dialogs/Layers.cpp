#include "vcl/dialogs/Layers.h"

#include "core/document/face/Document.h"
#include "core/document/items/Layer.h"
#include "core/foundation/Msg.h"
#include "core/rtl/Exception.h"
#include "draw/dialogs/FontList.h"
#include "draw/document/Shared.h"
#include "vcl/controls/SpinEditFloat.h"
#include "vcl/dialogs/DialogParts.h"
#include "vcl/dialogs/DialogServices.h"
#include "vcl/dialogs/FieldEdits.h"
#include "vcl/dialogs/FormDialogs.h"
#include "vcl/dialogs/SelColor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kvt {

namespace {

using M = TLayersModel;

// Leaving an in-place editor (not for its own popup) hands its value over.
class TLeaveFilter : public QObject {
public:
    TLeaveFilter(QObject* aParent, std::function<void()> aLeave)
        : QObject(aParent), fLeave(std::move(aLeave)) {}

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override {
        if (aEvent->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(aEvent)->reason() != Qt::PopupFocusReason)
            fLeave();
        return QObject::eventFilter(aWatched, aEvent);
    }

private:
    std::function<void()> fLeave;
};

// Escape in the name editor drops what was typed.
class TEscapeFilter : public QObject {
public:
    TEscapeFilter(QObject* aParent, std::function<void()> aEscape)
        : QObject(aParent), fEscape(std::move(aEscape)) {}

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override {
        if (aEvent->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(aEvent)->key() == Qt::Key_Escape) {
            fEscape();
            return true;
        }
        return QObject::eventFilter(aWatched, aEvent);
    }

private:
    std::function<void()> fEscape;
};

} // namespace

// Layer rows: texts at 2 pixels from the left, colour swatches from the form's bitmap, and
// check boxes of the style's indicator size, centred.
class TLayersDelegate : public QStyledItemDelegate {
public:
    TLayersDelegate(TfLayers& aForm) : QStyledItemDelegate(&aForm), fForm(aForm) {}

    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
               const QModelIndex& aIndex) const override {
        const QRect R = aOption.rect;
        const int column = aIndex.column();
        const QString text = aIndex.data().toString();
        aPainter->save();
        aPainter->fillRect(R, aOption.palette.color(QPalette::Base));
        if (column <= M::lcPenWidth) {
            QFont font = aOption.font;
            font.setBold(false);
            aPainter->setFont(font);
            aPainter->setPen(aOption.palette.color(QPalette::Text));
            aPainter->drawText(R.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        } else if (column <= M::lcColor) {
            QImage& swatch = fForm.fSwatch;
            swatch.fill(QColor::fromRgba(text.toUInt()));
            aPainter->drawImage(R.left() + 2, R.top() + 2, swatch);
        } else {
            const QWidget* widget = aOption.widget;
            QStyle* style = widget ? widget->style() : QApplication::style();
            QStyleOptionButton box;
            const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget);
            const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, widget);
            box.rect = QRect(R.left() + (R.width() - w) / 2, R.top() + (R.height() - h) / 2, w, h);
            box.state = QStyle::State_Enabled |
                        (text == QLatin1String("1") ? QStyle::State_On : QStyle::State_Off);
            style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, aPainter, widget);
        }
        aPainter->restore();
    }

private:
    TfLayers& fForm;
};

TfLayers::TfLayers(QWidget* aParent) : QDialog(aParent) {
    sgLayers = new QTableWidget(this);
    sgLayers->setColumnCount(M::ColumnCount);
    sgLayers->verticalHeader()->hide();
    sgLayers->setSelectionMode(QAbstractItemView::SingleSelection);
    sgLayers->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    sgLayers->setItemDelegate(new TLayersDelegate(*this));
    QHeaderView* header = sgLayers->horizontalHeader();
    QFont headerFont = header->font();
    headerFont.setPointSize(7);
    headerFont.setBold(true);
    header->setFont(headerFont);
    header->setTextElideMode(Qt::ElideRight);
    header->setDefaultAlignment(Qt::AlignCenter);
    sgLayers->setContextMenuPolicy(Qt::CustomContextMenu);

    cbData = new QComboBox(sgLayers->viewport());
    cbData->hide();
    edName = new QLineEdit(sgLayers->viewport());
    edName->hide();
    spinFloat = new TVLRSpinEditFloat(sgLayers->viewport());
    spinFloat->SetDigits(2);
    spinFloat->hide();
    sgLayers->verticalHeader()->setDefaultSectionSize(cbData->sizeHint().height());
    fSwatch = QImage(56, cbData->sizeHint().height() - 4, QImage::Format_ARGB32_Premultiplied);

    // Header and value columns grow with the screen's resolution.
    const double scale = logicalDpiX() / 96.0;
    const int widths[M::ColumnCount] = {130, 150, 60, 60, 60, 60, 50, 50, 50, 50, 50};
    for (int c = 0; c < M::ColumnCount; ++c)
        sgLayers->setColumnWidth(c, int(widths[c] * scale));

    butAdd = new QPushButton(this);
    butDelete = new QPushButton(this);
    SBUp = new QToolButton(this);
    SBUp->setArrowType(Qt::UpArrow);
    SBDown = new QToolButton(this);
    SBDown->setArrowType(Qt::DownArrow);
    ckLayerZPos = new QCheckBox(this);

    PopLayer = new QMenu(this);
    miApply = PopLayer->addAction(QString());
    PopLayer->addSeparator();
    miBackImage = PopLayer->addAction(QString());
    miBackMap = PopLayer->addAction(QString());
    miBackMargins = PopLayer->addAction(QString());
    PopLayer->addSeparator();
    miPrintBack = PopLayer->addAction(QString());
    miPrintBack->setCheckable(true);
    miExportBack = PopLayer->addAction(QString());
    miExportBack->setCheckable(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(butAdd);
    buttons->addWidget(butDelete);
    buttons->addWidget(SBUp);
    buttons->addWidget(SBDown);
    buttons->addSpacing(16);
    buttons->addWidget(ckLayerZPos);
    buttons->addStretch();
    // Every edit takes effect at once: the one button closes the form.
    buttons->addWidget(CloseOnly(this, butOK));
    auto* main = new QVBoxLayout(this);
    main->addWidget(sgLayers);
    main->addLayout(buttons);
    resize(int(860 * scale), 320);

    connect(sgLayers, &QTableWidget::cellPressed, this,
            [this](int r, int c) { SelectCell(r + 1, c); });
    connect(sgLayers, &QTableWidget::currentCellChanged, this, [this](int r, int c, int, int) {
        if (!fFilling && r >= 0) SelectCell(r + 1, c);
    });
    connect(sgLayers, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int c) { DoubleClickCell(r + 1, c); });
    // Enter and leaving the name editor set the name; Escape keeps the old one.
    connect(edName, &QLineEdit::editingFinished, this, [this] {
        if (CloseName(true)) LeaveEditor();
    });
    edName->installEventFilter(new TEscapeFilter(this, [this] {
        if (CloseName(false)) LeaveEditor();
    }));
    connect(sgLayers, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopLayer->popup(sgLayers->viewport()->mapToGlobal(p)); });
    connect(PopLayer, &QMenu::aboutToShow, this, [this] { CheckMenu(); });
    connect(cbData, qOverload<int>(&QComboBox::activated), this,
            [this](int) { FontPicked(cbData->currentText()); });
    cbData->installEventFilter(new TLeaveFilter(this, [this] {
        if (fModel && HasRow() && fCol == M::lcFontName && cbData->currentIndex() >= 0)
            sgLayers->item(fRow - 1, M::lcFontName)->setText(FontFamilyOf(cbData->currentText()));
        cbData->hide();
        LeaveEditor();
    }));
    spinFloat->OnChange = [this](QObject*) { ValueChanged(); };
    spinFloat->installEventFilter(new TLeaveFilter(this, [this] {
        spinFloat->hide();
        LeaveEditor();
    }));
    connect(butAdd, &QPushButton::clicked, this, [this] { AddLayer(); });
    connect(butDelete, &QPushButton::clicked, this, [this] { DeleteLayer(); });
    connect(SBUp, &QToolButton::clicked, this, [this] { MoveUp(); });
    connect(SBDown, &QToolButton::clicked, this, [this] { MoveDown(); });
    connect(ckLayerZPos, &QCheckBox::clicked, this, [this](bool aOn) {
        if (fModel) fModel->SetLayerZOrder(aOn);
    });
    connect(miApply, &QAction::triggered, this, [this] { ApplyValues(); });
    connect(miBackImage, &QAction::triggered, this, [this] { BackImage(); });
    connect(miBackMap, &QAction::triggered, this, [this] { BackMap(); });
    connect(miBackMargins, &QAction::triggered, this, [this] { BackMargins(); });
    connect(miPrintBack, &QAction::triggered, this, [this] { TogglePrintBack(); });
    connect(miExportBack, &QAction::triggered, this, [this] { ToggleExportBack(); });
}

TfLayers::~TfLayers() = default;

void TfLayers::FillLanguage() {
    setWindowTitle(QStringLiteral("    ") + TVLRMsg::GetDialogsValue(QStringLiteral("Layers")));
    QStringList headers;
    for (int c = 0; c < M::ColumnCount; ++c)
        headers << M::HeaderText(c);
    sgLayers->setHorizontalHeaderLabels(headers);
    butAdd->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Add")));
    butDelete->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Delete")));
    miApply->setText(TVLRMsg::GetDialogsValue(QStringLiteral("ApplyLayer")));
    miBackImage->setText(TVLRMsg::GetDialogsValue(QStringLiteral("BackImage")));
    miBackMap->setText(TVLRMsg::GetDialogsValue(QStringLiteral("BackMap")));
    miBackMargins->setText(TVLRMsg::GetDialogsValue(QStringLiteral("BackMargins")));
    miPrintBack->setText(TVLRMsg::GetDialogsValue(QStringLiteral("PrintBack")));
    miExportBack->setText(TVLRMsg::GetDialogsValue(QStringLiteral("ExportBack")));
    ckLayerZPos->setText(TVLRMsg::GetPropValue(QStringLiteral("ZOrderLayer")));
}

void TfLayers::Ini(TVLRBaseLabel& aDocument) {
    fLabel = &aDocument;
    fModel = std::make_unique<TLayersModel>(aDocument);
    miBackImage->setVisible(fModel->ShowBackImage());
    miBackMap->setVisible(fModel->ShowBackMap());
    miBackMargins->setVisible(fModel->ShowBackMargins());
    fFilling = true;
    FillLanguage();
    ReadLayers(false);
    fFilling = false;
    ckLayerZPos->setChecked(aDocument.LayerZOrder());
}

void TfLayers::ReadLayers(bool aSelectLast) {
    const bool filling = fFilling;
    fFilling = true;
    HideEditors();
    const int n = fModel->RowCount();
    sgLayers->setRowCount(n);
    for (int r = 1; r <= n; ++r)
        ShowLayer(r);
    if (aSelectLast) fRow = n;
    if (fRow > n) fRow = n;
    if (fRow >= 1) sgLayers->setCurrentCell(fRow - 1, fCol < M::lcBackColor ? fCol : 0);
    fFilling = filling;
    UpdateButtons();
}

void TfLayers::ShowLayer(int aRow) {
    const bool filling = fFilling;
    fFilling = true;
    for (int c = 0; c < M::ColumnCount; ++c) {
        QTableWidgetItem* item = sgLayers->item(aRow - 1, c);
        if (!item) {
            item = new QTableWidgetItem;
            Qt::ItemFlags flags = Qt::ItemIsEnabled;
            if (c < M::lcBackColor) flags |= Qt::ItemIsSelectable;
            item->setFlags(flags);
            sgLayers->setItem(aRow - 1, c, item);
        }
        item->setText(fModel->CellText(aRow, c));
    }
    fFilling = filling;
}

void TfLayers::LeaveEditor() {
    // Another in-place editor of the grid keeps the focus it has just taken.
    QWidget* now = QApplication::focusWidget();
    if (!now || !sgLayers->isAncestorOf(now)) sgLayers->setFocus();
    sgLayers->viewport()->update();
}

void TfLayers::UpdateButtons() {
    const int row = HasRow() ? fRow : -1;
    SBUp->setEnabled(fModel && fModel->CanUp(row));
    SBDown->setEnabled(fModel && fModel->CanDown(row));
    butDelete->setEnabled(fModel && fModel->CanDelete(row));
}

void TfLayers::HideEditors() {
    fNameRow = -1;
    edName->hide();
    cbData->hide();
    spinFloat->hide();
}

void TfLayers::SelectCell(int aRow, int aColumn) {
    if (!fModel) return;
    // The grid follows the chosen cell without reporting it back while editors move.
    const bool filling = fFilling;
    fFilling = true;
    fRow = aRow;
    fCol = aColumn;
    if (aRow >= 1 && aRow <= sgLayers->rowCount() &&
        (sgLayers->currentRow() != aRow - 1 || sgLayers->currentColumn() != aColumn))
        sgLayers->setCurrentCell(aRow - 1, aColumn);
    UpdateButtons();
    const M::TEditor editor = fModel->EditorOf(aRow, aColumn);
    if (editor != M::leFont) cbData->hide();
    if (editor != M::leValue) spinFloat->hide();
    if (fNameRow >= 0 && (editor != M::leName || aRow != fNameRow)) CloseName(true);
    QTableWidgetItem* item = sgLayers->item(aRow - 1, aColumn);
    if (item && editor != M::leNone) {
        const QRect rect = sgLayers->visualItemRect(item);
        switch (editor) {
        case M::leFont:
            cbData->setGeometry(rect);
            cbData->clear();
            cbData->addItems(FontListWith(fLabel->OnGetFontListEvent
                                              ? DocumentFontList(fLabel, this)
                                              : DialogServices().FontFamilies(fLabel),
                                          DocumentFontFamilies(*fLabel)));
            ShowFontFamily(*cbData, item->text());
            cbData->show();
            cbData->setFocus();
            break;
        case M::leValue: {
            // The column's field gives the editor its digits, step and range.
            const QString id = M::FieldId(aColumn);
            const TFieldTable fields = fModel->Fields(aRow);
            if (const TDialogField* field = fields.Find(id)) {
                const TFieldRange range = field->Range();
                spinFloat->SetDigits(field->Decimals);
                spinFloat->SetIncrement(field->Step);
                spinFloat->SetMinValue(range.Min);
                spinFloat->SetMaxValue(range.Max);
            }
            spinFloat->setProperty(TFieldEdits::IdProperty, id);
            spinFloat->setGeometry(rect);
            spinFloat->setText(item->text());
            spinFloat->show();
            spinFloat->setFocus();
            break;
        }
        case M::leName:
            edName->setGeometry(rect);
            edName->setText(item->text());
            edName->selectAll();
            fNameRow = aRow;
            edName->show();
            edName->setFocus();
            break;
        default: break;
        }
    }
    fFilling = filling;
}

void TfLayers::FontPicked(const QString& aName) {
    if (fFilling || !HasRow() || fCol != M::lcFontName) return;
    // Stored by family: a foundry in brackets names no font a reader knows.
    const QString family = FontFamilyOf(aName);
    sgLayers->item(fRow - 1, M::lcFontName)->setText(family);
    fModel->SetFontName(fRow, family);
}

void TfLayers::ValueChanged() {
    if (fFilling || !HasRow() || (fCol != M::lcHeight && fCol != M::lcPenWidth)) return;
    const bool filling = fFilling;
    fFilling = true;
    sgLayers->item(fRow - 1, fCol)->setText(spinFloat->text());
    fFilling = filling;
    fModel->Fields(fRow).Set(M::FieldId(fCol), spinFloat->Value());
}

bool TfLayers::CloseName(bool aCommit) {
    const int row = fNameRow;
    if (row < 0) return false;
    fNameRow = -1;
    if (aCommit) NameCommitted(row, edName->text());
    edName->hide();
    return true;
}

void TfLayers::NameCommitted(int aRow, const QString& aText) {
    if (!fModel || aRow < 1 || aRow > fModel->RowCount()) return;
    if (aText == fModel->CellText(aRow, M::lcName)) return;
    // A refused name goes; the layer's own one shows again.
    Try([&] { fModel->Rename(aRow, aText); });
    sgLayers->item(aRow - 1, M::lcName)->setText(fModel->CellText(aRow, M::lcName));
}

void TfLayers::DoubleClickCell(int aRow, int aColumn) {
    if (!fModel) return;
    fRow = aRow;
    fCol = aColumn;
    switch (fModel->DoubleClickOf(aRow, aColumn)) {
    case M::dcPickColor: {
        TfSelColor form;
        form.Ini(fModel->ColorOf(aRow, aColumn), fLabel);
        if (DialogServices().Exec(form, fLabel) == QDialog::Accepted) {
            fModel->SetColor(aRow, aColumn, form.Color());
            ShowLayer(aRow);
        }
        break;
    }
    case M::dcActivate:
        if (fModel->Activate(aRow))
            for (int r = 1; r <= fModel->RowCount(); ++r)
                sgLayers->item(r - 1, M::lcActive)->setText(fModel->CellText(r, M::lcActive));
        break;
    case M::dcToggle:
        if (Try([&] { fModel->Toggle(aRow, aColumn); })) ShowLayer(aRow);
        break;
    default: HideEditors(); break;
    }
    sgLayers->viewport()->update();
}

void TfLayers::AddLayer() {
    if (!fModel) return;
    fModel->Add();
    ReadLayers(true);
    fCol = M::lcName;
    sgLayers->setCurrentCell(fRow - 1, M::lcName);
    sgLayers->setFocus();
    UpdateButtons();
}

void TfLayers::DeleteLayer() {
    if (!fModel) return;
    if (!HasRow() || !fModel->CanDelete(fRow)) {
        FormDialogs(fLabel).ErrorMessage(TVLRMsg::GetErrorValue(QStringLiteral("DelDefLayer")));
        return;
    }
    if (DialogServices().Message(TMsgKind::Confirmation,
                                 TVLRMsg::GetDialogsValue(QStringLiteral("DelLayer")), mbYes | mbNo,
                                 this) != mbYes)
        return;
    bool deleted = false;
    if (Try([&] { deleted = fModel->Delete(fRow); }) && deleted) ReadLayers(true);
}

void TfLayers::MoveUp() {
    if (!HasRow()) return;
    fRow = fModel->Up(fRow);
    ReadLayers(false);
}

void TfLayers::MoveDown() {
    if (!HasRow()) return;
    fRow = fModel->Down(fRow);
    ReadLayers(false);
}

void TfLayers::ApplyValues() {
    if (HasRow()) fModel->ApplyValues(fRow);
}

void TfLayers::BackImage() {
    if (!HasRow()) return;
    const std::optional<QString> file = DialogServices().OpenFile(
        QString(), fLabel->OpenImgFolder(), QtFileFilter(TLayersModel::ImageFilter()), this);
    if (!file) return;
    const int row = fRow;
    Try([&] { fModel->SetBackImage(row, *file); });
}

void TfLayers::BackMap() {
    if (!HasRow()) return;
    const int row = fRow;
    if (!Try([&] { fModel->PrepareMap(row); })) return;
    auto* shared = dynamic_cast<TVLRShared*>(fLabel);
    if (shared == nullptr) return; // only the shared document composes maps
    const QSize size = fModel->MapSize();
    const std::optional<bool> assignScale =
        FormDialogs(fLabel).BackgroundMap(*shared, size.width(), size.height());
    if (!assignScale) return;
    Try([&] { fModel->ApplyMap(row, *assignScale); });
}

void TfLayers::BackMargins() {
    auto* shared = dynamic_cast<TVLRShared*>(fLabel);
    if (!HasRow() || shared == nullptr) return;
    FormDialogs(fLabel).BackgroundMargins(*shared, fRow);
}

void TfLayers::TogglePrintBack() {
    if (HasRow()) Try([&] { fModel->ToggleOption(fRow, lopPrintBack); });
}

void TfLayers::ToggleExportBack() {
    if (HasRow()) Try([&] { fModel->ToggleOption(fRow, lopExportBack); });
}

void TfLayers::CheckMenu() {
    miPrintBack->setChecked(HasRow() && fModel->HasOption(fRow, lopPrintBack));
    miExportBack->setChecked(HasRow() && fModel->HasOption(fRow, lopExportBack));
}

bool TfLayers::Try(const std::function<void()>& aAction) {
    try {
        aAction();
        return true;
    } catch (const Exception& e) {
        FormDialogs(fLabel).ErrorMessage(e.Message());
        return false;
    }
}

} // namespace kvt
