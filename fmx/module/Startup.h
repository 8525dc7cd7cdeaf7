#pragma once

// The Quick package's start-up: the drawing package's own start-up, then the wiring of the
// package's upper layers into its lower ones. Runs once whoever calls it first: the module's
// loading into a QML engine or a program's (or test's) main.

namespace kvt {

struct TVLRInspectorDialogs;

void KVTFmxStartup();

// The Quick dialogs of the inspector, as the start-up installs them: each opens in the engine
// of the inspector that asks (found on it or its ancestors), else in its
// document's.
TVLRInspectorDialogs QuickInspectorDialogs();

} // namespace kvt
