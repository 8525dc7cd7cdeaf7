#pragma once

// The concrete document of this package: the one both front ends derive and the headless one
// of the demo, the MCP server and the tests. It creates this package's item classes, reads and
// writes them, prepares the print merge with preview clones, draws the background picture and
// runs the document's dialogs through an interface the front end installs.

#include "core/document/face/Document.h"
#include "draw/canvas/PaperProfile.h"
#include "draw/document/DocumentDialogs.h"
#include "draw/document/Jobs.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <span>

class QIODevice;

namespace kvt {

class TVLRDraw;
class TVLRCanvas;

class TVLRShared : public TVLRBaseLabel {
public:
    explicit TVLRShared(QObject* AOwner = nullptr);
    ~TVLRShared() override;

    // --- Item factory: this package's class of each kind, on layer 1 with the active layer's
    // defaults (SharedSlots.cpp). The kinds defined by their points alone go the document's
    // common road (FrontEndOperations.h); these need arguments or classes of their own. ---
    TVLRBaseItem* AddBaseRichText(int64_t x1, int64_t y1, int64_t x2, int64_t y2) override;
    TVLRBaseItem* AddBaseArc(int64_t cx, int64_t cy, int64_t r, float aStart, float aEnd) override;
    TVLRBaseItem* AddBaseArc(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                             int64_t y3) override;
    TVLRBaseItem* AddBasePackage(int64_t x, int64_t y, int64_t w, int64_t h) override;
    TVLRBaseItem* AddBaseSector(int64_t cx, int64_t cy, int64_t r, float aStart,
                                float aGap) override;
    TVLRBaseItem* AddBaseSector2P(int64_t x1, int64_t y1, int64_t x2, int64_t y2, float aStart,
                                  float aGap) override;
    TVLRBaseItem* AddBaseSector3P(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                  int64_t y3, float aStart, float aGap) override;
    TVLRBaseItem* AddBaseBarcode(int64_t x, int64_t y, const QByteArray& aCode,
                                 TKVTBarType aBarType) override;
    TVLRBaseItem* AddBasePDF417(int64_t x, int64_t y, const QByteArray& aCode) override;
    TVLRBaseItem* AddBaseDataMatrix(int64_t x, int64_t y, const QByteArray& aCode) override;
    TVLRBaseItem* AddBaseQRCode(int64_t x, int64_t y, const QString& aCode) override;
    TVLRBaseItem* AddBaseFlow(int64_t x, int64_t y, int64_t w, int64_t h,
                              TKVTFlowType aFlowType) override;
    TVLRBaseItem* AddBaseLink(int32_t aFromID, int32_t aToID, int16_t aFromPos, int16_t aToPos,
                              TKVLinkType aLinkType) override;
    TVLRBaseItem* AddBasePolyLink(int32_t aFromID, int32_t aToID, int16_t aFromPos, int16_t aToPos,
                                  TKVLinkType aLinkType, std::span<const int64_t> aCoords) override;
    TVLRBaseItem* AddBaseSymbol(int64_t x, int64_t y) override;
    TVLRBaseItem* AddBaseDim(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                             int64_t y3) override;
    TVLRBaseItem* AddBaseDimAngle(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3,
                                  int64_t y3, int64_t x4, int64_t y4, int64_t x5,
                                  int64_t y5) override;
    TVLRBaseItem* AddBaseDimRadial1(int64_t cx, int64_t cy, int64_t r, float aAngle) override;
    TVLRBaseItem* AddBaseDimRadial2(int64_t cx, int64_t cy, int64_t r, float aAngle) override;
    TVLRBaseItem* AddBaseDimDiameter1(int64_t cx, int64_t cy, int64_t r, float aAngle) override;
    TVLRBaseItem* AddBaseDimDiameter2(int64_t cx, int64_t cy, int64_t r, float aAngle) override;
    // The link between two items given by their IDs, or nullptr.
    TVLRBaseItem* AddLink(const QString& aFromID, const QString& aToID, int16_t aFromPos,
                          int16_t aToPos, TKVLinkType aLinkType);

    // An image item: with aMap the map dialog composes its picture, with a file name that
    // file, else the picture chosen in the open dialog. nullptr when a dialog was cancelled or
    // no dialogs are installed.
    TVLRBaseItem* AddBaseImage(int64_t x, int64_t y, int64_t w, int64_t h, bool aMap,
                               const QString& aFileName) override;

    // --- Resolution ---
    void SetDPI(int32_t X, int32_t Y) {
        fDPIX = X;
        fDPIY = Y;
    }
    int32_t DPIX() const { return fDPIX; }
    int32_t DPIY() const { return fDPIY; }

    // --- Container (Shared.cpp) ---
    TVLRBaseItem* CreateElementFromStream(QIODevice* aStream) override;
    // The core's paste, recorded as one undo step of creations.
    void PasteSelection() override;
    std::unique_ptr<TVLRBaseLibrary> NewLibrary() override;
    std::unique_ptr<TVLRBaseLibSymbol> NewLibSymbol() override;

    // --- Print merge (Shared.cpp) ---
    // The core's preparation, then AskRunValues.
    void CheckPrintData() override;
    // The part of the preparation that asks the user: the lists and questions the printed
    // items are bound to, on this thread; the clones of the run before go. A job asks them
    // once the run is counted and its sheet is not refused.
    void AskRunValues();
    void GetListValues() override;
    void GetAskValues() override;
    // Makes the stored printer the one the next Print uses: the stored printer name when one
    // is stored and installed, else the stored index; otherwise nothing changes.
    void ResetPrinter() override;
    // The printer ResetPrinter chose; empty until it chose one.
    const QString& CurrentPrinter() const { return fCurrentPrinter; }
    // What the print and export jobs of this document do their front end's way.
    const TVLRPaperProfile& PaperProfile() const { return fPaperProfile; }
    void SetPaperProfile(const TVLRPaperProfile& aProfile) { fPaperProfile = aProfile; }
    // The row of aPrinters that aName (when not empty), else aIndex, names; -1 for none.
    static int32_t ResolvePrinter(const QStringList& aPrinters, const QString& aName,
                                  int32_t aIndex);
    // Start a print or export job (Jobs.h) and return at once; the document keeps the job
    // until it has ended and a later one starts, or the document goes (which cancels it).
    void Print() override;
    // Print with what the user chose at print time: printer, copies, pages.
    void PrintWith(const TVLRPrintOptions& aOptions);
    void ExportDoc(TKVTExport aKind, const QString& aFileName, int32_t aPage, float aScale,
                   int16_t aQuality, bool aCheckData, bool aTransparent, bool aFit) override;
    // The job the last Print or ExportDoc started; nullptr before the first.
    TVLRJob* LastJob() const { return fJobs.empty() ? nullptr : fJobs.back().get(); }

    // --- Background picture (SharedBack.cpp) ---
    // Draws the background layer's picture on aDraw's screen canvas inside the label less the
    // layer's margins; True when a picture was drawn.
    bool DrawBackImage(TVLRDraw& aDraw);
    // The same on paper, at the label's printer offset.
    void PrintBackImage(TVLRDraw& aDraw);
    // The decoded background picture and how often it was decoded.
    const QImage& BackImage() const { return fBackImage; }
    int32_t BackImageDecodes() const { return fBackDecodes; }
    // Background files are read only from inside ImageFolder unless absolute names are allowed.
    bool AllowAbsoluteImages() const { return fAllowAbsoluteImages; }
    void SetAllowAbsoluteImages(bool aValue) { fAllowAbsoluteImages = aValue; }
    // The existing file that aName denotes for the background, or empty when there is none or
    // it lies outside ImageFolder.
    QString BackImageFile(const QString& aName) const;

    // --- Dialogs (SharedDialogs.cpp) ---
    // Installs the front end's dialogs (nullptr: none; then nothing is shown or changed).
    void SetDialogs(std::unique_ptr<IVLRDocumentDialogs> aDialogs) {
        fDialogs = std::move(aDialogs);
    }
    IVLRDocumentDialogs* Dialogs() const { return fDialogs.get(); }
    void EditProperties();
    void EditLayers();
    void EditDimStyles();
    void Preview();
    void AddSymbolDef();
    void EditSymbolDef();
    // The text the symbol definition dialog starts from: version 1 and a fresh GUID.
    static QString NewSymbolDefText();
    // The filter of the picture-open dialog.
    static const QString& PictureFilter();

    // --- Events ---
    TKVTGetListValues OnGetListValues;
    TNotifyEvent OnComposeImage;

protected:
    // Keeps aJob as the last job, dropping those that have ended.
    void KeepJob(std::unique_ptr<TVLRJob> aJob);

private:
    // The process-wide factory start-up: resolution and the diagram loader (SharedSlots.cpp).
    void InstallDiagramLoading();
    // The image item of the factory from a picture file (SharedSlots.cpp).
    TVLRBaseItem* FactoryImage(int64_t x, int64_t y, int64_t w, int64_t h,
                               const QString& aFileName);
    // Decodes the background picture again when asked to or when none is held.
    void ReadBackImage(TVLRLayer& aLayer, bool aEmbed);

    int32_t fDPIX = 0;
    int32_t fDPIY = 0;
    QImage fBackImage;
    int32_t fBackDecodes = 0;
    bool fAllowAbsoluteImages = false;
    QString fCurrentPrinter;
    TVLRPaperProfile fPaperProfile;
    std::unique_ptr<IVLRDocumentDialogs> fDialogs;
    std::vector<std::unique_ptr<TVLRJob>> fJobs;
};

} // namespace kvt
