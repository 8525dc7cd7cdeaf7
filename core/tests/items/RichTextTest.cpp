// The rich-text item: tags normalised when set, the default format reparsed, the paragraph's
// record under kind 29, the memo row, and the SVG pieces checked with xmllint and rsvg-convert.

#include "core/foundation/ExSVG.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/tests/document/RecordTestUtil.h"
#include "core/tests/items/ItemsFixture.h"
#include "core/tests/svg_common/SvgCheck.h"

namespace kvt::test {
namespace {

class RichTextTest : public ItemsTest {
protected:
    TRichText* NewRich(const QString& aText = QString()) {
        auto* r = static_cast<TRichText*>(doc->AddBaseRichText(10000, 10000, 90000, 60000));
        r->SetFilled(false);
        r->SetText(aText);
        doc->CalcPending();
        return r;
    }

    static QStringList SvgOf(TVLRBaseItem* aItem) {
        QStringList defs, body;
        aItem->WriteSVG(defs, body, svCurrentUnit, 1.0f, false);
        EXPECT_TRUE(defs.isEmpty());
        return body;
    }
};

TEST_F(RichTextTest, TextIsNormalisedAndReparsed) {
    TRichText* r = NewRich(QStringLiteral("<B>x</B><B>y</B>"));
    EXPECT_EQ(r->RichText(), "<B>xy</B>");
    ASSERT_EQ(r->GetParsedSegments().size(), 1u);
    EXPECT_TRUE(r->GetFormats()[0].Bold);
    EXPECT_EQ(r->GetPlainText(), "xy");

    int calcs = 0;
    r->OnCalcValues = [&](int16_t) { ++calcs; };
    r->SetText(QStringLiteral("<B>x</B><B>y</B>"));
    doc->CalcPending();
    EXPECT_EQ(calcs, 0) << "an equal text after normalisation recalculates nothing";

    r->SetFontHeight(0.5f);
    EXPECT_FLOAT_EQ(r->GetFontHeight(), 1.0f);
    EXPECT_EQ(r->GetFormats()[0].FontSize, 1000) << "the runs follow the default height";
    static_cast<IKVTFont*>(r)->SetFontName(QStringLiteral("Courier"));
    EXPECT_EQ(r->GetFormats()[0].FontName, "Courier");
    const int32_t before = doc->UndoCount();
    r->SetText(QStringLiteral("plain"));
    EXPECT_EQ(doc->UndoCount(), before + 1) << "typed text is a step";
    r->SetFontHeight(7);
    EXPECT_EQ(doc->UndoCount(), before + 1);
    doc->Undo();
    EXPECT_EQ(r->RichText(), "<B>xy</B>");
    ASSERT_EQ(r->GetParsedSegments().size(), 1u);
    EXPECT_TRUE(r->GetFormats()[0].Bold) << "the text given back is parsed again";
    doc->Undo();
    EXPECT_EQ(r->GetFormats()[0].FontName, "Arial") << "undo goes through the reparsing setter";
}

TEST_F(RichTextTest, ParagraphRecordUnderItsOwnKind) {
    TRichText* r = NewRich(QStringLiteral("a<FC:FF0000>b</FC>"));
    const QByteArray record = RecordOf(*r);
    EXPECT_EQ(record.left(4), QByteArray::fromHex("1d000000"));
    TItemsTestLabel other;
    auto* back = static_cast<TRichText*>(RoundTrip(other));
    ASSERT_EQ(back->ItemType(), itRichText);
    ASSERT_EQ(back->GetParsedSegments().size(), 2u);
    EXPECT_EQ(back->GetFormats()[size_t(back->GetParsedSegments()[1].FormatIdx)].FontColor,
              0xFFFF0000u);

    auto* fromJson = static_cast<TRichText*>(other.ReadItemJson(itRichText, r->WriteJson()));
    EXPECT_EQ(fromJson->GetParsedSegments().size(), 2u);
    EXPECT_EQ(JsonString(r->WriteJson(), "Text"), "a<FC:FF0000>b</FC>");
}

TEST_F(RichTextTest, GoldenRecordAndAParagraphRecordUnderKind29) {
    TRichText* r = NewRich(QStringLiteral("<B>x</B><B>y</B>"));
    r->SetFontHeight(0.5f);
    doc->CalcPending();
    // The paragraph's fields after the 2D header, as stored.
    const QByteArray tail = Written([](TBinaryWriter& w) {
        w.WriteInt32(1000); // the smallest font height, 1 mm
        w.WriteInt32(0);
        w.WriteInt32(0);
        w.WriteInt32(0);
        w.WriteSingle(1.0f);
        for (bool b : {false, false, false, false})
            w.WriteBoolean(b);
        w.WriteString(QStringLiteral("Arial"));
        w.WriteUInt32(0xFF000000u);
        w.WriteString(QStringLiteral("<B>xy</B>"));
        w.WriteString(QString());
        w.WriteString(QString());
        w.WriteBoolean(false);
        w.WriteBoolean(false);
        for (int16_t ordinal : {int16_t(ftNone), int16_t(haLeft), int16_t(vaTop)})
            w.WriteInt16(ordinal);
    });
    const QByteArray record = Written([&](TBinaryWriter& w) { r->WriteData(w); });
    ASSERT_EQ(record.left(4), QByteArray::fromHex("1d000000"));
    const qsizetype at = record.indexOf(tail);
    ASSERT_GT(at, 4) << record.toHex().toStdString();
    EXPECT_EQ(record.size() - (at + tail.size()), 8) << "no laid-out lines: an Int64 count of 0";

    // A paragraph's record with the kind changed reads as rich text, its tags parsed.
    TItemsTestLabel paraDoc;
    auto* p = static_cast<TVLRBasePara*>(paraDoc.AddBaseParagraph(0, 0, 50000, 20000));
    p->SetText(QStringLiteral("a<B>b</B><BR>c"));
    QByteArray bytes = paraDoc.SaveItems();
    const QByteArray paraKind = Written([](TBinaryWriter& w) { w.WriteInt32(itPara); });
    ASSERT_EQ(bytes.mid(8, 4), paraKind);
    bytes.replace(8, 4, QByteArray::fromHex("1d000000"));
    TItemsTestLabel other;
    other.LoadKinds(bytes);
    auto* back = dynamic_cast<TRichText*>(other.GetItem(1));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->RichText(), "a<B>b</B><BR>c");
    ASSERT_EQ(back->GetParsedSegments().size(), 4u) << "a, b, the line break, c";
    EXPECT_TRUE(back->GetFormats()[size_t(back->GetParsedSegments()[1].FormatIdx)].Bold);
    EXPECT_TRUE(back->GetParsedSegments()[2].IsLineBreak);
    EXPECT_EQ(back->Lines().size(), 2u);
}

TEST_F(RichTextTest, MemoRowCaption) {
    TRichText* r = NewRich(QStringLiteral("<B>x</B>"));
    TKVTInpectorBaseTypes base{iyMemo, iyFont};
    TKVTInpectorTypes kind;
    r->CheckProp(base, kind);
    TJson rows = TJson::array();
    r->JsonInspector(base, kind, rows);
    const QByteArray text = JsonToUtf8(rows);
    EXPECT_TRUE(text.contains("\"RichText\"")) << text.toStdString();
    EXPECT_TRUE(text.contains("<B>x</B>"));
}

TEST_F(RichTextTest, SvgPiecesAndLines) {
    TRichText* r = NewRich(QStringLiteral("a <B>b</B><BR><BC:FFFF00>c</BC>"));
    ASSERT_EQ(r->GetDrawSegments().size(), 4u);
    const QStringList body = SvgOf(r);
    ASSERT_EQ(body.size(), 3) << body.join(u'\n').toStdString();
    EXPECT_TRUE(body[0].startsWith(QStringLiteral("<text x=\"")));
    EXPECT_EQ(body[0].count(QStringLiteral("<tspan")), 3);
    EXPECT_TRUE(body[0].contains(QStringLiteral("<tspan font-weight=\"bold\">b</tspan>")));
    EXPECT_TRUE(body[1].startsWith(QStringLiteral("<rect x=\"")));
    EXPECT_TRUE(body[1].contains(TExSVG::GetFillColor(0xFFFFFF00u, true)));
    EXPECT_TRUE(body[2].contains(QStringLiteral("<tspan>c</tspan>")));

    r->SetRichBold(true);
    doc->CalcPending();
    for (const QString& l : SvgOf(r))
        if (l.startsWith(QStringLiteral("<text"))) {
            EXPECT_TRUE(l.contains(QStringLiteral("\" font-weight=\"bold\" xml:space"))) << l.toStdString();
            EXPECT_FALSE(l.contains(QStringLiteral("<tspan font-weight")));
        }

    r->SetAngle(ag90);
    doc->CalcPending();
    for (const QString& l : SvgOf(r)) {
        if (!l.startsWith(QStringLiteral("<text x=\""))) continue;
        const QString x = l.section(u'"', 1, 1), y = l.section(u'"', 3, 3);
        EXPECT_TRUE(l.contains(" transform=\"rotate(-90 " + x + " " + y + ")\"")) << l.toStdString();
    }
    const QByteArray svg = SvgDocument(SvgOf(r).join(u'\n'), TViewMM{0, 0, 100, 100});
    EXPECT_EQ(XmlLintErrors(svg), QString());
    QString error;
    const QImage image = RenderSvg(svg, 4.0, &error);
    ASSERT_FALSE(image.isNull()) << error.toStdString();
    EXPECT_FALSE(InkBounds(image).isEmpty());
}

TEST_F(RichTextTest, EmptyPiecesWriteAtMostTheFrame) {
    TRichText* r = NewRich(QStringLiteral("x"));
    r->Pieces().clear();
    EXPECT_TRUE(SvgOf(r).isEmpty());
    r->SetFilled(true);
    const QStringList body = SvgOf(r);
    ASSERT_EQ(body.size(), 1);
    EXPECT_TRUE(body[0].startsWith(QStringLiteral("<rect")));
}

TEST_F(RichTextTest, FontNamesFromTagsAreEscaped) {
    TRichText* r = NewRich(QStringLiteral("<FN:x\" onload=\"alert(1)>evil</FN> ok"));
    r->SetRichFontName(QStringLiteral("A\"<B"));
    doc->CalcPending();
    const QByteArray svg = SvgDocument(SvgOf(r).join(u'\n'), TViewMM{0, 0, 100, 100});
    EXPECT_EQ(XmlLintErrors(svg), QString()) << svg.toStdString();
    EXPECT_FALSE(svg.contains("onload=\""));
}

TEST_F(RichTextTest, FramePenWidthIsInMillimetres) {
    doc->SetUnits(unINCH);
    TRichText* r = NewRich(QStringLiteral("x"));
    r->SetPenWidth(0.5f);
    const QStringList body = SvgOf(r);
    ASSERT_FALSE(body.isEmpty());
    EXPECT_TRUE(body[0].contains(" stroke-width=\"" +
                                 TExSVG::GetValUnit(0.5f, 1.0f, unMM, svCurUnitNoMed) + "\""))
        << body[0].toStdString();
}

} // namespace
} // namespace kvt::test
