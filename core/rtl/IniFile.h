#pragma once

// INI files held in memory: the form of the language files. Text is UTF-8 (a byte-order mark is
// accepted when reading, none is written). Section and key names are matched without regard to
// case; a value is kept as written after the first "=", with only the blanks and control
// characters around it removed (Unicode spaces such as U+00A0 stay; no unquoting, no escapes). Lines starting with ";" are comments. Lines outside any section,
// lines without "=" and lines with an empty name are not name=value lines and are skipped.

#include "core/rtl/Exception.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace kvt {

// A file that could not be read or written.
class EIniFileError : public Exception {
public:
    using Exception::Exception;
};

class IniFile {
public:
    struct Entry {
        QString Name;
        QString Value;
    };

    IniFile() = default;

    // Reads a whole file; throws EIniFileError when it cannot be opened or read.
    static IniFile LoadFromFile(const QString& fileName);
    // Writes the whole file, replacing any earlier content; the old file stays intact when
    // writing fails (EIniFileError).
    void SaveToFile(const QString& fileName) const;

    // Replaces the content by the parsed text / gives the content as file text.
    void SetText(const QString& text);
    QString Text() const;

    void Clear() {
        fSections.clear();
        fSectionIndex.clear();
    }

    // Section names in the order of their first appearance, as first written.
    QStringList Sections() const;
    bool SectionExists(const QString& section) const { return FindSection(section) != nullptr; }

    // Every name=value line of a section, in file order. A name written twice in a file keeps
    // both lines here; ReadString and WriteString use the first.
    std::vector<Entry> ReadSectionValues(const QString& section) const;

    QString ReadString(const QString& section, const QString& name,
                       const QString& defaultValue = QString()) const;
    bool ValueExists(const QString& section, const QString& name) const;

    // Replaces the value of the first line of that name, or adds a line (and the section) at
    // the end.
    void WriteString(const QString& section, const QString& name, const QString& value);

private:
    struct Section {
        QString Name;
        std::vector<Entry> Entries;
        QHash<QString, size_t> First; // folded name -> its first line in Entries
    };

    const Section* FindSection(const QString& name) const;
    Section* FindSection(const QString& name);
    Section& AddSection(const QString& name);
    static void AddEntry(Section& section, const QString& name, const QString& value);
    static const Entry* FindEntry(const Section* section, const QString& name);

    // Names are looked up through hashes of their case-folded form, so that large files are
    // read and written in linear time.
    std::vector<Section> fSections;
    QHash<QString, size_t> fSectionIndex; // folded name -> position in fSections
};

} // namespace kvt
