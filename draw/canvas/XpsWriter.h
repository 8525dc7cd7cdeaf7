#pragma once

// XPS output of exported pages, a format Qt does not write: each page is a paint device whose
// QPainter calls become FixedPage markup (paths with fills and strokes, PNG image parts, text as
// Glyphs of embedded font parts), stored in an open-packaging zip as the pages end.

#include <QSizeF>
#include <memory>
#include <vector>

class QIODevice;
class QPaintDevice;

namespace kvt {

class TXpsPageDevice;
struct TXpsResources;
class TZipWriter;

class TXpsDocument {
public:
    explicit TXpsDocument(QIODevice* aDevice); // not owned; must stay open until Finish
    ~TXpsDocument();
    TXpsDocument(const TXpsDocument&) = delete;
    TXpsDocument& operator=(const TXpsDocument&) = delete;

    // Begins a page of aSizeMm (width x height in millimetres) whose paint device draws at
    // aDpi device units per inch (300 for the export job). Ends a page still open. The device
    // belongs to the document and lives as long as it; end its painter before the next page.
    QPaintDevice* BeginPage(QSizeF aSizeMm, int aDpi = 300);
    void EndPage();
    // Writes the package (content types, rels, FixedDocumentSequence, FixedDocument, pages,
    // resources). Throws kvt::Exception with a clear message on failure.
    void Finish();

private:
    struct TPageEntry {
        double width = 0; // 1/96 inch
        double height = 0;
    };

    void CheckUsable() const;

    std::unique_ptr<TZipWriter> fZip;
    std::unique_ptr<TXpsResources> fImages;
    std::vector<std::unique_ptr<TXpsPageDevice>> fDevices;
    std::vector<TPageEntry> fPages;
    TXpsPageDevice* fOpen = nullptr;
    bool fFinished = false;
    bool fFailed = false;
};

} // namespace kvt
