#pragma once

// The memo dialog's state for QML: the text edited with line feeds, handed back with the line
// breaks it came with, and the window's size (larger for rich text).

#include "draw/dialogs/MemModel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQmlEngine;

namespace kvt {

class TMemQuick : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool richText READ richText CONSTANT)

public:
    explicit TMemQuick(QObject* aParent = nullptr) : QObject(aParent) {}

    // Before the view is made: the size depends on aIsRichText.
    void Ini(const QString& aText, bool aIsRichText);
    QString Text() const { return fText.Text(); }

    QString text() const { return fText.Plain(); }
    void setText(const QString& aText);
    bool richText() const { return fRichText; }

signals:
    void textChanged();

private:
    TMemModel fText;
    bool fRichText = false;
};

// The memo dialog on aText in aEngine; the text with its own line breaks, or nothing when
// cancelled.
std::optional<QString> QuickEditMemo(QQmlEngine& aEngine, const QString& aText, bool aIsRichText);

} // namespace kvt
