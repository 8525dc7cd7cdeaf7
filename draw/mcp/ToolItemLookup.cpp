#include "draw/mcp/ToolItemLookup.h"

#include "core/document/face/Document.h"
#include "core/document/items/Item.h"
#include "draw/mcp/ToolArguments.h"

namespace kvt {

TVLRBaseItem* FindItemById(const TVLRBaseLabel& aDoc, const QString& aID) {
    const int32_t count = aDoc.ItemsCount();
    for (int32_t i = 1; i <= count; ++i) {
        TVLRBaseItem* item = aDoc.GetItem(i);
        if (item != nullptr && item->ID().compare(aID, Qt::CaseInsensitive) == 0) return item;
    }
    return nullptr;
}

bool FindItemArg(TVLRBaseLabel& aDoc, const TJson& aArgs, TVLRBaseItem*& aItem, QString& aError) {
    aItem = nullptr;
    const int32_t index = ArgInt(aArgs, "index", -1);
    const QString id = ArgStr(aArgs, "id", QString());
    const int32_t count = aDoc.ItemsCount();
    if (index >= 0) {
        if (index >= count) {
            aError = QStringLiteral("Index %1 out of range (0..%2)").arg(index).arg(count - 1);
            return false;
        }
        aItem = aDoc.GetItem(index + 1);
        return true;
    }
    if (!id.isEmpty()) {
        aItem = FindItemById(aDoc, id);
        if (aItem == nullptr) aError = QStringLiteral("Item \"%1\" not found").arg(id);
        return aItem != nullptr;
    }
    aError = QStringLiteral("Provide index or id parameter");
    return false;
}

} // namespace kvt
