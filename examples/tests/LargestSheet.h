#pragma once

// The largest sheet the measure takes, made from the bundled label sheet: 240 x 240 labels of
// 5 mm on 1,200 mm paper, the sheet's items three times over, no records (its counter numbers
// the labels). The export tests and the sheet-cost benchmark share it.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <utility>

namespace kvt::test {

// aSample: the bundled sheet's JSON. aLabels: the labels the run prints (0: as the sample says,
// one, which its counter raises to its 1,000 numbers). aBound false: every item drawn as
// designed, none bound to data.
inline QByteArray LargestSheetJson(const QByteArray& aSample, int aLabels, bool aBound) {
    QJsonObject document = QJsonDocument::fromJson(aSample).object();
    QJsonObject m = document.value(QStringLiteral("Measures")).toObject();
    const std::pair<const char*, int> sheet[] = {
        {"LabelWidth", 5}, {"LabelHeight", 5},   {"MarginLeft", 0},    {"MarginTop", 0},
        {"RowGap", 0},     {"ColumnGap", 0},     {"Rows", 240},        {"Columns", 240},
        {"PaperSize", 0},  {"PaperWidth", 1200}, {"PaperHeight", 1200}};
    for (const auto& [field, value] : sheet)
        m.insert(QLatin1String(field), value);
    m.insert(QStringLiteral("PaperName"), QString());
    document.insert(QStringLiteral("Measures"), m);

    QJsonObject data = document.value(QStringLiteral("Data")).toObject();
    data.insert(QStringLiteral("LinkData"), false);
    document.insert(QStringLiteral("Data"), data);
    if (aLabels > 0) {
        QJsonObject info = document.value(QStringLiteral("PrintInfo")).toObject();
        info.insert(QStringLiteral("NumLabels"), aLabels);
        document.insert(QStringLiteral("PrintInfo"), info);
    }

    const QJsonArray items = document.value(QStringLiteral("Items")).toArray();
    QJsonArray thrice;
    int id = 0;
    for (int copy = 1; copy <= 3; ++copy)
        for (const QJsonValue& v : items) {
            QJsonObject item = v.toObject();
            item.insert(QStringLiteral("InID"), ++id);
            item.insert(QStringLiteral("ID"), item.value(QStringLiteral("ID")).toString() +
                                                  QStringLiteral("_%1").arg(copy));
            if (!aBound && item.contains(QStringLiteral("Data"))) {
                QJsonObject binding = item.value(QStringLiteral("Data")).toObject();
                binding.insert(QStringLiteral("FillType"), 0);
                item.insert(QStringLiteral("Data"), binding);
            }
            thrice.append(item);
        }
    document.insert(QStringLiteral("Items"), thrice);
    return QJsonDocument(document).toJson();
}

} // namespace kvt::test
