#pragma once

// Small pieces several dialogs build their forms from: the caption lookups of the message
// tables, the screen colour of a stored colour, and a checkable text button.

#include "core/foundation/Msg.h"
#include "core/foundation/Types.h"
#include "draw/editing/FontList.h"

#include <QColor>
#include <QComboBox>
#include <QString>
#include <QToolButton>

namespace kvt {

// A caption from the property names of the message tables.
inline QString Pro(const char* aKey) {
    return TVLRMsg::GetPropValue(QString::fromLatin1(aKey));
}

// A caption from the dialog texts of the message tables.
inline QString Dia(const char* aKey) {
    return TVLRMsg::GetDialogsValue(QString::fromLatin1(aKey));
}

// The opaque colour a stored colour shows on screen: its alpha byte is left out.
inline QColor ScreenColor(TAlphaColor aColor) {
    return QColor::fromRgb(aColor & 0xFFFFFFu);
}

// Shows aFamily in a font box: the entry of that family, or the family itself added in front
// when the list has none (a document's "Arial" drawn with its metric twin).
inline void ShowFontFamily(QComboBox& aBox, const QString& aFamily) {
    QStringList entries;
    for (int i = 0; i < aBox.count(); ++i)
        entries << aBox.itemText(i);
    int at = FontFamilyIndex(entries, aFamily);
    if (at < 0 && !aFamily.isEmpty()) {
        aBox.insertItem(0, aFamily);
        at = 0;
    }
    aBox.setCurrentIndex(at);
}

// A checkable button showing a short text.
inline QToolButton* Toggle(QWidget* aParent, const QString& aText) {
    auto* b = new QToolButton(aParent);
    b->setText(aText);
    b->setCheckable(true);
    return b;
}

} // namespace kvt
