#pragma once

// The message catalogue as QML sees it: one call per group, so that a dialog's captions follow
// the language file loaded at the time the dialog opens.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kvt {

class TVelloraMsg : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(VelloraMsg)
    QML_SINGLETON

public:
    explicit TVelloraMsg(QObject* aParent = nullptr) : QObject(aParent) {}

    Q_INVOKABLE QString dialogs(const QString& aKey) const;
    Q_INVOKABLE QString prop(const QString& aKey) const;
    Q_INVOKABLE QString error(const QString& aKey) const;
    Q_INVOKABLE QString editor(const QString& aKey) const;
    Q_INVOKABLE QString list(const QString& aKey) const;
    // The platform's word for the standard dialog button aButton ("OK", "Cancel", "Close"), as
    // the Widgets front end's button boxes show it; any other name is given back as it stands.
    Q_INVOKABLE QString button(const QString& aButton) const { return ButtonText(aButton); }
    static QString ButtonText(const QString& aButton);
    // A form's caption: four blanks, then the property text.
    Q_INVOKABLE QString caption(const QString& aPropKey) const;
};

} // namespace kvt
