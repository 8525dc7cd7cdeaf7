#pragma once

// What the print-time list dialog offers: the texts of one value list, or those an application
// handler supplies instead, and the entry it opens on.

#include "core/foundation/Types.h"

#include <QString>
#include <QStringList>

class QObject;

namespace kvt {

class TKVValList;

struct TSelListTextModel {
    // The list's name as title; the texts from aHandler (called with aSender) when it sets its
    // handled flag, else the list's values; the entry equal to the list's current value
    // selected, else the first.
    void Ini(QObject* aSender, const TKVValList& aList, const TKVTGetListValues& aHandler);

    QString Title;
    QStringList Items;
    int Selected = -1;
};

} // namespace kvt
