// Printed text sizes at each thread's resolution, and the font families a picker offers,
// against fontconfig's own list.

#include "draw/canvas/PrintMetrics.h"

#include "draw/tests/common/DrawTesting.h"

#include <QCollator>
#include <QSet>
#include <gtest/gtest.h>
#include <thread>

namespace kvt::test {
namespace {

TEST(PrintMetricsTest, FontPrintSizeFollowsThisThreadsResolution) {
    EXPECT_FLOAT_EQ(GetFontPrintDPI(), 96.0f);
    EXPECT_FLOAT_EQ(FontPrintSize(25.4f), 96.0f);
    {
        TFontPrintDPIScope job(1200);
        SetFontPrintDPI(0);  // ignored
        SetFontPrintDPI(-5); // ignored
        EXPECT_FLOAT_EQ(GetFontPrintDPI(), 1200.0f);
        EXPECT_FLOAT_EQ(FontPrintSize(3.0f), float(3.0 * 1200 / 25.4));
        // Another thread, a user interface measuring meanwhile, keeps its own.
        float other = 0;
        std::thread([&] { other = GetFontPrintDPI(); }).join();
        EXPECT_FLOAT_EQ(other, 96.0f);
    }
    EXPECT_FLOAT_EQ(GetFontPrintDPI(), 96.0f);
}

TEST(PrintMetricsTest, CollectFontsListsFontconfigsScalableFamiliesOnceSorted) {
    QByteArray out;
    ASSERT_TRUE(RunProgram(QStringLiteral("fc-list"),
                           {QStringLiteral(":scalable=true"), QStringLiteral("family")}, out));
    // fontconfig names a font by its family and, after commas, further names it answers to:
    // every font's first name is listed, and nothing fontconfig does not name.
    QSet<QString> firstNames;
    QSet<QString> allNames;
    for (const QByteArray& line : out.split('\n')) {
        const QStringList names = QString::fromUtf8(line).split(u',', Qt::SkipEmptyParts);
        if (names.isEmpty()) continue;
        firstNames.insert(names.first().trimmed().toLower());
        for (const QString& name : names)
            allNames.insert(name.trimmed().toLower());
    }
    QStringList fonts{QStringLiteral("old content")};
    CollectFonts(fonts);
    ASSERT_FALSE(fonts.isEmpty());
    QSet<QString> got;
    for (const QString& f : fonts) {
        EXPECT_FALSE(f.startsWith(u'@')) << f.toStdString();
        EXPECT_TRUE(allNames.contains(f.toLower())) << "not a family: " << f.toStdString();
        EXPECT_FALSE(got.contains(f.toLower())) << "twice: " << f.toStdString();
        got.insert(f.toLower());
    }
    for (const QString& name : firstNames)
        EXPECT_TRUE(got.contains(name)) << "missing: " << name.toStdString();
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (qsizetype i = 1; i < fonts.size(); ++i)
        EXPECT_LE(collator.compare(fonts[i - 1], fonts[i]), 0)
            << fonts[i - 1].toStdString() << " before " << fonts[i].toStdString();
}

} // namespace
} // namespace kvt::test
