// Every dialog the designer window's menus open, on the bundled sample and on a drawing: each
// is opened from its menu entry, pictured to build/screenshots/menu_*.png for a person to look
// at, and checked for what a user sees at once (a caption, a button that closes it, captions
// wider than their text, controls that do not overlap, no empty choice list). Also the Insert
// menu's families and tool bars that fit the window, Print without a printer, the MCP
// settings' Cancel, and the font boxes of a document set in a font drawn by its metric twin.

#include "core/document/items/DimStyle.h"
#include "core/document/items/Item.h"
#include "core/document/items/Layer.h"
#include "core/tests/rtl/Deadline.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/DataFields.h"
#include "core/document/settings/Measure.h"
#include "draw/tests/common/DrawTesting.h"
#include "examples/designer/MainWindow.h"
#include "examples/tests/WindowSession.h"
#include "vcl/dialogs/BackMargins.h"
#include "vcl/dialogs/DimStls.h"
#include "vcl/dialogs/ListAsk.h"
#include "vcl/dialogs/ListVal.h"
#include "vcl/dialogs/SelMap.h"
#include "vcl/document/VelloraVCL.h"
#include "vcl/inspector/Inspector.h"
#include "vcl/tests/common/ScriptedServices.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

// Services that picture every form run through them; the map form runs as every other form,
// so that it is pictured too.
class TShotServices : public TScriptedServices {
public:
    TShotServices() { RunMapForm = true; }
};

// Whether aWidget sits in aLayout or one of the layouts inside it.
bool InLayout(const QLayout* aLayout, const QWidget* aWidget) {
    if (aLayout == nullptr) return false;
    for (int i = 0; i < aLayout->count(); ++i) {
        QLayoutItem* item = aLayout->itemAt(i);
        if (item->widget() == aWidget) return true;
        if (item->layout() != nullptr && InLayout(item->layout(), aWidget)) return true;
    }
    return false;
}

// The controls a layout places inside aParent, shown.
QList<QWidget*> Placed(QWidget* aParent) {
    QList<QWidget*> placed;
    for (QWidget* child : aParent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && !child->isWindow() && InLayout(aParent->layout(), child))
            placed << child;
    return placed;
}

QString Describe(const QWidget* aWidget) {
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(aWidget))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(aWidget))
        text = button->text();
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QLatin1String(aWidget->metaObject()->className()), aWidget->objectName(), text);
}

// What a user would see wrong in a shown form at first sight.
QStringList Faults(QDialog& aForm) {
    QStringList faults;
    if (aForm.windowTitle().trimmed().isEmpty()) faults << QStringLiteral("no window caption");
    bool closes = !aForm.findChildren<QDialogButtonBox*>().isEmpty();
    for (const QAbstractButton* b : aForm.findChildren<QAbstractButton*>()) {
        // The preview's close button shows a picture only.
        closes = closes || (b->isVisible() && b->objectName() == u"butClose");
        for (QString t : {b->text(), b->toolTip()}) {
            t = t.remove(u'&').trimmed().toLower();
            closes = closes ||
                     (b->isVisible() && (t == u"ok" || t.startsWith(u"close") || t == u"cancel"));
        }
    }
    if (!closes) faults << QStringLiteral("no button closes it");
    QList<QWidget*> parents{&aForm};
    parents << aForm.findChildren<QWidget*>();
    for (QWidget* parent : parents) {
        if (!parent->isVisible()) continue;
        const QList<QWidget*> placed = Placed(parent);
        for (qsizetype i = 0; i < placed.size(); ++i) {
            for (qsizetype k = i + 1; k < placed.size(); ++k) {
                const QRect both = placed[i]->geometry() & placed[k]->geometry();
                if (both.width() > 1 && both.height() > 1)
                    faults << Describe(placed[i]) + QStringLiteral(" on ") + Describe(placed[k]);
            }
        }
        for (QWidget* w : placed) {
            const auto* label = qobject_cast<QLabel*>(w);
            const bool captioned = (label != nullptr && !label->wordWrap() &&
                                    !label->text().isEmpty() && label->pixmap().isNull()) ||
                                   qobject_cast<QAbstractButton*>(w) != nullptr;
            if (captioned && w->width() < w->minimumSizeHint().width())
                faults << QStringLiteral("cut: ") + Describe(w);
            // A value box too narrow for its text shows only a piece of it ("0.00" of "70.00").
            if (const auto* edit = qobject_cast<QLineEdit*>(w)) {
                const QMargins m = edit->textMargins();
                const int room = edit->contentsRect().width() - m.left() - m.right() - 4;
                if (!edit->text().isEmpty() &&
                    edit->fontMetrics().horizontalAdvance(edit->text()) > room)
                    faults << QStringLiteral("cut: ") + Describe(w) + u' ' + edit->text();
            }
            const auto* box = qobject_cast<QComboBox*>(w);
            if (box != nullptr && box->isEnabled() && box->count() == 0)
                faults << QStringLiteral("empty list: ") + Describe(w);
        }
    }
    return faults;
}

class MenuDialogsTest : public TWindowSession<TShotServices> {
protected:
    MenuDialogsTest() : TWindowSession("menu-dialogs-test", TWindowOpen::AtOnce, QSize(1280, 800)) {
        services.OnExec = [this](QDialog& aForm) {
            ++shown;
            Opened << aForm.metaObject()->className();
            aForm.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&aForm)) << Shot.toStdString();
            QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
            EXPECT_TRUE(aForm.grab().save(QStringLiteral(VELLORA_SCREENSHOTS "/menu_") + Shot +
                                          QStringLiteral(".png")))
                << Shot.toStdString();
            const QStringList faults = Faults(aForm);
            EXPECT_TRUE(faults.isEmpty())
                << Shot.toStdString() << ": " << faults.join(QStringLiteral("; ")).toStdString();
            if (OnForm) OnForm(aForm);
            aForm.hide();
            return int(QDialog::Rejected);
        };
    }
    // Opens the dialog of a menu entry, pictured as aShot; the forms it ran.
    QStringList Open(const char* aAction, const char* aShot) {
        QAction* a = w->Action(QString::fromLatin1(aAction));
        EXPECT_NE(a, nullptr) << aAction;
        if (a == nullptr) return {};
        EXPECT_TRUE(a->isEnabled()) << aAction;
        Shot = QString::fromLatin1(aShot);
        Opened.clear();
        a->trigger();
        QCoreApplication::processEvents();
        return Opened;
    }

    QString Shot;
    QStringList Opened;
    int shown = 0;
    std::function<void(QDialog&)> OnForm;
};

TEST_F(MenuDialogsTest, EveryDialogOfTheSampleOpensWholeFromItsMenu) {
    ASSERT_TRUE(w->OpenFile(kSamples + QStringLiteral("/labels.json")));
    TVLRData& data = *Doc().Data();
    data.AddListVal(QStringLiteral("Sizes"));
    data.ListVal(1)->AssignValues(
        {QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large")});
    data.AddAskVal(QStringLiteral("Batch"));
    data.Questions(1)->SetQuestion(QStringLiteral("Batch number printed on every label?"));
    services.Fonts = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
    const struct {
        const char* Action;
        const char* Shot;
        const char* Form; // the form the entry opens
    } entries[] = {
        {"actLabelSheet", "label_sheet", "kvt::TfLabelling"},
        {"actLayers", "layers", "kvt::TfLayers"},
        {"actBackMargins", "background_margins", "kvt::TfBackMargins"},
        {"actDataSource", "data_source", "kvt::TfJsonData"},
        {"actValueLists", "value_lists", "kvt::TfListVal"},
        {"actQuestions", "questions", "kvt::TfListAsk"},
        {"actEditorSettings", "editor_settings", "kvt::TfSettings"},
        {"actInsertMap", "map", "kvt::TfSelMap"},
        {"actPreview", "print_preview", nullptr},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.Action);
        const QStringList forms = Open(e.Action, e.Shot);
        ASSERT_EQ(forms.size(), 1) << forms.join(u',').toStdString();
        if (e.Form != nullptr) {
            EXPECT_EQ(forms.front(), QLatin1String(e.Form));
        }
    }
    // The map dialog offers the providers and shows its centre with a point, as every number.
    services.OnExec = [base = services.OnExec](QDialog& aForm) {
        auto* map = qobject_cast<TfSelMap*>(&aForm);
        EXPECT_NE(map, nullptr);
        if (map != nullptr) {
            EXPECT_GE(map->cbMapProvider->count(), 1);
            EXPECT_EQ(map->edLatitude->text(), QStringLiteral("0.00000000"));
        }
        return base(aForm);
    };
    Open("actInsertMap", "map");
}

TEST_F(MenuDialogsTest, InspectorOfTheSampleQrCodeAndText) {
    // Pictures for a person to look at: captions in the docked inspector's width, the QR
    // content cell, a text's font.
    ASSERT_TRUE(w->OpenFile(kSamples + QStringLiteral("/labels.json")));
    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
    for (const auto& [kind, shot] : {std::pair{itQRCode, "menu_inspector_qrcode.png"},
                                     std::pair{itText, "menu_inspector_text.png"}}) {
        TVLRBaseItem* item = nullptr;
        for (int32_t i = 1; i <= Doc().ItemsCount() && item == nullptr; ++i)
            if (Doc().GetItem(i)->ItemType() == kind) item = Doc().GetItem(i);
        ASSERT_NE(item, nullptr) << shot;
        Doc().ClearSelection(false);
        Doc().AddToSelection(item, false);
        Doc().ChangeValue(chSelect);
        WaitUntil([&] { return w->Inspector().Rows().RowCount() > 0; },
                  std::string("the inspector to show the rows of ") + shot);
        EXPECT_TRUE(w->Inspector().grab().save(QStringLiteral(VELLORA_SCREENSHOTS "/") +
                                               QLatin1String(shot)));
    }
}

TEST_F(MenuDialogsTest, DrawingDialogsAndFontBoxesShowTheDocumentsFont) {
    w->Action(QStringLiteral("actNewDrawing"))->trigger();
    ASSERT_EQ(Doc().EditorMode(), emDrawing);
    // "Arial" is drawn with its metric twin: no list of installed families names it.
    Doc().GetActiveDimStyle()->SetFontName(QStringLiteral("Arial"));
    services.Fonts = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
    QString shownFont;
    OnForm = [&](QDialog& aForm) {
        if (auto* styles = qobject_cast<TfDimStls*>(&aForm))
            shownFont = styles->cbFontName->currentText();
    };
    EXPECT_EQ(Open("actDrawingSheet", "drawing_sheet"), QStringList{"kvt::TfDrawing"});
    EXPECT_EQ(Open("actDimStyles", "dimension_styles"), QStringList{"kvt::TfDimStls"});
    EXPECT_EQ(shownFont, QStringLiteral("Arial"));
    EXPECT_EQ(Open("actLayers", "layers_drawing"), QStringList{"kvt::TfLayers"});
}

TEST_F(MenuDialogsTest, InsertMenuByFamilyAndToolBarsThatFit) {
    QMenu* insert = w->Action(QStringLiteral("menuInsert"))->menu();
    ASSERT_NE(insert, nullptr);
    int tools = 0;
    QStringList families;
    for (QAction* a : insert->actions()) {
        if (a->isSeparator()) continue;
        if (QMenu* family = a->menu()) {
            families << a->text().remove(u'&');
            EXPECT_LE(family->actions().size(), 12) << a->text().toStdString();
            for (QAction* tool : family->actions())
                tools += tool->objectName().startsWith(QLatin1String("actInsert")) ? 1 : 0;
        }
    }
    // No long flat list: a handful of entries at the top, every tool in one family.
    EXPECT_LE(insert->actions().size(), 12);
    EXPECT_EQ(families, (QStringList{"Text", "Codes", "Lines", "Shapes", "Dimensions", "Diagrams",
                                     "Pictures and symbols", "Line tools"}));
    EXPECT_EQ(tools, 44); // 43 drawing tools and the map picture
    // Every tool is there once and still checks as the document's action changes.
    w->Action(QStringLiteral("actInsert%1").arg(int(eaDimDia2)))->trigger();
    EXPECT_EQ(Doc().Action(), eaDimDia2);
    QCoreApplication::processEvents();
    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
    EXPECT_TRUE(w->grab().save(QStringLiteral(VELLORA_SCREENSHOTS "/menu_window_toolbars.png")));
    // The menu and one family, as a user opens them.
    insert->popup(w->mapToGlobal(QPoint(100, 30)));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(insert));
    EXPECT_TRUE(insert->grab().save(QStringLiteral(VELLORA_SCREENSHOTS "/menu_insert.png")));
    QMenu* shapes = w->Action(QStringLiteral("menuInsertShapes"))->menu();
    shapes->popup(w->mapToGlobal(QPoint(300, 30)));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(shapes));
    EXPECT_TRUE(shapes->grab().save(QStringLiteral(VELLORA_SCREENSHOTS "/menu_insert_shapes.png")));
    shapes->hide();
    insert->hide();
    for (QToolBar* bar : w->findChildren<QToolBar*>()) {
        SCOPED_TRACE(bar->objectName().toStdString());
        EXPECT_LE(bar->sizeHint().width(), w->width());
        for (QWidget* ext : bar->findChildren<QWidget*>(QStringLiteral("qt_toolbar_ext_button")))
            EXPECT_FALSE(ext->isVisible());
    }
}

TEST_F(MenuDialogsTest, PrintWithoutAPrinterSaysSoAndMcpCancelAsksNoMore) {
    // A machine without printers, or a print system that gave no answer: the platform's choice
    // says which, and nothing is printed.
    const struct {
        const char* Unreachable;
        const char* Said;
    } cases[] = {
        {"", "Error No printer is installed."},
        {"the print system at localhost:631 cannot be reached",
         "Error Cannot print on \"Labels\": the print system at localhost:631 cannot be "
         "reached"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Said);
        services.Log.clear();
        const std::optional<QString> none = ChoosePrinterFrom(
            {{}, {}, QString::fromUtf8(c.Unreachable)}, QStringLiteral("Labels"), w.get(),
            [](const QStringList&) -> std::optional<QString> {
                ADD_FAILURE() << "no printer to choose from";
                return QStringLiteral("?");
            });
        EXPECT_FALSE(none.has_value());
        ASSERT_EQ(services.Log.size(), 1);
        EXPECT_EQ(services.Log.front(), QString::fromUtf8(c.Said));
    }
    const std::optional<QString> one = ChoosePrinterFrom(
        {{QStringLiteral("Office")}, {}, {}}, QString(), w.get(),
        [](const QStringList& aPrinters) -> std::optional<QString> { return aPrinters.front(); });
    EXPECT_EQ(one, QStringLiteral("Office"));

    // Cancel on the port: no second question, nothing kept.
    services.Log.clear();
    w->Action(QStringLiteral("actMcpSettings"))->trigger();
    EXPECT_EQ(services.Log, QStringList{"Query MCP server / Port (0: any free port)"});
    EXPECT_FALSE(QSettings().contains(QStringLiteral("mcp/port")));
    // Cancel on the token: the port typed before it is not kept either.
    services.Log.clear();
    services.Inputs = {QStringLiteral("4100")};
    w->Action(QStringLiteral("actMcpSettings"))->trigger();
    EXPECT_EQ(services.Log.size(), 2);
    EXPECT_FALSE(QSettings().contains(QStringLiteral("mcp/port")));
    // Both answered: both kept.
    services.Inputs = {QStringLiteral("4100"), QStringLiteral("secret-1")};
    w->Action(QStringLiteral("actMcpSettings"))->trigger();
    EXPECT_EQ(QSettings().value(QStringLiteral("mcp/port")).toUInt(), 4100u);
    EXPECT_EQ(QSettings().value(QStringLiteral("mcp/token")).toString(),
              QStringLiteral("secret-1"));
}

// After a turn of the sample's sheet its A4 lies across (297 x 210 mm): the label-sheet dialog
// names it "Horizontal", and shows the turned paper's sides.
TEST_F(MenuDialogsTest, TheLabelSheetDialogNamesTheOrientationOfTheTurnedPaper) {
    ASSERT_TRUE(w->OpenFile(kSamples + QStringLiteral("/labels.json")));
    w->Action(QStringLiteral("actRotateLeft"))->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(Doc().Measure()->GetSize(mtPaperWidth, false), 297000);
    bool seen = false;
    OnForm = [&seen](QDialog& aForm) {
        for (QRadioButton* b : aForm.findChildren<QRadioButton*>()) {
            if (b->text() != QStringLiteral("Horizontal")) continue;
            seen = true;
            EXPECT_TRUE(b->isChecked());
        }
    };
    EXPECT_EQ(Open("actLabelSheet", "label_sheet_turned"), QStringList{"kvt::TfLabelling"});
    EXPECT_TRUE(seen);
}

} // namespace
} // namespace kvt::test
