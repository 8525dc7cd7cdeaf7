// Filters of the system's form handed to Qt's file dialogs, and the Widgets document dialogs
// over the platform's.

#include "vcl/dialogs/DialogServices.h"

#include "draw/document/Shared.h"
#include "draw/inspector/InspectorController.h"
#include "draw/tests/document/SharedFixture.h"
#include "vcl/dialogs/DocumentDialogsVCL.h"
#include "vcl/tests/common/ScriptedServices.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QScopeGuard>
#include <gtest/gtest.h>

namespace kvt {
namespace {

using test::TScriptedDialogs;
using test::TScriptedServices;

TEST(DialogServicesTest, FiltersInQtsForm) {
    const std::pair<QString, const char*> cases[] = {
        {QStringLiteral("JSON file|*.json"), "JSON file (*.json)"},
        {QStringLiteral("Pictures|*.png;*.jpg|All|*.*"), "Pictures (*.png *.jpg);;All (*.*)"},
        {QStringLiteral("Unpaired|*.x|Rest"), "Unpaired (*.x)"},
        {QString(), ""},
        // The document's own picture filter: its names carry patterns in brackets already.
        {TVLRShared::PictureFilter(),
         "All (*.png;*.jpg;*.jpeg;*.gif) (*.png *.jpg *.jpeg);;Portable Network Graphics (*.png) "
         "(*.png);;JPEG Image File (*.jpg) (*.jpg);;JPEG Image File (*.jpeg) (*.jpeg);;GIF Image "
         "File (*.gif) (*.gif)"},
        // The inspector's picture cell: the same names, with bitmaps.
        {InspectorPictureFilter(),
         "All (*.png;*.jpg;*.jpeg;*.bmp;*.gif) (*.png *.jpg *.jpeg *.bmp *.gif);;Portable Network "
         "Graphics (*.png) (*.png);;JPEG Image File (*.jpg) (*.jpg);;JPEG Image File (*.jpeg) "
         "(*.jpeg);;Bitmap Image File (*.bmp) (*.bmp);;GIF Image File (*.gif) (*.gif)"},
    };
    for (const auto& [filter, qt] : cases)
        EXPECT_EQ(QtFileFilter(filter), QString::fromUtf8(qt)) << filter.toStdString();
}

// A message box says whose it is: the program's name, whole, not the file name of the
// program, and the box is wide enough for the title bar to show that name uncut, also when
// its text is a short question.
TEST(DialogServicesTest, MessageBoxesCarryTheProgramsNameWhole) {
    const QString saved = QGuiApplication::applicationDisplayName();
    const auto restore = qScopeGuard([&] { QGuiApplication::setApplicationDisplayName(saved); });
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Vellora Designer"));
    for (const char* text : {"Delete selected layer?", "No"}) {
        QMessageBox box(QMessageBox::Question, QString(), QString::fromLatin1(text),
                        QMessageBox::Yes | QMessageBox::Cancel);
        CaptionMessageBox(box);
        box.show();
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Vellora Designer")) << text;
        const int title = QFontMetrics(QApplication::font(&box))
                              .horizontalAdvance(QStringLiteral("Vellora Designer"));
        // Beside the title bar's three buttons.
        EXPECT_GE(box.width(), title + 3 * 24) << text;
        box.hide();
    }
}

// A question box (the MCP server's settings) is wide enough for its title bar to show its
// caption and the program's name the window system adds to it, uncut.
TEST(DialogServicesTest, QuestionBoxesShowTheirCaptionWhole) {
    const QString saved = QGuiApplication::applicationDisplayName();
    const auto restore = qScopeGuard([&] { QGuiApplication::setApplicationDisplayName(saved); });
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Vellora Designer"));
    QInputDialog box;
    box.setWindowTitle(QStringLiteral("MCP server"));
    box.setLabelText(QStringLiteral("Port (0: any free port)"));
    FitCaption(box);
    box.show();
    const int title = QFontMetrics(QApplication::font(&box))
                          .horizontalAdvance(QStringLiteral("MCP server \u2014 Vellora Designer"));
    // Beside the title bar's three buttons.
    EXPECT_GE(box.width(), title + 3 * 24);
    box.hide();
}

// The platform's colour dialog knows no alpha: the colour keeps the one it started with. Both
// dialogs hold the document for tool calls while they are open.
TEST(DialogServicesTest, WidgetDocumentDialogsOverThePlatformsOwn) {
    TVLRShared doc;
    TScriptedServices services;
    const TDialogServicesScope scope(services);
    TVLRDocumentDialogsVCL dialogs(&doc);
    int held = -1;
    services.Color = QColor(0x44, 0x55, 0x66);
    services.Picture = QStringLiteral("/pictures/a.png");
    EXPECT_EQ(dialogs.PickColor(0x80112233u), std::optional<TAlphaColor>(0x80445566u));
    EXPECT_EQ(dialogs.PictureFile(QStringLiteral("/pictures"), InspectorPictureFilter()),
              services.Picture);
    EXPECT_EQ(services.Log,
              (QStringList{QStringLiteral("Color #112233"), QStringLiteral("Picture /pictures")}));
    services.Color.reset();
    EXPECT_EQ(dialogs.PickColor(0x80112233u), std::nullopt);
    services.OnExec = [&](QDialog&) {
        held = doc.ModalEditCount();
        return int(QDialog::Rejected);
    };
    EXPECT_EQ(dialogs.MemoText(QStringLiteral("text"), false), std::nullopt);
    EXPECT_EQ(held, 1);
    EXPECT_EQ(doc.ModalEditCount(), 0);
}

// A document's own dialogs are asked; one without gets the Widgets ones.
TEST(DialogServicesTest, TheDialogsOfADocument) {
    TVLRShared doc;
    std::unique_ptr<IVLRDocumentDialogs> own;
    IVLRDocumentDialogs& widgets = DocumentDialogsOf(&doc, own);
    EXPECT_EQ(&widgets, own.get());
    EXPECT_NE(dynamic_cast<TVLRDocumentDialogsVCL*>(&widgets), nullptr);
    TScriptedDialogs& installed = test::InstallScripted(doc);
    std::unique_ptr<IVLRDocumentDialogs> unused;
    EXPECT_EQ(&DocumentDialogsOf(&doc, unused), &installed);
    EXPECT_EQ(unused, nullptr);
}

} // namespace
} // namespace kvt
