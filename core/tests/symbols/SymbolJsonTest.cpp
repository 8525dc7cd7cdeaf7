// The JSON object of a definition: writer key for key, reader messages, units, paths and links.

#include "AllKinds.h"

#include <gtest/gtest.h>

namespace kvt::test {
namespace {

const char* kAllKindsJson = R"({"Version":1,"Name":"Pump","Category":"Valves","Note":"Ø 20",
"ID":"{0A1B2C3D-0000-4000-8000-00000000000F}","Units":"mm","InsertX":1,"InsertY":-2.5,"Def":[
{"Type":"PenWidth","PenWidth":0.25},
{"Type":"Fill","Fill":false},
{"Type":"RoundCap","RoundCap":true},
{"Type":"ScalePen","ScalePen":true},
{"Type":"ForeColor","Color":{"R":17,"G":34,"B":51,"A":255}},
{"Type":"FillColor","Color":{"R":68,"G":85,"B":102,"A":128}},
{"Type":"LineType","LineType":3},
{"Type":"FontColor","Color":{"R":0,"G":0,"B":255,"A":255}},
{"Type":"FontHeight","FontHeight":2.5},
{"Type":"FontName","FontName":"Times"},
{"Type":"Bold","Bold":false},
{"Type":"Italic","Italic":false},
{"Type":"Underline","Underline":false},
{"Type":"Line","X1":1,"Y1":2,"X2":3.001,"Y2":-4},
{"Type":"Circle","CX":5,"CY":5,"R":1.5},
{"Type":"Ellipse","CX":0,"CY":0.1,"RX":2,"RY":1},
{"Type":"Rectangle","X1":0,"Y1":0,"X2":4,"Y2":3,"Radio":0.5},
{"Type":"Polyline","Polygon":true,"Points":[0,0,1,0,1,1.234]},
{"Type":"Arc","X1":0,"Y1":0,"X2":1,"Y2":1,"X3":2,"Y3":0},
{"Type":"Text","X1":0.1,"Y1":0.2,"Angle":45.5,"Text":"Ä1","AlignHorz":1,"AlignVert":2},
{"Type":"Bezier","Close":false,"Points":[0,0,0.1,0.9,0.2,-0.9,0.3,0]},
{"Type":"Path","Path":true},
{"Type":"Sector","CX":0,"CY":0,"R":1,"Start":90,"Sweep":180},
{"Type":"FontScale","FontScale":1.5}],
"Links":[{"X":500,"Y":-500},{"X":0,"Y":1234}]})";

TEST(SymbolJson, AllKindsKeyForKey) {
    const TJson written = AllKinds()->WriteJson();
    const TJson expected = TJson::parse(kAllKindsJson);
    // Ordered objects compare key order too.
    EXPECT_EQ(written, expected) << written.dump() << "\n" << expected.dump();

    // Read back: everything but the font scale, a state record skipped inside the open path.
    TVLRLibSymbol back;
    QString msg = QStringLiteral("untouched");
    ASSERT_TRUE(back.ParseJson(written, msg));
    EXPECT_EQ(msg, QStringLiteral("untouched"));
    EXPECT_TRUE(back.OpenPath());
    TJson without = expected;
    without["Def"].erase(23);
    EXPECT_EQ(back.WriteJson(), without);
    // The rounded rectangle keeps its corner; the binary records agree (the JSON form does not
    // hold the active flag).
    back.SetActive(true);
    std::unique_ptr<TVLRLibSymbol> all = AllKinds();
    QByteArray a = WriteDef(*all), b = WriteDef(back);
    const QByteArray fontScale = TBytes().i32(23).f32(1.5f).b;
    ASSERT_TRUE(a.endsWith(fontScale));
    a.chop(fontScale.size());
    a.replace(a.indexOf(TBytes().i32(24).i32(0).b), 4, TBytes().i32(23).b);
    EXPECT_EQ(a.toHex(' ').toStdString(), b.toHex(' ').toStdString());
}

TEST(SymbolJson, CoordinatesInTheUnitToThreeDecimals) {
    auto d = TVLRLibSymbol::AddSymbol(QStringLiteral("n"), {}, {}, unINCH, 0, 0);
    d->SetBInsertX(1000);
    auto* line = TVLRSymLine::Create(d.get());
    line->fX1 = 1000;
    line->fY1 = -12700;
    line->fX2 = 25400;
    line->fY2 = 1;
    const TJson j = d->WriteJson();
    EXPECT_EQ(j["Units"], "in");
    EXPECT_EQ(j["InsertX"], 0.039);
    EXPECT_EQ(j["Def"][0], TJson::parse(R"({"Type":"Line","X1":0.039,"Y1":-0.5,"X2":1,"Y2":0})"));
}

TEST(SymbolJson, EmptyDefinitionAsCompactText) {
    TVLRLibSymbol d;
    const QString text = d.JsonDef();
    EXPECT_FALSE(text.contains(u'\n') || text.contains(u' '));
    EXPECT_EQ(ParseJson(text), TJson::parse(R"({"Version":1,"Name":"","Category":"","Note":"",
        "ID":"","Units":"mm","InsertX":0,"InsertY":0,"Def":[],"Links":[]})"));
}

TJson Valid() {
    return TJson::parse(R"({"Version":1,"Name":"N","Category":"C","Note":"x","ID":"{G}",
        "Units":"mm","InsertX":1,"InsertY":2,"Def":[{"Type":"Line","X1":0,"Y1":0,"X2":1,"Y2":1}],
        "Links":[{"X":1,"Y":2}]})");
}

TEST(SymbolJson, EveryFailureHasItsMessageInCheckOrder) {
    struct Case {
        std::function<void(TJson&)> change;
        const char* message;
    };
    auto drop = [](std::initializer_list<const char*> keys) {
        return [list = std::vector<std::string>(keys.begin(), keys.end())](TJson& j) {
            for (const std::string& k : list)
                j.erase(k);
        };
    };
    auto element = [](std::string json) {
        return [json](TJson& j) { j["Def"].push_back(TJson::parse(json)); };
    };
    std::vector<std::string> messages;
    messages.reserve(KVTSymEleCount);
    std::vector<Case> cases = {
        {drop({"Version", "Name"}), "Version property not defined"},
        {drop({"Name", "Def"}), "Name property not defined"},
        {drop({"Category", "ID"}), "Category property not defined"},
        {drop({"ID", "Units"}), "ID property not defined"},
        {drop({"Units", "InsertX"}), "Units property not defined"},
        {drop({"InsertX", "InsertY"}), "InsertX property not defined"},
        {drop({"InsertY", "Def"}), "InsertY property not defined"},
        {drop({"Def"}), "Def list not defined"},
        {[](TJson& j) { j["Def"] = 5; }, "Def list not defined"},
        {[](TJson& j) { j["Name"] = TJson::array(); }, "Name property not defined"},
        {element(R"({"X1":1})"), "Type property not defined"},
        {element("7"), "Type property not defined"},
        {[](TJson& j) { j["Links"] = TJson::parse(R"([{"X":"a","Y":1}])"); }, "Links list wrong defined"},
        {element(R"({"Type":"Line","X1":"abc","X2":1,"Y1":1,"Y2":1})"), "Line element wrong defined"},
    };
    for (int k = 0; k < KVTSymEleCount; ++k) {
        const char* type = SymKindInfo(k)->JsonType;
        messages.push_back(std::string(type) + " element wrong defined");
        cases.push_back({element(std::string(R"({"Type":")") + type + R"("})"),
                         messages.back().c_str()});
    }
    for (const Case& c : cases) {
        TJson j = Valid();
        c.change(j);
        TVLRLibSymbol d;
        QString msg;
        EXPECT_FALSE(d.ParseJson(j, msg)) << c.message;
        EXPECT_EQ(msg, QString::fromUtf8(c.message));
    }
}

TEST(SymbolJson, WhatAFailureLeavesBehind) {
    TVLRLibSymbol d;
    d.SetName(QStringLiteral("Old"));
    QString msg;
    TJson j = Valid();
    j.erase("Name");
    EXPECT_FALSE(d.ParseJson(j, msg));
    EXPECT_EQ(d.Name(), QStringLiteral("Old"));
    j = Valid();
    j.erase("Def");
    EXPECT_FALSE(d.ParseJson(j, msg));
    EXPECT_EQ(d.Name(), QStringLiteral("N"));
    j = Valid();
    j["Def"].push_back(TJson::parse(R"({"Type":"Line","X1":0,"Y1":0,"X2":1})"));
    EXPECT_FALSE(d.ParseJson(j, msg));
    EXPECT_EQ(msg, QStringLiteral("Line element wrong defined"));
    EXPECT_EQ(d.ItemsCount(), 1);
}

TEST(SymbolJson, ReaderDetails) {
    struct UnitCase {
        const char* text;
        TKVTUnits unit;
    };
    for (UnitCase c : {UnitCase{"IN", unINCH}, {"inch", unMM}, {"Yd", unYd}, {"m", unM}, {"", unMM}}) {
        TJson j = Valid();
        j["Units"] = c.text;
        TVLRLibSymbol d;
        QString msg;
        ASSERT_TRUE(d.ParseJson(j, msg));
        EXPECT_EQ(d.Units(), c.unit) << c.text;
    }
    TJson j = Valid();
    j["Units"] = "in";
    j["InsertX"] = 0.5;
    j["Def"] = TJson::parse(R"([{"Type":"circle","CX":1,"CY":2,"R":0.5},{"Type":"Star","X":1},
        {"Type":"Path","Path":true},{"Type":"ForeColor","R":1,"G":2,"B":3},
        {"Type":"Line","X1":0,"Y1":0,"X2":1,"Y2":1},{"Type":"Path","Path":false},
        {"Type":"FillColor","Color":{"B":255}},
        {"Type":"Rectangle","X1":0,"Y1":0,"X2":1,"Y2":1}])");
    j["Links"] = TJson::parse(R"([{"X":1000,"Y":-2000}])");
    TVLRLibSymbol d;
    QString msg;
    ASSERT_TRUE(d.ParseJson(j, msg)) << msg.toStdString();
    EXPECT_EQ(d.BInsertX(), 12700);
    std::vector<int> kinds;
    for (int32_t i = 1; i <= d.ItemsCount(); ++i)
        kinds.push_back(d.Item(i)->SymType());
    EXPECT_EQ(kinds, (std::vector<int>{syCircle, syPath, syLine, syPath, syBColor, syRectangle}));
    EXPECT_EQ(static_cast<TVLRSymCircle*>(d.Item(1))->fR, 12700);
    EXPECT_EQ(static_cast<TVLRSymRect*>(d.Item(6))->fRadio, 0);  // older files: square
    EXPECT_EQ(d.Link(1), (TKVLk{1000, -2000}));
    EXPECT_FALSE(d.OpenPath());
    // The bounds are refreshed.
    EXPECT_EQ(d.BLeft(), 0);
    EXPECT_EQ(d.BRight(), 38100);
}

} // namespace
} // namespace kvt::test
