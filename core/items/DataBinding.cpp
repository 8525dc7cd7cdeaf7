#include "core/items/DataBinding.h"

#include "core/document/Data.h"
#include "core/document/Document.h"
#include "core/foundation/Msg.h"

namespace kvt {

bool IsUnassignReference(const QString& aReference)
{
    const QString caption = TVLRMsg::GetListValue(QStringLiteral("Unassign"));
    if (caption.isEmpty())
        return false;
    return aReference == caption || aReference == QLatin1Char('-') + caption + QLatin1Char('-');
}

TDataBinding ParseDataBinding(TKVTFillType aFillType, const QString& aReference,
                              TBindingMarkers aMarkers)
{
    if (IsUnassignReference(aReference))
        return {};
    if (!aReference.isEmpty()) {
        const QChar marker = aReference.front();
        TKVTFillType type = ftNone;
        if (marker == QLatin1Char('@'))
            type = ftCounter;
        else if (marker == QLatin1Char('{'))
            type = ftJson;
        else if (marker == QLatin1Char('~'))
            type = ftField;
        else if (marker == QLatin1Char('=') && aMarkers == TBindingMarkers::All)
            type = ftList;
        else if (marker == QLatin1Char('?'))
            type = ftAsk;
        if (type != ftNone)
            return {type, aReference.mid(1)};
    }
    return {aFillType, aReference};
}

QString IncSymData(const QString& aName, TKVTFillType aFillType)
{
    switch (aFillType) {
    case ftNone: return aName;
    case ftField: return QLatin1Char('~') + aName;
    case ftCounter:
    case ftFieldCount:
    case ftJsonCount:
    case ftCsvCount: return QLatin1Char('@') + aName;
    case ftJson: return QLatin1Char('{') + aName;
    case ftCsv: return QLatin1Char('^') + aName;
    case ftAsk: return QLatin1Char('?') + aName;
    case ftList: return QLatin1Char('=') + aName;
    case ftImg64: return QString();
    }
    return aName;
}

TKVTFillType EffectiveFillType(const TVLRBaseLabel* aOwner, TKVTFillType aStored)
{
    const TVLRData* data = aOwner ? aOwner->Data() : nullptr;
    return data && data->LinkData() ? aStored : ftNone;
}

} // namespace kvt
