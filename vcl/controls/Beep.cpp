#include "vcl/controls/Beep.h"

#include <QApplication>
#include <utility>

namespace kvt {

namespace {
TBeepHook& Hook() {
    static TBeepHook hook;
    return hook;
}
} // namespace

void KVTBeep() {
    if (Hook())
        Hook()();
    else
        QApplication::beep();
}

TBeepHook SetBeepHook(TBeepHook aHook) {
    return std::exchange(Hook(), std::move(aHook));
}

} // namespace kvt
