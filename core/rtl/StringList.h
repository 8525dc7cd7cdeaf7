#pragma once

// String-list rules of the data sources: one line of delimited text split into cells with a
// strict delimiter and an optional quote character, and name=value entries.

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace kvt {

// Only the delimiter separates; blanks belong to the cells. A cell that begins with `quote`
// runs to the next lone quote character: inside it a doubled quote stands for one and the
// delimiter is an ordinary character; the quotes are removed. The cell ends at its closing
// quote: text between it and the next delimiter is the next cell ("ab"cd,ef gives ab, cd and
// ef). An unclosed quote runs to the end.
// A line that ends with the delimiter has an empty last cell; an empty line has no cells.
// A null `quote` (QChar()) means no quoting.
QStringList SplitDelimited(QStringView line, QChar delimiter, QChar quote);

// The records of delimited text: as SplitLines (a record ends at CR, LF or CR LF; a final
// line break adds no empty record), except that a line break inside a quoted cell belongs to
// the cell, as spreadsheets write multi-line cells. A quote still open at the end of the text
// spans nothing: from its record on the text is split at every line break.
QStringList SplitDelimitedRecords(QStringView text, QChar delimiter, QChar quote);

// The inverse: cells holding the delimiter, the quote, a line break, or beginning with the
// quote are quoted with inner quotes doubled. Without a quote character cells are joined as
// they are.
QString JoinDelimited(const QStringList& cells, QChar delimiter, QChar quote);

// name=value entries; names compare without regard to case. An entry without "=" has an empty
// name and an empty value, and no name finds it.
QString NameOf(QStringView entry);
QString ValueFromEntry(QStringView entry);
// 0-based index of the first entry with that name, -1 when there is none.
qsizetype IndexOfName(const QStringList& list, QStringView name);
// The value of the first entry with that name; empty when there is none.
QString ValueOf(const QStringList& list, QStringView name);
// Replaces the value of the first entry with that name or appends "name=value"; an empty value
// removes the entry.
void SetValueOf(QStringList& list, QStringView name, const QString& value);

} // namespace kvt
