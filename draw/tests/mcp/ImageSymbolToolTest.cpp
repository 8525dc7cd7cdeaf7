// The symbol library from a picture, against a fake AI provider on 127.0.0.1 that answers each
// request from a queue and records what it was sent.

#include "McpToolsFixture.h"
#include "core/symbols/SymbolLibrary.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <atomic>
#include <deque>
#include <gtest/gtest.h>
#include <httplib.h>
#include <mutex>
#include <thread>

namespace kvt::test {
namespace {

class TFakeProvider {
public:
    TFakeProvider() {
        fServer.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(fLock);
            Bodies.push_back(req.body);
            Headers.push_back(req.headers);
            std::pair<int, std::string> reply{200, R"({"content":[]})"};
            if (!Replies.empty()) {
                reply = Replies.front();
                Replies.pop_front();
            }
            res.status = reply.first;
            res.set_content(reply.second, "application/json");
        });
        Port = fServer.bind_to_any_port("127.0.0.1");
        fThread = std::thread([this] { fServer.listen_after_bind(); });
        while (!fServer.is_running())
            std::this_thread::yield();
    }
    ~TFakeProvider() {
        fServer.stop();
        fThread.join();
    }
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1").arg(Port); }
    // An Anthropic reply whose text is aText.
    void Answer(const std::string& aText) {
        TJson reply = {{"content", TJson::array({{{"type", "text"}, {"text", aText}}})},
                       {"stop_reason", "end_turn"}};
        Replies.emplace_back(200, reply.dump());
    }
    // The prompt and the image source of request aIndex.
    QString Prompt(size_t aIndex) const {
        const TJson body = TJson::parse(Bodies.at(aIndex));
        for (const TJson& c : body["messages"][0]["content"])
            if (c["type"] == "text") return JsonToQString(c["text"]);
        return QString();
    }
    TJson Image(size_t aIndex) const {
        const TJson body = TJson::parse(Bodies.at(aIndex));
        for (const TJson& c : body["messages"][0]["content"])
            if (c["type"] == "image") return c["source"];
        return TJson();
    }

    int Port = 0;
    std::deque<std::pair<int, std::string>> Replies;
    std::vector<std::string> Bodies;
    std::vector<httplib::Headers> Headers;

private:
    std::mutex fLock;
    httplib::Server fServer;
    std::thread fThread;
};

const QString kKey = QStringLiteral("sk-T3-SECRET-42");

struct TImageTool {
    TImageTool() {
        TMCPToolSettings s;
        s.ReadFolders = {Dir.path()};
        s.WriteFolders = {Dir.path()};
        s.AllowOverwrite = true;
        s.AIBaseUrls = {Fake.Url()};
        SetMCPToolSettings(*f.Server, s);
        f.Server->SetAIApiKey(kKey);
        f.Server->SetAIModel(QStringLiteral("m1"));
        f.Server->OnLog = [this](QObject*, const QString& aLine) { Log << aLine; };
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QBuffer buffer(&Png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        QFile file(Dir.filePath(QStringLiteral("legend.png")));
        file.open(QIODevice::WriteOnly);
        file.write(Png);
    }
    ~TImageTool() { f.Server->OnLog = nullptr; }
    TJson Call(TJson aArgs) {
        return f.Call(QStringLiteral("create_symbol_library_from_image"), aArgs);
    }
    QString Path(const char* aName) const { return Dir.filePath(QString::fromLatin1(aName)); }

    QStringList Log;
    QByteArray Png;
    QTemporaryDir Dir;
    TFakeProvider Fake;
    TToolsFixture f;
};

const char* kFourSymbols = R"({"symbols":[
 {"name":" Fan ","category":"HVAC","units":"cm","insert_x":1,"commands":[{"type":"circle","r":2}]},
 {"name":"NoCommands","commands":[]},
 {"commands":[{"type":"line","x1":0,"y1":0,"x2":1,"y2":1}]},
 {"name":"","note":"n","commands":[{"type":"rect","w":2,"h":1},{"type":"text","x":0,"text":"V"}]}
]})";

TEST(McpImageSymbolTool, PromptAttemptsAndRawExcerpt) {
    TImageTool t;
    const std::string junk =
        "{\"symbols\":[" + std::string(300, 'x') + "é" + std::string(300, 'y') + "}";
    for (int i = 0; i < 3; ++i)
        t.Fake.Answer(junk);
    const TJson r = t.Call({{"image_base64", t.Png.toBase64().toStdString()},
                            {"image_media_type", "image/png"},
                            {"output_filename", "lib.lyp"}});
    EXPECT_TRUE(F::IsError(r));
    ASSERT_EQ(t.Fake.Bodies.size(), 3u);
    const QString base = QStringLiteral(
        "Analyze the attached image and create a symbol library specification for Vellora.\r\n"
        "Return ONLY compact valid JSON with this exact root object: {\"symbols\":[...]}. No "
        "markdown, no comments, no prose.\r\n"
        "Each symbol item must contain: "
        "{\"name\":\"...\",\"category\":\"...\",\"note\":\"...\",\"units\":\"mm\",\"insert_x\":0,"
        "\"insert_y\":0,\"commands\":[...]}\r\n"
        "Use only these geometry command types: line, circle, ellipse, rectangle, arc, polygon, "
        "polyline, bezier, text, link_point.\r\n"
        "Use style/font command types when needed: strokeColor, fillColor, fill, strokeWidth, "
        "lineType, fontName, fontHeight, textColor, fontBold.\r\n"
        "Represent one reusable symbol per distinct icon visible in the image. Keep symbols clean "
        "and simple. Avoid duplicates.\r\n"
        "Coordinates must be relative to the insertion point. Prefer mm units. Use centered "
        "insertion points when possible.\r\n"
        "Use the smallest possible number of commands per symbol.\r\n"
        "Source image: attached image\r\n");
    EXPECT_EQ(t.Fake.Prompt(0), base + QStringLiteral("Limit the result to at most 12 symbols."));
    EXPECT_TRUE(t.Fake.Prompt(1).endsWith(QStringLiteral("at most 6 symbols.")));
    EXPECT_TRUE(t.Fake.Prompt(2).endsWith(QStringLiteral("at most 3 symbols.")));
    // 400 characters, the é counting as one.
    const QString excerpt = QString::fromUtf8(junk).left(400);
    EXPECT_EQ(F::Text(r), QStringLiteral("Failed to parse AI JSON response for the symbol "
                                         "library. The response appears truncated or invalid. "
                                         "Raw excerpt: ") +
                              excerpt);
    EXPECT_EQ(t.Fake.Image(0)["media_type"], "image/png");
    EXPECT_FALSE(QFileInfo::exists(t.Path("lib.lyp")));

    // The file's name, the category and the instructions, each on a line of its own.
    t.Fake.Answer(kFourSymbols);
    t.Call({{"image_filename", "legend.png"},
            {"output_filename", "lib.lyp"},
            {"category", "Plant"},
            {"instructions", "Only fans"},
            {"max_symbols", 1}});
    EXPECT_TRUE(t.Fake.Prompt(3).endsWith(
        QStringLiteral("Source image: legend.png\r\nLimit the result to at most 1 symbols.\r\n"
                       "Default category: Plant\r\nExtra instructions: Only fans")));

    // The key goes only to the provider.
    EXPECT_EQ(t.Fake.Headers[0].find("x-api-key")->second, kKey.toStdString());
    for (const QString& line : t.Log)
        EXPECT_FALSE(line.contains(kKey)) << line.toStdString();
}

TEST(McpImageSymbolTool, SavesWhatWasBuiltAndSkipsTheRest) {
    TImageTool t;
    // One symbol with an odd point list: a builder error that skips only that symbol.
    std::string reply = kFourSymbols;
    reply.insert(reply.size() - 2,
                 R"(,{"name":"Odd","commands":[{"type":"polygon","points":[0,0,1,1,2]}]})");
    t.Fake.Answer("```json\n" + reply + "\n```");
    const TJson r = t.Call({{"image_filename", "legend.png"},
                            {"image_base64", "ignored"},
                            {"image_media_type", "image/gif"},
                            {"output_filename", "out/new/lib.lyp"},
                            {"category", "Plant"}});
    EXPECT_EQ(F::Text(r), QStringLiteral("Symbol library created from image: 3 symbols saved to "
                                         "out/new/lib.lyp (2 skipped)"));
    EXPECT_FALSE(F::IsError(r));
    // The file won; its own bytes name the type.
    EXPECT_EQ(t.Fake.Image(0)["media_type"], "image/png");
    EXPECT_EQ(JsonToQString(t.Fake.Image(0)["data"]), QString::fromLatin1(t.Png.toBase64()));

    TVLRLibrary lib;
    lib.LoadFromFile(t.Path("out/new/lib.lyp"), QStringLiteral("*"));
    ASSERT_EQ(lib.NumSymbols(), 3);
    EXPECT_EQ(lib.Symbol(1)->Name(), QStringLiteral("Fan"));
    EXPECT_EQ(lib.Symbol(2)->Name(), QStringLiteral("symbol_2"));
    EXPECT_EQ(lib.Symbol(3)->Name(), QStringLiteral("symbol_3"));
    EXPECT_EQ(lib.Symbol(1)->Category(), QStringLiteral("HVAC"));
    EXPECT_EQ(lib.Symbol(2)->Category(), QStringLiteral("Plant"));

    // Saving stops once max_symbols are saved; what follows is not counted.
    t.Fake.Answer(kFourSymbols);
    EXPECT_EQ(F::Text(t.Call({{"image_filename", "legend.png"},
                              {"output_filename", "two.lyp"},
                              {"max_symbols", 2}})),
              QStringLiteral("Symbol library created from image: 2 symbols saved to two.lyp (1 "
                             "skipped)"));
    // max_symbols 0, or more than a reply may hold: refused before the provider is asked.
    const size_t asked = t.Fake.Bodies.size();
    for (const int count : {0, 201})
        EXPECT_EQ(F::Text(t.Call({{"image_filename", "legend.png"},
                                  {"output_filename", "none.lyp"},
                                  {"max_symbols", count}})),
                  QStringLiteral("Argument \"max_symbols\" must be an integer between 1 and 200"));
    EXPECT_EQ(t.Fake.Bodies.size(), asked);
    // A reply that describes more than the limits is refused whole, and nothing is written.
    TJson many = {{"symbols", TJson::array()}};
    for (int i = 0; i < 201; ++i)
        many["symbols"].push_back({{"name", "s"}, {"commands", {{{"type", "circle"}, {"r", 1}}}}});
    TJson long_ = {{"symbols", TJson::array({{{"name", "big"}, {"commands", TJson::array()}}})}};
    for (int i = 0; i < 5001; ++i)
        long_["symbols"][0]["commands"].push_back({{"type", "line"}, {"x2", i}});
    const struct {
        TJson Reply;
        const char* Error;
    } over[] = {
        {many, "AI returned 201 symbols; at most 200 are taken."},
        {long_, "AI returned a symbol of 5001 commands; at most 5000 are taken."},
    };
    for (const auto& o : over) {
        t.Fake.Answer(o.Reply.dump());
        const TJson r = t.Call({{"image_filename", "legend.png"}, {"output_filename", "over.lyp"}});
        EXPECT_TRUE(F::IsError(r));
        EXPECT_EQ(F::Text(r), QString::fromUtf8(o.Error));
        EXPECT_FALSE(QFileInfo::exists(t.Path("over.lyp")));
    }
    // Nor is the folder the library would have gone to made.
    t.Fake.Answer(many.dump());
    EXPECT_TRUE(F::IsError(
        t.Call({{"image_filename", "legend.png"}, {"output_filename", "refused/over.lyp"}})));
    EXPECT_FALSE(QFileInfo::exists(t.Path("refused")));
}

TEST(McpImageSymbolTool, RepliesThatStillParse) {
    TImageTool t;
    const std::string typographic =
        "Here: {\xE2\x80\x9Csymbols\xE2\x80\x9D:[{\xE2\x80\x9Cname\xE2\x80\x9D:\xE2\x80\x9C"
        "A\xE2\x80\x9D,\xE2\x80\x9C"
        "commands\xE2\x80\x9D:[{\xE2\x80\x9Ctype\xE2\x80\x9D:"
        "\xE2\x80\x9C"
        "circle\xE2\x80\x9D}]}]} done";
    const char* trailing = R"({"symbols":[{"name":"B","commands":[{"type":"line","x2":1,},],},]})";
    for (const std::string& text : {typographic, std::string(trailing)}) {
        SCOPED_TRACE(text);
        t.Fake.Answer(text);
        const TJson r = t.Call({{"image_filename", "legend.png"}, {"output_filename", "p.lyp"}});
        EXPECT_EQ(F::Text(r),
                  QStringLiteral("Symbol library created from image: 1 symbols saved to p.lyp"));
    }
    // A reply that parses on the second attempt: one retry, no more.
    t.Fake.Bodies.clear();
    t.Fake.Answer("no json at all");
    t.Fake.Answer(trailing);
    EXPECT_FALSE(
        F::IsError(t.Call({{"image_filename", "legend.png"}, {"output_filename", "q.lyp"}})));
    EXPECT_EQ(t.Fake.Bodies.size(), 2u);
    // A failed request ends the tool at once.
    t.Fake.Bodies.clear();
    t.Fake.Replies.emplace_back(500, R"({"error":{"message":"overloaded"}})");
    const TJson failed = t.Call({{"image_filename", "legend.png"}, {"output_filename", "r.lyp"}});
    EXPECT_TRUE(F::IsError(failed));
    EXPECT_TRUE(F::Text(failed).startsWith(QStringLiteral("AI request failed: ")))
        << F::Text(failed).toStdString();
    EXPECT_EQ(t.Fake.Bodies.size(), 1u);
    t.Fake.Answer(R"({"symbols":[]})");
    EXPECT_EQ(F::Text(t.Call({{"image_filename", "legend.png"}, {"output_filename", "s.lyp"}})),
              QStringLiteral("AI returned no symbols to save."));
}

TEST(McpImageSymbolTool, RefusalsInStepOrder) {
    TImageTool t;
    QFile text(t.Path("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("plain text, not a picture");
    text.close();
    const std::string png64 = t.Png.toBase64().toStdString();
    const struct {
        TJson Args;
        const char* Text;
    } cases[] = {
        {{{"output_filename", "a.lyp"}},
         "Provide image_filename or image_base64 + image_media_type."},
        {{{"image_filename", "legend.png"}}, "Argument \"output_filename\" is required"},
        {{{"image_filename", "legend.png"}, {"output_filename", ""}},
         "output_filename is required"},
        {{{"image_filename", "gone.png"}, {"output_filename", "a.lyp"}},
         "Image file not found: gone.png"},
        {{{"image_base64", "  "}, {"output_filename", "a.lyp"}}, "image_base64 is empty."},
        {{{"image_base64", std::string(28000000, 'A')}, {"output_filename", "a.lyp"}},
         "Decoded image exceeds the configured limit of 20971520 bytes."},
        {{{"image_base64", png64}, {"output_filename", "a.lyp"}},
         "image_media_type is required when using image_base64."},
        {{{"image_filename", "notes.png"}, {"output_filename", "a.lyp"}},
         "The image is not a PNG, JPEG, GIF, BMP or WebP picture."},
        {{{"image_base64", "cGxhaW4gdGV4dA=="},
          {"image_media_type", "image/png"},
          {"output_filename", "a.lyp"}},
         "The image is not a PNG, JPEG, GIF, BMP or WebP picture."},
    };
    for (const auto& c : cases) {
        const TJson r = t.Call(c.Args);
        EXPECT_TRUE(F::IsError(r));
        EXPECT_EQ(F::Text(r), QString::fromUtf8(c.Text)) << c.Text;
    }
    // A file outside the open folders is never read, let alone sent.
    EXPECT_TRUE(
        F::IsError(t.Call({{"image_filename", "/etc/hostname"}, {"output_filename", "a.lyp"}})));
    t.f.Server->SetMaxAIImageBytes(10);
    EXPECT_EQ(F::Text(t.Call({{"image_filename", "legend.png"}, {"output_filename", "a.lyp"}})),
              QStringLiteral("Image exceeds the configured limit of 10 bytes."));
    t.f.Server->SetAIApiKey(QStringLiteral("  "));
    EXPECT_EQ(F::Text(t.Call({{"output_filename", "a.lyp"}})),
              QStringLiteral("AI API key is not configured on the MCP server."));
    EXPECT_TRUE(t.Fake.Bodies.empty());

    TJson args = TJson::object();
    TMCPToolCallContext detached{QPointer<TVLRMCPServer>(), *t.f.Doc, args};
    EXPECT_EQ(F::Text(mcptools::CreateSymbolLibraryFromImage(detached)),
              QStringLiteral("MCP server context is not available for AI symbol extraction."));
}

} // namespace
} // namespace kvt::test
