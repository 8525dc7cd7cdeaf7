#pragma once

// The rules of the JSON data dialog: which texts count as a JSON object, the indented form the
// memo shows and the compact form handed back. Parse errors never leave this file: an invalid
// text is an answer, not an exception.

#include <QString>

namespace kvt {

class TJsonDataModel {
public:
    // What OK does with the memo's text.
    enum TOkAnswer { okAccept, okCancel, okInvalid };

    // Not empty and, as a whole, one JSON object (a top-level array or scalar is not).
    static bool IsValid(const QString& aText);
    // The object indented, lines ending in CR LF; empty when the text is not valid.
    static QString Indented(const QString& aText);
    // The object without white space, keys in their order; empty when not valid.
    static QString Compact(const QString& aText);
    // An empty memo cancels, so the caller keeps its old text.
    static TOkAnswer Ok(const QString& aText);
    // The message of OK and Format for an invalid text.
    static QString InvalidMessage() { return QStringLiteral("JSON is not valid"); }
    // The message of OK and Format for the invalid text aText: well-formed JSON of another
    // kind (an array, a number) is refused for what it is.
    static QString InvalidMessage(const QString& aText);
};

} // namespace kvt
