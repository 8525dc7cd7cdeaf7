#include "core/rtl/IniFile.h"

#include "core/rtl/TrimBlanks.h"

#include <QFile>
#include <QSaveFile>
#include <QStringView>

namespace kvt {

namespace {

// Section and key names match without regard to case.
QString Fold(const QString& name) {
    return name.toCaseFolded();
}

} // namespace

IniFile IniFile::LoadFromFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EIniFileError(
            QStringLiteral("Cannot open file \"%1\": %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EIniFileError(
            QStringLiteral("Cannot read file \"%1\": %2").arg(fileName, file.errorString()));
    IniFile ini;
    ini.SetText(QString::fromUtf8(bytes));
    return ini;
}

void IniFile::SaveToFile(const QString& fileName) const {
    // QSaveFile writes to a temporary file and renames it over the old one only on success.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EIniFileError(
            QStringLiteral("Cannot create file \"%1\": %2").arg(fileName, file.errorString()));
    const QByteArray bytes = Text().toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw EIniFileError(
            QStringLiteral("Cannot write file \"%1\": %2").arg(fileName, file.errorString()));
}

void IniFile::SetText(const QString& text) {
    Clear();
    QStringView rest(text);
    if (rest.startsWith(QChar(0xFEFF))) rest = rest.mid(1);

    Section* current = nullptr;
    while (!rest.isEmpty()) {
        qsizetype eol = 0;
        while (eol < rest.size() && rest[eol] != u'\n' && rest[eol] != u'\r')
            ++eol;
        const QStringView line = TrimBlanks(rest.left(eol));
        if (eol < rest.size() && rest[eol] == u'\r' && eol + 1 < rest.size() &&
            rest[eol + 1] == u'\n')
            ++eol;
        rest = eol < rest.size() ? rest.mid(eol + 1) : QStringView();

        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = TrimBlanks(line.mid(1, line.size() - 2)).toString();
            current = FindSection(name);
            if (!current) current = &AddSection(name);
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!current || eq < 0) continue;
        const QStringView name = TrimBlanks(line.left(eq));
        if (name.isEmpty()) continue;
        AddEntry(*current, name.toString(), TrimBlanks(line.mid(eq + 1)).toString());
    }
}

QString IniFile::Text() const {
    QString out;
    for (const Section& s : fSections) {
        out += u'[';
        out += s.Name;
        out += u"]\n";
        for (const Entry& e : s.Entries) {
            out += e.Name;
            out += u'=';
            out += e.Value;
            out += u'\n';
        }
        out += u'\n';
    }
    return out;
}

QStringList IniFile::Sections() const {
    QStringList names;
    names.reserve(static_cast<qsizetype>(fSections.size()));
    for (const Section& s : fSections)
        names.append(s.Name);
    return names;
}

std::vector<IniFile::Entry> IniFile::ReadSectionValues(const QString& section) const {
    const Section* s = FindSection(section);
    return s ? s->Entries : std::vector<Entry>();
}

QString IniFile::ReadString(const QString& section, const QString& name,
                            const QString& defaultValue) const {
    const Entry* e = FindEntry(FindSection(section), name);
    return e ? e->Value : defaultValue;
}

bool IniFile::ValueExists(const QString& section, const QString& name) const {
    return FindEntry(FindSection(section), name) != nullptr;
}

void IniFile::WriteString(const QString& section, const QString& name, const QString& value) {
    Section* s = FindSection(section);
    if (!s) s = &AddSection(section);
    const auto it = s->First.constFind(Fold(name));
    if (it != s->First.cend())
        s->Entries[*it].Value = value;
    else
        AddEntry(*s, name, value);
}

const IniFile::Section* IniFile::FindSection(const QString& name) const {
    const auto it = fSectionIndex.constFind(Fold(name));
    return it != fSectionIndex.cend() ? &fSections[*it] : nullptr;
}

IniFile::Section* IniFile::FindSection(const QString& name) {
    return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

IniFile::Section& IniFile::AddSection(const QString& name) {
    fSectionIndex.insert(Fold(name), fSections.size());
    fSections.push_back({name, {}, {}});
    return fSections.back();
}

void IniFile::AddEntry(Section& section, const QString& name, const QString& value) {
    // A name written again keeps its first line as the one lookups find.
    const QString key = Fold(name);
    if (!section.First.contains(key)) section.First.insert(key, section.Entries.size());
    section.Entries.push_back({name, value});
}

const IniFile::Entry* IniFile::FindEntry(const Section* section, const QString& name) {
    if (!section) return nullptr;
    const auto it = section->First.constFind(Fold(name));
    return it != section->First.cend() ? &section->Entries[*it] : nullptr;
}

} // namespace kvt
