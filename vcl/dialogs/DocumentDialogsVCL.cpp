#include "vcl/dialogs/DocumentDialogsVCL.h"

#include "core/document/items/LibSymbol.h"
#include "core/document/merge/DataFields.h"
#include "core/rtl/Exception.h"
#include "draw/document/Shared.h"
#include "draw/editor/EditorSettingsModel.h"
#include "draw/editor/RichToolbar.h"
#include "vcl/dialogs/BackMargins.h"
#include "vcl/dialogs/DialogServices.h"
#include "vcl/dialogs/DimStls.h"
#include "vcl/dialogs/Drawing.h"
#include "vcl/dialogs/EdPoly.h"
#include "vcl/dialogs/EdTable.h"
#include "vcl/dialogs/JsonData.h"
#include "vcl/dialogs/Labelling.h"
#include "vcl/dialogs/Layers.h"
#include "vcl/dialogs/Mem.h"
#include "vcl/dialogs/SelAnswer.h"
#include "vcl/dialogs/SelListText.h"
#include "vcl/dialogs/SelMap.h"
#include "vcl/dialogs/SelSymbol.h"
#include "vcl/dialogs/Settings.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>
#include <algorithm>

namespace kvt {

namespace {

// A question asked while a form is open belongs over that form.
QWidget* QuestionParent() {
    return QApplication::activeModalWidget();
}

// A picker opened from a window sits over it: over the open form, else over the active window.
QWidget* PickerParent() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

// Ends the font list's run: Escape in the box hides the list without a choice, and the list
// hidden (a choice, Escape, a click outside) ends the loop.
class TFontListEnd : public QObject {
public:
    TFontListEnd(QFrame& aList, QComboBox& aBox, QEventLoop& aLoop)
        : fList(aList), fBox(aBox), fLoop(aLoop) {}
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override {
        if (aWatched == &fBox && aEvent->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(aEvent)->key() == Qt::Key_Escape) {
            fList.hide();
            return true;
        }
        if (aWatched == &fList && aEvent->type() == QEvent::Hide) fLoop.quit();
        return false;
    }

private:
    QFrame& fList;
    QComboBox& fBox;
    QEventLoop& fLoop;
};

IVLRDocumentDialogs* InstalledDialogs(TVLRBaseLabel* aDocument) {
    auto* shared = dynamic_cast<TVLRShared*>(aDocument);
    return shared ? shared->Dialogs() : nullptr;
}

// Keeps the process-wide form variable set while the form lives, cleared also when an
// exception passes.
template <class TForm> class TFormVariable {
public:
    TFormVariable(TForm*& aVariable, TForm& aForm) : fVariable(aVariable) { fVariable = &aForm; }
    ~TFormVariable() { fVariable = nullptr; }
    TFormVariable(const TFormVariable&) = delete;
    TFormVariable& operator=(const TFormVariable&) = delete;

private:
    TForm*& fVariable;
};

} // namespace

// The sheet, layer, style and map dialogs come with their own forms.
std::optional<TVLRLabellingValues> TVLRDocumentDialogsVCL::Labelling(TVLRShared& aDocument) {
    TfLabelling form;
    const TFormVariable hold(fLabelling, form);
    form.Ini(aDocument);
    if (DialogServices().Exec(form, &aDocument) != QDialog::Accepted) return std::nullopt;
    return form.GetValues();
}

std::optional<TVLRDrawingValues> TVLRDocumentDialogsVCL::Drawing(TVLRShared& aDocument) {
    TfDrawing form;
    const TFormVariable hold(fDrawing, form);
    form.Ini(aDocument);
    if (DialogServices().Exec(form, &aDocument) != QDialog::Accepted) return std::nullopt;
    return form.GetValues();
}

bool TVLRDocumentDialogsVCL::Layers(TVLRShared& aDocument) {
    TfLayers form;
    form.Ini(aDocument);
    // Every change is made while the window is open: there is nothing to take back on close.
    DialogServices().Exec(form, &aDocument);
    return true;
}

bool TVLRDocumentDialogsVCL::DimStyles(TVLRShared& aDocument) {
    TfDimStls form;
    const TFormVariable hold(fDimStls, form);
    form.Ini(aDocument);
    DialogServices().Exec(form, &aDocument);
    return true;
}

void TVLRDocumentDialogsVCL::Preview(TVLRShared& aDocument) {
    if (fPreview) fPreview(aDocument);
}

bool TVLRDocumentDialogsVCL::Map(TVLRShared& aDocument, int32_t aWidth, int32_t aHeight) {
    return RunMap(aDocument, false, aWidth, aHeight).has_value();
}

std::optional<bool> TVLRDocumentDialogsVCL::BackgroundMap(TVLRShared& aDocument, int32_t aWidth,
                                                          int32_t aHeight) {
    return RunMap(aDocument, true, aWidth, aHeight);
}

std::optional<bool> TVLRDocumentDialogsVCL::RunMap(TVLRShared& aDocument, bool aForLayer,
                                                   int32_t aWidth, int32_t aHeight) {
    TfSelMap form(QuestionParent());
    const TFormVariable hold(fSelMap, form);
    form.Ini(aDocument, aForLayer, aWidth, aHeight);
    if (DialogServices().Exec(form, &aDocument) != QDialog::Accepted) return std::nullopt;
    return form.AssignScale();
}

bool TVLRDocumentDialogsVCL::BackgroundMargins(TVLRShared& aDocument, int32_t aLayer) {
    return EditBackMargins(aDocument, aLayer, QuestionParent());
}

std::optional<std::unique_ptr<TVLRBaseLibSymbol>>
TVLRDocumentDialogsVCL::PickSymbol(TVLRShared& aDocument, QString& aCategory) {
    QWidget* parent = PickerParent();
    TfSelSymbol picker(parent);
    try {
        picker.Ini(&aDocument, aDocument.LibraryFolder(), aCategory);
    } catch (const Exception& e) {
        DialogServices().Message(TMsgKind::Error, e.Message(), mbOK, parent);
        return std::nullopt;
    }
    if (DialogServices().Exec(picker, &aDocument) != QDialog::Accepted) return std::nullopt;
    aCategory = picker.LastCat();
    return picker.GetSelection();
}

bool TVLRDocumentDialogsVCL::EditorSettings(TVLRShared& aDocument, TEditorSettingsModel& aModel) {
    TfSettings form(PickerParent());
    form.Ini(aModel, &aDocument);
    if (DialogServices().Exec(form, &aDocument) != QDialog::Accepted) return false;
    aModel = form.Model();
    return true;
}

std::optional<QString> TVLRDocumentDialogsVCL::JsonText(const QString& aText) {
    TfJsonData form;
    const TFormVariable hold(fJsonData, form);
    form.IniDialog(aText, fDocument);
    if (DialogServices().Exec(form, fDocument) != QDialog::Accepted) return std::nullopt;
    return form.GetJson();
}

void TVLRDocumentDialogsVCL::ErrorMessage(const QString& aText) {
    DialogServices().Message(TMsgKind::Error, aText, mbOK, QuestionParent());
}

std::optional<QString> TVLRDocumentDialogsVCL::PictureFile(const QString& aFolder,
                                                           const QString& aFilter) {
    const TModalEditGuard hold(fDocument);
    return DialogServices().OpenPicture(aFolder, QtFileFilter(aFilter), QuestionParent());
}

std::optional<QString> TVLRDocumentDialogsVCL::ListValue(TVLRShared& aDocument,
                                                         const TKVValList& aList) {
    TfSelListText form;
    const TFormVariable hold(fSelListText, form);
    form.Ini(aDocument, aList);
    if (DialogServices().Exec(form, &aDocument) != QDialog::Accepted) return std::nullopt;
    return form.GetText();
}

std::optional<QString> TVLRDocumentDialogsVCL::TextAnswer(const QString& aCaption,
                                                          const QString& aPrompt,
                                                          const QString& aDefault) {
    return DialogServices().InputBox(aCaption, aPrompt, aDefault, QuestionParent());
}

std::optional<TVLRAnswer> TVLRDocumentDialogsVCL::Answer(const TKVAskField& aField) {
    if (aField.AskType() == atText) return std::nullopt;
    TfSelAnswer form;
    const TFormVariable hold(fSelAnswer, form);
    form.Ini(aField);
    if (DialogServices().Exec(form, fDocument) != QDialog::Accepted) return std::nullopt;
    TVLRAnswer answer;
    switch (aField.AskType()) {
    case atInteger: answer.Int = form.GetInteger(); break;
    case atNumber: answer.Number = form.GetNumber(); break;
    case atDateTime: answer.DateTime = form.GetDateTime(); break;
    default: break;
    }
    return answer;
}

void TVLRDocumentDialogsVCL::MessageBox(const QString& aText) {
    DialogServices().MessageBox(aText, QuestionParent());
}

std::optional<TAlphaColor> TVLRDocumentDialogsVCL::PickColor(TAlphaColor aColor) {
    QColorDialog dialog(QColor::fromRgb(aColor & 0xFFFFFFu), PickerParent());
    if (DialogServices().Exec(dialog, fDocument) != QDialog::Accepted) return std::nullopt;
    const QColor chosen = dialog.currentColor();
    if (!chosen.isValid()) return std::nullopt;
    return (aColor & 0xFF000000u) | (chosen.rgb() & 0xFFFFFFu);
}

// The font list at the pointer, in a window of its own that closes on a click outside it.
std::optional<QString> TVLRDocumentDialogsVCL::ToolbarFont(TVLRShared& aDocument, const QRectF&) {
    QFrame list(PickerParent(), Qt::Popup);
    list.setObjectName(QStringLiteral("ToolbarFontList"));
    auto* layout = new QHBoxLayout(&list);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* box = new QComboBox(&list);
    box->setFixedWidth(200);
    layout->addWidget(box);
    box->addItems(TRichToolbarModel::FontChoices(DialogServices().FontFamilies(&aDocument)));
    if (box->count() > 0) box->setCurrentIndex(0);
    list.adjustSize();
    // At the pointer, kept inside the screen's available area.
    QPoint at = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(at);
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        const QSize size = list.size();
        at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - size.width())));
        at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - size.height())));
    }
    list.move(at);
    QEventLoop loop;
    TFontListEnd end(list, *box, loop);
    box->installEventFilter(&end);
    list.installEventFilter(&end);
    std::optional<QString> chosen;
    QObject::connect(box, &QComboBox::activated, &list, [&](int) {
        chosen = box->currentText();
        list.hide();
    });
    list.show();
    box->setFocus();
    box->showPopup();
    if (list.isVisible()) loop.exec();
    return chosen;
}

// The size menu at the pointer.
std::optional<int32_t> TVLRDocumentDialogsVCL::ToolbarSize(const QRectF&) {
    QMenu menu(PickerParent());
    menu.setObjectName(QStringLiteral("ToolbarSizeMenu"));
    for (int mm = TRichToolbarModel::kFirstSize; mm <= TRichToolbarModel::kLastSize; ++mm)
        menu.addAction(TRichToolbarModel::SizeCaption(mm))->setData(mm);
    std::optional<int32_t> chosen;
    QObject::connect(&menu, &QMenu::triggered, &menu,
                     [&](QAction* aAction) { chosen = aAction->data().toInt(); });
    menu.exec(QCursor::pos());
    return chosen;
}

std::optional<QString> TVLRDocumentDialogsVCL::MemoText(const QString& aText, bool aRich) {
    TfMem form;
    const TFormVariable hold(fMem, form);
    form.Ini(aText, aRich);
    if (DialogServices().Exec(form, fDocument) != QDialog::Accepted) return std::nullopt;
    return form.Text();
}

bool TVLRDocumentDialogsVCL::EditTable(TVLRShared& aDocument) {
    TfEdTable form;
    const TFormVariable hold(fEdTable, form);
    form.Ini(&aDocument);
    return DialogServices().Exec(form, &aDocument) == QDialog::Accepted;
}

bool TVLRDocumentDialogsVCL::EditPolyText(TVLRShared& aDocument) {
    TfEdPoly form;
    const TFormVariable hold(fEdPoly, form);
    form.Ini(&aDocument);
    return DialogServices().Exec(form, &aDocument) == QDialog::Accepted;
}

IVLRDocumentDialogs& DocumentDialogsOf(TVLRBaseLabel* aDocument,
                                       std::unique_ptr<IVLRDocumentDialogs>& aOwn) {
    if (IVLRDocumentDialogs* installed = InstalledDialogs(aDocument)) return *installed;
    aOwn = std::make_unique<TVLRDocumentDialogsVCL>(aDocument);
    return *aOwn;
}

IVLRDocumentDialogs& FormDialogs(TVLRBaseLabel* aDocument) {
    if (IVLRDocumentDialogs* installed = InstalledDialogs(aDocument)) return *installed;
    static TVLRDocumentDialogsVCL none(nullptr);
    return none;
}

} // namespace kvt
