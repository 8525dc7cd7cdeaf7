#include "fmx/dialogs/FieldMap.h"

#include <QColor>

namespace kvt {

namespace {

const char* KindName(TFieldKind aKind) {
    switch (aKind) {
    case fkNumber: return "number";
    case fkText: return "text";
    case fkChoice: return "choice";
    case fkCheck: return "check";
    case fkColor: return "color";
    }
    return "number";
}

QVariant FieldValue(const TDialogField& aField) {
    switch (aField.Kind) {
    case fkNumber: return aField.Get();
    case fkText: return aField.GetText();
    case fkChoice: return aField.GetIndex();
    case fkCheck: return aField.GetChecked();
    case fkColor: return QColor::fromRgba(aField.GetColor());
    }
    return {};
}

} // namespace

QVariantMap FieldMap(const TFieldTable& aTable) {
    QVariantMap map;
    for (const TDialogField& f : aTable.Fields()) {
        QVariantMap entry{{QStringLiteral("kind"), QString::fromLatin1(KindName(f.Kind))},
                          {QStringLiteral("enabled"), f.IsEnabled()},
                          {QStringLiteral("value"), FieldValue(f)},
                          {QStringLiteral("caption"), f.Caption()}};
        if (f.Kind == fkNumber) {
            const TFieldRange range = f.Range();
            entry.insert(QStringLiteral("from"), range.Min);
            entry.insert(QStringLiteral("to"), range.Max);
            entry.insert(QStringLiteral("decimals"), f.Decimals);
            entry.insert(QStringLiteral("stepSize"), f.Step);
        } else if (f.Kind == fkChoice) {
            entry.insert(QStringLiteral("items"), f.Items());
        }
        map.insert(f.Id, entry);
    }
    return map;
}

QVariantMap FieldValues(const TFieldTable& aTable) {
    QVariantMap map;
    for (const TDialogField& f : aTable.Fields())
        map.insert(f.Id, FieldValue(f));
    return map;
}

bool SetFieldValue(const TFieldTable& aTable, const QString& aId, const QVariant& aValue) {
    const TDialogField* field = aTable.Find(aId);
    if (field == nullptr) return false;
    switch (field->Kind) {
    case fkNumber: return aTable.Set(aId, aValue.toDouble());
    case fkText: return aTable.SetText(aId, aValue.toString());
    case fkChoice: return aTable.SetIndex(aId, aValue.toInt());
    case fkCheck: return aTable.SetChecked(aId, aValue.toBool());
    case fkColor: return aTable.SetColor(aId, aValue.value<QColor>().rgba());
    }
    return false;
}

} // namespace kvt
