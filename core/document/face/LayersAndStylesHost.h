#pragma once

// What the layer operations (TVLRLayersAndStyles, LayersAndStyles.h) ask of the document they serve
// beyond its layers: the document's private adapter (DocumentHosts_p.h) implements it. A layer is
// created on the document itself, and swapping layers re-orders the drawing and looks for the
// background layer again.

namespace kvt {

class IVLRItemHost;

class IVLRLayersAndStylesHost {
public:
    // The document as the layers it creates see it.
    virtual IVLRItemHost* ItemHost() = 0;
    virtual void SortItemsZLayer() = 0;
    virtual void CheckBackLayer() = 0;

protected:
    ~IVLRLayersAndStylesHost() = default;
};

} // namespace kvt
