#include "core/document/files/DocumentFile.h"

#include "core/rtl/Exception.h"
#include "core/rtl/RecordPrimitives.h"

#include <QFileInfo>

namespace kvt {

TKVTExt DocumentFormatOf(const QString& aFileName) {
    return QFileInfo(aFileName).suffix().compare(QLatin1String("json"), Qt::CaseInsensitive) == 0
               ? lfJSON
               : lfBin;
}

void CheckDocumentVersion(int32_t aVersion) {
    // The first four bytes of any other kind of file read as a version no program wrote.
    constexpr int32_t kNoDocument = 1000000;
    if (aVersion < 1 || aVersion >= kNoDocument)
        throw EReadError(QStringLiteral("The file is not a Vellora document"));
    if (aVersion > KVTFormatVersion)
        throw EReadError(QStringLiteral("Unsupported document version %1 (this program reads "
                                        "versions up to %2)")
                             .arg(aVersion)
                             .arg(KVTFormatVersion));
}

} // namespace kvt
