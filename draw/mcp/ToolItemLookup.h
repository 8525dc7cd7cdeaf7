#pragma once

// How a tool finds the item its arguments name.

#include "core/mcp/JsonCompat.h"

#include <QString>

namespace kvt {

class TVLRBaseItem;
class TVLRBaseLabel;

// "index" (0-based) decides alone when given; else the first item whose ID equals "id"
// ignoring case. False with the error text when none.
bool FindItemArg(TVLRBaseLabel& aDoc, const TJson& aArgs, TVLRBaseItem*& aItem, QString& aError);
// The first item whose ID equals aID ignoring case, or nullptr.
TVLRBaseItem* FindItemById(const TVLRBaseLabel& aDoc, const QString& aID);

} // namespace kvt
