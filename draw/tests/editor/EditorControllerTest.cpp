// The editor's reactions to its document's notices, as both editors run them, over a window
// that logs what the reactions ask of it (repaints with the change set they carry, relayouts,
// cursors, focus, scrolling) on a real document.

#include "core/document/settings/BackSurf.h"
#include "core/foundation/Colors.h"
#include "core/items/RichText.h"
#include "core/symbols/SymbolDefinition.h"
#include "draw/editor/EditorCore.h"
#include "draw/factory/Factory.h"
#include "draw/tests/document/SharedFixture.h"
#include "draw/tests/editor/SurfaceTesting.h"

#include <functional>

using namespace kvt;
using kvt::test::TTestSurface;

namespace {

// A symbol picker that logs its opening and answers a new definition when it picks.
class TLogPicker : public kvt::test::TScriptedDialogs {
public:
    TLogPicker(QStringList& aLog, const bool& aPicks) : fLog(aLog), fPicks(aPicks) {}
    std::optional<std::unique_ptr<TVLRBaseLibSymbol>> PickSymbol(TVLRShared&, QString&) override {
        fLog << QStringLiteral("picker");
        if (!fPicks) return std::nullopt;
        return std::make_unique<TVLRLibSymbol>();
    }

private:
    QStringList& fLog;
    const bool& fPicks;
};

// The editor object's platform calls, logged; repaints with the change set they carry.
class TLogView : public TTestSurface {
public:
    void Show(TEditorShow aWhat) override {
        if (aWhat == TEditorShow::Zoom) log << QStringLiteral("zoom");
        if (aWhat == TEditorShow::Units) log << QStringLiteral("units");
    }
    IVLRDocumentDialogs* Dialogs(std::unique_ptr<IVLRDocumentDialogs>&) override { return &picker; }
    void Repaint(const QRegion&) override {
        log << (core.Changes() == TKVTChanges{ceLeftRightRuler, ceTopBottomRuler}
                    ? QStringLiteral("repaint rulers")
                    : QStringLiteral("repaint"));
    }
    void SetBars(const TEditorScrollBar&, const TEditorScrollBar&) override {
        log << QStringLiteral("relayout");
    }
    void CentreOn(const TKVTBase& aCentre) override {
        log << QStringLiteral("scroll %1 %2").arg(aCentre.X).arg(aCentre.Y);
    }
    void ShowCursor(int32_t aNumber) override { log << QStringLiteral("cursor %1").arg(aNumber); }
    void Focus() override { log << QStringLiteral("focus"); }

    QStringList Take() {
        QStringList l = log;
        log.clear();
        return l;
    }
    // Without a document: the editor shows none.
    void DropDocument() { core.SetLabel(nullptr); }

    TTestSurface& s = *this;
    bool picks = false;
    QStringList log;
    TLogPicker picker{log, picks};
};

// The editor's notice reactions over a logging window.
struct TRig {
    void Notice(TKVChange aChange, int64_t aInt1 = 0, int64_t aInt2 = 0) {
        TKVChangeValue v;
        v.fInt1 = aInt1;
        v.fInt2 = aInt2;
        view.core.Notice(aChange, v);
    }
    // A pending input: a drawing action under way, a snap reference, an open input box and an
    // edited text.
    void Busy() {
        view.s.input.SetInserting(true);
        view.s.input.fRef.bX = 5000;
        view.s.input.fRef.pX = 40;
        view.s.input.Box().SetOpen(true);
        view.s.drw.SetState(dsEdit);
        view.s.drw.aTxt = QStringLiteral("abc");
        view.s.drw.aPos = 2;
    }
    TVLRBaseItem* SelectRichText(const QString& aRich) {
        auto* item =
            dynamic_cast<TVLRBaseRichText*>(TVLRFactory::AddRichText(view.s.doc, 10, 10, 40, 20));
        item->SetRichTextValue(aRich);
        view.s.doc.SetSelection(item, isSelected);
        return item;
    }

    TLogView view;
};

// Every notice of the table, one row each: what it asks of the view, in order, and what it
// leaves in the surface's state.
TEST(EditorControllerTest, NoticeTable) {
    using TSetup = std::function<void(TRig&)>;
    using TCheck = std::function<void(TRig&)>;
    struct Case {
        const char* Name;
        TKVChange Change;
        int64_t Int1;
        int64_t Int2;
        TSetup Setup;
        QStringList Log;
        TCheck Check;
    };
    const auto none = [](TRig&) {};
    const Case cases[] = {
        {"label 100 x 50 mm at 96 dpi, drawing scale 20",
         chLabelDef,
         100000,
         50000,
         [](TRig& t) {
             t.view.s.doc.SetEditorMode(emDrawing);
             t.view.s.doc.Measure()->SetDrawScale(20);
             t.view.s.doc.BackSurf()->SetColor(0xFF102030);
         },
         {"zoom", "relayout", "repaint rulers"},
         [](TRig& t) {
             EXPECT_EQ(t.view.core.BackColor(), 0x302010u);
             const TKVTDimScroll& d = t.view.s.geom.Scroll();
             EXPECT_EQ(d.wLab, 378);
             EXPECT_EQ(d.hLab, 189);
             EXPECT_EQ(d.bWLab, 100000);
             EXPECT_EQ(d.bHLab, 50000);
             EXPECT_EQ(d.bSWLab, 2000000);
             EXPECT_EQ(d.bSHLab, 1000000);
             EXPECT_EQ(t.view.s.geom.DrawScale(), 20);
         }},
        {"measure: the size without the colour",
         chMeasure,
         25400,
         12700,
         none,
         {"zoom", "relayout", "repaint rulers"},
         [](TRig& t) {
             EXPECT_EQ(t.view.s.geom.Scroll().wLab, 96);
             EXPECT_EQ(t.view.s.geom.Scroll().hLab, 48);
         }},
        {"background",
         chBackSurf,
         0,
         0,
         [](TRig& t) { t.view.s.doc.BackSurf()->SetColor(0xFFFFEE00); },
         {"repaint"},
         [](TRig& t) { EXPECT_EQ(t.view.core.BackColor(), 0x00EEFFu); }},
        {"item property: rulers and repaint", chPropItem, 0, 0, none, {"repaint rulers"}, none},
        {"units: the conversions at once, rulers, button",
         chUnits,
         0,
         0,
         [](TRig& t) { t.view.s.doc.SetUnits(unINCH); },
         {"repaint rulers", "units"},
         [](TRig& t) { EXPECT_EQ(t.view.s.geom.Units(), unINCH); }},
        {"select, rulers without sizes", chSelect, 0, 0, none, {"repaint"}, none},
        {"select, rulers showing sizes",
         chSelect,
         0,
         0,
         [](TRig& t) { t.view.s.rulers.SetShowSize(true); },
         {"repaint rulers"},
         none},
        {"scroll to the current item",
         chScrollSelect,
         0,
         0,
         [](TRig& t) {
             t.view.s.doc.SetSelection(TVLRFactory::AddLine(t.view.s.doc, 10, 20, 30, 40),
                                       isSelected);
         },
         {"scroll 20000 30000", "repaint"},
         none},
        {"scroll without a current item", chScrollSelect, 0, 0, none, {"repaint"}, none},
        {"in-place text ends, no repaint",
         chClearSelect,
         0,
         0,
         [](TRig& t) { t.Busy(); },
         {},
         [](TRig& t) {
             EXPECT_FALSE(t.view.s.input.Inserting());
             EXPECT_FALSE(t.view.s.input.Box().Open());
             EXPECT_EQ(t.view.s.drw.State(), dsLabel);
             EXPECT_EQ(t.view.s.drw.aTxt, QString());
             EXPECT_EQ(t.view.s.drw.aPos, 0);
         }},
        {"text on a rich text: its text without tags, caret at the end",
         chText,
         0,
         0,
         [](TRig& t) {
             t.Busy();
             t.SelectRichText(QStringLiteral("ab<B>cd</B>"));
         },
         {"repaint rulers"},
         [](TRig& t) {
             EXPECT_EQ(t.view.s.drw.State(), dsEdit);
             EXPECT_EQ(t.view.s.drw.aTxt, QStringLiteral("abcd"));
             EXPECT_EQ(t.view.s.drw.aPos, 4);
             EXPECT_FALSE(t.view.s.input.Inserting());
             EXPECT_FALSE(t.view.s.input.Box().Open());
         }},
        {"text on a plain text item",
         chText,
         0,
         0,
         [](TRig& t) {
             TVLRBaseItem* item = TVLRFactory::AddText(t.view.s.doc, 10, 10);
             dynamic_cast<IKVTText*>(item)->SetText(QStringLiteral("Hello"));
             t.view.s.doc.SetSelection(item, isSelected);
         },
         {"repaint rulers"},
         [](TRig& t) {
             EXPECT_EQ(t.view.s.drw.aTxt, QStringLiteral("Hello"));
             EXPECT_EQ(t.view.s.drw.aPos, 5);
         }},
        {"text without a text object: an empty text",
         chText,
         0,
         0,
         [](TRig& t) { t.Busy(); },
         {"repaint rulers"},
         [](TRig& t) {
             EXPECT_EQ(t.view.s.drw.State(), dsEdit);
             EXPECT_EQ(t.view.s.drw.aTxt, QString());
             EXPECT_EQ(t.view.s.drw.aPos, 0);
         }},
        {"changed text: as text without the rulers",
         chChText,
         0,
         0,
         [](TRig& t) { t.SelectRichText(QStringLiteral("xy")); },
         {"repaint"},
         [](TRig& t) { EXPECT_EQ(t.view.s.drw.aPos, 2); }},
        {"changed text without a text object: nothing",
         chChText,
         0,
         0,
         [](TRig& t) { t.Busy(); },
         {},
         [](TRig& t) {
             EXPECT_EQ(t.view.s.drw.aTxt, QStringLiteral("abc"));
             EXPECT_TRUE(t.view.s.input.Inserting());
         }},
        {"symbol picked: cross 10, input starts",
         chSelSymbol,
         0,
         0,
         [](TRig& t) { t.view.picks = true; },
         {"picker", "cursor 10", "focus"},
         [](TRig& t) { EXPECT_TRUE(t.view.s.input.Inserting()); }},
        {"symbol picker cancelled: cursor unchanged",
         chSelSymbol,
         0,
         0,
         none,
         {"picker"},
         [](TRig& t) { EXPECT_FALSE(t.view.s.input.Inserting()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TRig t;
        c.Setup(t);
        t.view.Take();
        t.Notice(c.Change, c.Int1, c.Int2);
        EXPECT_EQ(t.view.Take(), c.Log);
        c.Check(t);
    }
}

TEST(EditorControllerTest, IgnoredNoticesChangeNothing) {
    TRig t;
    t.Busy();
    for (TKVChange c :
         {chAligns, chInspect, chEditInspect, chEndInspect, chInspectPoint, chPickSel}) {
        t.Notice(c, 1, 1);
        EXPECT_EQ(t.view.Take(), QStringList()) << int(c);
    }
    EXPECT_TRUE(t.view.s.input.Inserting());
    EXPECT_EQ(t.view.s.drw.aTxt, QStringLiteral("abc"));
}

// A batch holds repaints: the ruler change waits in the change set and the batch's end
// repaints once, with it.
TEST(EditorControllerTest, BatchHoldsRepaintsUntilItsEnd) {
    TRig t;
    t.view.Take();
    t.Notice(chPaint, 0);
    EXPECT_FALSE(t.view.s.geom.Scroll().fReady);
    t.Notice(chPropItem);
    t.Notice(chSelect);
    t.Notice(chBackSurf);
    EXPECT_EQ(t.view.Take(), QStringList());
    EXPECT_EQ(t.view.core.BackColor(), 0xFFFFFFu);
    EXPECT_TRUE(t.view.core.Changes().Contains(ceLeftRightRuler));
    t.Notice(chPaint, 1);
    EXPECT_TRUE(t.view.s.geom.Scroll().fReady);
    EXPECT_EQ(t.view.Take(), QStringList({"repaint rulers"}));
    t.Notice(chPropItem);
    EXPECT_EQ(t.view.Take(), QStringList({"repaint rulers"}));
}

// chCursor by the tracker's action and the document's state: the cursor, the start of the
// input and what a start or an end resets.
TEST(EditorControllerTest, CursorNotices) {
    struct Case {
        TKVTEdAction Action;
        TKVTEdState State;
        TKVChange Change;
        QStringList Log;
        bool Inserting; // after the notice, from a pending input
        bool RefReset;
        bool BoxOpen;
    };
    const Case cases[] = {
        {eaQRCode, edPickPoint, chCursor, {"cursor 24", "focus"}, true, true, false},
        {eaDataMatrix, edPickPoint, chCursor, {"cursor 24", "focus"}, true, true, false},
        {eaSelection, edPickPoint, chCursor, {"cursor 0"}, false, true, true},
        {eaSelection, edPickPoint, chSelCur, {"repaint", "cursor 0"}, false, true, true},
        {eaMove, edPickPoint, chCursor, {}, true, false, true},
        {eaTrim, edTrim, chCursor, {"cursor 33"}, true, false, true},
        {eaEdText, edEditing, chCursor, {"cursor 0"}, false, true, false},
        {eaEdText, edPickPoint, chCursor, {}, true, false, true},
        {eaDim, edPickFirst, chCursor, {"cursor 46", "focus"}, true, true, false},
        {eaDim, edPickSecond, chCursor, {"cursor 46"}, true, false, true},
        {eaLink, edPickFirst, chCursor, {"cursor 7"}, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.Action) << "/" << int(c.State));
        TRig t;
        t.Busy();
        t.view.Take();
        TAct::fCurAction = c.Action;
        TAct::fCurState = c.State;
        t.Notice(c.Change);
        EXPECT_EQ(t.view.Take(), c.Log);
        EXPECT_EQ(t.view.s.input.Inserting(), c.Inserting);
        EXPECT_EQ(t.view.s.input.fRef.bX == -1, c.RefReset);
        EXPECT_EQ(t.view.s.input.Box().Open(), c.BoxOpen);
    }
}

// The text tool: a pick empties the edited text; editing sets up the selected text without
// the rulers.
TEST(EditorControllerTest, TextToolCursor) {
    TRig t;
    t.Busy();
    TAct::fCurAction = eaText;
    TAct::fCurState = edPickPoint;
    t.Notice(chCursor);
    EXPECT_EQ(t.view.s.drw.aTxt, QString());
    EXPECT_EQ(t.view.s.drw.aPos, 0);
    EXPECT_TRUE(t.view.s.input.Inserting());
    t.SelectRichText(QStringLiteral("<I>word</I>"));
    t.view.Take();
    TAct::fCurState = edEditing;
    t.Notice(chCursor);
    EXPECT_EQ(t.view.Take(), QStringList({"cursor 0", "repaint"}));
    EXPECT_EQ(t.view.s.drw.aTxt, QStringLiteral("word"));
    EXPECT_EQ(t.view.s.drw.aPos, 4);
    EXPECT_EQ(t.view.s.drw.State(), dsEdit);
}

// chDraw by the document's current action.
TEST(EditorControllerTest, DrawNotices) {
    struct Case {
        TKVTEdAction Action;
        TKVTEdState State;
        QStringList Log;
        bool Inserting;
    };
    const Case cases[] = {
        {eaSelection, edPickPoint, {}, false},
        {eaText, edPickPoint, {"focus"}, false},
        {eaEquidist, edPick1Distance, {"focus", "cursor 47"}, true},
        {eaEquidist, edPickRef, {}, true},
        {eaLine, edPickFirst, {"focus"}, true},
        {eaPackage, edPickFirst, {"focus"}, true},
        {eaPoint, edPickPoint, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Action));
        TRig t;
        t.Busy();
        t.view.Take();
        TAct::fCurAction = c.Action;
        TAct::fCurState = c.State;
        t.Notice(chDraw);
        EXPECT_EQ(t.view.Take(), c.Log);
        EXPECT_EQ(t.view.s.input.Inserting(), c.Inserting);
    }
}

// Without a document the reactions that read it do nothing; the cursor table reads the
// picking state.
TEST(EditorControllerTest, NoDocument) {
    TRig t;
    t.view.DropDocument();
    t.Busy();
    t.view.Take();
    t.Notice(chLabelDef, 100000, 50000);
    t.Notice(chDraw);
    t.Notice(chText);
    t.Notice(chScrollSelect);
    EXPECT_EQ(t.view.Take(), QStringList({"zoom", "relayout", "repaint rulers", "repaint"}));
    EXPECT_EQ(t.view.s.drw.aTxt, QStringLiteral("abc"));
    TAct::fCurAction = eaText;
    TAct::fCurState = edEditing;
    t.Notice(chCursor);
    EXPECT_EQ(t.view.Take(), QStringList({"cursor 8", "focus"}));
}

} // namespace
