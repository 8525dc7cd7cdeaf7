#pragma once

// The test document of the geodata import: the installed importer and a ComposeImage that
// records its arguments and answers as the test asks (later, ready, failed or raising).

#include "core/document/face/Document.h"
#include "core/geo/GeoImport.h"
#include "core/tests/document/TestLabel.h"

#include <QString>
#include <QTemporaryDir>
#include <vector>

namespace kvt::test {

class TImportLabel : public TTestLabel {
public:
    enum TAnswer { anLater, anReady, anFailed, anRaise };

    struct TCall {
        QString Latitude;
        QString Longitude;
        int32_t Zoom;
        int32_t Width;
        int32_t Height;
    };

    TImportLabel() {
        InstallGeoImporter(*this);
        // The map image and the copies of it stay out of the fixture folder.
        SetImageFolder(Folder.path() + QLatin1Char('/'));
    }

    void ComposeImage(const QString& aLatitude, const QString& aLongitude, int32_t aZoom,
                      int32_t aWidth, int32_t aHeight) override;

    // A small PNG in the temporary folder, named by Mapping.FileName.
    void WriteMapImage();

    TAnswer Answer = anLater;
    std::vector<TCall> Calls;
    QTemporaryDir Folder;
};

} // namespace kvt::test
