// The plugin as Designer and form loaders find it: loaded by QPluginLoader from its folder,
// six widgets on the page "Vellora" in palette order, each with a well-formed default form
// entry and an include file that exists, and each created without Designer as at run time.

#include "design/tests/plugin/DesignerTesting.h"
#include "vcl/component/MCPServerHolder.h"
#include "vcl/component/VelloraVCLHolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QWidget>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <gtest/gtest.h>
#include <memory>

namespace kvt::test {
namespace {

class PluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QDir dir(DesignerPluginDir());
        const QStringList files =
            dir.entryList({QStringLiteral("*vellora-designer-plugin*")}, QDir::Files);
        ASSERT_EQ(files.size(), 1) << qPrintable(dir.path());
        loader.setFileName(dir.filePath(files.first()));
        ASSERT_TRUE(loader.load()) << qPrintable(loader.errorString());
        collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance());
        ASSERT_NE(collection, nullptr);
    }
    QPluginLoader loader;
    QDesignerCustomWidgetCollectionInterface* collection = nullptr;
};

TEST_F(PluginTest, SixWidgetsOnTheVelloraPage) {
    QStringList names;
    for (const QDesignerCustomWidgetInterface* w : collection->customWidgets()) {
        names << w->name();
        EXPECT_EQ(w->group(), QStringLiteral("Vellora"));
        EXPECT_FALSE(w->isContainer());
        EXPECT_FALSE(w->icon().isNull());
    }
    EXPECT_EQ(names, (QStringList{"kvt::TVLREditor", "kvt::TVLRInspector", "kvt::TVLRSpinEditFloat",
                                  "kvt::TVLRViewLibrary", "kvt::TVelloraVCLHolder",
                                  "kvt::TVLRMCPServerHolder"}));
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
    // The widget box shows the names the README gives, not the class names.
    QStringList shown;
    for (const QDesignerCustomWidgetInterface* w : collection->customWidgets()) {
        static const QRegularExpression name(QStringLiteral("^<ui [^>]*displayname=\"([^\"]*)\""));
        shown << name.match(w->domXml()).captured(1);
    }
    EXPECT_EQ(shown,
              (QStringList{"Vellora Editor", "Vellora Inspector", "Vellora Float Spin Edit",
                           "Vellora Symbol Library", "Vellora Document", "Vellora MCP Server"}));
}

TEST_F(PluginTest, FormEntriesAreWellFormedAndHeadersExist) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QDesignerCustomWidgetInterface* w : collection->customWidgets()) {
        SCOPED_TRACE(w->name().toStdString());
        const QString path = dir.filePath(QStringLiteral("entry.xml"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(w->domXml().toUtf8());
        file.close();
        QProcess xmllint;
        xmllint.setProcessChannelMode(QProcess::MergedChannels);
        xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
        ASSERT_TRUE(xmllint.waitForFinished());
        EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAll().toStdString();
        EXPECT_TRUE(w->domXml().contains(QStringLiteral("class=\"%1\"").arg(w->name())));
        EXPECT_TRUE(w->domXml().contains(QStringLiteral("<width>")));
        // The installed plugin is checked against the installed headers, never the sources.
        if (!qEnvironmentVariableIsEmpty("VELLORA_DESIGNER_PLUGIN_DIR")) {
            EXPECT_FALSE(qEnvironmentVariableIsEmpty("VELLORA_INCLUDE_ROOT"));
        }
        EXPECT_TRUE(QFile::exists(IncludeRoot() + QLatin1Char('/') + w->includeFile()))
            << w->includeFile().toStdString();
    }
}

TEST_F(PluginTest, EveryWidgetIsCreatedAsAtRunTime) {
    QWidget form;
    for (QDesignerCustomWidgetInterface* w : collection->customWidgets()) {
        SCOPED_TRACE(w->name().toStdString());
        std::unique_ptr<QWidget> widget(w->createWidget(&form));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->metaObject()->className(), w->name());
        widget->setParent(nullptr);
    }
    // Without Designer the holders hide and take no space.
    form.show();
    for (QDesignerCustomWidgetInterface* w : collection->customWidgets()) {
        if (!w->name().contains(QStringLiteral("Holder"))) continue;
        SCOPED_TRACE(w->name().toStdString());
        QWidget* holder = w->createWidget(&form);
        QCoreApplication::processEvents();
        EXPECT_FALSE(holder->isVisible());
        EXPECT_EQ(holder->sizeHint(), QSize(0, 0));
    }
    EXPECT_FALSE(form.findChild<TVelloraVCLHolder*>()->DesignMode());
    EXPECT_FALSE(form.findChild<TVLRMCPServerHolder*>()->server()->Active());
}

// What Designer shows in its property editor: nothing it has no editor for (it warns about an
// object property when the widget is created or selected), and no string property it would
// save as translatable (uic would wrap a document name or a JSON text in a translation call).
TEST_F(PluginTest, DesignablePropertiesHaveEditorsAndStringsAreNotTranslated) {
    QWidget form;
    for (QDesignerCustomWidgetInterface* w : collection->customWidgets()) {
        SCOPED_TRACE(w->name().toStdString());
        std::unique_ptr<QWidget> widget(w->createWidget(&form));
        ASSERT_NE(widget, nullptr);
        // The string properties Designer is told not to translate.
        static const QRegularExpression notTranslated(
            QStringLiteral("<stringpropertyspecification name=\"([^\"]*)\" notr=\"true\""));
        QStringList untranslated;
        for (auto m = notTranslated.globalMatch(w->domXml()); m.hasNext();)
            untranslated << m.next().captured(1);
        const QMetaObject* meta = widget->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            const QByteArray owner = property.enclosingMetaObject()->className();
            if (!property.isDesignable() || !owner.startsWith("kvt::")) continue;
            SCOPED_TRACE(property.name());
            EXPECT_FALSE(property.metaType().flags().testFlag(QMetaType::PointerToQObject));
            if (property.metaType().id() != QMetaType::QString) continue;
            EXPECT_TRUE(untranslated.contains(QString::fromLatin1(property.name())));
        }
        widget->setParent(nullptr);
    }
}

} // namespace
} // namespace kvt::test
