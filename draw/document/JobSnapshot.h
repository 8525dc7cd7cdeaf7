#pragma once

// The document as a job found it. Taken on the document's thread: the binary record of the
// document and what the record does not carry (folders, the answers to the print-time lists
// and questions, the print layout, the data bindings with a copy of each bound
// dataset that opens on another thread). Opened on the worker into a document of its own, so
// the user may edit, move or delete items while the job renders.

#include "core/foundation/Types.h"
#include "core/rtl/Format.h"
#include "draw/canvas/PaperProfile.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace kvt {

class TDataSet;
class TVLRBasePrintInfo;
class TVLRData;
class TVLRShared;

// Raises Exception, with the reason, when a print or export would refuse the document's merge:
// a linked source without records, or without a field an item is bound to. With aPrepared the
// run is prepared (CheckPrintData) and its record count is the source's; else a copy of the
// source counts them, so that the document's own run state stays as it is.
void CheckMergeData(TVLRShared& aDoc, bool aPrepared = false);
// The job's own preparation of its records, on the job's copy of the document: the merge
// prepared (CheckPrintData) and held to CheckMergeData. Every print and export passes it,
// whatever its caller prepared on the live document, so the data rules are the same on every
// road.
void PrepareJobRecords(TVLRShared& aCopy);
// Why a print or export refuses the document's sheet once its run is prepared
// (CheckPrintData): a label the run would place leaves the paper
// (core/document/settings/SheetFit.h). A one-sheet run only places the labels from the first one to
// print onward. Empty when the labels fit.
QString SheetRefusal(TVLRShared& aDoc);
// Why a print or export refuses the document's prepared run, as a text: its sheet, then its
// merge. Empty when a job may run. The preview asks it too, so that it never shows a run the
// jobs would refuse.
QString MergeRefusal(TVLRShared& aDoc);

class TVLRJobSnapshot {
public:
    // Raises Exception when the selected merge source is a dataset (or has a detail) that
    // cannot be read from another thread.
    explicit TVLRJobSnapshot(TVLRShared& aDoc);
    // Closes the dataset copies still open: call Close on the worker first.
    ~TVLRJobSnapshot();
    TVLRJobSnapshot(const TVLRJobSnapshot&) = delete;
    TVLRJobSnapshot& operator=(const TVLRJobSnapshot&) = delete;

    // On the worker: the document rebuilt, its datasets' copies opened and bound, the answers
    // and print layout of the live document applied. The merge is not prepared.
    std::unique_ptr<TVLRShared> Open();
    // On the worker, after the document is gone: closes the dataset copies there.
    void Close();

private:
    TDataSet* CloneOf(TDataSet* aLive, bool aRequired, const QString& aCaption);

    QByteArray fBytes;
    QString fImageFolder;
    QString fOpenImgFolder;
    QString fLibraryFolder;
    bool fAllowAbsoluteImages = false;
    TVLRPaperProfile fPaperProfile;
    int32_t fDPIX = 0;
    int32_t fDPIY = 0;
    std::unique_ptr<TVLRData> fData;
    TFormatSettings fFormat;
    std::vector<QString> fListAnswers;
    struct TAskAnswer {
        QString Text;
        int32_t Int = 0;
        double Number = 0;
        TDateTime DateTime;
    };
    std::vector<TAskAnswer> fAskAnswers;
    std::unique_ptr<TVLRBasePrintInfo> fPrintInfo;
    QString fPrinterName;
    // Masters before their details, so a detail's copy follows its master's copy.
    std::vector<std::unique_ptr<TDataSet>> fClones;
    std::unordered_map<const TDataSet*, TDataSet*> fCloneOf;
    bool fOpened = false;
};

} // namespace kvt
