#include "core/geo/GeoImport.h"

#include "core/document/base/DocumentErrors.h"
#include "core/document/face/Document.h"
#include "core/document/items/Item.h"
#include "core/document/items/Layer.h"
#include "core/document/settings/Mapping.h"
#include "core/document/settings/Measure.h"
#include "core/geo/GML.h"
#include "core/geo/GMLCoordinates.h"
#include "core/geo/GPX.h"
#include "core/geometry/Map.h"
#include "core/rtl/Format.h"
#include "core/rtl/Rounding.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kvt {

namespace {

constexpr double kMaxMercatorLatitude = 85.05112878;
constexpr int32_t kMaxZoom = 20;
constexpr double kMinSpan = 1e-9;
constexpr double kMicrometresPerMetre = 1000000.0;

constexpr TAlphaColor kRed = 0xFFFF0000u;
constexpr TAlphaColor kBlue = 0xFF0000FFu;
constexpr TAlphaColor kYellow = 0xFFFFFF00u;

// World pixel of a position; the poles of the Mercator square are as far as it reaches.
void WorldPixel(double aLat, double aLon, double aWorldSize, double& X, double& Y) {
    TMap::LatLonToWorld(std::clamp(aLat, -kMaxMercatorLatitude, kMaxMercatorLatitude), aLon,
                        aWorldSize, X, Y);
}

// The paper in base units and as 96-dpi pixels.
struct TPaper {
    int64_t W = 0;
    int64_t H = 0;
    int32_t Wpx = 1;
    int32_t Hpx = 1;
};

TPaper PaperOf(const TVLRBaseLabel& aDoc) {
    TPaper p;
    p.W = aDoc.Measure()->GetSize(mtPaperWidth, false);
    p.H = aDoc.Measure()->GetSize(mtPaperHeight, false);
    p.Wpx = static_cast<int32_t>(std::max<int64_t>(1, Round(p.W * 96.0 / 25400.0)));
    p.Hpx = static_cast<int32_t>(std::max<int64_t>(1, Round(p.H * 96.0 / 25400.0)));
    return p;
}

// The largest zoom at which the data's extent (world pixels at zoom 0) fills 85 % of the paper.
int32_t FittingZoom(double aSpanX, double aSpanY, const TPaper& aPaper) {
    const double fit = std::min(0.85 * aPaper.Wpx / std::max(aSpanX, kMinSpan),
                                0.85 * aPaper.Hpx / std::max(aSpanY, kMinSpan));
    const double z = std::floor(std::log(fit) / std::log(2.0));
    return static_cast<int32_t>(std::clamp(z, 0.0, static_cast<double>(kMaxZoom)));
}

TKVTUnits UnitsForGround(double aMetres) {
    if (aMetres >= 10) return unM;
    if (aMetres >= 1) return unDM;
    if (aMetres >= 0.1) return unCM;
    return unMM;
}

// Everything an import decides before it changes the document.
struct TPlan {
    TKVTCoordinate Center;
    int32_t Zoom = 0;
    TPaper Paper;
    double MetresPerPixel = 0;
    int64_t Scale = 1;
    TKVTUnits Units = unMM;
    double WorldSize = 0;
    double CenterX = 0; // the centre's world pixel at WorldSize
    double CenterY = 0;
    int64_t HalfW = 0; // the centre of the drawing area in base units
    int64_t HalfH = 0;

    // A geographic position placed on the drawing.
    void Place(double aPixelX, double aPixelY, int64_t& X, int64_t& Y) const {
        X = HalfW + Round((aPixelX - CenterX) * MetresPerPixel * kMicrometresPerMetre);
        Y = HalfH + Round((aPixelY - CenterY) * MetresPerPixel * kMicrometresPerMetre);
    }
};

void CheckIdle(const TVLRBaseLabel& aDoc, const QString& aMessage) {
    // A map the mapping composes for the map dialog counts too: the front end would end this
    // import when it refuses the second map.
    if (aDoc.GMLImport().MapPending || aDoc.Mapping()->Loading()) throw EInvalidOperation(aMessage);
}

// The scale for the plan's zoom and centre, and what follows from it; raises before anything
// changes when the paper is empty or the scale is beyond the measure's maximum.
void ChooseScale(const TVLRBaseLabel& aDoc, const QString& aKind, TPlan& aPlan) {
    aPlan.MetresPerPixel = TVLRMapping::MetersPerPixel(aPlan.Center.Lat, aPlan.Zoom);
    const double widthM = aPlan.Paper.W / kMicrometresPerMetre;
    const double heightM = aPlan.Paper.H / kMicrometresPerMetre;
    if (widthM <= 0)
        throw EInvalidOperation(
            QStringLiteral("The document paper width must be greater than zero"));
    if (heightM <= 0)
        throw EInvalidOperation(
            QStringLiteral("The document paper height must be greater than zero"));
    aPlan.Scale = std::max<int64_t>(1, Round(aPlan.Paper.Wpx * aPlan.MetresPerPixel / widthM));
    const int64_t maximum = aDoc.Measure()->GetMaxDrawScale();
    if (aPlan.Scale > maximum)
        throw EInvalidOperation(QStringLiteral("The %1 requires drawing scale 1:%2, above the "
                                               "editor maximum 1:%3. The file was not loaded.")
                                    .arg(aKind)
                                    .arg(aPlan.Scale)
                                    .arg(maximum));
    aPlan.Units = UnitsForGround(std::max(widthM, heightM) * static_cast<double>(aPlan.Scale));
    aPlan.WorldSize = TMap::TileSize * TMap::ZoomFactor(aPlan.Zoom);
    WorldPixel(aPlan.Center.Lat, aPlan.Center.Lon, aPlan.WorldSize, aPlan.CenterX, aPlan.CenterY);
    // The maximum scale keeps paper times scale within Int64.
    aPlan.HalfW = aPlan.Paper.W * aPlan.Scale / 2;
    aPlan.HalfH = aPlan.Paper.H * aPlan.Scale / 2;
}

void StyleItem(TVLRBaseItem* aItem, TVLRLayer* aLayer, TAlphaColor aColor, float aPenWidth,
               bool aFilled, TAlphaColor aBackColor) {
    if (!aItem) return;
    aItem->SetLayer(aLayer);
    aItem->SetColor(aColor);
    aItem->SetPenWidth(aPenWidth);
    if (auto* back = dynamic_cast<IKVTBack*>(aItem)) {
        back->SetFilled(aFilled);
        if (aFilled) back->SetBackColor(aBackColor);
    }
}

// The data layer, when still there, made visible and active; then the background is looked
// for again.
void ShowDataLayer(TVLRBaseLabel& aDoc) {
    if (TVLRLayer* data = aDoc.GMLImport().ParcelLayer) {
        data->SetOptions(data->Options() + lopVisible);
        aDoc.SetActiveLayer(static_cast<int16_t>(aDoc.LayerIdx(data) + 1));
    }
    aDoc.CheckBackLayer();
}

void ClearPending(TVLRBaseLabel& aDoc) {
    TVLRGMLImportState& st = aDoc.GMLImport();
    st.MapPending = false;
    st.MapLayer = nullptr;
    st.ParcelLayer = nullptr;
    st.DrawScale = 0;
}

// Runs aBody in an update batch of the document that ends however the body is left.
template <typename TBody> void InUpdateBatch(TVLRBaseLabel& aDoc, TBody&& aBody) {
    aDoc.BeginUpdate(true);
    try {
        aBody();
    } catch (...) {
        aDoc.EndUpdate();
        throw;
    }
    aDoc.EndUpdate();
}

// The end of a pending import, after aBody has applied the outcome: always, also when aBody
// raised, the pending state is cleared, the mapping stops loading and the document repaints.
template <typename TBody> void EndImport(TVLRBaseLabel& aDoc, TBody&& aBody) {
    auto finish = [&aDoc] {
        ClearPending(aDoc);
        aDoc.Mapping()->SetLoading(false);
    };
    try {
        InUpdateBatch(aDoc, [&] {
            try {
                aBody();
            } catch (...) {
                finish();
                throw;
            }
            finish();
        });
    } catch (...) {
        aDoc.Refresh();
        throw;
    }
    aDoc.Refresh();
}

struct TLayerLook {
    QString MapName;
    QString DataName;
    TAlphaColor Color;
    float PenWidth;
};

template <typename TAddItems>
void ApplyInBatch(TVLRBaseLabel& aDoc, const TPlan& aPlan, const TLayerLook& aLook,
                  const QString& aFilename, TKVTMapProvider aProvider, TKVTGMLMapTarget aMapTarget,
                  TAddItems& aAddItems) {
    aDoc.SetUnits(aPlan.Units);
    aDoc.Measure()->SetDrawScale(aPlan.Scale);

    TVLRLayer* map = TVLRLayer::Create(&aDoc);
    map->SetName(aLook.MapName);
    map->SetMapProvider(aProvider);
    map->SetMapZoom(static_cast<int16_t>(aPlan.Zoom));
    map->SetMapLatitude(aPlan.Center.Lat);
    map->SetMapLongitude(aPlan.Center.Lon);
    map->SetShowMapCenter(false);
    TKVLayerOpts mapOptions{lopPrint, lopExport};
    if (aMapTarget == gmtLayerBackground) mapOptions.Include(lopExportBack);
    map->SetOptions(mapOptions);

    TVLRLayer* data = TVLRLayer::Create(&aDoc);
    data->SetName(aLook.DataName);
    data->SetOptions(TKVLayerOpts{lopVisible, lopPrint, lopSelectable, lopExport});
    data->SetColor(aLook.Color);
    data->SetBackColor(0x00000000u);
    data->SetFill(false);
    data->SetPenWidth(aLook.PenWidth);
    aDoc.SetActiveLayer(static_cast<int16_t>(aDoc.LayerIdx(data) + 1));

    aAddItems(data);

    TVLRGMLImportState& st = aDoc.GMLImport();
    st.MapPending = true;
    st.MapTarget = aMapTarget;
    st.MapLayer = map;
    st.ParcelLayer = data;
    st.DrawScale = aPlan.Scale;
    st.Units = aPlan.Units;
    st.MapWidth = aPlan.Paper.W * aPlan.Scale;
    st.MapHeight = aPlan.Paper.H * aPlan.Scale;

    TVLRMapping* mapping = aDoc.Mapping();
    mapping->SetMapProviders(mapping->MapProviders() + aProvider);
    mapping->SetProvider(aProvider);
    mapping->SetShowCenter(false);
    if (aDoc.ImageFolder().isEmpty())
        aDoc.SetImageFolder(QFileInfo(aFilename).absolutePath() + QLatin1Char('/'));

    // The front end reads the texts back with the user's locale.
    const TFormatSettings user = TFormatSettings::FromLocale(QLocale());
    try {
        aDoc.ComposeImage(FloatToStr(aPlan.Center.Lat, user), FloatToStr(aPlan.Center.Lon, user),
                          aPlan.Zoom, aPlan.Paper.Wpx, aPlan.Paper.Hpx);
    } catch (...) {
        ClearPending(aDoc);
        throw;
    }
}

// Changes the document: drawing mode, units and scale, the two layers, the items (aAddItems
// puts them on the data layer), the pending state and the map request.
template <typename TAddItems>
bool Apply(TVLRBaseLabel& aDoc, const TPlan& aPlan, const TLayerLook& aLook,
           const QString& aFilename, TKVTMapProvider aProvider, TKVTGMLMapTarget aMapTarget,
           TAddItems&& aAddItems) {
    if (aDoc.EditorMode() != emDrawing && aDoc.EditorMode() != emInteractive)
        aDoc.SetEditorMode(emDrawing);
    InUpdateBatch(aDoc, [&] {
        ApplyInBatch(aDoc, aPlan, aLook, aFilename, aProvider, aMapTarget, aAddItems);
    });
    return true;
}

// A ring's points as world pixels at zoom 0.
struct TRingPixels {
    std::vector<double> X;
    std::vector<double> Y;
};

} // namespace

bool TVLRGeoImporter::LoadFromGML(TVLRBaseLabel& aDocument, const QString& aFilename, int32_t aZoom,
                                  TKVTMapProvider aProvider, TKVTGMLMapTarget aMapTarget) {
    CheckIdle(aDocument, QStringLiteral("A GML map image is already being composed"));
    TKVTGMLData gml;
    TVLRGMLParser::ParseFile(aFilename, gml);
    if (aZoom < 0 || aZoom > kMaxZoom)
        throw EArgumentOutOfRangeException(
            QStringLiteral("Zoom must be between %1 and %2").arg(0).arg(kMaxZoom));

    TKVTGMLTransform transform;
    if (aDocument.OnGMLCoordinateTransform)
        transform = [&aDocument](int32_t code, double x, double y, double& lat, double& lon,
                                 bool& handled) {
            aDocument.OnGMLCoordinateTransform(&aDocument, code, x, y, lat, lon, handled);
        };
    const int32_t code = gml.EPSG;
    const bool projected = IsProjectedEPSG(code);
    const double cx = (gml.MinX + gml.MaxX) / 2, cy = (gml.MinY + gml.MaxY) / 2;

    TPlan plan;
    plan.Center = GMLToCoordinate(
        code, cx, cy, GMLLatitudeFirst({{gml.MinX, gml.MinY}, {gml.MaxX, gml.MaxY}}, gml.AxisOrder),
        transform);
    plan.Paper = PaperOf(aDocument);

    // Every point is converted here, before anything changes: a position the conversion
    // refuses leaves the document as it was, and placing reuses the pixels.
    double c0x = 0, c0y = 0;
    WorldPixel(plan.Center.Lat, plan.Center.Lon, TMap::TileSize, c0x, c0y);
    double dx = 0, dy = 0;
    // Rings become polygons, open lines polylines (as tracks do).
    std::vector<const std::vector<TKVTGMLPoint>*> shapes;
    for (const auto& ring : gml.Rings)
        shapes.push_back(&ring.Points);
    for (const auto& line : gml.Lines)
        shapes.push_back(&line.Points);
    std::vector<TRingPixels> pixels(shapes.size());
    for (size_t r = 0; r < shapes.size(); ++r) {
        const auto& pts = *shapes[r];
        const bool latFirst = GMLLatitudeFirst(pts, gml.AxisOrder);
        pixels[r].X.resize(pts.size());
        pixels[r].Y.resize(pts.size());
        for (size_t i = 0; i < pts.size(); ++i) {
            const TKVTCoordinate c = GMLToCoordinate(code, pts[i].X, pts[i].Y, latFirst, transform);
            WorldPixel(c.Lat, c.Lon, TMap::TileSize, pixels[r].X[i], pixels[r].Y[i]);
            dx = std::max(dx, std::abs(pixels[r].X[i] - c0x));
            dy = std::max(dy, std::abs(pixels[r].Y[i] - c0y));
        }
    }
    plan.Zoom = std::min(aZoom, FittingZoom(2 * dx, 2 * dy, plan.Paper));
    ChooseScale(aDocument, QStringLiteral("GML"), plan);
    if (projected)
        plan.Units = UnitsForGround(
            std::max({plan.Paper.W / kMicrometresPerMetre * static_cast<double>(plan.Scale),
                      plan.Paper.H / kMicrometresPerMetre * static_cast<double>(plan.Scale),
                      gml.MaxX - gml.MinX, gml.MaxY - gml.MinY}));
    if (projected) {
        const double offset = std::max({std::abs(gml.MinX - cx), std::abs(gml.MaxX - cx),
                                        std::abs(gml.MinY - cy), std::abs(gml.MaxY - cy)});
        const double limit =
            (static_cast<double>(std::numeric_limits<int64_t>::max()) -
             static_cast<double>(std::max(std::abs(plan.HalfW), std::abs(plan.HalfH)))) /
            kMicrometresPerMetre;
        if (offset > limit)
            throw ERangeError(
                QStringLiteral("The GML coordinates require more than the Int64 base range (1000 "
                               "points = 1 mm). Maximum offset is %1 m; the file was not loaded.")
                    .arg(FormatFloat(u"#,##0.000", limit)));
    }

    const double toWorld = TMap::ZoomFactor(plan.Zoom); // world pixels scale with 2^zoom exactly
    return Apply(
        aDocument, plan, {QStringLiteral("GML map"), QStringLiteral("GML parcels"), kRed, 0.35f},
        aFilename, aProvider, aMapTarget, [&](TVLRLayer* data) {
            std::vector<int64_t> coords;
            for (size_t r = 0; r < shapes.size(); ++r) {
                const auto& pts = *shapes[r];
                coords.resize(pts.size() * 2);
                for (size_t i = 0; i < pts.size(); ++i) {
                    if (projected) {
                        coords[2 * i] = plan.HalfW + Round((pts[i].X - cx) * kMicrometresPerMetre);
                        coords[2 * i + 1] =
                            plan.HalfH - Round((pts[i].Y - cy) * kMicrometresPerMetre);
                    } else {
                        plan.Place(pixels[r].X[i] * toWorld, pixels[r].Y[i] * toWorld,
                                   coords[2 * i], coords[2 * i + 1]);
                    }
                }
                TVLRBaseItem* item = r < gml.Rings.size() ? aDocument.AddBasePolygon(coords)
                                                          : aDocument.AddBasePolyLine(coords);
                StyleItem(item, data, kRed, 0.35f, false, 0);
            }
        });
}

bool TVLRGeoImporter::LoadFromGPX(TVLRBaseLabel& aDocument, const QString& aFilename, int32_t aZoom,
                                  TKVTMapProvider aProvider, TKVTGMLMapTarget aMapTarget) {
    CheckIdle(aDocument, QStringLiteral("A map image is already being composed"));
    TKVTGPXData gpx;
    TVLRGPXParser::ParseFile(aFilename, gpx);
    if (aZoom < 0 || aZoom > kMaxZoom)
        throw EArgumentOutOfRangeException(
            QStringLiteral("Zoom must be zero (automatic) or between %1 and %2")
                .arg(0)
                .arg(kMaxZoom));

    TPlan plan;
    plan.Paper = PaperOf(aDocument);
    plan.Center.Lat = (gpx.MinLatitude + gpx.MaxLatitude) / 2;
    plan.Center.Lon = (gpx.MinLongitude + gpx.MaxLongitude) / 2;
    if (aZoom == 0) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        WorldPixel(gpx.MaxLatitude, gpx.MinLongitude, TMap::TileSize, x1, y1);
        WorldPixel(gpx.MinLatitude, gpx.MaxLongitude, TMap::TileSize, x2, y2);
        TMap::WorldToLatLon((x1 + x2) / 2, (y1 + y2) / 2, TMap::TileSize, plan.Center.Lat,
                            plan.Center.Lon);
        plan.Zoom = FittingZoom(std::abs(x2 - x1), std::abs(y2 - y1), plan.Paper);
    } else {
        plan.Zoom = aZoom;
    }
    ChooseScale(aDocument, QStringLiteral("GPX"), plan);

    const bool applied = Apply(
        aDocument, plan, {QStringLiteral("GPX map"), QStringLiteral("GPX tracks"), kBlue, 0.5f},
        aFilename, aProvider, aMapTarget, [&](TVLRLayer* data) {
            auto place = [&](const TKVTGPXPoint& p, int64_t& X, int64_t& Y) {
                double px = 0, py = 0;
                WorldPixel(p.Latitude, p.Longitude, plan.WorldSize, px, py);
                plan.Place(px, py, X, Y);
            };
            std::vector<int64_t> coords;
            for (const auto& path : gpx.Paths) {
                coords.resize(path.Points.size() * 2);
                for (size_t i = 0; i < path.Points.size(); ++i)
                    place(path.Points[i], coords[2 * i], coords[2 * i + 1]);
                StyleItem(aDocument.AddBasePolyLine(coords), data,
                          path.Kind == gpkRoute ? kRed : kBlue, 0.5f, false, 0);
            }
            const int64_t radius = Round(static_cast<double>(plan.Scale) * 1500.0);
            for (const auto& w : gpx.Waypoints) {
                int64_t x = 0, y = 0;
                place(w, x, y);
                StyleItem(aDocument.AddBaseCircle(x, y, radius), data, kRed, 0.35f, true, kYellow);
            }
        });
    return applied;
}

void TVLRGeoImporter::GMLMapImageReady(TVLRBaseLabel& aDocument) {
    TVLRGMLImportState& st = aDocument.GMLImport();
    if (!st.MapPending) return;
    EndImport(aDocument, [&] {
        TVLRLayer* map = st.MapLayer;
        if (!map) return;
        const TVLRMapping* mapping = aDocument.Mapping();
        aDocument.SetUnits(st.Units);
        if (st.DrawScale > 0) aDocument.Measure()->SetDrawScale(st.DrawScale);
        if (st.MapTarget == gmtImageElement) {
            aDocument.SetActiveLayer(static_cast<int16_t>(aDocument.LayerIdx(map) + 1));
            if (TVLRBaseItem* image = aDocument.AddBaseImage(0, 0, st.MapWidth, st.MapHeight, false,
                                                             mapping->FileName()))
                image->SetLayer(map);
        } else {
            map->SetFileImg(mapping->FileName());
            map->SetOptions(map->Options() + lopMap);
            map->SetMapZoom(static_cast<int16_t>(mapping->Zoom()));
            map->SetMapProvider(mapping->Provider());
            map->SetMapLatitude(mapping->Latitude());
            map->SetMapLongitude(mapping->Longitude());
            map->SetShowMapCenter(mapping->ShowCenter());
        }
        map->SetOptions(map->Options() + lopVisible);
        ShowDataLayer(aDocument);
    });
}

void TVLRGeoImporter::GMLMapImageFailed(TVLRBaseLabel& aDocument) {
    TVLRGMLImportState& st = aDocument.GMLImport();
    if (!st.MapPending) {
        aDocument.Mapping()->SetLoading(false);
        return;
    }
    // The map layer stays, hidden and without image.
    EndImport(aDocument, [&] {
        aDocument.SetUnits(st.Units);
        if (st.DrawScale > 0) aDocument.Measure()->SetDrawScale(st.DrawScale);
        ShowDataLayer(aDocument);
    });
}

void InstallGeoImporter(TVLRBaseLabel& aDocument) {
    aDocument.SetGeoImporter(std::make_unique<TVLRGeoImporter>());
}

} // namespace kvt
