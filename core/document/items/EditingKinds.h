#pragma once

// What the editing engine asks of item kinds beyond their capability interfaces (the link,
// arc, text and ellipse drags and grips). The kinds implement these next to their capability
// interfaces; the engine finds them with dynamic_cast and leaves an item without them alone.

#include "core/foundation/Coords.h"
#include "core/foundation/Types.h"

#include <cstdint>

namespace kvt {

// A connector's routing and the number of its route points (read with
// IVLRConnectorUndo::GetLinkPoint, numbered from 1).
class IVLRLinkRoute {
public:
    virtual ~IVLRLinkRoute() = default;
    virtual TKVLinkType LinkType() const = 0;
    virtual int32_t GetNumLinkPoints() const = 0;
};

// An arc whose start (1), middle (2) or end (3) point the pointer drags.
class IVLRArcEdit {
public:
    virtual ~IVLRArcEdit() = default;
    virtual void MoveBasePoint(int32_t aIndex, int64_t X, int64_t Y) = 0;
};

// A data-bound text: the box it shows its merged value in, the handle that widens that box
// (both base values) and the drag of that handle.
class IVLRDispWidthText {
public:
    virtual ~IVLRDispWidthText() = default;
    virtual TKVTRect GetDisplayBoundsRect() const = 0;
    virtual TKVTRect GetDispWidthHandleRect() const = 0;
    virtual void SetDispWidthFromMouse(int64_t X, int64_t Y) = 0;
};

} // namespace kvt
