#pragma once

// A designer window of a test's own: its settings in the test's folder, dialogs answered by
// scripted services, and a close that skips the question a changed document asks.

#include "core/foundation/Act.h"
#include "core/foundation/Msg.h"
#include "examples/designer/MainWindow.h"
#include "vcl/document/VelloraVCL.h"
#include "vcl/editor/Editor.h"
#include "vcl/tests/common/ScriptedServices.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace kvt::test {

inline const QString kSamples = QStringLiteral(VELLORA_SAMPLES);

// A job writes its file under another name and gives it its own once done.
inline bool WaitForFile(const QString& aFile) {
    return QTest::qWaitFor([&] { return QFileInfo::exists(aFile); }, 120000);
}

// Whether the session opens its window at once or the test calls Open() itself.
enum class TWindowOpen { AtOnce, Later };

// TServices answers the window's dialogs (a TScriptedServices). aSize, when given, is the
// window's size before it is shown.
template <class TServices = TScriptedServices> class TWindowSession : public ::testing::Test {
protected:
    explicit TWindowSession(const char* aApplication, TWindowOpen aOpen = TWindowOpen::AtOnce,
                            QSize aSize = QSize())
        : fSize(aSize) {
        // The window's settings live in this test's folder, never in the user's.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings::setDefaultFormat(QSettings::NativeFormat);
        QCoreApplication::setOrganizationName(QStringLiteral("VelloraTest"));
        QCoreApplication::setApplicationName(QString::fromLatin1(aApplication));
        TVLRMsg::LoadResources(QString());
        if (aOpen == TWindowOpen::AtOnce) Open();
    }
    ~TWindowSession() override {
        Close();
        TAct::ClearState();
    }
    void Open() {
        w = std::make_unique<TMainWindow>();
        if (fSize.isValid()) w->resize(fSize);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    // Goes without the question a changed document asks.
    void Close() {
        if (!w) return;
        w->Document().MarkSaved();
        w->close();
        w.reset();
    }
    TVelloraVCL& Doc() { return w->Document(); }
    void Trigger(const char* aName) {
        QAction* a = w->Action(QString::fromLatin1(aName));
        ASSERT_NE(a, nullptr) << aName;
        ASSERT_TRUE(a->isEnabled()) << aName;
        a->trigger();
    }
    // A key pressed with the editor focused (an Edit menu shortcut), and the events it leaves.
    void Key(Qt::Key aKey, Qt::KeyboardModifiers aModifiers) {
        w->activateWindow();
        w->Editor().setFocus();
        QTest::keyClick(w.get(), aKey, aModifiers);
        QCoreApplication::processEvents();
    }
    QString File(const QString& aName) const { return folder.filePath(aName); }
    // The bundled sample and its database copied to the test's folder, where saving it does
    // not change the build's copy.
    void CopySample() {
        for (const char* name : {"labels.json", "customers.sqlite"}) {
            const QString to = File(QString::fromLatin1(name));
            if (!QFileInfo::exists(to)) {
                ASSERT_TRUE(QFile::copy(kSamples + u'/' + QString::fromLatin1(name), to)) << name;
            }
        }
    }
    // The copied sample opened through the menu's file dialog.
    void OpenSample() {
        ASSERT_NO_FATAL_FAILURE(CopySample());
        services.Files = {File(QStringLiteral("labels.json"))};
        Trigger("actOpen");
        ASSERT_EQ(w->FileName(), File(QStringLiteral("labels.json")));
        QCoreApplication::processEvents();
    }

    QTemporaryDir folder;
    TServices services;
    TDialogServicesScope scope{services};
    std::unique_ptr<TMainWindow> w;

private:
    QSize fSize;
};

} // namespace kvt::test
