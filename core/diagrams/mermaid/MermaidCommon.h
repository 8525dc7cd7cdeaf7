#pragma once

// Small rules that several Mermaid readers share.

#include "core/diagrams/DiagramModel.h"
#include "core/diagrams/DiagramReaderCommon.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <initializer_list>

namespace kvt {

// The 14 bracket forms of a node as one capturing group, in the order they are decoded. Each
// is tried first with its text in double quotes, which may then hold the form's own closing
// characters ("f(x)", "list[0]"), as the language allows.
inline constexpr char kMermaidShapeForms[] =
    R"((\(\[\s*"[^"]*"\s*\]\)|\[\[\s*"[^"]*"\s*\]\]|\[\(\s*"[^"]*"\s*\)\]|)"
    R"(\(\(\(\s*"[^"]*"\s*\)\)\)|\(\(\s*"[^"]*"\s*\)\)|\{\{\s*"[^"]*"\s*\}\}|)"
    R"(\[[/\\]\s*"[^"]*"\s*[/\\]\]|>\s*"[^"]*"\s*\]|\[\s*"[^"]*"\s*\]|\{\s*"[^"]*"\s*\}|)"
    R"(\(\s*"[^"]*"\s*\)|)"
    R"(\(\[[^\]]*\]\)|\[\[[^\]]*\]\]|\[\([^\)]*\)\]|\(\(\([^\)]*\)\)\)|\(\([^\)]*\)\)|)"
    R"(\{\{[^\}]*\}\}|\[/[^\]]*\\\]|\[\\[^\]]*/\]|\[/[^\]]*/\]|\[\\[^\]]*\\\]|>[^\]]*\]|)"
    R"(\[[^\]]*\]|\{[^\}]*\}|\([^\)]*\)))";

// A "title" line ("title Text" or "title: Text", the word in lower case and not followed by a
// link) sets the model's title to the text after the word, leading colons and blanks removed.
// False when the line is no title.
bool ReadMermaidTitle(const QString& aTrimmedLine, TVLRDiagramModel& aModel);

// "title Text" as the charts and plans write it: a blank after the word, the text a label that
// is cleaned. False when the line is no such title.
bool ReadMermaidLabelTitle(const QString& aTrimmedLine, QString& aTitle);

// Accessibility title and description lines ("accTitle: ...", "accDescr: ...", the opening
// "accDescr {" of a description block), which describe the diagram and name nothing in it.
bool IsMermaidAccessibilityLine(const QString& aTrimmedLine);

// Styling, interaction and note statements ("classDef", "class", "style", "linkStyle",
// "click", "cssClass", "callback", "link", "note"), which set how the diagram looks or
// behaves, not what it holds: a kind reader skips them knowingly instead of reporting them.
bool IsMermaidStyling(const QString& aTrimmedLine);

// The line without a "%%" comment at its end, trimmed.
QString StripMermaidComment(const QString& aTrimmedLine);

// Reads one flowchart statement (node groups joined by links) from position aFrom of the line
// into the model and returns where reading stopped: at the end of the line, or where text
// follows that is no further link or node. aValidUtf16 tells that the line holds no lone
// surrogate, checked once by the caller rather than on every match, so that reading many
// statements of one long line stays linear.
qsizetype ReadMermaidFlowStatement(const QString& aLine, qsizetype aFrom, bool aValidUtf16,
                                   TVLRDiagramModel& aModel);

// A line of a kind reader's list (entry aIndex, its number in the text) that was not
// understood; the trimmed line is reported.
inline void ReportUnreadMermaidLine(TVLRDiagramModel& aModel, qsizetype aIndex,
                                    const QString& aTrimmedLine) {
    // Accessibility lines may stand in every kind, and no kind draws them.
    if (IsMermaidAccessibilityLine(aTrimmedLine)) return;
    ReportUnreadDiagramLine(aModel, DiagramLineNumber(aIndex),
                            QStringLiteral("MERMAID_UNRECOGNIZED_LINE"), aTrimmedLine);
}

// How many markdown strings ("` ... `") the text opens and does not close: a label written in
// such a string may run over several lines.
inline qsizetype OpenMermaidMarkdownStrings(const QString& aText) {
    return aText.count(QStringLiteral("\"`")) - aText.count(QStringLiteral("`\""));
}

// Blank lines and "%%" comment lines, which every reader skips.
inline bool IsMermaidSkipped(const QString& aTrimmedLine) {
    return aTrimmedLine.isEmpty() || aTrimmedLine.startsWith(u"%%");
}

// Skipped lines, and a line that is nothing but one of the reader's header words (case
// ignored).
inline bool IsMermaidSkippedOrHeader(const QString& aTrimmedLine,
                                     std::initializer_list<QStringView> aHeaders) {
    if (IsMermaidSkipped(aTrimmedLine)) return true;
    for (const QStringView header : aHeaders) {
        if (aTrimmedLine.compare(header, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

} // namespace kvt
