// The kinds' list: the check that keeps it whole refuses a list short of a kind, one with a kind
// out of place and one with a nameless entry; numbers no entry has are no kind.

#include "core/foundation/ItemKindList.h"

#include <array>
#include <gtest/gtest.h>

using namespace kvt;

namespace {

using TList = std::array<TVLRItemKind, kItemKindCount>;

// A list with every kind at its ordinal, then changed by aChange.
template <class F> constexpr bool CompleteAfter(F aChange) {
    TList list{};
    for (int32_t i = 0; i < kItemKindCount; ++i)
        list[i] = {.Kind = static_cast<TKVTItemType>(i), .Name = u"K", .McpName = "k"};
    return aChange(list);
}

static_assert(CompleteAfter([](TList& l) { return CompleteKindList(l); }));
// Short of the last kind: a kind added to the enumeration without its entry.
static_assert(!CompleteAfter([](TList& l) {
    return CompleteKindList(std::span(l).first(l.size() - 1));
}));
// Two entries swapped, or one kind twice.
static_assert(!CompleteAfter([](TList& l) {
    std::swap(l[itLine], l[itArc]);
    return CompleteKindList(l);
}));
static_assert(!CompleteAfter([](TList& l) {
    l[itArc].Kind = itLine;
    return CompleteKindList(l);
}));
// An entry without its name or its MCP word.
static_assert(!CompleteAfter([](TList& l) {
    l[itRank].Name = nullptr;
    return CompleteKindList(l);
}));
static_assert(!CompleteAfter([](TList& l) {
    l[itRank].McpName = nullptr;
    return CompleteKindList(l);
}));

TEST(ItemKindList, OnlyListedNumbersAreKinds) {
    const struct {
        int32_t Number;
        bool Kind;
    } cases[] = {{itUndefined, false},    {itPoint, true}, {kLastItemType, true},
                 {kItemKindCount, false}, {255, false},    {-1, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsItemKind(c.Number), c.Kind) << c.Number;
        EXPECT_EQ(ItemKindEntry(c.Number) != nullptr, c.Number >= 0 && c.Number < kItemKindCount)
            << c.Number;
    }
    const std::vector<TKVTItemType> kinds = ItemKinds();
    ASSERT_EQ(kinds.size(), size_t(kItemKindCount - 1));
    EXPECT_EQ(kinds.front(), itPoint);
    EXPECT_EQ(kinds.back(), kLastItemType);
}

} // namespace
