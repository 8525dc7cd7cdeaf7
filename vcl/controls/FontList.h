#pragma once

// The fonts a font list offers: the ones the application's event names for the document,
// else every family the system knows.

#include <QStringList>

class QObject;

namespace kvt {

class TVLRBaseLabel;

QStringList DocumentFontList(const TVLRBaseLabel* aDocument, QObject* aSender);

} // namespace kvt
