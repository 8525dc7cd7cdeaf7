// The Quick inspector among other items: the width its layout or its own width gives it.

#include "core/document/settings/Measure.h"
#include "core/foundation/Capabilities.h"
#include "core/foundation/Msg.h"
#include "draw/tests/inspector/InspectorTesting.h"
#include "fmx/inspector/InspectorFMX.h"
#include "fmx/tests/common/QmlTesting.h"

#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

// Whether a column of the picture holds anything but the paper's colour between aTop and
// aBottom.
bool Painted(const QImage& aShot, int aX, int aTop, int aBottom) {
    const QRgb paper = aShot.pixel(aX, aTop);
    for (int y = aTop; y < aBottom; ++y)
        if (aShot.pixel(aX, y) != paper) return true;
    return false;
}

// A width given by a layout, a plain width and none: the inspector takes it, its rows spread
// over it and its scroll bar stands at its right edge.
TEST(InspectorFMXLayoutTest, TakesTheWidthItsLayoutOrItsOwnWidthGives) {
    TVLRMsg::LoadResources(QString());
    // In a row of a 100-wide item and the inspector, laid out or placed in an item of its own.
    const QString laidOut = QStringLiteral("RowLayout { anchors.fill: parent; spacing: 0\n"
                                           "  Item { Layout.preferredWidth: 100 }\n"
                                           "  VelloraInspector { objectName: \"i\"; vellora: d; "
                                           "Layout.fillHeight: true; %1 } }\n");
    const QString placed = QStringLiteral("Item { x: 100; width: 600; height: 300\n"
                                          "  VelloraInspector { objectName: \"i\"; vellora: d; "
                                          "height: 300; %1 } }\n");
    const struct {
        const char* Name;
        const QString& Around;
        const char* Inspector;
        int Width;
    } cases[] = {
        {"preferred width", laidOut, "Layout.preferredWidth: 400", 400},
        {"fill width", laidOut, "Layout.fillWidth: true", 600},
        {"plain width", placed, "width: 380", 380},
        {"no width", placed, "visible: true", 240},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString text =
            QStringLiteral("import QtQuick\nimport QtQuick.Window\nimport QtQuick.Layouts\n"
                           "import Vellora\n"
                           "Window { width: 700; height: 300; visible: true; color: \"black\"\n"
                           "  property alias doc: d\n"
                           "  VelloraDocument { id: d }\n") +
            c.Around.arg(QString::fromLatin1(c.Inspector)) + QStringLiteral("}\n");
        TQmlEngine engine;
        std::unique_ptr<QObject> root;
        ASSERT_TRUE(QmlSmoke(engine, text, root));
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        auto* insp = root->findChild<TVLRInspectorFMX*>(QStringLiteral("i"));
        auto* doc = qobject_cast<TVelloraFMX*>(root->property("doc").value<QObject*>());
        ASSERT_TRUE(window && insp && doc);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_EQ(insp->width(), c.Width);
        doc->AddToSelection(doc->AddBaseRectangle(10000, 10000, 30000, 20000), false);
        doc->ChangeValue(chSelect);
        ASSERT_GT(insp->Rows().RowCount(), 0);
        // The layout unit is a 24th of the width beside the scroll bar.
        const int bar = insp->GetVertScrollBarVisible() ? insp->ScrollBarSize() : 0;
        EXPECT_NEAR(insp->Rows().fSize24, (c.Width - bar) / 24.0, 1e-4);
        if (bar > 0) EXPECT_EQ(insp->ScrollBar()->x() + insp->ScrollBar()->width(), c.Width);
        // The rows are painted over the whole width: the right column's boxes and the rows'
        // separators reach its last eighth, and nothing lies beyond it.
        const QImage shot =
            SaveWindowPicture(*window, QStringLiteral("inspector-width-%1").arg(c.Width))
                .scaled(window->size());
        const int left = static_cast<int>(insp->mapToScene(QPointF(0, 0)).x());
        EXPECT_TRUE(Painted(shot, left + c.Width * 7 / 8, 0, 300));
        if (left + c.Width + 2 < shot.width()) {
            EXPECT_EQ(shot.pixel(left + c.Width + 1, 150), QColor(Qt::black).rgb());
        }
    }
}

} // namespace
} // namespace kvt::test
