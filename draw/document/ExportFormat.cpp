#include "draw/document/ExportFormat.h"

#include "core/rtl/Exception.h"
#include "draw/document/ExportWriters.h"

#include <QFileInfo>
#include <algorithm>
#include <string_view>
#include <vector>

namespace kvt {

namespace {

using enum TVLRExportRule;

// The words a row is found by.
struct TFormatWords {
    std::optional<TKVTExport> Kind;
    const char* Name;
    const char* Caption;
    const char* Suffix;
    const char* Filter;
    const char* Alias;
};

// A built-in row takes its rule from its writer's kind and sets that writer alone; the writer
// is a function, never null. So the table cannot give a row a writer its rule does not use,
// and the check below need not compare a function's address with null, which a compiler that
// keeps null-pointer checks (as under the undefined-behaviour sanitizer) cannot do at compile
// time.
constexpr TVLRExportFormat MakeRow(const TFormatWords& aWords, TVLRExportRule aRule, bool aWholeRun,
                                   const TVLRExportWriter& aWriter) {
    return {aWords.Kind,  aWords.Name, aWords.Caption, aWords.Suffix, aWords.Filter,
            aWords.Alias, aRule,       aWholeRun,      aWriter};
}
constexpr TVLRExportFormat RowOf(const TFormatWords& aWords, bool aWholeRun,
                                 void (&aWriter)(TVLRJobFile&, const TVLRExportPage&)) {
    return MakeRow(aWords, Pages, aWholeRun, {.Page = &aWriter});
}
constexpr TVLRExportFormat RowOf(const TFormatWords& aWords,
                                 void (&aWriter)(TVLRJobFile&, QImage, const TVLRExportOptions&)) {
    return MakeRow(aWords, Picture, false, {.Picture = &aWriter});
}
constexpr TVLRExportFormat RowOf(const TFormatWords& aWords,
                                 void (&aWriter)(TVLRBaseLabel&, const QString&)) {
    return MakeRow(aWords, Drawing, false, {.Drawing = &aWriter});
}

// The page formats in the MCP tool's order, which its schema and its refusal text publish,
// then the drawing's own formats.
// clang-format off
constexpr TVLRExportFormat kBuiltIn[] = {
    RowOf({exPDF, "pdf", "PDF", "pdf", "PDF Files (*.pdf)", nullptr}, true, WritePdfPage),
    RowOf({exPNG, "png", "PNG", "png", "PNG images (*.png)", nullptr}, WritePngPicture),
    RowOf({exBMP, "bmp", "BMP", "bmp", "BMP images (*.bmp)", nullptr}, WriteBmpPicture),
    RowOf({exGIF, "gif", "GIF", "gif", "GIF images (*.gif)", nullptr}, WriteGifPicture),
    RowOf({exJPEG, "jpeg", "JPEG", "jpeg", "JPEG images (*.jpeg *.jpg)", "jpg"}, WriteJpegPicture),
    RowOf({exXPS, "xps", "XPS", "xps", "XPS Documents (*.xps)", nullptr}, false, WriteXpsPage),
    RowOf({std::nullopt, "svg", "SVG", "svg", "SVG (*.svg)", nullptr}, WriteSvgDrawing),
};
// clang-format on

constexpr char Lower(char aC) {
    return aC >= 'A' && aC <= 'Z' ? static_cast<char>(aC - 'A' + 'a') : aC;
}

// Words compare as the look-ups do, letter case ignored.
constexpr bool SameWord(const char* aA, const char* aB) {
    if (!aA || !aB) return false;
    const std::string_view a(aA), b(aB);
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

// Only a page or picture format has a kind, and only a page format writes a whole run.
constexpr bool RuleFits(const TVLRExportFormat& aRow) {
    switch (aRow.Rule) {
    case Pages: return aRow.Kind.has_value();
    case Picture: return aRow.Kind.has_value() && !aRow.WholeRun;
    case Drawing: return !aRow.Kind && !aRow.WholeRun;
    }
    return false;
}

// A row's writer is the one its rule uses, and its rule fits it. For a row added at run time.
bool WriterFits(const TVLRExportFormat& aRow) {
    const bool page = aRow.Writer.Page != nullptr;
    const bool picture = aRow.Writer.Picture != nullptr;
    const bool drawing = aRow.Writer.Drawing != nullptr;
    const bool one = aRow.Rule == Pages     ? page && !picture && !drawing
                     : aRow.Rule == Picture ? picture && !page && !drawing
                                            : drawing && !page && !picture;
    return one && RuleFits(aRow);
}

// Two rows that a kind or a word would both name.
constexpr bool Clash(const TVLRExportFormat& aA, const TVLRExportFormat& aB) {
    if (aA.Kind && aB.Kind && *aA.Kind == *aB.Kind) return true;
    for (const char* a : {aA.Name, aA.Suffix, aA.Alias})
        for (const char* b : {aB.Name, aB.Suffix, aB.Alias})
            if (SameWord(a, b)) return true;
    return false;
}

// Every kind has exactly one row, every row's rule fits its kind, no word names two rows, and
// the page formats come before the drawing formats (the page rows are listed as one run).
constexpr bool Complete(std::span<const TVLRExportFormat> aRows) {
    for (int kind = 0; kind <= kLastExportKind; ++kind)
        if (std::count_if(aRows.begin(), aRows.end(), [kind](const TVLRExportFormat& r) {
                return r.Kind && *r.Kind == kind;
            }) != 1)
            return false;
    for (size_t i = 0; i < aRows.size(); ++i) {
        if (!RuleFits(aRows[i])) return false;
        if (i > 0 && aRows[i].Kind && !aRows[i - 1].Kind) return false;
        for (size_t j = i + 1; j < aRows.size(); ++j)
            if (Clash(aRows[i], aRows[j])) return false;
    }
    return true;
}

static_assert(Complete(kBuiltIn), "the export-format table misses a kind or holds a wrong row");

// The built-in rows and those added since, the page formats first.
std::vector<TVLRExportFormat>& Rows() {
    static std::vector<TVLRExportFormat> rows(std::begin(kBuiltIn), std::end(kBuiltIn));
    return rows;
}

size_t PageRowCount() {
    const std::vector<TVLRExportFormat>& rows = Rows();
    return static_cast<size_t>(std::count_if(rows.begin(), rows.end(),
                                             [](const TVLRExportFormat& r) { return !!r.Kind; }));
}

bool Names(const TVLRExportFormat& aRow, const QString& aWord) {
    for (const char* word : {aRow.Name, aRow.Suffix, aRow.Alias})
        if (word && aWord.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

std::span<const TVLRExportFormat> ExportFormats(TVLRExportRows aRows) {
    const std::span<const TVLRExportFormat> all = Rows();
    return aRows == TVLRExportRows::All ? all : all.first(PageRowCount());
}

const TVLRExportFormat* FindExportFormat(int aKind) {
    for (const TVLRExportFormat& f : ExportFormats())
        if (static_cast<int>(*f.Kind) == aKind) return &f;
    return nullptr;
}

const TVLRExportFormat& ExportFormatOf(TKVTExport aKind) {
    if (const TVLRExportFormat* f = FindExportFormat(aKind)) return *f;
    throw Exception(QStringLiteral("Unknown export kind %1").arg(static_cast<int>(aKind)));
}

const TVLRExportFormat* ExportFormatNamed(const QString& aWord, TVLRExportRows aRows) {
    if (aWord.isEmpty()) return nullptr;
    for (const TVLRExportFormat& f : ExportFormats(aRows))
        if (Names(f, aWord)) return &f;
    return nullptr;
}

const TVLRExportFormat* ExportFormatOfFile(const QString& aFileName, TVLRExportRows aRows) {
    const QString suffix = QFileInfo(aFileName).suffix();
    return suffix.isEmpty() ? nullptr : ExportFormatNamed(suffix, aRows);
}

QStringList ExportFormatNames(TVLRExportRows aRows) {
    QStringList names;
    for (const TVLRExportFormat& f : ExportFormats(aRows))
        names << QLatin1String(f.Name);
    return names;
}

float ExportFileScale(const TVLRExportFormat& aFormat) {
    return aFormat.Rule == TVLRExportRule::Picture ? 300.0f / 96.0f : 1.0f;
}

TVLRExportFormatEntry::TVLRExportFormatEntry(const TVLRExportFormat& aFormat)
    : fName(QLatin1String(aFormat.Name)) {
    if (!aFormat.Name || !aFormat.Caption || !aFormat.Suffix || !aFormat.Filter ||
        !WriterFits(aFormat))
        throw Exception(
            QStringLiteral("The export format \"%1\" has no writer for its rule").arg(fName));
    std::vector<TVLRExportFormat>& rows = Rows();
    for (const TVLRExportFormat& r : rows)
        if (Clash(r, aFormat))
            throw Exception(
                QStringLiteral("The export format \"%1\" takes the kind or a word of \"%2\"")
                    .arg(fName, QLatin1String(r.Name)));
    // A page format joins the page formats' run.
    rows.insert(aFormat.Kind ? rows.begin() + static_cast<std::ptrdiff_t>(PageRowCount())
                             : rows.end(),
                aFormat);
}

TVLRExportFormatEntry::~TVLRExportFormatEntry() {
    std::erase_if(Rows(),
                  [this](const TVLRExportFormat& r) { return fName == QLatin1String(r.Name); });
}

} // namespace kvt
