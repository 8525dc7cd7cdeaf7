#include "core/tests/geo/GeoImportTestLabel.h"

#include "core/rtl/Exception.h"

#include <QDir>
#include <QImage>

namespace kvt::test {

void TImportLabel::ComposeImage(const QString& aLatitude, const QString& aLongitude, int32_t aZoom,
                                int32_t aWidth, int32_t aHeight) {
    Calls.push_back({aLatitude, aLongitude, aZoom, aWidth, aHeight});
    switch (Answer) {
    case anLater:
        Mapping()->SetLoading(true); // as the front end's LoadMap does
        break;
    case anReady:
        WriteMapImage();
        GMLMapImageReady();
        break;
    case anFailed: GMLMapImageFailed(); break;
    case anRaise: throw Exception(QStringLiteral("The map service is unreachable"));
    }
}

void TImportLabel::WriteMapImage() {
    const QString file = QDir(Folder.path()).filePath(QStringLiteral("composed-map.png"));
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::green);
    image.save(file, "PNG");
    Mapping()->SetFileName(file);
}

} // namespace kvt::test
