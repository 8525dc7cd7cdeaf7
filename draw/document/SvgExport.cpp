#include "draw/document/SvgExport.h"

#include "core/document/face/Document.h"
#include "core/document/settings/Measure.h"
#include "core/rtl/Exception.h"
#include "core/rtl/Format.h"
#include "draw/document/JobPass.h"

#include <QSaveFile>
#include <QSet>
#include <cmath>

namespace kvt {

namespace {

QString Length(double aValue) {
    return FormatFloat(u"0.###", aValue, DefaultFormatSettings());
}

} // namespace

QString DrawingToSvg(TVLRBaseLabel& aDoc, const TVLRSvgExportOptions& aOptions) {
    const TVLRMeasure& m = *aDoc.Measure();
    const bool factored = aOptions.Type == svFactor || aOptions.Type == svFactorPx;
    const float factor =
        std::isfinite(aOptions.Factor) && aOptions.Factor > 0 ? aOptions.Factor : 1.0f;
    const double k = factored ? factor : 1.0;
    const double w = m.GetSize(mtPaperWidth, false) / 1000.0 * k;
    const double h = m.GetSize(mtPaperHeight, false) / 1000.0 * k;
    // Lengths carry millimetres only where the items' own lengths do.
    const QString unit = aOptions.Type == svCurrentUnit || aOptions.Type == svFactor
                             ? QStringLiteral("mm")
                             : QString();

    aDoc.CalcPending();
    QStringList defs, bodies;
    for (int32_t i = 1; i <= aDoc.GetItemsCount(); ++i) {
        TVLRBaseItem* item = aDoc.GetItem(i);
        if (!JobDraws(*item, {lopVisible, lopExport})) continue;
        item->WriteSVG(defs, bodies, aOptions.Type, factor, aOptions.WithIds);
    }
    // Items of one kind share their definitions; each is written once.
    QStringList uniqueDefs;
    QSet<QString> seen;
    for (const QString& d : defs)
        if (!seen.contains(d)) {
            seen.insert(d);
            uniqueDefs << d;
        }

    QString out;
    out += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n");
    out += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                          "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" "
                          "width=\"%1%3\" height=\"%2%3\" viewBox=\"0 0 %1 %2\">\n")
               .arg(Length(w), Length(h), unit);
    if (!uniqueDefs.isEmpty()) {
        out += QStringLiteral("<defs>\n");
        out += uniqueDefs.join(u'\n');
        out += QStringLiteral("\n</defs>\n");
    }
    for (const QString& b : bodies) {
        out += b;
        out += u'\n';
    }
    out += QStringLiteral("</svg>\n");
    return out;
}

void SaveDrawingSvg(TVLRBaseLabel& aDoc, const QString& aFileName,
                    const TVLRSvgExportOptions& aOptions) {
    const QByteArray bytes = DrawingToSvg(aDoc, aOptions).toUtf8();
    QSaveFile file(aFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(
            QStringLiteral("Cannot write \"%1\": %2").arg(aFileName, file.errorString()));
}

} // namespace kvt
