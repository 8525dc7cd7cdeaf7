#pragma once

// The drawing-sheet dialog's state for QML over TDrawingModel: the texts, the paper
// boxes, the orientation and the scale with its area read-out. Values out of a box's range are
// brought into it and shown back by the same call.

#include "draw/dialogs/DrawingModel.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace kvt {

class TDrawingQuick : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString author READ author WRITE setAuthor NOTIFY changed)
    Q_PROPERTY(QString project READ project WRITE setProject NOTIFY changed)
    Q_PROPERTY(QString promoter READ promoter WRITE setPromoter NOTIFY changed)
    Q_PROPERTY(QString date READ date WRITE setDate NOTIFY changed)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY changed)
    Q_PROPERTY(double paperWidth READ paperWidth WRITE setPaperWidth NOTIFY changed)
    Q_PROPERTY(double paperHeight READ paperHeight WRITE setPaperHeight NOTIFY changed)
    Q_PROPERTY(bool vertical READ vertical WRITE setVertical NOTIFY changed)
    // Whole numbers; a drawing's scale can pass the range of int.
    Q_PROPERTY(double scale READ scale WRITE setScale NOTIFY changed)
    Q_PROPERTY(int maxScale READ maxScale CONSTANT)
    Q_PROPERTY(bool showsScale READ showsScale CONSTANT)
    Q_PROPERTY(QString areaText READ areaText NOTIFY changed)
    Q_PROPERTY(QString unitText READ unitText CONSTANT)
    // The paper boxes and the scale with their ranges, by name (FieldMap).
    Q_PROPERTY(QVariantMap fields READ fields NOTIFY changed)

public:
    explicit TDrawingQuick(TVLRBaseLabel& aDocument, QObject* aParent = nullptr);

    // What the document writes back on OK (a flowchart's scale is 1).
    TVLRDrawingValues Values() const;

    QString name() const { return fModel.Values().Name; }
    QString title() const { return fModel.Values().Title; }
    QString author() const { return fModel.Values().Author; }
    QString project() const { return fModel.Values().Project; }
    QString promoter() const { return fModel.Values().Promoter; }
    QString date() const { return fModel.Values().Date; }
    QString note() const { return fModel.Values().Note; }
    double paperWidth() const { return fModel.Values().PaperWidth; }
    double paperHeight() const { return fModel.Values().PaperHeight; }
    bool vertical() const { return fModel.Values().Vertical; }
    double scale() const { return double(fModel.Values().Scale); }
    int maxScale() const { return fMaxScale; }
    bool showsScale() const { return fModel.ShowsScale(); }
    QString areaText() const { return fAreaText; }
    QString unitText() const { return TDrawingModel::SizeUnit(); }
    QVariantMap fields() const;
    const TFieldTable& Fields() const { return fModel.Fields(); }

    void setName(const QString& aValue) { SetText(fModel.Values().Name, aValue); }
    void setTitle(const QString& aValue) { SetText(fModel.Values().Title, aValue); }
    void setAuthor(const QString& aValue) { SetText(fModel.Values().Author, aValue); }
    void setProject(const QString& aValue) { SetText(fModel.Values().Project, aValue); }
    void setPromoter(const QString& aValue) { SetText(fModel.Values().Promoter, aValue); }
    void setDate(const QString& aValue) { SetText(fModel.Values().Date, aValue); }
    void setNote(const QString& aValue) { SetText(fModel.Values().Note, aValue); }
    // The paper boxes leave the read-out as it is until the scale or orientation changes.
    void setPaperWidth(double aValue);
    void setPaperHeight(double aValue);
    // Either orientation swaps the paper's sides.
    void setVertical(bool aValue);
    void setScale(double aValue);
    // One number by its name in fields.
    Q_INVOKABLE void setValue(const QString& aName, double aValue);

signals:
    void changed();

private:
    void SetText(QString& aField, const QString& aValue);
    void ShowDrawArea();

    TDrawingModel fModel;
    int fMaxScale = 1;
    QString fAreaText;
};

} // namespace kvt
