#pragma once

// The Quick preview tests' documents and files: an A4 sheet of labels with a black block in
// each label, optionally merged from SQLite (a customer name per label); symbol-library files
// of small framed crosses; a QML window holding one of the module's items.

#include "core/document/merge/Data.h"
#include "core/document/merge/PrintInfo.h"
#include "core/document/settings/Measure.h"
#include "core/rtl/SqlDataSet.h"
#include "core/symbols/SymbolLibrary.h"
#include "core/tests/merge_common/MergeDb.h"
#include "draw/items/Rectangle.h"
#include "draw/items/Text.h"
#include "fmx/document/VelloraFMX.h"
#include "fmx/tests/common/QmlTesting.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>
#include <vector>

namespace kvt::test {

constexpr int64_t kMM = 1000;

struct TSheetLayout {
    int32_t Rows = 4;
    int32_t Cols = 3;
    int64_t Width = 60 * kMM;
    int64_t Height = 50 * kMM;
    int64_t MarginLeft = 10 * kMM;
    int64_t MarginTop = 10 * kMM;
    int64_t GapAcross = 5 * kMM;
    int64_t GapDown = 8 * kMM;
};

// A4 with the labels of aSheet, a black block of 20 x 10 mm at (5, 5) mm in each and a run of
// aLabels labels.
inline void MakeSheet(TVLRShared& aDoc, const TSheetLayout& aSheet, int32_t aLabels) {
    TVLRMeasure& m = *aDoc.Measure();
    TVLRMeasure::TChange change(m); // the sheet fits once all of it is in
    m.SetBasePaperWidth(210 * kMM);
    m.SetBasePaperHeight(297 * kMM);
    m.SetBaseWidth(aSheet.Width);
    m.SetBaseHeight(aSheet.Height);
    m.SetRows(aSheet.Rows);
    m.SetColumns(aSheet.Cols);
    m.SetBaseMarginLeft(aSheet.MarginLeft);
    m.SetBaseMarginTop(aSheet.MarginTop);
    m.SetBaseGapRows(aSheet.GapAcross);
    m.SetBaseGapColumns(aSheet.GapDown);
    change.Commit();
    auto* block =
        dynamic_cast<TVLRRectangle*>(aDoc.AddBaseRectangle(5 * kMM, 5 * kMM, 20 * kMM, 10 * kMM));
    block->SetFilled(true);
    block->SetBackColor(0xFF000000u);
    block->SetColor(0xFF000000u);
    aDoc.CalcPending();
    aDoc.PrintInfo()->SetNumLabs(aLabels);
}

// The 3 x 8 sheet of 63.5 x 33.9 mm labels merged from aCustomers rows: a block and the
// customer's name in each label.
struct TMergedSheet {
    explicit TMergedSheet(TVLRShared& aDoc, int aCustomers)
        : Doc(aDoc), Db(Orders(aCustomers), {}) {
        Master = std::make_unique<TSqlDataSet>(
            Db.Db(), QStringLiteral("SELECT id, customer FROM orders ORDER BY id"),
            QStringLiteral("Orders"));
        Master->Open();
        TSheetLayout sheet;
        sheet.Rows = 8;
        sheet.Cols = 3;
        sheet.Width = 63500;
        sheet.Height = 33900;
        sheet.MarginLeft = 7200;
        sheet.MarginTop = 12900;
        sheet.GapAcross = 2500;
        sheet.GapDown = 0;
        MakeSheet(aDoc, sheet, 1);
        auto* text = dynamic_cast<TVLRText*>(aDoc.AddBaseText(5 * kMM, 20 * kMM));
        text->SetData(ftField, QStringLiteral("customer"), QString());
        aDoc.CalcPending();
        aDoc.Data()->Datasets()->Add()->SetDataset(Master.get());
        aDoc.Data()->SetDataSel(Master->Name());
        aDoc.Data()->SetLinkData(true);
        aDoc.Measure()->SetLabelName(QStringLiteral("Customers"));
    }
    ~TMergedSheet() { Doc.Data()->Datasets()->Items(0)->SetDataset(nullptr); }
    static std::vector<TOrderRow> Orders(int n) {
        std::vector<TOrderRow> rows;
        for (int i = 1; i <= n; ++i)
            rows.push_back({i, QStringLiteral("Customer %1").arg(i), 1.0, true, 1, QByteArray()});
        return rows;
    }
    TVLRShared& Doc;
    TMergeDb Db;
    std::unique_ptr<TSqlDataSet> Master;
};

// A definition of aName in aCategory: a 10 x 8 mm frame with its diagonals, in millimetres.
inline TVLRLibSymbol* AddCross(TVLRLibrary& aLib, const QString& aName, const QString& aCategory) {
    TVLRLibSymbol* s =
        aLib.AddSymbol(aName, aCategory, QStringLiteral("note of ") + aName, unMM, 0, 0);
    s->Rectangle(0, 0, 10, 8).Line(0, 0, 10, 8).Line(0, 8, 10, 0);
    s->UpdateBounds();
    s->AdjustTranslate();
    return s;
}

// Writes library aLibName to aDir/aFile with aCount crosses "S1".. in each of aCategories.
inline QString WriteLibrary(const QDir& aDir, const QString& aFile, const QString& aLibName,
                            const QStringList& aCategories, int aCount) {
    TVLRLibrary lib;
    lib.SetCategory(aLibName);
    for (const QString& c : aCategories)
        for (int i = 1; i <= aCount; ++i)
            AddCross(lib, QStringLiteral("S%1").arg(i), c);
    const QString path = aDir.filePath(aFile);
    lib.SaveToFile(path);
    return path;
}

// A window of aWidth x aHeight holding aBody (QML text of one item with id "item") and a
// document with id "doc", its objects found by object name.
struct TQmlWindow {
    TQmlWindow(int aWidth, int aHeight, const QString& aBody) {
        ok = QmlSmoke(Engine,
                      QStringLiteral("import QtQuick\nimport QtQuick.Window\nimport Vellora\n"
                                     "Window { width: %1; height: %2; visible: true\n"
                                     "  property alias item: item\n"
                                     "  property alias doc: doc\n"
                                     "  VelloraDocument { id: doc }\n%3\n}\n")
                          .arg(aWidth)
                          .arg(aHeight)
                          .arg(aBody),
                      Root);
        Window = qobject_cast<QQuickWindow*>(Root.get());
        // The items get their sizes once the window is shown.
        if (Window && !QTest::qWaitForWindowExposed(Window))
            ok = ::testing::AssertionFailure() << "the window was not shown";
    }
    template <typename T> T* Item() const {
        return Root ? qobject_cast<T*>(Root->property("item").value<QObject*>()) : nullptr;
    }
    TVelloraFMX* Doc() const {
        return Root ? qobject_cast<TVelloraFMX*>(Root->property("doc").value<QObject*>()) : nullptr;
    }
    TQmlEngine Engine;
    std::unique_ptr<QObject> Root;
    QQuickWindow* Window = nullptr;
    ::testing::AssertionResult ok = ::testing::AssertionFailure();
};

} // namespace kvt::test
