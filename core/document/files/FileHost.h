#pragma once

// What the file helpers ask of the document they serve: the folder its pictures live in. The
// document's private adapter (DocumentHosts_p.h) implements it; the helpers never see the document
// whole.

#include <QString>

namespace kvt {

class IVLRFileHost {
public:
    // The absolute image folder (TVLRBaseLabel::GetAbsoluteImagePath).
    virtual QString GetAbsoluteImagePath() const = 0;

protected:
    ~IVLRFileHost() = default;
};

} // namespace kvt
