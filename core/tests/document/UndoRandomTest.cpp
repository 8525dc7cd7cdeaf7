// A long random run of edits, deletions with connectors, batches, undo and redo: no command
// ever reaches a freed item, IDs stay unique, and undoing everything gives back the first
// document record for record.

#include "TestCaps.h"
#include "TestLabel.h"
#include "core/document/commands/Cmd.h"
#include "core/foundation/Act.h"

#include <gtest/gtest.h>
#include <random>
#include <set>

using namespace kvt;
using namespace kvt::test;

namespace {

class UndoRandomTest : public ::testing::TestWithParam<uint32_t> {
protected:
    void SetUp() override {
        TAct::ClearState();
        UseCapsItems(doc);
    }
    void TearDown() override { TAct::ClearState(); }

    int Pick(int aCount) { return std::uniform_int_distribution<int>(0, aCount - 1)(rng); }
    TVLRBaseItem* AnyItem() {
        return doc.ItemsCount() == 0 ? nullptr : doc.GetItem(1 + Pick(doc.ItemsCount()));
    }

    void Create() {
        static const TKVTItemType kinds[] = {itRectangle, itText,  itPolyLine,  itCircle, itFlow,
                                             itLevel,     itImage, itArrowLine, itQRCode};
        if (Pick(4) == 0 && doc.ItemsCount() >= 2) {
            auto* link = dynamic_cast<TTestLinkItem*>(doc.AddBaseLink(0, 0, 0, 0, ltDirLine));
            link->Ends = {AnyItem()->InID(), AnyItem()->InID()};
            link->Route = {{1, 1}, {2, 2}};
            return;
        }
        const int64_t x = Pick(50000), y = Pick(50000);
        doc.Make(kinds[Pick(9)], {x, y, x + 1000 + Pick(9000), y + 2000, x + 500, y + 700});
    }

    void Change() {
        TVLRBaseItem* item = AnyItem();
        if (!item) return;
        auto* caps = dynamic_cast<TTestCapsItem*>(item);
        const auto colour =
            static_cast<TAlphaColor>(0xFF000000u | static_cast<uint32_t>(Pick(1 << 24)));
        switch (Pick(caps ? 12 : 3)) {
        case 0: item->SetColor(colour); break;
        case 1: item->SetAngle(static_cast<TKVTAngle>(Pick(4))); break;
        case 2: item->SetPointX(1, static_cast<float>(Pick(300))); break;
        case 3: caps->SetBold(Pick(2) == 1); break;
        case 4: caps->SetText(QString::number(Pick(100))); break;
        case 5: caps->SetLineType(static_cast<TKVLineType>(Pick(3))); break;
        case 6: caps->SetBaseRadio(Pick(5000)); break;
        case 7: caps->SetBarWidth(static_cast<float>(Pick(10)) / 10); break;
        case 8: caps->SetBackColor(colour); break;
        case 9: caps->SetFrame(static_cast<TKVTFrame>(Pick(4))); break;
        case 10: caps->SetFontName(Pick(2) ? "Arial" : "Courier"); break;
        case 11: item->SetPenWidth(static_cast<float>(Pick(5))); break;
        }
    }

    void Move() {
        if (TVLRBaseItem* item = AnyItem())
            item->BaseMove(Pick(3000), Pick(3000), 0, 0, moAll, true);
    }

    void Delete() {
        if (doc.ItemsCount() == 0) return;
        doc.ClearSelection(false);
        const int n = 1 + Pick(std::min(12, doc.ItemsCount()));
        std::set<int32_t> chosen;
        for (int i = 0; i < n; ++i)
            chosen.insert(1 + Pick(doc.ItemsCount()));
        for (int32_t index : chosen)
            doc.AddToSelection(doc.GetItem(index), false);
        doc.FillLinkList();
        if (Pick(2) == 0) {
            doc.DeleteSelection();
        } else {
            doc.DeleteItem(doc.GetSelection(1), true);
            doc.ClearSelection(false);
        }
    }

    void DeletePoint() {
        for (int32_t i = 1; i <= doc.ItemsCount(); ++i)
            if (doc.GetItem(i)->ItemType() == itPolyLine && doc.GetItem(i)->Points().size() > 1) {
                doc.SetSelection(doc.GetItem(i), isSelected);
                doc.DeletePoint(1 + Pick(static_cast<int>(doc.GetItem(i)->Points().size())));
                doc.ClearSelection(false);
                return;
            }
    }

    void Step() {
        const int op = Pick(11);
        switch (op) {
        case 0:
        case 1: Create(); break;
        case 2:
        case 3: Change(); break;
        case 4: Move(); break;
        case 5: Delete(); break;
        case 6: DeletePoint(); break;
        case 7: {
            doc.BeginUpdate(true);
            for (int i = Pick(4); i >= 0; --i)
                switch (Pick(4)) {
                case 0: Create(); break;
                case 1: Change(); break;
                case 2: Move(); break;
                default: Delete(); break;
                }
            doc.EndUpdate();
            break;
        }
        case 8:
        case 9:
            for (int i = Pick(3); i >= 0; --i)
                doc.Undo();
            break;
        default:
            for (int i = Pick(3); i >= 0; --i)
                doc.Redo();
            break;
        }
    }

    // Every command reaches a live item or none; numeric IDs are unique.
    void CheckInvariants() {
        std::set<const TVLRBaseItem*> live;
        std::set<int32_t> ids;
        for (int32_t i = 1; i <= doc.ItemsCount(); ++i) {
            live.insert(doc.GetItem(i));
            ASSERT_TRUE(ids.insert(doc.GetItem(i)->InID()).second) << "duplicate ID";
        }
        for (int32_t i = 1; i <= doc.UndoCount(); ++i) {
            if (const TVLRBaseItem* r = doc.UndoCommand(i)->Receiver()) {
                ASSERT_TRUE(live.count(r));
            }
        }
        for (int32_t i = 1; i <= doc.RedoCount(); ++i) {
            if (const TVLRBaseItem* r = doc.RedoCommand(i)->Receiver()) {
                ASSERT_TRUE(live.count(r));
            }
        }
    }

    std::mt19937 rng;
    TTestLabel doc;
};

TEST_P(UndoRandomTest, UndoingEverythingGivesBackTheFirstDocument) {
    rng.seed(GetParam());
    doc.SetOptions({});
    for (int i = 0; i < 12; ++i)
        Create();
    doc.SetOptions({loUniqueID, loUndoRedo});
    const QByteArray first = doc.SaveItems();

    for (int step = 0; step < 2500; ++step) {
        Step();
        ASSERT_NO_FATAL_FAILURE(CheckInvariants()) << "step " << step;
    }
    ASSERT_NO_FATAL_FAILURE(CheckInvariants());
    // The tip of the history: what redoing everything has to give back.
    while (!doc.IsRedoEmpty())
        doc.Redo();
    const QByteArray last = doc.SaveItems();
    while (!doc.IsUndoEmpty())
        doc.Undo();
    EXPECT_EQ(doc.SaveItems(), first);
    ASSERT_NO_FATAL_FAILURE(CheckInvariants());
    while (!doc.IsRedoEmpty())
        doc.Redo();
    EXPECT_EQ(doc.SaveItems(), last);
}

INSTANTIATE_TEST_SUITE_P(Seeds, UndoRandomTest, ::testing::Range(1u, 9u));

} // namespace
