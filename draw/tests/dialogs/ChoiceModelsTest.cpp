// The print-time choices and the colour picker: the texts a list offers, the answer field's
// limits and read-back, and the ARGB colour the picker builds.

#include "core/document/merge/Data.h"
#include "core/document/merge/DataFields.h"
#include "draw/document/Shared.h"
#include "draw/dialogs/SelAnswerModel.h"
#include "draw/dialogs/SelColorModel.h"
#include "draw/dialogs/SelListTextModel.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace kvt;

namespace {

TEST(ChoiceModelsTest, ListOpensOnItsCurrentValueOrTheFirst) {
    TVLRShared doc;
    ASSERT_TRUE(doc.Data()->AddListVal(QStringLiteral("Colour")));
    TKVValList& list = *doc.Data()->ListVal(1);
    list.AssignValues({QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("blue")});
    const std::pair<const char*, int> cases[] = {{"green", 1}, {"violet", 0}, {"", 0}};
    for (const auto& [current, selected] : cases) {
        list.SetAnsText(QString::fromLatin1(current));
        TSelListTextModel m;
        m.Ini(&doc, list, {});
        EXPECT_EQ(m.Title, QStringLiteral("Colour"));
        EXPECT_EQ(m.Items.size(), 3);
        EXPECT_EQ(m.Selected, selected) << current;
    }
    // A handler replaces the texts only when it says it filled them.
    for (bool handled : {false, true}) {
        QObject* sender = nullptr;
        QString name;
        TSelListTextModel m;
        m.Ini(&doc, list, [&](QObject* s, const QString& n, QStringList& items, bool& fill) {
            sender = s;
            name = n;
            items << QStringLiteral("cyan") << QStringLiteral("magenta");
            fill = handled;
        });
        EXPECT_EQ(sender, &doc);
        EXPECT_EQ(name, QStringLiteral("Colour"));
        EXPECT_EQ(m.Items.first(), handled ? QStringLiteral("cyan") : QStringLiteral("red"));
        EXPECT_EQ(m.Items.size(), handled ? 2 : 3);
        EXPECT_EQ(m.Selected, 0);
    }
    list.AssignValues({});
    TSelListTextModel empty;
    empty.Ini(&doc, list, {});
    EXPECT_EQ(empty.Selected, -1);
}

TEST(ChoiceModelsTest, AnswerFieldTakesNegativeAnswersOfEachType) {
    TVLRShared doc;
    ASSERT_TRUE(doc.Data()->AddAskVal(QStringLiteral("Q")));
    TKVAskField& q = *doc.Data()->Questions(1);
    q.SetAnsInt(-4);
    q.SetAnsNumber(-12.75);
    q.SetAnsDateTime(EncodeDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    struct {
        TKVTAskType Type;
        bool Number;
        int Digits;
        double Value;
    } const cases[] = {
        {atInteger, true, 0, -4},
        {atNumber, true, 2, -12.75},
        {atDateTime, false, 0, 0},
    };
    for (const auto& c : cases) {
        q.SetAskType(c.Type);
        TSelAnswerModel m;
        m.Ini(q);
        EXPECT_EQ(m.NumberVisible, c.Number) << int(c.Type);
        EXPECT_EQ(m.PickersVisible, !c.Number) << int(c.Type);
        if (!c.Number) {
            EXPECT_EQ(m.DateTime, q.AnsDateTime());
            continue;
        }
        EXPECT_EQ(m.Digits, c.Digits);
        EXPECT_EQ(m.Value, c.Value);
        EXPECT_LE(m.MinValue, c.Type == atInteger ? -2147483648.0 : -1e15);
        EXPECT_GE(m.MaxValue, c.Type == atInteger ? 2147483647.0 : 1e15);
    }
}

TEST(ChoiceModelsTest, IntegerTruncatesAndDateTimeCombinesWithoutMilliseconds) {
    const std::pair<double, int32_t> ints[] = {
        {-4, -4}, {2.9, 2}, {-2.9, -2}, {0.4, 0}, {1e12, 2147483647}, {-1e12, -2147483647 - 1}};
    for (const auto& [value, expected] : ints)
        EXPECT_EQ(TSelAnswerModel::GetInteger(value), expected) << value;
    const TDateTime date = EncodeDateTime(QDate(2025, 12, 31), QTime(23, 59, 58, 999));
    const TDateTime time = EncodeDateTime(QDate(1999, 1, 2), QTime(8, 30, 15, 640));
    const QDateTime both = DateTimeToQDateTime(TSelAnswerModel::GetDateTime(date, time));
    EXPECT_EQ(both.date(), QDate(2025, 12, 31));
    EXPECT_EQ(both.time(), QTime(8, 30, 15, 0));
}

TEST(ChoiceModelsTest, ColourKeepsItsAlphaThroughTheDialog) {
    TSelColorModel m;
    m.Ini(0x80FF0000);
    EXPECT_EQ(m.Alpha(), 128);
    EXPECT_EQ(m.DialogColor(), 0x0000FF); // red as a platform colour, no alpha
    m.Confirm(0xFF0000);                  // pure blue
    EXPECT_EQ(m.Color(), 0x800000FFu);
    m.SetAlpha(0);
    EXPECT_EQ(m.Color(), 0x000000FFu);
    m.SetAlpha(300);
    EXPECT_EQ(m.Color(), 0xFF0000FFu);
}

} // namespace
