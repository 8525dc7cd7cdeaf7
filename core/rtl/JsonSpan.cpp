#include "core/rtl/JsonSpan.h"

#include "core/rtl/Exception.h"

namespace kvt {

namespace {

// As the whole-text parser: deeper nesting is refused before a tree is built.
constexpr int kMaxSpanDepth = 1024;

// nlohmann reads UTF-16 units directly and converts them as it goes.
const char16_t* Utf16Units(QStringView text) {
    return text.utf16();
}

bool IsJsonBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

qsizetype SkipBlanks(QStringView text, qsizetype i) {
    while (i < text.size() && IsJsonBlank(text[i]))
        ++i;
    return i;
}

// The end of the value that starts at i of a well-formed text; raises EReadError for nesting
// deeper than the parser takes.
qsizetype ValueEnd(QStringView text, qsizetype i) {
    const qsizetype n = text.size();
    int depth = 0;
    bool inString = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (inString) {
            if (c == u'\\')
                ++i;
            else if (c == u'"') {
                inString = false;
                if (depth == 0) return i + 1;
            }
        } else if (c == u'"') {
            inString = true;
        } else if (c == u'[' || c == u'{') {
            if (++depth > kMaxSpanDepth)
                throw EReadError(QStringLiteral("Invalid JSON: nested deeper than %1 levels")
                                     .arg(kMaxSpanDepth));
        } else if (c == u']' || c == u'}') {
            if (depth == 0) return i; // the end of the container a scalar stands in
            if (--depth == 0) return i + 1;
        } else if (depth == 0 && (c == u',' || IsJsonBlank(c))) {
            return i;
        }
    }
    return n;
}

} // namespace

bool JsonAccepts(QStringView text) {
    const char16_t* p = Utf16Units(text);
    return TJson::accept(p, p + text.size());
}

TJson ParseJsonSpan(QStringView text, TJsonSpan span) {
    const QStringView part = text.sliced(span.Start, span.Length);
    ValueEnd(part, SkipBlanks(part, 0));
    const char16_t* p = Utf16Units(part);
    try {
        return TJson::parse(p, p + part.size());
    } catch (const TJson::exception& e) {
        throw EReadError(QStringLiteral("Invalid JSON: %1").arg(QString::fromUtf8(e.what())));
    }
}

std::vector<std::pair<QString, TJsonSpan>> JsonMembers(QStringView text) {
    std::vector<std::pair<QString, TJsonSpan>> members;
    qsizetype i = SkipBlanks(text, 0);
    if (i >= text.size() || text[i] != u'{') return members;
    i = SkipBlanks(text, i + 1);
    while (i < text.size() && text[i] == u'"') {
        const qsizetype keyEnd = ValueEnd(text, i);
        // The key through the parser, for its escapes.
        const QString key = FromUtf8(ParseJsonSpan(text, {i, keyEnd - i}).get<std::string>());
        i = SkipBlanks(text, keyEnd) + 1; // the colon
        const qsizetype start = SkipBlanks(text, i);
        const qsizetype end = ValueEnd(text, start);
        members.emplace_back(key, TJsonSpan{start, end - start});
        i = SkipBlanks(text, end);
        if (i < text.size() && text[i] == u',') i = SkipBlanks(text, i + 1);
    }
    return members;
}

std::vector<TJsonSpan> JsonElements(QStringView text, TJsonSpan array) {
    std::vector<TJsonSpan> elements;
    const qsizetype end = array.Start + array.Length;
    qsizetype i = array.Start;
    if (array.Length < 2 || text[i] != u'[') return elements;
    i = SkipBlanks(text, i + 1);
    while (i < end - 1 && text[i] != u']') {
        const qsizetype stop = ValueEnd(text, i);
        elements.push_back({i, stop - i});
        i = SkipBlanks(text, stop);
        if (i < end && text[i] == u',') i = SkipBlanks(text, i + 1);
    }
    return elements;
}

} // namespace kvt
