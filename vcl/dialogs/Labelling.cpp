#include "vcl/dialogs/Labelling.h"

#include "core/document/face/Document.h"
#include "core/document/merge/Counter.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/DataFields.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Papers.h"
#include "core/rtl/Exception.h"
#include "vcl/controls/SpinEditFloat.h"
#include "vcl/dialogs/DialogParts.h"
#include "vcl/dialogs/DialogServices.h"
#include "vcl/dialogs/FormDialogs.h"
#include "vcl/dialogs/ListAsk.h"
#include "vcl/dialogs/ListVal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

namespace kvt {

namespace {

QString Lis(const char* aKey) {
    return TVLRMsg::GetListValue(QString::fromLatin1(aKey));
}

// Holds a flag set for one scope, restoring what it was.
class TFlag {
public:
    explicit TFlag(bool& aFlag) : fFlag(aFlag), fSaved(aFlag) { fFlag = true; }
    ~TFlag() { fFlag = fSaved; }
    TFlag(const TFlag&) = delete;
    TFlag& operator=(const TFlag&) = delete;

private:
    bool& fFlag;
    bool fSaved;
};

// aControl named for the field aId of the model's tables, which binds it.
template <class TControl> TControl* Field(TControl* aControl, const char* aId) {
    aControl->setProperty(TFieldEdits::IdProperty, QString::fromLatin1(aId));
    return aControl;
}

// A number box for the field aId; the field gives its digits, step and range.
TVLRSpinEditFloat* Spin(QWidget* aParent, const char* aId) {
    auto* s = Field(new TVLRSpinEditFloat(aParent), aId);
    // Room for a size such as "297.00" beside the arrows: a narrow box would show ".00".
    s->setMinimumWidth(s->fontMetrics().horizontalAdvance(QStringLiteral("0000.00")) +
                       TVLRUpDown::ButtonWidth(s) + 12);
    return s;
}

} // namespace

// The sheet preview: shows the form's picture and reports clicks and moves.
class TfLabelling::TPaintBox : public QWidget {
public:
    explicit TPaintBox(TfLabelling* aForm) : QWidget(aForm), fForm(aForm) {
        setMouseTracking(true);
        setFixedSize(290, 362);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, fForm->fPreview);
    }
    void mousePressEvent(QMouseEvent* aEvent) override {
        fForm->PreviewClick(aEvent->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* aEvent) override {
        fForm->PreviewMove(aEvent->position().toPoint());
    }

private:
    TfLabelling* fForm;
};

TfLabelling::TfLabelling(QWidget* aParent) : QDialog(aParent) {
    pcPages = new QTabWidget(this);
    auto* dims = new QWidget;
    auto* printing = new QWidget;
    auto* data = new QWidget;
    pcPages->addTab(dims, QString());
    pcPages->addTab(printing, QString());
    pcPages->addTab(data, QString());
    BuildDimensions(dims);
    BuildPrinting(printing);
    BuildData(data);

    cbContinousPaper = Field(new QCheckBox(this), "continousPaper");
    butOK = new QPushButton(this);
    butCancel = new QPushButton(this);
    butOK->setDefault(true);
    connect(butOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(pcPages, &QTabWidget::currentChanged, this, [this](int aIndex) {
        cbContinousPaper->setVisible(aIndex == 0);
        SettleCounter();
    });
    // Why the sheet cannot be taken, in a row of its own across the dialog: its two lines are
    // kept free whether it shows or not, so a message never squeezes the pages.
    labSheetFit = new QLabel(this);
    labSheetFit->setWordWrap(true);
    labSheetFit->setStyleSheet(QStringLiteral("color: #b00020"));
    labSheetFit->setMinimumHeight(2 * labSheetFit->fontMetrics().lineSpacing());
    QSizePolicy keep = labSheetFit->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    labSheetFit->setSizePolicy(keep);
    labSheetFit->hide();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cbContinousPaper);
    bottom->addStretch(1);
    bottom->addWidget(butOK);
    bottom->addWidget(butCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcPages, 1);
    layout->addWidget(labSheetFit);
    layout->addLayout(bottom);
    fPreview = QImage(paintLab->size(), QImage::Format_ARGB32_Premultiplied);
    fPreview.fill(LabelSheetGrey);
}

TfLabelling::~TfLabelling() = default;

void TfLabelling::BuildDimensions(QWidget* aPage) {
    edName = Field(new QLineEdit(aPage), "labelName");
    seWidth = Spin(aPage, "width");
    seHeight = Spin(aPage, "height");
    seGapX = Spin(aPage, "gapX");
    seGapY = Spin(aPage, "gapY");
    seMargLeft = Spin(aPage, "margLeft");
    seMargTop = Spin(aPage, "margTop");
    seRows = Spin(aPage, "rows");
    seColumns = Spin(aPage, "columns");
    cbPapers = Field(new QComboBox(aPage), "paper");
    cbPapers->setMaxVisibleItems(15);
    sePaperWidth = Spin(aPage, "paperWidth");
    sePaperHeight = Spin(aPage, "paperHeight");
    RaBuVer = Field(new QRadioButton(aPage), "vertical");
    RaBuHor = new QRadioButton(aPage);
    RaBuVer->setChecked(true);
    paintLab = new TPaintBox(this);
    paintLab->setParent(aPage);

    const auto box = [&](QGroupBox*& aBox,
                         std::initializer_list<std::pair<QWidget*, QWidget*>> aRows) {
        aBox = new QGroupBox(aPage);
        auto* grid = new QGridLayout(aBox);
        int row = 0;
        for (const auto& [label, field] : aRows) {
            if (label) {
                grid->addWidget(label, row, 0);
                static_cast<QLabel*>(label)->setBuddy(field);
            }
            grid->addWidget(field, row, label ? 1 : 0, 1, label ? 1 : 2);
            ++row;
        }
    };
    // A field's label shows the caption of the field its buddy is bound to.
    const auto label = [aPage](const char* aName, QWidget* aBuddy = nullptr) {
        auto* l = new QLabel(aPage);
        l->setObjectName(QString::fromLatin1(aName));
        l->setBuddy(aBuddy);
        return l;
    };
    QGroupBox *size, *separation, *margins, *disposition, *paper;
    box(size, {{label("labWidth"), seWidth}, {label("labHeight"), seHeight}});
    box(separation, {{label("labGapX"), seGapX}, {label("labGapY"), seGapY}});
    box(margins, {{label("labMargLeft"), seMargLeft}, {label("labMargTop"), seMargTop}});
    box(disposition, {{label("labRows"), seRows}, {label("labColumns"), seColumns}});
    auto* orientation = new QWidget(aPage);
    auto* orientationLayout = new QHBoxLayout(orientation);
    orientationLayout->setContentsMargins(0, 0, 0, 0);
    orientationLayout->addWidget(RaBuVer);
    orientationLayout->addWidget(RaBuHor);
    box(paper, {{nullptr, cbPapers},
                {label("labPaperWidth"), sePaperWidth},
                {label("labPaperHeight"), sePaperHeight},
                {nullptr, orientation}});
    size->setObjectName(QStringLiteral("gbLabelSize"));
    separation->setObjectName(QStringLiteral("gbLabelSeparation"));
    margins->setObjectName(QStringLiteral("gbLabelMargins"));
    disposition->setObjectName(QStringLiteral("gbLabelDisposition"));
    paper->setObjectName(QStringLiteral("gbPaperSize"));

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(label("labName", edName));
    nameRow->addWidget(edName, 1);
    auto* left = new QGridLayout;
    left->addWidget(size, 0, 0);
    left->addWidget(separation, 0, 1);
    left->addWidget(margins, 1, 0);
    left->addWidget(disposition, 1, 1);
    left->addWidget(paper, 2, 0, 1, 2);
    left->setRowStretch(3, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(paintLab, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(aPage);
    layout->addLayout(nameRow);
    layout->addLayout(columns, 1);
}

void TfLabelling::BuildPrinting(QWidget* aPage) {
    edFirstRow = Spin(aPage, "firstRow");
    edFirstCol = Spin(aPage, "firstCol");
    edNumLabs = Spin(aPage, "numLabs");
    edRepetition = Spin(aPage, "repetition");
    ListBoxCounters = new QListWidget(aPage);
    butAddCounter = new QPushButton(aPage);
    butSaveCounter = new QPushButton(aPage);
    butDeleteCounter = new QPushButton(aPage);
    EdCounterName = Field(new QLineEdit(aPage), "name");
    edTextBefore = Field(new QLineEdit(aPage), "before");
    edTextAfter = Field(new QLineEdit(aPage), "after");
    edFormat = Field(new QLineEdit(aPage), "format");
    seNumFrom = Spin(aPage, "from");
    seNumTo = Spin(aPage, "to");
    seCounterStep = Spin(aPage, "step");
    for (QPushButton* b : {butAddCounter, butSaveCounter, butDeleteCounter})
        b->setAutoDefault(false);
    connect(butAddCounter, &QPushButton::clicked, this, &TfLabelling::AddCounterClick);
    connect(butSaveCounter, &QPushButton::clicked, this, &TfLabelling::SaveCounterClick);
    connect(butDeleteCounter, &QPushButton::clicked, this, &TfLabelling::DeleteCounterClick);
    connect(ListBoxCounters, &QListWidget::currentRowChanged, this, [this](int aRow) {
        if (fFilling) return;
        // The counter that was shown settles its edits before another one is shown.
        SettleCounter();
        fShownCounter = aRow;
        ShowCounter();
    });
    // A field's label shows the caption of the field its buddy is bound to.
    const auto label = [aPage](const char* aName, QWidget* aBuddy = nullptr) {
        auto* l = new QLabel(aPage);
        l->setObjectName(QString::fromLatin1(aName));
        l->setBuddy(aBuddy);
        return l;
    };
    auto* first = new QGroupBox(aPage);
    first->setObjectName(QStringLiteral("gbFirstLabel"));
    auto* firstGrid = new QGridLayout(first);
    firstGrid->addWidget(label("labFirstRow", edFirstRow), 0, 0);
    firstGrid->addWidget(edFirstRow, 0, 1);
    firstGrid->addWidget(label("labFirstCol", edFirstCol), 1, 0);
    firstGrid->addWidget(edFirstCol, 1, 1);
    auto* number = new QGroupBox(aPage);
    number->setObjectName(QStringLiteral("gbNumLabs"));
    auto* numberGrid = new QGridLayout(number);
    numberGrid->addWidget(label("labNumLabs", edNumLabs), 0, 0);
    numberGrid->addWidget(edNumLabs, 0, 1);
    numberGrid->addWidget(new QLabel(QStringLiteral("x"), aPage), 1, 0, Qt::AlignRight);
    numberGrid->addWidget(edRepetition, 1, 1);
    auto* counters = new QGroupBox(aPage);
    counters->setObjectName(QStringLiteral("gbCounters"));
    auto* grid = new QGridLayout(counters);
    grid->addWidget(ListBoxCounters, 0, 0, 7, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(butAddCounter);
    buttons->addWidget(butSaveCounter);
    buttons->addWidget(butDeleteCounter);
    grid->addLayout(buttons, 0, 1, 1, 2);
    const std::pair<const char*, QWidget*> rows[] = {
        {"labCounterName", EdCounterName},
        {"labStep", seCounterStep},
        {"labFrom", seNumFrom},
        {"labTo", seNumTo},
        {"labBefore", edTextBefore},
        {"labAfter", edTextAfter},
    };
    int row = 1;
    for (const auto& [name, field] : rows) {
        grid->addWidget(label(name, field), row, 1);
        grid->addWidget(field, row, 2);
        ++row;
    }
    grid->addWidget(label("labFormat", edFormat), row, 1);
    grid->addWidget(edFormat, row, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(first);
    top->addWidget(number);
    auto* layout = new QVBoxLayout(aPage);
    layout->addLayout(top);
    layout->addWidget(counters, 1);
}

void TfLabelling::BuildData(QWidget* aPage) {
    cbData = new QComboBox(aPage);
    cbFieldRepeat = new QComboBox(aPage);
    butJson = new QPushButton(QStringLiteral("{JSON}"), aPage);
    ckLinkData = Field(new QCheckBox(aPage), "linkData");
    ckSaveJson = Field(new QCheckBox(aPage), "saveJson");
    sgFields = new QTableWidget(0, 2, aPage);
    sgFields->horizontalHeader()->setVisible(false);
    sgFields->verticalHeader()->setVisible(false);
    sgFields->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgFields->setSelectionMode(QAbstractItemView::SingleSelection);
    sgFields->setColumnWidth(0, 220);
    sgFields->setColumnWidth(1, 140);
    butEdCsvFile = new QLineEdit(aPage);
    butBrowseCsv = new QToolButton(aPage);
    butBrowseCsv->setText(QStringLiteral("..."));
    cbSeparator = new QComboBox(aPage);
    cbQuotes = new QComboBox(aPage);
    ckHeader = new QCheckBox(QStringLiteral("Header"), aPage);
    butCheckCsv = new QPushButton(aPage);
    cbFieldTypes = new QComboBox(sgFields->viewport());
    cbFieldTypes->hide();
    cbFieldTypes->installEventFilter(this);
    sgFields->verticalHeader()->setDefaultSectionSize(cbFieldTypes->sizeHint().height());
    butListVal = new QPushButton(aPage);
    butAskList = new QPushButton(aPage);
    for (QPushButton* b : {butJson, butCheckCsv, butListVal, butAskList})
        b->setAutoDefault(false);

    connect(cbData, &QComboBox::currentIndexChanged, this, [this](int) {
        if (fFilling || !fDocument) return;
        FillRepeatFields();
        if (cbData->currentText() == TLabellingModel::CsvCaption())
            FillCsvGrid();
        else {
            cbFieldTypes->hide();
            sgFields->setRowCount(0);
        }
    });
    connect(sgFields, &QTableWidget::currentCellChanged, this,
            [this](int aRow, int aCol) { ChooseTypeCell(aRow, aCol); });
    connect(sgFields, &QTableWidget::cellClicked, this,
            [this](int aRow, int aCol) { ChooseTypeCell(aRow, aCol); });
    connect(cbFieldTypes, &QComboBox::activated, this, &TfLabelling::TypePicked);
    connect(butBrowseCsv, &QToolButton::clicked, this, &TfLabelling::BrowseCsvClick);
    connect(butCheckCsv, &QPushButton::clicked, this, &TfLabelling::CheckCsvClick);
    connect(butJson, &QPushButton::clicked, this, &TfLabelling::JsonClick);
    connect(butListVal, &QPushButton::clicked, this, [this] {
        if (fDocument) ShowListVal(*fDocument);
    });
    connect(butAskList, &QPushButton::clicked, this, [this] {
        if (fDocument) ShowListAsk(*fDocument);
    });

    const auto label = [aPage](const char* aName) {
        auto* l = new QLabel(aPage);
        l->setObjectName(QString::fromLatin1(aName));
        return l;
    };
    auto* top = new QGridLayout;
    top->addWidget(label("labDataSource"), 0, 0);
    top->addWidget(cbData, 0, 1);
    top->addWidget(butJson, 0, 2);
    top->addWidget(label("labFieldRepeat"), 1, 0);
    top->addWidget(cbFieldRepeat, 1, 1);
    top->addWidget(ckLinkData, 2, 1);
    top->addWidget(ckSaveJson, 2, 2);
    top->setColumnStretch(1, 1);
    auto* csv = new QGridLayout;
    csv->addWidget(label("labFieldList"), 0, 0, 1, 2);
    csv->addWidget(sgFields, 1, 0, 6, 1);
    auto* file = new QHBoxLayout;
    file->addWidget(butEdCsvFile, 1);
    file->addWidget(butBrowseCsv);
    csv->addWidget(label("labFileCsv"), 1, 1);
    csv->addLayout(file, 2, 1);
    csv->addWidget(label("labSeparator"), 3, 1);
    csv->addWidget(cbSeparator, 4, 1);
    csv->addWidget(label("labQuotes"), 5, 1);
    csv->addWidget(cbQuotes, 6, 1);
    csv->addWidget(ckHeader, 7, 1);
    csv->addWidget(butCheckCsv, 8, 1);
    csv->setColumnStretch(0, 1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(butListVal);
    lists->addWidget(butAskList);
    lists->addStretch(1);
    auto* layout = new QVBoxLayout(aPage);
    layout->addLayout(top);
    layout->addLayout(csv, 1);
    layout->addLayout(lists);
}

void TfLabelling::FillLanguage() {
    setWindowTitle(QStringLiteral("    ") + Pro("Label"));
    // The platform's own word for the button, as every other dialog shows it.
    butOK->setText(QDialogButtonBox(QDialogButtonBox::Ok).button(QDialogButtonBox::Ok)->text());
    butCancel->setText(Dia("Cancel"));
    pcPages->setTabText(0, Pro("Dimensions"));
    pcPages->setTabText(1, Pro("Printing"));
    pcPages->setTabText(2, Pro("Data"));
    const std::pair<const char*, QString> boxes[] = {
        {"gbLabelSize", Pro("LabelSize")},       {"gbLabelSeparation", Pro("LabelSeparation")},
        {"gbLabelMargins", Pro("LabelMargins")}, {"gbLabelDisposition", Pro("LabelDisposition")},
        {"gbPaperSize", Pro("PaperSize")},       {"gbFirstLabel", Pro("FirstLabel")},
        {"gbNumLabs", Pro("NumLabsToPrint")},    {"gbCounters", Pro("Counters")},
    };
    for (const auto& [name, text] : boxes)
        if (auto* b = findChild<QGroupBox*>(QString::fromLatin1(name))) b->setTitle(text);
    // The fields' labels and check boxes show their fields' captions.
    for (TFieldEdits* edits : {&fEdits, &fCounterEdits, &fDataEdits})
        edits->ShowCaptions();
    const std::pair<const char*, QString> labels[] = {
        {"labDataSource", Pro("DataSource")}, {"labFieldRepeat", Pro("FieldRepeat")},
        {"labFieldList", Dia("FieldList")},   {"labFileCsv", Dia("FileCsv")},
        {"labSeparator", Dia("Separator")},   {"labQuotes", Dia("Quotes")},
    };
    for (const auto& [name, text] : labels)
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(name))) l->setText(text);
    RaBuHor->setText(Pro("Horizontal"));
    butAddCounter->setText(Dia("Add"));
    butSaveCounter->setText(Dia("Save"));
    butDeleteCounter->setText(Dia("Delete"));
    butCheckCsv->setText(Dia("CheckCsv"));
    butListVal->setText(Dia("ValList"));
    butAskList->setText(Dia("AskList"));
    cbSeparator->clear();
    cbSeparator->addItems({Lis("Semicolon"), Lis("Comma"), Lis("Tabulator"), Lis("Space")});
    cbQuotes->clear();
    cbQuotes->addItems({Lis("None"), Lis("Quotes"), Lis("DoubleQuotes")});
    cbFieldTypes->clear();
    cbFieldTypes->addItems(TLabellingModel::FieldTypeItems());
}

void TfLabelling::Ini(TVLRBaseLabel& aDocument) {
    fDocument = &aDocument;
    const TFlag filling(fFilling);
    fModel =
        std::make_unique<TLabellingModel>(aDocument, TLabellingModel::LeastCounterNumberWidgets);
    fModel->Load();
    // The sheet's controls take their ranges, entries, captions and setters from the model's
    // field table.
    fEdits = TFieldEdits(fModel->Fields());
    fEdits.BindAll(*this);
    fEdits.CaptionBuddies(*this);
    fDataEdits = TFieldEdits(fModel->DataFields());
    fDataEdits.BindAll(*this);
    fEdits.OnEdited = [this](const QString&) {
        if (fFilling) return;
        ShowSheet();
        Draw();
    };
    // The counter's fields, from the edited counter's table.
    fCounterEdits = TFieldEdits(fModel->CounterFieldTable());
    fCounterEdits.BindAll(*this);
    fCounterEdits.CaptionBuddies(*this);
    fCounterEdits.OnEdited = [this](const QString&) { CounterEdited(); };
    FillLanguage();
    const TVLRLabellingValues& v = fModel->Values();
    const TVLRData& data = *aDocument.Data();
    butEdCsvFile->setText(data.CsvFileName());
    cbSeparator->setCurrentIndex(int(data.CsvSep()) - 1);
    cbQuotes->setCurrentIndex(int(data.CsvQuote()));
    ckHeader->setChecked(data.CsvHeader());
    FillCounters(0);
    fDataEdits.Show();
    FillDataPage();
    fModel->SetContinousPaper(v.ContinousPaper, false);
    ShowSheet();
    cbContinousPaper->setVisible(pcPages->currentIndex() == 0);
    Draw();
}

TVLRLabellingValues TfLabelling::GetValues() const {
    TVLRLabellingValues v = fModel ? fModel->Values() : TVLRLabellingValues();
    v.DataSel = cbData->currentText();
    v.FieldRepeat = cbFieldRepeat->currentText();
    return v;
}

void TfLabelling::done(int aResult) {
    SettleCounter();
    QDialog::done(aResult);
}

// --- Sheet ---------------------------------------------------------------------------------------

void TfLabelling::ShowSheet() {
    if (!fModel) return;
    const TFlag filling(fFilling);
    fEdits.Show();
}

void TfLabelling::accept() {
    const QString why = fModel ? fModel->AcceptError() : QString();
    labSheetFit->setText(why);
    labSheetFit->setVisible(!why.isEmpty());
    if (why.isEmpty()) QDialog::accept();
}

void TfLabelling::Draw() {
    if (!fModel) return;
    // Every edit redraws: the reason a sheet cannot be taken follows it.
    const QString why = fModel->AcceptError();
    labSheetFit->setText(why);
    labSheetFit->setVisible(!why.isEmpty());
    fGeometry = LabelSheetPreview(fModel->PreviewInput(paintLab->width(), paintLab->height()));
    if (fPreview.size() != paintLab->size())
        fPreview = QImage(paintLab->size(), QImage::Format_ARGB32_Premultiplied);
    PaintLabelSheet(fPreview, fGeometry);
    paintLab->update();
}

void TfLabelling::PreviewClick(QPoint aPoint) {
    if (!fModel || !fModel->ClickPreview(fGeometry, aPoint)) return;
    ShowSheet();
    Draw();
}

void TfLabelling::PreviewMove(QPoint aPoint) {
    if (fGeometry.CellAt(aPoint))
        paintLab->setCursor(Qt::PointingHandCursor);
    else
        paintLab->unsetCursor();
}

// --- Counters ------------------------------------------------------------------------------------

TVLRCounter* TfLabelling::ShownCounter() const {
    if (fShownCounter < 0 || fShownCounter >= int(fCounters.size())) return nullptr;
    return fCounters[size_t(fShownCounter)];
}

void TfLabelling::FillCounters(int aSelect) {
    {
        const TFlag filling(fFilling);
        ListBoxCounters->clear();
        fCounters.clear();
        for (int32_t i = 1; i <= fDocument->CounterCount(); ++i) {
            fCounters.push_back(fDocument->Counter(i));
            ListBoxCounters->addItem(fDocument->Counter(i)->Name());
        }
        fShownCounter = fCounters.empty() ? -1 : std::clamp(aSelect, 0, int(fCounters.size()) - 1);
        ListBoxCounters->setCurrentRow(fShownCounter);
    }
    butDeleteCounter->setEnabled(!fCounters.empty());
    ShowCounter();
}

void TfLabelling::ShowCounter() {
    if (!fModel) return;
    fModel->ShowCounter(ShownCounter());
    ShowCounterFields();
    butSaveCounter->setEnabled(false);
}

void TfLabelling::ShowCounterFields() {
    const TFlag filling(fFilling);
    fCounterEdits.Show();
}

void TfLabelling::CounterEdited() {
    if (fFilling) return;
    butSaveCounter->setEnabled(true);
}

void TfLabelling::SettleCounter() {
    if (!fModel || !fModel->CounterModified()) return;
    if (DialogServices().Message(TMsgKind::Confirmation, Dia("SaveCounter"), mbYes | mbNo, this) ==
        mbYes)
        SaveCounterClick();
    // Answered: not asked again until the fields change once more.
    fModel->SetCounterModified(false);
}

void TfLabelling::AddCounterClick() {
    if (!fModel) return;
    if (!fModel->CanAddCounter()) {
        DialogServices().Message(
            TMsgKind::Warning, TVLRMsg::GetErrorValue(QStringLiteral("LimitCounters")), mbOK, this);
        return;
    }
    SettleCounter();
    const QString name = FormDialogs(fDocument)
                             .TextAnswer(Dia("AddCounter"), Pro("Name"), QString())
                             .value_or(QString());
    if (name.isEmpty()) return;
    TVLRCounter* created = nullptr;
    if (fModel->AddCounter(name, created) == TLabellingModel::saRepeatName) {
        ShowRepeatedName();
        ShowCounter();
        return;
    }
    {
        const TFlag filling(fFilling);
        fCounters.push_back(created);
        ListBoxCounters->addItem(fModel->Counter().Name);
        fShownCounter = int(fCounters.size()) - 1;
        ListBoxCounters->setCurrentRow(fShownCounter);
    }
    ShowCounterFields();
    seCounterStep->setFocus();
    butDeleteCounter->setEnabled(true);
    butSaveCounter->setEnabled(false);
}

void TfLabelling::SaveCounterClick() {
    if (!fModel) return;
    TVLRCounter* counter = ShownCounter();
    if (!counter) return;
    if (fModel->SaveCounter(counter) == TLabellingModel::saRepeatName) {
        ShowRepeatedName();
        return;
    }
    {
        const TFlag filling(fFilling);
        if (QListWidgetItem* item = ListBoxCounters->item(fShownCounter))
            item->setText(fModel->Counter().Name);
        // The numbers as the counter kept them.
        fCounterEdits.Show();
    }
    butDeleteCounter->setEnabled(true);
    butSaveCounter->setEnabled(false);
}

void TfLabelling::ShowRepeatedName() {
    FormDialogs(fDocument).ErrorMessage(TVLRMsg::GetErrorValue(QStringLiteral("RepeatName")));
}

void TfLabelling::DeleteCounterClick() {
    TVLRCounter* counter = ShownCounter();
    if (!counter || !fDocument) return;
    if (DialogServices().Message(TMsgKind::Confirmation, Dia("DelCounter"), mbYes | mbNo, this) !=
        mbYes)
        return;
    fDocument->RemoveCounter(counter);
    FillCounters(0);
}

// --- Data page
// -------------------------------------------------------------------------------------

void TfLabelling::FillDataPage() {
    const TFlag filling(fFilling);
    const TVLRData& data = *fDocument->Data();
    cbData->clear();
    cbData->addItems(TLabellingModel::DatasetCaptions(data));
    cbData->setCurrentIndex(cbData->findText(data.DataSel(), Qt::MatchFixedString));
    FillRepeatFields();
    FillCsvGrid();
}

void TfLabelling::FillRepeatFields() {
    const TFlag filling(fFilling);
    const TVLRData& data = *fDocument->Data();
    cbFieldRepeat->clear();
    cbFieldRepeat->addItems(TLabellingModel::RepeatFields(data, cbData->currentText()));
    cbFieldRepeat->setCurrentIndex(
        cbFieldRepeat->findText(data.FieldRepeat(), Qt::MatchFixedString));
}

void TfLabelling::FillCsvGrid() {
    const TFlag filling(fFilling);
    cbFieldTypes->hide();
    fTypeRow = -1;
    sgFields->setRowCount(0);
    const auto rows = TLabellingModel::CsvRows(*fDocument->Data());
    sgFields->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        auto* name = new QTableWidgetItem(rows[size_t(r)].first);
        // Only the type column is chosen.
        name->setFlags(Qt::ItemIsEnabled);
        auto* type = new QTableWidgetItem(rows[size_t(r)].second);
        type->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        sgFields->setItem(r, 0, name);
        sgFields->setItem(r, 1, type);
    }
}

void TfLabelling::ChooseTypeCell(int aRow, int aCol) {
    if (fFilling || aCol != 1 || aRow < 0 || aRow >= sgFields->rowCount()) return;
    const TFlag filling(fFilling);
    fTypeRow = aRow;
    QTableWidgetItem* item = sgFields->item(aRow, 1);
    const QRect cell = sgFields->visualItemRect(item);
    cbFieldTypes->setGeometry(cell);
    cbFieldTypes->setCurrentIndex(cbFieldTypes->findText(item ? item->text() : QString()));
    cbFieldTypes->show();
    cbFieldTypes->raise();
    cbFieldTypes->setFocus();
}

void TfLabelling::TypePicked(int aIndex) {
    if (fFilling || fTypeRow < 0 || aIndex < 0 || !fDocument) return;
    TVLRData& data = *fDocument->Data();
    {
        const TFlag filling(fFilling);
        if (QTableWidgetItem* item = sgFields->item(fTypeRow, 1))
            item->setText(cbFieldTypes->itemText(aIndex));
        cbFieldTypes->hide();
    }
    data.SetCsvField(fTypeRow, TKVTFieldType(aIndex));
    fTypeRow = -1;
    sgFields->setFocus();
    if (cbData->currentText().toUpper() == TLabellingModel::CsvCaption().toUpper())
        FillRepeatFields();
}

void TfLabelling::LeaveTypeCombo() {
    if (fFilling || !cbFieldTypes->isVisible()) return;
    const TFlag filling(fFilling);
    if (fTypeRow >= 0 && cbFieldTypes->currentIndex() >= 0)
        if (QTableWidgetItem* item = sgFields->item(fTypeRow, 1))
            item->setText(cbFieldTypes->currentText());
    cbFieldTypes->hide();
}

bool TfLabelling::eventFilter(QObject* aObject, QEvent* aEvent) {
    if (aObject == cbFieldTypes && aEvent->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(aEvent)->reason() != Qt::PopupFocusReason)
        LeaveTypeCombo();
    return QDialog::eventFilter(aObject, aEvent);
}

void TfLabelling::BrowseCsvClick() {
    const auto name = DialogServices().OpenFile(
        QString(), QString(), QtFileFilter(QStringLiteral("CSV Files|*.csv")), this);
    if (name) butEdCsvFile->setText(*name);
}

void TfLabelling::CheckCsvClick() {
    if (!fDocument) return;
    TVLRData& data = *fDocument->Data();
    const int sep = cbSeparator->currentIndex() + 1;
    const int quote = std::max(cbQuotes->currentIndex(), 0);
    try {
        if (data.SetCsvData(butEdCsvFile->text(), ckHeader->isChecked(), TKVTCsvSep(sep),
                            TKVTCsvQuote(quote)))
            FillDataPage();
    } catch (...) {
        ShowError(std::current_exception());
    }
}

void TfLabelling::JsonClick() {
    if (!fDocument) return;
    TVLRData& data = *fDocument->Data();
    const std::optional<QString> text = FormDialogs(fDocument).JsonText(data.Json());
    // Compared exactly: an edit of letter case alone is an edit of the data.
    if (!text || *text == data.Json()) return;
    try {
        data.SetJson(*text);
    } catch (...) {
        ShowError(std::current_exception());
    }
    FillDataPage();
}

void TfLabelling::ShowError(const std::exception_ptr& aError) {
    FormDialogs(fDocument).ErrorMessage(ExceptionText(aError));
}

} // namespace kvt
