#include "core/foundation/RichText.h"

#include "core/rtl/Exception.h"

#include <QFile>
#include <QLocale>

namespace kvt {

namespace {

// Hexadecimal colour of a tag: six digits are RGB with alpha FF; one to eight digits are read
// as written (eight: alpha first). Anything else is no colour.
bool TagColor(const QString& value, TAlphaColor& color) {
    if (value.isEmpty() || value.size() > 8) return false;
    uint32_t v = 0;
    for (QChar ch : value) {
        const char16_t c = ch.unicode();
        int d;
        if (c >= u'0' && c <= u'9') d = c - u'0';
        else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
        else return false;
        v = (v << 4) | static_cast<uint32_t>(d);
    }
    color = value.size() == 6 ? (0xFF000000u | v) : v;
    return true;
}

// The number of UTF-16 units of the character that ends at index i (0-based): 2 for the low
// half of a surrogate pair, else 1.
qsizetype UnitsEndingAt(const QString& text, qsizetype i) {
    return (i > 0 && text[i].isLowSurrogate() && text[i - 1].isHighSurrogate()) ? 2 : 1;
}

// Removes the character at index i (0-based), both halves of a surrogate pair.
void RemoveCharAt(QString& text, qsizetype i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        text.remove(i, 2);
    } else {
        const qsizetype n = UnitsEndingAt(text, i);
        text.remove(i - (n - 1), n);
    }
}

} // namespace

void TRichTextFormat::Reset() {
    FontName = QStringLiteral("Arial");
    FontSize = 3000;
    FontColor = 0xFF000000u;
    BackColor = 0;
    Bold = Italic = Underline = Strikeout = false;
}

bool TRichTextFormat::Equals(const TRichTextFormat& A, const TRichTextFormat& B) {
    return A.FontName == B.FontName && A.FontSize == B.FontSize && A.FontColor == B.FontColor &&
           A.BackColor == B.BackColor && A.Bold == B.Bold && A.Italic == B.Italic &&
           A.Underline == B.Underline && A.Strikeout == B.Strikeout;
}

bool TRichTextParser::ExtractTag(const QString& Text, int32_t& Pos, QString& Name,
                                 QString& Value) {
    if (Pos < 1 || Pos > Text.size() || Text[Pos - 1] != u'<') return false;
    const qsizetype n = Text.size();
    qsizetype i = Pos; // 0-based index after "<"
    const bool closing = i < n && Text[i] == u'/';
    if (closing) ++i;
    const qsizetype nameStart = i;
    while (i < n && Text[i] != u':' && Text[i] != u'>')
        ++i;
    Name = Text.mid(nameStart, i - nameStart).toUpper();
    if (closing) Name.prepend(u'/');
    Value.clear();
    if (i < n && Text[i] == u':') {
        const qsizetype valueStart = ++i;
        while (i < n && Text[i] != u'>')
            ++i;
        Value = Text.mid(valueStart, i - valueStart);
    }
    if (i < n) ++i; // the ">"
    Pos = static_cast<int32_t>(i + 1);
    return true;
}

int32_t TRichTextParser::FindOrAddFormat(std::vector<TRichTextFormat>& Formats,
                                         const TRichTextFormat& Format) {
    for (std::size_t k = 0; k < Formats.size(); ++k)
        if (TRichTextFormat::Equals(Formats[k], Format)) return static_cast<int32_t>(k);
    Formats.push_back(Format);
    return static_cast<int32_t>(Formats.size() - 1);
}

TRichTextParseResult TRichTextParser::Parse(const QString& Text,
                                            const TRichTextFormat& DefaultFormat,
                                            TKVTHorzAlign DefaultAlign) {
    TRichTextParseResult result;
    if (Text.isEmpty()) return result;
    TRichTextFormat current = DefaultFormat;
    TKVTHorzAlign align = DefaultAlign;
    std::vector<TRichTextFormat> stack;
    QString pending;

    auto segment = [&](QString text, bool lineBreak) {
        TRichTextParsedSegment s;
        s.Text = std::move(text);
        s.FormatIdx = FindOrAddFormat(result.Formats, current);
        s.IsLineBreak = lineBreak;
        s.HorzAlign = align;
        result.ParsedSegments.push_back(std::move(s));
    };
    auto flush = [&] {
        if (pending.isEmpty()) return;
        segment(std::move(pending), false);
        pending.clear();
    };
    auto push = [&] { stack.push_back(current); };

    int32_t pos = 1;
    const int32_t n = static_cast<int32_t>(Text.size());
    while (pos <= n) {
        const QChar c = Text[pos - 1];
        if (c == u'\r' || c == u'\n') {
            // A CR LF or LF CR pair is one break, and breaks come from the BR tag only.
            ++pos;
            continue;
        }
        if (c != u'<') {
            pending += c;
            ++pos;
            continue;
        }
        flush();
        QString name, value;
        ExtractTag(Text, pos, name, value);
        if (name == u"B" || name == u"I" || name == u"U" || name == u"S") {
            push();
            (name == u"B"   ? current.Bold
             : name == u"I" ? current.Italic
             : name == u"U" ? current.Underline
                            : current.Strikeout) = true;
        } else if (name == u"FN") {
            push();
            current.FontName = value;
        } else if (name == u"FS") {
            push();
            bool ok = false;
            const int v = value.toInt(&ok);
            if (ok) current.FontSize = v;
        } else if (name == u"FC") {
            push();
            TagColor(value, current.FontColor);
        } else if (name == u"BC") {
            push();
            TagColor(value, current.BackColor);
        } else if (name == u"/B" || name == u"/I" || name == u"/U" || name == u"/S" ||
                   name == u"/FN" || name == u"/FS" || name == u"/FC" || name == u"/BC") {
            if (!stack.empty()) {
                current = std::move(stack.back());
                stack.pop_back();
            }
        } else if (name == u"L") {
            align = haLeft;
        } else if (name == u"C") {
            align = haCenter;
        } else if (name == u"R") {
            align = haRight;
        } else if (name == u"/L" || name == u"/C" || name == u"/R") {
            align = DefaultAlign;
        } else if (name == u"BR") {
            segment(QString(), true);
        }
    }
    flush();
    return result;
}

void TXTUtils::DeleteLastChar(QString& Text) {
    if (Text.isEmpty()) return;
    Text.chop(UnitsEndingAt(Text, Text.size() - 1));
}

void TXTUtils::DeleteLastChar(QString& Text, QChar C) {
    if (Text.isEmpty() || Text.back() != C) return;
    Text.chop(UnitsEndingAt(Text, Text.size() - 1));
}

bool TXTUtils::DeleteCharPos(QString& Text, int32_t Pos, TKVTInputType InputType,
                             const TFormatSettings& Settings) {
    const QChar D = Settings.DecimalSeparator;
    const qsizetype n = Text.size();
    if (n == 0) return false;
    if (InputType == intFloat && Pos > 0 && Pos <= n && Text[Pos - 1] == D) return true;
    if (Pos >= n) {
        DeleteLastChar(Text);
        return true;
    }
    if (Pos <= 0) return false;
    if (InputType == intFloat && n >= 2 && Text[1] == D && Pos == 1) {
        Text[0] = u'0';
        return true;
    }
    RemoveCharAt(Text, Pos - 1);
    return true;
}

bool TXTUtils::DeleteCharPos(QString& Text, int32_t Pos, TKVTInputType InputType) {
    return DeleteCharPos(Text, Pos, InputType, TFormatSettings::FromLocale(QLocale()));
}

bool TXTUtils::UTF8FileBOM(const QString& FileName) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("Cannot open file \"%1\": %2")
                             .arg(FileName, file.errorString()));
    const QByteArray head = file.read(3);
    return head.size() == 3 && static_cast<uint8_t>(head[0]) == 0xEF &&
           static_cast<uint8_t>(head[1]) == 0xBB && static_cast<uint8_t>(head[2]) == 0xBF;
}

bool ValidInputKey(const QString& Text, QChar Key, int32_t CaretPos) {
    if (Key != u'-' || !Text.startsWith(u'@')) return false;
    const qsizetype P = Text.indexOf(u',') + 1; // 1-based, 0 when there is none
    if (Text.size() >= 2 && Text[1] == u'-' && (CaretPos < P || P == 0)) return false;
    if (CaretPos > 0 && Text.size() > P && Text[P] == u'-') return false;
    return true;
}

} // namespace kvt
