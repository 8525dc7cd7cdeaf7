#pragma once

// The Quick package's start-up: the drawing package's own start-up, then the wiring of the
// package's upper layers into its lower ones. Runs once whoever calls it first: the module's
// loading into a QML engine or a program's (or test's) main.

namespace kvt {

void KVTFmxStartup();

} // namespace kvt
