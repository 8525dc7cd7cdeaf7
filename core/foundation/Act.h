#pragma once

// The current-action tracker: which editing tool is active, at which step it stands, the points
// and connection targets picked so far, what a drag moves and which rubber-band figure the editor
// draws meanwhile. It advances the step as points are picked and gives the two status texts (the
// tool's name and the instruction for the step) from the message catalogue. Each tool's steps
// come from its entry in the tools' list (core/editing/DrawingTools.h).
//
// The tracker is process-wide and used from the user-interface thread only: every document and
// editor of the process shares it, and it is not locked. Editors read its fields directly.

#include "core/foundation/Coords.h"
#include "core/foundation/ToolSteps.h"
#include "core/foundation/Types.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace kvt {

class TAct {
public:
    TAct() = delete;

    // State, zero or empty until the first Reset.
    static inline TKVTEdAction fCurAction = eaNone;
    static inline TKVTEdAction fCurLastAction = eaNone; // drawing tool to return to
    static inline TKVTEdState fCurState = edPickPoint;
    static inline TKVTStEditor fCurEditor = seDraw;
    static inline TKVTDrawType fDrawType = dtNone; // rubber band from the points to the pointer
    static inline TKVTMoveType fMoveType = mtNone;
    static inline TKVTFlowType fCurFlowType = ftTerminator; // set by the document
    static inline TKVLinkType fCurLinkType = ltDirLine;     // set by the document
    static inline std::vector<TKVTBPoint> fPoints;          // picked points, X and Y only
    static inline int32_t fID1 = 0;
    static inline int16_t fPos1 = 0; // also the point index of a drag (SetMove)
    static inline int32_t fID2 = 0;
    static inline int16_t fPos2 = 0;
    static inline QString fText; // text being typed in the editor
    static inline TKVTActPto fP1;
    static inline TKVTActPto fP2;
    static inline TKVTActPto fP3;

    // The look-up of each action's steps in the tools' list, given by whoever installs the
    // editing (core/editing's UseDrawingTools); an action it gives none for (or before it is
    // given) has no name and no steps.
    static void UseTools(const TKVTToolSteps* (*aLookup)(TKVTEdAction));
    static const TKVTToolSteps* Steps(TKVTEdAction aAction);

    // Back to the start-up state above (every field zero or empty).
    static void ClearState();

    static TKVTSInfo Reset();
    static TKVTSInfo ResetPoly();
    static TKVTSInfo ResetPos();

    static TKVTSInfo SetCurAction(TKVTEdAction aValue);
    static TKVTSInfo SetActionState(TKVTEdAction aAction, TKVTEdState aState);
    static TKVTSInfo SetState(TKVTEdState aState);
    // Finishes or abandons the action in progress: a polyline, polygon or Bezier with points
    // ends (edEnd, for the document to create it); otherwise the tracker returns to the last
    // drawing action, or to selection when that is the action itself or there is none.
    static TKVTSInfo SetLastAction();
    // Starts a drag of kind aType; aPos is the index of the dragged point where there is one.
    static TKVTSInfo SetMove(TKVTMoveType aType, int16_t aPos);
    static void SetStateEditor(TKVTStEditor aState);

    static TKVTSInfo AddPoint(int64_t aX, int64_t aY);
    static TKVTSInfo AddLink(int32_t ID, int16_t aPos);
    static TKVTSInfo NextStep(bool Right);
    // Picks with integer or Single companions: they store nothing and give the current status.
    static TKVTSInfo AddPointInt(int64_t bX, int64_t bY, int32_t iX, int32_t iY);
    static TKVTSInfo AddPointSin(int64_t bX, int64_t bY, float sX, float sY);

    // Store into reference point aIndex (1 to 3; another index stores nothing). The circle pick
    // of the radius and diameter dimensions stores its circle with index 1: centre in bX, bY,
    // radius in iX.
    static void DataBase(int16_t aIndex, int64_t bX, int64_t bY);
    static void DataInt(int16_t aIndex, int32_t iX, int32_t iY);
    static void DataSingle(int16_t aIndex, float sX, float sY);
    static void DataPto(int16_t aIndex, int64_t bX, int64_t bY, int32_t iX, int32_t iY, float sx,
                        float sy);

    // The status texts of the current action and step.
    static TKVTSInfo GetInfo();

    static int32_t NumPoints() { return static_cast<int32_t>(fPoints.size()); }
    // Picked point Index (from 0); 0 for an index outside the points.
    static int64_t GetPointX(int32_t Index);
    static int64_t GetPointY(int32_t Index);
    // Reference point Index (1 to 3); 0 for another index.
    static int64_t GetBaseX(int32_t Index);
    static int64_t GetBaseY(int32_t Index);
    static int32_t GetIntX(int32_t Index);
    static int32_t GetIntY(int32_t Index);
    static float GetSinX(int32_t Index);
    static float GetSinY(int32_t Index);

    // Indexed properties.
    static int64_t PointX(int32_t Index) { return GetPointX(Index); }
    static int64_t PointY(int32_t Index) { return GetPointY(Index); }
    static int64_t BaseX(int32_t Index) { return GetBaseX(Index); }
    static int64_t BaseY(int32_t Index) { return GetBaseY(Index); }
    static int32_t IntX(int32_t Index) { return GetIntX(Index); }
    static int32_t IntY(int32_t Index) { return GetIntY(Index); }
    static float SinX(int32_t Index) { return GetSinX(Index); }
    static float SinY(int32_t Index) { return GetSinY(Index); }

    // Distance between picked points Index1 and Index2 (from 0), rounded half to even; exact
    // when they share a coordinate; 0 when either index is outside the points.
    static int64_t Distance(int32_t Index1, int32_t Index2);
    // Orders the first two points so that the first holds the smaller X and the smaller Y.
    static void NormalizePoints();
    // Sorts the first three points by X; fewer points are left as they are.
    static void OrderPointsArc();
    // Puts the active action at its first step.
    static void SelFirstState();
};

} // namespace kvt
