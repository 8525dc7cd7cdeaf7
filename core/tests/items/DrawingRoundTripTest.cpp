// A realistic label holding every item kind of this folder, through the document file's two
// forms: loading a file and saving it again gives the same bytes, and an independent JSON
// reader (python3) finds each kind's keys under their names and in their order.

#include "core/rtl/Json.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/tests/document/DocumentFileUtil.h"
#include "core/tests/document/RecordTestUtil.h"
#include "core/tests/items/ImageFixture.h"
#include "core/tests/rtl/SequentialDevice.h"

#include <QProcess>
#include <QTemporaryDir>
#include <map>
#include <set>
#include <typeinfo>

namespace kvt::test {
namespace {

using namespace Qt::StringLiterals;

// A 100 x 70 mm product label: frame, texts, a bound price, a table of lines, a flowchart
// with its connector, indicators, an embedded picture and a drilled board.
void BuildLabel(TItemsTestLabel& d) {
    auto* frame = static_cast<TRectangle*>(d.AddBaseRectangle(1000, 1000, 98000, 68000));
    frame->SetRadio(2.5f);
    frame->SetLineType(ii0505);
    frame->SetPenWidth(0.35f);
    frame->SetFilled(true);
    frame->SetBackColor(0xFFF5F0E1u);

    auto* rule = static_cast<TLine*>(d.AddBaseLine(3000, 12000, 97000, 12000));
    rule->SetLineType(ii21);
    rule->SetColor(0xFF336699u);

    const int64_t route[] = {5000, 60000, 15000, 55000, 25000, 62000};
    auto* poly = static_cast<TPolyLine*>(d.AddBasePolyLine(route));
    poly->SetFromType(ttFillArrow);
    poly->SetToType(ttCircle);
    poly->SetSizeTo(3.5f);
    poly->SetToColor(0xFFCC0000u);

    auto* arc = static_cast<TArc*>(d.AddBaseArc(40000, 30000, 50000, 20000, 60000, 30000));
    arc->SetLineType(ii11);

    TDim* dim = d.NewItem<TDim>(dmtHorz, false);
    dim->SetBase(1, 3000, 66000);
    dim->SetBase(2, 48000, 66000);
    dim->UpdateBounds();
    dim->CalcValues(0);

    auto* title = static_cast<TText*>(d.AddBaseText(4000, 3000));
    title->SetText(u"Bio Müsli – 500 g"_s);
    title->SetFontHeight(5);
    title->SetBold(true);
    title->SetPaddingX(1.5f);

    auto* price = static_cast<TText*>(d.AddBaseText(70000, 3000));
    price->SetData(ftNone, u"~Price"_s, u"0.00 €"_s);
    price->SetHorzAlign(haRight);

    auto* arrow = static_cast<TArrowLine*>(d.AddBaseArrowLine(60000, 40000, 95000, 40000));
    arrow->SetText(u"Ø 12"_s);
    arrow->SetTextPos(tpAbove);
    arrow->SetToType(ttFillArrow);

    auto* para = static_cast<TPara*>(d.AddBaseParagraph(4000, 14000, 45000, 28000));
    // Longer than 127 UTF-8 bytes: its length takes two bytes in the binary record.
    para->SetText(u"Ingredients: whole grain oat flakes (52 %), hazelnuts (12 %), raisins,\n"
                  u"sunflower seeds, barley malt, sea salt.\nMay contain traces of milk, "
                  u"soy and other nuts. Keep dry, away from heat – best by the date on top."_s);
    para->SetPaddingX(1);

    auto* rich = static_cast<TRichText*>(d.AddBaseRichText(50000, 14000, 95000, 28000));
    rich->SetText(u"<B>Best before</B> see <I>top</I><BR>Store dry"_s);

    const int64_t star[] = {80000, 45000, 84000, 55000, 76000, 55000};
    auto* polygon = static_cast<TPolygon*>(d.AddBasePolygon(star));
    polygon->SetFilled(true);
    polygon->SetBackColor(0x80FFD700u);

    const int64_t wave[] = {5000, 30000, 10000, 25000, 15000, 35000, 20000, 30000};
    auto* bezier = static_cast<TBezier*>(d.AddBaseBezier(wave));
    bezier->SetFromType(ttFillCircle);

    d.AddBaseCircle(70000, 60000, 4000);
    d.AddBaseEllipse(85000, 62000, 6000, 3000);
    d.AddBaseSector(30000, 50000, 5000, 30.0f, 120.5f);

    auto* level = static_cast<TLevel*>(d.AddBaseLevel(55000, 55000, 6000));
    level->SetLevelType(ltRadialHorz);
    level->SetValue(62.5f);

    auto* rank = static_cast<TRank*>(d.AddBaseRank(40000, 62000, 20000, 4000));
    rank->SetRankType(rtStar);
    rank->SetPosition(4);

    auto* nutri = static_cast<TNutri*>(d.AddBaseNutriScore(62000, 44000, 30000, 14000));
    nutri->SetValue(u'B');
    nutri->SetTitle(u"NUTRI-SCORE"_s);

    auto* check = static_cast<TFlow*>(d.AddBaseFlow(3000, 44000, 16000, 8000, ftDecision));
    check->SetText(u"Valid?"_s);
    auto* done = static_cast<TFlow*>(d.AddBaseFlow(30000, 44000, 16000, 8000, ftTerminator));
    done->SetText(u"Print"_s);
    d.AddBaseLink(check->InID(), done->InID(), 7, 15, ltRoundCorner);

    auto* table = static_cast<TTable*>(d.AddBaseTable(50000, 28000, 45000, 12000));
    table->AddColumn(u"Article"_s, u"Art"_s);
    table->AddColumn(u"Qty"_s, u"Qty"_s);
    table->GetColumn(2)->ColumnFoot()->SetFooter(foSum);
    table->SetDetail(u"Lines"_s);

    auto* image = static_cast<TImage*>(d.AddBaseImage(85000, 2000, 10000, 8000, false, {}));
    image->SetImageBytes(PictureBytes("PNG", QColor(20, 120, 40), 40, 20));
    image->SetEmbeded(true);
    image->SetImgSize(40, 20);

    auto* board = d.NewItem<TPackage>(false);
    board->SetCoords({20000, 30000, 45000, 42000});
    board->SetStyle(poPartDrillDim);
    board->SetDat(u"w:600\nl:400\nd:\"a\",100,30,8,10"_s);
    board->SetData(ftNone, u"=Boards"_s, u"0"_s);

    d.CalcPending();
}

class DrawingRoundTripTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        BuildLabel(*doc);
    }
};

TEST_F(DrawingRoundTripTest, EveryKindIsOnTheLabel) {
    std::set<int> kinds;
    for (int32_t i = 1; i <= doc->ItemsCount(); ++i)
        kinds.insert(doc->GetItem(i)->ItemType());
    EXPECT_EQ(kinds, (std::set<int>{itLine,       itArrowLine, itPolyLine, itArc,   itRectangle,
                                    itPolygon,    itCircle,    itEllipse,  itText,  itPara,
                                    itImage,      itFlow,      itLink,     itTable, itRank,
                                    itNutriScore, itLevel,     itBezier,   itDim,   itSector,
                                    itPackage,    itRichText}));
}

TEST_F(DrawingRoundTripTest, BinaryFileLoadedAndSavedKeepsItsBytes) {
    const QByteArray binary = SavedDocument(*doc, false);
    TItemsTestLabel copy;
    LoadDocument(copy, binary, false);
    ASSERT_EQ(copy.ItemsCount(), doc->ItemsCount());
    for (int32_t i = 1; i <= doc->ItemsCount(); ++i) {
        EXPECT_EQ(KindOf(copy.GetItem(i)), KindOf(doc->GetItem(i))) << i;
        EXPECT_EQ(RecordOf(*copy.GetItem(i)).toHex(' '), RecordOf(*doc->GetItem(i)).toHex(' '))
            << "item " << i << " kind " << int(doc->GetItem(i)->ItemType());
    }
    EXPECT_TRUE(SavedDocument(copy, false) == binary);
}

// Lengths in the JSON form are written in the document's unit or in millimetres, each key as
// its table says; a reader that took one for the other would change the label when its unit
// is not the millimetre. Read back in centimetres (where the label's lengths are exact to
// three decimals), every record is the original one; the arc only through its JSON, as its
// angles are kept to three decimals.
TEST_F(DrawingRoundTripTest, JsonInCentimetresReadsBackTheSameRecords) {
    doc->SetUnits(unCM);
    ASSERT_EQ(doc->Units(), unCM);
    const QByteArray json = SavedDocument(*doc, true);
    TItemsTestLabel copy;
    LoadDocument(copy, json, true);
    ASSERT_EQ(copy.ItemsCount(), doc->ItemsCount());
    EXPECT_EQ(copy.Units(), unCM);
    for (int32_t i = 1; i <= doc->ItemsCount(); ++i) {
        TVLRBaseItem* item = doc->GetItem(i);
        if (item->ItemType() == itArc)
            EXPECT_EQ(JsonToString(copy.GetItem(i)->WriteJson()), JsonToString(item->WriteJson()));
        else
            EXPECT_EQ(RecordOf(*copy.GetItem(i)).toHex(' '), RecordOf(*item).toHex(' '))
                << "item " << i << " kind " << int(item->ItemType());
    }
}

// A document may come from a pipe or a socket, which cannot tell how much is left: every
// record still reads, those with counted lists too.
TEST_F(DrawingRoundTripTest, RecordsReadFromADeviceWithoutASize) {
    TItemsTestLabel copy;
    for (int32_t i = 1; i <= doc->ItemsCount(); ++i) {
        const QByteArray record = RecordOf(*doc->GetItem(i));
        SequentialDevice pipe(record + QByteArray(1, char(0x7F)));
        TBinaryReader r(&pipe);
        TVLRBaseItem* read = nullptr;
        ASSERT_NO_THROW(read = copy.ReadItem(r, KVTFormatVersion, rdNormal))
            << "item " << i << " kind " << int(doc->GetItem(i)->ItemType());
        copy.CalcPending(); // a text's far corner comes from its measured width
        EXPECT_EQ(RecordOf(*read).mid(8), record.mid(8)) << "item " << i;
        EXPECT_EQ(r.ReadByte(), 0x7F) << "the next record starts where it should";
    }
}

TEST_F(DrawingRoundTripTest, JsonFileLoadedAndSavedKeepsItsText) {
    const QByteArray json = SavedDocument(*doc, true);
    TItemsTestLabel copy;
    LoadDocument(copy, json, true);
    ASSERT_EQ(copy.ItemsCount(), doc->ItemsCount());
    for (int32_t i = 1; i <= doc->ItemsCount(); ++i)
        EXPECT_EQ(JsonToString(copy.GetItem(i)->WriteJson()).toStdString(),
                  JsonToString(doc->GetItem(i)->WriteJson()).toStdString())
            << "item " << i;
    EXPECT_TRUE(SavedDocument(copy, true) == json);

    // The binary file of the label read from JSON reads back as the same JSON.
    TItemsTestLabel again;
    LoadDocument(again, SavedDocument(copy, false), false);
    EXPECT_TRUE(SavedDocument(again, true) == json);
}

// Copy and paste of the whole label: every kind comes back as its own class, one paste step
// further in both axes, with a new numeric ID, selected. The connector's own record takes no
// offset: it follows its pasted end items.
TEST_F(DrawingRoundTripTest, PastedLabelMovesOneStepAndIsSelected) {
    const int32_t count = doc->ItemsCount();
    for (int32_t i = 1; i <= count; ++i)
        doc->AddToSelection(doc->GetItem(i), false);
    doc->CopySelection();
    doc->ClearSelection(false);
    doc->PasteSelection();
    doc->CalcPending();
    ASSERT_EQ(doc->ItemsCount(), 2 * count);
    const int64_t step = doc->BaseMoveInc();
    for (int32_t i = 1; i <= count; ++i) {
        TVLRBaseItem* original = doc->GetItem(i);
        TVLRBaseItem* pasted = doc->GetItem(count + i);
        const int kind = original->ItemType();
        ASSERT_EQ(typeid(*pasted), typeid(*original)) << "kind " << kind;
        EXPECT_NE(pasted->InID(), original->InID()) << "kind " << kind;
        if (kind == itLink) continue;
        EXPECT_EQ(pasted->State(), isSelected) << "kind " << kind;
        ASSERT_EQ(pasted->Points().size(), original->Points().size()) << "kind " << kind;
        // The arrow line's points 3 and 4 are its label gap, laid out afresh by measuring.
        const size_t defining = kind == itArrowLine ? 2 : original->Points().size();
        for (size_t p = 0; p < defining; ++p) {
            EXPECT_EQ(pasted->Points()[p].bX, original->Points()[p].bX + step)
                << "kind " << kind << " point " << p + 1;
            EXPECT_EQ(pasted->Points()[p].bY, original->Points()[p].bY + step)
                << "kind " << kind << " point " << p + 1;
        }
        EXPECT_EQ(pasted->BoundsRect().Left, original->BoundsRect().Left + step) << "kind " << kind;
        EXPECT_EQ(pasted->BoundsRect().Top, original->BoundsRect().Top + step) << "kind " << kind;
    }
}

const QString kParaKeys = u"HorzAlign,VertAlign,Font,Radio,PaddingX,PaddingY,BackColor,Text,"
                          u"Data,Interline,IncreaseHeight,DecreaseHeight,TextPos"_s;

// The keys each kind writes after the common keys (and the fill keys of the shapes), as the
// record tables name them.
const std::map<int, QString> kKindKeys = {
    {itLine, u"LineType"_s},
    {itArrowLine, u"LineType,FromType,SizeFrom,FromColor,ToType,SizeTo,ToColor,Font,Text,"
                  u"TextPos,TextAngle,TextMeasure,Data"_s},
    {itPolyLine, u"LineType,FromType,SizeFrom,FromColor,ToType,SizeTo,ToColor"_s},
    {itArc, u"FromType,SizeFrom,FromColor,ToType,SizeTo,ToColor,StartAngle,EndAngle,"
            u"SweepAngle,ClockWise,LineType"_s},
    {itRectangle, u"LineType,Radio"_s},
    {itPolygon, u"LineType"_s},
    {itCircle, u"LineType"_s},
    {itEllipse, u"LineType"_s},
    {itText, u"HorzAlign,VertAlign,DispWidth,ScaleX,Font,Radio,PaddingX,PaddingY,Filled,"
             u"BackColor,Text,Data"_s},
    {itPara, kParaKeys},
    {itImage, u"ImageType,ImageAlign,Frame,ImgWidth,ImgHeight,File,Radio,Padding,Filter,"
              u"AspectRatio,Embeded,Data,Img"_s},
    {itFlow, u"FlowType,LineType,HorzAlign,VertAlign,PaddingX,PaddingY,ShadowColor,ShadowDX,"
             u"ShadowDY,Gradient,GradColor,Font,Interline,Text,TextPos"_s},
    {itLink, u"LinkType,LineType,FromID,FromIndex,FromType,FromColor,ToID,ToIndex,ToType,"
             u"ToColor,Radio,Cx,Cy,Start,End,Sweep,ClockWise,LinkPoints"_s},
    {itTable, u"Title,Detail,GridType,GridColor,GridWidth,PaddingX,PaddingY,FixedSize,"
              u"BottomFooter,Columns"_s},
    {itRank, u"RankType,RankPos,Gap,Position,Maximum,EmptyColor,DrawEmpty,Data"_s},
    {itNutriScore, u"NutriType,Value,A-Color,B-Color,C-Color,D-Color,E-Color,TitleColor,"
                   u"CharColor,ValueColor,Radio,CharRadio,Gap,GapValue,Margin,ShowTitle,Title,"
                   u"TitleAlign,BlackWhite,Data"_s},
    {itLevel, u"LevelType,ValueColor,Font,Value,Maximum,Text,Data,Format,FillType,AngleGap"_s},
    {itBezier, u"LineType,FromType,SizeFrom,FromColor,ToType,SizeTo,ToColor"_s},
    {itDim, u"IdDimStyle,DimType,DimExt,TextMeasure,Text,TextAngle"_s},
    {itSector, u"LineType,StartAngle,SweepAngle"_s},
    {itPackage, u"LineType,Radio,Style,Width,Length,Height,Format,NameWidth,NameLength,"
                u"NameHeight,BoxColor,Font,Data"_s},
    {itRichText, kParaKeys}, // a paragraph's object under its own kind
};

// The keys of the objects inside a table, the text lines and the connector's route.
const QString kCellKeys =
    u"Height,HorzAlign,VertAlign,FillBackground,BackColor,Gradient,GradColor,Font,Text,"
    u"Interline"_s;
const std::map<QString, QString> kTableKeys = {
    {u"Title"_s, u"Visible,Height,Text,HorzAlign,VertAlign,Interline,FillBackground,BackColor,"
                 u"Font"_s},
    {u"Column"_s, u"Field,Format,Width,FixedWidth,ColumnHead,ColumnRow,ColumnFoot"_s},
    {u"ColumnHead"_s, kCellKeys + u",Visible,PenWidth,BorderColor"_s},
    {u"ColumnRow"_s, kCellKeys},
    {u"ColumnFoot"_s, kCellKeys + u",Operation,PenWidth,BorderColor,Format"_s},
    {u"TextPos"_s, u"FromPos,ToPos,BaseX,BaseY"_s},
    {u"LinkPoints"_s, u"BaseX,BaseY"_s},
};

// Every kind read from an object that holds only the common keys (as a file of another
// writer may leave a kind's keys out): nothing fails, every key is written again in its
// place, and the missing values read as 0, empty or false, then go through the setters'
// limits.
TEST_F(DrawingRoundTripTest, KindKeysLeftOutReadAsZeroThroughTheLimits) {
    static const QStringList common = {u"Type"_s,    u"TypeName"_s, u"InID"_s,   u"ID"_s,
                                       u"Layer"_s,   u"Angle"_s,    u"Color"_s,  u"PenWidth"_s,
                                       u"Options"_s, u"Points"_s,   u"Filled"_s, u"FillColor"_s};
    TItemsTestLabel target;
    for (int32_t i = 1; i <= doc->ItemsCount(); ++i) {
        TVLRBaseItem* item = doc->GetItem(i);
        const int kind = item->ItemType();
        const TJson full = item->WriteJson();
        TJson bare = TJson::object();
        for (auto it = full.begin(); it != full.end(); ++it)
            if (common.contains(QString::fromStdString(it.key()))) bare[it.key()] = it.value();
        TVLRBaseItem* read = nullptr;
        ASSERT_NO_THROW(read = target.ReadItemJson(item->ItemType(), bare)) << "kind " << kind;
        const TJson again = read->WriteJson();
        std::vector<std::string> keys, expected;
        for (auto it = again.begin(); it != again.end(); ++it)
            keys.push_back(it.key());
        for (auto it = full.begin(); it != full.end(); ++it)
            if (kind != itImage || it.key() != "Img") expected.push_back(it.key());
        EXPECT_EQ(keys, expected) << "kind " << kind;
        EXPECT_EQ(dynamic_cast<IKVTStyle*>(read) ? dynamic_cast<IKVTStyle*>(read)->GetLineType()
                                                 : iiSolid,
                  iiSolid)
            << "kind " << kind;

        switch (kind) {
        case itText: {
            auto* t = static_cast<TText*>(read);
            EXPECT_FLOAT_EQ(t->GetScaleX(), 0.4f);
            EXPECT_FLOAT_EQ(t->GetFontHeight(), 1.0f);
            EXPECT_EQ(t->Text(), QString());
            break;
        }
        case itPara:
        case itRichText:
            EXPECT_FLOAT_EQ(static_cast<TVLRBasePara*>(read)->Interline(), 0.2f);
            EXPECT_FLOAT_EQ(static_cast<TVLRBasePara*>(read)->GetFontHeight(), 1.0f);
            EXPECT_TRUE(static_cast<TVLRBasePara*>(read)->TxtPoints().empty());
            break;
        case itFlow: {
            auto* f = static_cast<TVLRBaseFlow*>(read);
            EXPECT_FLOAT_EQ(f->Interline(), 0.2f);
            EXPECT_FLOAT_EQ(f->GetFontHeight(), 1.0f);
            EXPECT_EQ(f->FontName(), QString());
            break;
        }
        case itRank: EXPECT_EQ(static_cast<TVLRBaseRank*>(read)->Maximum(), 1); break;
        case itBezier:
        case itPolyLine:
            EXPECT_EQ(dynamic_cast<IKVTSTerm*>(read)->GetFromType(), ttNone);
            EXPECT_EQ(dynamic_cast<IKVTSTerm*>(read)->BaseSizeTo(), 500);
            break;
        case itTable: {
            auto* t = static_cast<TVLRBaseTable*>(read);
            EXPECT_EQ(t->ColumnCount(), 0);
            EXPECT_FLOAT_EQ(t->Title()->Interline(), 0.2f);
            break;
        }
        case itImage:
            EXPECT_FALSE(static_cast<TVLRBaseImage*>(read)->Embeded());
            EXPECT_TRUE(static_cast<TVLRBaseImage*>(read)->ImageBytes().isEmpty());
            break;
        default: break;
        }
        EXPECT_FALSE(read->GetIsData()) << "kind " << kind;
    }
}

const QString kFontKeys = u"Name,Bold,Italic,Underline,Strikeout,FontHeight,FontColor"_s;

// Prints, per item, "kind|keys" and for its "Font" and "Data" objects "kind.Font|keys" and
// "kind.Data|keys"; then the picture's Base64 line lengths and decoded size.
const char* const kPythonLister = R"(
import base64, json, sys
doc = json.load(open(sys.argv[1], encoding='utf-8'), object_pairs_hook=lambda p: p)
common = ['Type','TypeName','InID','ID','Layer','Angle','Color','PenWidth','Options','Points']
for item in dict(doc)['Items']:
    keys = [k for k, _ in item]
    assert keys[:10] == common, keys
    rest = keys[10:]
    if rest[:2] == ['Filled', 'FillColor']:
        rest = rest[2:]
    kind = dict(item)['Type']
    print('%d|%s' % (kind, ','.join(rest)))
    for name in ('Font', 'Data'):
        value = dict(item).get(name)
        if isinstance(value, list):
            print('%d.%s|%s' % (kind, name, ','.join(k for k, _ in value)))
    if 'Title' in dict(item) and isinstance(dict(item)['Title'], list):
        print('%d.Title|%s' % (kind, ','.join(k for k, _ in dict(item)['Title'])))
        for column in dict(item)['Columns']:
            print('%d.Column|%s' % (kind, ','.join(k for k, _ in column)))
            for part in ('ColumnHead', 'ColumnRow', 'ColumnFoot'):
                print('%d.%s|%s' % (kind, part, ','.join(k for k, _ in dict(column)[part])))
    for name in ('TextPos', 'LinkPoints'):
        for entry in dict(item).get(name) or []:
            print('%d.%s|%s' % (kind, name, ','.join(k for k, _ in entry)))
    if 'Img' in dict(item):
        text = dict(item)['Img']
        lines = text.split('\r\n')
        print('img|%d|%d|%d' % (len(lines), max(len(l) for l in lines),
                                len(base64.b64decode(text.replace('\r\n', ''), validate=True))))
)";

TEST_F(DrawingRoundTripTest, PythonFindsEveryKindsKeysInOrder) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"label.json"_s);
    doc->SaveToFile(path, lfJSON);

    QProcess python;
    python.start(u"python3"_s, {u"-c"_s, QString::fromUtf8(kPythonLister), path});
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QStringList lines =
        QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);

    int items = 0;
    for (const QString& line : lines) {
        const QString head = line.section(u'|', 0, 0);
        const QString keys = line.section(u'|', 1);
        if (head == u"img"_s) {
            const QStringList v = keys.split(u'|');
            const TVLRBaseImage* image = nullptr;
            for (int32_t i = 1; i <= doc->ItemsCount() && !image; ++i)
                image = dynamic_cast<const TVLRBaseImage*>(doc->GetItem(i));
            ASSERT_NE(image, nullptr);
            EXPECT_GT(v[0].toInt(), 1) << "the picture spans several lines";
            EXPECT_EQ(v[1].toInt(), 76);
            EXPECT_EQ(v[2].toInt(), image->ImageBytes().size());
        } else if (head.endsWith(u".Font"_s)) {
            const int kind = head.section(u'.', 0, 0).toInt();
            EXPECT_EQ(keys,
                      kind == itPackage ? u"FontHeightSize,FontHeightBox,FontColor"_s : kFontKeys)
                << "kind " << kind;
        } else if (kTableKeys.count(head.section(u'.', 1))) {
            EXPECT_EQ(keys, kTableKeys.at(head.section(u'.', 1))) << head.toStdString();
        } else if (head.endsWith(u".Data"_s)) {
            const int kind = head.section(u'.', 0, 0).toInt();
            const QString expected = kind == itPackage ? u"Field,Data,FillType"_s
                                     : (kind == itImage || kind == itRank || kind == itNutriScore)
                                         ? u"Field,FillType"_s
                                         : u"Field,Format,FillType"_s;
            EXPECT_EQ(keys, expected) << "kind " << kind;
            EXPECT_NE(kind, int(itLevel)) << "the level gauge writes its field as a text";
        } else {
            ++items;
            const int kind = head.toInt();
            ASSERT_TRUE(kKindKeys.count(kind)) << "kind " << kind;
            EXPECT_EQ(keys, kKindKeys.at(kind)) << "kind " << kind;
        }
    }
    EXPECT_EQ(items, doc->ItemsCount());
}

} // namespace
} // namespace kvt::test
