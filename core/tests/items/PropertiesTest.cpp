// Property setters of the item kinds: conversion, clamping and what they record for undo.

#include "core/rtl/RecordPrimitives.h"
#include "core/tests/document/RecordTestUtil.h"
#include "core/tests/items/ItemsFixture.h"

#include <functional>

namespace kvt::test {
namespace {

TVLRBaseItem* MakeKind(TItemsTestLabel& d, TKVTItemType aKind) {
    const int64_t c[] = {0, 0, 4000, 0, 4000, 3000, 0, 3000};
    switch (aKind) {
    case itLine: return d.AddBaseLine(0, 0, 4000, 3000);
    case itPolyLine: return d.AddBasePolyLine(c);
    case itRectangle: return d.AddBaseRectangle(0, 0, 40000, 30000);
    case itPolygon: return d.AddBasePolygon(c);
    case itArc: return d.AddBaseArc(0, 0, 4000, 3000, 8000, 0);
    case itCircle: return d.AddBaseCircle(20000, 20000, 10000);
    case itEllipse: return d.AddBaseEllipse(20000, 20000, 10000, 5000);
    case itSector: return d.AddBaseSector(20000, 20000, 10000, 0, 90);
    default: return d.AddBaseBezier(c);
    }
}

TEST_F(ItemsTest, SettersRecordOnceAndOnlyOnChange) {
    const auto style = [](TVLRBaseItem* i) { return dynamic_cast<IKVTStyle*>(i); };
    const auto term = [](TVLRBaseItem* i) { return dynamic_cast<IKVTSTerm*>(i); };
    const auto radio = [](TVLRBaseItem* i) { return dynamic_cast<IKVTRadio*>(i); };
    struct TCase {
        const char* name;
        std::vector<TKVTItemType> kinds;
        std::function<void(TVLRBaseItem*, int)> set;
    };
    const std::vector<TCase> cases = {
        {"LineType",
         {itLine, itPolyLine, itRectangle, itPolygon, itBezier, itArc, itCircle, itEllipse,
          itSector},
         [&](TVLRBaseItem* i, int v) { style(i)->SetLineType(v == 1 ? ii11 : ii22); }},
        {"FromType", {itPolyLine, itBezier, itArc},
         [&](TVLRBaseItem* i, int v) { term(i)->SetFromType(v == 1 ? ttArrow : ttSquare); }},
        {"ToType", {itPolyLine, itBezier, itArc},
         [&](TVLRBaseItem* i, int v) { term(i)->SetToType(v == 1 ? ttArrow : ttSquare); }},
        {"FromColor", {itPolyLine, itBezier, itArc},
         [&](TVLRBaseItem* i, int v) { term(i)->SetFromColor(v == 1 ? 0xFF00FF00u : 0xFF0000FFu); }},
        {"ToColor", {itPolyLine, itBezier, itArc},
         [&](TVLRBaseItem* i, int v) { term(i)->SetToColor(v == 1 ? 0xFF00FF00u : 0xFF0000FFu); }},
        {"SizeFrom", {itPolyLine, itBezier, itArc},
         [&](TVLRBaseItem* i, int v) { term(i)->SetSizeFrom(v == 1 ? 12.5f : 4.0f); }},
        {"SizeTo", {itPolyLine, itBezier, itArc},
         [&](TVLRBaseItem* i, int v) { term(i)->SetSizeTo(v == 1 ? 12.5f : 4.0f); }},
        {"Radio", {itRectangle, itCircle},
         [&](TVLRBaseItem* i, int v) { radio(i)->SetRadio(v == 1 ? 2.0f : 3.0f); }},
        {"BaseRadio", {itRectangle, itCircle},
         [&](TVLRBaseItem* i, int v) { radio(i)->SetBaseRadio(v == 1 ? 2000 : 3000); }},
    };
    for (const TCase& c : cases)
        for (TKVTItemType kind : c.kinds) {
            SCOPED_TRACE(std::string(c.name) + " of kind " + std::to_string(kind));
            TItemsTestLabel d;
            TVLRBaseItem* item = MakeKind(d, kind);
            const QByteArray before = RecordOf(*item);
            const int32_t n0 = d.UndoCount();
            c.set(item, 1);
            EXPECT_EQ(d.UndoCount(), n0 + 1);
            EXPECT_NE(RecordOf(*item), before);
            c.set(item, 2); // the same item and property: one command
            EXPECT_EQ(d.UndoCount(), n0 + 1);
            const int32_t n1 = d.UndoCount();
            c.set(item, 2); // equal: nothing
            EXPECT_EQ(d.UndoCount(), n1);
            d.Undo(); // both changes go in one step
            EXPECT_EQ(RecordOf(*item), before);
            EXPECT_EQ(d.UndoCount(), n0);
            d.Redo();
            EXPECT_NE(RecordOf(*item), before);

            TItemsTestLabel off;
            off.SetOptions({});
            TVLRBaseItem* quiet = MakeKind(off, kind);
            c.set(quiet, 1);
            EXPECT_EQ(off.UndoCount(), 0);
            EXPECT_NE(RecordOf(*quiet), RecordOf(*MakeKind(off, kind)));
        }
}

TEST_F(ItemsTest, TerminatorSizesConvertAndClamp) {
    struct TCase {
        float mm;
        int32_t stored;
    };
    const TCase cases[] = {{0.2f, 500}, {80.0f, 50000}, {12.5f, 12500}, {0.0004f, 500},
                           {2.0004f, 2000}};
    for (TKVTItemType kind : {itPolyLine, itBezier})
        for (const TCase& c : cases) {
            TItemsTestLabel d;
            auto* term = dynamic_cast<IKVTSTerm*>(MakeKind(d, kind));
            term->SetSizeFrom(c.mm);
            term->SetSizeTo(c.mm);
            EXPECT_EQ(term->BaseSizeFrom(), c.stored) << c.mm;
            EXPECT_EQ(term->BaseSizeTo(), c.stored) << c.mm;
        }
    // The base-unit setters clamp too, and record even an equal value (merged on the stack).
    auto* poly = static_cast<TPolyLine*>(MakeKind(*doc, itPolyLine));
    poly->SetBaseSizeFrom(100);
    EXPECT_EQ(poly->BaseSizeFrom(), 500);
    poly->SetBaseSizeFrom(999999);
    EXPECT_EQ(poly->BaseSizeFrom(), 50000);
    poly->SetLineType(ii11); // another command on top, so nothing merges
    const int32_t n = doc->UndoCount();
    poly->SetBaseSizeFrom(50000);
    EXPECT_EQ(doc->UndoCount(), n + 1);
}

TEST_F(ItemsTest, NewLineKindsTakeTheDocumentsMarkerDefaults) {
    doc->Settings()->SetFillTermColor(0xFF112233u);
    auto* poly = static_cast<TPolyLine*>(MakeKind(*doc, itPolyLine));
    auto* bezier = static_cast<TBezier*>(MakeKind(*doc, itBezier));
    for (IKVTSTerm* t : {static_cast<IKVTSTerm*>(poly), static_cast<IKVTSTerm*>(bezier)}) {
        EXPECT_EQ(t->GetFromType(), ttNone);
        EXPECT_EQ(t->GetToColor(), 0xFF112233u);
        EXPECT_EQ(t->BaseSizeFrom(), 2500);
        EXPECT_EQ(t->BaseSizeTo(), 2500);
    }
    EXPECT_EQ(poly->LineType(), iiSolid);
}

TEST_F(ItemsTest, RectangleRadiusIsHalfTheHeightAtMost) {
    auto* rect = static_cast<TRectangle*>(MakeKind(*doc, itRectangle)); // 40 x 30 mm
    rect->SetRadio(100.0f);
    EXPECT_EQ(rect->GetBaseRadio(), 15000);
    rect->SetLineType(ii11);
    const int32_t n = doc->UndoCount();
    rect->SetRadio(100.0f);
    EXPECT_EQ(doc->UndoCount(), n);
    rect->SetBaseRadio(-5); // not refused
    EXPECT_EQ(rect->GetBaseRadio(), -5);
    UseDrawScale(100);
    rect->SetBaseRadio(200000);
    EXPECT_FLOAT_EQ(rect->GetMMRadio(), 2.0f);
}

TEST_F(ItemsTest, PolygonsReadAndPasteBesideAnItemNamedPolygon) {
    doc->SetOptions({loUniqueID, loUndoRedo});
    auto* named = doc->AddBaseLine(0, 0, 10, 10);
    named->SetID(QStringLiteral("POLYGON"));
    const int64_t c[] = {0, 0, 1000, 0, 1000, 1000};
    auto* polygon = doc->AddBasePolygon(c);
    doc->Clipboard = Written([&](TBinaryWriter& w) {
        w.WriteInt32(2);
        polygon->Write(w);
        polygon->Write(w);
    });
    EXPECT_NO_THROW(doc->PasteSelection());
    EXPECT_EQ(doc->GetItemsCount(), 4);

    TItemsTestLabel copy;
    copy.SetOptions({loUniqueID, loUndoRedo});
    EXPECT_NO_THROW(copy.LoadKinds(doc->SaveItems()));
    EXPECT_EQ(copy.GetItemsCount(), 4);
}

} // namespace
} // namespace kvt::test
