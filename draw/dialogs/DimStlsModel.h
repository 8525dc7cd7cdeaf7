#pragma once

// The rules of the dimension-styles dialog over a document's styles: the list of style names it
// shows (entry i is style i + 1 of the document), picking, renaming, adding and deleting styles,
// and the edits of the active style, each answering the value the style kept so the dialog can
// show it back at once. The document holds the styles; nothing is copied.

#include "core/foundation/Types.h"
#include "draw/dialogs/FieldTable.h"

#include <QString>
#include <QStringList>

namespace kvt {

class TVLRBaseLabel;
class TVLRDimStyle;

class TDimStlsModel {
public:
    // The numeric fields the dialog edits with spin edits.
    enum TNumber {
        dnFontHeight,
        dnHeadSize,
        dnArrowOpen,
        dnExtSize,
        dnExtGap,
        dnDimBreak,
        dnDimPenWidth,
        dnExtPenWidth
    };
    // The colour swatches.
    enum TColor { dcFont, dcDim, dcExt, dcFill, dcHead };
    // What deleting the active style needs.
    enum TDelete { ddDefault, ddAsk };

    // Binds to aDocument and clears every style's Changed mark.
    explicit TDimStlsModel(TVLRBaseLabel& aDocument);
    // The field table refers to this model.
    TDimStlsModel(const TDimStlsModel&) = delete;
    TDimStlsModel& operator=(const TDimStlsModel&) = delete;

    TVLRBaseLabel& Document() const { return fDocument; }
    TVLRDimStyle& Active() const;
    // The entries of the style list: the names as they were when listed or added.
    const QStringList& Names() const { return fNames; }
    // The entry of the active style; -1 when none was found.
    int Index() const { return fIndex; }

    // Makes entry aEntry's style active; False (nothing changes) when it already is.
    bool Select(int aEntry);
    // The active style takes aName as typed; the entries keep their texts.
    void Rename(const QString& aName);
    // A new style of that name, appended, active and selected; False for an empty name.
    bool Add(const QString& aName);
    // Whether deleting the active style must be refused (ID 1) or asked.
    TDelete DeleteCheck() const;
    // Deletes the active style: its entry goes, the first becomes active. False when the
    // document keeps it.
    bool Delete();

    // The active style's numbers with the ranges the style keeps, in millimetres: fontHeight,
    // headSize, arrowOpen, extSize, extGap (below the extension size), dimBreak, dimPenWidth,
    // extPenWidth, in TNumber order.
    const TFieldTable& Fields() const { return fFields; }
    static QString FieldId(TNumber aField);

    float Number(TNumber aField) const;
    // Sets the field and answers the value the style kept.
    float SetNumber(TNumber aField, double aValue);
    TAlphaColor Color(TColor aField) const;
    // Stores the colour opaque.
    void SetColor(TColor aField, TAlphaColor aColor);

private:
    TVLRBaseLabel& fDocument;
    QStringList fNames;
    int fIndex = -1;
    TFieldTable fFields;
};

} // namespace kvt
