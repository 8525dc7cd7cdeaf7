#include "draw/document/JobSnapshot.h"

#include "core/document/DataFields.h"
#include "core/rtl/DataSet.h"
#include "core/rtl/Exception.h"
#include "draw/document/Shared.h"

#include <QBuffer>

namespace kvt {

TVLRJobSnapshot::TVLRJobSnapshot(TVLRShared& aDoc) {
    {
        QBuffer buffer(&fBytes);
        buffer.open(QIODevice::WriteOnly);
        aDoc.SaveToStream(&buffer);
    }
    fImageFolder = aDoc.ImageFolder();
    fOpenImgFolder = aDoc.OpenImgFolder();
    fLibraryFolder = aDoc.LibraryFolder();
    fAllowAbsoluteImages = aDoc.AllowAbsoluteImages();
    fPaperProfile = aDoc.PaperProfile();
    fDPIX = aDoc.DPIX();
    fDPIY = aDoc.DPIY();

    const TVLRData& live = *aDoc.Data();
    fFormat = live.FormatSettings();
    for (int32_t i = 1; i <= live.NumListVal(); ++i)
        fListAnswers.push_back(live.ListVal(i)->AnsText());
    for (int32_t i = 1; i <= live.NumQuestions(); ++i) {
        const TKVAskField& q = *live.Questions(i);
        fAskAnswers.push_back({q.AnsText(), q.AnsInt(), q.AnsNumber(), q.AnsDateTime()});
    }

    // The bindings are no part of the record; the copy points at the live datasets until each
    // is replaced by its copy below.
    fData = std::make_unique<TVLRData>(nullptr);
    fData->Assign(live);
    const TVLRDatasetItem* selected = live.LinkData() && live.DataType() == dtyDataset
                                          ? live.GetDataset(live.DataSel())
                                          : nullptr;
    TVLRDatasets& bindings = *fData->Datasets();
    for (int32_t i = 0; i < bindings.Count(); ++i) {
        TVLRDatasetItem& master = *bindings.Items(i);
        const bool required = selected && selected == live.Datasets()->Items(i);
        master.SetDataset(CloneOf(master.Dataset(), required, master.Caption()));
        TVLRDetails& details = *master.DataDetails();
        for (int32_t k = 0; k < details.Count(); ++k) {
            TVLRDetailItem& detail = *details.Items(k);
            detail.SetDataset(CloneOf(detail.Dataset(), required, detail.Caption()));
        }
    }

    fPrintInfo = std::make_unique<TVLRBasePrintInfo>(nullptr);
    const TVLRBasePrintInfo& info = *aDoc.PrintInfo();
    fPrintInfo->Assign(info);
    fPrinterName = info.PrinterName();
}

TVLRJobSnapshot::~TVLRJobSnapshot() {
    Close();
}

TDataSet* TVLRJobSnapshot::CloneOf(TDataSet* aLive, bool aRequired, const QString& aCaption) {
    if (!aLive) return nullptr;
    if (const auto it = fCloneOf.find(aLive); it != fCloneOf.end()) return it->second;
    TDataSet* master = nullptr;
    bool possible = true;
    if (TDataSet* liveMaster = aLive->Master()) {
        master = CloneOf(liveMaster, false, QString());
        possible = master != nullptr;
    }
    std::unique_ptr<TDataSet> copy = possible ? aLive->CloneForThread(master) : nullptr;
    if (!copy) {
        if (aRequired)
            throw Exception(QStringLiteral("The dataset \"%1\" cannot be read by a print or "
                                           "export job: it offers no copy for another thread")
                                .arg(aCaption.isEmpty() ? aLive->Name() : aCaption));
        fCloneOf.emplace(aLive, nullptr);
        return nullptr;
    }
    TDataSet* raw = copy.get();
    fClones.push_back(std::move(copy));
    fCloneOf.emplace(aLive, raw);
    return raw;
}

std::unique_ptr<TVLRShared> TVLRJobSnapshot::Open() {
    auto doc = std::make_unique<TVLRShared>();
    doc->SetImageFolder(fImageFolder);
    doc->SetOpenImgFolder(fOpenImgFolder);
    doc->SetLibraryFolder(fLibraryFolder);
    doc->SetAllowAbsoluteImages(fAllowAbsoluteImages);
    doc->SetPaperProfile(fPaperProfile);
    doc->SetDPI(fDPIX, fDPIY);
    {
        QBuffer buffer(&fBytes);
        buffer.open(QIODevice::ReadOnly);
        doc->LoadFromStream(&buffer);
    }
    fOpened = true;
    for (const auto& clone : fClones)
        clone->OpenClone();

    TVLRData& data = *doc->Data();
    data.Assign(*fData);
    data.SetFormatSettings(fFormat);
    for (int32_t i = 1; i <= data.NumListVal() && i <= static_cast<int32_t>(fListAnswers.size());
         ++i)
        data.ListVal(i)->SetAnsText(fListAnswers[static_cast<size_t>(i - 1)]);
    for (int32_t i = 1; i <= data.NumQuestions() && i <= static_cast<int32_t>(fAskAnswers.size());
         ++i) {
        TKVAskField& q = *data.Questions(i);
        const TAskAnswer& a = fAskAnswers[static_cast<size_t>(i - 1)];
        q.SetAnsText(a.Text);
        q.SetAnsInt(a.Int);
        q.SetAnsNumber(a.Number);
        q.SetAnsDateTime(a.DateTime);
    }
    doc->PrintInfo()->Assign(*fPrintInfo);
    doc->PrintInfo()->SetPrinterName(fPrinterName);
    return doc;
}

void TVLRJobSnapshot::Close() {
    if (!fOpened) return;
    fOpened = false;
    // Details first: a detail's query may still read its master's record.
    for (auto it = fClones.rbegin(); it != fClones.rend(); ++it)
        (*it)->CloseClone();
}

} // namespace kvt
