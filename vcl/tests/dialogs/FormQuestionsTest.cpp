// The Widgets forms ask their own questions (a name, a colour, a notice, an error) through the
// dialogs installed on their document, not past them to the platform's services: an
// application that installs its own dialogs answers the forms' questions too.

#include "core/document/merge/Data.h"
#include "core/document/merge/DataFields.h"
#include "core/foundation/Msg.h"
#include "draw/document/Shared.h"
#include "draw/dialogs/JsonDataModel.h"
#include "vcl/dialogs/DocumentDialogsVCL.h"
#include "vcl/dialogs/JsonData.h"
#include "vcl/dialogs/ListAsk.h"
#include "vcl/dialogs/ListVal.h"
#include "vcl/dialogs/SelColor.h"
#include "vcl/tests/common/ScriptedServices.h"

#include <QPlainTextEdit>
#include <functional>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

// The document's dialogs as an application installs them: the questions answered from a
// script and logged.
class TAnsweringDialogs : public TVLRDocumentDialogsVCL {
public:
    TAnsweringDialogs() : TVLRDocumentDialogsVCL(nullptr) {}
    std::optional<QString> TextAnswer(const QString& aCaption, const QString&,
                                      const QString&) override {
        Log << QStringLiteral("Text ") + aCaption;
        if (Names.isEmpty()) return std::nullopt;
        return Names.takeFirst();
    }
    void MessageBox(const QString& aText) override { Log << QStringLiteral("Notice ") + aText; }
    void ErrorMessage(const QString& aText) override { Log << QStringLiteral("Error ") + aText; }
    std::optional<TAlphaColor> PickColor(TAlphaColor aColor) override {
        Log << QStringLiteral("Color %1").arg(aColor, 8, 16, QLatin1Char('0'));
        return Color;
    }
    QStringList Log;
    QStringList Names;
    std::optional<TAlphaColor> Color;
};

class FormQuestionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        auto dialogs = std::make_unique<TAnsweringDialogs>();
        asked = dialogs.get();
        doc.SetDialogs(std::move(dialogs));
    }
    TVLRShared doc;
    TAnsweringDialogs* asked = nullptr;
    TScriptedServices services;
    TDialogServicesScope scope{services};
};

QString Err(const char* aKey) {
    return QStringLiteral("Error ") + TVLRMsg::GetErrorValue(QString::fromLatin1(aKey));
}

TEST_F(FormQuestionsTest, EachFormAsksItsDocumentsDialogs) {
    struct TCase {
        const char* name;
        QStringList names;
        std::optional<TAlphaColor> color;
        std::function<void()> run;
        std::function<QStringList()> expected;
        std::function<void()> check;
    };
    TfListVal lists;
    TfListAsk questions;
    TfJsonData json;
    TfSelColor color;
    const int32_t lists0 = doc.Data()->NumListVal();
    const int32_t questions0 = doc.Data()->NumQuestions();
    const TCase cases[] = {
        {"a value list named twice",
         {QStringLiteral("Sizes"), QStringLiteral("sizes")},
         {},
         [&] {
             lists.Ini(doc);
             lists.AddClick();
             lists.AddClick();
         },
         [] {
             const QString text =
                 QStringLiteral("Text ") + TVLRMsg::GetDialogsValue(QStringLiteral("NameList"));
             return QStringList{text, text, Err("SameName")};
         },
         [&] { EXPECT_EQ(doc.Data()->NumListVal(), lists0 + 1); }},
        {"a question named, then cancelled",
         {QStringLiteral("Note")},
         {},
         [&] {
             questions.Ini(doc);
             questions.AddClick();
             questions.AddClick();
         },
         [] {
             const QString text =
                 QStringLiteral("Text ") + TVLRMsg::GetDialogsValue(QStringLiteral("NameQuest"));
             return QStringList{text, text};
         },
         [&] { EXPECT_EQ(doc.Data()->NumQuestions(), questions0 + 1); }},
        {"JSON data that is not an object",
         {},
         {},
         [&] {
             json.IniDialog(QString(), &doc);
             json.MemJson->setPlainText(QStringLiteral("[1"));
             json.OkClick();
         },
         [] { return QStringList{QStringLiteral("Notice ") + TJsonDataModel::InvalidMessage()}; },
         [] {}},
        // The form edits the alpha itself: the colour dialog gets the colour opaque.
        {"a colour keeps its alpha",
         {},
         0xFF102030u,
         [&] {
             color.Ini(0x80C0B0A0u, &doc);
             color.OpenColorDialog();
         },
         [] { return QStringList{QStringLiteral("Color ffc0b0a0")}; },
         [&] { EXPECT_EQ(color.Color(), 0x80102030u); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        asked->Log.clear();
        asked->Names = c.names;
        asked->Color = c.color;
        services.Log.clear();
        c.run();
        EXPECT_EQ(asked->Log, c.expected());
        c.check();
        // Nothing went past the document's dialogs to the platform's.
        EXPECT_EQ(services.Log, QStringList());
    }
}

} // namespace
} // namespace kvt::test
