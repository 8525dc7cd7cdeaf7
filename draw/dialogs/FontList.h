#pragma once

// The fonts a font list offers: the ones the application's event names for the document,
// else the installed families that draw at any size (CollectFonts); and the families the
// document itself names, so that a box shows "Arial" where it is drawn with its metric twin.

#include <QStringList>

class QObject;

namespace kvt {

class TVLRBaseLabel;

QStringList DocumentFontList(const TVLRBaseLabel* aDocument, QObject* aSender);

// The family an entry of a font list names: the entry without a foundry in brackets
// ("Nimbus Sans [urw]" names "Nimbus Sans").
QString FontFamilyOf(const QString& aEntry);

// The place of the entry that shows aFamily: the entry of that name (letter case aside), else
// one of that family with a foundry; -1 when none.
int FontFamilyIndex(const QStringList& aFonts, const QString& aFamily);

// aFonts with every family of aFamilies that no entry shows added in its sorted place.
QStringList FontListWith(QStringList aFonts, const QStringList& aFamilies);

// The families aDocument's layers, dimension styles and items name.
QStringList DocumentFontFamilies(const TVLRBaseLabel& aDocument);

// The font list of a dialog on aDocument: DocumentFontList with DocumentFontFamilies (none
// without a document).
QStringList DialogFontList(const TVLRBaseLabel* aDocument, QObject* aSender);

} // namespace kvt
