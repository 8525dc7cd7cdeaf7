#pragma once

// Trimming as the stored texts and colour texts expect it: blanks and control characters (up to
// U+0020) go; Unicode spaces such as U+00A0 or U+3000 are text and stay.

#include <QStringView>

namespace kvt {

inline QStringView TrimBlanks(QStringView s) {
    qsizetype first = 0;
    qsizetype last = s.size();
    while (first < last && s[first].unicode() <= 0x20)
        ++first;
    while (last > first && s[last - 1].unicode() <= 0x20)
        --last;
    return s.mid(first, last - first);
}

} // namespace kvt
