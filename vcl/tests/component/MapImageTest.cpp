// An image item with a composed map, as the document component adds it: the map dialog opens
// asking for the item's size at 96 dpi, composes the picture from a tile stand-in on
// 127.0.0.1, and after OK the component reads the mapping; the application's compose signal
// stays quiet while the dialog has it and answers again once the dialog is gone.

#include "core/document/settings/Mapping.h"
#include "core/foundation/Msg.h"
#include "draw/document/MapComposer.h"
#include "draw/tests/common/GeocodingServer.h"
#include "vcl/dialogs/SelMap.h"
#include "vcl/document/VelloraVCL.h"
#include "vcl/tests/common/ScriptedServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

// Scripted services that run the map form, so that the test acts on it through OnExec.
class TMapServices : public TScriptedServices {
public:
    TMapServices() { RunMapForm = true; }
};

TEST(MapImageTest, AnImageMapOfTheItemsSizeIsReadAfterOk) {
    TVLRMsg::LoadResources(QString());
    TGeocodingServer server;
    TMapServices services;
    const TDialogServicesScope scope(services);
    QTemporaryDir folder;
    TVelloraVCL doc;
    doc.SetImageFolder(folder.path() + QLatin1Char('/'));
    dynamic_cast<TVLRMapComposer*>(doc.MapComposer())
        ->SetNetworkAccess(std::make_unique<TLoopbackAccess>());
    TKVTMapHosts hosts;
    hosts.OpenStreetMap = server.Host();
    hosts.OpenTopo = server.Host();
    TVLRMapping& m = *doc.Mapping();
    m.SetHosts(hosts);
    m.SetMapProviders(TKVTMapProviders{mpOpenStreetMap, mpESRI, mpOpenTopo});
    m.SetShowCenter(true);
    int appComposed = 0;
    QObject::connect(&doc, &TVelloraVCL::OnComposeImage, [&](QObject*) { ++appComposed; });

    int composedWhileOpen = -1;
    services.OnExec = [&](QDialog& aDialog) {
        auto& f = static_cast<TfSelMap&>(aDialog);
        f.cbMapProvider->setCurrentIndex(2); // OpenTopo
        f.cbZoom->setCurrentIndex(14);
        f.edLatitude->setText(QStringLiteral("46.948"));
        f.edLongitude->setText(QStringLiteral("7,4474"));
        f.ckShowCenter->setChecked(false);
        QTest::mouseClick(f.butGetMap, Qt::LeftButton);
        EXPECT_FALSE(f.butOK->isEnabled());
        EXPECT_TRUE(RunUntil([&] { return f.butOK->isEnabled(); }));
        composedWhileOpen = appComposed;
        QTest::mouseClick(f.butOK, Qt::LeftButton);
        return f.result();
    };
    TVLRBaseItem* image = doc.AddBaseImage(0, 0, 50800, 25400, true, QString());
    ASSERT_FALSE(services.Log.isEmpty());
    EXPECT_EQ(services.Log.first(), "Map 192x96");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(m.Provider(), mpOpenTopo);
    EXPECT_EQ(m.Zoom(), 14);
    EXPECT_DOUBLE_EQ(m.Latitude(), 46.948);
    EXPECT_DOUBLE_EQ(m.Longitude(), 7.4474);
    EXPECT_FALSE(m.ShowCenter());
    EXPECT_EQ(m.ImgWidth(), 192);
    EXPECT_EQ(m.ImgHeight(), 96);
    EXPECT_TRUE(QFile::exists(m.FileName()));
    EXPECT_EQ(composedWhileOpen, 0);
    EXPECT_EQ(services.Log.size(), 2) << services.Log.join('\n').toStdString();

    // The dialog gone, a composition reaches the application's signal.
    doc.ComposeImage(QStringLiteral("46.948"), QStringLiteral("7.4474"), 12, 64, 64);
    EXPECT_TRUE(RunUntil([&] { return appComposed == 1; }));
}

} // namespace
} // namespace kvt::test
