#include "draw/mcp/AISymbolText.h"

#include "draw/mcp/ToolArguments.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstring>

namespace kvt {

QString MimeTypeOfFile(const QString& aFileName) {
    const QString ext = QFileInfo(aFileName).suffix().toLower();
    if (ext == QLatin1String("png")) return QStringLiteral("image/png");
    if (ext == QLatin1String("gif")) return QStringLiteral("image/gif");
    if (ext == QLatin1String("bmp")) return QStringLiteral("image/bmp");
    if (ext == QLatin1String("webp")) return QStringLiteral("image/webp");
    return QStringLiteral("image/jpeg");
}

int64_t FileSizeOf(const QString& aFileName) {
    QFile f(aFileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EMCPToolArgument(
            QStringLiteral("Cannot open file \"%1\": %2").arg(aFileName, f.errorString()));
    return f.size();
}

QString ExtractJsonObjectText(const QString& aText) {
    const QString t = aText.trimmed();
    if (t.isEmpty()) return QString();
    const qsizetype first = t.indexOf(QLatin1Char('{'));
    const qsizetype last = t.lastIndexOf(QLatin1Char('}'));
    if (first < 0 || last < 0 || first > last) return QString();
    if (t.startsWith(QLatin1String("```"))) return t.mid(first, last - first + 1);
    int depth = 0;
    for (qsizetype i = first; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('{'))
            ++depth;
        else if (t[i] == QLatin1Char('}') && --depth == 0)
            return t.mid(first, i - first + 1);
    }
    return t.mid(first, last - first + 1);
}

QString NormalizeJsonText(const QString& aText) {
    QString t = aText.trimmed();
    t.replace(QChar(0x201C), QLatin1Char('"'));
    t.replace(QChar(0x201D), QLatin1Char('"'));
    t.replace(QChar(0x2018), QLatin1Char('\''));
    t.replace(QChar(0x2019), QLatin1Char('\''));
    t.replace(QLatin1String(",}"), QLatin1String("}"));
    t.replace(QLatin1String(",]"), QLatin1String("]"));
    t.remove(QLatin1Char('\r'));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

QString NormalizeCommandName(const QString& aName) {
    QString t;
    t.reserve(aName.size());
    for (QChar c : aName)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('-') &&
            c != QLatin1Char('_'))
            t += c;
    t = t.toLower();
    for (const char* prefix : {"add", "draw", "set"})
        if (t.startsWith(QLatin1String(prefix)))
            return t.mid(static_cast<qsizetype>(strlen(prefix)));
    return t;
}

bool HasGeometryCommands(const TJson* aCommands) {
    if (aCommands == nullptr || !aCommands->is_array()) return false;
    static const QStringList geometry = [] {
        QStringList list;
        for (const char* n :
             {"line", "circle", "ellipse", "sector", "rectangle", "rect", "box", "arc", "text",
              "label", "polygon", "polyline", "bezier", "linkpoint", "link", "connector"})
            list << QString::fromLatin1(n);
        return list;
    }();
    for (const TJson& c : *aCommands) {
        if (!c.is_object()) continue;
        const TJson* type = JsonFind(c, "type");
        if (type == nullptr || !type->is_string()) continue;
        if (geometry.contains(NormalizeCommandName(FromUtf8(type->get<std::string>()))))
            return true;
    }
    return false;
}

} // namespace kvt
