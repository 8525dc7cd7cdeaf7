// The font lists the dialogs offer: a family found by name or through a foundry entry, the
// document's own families added where no installed entry shows them, and the families a
// document names in its layers, dimension styles and items.

#include "draw/dialogs/FontList.h"

#include "core/document/items/DimStyle.h"
#include "core/document/items/Layer.h"
#include "core/foundation/Types.h"
#include "draw/document/Shared.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

TEST(FontListTest, FamiliesAreFoundByNameOrThroughTheirFoundry) {
    const QStringList installed = {"DejaVu Sans", "Liberation Sans", "Nimbus Sans [UKWN]",
                                   "Nimbus Sans [urw]", "Nimbus Sans Narrow"};
    const struct {
        const char* Family;
        int Index;
    } cases[] = {
        {"Liberation Sans", 1},
        {"liberation sans", 1},    // letter case aside
        {"Nimbus Sans", 2},        // the first foundry's entry
        {"Nimbus Sans Narrow", 4}, // not taken for "Nimbus Sans"
        {"Arial", -1},
        {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FontFamilyIndex(installed, QString::fromLatin1(c.Family)), c.Index) << c.Family;

    const struct {
        const char* Entry;
        const char* Family;
    } names[] = {{"Nimbus Sans [urw]", "Nimbus Sans"},
                 {"Nimbus Sans", "Nimbus Sans"},
                 {"Font [A] Bold", "Font [A] Bold"},
                 {"[x]", "[x]"}};
    for (const auto& n : names)
        EXPECT_EQ(FontFamilyOf(QString::fromLatin1(n.Entry)), QString::fromLatin1(n.Family));
}

TEST(FontListTest, TheDocumentsFamiliesJoinTheListInTheirSortedPlace) {
    const QStringList installed = {"DejaVu Sans", "Liberation Sans", "Nimbus Sans [urw]"};
    EXPECT_EQ(FontListWith(installed, {"Arial", "liberation sans", "Nimbus Sans", "Times New Roman",
                                       "Arial", ""}),
              (QStringList{"Arial", "DejaVu Sans", "Liberation Sans", "Nimbus Sans [urw]",
                           "Times New Roman"}));
    EXPECT_EQ(FontListWith(installed, {}), installed);
}

TEST(FontListTest, ADocumentNamesTheFamiliesOfItsLayersStylesAndItems) {
    TVLRShared doc;
    doc.Layer(1)->SetFontName(QStringLiteral("Arial"));
    doc.GetActiveDimStyle()->SetFontName(QStringLiteral("Courier New"));
    auto* text = dynamic_cast<IKVTFont*>(doc.AddBaseText(1000, 1000));
    ASSERT_NE(text, nullptr);
    text->SetFontName(QStringLiteral("Times New Roman"));
    const QStringList named = DocumentFontFamilies(doc);
    for (const char* family : {"Arial", "Courier New", "Times New Roman"})
        EXPECT_TRUE(named.contains(QString::fromLatin1(family))) << family;
    EXPECT_EQ(named.size(), QSet<QString>(named.begin(), named.end()).size());
    // The list a dialog offers shows every one of them.
    const QStringList offered = DialogFontList(&doc, nullptr);
    for (const QString& family : named)
        EXPECT_GE(FontFamilyIndex(offered, family), 0) << family.toStdString();
}

} // namespace
} // namespace kvt::test
