#pragma once

// What the tests of the item-creating tools share.

#include "McpToolsFixture.h"
#include "core/document/items/Item.h"

#include <gtest/gtest.h>

namespace kvt::test {

// The item a creating tool's reply names ("id=..."), or nullptr.
inline TVLRBaseItem* NewItem(TToolsFixture& f, const TJson& aReply) {
    const QString text = TToolsFixture::Text(aReply);
    const qsizetype at = text.indexOf(QStringLiteral("id="));
    if (at < 0 || TToolsFixture::IsError(aReply)) return nullptr;
    qsizetype end = at + 3;
    while (end < text.size() && text[end] != QLatin1Char(' '))
        ++end;
    return FindItemById(*f.Doc, text.mid(at + 3, end - at - 3));
}

// The item as the class it must be.
// An item's id, "?" for none.
inline std::string Id(TVLRBaseItem* aItem) {
    return aItem != nullptr ? aItem->ID().toStdString() : "?";
}

template <class T> T& As(TVLRBaseItem* aItem) {
    T* t = dynamic_cast<T*>(aItem);
    if (t == nullptr) throw std::runtime_error("the item is not of the expected class");
    return *t;
}

} // namespace kvt::test
