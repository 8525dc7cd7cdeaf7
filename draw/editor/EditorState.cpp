#include "draw/editor/EditorState.h"

#include "core/document/face/Document.h"
#include "core/document/settings/Measure.h"
#include "draw/document/Shared.h"

#include <algorithm>

namespace kvt {

TVLRShared* TEditorState::Vellora() const {
    return fLink.Document() != nullptr ? fDoc : nullptr;
}

int64_t TEditorState::DrawScale() const {
    const TVLRShared* doc = Vellora();
    return doc != nullptr ? std::max<int64_t>(doc->Measure()->DrawScale(), 1) : 1;
}

TKVTUnits TEditorState::Units() const {
    const TVLRShared* doc = Vellora();
    return doc != nullptr ? doc->Units() : unMM;
}

float TEditorState::MoveX() {
    return Vellora() != nullptr ? TEditorSteps::Read(fMoveX, DrawScale(), Units()) : 0.0f;
}

float TEditorState::MoveY() {
    return Vellora() != nullptr ? TEditorSteps::Read(fMoveY, DrawScale(), Units()) : 0.0f;
}

void TEditorState::SetMoveX(float aValue) {
    if (Vellora() != nullptr) fMoveX = TEditorSteps::Write(aValue, DrawScale(), Units());
}

void TEditorState::SetMoveY(float aValue) {
    if (Vellora() != nullptr) fMoveY = TEditorSteps::Write(aValue, DrawScale(), Units());
}

} // namespace kvt
