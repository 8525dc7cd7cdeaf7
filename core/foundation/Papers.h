#pragma once

// The paper table: the paper names the set-up dialogs offer, with their sizes in millimetres and
// the printer's paper code (256 is a size the user gives).

#include "core/foundation/Types.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace kvt {

constexpr int16_t KVTUserPaperCode = 256;

extern const std::array<TKVTPaperType, 27> KVTPapers;

// The code of the first entry named aName (case ignored), with its size in millimetres; -1 and
// the outputs untouched when no entry has that name.
int32_t GetPaperSize(const QString& aName, float& aWidth, float& aHeight);

// The index of the user-size entry; -1 when the table has none.
int32_t UserPaperIndex();

// The index of the entry named exactly aName, as a paper list selects it; -1 when none is.
int32_t PaperIndex(const QString& aName);

// The names of the table in its order, as the set-up dialogs list them.
QStringList PaperNames();

} // namespace kvt
