// The Mermaid dispatcher: frontmatter, header search and the line mode that reads flowcharts
// and sequence diagrams one statement at a time.

#include "core/diagrams/mermaid/MermaidParser.h"

#include "core/diagrams/DiagramText.h"
#include "core/diagrams/mermaid/MermaidCommon.h"

#include <QHash>

namespace kvt {

namespace {

// True when the trimmed line is the header of the entry.
bool IsHeader(const QString& aTrimmed, const TMermaidHeader& aHeader) {
    static const QHash<const TMermaidHeader*, QRegularExpression> compiled = [] {
        QHash<const TMermaidHeader*, QRegularExpression> patterns;
        for (const auto table : {MermaidHeaders(), MermaidUnreadHeaders()})
            for (const TMermaidHeader& header : table)
                if (header.Pattern)
                    patterns.insert(&header,
                                    DiagramRegex(QString::fromLatin1(header.Pattern), true));
        return patterns;
    }();
    const QLatin1String prefix(aHeader.Prefix);
    if (!aTrimmed.startsWith(prefix, Qt::CaseInsensitive)) return false;
    if (!aHeader.Pattern) return aTrimmed.size() == prefix.size();
    return compiled.value(&aHeader).match(QStringView(aTrimmed)).hasMatch();
}

} // namespace

QString StripMermaidComment(const QString& aTrimmedLine) {
    const qsizetype comment = aTrimmedLine.indexOf(QStringLiteral("%%"));
    return comment < 0 ? aTrimmedLine : TrimDiagramLine(aTrimmedLine.left(comment));
}

bool IsMermaidAccessibilityLine(const QString& aTrimmedLine) {
    static const QRegularExpression accessibility =
        DiagramRegex(QStringLiteral(R"(^acc(?:Title|Descr)\s*[:{])"), false);
    return accessibility.match(QStringView(aTrimmedLine)).hasMatch();
}

bool IsMermaidStyling(const QString& aTrimmedLine) {
    static const QRegularExpression styling = DiagramRegex(
        QStringLiteral(
            R"(^(?:classDef|class|style|linkStyle|click|cssClass|callback|link|note)\b)"),
        false);
    return styling.match(QStringView(aTrimmedLine)).hasMatch();
}

bool ReadMermaidTitle(const QString& aTrimmedLine, TVLRDiagramModel& aModel) {
    // The word in lower case as the language writes it, then a colon or a blank; a link after
    // the blank makes it a node of that name ("title --> B"), as does any other case.
    static const QRegularExpression titleLine =
        DiagramRegex(QStringLiteral(R"(^title(?::|\s++(?!--|-\.|==|~~~|&|<-|[ox]-)))"), false);
    if (!titleLine.match(QStringView(aTrimmedLine)).hasMatch()) return false;
    QString title = aTrimmedLine.mid(5);
    qsizetype colons = 0;
    while (colons < title.size() && title[colons] == u':')
        ++colons;
    aModel.SetTitle(TrimDiagramLine(title.mid(colons)));
    return true;
}

bool ReadMermaidLabelTitle(const QString& aTrimmedLine, QString& aTitle) {
    static const QRegularExpression title = DiagramRegex(QStringLiteral(R"(^title\s+(.+)$)"), true);
    const QRegularExpressionMatch m = title.match(aTrimmedLine);
    if (!m.hasMatch()) return false;
    aTitle = CleanDiagramLabel(m.captured(1));
    return true;
}

void TVLRMermaidParser::Parse(const QString& aText, TVLRDiagramModel& aModel) {
    const QString delimiter = QStringLiteral("---");
    aModel.SetKind(dkFlowChart);
    QStringList lines = SplitDiagramLines(aText);
    // A byte-order mark that the text's decoding left at its start is no part of the diagram;
    // kept, it would hide the header or the first statement.
    if (!lines.isEmpty() && lines[0].startsWith(QChar(0xFEFF))) lines[0].remove(0, 1);

    // Frontmatter: a "---" block at the top is configuration, not diagram.
    qsizetype bodyStart = 0;
    qsizetype first = 0;
    while (first < lines.size() && TrimDiagramLine(lines[first]).isEmpty())
        ++first;
    if (first < lines.size() && TrimDiagramLine(lines[first]) == delimiter) {
        qsizetype close = first + 1;
        while (close < lines.size() && TrimDiagramLine(lines[close]) != delimiter)
            ++close;
        if (close < lines.size()) {
            bodyStart = close + 1;
        } else {
            aModel.AddDiagnostic(
                dsWarning, DiagramLineNumber(first), QStringLiteral("MERMAID_UNCLOSED_FRONTMATTER"),
                QStringLiteral("Mermaid frontmatter has no closing --- delimiter."), lines[first]);
        }
    }
    // The frontmatter lines are blanked rather than cut, so that every reader numbers its
    // lines as the text does.
    QStringList body = lines;
    for (qsizetype i = 0; i < bodyStart; ++i)
        body[i].clear();
    // A directive ("%%{init: ...}%%") is configuration like the frontmatter; written over
    // several lines, only its first line starts with "%%", and the lines up to its "}%%" are
    // blanked too, so that no reader takes its settings for diagram lines.
    for (qsizetype i = bodyStart; i < body.size(); ++i) {
        const QString trimmed = TrimDiagramLine(body[i]);
        if (!trimmed.startsWith(QStringLiteral("%%{")) || trimmed.contains(QStringLiteral("}%%")))
            continue;
        qsizetype close = i + 1;
        while (close < body.size() && !body[close].contains(QStringLiteral("}%%")))
            ++close;
        if (close == body.size()) break; // never closed: its lines are read as they are
        for (; i <= close; ++i)
            body[i].clear();
        --i;
    }
    // An accessibility description over several lines ("accDescr {", text, "}") describes the
    // diagram in every kind; its text lines are no statements. They are blanked and the opening
    // line closed, so that each reader meets the description as one line.
    static const QRegularExpression descriptionBlock =
        DiagramRegex(QStringLiteral(R"(^\s*accDescr\s*\{[^}]*$)"), true);
    for (qsizetype i = bodyStart; i < body.size(); ++i) {
        if (!descriptionBlock.match(body[i]).hasMatch()) continue;
        qsizetype close = i + 1;
        while (close < body.size() && !body[close].contains(u'}'))
            ++close;
        if (close == body.size()) break; // never closed: its lines are read as they are
        body[i] += QStringLiteral(" }");
        for (qsizetype inner = i + 1; inner < close; ++inner)
            body[inner].clear();
        // What follows the closing brace on its line is read as usual.
        body[close] = body[close].mid(body[close].indexOf(u'}') + 1);
        i = close;
    }
    const auto lineNumber = [](qsizetype aIndex) { return DiagramLineNumber(aIndex); };

    // A header anywhere in the body hands the whole body to the reader of its kind; the header
    // of a kind that is not read counts only on the first statement line.
    bool firstStatement = true;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QString trimmed = TrimDiagramLine(body[i]);
        if (IsMermaidSkipped(trimmed)) continue;
        for (const TMermaidHeader& header : MermaidHeaders()) {
            if (!IsHeader(trimmed, header)) continue;
            header.Reader(body, aModel);
            return;
        }
        if (!firstStatement) continue;
        firstStatement = false;
        for (const TMermaidHeader& header : MermaidUnreadHeaders()) {
            if (!IsHeader(trimmed, header)) continue;
            aModel.AddDiagnostic(
                dsWarning, lineNumber(i), QStringLiteral("MERMAID_UNSUPPORTED_DIAGRAM"),
                QStringLiteral("The diagram type \"%1\" is recognized but cannot be read.")
                    .arg(trimmed.section(u' ', 0, 0)),
                trimmed);
            return;
        }
    }

    // Line mode: flowchart or sequence statements, one per line. A ";" may end a statement and
    // be followed by a further one on the same line ("graph TD; A-->B; A-->C;"). Statements are
    // read at positions of the line, so that a line of many statements is read in linear time.
    static const QRegularExpression directionLine = DiagramRegex(
        QStringLiteral(R"(^(?:graph|flowchart(?:-elk)?)\s*+(TD|TB|BT|LR|RL)?\s*$)"), true);
    static const QRegularExpression unsupportedLine = DiagramRegex(
        QStringLiteral(R"(^(subgraph\b|end\b|direction\b|classDef\b|class\b|style\b|)"
                       R"(linkStyle\b|click\b|accTitle\b|accDescr\b|autonumber\b|activate\b|)"
                       R"(deactivate\b|loop\b|alt\b|else\b|opt\b|par\b|and\b|rect\b|box\b|)"
                       R"(critical\b|break\b|---))"),
        true);
    static const QRegularExpression nextStatement = DiagramRegex(QStringLiteral(R"(\s*+;)"), false);

    // Reads the statement at aFrom and returns where the one after it starts (the line's size
    // when none follows). A header, title or statement that is not drawn ends at the next ";"
    // outside double quotes; a flowchart statement ends where its reading stops.
    const auto readStatement = [&aModel](const QString& aLine, qsizetype aFrom, bool aValidUtf16,
                                         int32_t aLine1) -> qsizetype {
        const qsizetype n = aLine.size();
        qsizetype end = aFrom;
        for (bool quoted = false; end < n && (quoted || aLine[end] != u';'); ++end)
            if (aLine[end] == u'"') quoted = !quoted;
        const QString piece = TrimDiagramLine(aLine.mid(aFrom, end - aFrom));
        const qsizetype afterPiece = end < n ? end + 1 : n;

        if (const QRegularExpressionMatch m = directionLine.match(piece); m.hasMatch()) {
            const QString word = m.captured(1).toUpper();
            aModel.SetKind(dkFlowChart);
            aModel.SetDirection(word == u"LR" || word == u"RL" ? fdLeftRight : fdTopDown);
            return afterPiece;
        }
        if (piece.startsWith(QLatin1String("sequenceDiagram"), Qt::CaseInsensitive)) {
            aModel.SetKind(dkSequence);
            return afterPiece;
        }
        if (ReadMermaidTitle(piece, aModel)) return afterPiece;
        if (unsupportedLine.match(QStringView(piece)).hasMatch()) {
            aModel.AddDiagnostic(dsWarning, aLine1, QStringLiteral("MERMAID_UNSUPPORTED_STATEMENT"),
                                 QStringLiteral("The statement is recognized but is not rendered."),
                                 piece);
            return afterPiece;
        }

        // A statement counts as read when it changed the model in any way, a node's later
        // declaration or a participant's new alias included.
        const uint64_t before = aModel.Revision();
        qsizetype next = n;
        QString source;
        if (aModel.Kind() == dkSequence) {
            source = TrimDiagramLine(aLine.mid(aFrom));
            ParseSequenceLine(source, aModel);
        } else {
            const qsizetype stop = ReadMermaidFlowStatement(aLine, aFrom, aValidUtf16, aModel);
            const QRegularExpressionMatch m = nextStatement.match(
                aLine, stop, QRegularExpression::NormalMatch,
                aValidUtf16 ? QRegularExpression::AnchorAtOffsetMatchOption |
                                  QRegularExpression::DontCheckSubjectStringMatchOption
                            : QRegularExpression::AnchorAtOffsetMatchOption);
            if (m.hasMatch()) {
                source = TrimDiagramLine(aLine.mid(aFrom, stop - aFrom));
                next = m.capturedEnd(0);
            } else if (stop < n) {
                // Text the statement could not read ("A -- x"): the statement is reported even
                // when it added a node, and reading goes on after its ";".
                source = TrimDiagramLine(aLine.mid(aFrom, end - aFrom));
                ReportUnreadDiagramLine(aModel, aLine1, QStringLiteral("MERMAID_UNRECOGNIZED_LINE"),
                                        source);
                return qMax(afterPiece, stop);
            } else {
                source = TrimDiagramLine(aLine.mid(aFrom));
            }
        }
        if (aModel.Revision() == before)
            ReportUnreadDiagramLine(aModel, aLine1, QStringLiteral("MERMAID_UNRECOGNIZED_LINE"),
                                    source);
        return next;
    };

    // A markdown string ("` ... `") may run over several lines of a flowchart; its lines are
    // one statement, joined with CR LF and reported under the line that opens it.
    const auto openMarkdownStrings = OpenMermaidMarkdownStrings;

    for (qsizetype i = 0; i < body.size(); ++i) {
        const int32_t line = lineNumber(i);
        QString statement = StripMermaidComment(TrimDiagramLine(body[i]));
        qsizetype open = aModel.Kind() != dkSequence ? openMarkdownStrings(statement) : 0;
        if (open > 0) {
            while (open > 0 && i + 1 < body.size()) {
                const QString next = TrimDiagramLine(body[++i]);
                open += openMarkdownStrings(next);
                statement += DiagramCrLf() + next;
            }
            // A comment may follow the string, not stand in it.
            const qsizetype close = statement.lastIndexOf(QStringLiteral("`\""));
            const qsizetype comment = statement.indexOf(QStringLiteral("%%"), qMax(close, 0));
            if (close >= 0 && comment >= 0) statement = TrimDiagramLine(statement.left(comment));
        }
        const bool validUtf16 = QStringView(statement).isValidUtf16();
        qsizetype pos = 0;
        for (;;) {
            // Empty statements between semicolons are nothing to read.
            while (pos < statement.size() &&
                   (statement[pos] == u';' || statement[pos].unicode() <= 32))
                ++pos;
            if (pos >= statement.size()) break;
            pos = readStatement(statement, pos, validUtf16, line);
        }
    }
}

} // namespace kvt
