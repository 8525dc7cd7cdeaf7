#include "core/rtl/StringList.h"

#include "core/rtl/TextFile.h"

namespace kvt {

QStringList SplitDelimited(QStringView line, QChar delimiter, QChar quote) {
    QStringList cells;
    const qsizetype n = line.size();
    if (n == 0) return cells;
    const bool quoting = !quote.isNull() && quote != delimiter;
    qsizetype i = 0;
    while (true) {
        if (quoting && i < n && line[i] == quote) {
            QString cell;
            ++i;
            while (i < n) {
                if (line[i] == quote) {
                    if (i + 1 < n && line[i + 1] == quote) {
                        cell += quote;
                        i += 2;
                        continue;
                    }
                    ++i; // closing quote
                    break;
                }
                cell += line[i++];
            }
            cells.append(cell);
            if (i >= n) break;
            // The quoted cell ends at its closing quote: what follows it up to the delimiter is
            // a cell of its own (it cannot begin with a quote, that would have been doubled).
            if (line[i] != delimiter) continue;
        } else {
            const qsizetype start = i;
            while (i < n && line[i] != delimiter)
                ++i;
            cells.append(line.sliced(start, i - start).toString());
            if (i >= n) break;
        }
        ++i; // the delimiter; a final one leaves an empty last cell
    }
    return cells;
}

QStringList SplitDelimitedRecords(QStringView text, QChar delimiter, QChar quote) {
    const bool quoting = !quote.isNull() && quote != delimiter;
    if (!quoting) return SplitLines(text);
    QStringList records;
    const qsizetype n = text.size();
    qsizetype start = 0;
    bool cellStart = true; // a quote opens a cell only as its first character
    bool quoted = false;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c != quote) continue;
            if (i + 1 < n && text[i + 1] == quote) {
                ++i;
                continue;
            }
            quoted = false;
            cellStart = false;
        } else if (c == delimiter) {
            cellStart = true;
        } else if (c == u'\r' || c == u'\n') {
            records.append(text.sliced(start, i - start).toString());
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            start = i + 1;
            cellStart = true;
        } else {
            quoted = cellStart && c == quote;
            cellStart = false;
        }
    }
    if (start < n) {
        // An unclosed quote would swallow every line after it.
        if (quoted)
            records.append(SplitLines(text.sliced(start)));
        else
            records.append(text.sliced(start).toString());
    }
    return records;
}

QString JoinDelimited(const QStringList& cells, QChar delimiter, QChar quote) {
    const bool quoting = !quote.isNull() && quote != delimiter;
    QString out;
    for (qsizetype k = 0; k < cells.size(); ++k) {
        if (k > 0) out += delimiter;
        const QString& cell = cells[k];
        const bool needs =
            quoting && (cell.contains(delimiter) || cell.contains(quote) || cell.contains(u'\r') ||
                        cell.contains(u'\n') || (cell.isEmpty() && cells.size() == 1));
        if (!needs) {
            out += cell;
            continue;
        }
        out += quote;
        for (const QChar c : cell) {
            if (c == quote) out += quote;
            out += c;
        }
        out += quote;
    }
    return out;
}

QString NameOf(QStringView entry) {
    const qsizetype eq = entry.indexOf(u'=');
    return eq < 0 ? QString() : entry.left(eq).toString();
}

QString ValueFromEntry(QStringView entry) {
    const qsizetype eq = entry.indexOf(u'=');
    return eq < 0 ? QString() : entry.sliced(eq + 1).toString();
}

qsizetype IndexOfName(const QStringList& list, QStringView name) {
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QStringView entry(list[i]);
        const qsizetype eq = entry.indexOf(u'=');
        // An entry without "=" has no name: it is never found, not even as "".
        if (eq >= 0 && entry.left(eq).compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

QString ValueOf(const QStringList& list, QStringView name) {
    const qsizetype i = IndexOfName(list, name);
    return i < 0 ? QString() : ValueFromEntry(list[i]);
}

void SetValueOf(QStringList& list, QStringView name, const QString& value) {
    const qsizetype i = IndexOfName(list, name);
    if (value.isEmpty()) {
        if (i >= 0) list.removeAt(i);
        return;
    }
    const QString entry = name.toString() + u'=' + value;
    if (i >= 0)
        list[i] = entry;
    else
        list.append(entry);
}

} // namespace kvt
