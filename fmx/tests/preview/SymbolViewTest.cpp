// The Quick symbol-library view: the grid a load lays out (zero size, centring, room for the
// bar, narrower than a cell), scrolling by whole rows with only the rows in sight painted from
// cached cell pictures, hover reports, selection and its copies, the frames painted, the
// document's own symbols and definitions without width or height.

#include "core/foundation/Msg.h"
#include "fmx/controls/ViewLibraryFMX.h"
#include "fmx/tests/common/PreviewFixtureFMX.h"

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace kvt::test {
namespace {

// A window of aWidth x aHeight whose symbol view fills it.
struct TViewWindow : TQmlWindow {
    TViewWindow(int aWidth, int aHeight)
        : TQmlWindow(aWidth, aHeight,
                     QStringLiteral("VelloraSymbolView { id: item; anchors.fill: parent;"
                                    " vellora: doc }")) {
        if (Item<TVLRViewLibraryFMX>())
            QObject::connect(Item<TVLRViewLibraryFMX>(), &TVLRViewLibraryFMX::changePos,
                             [this](const QString& n, const QString& t, int u) {
                                 Reports << QStringLiteral("%1|%2|%3").arg(n, t).arg(u);
                             });
    }
    TVLRViewLibraryFMX& V() const { return *Item<TVLRViewLibraryFMX>(); }
    QStringList Reports;
};

// A press and release of the left button at aAt, as the window gets them.
void Click(QQuickWindow& aWindow, QPoint aAt) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, aAt, aWindow.mapToGlobal(aAt), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(&aWindow, &e);
    }
}

class SymbolViewTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Library(int aCount) {
        return WriteLibrary(QDir(dir.path()), QStringLiteral("lib%1.lyp").arg(aCount),
                            QStringLiteral("Lib"), {QStringLiteral("Parts")}, aCount);
    }
};

TEST_F(SymbolViewTest, LaysTheGridOutForTheSymbolsAndTheSize) {
    struct Case {
        const char* Name;
        int Width;
        int Height;
        int Count;
        int Cols;
        int Rows;
        int MarginLeft; // -1: centred beside the bar
    };
    const Case cases[] = {
        {"3 in a width for 5: one row, centred", 460, 300, 3, 3, 1, 90},
        {"a full row", 460, 300, 5, 5, 1, 10},
        {"rows overflow: one column less for the bar", 460, 300, 30, 4, 8, -1},
        {"narrower than a cell: one column", 50, 300, 3, 1, 3, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TViewWindow w(c.Width, c.Height);
        ASSERT_TRUE(w.ok);
        const int bar = w.V().ScrollBarSize();
        ASSERT_GT(bar, 0);
        w.V().loadSymbols(Library(c.Count), QStringLiteral("Lib/Parts"));
        EXPECT_EQ(w.V().NumSym(), c.Count);
        const TSymbolGrid& g = w.V().Grid();
        EXPECT_EQ(g.Cols, c.Cols);
        EXPECT_EQ(g.Rows, c.Rows);
        const int gridWidth = c.Cols * 80 + (c.Cols + 1) * 10 + (c.Rows > 4 ? bar : 0);
        EXPECT_EQ(g.MarginLeft, c.MarginLeft >= 0 ? c.MarginLeft : (c.Width - gridWidth) / 2);
        EXPECT_EQ(g.ContentHeight, c.Rows * 80 + (c.Rows + 1) * 10);
        EXPECT_EQ(w.V().VertBar()->isVisible(), g.ContentHeight > c.Height);
    }
    // Another category of the file shows nothing.
    TViewWindow w(460, 300);
    w.V().loadSymbols(Library(3), QStringLiteral("Lib/Other"));
    EXPECT_EQ(w.V().NumSym(), 0);
}

TEST_F(SymbolViewTest, AViewWithoutSizeOrDocumentLoadsNothing) {
    TQmlWindow w(460, 300,
                 QStringLiteral("VelloraSymbolView { id: item; width: 0; height: 300;"
                                " vellora: doc }"));
    ASSERT_TRUE(w.ok);
    TVLRViewLibraryFMX& v = *w.Item<TVLRViewLibraryFMX>();
    v.loadSymbols(Library(3), QStringLiteral("*"));
    EXPECT_EQ(v.NumSym(), 0);
    EXPECT_EQ(v.Grid().Cols, 0);
    v.setWidth(460);
    v.loadSymbols(Library(3), QStringLiteral("*"));
    EXPECT_EQ(v.NumSym(), 3);
    // Without a document there is no library to show.
    v.SetVellora(nullptr);
    EXPECT_EQ(v.NumSym(), 0);
    v.loadSymbols(Library(3), QStringLiteral("*"));
    EXPECT_EQ(v.NumSym(), 0);
    EXPECT_TRUE(v.getCatList(Library(3)).isEmpty());
}

TEST_F(SymbolViewTest, ScrollsByWholeRowsAndPaintsOnlyTheRowsInSight) {
    TViewWindow w(460, 300);
    ASSERT_TRUE(w.ok);
    TVLRViewLibraryFMX& v = w.V();
    v.loadSymbols(Library(30), QStringLiteral("*"));
    ASSERT_EQ(v.Grid().Rows, 8);
    QQuickItem* bar = v.VertBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_DOUBLE_EQ(bar->property("stepSize").toDouble() * v.Grid().ContentHeight, 90.0);
    QMetaObject::invokeMethod(bar, "increase");
    EXPECT_EQ(v.VertScrollPos(), 90);
    v.SetVertScrollPos(130); // the nearest row
    EXPECT_EQ(v.VertScrollPos(), 90);
    v.SetVertScrollPos(10000);         // up to the row that shows the last one
    EXPECT_EQ(v.VertScrollPos(), 450); // 730 - 300 = 430, rounded up to a row
    v.SetVertScrollPos(0);

    // Rows 1 to 4 are in sight of 300 pixels (the fourth in part): 16 cells.
    SaveWindowPicture(*w.Window, QStringLiteral("symbolview-top"));
    EXPECT_EQ(v.CellsPainted(), 16);
    const int made = v.ThumbnailRenders();
    EXPECT_EQ(made, 16);
    v.SetVertScrollPos(180);
    SaveWindowPicture(*w.Window, QStringLiteral("symbolview-scrolled"));
    EXPECT_EQ(v.ThumbnailRenders(), made + 8); // rows 5 and 6 are new
    v.SetVertScrollPos(0);
    w.Window->grabWindow();
    EXPECT_EQ(v.ThumbnailRenders(), made + 8); // cached
    // Another cell size draws the pictures again.
    v.SetSymbolWidth(60);
    v.loadSymbols(Library(30), QStringLiteral("*"));
    w.Window->grabWindow();
    EXPECT_GT(v.ThumbnailRenders(), made + 8);
}

TEST_F(SymbolViewTest, HoverReportsTheSymbolUnderThePointerOnce) {
    TViewWindow w(500, 300);
    ASSERT_TRUE(w.ok);
    TVLRViewLibraryFMX& v = w.V();
    v.loadSymbols(Library(7), QStringLiteral("*"));
    // 5 columns of 80 with gaps of 10 from x 20, rows from y 10.
    ASSERT_EQ(v.Grid(), (TSymbolGrid{5, 2, 20, 10, 190}));
    struct Step {
        int X;
        int Y;
        const char* Report; // nullptr: no report
        int Position;
    };
    const Step steps[] = {
        {10, 40, nullptr, 0}, // left of the grid: nothing happens
        {50, 40, "S1|note of S1|0", 1},
        {55, 50, nullptr, 1}, // the same symbol again
        {140, 40, "S2|note of S2|0", 2},
        {105, 40, "S1|note of S1|0", 1}, // the gap right of S1 belongs to S1
        {50, 95, "||0", 0},              // the gap between the rows
        {70, 95, nullptr, 0},            // and again: nothing more
        {50, 130, "S6|note of S6|0", 6},
        {490, 40, "||0", 0}, // right of the last column: not a symbol of the next row
        {300, 260, nullptr, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.X << "," << s.Y);
        w.Reports.clear();
        v.PointerMove(s.X, s.Y);
        EXPECT_EQ(w.Reports, s.Report ? QStringList(QString::fromLatin1(s.Report)) : QStringList());
        EXPECT_EQ(v.IdxPosition(), s.Position);
    }
    // The hint shows the name while pointing, unless switched off.
    v.PointerMove(50, 40);
    EXPECT_EQ(v.HintText(), QStringLiteral("S1"));
    v.SetShowHintOnMove(false);
    v.PointerMove(140, 40);
    EXPECT_TRUE(v.HintText().isEmpty());
}

TEST_F(SymbolViewTest, AClickSelectsAndTheSelectionIsANewCopyEachTime) {
    TViewWindow w(460, 300);
    ASSERT_TRUE(w.ok);
    TVLRViewLibraryFMX& v = w.V();
    v.loadSymbols(Library(7), QStringLiteral("*"));
    EXPECT_EQ(v.Selection(), nullptr);
    Click(*w.Window, QPoint(130, 40));
    EXPECT_EQ(v.IdSelection(), 2);
    // A click over no symbol keeps it.
    Click(*w.Window, QPoint(40, 95));
    EXPECT_EQ(v.IdSelection(), 2);
    const auto a = v.Selection();
    const auto b = v.Selection();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->Name(), QStringLiteral("S2"));
    EXPECT_EQ(b->Name(), QStringLiteral("S2"));

    // Frames: 1 pixel of the frame colour, the selected one 2 pixels of the selection colour.
    const QImage shot = SaveWindowPicture(*w.Window, QStringLiteral("symbolview-selected"));
    const auto column = [&](int x, int y0, int y1) {
        QList<QColor> c;
        for (int y = y0; y <= y1; ++y)
            c << shot.pixelColor(x, y);
        return c;
    };
    // Down the middle of S1 (x 40) across its top edge at y 10, and of S2 (x 130).
    const QList<QColor> plain = column(40, 8, 12);
    const QList<QColor> chosen = column(130, 8, 12);
    EXPECT_EQ(plain.count(QColor(0x80, 0x80, 0x80)), 1);
    EXPECT_EQ(chosen.count(QColor(Qt::red)), 2);
    EXPECT_EQ(chosen.count(QColor(0x80, 0x80, 0x80)), 0);

    // A load clears the selection.
    v.loadSymbols(Library(7), QStringLiteral("*"));
    EXPECT_EQ(v.IdSelection(), 0);
}

TEST_F(SymbolViewTest, TheCurrentDrawingShowsTheDocumentsSymbols) {
    TViewWindow w(460, 300);
    ASSERT_TRUE(w.ok);
    TVLRLibrary lib;
    for (const char* name : {"Pump", "Valve", "Tank"})
        w.Doc()->AddSymbol(AddCross(lib, QString::fromLatin1(name), QString())->Clone(), true);
    w.V().loadSymbols(TVLRMsg::GetDialogsValue(QStringLiteral("CurDrawing")).toUpper(),
                      QStringLiteral("*"));
    EXPECT_EQ(w.V().NumSym(), 3);
    w.V().PointerPress(40 + w.V().Grid().MarginLeft + 180, 40);
    ASSERT_NE(w.V().Selection(), nullptr);
    EXPECT_EQ(w.V().Selection()->Name(), QStringLiteral("Tank"));
}

TEST_F(SymbolViewTest, DefinitionsWithoutWidthOrHeightAreDrawnInTheirCell) {
    TVLRLibrary lib;
    lib.SetCategory(QStringLiteral("Lib"));
    TVLRLibSymbol* line =
        lib.AddSymbol(QStringLiteral("Upright"), QString(), QString(), unMM, 0, 0);
    line->Line(0, 0, 0, 20);
    line->UpdateBounds();
    line->AdjustTranslate();
    lib.AddSymbol(QStringLiteral("Empty"), QString(), QString(), unMM, 0, 0)->UpdateBounds();
    const QString path = QDir(dir.path()).filePath(QStringLiteral("thin.lyp"));
    lib.SaveToFile(path);

    TViewWindow w(460, 300);
    ASSERT_TRUE(w.ok);
    w.V().loadSymbols(path, QStringLiteral("*"));
    ASSERT_EQ(w.V().NumSym(), 2);
    const QImage shot = SaveWindowPicture(*w.Window, QStringLiteral("symbolview-thin"));
    const TSymbolGrid& g = w.V().Grid();
    // The upright line runs down the middle of cell 1, from 5 pixels below its top.
    const int cx = g.MarginLeft + 40;
    int ink = 0;
    for (int x = cx - 3; x <= cx + 3; ++x)
        ink += qGray(shot.pixel(x, g.MarginTop + 40)) < 200 ? 1 : 0;
    EXPECT_GE(ink, 1);
    EXPECT_EQ(shot.pixelColor(cx, g.MarginTop + 2), QColor(Qt::white));
}

// A library file that cannot be read, asked for from QML, is a JavaScript error at the call
// (not an exception through the engine) and leaves the view empty; a good one by file: URL
// loads.
TEST_F(SymbolViewTest, AnUnreadableLibraryIsAnErrorInQml) {
    const QString good = Library(3);
    const QString damaged = QDir(dir.path()).filePath(QStringLiteral("damaged.lyp"));
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A category list longer than the file.
        file.write(QByteArray("\xf0\xff\x00\x00", 4) + QByteArray(200, '\0'));
    }
    TQmlWindow w(
        300, 300,
        QStringLiteral("VelloraSymbolView { id: item; anchors.fill: parent; vellora: doc\n"
                       "  property string error\n"
                       "  property string categories\n"
                       "  function load(name) {\n"
                       "    error = ''\n"
                       "    try { loadSymbols(name, '*') } catch (e) { error = e.message }\n"
                       "  }\n"
                       "  function cats(name) {\n"
                       "    error = ''\n"
                       "    try { categories = getCatList(name) }\n"
                       "    catch (e) { error = e.message }\n"
                       "  }\n"
                       "}"));
    ASSERT_TRUE(w.ok);
    auto* view = w.Item<TVLRViewLibraryFMX>();
    ASSERT_NE(view, nullptr);
    QMetaObject::invokeMethod(view, "load", Q_ARG(QVariant, QUrl::fromLocalFile(good).toString()));
    EXPECT_TRUE(view->property("error").toString().isEmpty());
    EXPECT_EQ(view->NumSym(), 3);
    for (const char* call : {"load", "cats"}) {
        SCOPED_TRACE(call);
        QMetaObject::invokeMethod(view, call, Q_ARG(QVariant, damaged));
        EXPECT_FALSE(view->property("error").toString().isEmpty());
        EXPECT_EQ(view->NumSym(), 0);
    }
}

} // namespace
} // namespace kvt::test
