#include "core/foundation/FillMarkers.h"

namespace kvt {

QString IncSymData(const QString& aName, TKVTFillType aFillType) {
    switch (aFillType) {
    case ftNone: return aName;
    case ftField: return kMarkField + aName;
    case ftCounter:
    case ftFieldCount:
    case ftJsonCount:
    case ftCsvCount: return kMarkCounter + aName;
    case ftJson: return kMarkJson + aName;
    case ftCsv: return kMarkCsv + aName;
    case ftAsk: return kMarkAsk + aName;
    case ftList: return kMarkList + aName;
    case ftImg64:
    default: return QString();
    }
}

} // namespace kvt
