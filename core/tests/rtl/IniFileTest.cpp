#include "core/rtl/IniFile.h"

#include "core/tests/rtl/TestFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kvt;

namespace {

std::vector<std::pair<QString, QString>> Pairs(const std::vector<IniFile::Entry>& entries) {
    std::vector<std::pair<QString, QString>> out;
    for (const auto& e : entries)
        out.emplace_back(e.Name, e.Value);
    return out;
}

} // namespace

TEST(IniFile, ParsesSectionsCommentsAndBlanksAroundEquals) {
    IniFile ini;
    ini.SetText(QStringLiteral("\uFEFForphan=outside any section\r\n"
                               "[First]\r\n"
                               "; a comment = not a value\r\n"
                               "  alpha = one  \r\n"
                               "beta=\r\n"
                               "no equals sign here\n"
                               "=no name\n"
                               "gamma=a=b; c \"quoted\"\r"
                               "  [ Second ]  \n"
                               "delta=\u00F1and\u00FA \u00BA\n"));

    EXPECT_EQ(ini.Sections(), QStringList({"First", "Second"}));
    const std::vector<std::pair<QString, QString>> expected = {
        {"alpha", "one"}, {"beta", ""}, {"gamma", "a=b; c \"quoted\""}};
    EXPECT_EQ(Pairs(ini.ReadSectionValues("First")), expected);
    EXPECT_EQ(ini.ReadString("Second", "delta"), QStringLiteral("\u00F1and\u00FA \u00BA"));
    EXPECT_FALSE(ini.ValueExists("First", "orphan"));
}

// Translators write typographic spaces (no-break, narrow no-break, ideographic) at the ends of
// texts on purpose; only ASCII blanks and control characters around names and values go.
TEST(IniFile, KeepsUnicodeSpacesAtTheEndsOfValues) {
    IniFile ini;
    ini.SetText(QStringLiteral("[Info]\n"
                               "\tprefix \t= N\u00BA\u00A0\x01\n"
                               "colon=\u202F:\n"
                               "indent = \u3000\u3000Texto \n"));
    const std::vector<std::pair<QString, QString>> expected = {
        {"prefix", QStringLiteral("N\u00BA\u00A0")},
        {"colon", QStringLiteral("\u202F:")},
        {"indent", QStringLiteral("\u3000\u3000Texto")}};
    EXPECT_EQ(Pairs(ini.ReadSectionValues("Info")), expected);

    IniFile back;
    back.SetText(ini.Text());
    EXPECT_EQ(Pairs(back.ReadSectionValues("Info")), expected);
}

TEST(IniFile, NamesIgnoreCaseAndRepeatedSectionsMerge) {
    IniFile ini;
    ini.SetText("[Error]\nerrA=1\n[List]\nlisA=2\n[ERROR]\nERRA=3\nerrB=4\n");

    EXPECT_EQ(ini.Sections(), QStringList({"Error", "List"}));
    EXPECT_TRUE(ini.SectionExists("error"));
    // A name given twice keeps both lines, as written, in file order; lookups take the first.
    const std::vector<std::pair<QString, QString>> expected = {
        {"errA", "1"}, {"ERRA", "3"}, {"errB", "4"}};
    EXPECT_EQ(Pairs(ini.ReadSectionValues("eRrOr")), expected);
    EXPECT_EQ(ini.ReadString("error", "erra"), "1");
    EXPECT_EQ(ini.ReadString("error", "missing", "fallback"), "fallback");
    EXPECT_EQ(ini.ReadString("nowhere", "errA", "fallback"), "fallback");
    EXPECT_TRUE(ini.ReadSectionValues("nowhere").empty());
}

TEST(IniFile, WriteStringReplacesOrAppends) {
    IniFile ini;
    ini.WriteString("language", "name", "english");
    ini.WriteString("Error", "errNoFile", "File does not exist");
    ini.WriteString("error", "ERRNOFILE", "replaced");
    ini.WriteString("Info", "infNewLayer", "New Layer");

    EXPECT_EQ(ini.Text(), "[language]\nname=english\n\n"
                          "[Error]\nerrNoFile=replaced\n\n"
                          "[Info]\ninfNewLayer=New Layer\n\n");
    ini.Clear();
    EXPECT_TRUE(ini.Sections().isEmpty());
    EXPECT_EQ(ini.Text(), "");
}

TEST(IniFile, FileRoundTripKeepsUtf8AndWritesNoByteOrderMark) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("lang.ini");

    IniFile ini;
    ini.WriteString("Properties", "proNumLabs", QStringLiteral("N\u00BA etiquetas"));
    ini.WriteString("Dialogs", "diaFilterJson", "JSON file|*.json");
    ini.SaveToFile(path);

    const QByteArray bytes = test::ReadFileBytes(path);
    EXPECT_TRUE(bytes.startsWith("[Properties]\n"));
    EXPECT_TRUE(bytes.contains("proNumLabs=N\xC2\xBA etiquetas\n"));

    const IniFile back = IniFile::LoadFromFile(path);
    EXPECT_EQ(back.Text(), ini.Text());

    // Saving replaces the earlier content entirely.
    IniFile small;
    small.WriteString("Info", "infBoxLayer", "Box");
    small.SaveToFile(path);
    EXPECT_EQ(test::ReadFileBytes(path), QByteArray("[Info]\ninfBoxLayer=Box\n\n"));
}

TEST(IniFile, UnreadableOrUnwritableFilesThrow) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_THROW(IniFile::LoadFromFile(dir.filePath("missing.ini")), EIniFileError);
    EXPECT_THROW(IniFile::LoadFromFile(dir.path()), EIniFileError);

    IniFile ini;
    ini.WriteString("Info", "infBoxLayer", "Box");
    EXPECT_THROW(ini.SaveToFile(dir.filePath("no/such/folder/lang.ini")), EIniFileError);
}

TEST(IniFile, ManySectionsAndNamesStayFindable) {
    // Enough sections and names to make every container grow several times while parsing.
    QString text;
    for (int s = 0; s < 300; ++s) {
        text += QStringLiteral("[Section%1]\n").arg(s);
        for (int n = 0; n < 40; ++n)
            text += QStringLiteral("name%1=%2.%1\n").arg(n).arg(s);
    }
    IniFile ini;
    ini.SetText(text);
    ASSERT_EQ(ini.Sections().size(), 300);

    for (const int s : {0, 1, 150, 299}) {
        const QString section = QStringLiteral("SECTION%1").arg(s);
        EXPECT_EQ(ini.ReadSectionValues(section).size(), 40u);
        EXPECT_EQ(ini.ReadString(section, "NAME0"), QStringLiteral("%1.0").arg(s));
        EXPECT_EQ(ini.ReadString(section, "name39"), QStringLiteral("%1.39").arg(s));
        EXPECT_FALSE(ini.ValueExists(section, "name40"));
    }

    // Writes replace in place or append, in sections old and new.
    ini.WriteString("section7", "Name3", "changed");
    ini.WriteString("section7", "name40", "added");
    for (int s = 300; s < 600; ++s)
        ini.WriteString(QStringLiteral("Extra%1").arg(s), "only", QString::number(s));
    EXPECT_EQ(ini.ReadString("Section7", "name3"), "changed");
    EXPECT_EQ(ini.ReadSectionValues("Section7").back().Name, "name40");
    EXPECT_EQ(ini.ReadSectionValues("Section7").size(), 41u);
    EXPECT_EQ(ini.ReadString("extra599", "ONLY"), "599");
    EXPECT_EQ(ini.ReadString("Section299", "name1"), "299.1");
    EXPECT_EQ(ini.Sections().size(), 600);

    IniFile back;
    back.SetText(ini.Text());
    EXPECT_EQ(back.Text(), ini.Text());
}
