#include "examples/common/DocumentFile.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kvt {

namespace {

QString Tr(const char* aText) {
    return QCoreApplication::translate("kvt::TDocumentFile", aText);
}

bool SameFile(const QString& a, const QString& b) {
    return !a.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

QString ChangedOnDiskText(const QString& aFileName) {
    return Tr("\"%1\" was changed on disk by another window or program. Saving this document "
              "will ask before it overwrites that change.")
        .arg(ShortFileName(aFileName));
}

QString GoneFromDiskText(const QString& aFileName) {
    return Tr("\"%1\" was deleted or moved away on disk by another window or program. Saving "
              "this document will write it there again.")
        .arg(ShortFileName(aFileName));
}

} // namespace

void TDocumentFile::Take(const QString& aFileName) {
    fFileName = aFileName;
    fStamp = TFileStamp::OfName(aFileName);
    fTold = fStamp;
}

void TDocumentFile::Clear() {
    fFileName.clear();
    fStamp = fTold = TFileStamp();
}

bool TDocumentFile::SaveReplacesChange(const QString& aFileName) const {
    const TFileStamp now = TFileStamp::OfName(aFileName);
    if (!now.Valid) return false;
    // Another name: Save as asked about replacing it already.
    if (!SameFile(aFileName, fFileName)) return false;
    return now != fStamp;
}

QString TDocumentFile::TakeNewChange() {
    if (fFileName.isEmpty()) return {};
    const TFileStamp now = TFileStamp::OfName(fFileName);
    if (now == fStamp || now == fTold) return {};
    fTold = now;
    return now.Valid ? ChangedOnDiskText(fFileName) : GoneFromDiskText(fFileName);
}

QString ShortFileName(const QString& aFileName, int aMax) {
    const QString name = QFileInfo(aFileName).fileName();
    if (name.size() <= aMax) return name;
    const int head = (aMax - 1) / 2;
    const int tail = aMax - 1 - head;
    return name.left(head) + QChar(0x2026) + name.right(tail);
}

QString SaveOverChangeText(const QString& aFileName) {
    return Tr("\"%1\" was changed on disk since this window read or saved it. Overwrite it with "
              "this document? Yes overwrites it, No saves this document under another name, "
              "Cancel saves nothing.")
        .arg(ShortFileName(aFileName));
}

} // namespace kvt
