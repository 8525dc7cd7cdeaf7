// The inspector beside an editor of the same document, in one window, as the designer shows
// them: the open list box belongs to the item and the cell it was opened on, so a press on
// another item in the editor, a selection made elsewhere or the focus going to another control
// closes it, and nothing chosen in it reaches another item.

#include "core/foundation/Act.h"
#include "core/foundation/Capabilities.h"
#include "core/foundation/Msg.h"
#include "draw/document/Shared.h"
#include "draw/tests/inspector/InspectorTesting.h"
#include "vcl/editor/Editor.h"
#include "vcl/inspector/Inspector.h"
#include "vcl/tests/inspector/InspectorEditTesting.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

class InspectorBesideEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        auto* layout = new QHBoxLayout(&window);
        editor = new TVLREditor(&window);
        insp = new TVLRInspector(&window);
        elsewhere = new QLineEdit(&window);
        layout->addWidget(editor, 1);
        layout->addWidget(insp);
        layout->addWidget(elsewhere);
        window.resize(1200, 900);
        doc.LoadFromFile(QStringLiteral(VELLORA_SAMPLES "/labels.json"));
        editor->SetLabel(&doc);
        insp->SetVellora(&doc);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        doc.SetAction(eaSelection);
        qr = Item(QStringLiteral("QRCode006"));
        barcode = Item(QStringLiteral("Barcode005"));
        ASSERT_TRUE(qr && barcode);
        // The sample's fields come from a database beside it; here two fields stand for them,
        // the QR code bound to one.
        AddFieldSource(doc);
        dynamic_cast<IKVTData&>(*qr).SetData(ftField, QStringLiteral("url"), QString());
    }
    void TearDown() override {
        editor->SetLabel(nullptr);
        insp->SetVellora(nullptr);
        TAct::ClearState();
    }
    TVLRBaseItem* Item(const QString& aID) {
        for (int32_t i = 1; i <= doc.GetItemsCount(); ++i)
            if (doc.GetItem(i)->ID() == aID) return doc.GetItem(i);
        return nullptr;
    }
    // A click in the editor at a point of the label, in millimetres.
    void ClickEditor(double aX, double aY) {
        const TEditorGeometry& g = editor->Geometry();
        const QPoint at(g.ScreenMMX(static_cast<int64_t>(aX * 1000)),
                        g.ScreenMMY(static_cast<int64_t>(aY * 1000)));
        QTest::mouseClick(editor->Surface(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    static std::string Record(TVLRBaseItem& aItem) {
        return JsonToString(aItem.WriteJson()).toStdString();
    }
    // A click on the QR code's field cell: its list box opens over it.
    QComboBox* OpenQrField() {
        ClickEditor(59, 25);
        EXPECT_EQ(doc.Select(), qr);
        field = ListCell(insp->Rows(), lpField);
        EXPECT_GE(field.Row, 0);
        return OpenListCell(*insp, field);
    }
    QWidget window;
    TVLRShared doc;
    TVLREditor* editor = nullptr;
    TVLRInspector* insp = nullptr;
    QLineEdit* elsewhere = nullptr;
    TVLRBaseItem* qr = nullptr;
    TVLRBaseItem* barcode = nullptr;
    TInspectorCell field;
};

// The QR code's field list open, the user clicks the barcode in the editor, selects it by code
// (as a tool or Tab does) or moves the focus to another control: each closes the list, and an
// entry chosen in it afterwards reaches neither the barcode nor the QR code.
TEST_F(InspectorBesideEditorTest, TheOpenListBelongsToTheItemAndCellItWasOpenedOn) {
    const struct {
        const char* Name;
        std::function<void()> Leave;
    } cases[] = {
        {"a click on the barcode in the editor", [this] { ClickEditor(10, 25); }},
        {"the barcode selected elsewhere",
         [this] {
             doc.ClearSelection(false);
             doc.AddToSelection(barcode, false);
             doc.ChangeValue(chSelect);
         }},
        {"the focus on another control",
         [this] {
             elsewhere->setFocus(Qt::MouseFocusReason);
             QApplication::processEvents();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string qrBefore = Record(*qr);
        const std::string barcodeBefore = Record(*barcode);
        QComboBox* combo = OpenQrField();
        const int other = combo->findText(QStringLiteral("name"), Qt::MatchEndsWith);
        ASSERT_GE(other, 0) << combo->count();
        c.Leave();
        EXPECT_FALSE(combo->isVisible());
        // Whatever the list box still reports as chosen is sent nowhere.
        emit combo->activated(other);
        QApplication::processEvents();
        EXPECT_EQ(Record(*barcode), barcodeBefore);
        EXPECT_EQ(Record(*qr), qrBefore);
    }
}

} // namespace
} // namespace kvt::test
