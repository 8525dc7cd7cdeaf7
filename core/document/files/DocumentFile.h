#pragma once

// The document file: which form a file name asks for, which stored versions a reader accepts,
// and the least number of bytes a stored record takes (so that a count read from a file is
// checked against what the file can still hold). The container itself is a member of the
// document (SaveToStream, LoadFromStream, LoadFromFile, SaveToFile).

#include "core/foundation/Types.h"

#include <QString>
#include <cstdint>

namespace kvt {

// lfJSON for a ".json" name (case ignored), lfBin (".eti") for any other.
TKVTExt DocumentFormatOf(const QString& aFileName);

// A version this reader understands: 1 to KVTFormatVersion. A newer writer's file would be
// read with today's layout and turn into garbage, so anything else raises EReadError.
void CheckDocumentVersion(int32_t aVersion);

// Least bytes of a stored record, for the count checks of the readers.
constexpr int64_t KVTMinDimStyleRecord = 8;
constexpr int64_t KVTMinCounterRecord = 8;
// A definition header: version, four empty strings, flags, unit, insertion point, no links.
constexpr int64_t KVTMinSymbolRecord = 20;
// The name, colours, font, options, order, pen, line type and fill of a layer.
constexpr int64_t KVTMinLayerRecord = 37;
// Kind, numeric ID, empty text ID, layer, colour, pen, angle, options and point count.
constexpr int64_t KVTMinItemRecord = 29;

} // namespace kvt
