// The layers dialog's rules: the grid's texts, which cells edit in place, what a double click
// does, the buttons that keep the first layer first, the menu's items and the background
// image's option conflict.

#include "draw/dialogs/LayersModel.h"

#include "core/document/base/DocumentErrors.h"
#include "core/document/face/Document.h"
#include "core/document/items/Layer.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Msg.h"
#include "draw/document/Shared.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace kvt;

namespace {

using LayersM = TLayersModel;

class LayersModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        fSaved = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(fSaved); }
    // Layers named "1" to "n".
    void Layers(int n) {
        doc.GetLayer(1)->SetName(QStringLiteral("1"));
        for (int i = 2; i <= n; ++i)
            doc.AddLayer()->SetName(QString::number(i));
    }
    QString Names() {
        QStringList names;
        for (int r = 1; r <= model.RowCount(); ++r)
            names << model.CellText(r, LayersM::lcName);
        return names.join(QLatin1Char(' '));
    }
    QString Column(int aColumn) {
        QString text;
        for (int r = 1; r <= model.RowCount(); ++r)
            text += model.CellText(r, aColumn);
        return text;
    }

    QLocale fSaved;
    TVLRShared doc;
    LayersM model{doc};
};

TEST_F(LayersModelTest, RowTexts) {
    TVLRLayer& layer = *doc.GetLayer(1);
    layer.SetName(QStringLiteral("Walls"));
    layer.SetFontName(QStringLiteral("Courier New"));
    layer.SetFontHeight(3.25f);
    layer.SetPenWidth(0.5f);
    layer.SetBackColor(0xFFFFFFFFu);
    layer.SetColor(0x80FF0000u);
    layer.SetOptions(TKVLayerOpts{lopVisible, lopSelectable});
    const QStringList expected = {"Walls",      "Courier New", "3.25", "0.50",
                                  "4294967295", "2164195328",  "1",    "1",
                                  "0",          "1",           "0"};
    for (int c = 0; c < LayersM::ColumnCount; ++c)
        EXPECT_EQ(model.CellText(1, c), expected[c]) << c;
    EXPECT_EQ(LayersM::HeaderText(LayersM::lcName), TVLRMsg::GetDialogsValue(QStringLiteral("Layer")));
    EXPECT_EQ(LayersM::HeaderText(LayersM::lcExport), TVLRMsg::GetDialogsValue(QStringLiteral("Export")));
    EXPECT_EQ(LayersM::HeaderText(LayersM::lcView), TVLRMsg::GetPropValue(QStringLiteral("View")));
}

TEST_F(LayersModelTest, CellsEditedInPlaceAndByDoubleClick) {
    Layers(2);
    struct Case {
        int row, column;
        bool select;
        LayersM::TEditor editor;
        LayersM::TDoubleClick click;
    };
    const Case cases[] = {
        {1, LayersM::lcName, true, LayersM::leName, LayersM::dcNone},
        {2, LayersM::lcFontName, true, LayersM::leFont, LayersM::dcNone},
        {2, LayersM::lcHeight, true, LayersM::leValue, LayersM::dcNone},
        {2, LayersM::lcPenWidth, true, LayersM::leValue, LayersM::dcNone},
        {2, LayersM::lcBackColor, false, LayersM::leNone, LayersM::dcPickColor},
        {2, LayersM::lcColor, false, LayersM::leNone, LayersM::dcPickColor},
        {2, LayersM::lcActive, false, LayersM::leNone, LayersM::dcActivate},
        {1, LayersM::lcView, false, LayersM::leNone, LayersM::dcToggle},
        {1, LayersM::lcExport, false, LayersM::leNone, LayersM::dcToggle},
        {0, LayersM::lcName, false, LayersM::leNone, LayersM::dcNone},
        {3, LayersM::lcName, false, LayersM::leNone, LayersM::dcNone},
        {0, LayersM::lcActive, false, LayersM::leNone, LayersM::dcNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(model.CanSelect(c.row, c.column), c.select) << c.row << "," << c.column;
        EXPECT_EQ(model.EditorOf(c.row, c.column), c.editor) << c.row << "," << c.column;
        EXPECT_EQ(model.DoubleClickOf(c.row, c.column), c.click) << c.row << "," << c.column;
    }
    EXPECT_EQ(LayersM::Step(LayersM::lcHeight), 0.5);
    EXPECT_EQ(LayersM::Step(LayersM::lcPenWidth), 0.1);
}

TEST_F(LayersModelTest, EditsReachTheLayer) {
    Layers(2);
    model.SetFontName(2, QStringLiteral("Liberation Serif"));
    model.SetValue(2, LayersM::lcHeight, 7.5);
    model.SetValue(2, LayersM::lcPenWidth, 0.3);
    model.SetColor(2, LayersM::lcBackColor, 0x11223344u);
    model.SetColor(2, LayersM::lcColor, 0x55667788u);
    const TVLRLayer& layer = *doc.GetLayer(2);
    EXPECT_EQ(layer.FontName(), QStringLiteral("Liberation Serif"));
    EXPECT_FLOAT_EQ(layer.FontHeight(), 7.5f);
    EXPECT_FLOAT_EQ(layer.PenWidth(), 0.3f);
    EXPECT_EQ(model.ColorOf(2, LayersM::lcBackColor), 0x11223344u);
    EXPECT_EQ(model.ColorOf(2, LayersM::lcColor), 0x55667788u);
    EXPECT_EQ(model.CellText(2, LayersM::lcPenWidth), QStringLiteral("0.30"));

    // An empty name is the layer's error; the name stays.
    EXPECT_THROW(model.Rename(2, QString()), Exception);
    EXPECT_EQ(layer.Name(), QStringLiteral("2"));
    model.Rename(2, QStringLiteral("Doors"));
    EXPECT_EQ(layer.Name(), QStringLiteral("Doors"));
}

TEST_F(LayersModelTest, ActiveColumnShowsOneLayer) {
    Layers(3);
    EXPECT_EQ(Column(LayersM::lcActive), QStringLiteral("100"));
    EXPECT_TRUE(model.Activate(3));
    EXPECT_EQ(Column(LayersM::lcActive), QStringLiteral("001"));
    EXPECT_FALSE(model.Activate(3)); // already active
    EXPECT_FALSE(model.Activate(4));
    EXPECT_EQ(Column(LayersM::lcActive), QStringLiteral("001"));
}

TEST_F(LayersModelTest, ChecksToggleTheirOptions) {
    Layers(1);
    const std::pair<int, TKVLayerOp> checks[] = {{LayersM::lcView, lopVisible},
                                                 {LayersM::lcPrint, lopPrint},
                                                 {LayersM::lcSelect, lopSelectable},
                                                 {LayersM::lcExport, lopExport}};
    for (const auto& [column, option] : checks) {
        const bool before = doc.GetLayer(1)->Options().Contains(option);
        model.Toggle(1, column);
        EXPECT_NE(doc.GetLayer(1)->Options().Contains(option), before) << column;
        EXPECT_EQ(model.CellText(1, column), before ? QStringLiteral("0") : QStringLiteral("1"));
        model.Toggle(1, column);
        EXPECT_EQ(doc.GetLayer(1)->Options().Contains(option), before) << column;
    }
    for (TKVLayerOp option : {lopPrintBack, lopExportBack}) {
        const bool before = model.HasOption(1, option);
        model.ToggleOption(1, option);
        EXPECT_NE(model.HasOption(1, option), before);
    }
}

TEST_F(LayersModelTest, FirstLayerStaysFirst) {
    Layers(1);
    EXPECT_FALSE(model.CanUp(1));
    EXPECT_FALSE(model.CanDown(1));
    EXPECT_FALSE(model.CanDelete(1));
    EXPECT_FALSE(model.Delete(1));
    EXPECT_EQ(doc.GetLayersCount(), 1);

    Layers(4);
    struct Case {
        int row;
        bool up, down, del;
    };
    const Case cases[] = {{1, false, false, false}, {2, false, true, true},
                          {3, true, true, true},    {4, true, false, true},
                          {0, false, false, false}, {5, false, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(model.CanUp(c.row), c.up) << c.row;
        EXPECT_EQ(model.CanDown(c.row), c.down) << c.row;
        EXPECT_EQ(model.CanDelete(c.row), c.del) << c.row;
    }
    EXPECT_EQ(model.Up(3), 2);
    EXPECT_EQ(Names(), QStringLiteral("1 3 2 4"));
    EXPECT_FALSE(model.CanUp(2));
    EXPECT_EQ(model.Up(2), 2);
    EXPECT_EQ(model.Down(2), 3);
    EXPECT_EQ(Names(), QStringLiteral("1 2 3 4"));
    EXPECT_EQ(model.Down(4), 4);

    EXPECT_EQ(model.Add(), 5);
    EXPECT_EQ(model.CellText(5, LayersM::lcName), TVLRMsg::GetInfoValue(QStringLiteral("NewLayer")));
    ASSERT_TRUE(model.Delete(3));
    EXPECT_EQ(Names(),
              QStringLiteral("1 2 4 ") + TVLRMsg::GetInfoValue(QStringLiteral("NewLayer")));
}

TEST_F(LayersModelTest, MenuItemsFollowTheDocumentOptions) {
    struct Case {
        TVelloraOptions options;
        bool image, map, margins;
    };
    const Case cases[] = {{{}, false, false, false},
                          {{loBackImageLayer}, true, false, true},
                          {{loBackImageMap}, false, true, true},
                          {{loBackImageLayer, loBackImageMap}, true, true, true}};
    for (const Case& c : cases) {
        doc.SetOptions(c.options);
        EXPECT_EQ(model.ShowBackImage(), c.image);
        EXPECT_EQ(model.ShowBackMap(), c.map);
        EXPECT_EQ(model.ShowBackMargins(), c.margins);
    }
}

TEST_F(LayersModelTest, ImageOnAMapLayerIsRefused) {
    Layers(1);
    TVLRLayer& layer = *doc.GetLayer(1);
    layer.SetOptions(layer.Options() + lopMap);
    const TKVLayerOpts before = layer.Options();
    EXPECT_THROW(model.SetBackImage(1, QStringLiteral("/nonexistent/picture.png")), Exception);
    EXPECT_EQ(layer.Options(), before);
    EXPECT_TRUE(layer.FileImg().isEmpty());
}

TEST_F(LayersModelTest, MapSettingsAndPictureSize) {
    Layers(1);
    doc.Measure()->SetBaseWidth(100000);
    doc.Measure()->SetBaseHeight(50800);
    // 100 mm and 50.8 mm at 96 dpi.
    EXPECT_EQ(model.MapSize(), QSize(378, 192));

    TVLRLayer& layer = *doc.GetLayer(1);
    layer.SetMapZoom(12);
    layer.SetMapLatitude(41.5);
    layer.SetMapLongitude(2.25);
    layer.SetShowMapCenter(true);
    // Only a layer that has a map hands its settings to the mapping.
    model.PrepareMap(1);
    EXPECT_NE(doc.Mapping()->Zoom(), 12);
    layer.SetOptions(layer.Options() + lopMap);
    model.PrepareMap(1);
    EXPECT_EQ(doc.Mapping()->Zoom(), 12);
    EXPECT_DOUBLE_EQ(doc.Mapping()->Latitude(), 41.5);
    EXPECT_DOUBLE_EQ(doc.Mapping()->Longitude(), 2.25);
    EXPECT_TRUE(doc.Mapping()->ShowCenter());
    // A range error of the mapping passes through.
    layer.SetMapZoom(25);
    EXPECT_THROW(model.PrepareMap(1), Exception);
}

TEST_F(LayersModelTest, MarginsInTheirOrder) {
    Layers(1);
    model.SetMargins(1, 1, 2, 3, 4);
    const TVLRLayer& layer = *doc.GetLayer(1);
    EXPECT_FLOAT_EQ(layer.ImgMarLeft(), 1);
    EXPECT_FLOAT_EQ(layer.ImgMarRight(), 2);
    EXPECT_FLOAT_EQ(layer.ImgMarBottom(), 3);
    EXPECT_FLOAT_EQ(layer.ImgMarTop(), 4);
}

} // namespace
