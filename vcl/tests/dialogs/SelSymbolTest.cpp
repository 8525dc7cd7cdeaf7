// The symbol picker: the category tree over a folder's library files and the document's own
// symbols, which category loads which file, the labels of the hovered symbol, the OK rule and
// the dialog services' picker run over it.

#include "vcl/dialogs/SelSymbol.h"

#include "draw/document/Shared.h"
#include "vcl/controls/ViewLibrary.h"
#include "vcl/dialogs/DialogServices.h"
#include "vcl/tests/common/ScriptedServices.h"
#include "vcl/tests/common/SymbolFiles.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

// The tree as "text" lines, children indented by two blanks per level.
QStringList TreeLines(const QTreeWidget& aTree) {
    QStringList lines;
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* aItem, int aDepth) {
        lines << QString(aDepth * 2, u' ') + aItem->text(0);
        for (int i = 0; i < aItem->childCount(); ++i)
            walk(aItem->child(i), aDepth + 1);
    };
    for (int i = 0; i < aTree.topLevelItemCount(); ++i)
        walk(aTree.topLevelItem(i), 0);
    return lines;
}

void HoverView(TVLRViewLibrary& aView, int x, int y) {
    QMouseEvent e(QEvent::MouseMove, QPointF(x, y), aView.viewport()->mapToGlobal(QPointF(x, y)),
                  Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(aView.viewport(), &e);
}

class SelSymbolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two files whose libraries are both named Electrical.
        power = WriteLibrary(
            folder(), QStringLiteral("power.lyp"), QStringLiteral("Electrical"),
            {{"Switch 1", "Switches"}, {"Switch 2", "Switches"}, {"Socket", "Sockets"}});
        basic = WriteLibrary(folder(), QStringLiteral("Basic.lyp"), QStringLiteral("Electrical"),
                             {{"Lamp", "Lamps"}});
    }
    QDir folder() const { return QDir(dir.path()); }
    // The node of the tree whose category path is aPath, in the file named aFile.
    QTreeWidgetItem* Node(const TfSelSymbol& d, const QString& aFile, const QString& aPath) {
        const TCategoryTree& t = d.Tree();
        for (size_t i = 0; i < t.Nodes.size(); ++i)
            if (t.Nodes[i].File >= 0 && t.Files[size_t(t.Nodes[i].File)].FileName == aFile &&
                CategoryPath(t, int32_t(i)) == aPath)
                return d.Item(int32_t(i));
        return nullptr;
    }

    QTemporaryDir dir;
    QString power;
    QString basic;
    TVLRShared doc;
    TScriptedServices services;
    TDialogServicesScope scope{services};
};

TEST_F(SelSymbolTest, OneBranchPerFileEachLoadingItsOwnFile) {
    TfSelSymbol d;
    d.Ini(&doc, dir.path(), QString());
    EXPECT_EQ(TreeLines(*d.tvCategory),
              (QStringList{"Electrical", "  Lamps", "Electrical", "  Switches", "  Sockets"}));
    EXPECT_EQ(d.LastFile(), QFileInfo(basic).absoluteFilePath()); // the first node
    EXPECT_EQ(d.Loads(), 1);

    d.tvCategory->setCurrentItem(
        Node(d, QFileInfo(power).absoluteFilePath(), QStringLiteral("Electrical/Sockets")));
    EXPECT_EQ(d.LastFile(), QFileInfo(power).absoluteFilePath());
    EXPECT_EQ(d.LastCat(), QStringLiteral("Sockets"));
    ASSERT_EQ(d.KVTViewLibrary->NumSym(), 1);
    EXPECT_EQ(d.KVTViewLibrary->Library().Symbol(1)->Name(), QStringLiteral("Socket"));

    // The node already loaded loads nothing again.
    const int loads = d.Loads();
    d.tvCategoryChange(d.tvCategory->currentItem());
    EXPECT_EQ(d.Loads(), loads);
    d.tvCategory->setCurrentItem(d.tvCategory->topLevelItem(1)->child(0));
    EXPECT_EQ(d.Loads(), loads + 1);
    EXPECT_EQ(d.KVTViewLibrary->NumSym(), 2); // Switch 1 and 2
}

TEST_F(SelSymbolTest, TheRequestedCategoryIsSelected) {
    struct Case {
        const char* Requested;
        const char* Selected;
    };
    const Case cases[] = {{"switches", "Switches"},
                          {"LAMPS", "Lamps"},
                          {"electrical", "Electrical"},
                          {"Pumps", "Electrical"}};
    for (const Case& c : cases) {
        TfSelSymbol d;
        d.Ini(&doc, dir.path(), QString::fromLatin1(c.Requested));
        ASSERT_NE(d.tvCategory->currentItem(), nullptr);
        EXPECT_EQ(d.tvCategory->currentItem()->text(0), QString::fromLatin1(c.Selected))
            << c.Requested;
    }
    // "electrical" equals the second file's top name last: that one is chosen.
    TfSelSymbol d;
    d.Ini(&doc, dir.path(), QStringLiteral("electrical"));
    EXPECT_EQ(d.LastFile(), QFileInfo(power).absoluteFilePath());
}

TEST_F(SelSymbolTest, DocumentSymbolsComeFirstAndRefusedFilesStayOut) {
    TVLRLibrary lib;
    doc.AddSymbol(AddCrossSymbol(lib, QStringLiteral("Own"), QString())->Clone(), true);
    QStringList asked;
    doc.OnReadSymEvent = [&](QObject*, const QString& aFile, bool& aRead) {
        asked << QFileInfo(aFile).fileName();
        if (aFile.endsWith(QStringLiteral("power.lyp"))) aRead = false;
    };
    TfSelSymbol d;
    d.Ini(&doc, dir.path(), QString());
    EXPECT_EQ(asked, (QStringList{"Basic.lyp", "power.lyp"}));
    EXPECT_EQ(TreeLines(*d.tvCategory), (QStringList{"Current Drawing", "Electrical", "  Lamps"}));
    // The document's node is selected first and shows its symbols.
    EXPECT_EQ(d.KVTViewLibrary->NumSym(), 1);
    EXPECT_EQ(d.KVTViewLibrary->Library().Symbol(1)->Name(), QStringLiteral("Own"));
}

TEST_F(SelSymbolTest, NothingToShow) {
    QTemporaryDir empty;
    TfSelSymbol d;
    d.Ini(&doc, empty.path(), QStringLiteral("x"));
    EXPECT_EQ(d.tvCategory->topLevelItemCount(), 0);
    EXPECT_EQ(d.KVTViewLibrary->NumSym(), 0);
    EXPECT_TRUE(services.Log.isEmpty());

    TfSelSymbol missing;
    missing.Ini(&doc, dir.filePath(QStringLiteral("nowhere")), QString());
    EXPECT_EQ(missing.tvCategory->topLevelItemCount(), 0);
    EXPECT_EQ(services.Log, QStringList{QStringLiteral("Error Incorrect path or search mask")});
}

TEST_F(SelSymbolTest, LabelsShowTheHoveredSymbol) {
    TfSelSymbol d;
    d.Ini(&doc, dir.path(), QStringLiteral("switches"));
    d.show();
    const TSymbolGrid& g = d.KVTViewLibrary->Grid();
    ASSERT_GE(g.Cols, 2);
    HoverView(*d.KVTViewLibrary, g.MarginLeft + 10, g.MarginTop + 10);
    EXPECT_EQ(d.labName->text(), QStringLiteral("Switch 1"));
    EXPECT_EQ(d.labUnits->text(), QStringLiteral("mm"));
    EXPECT_EQ(d.labNote->text(), QStringLiteral("note of Switch 1"));
    HoverView(*d.KVTViewLibrary, g.MarginLeft + 10, g.MarginTop + 100 + 5); // below the row
    EXPECT_TRUE(d.labName->text().isEmpty());
    EXPECT_TRUE(d.labUnits->text().isEmpty());
    EXPECT_TRUE(d.labNote->text().isEmpty());
    d.KVTViewLibraryChangePos(nullptr, QStringLiteral("Yard"), QString(), unYd);
    EXPECT_EQ(d.labUnits->text(), QStringLiteral("yd"));
}

TEST_F(SelSymbolTest, ThePickerAnswersTheChosenSymbolOnlyOnOk) {
    // The document's picker opens on its library folder.
    doc.SetLibraryFolder(dir.path());
    TVLRDocumentDialogsVCL dialogs(&doc);
    // OK with nothing clicked counts as Cancel.
    services.OnExec = [](QDialog& d) {
        auto& picker = dynamic_cast<TfSelSymbol&>(d);
        picker.butOK->click();
        return picker.result();
    };
    QString category = QStringLiteral("sockets");
    EXPECT_FALSE(dialogs.PickSymbol(doc, category).has_value());
    EXPECT_EQ(category, QStringLiteral("sockets"));

    // A symbol clicked, then OK.
    services.OnExec = [](QDialog& d) {
        auto& picker = dynamic_cast<TfSelSymbol&>(d);
        picker.show();
        TVLRViewLibrary& v = *picker.KVTViewLibrary;
        HoverView(v, v.Grid().MarginLeft + 10, v.Grid().MarginTop + 10);
        QTest::mouseClick(v.viewport(), Qt::LeftButton, {},
                          QPoint(v.Grid().MarginLeft + 10, v.Grid().MarginTop + 10));
        picker.butOK->click();
        return picker.result();
    };
    const auto chosen = dialogs.PickSymbol(doc, category);
    ASSERT_TRUE(chosen.has_value());
    ASSERT_NE(*chosen, nullptr);
    EXPECT_EQ((*chosen)->Name(), QStringLiteral("Socket"));
    EXPECT_EQ(category, QStringLiteral("Sockets"));
    EXPECT_EQ(services.Log.count(QStringLiteral("Exec kvt::TfSelSymbol")), 2);
}

TEST_F(SelSymbolTest, Screenshot) {
    WriteLibrary(folder(), QStringLiteral("tools.lyp"), QStringLiteral("Tools"),
                 {{"Saw", "Cutting/Saws"}, {"Drill", "Cutting/Drills"}, {"Rule", "Measuring"}});
    TVLRLibrary lib;
    doc.AddSymbol(AddCrossSymbol(lib, QStringLiteral("Own"), QString())->Clone(), true);
    TfSelSymbol d;
    d.Ini(&doc, dir.path(), QStringLiteral("switches"));
    d.show();
    TVLRViewLibrary& v = *d.KVTViewLibrary;
    HoverView(v, v.Grid().MarginLeft + 10, v.Grid().MarginTop + 10);
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {},
                      QPoint(v.Grid().MarginLeft + 10, v.Grid().MarginTop + 10));
    QApplication::processEvents();
    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
    EXPECT_TRUE(d.grab().save(QStringLiteral(VELLORA_SCREENSHOTS "/symbol_picker.png")));
}

} // namespace
} // namespace kvt::test
