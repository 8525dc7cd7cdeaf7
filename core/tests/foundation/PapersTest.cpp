// The paper table and its lookups.

#include "core/foundation/Papers.h"

#include <gtest/gtest.h>

using namespace kvt;

TEST(PapersTest, TheTable) {
    struct TRow {
        const char* Name;
        float Width, Height;
        int16_t Code;
    };
    const TRow rows[] = {
        {"A4", 210, 297, 9},
        {"STATEMENT", 139.7f, 215.9f, 6},
        {"EXECUTIVE", 184.15f, 266.7f, 7},
        {"LETTER", 215.9f, 279.4f, 1},
        {"LEGAL", 215.9f, 355.6f, 5},
        {"A5", 148, 210, 11},
        {"A3", 297, 420, 8},
        {"TABLOID", 279.4f, 431.8f, 3},
        {"LEDGER", 431.8f, 279.4f, 4},
        {"B4", 250, 354, 12},
        {"B5", 182, 257, 13},
        {"Quarto", 215, 275, 15},
        {"Sobre DL", 110, 220, 27},
        {"Sobre C5", 162, 229, 28},
        {"Sobre C3", 324, 458, 29},
        {"Sobre C4", 229, 324, 30},
        {"Sobre C6", 114, 162, 31},
        {"Sobre C65", 114, 229, 32},
        {"Sobre B4", 250, 353, 33},
        {"Sobre B5", 176, 250, 34},
        {"Sobre B6", 176, 125, 35},
        {"Italy", 110, 230, 36},
        {"B4 (ISO)", 250, 353, 42},
        {"Japanese Postcard", 100, 148, 43},
        {"Japanese Doble", 200, 148, 82},
        {"Sobre Invite", 220, 220, 47},
        {"User", 200, 200, 256},
    };
    ASSERT_EQ(std::size(rows), KVTPapers.size());
    for (size_t i = 0; i < KVTPapers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(KVTPapers[i].name, rows[i].Name);
        EXPECT_EQ(KVTPapers[i].wmm, rows[i].Width);
        EXPECT_EQ(KVTPapers[i].hmm, rows[i].Height);
        EXPECT_EQ(KVTPapers[i].value, rows[i].Code);
    }
}

TEST(PapersTest, LookupByNameIgnoresCase) {
    float w = -1, h = -1;
    EXPECT_EQ(GetPaperSize("a4", w, h), 9);
    EXPECT_EQ(w, 210.0f);
    EXPECT_EQ(h, 297.0f);
    EXPECT_EQ(GetPaperSize("japanese DOBLE", w, h), 82);
    EXPECT_EQ(w, 200.0f);
    EXPECT_EQ(GetPaperSize("user", w, h), 256);

    w = h = -1;
    EXPECT_EQ(GetPaperSize("A6", w, h), -1);
    EXPECT_EQ(GetPaperSize("", w, h), -1);
    EXPECT_EQ(GetPaperSize("A4 ", w, h), -1);
    EXPECT_EQ(w, -1.0f);
    EXPECT_EQ(h, -1.0f);
}

TEST(PapersTest, UserPaperIndex) {
    EXPECT_EQ(UserPaperIndex(), 26);
}

// A list selects the entry of exactly the stored name: another case selects none.
TEST(PapersTest, PaperListNamesAndIndex) {
    const QStringList names = PaperNames();
    ASSERT_EQ(names.size(), 27);
    EXPECT_EQ(names.front(), "A4");
    EXPECT_EQ(names.back(), "User");
    EXPECT_EQ(PaperIndex("A3"), names.indexOf("A3"));
    EXPECT_EQ(PaperIndex("User"), UserPaperIndex());
    EXPECT_EQ(PaperIndex("a3"), -1);
    EXPECT_EQ(PaperIndex(""), -1);
}
