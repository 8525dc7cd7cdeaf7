#pragma once

// One definition holding a record of every kind, in kind order, with values that tell the
// fields apart; and its binary record derived by hand from the record tables.

#include "SymbolTestUtil.h"

#include "core/symbols/SymGeometry.h"
#include "core/symbols/SymStates.h"

namespace kvt::test {

inline std::unique_ptr<TVLRLibSymbol> AllKinds() {
    auto d = std::make_unique<TVLRLibSymbol>();
    d->SetGuid(QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000000F}"));
    d->SetName(QStringLiteral("Pump"));
    d->SetCategory(QStringLiteral("Valves"));
    d->SetNote(QStringLiteral("Ø 20"));
    d->SetActive(true);
    d->SetBInsertX(1000);
    d->SetBInsertY(-2500);
    d->AddBaseLink(500, -500);
    d->AddBaseLink(0, 1234);
    TVLRSymPenWidth::Create(d.get())->SetPenWidth(0.25f);
    TVLRSymFill::Create(d.get())->SetFill(false);
    TVLRSymRoundCap::Create(d.get())->SetRound(true);
    TVLRSymScalePen::Create(d.get())->SetScalePen(true);
    TVLRSymFColor::Create(d.get())->SetColor(0xFF112233u);
    TVLRSymBColor::Create(d.get())->SetColor(0x80445566u);
    TVLRSymLineType::Create(d.get())->SetLineType(ii21);
    TVLRSymFontColor::Create(d.get())->SetColor(0xFF0000FFu);
    TVLRSymFontHeight::Create(d.get())->SetFontHeight(2.5f);
    TVLRSymFontName::Create(d.get())->SetName(QStringLiteral("Times"));
    TVLRSymBold::Create(d.get())->SetBold(false);
    TVLRSymItalic::Create(d.get())->SetItalic(false);
    TVLRSymUnderline::Create(d.get())->SetUnderline(false);
    auto* line = TVLRSymLine::Create(d.get());
    line->fX1 = 1000, line->fY1 = 2000, line->fX2 = 3001, line->fY2 = -4000;
    auto* circle = TVLRSymCircle::Create(d.get());
    circle->fX1 = 5000, circle->fY1 = 5000, circle->fR = 1500;
    auto* ellipse = TVLRSymEllipse::Create(d.get());
    ellipse->fX1 = 0, ellipse->fY1 = 100, ellipse->fRX = 2000, ellipse->fRY = 1000;
    auto* rect = TVLRSymRect::Create(d.get());
    rect->fX1 = 0, rect->fY1 = 0, rect->fX2 = 4000, rect->fY2 = 3000, rect->fRadio = 500;
    auto* poly = TVLRSymPolyline::Create(d.get());
    poly->fPolygon = true;
    poly->fPoints = {{0, 0}, {1000, 0}, {1000, 1234}};
    auto* arc = TVLRSymArc::Create(d.get());
    arc->fX1 = 0, arc->fY1 = 0, arc->fX2 = 1000, arc->fY2 = 1000, arc->fX3 = 2000, arc->fY3 = 0;
    arc->CalcPoints();
    auto* text = TVLRSymText::Create(d.get());
    text->fX1 = 100, text->fY1 = 200, text->fAngle = 45.5f, text->fText = QStringLiteral("Ä1");
    text->fHorzAlign = haCenter, text->fVertAlign = vaBottom;
    auto* bezier = TVLRSymBezier::Create(d.get());
    bezier->fPoints = {{0, 0}, {100, 900}, {200, -900}, {300, 0}};
    TVLRSymPath::Create(d.get())->SetOpen(true);
    auto* sector = TVLRSymSector::Create(d.get());
    sector->fX1 = 0, sector->fY1 = 0, sector->fR = 1000, sector->fStart = 90, sector->fSweep = 180;
    TVLRSymFontScale::Create(d.get())->SetFontScale(1.5f);
    return d;
}

inline QByteArray AllKindsGolden() {
    TBytes g;
    // Header: version, GUID, name, category, note, active, units, not draw scale, insertion
    // point, links.
    g.i16(1).str(QStringLiteral("{0A1B2C3D-0000-4000-8000-00000000000F}")).str(QStringLiteral("Pump"));
    g.str(QStringLiteral("Valves")).str(QStringLiteral("Ø 20")).bo(true).i16(0).bo(false);
    g.i32(1000).i32(-2500).i16(2).i32(500).i32(-500).i32(0).i32(1234);
    g.i32(24);
    g.i32(0).i32(250);                                    // pen width, micrometres
    g.i32(1).bo(false);                                   // fill
    g.i32(2).bo(true);                                    // round cap
    g.i32(3).bo(true);                                    // scale pen
    g.i32(4).u32(0xFF112233u);                            // fore colour
    g.i32(5).u32(0x80445566u);                            // fill colour
    g.i32(6).i32(3);                                      // line type ii21
    g.i32(7).u32(0xFF0000FFu);                            // font colour
    g.i32(8).i32(2500);                                   // font height
    g.i32(9).str(QStringLiteral("Times"));                // font name
    g.i32(10).bo(false).i32(11).bo(false).i32(12).bo(false);
    g.i32(13).i64(1000).i64(2000).i64(3001).i64(-4000);   // line X1 Y1 X2 Y2
    g.i32(14).i64(5000).i64(5000).i64(1500);              // circle
    g.i32(15).i64(0).i64(100).i64(2000).i64(1000);        // ellipse
    g.i32(16).i64(0).i64(0).i64(4000).i64(3000).i64(500); // rectangle with radius
    g.i32(17).bo(true).i16(3).i32(0).i32(0).i32(1000).i32(0).i32(1000).i32(1234);
    g.i32(18).i64(0).i64(0).i64(1000).i64(1000).i64(2000).i64(0);
    g.i32(19).i64(100).i64(200).f32(45.5f).str(QStringLiteral("Ä1")).i16(1).i16(2);
    g.i32(20).bo(false).i16(4).i32(0).i32(0).i32(100).i32(900).i32(200).i32(-900).i32(300).i32(0);
    g.i32(21).bo(true);                                   // path on
    g.i32(22).i64(0).i64(0).i64(1000).f32(90).f32(180);   // sector
    g.i32(23).f32(1.5f);                                  // font scale
    return g.b;
}

} // namespace kvt::test
