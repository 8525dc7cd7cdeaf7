#include "vcl/dialogs/DimStls.h"

#include "core/document/face/Document.h"
#include "core/document/items/DimStyle.h"
#include "core/foundation/Msg.h"
#include "core/foundation/ValueLists.h"
#include "draw/canvas/LineStyles.h"
#include "draw/canvas/PainterFaces.h"
#include "draw/dialogs/DimStylePreview.h"
#include "draw/dialogs/FontList.h"
#include "vcl/controls/SpinEditFloat.h"
#include "vcl/dialogs/ColorSwatch.h"
#include "vcl/dialogs/DialogParts.h"
#include "vcl/dialogs/DialogServices.h"
#include "vcl/dialogs/FormDialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace kvt {

namespace {

// The style's colours without their alpha, as the swatches and glyphs show them.

const QColor kSelColor(0, 0, 0x80);

// The head-type entries: glyphs in the active style's head and fill colours, 20 pixels high.
class THeadTypeDelegate : public QStyledItemDelegate {
public:
    THeadTypeDelegate(QObject* aParent, const TfDimStls& aForm)
        : QStyledItemDelegate(aParent), fForm(aForm) {}

    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
               const QModelIndex& aIndex) const override {
        const bool selected = aOption.state.testFlag(QStyle::State_Selected) ||
                              aOption.state.testFlag(QStyle::State_HasFocus);
        if (!fForm.Bound()) return QStyledItemDelegate::paint(aPainter, aOption, aIndex);
        const TVLRDimStyle& style = fForm.Model().Active();
        TfDimStls::DrawHeadGlyph(*aPainter, aOption.rect, aIndex.row(), selected,
                                 aOption.palette.color(QPalette::Base), style.HeadColor(),
                                 style.FillColor());
    }
    QSize sizeHint(const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const override {
        return QSize(QStyledItemDelegate::sizeHint(aOption, aIndex).width(), 20);
    }

private:
    const TfDimStls& fForm;
};

// The closed head-type list shows the chosen glyph, not its name.
class THeadTypeCombo : public QComboBox {
public:
    THeadTypeCombo(QWidget* aParent, const TfDimStls& aForm) : QComboBox(aParent), fForm(aForm) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText.clear();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        if (currentIndex() < 0 || !fForm.Bound()) return;
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, this);
        const TVLRDimStyle& s = fForm.Model().Active();
        TfDimStls::DrawHeadGlyph(painter, field, currentIndex(), false,
                                 palette().color(QPalette::Base), s.HeadColor(), s.FillColor());
    }

private:
    const TfDimStls& fForm;
};

// A picture of a line type's dash for its list entry.
QIcon LineTypeIcon(TKVLineType aType) {
    QPixmap picture(60, 12);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QPen pen(Qt::black, 2);
    const std::vector<float> dash = LineTypeDashMM(aType);
    if (!dash.empty()) {
        QList<qreal> pattern;
        for (float v : dash)
            pattern << std::max(0.5, double(v));
        pen.setDashPattern(pattern);
    }
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(2, 6, 58, 6);
    return QIcon(picture);
}

// Digits, step and limits come from the model's field table (Ini).
TVLRSpinEditFloat* StyleSpin(QWidget* aParent, int aDigits, double aStep) {
    auto* s = new TVLRSpinEditFloat(aParent);
    s->SetDigits(aDigits);
    s->SetIncrement(aStep);
    s->setMinimumWidth(80);
    return s;
}

QToolButton* SizedToggle(QWidget* aParent, const QString& aText) {
    auto* b = new QToolButton(aParent);
    b->setText(aText);
    b->setCheckable(true);
    b->setMinimumSize(24, 24);
    return b;
}

} // namespace

TDimStylePaintBox::TDimStylePaintBox(QWidget* aParent, const QImage& aBitmap, const bool& aDrawing)
    : QWidget(aParent), fBitmap(aBitmap), fDrawing(aDrawing) {
    setFixedSize(TDimStylePreview::Width, TDimStylePreview::Height);
}

void TDimStylePaintBox::paintEvent(QPaintEvent*) {
    if (fDrawing || fBitmap.isNull()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, fBitmap);
}

TfDimStls::TfDimStls(QWidget* aParent) : QDialog(aParent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    fBmp = QImage(TDimStylePreview::Width, TDimStylePreview::Height,
                  QImage::Format_ARGB32_Premultiplied);
    fBmp.setDotsPerMeterX(3780);
    fBmp.setDotsPerMeterY(3780);
    fBmp.fill(Qt::white);

    for (QLabel*& label : fCaptions)
        label = new QLabel(this);
    cbDimStyles = new QComboBox(this);
    cbDimStyles->setEditable(true);
    cbDimStyles->setInsertPolicy(QComboBox::NoInsert);
    cbDimStyles->setMinimumWidth(200);
    seAddStyle = new QPushButton(QStringLiteral("+"), this);
    seDelStyle = new QPushButton(QStringLiteral("-"), this);
    cbFontName = new QComboBox(this);
    cbFontName->setMinimumWidth(160);
    seFontHeight = StyleSpin(this, 2, 0.1);
    ShColFontColor = new TColorSwatch(this);
    SBColBold = SizedToggle(this, QStringLiteral("B"));
    SBColItalic = SizedToggle(this, QStringLiteral("I"));
    SBColUnderline = SizedToggle(this, QStringLiteral("U"));
    SBColUnderline->hide();
    edPrefix = new QLineEdit(this);
    edFormat = new QLineEdit(this);
    edSuffix = new QLineEdit(this);
    cbLineType = new QComboBox(this);
    cbLineType->setIconSize(QSize(60, 12));
    cbPosText = new QComboBox(this);
    cbHeadType = new THeadTypeCombo(this, *this);
    cbHeadType->setItemDelegate(new THeadTypeDelegate(cbHeadType, *this));
    cbHeadType->setMinimumWidth(80);
    seHeadSize = StyleSpin(this, 2, 0.1);
    seArrowOpen = StyleSpin(this, 0, 1);
    shDimColor = new TColorSwatch(this);
    shExtColor = new TColorSwatch(this);
    shFillColor = new TColorSwatch(this);
    shHeadColor = new TColorSwatch(this);
    seExtSize = StyleSpin(this, 2, 0.1);
    seExtGap = StyleSpin(this, 2, 0.1);
    seDimBreak = StyleSpin(this, 2, 0.1);
    seDimPenWidth = StyleSpin(this, 2, 0.1);
    seExtPenWidth = StyleSpin(this, 2, 0.1);
    paintLab = new TDimStylePaintBox(this, fBmp, fDrawing);

    auto* grid = new QGridLayout;
    int row = 0;
    const auto pair = [&](int aCaption, QWidget* aControl, int aColumn) {
        grid->addWidget(fCaptions[aCaption], row, aColumn);
        grid->addWidget(aControl, row, aColumn + 1);
    };
    auto* styles = new QHBoxLayout;
    styles->addWidget(fCaptions[0]);
    styles->addWidget(cbDimStyles, 1);
    styles->addWidget(seAddStyle);
    styles->addWidget(seDelStyle);
    pair(1, cbFontName, 0);
    pair(2, seFontHeight, 2);
    ++row;
    auto* fontStyle = new QHBoxLayout;
    fontStyle->addWidget(ShColFontColor);
    fontStyle->addWidget(SBColBold);
    fontStyle->addWidget(SBColItalic);
    fontStyle->addWidget(SBColUnderline);
    fontStyle->addStretch();
    grid->addLayout(fontStyle, row, 1);
    pair(3, edPrefix, 2);
    ++row;
    pair(4, edFormat, 0);
    pair(5, edSuffix, 2);
    ++row;
    pair(6, cbHeadType, 0);
    pair(7, seHeadSize, 2);
    ++row;
    pair(8, seArrowOpen, 0);
    pair(9, shHeadColor, 2);
    ++row;
    pair(10, shFillColor, 0);
    pair(11, cbPosText, 2);
    ++row;
    pair(12, shDimColor, 0);
    pair(13, shExtColor, 2);
    ++row;
    pair(14, seExtSize, 0);
    pair(15, seExtGap, 2);
    ++row;
    pair(16, seDimBreak, 0);
    pair(17, cbLineType, 2);
    ++row;
    pair(18, seDimPenWidth, 0);
    pair(19, seExtPenWidth, 2);
    auto* main = new QVBoxLayout(this);
    main->addLayout(styles);
    main->addLayout(grid);
    main->addWidget(paintLab, 0, Qt::AlignHCenter);
    // Every change takes effect at once: the one button closes the form.
    main->addWidget(CloseOnly(this, butOK));
    main->setSizeConstraint(QLayout::SetFixedSize);
    Connect();
}

TfDimStls::~TfDimStls() {
    fDrawing = true;
}

void TfDimStls::FillLanguage() {
    setWindowTitle(QStringLiteral("    ") + TVLRMsg::GetPropValue(QStringLiteral("DimStyles")));
    static const char* const kKeys[20] = {
        "ActiveDimStyle", "FontName", "FontHeight", "Prefix",      "Format",
        "Suffix",         "HeadType", "HeadSize",   "ArrowOpen",   "HeadColor",
        "BackColor",      "TextPos",  "DimColor",   "ExtColor",    "ExtSize",
        "ExtGap",         "DimBreak", "LineType",   "DimPenWidth", "ExtPenWidth"};
    for (int i = 0; i < 20; ++i)
        fCaptions[i]->setText(TVLRMsg::GetPropValue(QLatin1String(kKeys[i])));
    QStringList list;
    FillList(lpLine, list);
    cbLineType->clear();
    for (int i = 0; i < list.size(); ++i)
        cbLineType->addItem(LineTypeIcon(static_cast<TKVLineType>(i)), list[i]);
    FillList(lpTextPos, list);
    cbPosText->clear();
    cbPosText->addItems(list);
    // The list's horizontal and vertical positions are not offered here.
    cbPosText->removeItem(cbPosText->count() - 1);
    cbPosText->removeItem(cbPosText->count() - 1);
}

void TfDimStls::FillFonts() {
    cbFontName->clear();
    // The application's list names this window as the sender.
    cbFontName->addItems(FontListWith(fLabel->OnGetFontListEvent
                                          ? DocumentFontList(fLabel, this)
                                          : DialogServices().FontFamilies(fLabel),
                                      DocumentFontFamilies(*fLabel)));
}

void TfDimStls::Ini(TVLRBaseLabel& aDocument) {
    fLabel = &aDocument;
    fModel = std::make_unique<TDimStlsModel>(aDocument);
    using M = TDimStlsModel;
    fEdits = TFieldEdits(fModel->Fields());
    const std::pair<TVLRSpinEditFloat*, M::TNumber> numbers[] = {
        {seFontHeight, M::dnFontHeight},   {seHeadSize, M::dnHeadSize},
        {seArrowOpen, M::dnArrowOpen},     {seExtSize, M::dnExtSize},
        {seExtGap, M::dnExtGap},           {seDimBreak, M::dnDimBreak},
        {seDimPenWidth, M::dnDimPenWidth}, {seExtPenWidth, M::dnExtPenWidth},
    };
    for (const auto& [edit, field] : numbers)
        fEdits.Bind(edit, M::FieldId(field));
    // A typed value the style does not keep is replaced at once; a smaller extension size
    // lowers the gap and its limit.
    fEdits.ShowTypedAtOnce = true;
    fEdits.OnEdited = [this](const QString&) {
        if (fIntro) return;
        fEdits.Show();
        Draw();
    };
    fIntro = true;
    FillLanguage();
    FillFonts();
    QStringList heads;
    FillList(lpTerm, heads);
    cbHeadType->clear();
    cbHeadType->addItems(heads);
    cbDimStyles->clear();
    cbDimStyles->addItems(fModel->Names());
    if (fModel->Index() >= 0) cbDimStyles->setCurrentIndex(fModel->Index());
    fIntro = false;
    ShowStyle();
}

void TfDimStls::ShowStyle() {
    const TVLRDimStyle& s = fModel->Active();
    fIntro = true;
    ShowFontFamily(*cbFontName, s.FontName());
    ShColFontColor->SetColor(ScreenColor(s.FontColor()));
    SBColBold->setChecked(s.Bold());
    SBColItalic->setChecked(s.Italic());
    SBColUnderline->setChecked(s.Underline());
    edPrefix->setText(s.Prefix());
    edFormat->setText(s.Format());
    edSuffix->setText(s.Suffix());
    shExtColor->SetColor(ScreenColor(s.ExtColor()));
    shDimColor->SetColor(ScreenColor(s.DimColor()));
    cbHeadType->setCurrentIndex(s.HeadType() < cbHeadType->count() ? s.HeadType() : -1);
    shFillColor->SetColor(ScreenColor(s.FillColor()));
    shHeadColor->SetColor(ScreenColor(s.HeadColor()));
    cbLineType->setCurrentIndex(s.DimLineType() < cbLineType->count() ? s.DimLineType() : -1);
    cbPosText->setCurrentIndex(s.TextPos() < cbPosText->count() ? s.TextPos() : -1);
    fEdits.Show();
    fIntro = false;
    fDrawing = false;
    Draw();
}

void TfDimStls::Draw() {
    if (fDrawing || !fModel) return;
    fDrawing = true;
    {
        QPainter painter(&fBmp);
        TVLRPainterGraphics g(&painter);
        TVLRPainterTextCanvas c(&painter);
        TDimStylePreview(fModel->Active()).Draw(g, c);
    }
    fDrawing = false;
    paintLab->update();
    cbHeadType->update();
}

template <class F> void TfDimStls::Edit(F&& aSet) {
    if (fIntro || !fModel) return;
    aSet(fModel->Active());
    Draw();
}

void TfDimStls::EditColor(TColorSwatch* aSwatch, TDimStlsModel::TColor aField) {
    aSwatch->OnMouseDown = [this, aSwatch, aField] {
        if (fIntro || !fModel) return;
        const std::optional<TAlphaColor> color =
            FormDialogs(fLabel).PickColor(TAlphaColor(aSwatch->Color().rgba()));
        if (!color) return;
        aSwatch->SetColor(QColor::fromRgba(*color));
        fModel->SetColor(aField, *color);
        Draw();
    };
}

void TfDimStls::Connect() {
    using M = TDimStlsModel;
    connect(cbDimStyles, qOverload<int>(&QComboBox::activated), this, [this](int aEntry) {
        if (fIntro || !fModel) return;
        fIntro = true;
        const bool changed = fModel->Select(aEntry);
        fIntro = false;
        if (changed) ShowStyle();
    });
    // Only the user's typing renames: a picked entry fills the same edit text.
    connect(cbDimStyles->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& aText) { Edit([&](TVLRDimStyle&) { fModel->Rename(aText); }); });
    connect(cbFontName, qOverload<int>(&QComboBox::activated), this, [this](int) {
        Edit([&](TVLRDimStyle& s) { s.SetFontName(FontFamilyOf(cbFontName->currentText())); });
    });
    connect(SBColBold, &QToolButton::toggled, this,
            [this](bool aOn) { Edit([&](TVLRDimStyle& s) { s.SetBold(aOn); }); });
    connect(SBColItalic, &QToolButton::toggled, this,
            [this](bool aOn) { Edit([&](TVLRDimStyle& s) { s.SetItalic(aOn); }); });
    connect(SBColUnderline, &QToolButton::toggled, this,
            [this](bool aOn) { Edit([&](TVLRDimStyle& s) { s.SetUnderline(aOn); }); });
    connect(edPrefix, &QLineEdit::textChanged, this,
            [this](const QString& t) { Edit([&](TVLRDimStyle& s) { s.SetPrefix(t); }); });
    connect(edFormat, &QLineEdit::textChanged, this,
            [this](const QString& t) { Edit([&](TVLRDimStyle& s) { s.SetFormat(t); }); });
    connect(edSuffix, &QLineEdit::textChanged, this,
            [this](const QString& t) { Edit([&](TVLRDimStyle& s) { s.SetSuffix(t); }); });
    connect(cbLineType, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        Edit([&](TVLRDimStyle& s) { s.SetDimLineType(static_cast<TKVLineType>(i)); });
    });
    connect(cbPosText, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        Edit([&](TVLRDimStyle& s) { s.SetTextPos(static_cast<TKVTTextPos>(i)); });
    });
    connect(cbHeadType, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        Edit([&](TVLRDimStyle& s) { s.SetHeadType(static_cast<TKVTTermType>(i)); });
    });
    EditColor(ShColFontColor, M::dcFont);
    EditColor(shDimColor, M::dcDim);
    EditColor(shExtColor, M::dcExt);
    EditColor(shFillColor, M::dcFill);
    EditColor(shHeadColor, M::dcHead);
    connect(seAddStyle, &QPushButton::clicked, this, [this] { AddStyle(); });
    connect(seDelStyle, &QPushButton::clicked, this, [this] { DeleteStyle(); });
}

void TfDimStls::AddStyle() {
    if (!fModel) return;
    const QString name = FormDialogs(fLabel)
                             .TextAnswer(TVLRMsg::GetDialogsValue(QStringLiteral("AddDimStyle")),
                                         TVLRMsg::GetPropValue(QStringLiteral("Name")), QString())
                             .value_or(QString());
    fIntro = true;
    if (!fModel->Add(name)) {
        fIntro = false;
        return;
    }
    cbDimStyles->addItem(name);
    cbDimStyles->setCurrentIndex(cbDimStyles->count() - 1);
    fIntro = false;
    ShowStyle();
}

void TfDimStls::DeleteStyle() {
    if (!fModel) return;
    if (fModel->DeleteCheck() == TDimStlsModel::ddDefault) {
        FormDialogs(fLabel).ErrorMessage(TVLRMsg::GetErrorValue(QStringLiteral("DelDefStyle")));
        return;
    }
    if (DialogServices().Message(TMsgKind::Confirmation,
                                 TVLRMsg::GetDialogsValue(QStringLiteral("DelStyle")), mbYes | mbNo,
                                 this) != mbYes)
        return;
    const int entry = fModel->Index();
    if (!fModel->Delete()) return;
    fIntro = true;
    if (entry >= 0) cbDimStyles->removeItem(entry);
    cbDimStyles->setCurrentIndex(0);
    fIntro = false;
    ShowStyle();
}

void TfDimStls::DrawHeadGlyph(QPainter& aPainter, const QRect& R, int aType, bool aSelected,
                              const QColor& aWindow, TAlphaColor aHead, TAlphaColor aFill) {
    aPainter.save();
    aPainter.fillRect(R, aSelected ? kSelColor : aWindow);
    aPainter.setPen(ScreenColor(aHead));
    aPainter.setBrush(ScreenColor(aFill));
    const int cx = R.left() + R.width() / 2, h = R.height();
    // Inclusive pixel corners, as the entries' integer geometry counts them.
    const QRect box(QPoint(cx - h / 2 + 1, R.top() + 1), QPoint(cx + h / 2 - 1, R.bottom() - 1));
    const QPolygon arrow{QPoint(cx, R.top() + 1), QPoint(cx - 8, R.bottom() - 1),
                         QPoint(cx + 8, R.bottom() - 1)};
    const QPolygon rhombus{QPoint(cx, R.top()), QPoint(cx - 8, R.top() + h / 2),
                           QPoint(cx, R.bottom()), QPoint(cx + 8, R.top() + h / 2)};
    const auto left = [&] {
        aPainter.drawLine(QPoint(cx - 8, R.top() + 1), QPoint(cx + 8, R.bottom() - 1));
    };
    const auto right = [&] {
        aPainter.drawLine(QPoint(cx + 8, R.top() + 1), QPoint(cx - 8, R.bottom() - 1));
    };
    const QRect shape(box.topLeft(), box.size() - QSize(1, 1));
    switch (aType) {
    case ttCircle:
        aPainter.setBrush(Qt::NoBrush);
        aPainter.drawEllipse(shape);
        break;
    case ttFillCircle: aPainter.drawEllipse(shape); break;
    case ttArrow:
        aPainter.drawLine(arrow[0], arrow[1]);
        aPainter.drawLine(arrow[0], arrow[2]);
        break;
    case ttFillArrow: aPainter.drawPolygon(arrow); break;
    case ttSquare:
        aPainter.setBrush(Qt::NoBrush);
        aPainter.drawRect(shape);
        break;
    case ttFillSquare: aPainter.drawRect(shape); break;
    case ttRhombus:
        aPainter.setBrush(Qt::NoBrush);
        aPainter.drawPolygon(rhombus);
        break;
    case ttFillRhombus: aPainter.drawPolygon(rhombus); break;
    case ttLeftDia: left(); break;
    case ttRightDia: right(); break;
    case ttCross:
        left();
        right();
        break;
    default: break;
    }
    aPainter.restore();
}

} // namespace kvt
