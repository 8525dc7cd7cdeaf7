// How fast the geodata readers take real-sized files: a long GPX recording and a GML of many
// parcels, generated in memory in the shape the fixtures have. Bytes per second are reported;
// the goals are at least 25 MB/s for the big files and time linear in size for the small ones
// (compare the MB/s of the small and big variants). Importing a GML of 10,000 parcels into a
// document (read, convert, place, create the polygons) should cost at most twice reading it.
#include "core/geo/GML.h"
#include "core/geo/GPX.h"
#include "core/tests/geo/GeoImportTestLabel.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QString MakeGpx(int points) {
    QString s = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\" "
        "xmlns=\"http://www.topografix.com/GPX/1/1\" "
        "xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v1\">\n"
        "<trk><name>Long ride</name><trkseg>\n");
    for (int i = 0; i < points; ++i) {
        s += QStringLiteral("<trkpt lat=\"%1\" lon=\"%2\"><ele>%3</ele>"
                            "<time>2024-05-12T08:%4:%5Z</time><extensions>"
                            "<gpxtpx:TrackPointExtension><gpxtpx:hr>%6</gpxtpx:hr>"
                            "</gpxtpx:TrackPointExtension></extensions></trkpt>\n")
                 .arg(40.0 + i * 1e-6, 0, 'f', 7)
                 .arg(-3.7 - i * 1e-6, 0, 'f', 7)
                 .arg(600.0 + (i % 100) * 0.1, 0, 'f', 1)
                 .arg((i / 60) % 60, 2, 10, QLatin1Char('0'))
                 .arg(i % 60, 2, 10, QLatin1Char('0'))
                 .arg(100 + i % 60);
    }
    s += QStringLiteral("</trkseg></trk>\n</gpx>\n");
    return s;
}

QString MakeGml(int parcels) {
    QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gml:FeatureCollection "
                               "xmlns:gml=\"http://www.opengis.net/gml/3.2\" "
                               "xmlns:cp=\"http://inspire.ec.europa.eu/schemas/cp/4.0\">\n");
    for (int i = 0; i < parcels; ++i) {
        const double x = 440000 + (i % 100) * 100.0, y = 4474000 + (i / 100) * 100.0;
        QString pos;
        for (int k = 0; k < 12; ++k) // a dozen corners, as surveyed parcels have
            pos += QStringLiteral("%1 %2 ")
                       .arg(x + (k < 6 ? k * 15.25 : (11 - k) * 15.25), 0, 'f', 2)
                       .arg(y + (k < 6 ? 0.0 : 90.5) + k * 0.01, 0, 'f', 2);
        pos += QStringLiteral("%1 %2").arg(x, 0, 'f', 2).arg(y, 0, 'f', 2);
        s += QStringLiteral("<gml:featureMember><cp:CadastralParcel gml:id=\"P%1\"><cp:geometry>"
                            "<gml:MultiSurface srsName=\"urn:ogc:def:crs:EPSG::25830\">"
                            "<gml:surfaceMember><gml:Polygon><gml:exterior><gml:LinearRing>"
                            "<gml:posList srsDimension=\"2\">%2</gml:posList></gml:LinearRing>"
                            "</gml:exterior></gml:Polygon></gml:surfaceMember></gml:MultiSurface>"
                            "</cp:geometry><cp:label>%1</cp:label></cp:CadastralParcel>"
                            "</gml:featureMember>\n")
                 .arg(i)
                 .arg(pos);
    }
    s += QStringLiteral("</gml:FeatureCollection>\n");
    return s;
}

// Town-planning zones: outer rings of two line segments and an arc, 3D positions declared on
// the polygon, as planning tools write them.
QString MakeTownPlanning(int zones) {
    QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xplan:XPlanAuszug "
                               "xmlns:xplan=\"http://www.xplanung.de/xplangml/5/4\" "
                               "xmlns:gml=\"http://www.opengis.net/gml/3.2\">\n");
    for (int i = 0; i < zones; ++i) {
        const double x = 1000 + (i % 50) * 200.0, y = (i / 50) * 200.0;
        auto pt = [](double px, double py) {
            return QStringLiteral("%1 %2 12.5 ").arg(px, 0, 'f', 3).arg(py, 0, 'f', 3);
        };
        s += QStringLiteral(
                 "<gml:featureMember><xplan:BP_BaugebietsTeilFlaeche gml:id=\"Z%1\">"
                 "<xplan:position><gml:Polygon srsName=\"EPSG:25832\" srsDimension=\"3\">"
                 "<gml:exterior><gml:Ring><gml:curveMember><gml:Curve><gml:segments>"
                 "<gml:LineStringSegment><gml:posList>%2</gml:posList></gml:LineStringSegment>"
                 "<gml:LineStringSegment><gml:posList>%3</gml:posList></gml:LineStringSegment>"
                 "<gml:Arc><gml:posList>%4</gml:posList></gml:Arc>"
                 "</gml:segments></gml:Curve></gml:curveMember></gml:Ring></gml:exterior>"
                 "</gml:Polygon></xplan:position><xplan:zweckbestimmung>1000"
                 "</xplan:zweckbestimmung></xplan:BP_BaugebietsTeilFlaeche></gml:featureMember>\n")
                 .arg(i)
                 .arg(pt(x + 100, y + 100) + pt(x, y + 100) + pt(x, y))
                 .arg(pt(x, y) + pt(x + 100, y))
                 .arg(pt(x + 100, y) + pt(x + 135.355339, y + 14.644661) + pt(x + 100, y + 100));
    }
    s += QStringLiteral("</xplan:XPlanAuszug>\n");
    return s;
}

void BM_ParseGPX(benchmark::State& state) {
    const QString text = MakeGpx(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        kvt::TKVTGPXData d;
        kvt::TVLRGPXParser::ParseText(text, d);
        benchmark::DoNotOptimize(d.Paths.data());
    }
    state.SetBytesProcessed(state.iterations() * text.toUtf8().size());
}
// About 1.2 MB and about 50 MB of file.
BENCHMARK(BM_ParseGPX)->Arg(6000)->Arg(250000)->Unit(benchmark::kMillisecond);

void BM_ParseGML(benchmark::State& state) {
    const QString text = MakeGml(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        kvt::TKVTGMLData d;
        kvt::TVLRGMLParser::ParseText(text, d);
        benchmark::DoNotOptimize(d.Rings.data());
    }
    state.SetBytesProcessed(state.iterations() * text.toUtf8().size());
}
// About 350 KB and about 20 MB of file.
BENCHMARK(BM_ParseGML)->Arg(550)->Arg(32000)->Unit(benchmark::kMillisecond);

void BM_ParseTownPlanning(benchmark::State& state) {
    const QString text = MakeTownPlanning(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        kvt::TKVTGMLData d;
        kvt::TVLRGMLParser::ParseText(text, d);
        benchmark::DoNotOptimize(d.Rings.data());
    }
    state.SetBytesProcessed(state.iterations() * text.toUtf8().size());
}
// About 350 KB and about 3.5 MB of file: the MB/s must stay level.
BENCHMARK(BM_ParseTownPlanning)->Arg(430)->Arg(4300)->Unit(benchmark::kMillisecond);

// The 10,000-parcel file on disk, read by the reader alone and by the import.
class TParcelFile {
public:
    TParcelFile() {
        Path = fDir.filePath(QStringLiteral("parcels.gml"));
        QFile f(Path);
        f.open(QIODevice::WriteOnly);
        f.write(MakeGml(10000).toUtf8());
        Bytes = f.size();
    }
    QString Path;
    int64_t Bytes = 0;

private:
    QTemporaryDir fDir;
};

TParcelFile& ParcelFile() {
    static TParcelFile file;
    return file;
}

void BM_ParseGMLFile(benchmark::State& state) {
    for (auto _ : state) {
        kvt::TKVTGMLData d;
        kvt::TVLRGMLParser::ParseFile(ParcelFile().Path, d);
        benchmark::DoNotOptimize(d.Rings.data());
    }
    state.SetBytesProcessed(state.iterations() * ParcelFile().Bytes);
}
BENCHMARK(BM_ParseGMLFile)->Unit(benchmark::kMillisecond);

void BM_ImportGML(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<kvt::test::TImportLabel>();
        state.ResumeTiming();
        doc->LoadFromGML(ParcelFile().Path, 20, kvt::mpOpenStreetMap, kvt::gmtLayerBackground);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * ParcelFile().Bytes);
}
BENCHMARK(BM_ImportGML)->Unit(benchmark::kMillisecond);

} // namespace
