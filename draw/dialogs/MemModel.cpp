#include "draw/dialogs/MemModel.h"

namespace kvt {

void TMemModel::Ini(const QString& aText) {
    if (aText.contains(QStringLiteral("\r\n")))
        fLineBreak = QStringLiteral("\r\n");
    else if (aText.contains(u'\r'))
        fLineBreak = QStringLiteral("\r");
    else
        fLineBreak = QStringLiteral("\n");
    fPlain = aText;
    fPlain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    fPlain.replace(u'\r', u'\n');
}

QString TMemModel::Text() const {
    QString text = fPlain;
    if (fLineBreak != QStringLiteral("\n")) text.replace(u'\n', fLineBreak);
    return text;
}

} // namespace kvt
