#include "draw/mcp/ToolColors.h"

namespace kvt {

std::optional<TAlphaColor> TryParseColorArg(const QString& aText) {
    QString t = aText.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    qulonglong v = 0;
    if (t.startsWith(QLatin1Char('#'))) {
        t = t.mid(1);
        if (t.size() == 6) t.prepend(QLatin1String("FF"));
    } else if (t.startsWith(QLatin1Char('$'))) {
        t = t.mid(1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        t = t.mid(2);
    } else {
        const qlonglong d = t.toLongLong(&ok, 10);
        if (!ok) return std::nullopt;
        return static_cast<TAlphaColor>(static_cast<qulonglong>(d) & 0xFFFFFFFFu);
    }
    // A 64-bit value in at most 16 digits, no sign.
    if (t.isEmpty() || t.size() > 16) return std::nullopt;
    for (QChar c : t)
        if (!isxdigit(c.toLatin1())) return std::nullopt;
    v = t.toULongLong(&ok, 16);
    if (!ok) return std::nullopt;
    return static_cast<TAlphaColor>(v & 0xFFFFFFFFu);
}

TAlphaColor ParseColorArg(const QString& aText, TAlphaColor aDefault) {
    return TryParseColorArg(aText).value_or(aDefault);
}

QString ColorToHex(TAlphaColor aColor) {
    static const char digits[] = "0123456789ABCDEF";
    char text[7];
    text[0] = '#';
    for (int i = 0; i < 6; ++i)
        text[1 + i] = digits[(aColor >> (20 - 4 * i)) & 0xF];
    return QString::fromLatin1(text, 7);
}

} // namespace kvt
