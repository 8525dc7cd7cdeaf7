// The designer window's history over a geodata import and turns of the sheet: the import is
// one step that gives the label sheet back whole, a turn one step on top of what came before.

#include "core/document/commands/SheetCmd.h"
#include "core/document/items/Item.h"
#include "core/document/items/Layer.h"
#include "core/document/settings/Measure.h"
#include "draw/document/MapComposer.h"
#include "examples/designer/MainWindow.h"
#include "examples/tests/WindowSession.h"
#include "vcl/document/VelloraVCL.h"
#include "vcl/editor/Editor.h"
#include "vcl/preview/PreviewForm.h"
#include "vcl/tests/common/ScriptedServices.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

// Sends every request to a closed port of this machine.
class TClosedNetwork : public QNetworkAccessManager {
protected:
    QNetworkReply* createRequest(Operation aOp, const QNetworkRequest& aRequest,
                                 QIODevice* aData) override {
        QNetworkRequest request(aRequest);
        request.setUrl(QUrl(QStringLiteral("http://127.0.0.1:1/")));
        return QNetworkAccessManager::createRequest(aOp, request, aData);
    }
};

// The document as its binary save writes it.
QByteArray Record(TVLRBaseLabel& aDoc) {
    aDoc.CalcPending();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    aDoc.SaveToStream(&buffer);
    return bytes;
}

// The mode, units, scale, layers and item kinds of a document.
QString Layout(TVLRBaseLabel& aDoc) {
    QString text = QStringLiteral("mode %1 units %2 scale %3 layers")
                       .arg(int(aDoc.EditorMode()))
                       .arg(int(aDoc.Units()))
                       .arg(aDoc.Measure()->DrawScale());
    for (int32_t i = 1; i <= aDoc.LayersCount(); ++i)
        text += u' ' + aDoc.Layer(i)->Name();
    text += QStringLiteral(" items");
    for (int32_t i = 1; i <= aDoc.ItemsCount(); ++i)
        text += u' ' + QString::number(int(aDoc.Item(i)->ItemType()));
    return text;
}

class HistoryRoadsTest : public TWindowSession<> {
protected:
    HistoryRoadsTest() : TWindowSession("history-roads-test") {}
    void Trigger(const char* aName) {
        TWindowSession::Trigger(aName);
        QCoreApplication::processEvents();
    }
    bool On(const char* aAction) { return w->Action(QString::fromLatin1(aAction))->isEnabled(); }
    // The page field of the print preview when it opens.
    QString PreviewPages() {
        QString pages;
        services.OnExec = [&](QDialog& aDialog) {
            if (auto* preview = dynamic_cast<TfPreview*>(&aDialog))
                pages = preview->edNumPage->text();
            return int(QDialog::Rejected);
        };
        Trigger("actPreview");
        services.OnExec = nullptr;
        return pages;
    }
};

// The sample, a GPS track imported, its map refused by the network: one undo gives back the
// label sheet whole (mode, sheet, units, scale, layers, items), unmarked, and the preview merges
// its 42 pages again; redo brings the track back.
TEST_F(HistoryRoadsTest, UndoingAGeodataImportGivesTheLabelSheetBackWhole) {
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    InstallMapComposer(Doc()).SetNetworkAccess(std::make_unique<TClosedNetwork>());
    const QByteArray saved = Record(Doc());
    ASSERT_EQ(Doc().EditorMode(), emLabelling);
    ASSERT_TRUE(On("actLabelSheet"));

    services.Files = {QStringLiteral(VELLORA_GEODATA "/phone-track.gpx")};
    Trigger("actImport");
    ASSERT_EQ(Doc().EditorMode(), emDrawing);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Doc().GMLImport().MapPending; }, 30000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->isWindowModified());
    EXPECT_FALSE(On("actLabelSheet"));
    const QString imported = Layout(Doc());

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Doc().EditorMode(), emLabelling);
    EXPECT_EQ(Record(Doc()), saved);
    EXPECT_TRUE(On("actLabelSheet"));
    EXPECT_FALSE(On("actUndo"));
    EXPECT_TRUE(On("actRedo"));
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_EQ(PreviewPages(), QStringLiteral("1 / 42"));

    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Layout(Doc()).toStdString(), imported.toStdString());
    EXPECT_TRUE(w->isWindowModified());
}

// The sample with a step of its own, then turned left and right: Ctrl+Z turns the sheet back
// left, Ctrl+Z again upright, Undo stays on for the step before the turns, a third Ctrl+Z takes
// that back too and leaves the window unmarked, and Ctrl+Shift+Z brings the turns again.
TEST_F(HistoryRoadsTest, TurnsOfTheSheetAreStepsOnTopOfTheHistory) {
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    const QByteArray saved = Record(Doc());
    {
        // A step before the turns, as the label-sheet dialog records it.
        const TVLRSheetCmd::TStep step(Doc());
        Doc().Measure()->SetMarginTop(0.25f);
    }
    const QByteArray before = Record(Doc());
    Trigger("actRotateLeft");
    const QByteArray left = Record(Doc());
    ASSERT_EQ(Doc().Measure()->GetSize(mtPaperWidth, false), 297000);
    Trigger("actRotateRight");
    const QByteArray turned = Record(Doc());

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Doc().Measure()->GetSize(mtPaperWidth, false), 297000);
    EXPECT_EQ(Record(Doc()), left);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Doc().Measure()->GetSize(mtPaperWidth, false), 210000);
    EXPECT_EQ(Record(Doc()), before);
    EXPECT_TRUE(On("actUndo"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Record(Doc()), saved);
    EXPECT_FALSE(w->isWindowModified());

    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Record(Doc()), turned);
    EXPECT_TRUE(w->isWindowModified());
}

// The sample's logo with its box turned inside out (its first corner moved past the second, as
// an agent's modify_item moves it), saved, turned and the turn undone: the window is clean and
// the document is its file again, the box as it was saved, not as the turn normalised it.
TEST_F(HistoryRoadsTest, UndoingATurnGivesBackTheItemsAsTheyWereSaved) {
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    TVLRBaseItem* logo = Doc().Item(1);
    ASSERT_EQ(logo->ItemType(), itImage);
    logo->SetPointX(1, 20);
    ASSERT_GT(logo->GetPointX(1), logo->GetPointX(2));
    Trigger("actSave");
    ASSERT_FALSE(w->isWindowModified());
    const QByteArray saved = Record(Doc());
    Trigger("actRotateLeft");
    EXPECT_TRUE(w->isWindowModified());
    const QByteArray turned = Record(Doc());

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(w->isWindowModified());
    EXPECT_EQ(Record(Doc()), saved);
    EXPECT_FLOAT_EQ(Doc().Item(1)->GetPointX(1), 20);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Record(Doc()), turned);
    EXPECT_TRUE(w->isWindowModified());
}

// Same width and Same height over the sample's codes, each code first (the size the others
// take) and after the logo: what the step leaves is what undo and redo give back and what the
// saved file opens as, byte for byte. A code's box follows what it encodes.
TEST_F(HistoryRoadsTest, ArrangedCodesAreSavedAsTheyStand) {
    ASSERT_NO_FATAL_FAILURE(OpenSample());
    ASSERT_EQ(Doc().Item(5)->ItemType(), itBarcode);
    ASSERT_EQ(Doc().Item(6)->ItemType(), itQRCode);
    const QByteArray opened = Record(Doc());
    struct TCase {
        const char* Action;
        std::vector<int32_t> Selected; // the first is the size the others take
    };
    const TCase cases[] = {
        {"actSameHeight", {1, 5}},   {"actSameHeight", {5, 1, 6}}, {"actSameHeight", {6, 5}},
        {"actSameWidth", {1, 5, 6}}, {"actSameWidth", {5, 6}},     {"actSameWidth", {6, 1}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Action) + " from item " + std::to_string(c.Selected[0]));
        ASSERT_EQ(Record(Doc()), opened);
        Doc().ClearSelection(false);
        for (const int32_t i : c.Selected)
            Doc().AddToSelection(Doc().Item(i), false);
        Trigger(c.Action);
        const QByteArray arranged = Record(Doc());
        Key(Qt::Key_Z, Qt::ControlModifier);
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Record(Doc()), arranged);
        Trigger("actSave");
        services.Files = {File(QStringLiteral("labels.json"))};
        Trigger("actOpen");
        QCoreApplication::processEvents();
        EXPECT_EQ(Record(Doc()), arranged);
        // The sample as it came, for the next case.
        Close();
        QFile::remove(File(QStringLiteral("labels.json")));
        Open();
        ASSERT_NO_FATAL_FAILURE(OpenSample());
    }
}

} // namespace
} // namespace kvt::test
