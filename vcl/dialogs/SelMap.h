#pragma once

// The map-selection dialog: provider, zoom, centre, show centre and, for a layer, the
// assign-scale box; a place search through a geocoding service and the get-map button, which
// asks the document to compose the picture. OK opens once the picture has arrived. The rules
// are TSelMapModel's; messages go through the dialog services. A search still running when
// the dialog closes is dropped.

#include "draw/dialogs/SelMapModel.h"

#include <QDialog>
#include <QSize>
#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kvt {

class TVLRShared;

class TfSelMap : public QDialog {
    Q_OBJECT
public:
    // aGeocoder: the geocoder searches go through (a default one otherwise).
    explicit TfSelMap(QWidget* aParent = nullptr, std::unique_ptr<TGeocoder> aGeocoder = nullptr);
    ~TfSelMap() override;

    // Fills the dialog from aDocument's mapping (see TSelMapModel::Ini).
    void Ini(TVLRShared& aDocument, bool aForLayer, int32_t aWidth, int32_t aHeight);
    void FillLanguage();

    void SearchClick();
    void GetMapClick();
    // The assign-scale box, for the layers dialog.
    bool AssignScale() const;

    TSelMapModel& Model() { return fModel; }
    // The picture size Ini was given (0 x 0: the selected item's).
    QSize AskedSize() const { return fAsked; }

    // Any way of closing drops a running search first.
    void done(int aResult) override;

    QLabel* lbMapProvider = nullptr;
    QComboBox* cbMapProvider = nullptr;
    QLabel* lbZoom = nullptr;
    QComboBox* cbZoom = nullptr;
    QLabel* lbLatitude = nullptr;
    QLineEdit* edLatitude = nullptr;
    QLabel* lbLongitude = nullptr;
    QLineEdit* edLongitude = nullptr;
    QCheckBox* ckShowCenter = nullptr;
    QLineEdit* edLocation = nullptr;
    QPushButton* butSearch = nullptr;
    QGroupBox* RGLoc = nullptr;
    QRadioButton* rbNominatim = nullptr;
    QRadioButton* rbGoogle = nullptr;
    QPushButton* butGetMap = nullptr;
    QLabel* lbProblem = nullptr;
    QCheckBox* ckAsignScale = nullptr;
    QPushButton* butOK = nullptr;
    QPushButton* butCancel = nullptr;

private:
    // Shows the model's state in the controls.
    void Show();

    TSelMapModel fModel;
    TVLRShared* fDocument = nullptr;
    QSize fAsked;
    bool fFilling = false;
};

// The open map-selection dialog, while one is open.
inline TfSelMap* fSelMap = nullptr;

} // namespace kvt
