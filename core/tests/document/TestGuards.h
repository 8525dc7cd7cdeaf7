#pragma once

// Guards for the process-wide state the document tests change: each sets its state for a
// scope and puts it back on the way out, also when an assertion ends the test early.

#include "core/foundation/Act.h"
#include "core/foundation/JSONUtils.h"

#include <QLocale>

#include <cstdint>

namespace kvt::test {

// The action tracker starts and ends cleared.
class TTrackerGuard {
public:
    TTrackerGuard() { TAct::ClearState(); }
    ~TTrackerGuard() { TAct::ClearState(); }
    TTrackerGuard(const TTrackerGuard&) = delete;
    TTrackerGuard& operator=(const TTrackerGuard&) = delete;
};

// The resolution of the inspector rows for a scope.
class TDpiGuard {
public:
    explicit TDpiGuard(int32_t aDpi) : fSaved(TJSONUtils::DPI) { TJSONUtils::DPI = aDpi; }
    ~TDpiGuard() { TJSONUtils::DPI = fSaved; }
    TDpiGuard(const TDpiGuard&) = delete;
    TDpiGuard& operator=(const TDpiGuard&) = delete;

private:
    int32_t fSaved;
};

// The user's locale (QLocale's default) for a scope.
class TLocaleGuard {
public:
    explicit TLocaleGuard(const QLocale& aLocale) { QLocale::setDefault(aLocale); }
    ~TLocaleGuard() { QLocale::setDefault(fSaved); }
    TLocaleGuard(const TLocaleGuard&) = delete;
    TLocaleGuard& operator=(const TLocaleGuard&) = delete;

private:
    QLocale fSaved;
};

} // namespace kvt::test
