#include "core/items/DataBinding.h"

#include "core/document/items/ItemHost.h"
#include "core/document/merge/Data.h"
#include "core/foundation/FillMarkers.h"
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
        if (aMarkers == TBindingMarkers::Image) {
            if (marker == kMarkBase64)
                type = ftImg64;
            else if (marker == kMarkBlobImg)
                type = ftField;
        } else if (marker == kMarkCounter)
            type = ftCounter;
        else if (marker == kMarkJson)
            type = ftJson;
        else if (marker == kMarkField)
            type = ftField;
        else if (marker == kMarkList && aMarkers == TBindingMarkers::All)
            type = ftList;
        else if (marker == kMarkAsk)
            type = ftAsk;
        if (type != ftNone)
            return {type, aReference.mid(1)};
    }
    return {aFillType, aReference};
}

TKVTFillType EffectiveFillType(IVLRItemHost* aHost, TKVTFillType aStored)
{
    const TVLRData* data = aHost ? aHost->Data() : nullptr;
    return data && data->LinkData() ? aStored : ftNone;
}

bool GivesNumber(TKVTFillType aFillType)
{
    return aFillType == ftField || aFillType == ftJson || aFillType == ftCounter ||
           aFillType == ftAsk;
}

bool TIndicatorBinding::Bind(TKVTFillType aFillType, const QString& aReference)
{
    const TDataBinding b = ParseDataBinding(aFillType, aReference, TBindingMarkers::NoList);
    FillType = b.FillType;
    Field = b.Field;
    return IsBound();
}

TKVTFillType TIndicatorBinding::Effective(IVLRItemHost* aHost) const
{
    return EffectiveFillType(aHost, FillType);
}

QString TIndicatorBinding::SymName() const
{
    return IncSymData(Field, FillType);
}

bool TIndicatorBinding::Accepted(IVLRItemHost* aHost) const
{
    const TVLRData* data = aHost ? aHost->Data() : nullptr;
    return data && data->IsValidData(FillType, Field);
}

} // namespace kvt
