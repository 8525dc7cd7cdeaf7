#pragma once

// The drawing package's start-up, called once by the application (and by test programs) after
// the QGuiApplication exists: font substitutions that make text metrics the same on every
// machine, and an empty text-metrics cache.

#include <QString>

namespace kvt {

void KVTDrawStartup();
// Empty when "Arial" resolves to Liberation Sans, else what it resolves to and what to install.
QString KVTDrawFontProblem();

} // namespace kvt
