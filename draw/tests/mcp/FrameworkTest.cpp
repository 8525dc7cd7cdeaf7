// The routines every tool shares: colours, readers, item lookup, name tables, the AI reply
// routines and the file-access path routine.

#include "McpToolsFixture.h"
#include "core/document/items/Item.h"
#include "core/foundation/ItemKindList.h"
#include "draw/factory/Factory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

TJson Args(const char* aJson) {
    return ParseJson(QByteArray(aJson));
}

TEST(McpFramework, ParseColorArg) {
    const TAlphaColor def = 0x12345678u;
    const std::pair<const char*, TAlphaColor> cases[] = {
        {"#00ff00", 0xFF00FF00u},
        {" #8000FF00 ", 0x8000FF00u},
        {"green", def},
        {"", def},
        {"   ", def},
        {"#FFF", 0x00000FFFu},
        {"16711680", 0x00FF0000u},
        {"$80112233", 0x80112233u},
        {"0x11223344", 0x11223344u},
        {"#GG0000", def},
        {"#", def},
        {"#1122334455667788", 0x55667788u},
        {"#11223344556677889", def},
        {"-1", 0xFFFFFFFFu},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseColorArg(QString::fromUtf8(text), def), expected) << text;
    EXPECT_FALSE(TryParseColorArg(QStringLiteral("blue")).has_value());
    EXPECT_EQ(ColorToHex(0x80112233u), QStringLiteral("#112233"));
    EXPECT_EQ(ColorToHex(0xFFABCDEFu), QStringLiteral("#ABCDEF"));
}

TEST(McpFramework, ReadersKeepDefaultsAndRefuseWrongTypes) {
    const TJson a = Args(R"({"zero":0,"empty":"","text":"abc","num":"2.5","one":1,"t":true,
        "frac":0.1,"big":1e39,"int":"42","arr":[1,2],"null":null,"str":"x","f":3.0,"half":2.5})");
    EXPECT_EQ(ArgFloat(a, "zero", 5), 0.0f);
    EXPECT_EQ(ArgFloat(a, "missing", 5), 5.0f);
    EXPECT_EQ(ArgFloat(a, "null", 5), 5.0f);
    EXPECT_EQ(ArgFloat(a, "num", 5), 2.5f);
    EXPECT_EQ(ArgFloat(a, "frac", 5), 0.1f);
    EXPECT_EQ(Compact(JsonFromSingle(ArgFloat(a, "frac", 5))), "0.1");
    EXPECT_EQ(ArgStr(a, "empty", QStringLiteral("def")), QStringLiteral("def"));
    EXPECT_EQ(ArgStr(a, "text", QStringLiteral("def")), QStringLiteral("abc"));
    EXPECT_EQ(ArgInt(a, "int", -1), 42);
    EXPECT_EQ(ArgInt(a, "f", -1), 3);
    EXPECT_EQ(ArgInt(a, "missing", -1), -1);
    EXPECT_EQ(ArgInt64(a, "int", -1), 42);
    EXPECT_TRUE(ArgBool(a, "one", false));
    EXPECT_FALSE(ArgBool(a, "zero", true));
    EXPECT_TRUE(ArgBool(a, "t", false));
    EXPECT_TRUE(ArgBool(a, "missing", true));
    EXPECT_EQ(ArgArray(a, "str"), nullptr);
    ASSERT_NE(ArgArray(a, "arr"), nullptr);
    EXPECT_EQ(ArgArray(a, "arr")->size(), 2u);

    const std::pair<std::function<void()>, const char*> refusals[] = {
        {[&] { ArgFloat(a, "text", 0); }, R"(Argument "text" must be a number)"},
        {[&] { ArgFloat(a, "t", 0); }, R"(Argument "t" must be a number)"},
        {[&] { ArgFloat(a, "big", 0); },
         R"(Argument "big" must be a number within the 32-bit float range)"},
        {[&] { ArgInt(a, "half", 0); }, R"(Argument "half" must be an integer)"},
        {[&] { ArgInt(a, "big", 0); },
         R"(Argument "big" must be an integer between -2147483648 and 2147483647)"},
        {[&] { ArgStr(a, "one", {}); }, R"(Argument "one" must be a string)"},
        {[&] { ArgBool(a, "half", false); },
         R"(Argument "half" must be a Boolean (true or false))"},
        {[&] { ArgBool(a, "text", false); },
         R"(Argument "text" must be a Boolean (true or false))"},
    };
    for (const auto& [read, message] : refusals) {
        try {
            read();
            ADD_FAILURE() << "accepted: " << message;
        } catch (const EMCPToolArgument& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(message));
        }
    }
}

TEST(McpFramework, NameTablesBothWays) {
    EXPECT_EQ(UnitsFromName(QStringLiteral(" INCH ")), unINCH);
    EXPECT_EQ(UnitsFromName(QStringLiteral("km")), unMM);
    for (const QString& name : UnitsNames())
        EXPECT_EQ(UnitsName(UnitsFromName(name)), name);
    EXPECT_EQ(UnitsName(static_cast<TKVTUnits>(99)), QStringLiteral("mm"));
    for (const QString& name : EditorModeNames())
        EXPECT_EQ(EditorModeName(EditorModeFromName(name)), name);
    EXPECT_EQ(EditorModeFromName(QStringLiteral("Flow")), emFlowChart);
    EXPECT_EQ(EditorModeFromName(QStringLiteral("x")), emLabelling);
    EXPECT_EQ(EditorModeName(static_cast<TKVTEditorMode>(9)), QStringLiteral("labelling"));

    EXPECT_EQ(BarTypeFromName(QStringLiteral("code128")), btCODE128AUTO);
    EXPECT_EQ(BarTypeFromName(QStringLiteral("what")), btCODE128AUTO);
    EXPECT_EQ(BarTypeName(btCODE128AUTO), QStringLiteral("CODE128"));
    EXPECT_EQ(BarTypeName(btINTER_25), QStringLiteral("ITF"));
    EXPECT_EQ(BarTypeName(static_cast<TKVTBarType>(23)), QStringLiteral("UNKNOWN"));
    // Every readable symbology is written back under its own name.
    for (const QString& name : BarTypeNames())
        EXPECT_EQ(BarTypeName(BarTypeFromName(name.toLower())), name);

    const std::pair<const char*, TKVTFlowType> flows[] = {{"terminator", ftTerminator},
                                                          {"MultiDocument", ftMultiDocument},
                                                          {"end", ftEnd},
                                                          {"stop", ftEnd},
                                                          {"manualoperation", ftManualOperation},
                                                          {"other", ftProcess}};
    for (const auto& [n, v] : flows)
        EXPECT_EQ(FlowTypeFromName(QString::fromLatin1(n)), v) << n;
    EXPECT_EQ(LinkTypeFromName(QStringLiteral("round")), ltRoundCorner);
    EXPECT_EQ(LinkTypeFromName(QStringLiteral("zigzag")), ltDirLine);
    EXPECT_EQ(LineTypeFromName(QStringLiteral("DashDotDot")), ii22);
    EXPECT_EQ(LineTypeFromName(QStringLiteral("wavy")), iiSolid);
    EXPECT_EQ(TermTypeFromName(QStringLiteral("fillrhombus")), ttFillRhombus);
    EXPECT_EQ(TermTypeFromName(QStringLiteral("cross")), ttCross);
    EXPECT_EQ(TermTypeFromName(QStringLiteral("leftdia")), ttNone);
    EXPECT_EQ(TextPosFromName(QStringLiteral("middleremove")), tpMiddleRemove);
    EXPECT_EQ(TextPosFromName(QStringLiteral("vertical")), tpVert);
    EXPECT_EQ(TextPosFromName(QStringLiteral("x")), tpAbove);
    EXPECT_EQ(HorzAlignFromName(QStringLiteral("Justify")), haJustify);
    EXPECT_EQ(HorzAlignFromName(QStringLiteral("middle")), haCenter);
    EXPECT_EQ(VertAlignFromName(QStringLiteral("bottom")), vaBottom);
    EXPECT_EQ(VertAlignFromName(QStringLiteral("x")), vaCenter);
    EXPECT_EQ(SvgExportTypeFromName(QStringLiteral("factor_px")), svFactorPx);
    EXPECT_EQ(SvgExportTypeFromName(QStringLiteral("x")), svCurrentUnit);

    const std::pair<TKVTItemType, const char*> kinds[] = {
        {itArrowLine, "arrow_line"}, {itPara, "paragraph"},   {itDim, "dimension"},
        {itRichText, "richtext"},    {itPolyText, "unknown"}, {itRank, "unknown"},
        {itNutriScore, "unknown"},   {itPackage, "unknown"},  {itUndefined, "unknown"},
        {itQRCode, "qrcode"}};
    for (const auto& [kind, name] : kinds)
        EXPECT_EQ(ItemTypeName(kind), QString::fromLatin1(name));
}

// A kind added to the kinds' list is named by the word its entry gives, and by "unknown" again
// once its entry ends.
TEST(McpFramework, ItemTypeNameOfARegisteredKind) {
    const auto kind = static_cast<TKVTItemType>(kItemKindCount);
    {
        const TVLRItemKindRegistration entry(
            {.Kind = kind, .Name = u"Badge", .Points = 2, .McpName = "badge"});
        EXPECT_EQ(ItemTypeName(kind), QStringLiteral("badge"));
    }
    EXPECT_EQ(ItemTypeName(kind), QStringLiteral("unknown"));
}

TEST(McpFramework, FindItemArg) {
    TVLRShared doc;
    for (int i = 0; i < 5; ++i)
        TVLRFactory::AddBaseRectangle(doc, i * 1000, 0, 5000, 5000);
    const QString secondId = doc.GetItem(2)->ID();
    struct {
        std::string Args;
        int Found; // 1-based position, 0 for none
        const char* Error;
    } const cases[] = {
        {R"({"index":5,"id":")" + secondId.toStdString() + R"("})", 0,
         "Index 5 out of range (0..4)"},
        {R"({"index":4})", 5, ""},
        {R"({"index":-1,"id":")" + secondId.toLower().toStdString() + R"("})", 2, ""},
        {R"({"id":"nope"})", 0, R"(Item "nope" not found)"},
        {R"({})", 0, "Provide index or id parameter"},
    };
    for (const auto& c : cases) {
        TVLRBaseItem* item = nullptr;
        QString error;
        const bool found =
            FindItemArg(doc, ParseJson(QByteArray::fromStdString(c.Args)), item, error);
        EXPECT_EQ(found, c.Found > 0) << c.Args;
        EXPECT_EQ(item, c.Found > 0 ? doc.GetItem(c.Found) : nullptr) << c.Args;
        EXPECT_EQ(error, QString::fromUtf8(c.Error)) << c.Args;
    }
}

TEST(McpFramework, AiReplyRoutines) {
    EXPECT_EQ(ExtractJsonObjectText(QStringLiteral("Here: {\"a\":{\"b\":1}} and then {\"c\":2}")),
              QStringLiteral("{\"a\":{\"b\":1}}"));
    EXPECT_EQ(ExtractJsonObjectText(QStringLiteral("```json\n{\"a\":1}\n```\n{\"b\":2}")),
              QStringLiteral("{\"a\":1}\n```\n{\"b\":2}"));
    EXPECT_EQ(ExtractJsonObjectText(QStringLiteral("{\"a\":{")), QString());
    EXPECT_EQ(ExtractJsonObjectText(QStringLiteral("x {\"a\":{\"b\":1}")),
              QStringLiteral("{\"a\":{\"b\":1}"));
    EXPECT_EQ(ExtractJsonObjectText(QStringLiteral("no object } {")), QString());
    EXPECT_EQ(ExtractJsonObjectText(QStringLiteral("   ")), QString());

    EXPECT_EQ(
        NormalizeJsonText(QStringLiteral(" {\u201Ca\u201D:[1,],\u2018b\u2019:2,}\r\n{x:1, } ")),
        QStringLiteral("{\"a\":[1],'b':2}\r\n{x:1, }"));

    const std::pair<const char*, const char*> names[] = {{"Add-Line", "line"},
                                                         {"draw_rect", "rect"},
                                                         {"set_fill_color", "fillcolor"},
                                                         {"link point", "linkpoint"},
                                                         {"ADDCIRCLE", "circle"},
                                                         {"address", "ress"},
                                                         {"text", "text"}};
    for (const auto& [in, out] : names)
        EXPECT_EQ(NormalizeCommandName(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;

    EXPECT_FALSE(HasGeometryCommands(nullptr));
    const TJson none = Args(R"([1,"line",{"type":"fore_color"},{"type":"draw-nothing"}])");
    EXPECT_FALSE(HasGeometryCommands(&none));
    const TJson some = Args(R"([{"type":"fill"},{"type":"Add_Link-Point"}])");
    EXPECT_TRUE(HasGeometryCommands(&some));

    const std::pair<const char*, const char*> mimes[] = {
        {"a.JPG", "image/jpeg"},  {"a.jpeg", "image/jpeg"}, {"b.png", "image/png"},
        {"c.Gif", "image/gif"},   {"d.bmp", "image/bmp"},   {"e.webp", "image/webp"},
        {"f.TIFF", "image/jpeg"}, {"noext", "image/jpeg"}};
    for (const auto& [file, mime] : mimes)
        EXPECT_EQ(MimeTypeOfFile(QString::fromLatin1(file)), QString::fromLatin1(mime)) << file;

    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("five.bin")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("12345");
    f.close();
    EXPECT_EQ(FileSizeOf(f.fileName()), 5);
    EXPECT_THROW(FileSizeOf(dir.filePath(QStringLiteral("missing.bin"))), Exception);
}

// One routine decides every file tool's path: kinds of folder, relative names, links out of
// a folder, new folders, replacing files and size limits.
TEST(McpFramework, ToolPaths) {
    QTemporaryDir root;
    const QString base = QFileInfo(root.path()).canonicalFilePath();
    QDir(base).mkpath(QStringLiteral("read/images"));
    QDir(base).mkpath(QStringLiteral("write"));
    QDir(base).mkpath(QStringLiteral("outside"));
    const auto touch = [&](const QString& aName, const QByteArray& aBytes) {
        QFile f(base + QLatin1Char('/') + aName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aBytes);
    };
    touch(QStringLiteral("read/a.json"), "{}");
    touch(QStringLiteral("read/images/pic.png"), "png");
    touch(QStringLiteral("outside/secret.txt"), "secret");
    touch(QStringLiteral("write/old.json"), "{}");
    touch(QStringLiteral("read/big.bin"), QByteArray(100, 'x'));
    ASSERT_TRUE(QFile::link(base + QStringLiteral("/outside/secret.txt"),
                            base + QStringLiteral("/read/link.txt")));
    ASSERT_TRUE(QFile::link(base + QStringLiteral("/outside/none.txt"),
                            base + QStringLiteral("/write/dangling.txt")));

    TMCPToolSettings s;
    s.ReadFolders = {base + QStringLiteral("/read")};
    s.WriteFolders = {base + QStringLiteral("/write")};
    s.MaxReadBytes = 50;
    TVLRShared doc;
    doc.SetImageFolder(base + QStringLiteral("/read/images"));

    struct {
        const char* Name;
        TMCPFileAccess Access;
        bool Image;
        const char* Result; // relative to base, or the refusal text
        bool Refused;
    } const cases[] = {
        {"a.json", faRead, false, "/read/a.json", false},
        {"pic.png", faRead, true, "/read/images/pic.png", false},
        {"../outside/secret.txt", faRead, false,
         R"(File "../outside/secret.txt" lies outside the folders MCP tools may read)", true},
        {"link.txt", faRead, false,
         R"(File "link.txt" lies outside the folders MCP tools may read)", true},
        {"big.bin", faRead, false, R"(File "big.bin" is larger than 50 bytes)", true},
        {"missing.json", faRead, false, R"(File "missing.json" does not exist)", true},
        {"new/deep/out.json", faWrite, false, "/write/new/deep/out.json", false},
        {"old.json", faWrite, false, R"(File "old.json" exists and overwriting is not allowed)",
         true},
        {"old.json", faAppend, false, "/write/old.json", false},
        {"dangling.txt", faWrite, false,
         R"(File "dangling.txt" lies outside the folders MCP tools may write)", true},
        {"../read/x.json", faWrite, false,
         R"(File "../read/x.json" lies outside the folders MCP tools may write)", true},
        {"", faRead, false, "File name is empty", true},
    };
    for (const auto& c : cases) {
        try {
            const QString path =
                ResolveToolPath(s, doc, QString::fromUtf8(c.Name), c.Access, c.Image);
            EXPECT_FALSE(c.Refused) << c.Name << " gave " << path.toStdString();
            EXPECT_EQ(path, base + QString::fromUtf8(c.Result)) << c.Name;
        } catch (const EMCPToolArgument& e) {
            EXPECT_TRUE(c.Refused) << c.Name << ": " << e.Message().toStdString();
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.Result)) << c.Name;
        }
    }
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/write/new/deep")).isDir());
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/outside/none.txt")));

    // Without folders every file tool refuses; overwriting when allowed.
    EXPECT_THROW(ResolveToolPath(TMCPToolSettings(), doc, QStringLiteral("a.json"), faRead, false),
                 EMCPToolArgument);
    s.AllowOverwrite = true;
    EXPECT_EQ(ResolveToolPath(s, doc, QStringLiteral("old.json"), faWrite, false),
              base + QStringLiteral("/write/old.json"));

    // Folders: inside a read folder as they are, created only inside a write folder.
    EXPECT_EQ(ResolveToolFolder(s, base + QStringLiteral("/read/images")),
              base + QStringLiteral("/read/images"));
    EXPECT_EQ(ResolveToolFolder(s, QStringLiteral("made")), base + QStringLiteral("/write/made"));
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/write/made")).isDir());
    EXPECT_THROW(ResolveToolFolder(s, base + QStringLiteral("/read/newdir")), EMCPToolArgument);
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/read/newdir")));
    EXPECT_THROW(ResolveToolFolder(s, base + QStringLiteral("/outside")), EMCPToolArgument);
}

} // namespace
} // namespace kvt::test
