#pragma once

// The fixture of the inspector's editor tests: a real document with an inspector shown over it,
// its cells found by editor kind and pressed where they react, the dialogs answered by scripted
// services.

#include "core/foundation/JSONUtils.h"
#include "core/foundation/Msg.h"
#include "draw/document/Shared.h"
#include "draw/tests/inspector/InspectorTesting.h"
#include "vcl/inspector/Inspector.h"
#include "vcl/tests/common/EditDocument.h"

#include <QComboBox>
#include <QPoint>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>

namespace kvt::test {

// A press on a list cell of the inspector shown: its list box opens over it.
inline QComboBox* OpenListCell(TVLRInspector& aInsp, TInspectorCell aCell) {
    QTest::mouseClick(
        aInsp.viewport(), Qt::LeftButton, {},
        PressPoint(aInsp.Rows(), aCell, aInsp.viewport()->width(), aInsp.viewport()->height()));
    QComboBox* combo = aInsp.ComboList();
    EXPECT_TRUE(combo->isVisible());
    return combo;
}

class InspectorEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        insp = std::make_unique<TVLRInspector>();
        insp->resize(240, 1600);
        insp->show();
        insp->SetVellora(&doc);
        doc.Attach(&edits);
    }
    void TearDown() override {
        doc.Detach(&edits);
        insp.reset();
    }
    // Selects the items and shows their rows.
    void Show(std::initializer_list<TVLRBaseItem*> aItems) {
        doc.ClearSelection(false);
        for (TVLRBaseItem* i : aItems) {
            ASSERT_NE(i, nullptr);
            doc.AddToSelection(i, false);
        }
        doc.ChangeValue(chSelect);
        ASSERT_GT(insp->Rows().RowCount(), 0);
    }
    // The first cell (from row aFrom on) of an editor kind.
    TInspectorCell Find(TKVTInsProp aProp, int32_t aFrom = 0) const {
        const TInspectorRows& r = insp->Rows();
        for (int32_t i = aFrom; i < r.RowCount(); ++i)
            for (int32_t k = 1; k <= JsonInt32(r.Row(i), "N"); ++k)
                if (JsonInt32(r.Row(i), CellKey("Prop", k)) == aProp) return {i, k};
        return {};
    }
    int32_t RowTop(int32_t aRow) const {
        int32_t y = 0;
        for (int32_t i = insp->Rows().fTopIndex; i < aRow; ++i)
            y += JsonInt32(insp->Rows().Row(i), "H");
        return y;
    }
    // The middle of the part of the cell that reacts to a click (or to the pointer).
    QPoint At(TInspectorCell c, bool aPointer = false) const {
        const TJson& row = insp->Rows().Row(c.Row);
        const int y = RowTop(c.Row) + JsonInt32(row, CellKey("TV", c.Cell)) + 4;
        int first = -1, last = -1;
        for (int x = 0; x < insp->viewport()->width(); ++x) {
            const TInspectorHit h = HitCell(insp->Rows(), x, y, insp->viewport()->height(),
                                            aPointer, insp->Options().Contains(ioSelMapImage));
            if (h.Row == c.Row && h.Cell == c.Cell) {
                if (first < 0) first = x;
                last = x;
            } else if (first >= 0) {
                break;
            }
        }
        EXPECT_GE(first, 0) << "cell " << c.Row << "/" << c.Cell << " cannot be hit";
        return QPoint((first + last) / 2, y);
    }
    // The first list cell of an option list with more than one entry.
    TInspectorCell FindOptions() const {
        for (TInspectorCell c = Find(ipList); c.Row >= 0; c = Find(ipList, c.Row + 1)) {
            const TJson& row = insp->Rows().Row(c.Row);
            for (int32_t k = c.Cell; k <= JsonInt32(row, "N"); ++k) {
                if (JsonInt32(row, CellKey("Prop", k)) != ipList) continue;
                const int list = JsonInt32(row, CellKey("List", k));
                if (list == lpFrame || list == lpLine || list == lpAngle || list == lpGridType ||
                    list == lpBoxStyle || list == lpTextPos)
                    return {c.Row, k};
            }
        }
        return {};
    }
    const TJson& Value(TInspectorCell c) const {
        static const TJson none;
        const TJson* v = JsonFind(insp->Rows().Row(c.Row), CellKey("Value", c.Cell));
        return v ? *v : none;
    }
    void Click(QPoint aAt) { QTest::mouseClick(insp->viewport(), Qt::LeftButton, {}, aAt); }
    // The entries of the open list editor.
    QStringList Entries() const {
        QStringList l;
        for (int i = 0; i < insp->ComboList()->count(); ++i)
            l << insp->ComboList()->itemText(i);
        return l;
    }
    void Rebuild() { doc.ChangeValue(chSelect); }
    // The bundled sample opened into the document; the item of that ID.
    static TVLRBaseItem* ItemByID(TVLRBaseLabel& aDoc, const QString& aID) {
        for (int32_t i = 1; i <= aDoc.GetItemsCount(); ++i)
            if (aDoc.GetItem(i)->ID() == aID) return aDoc.GetItem(i);
        return nullptr;
    }
    TVLRBaseItem* OpenSample(const QString& aID) {
        doc.LoadFromFile(QStringLiteral(VELLORA_SAMPLES "/labels.json"));
        return ItemByID(doc, aID);
    }
    // The cell of a row kind and type with that position.
    TInspectorCell CellAt(int32_t aKind, int32_t aType, int32_t aPos) const {
        const TInspectorRows& r = insp->Rows();
        for (int32_t i = 0; i < r.RowCount(); ++i) {
            const TJson& row = r.Row(i);
            if (JsonInt32(row, "Kind") != aKind || (JsonInt32(row, "Type") & 0xFF) != aType)
                continue;
            for (int32_t k = 1; k <= JsonInt32(row, "N"); ++k)
                if (JsonInt32(row, CellKey("P", k)) == aPos) return {i, k};
        }
        return {};
    }
    // The first number cell showing aValue.
    TInspectorCell FindNumber(double aValue) const {
        for (TInspectorCell c = Find(ipFloat); c.Row >= 0; c = Find(ipFloat, c.Row + 1))
            for (int32_t k = c.Cell; k <= JsonInt32(insp->Rows().Row(c.Row), "N"); ++k)
                if (JsonInt32(insp->Rows().Row(c.Row), CellKey("Prop", k)) == ipFloat &&
                    JsonToDouble(Value({c.Row, k})) == aValue)
                    return {c.Row, k};
        return {};
    }
    static std::string Record(TVLRBaseItem* aItem) { return aItem->WriteJson().dump(); }

    TVLRShared doc;
    std::unique_ptr<TVLRInspector> insp;
    TScriptedServices services;
    TDialogServicesScope scope{services};
    TNoticeCounter edits{duInspector, chPropItem};
};

} // namespace kvt::test
