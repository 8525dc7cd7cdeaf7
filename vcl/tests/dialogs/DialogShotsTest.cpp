// Pictures of the data, choice, colour and settings dialogs with realistic contents, at fixed
// sizes, for a person to look at in build/screenshots.

#include "core/document/merge/Data.h"
#include "core/document/merge/DataFields.h"
#include "core/foundation/Msg.h"
#include "draw/document/Shared.h"
#include "vcl/dialogs/JsonData.h"
#include "vcl/dialogs/ListAsk.h"
#include "vcl/dialogs/ListVal.h"
#include "vcl/dialogs/SelAnswer.h"
#include "vcl/dialogs/SelColor.h"
#include "vcl/dialogs/SelListText.h"
#include "vcl/dialogs/Settings.h"
#include "vcl/tests/common/ScriptedServices.h"
#include "vcl/tests/dialogs/DialogTesting.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

TEST(DialogShotsTest, EveryDialog) {
    TVLRMsg::LoadResources(QString());
    TScriptedServices services;
    const TDialogServicesScope scope(services);
    TVLRShared doc;
    TVLRData& data = *doc.Data();
    data.AddListVal(QStringLiteral("Sizes"));
    data.ListVal(1)->AssignValues(
        {QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large")});
    data.ListVal(1)->SetAnsText(QStringLiteral("Medium"));
    data.AddListVal(QStringLiteral("Colours"));
    data.AddAskVal(QStringLiteral("Batch"));
    data.Questions(1)->SetQuestion(
        QStringLiteral("Batch number printed on every label of this run?"));
    data.Questions(1)->SetAskType(atInteger);
    data.Questions(1)->SetAnsInt(-12);
    data.AddAskVal(QStringLiteral("Packed"));
    data.Questions(2)->SetQuestion(QStringLiteral("Packing date and time"));
    data.Questions(2)->SetAskType(atDateTime);
    data.Questions(2)->SetAnsDateTime(EncodeDateTime(QDate(2026, 12, 15), QTime(9, 30)));

    TfJsonData json;
    json.IniDialog(
        QStringLiteral("{\"Customer\":\"Muster & Co\",\"Lines\":[{\"Qty\":2,\"Item\":\"Bolt M6\"},"
                       "{\"Qty\":10,\"Item\":\"Washer\"}],\"Paid\":false}"));
    Shot(json, "json_data", QSize(520, 460));
    TfListVal values;
    values.Ini(doc);
    Shot(values, "value_lists", QSize(420, 320));
    TfListAsk questions;
    questions.Ini(doc);
    Shot(questions, "question_list", QSize(420, 320));
    TfSelListText choice;
    choice.Ini(doc, *data.ListVal(1));
    Shot(choice, "select_text", QSize(320, 140));
    TfSelAnswer integer;
    integer.Ini(*data.Questions(1));
    Shot(integer, "answer_integer", QSize(340, 160));
    TfSelAnswer date;
    date.Ini(*data.Questions(2));
    Shot(date, "answer_date_time", QSize(340, 160));
    TfSelColor colour;
    colour.Ini(0x80FF0000);
    Shot(colour, "colour_picker", QSize(300, 150));
    TfSettings settings;
    TEditorSettingsModel model;
    model.ShowSizes = true;
    model.SnapGrid = true;
    model.GridStyle = gdPoints;
    model.TermColor = 0x0000C0;
    model.FillTermColor = 0xE0E0FF;
    settings.Ini(model);
    Shot(settings, "editor_settings");
}

} // namespace
} // namespace kvt::test
