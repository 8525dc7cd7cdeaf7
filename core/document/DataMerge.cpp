// Values that data-bound items take from the current record of the data source.
#include "core/document/Data.h"
#include "core/document/Document.h"
#include "core/document/PrintInfo.h"

namespace kvt {

bool TVLRData::IsValidData(TKVTFillType aFillType, const QString& aName) const
{
    switch (aFillType) {
    case ftField:
    case ftJson:
    case ftCsv:
    case ftImg64:
        return fHasData;
    case ftCounter: {
        const TVLRBasePrintInfo* info = fOwner ? fOwner->PrintInfo() : nullptr;
        if (!info)
            return false;
        const TKVTFillType run = info->FillType();
        return run == ftCounter || run == ftFieldCount || run == ftJsonCount || run == ftCsvCount;
    }
    case ftAsk:
        return NameAskExists(aName);
    case ftList:
        return NameListExists(aName);
    default:
        return false;
    }
}

// Interim bodies: the field itself, as with data linking off. The merge engine replaces them.
QString TVLRData::DataValue(const QString& aField, const QString&) { return aField; }
QString TVLRData::DataDetailValue(const QString&, const QString& aField, const QString&) { return aField; }
QString TVLRData::GetDetailCalc(const QString&, const QString&, const QString&, TKVTFooter) { return {}; }
QString TVLRData::DataList(const QString&) { return {}; }
QString TVLRData::DataAsk(const QString&, const QString&) { return {}; }
int32_t TVLRData::DataAskInt(const QString&) { return 0; }
float TVLRData::DataAskNum(const QString&) { return 0; }
bool TVLRData::DataGraphic(const QString&, QIODevice*) { return false; }

} // namespace kvt
