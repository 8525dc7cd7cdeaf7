#include "draw/dialogs/FontList.h"

#include "core/document/face/Document.h"
#include "core/document/items/DimStyle.h"
#include "core/document/items/Item.h"
#include "core/document/items/Layer.h"
#include "draw/canvas/PrintMetrics.h"

#include <QCollator>
#include <QRegularExpression>
#include <algorithm>

namespace kvt {

QStringList DocumentFontList(const TVLRBaseLabel* aDocument, QObject* aSender) {
    QStringList fonts;
    if (aDocument && aDocument->OnGetFontListEvent)
        aDocument->OnGetFontListEvent(aSender, fonts);
    else
        CollectFonts(fonts);
    return fonts;
}

QString FontFamilyOf(const QString& aEntry) {
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    QString family = aEntry;
    family.remove(foundry);
    return family.isEmpty() ? aEntry : family;
}

int FontFamilyIndex(const QStringList& aFonts, const QString& aFamily) {
    if (aFamily.isEmpty()) return -1;
    for (qsizetype i = 0; i < aFonts.size(); ++i)
        if (aFonts.at(i).compare(aFamily, Qt::CaseInsensitive) == 0) return int(i);
    for (qsizetype i = 0; i < aFonts.size(); ++i)
        if (FontFamilyOf(aFonts.at(i)).compare(aFamily, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

QStringList FontListWith(QStringList aFonts, const QStringList& aFamilies) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (const QString& family : aFamilies) {
        if (family.isEmpty() || FontFamilyIndex(aFonts, family) >= 0) continue;
        const auto at = std::find_if(aFonts.begin(), aFonts.end(), [&](const QString& f) {
            return collator.compare(family, f) < 0;
        });
        aFonts.insert(at, family);
    }
    return aFonts;
}

QStringList DocumentFontFamilies(const TVLRBaseLabel& aDocument) {
    QStringList named;
    for (int32_t i = 1; i <= aDocument.LayersCount(); ++i)
        named << aDocument.Layer(i)->FontName();
    for (int32_t i = 1; i <= aDocument.DimStylesCount(); ++i)
        named << aDocument.DimStyle(i)->FontName();
    for (int32_t i = 1; i <= aDocument.ItemsCount(); ++i)
        if (const auto* font = dynamic_cast<const IKVTFont*>(aDocument.GetItem(i)))
            named << font->GetFontName();
    named.removeDuplicates();
    return named;
}

QStringList DialogFontList(const TVLRBaseLabel* aDocument, QObject* aSender) {
    QStringList fonts = DocumentFontList(aDocument, aSender);
    return aDocument ? FontListWith(std::move(fonts), DocumentFontFamilies(*aDocument)) : fonts;
}

} // namespace kvt
