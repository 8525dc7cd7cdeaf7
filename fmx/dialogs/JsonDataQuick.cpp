#include "fmx/dialogs/JsonDataQuick.h"

#include "draw/dialogs/JsonDataModel.h"

#include <QFile>
#include <QStringDecoder>

namespace kvt {

void TJsonDataQuick::IniDialog(const QString& aText) {
    setText(TJsonDataModel::IsValid(aText) ? TJsonDataModel::Indented(aText) : QString());
}

QString TJsonDataQuick::Text() const {
    QString text = fText;
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

QString TJsonDataQuick::GetJson() const {
    return TJsonDataModel::Compact(Text());
}

void TJsonDataQuick::setText(const QString& aText) {
    QString text = aText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text == fText) return;
    fText = text;
    emit textChanged();
}

void TJsonDataQuick::format() {
    const QString text = Text();
    if (TJsonDataModel::IsValid(text))
        setText(TJsonDataModel::Indented(text));
    else
        emit message(TJsonDataModel::InvalidMessage(text));
}

bool TJsonDataQuick::ok() {
    // An empty memo closes with OK too, so that the data can be cleared.
    const QString text = Text();
    if (TJsonDataModel::Ok(text) != TJsonDataModel::okInvalid) return true;
    emit message(TJsonDataModel::InvalidMessage(text));
    return false;
}

void TJsonDataQuick::loadFile(const QUrl& aFile) {
    QFile file(aFile.isLocalFile() ? aFile.toLocalFile() : aFile.toString());
    if (!file.open(QIODevice::ReadOnly)) {
        emit message(file.errorString());
        return;
    }
    QStringDecoder utf8(QStringDecoder::Utf8); // a byte-order mark is skipped
    setText(utf8(file.readAll()));
}

} // namespace kvt
