#pragma once

// The memo dialog's text: edited with line feeds only, handed back with the line breaks of the
// text it was given, so that an unchanged text compares equal to the value it came from.

#include <QString>

namespace kvt {

class TMemModel {
public:
    // Takes aText and notes its line break: CR LF, else CR, else LF.
    void Ini(const QString& aText);
    // The text with line feeds, as an editor shows it.
    const QString& Plain() const { return fPlain; }
    void SetPlain(const QString& aPlain) { fPlain = aPlain; }
    // The edited text with the line breaks of the text given to Ini.
    QString Text() const;

private:
    QString fPlain;
    QString fLineBreak = QStringLiteral("\n");
};

} // namespace kvt
