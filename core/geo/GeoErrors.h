#pragma once

// Errors of the geodata readers and import beside the run-time's conversion error.

#include "core/rtl/Exception.h"

namespace kvt {

// A file named by the caller does not exist.
class EFileNotFoundException : public Exception {
public:
    using Exception::Exception;
};

// A value outside the range its target can hold (base units beyond Int64).
class ERangeError : public Exception {
public:
    using Exception::Exception;
};

} // namespace kvt
