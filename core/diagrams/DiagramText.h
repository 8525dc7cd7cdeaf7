#pragma once

// Text routines shared by all diagram-text readers.

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace kvt {

// The line break inside a node, note or label text.
const QString& DiagramCrLf();

// A letter, a digit or "_": a character that continues a name.
bool IsDiagramNameChar(QChar c);

// Removes the characters of code 32 or less (blanks and control characters) at both ends.
// Readers trim with this rather than QString::trimmed, which knows other white space too.
QString TrimDiagramLine(const QString& aText);

// The text without the given characters at either end.
QString StripDiagramEnds(const QString& aText, QStringView aCharacters);

// Indentation weight of an untrimmed line, up to its first other character: a tab adds 2 and a
// blank 1; with aBoxDrawing, tree listings' box-drawing connectors (U+2500 to U+257F) add 1 each.
// Counted wide enough that no line length can overflow it.
qsizetype DiagramIndentWeight(const QString& aLine, bool aBoxDrawing = false);

// Splits "target : label" at the first colon into the trimmed target and the cleaned label;
// without a colon the target stays as it is and the label is empty.
void SplitDiagramLabel(QString& aTarget, QString& aLabel);

// Turns a label as written into display text: outer blanks and one pair of enclosing double
// quotes go, "<br/>", "<br>" and "\n" become CR LF, "&quot;" and then "&amp;" are decoded.
QString CleanDiagramLabel(const QString& aText);

// Cuts a text at CR LF, lone CR and lone LF. Empty lines are kept; entry i is line i + 1.
QStringList SplitDiagramLines(const QString& aText);

// Finds the relation arrow of a UML relation line ("<|--", "*--", "-->", "..", ...): the
// leftmost token, and the longest token at that place. An "o" counts as the aggregation end
// of "o--" or "--o" only where it stands apart from a name, so "Foo-->Bar" is "-->" rather
// than "o--". aPosition is 1-based; false, "" and 0 when the line holds no token.
bool FindUmlRelationToken(const QString& aLine, QString& aToken, int32_t& aPosition);

// A copy of the line in which the text between each pair of double quotes is blanked, so that
// a relation token inside a quoted multiplicity or name ("0..*", "a--b") is not taken for the
// relation; positions stay those of the line.
QString MaskDiagramQuotes(const QString& aLine);

// The end head written at the start of aText, right after the line of a relation token that
// has none of its own: "|>" or ">" (an arrow), "*" (a filled rhombus), or an "o" standing apart
// from a name (a rhombus). Empty when there is none.
QString UmlRelationHeadAt(QStringView aText);

// A compiled, optimised pattern as the readers use them: Perl-compatible syntax with Unicode
// properties, so \w and \s cover letters and blanks beyond ASCII. Readers keep the result in a
// function-local static so that each pattern is compiled once.
QRegularExpression DiagramRegex(const QString& aPattern, bool aIgnoreCase);

} // namespace kvt
