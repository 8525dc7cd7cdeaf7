#pragma once

// The dialogs a document, its inspector and its dialog models show, one call each: the front
// end installs its dialogs on the document; each call returns what the user entered, or nothing
// when the dialog was cancelled. Dialogs that edit the document themselves (layers, dimension
// styles, tables, poly-texts) only report whether they closed with OK. Tests answer in place
// of a user by installing their own.

#include "core/foundation/Colors.h"
#include "core/foundation/Types.h"
#include "core/rtl/Format.h"

#include <QRectF>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace kvt {

class TVLRShared;
class TKVValList;
class TKVAskField;
class TVLRBaseLibSymbol;
struct TEditorSettingsModel;

// The label sheet set-up, in the order the document applies it. Lengths are in the document's
// display units; PaperIndex is the row of KVTPapers (-1: none chosen).
struct TVLRLabellingValues {
    bool ContinousPaper = false;
    QString Name;
    bool Vertical = true;
    float Width = 0;
    float Height = 0;
    float PaperWidth = 0;
    float PaperHeight = 0;
    int32_t PaperIndex = -1;
    float GapX = 0;
    float GapY = 0;
    float MargLeft = 0;
    float MargTop = 0;
    int32_t Rows = 0;
    int32_t Columns = 0;
    int32_t NumLabs = 0;
    int32_t FirstRow = 0;
    int32_t FirstCol = 0;
    int32_t Repetition = 0;
    QString DataSel;
    QString FieldRepeat;
    bool LinkData = false;
    bool SaveJson = false;
};

// The drawing sheet set-up (flowchart and drawing modes). The scale is the document's whole
// 64-bit N of 1:N.
struct TVLRDrawingValues {
    QString Name;
    bool Vertical = true;
    int64_t Scale = 1;
    float PaperWidth = 0;
    float PaperHeight = 0;
    int32_t PaperIndex = -1;
    QString Title;
    QString Author;
    QString Date;
    QString Promoter;
    QString Note;
    QString Project;
};

// The answer of a number, integer or date question; only the field of the question's type is
// used.
struct TVLRAnswer {
    int32_t Int = 0;
    double Number = 0;
    TDateTime DateTime = 0;
};

class IVLRDocumentDialogs {
public:
    virtual ~IVLRDocumentDialogs() = default;

    virtual std::optional<TVLRLabellingValues> Labelling(TVLRShared& aDocument) = 0;
    virtual std::optional<TVLRDrawingValues> Drawing(TVLRShared& aDocument) = 0;
    // True when closed with OK.
    virtual bool Layers(TVLRShared& aDocument) = 0;
    virtual bool DimStyles(TVLRShared& aDocument) = 0;
    virtual void Preview(TVLRShared& aDocument) = 0;
    // The JSON text, edited; nothing when cancelled.
    virtual std::optional<QString> JsonText(const QString& aText) = 0;
    virtual void ErrorMessage(const QString& aText) = 0;
    // The map of aWidth x aHeight pixels (0 x 0: the selected 2D item's size at 96 dpi); true
    // when a map was composed (Mapping names its file).
    virtual bool Map(TVLRShared& aDocument, int32_t aWidth, int32_t aHeight) = 0;
    // The map of a layer's background, with the assign-scale box: the box's state when a map
    // was composed, nothing when cancelled.
    virtual std::optional<bool> BackgroundMap(TVLRShared& aDocument, int32_t aWidth,
                                              int32_t aHeight) = 0;
    // The background margins of the document's layer aLayer (from 1): true when written on OK.
    virtual bool BackgroundMargins(TVLRShared& aDocument, int32_t aLayer) = 0;
    // The symbol picker over the document's library folder and its own symbols, opening on
    // aCategory: nothing on Cancel, else the chosen definition (null: none chosen); on OK
    // aCategory becomes the category shown last.
    virtual std::optional<std::unique_ptr<TVLRBaseLibSymbol>> PickSymbol(TVLRShared& aDocument,
                                                                         QString& aCategory) = 0;
    // The editor's settings dialog over aModel: true, and aModel changed, on OK.
    virtual bool EditorSettings(TVLRShared& aDocument, TEditorSettingsModel& aModel) = 0;
    // A picture file chosen in the open dialog.
    virtual std::optional<QString> PictureFile(const QString& aFolder, const QString& aFilter) = 0;
    // The text chosen for a value list.
    virtual std::optional<QString> ListValue(TVLRShared& aDocument, const TKVValList& aList) = 0;
    // A text input box: the text entered, or nothing when cancelled.
    virtual std::optional<QString> TextAnswer(const QString& aCaption, const QString& aPrompt,
                                              const QString& aDefault) = 0;
    virtual std::optional<TVLRAnswer> Answer(const TKVAskField& aField) = 0;

    // A notice with an OK button.
    virtual void MessageBox(const QString& aText) = 0;
    // The colour chosen, starting from aColor; a dialog that knows no alpha gives aColor's back.
    virtual std::optional<TAlphaColor> PickColor(TAlphaColor aColor) = 0;
    // The rich-text toolbar's pickers, opened under the toolbar button aButton, in the
    // coordinates of the editor surface that has the keyboard focus (the press gave it; an
    // empty rectangle: at its top-left corner): a family of aDocument's font list that a font
    // tag can hold, or a text size in millimetres of the toolbar's sizes.
    virtual std::optional<QString> ToolbarFont(TVLRShared& aDocument, const QRectF& aButton) = 0;
    virtual std::optional<int32_t> ToolbarSize(const QRectF& aButton) = 0;
    // The memo dialog on aText (aRich: the selected item is a rich text); the text edited.
    virtual std::optional<QString> MemoText(const QString& aText, bool aRich) = 0;
    // The table and poly-text dialogs change the selected item themselves; true when closed
    // with OK.
    virtual bool EditTable(TVLRShared& aDocument) = 0;
    virtual bool EditPolyText(TVLRShared& aDocument) = 0;
};

} // namespace kvt
