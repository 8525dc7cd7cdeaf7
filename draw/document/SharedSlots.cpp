// The item factory slots forward to the factory of this package, which the integration
// supplies; until then each raises ENotSupportedException naming itself.

#include "core/document/DocumentErrors.h"
#include "draw/document/Shared.h"

namespace kvt {

namespace {

[[noreturn]] void Pending(const char* aName) {
    throw ENotSupportedException(
        QStringLiteral("%1 is not available yet").arg(QLatin1String(aName)));
}

} // namespace

void TVLRShared::InstallDiagramLoading() {}

TVLRBaseItem* TVLRShared::AddBaseText(int64_t, int64_t) {
    Pending("AddBaseText");
}
TVLRBaseItem* TVLRShared::AddBaseParagraph(int64_t, int64_t, int64_t, int64_t) {
    Pending("AddBaseParagraph");
}
TVLRBaseItem* TVLRShared::AddBaseRichText(int64_t, int64_t, int64_t, int64_t) {
    Pending("AddBaseRichText");
}
TVLRBaseItem* TVLRShared::AddBasePoint(int64_t, int64_t) {
    Pending("AddBasePoint");
}
TVLRBaseItem* TVLRShared::AddBaseLine(int64_t, int64_t, int64_t, int64_t) {
    Pending("AddBaseLine");
}
TVLRBaseItem* TVLRShared::AddBaseArrowLine(int64_t, int64_t, int64_t, int64_t) {
    Pending("AddBaseArrowLine");
}
TVLRBaseItem* TVLRShared::AddBasePolyLine(std::span<const int64_t>) {
    Pending("AddBasePolyLine");
}
TVLRBaseItem* TVLRShared::AddBaseBezier(std::span<const int64_t>) {
    Pending("AddBaseBezier");
}
TVLRBaseItem* TVLRShared::AddBaseArc(int64_t, int64_t, int64_t, float, float) {
    Pending("AddBaseArc");
}
TVLRBaseItem* TVLRShared::AddBaseArc(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t) {
    Pending("AddBaseArc");
}
TVLRBaseItem* TVLRShared::AddBaseRectangle(int64_t, int64_t, int64_t, int64_t) {
    Pending("AddBaseRectangle");
}
TVLRBaseItem* TVLRShared::AddBasePackage(int64_t, int64_t, int64_t, int64_t) {
    Pending("AddBasePackage");
}
TVLRBaseItem* TVLRShared::AddBasePolygon(std::span<const int64_t>) {
    Pending("AddBasePolygon");
}
TVLRBaseItem* TVLRShared::AddBaseCircle(int64_t, int64_t, int64_t) {
    Pending("AddBaseCircle");
}
TVLRBaseItem* TVLRShared::AddBaseCircle2P(int64_t, int64_t, int64_t, int64_t) {
    Pending("AddBaseCircle2P");
}
TVLRBaseItem* TVLRShared::AddBaseCircle3P(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t) {
    Pending("AddBaseCircle3P");
}
TVLRBaseItem* TVLRShared::AddBaseSector(int64_t, int64_t, int64_t, float, float) {
    Pending("AddBaseSector");
}
TVLRBaseItem* TVLRShared::AddBaseSector2P(int64_t, int64_t, int64_t, int64_t, float, float) {
    Pending("AddBaseSector2P");
}
TVLRBaseItem* TVLRShared::AddBaseSector3P(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t,
                                          float, float) {
    Pending("AddBaseSector3P");
}
TVLRBaseItem* TVLRShared::AddBaseLevel(int64_t, int64_t, int64_t) {
    Pending("AddBaseLevel");
}
TVLRBaseItem* TVLRShared::AddBaseEllipse(int64_t, int64_t, int64_t, int64_t) {
    Pending("AddBaseEllipse");
}
TVLRBaseItem* TVLRShared::AddBaseBarcode(int64_t, int64_t, const QByteArray&, TKVTBarType) {
    Pending("AddBaseBarcode");
}
TVLRBaseItem* TVLRShared::AddBasePDF417(int64_t, int64_t, const QByteArray&) {
    Pending("AddBasePDF417");
}
TVLRBaseItem* TVLRShared::AddBaseDataMatrix(int64_t, int64_t, const QByteArray&) {
    Pending("AddBaseDataMatrix");
}
TVLRBaseItem* TVLRShared::AddBaseQRCode(int64_t, int64_t, const QString&) {
    Pending("AddBaseQRCode");
}
TVLRBaseItem* TVLRShared::AddBaseFlow(int64_t, int64_t, int64_t, int64_t, TKVTFlowType) {
    Pending("AddBaseFlow");
}
TVLRBaseItem* TVLRShared::AddBaseLink(int32_t, int32_t, int16_t, int16_t, TKVLinkType) {
    Pending("AddBaseLink");
}
TVLRBaseItem* TVLRShared::AddBasePolyLink(int32_t, int32_t, int16_t, int16_t, TKVLinkType,
                                          std::span<const int64_t>) {
    Pending("AddBasePolyLink");
}
TVLRBaseItem* TVLRShared::AddBaseTable(int64_t, int64_t, int64_t, int64_t) {
    Pending("AddBaseTable");
}
TVLRBaseItem* TVLRShared::AddBasePolyText(int64_t, int64_t) {
    Pending("AddBasePolyText");
}
TVLRBaseItem* TVLRShared::AddBaseRank(int64_t, int64_t, int64_t, int64_t) {
    Pending("AddBaseRank");
}
TVLRBaseItem* TVLRShared::AddBaseNutriScore(int64_t, int64_t, int64_t, int64_t) {
    Pending("AddBaseNutriScore");
}
TVLRBaseItem* TVLRShared::AddBaseSymbol(int64_t, int64_t) {
    Pending("AddBaseSymbol");
}
TVLRBaseItem* TVLRShared::AddBaseDim(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t) {
    Pending("AddBaseDim");
}
TVLRBaseItem* TVLRShared::AddBaseDimAngle(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t,
                                          int64_t, int64_t, int64_t, int64_t) {
    Pending("AddBaseDimAngle");
}
TVLRBaseItem* TVLRShared::AddBaseDimRadial1(int64_t, int64_t, int64_t, float) {
    Pending("AddBaseDimRadial1");
}
TVLRBaseItem* TVLRShared::AddBaseDimRadial2(int64_t, int64_t, int64_t, float) {
    Pending("AddBaseDimRadial2");
}
TVLRBaseItem* TVLRShared::AddBaseDimDiameter1(int64_t, int64_t, int64_t, float) {
    Pending("AddBaseDimDiameter1");
}
TVLRBaseItem* TVLRShared::AddBaseDimDiameter2(int64_t, int64_t, int64_t, float) {
    Pending("AddBaseDimDiameter2");
}
TVLRBaseItem* TVLRShared::AddLink(const QString&, const QString&, int16_t, int16_t, TKVLinkType) {
    Pending("AddLink");
}
TVLRBaseItem* TVLRShared::FactoryImage(int64_t, int64_t, int64_t, int64_t, const QString&) {
    Pending("AddBaseImage");
}

} // namespace kvt
