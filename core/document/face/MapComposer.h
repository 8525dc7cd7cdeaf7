#pragma once

// Composing a map image from tiles needs the network and an image canvas, which the document
// layer does not have. The document's ComposeImage forwards to the composer installed on it.

#include <QString>
#include <cstdint>

namespace kvt {

class TVLRBaseLabel;

class IVLRMapComposer {
public:
    virtual ~IVLRMapComposer() = default;
    // Composes the map around the point into the file named by the document's Mapping.
    virtual void ComposeImage(TVLRBaseLabel& aDocument, const QString& aLatitude,
                              const QString& aLongitude, int32_t aZoom, int32_t aWidth,
                              int32_t aHeight) = 0;
};

} // namespace kvt
