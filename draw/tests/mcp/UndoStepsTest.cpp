// Every change an agent makes through the tools lands in the user's document as one undo step:
// the document reads as changed, one undo gives back the document as it was before the call,
// and redo brings the call's result again.

#include "McpToolsFixture.h"
#include "core/document/commands/Cmd.h"
#include "core/document/face/Document.h"
#include "core/document/items/Item.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

// The document as its own binary save writes it, and its JSON form with every item and style:
// two equal records are two equal documents. What is left to lay out is laid out first, as the
// server and the window do after a call and a step.
std::string Record(TVLRBaseLabel& aDoc) {
    aDoc.CalcPending();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    aDoc.SaveToStream(&buffer);
    return bytes.toHex().toStdString() + '\n' + DocumentRecordsText(aDoc);
}

// Where two records part, for the message of a failure: empty when they are equal.
std::string Parting(const std::string& aIs, const std::string& aWas) {
    if (aIs == aWas) return std::string();
    size_t at = 0;
    while (at < aIs.size() && at < aWas.size() && aIs[at] == aWas[at])
        ++at;
    const size_t from = at > 80 ? at - 80 : 0;
    return "\n  is:  ..." + aIs.substr(from, 200) + "\n  was: ..." + aWas.substr(from, 200);
}

// A small document with a folder the tools may read and write: a picture and a symbol library
// in it, the current symbol, a rectangle (index 0), a text (1), two flow elements (2 and 3), a
// linear dimension (4) and a second layer.
struct TUndoFixture {
    TUndoFixture() {
        f.OpenFolder(Dir.path());
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::green);
        picture.save(Dir.filePath(QStringLiteral("pic.png")));
        f.Composer->ExistingFile = Dir.filePath(QStringLiteral("pic.png"));
        const char* kSeed[][2] = {
            {"create_symbol", R"({"name":"Pump","filename":"lib.lyp",)"
                              R"("commands":[{"type":"rect","x":-2,"y":-2,"w":4,"h":4}]})"},
            {"add_rectangle", R"({"x":10,"y":10,"width":20,"height":10})"},
            {"add_text", R"({"x":5,"y":40,"text":"Hello"})"},
            {"add_flow", R"({"x":50,"y":10,"width":20,"height":10,"text":"A"})"},
            {"add_flow", R"({"x":50,"y":40,"width":20,"height":10,"text":"B"})"},
            {"add_dim_linear", R"({"x1":0,"y1":60,"x2":40,"y2":60})"},
            {"add_layer", R"({"name":"Second"})"},
        };
        for (const auto& [tool, args] : kSeed) {
            const TJson r = f.Call(QString::fromLatin1(tool), std::string(args));
            EXPECT_FALSE(F::IsError(r)) << tool << ": " << Text(r);
        }
        EXPECT_EQ(f.Doc->ItemsCount(), 5);
        f.Doc->MarkSaved();
    }

    // aArgs with $FROM and $TO standing for the IDs of the two flow elements.
    std::string Arguments(std::string aArgs) const {
        for (const auto& [word, index] : {std::pair{"$FROM", 3}, std::pair{"$TO", 4}}) {
            const std::string id = f.Doc->GetItem(index)->ID().toStdString();
            for (size_t at = aArgs.find(word); at != std::string::npos; at = aArgs.find(word))
                aArgs.replace(at, std::string(word).size(), id);
        }
        return aArgs;
    }

    QTemporaryDir Dir;
    TToolsFixture f;
};

struct TCase {
    const char* Tool;
    const char* Args;
    // The tool replaces the whole document: its one step is all the history left, as after
    // any load (ReplaceCmd.h).
    bool Replaces = false;
};

// A call of every tool that changes the document, with arguments that change the fixture.
const TCase kChanging[] = {
    {"setup_drawing", R"({"mode":"drawing","units":"cm","draw_scale":20})"},
    {"setup_drawing", R"({"paper_width_mm":297,"paper_height_mm":210})"},
    {"set_paper", R"({"paper_name":"A3","margin_left":5,"rows":2,"columns":3,"gap_rows":1})"},
    {"set_map_background", R"({"latitude":40.4,"longitude":-3.7,"zoom":12,"layer":1})"},
    {"clear_drawing", R"({"all":1})", true},
    {"load_diagram", R"({"code":"flowchart TD\n  A[Start] --> B[End]"})", true},
    {"load_gantt", R"({"code":"gantt\ntitle Plan\nsection A\nTask one :a1, 2024-01-01, 3d"})",
     true},
    {"delete_item", R"({"index":0})"},
    {"delete_item", R"({"index":2})"}, // a flow element: a link on it would go too
    {"modify_item", R"({"index":0,"color":"#FF0000","pen_width":1.5,"x":12})"},
    {"modify_item", R"({"index":0,"layer":2})"},
    {"modify_item", R"({"index":1,"text":"Bye","bold":1,"font_height":6})"},
    {"modify_item", R"({"index":4,"text":"L","text_measure":0,"show_extension":0})"},
    {"modify_item", R"({"index":4,"prefix":"D=","dim_color":"#0000FF","head_size":3})"},
    {"add_layer", R"({"name":"Walls","visible":0})"},
    {"modify_layer", R"({"index":2,"name":"Doors","color":"#00FF00","printable":0})"},
    {"add_rectangle", R"({"x":1,"y":2,"width":3,"height":4,"color":"#112233","filled":1})"},
    {"add_circle", R"({"x":20,"y":20,"radius":5,"back_color":"#FF00FF"})"},
    {"add_ellipse", R"({"x":20,"y":20,"radius_x":5,"radius_y":3})"},
    {"add_sector", R"({"x":20,"y":20,"radius":5,"start_angle":10,"sweep_angle":90})"},
    {"add_point", R"({"x":3,"y":4})"},
    {"add_line", R"({"x1":0,"y1":0,"x2":10,"y2":10,"color":"#FF0000"})"},
    {"add_arrow_line", R"({"x1":0,"y1":0,"x2":10,"y2":0,"text":"go"})"},
    {"add_polyline", R"({"points":[0,0,5,5,10,0]})"},
    {"add_polygon", R"({"points":[0,0,5,5,10,0]})"},
    {"add_arc", R"({"cx":10,"cy":10,"radius":5,"start_angle":0,"end_angle":90})"},
    {"add_bezier", R"({"points":[0,0,2,5,8,5,10,0]})"},
    {"add_text", R"({"x":1,"y":1,"text":"More","font_size":5,"color":"#123456"})"},
    {"add_richtext", R"({"x":1,"y":1,"width":30,"height":10,"richtext":"<B>Rich</B>"})"},
    {"add_paragraph", R"({"x":1,"y":1,"width":30,"height":10,"text":"A paragraph"})"},
    {"add_barcode", R"({"x":1,"y":1,"code":"12345678","bar_height":8})"},
    {"add_qrcode", R"({"x":1,"y":1,"code":"hello"})"},
    {"add_datamatrix", R"({"x":1,"y":1,"code":"hello"})"},
    {"add_pdf417", R"({"x":1,"y":1,"code":"hello"})"},
    {"add_image", R"({"x":1,"y":1,"width":10,"height":10,"filename":"pic.png"})"},
    {"add_table", R"({"x":1,"y":1,"width":40,"height":20,"color":"#FF0000"})"},
    {"add_polytext", R"({"x":30,"y":30,"radius":10,"text":"round","color":"#FF0000"})"},
    {"add_level", R"({"x":30,"y":30,"radius":10,"value":4,"maximum":10,"text":"fill"})"},
    {"add_rank", R"({"x":1,"y":1,"width":30,"height":6,"position":3,"maximum":5})"},
    {"add_nutriscore", R"({"x":1,"y":1,"width":30,"height":15,"value":"B"})"},
    {"add_package", R"({"x":1,"y":1,"width":30,"height":20,"size_width":10})"},
    {"add_flow", R"({"x":1,"y":1,"width":20,"height":10,"flow_type":"decision","text":"?"})"},
    {"add_link", R"({"from_id":"$FROM","to_id":"$TO","color":"#FF0000","link_type":"step"})"},
    {"add_symbol", R"({"x":5,"y":5,"angle":90,"scale":2})"},
    {"add_symbol", R"({"x":5,"y":5,"filename":"lib.lyp","name":"Pump"})"},
    {"add_dim_linear", R"({"x1":0,"y1":0,"x2":30,"y2":0,"suffix":" mm"})"},
    {"add_dim_angle", R"({"x1":0,"y1":0,"x2":30,"y2":0,"x3":0,"y3":30})"},
    {"add_dim_radial", R"({"center_x":20,"center_y":20,"radius":10})"},
    {"add_dim_diameter", R"({"center_x":20,"center_y":20,"radius":10,"head_size":4})"},
};

// The tools that leave the document as it is, and why; those with arguments are called on the
// fixture to show it.
struct TUnchanged {
    const char* Tool;
    const char* Args; // nullptr: not called here
    const char* Why;
};
const TUnchanged kUnchanging[] = {
    {"begin_update", nullptr, "opens an update batch (BatchIsOneStep)"},
    {"end_update", nullptr, "closes it"},
    {"get_drawing_info", "{}", "reads"},
    {"list_items", "{}", "reads"},
    {"get_item", R"({"index":0})", "reads"},
    {"list_layers", "{}", "reads"},
    {"set_active_layer", nullptr,
     "the active layer is not saved with the document; its undo step is tested with the other "
     "layer tools"},
    {"set_image_folder", R"({"folder":"."})",
     "a setting of the session, not saved with the document"},
    {"load_symbol_library", R"({"filename":"lib.lyp","name":"Pump"})",
     "makes a definition current: the drawing changes when add_symbol places it"},
    {"create_symbol", nullptr,
     "puts a new definition in the symbol library and makes it current, writing it to a library "
     "file when one is named: the drawing changes when add_symbol places it"},
    {"save_symbol_library", R"({"filename":"out.lyp"})", "writes a file"},
    {"create_symbol_library_from_image", nullptr, "asks an AI provider and writes a library file"},
    {"export_svg", R"({"filename":"out.svg"})", "writes a file"},
    {"render_preview", "{}", "draws a picture"},
    {"export_document", R"({"filename":"out.pdf"})", "writes a file"},
    {"save_drawing", R"({"filename":"out.json"})", "writes a file"},
};

// load_drawing reads a file the fixture does not write: ReplaceUndoTest.cpp undoes it.
const char* const kWholeDocument[] = {"load_drawing"};

TEST(McpUndoSteps, EveryToolOfTheCatalogueIsCovered) {
    QSet<QString> listed;
    const auto add = [&listed](const char* aTool) {
        EXPECT_TRUE(MCPDefaultToolNames().contains(QLatin1String(aTool))) << aTool;
        listed.insert(QString::fromLatin1(aTool));
    };
    for (const TCase& c : kChanging)
        add(c.Tool);
    for (const TUnchanged& c : kUnchanging)
        add(c.Tool);
    for (const char* tool : kWholeDocument)
        add(tool);
    for (const QString& name : MCPDefaultToolNames())
        EXPECT_TRUE(listed.contains(name))
            << name.toStdString() << " changes the document or not: list it in a table above";
}

void CheckOneStep(const TCase& aCase) {
    TUndoFixture u;
    TVLRBaseLabel& doc = *u.f.Doc;
    const std::string before = Record(doc);
    const int32_t steps = doc.UndoCount();
    const TJson r = u.f.Call(QString::fromLatin1(aCase.Tool), u.Arguments(aCase.Args));
    ASSERT_FALSE(F::IsError(r)) << Text(r);
    const std::string after = Record(doc);
    ASSERT_NE(after, before) << "the call changed nothing";
    EXPECT_TRUE(doc.ChangedSinceSave());
    doc.Undo();
    EXPECT_EQ(Parting(Record(doc), before), "") << "undone";
    EXPECT_EQ(doc.UndoCount(), aCase.Replaces ? 0 : steps);
    EXPECT_FALSE(doc.ChangedSinceSave());
    doc.Redo();
    EXPECT_EQ(Parting(Record(doc), after), "") << "redone";
    EXPECT_TRUE(doc.ChangedSinceSave());
    // Once more, over items that the undo and redo re-created.
    doc.Undo();
    EXPECT_EQ(Parting(Record(doc), before), "") << "undone again";
}

TEST(McpUndoSteps, EveryChangeIsOneUndoStep) {
    for (const TCase& c : kChanging) {
        SCOPED_TRACE(std::string(c.Tool) + ' ' + c.Args);
        CheckOneStep(c);
    }
}

TEST(McpUndoSteps, TheOtherToolsLeaveDocumentAndHistoryAsTheyWere) {
    TUndoFixture u;
    TVLRBaseLabel& doc = *u.f.Doc;
    const std::string before = Record(doc);
    const int32_t steps = doc.UndoCount();
    for (const TUnchanged& c : kUnchanging) {
        if (c.Args == nullptr) continue;
        SCOPED_TRACE(std::string(c.Tool) + ' ' + c.Args);
        const TJson r = u.f.Call(QString::fromLatin1(c.Tool), std::string(c.Args));
        EXPECT_FALSE(F::IsError(r)) << Text(r);
        EXPECT_EQ(Parting(Record(doc), before), "");
        EXPECT_EQ(doc.UndoCount(), steps);
        EXPECT_EQ(doc.RedoCount(), 0);
    }
}

// The calls between begin_update and end_update are one step.
TEST(McpUndoSteps, BatchIsOneStep) {
    TUndoFixture u;
    TVLRBaseLabel& doc = *u.f.Doc;
    const std::string before = Record(doc);
    const TCase calls[] = {
        {"begin_update", "{}"},
        {"add_rectangle", R"({"x":1,"y":2,"width":3,"height":4})"},
        {"modify_item", R"({"index":0,"color":"#FF0000","layer":2})"},
        {"set_paper", R"({"margin_left":7})"},
        {"end_update", "{}"},
    };
    for (const TCase& c : calls)
        ASSERT_FALSE(F::IsError(u.f.Call(QString::fromLatin1(c.Tool), std::string(c.Args))))
            << c.Tool;
    const std::string after = Record(doc);
    doc.Undo();
    EXPECT_EQ(Parting(Record(doc), before), "");
    doc.Redo();
    EXPECT_EQ(Parting(Record(doc), after), "");
}

// Calls one after the other are undone one by one, the last first.
TEST(McpUndoSteps, CallsAreUndoneOneByOne) {
    TUndoFixture u;
    TVLRBaseLabel& doc = *u.f.Doc;
    const TCase calls[] = {
        {"add_rectangle", R"({"x":1,"y":2,"width":3,"height":4,"color":"#00FF00"})"},
        {"modify_item", R"({"index":5,"layer":2,"pen_width":2})"},
        {"set_paper", R"({"margin_left":7})"},
        {"modify_item", R"({"index":4,"text":"X","text_measure":0})"},
        {"setup_drawing", R"({"units":"inch"})"},
    };
    std::vector<std::string> records{Record(doc)};
    for (const TCase& c : calls) {
        ASSERT_FALSE(F::IsError(u.f.Call(QString::fromLatin1(c.Tool), std::string(c.Args))))
            << c.Tool;
        records.push_back(Record(doc));
    }
    for (size_t i = records.size() - 1; i-- > 0;) {
        doc.Undo();
        EXPECT_EQ(Parting(Record(doc), records[i]), "") << "undoing " << calls[i].Tool;
    }
    for (size_t i = 1; i < records.size(); ++i) {
        doc.Redo();
        EXPECT_EQ(Parting(Record(doc), records[i]), "") << "redoing " << calls[i - 1].Tool;
    }
}

// A call that is refused changes nothing: no unit, no mode, no sheet, no undo step, and the
// document reads as saved.
TEST(McpUndoSteps, RefusedCallsChangeNothing) {
    const TCase calls[] = {
        {"setup_drawing", R"({"units":"inch","paper_width_mm":1300,"paper_height_mm":1300})"},
        {"setup_drawing", R"({"units":"cm","mode":"drawing","draw_scale":9223372036854775807})"},
        {"set_paper", R"({"paper_name":"A5","rows":40})"},
    };
    for (const TCase& c : calls) {
        SCOPED_TRACE(std::string(c.Tool) + ' ' + c.Args);
        TUndoFixture u;
        TVLRBaseLabel& doc = *u.f.Doc;
        const std::string before = Record(doc);
        const int32_t steps = doc.UndoCount();
        const TJson r = u.f.Call(QString::fromLatin1(c.Tool), std::string(c.Args));
        EXPECT_TRUE(F::IsError(r)) << Text(r);
        EXPECT_EQ(Parting(Record(doc), before), "");
        EXPECT_EQ(doc.UndoCount(), steps);
        EXPECT_FALSE(doc.ChangedSinceSave());
    }
}

// A mode change keeps the unit, so a flowchart can hold the decimetres of the drawing it was:
// undoing a later change of the unit gives the decimetres back, not millimetres.
TEST(McpUndoSteps, UndoGivesBackTheUnitAModeChangeKept) {
    TUndoFixture u;
    TVLRBaseLabel& doc = *u.f.Doc;
    for (const char* args :
         {R"({"mode":"drawing"})", R"({"units":"dm"})", R"({"mode":"flowchart"})"})
        ASSERT_FALSE(F::IsError(u.f.Call(QStringLiteral("setup_drawing"), std::string(args))));
    ASSERT_EQ(doc.Units(), unDM);
    const std::string before = Record(doc);
    ASSERT_FALSE(
        F::IsError(u.f.Call(QStringLiteral("setup_drawing"), std::string(R"({"units":"inch"})"))));
    doc.Undo();
    EXPECT_EQ(doc.Units(), unDM);
    EXPECT_EQ(Parting(Record(doc), before), "");
}

} // namespace

} // namespace kvt::test
