// The Quick symbol picker: the category tree from the library folder and the document's own
// symbols, loading a category once, the selection cleared by another, the last category
// chosen again, a missing folder, captions, OK only with a chosen symbol, and the opener that
// waits for the dialog.

#include "core/foundation/Msg.h"
#include "draw/tests/document/SharedFixture.h"
#include "fmx/controls/ViewLibraryFMX.h"
#include "fmx/dialogs/SelSymbolQuick.h"
#include "fmx/tests/common/PreviewFixtureFMX.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace kvt::test {
namespace {

// The picker's window over a document of the same engine, shown.
struct TPicker {
    TPicker() {
        ok = QmlSmoke(Engine, QStringLiteral("import Vellora\nVelloraDocument {}\n"), DocRoot);
        Doc = qobject_cast<TVelloraFMX*>(DocRoot.get());
        Root.reset(CreateSymbolPickerFMX(Engine.Engine()));
        Window = qobject_cast<QQuickWindow*>(Root.get());
        if (Root)
            Model = qobject_cast<TSelSymbolQuick*>(Root->property("picker").value<QObject*>());
        if (Root)
            View = qobject_cast<TVLRViewLibraryFMX*>(Root->property("view").value<QObject*>());
        if (Window) {
            Window->show();
            ok = ok && QTest::qWaitForWindowExposed(Window);
        }
        // The errors are told through the document's dialogs.
        if (Doc) Dialogs = &InstallScripted(*Doc);
    }
    // The errors told, in order.
    QStringList Errors() const { return Dialogs ? Dialogs->Shown : QStringList(); }
    // "text[children]" of the tree model below aParent.
    QString Shape(const QModelIndex& aParent = {}) const {
        QStringList items;
        for (int r = 0; r < Model->rowCount(aParent); ++r) {
            const QModelIndex i = Model->index(r, 0, aParent);
            const QString below = Shape(i);
            items << i.data().toString() + (below.isEmpty() ? QString() : u'[' + below + u']');
        }
        return items.join(u',');
    }
    // The node of the tree item reached by the rows given.
    int Node(std::initializer_list<int> aRows) const {
        QModelIndex i;
        for (int r : aRows)
            i = Model->index(r, 0, i);
        return i.data(TSelSymbolQuick::NodeRole).toInt();
    }
    TQmlEngine Engine;
    std::unique_ptr<QObject> DocRoot;
    std::unique_ptr<QObject> Root;
    TVelloraFMX* Doc = nullptr;
    QQuickWindow* Window = nullptr;
    TSelSymbolQuick* Model = nullptr;
    TVLRViewLibraryFMX* View = nullptr;
    TScriptedDialogs* Dialogs = nullptr;
    bool ok = false;
};

class SymbolPickerTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Write(const QString& aFile, const QString& aLib, const QStringList& aCategories,
                  int aCount = 3) {
        return WriteLibrary(QDir(dir.path()), aFile, aLib, aCategories, aCount);
    }
};

TEST_F(SymbolPickerTest, BuildsTheTreeFromTheFolderAndTheDocument) {
    // A file's category list is its library's name and, below it, its symbols' categories.
    struct TFile {
        QString File;
        QString Lib;
        QStringList Categories;
    };
    struct Case {
        const char* Name;
        std::vector<TFile> Files;
        bool DocSymbols;
        QString Refused; // a file OnReadSymEvent refuses
        QString Shape;
    };
    const Case cases[] = {
        {"no embedded symbols: no current drawing",
         {{"a.lyp", "Tools", {"Saws"}}},
         false,
         {},
         "Tools[Saws]"},
        {"embedded symbols first",
         {{"a.lyp", "Tools", {"Saws"}}},
         true,
         {},
         "Current Drawing,Tools[Saws]"},
        {"the same top-level name in two files: two items",
         {{"b.lyp", "Tools", {"Drills"}}, {"a.lyp", "tools", {"Saws"}}},
         false,
         {},
         "tools[Saws],Tools[Drills]"},
        {"A/B and A/C of one file: A with B and C",
         {{"a.lyp", "A", {"B", "C"}}},
         false,
         {},
         "A[B,C]"},
        {"A/B and A/B/C: two B under A", {{"a.lyp", "A", {"B", "B/C"}}}, false, {}, "A[B,B[C]]"},
        {"a refused file adds nothing",
         {{"a.lyp", "Tools", {"Saws"}}, {"b.lyp", "Pipes", {"Bends"}}},
         false,
         "b.lyp",
         "Tools[Saws]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir folder;
        for (const TFile& f : c.Files)
            WriteLibrary(QDir(folder.path()), f.File, f.Lib, f.Categories, 2);
        TPicker p;
        ASSERT_TRUE(p.ok);
        ASSERT_NE(p.Model, nullptr);
        if (c.DocSymbols) {
            TVLRLibrary lib;
            p.Doc->AddSymbol(AddCross(lib, QStringLiteral("Pump"), QString())->Clone(), true);
        }
        p.Doc->OnReadSymEvent = [&](QObject*, const QString& aFile, bool& aRead) {
            if (!c.Refused.isEmpty() && aFile.endsWith(c.Refused)) aRead = false;
        };
        p.Model->ini(p.Doc, folder.path(), QString());
        EXPECT_EQ(p.Shape(), c.Shape);
        EXPECT_TRUE(p.Errors().isEmpty());
        // Nothing is chosen until the user chooses.
        EXPECT_EQ(p.Model->CurrentNode(), -1);
        EXPECT_EQ(p.View->NumSym(), 0);
    }
}

TEST_F(SymbolPickerTest, ChoosingLoadsTheCategoryOnceAndClearsTheSelection) {
    const QString a = Write(QStringLiteral("a.lyp"), QStringLiteral("Tools"),
                            {QStringLiteral("Saws"), QStringLiteral("Drills")});
    TPicker p;
    ASSERT_TRUE(p.ok);
    TVLRLibrary lib;
    for (const char* name : {"Pump", "Valve"})
        p.Doc->AddSymbol(AddCross(lib, QString::fromLatin1(name), QString())->Clone(), true);
    p.Model->ini(p.Doc, dir.path(), QString());
    ASSERT_EQ(p.Shape(), QStringLiteral("Current Drawing,Tools[Saws,Drills]"));

    p.Model->choose(p.Node({1, 1}));
    EXPECT_EQ(p.Model->Loads(), 1);
    EXPECT_EQ(p.View->NumSym(), 3);
    EXPECT_EQ(p.Model->LastCat(), QStringLiteral("Drills"));
    EXPECT_EQ(p.Model->LastFile(), a);
    p.View->PointerPress(p.View->Grid().MarginLeft + 40, 40);
    EXPECT_EQ(p.View->IdSelection(), 1);
    // The same item again: nothing reloads, the selection stays.
    p.Model->choose(p.Node({1, 1}));
    EXPECT_EQ(p.Model->Loads(), 1);
    EXPECT_EQ(p.View->IdSelection(), 1);
    // Another item loads its symbols and clears the selection.
    p.Model->choose(p.Node({0}));
    EXPECT_EQ(p.Model->Loads(), 2);
    EXPECT_EQ(p.View->NumSym(), 2);
    EXPECT_EQ(p.View->IdSelection(), 0);
    EXPECT_EQ(p.Model->LastCat(), QStringLiteral("Drills")); // the drawing is no category

    // The details of the symbol under the pointer, emptied over none.
    p.View->PointerMove(p.View->Grid().MarginLeft + 130, 40);
    EXPECT_EQ(p.Model->SymbolName(), QStringLiteral("Valve"));
    EXPECT_EQ(p.Model->SymbolNote(), QStringLiteral("note of Valve"));
    EXPECT_EQ(p.Model->SymbolUnits(), SymUnit(unMM, false));
    p.View->PointerMove(p.View->Grid().MarginLeft + 40, p.View->Grid().MarginTop + 85);
    EXPECT_TRUE(p.Model->SymbolName().isEmpty());
    EXPECT_TRUE(p.Model->SymbolUnits().isEmpty());
}

TEST_F(SymbolPickerTest, TheLastCategoryIsChosenAgainWhileItExists) {
    Write(QStringLiteral("a.lyp"), QStringLiteral("Tools"),
          {QStringLiteral("Saws"), QStringLiteral("Drills")});
    for (const auto& [last, node] : std::vector<std::pair<QString, int>>{
             {QStringLiteral("drills"), 2}, {QStringLiteral("Gone"), -1}}) {
        TPicker p;
        ASSERT_TRUE(p.ok);
        p.Model->ini(p.Doc, dir.path(), last);
        EXPECT_EQ(p.Model->CurrentNode(), node) << last.toStdString();
        EXPECT_EQ(p.View->NumSym(), node >= 0 ? 3 : 0);
    }
}

// A library that cannot be read is named and left out of the tree; one whose symbols cannot be
// read is named when chosen and shows none. The others are offered as ever.
TEST_F(SymbolPickerTest, UnreadableLibrariesAreToldAndTheOthersOffered) {
    Write(QStringLiteral("a.lyp"), QStringLiteral("Tools"), {QStringLiteral("Saws")});
    const QString cut =
        Write(QStringLiteral("b.lyp"), QStringLiteral("Cut"), {QStringLiteral("Pipes")}, 30);
    {
        QFile file(cut);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(file.size() / 2));
    }
    const QString garbage = dir.filePath(QStringLiteral("c.lyp"));
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A category list longer than the file.
        file.write(QByteArray("\xf0\xff\x00\x00", 4) + QByteArray(200, '\0'));
    }
    TPicker p;
    ASSERT_TRUE(p.ok);
    p.Model->ini(p.Doc, dir.path(), QString());
    ASSERT_EQ(p.Errors().size(), 1);
    EXPECT_TRUE(p.Errors()[0].startsWith(garbage)) << p.Errors()[0].toStdString();
    ASSERT_EQ(p.Shape(), QStringLiteral("Tools[Saws],Cut[Pipes]"));

    p.Model->choose(p.Node({1, 0}));
    ASSERT_EQ(p.Errors().size(), 2);
    EXPECT_TRUE(p.Errors()[1].startsWith(cut)) << p.Errors()[1].toStdString();
    EXPECT_EQ(p.View->NumSym(), 0);
    p.Model->choose(p.Node({0, 0}));
    EXPECT_EQ(p.View->NumSym(), 3);
    EXPECT_EQ(p.Errors().size(), 2);
}

TEST_F(SymbolPickerTest, AMissingFolderIsToldAndLeavesTheDialogEmpty) {
    TPicker p;
    ASSERT_TRUE(p.ok);
    p.Model->ini(p.Doc, dir.filePath(QStringLiteral("nowhere")), QStringLiteral("Saws"));
    EXPECT_EQ(p.Errors(), QStringList(QStringLiteral("Incorrect path or search mask")));
    EXPECT_EQ(p.Model->rowCount(), 0);
    EXPECT_EQ(p.View->NumSym(), 0);
}

TEST_F(SymbolPickerTest, CaptionsAndOkOnlyWithAChosenSymbol) {
    Write(QStringLiteral("a.lyp"), QStringLiteral("Lib"), {QStringLiteral("Tools")});
    TPicker p;
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.Window->title(), QStringLiteral("    Symbol library"));
    auto* ok = p.Root->property("okButton").value<QQuickItem*>();
    auto* cancel = p.Root->property("cancelButton").value<QQuickItem*>();
    EXPECT_EQ(ok->property("text").toString(), QStringLiteral("OK"));
    EXPECT_EQ(cancel->property("text").toString(), QStringLiteral("Cancel"));
    p.Model->ini(p.Doc, dir.path(), QString());
    EXPECT_FALSE(ok->isEnabled());
    p.Model->choose(p.Node({0, 0}));
    EXPECT_FALSE(ok->isEnabled()) << "a category alone is no choice";
    p.View->PointerPress(p.View->Grid().MarginLeft + 40, 40);
    EXPECT_TRUE(ok->isEnabled());
}

// The opener over a folder of two libraries: a category chosen in the tree, a symbol clicked,
// OK; the window as it was, for a person to look at. Cancel gives nothing.
TEST_F(SymbolPickerTest, TheOpenerGivesTheSymbolChosenWithOk) {
    Write(QStringLiteral("electrical.lyp"), QStringLiteral("Electrical"),
          {QStringLiteral("Switches"), QStringLiteral("Sockets")}, 6);
    Write(QStringLiteral("plumbing.lyp"), QStringLiteral("Plumbing"),
          {QStringLiteral("Pipes/Bends"), QStringLiteral("Valves")}, 4);
    TQmlEngine engine;
    std::unique_ptr<QObject> root;
    ASSERT_TRUE(QmlSmoke(engine, QStringLiteral("import Vellora\nVelloraDocument {}\n"), root));
    TVelloraFMX& doc = *qobject_cast<TVelloraFMX*>(root.get());
    doc.setLibraryFolder(dir.path());
    TVLRLibrary lib;
    doc.AddSymbol(AddCross(lib, QStringLiteral("Pump"), QString())->Clone(), true);

    const auto dialog = [] {
        for (QWindow* t : QGuiApplication::topLevelWindows())
            if (auto* q = qobject_cast<QQuickWindow*>(t); q && q->isVisible()) return q;
        return static_cast<QQuickWindow*>(nullptr);
    };
    bool looked = false;
    QTimer::singleShot(0, [&] {
        QQuickWindow* w = dialog();
        ASSERT_NE(w, nullptr);
        auto* picker = qobject_cast<TSelSymbolQuick*>(w->property("picker").value<QObject*>());
        auto* view = qobject_cast<TVLRViewLibraryFMX*>(w->property("view").value<QObject*>());
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->CurrentNode(), 2); // "Switches", chosen last time
        // Its symbols come once the dialog is laid out.
        QTRY_COMPARE_WITH_TIMEOUT(view->NumSym(), 6, 5000);
        view->PointerPress(view->Grid().MarginLeft + 130, 40);
        QTest::qWait(50);
        const QImage shot = SaveWindowPicture(*w, QStringLiteral("symbol-picker"));
        EXPECT_EQ(shot.size(), QSize(794, 511));
        looked = true;
        QMetaObject::invokeMethod(w->property("okButton").value<QObject*>(), "clicked");
    });
    QString last = QStringLiteral("Switches");
    const auto chosen = SelectSymbolFMX(doc, last);
    EXPECT_TRUE(looked);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Name(), QStringLiteral("S2"));
    EXPECT_EQ(last, QStringLiteral("Switches"));

    QTimer::singleShot(0, [&] {
        QQuickWindow* w = dialog();
        ASSERT_NE(w, nullptr);
        auto* view = qobject_cast<TVLRViewLibraryFMX*>(w->property("view").value<QObject*>());
        QTRY_COMPARE_WITH_TIMEOUT(view->NumSym(), 6, 5000);
        view->PointerPress(view->Grid().MarginLeft + 40, 40);
        QMetaObject::invokeMethod(w->property("cancelButton").value<QObject*>(), "clicked");
    });
    EXPECT_EQ(SelectSymbolFMX(doc, last), nullptr);
}

} // namespace
} // namespace kvt::test
