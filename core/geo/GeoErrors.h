#pragma once

// Errors of the geodata readers beside the run-time's conversion error (ERangeError is the
// document's, in DocumentErrors.h).

#include "core/rtl/Exception.h"

namespace kvt {

// A file named by the caller does not exist.
class EFileNotFoundException : public Exception {
public:
    using Exception::Exception;
};

} // namespace kvt
