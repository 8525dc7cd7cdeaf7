// Rich-text tags, the editing routines of the in-place editors and the counter sign rule.
#include "core/foundation/RichText.h"

#include "core/rtl/Exception.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kvt {
namespace {

TRichTextFormat Default() {
    TRichTextFormat f;
    f.Reset();
    return f;
}

template <class Change> TRichTextFormat With(Change change) {
    TRichTextFormat f = Default();
    change(f);
    return f;
}

// A segment as (text, format index, line break, alignment).
struct Seg {
    QString text;
    int32_t format;
    bool lineBreak = false;
    TKVTHorzAlign align = haLeft;
    bool operator==(const Seg&) const = default;
};

std::vector<Seg> Segments(const TRichTextParseResult& r) {
    std::vector<Seg> out;
    for (const auto& s : r.ParsedSegments)
        out.push_back({s.Text, s.FormatIdx, s.IsLineBreak, s.HorzAlign});
    return out;
}

void PrintTo(const Seg& s, std::ostream* os) {
    *os << "{'" << s.text.toStdString() << "', " << s.format << (s.lineBreak ? ", BR" : "")
        << ", align " << int(s.align) << "}";
}

bool SameFormats(const std::vector<TRichTextFormat>& a, const std::vector<TRichTextFormat>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!TRichTextFormat::Equals(a[i], b[i])) return false;
    return true;
}

TEST(RichTextFormat, ResetCopyAndEquals) {
    const TRichTextFormat d = Default();
    EXPECT_EQ(d.FontName, "Arial");
    EXPECT_EQ(d.FontSize, 3000);
    EXPECT_FLOAT_EQ(d.FontMMSize(), 3.0f);
    EXPECT_EQ(d.FontColor, 0xFF000000u);
    EXPECT_EQ(d.BackColor, 0u);
    EXPECT_FALSE(d.Bold || d.Italic || d.Underline || d.Strikeout);
    TRichTextFormat copy;
    copy.CopyFrom(With([](auto& f) { f.Strikeout = true; }));
    EXPECT_TRUE(copy.Strikeout);
    // Every field counts; font names compare with case.
    EXPECT_TRUE(TRichTextFormat::Equals(d, Default()));
    EXPECT_FALSE(TRichTextFormat::Equals(d, With([](auto& f) { f.FontName = "arial"; })));
    EXPECT_FALSE(TRichTextFormat::Equals(d, With([](auto& f) { f.FontSize = 3001; })));
    EXPECT_FALSE(TRichTextFormat::Equals(d, With([](auto& f) { f.FontColor = 0xFF000001u; })));
    EXPECT_FALSE(TRichTextFormat::Equals(d, With([](auto& f) { f.BackColor = 1; })));
    EXPECT_FALSE(TRichTextFormat::Equals(d, With([](auto& f) { f.Bold = true; })));
    EXPECT_FALSE(TRichTextFormat::Equals(d, With([](auto& f) { f.Italic = true; })));
    EXPECT_FALSE(TRichTextFormat::Equals(d, With([](auto& f) { f.Underline = true; })));
    EXPECT_FALSE(TRichTextFormat::Equals(d, With([](auto& f) { f.Strikeout = true; })));
}

struct RichTextParseCase {
    const char* text;
    std::vector<TRichTextFormat> formats;
    std::vector<Seg> segments;
};

TEST(RichTextParser, Tags) {
    const auto bold = With([](auto& f) { f.Bold = true; });
    const auto italic = With([](auto& f) { f.Italic = true; });
    const auto underline = With([](auto& f) { f.Underline = true; });
    const auto strike = With([](auto& f) { f.Strikeout = true; });
    const auto color = [](TAlphaColor c) { return With([c](auto& f) { f.FontColor = c; }); };
    const TRichTextFormat d = Default();
    const RichTextParseCase cases[] = {
        {"Hello", {d}, {{"Hello", 0}}},
        {"a<B>b</B>c", {d, bold}, {{"a", 0}, {"b", 1}, {"c", 0}}},
        {"<b>x</b>", {bold}, {{"x", 0}}},
        {"<U>u</u><s>s</S>", {underline, strike}, {{"u", 0}, {"s", 1}}},
        {"<FC:FF0000>r", {color(0xFFFF0000u)}, {{"r", 0}}},
        {"<FC:80FF0000>r", {color(0x80FF0000u)}, {{"r", 0}}},
        {"<FC:F00>r", {color(0x00000F00u)}, {{"r", 0}}},
        {"<fc:00ff00>g", {color(0xFF00FF00u)}, {{"g", 0}}},
        {"<FC:#FF0000>r", {d}, {{"r", 0}}},
        {"<FC:123456789>r", {d}, {{"r", 0}}}, // more than eight digits
        {"<FC:>r", {d}, {{"r", 0}}},
        {"<BC:FFFF00>y", {With([](auto& f) { f.BackColor = 0xFFFFFF00u; })}, {{"y", 0}}},
        {"<FS:4000>x", {With([](auto& f) { f.FontSize = 4000; })}, {{"x", 0}}},
        {"<FS:big>x", {d}, {{"x", 0}}},
        {"<FN:Times New Roman>t</FN>u",
         {With([](auto& f) { f.FontName = "Times New Roman"; }), d},
         {{"t", 0}, {"u", 1}}},
        // Values keep their case and may hold a colon.
        {"<fn:Font:Bold>t", {With([](auto& f) { f.FontName = "Font:Bold"; })}, {{"t", 0}}},
        // A closing tag restores whatever was pushed last.
        {"<I>a<B>b</I>c",
         {italic, With([](auto& f) { f.Italic = f.Bold = true; })},
         {{"a", 0}, {"b", 1}, {"c", 0}}},
        {"</B>x", {d}, {{"x", 0}}}, // nothing pushed: nothing happens
        {"a<BR>b", {d}, {{"a", 0}, {"", 0, true}, {"b", 0}}},
        {"a\r\nb\n\rc\rd\ne", {d}, {{"abcde", 0}}},
        {"<C>x</C>y", {d}, {{"x", 0, false, haCenter}, {"y", 0, false, haLeft}}},
        {"<R><B>x</B></R>y", {bold, d}, {{"x", 0, false, haRight}, {"y", 1, false, haLeft}}},
        {"<L>x<BR>", {d}, {{"x", 0, false, haLeft}, {"", 0, true, haLeft}}},
        // Pending text is written at every "<": a dropped tag splits the run, same format.
        {"a<XYZ>b", {d}, {{"a", 0}, {"b", 0}}},
        {"a<NBR>b", {d}, {{"a", 0}, {"b", 0}}},
        {"a<b", {d}, {{"a", 0}}}, // the rest is an unclosed tag named B
        {"<B>", {}, {}},
        {"", {}, {}},
    };
    for (const RichTextParseCase& c : cases) {
        const TRichTextParseResult r =
            TRichTextParser::Parse(QString::fromUtf8(c.text), Default(), haLeft);
        EXPECT_EQ(Segments(r), c.segments) << c.text;
        EXPECT_TRUE(SameFormats(r.Formats, c.formats))
            << c.text << ": " << r.Formats.size() << " formats";
    }
}

TEST(RichTextParser, DefaultAlignmentAndJoinedText) {
    const auto r = TRichTextParser::Parse("<R>a</R>b<XYZ>c", Default(), haCenter);
    const std::vector<Seg> expected{
        {"a", 0, false, haRight}, {"b", 0, false, haCenter}, {"c", 0, false, haCenter}};
    EXPECT_EQ(Segments(r), expected);
    // What a renderer draws: the text of the segments in order.
    QString joined;
    for (const auto& s : r.ParsedSegments)
        joined += s.Text;
    EXPECT_EQ(joined, "abc");
    TRichTextParseResult cleared = r;
    cleared.Clear();
    EXPECT_TRUE(cleared.Formats.empty() && cleared.ParsedSegments.empty());
}

TEST(RichTextParser, ExtractTag) {
    const struct {
        const char* text;
        int32_t pos;
        bool found;
        int32_t newPos;
        const char* name;
        const char* value;
    } cases[] = {
        {"a<b>c", 2, true, 5, "B", ""},
        {"<fc:ff0000>", 1, true, 12, "FC", "ff0000"},
        {"</Fn>x", 1, true, 6, "/FN", ""},
        {"<open", 1, true, 6, "OPEN", ""},
        {"<v:unclosed", 1, true, 12, "V", "unclosed"},
        {"abc", 2, false, 2, "?", "?"},
        {"<a>", 0, false, 0, "?", "?"},
        {"<a>", 4, false, 4, "?", "?"},
    };
    for (const auto& c : cases) {
        int32_t pos = c.pos;
        QString name = "?", value = "?";
        EXPECT_EQ(TRichTextParser::ExtractTag(c.text, pos, name, value), c.found) << c.text;
        EXPECT_EQ(pos, c.newPos) << c.text;
        EXPECT_EQ(name, c.name) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(RichTextParser, FindOrAddFormat) {
    std::vector<TRichTextFormat> formats;
    const auto bold = With([](auto& f) { f.Bold = true; });
    EXPECT_EQ(TRichTextParser::FindOrAddFormat(formats, Default()), 0);
    EXPECT_EQ(TRichTextParser::FindOrAddFormat(formats, bold), 1);
    EXPECT_EQ(TRichTextParser::FindOrAddFormat(formats, Default()), 0);
    EXPECT_EQ(formats.size(), 2u);
}

// ---------------------------------------------------------------------------------------------
// Editing.

const QString kFace = QString::fromUtf16(u"\U0001F600"); // a surrogate pair

TEST(TXTUtils, DeleteLastChar) {
    const struct {
        QString text;
        QString after;
    } cases[] = {{"abc", "ab"}, {"", ""}, {"a" + kFace, "a"}, {kFace, ""}};
    for (const auto& c : cases) {
        QString t = c.text;
        TXTUtils::DeleteLastChar(t);
        EXPECT_EQ(t, c.after) << c.text.toStdString();
    }
    const struct {
        QString text;
        QChar ch;
        QString after;
    } withChar[] = {{"ab;", u';', "ab"}, {"ab", u';', "ab"}, {"", u';', ""}, {";;", u';', ";"}};
    for (const auto& c : withChar) {
        QString t = c.text;
        const QString other = c.text;
        TXTUtils::DeleteLastChar(t, c.ch);
        EXPECT_EQ(t, c.after) << c.text.toStdString();
        EXPECT_EQ(other, c.text); // only the given variable changes
    }
}

TEST(TXTUtils, DeleteCharPos) {
    TFormatSettings point;
    TFormatSettings comma;
    comma.DecimalSeparator = u',';
    const struct {
        QString text;
        int32_t pos;
        TKVTInputType type;
        const TFormatSettings& settings;
        bool result;
        QString after;
    } cases[] = {
        {"12.5", 3, intFloat, point, true, "12.5"}, // the separator stays
        {"12,5", 3, intFloat, comma, true, "12,5"},
        {"12.5", 3, intFloat, comma, true, "125"}, // not this locale's separator
        {"5.3", 1, intFloat, point, true, "0.3"},
        {"5.3", 1, intText, point, true, ".3"},
        {"123", 2, intInt, point, true, "13"},
        {"123", 7, intText, point, true, "12"},
        {"123", 3, intFloat, point, true, "12"},
        {"123", 0, intText, point, false, "123"},
        {"123", -1, intFloat, point, false, "123"},
        {"", 1, intText, point, false, ""},
        // Both halves of a surrogate pair, wherever the position points into it.
        {"a" + kFace + "b", 2, intText, point, true, "ab"},
        {"a" + kFace + "b", 3, intText, point, true, "ab"},
        {"a" + kFace, 3, intText, point, true, "a"},
        {"a" + kFace, 9, intText, point, true, "a"},
    };
    for (const auto& c : cases) {
        QString t = c.text;
        EXPECT_EQ(TXTUtils::DeleteCharPos(t, c.pos, c.type, c.settings), c.result)
            << c.text.toStdString() << " at " << c.pos;
        EXPECT_EQ(t, c.after) << c.text.toStdString() << " at " << c.pos;
    }
}

TEST(TXTUtils, DeleteCharPosUsesTheUsersLocaleByDefault) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QString t = "12,5";
    const bool handled = TXTUtils::DeleteCharPos(t, 3, intFloat);
    QLocale::setDefault(previous);
    EXPECT_TRUE(handled);
    EXPECT_EQ(t, "12,5");
}

TEST(TXTUtils, UTF8FileBOM) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* name;
        QByteArray bytes;
        bool expected;
    } cases[] = {
        {"bom.txt", "\xEF\xBB\xBFtext", true}, {"bom-only.txt", "\xEF\xBB\xBF", true},
        {"short.txt", "\xEF\xBB", false},      {"empty.txt", "", false},
        {"plain.txt", "text", false},          {"utf16.txt", "\xFF\xFE\x41\x00", false},
    };
    for (const auto& c : cases) {
        QFile f(dir.filePath(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        EXPECT_EQ(TXTUtils::UTF8FileBOM(f.fileName()), c.expected) << c.name;
    }
    const QString missing = dir.filePath("missing.txt");
    try {
        TXTUtils::UTF8FileBOM(missing);
        ADD_FAILURE() << "no error for a missing file";
    } catch (const EReadError& e) {
        EXPECT_TRUE(e.Message().contains(missing)) << e.what();
    }
    EXPECT_THROW(TXTUtils::UTF8FileBOM(dir.path()), EReadError); // a folder
}

TEST(ValidInputKey, OneSignPerNumber) {
    const struct {
        const char* text;
        char16_t key;
        int32_t caret;
        bool expected;
    } cases[] = {
        {"@1,2", u'-', 1, true}, {"@-1,2", u'-', 1, false}, {"@5,-3", u'-', 1, false},
        {"12", u'-', 1, false},  {"@1,2", u'+', 1, false},  {"@-1,2", u'-', 4, true},
        {"@-5", u'-', 1, false}, {"@5", u'-', 1, true},     {"@5,-3", u'-', 0, true},
        {"@", u'-', 0, true},    {"", u'-', 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidInputKey(c.text, QChar(c.key), c.caret), c.expected)
            << c.text << " caret " << c.caret;
}

} // namespace
} // namespace kvt
