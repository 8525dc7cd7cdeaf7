#pragma once

// The factory and the layouts fill in items through the interfaces their kinds must have.

#include "core/document/items/Item.h"
#include "core/rtl/Exception.h"

#include <QString>

namespace kvt {

// aItem as T; an item class registered for a kind without the capability the kind needs is an
// error of the application that registered it, reported as such.
template <class T> T& As(TVLRBaseItem* aItem) {
    T* typed = dynamic_cast<T*>(aItem);
    if (!typed)
        throw Exception(QStringLiteral("The item class of kind %1 lacks a needed capability")
                            .arg(static_cast<int>(aItem->ItemType())));
    return *typed;
}

} // namespace kvt
