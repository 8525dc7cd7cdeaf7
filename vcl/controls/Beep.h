#pragma once

// The system beep of the controls, behind a process-wide hook so that tests can count beeps
// instead of sounding them.

#include <functional>

namespace kvt {

using TBeepHook = std::function<void()>;

// Sounds the beep through the hook, or QApplication::beep() when none is set.
void KVTBeep();
// Installs a hook (empty: the system beep again) and answers the one it replaces.
TBeepHook SetBeepHook(TBeepHook aHook);

} // namespace kvt
