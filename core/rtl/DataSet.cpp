#include "core/rtl/DataSet.h"

#include "core/rtl/Exception.h"

#include <QIODevice>

namespace kvt {

int32_t TDataSet::FieldByName(const QString& name) const {
    const int32_t i = FindField(name);
    if (i < 0) throw Exception(QStringLiteral("Field '%1' not found").arg(name));
    return i;
}

int64_t TDataSet::ReadBlob(int32_t index, QIODevice& target) const {
    const QByteArray bytes = AsBytes(index);
    const int64_t written = target.write(bytes);
    if (written != bytes.size())
        throw EWriteError(QStringLiteral("Cannot write the field's bytes"));
    return written;
}

std::unique_ptr<TDataSet> TDataSet::CloneForThread(TDataSet*) const {
    return nullptr;
}

} // namespace kvt
