// The Quick editor's settings: the settings dialog run from the editor's own road (the real QML
// dialog, clicked and typed through its window), and the rulers, grid and selectionColors
// objects QML reads and writes.

#include "core/document/settings/Settings.h"
#include "core/foundation/Msg.h"
#include "fmx/controls/ResButtonFMX.h"
#include "fmx/dialogs/QuickDialogHost.h"
#include "fmx/dialogs/QuickDialogs.h"
#include "fmx/dialogs/SettingsQuick.h"
#include "fmx/document/VelloraFMX.h"
#include "fmx/editor/BackEditorFMX.h"
#include "fmx/editor/EditorFMX.h"
#include "fmx/tests/common/QmlTesting.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace kvt::test {
namespace {

QQuickItem* FindIn(QQuickItem* aItem, const QString& aName) {
    if (aItem->objectName() == aName && aItem->isVisible()) return aItem;
    for (QQuickItem* child : aItem->childItems())
        if (QQuickItem* found = FindIn(child, aName)) return found;
    return nullptr;
}

void SendClick(QWindow& aWindow, QPointF aPoint) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, aPoint, aWindow.mapToGlobal(aPoint), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&aWindow, &event);
    }
    QCoreApplication::processEvents();
}

void SendKey(QWindow& aWindow, int aKey, Qt::KeyboardModifiers aMods = {},
             const QString& aText = {}) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, aKey, aMods, aText);
        QCoreApplication::sendEvent(&aWindow, &event);
    }
}

class TScriptedDialog;

// The document's dialogs with the scripted settings dialog, whose swatches the script answers.
class TScriptedSettings : public TVLRQuickDialogs {
public:
    TScriptedSettings(TVelloraFMX& aDocument, QQmlEngine& aEngine, TScriptedDialog& aScript)
        : TVLRQuickDialogs(aDocument, aEngine), fScript(aScript) {}
    bool EditorSettings(TVLRShared& aDocument, TEditorSettingsModel& aModel) override;
    std::optional<TAlphaColor> PickColor(TAlphaColor aColor) override;

private:
    TScriptedDialog& fScript;
};

// The settings dialog as the editor's document shows it, driven by a script instead of a
// person: installed on the document for the scope.
class TScriptedDialog {
public:
    TScriptedDialog(QQmlEngine& aEngine, TVelloraFMX& aDocument)
        : fEngine(aEngine), fDocument(aDocument) {
        fDocument.SetDialogs(std::make_unique<TScriptedSettings>(aDocument, aEngine, *this));
    }

    QQuickItem* Find(const QString& aName) const {
        return fHost != nullptr ? FindIn(fHost->Window().contentItem(), aName) : nullptr;
    }
    void Click(const QString& aName) {
        QQuickItem* item = Find(aName);
        ASSERT_NE(item, nullptr) << aName.toStdString();
        SendClick(fHost->Window(),
                  item->mapToScene(QPointF(item->width() / 2, item->height() / 2)));
    }
    // Selects the box's text and types aText, then Enter.
    void Type(const QString& aName, const QString& aText) {
        Click(aName);
        QWindow& w = fHost->Window();
        SendKey(w, Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : aText)
            SendKey(w, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_Period, {}, QString(c));
        SendKey(w, Qt::Key_Return, {}, QStringLiteral("\r"));
        QCoreApplication::processEvents();
    }
    QColor SwatchColor(const QString& aName) const {
        QQuickItem* item = Find(aName);
        return item != nullptr ? item->property("color").value<QColor>() : QColor();
    }

    // The dialog is shown, aScript acts on it and ends with OK or Cancel.
    void Install(std::function<void(TScriptedDialog&)> aScript) {
        fRun = [this, aScript](IVLRDocumentDialogs& aDialogs, TEditorSettingsModel& aModel) {
            TSettingsQuick model(aModel, aDialogs);
            fModel = &model;
            TQuickDialogHost host(fEngine, QStringLiteral("SettingsDialog"), &model);
            fHost = &host;
            host.Show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&host.Window()));
            EXPECT_TRUE(QTest::qWaitFor([&] { return host.Dialog().property("opened").toBool(); }));
            aScript(*this);
            // A dialog the script left open counts as cancelled.
            (void)QTest::qWaitFor([&] { return host.Finished(); }, 1000);
            fHost = nullptr;
            fModel = nullptr;
            if (!host.Accepted()) return false;
            aModel = model.Model();
            return true;
        };
    }
    ~TScriptedDialog() { fDocument.SetDialogs(nullptr); }
    bool Run(IVLRDocumentDialogs& aDialogs, TEditorSettingsModel& aModel) {
        return fRun && fRun(aDialogs, aModel);
    }
    std::optional<TAlphaColor> Pick() {
        ++fPicks;
        return fColorAnswer ? std::optional<TAlphaColor>(*fColorAnswer | 0xFF000000u)
                            : std::nullopt;
    }

    TQuickDialogHost* fHost = nullptr;
    TSettingsQuick* fModel = nullptr;
    std::optional<TAlphaColor> fColorAnswer;
    int fPicks = 0;

private:
    QQmlEngine& fEngine;
    TVelloraFMX& fDocument;
    std::function<bool(IVLRDocumentDialogs&, TEditorSettingsModel&)> fRun;
};

bool TScriptedSettings::EditorSettings(TVLRShared&, TEditorSettingsModel& aModel) {
    return fScript.Run(*this, aModel);
}

std::optional<TAlphaColor> TScriptedSettings::PickColor(TAlphaColor) {
    return fScript.Pick();
}

const char* const kChecks[] = {"ckLeftRuler",      "ckTopRuler",           "ckRightRuler",
                               "ckBottomRuler",    "ckShowSizes",          "ckShowRefLines",
                               "ckShowAlignLines", "ckOrtoLines",          "ckSnap",
                               "ckEndPoint",       "ckMiddlePoint",        "ckCenterPoint",
                               "ckTangentPoint",   "ckPerpendicularPoint", "ckPoint",
                               "ckRefSymbol",      "ckCrossPoint"};
const char* const kSwatches[] = {"shpGridColor",    "shpUnitColor",      "shSizeColor",
                                 "shRefLinesColor", "shAlignLinesColor", "shAlignTextColor",
                                 "shpTermColor",    "shpFillTermColor"};

class EditorSettingsFMXTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        const QString qml =
            QStringLiteral("import QtQuick\nimport QtQuick.Window\nimport Vellora\n"
                           "Window { width: 800; height: 600; visible: true\n"
                           "  VelloraEditor { objectName: \"editor\"; anchors.fill: parent\n"
                           "    vellora: VelloraDocument { } } }\n");
        ASSERT_TRUE(QmlSmoke(engine, qml, root));
        window = qobject_cast<QQuickWindow*>(root.get());
        ed = root->findChild<TVLREditorFMX*>(QStringLiteral("editor"));
        ASSERT_NE(ed, nullptr);
        doc = ed->VelloraFMX();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    // Every control changed: each check box toggled, the other grid radio, new numbers, every
    // swatch clicked (the colour dialog answers as the test says).
    static void ChangeEverything(TScriptedDialog& d) {
        for (const char* name : kChecks)
            d.Click(QString::fromLatin1(name));
        d.Click(QStringLiteral("RB3"));
        d.Type(QStringLiteral("seGridX"), QStringLiteral("2.5"));
        d.Type(QStringLiteral("seGridY"), QStringLiteral("7.5"));
        d.Type(QStringLiteral("seMoveX"), QStringLiteral("3"));
        d.Type(QStringLiteral("seMoveY"), QStringLiteral("4.5"));
        d.Type(QStringLiteral("SEGap"), QStringLiteral("12"));
        d.Type(QStringLiteral("spinEdTermSize"), QStringLiteral("4.5"));
        for (const char* name : kSwatches)
            d.Click(QString::fromLatin1(name));
        // The colour dialogs open after the clicks.
        EXPECT_TRUE(QTest::qWaitFor([&] { return d.fPicks == 8; }, 10000));
    }

    TQmlEngine engine;
    std::unique_ptr<QObject> root;
    QQuickWindow* window = nullptr;
    TVLREditorFMX* ed = nullptr;
    TVelloraFMX* doc = nullptr;
};

TEST_F(EditorSettingsFMXTest, CancelAfterChangingEverythingChangesNothing) {
    ed->Grid().SetStyle(gdPoints);
    const TEditorSettingsModel before = ed->SettingsModel();
    const int repaints = ed->RepaintRequests();
    TScriptedDialog d(engine.Engine(), *doc);
    d.fColorAnswer = 0x123456;
    d.Install([](TScriptedDialog& aDialog) {
        ChangeEverything(aDialog);
        EXPECT_EQ(aDialog.fPicks, 8);
        aDialog.Click(QStringLiteral("butCancel"));
    });
    ed->editSettings();
    EXPECT_TRUE(ed->SettingsModel() == before);
    EXPECT_EQ(ed->RepaintRequests(), repaints);
    EXPECT_EQ(doc->Settings()->TermColor(), 0xFF000000u);
    EXPECT_FLOAT_EQ(doc->Settings()->TermSize(), before.TermSize);
}

TEST_F(EditorSettingsFMXTest, OkAppliesEveryControlWithOneRepaint) {
    ed->Grid().SetStyle(gdPoints);
    const TEditorSettingsModel before = ed->SettingsModel();
    QSignalSpy rulers(ed->RulersFMX(), &TVLRRulersFMX::changed);
    TScriptedDialog d(engine.Engine(), *doc);
    d.fColorAnswer = 0x123456; // red 0x12, green 0x34, blue 0x56
    d.Install([](TScriptedDialog& aDialog) {
        ChangeEverything(aDialog);
        EXPECT_EQ(aDialog.SwatchColor(QStringLiteral("shpGridColor")), QColor(0x12, 0x34, 0x56));
        aDialog.Click(QStringLiteral("butOK"));
    });
    const int repaints = ed->RepaintRequests();
    ed->editSettings();
    EXPECT_EQ(ed->RepaintRequests(), repaints + 1);
    const TEditorSettingsModel after = ed->SettingsModel();
    const std::pair<bool, bool> toggled[] = {{after.LeftRuler, before.LeftRuler},
                                             {after.TopRuler, before.TopRuler},
                                             {after.RightRuler, before.RightRuler},
                                             {after.BottomRuler, before.BottomRuler},
                                             {after.ShowSizes, before.ShowSizes},
                                             {after.ShowRefLines, before.ShowRefLines},
                                             {after.ShowAlignLines, before.ShowAlignLines},
                                             {after.OrtoLines, before.OrtoLines},
                                             {after.SnapGrid, before.SnapGrid},
                                             {after.SnapEnd, before.SnapEnd},
                                             {after.SnapMiddle, before.SnapMiddle},
                                             {after.SnapCenter, before.SnapCenter},
                                             {after.SnapTangent, before.SnapTangent},
                                             {after.SnapPerpendicular, before.SnapPerpendicular},
                                             {after.SnapPoint, before.SnapPoint},
                                             {after.SnapRefSymbol, before.SnapRefSymbol},
                                             {after.SnapCross, before.SnapCross}};
    for (size_t i = 0; i < std::size(toggled); ++i)
        EXPECT_NE(toggled[i].first, toggled[i].second) << kChecks[i];
    EXPECT_EQ(after.GridStyle, gdLines);
    EXPECT_FLOAT_EQ(after.GridX, 2.5f);
    EXPECT_FLOAT_EQ(after.GridY, 7.5f);
    EXPECT_FLOAT_EQ(after.MoveX, 3.0f);
    EXPECT_FLOAT_EQ(after.MoveY, 4.5f);
    EXPECT_EQ(after.Gap, 12);
    const TColor platform = AlphaColorToColor(0xFF123456u);
    for (TColor c : {after.GridColor, after.UnitColor, after.SizeColor, after.RefLinesColor,
                     after.AlignLinesColor, after.AlignTextColor})
        EXPECT_EQ(c, platform);
    // The document's terminators, last.
    EXPECT_EQ(doc->Settings()->TermColor(), 0xFF123456u);
    EXPECT_EQ(doc->Settings()->FillTermColor(), 0xFF123456u);
    EXPECT_FLOAT_EQ(doc->Settings()->TermSize(), 4.5f);
    // QML hears of it.
    EXPECT_GE(rulers.size(), 1);
    EXPECT_EQ(ed->property("rulers").value<TVLRRulersFMX*>()->visible(),
              int(ed->Rulers().Visible().Mask()));
}

TEST_F(EditorSettingsFMXTest, RadiosStepsAndSwatchesAsApplied) {
    struct TCase {
        const char* Name;
        std::function<void(TScriptedDialog&)> Script;
        std::function<void()> Check;
    } cases[] = {
        // No radio checked (only a program can leave the group so): no grid.
        {"no radio",
         [](TScriptedDialog& d) {
             d.fModel->setGridRadio(-1);
             QCoreApplication::processEvents();
             for (const char* rb : {"RB1", "RB2", "RB3"})
                 EXPECT_FALSE(d.Find(QString::fromLatin1(rb))->property("checked").toBool()) << rb;
             d.Click(QStringLiteral("butOK"));
         },
         [this] { EXPECT_EQ(ed->Grid().Style(), gdNone); }},
        // A grid step below the grid's minimum is raised to it.
        {"step below the minimum",
         [](TScriptedDialog& d) {
             d.Type(QStringLiteral("seGridX"), QStringLiteral("0.01"));
             d.Click(QStringLiteral("butOK"));
         },
         [this] { EXPECT_FLOAT_EQ(ed->Grid().IncX(), ed->Grid().MinInc()); }},
        // A cancelled colour dialog keeps the swatch; OK then applies nothing new.
        {"colour dialog cancelled",
         [](TScriptedDialog& d) {
             d.fColorAnswer.reset();
             const QColor shown = d.SwatchColor(QStringLiteral("shSizeColor"));
             d.Click(QStringLiteral("shSizeColor"));
             EXPECT_TRUE(QTest::qWaitFor([&] { return d.fPicks == 1; }, 10000));
             EXPECT_EQ(d.SwatchColor(QStringLiteral("shSizeColor")), shown);
             d.Click(QStringLiteral("butOK"));
         },
         [this] { EXPECT_EQ(ed->Rulers().SizeColor(), TColor(0x800000)); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ed->Grid().SetStyle(gdLines);
        ed->Grid().SetIncX(10);
        TScriptedDialog d(engine.Engine(), *doc);
        d.fColorAnswer = 0x00FF00;
        d.Install(c.Script);
        ed->editSettings();
        c.Check();
    }
}

TEST_F(EditorSettingsFMXTest, CaptionsFromTheCatalogue) {
    TScriptedDialog d(engine.Engine(), *doc);
    d.Install([](TScriptedDialog& aDialog) {
        const std::pair<const char*, const char*> texts[] = {
            {"ckOrtoLines", "Ortogonal Lines (F8)"},
            {"labGap", "Tolerance selection"},
            {"ckSnap", "Snap To Grid"},
            {"ckRefSymbol", "Ref. Symbol"},
            {"ckShowSizes", "Show sizes in rulers"},
            {"labRefLinesColor", "Reference lines color"},
            {"labTermSize", "Size (mm)"},
            {"labFillTermColor", "Fill Color"},
            {"RB2", "Points"},
            {"butOK", "OK"},
        };
        for (const auto& [name, text] : texts) {
            QQuickItem* item = aDialog.Find(QString::fromLatin1(name));
            ASSERT_NE(item, nullptr) << name;
            EXPECT_EQ(item->property("text").toString(), QString::fromUtf8(text)) << name;
        }
        EXPECT_EQ(aDialog.Find(QStringLiteral("gbLineTerm"))->property("title").toString(),
                  QStringLiteral("Start - end flow lines"));
        EXPECT_EQ(aDialog.fHost->Dialog().property("title").toString(),
                  QStringLiteral("    Editor settings"));
        EXPECT_EQ(aDialog.fHost->Dialog().property("width").toInt(), 468);
        EXPECT_EQ(aDialog.fHost->Dialog().property("height").toInt(), 456);
        EXPECT_FALSE(
            SaveWindowPicture(aDialog.fHost->Window(), QStringLiteral("editor-settings-dialog"))
                .isNull());
        aDialog.Click(QStringLiteral("butCancel"));
    });
    ed->editSettings();
}

// The module's start-up gives the document its dialogs: the settings button runs the settings
// dialog in the document's engine, modal, and its OK writes back. (The script finds the dialog's
// window among the application's.)
TEST_F(EditorSettingsFMXTest, TheInstalledDialogRunsFromTheSettingsButton) {
    ASSERT_NE(doc->Dialogs(), nullptr);
    int clicks = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWindow* w : QGuiApplication::topLevelWindows()) {
            auto* quick = qobject_cast<QQuickWindow*>(w);
            if (quick == nullptr || quick == window || !quick->isVisible()) continue;
            QQuickItem* snap = FindIn(quick->contentItem(), QStringLiteral("ckSnap"));
            QQuickItem* ok = FindIn(quick->contentItem(), QStringLiteral("butOK"));
            if (snap == nullptr || ok == nullptr || !snap->isEnabled()) continue;
            if (clicks++ > 0) return;
            SendClick(*quick, snap->mapToScene(QPointF(snap->width() / 2, snap->height() / 2)));
            SendClick(*quick, ok->mapToScene(QPointF(ok->width() / 2, ok->height() / 2)));
        }
    });
    poll.start(20);
    ASSERT_FALSE(ed->Snap().Contains(snGrid));
    // The button's click opens the dialog once the click is over.
    emit ed->SettingsButton()->clicked();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ed->Snap().Contains(snGrid); }, 5000));
    EXPECT_EQ(clicks, 1);
}

// --- The settings objects QML sees ---

TEST(EditorPartsFMXTest, QmlWritesTheEditorsSettings) {
    TQmlEngine engine;
    std::unique_ptr<QObject> root;
    ASSERT_TRUE(QmlSmoke(engine,
                         QStringLiteral("import QtQuick\nimport Vellora\n"
                                        "VelloraEditor { width: 300; height: 200\n"
                                        "  rulers.visible: 15; rulers.size: 40\n"
                                        "  rulers.color: \"#102030\"; rulers.showSize: true\n"
                                        "  grid.style: 2; grid.incX: 2.5; grid.incY: 0.01\n"
                                        "  grid.stepColor: \"#ff0000\"\n"
                                        "  selectionColors.selectionRect: \"#00ff00\"\n"
                                        "  selectionColors.linkPoint: \"#0000ff\" }\n"),
                         root));
    auto* ed = qobject_cast<TVLREditorFMX*>(root.get());
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->Rulers().Visible(), (TKVTShowRulers{rvLeft, rvTop, rvRight, rvBottom}));
    EXPECT_EQ(ed->Rulers().Size(), 30); // kept within 18 .. 30
    EXPECT_EQ(ed->Rulers().Color(), AlphaColorToColor(0xFF102030u));
    EXPECT_TRUE(ed->Rulers().ShowSize());
    EXPECT_EQ(ed->Grid().Style(), gdLines);
    EXPECT_FLOAT_EQ(ed->Grid().IncX(), 2.5f);
    EXPECT_FLOAT_EQ(ed->Grid().IncY(), ed->Grid().MinInc());
    EXPECT_EQ(ed->Grid().StepColor(), AlphaColorToColor(0xFFFF0000u));
    EXPECT_EQ(ed->SelectionColors().SelectionRect, AlphaColorToColor(0xFF00FF00u));
    // The connection-point colour reaches the surface's drawing at once.
    EXPECT_EQ(ed->SelectionColors().LinkPoint(), AlphaColorToColor(0xFF0000FFu));
    EXPECT_EQ(ed->Drw().aLinkPoint, 0xFF0000FFu);
    // Read back as QML shows them.
    EXPECT_EQ(ed->GridFMX()->property("incX").toDouble(), 2.5);
    EXPECT_EQ(ed->SelColorsFMX()->property("center").value<QColor>(), QColor(0, 0, 0xFF));
}

TEST(EditorPartsFMXTest, EachObjectTellsEachChangeOnce) {
    TVLREditorFMX ed;
    QSignalSpy rulers(ed.RulersFMX(), &TVLRRulersFMX::changed);
    QSignalSpy grid(ed.GridFMX(), &TVLRGridFMX::changed);
    QSignalSpy colors(ed.SelColorsFMX(), &TVLRSelColorsFMX::changed);
    const struct {
        QObject* Object;
        const char* Property;
        QVariant Value;
        QSignalSpy* Spy;
    } cases[] = {
        {ed.RulersFMX(), "showAlign", true, &rulers},
        {ed.RulersFMX(), "visible", 1 << rvLeft, &rulers},
        {ed.RulersFMX(), "size", 24, &rulers},
        {ed.RulersFMX(), "fontName", QStringLiteral("Verdana"), &rulers},
        {ed.GridFMX(), "incX", 5.0, &grid},
        {ed.GridFMX(), "style", int(gdPoints), &grid},
        {ed.GridFMX(), "unitsColor", QColor(1, 2, 3), &grid},
        {ed.SelColorsFMX(), "refLine", QColor(4, 5, 6), &colors},
        {ed.SelColorsFMX(), "bezier", QColor(7, 8, 9), &colors},
    };
    for (const auto& c : cases) {
        const qsizetype before = c.Spy->size();
        EXPECT_TRUE(c.Object->setProperty(c.Property, c.Value)) << c.Property;
        EXPECT_EQ(c.Spy->size(), before + 1) << c.Property;
        EXPECT_EQ(c.Object->property(c.Property), c.Value) << c.Property;
        // The same value again: no notice.
        c.Object->setProperty(c.Property, c.Value);
        EXPECT_EQ(c.Spy->size(), before + 1) << c.Property;
    }
    // Out of range: kept, no notice.
    const qsizetype before = grid.size();
    ed.GridFMX()->setProperty("style", 7);
    EXPECT_EQ(grid.size(), before);
    EXPECT_EQ(ed.Grid().Style(), gdPoints);
}

} // namespace
} // namespace kvt::test
