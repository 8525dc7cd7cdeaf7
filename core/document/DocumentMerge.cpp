// The print merge of a document: values of data-bound items and paging.
#include "core/document/Document.h"

namespace kvt {

// Interim bodies until the merge engine lands.
QString TVLRBaseLabel::DataValue(const QString& aField, const QString& aFormat, TKVTFillType)
{
    return fData->DataValue(aField, aFormat);
}
int32_t TVLRBaseLabel::DataIntValue(const QString&, TKVTFillType) { return 0; }
float TVLRBaseLabel::DataNumValue(const QString&, TKVTFillType) { return 0; }
bool TVLRBaseLabel::DataGraphic(const QString& aField, QIODevice* aStream)
{
    return fData->DataGraphic(aField, aStream);
}

} // namespace kvt
