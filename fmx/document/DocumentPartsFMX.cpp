#include "fmx/document/DocumentPartsFMX.h"

#include "core/document/face/Document.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/DataFields.h"
#include "core/document/settings/BackSurf.h"
#include "core/document/settings/Mapping.h"
#include "core/document/settings/Measure.h"
#include "core/document/settings/Settings.h"
#include "core/rtl/Exception.h"

#include <QJSEngine>
#include <QUrl>
#include <exception>

namespace kvt {

namespace {

QColor Colour(TAlphaColor aValue) {
    return QColor::fromRgba(aValue);
}

} // namespace

// --- Measure ---------------------------------------------------------------------------------

double TVLRMeasureFMX::width() const {
    return fDocument.Measure()->Width();
}
double TVLRMeasureFMX::height() const {
    return fDocument.Measure()->Height();
}
double TVLRMeasureFMX::paperWidth() const {
    return fDocument.Measure()->PaperWidth();
}
double TVLRMeasureFMX::paperHeight() const {
    return fDocument.Measure()->PaperHeight();
}
double TVLRMeasureFMX::marginLeft() const {
    return fDocument.Measure()->MarginLeft();
}
double TVLRMeasureFMX::marginTop() const {
    return fDocument.Measure()->MarginTop();
}
double TVLRMeasureFMX::gapRows() const {
    return fDocument.Measure()->GapRows();
}
double TVLRMeasureFMX::gapColumns() const {
    return fDocument.Measure()->GapColumns();
}
double TVLRMeasureFMX::innerCircle() const {
    return fDocument.Measure()->InnerCircle();
}
int TVLRMeasureFMX::rows() const {
    return fDocument.Measure()->Rows();
}
int TVLRMeasureFMX::columns() const {
    return fDocument.Measure()->Columns();
}
QString TVLRMeasureFMX::paperName() const {
    return fDocument.Measure()->PaperName();
}
QString TVLRMeasureFMX::labelName() const {
    return fDocument.Measure()->LabelName();
}
QString TVLRMeasureFMX::promoter() const {
    return fDocument.Measure()->Promoter();
}
QString TVLRMeasureFMX::author() const {
    return fDocument.Measure()->Author();
}
QString TVLRMeasureFMX::project() const {
    return fDocument.Measure()->Project();
}
QString TVLRMeasureFMX::title() const {
    return fDocument.Measure()->Title();
}
QString TVLRMeasureFMX::date() const {
    return fDocument.Measure()->Date();
}
QString TVLRMeasureFMX::note() const {
    return fDocument.Measure()->Note();
}
int TVLRMeasureFMX::planNumber() const {
    return fDocument.Measure()->PlanNumber();
}
int TVLRMeasureFMX::labelType() const {
    return fDocument.Measure()->LabelType();
}
bool TVLRMeasureFMX::continousPaper() const {
    return fDocument.Measure()->ContinousPaper();
}
double TVLRMeasureFMX::drawScale() const {
    return static_cast<double>(fDocument.Measure()->DrawScale());
}
double TVLRMeasureFMX::maxDrawScale() const {
    return static_cast<double>(fDocument.Measure()->MaxDrawScale());
}
QString TVLRMeasureFMX::format() const {
    return fDocument.Measure()->Format();
}
bool TVLRMeasureFMX::includeUnit() const {
    return fDocument.Measure()->IncludeUnit();
}

// --- Mapping ---------------------------------------------------------------------------------

double TVLRMappingFMX::latitude() const {
    return fDocument.Mapping()->Latitude();
}
double TVLRMappingFMX::longitude() const {
    return fDocument.Mapping()->Longitude();
}
int TVLRMappingFMX::provider() const {
    return fDocument.Mapping()->Provider();
}
int TVLRMappingFMX::mapProviders() const {
    return static_cast<int>(fDocument.Mapping()->MapProviders().Mask());
}
int TVLRMappingFMX::zoom() const {
    return fDocument.Mapping()->Zoom();
}
QString TVLRMappingFMX::mapApi() const {
    return fDocument.Mapping()->MapApi();
}
bool TVLRMappingFMX::showCenter() const {
    return fDocument.Mapping()->ShowCenter();
}

// --- Background surface ----------------------------------------------------------------------

int TVLRBackSurfFMX::style() const {
    return fDocument.BackSurf()->Style();
}
QColor TVLRBackSurfFMX::color() const {
    return Colour(fDocument.BackSurf()->Color());
}
QColor TVLRBackSurfFMX::toColor() const {
    return Colour(fDocument.BackSurf()->ToColor());
}
QColor TVLRBackSurfFMX::alignColor() const {
    return Colour(fDocument.BackSurf()->AlignColor());
}
QString TVLRBackSurfFMX::fileImage() const {
    return fDocument.BackSurf()->FileImage();
}
double TVLRBackSurfFMX::alignX() const {
    return fDocument.BackSurf()->AlignX();
}
double TVLRBackSurfFMX::alignY() const {
    return fDocument.BackSurf()->AlignY();
}
bool TVLRBackSurfFMX::showAlign() const {
    return fDocument.BackSurf()->ShowAlign();
}
bool TVLRBackSurfFMX::print() const {
    return fDocument.BackSurf()->Print();
}

// --- Settings --------------------------------------------------------------------------------

QColor TVLRSettingsFMX::termColor() const {
    return Colour(fDocument.Settings()->TermColor());
}
QColor TVLRSettingsFMX::fillTermColor() const {
    return Colour(fDocument.Settings()->FillTermColor());
}
double TVLRSettingsFMX::termSize() const {
    return fDocument.Settings()->TermSize();
}
double TVLRSettingsFMX::linkGap() const {
    return fDocument.Settings()->LinkGap();
}

// --- Options ---------------------------------------------------------------------------------

bool TVLROptionsFMX::uniqueID() const {
    return fDocument.Options().Contains(loUniqueID);
}
bool TVLROptionsFMX::undoRedo() const {
    return fDocument.Options().Contains(loUndoRedo);
}
bool TVLROptionsFMX::backImageLayer() const {
    return fDocument.Options().Contains(loBackImageLayer);
}
bool TVLROptionsFMX::backImageMap() const {
    return fDocument.Options().Contains(loBackImageMap);
}

// --- Data source -----------------------------------------------------------------------------

QStringList TVLRDataFMX::datasets() const {
    QStringList captions;
    const TVLRDatasets& bindings = *fDocument.Data()->Datasets();
    for (int32_t i = 0; i < bindings.Count(); ++i)
        captions << bindings.Items(i)->Caption();
    return captions;
}
QString TVLRDataFMX::json() const {
    return fDocument.Data()->Json();
}
int TVLRDataFMX::dataType() const {
    return fDocument.Data()->DataType();
}
bool TVLRDataFMX::linkData() const {
    return fDocument.Data()->LinkData();
}
bool TVLRDataFMX::saveJson() const {
    return fDocument.Data()->SaveJson();
}
QString TVLRDataFMX::fieldRepeat() const {
    return fDocument.Data()->FieldRepeat();
}
QString TVLRDataFMX::csvFileName() const {
    return fDocument.Data()->CsvFileName();
}
int TVLRDataFMX::csvSep() const {
    return fDocument.Data()->CsvSep();
}
bool TVLRDataFMX::csvHeader() const {
    return fDocument.Data()->CsvHeader();
}
int TVLRDataFMX::csvQuote() const {
    return fDocument.Data()->CsvQuote();
}

QString LocalFileName(const QString& aName) {
    if (!aName.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) return aName;
    return QUrl(aName).toLocalFile();
}

QString TVLRDataFMX::dataSel() const {
    return fDocument.Data()->DataSel();
}

template <class F> void TVLRDataFMX::Change(F&& aChange) {
    QJSEngine* engine = qjsEngine(this);
    if (!engine) {
        aChange(*fDocument.Data());
    } else {
        try {
            aChange(*fDocument.Data());
        } catch (const std::exception& e) {
            engine->throwError(QString::fromUtf8(e.what()));
        }
    }
    emit changed();
}

void TVLRDataFMX::setJson(const QString& aValue) {
    Change([&](TVLRData& d) {
        const QString before = d.Json();
        const QString selected = d.DataSel();
        try {
            d.SetJson(aValue);
        } catch (...) {
            // An empty text unbinds the records, as asked; the source reports that as invalid.
            if (!aValue.trimmed().isEmpty()) {
                // Refused: the records bound before come back.
                try {
                    d.SetJson(before);
                } catch (...) {
                }
                d.SetDataSel(selected);
                throw;
            }
        }
        // The dataset already named reads the records typed under its name.
        d.SetDataSel(d.DataSel());
    });
}
void TVLRDataFMX::setDataSel(const QString& aValue) {
    Change([&](TVLRData& d) { d.SetDataSel(aValue); });
}
void TVLRDataFMX::setLinkData(bool aValue) {
    Change([&](TVLRData& d) { d.SetLinkData(aValue); });
}
void TVLRDataFMX::setSaveJson(bool aValue) {
    Change([&](TVLRData& d) { d.SetSaveJson(aValue); });
}
void TVLRDataFMX::setFieldRepeat(const QString& aValue) {
    Change([&](TVLRData& d) { d.SetFieldRepeat(aValue); });
}
void TVLRDataFMX::setCsvFileName(const QString& aValue) {
    Change([&](TVLRData& d) {
        const QString before = d.CsvFileName();
        try {
            d.SetCsvFileName(LocalFileName(aValue));
        } catch (...) {
            // An empty name unbinds the file, as asked; a refused one leaves the file bound
            // before.
            if (aValue.isEmpty()) return;
            if (!before.isEmpty()) {
                try {
                    d.SetCsvFileName(before);
                } catch (...) {
                }
            }
            throw;
        }
    });
}
void TVLRDataFMX::setCsvSep(int aValue) {
    Change([&](TVLRData& d) {
        if (aValue < scvNone || aValue > scvSpace)
            throw Exception(QStringLiteral("Unknown CSV separator %1").arg(aValue));
        d.SetCsvSep(static_cast<TKVTCsvSep>(aValue));
    });
}
void TVLRDataFMX::setCsvHeader(bool aValue) {
    Change([&](TVLRData& d) { d.SetCsvHeader(aValue); });
}
void TVLRDataFMX::setCsvQuote(int aValue) {
    Change([&](TVLRData& d) {
        if (aValue < scqNone || aValue > scqDoubleQuotes)
            throw Exception(QStringLiteral("Unknown CSV quoting %1").arg(aValue));
        d.SetCsvQuote(static_cast<TKVTCsvQuote>(aValue));
    });
}

} // namespace kvt
