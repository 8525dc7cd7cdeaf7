#pragma once

// The document's six published parts as QML sees them: read-only objects over the live
// measure, mapping, background surface, settings, options and data source of a document, with
// their published values as lower-camel properties. They hold no copy: every read goes to the
// document. QML changes these parts through the document's dialogs, not by assignment, so the
// values stay under the rules of their setters; the data source alone is also bound by
// assignment, through its own setters.

#include "core/foundation/Types.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <cstdint>

namespace kvt {

class TVLRBaseLabel;

// A file name as QML code holds it, a path or a file: URL (as Qt.resolvedUrl and the file
// dialogs give it), as a path.
QString LocalFileName(const QString& aName);

// What the six have in common: the document they read and one notice for every value.
class TVLRDocumentPartFMX : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
public:
    TVLRDocumentPartFMX(TVLRBaseLabel& aDocument, QObject* aParent)
        : QObject(aParent), fDocument(aDocument) {}

signals:
    // Any value may have changed.
    void changed();

protected:
    TVLRBaseLabel& fDocument;
};

class TVLRMeasureFMX : public TVLRDocumentPartFMX {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(double width READ width NOTIFY changed)
    Q_PROPERTY(double height READ height NOTIFY changed)
    Q_PROPERTY(double paperWidth READ paperWidth NOTIFY changed)
    Q_PROPERTY(double paperHeight READ paperHeight NOTIFY changed)
    Q_PROPERTY(double marginLeft READ marginLeft NOTIFY changed)
    Q_PROPERTY(double marginTop READ marginTop NOTIFY changed)
    Q_PROPERTY(double gapRows READ gapRows NOTIFY changed)
    Q_PROPERTY(double gapColumns READ gapColumns NOTIFY changed)
    Q_PROPERTY(double innerCircle READ innerCircle NOTIFY changed)
    Q_PROPERTY(int rows READ rows NOTIFY changed)
    Q_PROPERTY(int columns READ columns NOTIFY changed)
    Q_PROPERTY(QString paperName READ paperName NOTIFY changed)
    Q_PROPERTY(QString labelName READ labelName NOTIFY changed)
    Q_PROPERTY(QString promoter READ promoter NOTIFY changed)
    Q_PROPERTY(QString author READ author NOTIFY changed)
    Q_PROPERTY(QString project READ project NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString date READ date NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(int planNumber READ planNumber NOTIFY changed)
    Q_PROPERTY(int labelType READ labelType NOTIFY changed)
    Q_PROPERTY(bool continousPaper READ continousPaper NOTIFY changed)
    Q_PROPERTY(double drawScale READ drawScale NOTIFY changed)
    Q_PROPERTY(double maxDrawScale READ maxDrawScale NOTIFY changed)
    Q_PROPERTY(QString format READ format NOTIFY changed)
    Q_PROPERTY(bool includeUnit READ includeUnit NOTIFY changed)
public:
    using TVLRDocumentPartFMX::TVLRDocumentPartFMX;
    // Lengths in the units the measure's own properties use (the document's, by mode).
    double width() const;
    double height() const;
    double paperWidth() const;
    double paperHeight() const;
    double marginLeft() const;
    double marginTop() const;
    double gapRows() const;
    double gapColumns() const;
    double innerCircle() const;
    int rows() const;
    int columns() const;
    QString paperName() const;
    QString labelName() const;
    QString promoter() const;
    QString author() const;
    QString project() const;
    QString title() const;
    QString date() const;
    QString note() const;
    int planNumber() const;
    int labelType() const;
    bool continousPaper() const;
    // The N of 1:N; a JavaScript number holds every scale a paper allows exactly.
    double drawScale() const;
    double maxDrawScale() const;
    QString format() const;
    bool includeUnit() const;
};

class TVLRMappingFMX : public TVLRDocumentPartFMX {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(double latitude READ latitude NOTIFY changed)
    Q_PROPERTY(double longitude READ longitude NOTIFY changed)
    Q_PROPERTY(int provider READ provider NOTIFY changed)
    Q_PROPERTY(int mapProviders READ mapProviders NOTIFY changed)
    Q_PROPERTY(int zoom READ zoom NOTIFY changed)
    Q_PROPERTY(QString mapApi READ mapApi NOTIFY changed)
    Q_PROPERTY(bool showCenter READ showCenter NOTIFY changed)
public:
    using TVLRDocumentPartFMX::TVLRDocumentPartFMX;
    double latitude() const;
    double longitude() const;
    int provider() const;
    // One bit per provider, bit n for the provider of ordinal n.
    int mapProviders() const;
    int zoom() const;
    QString mapApi() const;
    bool showCenter() const;
};

class TVLRBackSurfFMX : public TVLRDocumentPartFMX {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int style READ style NOTIFY changed)
    Q_PROPERTY(QColor color READ color NOTIFY changed)
    Q_PROPERTY(QColor toColor READ toColor NOTIFY changed)
    Q_PROPERTY(QColor alignColor READ alignColor NOTIFY changed)
    Q_PROPERTY(QString fileImage READ fileImage NOTIFY changed)
    Q_PROPERTY(double alignX READ alignX NOTIFY changed)
    Q_PROPERTY(double alignY READ alignY NOTIFY changed)
    Q_PROPERTY(bool showAlign READ showAlign NOTIFY changed)
    Q_PROPERTY(bool print READ print NOTIFY changed)
public:
    using TVLRDocumentPartFMX::TVLRDocumentPartFMX;
    int style() const;
    QColor color() const;
    QColor toColor() const;
    QColor alignColor() const;
    QString fileImage() const;
    double alignX() const;
    double alignY() const;
    bool showAlign() const;
    bool print() const;
};

class TVLRSettingsFMX : public TVLRDocumentPartFMX {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QColor termColor READ termColor NOTIFY changed)
    Q_PROPERTY(QColor fillTermColor READ fillTermColor NOTIFY changed)
    Q_PROPERTY(double termSize READ termSize NOTIFY changed)
    Q_PROPERTY(double linkGap READ linkGap NOTIFY changed)
public:
    using TVLRDocumentPartFMX::TVLRDocumentPartFMX;
    QColor termColor() const;
    QColor fillTermColor() const;
    double termSize() const;
    double linkGap() const;
};

class TVLROptionsFMX : public TVLRDocumentPartFMX {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool uniqueID READ uniqueID NOTIFY changed)
    Q_PROPERTY(bool undoRedo READ undoRedo NOTIFY changed)
    Q_PROPERTY(bool backImageLayer READ backImageLayer NOTIFY changed)
    Q_PROPERTY(bool backImageMap READ backImageMap NOTIFY changed)
public:
    using TVLRDocumentPartFMX::TVLRDocumentPartFMX;
    bool uniqueID() const;
    bool undoRedo() const;
    bool backImageLayer() const;
    bool backImageMap() const;
};

class TVLRDataFMX : public TVLRDocumentPartFMX {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QStringList datasets READ datasets NOTIFY changed)
    Q_PROPERTY(QString json READ json WRITE setJson NOTIFY changed)
    Q_PROPERTY(QString dataSel READ dataSel WRITE setDataSel NOTIFY changed)
    Q_PROPERTY(int dataType READ dataType NOTIFY changed)
    Q_PROPERTY(bool linkData READ linkData WRITE setLinkData NOTIFY changed)
    Q_PROPERTY(bool saveJson READ saveJson WRITE setSaveJson NOTIFY changed)
    Q_PROPERTY(QString fieldRepeat READ fieldRepeat WRITE setFieldRepeat NOTIFY changed)
    Q_PROPERTY(QString csvFileName READ csvFileName WRITE setCsvFileName NOTIFY changed)
    Q_PROPERTY(int csvSep READ csvSep WRITE setCsvSep NOTIFY changed)
    Q_PROPERTY(bool csvHeader READ csvHeader WRITE setCsvHeader NOTIFY changed)
    Q_PROPERTY(int csvQuote READ csvQuote WRITE setCsvQuote NOTIFY changed)
public:
    using TVLRDocumentPartFMX::TVLRDocumentPartFMX;
    // The captions of the dataset bindings, in order.
    QStringList datasets() const;
    QString json() const;
    QString dataSel() const;
    int dataType() const;
    bool linkData() const;
    bool saveJson() const;
    QString fieldRepeat() const;
    QString csvFileName() const;
    int csvSep() const;
    bool csvHeader() const;
    int csvQuote() const;

    // The data source is QML's to bind: records typed as JSON, a CSV file (a path or a file:
    // URL), the dataset to read. A value the source refuses (JSON that is not an object, a
    // missing file, a separator or quote outside its enumeration) becomes a JavaScript error and
    // leaves the value, and the records bound, as they were; an empty JSON text or file name
    // unbinds them.
    void setJson(const QString& aValue);
    void setDataSel(const QString& aValue);
    void setLinkData(bool aValue);
    void setSaveJson(bool aValue);
    void setFieldRepeat(const QString& aValue);
    void setCsvFileName(const QString& aValue);
    void setCsvSep(int aValue);
    void setCsvHeader(bool aValue);
    void setCsvQuote(int aValue);

private:
    // Runs aChange on the data source; its failure becomes a JavaScript error in this part's
    // engine (thrown on outside one); tells QML of the change.
    template <class F> void Change(F&& aChange);
};

} // namespace kvt
