#pragma once

// The editor's two status cells (orthogonal lines, snap to grid): their state rules and their
// picture, shared by both front ends' editors.

#include <cstdint>

class QPainter;

namespace kvt {

enum TKVTStateInfo : uint8_t { siNone, siOn, siOff };
enum TKVTTypeInfo : uint8_t { tiSnapToGrid, tiOrto };

class TVLRInfoEdModel {
public:
    explicit TVLRInfoEdModel(TKVTTypeInfo aType) : fInfType(aType) {}

    TKVTStateInfo State() const { return fState; }
    // Any state may be set, siNone too, but a cell in siNone keeps it for good; true when the
    // state changed and needs a repaint.
    bool SetState(TKVTStateInfo aValue);
    TKVTTypeInfo InfType() const { return fInfType; }
    // The room the cell takes: its height while shown, plus 4 of spacing.
    int32_t Size(int32_t aHeight) const { return fState != siNone ? aHeight : 0; }
    int32_t AllSize(int32_t aHeight) const {
        const int32_t size = Size(aHeight);
        return size < 1 ? size : size + 4;
    }
    // Paints the cell into (0, 0, aWidth, aHeight).
    void Paint(QPainter& aPainter, int32_t aWidth, int32_t aHeight) const;

private:
    TKVTStateInfo fState = siOff;
    TKVTTypeInfo fInfType;
};

} // namespace kvt
