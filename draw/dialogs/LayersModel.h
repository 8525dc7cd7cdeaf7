#pragma once

// The rules of the layers dialog over a document's layers: the text of every grid cell (row r
// shows layer r, counted from 1), which cells take an in-place editor, what a double click
// does, the states of the buttons and menu items, and every edit, written to the document at
// once. The document's own refusals (an empty name, the option conflict of a background image
// and map, the mapping's range errors) pass through as its exceptions.

#include "core/foundation/Types.h"
#include "draw/dialogs/FieldTable.h"

#include <QSize>
#include <QString>

namespace kvt {

class TVLRBaseLabel;
class TVLRLayer;

class TLayersModel {
public:
    static constexpr int ColumnCount = 11;
    enum TColumn {
        lcName,
        lcFontName,
        lcHeight,
        lcPenWidth,
        lcBackColor,
        lcColor,
        lcActive,
        lcView,
        lcPrint,
        lcSelect,
        lcExport
    };
    // The in-place editor of a cell.
    enum TEditor { leNone, leName, leFont, leValue };
    // What a double click on a cell asks for.
    enum TDoubleClick { dcNone, dcPickColor, dcActivate, dcToggle };

    explicit TLayersModel(TVLRBaseLabel& aDocument);

    TVLRBaseLabel& Document() const { return fDocument; }
    int RowCount() const; // the layers, without the header row
    TVLRLayer& Layer(int aRow) const;

    static QString HeaderText(int aColumn);
    QString CellText(int aRow, int aColumn) const;
    // Only layer rows below the colour columns.
    bool CanSelect(int aRow, int aColumn) const;
    TEditor EditorOf(int aRow, int aColumn) const;
    // The spin step of a value column: 0.5 for the font height, 0.1 for the pen width.
    static double Step(int aColumn);
    // The value columns of layer row aRow as fields: fontHeight (0.1 to 1000) and penWidth
    // (0.1 to 100), in millimetres; disabled, reading 0 and setting nothing for a row that
    // is no layer. The table refers to this model.
    TFieldTable Fields(int aRow) const;
    // The field of a value column; empty for the other columns.
    static QString FieldId(int aColumn);
    TDoubleClick DoubleClickOf(int aRow, int aColumn) const;

    // Cell edits.
    void Rename(int aRow, const QString& aName);
    void SetFontName(int aRow, const QString& aName);
    // The document's layer changes, not the model: callable on a const model.
    void SetValue(int aRow, int aColumn, double aValue) const;
    void SetColor(int aRow, int aColumn, TAlphaColor aColor);
    TAlphaColor ColorOf(int aRow, int aColumn) const;
    // False when the document keeps its active layer.
    bool Activate(int aRow);
    // Toggles the option of a check column.
    void Toggle(int aRow, int aColumn);

    // Buttons: the first layer stays first and cannot be deleted.
    bool CanUp(int aRow) const;
    bool CanDown(int aRow) const;
    bool CanDelete(int aRow) const;
    // The row the moved layer lands on (aRow when it cannot move).
    int Up(int aRow);
    int Down(int aRow);
    // The new layer's row.
    int Add();
    bool Delete(int aRow);
    void SetLayerZOrder(bool aValue);

    // Menu.
    bool ShowBackImage() const;
    bool ShowBackMap() const;
    bool ShowBackMargins() const { return ShowBackImage() || ShowBackMap(); }
    bool HasOption(int aRow, TKVLayerOp aOption) const;
    void ToggleOption(int aRow, TKVLayerOp aOption);
    void ApplyValues(int aRow);
    // The picture file becomes the background of a layer with lopImage.
    void SetBackImage(int aRow, const QString& aFile);
    // A map layer's settings go to the document's mapping before the map dialog opens.
    void PrepareMap(int aRow);
    // The map picture's size: the label's at 96 dpi.
    QSize MapSize() const;
    // After the map dialog's OK: the mapping's picture and settings go to the layer.
    void ApplyMap(int aRow, bool aAssignScale);
    void SetMargins(int aRow, float aLeft, float aRight, float aBottom, float aTop);

    static const QString& ImageFilter();

private:
    bool IsLayerRow(int aRow) const { return aRow >= 1 && aRow <= RowCount(); }

    TVLRBaseLabel& fDocument;
};

} // namespace kvt
