// The symbol picker's category tree from the files' category lists.

#include "draw/dialogs/CategoryTree.h"

#include <gtest/gtest.h>

using namespace kvt;

namespace {

const QString kCurrent = QStringLiteral("Current Drawing");

// "parent>text@file" for each node, in order; the document's node as "text@doc".
QStringList Shape(const TCategoryTree& t) {
    QStringList out;
    for (const TCategoryNode& n : t.Nodes) {
        QString s = n.Parent >= 0 ? t.Nodes[size_t(n.Parent)].Text + u'>' : QString();
        s +=
            n.Text + u'@' + (n.File < 0 ? QStringLiteral("doc") : t.Files[size_t(n.File)].FileName);
        out << s;
    }
    return out;
}

TEST(CategoryTreeTest, OneBranchPerFileSortedByName) {
    const TCategoryTree t = BuildCategoryTree(
        {{"power.lyp", "Electrical\r\nElectrical/Switches\r\nElectrical/Sockets\r\n"},
         {"Basic.lyp", "Electrical\r\nElectrical/Lamps\r\n"}},
        true, kCurrent, QString());
    EXPECT_EQ(Shape(t),
              (QStringList{"Current Drawing@doc", "Electrical@Basic.lyp",
                           "Electrical>Lamps@Basic.lyp", "Electrical@power.lyp",
                           "Electrical>Switches@power.lyp", "Electrical>Sockets@power.lyp"}));
    EXPECT_EQ(t.Select, 0); // nothing requested: the first node
    EXPECT_EQ(CategoryPath(t, 5), QStringLiteral("Electrical/Sockets"));
    EXPECT_EQ(CategoryPath(t, 1), QStringLiteral("Electrical"));
    // Serial numbers count the nodes; the document's node has none.
    EXPECT_EQ(t.Nodes[0].Serial, -1);
    EXPECT_EQ(t.Nodes[1].Serial, 2);
    EXPECT_EQ(t.Nodes[5].Serial, 6);
}

TEST(CategoryTreeTest, LaterPathsReuseTheChildOfTheirName) {
    const TCategoryTree t = BuildCategoryTree({{"lib.lyp", "Lib\nLib/A/B\nLib/A/C\nLib/D"}}, false,
                                              kCurrent, QString());
    EXPECT_EQ(Shape(t), (QStringList{"Lib@lib.lyp", "Lib>A@lib.lyp", "A>B@lib.lyp", "A>C@lib.lyp",
                                     "Lib>D@lib.lyp"}));
    EXPECT_EQ(CategoryPath(t, 3), QStringLiteral("Lib/A/C"));
}

TEST(CategoryTreeTest, SelectsTheRequestedCategory) {
    const std::vector<TCategoryFile> files = {
        {"a.lyp", "Electrical\nElectrical/Switches\nElectrical/Sockets"},
        {"b.lyp", "Plumbing\nPlumbing/Pipes"}};
    struct Case {
        QString Requested;
        QString Selected; // path of the node selected
    };
    const Case cases[] = {
        {"switches", "Electrical/Switches"},
        {"PLUMBING", "Plumbing"},
        {"pipes", "Plumbing/Pipes"},
        {"Unknown", "Electrical"},
    };
    for (const Case& c : cases) {
        const TCategoryTree t = BuildCategoryTree(files, false, kCurrent, c.Requested);
        ASSERT_GE(t.Select, 0);
        EXPECT_EQ(CategoryPath(t, t.Select), c.Selected) << c.Requested.toStdString();
    }
    // A name that is only the first name of a path is never chosen.
    const TCategoryTree t =
        BuildCategoryTree({{"a.lyp", "Lib\nTools/Saws"}}, true, kCurrent, QStringLiteral("tools"));
    EXPECT_EQ(t.Select, 0);
    EXPECT_EQ(t.Nodes[0].File, -1);
}

TEST(CategoryTreeTest, EmptyWithoutSymbolsOrFiles) {
    const TCategoryTree t = BuildCategoryTree({}, false, kCurrent, QStringLiteral("x"));
    EXPECT_TRUE(t.Nodes.empty());
    EXPECT_EQ(t.Select, -1);
    const TCategoryTree blank = BuildCategoryTree({{"a.lyp", ""}}, false, kCurrent, QString());
    EXPECT_TRUE(blank.Nodes.empty());
}

TEST(CategoryTreeTest, TopLevelMergeReusesOnlyTopLevelNamesOfTheSameFile) {
    struct Case {
        const char* Name;
        std::vector<TCategoryFile> Files;
        QStringList Shape;
    };
    const Case cases[] = {
        {"same top name in two files: two items",
         {{"b.lyp", "Tools"}, {"a.lyp", "tools"}},
         {"tools@a.lyp", "Tools@b.lyp"}},
        {"A/B and A/C: A with B and C",
         {{"a.lyp", "A/B\nA/C"}},
         {"A@a.lyp", "A>B@a.lyp", "A>C@a.lyp"}},
        {"A/B and A/B/C: two B under A",
         {{"a.lyp", "A/B\na/B/C"}},
         {"A@a.lyp", "A>B@a.lyp", "A>B@a.lyp", "B>C@a.lyp"}},
        // A name deeper in one path is not a top-level name for the next.
        {"deeper names are not looked up",
         {{"a.lyp", "A/B\nB"}},
         {"A@a.lyp", "A>B@a.lyp", "B@a.lyp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TCategoryTree t =
            BuildCategoryTree(c.Files, false, kCurrent, QString(), TCategoryMerge::TopLevel);
        EXPECT_EQ(Shape(t), c.Shape);
        EXPECT_EQ(t.Select, -1); // nothing requested: nothing selected
    }
    // Two B under A keep their own paths; the serials tell them apart.
    const TCategoryTree t = BuildCategoryTree({{"a.lyp", "A/B\nA/B/C"}}, false, kCurrent, QString(),
                                              TCategoryMerge::TopLevel);
    EXPECT_EQ(CategoryPath(t, 1), QStringLiteral("A/B"));
    EXPECT_EQ(CategoryPath(t, 3), QStringLiteral("A/B/C"));
    EXPECT_NE(t.Nodes[1].Serial, t.Nodes[2].Serial);
}

TEST(CategoryTreeTest, TopLevelMergeSelectsOnlyACategoryThatStillExists) {
    const std::vector<TCategoryFile> files = {{"a.lyp", "Electrical/Switches\nPlumbing"}};
    struct Case {
        QString Requested;
        QString Selected; // path of the node selected; empty: none
    };
    const Case cases[] = {
        {"switches", "Electrical/Switches"},
        {"electrical", "Electrical"}, // a first name counts here
        {"plumbing", "Plumbing"},
        {"Gone", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const TCategoryTree t =
            BuildCategoryTree(files, true, kCurrent, c.Requested, TCategoryMerge::TopLevel);
        EXPECT_EQ(t.Select >= 0 ? CategoryPath(t, t.Select) : QString(), c.Selected)
            << c.Requested.toStdString();
    }
}

} // namespace
