#pragma once

// What the items, layers and dimension styles ask of the document they belong to: the item,
// layer and style lists by number, the item IDs, the change reports and the selection steps of a
// read or a paste, the editing engine's steps for an item, the merge values a data-bound item
// shows and the device lengths it draws with, beside what every settings object asks
// (SettingsHost.h). The document's private
// adapter (DocumentHosts_p.h) implements it, forwarding to the functions of the same names on the
// document's face; an item never sees the document whole (KVLab and Owner hand it on through
// Face, which only those reach).

#include "core/document/settings/SettingsHost.h"
#include "core/foundation/Coords.h"
#include "core/foundation/Types.h"

#include <QString>
#include <cstdint>
#include <memory>

class QIODevice;

namespace kvt {

class IVLRCommandHost;
class TVLRBaseItem;
class TVLRCmd;
class TVLRData;
class TVLRDimStyle;
class TVLRLayer;
class TVLRSettings;

class IVLRItemHost : public IVLRSettingsHost {
public:
    virtual TVelloraOptions Options() const = 0;

    // The lists, numbered from 1 (NumberedLists.h).
    virtual TVLRBaseItem* GetItem(int32_t Index) const = 0;
    virtual TVLRDimStyle* GetDimStyle(int32_t Index) const = 0;
    virtual TVLRLayer* GetLayer(int32_t Index) const = 0;
    virtual int32_t GetItemsCount() const = 0;
    virtual int32_t GetLayersCount() const = 0;
    virtual int32_t GetDimStylesCount() const = 0;
    virtual int32_t GetSelectionCount() const = 0;
    virtual TVLRBaseItem* PreviewClone(int32_t aInID, int16_t aRow, int16_t aCol) const = 0;
    virtual void PreviewChanged() = 0;
    virtual int16_t LayerIdx(const TVLRLayer* aLayer) const = 0;
    virtual int16_t DimIdx(const TVLRDimStyle* aDimStyle) const = 0;
    virtual TVLRDimStyle* GetDimStyleById(int16_t aID) const = 0;
    virtual TVLRDimStyle* GetActiveDimStyle() const = 0;
    virtual void SortItemsZLayer() = 0;
    virtual void CheckBackLayer() = 0;
    // Takes a new layer or style into the document's lists, last, and hands it back.
    virtual TVLRLayer* AdoptLayer(std::unique_ptr<TVLRLayer> aLayer) = 0;
    virtual TVLRDimStyle* AdoptDimStyle(std::unique_ptr<TVLRDimStyle> aStyle) = 0;
    virtual bool SetActiveDimStyle(int16_t aIdx) = 0;

    // The IDs.
    virtual int32_t NextID() = 0;
    virtual bool RepeatID(const QString& aID, const TVLRBaseItem* aItem) const = 0;
    virtual void NoteItemID(const TVLRBaseItem* aItem) = 0;
    virtual void ForgetItemID(const TVLRBaseItem* aItem) = 0;
    virtual void RaiseMaxID(int32_t aID) = 0;
    virtual void NotePastedID(int32_t aStoredID, int32_t aNewID) = 0;

    // The change reports (ChangeNotices.h).
    virtual void BeginUpdate(bool aPaintOnEnd) = 0;
    virtual void EndUpdate() = 0;
    virtual void ChangeState(TVelloraState aState, TVLRBaseItem* aItem) = 0;
    virtual void AddState(TVelloraState aState) = 0;

    // Editing: the step of the arrow keys, the selection a paste makes and its grips.
    virtual int32_t BaseMoveInc() const = 0;
    virtual void AddToSelection(TVLRBaseItem* aValue, bool aNotify) = 0;
    virtual void FillSelPoints() = 0;
    // Whether the user may change the drawing, and the editor's settings.
    virtual bool GetEditable() const = 0;
    virtual TVLRSettings* Settings() = 0;
    // The image folder as it is set (GetAbsoluteImagePath gives it resolved).
    virtual QString ImageFolder() const = 0;

    // What the installed editing engine does for an item (EditingOperations.h): the editing
    // state and grips again, the values of the dimensions, a dimension's place as it is made.
    virtual void UpdateEditing(bool aRefresh) = 0;
    virtual void CalcDimValues() = 0;
    virtual void AsignDimPosition(TVLRBaseItem* aDim, bool aFlag) = 0;

    // What a data-bound item shows: the merge's data source and the values of its current
    // record (MergeOperations.h).
    virtual TVLRData* Data() = 0;
    virtual QString DataValue(const QString& aField, const QString& aFormat,
                              TKVTFillType aFillType) = 0;
    virtual int32_t DataIntValue(const QString& aField, TKVTFillType aFillType) = 0;
    virtual float DataNumValue(const QString& aField, TKVTFillType aFillType) = 0;
    virtual bool DataGraphic(const QString& aField, QIODevice* aStream) = 0;

    // Drawing: lengths on a device of aDpi and the anchor of a turned box
    // (UnitsAndBackground.h). Pass typed values: an int literal fits both GetDrawValue.
    virtual float GetDrawValue(float aValue, int32_t dpi) const = 0;
    virtual float GetDrawValue(int64_t aBaseValue, int32_t dpi) const = 0;
    virtual int32_t GetPrintValue(float aValue, int32_t dpi) const = 0;
    virtual float GetRefX(const TKVTRect& aRect, TKVTAngle aAngle, TKVTHorzAlign aHorz,
                          TKVTVertAlign aVert) const = 0;
    virtual float GetRefY(const TKVTRect& aRect, TKVTAngle aAngle, TKVTHorzAlign aHorz,
                          TKVTVertAlign aVert) const = 0;

protected:
    ~IVLRItemHost() = default;

private:
    // The same document as the undo commands record on it (CommandHost.h): only a command
    // reaches it, through the item it records.
    virtual IVLRCommandHost& Commands() = 0;
    friend class TVLRCmd;
};

} // namespace kvt
