#pragma once

// The one-character markers that name the fill source of a field reference offered to the user
// ("~Name" a dataset field, "@Name" a counter, ...). The property inspectors and the editing
// dialogs build their lists with them; DataBinding reads them back.

#include "core/foundation/Types.h"

#include <QChar>
#include <QString>

namespace kvt {

inline constexpr QChar kMarkField = u'~';
inline constexpr QChar kMarkCounter = u'@';
inline constexpr QChar kMarkJson = u'{';
inline constexpr QChar kMarkCsv = u'^';
inline constexpr QChar kMarkAsk = u'?';
inline constexpr QChar kMarkList = u'=';
// Field queries of masters, details and image fields.
inline constexpr QChar kMarkMaster = QChar(0x00AC); // "¬"
inline constexpr QChar kMarkDetail = u':';
inline constexpr QChar kMarkBase64 = u'6';
inline constexpr QChar kMarkBlobImg = u'[';

// The field reference of aName with the marker of aFillType: the bare name for ftNone, an empty
// text for ftImg64 (Base64 images are offered through their own field queries).
QString IncSymData(const QString& aName, TKVTFillType aFillType);

} // namespace kvt
