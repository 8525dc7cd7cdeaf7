#pragma once

// The Widgets package's start-up: the drawing package's own start-up, then the wiring of the
// package's upper layers into its lower ones (the document component takes its dialogs from
// here). Runs once whoever calls it first: a program's (or test's) main, the Designer plugin,
// or the package library itself as soon as the application object exists.

namespace kvt {

void KVTVclStartup();

} // namespace kvt
