#include "vcl/dialogs/SelMap.h"

#include "core/foundation/Msg.h"
#include "draw/document/Shared.h"
#include "vcl/dialogs/FormDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kvt {

TfSelMap::TfSelMap(QWidget* aParent, std::unique_ptr<TGeocoder> aGeocoder)
    : QDialog(aParent), fModel(std::move(aGeocoder)) {
    lbMapProvider = new QLabel(this);
    cbMapProvider = new QComboBox(this);
    lbZoom = new QLabel(this);
    cbZoom = new QComboBox(this);
    lbLatitude = new QLabel(this);
    edLatitude = new QLineEdit(this);
    lbLongitude = new QLabel(this);
    edLongitude = new QLineEdit(this);
    ckShowCenter = new QCheckBox(this);
    edLocation = new QLineEdit(this);
    butSearch = new QPushButton(this);
    RGLoc = new QGroupBox(this);
    rbNominatim = new QRadioButton(QStringLiteral("nominatim"), RGLoc);
    rbGoogle = new QRadioButton(QStringLiteral("google"), RGLoc);
    butGetMap = new QPushButton(this);
    lbProblem = new QLabel(this);
    lbProblem->setWordWrap(true);
    ckAsignScale = new QCheckBox(this);
    butOK = new QPushButton(this);
    butCancel = new QPushButton(this);
    butOK->setDefault(true);
    butOK->setEnabled(false);

    for (QLabel* label : {lbMapProvider, lbZoom, lbLatitude, lbLongitude})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbMapProvider->setBuddy(cbMapProvider);
    lbZoom->setBuddy(cbZoom);
    lbLatitude->setBuddy(edLatitude);
    lbLongitude->setBuddy(edLongitude);

    auto* services = new QGridLayout(RGLoc);
    services->addWidget(rbNominatim, 0, 0);
    services->addWidget(rbGoogle, 0, 1);

    auto* form = new QGridLayout;
    form->addWidget(lbMapProvider, 0, 0);
    form->addWidget(cbMapProvider, 0, 1, 1, 2);
    form->addWidget(lbZoom, 1, 0);
    form->addWidget(cbZoom, 1, 1, 1, 2);
    form->addWidget(lbLatitude, 2, 0);
    form->addWidget(edLatitude, 2, 1, 1, 2);
    form->addWidget(lbLongitude, 3, 0);
    form->addWidget(edLongitude, 3, 1, 1, 2);
    form->addWidget(ckShowCenter, 4, 1, 1, 2);
    form->addWidget(edLocation, 5, 0, 1, 2);
    form->addWidget(butSearch, 5, 2);
    form->addWidget(RGLoc, 6, 0, 1, 3);
    form->setColumnStretch(1, 1);

    auto* getMap = new QHBoxLayout;
    getMap->addWidget(butGetMap);
    getMap->addWidget(lbProblem, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ckAsignScale);
    buttons->addStretch(1);
    buttons->addWidget(butOK);
    buttons->addWidget(butCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(getMap);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(butOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(butSearch, &QPushButton::clicked, this, &TfSelMap::SearchClick);
    connect(edLocation, &QLineEdit::returnPressed, this, &TfSelMap::SearchClick);
    connect(butGetMap, &QPushButton::clicked, this, &TfSelMap::GetMapClick);
    // Every edit goes to the model at once: an answer arriving later shows the model again.
    connect(cbMapProvider, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        if (!fFilling) fModel.ProviderIndex = aIndex;
    });
    connect(cbZoom, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        if (!fFilling) fModel.ZoomIndex = aIndex;
    });
    connect(edLatitude, &QLineEdit::textChanged, this, [this](const QString& aText) {
        if (!fFilling) fModel.Latitude = aText;
    });
    connect(edLongitude, &QLineEdit::textChanged, this, [this](const QString& aText) {
        if (!fFilling) fModel.Longitude = aText;
    });
    connect(ckShowCenter, &QCheckBox::toggled, this, [this](bool aOn) {
        if (!fFilling) fModel.ShowCenter = aOn;
    });
    connect(rbGoogle, &QRadioButton::toggled, this, [this](bool aOn) {
        if (!fFilling) fModel.ServiceIndex = aOn ? 1 : 0;
    });
    connect(ckAsignScale, &QCheckBox::toggled, this, [this](bool aOn) {
        if (!fFilling) fModel.AssignScale = aOn;
    });
    fModel.OnChanged = [this] { Show(); };
    resize(420, 360);
}

TfSelMap::~TfSelMap() {
    // What the model does while it goes (dropping a search, giving the handlers back) is not
    // shown.
    fModel.OnChanged = nullptr;
    fModel.Dialogs = nullptr;
}

void TfSelMap::Ini(TVLRShared& aDocument, bool aForLayer, int32_t aWidth, int32_t aHeight) {
    fDocument = &aDocument;
    fAsked = QSize(aWidth, aHeight);
    fModel.Dialogs = &FormDialogs(fDocument);
    fModel.Ini(aDocument, aForLayer, aWidth, aHeight);
    FillLanguage();
    Show();
}

void TfSelMap::FillLanguage() {
    setWindowTitle(TVLRMsg::GetDialogsValue(QStringLiteral("SelMap")));
    butOK->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Ok")));
    butCancel->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Cancel")));
    lbMapProvider->setText(TVLRMsg::GetDialogsValue(QStringLiteral("MapProv")));
    lbZoom->setText(TVLRMsg::GetEditorValue(QStringLiteral("Zoom")));
    butGetMap->setText(TVLRMsg::GetDialogsValue(QStringLiteral("GepMap")));
    ckShowCenter->setText(TVLRMsg::GetDialogsValue(QStringLiteral("ShowCenter")));
    lbLatitude->setText(TVLRMsg::GetPropValue(QStringLiteral("Latitude")));
    lbLongitude->setText(TVLRMsg::GetPropValue(QStringLiteral("Longitude")));
    ckAsignScale->setText(TVLRMsg::GetDialogsValue(QStringLiteral("AssignScale")));
    butSearch->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Search")));
    butSearch->setToolTip(TVLRMsg::GetDialogsValue(QStringLiteral("SearchLoc")));
    RGLoc->setTitle(TVLRMsg::GetDialogsValue(QStringLiteral("LocService")));
}

void TfSelMap::Show() {
    fFilling = true;
    if (cbMapProvider->count() != static_cast<int>(fModel.Providers.size())) {
        cbMapProvider->clear();
        for (const TSelMapModel::TProviderEntry& entry : fModel.Providers)
            cbMapProvider->addItem(entry.Text, static_cast<int>(entry.Value));
    }
    cbMapProvider->setCurrentIndex(fModel.ProviderIndex);
    if (cbZoom->count() != fModel.ZoomEntries.size()) {
        cbZoom->clear();
        cbZoom->addItems(fModel.ZoomEntries);
    }
    cbZoom->setCurrentIndex(fModel.ZoomIndex);
    if (edLatitude->text() != fModel.Latitude) edLatitude->setText(fModel.Latitude);
    if (edLongitude->text() != fModel.Longitude) edLongitude->setText(fModel.Longitude);
    ckShowCenter->setChecked(fModel.ShowCenter);
    (fModel.ServiceIndex == 1 ? rbGoogle : rbNominatim)->setChecked(true);
    ckAsignScale->setVisible(fModel.AssignScaleVisible);
    ckAsignScale->setChecked(fModel.AssignScale);
    butSearch->setEnabled(fModel.SearchEnabled());
    butGetMap->setEnabled(fModel.GetMapEnabled());
    lbProblem->setText(fModel.SizeProblem());
    lbProblem->setVisible(!fModel.SizeProblem().isEmpty());
    butOK->setEnabled(fModel.OkEnabled());
    fFilling = false;
}

void TfSelMap::SearchClick() {
    fModel.Search(edLocation->text());
    Show();
}

void TfSelMap::GetMapClick() {
    fModel.GetMap();
    Show();
}

bool TfSelMap::AssignScale() const {
    return ckAsignScale->isChecked();
}

void TfSelMap::done(int aResult) {
    fModel.AbortSearch();
    QDialog::done(aResult);
}

} // namespace kvt
