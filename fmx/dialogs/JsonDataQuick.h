#pragma once

// The JSON data dialog's state for QML: the memo's text and the dialog's buttons, over
// TJsonDataModel's rules. Messages go out as the signal message, which the view shows.

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace kvt {

class TJsonDataQuick : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    explicit TJsonDataQuick(QObject* aParent = nullptr) : QObject(aParent) {}

    // The memo shows aText indented when it is a JSON object, else stays empty.
    void IniDialog(const QString& aText);
    // The memo's text with CR LF line ends.
    QString Text() const;
    // The memo compact; empty when the memo is empty.
    QString GetJson() const;

    // The memo as the view shows it (line feeds only).
    QString text() const { return fText; }
    void setText(const QString& aText);

    Q_INVOKABLE void format();
    // True when the dialog may close with OK: a JSON object, or an empty memo, which clears
    // the data.
    Q_INVOKABLE bool ok();
    // The memo takes the file's text as it stands (OK and Format check it).
    Q_INVOKABLE void loadFile(const QUrl& aFile);

signals:
    void textChanged();
    void message(const QString& text);

private:
    QString fText;
};

} // namespace kvt
