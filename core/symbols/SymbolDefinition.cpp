#include "core/symbols/SymbolDefinition.h"

#include "core/foundation/Msg.h"
#include "core/foundation/Units.h"
#include "core/rtl/Exception.h"
#include "core/symbols/SymGeometry.h"
#include "core/symbols/SymStates.h"

#include <QBuffer>
#include <QUuid>

namespace kvt {

std::unique_ptr<TVLRLibSymbol> TVLRLibSymbol::AddSymbol(const QString& aName,
                                                        const QString& aCategory,
                                                        const QString& aNote, TKVTUnits aUnit,
                                                        float aInsertX, float aInsertY) {
    if (!IsValidUnit(aUnit))
        throw Exception(QStringLiteral("Unit not available for symbol definition"));
    auto symbol = std::make_unique<TVLRLibSymbol>();
    symbol->SetName(aName);
    symbol->fCategory = aCategory;
    symbol->fNote = aNote;
    symbol->SetUnits(aUnit);
    symbol->SetInsertX(aInsertX);
    symbol->SetInsertY(aInsertY);
    symbol->fGuid = NewGuid();
    return symbol;
}

QString TVLRLibSymbol::NewGuid() {
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

std::unique_ptr<TVLRLibSymbol> TVLRLibSymbol::Read(TBinaryReader& bR) {
    auto symbol = std::make_unique<TVLRLibSymbol>();
    symbol->ReadData(bR);
    symbol->UpdateBounds();
    return symbol;
}

// --- Bounds and translation ----------------------------------------------------------------

void TVLRLibSymbol::UpdateBounds() {
    TSymExtent extent(false);
    for (const auto& item : fItems)
        if (const auto* shape = dynamic_cast<const TVLRSymShape*>(item.get()))
            shape->OfferExtent(extent);
    fBounds.Left = extent.HasX ? extent.Bounds.Left : -1;
    fBounds.Right = extent.HasX ? extent.Bounds.Right : -1;
    fBounds.Top = extent.HasY ? extent.Bounds.Top : -1;
    fBounds.Bottom = extent.HasY ? extent.Bounds.Bottom : -1;
}

void TVLRLibSymbol::AdjustTranslate() {
    TSymExtent extent(true);
    for (const auto& item : fItems)
        if (const auto* shape = dynamic_cast<const TVLRSymShape*>(item.get()))
            shape->OfferExtent(extent);
    // The low 32 bits, as the translation is stored.
    fTx = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(extent.Tx)));
    fTy = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(extent.Ty)));
}

// --- Binary record and copies --------------------------------------------------------------

void TVLRLibSymbol::WriteData(TBinaryWriter& bW) {
    WriteHeader(bW);
    bW.WriteInt32(static_cast<int32_t>(fItems.size()));
    for (const auto& item : fItems)
        item->WriteData(bW);
}

void TVLRLibSymbol::ReadData(TBinaryReader& bR) {
    ReadHeader(bR);
    fOpenPath = false;
    fItems.clear();
    // Every record takes at least its Int32 kind and one byte.
    const int64_t left = bR.Remaining();
    const int32_t m = bR.ReadInt32();
    if (m < 0 || (left >= 0 && static_cast<int64_t>(m) * 5 > left))
        throw EReadError(QStringLiteral("Damaged definition: record count %1 exceeds the record")
                             .arg(m));
    for (int32_t i = 0; i < m; ++i) {
        const int32_t kind = bR.ReadInt32();
        const TSymKindInfo* info = SymKindInfo(kind);
        // Payload lengths are not stored, so nothing after an unknown kind can be trusted.
        if (!info)
            throw EReadError(QStringLiteral("Damaged definition: unknown record kind %1").arg(kind));
        info->Read(this, fVersion, bR);
    }
    UpdateBounds();
    AdjustTranslate();
}

std::unique_ptr<TVLRBaseLibSymbol> TVLRLibSymbol::Clone() {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TBinaryWriter bW(&buffer);
        WriteData(bW);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TBinaryReader bR(&buffer);
    auto copy = std::make_unique<TVLRLibSymbol>();
    copy->ReadData(bR);
    return copy;
}

// --- Builder -------------------------------------------------------------------------------

TVLRLibSymbol& TVLRLibSymbol::LineWidth(float aValue) {
    if (Outside()) TVLRSymPenWidth::Create(this)->SetPenWidth(aValue);
    return *this;
}
TVLRLibSymbol& TVLRLibSymbol::LineType(TKVLineType aValue) {
    if (Outside()) TVLRSymLineType::Create(this)->SetLineType(aValue);
    return *this;
}
TVLRLibSymbol& TVLRLibSymbol::ForeColor(TAlphaColor aValue) {
    if (Outside()) TVLRSymFColor::Create(this)->SetColor(aValue);
    return *this;
}
TVLRLibSymbol& TVLRLibSymbol::BackColor(TAlphaColor aValue) {
    if (Outside()) TVLRSymBColor::Create(this)->SetColor(aValue);
    return *this;
}
TVLRLibSymbol& TVLRLibSymbol::Filled(bool aValue) {
    if (Outside()) TVLRSymFill::Create(this)->SetFill(aValue);
    return *this;
}
TVLRLibSymbol& TVLRLibSymbol::RoundCap(bool aValue) {
    if (Outside()) TVLRSymRoundCap::Create(this)->SetRound(aValue);
    return *this;
}
TVLRLibSymbol& TVLRLibSymbol::ScalePen(bool aValue) {
    if (Outside()) TVLRSymScalePen::Create(this)->SetScalePen(aValue);
    return *this;
}
TVLRLibSymbol& TVLRLibSymbol::FontColor(TAlphaColor aValue) {
    if (Outside()) TVLRSymFontColor::Create(this)->SetColor(aValue);
    return *this;
}
TVLRLibSymbol& TVLRLibSymbol::FontHeight(float aValue) {
    if (Outside()) TVLRSymFontHeight::Create(this)->SetFontHeight(aValue);
    return *this;
}
TVLRLibSymbol& TVLRLibSymbol::FontScale(float aValue) {
    if (Outside()) TVLRSymFontScale::Create(this)->SetFontScale(aValue);
    return *this;
}
TVLRLibSymbol& TVLRLibSymbol::FontBold(bool aValue) {
    if (Outside()) TVLRSymBold::Create(this)->SetBold(aValue);
    return *this;
}
TVLRLibSymbol& TVLRLibSymbol::FontItalic(bool aValue) {
    if (Outside()) TVLRSymItalic::Create(this)->SetItalic(aValue);
    return *this;
}
TVLRLibSymbol& TVLRLibSymbol::FontUnderline(bool aValue) {
    if (Outside()) TVLRSymUnderline::Create(this)->SetUnderline(aValue);
    return *this;
}
TVLRLibSymbol& TVLRLibSymbol::FontName(const QString& aValue) {
    if (Outside()) TVLRSymFontName::Create(this)->SetName(aValue);
    return *this;
}

TVLRLibSymbol& TVLRLibSymbol::Line(float aX1, float aY1, float aX2, float aY2) {
    TVLRSymLine* line = TVLRSymLine::Create(this);
    line->SetPointX(1, aX1);
    line->SetPointY(1, aY1);
    line->SetPointX(2, aX2);
    line->SetPointY(2, aY2);
    return *this;
}

TVLRLibSymbol& TVLRLibSymbol::Circle(float aX1, float aY1, float aR) {
    if (!Outside()) return *this;
    TVLRSymCircle* circle = TVLRSymCircle::Create(this);
    circle->SetPointX(1, aX1);
    circle->SetPointY(1, aY1);
    circle->SetPointX(3, aR);
    return *this;
}

TVLRLibSymbol& TVLRLibSymbol::Sector(float aX1, float aY1, float aR, float aStart, float aSweep) {
    if (!Outside()) return *this;
    TVLRSymSector* sector = TVLRSymSector::Create(this);
    sector->SetPointX(1, aX1);
    sector->SetPointY(1, aY1);
    sector->SetPointX(3, aR);
    sector->SetStart(aStart);
    sector->SetSweep(aSweep);
    return *this;
}

TVLRLibSymbol& TVLRLibSymbol::Ellipse(float aX1, float aY1, float aRX, float aRY) {
    if (!Outside()) return *this;
    TVLRSymEllipse* ellipse = TVLRSymEllipse::Create(this);
    ellipse->SetPointX(1, aX1);
    ellipse->SetPointY(1, aY1);
    ellipse->SetPointX(3, aRX);
    ellipse->SetPointY(3, aRY);
    return *this;
}

TVLRLibSymbol& TVLRLibSymbol::Rectangle(float aX1, float aY1, float aX2, float aY2, float aR) {
    if (!Outside()) return *this;
    TVLRSymRect* rect = TVLRSymRect::Create(this);
    rect->SetPointX(1, aX1);
    rect->SetPointY(1, aY1);
    rect->SetPointX(2, aX2);
    rect->SetPointY(2, aY2);
    rect->SetPointX(3, aR);
    return *this;
}

TVLRLibSymbol& TVLRLibSymbol::Rectangle(float aX1, float aY1, float aWith, float aHeight) {
    if (!Outside()) return *this;
    const double x2 = static_cast<double>(aX1) + aWith;
    const double y2 = static_cast<double>(aY1) + aHeight;
    return Rectangle(aX1, aY1, static_cast<float>(x2), static_cast<float>(y2), 0.0f);
}

TVLRLibSymbol& TVLRLibSymbol::AddPoints(std::span<const float> aPoints, bool aBezier, bool aFlag) {
    if (aPoints.size() % 2 != 0) throw Exception(TVLRMsg::GetErrorValue(QStringLiteral("EvenNumber")));
    const int32_t n = static_cast<int32_t>(aPoints.size() / 2);
    TVLRSymPoints* record;
    if (aBezier) {
        auto* bezier = TVLRSymBezier::Create(this);
        bezier->SetClose(aFlag);
        record = bezier;
    } else {
        auto* polyline = TVLRSymPolyline::Create(this);
        polyline->SetIsPolygon(aFlag);
        record = polyline;
    }
    record->SetNumPoints(n);
    for (int32_t i = 1; i <= n; ++i) {
        record->SetPointX(i, aPoints[static_cast<size_t>(2 * i - 2)]);
        record->SetPointY(i, aPoints[static_cast<size_t>(2 * i - 1)]);
    }
    return *this;
}

TVLRLibSymbol& TVLRLibSymbol::Polyline(std::span<const float> aPoints) {
    return AddPoints(aPoints, false, false);
}

TVLRLibSymbol& TVLRLibSymbol::Polygon(std::span<const float> aPoints) {
    if (!Outside()) return *this;
    return AddPoints(aPoints, false, true);
}

TVLRLibSymbol& TVLRLibSymbol::Bezier(std::span<const float> aPoints, bool IsClose) {
    return AddPoints(aPoints, true, IsClose);
}

TVLRLibSymbol& TVLRLibSymbol::Arc(float aX1, float aY1, float aX2, float aY2, float aX3,
                                  float aY3) {
    TVLRSymArc* arc = TVLRSymArc::Create(this);
    arc->SetPointX(1, aX1);
    arc->SetPointY(1, aY1);
    arc->SetPointX(2, aX2);
    arc->SetPointY(2, aY2);
    arc->SetPointX(3, aX3);
    arc->SetPointY(3, aY3);
    arc->CalcPoints();
    return *this;
}

TVLRLibSymbol& TVLRLibSymbol::Text(float aX1, float aY1, const QString& aText,
                                   TKVTHorzAlign aHorz, TKVTVertAlign aVert, float aAngle) {
    if (!Outside()) return *this;
    TVLRSymText* text = TVLRSymText::Create(this);
    text->SetPointX(1, aX1);
    text->SetPointY(1, aY1);
    text->SetText(aText);
    text->SetHorzAlign(aHorz);
    text->SetVertAlign(aVert);
    text->SetAngle(aAngle);
    return *this;
}

TVLRLibSymbol& TVLRLibSymbol::Path(bool aValue) {
    if (fOpenPath && aValue) return *this;
    TVLRSymPath::Create(this)->SetOpen(aValue);
    fOpenPath = aValue;
    return *this;
}

TVLRLibSymbol& TVLRLibSymbol::LinkPoint(float aX1, float aY1) {
    AddNewLink(aX1, aY1);
    return *this;
}

TVLRLibSymbol& TVLRLibSymbol::SetNotDrawScale(bool aValue) {
    fNotDrawScale = aValue;
    return *this;
}

} // namespace kvt
