#pragma once

// Small pieces several dialogs build their forms from: the caption lookups of the message
// tables, the screen colour of a stored colour, the OK and Cancel row and a checkable text
// button.

#include "core/foundation/Msg.h"
#include "core/foundation/Types.h"
#include "draw/dialogs/FontList.h"

#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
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

// The platform's OK and Cancel buttons of a form that edits, wired to accept and reject;
// aOK receives the OK button. Neither is a default button: Enter stays with the form's fields.
inline QDialogButtonBox* OkCancel(QDialog* aForm, QPushButton*& aOK) {
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, aForm);
    aOK = box->button(QDialogButtonBox::Ok);
    for (QAbstractButton* b : box->buttons())
        if (auto* push = qobject_cast<QPushButton*>(b)) push->setAutoDefault(false);
    QObject::connect(box, &QDialogButtonBox::accepted, aForm, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, aForm, &QDialog::reject);
    return box;
}

// The platform's Close button of a form whose every edit takes effect at once, wired to accept
// (its opener reads the run as a finished one); aClose receives it.
inline QDialogButtonBox* CloseOnly(QDialog* aForm, QPushButton*& aClose) {
    auto* box = new QDialogButtonBox(QDialogButtonBox::Close, aForm);
    aClose = box->button(QDialogButtonBox::Close);
    aClose->setAutoDefault(false);
    QObject::connect(aClose, &QPushButton::clicked, aForm, &QDialog::accept);
    return box;
}

// A checkable button showing a short text.
inline QToolButton* Toggle(QWidget* aParent, const QString& aText) {
    auto* b = new QToolButton(aParent);
    b->setText(aText);
    b->setCheckable(true);
    return b;
}

} // namespace kvt
