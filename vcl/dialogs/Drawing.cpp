#include "vcl/dialogs/Drawing.h"

#include "core/document/face/Document.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Papers.h"
#include "vcl/controls/SpinEditFloat.h"
#include "vcl/dialogs/DialogParts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kvt {

namespace {

QLabel* Named(QWidget* aParent, const char* aName) {
    auto* l = new QLabel(aParent);
    l->setObjectName(QString::fromLatin1(aName));
    return l;
}

} // namespace

TfDrawing::TfDrawing(QWidget* aParent) : QDialog(aParent) {
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pcPages"));
    auto* page = new QWidget;
    pages->addTab(page, QString());
    edName = new QLineEdit(page);
    cbPapers = new QComboBox(page);
    cbPapers->setMaxVisibleItems(15);
    sePaperWidth = new TVLRSpinEditFloat(page);
    sePaperHeight = new TVLRSpinEditFloat(page);
    labUnitWidth = new QLabel(page);
    labUnitHeight = new QLabel(page);
    RaBuVer = new QRadioButton(page);
    RaBuHor = new QRadioButton(page);
    RaBuVer->setChecked(true);
    labScale = Named(page, "labScale");
    seScale = new TVLRSpinEditFloat(page);
    seScale->SetDigits(0);
    seScale->SetPrecision(19);
    labDrawArea = new QLabel(page);
    edAuthor = new QLineEdit(page);
    edPromoter = new QLineEdit(page);
    edDate = new QLineEdit(page);
    edTitle = new QLineEdit(page);
    edProject = new QLineEdit(page);
    memNote = new QPlainTextEdit(page);
    memNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    butOK = new QPushButton(this);
    butCancel = new QPushButton(this);
    butOK->setDefault(true);
    connect(butOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbPapers, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        if (fFilling || !fModel) return;
        fModel->ChoosePaper(aIndex);
        ShowPaper();
        ShowArea();
    });
    for (QRadioButton* b : {RaBuVer, RaBuHor})
        connect(b, &QRadioButton::clicked, this, [this] {
            if (fFilling || !fModel) return;
            fModel->SetVertical(RaBuVer->isChecked());
            ShowPaper();
            ShowArea();
        });

    auto* paper = new QGroupBox(page);
    paper->setObjectName(QStringLiteral("gbPaperSize"));
    auto* paperGrid = new QGridLayout(paper);
    paperGrid->addWidget(cbPapers, 0, 0, 1, 3);
    paperGrid->addWidget(Named(page, "labWidth"), 1, 0);
    paperGrid->addWidget(sePaperWidth, 1, 1);
    paperGrid->addWidget(labUnitWidth, 1, 2);
    paperGrid->addWidget(Named(page, "labHeight"), 2, 0);
    paperGrid->addWidget(sePaperHeight, 2, 1);
    paperGrid->addWidget(labUnitHeight, 2, 2);
    paperGrid->addWidget(RaBuVer, 3, 0, 1, 2);
    paperGrid->addWidget(RaBuHor, 4, 0, 1, 2);
    auto* scale = new QHBoxLayout;
    scale->addWidget(labScale);
    scale->addWidget(new QLabel(QStringLiteral("1 :"), page));
    scale->addWidget(seScale, 1);
    auto* titles = new QGridLayout;
    const std::pair<const char*, QWidget*> rows[] = {
        {"labTitle", edTitle}, {"labAuthor", edAuthor},   {"labPromoter", edPromoter},
        {"labDate", edDate},   {"labProject", edProject}, {"labNote", memNote},
    };
    int row = 0;
    for (const auto& [name, field] : rows) {
        titles->addWidget(Named(page, name), row, 0, Qt::AlignTop);
        titles->addWidget(field, row, 1);
        ++row;
    }
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(Named(page, "labName"));
    nameRow->addWidget(edName, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(paper);
    left->addLayout(scale);
    left->addWidget(labDrawArea);
    left->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(titles, 1);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(nameRow);
    pageLayout->addLayout(columns, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(butOK);
    buttons->addWidget(butCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);
    resize(640, 400);
}

TfDrawing::~TfDrawing() = default;

void TfDrawing::SetLocale(const QLocale& aLocale) {
    fLocale = aLocale;
    for (TVLRSpinEditFloat* s : {sePaperWidth, sePaperHeight, seScale})
        s->SetLocale(aLocale);
    ShowArea();
}

void TfDrawing::FillLanguage() {
    setWindowTitle(QStringLiteral("    ") + Pro("Drawing"));
    butOK->setText(Dia("Ok"));
    butCancel->setText(Dia("Cancel"));
    if (auto* pages = findChild<QTabWidget*>(QStringLiteral("pcPages")))
        pages->setTabText(0, Pro("Dimensions"));
    if (auto* paper = findChild<QGroupBox*>(QStringLiteral("gbPaperSize")))
        paper->setTitle(Pro("PaperSize") + QStringLiteral(" (mm)"));
    const std::pair<const char*, QString> labels[] = {
        {"labName", Pro("DrawingName")}, {"labWidth", Pro("Width")},
        {"labHeight", Pro("Height")},    {"labScale", Pro("DrawingScale")},
        {"labTitle", Pro("Title")},      {"labNote", Pro("Note")},
        {"labAuthor", Dia("Author")},    {"labPromoter", Dia("Promoter")},
        {"labDate", Dia("Date")},        {"labProject", Dia("Project")},
    };
    for (const auto& [name, text] : labels)
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(name))) l->setText(text);
    RaBuVer->setText(Pro("Vertical"));
    RaBuHor->setText(Pro("Horizontal"));
}

void TfDrawing::Ini(TVLRBaseLabel& aDocument) {
    fDocument = &aDocument;
    fFilling = true;
    FillLanguage();
    fModel = std::make_unique<TDrawingModel>(aDocument);
    fModel->Load();
    // The paper sizes and the scale take their ranges and setters from the model's field table.
    fEdits = TFieldEdits(fModel->Fields());
    fEdits.Bind(sePaperWidth, QStringLiteral("paperWidth"));
    fEdits.Bind(sePaperHeight, QStringLiteral("paperHeight"));
    fEdits.Bind(seScale, QStringLiteral("scale"));
    fEdits.OnEdited = [this](const QString&) {
        if (fFilling) return;
        ShowPaper();
        ShowArea();
    };
    const TVLRDrawingValues& v = fModel->Values();
    edName->setText(v.Name);
    edTitle->setText(v.Title);
    edAuthor->setText(v.Author);
    edDate->setText(v.Date);
    edPromoter->setText(v.Promoter);
    edProject->setText(v.Project);
    memNote->setPlainText(v.Note);
    RaBuVer->setChecked(v.Vertical);
    RaBuHor->setChecked(!v.Vertical);
    labUnitWidth->setText(TDrawingModel::SizeUnit());
    labUnitHeight->setText(TDrawingModel::SizeUnit());
    const bool scale = fModel->ShowsScale();
    seScale->setVisible(scale);
    labScale->setVisible(scale);
    labDrawArea->setVisible(scale);
    cbPapers->clear();
    cbPapers->addItems(PaperNames());
    cbPapers->setCurrentIndex(v.PaperIndex);
    ShowPaper();
    fFilling = false;
    ShowArea();
}

TVLRDrawingValues TfDrawing::GetValues() const {
    TVLRDrawingValues v = fModel ? fModel->Values() : TVLRDrawingValues();
    v.Name = edName->text();
    v.Vertical = RaBuVer->isChecked();
    v.Title = edTitle->text();
    v.Author = edAuthor->text();
    v.Date = edDate->text();
    v.Promoter = edPromoter->text();
    v.Note = memNote->toPlainText();
    v.Project = edProject->text();
    return v;
}

void TfDrawing::ShowPaper() {
    if (!fModel) return;
    const bool filling = fFilling;
    fFilling = true;
    fEdits.Show();
    const int32_t paper = fModel->Values().PaperIndex;
    if (cbPapers->currentIndex() != paper) cbPapers->setCurrentIndex(paper);
    fFilling = filling;
}

void TfDrawing::ShowArea() {
    if (!fModel || !fModel->ShowsScale()) return;
    labDrawArea->setText(fModel->AreaText(TFormatSettings::FromLocale(fLocale)));
}

} // namespace kvt
