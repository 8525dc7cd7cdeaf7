#include "core/diagrams/DiagramText.h"

#include "core/rtl/TextFile.h"

#include <array>

namespace kvt {

namespace {

bool IsBlankOrControl(QChar c) {
    return c.unicode() <= 32;
}

} // namespace

const QString& DiagramCrLf() {
    static const QString crlf = QStringLiteral("\r\n");
    return crlf;
}

bool IsDiagramNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

QString TrimDiagramLine(const QString& aText) {
    qsizetype first = 0;
    qsizetype last = aText.size();
    while (first < last && IsBlankOrControl(aText[first]))
        ++first;
    while (last > first && IsBlankOrControl(aText[last - 1]))
        --last;
    if (first == 0 && last == aText.size()) return aText;
    return aText.mid(first, last - first);
}

QString StripDiagramEnds(const QString& aText, QStringView aCharacters) {
    qsizetype first = 0;
    qsizetype last = aText.size();
    while (first < last && aCharacters.contains(aText[first]))
        ++first;
    while (last > first && aCharacters.contains(aText[last - 1]))
        --last;
    return aText.mid(first, last - first);
}

qsizetype DiagramIndentWeight(const QString& aLine, bool aBoxDrawing) {
    qsizetype weight = 0;
    for (const QChar c : aLine) {
        if (c == u'\t')
            weight += 2;
        else if (c == u' ' || (aBoxDrawing && c.unicode() >= 0x2500 && c.unicode() <= 0x257F))
            weight += 1;
        else
            break;
    }
    return weight;
}

void SplitDiagramLabel(QString& aTarget, QString& aLabel) {
    aLabel.clear();
    const qsizetype colon = aTarget.indexOf(u':');
    if (colon < 0) return;
    aLabel = CleanDiagramLabel(aTarget.mid(colon + 1));
    aTarget = TrimDiagramLine(aTarget.left(colon));
}

QString CleanDiagramLabel(const QString& aText) {
    const QString& crlf = DiagramCrLf();
    QString s = TrimDiagramLine(aText);
    if (s.size() >= 2 && s.front() == u'"' && s.back() == u'"') s = s.mid(1, s.size() - 2);
    // Most labels hold none of the marks; they skip the replacing.
    if (s.contains(u'<')) {
        s.replace(QStringLiteral("<br/>"), crlf, Qt::CaseInsensitive);
        s.replace(QStringLiteral("<br>"), crlf, Qt::CaseInsensitive);
    }
    if (s.contains(u'\\')) s.replace(QStringLiteral("\\n"), crlf, Qt::CaseSensitive);
    if (s.contains(u'&')) {
        s.replace(QStringLiteral("&quot;"), QStringLiteral("\""), Qt::CaseInsensitive);
        // Last, so that an encoded ampersand in front of "quot;" stays the text "&quot;".
        s.replace(QStringLiteral("&amp;"), QStringLiteral("&"), Qt::CaseInsensitive);
    }
    return TrimDiagramLine(s);
}

QStringList SplitDiagramLines(const QString& aText) {
    // The text splitter drops the empty line after a final break; a diagram keeps it, so
    // that the lines and their numbers are those of the text as written.
    QStringList lines = SplitLines(aText);
    if (aText.isEmpty() || aText.back() == u'\r' || aText.back() == u'\n') lines.append(QString());
    return lines;
}

bool FindUmlRelationToken(const QString& aLine, QString& aToken, int32_t& aPosition) {
    aToken.clear();
    aPosition = 0;
    // Longest first, so that the first hit at a place is the longest token there.
    static const std::array<QString, 14> tokens = {
        QStringLiteral("<|--"), QStringLiteral("--|>"), QStringLiteral("<|.."),
        QStringLiteral("..|>"), QStringLiteral("*--"),  QStringLiteral("--*"),
        QStringLiteral("o--"),  QStringLiteral("--o"),  QStringLiteral("<--"),
        QStringLiteral("-->"),  QStringLiteral("<.."),  QStringLiteral("..>"),
        QStringLiteral("--"),   QStringLiteral("..")};

    const qsizetype n = aLine.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = aLine[i].unicode();
        if (c != u'<' && c != u'-' && c != u'.' && c != u'*' && c != u'o') continue;
        for (const QString& token : tokens) {
            const qsizetype end = i + token.size();
            if (end > n || QStringView(aLine).sliced(i, token.size()) != token) continue;
            if (token.front() == u'o' && i > 0 && IsDiagramNameChar(aLine[i - 1])) continue;
            if (token.back() == u'o' && end < n && IsDiagramNameChar(aLine[end])) continue;
            aToken = token;
            aPosition = static_cast<int32_t>(i + 1);
            return true;
        }
    }
    return false;
}

QString MaskDiagramQuotes(const QString& aLine) {
    QString masked = aLine;
    qsizetype open = -1;
    for (qsizetype i = 0; i < masked.size(); ++i) {
        if (masked[i] != u'"') continue;
        if (open < 0) {
            open = i;
            continue;
        }
        for (qsizetype k = open + 1; k < i; ++k)
            masked[k] = u' ';
        open = -1;
    }
    return masked;
}

QString UmlRelationHeadAt(QStringView aText) {
    if (aText.startsWith(u"|>")) return QStringLiteral("|>");
    if (aText.startsWith(u'>') || aText.startsWith(u'*')) return aText.first(1).toString();
    if (aText.startsWith(u'o') && (aText.size() == 1 || !IsDiagramNameChar(aText[1])))
        return QStringLiteral("o");
    return QString();
}

QRegularExpression DiagramRegex(const QString& aPattern, bool aIgnoreCase) {
    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (aIgnoreCase) options |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression re(aPattern, options);
    re.optimize();
    Q_ASSERT_X(re.isValid(), "DiagramRegex", qPrintable(re.errorString()));
    return re;
}

} // namespace kvt
