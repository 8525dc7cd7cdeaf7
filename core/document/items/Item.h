#pragma once

// The base of every drawing item: kind, numeric and text identifiers, layer, colour, pen width,
// right-angle rotation, option flags and the defining points in base units (Int64
// micrometres), with the common part of the records, the undoable setters, the change reports
// to the document, the common inspector rows and the drawing entry points of the renderers.
//
// Items belong to one document for their whole life; only the document creates them into its
// lists (TVLRBaseLabel::NewItem) and only the document frees them. Points are numbered from 1.

#include "core/document/base/MadeOn.h"
#include "core/foundation/BaseDraw.h"
#include "core/foundation/Coords.h"
#include "core/foundation/Types.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/Json.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace kvt {

class IVLRItemHost;
class TVLRBaseLabel;
class TVLRLayer;
struct TIntSecPoint;
struct TVLRCrossShape;

// The row and column of a preview clone that stands in every cell of the sheet with one value,
// and of one that stands in each cell with that cell's value, filled as the cell is drawn.
constexpr int16_t KEveryCell = -1;
constexpr int16_t KEachCell = -2;

class TVLRBaseItem : public IKVTStroke {
public:
    ~TVLRBaseItem() override;

    TVLRBaseItem(const TVLRBaseItem&) = delete;
    TVLRBaseItem& operator=(const TVLRBaseItem&) = delete;

    // --- Identity and properties -----------------------------------------------------------

    // The document the item belongs to, as its host hands it on.
    TVLRBaseLabel* KVLab() const;
    // The document as the item's own layer sees it (ItemHost.h).
    IVLRItemHost* Host() const { return fHost; }
    int32_t InID() const { return fInID; }
    TKVTItemType ItemType() const { return fItemType; }

    // The text identifier shown to the user as "ID".
    QString GetID() const { return fID; }
    QString ID() const { return fID; }
    // Stores the value with blanks trimmed. When the document holds loUniqueID and another
    // item already has that ID (case ignored), raises "The ID must be unique" and changes
    // nothing.
    void SetID(const QString& aValue);
    // The default ID: the kind's name and the numeric ID in at least three digits (Line007).
    void SetName();

    TAlphaColor GetColor() const override { return fColor; }
    TAlphaColor Color() const { return fColor; }
    void SetColor(TAlphaColor aValue) override;

    // Pen width in millimetres, stored in micrometres.
    float GetPenWidth() const override;
    float PenWidth() const;
    void SetPenWidth(float aValue) override;
    int32_t BasePenWidth() const { return fPenWidth; }

    TKVTAngle GetAngle() const { return fAngle; }
    void SetAngle(TKVTAngle aValue);

    TKVLayerOpts Options() const { return fOptions; }
    void SetOptions(TKVLayerOpts aValue) { fOptions = aValue; }

    TVLRLayer* Layer() const { return fLayer; }
    // Moves the item to another layer of its document; the document re-sorts its items.
    void SetLayer(TVLRLayer* aLayer);

    TKVTItemState State() const { return fState; }
    bool Resize() const { return fResize; }
    bool IsData() { return GetIsData(); }
    bool FromPreview() const { return fFromPreview; }
    bool Changed() const { return fChanged; }
    const TKVTRect& BoundsRect() const { return fBoundsRect; }
    const TKVTRect& CheckRect() const { return fCheckRect; }
    // The page cell of a preview clone.
    int16_t aRow() const { return faRow; }
    int16_t aCol() const { return faCol; }
    // The offset left by MoveToGrid and MoveToPoint.
    int64_t Fmx() const { return fmx; }
    int64_t Fmy() const { return fmy; }

    // --- Points (numbered from 1) ----------------------------------------------------------

    const std::vector<TKVTPto>& Points() const { return fPoints; }
    // (0, 0) outside 1..NumPoints.
    TKVTPto GetPoint(int32_t Index) const;
    TKVTPto Point(int32_t Index) const { return GetPoint(Index); }
    // Outside 1..NumPoints these change nothing; none reports or updates the bounds.
    void SetPoint(int32_t Index, const TKVTPto& Value);
    void SetBase(int32_t Index, int64_t baseX, int64_t baseY);
    void SetBaseX(int32_t Index, int64_t baseX);
    void SetBaseY(int32_t Index, int64_t baseY);
    // Replaces the points: a polyline, polygon or Bezier curve takes as many as given; more
    // points than another kind holds raise EArgumentOutOfRangeException and change nothing.
    // Records nothing; updates the bounds.
    void AssignPoints(const std::vector<TKVTPto>& aPoints);
    // Removes point aIndex of a polyline, polygon or Bezier curve; False for another kind or
    // an index outside 1..NumPoints. Records nothing, reports nothing, updates no bounds.
    bool DeletePoint(int32_t aIndex);
    // Coordinates in the document's unit; 0 outside 1..NumPoints.
    float GetPointX(int32_t Index) const;
    float GetPointY(int32_t Index) const;
    float PointX(int32_t Index) const { return GetPointX(Index); }
    float PointY(int32_t Index) const { return GetPointY(Index); }
    // Undoable: record a position command, then set the coordinate from the document's unit
    // and update the bounds (or the derived points of the code and table kinds).
    void SetPointX(int32_t Index, float aValue);
    void SetPointY(int32_t Index, float aValue);
    // Millimetres of the drawing at its scale.
    float GetPointMMX(int32_t Index) const;
    float GetPointMMY(int32_t Index) const;
    float PointMMX(int32_t Index) const { return GetPointMMX(Index); }
    float PointMMY(int32_t Index) const { return GetPointMMY(Index); }
    // aValue / (drawing scale x 1000).
    float FromBase(int64_t aValue) const;
    float GetMM(int64_t aValue) const { return FromBase(aValue); }
    // (aX + aDist cos aAngle) / (drawing scale x 1000), aAngle in radians; Y likewise.
    float XFromBaseAngle(int64_t aX, int64_t aDist, float aAngle) const;
    float YFromBaseAngle(int64_t aY, int64_t aDist, float aAngle) const;

    // --- Geometry: extents, snapping, grid moves, reference points, hit tests, crossings ------

    // The axes along which the document may align or space the item.
    TKVTAlignTypes AlignTypes() const;
    // The item's extent along aType's axis; left unchanged for the kinds without one.
    void AlignPoints(TKVTAlignType aType, int64_t& aMin, int64_t& aMax) const;
    // Orders the two corner points of the two-point kinds kept as top-left and bottom-right
    // (not lines, arrow lines, texts, poly-texts and dimensions).
    void NormalizePoints();
    // Clamps a move by the bounding rectangle so that the item stays on the label.
    void CheckBaseBoundsMove(int64_t& dX, int64_t& dY);
    // Sets a coordinate outside the label (negative or beyond its scaled size) to -1.
    void BasePointMove(int64_t& aX, int64_t& aY, uint16_t aPos) const;
    // Leaves in Fmx, Fmy the clamped offset that takes point 1 to the next grid line in the
    // direction of each flag (a grid of 0 or less leaves that axis at 0).
    void MoveToGrid(int32_t aGridX, int32_t aGridY, bool aUpX, bool aUpY);
    // Leaves in Fmx, Fmy the clamped offset that takes point 1 to (aX, aY); False when there
    // is nothing to move.
    bool MoveToPoint(int32_t aX, int32_t aY);
    // The points offered for snapping to reference points and for grips.
    int16_t GetNumRefPoints() const;
    // Reference point Index; an index outside the kind's cases gives aDefault.
    TKVTPto GetRefPoint(int32_t Index, const TKVTPto& aDefault = TKVTPto{}) const;
    // The number of the first segment whose line passes within Tol of (X, Y) (a polygon's
    // closing segment is NumPoints), -1 when none does.
    int32_t PickLines(int64_t X, int64_t Y, int32_t Tol, bool aFlag) const;
    // The item's points moved onto the outline parallel to it at aDist on the side of
    // (aX, aY); the item itself is not changed.
    void Offset(int64_t aDist, int64_t aX, int64_t aY, bool aClosed, TKVTPtoA& aPoints) const;
    // What the crossing computation reads of the item, taken on the user-interface thread.
    TVLRCrossShape CrossShape() const;
    // Appends the points where this item and aItem cross (see IntersectsWith in
    // ItemCrossings.h, which the intersection worker calls on shapes taken beforehand).
    void IntersectsWith(const TVLRBaseItem& aItem, std::vector<TIntSecPoint>& aList) const;

    // --- Change reports --------------------------------------------------------------------

    void StateModified();
    // A repaint when the item and its layer are visible, otherwise only "modified".
    void StateUpdate();
    // A recalculation when the item and its layer are visible, otherwise one made at once.
    void StateCalc();
    void NotifyUpdate(TKVChange aChange);

    // --- Records ---------------------------------------------------------------------------

    void Write(TBinaryWriter& bW) { WriteData(bW); }

    // --- Drawing entry points of the renderers ---------------------------------------------

    // While previewing or exporting an item bound to data, its clones of the current page
    // cell are drawn instead of the item.
    void DrawElement(TVLRBaseDraw& drw);
    void DrawPreview(TVLRBaseDraw& drw);
    void PrintElement(TVLRBaseDraw& drw) { Print(drw); }
    // The cell a preview clone is drawn in; KEveryCell for both: every cell of the sheet.
    void PreviewPos(int16_t fCol, int16_t fRow);

    // --- Inspector ------------------------------------------------------------------------

    void FillInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps, TJson& jA) {
        JsonInspector(aPropsBase, aProps, jA);
    }
    // The row of the point picked by the current editor action.
    void PointInspector(TKVTInpectorBaseTypes aPropsBase, TJson& jA);

    // The identifier attribute of the item's SVG elements: ` id="ID" ` with blanks removed,
    // or empty without aWithID.
    QString GetSVGID(bool aWithID) const;

    // --- Internal API of the document and its undo commands ----------------------------------

    // The selection state, kept by the document's selection lists.
    void SetItemState(TKVTItemState aState) { fState = aState; }
    // Moves the item to aLayer without a report: the document re-homes the items of a layer
    // it frees.
    void RehomeLayer(TVLRLayer* aLayer) { fLayer = aLayer; }
    // Moves the item from its document to aOwner (TVLRBaseLabel::LoadMovingItems): it leaves
    // the old document's ID count, takes aOwner's layer at the place its layer had, and keeps
    // its IDs, which raise aOwner's next numeric ID as a read does. The caller enters it into
    // aOwner's list (EnterIDIndex).
    void MoveToDocument(IVLRItemHost* aOwner);
    // Undo commands write back what they remembered, unrecorded and unreported.
    void RestoreBasePenWidth(int32_t aValue) { fPenWidth = aValue; }

    // --- Virtual operations -----------------------------------------------------------------

    virtual float GetRefX(int32_t Index);
    virtual float GetRefY(int32_t Index);
    virtual bool Pick(int64_t X, int64_t Y, int32_t Tol, bool aFlag);
    virtual bool SearchRect(const TKVTRect& Rect, bool aTouch);
    virtual bool CheckPoint(int64_t X, int64_t Y, int32_t Tol, TKVTSnap Snap, TKVTRef& Ref);
    // A new object with the common keys; the kinds add theirs after calling this.
    virtual TJson WriteJson();
    virtual bool GetIsData();
    virtual void CheckFit(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY);
    virtual void ReadJson(int32_t aVersion, const TJson& aObj);
    virtual void WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode, float aScale,
                          bool aFlag) = 0;
    virtual void JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                               TJson& jA);
    virtual void UpdateBounds();
    virtual void UpdatePoints();
    virtual void CheckPosition();
    virtual void RotateLeft();
    virtual void RotateRight();
    virtual void FillData(bool aFlag);
    // The common header (the kind writes its kind as an Int32 first).
    virtual void WriteData(TBinaryWriter& bW);
    virtual void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType);
    virtual void BoundsMove(float& dX, float& dY);
    virtual void CheckBaseBoundsMove(int64_t& dX, int64_t& dY, TKVTMoveOpt aOpt);
    virtual void BaseMove(int64_t dX, int64_t dY, int64_t aX, int64_t aY, TKVTMoveOpt aOpt,
                          bool aUpdate);
    virtual void Draw(TVLRBaseDraw& drw) = 0;
    virtual void Print(TVLRBaseDraw& drw) = 0;
    virtual void CalcValues(int16_t aScope);
    virtual int16_t NumPoints() const;
    virtual bool InsertPoint(int64_t aBx, int64_t aBy, int32_t aGap);
    virtual TKVTBase CenterPoint() = 0;
    virtual void CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) = 0;
    virtual void Move(float ax, float ay, TKVTMoveOpt moveOP);

    // Clamps a move of the two handle points so that the item stays on the label.
    void CheckBaseBoundsMoveResize(int64_t& dX, int64_t& dY, TKVTMoveOpt aOpt);

    // Kinds whose points are added one by one (polyline, polygon, Bezier curve); every other
    // kind keeps the point count it was created with.
    static bool HasVariablePoints(TKVTItemType aType);

protected:
    // Creates the item for aOwner: takes the next numeric ID unless the document is reading
    // or pasting, the default ID, colour, pen, layer 1, options and the kind's points at
    // (0, 0). The document enters it into its list (TVLRBaseLabel::NewItem).
    TVLRBaseItem(TVLRMadeOn<IVLRItemHost> aOwner, TKVTItemType aType, bool aPreview);
    TVLRBaseItem(TVLRMadeOn<IVLRItemHost> aOwner, TKVTItemType aType, TVLRLayer* aLayer,
                 bool aPreview);

    // The document's unit and drawing scale (a scale of 0 counts as 1).
    TKVTUnits DocUnits() const;
    int64_t DocDrawScale() const;
    // The 0-based position of the item's layer, -1 when it is none of the document's.
    int16_t LayerIndex() const;
    // Layer from a stored 0-based index: layer 1 for an index outside the document's layers.
    void SetLayerFromIndex(int32_t aIndex);

    QString fID;
    TKVTItemType fItemType;
    TAlphaColor fColor = 0xFF000000u;
    TKVLayerOpts fOptions;
    TVLRLayer* fLayer = nullptr;
    int32_t fInID = 0;
    // The document, as the item and the kinds built on it reach it (ItemHost.h).
    IVLRItemHost* fHost;
    int32_t fPenWidth = 100;
    std::vector<TKVTPto> fPoints;
    TKVTAngle fAngle = ag0;
    TKVTRect fBoundsRect;
    TKVTRect fCheckRect;
    bool fChanged = false;
    TKVTItemState fState = isNormal;
    bool fNeedRead = false;
    bool fResize = false;
    bool aIsData = false;
    int16_t faRow = 0;
    int16_t faCol = 0;
    int64_t fmx = 0;
    int64_t fmy = 0;
    bool fFromPreview = false;

public:
    // The item joined its document's list: from now on its ID changes are counted there.
    void EnterIDIndex();

private:
    void UpdateAfterPointChange();
    // Every change of fID goes through here, so the document's count of IDs stays true.
    void StoreID(QString aID);
    bool fIDIndexed = false;
};

} // namespace kvt
