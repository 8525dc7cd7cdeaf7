// The diagram, export and file tools: real decoders judge what they write (xmllint,
// rsvg-convert, PIL, pdfinfo, python's json), and every file name passes the path routine.

#include "McpToolsFixture.h"
#include "core/document/items/Item.h"
#include "core/document/items/Layer.h"
#include "core/document/settings/Measure.h"
#include "core/tests/svg_common/SvgCheck.h"
#include "draw/factory/Factory.h"
#include "draw/tests/common/DrawTesting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

// A document with a few items and one folder open to the tools for reading and writing.
struct TFiles {
    TFiles() {
        TMCPToolSettings s;
        s.ReadFolders = {Dir.path()};
        s.WriteFolders = {Dir.path()};
        s.AllowOverwrite = true;
        SetMCPToolSettings(*f.Server, s);
    }
    void Seed() {
        TVLRFactory::AddBaseRectangle(*f.Doc, 10000, 10000, 30000, 20000)->SetID("box");
        TVLRFactory::AddBaseCircle(*f.Doc, 50000, 30000, 8000)->SetID("ring");
        TVLRFactory::AddBaseLine(*f.Doc, 0, 0, 40000, 40000)->SetID("diag");
    }
    QString Path(const QString& aName) const { return Dir.filePath(aName); }
    QByteArray Read(const QString& aName) const {
        QFile file(Path(aName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    TJson Call(const char* aTool, const TJson& aArgs) {
        return f.Call(QString::fromLatin1(aTool), aArgs);
    }
    QTemporaryDir Dir;
    TToolsFixture f;
};

// Runs a Python snippet on aInput; its output, or a failure.
::testing::AssertionResult Python(const QString& aCode, const QStringList& aArgs,
                                  QByteArray& aOutput) {
    const QString python = PythonWithPil();
    if (python.isEmpty()) return ::testing::AssertionFailure() << "no python3 with PIL";
    return RunProgram(python, QStringList{QStringLiteral("-c"), aCode} + aArgs, aOutput);
}

TEST(McpFileTools, LoadDiagramReadsTheLanguageAskedAndReportsDiagnostics) {
    TFiles t;
    const char* plantUml = "@startuml\nAlice -> Bob : hi\n@enduml";
    const auto codes = [](const TJson& r) {
        QStringList list;
        for (const TJson& d : r["structuredContent"]["diagnostics"])
            list << JsonString(d, "code");
        return list.join(u' ');
    };
    // Capitals and blanks around the word still choose Mermaid; "auto" detects the language; a
    // word outside the list is refused.
    for (const char* word : {"MERMAID", " mermaid "})
        EXPECT_TRUE(codes(t.Call("load_diagram", {{"code", plantUml}, {"format", word}}))
                        .contains(QStringLiteral("MERMAID_")))
            << word;
    const TJson detected = t.Call("load_diagram", {{"code", plantUml}, {"format", "auto"}});
    EXPECT_FALSE(codes(detected).contains(QStringLiteral("MERMAID_")));
    EXPECT_FALSE(F::IsError(detected)) << F::Text(detected).toStdString();
    EXPECT_EQ(F::Text(t.Call("load_diagram", {{"code", plantUml}, {"format", "dot"}})),
              QStringLiteral("Argument \"format\" must be one of auto, mermaid, plantuml"));

    // A warning: loaded, with the entry's members in order and its source.
    const TJson warned = t.Call("load_diagram", {{"code", "graph TD\nA-->B\nA"}});
    ASSERT_FALSE(F::IsError(warned)) << F::Text(warned).toStdString();
    const int32_t items = t.f.Doc->ItemsCount();
    EXPECT_GT(items, 0);
    EXPECT_EQ(F::Text(warned),
              QStringLiteral("Diagram loaded. %1 items created; 1 diagnostics.").arg(items));
    EXPECT_EQ(
        Compact(warned["structuredContent"]),
        R"({"loaded":true,"items_created":)" + std::to_string(items) +
            R"(,"diagnostics":[{"severity":"warning","line":3,"code":"MERMAID_UNRECOGNIZED_LINE","message":"The line was not recognized and was ignored.","source":"A"}]})");

    // Strict: the parser's message, the drawing as it was.
    const std::string before = Compact(t.f.Doc->GetJson());
    const TJson strict = t.Call("load_diagram", {{"code", "graph TD\nC-->D\nC"}, {"strict", true}});
    EXPECT_TRUE(F::IsError(strict));
    EXPECT_EQ(F::Text(strict), QStringLiteral("MERMAID_UNRECOGNIZED_LINE at line 3: The line was "
                                              "not recognized and was ignored."));
    EXPECT_EQ(t.f.Doc->ItemsCount(), items);
    EXPECT_EQ(Compact(t.f.Doc->GetJson()), before);

    // Nothing renderable: an error diagnostic without source writes no source member.
    const TJson empty = t.Call("load_diagram", {{"code", "%% only a comment"}});
    EXPECT_TRUE(F::IsError(empty));
    EXPECT_EQ(F::Text(empty), QStringLiteral("Could not parse the diagram text"));
    const TJson& diagnostics = empty["structuredContent"]["diagnostics"];
    ASSERT_FALSE(diagnostics.empty());
    EXPECT_EQ(
        Compact(diagnostics.back()),
        R"({"severity":"error","line":0,"code":"DIAGRAM_EMPTY_RESULT","message":"The diagram did not produce any renderable element."})");

    EXPECT_EQ(F::Text(t.Call("load_diagram", TJson::object())),
              QStringLiteral("Argument \"code\" is required"));
    EXPECT_EQ(F::Text(t.Call("load_diagram", {{"code", ""}})),
              QStringLiteral("code parameter is required with the diagram source text"));
}

// A diagram larger than one call draws is refused with its count, before the drawing changes;
// the bound is the one the description states.
TEST(McpFileTools, LoadDiagramRefusesDiagramsBeyondItsBound) {
    TFiles t;
    t.Seed();
    const auto chain = [](int aEdges) {
        std::string text = "flowchart TD\n";
        for (int i = 0; i < aEdges; ++i)
            text += "N" + std::to_string(i) + "-->N" + std::to_string(i + 1) + "\n";
        return text;
    };
    const std::string before = Compact(t.f.Doc->GetJson());
    // 1500 links join 1501 nodes: 3001 elements.
    const TJson refused = t.Call("load_diagram", {{"code", chain(1500)}});
    EXPECT_TRUE(F::IsError(refused));
    EXPECT_EQ(F::Text(refused), QStringLiteral("The diagram has 3001 nodes and links; at most "
                                               "3000 are drawn in one call"));
    EXPECT_EQ(Compact(t.f.Doc->GetJson()), before);
    const TJson loaded = t.Call("load_diagram", {{"code", chain(1499)}});
    EXPECT_FALSE(F::IsError(loaded)) << Text(loaded);
    for (const TMCPToolDef& tool : t.f.Server->Tools())
        if (tool.Name == QLatin1String("load_diagram")) {
            EXPECT_TRUE(tool.Description.contains(
                QStringLiteral("At most %1 nodes and links").arg(MCPMaxDiagramElements)));
            // Its text is read off the user-interface thread, before the document is touched.
            ASSERT_TRUE(tool.Prepare);
            const std::string unprepared = Compact(t.f.Doc->GetJson());
            const TMCPToolApply apply = tool.Prepare(TJson{{"code", chain(3)}}, {});
            ASSERT_TRUE(apply);
            EXPECT_EQ(Compact(t.f.Doc->GetJson()), unprepared);
            const TJson r = apply(t.f.Doc.get());
            EXPECT_FALSE(F::IsError(r)) << Text(r);
            EXPECT_EQ(r["structuredContent"]["items_created"], t.f.Doc->ItemsCount());
        }
}

TEST(McpFileTools, LoadGanttTexts) {
    TFiles t;
    const TJson r = t.Call("load_gantt", {{"code", "gantt\ntitle Plan\nsection A\nTask one :a1, "
                                                   "2024-01-01, 3d\nTask two :after a1, 2d"}});
    ASSERT_FALSE(F::IsError(r)) << F::Text(r).toStdString();
    EXPECT_EQ(F::Text(r),
              QStringLiteral("Gantt chart loaded. %1 items created.").arg(t.f.Doc->ItemsCount()));
    EXPECT_EQ(F::Text(t.Call("load_gantt", {{"code", ""}})),
              QStringLiteral("code parameter is required with Gantt chart data"));
    const TJson bad = t.Call("load_gantt", {{"code", "nothing of a chart"}});
    EXPECT_TRUE(F::IsError(bad));
    EXPECT_EQ(F::Text(bad), QStringLiteral("Failed to parse Gantt data"));
}

TEST(McpFileTools, ExportSvgPassesXmllintAndRsvg) {
    TFiles t;
    t.Seed();
    // A hidden layer's item stays out.
    TVLRLayer* hidden = t.f.Doc->AddLayer();
    hidden->SetOptions(TKVLayerOpts{lopExport});
    TVLRBaseItem* ghost = TVLRFactory::AddBaseRectangle(*t.f.Doc, 1000, 1000, 2000, 2000);
    ghost->SetLayer(hidden);
    ghost->SetID("ghost");

    const TJson inline_ = t.Call("export_svg", TJson::object());
    ASSERT_FALSE(F::IsError(inline_));
    ASSERT_EQ(inline_["content"].size(), 1u);
    const QByteArray svg = F::Text(inline_).toUtf8();
    EXPECT_TRUE(svg.startsWith("<?xml")) << svg.left(200).toStdString();
    EXPECT_EQ(XmlLintErrors(svg), QString());
    EXPECT_TRUE(svg.contains("id=\"box\"") && svg.contains("id=\"ring\""));
    EXPECT_FALSE(svg.contains("ghost"));
    const TVLRMeasure& m = *t.f.Doc->Measure();
    EXPECT_TRUE(svg.contains(
        QStringLiteral("width=\"%1mm\"").arg(m.GetSize(mtPaperWidth, false) / 1000.0).toUtf8()))
        << svg.left(400).toStdString();
    QString error;
    const QImage image = RenderSvg(svg, 4.0, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    // The rectangle's left edge at x = 10 mm, from y = 10 to 30 mm; nothing left of it.
    const auto inked = [&](int x0, int x1, int y) {
        for (int x = x0; x <= x1; ++x)
            if (Painted(image, x, y)) return true;
        return false;
    };
    EXPECT_TRUE(inked(38, 42, 80));
    EXPECT_FALSE(inked(10, 30, 80));

    const TJson written = t.Call("export_svg", {{"filename", "out/draw.svg"},
                                                {"export_type", "factor"},
                                                {"factor", 2.5},
                                                {"with_ids", false}});
    EXPECT_EQ(F::Text(written),
              QStringLiteral("SVG exported to: out/draw.svg (type=factor, factor=2.5)"));
    const QByteArray file = t.Read(QStringLiteral("out/draw.svg"));
    EXPECT_EQ(XmlLintErrors(file), QString());
    EXPECT_FALSE(file.contains(" id=\""));
    EXPECT_FALSE(RenderSvg(file, 1.0, &error).isNull()) << error.toStdString();

    // Outside the open folder nothing is written.
    const TJson outside = t.Call("export_svg", {{"filename", "/tmp/../tmp/t3-escape.svg"}});
    EXPECT_TRUE(F::IsError(outside));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/t3-escape.svg")));
}

// A drawing larger than export_svg writes in one call is refused with its count, before any
// file is made; the bound is the one the description states, and a diagram of the most that
// load_diagram draws is within it.
TEST(McpFileTools, ExportSvgRefusesDrawingsBeyondItsBound) {
    TFiles t;
    std::string chain = "flowchart TD\n";
    for (int i = 0; i < 1499; ++i)
        chain += "N" + std::to_string(i) + "-->N" + std::to_string(i + 1) + "\n";
    ASSERT_FALSE(F::IsError(t.Call("load_diagram", {{"code", chain}})));
    ASSERT_LE(t.f.Doc->ItemsCount(), MCPMaxSvgItems);
    EXPECT_FALSE(F::IsError(t.Call("export_svg", {{"filename", "diagram.svg"}})));

    while (t.f.Doc->ItemsCount() <= MCPMaxSvgItems)
        TVLRFactory::AddBaseRectangle(*t.f.Doc, 0, 0, 1000, 1000);
    const TJson refused = t.Call("export_svg", {{"filename", "big.svg"}});
    EXPECT_TRUE(F::IsError(refused));
    EXPECT_EQ(F::Text(refused), QStringLiteral("The drawing has %1 items; at most 4000 are "
                                               "exported as SVG in one call")
                                    .arg(MCPMaxSvgItems + 1));
    EXPECT_FALSE(QFileInfo::exists(t.Path(QStringLiteral("big.svg"))));
    for (const TMCPToolDef& tool : t.f.Server->Tools())
        if (tool.Name == QLatin1String("export_svg"))
            EXPECT_TRUE(tool.Description.contains(
                QStringLiteral("more than %1 items is refused").arg(MCPMaxSvgItems)));
}

TEST(McpFileTools, RenderPreviewIsOneUnbrokenPngAndLeavesNoFile) {
    TFiles t;
    t.Seed();
    QTemporaryDir temp;
    const QByteArray savedTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toUtf8());
    const TJson r = t.Call("render_preview", {{"scale", -2}});
    ASSERT_FALSE(F::IsError(r)) << F::Text(r).toStdString();
    const TJson& content = r["content"];
    ASSERT_EQ(content.size(), 1u);
    EXPECT_EQ(JsonString(content[0], "type"), QStringLiteral("image"));
    EXPECT_EQ(JsonString(content[0], "mimeType"), QStringLiteral("image/png"));
    const std::string data = content[0]["data"].get<std::string>();
    EXPECT_EQ(data.find_first_of("\r\n"), std::string::npos);
    const TJson& s = r["structuredContent"];
    EXPECT_EQ(s["format"], "png");
    EXPECT_EQ(s["scale"].get<double>(), 1.0);
    EXPECT_EQ(s["item_count"], 3);
    QFile b64(temp.filePath(QStringLiteral("check.b64")));
    ASSERT_TRUE(b64.open(QIODevice::WriteOnly));
    b64.write(QByteArray::fromStdString(data));
    b64.close();
    QByteArray out;
    ASSERT_TRUE(
        Python(QStringLiteral("import sys, base64, io\nfrom PIL import Image\n"
                              "raw = base64.b64decode(open(sys.argv[1]).read(), validate=True)\n"
                              "im = Image.open(io.BytesIO(raw))\n"
                              "print(im.format, im.size[0], im.size[1], len(raw))"),
               {b64.fileName()}, out));
    b64.remove();
    const TVLRMeasure& m = *t.f.Doc->Measure();
    const auto px = [](int32_t um) { return std::nearbyint(um * 96 / 25400.0); };
    EXPECT_EQ(QString::fromUtf8(out).trimmed(), QStringLiteral("PNG %1 %2 %3")
                                                    .arg(px(m.GetSize(mtPaperWidth, false)))
                                                    .arg(px(m.GetSize(mtPaperHeight, false)))
                                                    .arg(s["byte_size"].get<int64_t>()));
    EXPECT_TRUE(QDir(temp.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));

    // A failed export (a side beyond what the export draws) reports and leaves nothing either.
    t.f.Doc->Measure()->SetBasePaperWidth(900000);
    t.f.Doc->Measure()->SetBasePaperHeight(300000);
    const TJson failed = t.Call("render_preview", {{"scale", 5}});
    EXPECT_TRUE(F::IsError(failed));
    EXPECT_EQ(F::Text(failed), QStringLiteral("Could not render the drawing preview."));
    EXPECT_TRUE(QDir(temp.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));

    // Above 100 million pixels nothing is drawn at all.
    t.f.Doc->Measure()->SetBasePaperWidth(1189000);
    t.f.Doc->Measure()->SetBasePaperHeight(841000);
    const TJson huge = t.Call("render_preview", {{"scale", 4}});
    EXPECT_TRUE(F::IsError(huge));
    EXPECT_TRUE(F::Text(huge).startsWith(QStringLiteral("The preview would be ")));
    qputenv("TMPDIR", savedTmp);
}

TEST(McpFileTools, PreviewAndSvgOfALoadedDiagram) {
    TFiles t;
    ASSERT_FALSE(F::IsError(t.Call(
        "load_diagram",
        {{"code", "graph TD\nStart([Start]) --> Check{Stock?}\nCheck -->|yes| Ship[Ship order]\n"
                  "Check -->|no| Order[Order parts]\nOrder --> Ship\nShip --> Done([Done])"}})));
    const TJson preview = t.Call("render_preview", {{"scale", 1.5}});
    ASSERT_FALSE(F::IsError(preview));
    const QImage png = QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(
                                            preview["content"][0]["data"].get<std::string>())),
                                        "PNG");
    ASSERT_FALSE(png.isNull());
    const QImage grey = png.convertToFormat(QImage::Format_Grayscale8);
    int inked = 0;
    for (int y = 0; y < grey.height(); y += 2)
        for (int x = 0; x < grey.width(); x += 2)
            inked += Painted(grey, x, y) ? 1 : 0;
    EXPECT_GT(inked, 200);
    const QByteArray svg = F::Text(t.Call("export_svg", TJson::object())).toUtf8();
    QString error;
    const QImage drawn = RenderSvg(svg, 4.0, &error);
    ASSERT_FALSE(drawn.isNull()) << error.toStdString();
    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
    png.save(QStringLiteral(VELLORA_SCREENSHOTS "/mcp-render-preview.png"));
    drawn.save(QStringLiteral(VELLORA_SCREENSHOTS "/mcp-export-svg.png"));
}

// A diagram loaded into a document set up as a sheet of small labels is taller than one label:
// the preview shows all of it, not only what falls inside the first label, and it is drawn once.
TEST(McpFileTools, PreviewOfADiagramOnALabelSheetShowsAllOfIt) {
    TFiles t;
    ASSERT_FALSE(F::IsError(t.Call("set_paper", {{"paper_name", "A4"},
                                                 {"label_width", 70},
                                                 {"label_height", 37},
                                                 {"rows", 8},
                                                 {"columns", 3},
                                                 {"margin_left", 0},
                                                 {"margin_top", 0.5},
                                                 {"gap_rows", 0},
                                                 {"gap_columns", 0}})));
    const TVLRMeasure& m = *t.f.Doc->Measure();
    const int32_t labelBottom = m.GetSize(mtLabelHeight, false);
    ASSERT_EQ(labelBottom, 37000);
    ASSERT_FALSE(F::IsError(t.Call(
        "load_diagram", {{"code", "graph TD\nA[One] --> B[Two]\nB --> C[Three]\nC --> D[Four]\n"
                                  "D --> E[Five]\nE --> F[Six]"}})));
    // The shapes, by their boxes in base units; the last ones lie below the label's edge.
    std::vector<TKVTRect> shapes;
    for (int32_t i = 1; i <= t.f.Doc->GetItemsCount(); ++i) {
        const TVLRBaseItem* item = t.f.Doc->GetItem(i);
        if (!item->ID().isEmpty() && item->ID().size() == 1) shapes.push_back(item->BoundsRect());
    }
    ASSERT_EQ(shapes.size(), 6u);
    const auto below = std::count_if(shapes.begin(), shapes.end(),
                                     [&](const TKVTRect& r) { return r.Top > labelBottom; });
    ASSERT_GE(below, 2);

    const TJson preview = t.Call("render_preview", {{"scale", 1}});
    ASSERT_FALSE(F::IsError(preview)) << F::Text(preview).toStdString();
    const QImage png = QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(
                                            preview["content"][0]["data"].get<std::string>())),
                                        "PNG");
    ASSERT_FALSE(png.isNull());
    const QImage grey = png.convertToFormat(QImage::Format_Grayscale8);
    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
    png.save(QStringLiteral(VELLORA_SCREENSHOTS "/mcp-render-preview-label-sheet.png"));
    const auto px = [](int64_t um) { return int(std::lround(um * 96 / 25400.0)); };
    // Every shape's outline is drawn where the shape is, the ones below the label's edge too.
    for (const TKVTRect& r : shapes) {
        SCOPED_TRACE(r.Top);
        int inked = 0;
        const int y = px((r.Top + r.Bottom) / 2);
        for (int x = px(r.Left) - 2; x <= px(r.Left) + 2; ++x)
            inked += x >= 0 && x < grey.width() && y < grey.height() && Painted(grey, x, y);
        EXPECT_GT(inked, 0);
    }
    // Nothing is drawn twice: the shapes' copies one label lower would ink the gap between the
    // first two shapes' middles.
    const int gapY = px((shapes[0].Bottom + shapes[1].Top) / 2);
    int stray = 0;
    for (int x = 0; x < grey.width(); ++x)
        stray += Painted(grey, x, gapY) ? 1 : 0;
    EXPECT_LT(stray, 6);
}

TEST(McpFileTools, ExportDocumentFormatsAndFailures) {
    TFiles t;
    t.Seed();
    const TJson jpeg = t.Call("export_document", {{"filename", "page.jpg"}, {"format", "JPEG"}});
    EXPECT_EQ(F::Text(jpeg), QStringLiteral("Document exported as JPEG to: page.jpg"));
    QByteArray out;
    ASSERT_TRUE(Python(QStringLiteral("import sys\nfrom PIL import Image\n"
                                      "print(Image.open(sys.argv[1]).format)"),
                       {t.Path(QStringLiteral("page.jpg"))}, out));
    EXPECT_EQ(out.trimmed(), "JPEG");

    // Only the listed words name a format.
    EXPECT_EQ(F::Text(t.Call("export_document", {{"filename", "alias.jpg"}, {"format", "jpg"}})),
              QStringLiteral("Argument \"format\" must be one of pdf, png, bmp, gif, jpeg, xps"));
    EXPECT_EQ(F::Text(t.Call("export_document", {{"filename", "alias.jpg"}, {"format", "jpeg"}})),
              QStringLiteral("Document exported as JPEG to: alias.jpg"));
    ASSERT_TRUE(Python(QStringLiteral("import sys\nfrom PIL import Image\n"
                                      "print(Image.open(sys.argv[1]).format)"),
                       {t.Path(QStringLiteral("alias.jpg"))}, out));
    EXPECT_EQ(out.trimmed(), "JPEG");
    // A word the list takes, blanks around it, names its format: as the schema judged it.
    EXPECT_EQ(F::Text(t.Call("export_document", {{"filename", "blank.png"}, {"format", " PNG "}})),
              QStringLiteral("Document exported as PNG to: blank.png"));

    // The PDF is one page that carries the drawing's text as text.
    ASSERT_FALSE(
        F::IsError(t.Call("add_text", {{"x", 5}, {"y", 5}, {"text", "Parcel 42 for Ana"}})));
    const TJson pdf = t.Call("export_document", {{"filename", "page.pdf"}, {"format", "pdf"}});
    EXPECT_FALSE(F::IsError(pdf));
    EXPECT_EQ(PdfInfo(t.Path(QStringLiteral("page.pdf"))).value(QStringLiteral("Pages")),
              QStringLiteral("1"));
    QByteArray words;
    ASSERT_TRUE(RunProgram(QStringLiteral("pdftotext"),
                           {t.Path(QStringLiteral("page.pdf")), QStringLiteral("-")}, words));
    EXPECT_EQ(words.simplified(), "Parcel 42 for Ana");

    const TJson tiff = t.Call("export_document", {{"filename", "page.tif"}, {"format", "tiff"}});
    EXPECT_TRUE(F::IsError(tiff));
    EXPECT_EQ(F::Text(tiff),
              QStringLiteral("Argument \"format\" must be one of pdf, png, bmp, gif, jpeg, xps"));
    EXPECT_EQ(F::Text(t.Call("export_document", {{"format", "pdf"}})),
              QStringLiteral("Argument \"filename\" is required"));
    EXPECT_EQ(F::Text(t.Call("export_document", {{"filename", ""}})),
              QStringLiteral("filename parameter is required"));

    // A failed export is an error with the export's reason, and leaves no file.
    t.f.Doc->Measure()->SetBasePaperWidth(900000);
    const TJson failed =
        t.Call("export_document", {{"filename", "big.png"}, {"format", "png"}, {"scale", 5}});
    EXPECT_TRUE(F::IsError(failed));
    EXPECT_TRUE(F::Text(failed).contains(QStringLiteral("too large")))
        << F::Text(failed).toStdString();
    EXPECT_FALSE(QFileInfo::exists(t.Path(QStringLiteral("big.png"))));

    // An export that outlives the time-out is cancelled: an error, no file.
    TMCPToolSettings s = MCPToolSettings(t.f.Server.get());
    s.ExportTimeoutMs = 1;
    SetMCPToolSettings(*t.f.Server, s);
    t.f.Doc->Measure()->SetBasePaperWidth(297000);
    const TJson late =
        t.Call("export_document", {{"filename", "late.png"}, {"format", "png"}, {"scale", 5}});
    EXPECT_TRUE(F::IsError(late));
    EXPECT_TRUE(F::Text(late).startsWith(QStringLiteral("Export cancelled")))
        << F::Text(late).toStdString();
    EXPECT_FALSE(QFileInfo::exists(t.Path(QStringLiteral("late.png"))));
    EXPECT_TRUE(QDir(t.Dir.path()).entryList({QStringLiteral("late*")}, QDir::Files).isEmpty());
}

TEST(McpFileTools, SaveAndLoadDrawing) {
    TFiles t;
    t.Seed();
    const TJson saved = t.Call("save_drawing", {{"filename", "plan.json"}});
    EXPECT_EQ(F::Text(saved), QStringLiteral("Drawing saved to: plan.json (format: json)"));
    QByteArray out;
    ASSERT_TRUE(RunProgram(QStringLiteral("python3"),
                           {QStringLiteral("-c"),
                            QStringLiteral("import json,sys; d=json.load(open(sys.argv[1])); "
                                           "print(type(d).__name__)"),
                            t.Path(QStringLiteral("plan.json"))},
                           out));
    EXPECT_EQ(out.trimmed(), "dict");
    const TJson xml = t.Call("save_drawing", {{"filename", "plan.bin"}, {"format", "Binary"}});
    EXPECT_EQ(F::Text(xml), QStringLiteral("Drawing saved to: plan.bin (format: binary)"));
    EXPECT_FALSE(t.Read(QStringLiteral("plan.bin")).startsWith("{"));
    // The word as the schema judged it: blanks around it do not turn JSON into binary.
    EXPECT_EQ(F::Text(t.Call("save_drawing", {{"filename", "blank.json"}, {"format", " JSON "}})),
              QStringLiteral("Drawing saved to: blank.json (format: json)"));
    EXPECT_TRUE(t.Read(QStringLiteral("blank.json")).startsWith("{"));
    QFile::copy(t.Path(QStringLiteral("plan.bin")), t.Path(QStringLiteral("PLAN.ETI")));
    QFile::copy(t.Path(QStringLiteral("plan.json")), t.Path(QStringLiteral("Plan.JSON")));

    std::vector<std::string> records;
    for (int i = 0; i < 3; ++i)
        records.push_back(Compact(t.Call("get_item", {{"index", i}})));
    for (const char* name : {"Plan.JSON", "PLAN.ETI"}) {
        SCOPED_TRACE(name);
        t.f.Doc->Clear(TKVTClearOpts{cleItems}, true);
        const TJson loaded = t.Call("load_drawing", {{"filename", name}});
        EXPECT_EQ(F::Text(loaded),
                  QStringLiteral("Drawing loaded from: %1 (3 items)").arg(QLatin1String(name)));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Compact(t.Call("get_item", {{"index", i}})), records[size_t(i)]);
    }

    // Other extensions are refused before anything changes; a missing file is named.
    QFile::copy(t.Path(QStringLiteral("plan.json")), t.Path(QStringLiteral("plan.txt")));
    const TJson txt = t.Call("load_drawing", {{"filename", "plan.txt"}});
    EXPECT_TRUE(F::IsError(txt));
    EXPECT_EQ(F::Text(txt), QStringLiteral("Unsupported file type: plan.txt"));
    EXPECT_EQ(t.f.Doc->ItemsCount(), 3);
    const TJson missing = t.Call("load_drawing", {{"filename", "gone.json"}});
    EXPECT_TRUE(F::IsError(missing));
    EXPECT_EQ(F::Text(missing), QStringLiteral("File not found: gone.json"));
    EXPECT_EQ(F::Text(t.Call("save_drawing", TJson::object())),
              QStringLiteral("Argument \"filename\" is required"));
    EXPECT_EQ(F::Text(t.Call("save_drawing", {{"filename", ""}})),
              QStringLiteral("filename parameter is required"));
}

} // namespace
} // namespace kvt::test
