#pragma once

// The fonts a font list offers: the ones the application's event names for the document,
// else the installed families that draw at any size (CollectFonts).

#include <QStringList>

class QObject;

namespace kvt {

class TVLRBaseLabel;

QStringList DocumentFontList(const TVLRBaseLabel* aDocument, QObject* aSender);

} // namespace kvt
