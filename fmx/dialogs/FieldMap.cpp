#include "fmx/dialogs/FieldMap.h"

namespace kvt {

QVariantMap FieldMap(const TFieldTable& aTable) {
    QVariantMap map;
    for (const TDialogField& f : aTable.Fields()) {
        const TFieldRange range = f.Range();
        map.insert(f.Id, QVariantMap{{QStringLiteral("from"), range.Min},
                                     {QStringLiteral("to"), range.Max},
                                     {QStringLiteral("decimals"), f.Decimals},
                                     {QStringLiteral("stepSize"), f.Step},
                                     {QStringLiteral("enabled"), f.IsEnabled()},
                                     {QStringLiteral("value"), f.Get()},
                                     {QStringLiteral("caption"), f.Caption()}});
    }
    return map;
}

QVariantMap FieldValues(const TFieldTable& aTable) {
    QVariantMap map;
    for (const TDialogField& f : aTable.Fields())
        map.insert(f.Id, f.Get());
    return map;
}

} // namespace kvt
