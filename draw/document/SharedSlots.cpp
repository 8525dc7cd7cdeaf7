// The item slots of the document: each forwards to the factory with the document first, its
// arguments and result unchanged.

#include "draw/document/Shared.h"
#include "draw/factory/Factory.h"

namespace kvt {

void TVLRShared::InstallDiagramLoading() {
    KVTFactoryStartup();
}

TVLRBaseItem* TVLRShared::AddBaseRichText(int64_t a0, int64_t a1, int64_t a2, int64_t a3) {
    return TVLRFactory::AddBaseRichText(*this, a0, a1, a2, a3);
}

TVLRBaseItem* TVLRShared::AddBaseArc(int64_t a0, int64_t a1, int64_t a2, float a3, float a4) {
    return TVLRFactory::AddBaseArc(*this, a0, a1, a2, a3, a4);
}

TVLRBaseItem* TVLRShared::AddBaseArc(int64_t a0, int64_t a1, int64_t a2, int64_t a3, int64_t a4,
                                     int64_t a5) {
    return TVLRFactory::AddBaseArc(*this, a0, a1, a2, a3, a4, a5);
}

TVLRBaseItem* TVLRShared::AddBasePackage(int64_t a0, int64_t a1, int64_t a2, int64_t a3) {
    return TVLRFactory::AddBasePackage(*this, a0, a1, a2, a3);
}

TVLRBaseItem* TVLRShared::AddBaseSector(int64_t a0, int64_t a1, int64_t a2, float a3, float a4) {
    return TVLRFactory::AddBaseSector(*this, a0, a1, a2, a3, a4);
}

TVLRBaseItem* TVLRShared::AddBaseSector2P(int64_t a0, int64_t a1, int64_t a2, int64_t a3, float a4,
                                          float a5) {
    return TVLRFactory::AddBaseSector2P(*this, a0, a1, a2, a3, a4, a5);
}

TVLRBaseItem* TVLRShared::AddBaseSector3P(int64_t a0, int64_t a1, int64_t a2, int64_t a3,
                                          int64_t a4, int64_t a5, float a6, float a7) {
    return TVLRFactory::AddBaseSector3P(*this, a0, a1, a2, a3, a4, a5, a6, a7);
}

TVLRBaseItem* TVLRShared::AddBaseBarcode(int64_t a0, int64_t a1, const QByteArray& a2,
                                         TKVTBarType a3) {
    return TVLRFactory::AddBaseBarcode(*this, a0, a1, a2, a3);
}

TVLRBaseItem* TVLRShared::AddBasePDF417(int64_t a0, int64_t a1, const QByteArray& a2) {
    return TVLRFactory::AddBasePDF417(*this, a0, a1, a2);
}

TVLRBaseItem* TVLRShared::AddBaseDataMatrix(int64_t a0, int64_t a1, const QByteArray& a2) {
    return TVLRFactory::AddBaseDataMatrix(*this, a0, a1, a2);
}

TVLRBaseItem* TVLRShared::AddBaseQRCode(int64_t a0, int64_t a1, const QString& a2) {
    return TVLRFactory::AddBaseQRCode(*this, a0, a1, a2);
}

TVLRBaseItem* TVLRShared::AddBaseFlow(int64_t a0, int64_t a1, int64_t a2, int64_t a3,
                                      TKVTFlowType a4) {
    return TVLRFactory::AddBaseFlow(*this, a0, a1, a2, a3, a4);
}

TVLRBaseItem* TVLRShared::AddBaseLink(int32_t a0, int32_t a1, int16_t a2, int16_t a3,
                                      TKVLinkType a4) {
    return TVLRFactory::AddBaseLink(*this, a0, a1, a2, a3, a4);
}

TVLRBaseItem* TVLRShared::AddBasePolyLink(int32_t a0, int32_t a1, int16_t a2, int16_t a3,
                                          TKVLinkType a4, std::span<const int64_t> a5) {
    return TVLRFactory::AddBasePolyLink(*this, a0, a1, a2, a3, a4, a5);
}

TVLRBaseItem* TVLRShared::AddBaseSymbol(int64_t a0, int64_t a1) {
    return TVLRFactory::AddBaseSymbol(*this, a0, a1);
}

TVLRBaseItem* TVLRShared::AddBaseDim(int64_t a0, int64_t a1, int64_t a2, int64_t a3, int64_t a4,
                                     int64_t a5) {
    return TVLRFactory::AddBaseDim(*this, a0, a1, a2, a3, a4, a5);
}

TVLRBaseItem* TVLRShared::AddBaseDimAngle(int64_t a0, int64_t a1, int64_t a2, int64_t a3,
                                          int64_t a4, int64_t a5, int64_t a6, int64_t a7,
                                          int64_t a8, int64_t a9) {
    return TVLRFactory::AddBaseDimAngle(*this, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9);
}

TVLRBaseItem* TVLRShared::AddBaseDimRadial1(int64_t a0, int64_t a1, int64_t a2, float a3) {
    return TVLRFactory::AddBaseDimRadial1(*this, a0, a1, a2, a3);
}

TVLRBaseItem* TVLRShared::AddBaseDimRadial2(int64_t a0, int64_t a1, int64_t a2, float a3) {
    return TVLRFactory::AddBaseDimRadial2(*this, a0, a1, a2, a3);
}

TVLRBaseItem* TVLRShared::AddBaseDimDiameter1(int64_t a0, int64_t a1, int64_t a2, float a3) {
    return TVLRFactory::AddBaseDimDiameter1(*this, a0, a1, a2, a3);
}

TVLRBaseItem* TVLRShared::AddBaseDimDiameter2(int64_t a0, int64_t a1, int64_t a2, float a3) {
    return TVLRFactory::AddBaseDimDiameter2(*this, a0, a1, a2, a3);
}

TVLRBaseItem* TVLRShared::AddLink(const QString& a0, const QString& a1, int16_t a2, int16_t a3,
                                  TKVLinkType a4) {
    return TVLRFactory::AddLink(*this, a0, a1, a2, a3, a4);
}

TVLRBaseItem* TVLRShared::FactoryImage(int64_t a0, int64_t a1, int64_t a2, int64_t a3,
                                       const QString& a4) {
    return TVLRFactory::AddBaseImage(*this, a0, a1, a2, a3, a4);
}

} // namespace kvt
