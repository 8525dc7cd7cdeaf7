#pragma once

// A check that needs an outside tool scripts/test-deps installs (python3 and its PIL and jsonschema
// modules): without the tool the check fails, so a machine that lacks it is noticed; a partial
// local run says so with VELLORA_PARTIAL_TESTS=1 and skips the check instead.

#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace kvt::test {

inline bool PartialTestRun() {
    return qgetenv("VELLORA_PARTIAL_TESTS") == QByteArray("1");
}

} // namespace kvt::test

// Ends the running test: a skip in a partial run, a failure otherwise.
#define VELLORA_MISSING_TOOL(aWhat)                                                                \
    do {                                                                                           \
        if (::kvt::test::PartialTestRun()) GTEST_SKIP() << aWhat << " (partial run)";              \
        FAIL() << aWhat << ": scripts/test-deps installs it (VELLORA_PARTIAL_TESTS=1 skips this)"; \
    } while (false)
