#pragma once

// The steps of an editing tool as the current-action tracker runs them: how the tool starts,
// its name and the step rows a picked point follows. Each tool's entry (core/editing/
// DrawingTools.cpp) holds its steps beside its press, cursor and prompt; the tracker reads them
// through the look-up it is given (TAct::UseTools).

#include "core/foundation/EditorEnums.h"

#include <cstdint>
#include <span>

namespace kvt {

// The rubber band a pick leaves: unchanged, a given one, or the tool's own (TKVTToolSteps::Band).
struct TKVTBand {
    enum How : uint8_t { Keep, Set, Own } how = Keep;
    TKVTDrawType type = dtNone;
};
constexpr TKVTBand kKeepBand{};
constexpr TKVTBand kOwnBand{TKVTBand::Own};
constexpr TKVTBand BandTo(TKVTDrawType aType) {
    return {TKVTBand::Set, aType};
}

// How an action enters its first step.
enum class TKVTToolStart : uint8_t {
    Nothing,   // no action
    Selection, // pick a point, select editor, no band; not an action to return to
    Drag,      // the drag editor, the step unchanged
    Draw,      // the first step with the drawing editor; the action to return to
    Reference, // the first step, the editor as it is (picks of existing items)
};

// What a picked point does: at step `From` the tracker goes to step `To` and leaves `Band`. The
// first matching row applies; `AnyStep` matches every step (the step stays). A step without a
// row only stores the point.
struct TKVTPickStep {
    TKVTEdState From;
    TKVTEdState To;
    TKVTBand Band = kKeepBand;
    enum Also : uint8_t { Nothing, Normalize, DrawEditor } Also = Nothing;
    bool AnyStep = false;
};

struct TKVTToolSteps {
    const char16_t* Name = nullptr; // catalogue key (Actions section) of the tool's name
    TKVTToolStart Start = TKVTToolStart::Nothing;
    TKVTEdState First = edPickPoint;
    TKVTBand FirstBand = kKeepBand; // set on entering the first step
    std::span<const TKVTPickStep> Picks = {};
    // The band of a row that leaves the tool's own (a flowchart shape's outline).
    TKVTDrawType (*Band)() = nullptr;
    // Points follow one another until the action is finished (SetLastAction ends it with the
    // points picked).
    bool OpenEnded = false;
    // Each point after the first brings two control points at one and two thirds before it.
    bool ControlPoints = false;
    // A connector target picked (AddLink); nullptr: the pick stores nothing.
    void (*Link)(int32_t aID, int16_t aPos) = nullptr;
    // The step after the references (NextStep); nullptr: the step stays.
    void (*Next)(bool aRight) = nullptr;
};

} // namespace kvt
