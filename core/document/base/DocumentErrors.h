#pragma once

// The errors the document model raises besides the record errors of the run-time layer. Each
// carries the user-visible message.

#include "core/rtl/Exception.h"

namespace kvt {

// An index outside a list.
class EListError : public Exception {
public:
    using Exception::Exception;
};

// An operation the object refuses in its current state.
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

// An argument outside the range the operation accepts.
class EArgumentOutOfRangeException : public Exception {
public:
    using Exception::Exception;
};

// An operation this class does not provide; a front end supplies it.
class ENotSupportedException : public Exception {
public:
    using Exception::Exception;
};

// An index or value outside the range it must lie in.
class ERangeError : public Exception {
public:
    using Exception::Exception;
};

} // namespace kvt
