// The dimension-styles window: what typed numbers show back, picking, renaming, adding and
// deleting styles through the real controls, the colour swatches, the head-type glyphs and the
// sample it draws; pictures of the window and of each text position for a person to look at.

#include "vcl/dialogs/DimStls.h"

#include "core/document/items/DimStyle.h"
#include "core/foundation/Msg.h"
#include "draw/document/Shared.h"
#include "vcl/controls/SpinEditFloat.h"
#include "vcl/dialogs/ColorSwatch.h"
#include "vcl/tests/common/ScriptedServices.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

class DimStlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        fSaved = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        services.Fonts = {QStringLiteral("Arial"), QStringLiteral("Courier New"),
                          QStringLiteral("Times New Roman")};
    }
    void TearDown() override { QLocale::setDefault(fSaved); }
    TVLRDimStyle& Active() { return *doc.GetActiveDimStyle(); }

    QLocale fSaved;
    TScriptedServices services;
    TDialogServicesScope scope{services};
    TVLRShared doc;
};

TEST_F(DimStlsTest, TypedNumbersShowWhatTheStyleKeeps) {
    TfDimStls form;
    form.Ini(doc);
    struct Case {
        TVLRSpinEditFloat* TfDimStls::*edit;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {&TfDimStls::seExtSize, "30", "25.00"},      {&TfDimStls::seDimPenWidth, "0.05", "0.10"},
        {&TfDimStls::seExtPenWidth, "0.05", "0.10"}, {&TfDimStls::seArrowOpen, "2", "4"},
        {&TfDimStls::seArrowOpen, "30", "22"},       {&TfDimStls::seFontHeight, "0", "0.80"},
        {&TfDimStls::seHeadSize, "12", "10.00"},     {&TfDimStls::seExtSize, "7", "7"},
    };
    for (const Case& c : cases) {
        (form.*c.edit)->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ((form.*c.edit)->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
    EXPECT_FLOAT_EQ(Active().ExtSize(), 7.0f);
    EXPECT_EQ(Active().ArrowOpen(), 22);

    // A smaller extension size lowers the gap, and the gap field shows it.
    form.seExtGap->setText(QStringLiteral("2.5"));
    form.seExtSize->setText(QStringLiteral("3"));
    EXPECT_EQ(form.seExtGap->text(), QStringLiteral("2.00"));
    for (const auto& [size, gap] : {std::pair{"25", "15.00"}, std::pair{"5", "4.00"}}) {
        form.seExtSize->setText(QString::fromLatin1(size));
        form.seExtGap->setText(QStringLiteral("20"));
        EXPECT_EQ(form.seExtGap->text(), QString::fromLatin1(gap)) << size;
    }
}

// Every change reaches the style at once: the form ends with the platform's Close alone.
TEST_F(DimStlsTest, ClosedWithThePlatformsClose) {
    TfDimStls form;
    form.Ini(doc);
    QStringList captions;
    for (const QPushButton* b : form.findChildren<QPushButton*>())
        captions << b->text().remove(u'&');
    EXPECT_TRUE(captions.contains(QStringLiteral("Close")));
    EXPECT_FALSE(captions.contains(QStringLiteral("Ok")));
    QTest::mouseClick(form.butOK, Qt::LeftButton);
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
}

TEST_F(DimStlsTest, ShowingAStyleChangesNothing) {
    Active().SetExtPenWidth(0.125f);
    Active().SetFontName(QStringLiteral("Unlisted Sans"));
    Active().SetTextPos(tpVert);
    TfDimStls form;
    form.Ini(doc);
    EXPECT_FLOAT_EQ(Active().ExtPenWidth(), 0.125f);
    EXPECT_FALSE(Active().Changed());
    // A family no list names is shown all the same, and left as it is.
    EXPECT_EQ(form.cbFontName->currentText(), QStringLiteral("Unlisted Sans"));
    EXPECT_EQ(Active().FontName(), QStringLiteral("Unlisted Sans"));
    EXPECT_EQ(form.cbPosText->currentIndex(), -1);
    EXPECT_EQ(form.cbPosText->count(), 4);
    EXPECT_EQ(form.cbHeadType->count(), 12);
    EXPECT_EQ(form.cbLineType->count(), 12);
    EXPECT_TRUE(form.SBColUnderline->isHidden());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("    Dimension styles"));
    EXPECT_EQ(services.Log, QStringList{QStringLiteral("Fonts")});
}

TEST_F(DimStlsTest, NothingIsDrawnBeforeAStyleIsShown) {
    TfDimStls form;
    form.cbHeadType->addItem(QStringLiteral("x"));
    form.show();
    QApplication::processEvents();
    EXPECT_FALSE(form.grab().isNull());
    form.Draw();
    EXPECT_EQ(form.Bitmap().pixel(300, 300), 0xFFFFFFFFu);
    form.Ini(doc);
    EXPECT_EQ(form.Bitmap().pixel(300, 300), 0xFFC0C0C0u);
    form.hide();
}

TEST_F(DimStlsTest, FontListFromTheApplicationsEvent) {
    QObject* sender = nullptr;
    doc.OnGetFontListEvent = [&](QObject* aSender, QStringList& aList) {
        sender = aSender;
        aList = {QStringLiteral("House Font"), QStringLiteral("Arial")};
    };
    TfDimStls form;
    form.Ini(doc);
    EXPECT_EQ(sender, &form);
    EXPECT_EQ(form.cbFontName->count(), 2);
    EXPECT_EQ(form.cbFontName->currentText(), QStringLiteral("Arial"));
    EXPECT_FALSE(services.Log.contains(QStringLiteral("Fonts")));
}

TEST_F(DimStlsTest, PickingAndRenaming) {
    TVLRDimStyle::Create(&doc, QStringLiteral("Second"), 0xFF808080u, 0xFF808080u, true, false);
    TfDimStls form;
    form.Ini(doc);
    form.show();
    const QString first = Active().Name();
    // The platform fills the edit text with the entry before it reports the pick.
    form.cbDimStyles->setEditText(QStringLiteral("Second"));
    emit form.cbDimStyles->activated(1);
    EXPECT_EQ(Active().Name(), QStringLiteral("Second"));
    EXPECT_EQ(doc.GetDimStyle(1)->Name(), first);
    // Picking the active entry again does nothing.
    Active().SetHeadSize(3);
    emit form.cbDimStyles->activated(1);
    EXPECT_EQ(form.seHeadSize->text(), QStringLiteral("1.50"));

    // Typing renames the active style, keystroke by keystroke; the entries keep their texts.
    form.cbDimStyles->lineEdit()->selectAll();
    QTest::keyClicks(form.cbDimStyles->lineEdit(), QStringLiteral("Fine"));
    EXPECT_EQ(Active().Name(), QStringLiteral("Fine"));
    EXPECT_EQ(form.cbDimStyles->itemText(1), QStringLiteral("Second"));
    EXPECT_EQ(doc.GetDimStyle(1)->Name(), first);
    form.hide();
}

TEST_F(DimStlsTest, AddingAStyle) {
    TfDimStls form;
    form.Ini(doc);
    // Cancelled (the box answers its empty default) or empty: nothing.
    services.Inputs = {QString()};
    form.seAddStyle->click();
    form.seAddStyle->click();
    EXPECT_EQ(doc.GetDimStylesCount(), 1);
    EXPECT_EQ(services.Log.count(QStringLiteral("Input Add Dimension Style / Name")), 2);

    // A name already in use gives a second style of that name.
    const QString name = Active().Name();
    services.Inputs = {name};
    form.seAddStyle->click();
    ASSERT_EQ(doc.GetDimStylesCount(), 2);
    EXPECT_EQ(Active().Name(), name);
    EXPECT_EQ(Active().ID(), 2);
    EXPECT_EQ(form.cbDimStyles->count(), 2);
    EXPECT_EQ(form.cbDimStyles->currentIndex(), 1);
}

TEST_F(DimStlsTest, DeletingAStyle) {
    TVLRDimStyle::Create(&doc, QStringLiteral("B"), 0xFF808080u, 0xFF808080u, true, false);
    TVLRDimStyle::Create(&doc, QStringLiteral("C"), 0xFF808080u, 0xFF808080u, true, false);
    TfDimStls form;
    form.Ini(doc);
    services.Log.clear();
    // The style of ID 1 is refused without a question.
    form.seDelStyle->click();
    EXPECT_EQ(services.Log, QStringList{QStringLiteral("Error Default style cannot be removed")});
    EXPECT_EQ(services.LastButtons, unsigned(mbOK));

    emit form.cbDimStyles->activated(1);
    services.Log.clear();
    services.Answers = {mbNo, mbYes};
    form.seDelStyle->click();
    EXPECT_EQ(doc.GetDimStylesCount(), 3);
    form.seDelStyle->click();
    EXPECT_EQ(services.Log, (QStringList{QStringLiteral("Confirmation Delete selected style?"),
                                         QStringLiteral("Confirmation Delete selected style?")}));
    ASSERT_EQ(doc.GetDimStylesCount(), 2);
    EXPECT_EQ(form.cbDimStyles->count(), 2);
    EXPECT_EQ(form.cbDimStyles->itemText(1), QStringLiteral("C"));
    EXPECT_EQ(form.cbDimStyles->currentIndex(), 0);
    EXPECT_EQ(Active().ID(), 1);
    emit form.cbDimStyles->activated(1);
    EXPECT_EQ(Active().Name(), QStringLiteral("C"));
}

TEST_F(DimStlsTest, SwatchesStoreOpaqueColours) {
    TfDimStls form;
    form.Ini(doc);
    const TAlphaColor before = Active().DimColor();
    QTest::mousePress(form.shDimColor, Qt::RightButton);
    EXPECT_EQ(Active().DimColor(), before); // cancelled
    services.Color = QColor(0, 0, 255);
    QTest::mousePress(form.shDimColor, Qt::LeftButton);
    EXPECT_EQ(Active().DimColor(), 0xFF0000FFu);
    EXPECT_EQ(form.shDimColor->Color(), QColor(0, 0, 255));
    // The sample follows: the top dimension line (y 142) is blue now.
    const QRgb line = form.Bitmap().pixel(200, 142);
    EXPECT_GT(qBlue(line), qRed(line) + 60);
    EXPECT_GT(qBlue(line), qGreen(line) + 60);
    services.Color = QColor(255, 0, 0);
    QTest::mousePress(form.shHeadColor, Qt::LeftButton);
    EXPECT_EQ(Active().HeadColor(), 0xFFFF0000u);
}

TEST_F(DimStlsTest, HeadTypeGlyphs) {
    const QColor window(Qt::white);
    const TAlphaColor head = 0xFFFF0000u, fill = 0xFF00FF00u;
    // Probes in a 40 x 20 entry: centre (20, 10), corner (1, 1).
    struct Case {
        TKVTTermType type;
        QRgb centre;
    };
    const Case cases[] = {
        {ttNone, 0xFFFFFFFFu},        {ttCircle, 0xFFFFFFFFu},     {ttFillCircle, 0xFF00FF00u},
        {ttSquare, 0xFFFFFFFFu},      {ttFillSquare, 0xFF00FF00u}, {ttFillArrow, 0xFF00FF00u},
        {ttFillRhombus, 0xFF00FF00u}, {ttRhombus, 0xFFFFFFFFu},    {ttCross, 0xFFFF0000u}};
    for (const Case& c : cases) {
        QImage image(40, 20, QImage::Format_ARGB32);
        image.fill(Qt::black);
        {
            QPainter painter(&image);
            TfDimStls::DrawHeadGlyph(painter, image.rect(), c.type, false, window, head, fill);
        }
        EXPECT_EQ(image.pixel(20, 10), c.centre) << int(c.type);
        EXPECT_EQ(image.pixel(1, 1), 0xFFFFFFFFu) << int(c.type);
    }
    QImage image(40, 20, QImage::Format_ARGB32);
    {
        QPainter painter(&image);
        TfDimStls::DrawHeadGlyph(painter, image.rect(), ttNone, true, window, head, fill);
    }
    EXPECT_EQ(image.pixel(1, 1), 0xFF000080u); // navy behind a selected entry
}

void Save(const QImage& aImage, const QString& aName) {
    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
    EXPECT_TRUE(aImage.save(QStringLiteral(VELLORA_SCREENSHOTS "/") + aName + ".png"))
        << aName.toStdString();
}

TEST_F(DimStlsTest, Screenshots) {
    Active().SetDimColor(0xFF0000C0u);
    Active().SetHeadColor(0xFFC00000u);
    Active().SetFillColor(0xFFFFA000u);
    Active().SetExtColor(0xFF008000u);
    Active().SetFormat(QStringLiteral("0.00"));
    Active().SetSuffix(QStringLiteral(" mm"));
    TfDimStls form;
    form.Ini(doc);
    const char* const names[] = {"above", "below", "middle", "middle-remove"};
    for (int i = 0; i < 4; ++i) {
        form.cbPosText->setCurrentIndex(i);
        emit form.cbPosText->activated(i);
        EXPECT_EQ(Active().TextPos(), i);
        Save(form.Bitmap(), QStringLiteral("dimstyles-preview-") + QLatin1String(names[i]));
    }
    form.cbPosText->setCurrentIndex(0);
    emit form.cbPosText->activated(0);
    form.show();
    QApplication::processEvents();
    Save(form.grab().toImage(), QStringLiteral("dimstyles-dialog"));
    form.hide();
}

} // namespace
} // namespace kvt::test
