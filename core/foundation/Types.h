#pragma once

// The shared vocabulary of the library: every enumeration and set that more than one area
// uses, the event types and the capability interfaces, in headers named for what they hold.
// Include this one; the parts may be included alone where only they are needed.
//
// Enumerations are unscoped enums in namespace kvt with an 8-bit underlying type. Their
// ordinals are file format (records store them), so values are never reordered and new values
// only go at the end.
//
// Naming rule for enumerator clashes. Every enumeration of these headers keeps its exact value
// names unqualified in kvt (none of them clash with each other). An enumeration declared
// elsewhere whose value names would clash with a name already in kvt is declared as a scoped
// `enum class Name : uint8_t` (type name and value names unchanged, values written Name::value)
// and says so in a comment at its declaration. Only the clashing enumeration is scoped; the one
// declared first (these headers first) keeps the plain names.

#include "core/foundation/BarcodeEnums.h"
#include "core/foundation/Capabilities.h"
#include "core/foundation/DocumentEnums.h"
#include "core/foundation/EditorEnums.h"
#include "core/foundation/Events.h"
#include "core/foundation/InspectorEnums.h"
#include "core/foundation/ItemEnums.h"
#include "core/foundation/MapTypes.h"
#include "core/foundation/Records.h"

// What callers of this header have always received with it.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>
