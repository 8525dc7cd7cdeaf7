#pragma once

// The label-sheet dialog's state for QML over TLabellingModel: the sheet, paper and print
// start handed back on OK, the document's counters and JSON data (changed at once), the data
// page's lists, and the sheet preview's geometry. Values out of a box's range are brought into
// it and shown back by the same call.

#include "draw/dialogs/LabellingModel.h"

#include <QObject>
#include <QPointF>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace kvt {

class IVLRDocumentDialogs;
class TVLRCounter;

class TLabellingQuick : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool paperSizeEnabled READ paperSizeEnabled NOTIFY changed)
    Q_PROPERTY(bool sheetEnabled READ sheetEnabled NOTIFY changed)
    // The sheet's fields by id (FieldMap): the numbers width, height, gapX, gapY, margLeft,
    // margTop, paperWidth, paperHeight, rows, columns, firstRow, firstCol, numLabs, repetition
    // with their ranges and rules, the label's name text labelName, the paper choice, and the
    // checks vertical and continousPaper. The sheet page binds its controls to them by id.
    Q_PROPERTY(QVariantMap fields READ fields NOTIFY changed)
    // Why OK cannot take the sheet as it stands (its labels do not fit the paper); empty when
    // it can.
    Q_PROPERTY(QString acceptError READ acceptError NOTIFY changed)
    Q_PROPERTY(bool linkData READ linkData WRITE setLinkData NOTIFY changed)
    Q_PROPERTY(bool saveJson READ saveJson WRITE setSaveJson NOTIFY changed)
    Q_PROPERTY(QStringList datasets READ datasets NOTIFY dataChanged)
    Q_PROPERTY(int dataIndex READ dataIndex WRITE setDataIndex NOTIFY dataChanged)
    Q_PROPERTY(QStringList repeatFields READ repeatFields NOTIFY dataChanged)
    Q_PROPERTY(int repeatIndex READ repeatIndex WRITE setRepeatIndex NOTIFY dataChanged)
    // The CSV dataset's fields, each [name, type].
    Q_PROPERTY(QVariantList csvRows READ csvRows NOTIFY dataChanged)
    Q_PROPERTY(QString csvFile READ csvFile WRITE setCsvFile NOTIFY dataChanged)
    Q_PROPERTY(QStringList counters READ counters NOTIFY countersChanged)
    Q_PROPERTY(int counterIndex READ counterIndex WRITE selectCounter NOTIFY countersChanged)
    // The counter fields shown: name, step, from, to, before, after, format.
    Q_PROPERTY(QVariantMap counter READ counter NOTIFY countersChanged)
    // The counter's fields by id (FieldMap): the name, the numbers step, from and to with their
    // ranges, and the texts before, after and format.
    Q_PROPERTY(QVariantMap counterFields READ counterFields NOTIFY countersChanged)
    Q_PROPERTY(bool canSaveCounter READ canSaveCounter NOTIFY countersChanged)
    Q_PROPERTY(bool canDeleteCounter READ canDeleteCounter NOTIFY countersChanged)

public:
    // aDialogs: the dialog seam the JSON button asks for the data's text (empty clears it);
    // without one the button does nothing.
    explicit TLabellingQuick(TVLRBaseLabel& aDocument, IVLRDocumentDialogs* aDialogs = nullptr,
                             QObject* aParent = nullptr);

    const TVLRLabellingValues& Values() const { return fModel.Values(); }
    TLabellingModel& Model() { return fModel; }
    // The preview of a box of aWidth x aHeight pixels.
    TLabelSheetPreview Preview(int aWidth, int aHeight) const;

    QString name() const { return Values().Name; }
    void setName(const QString& aValue);
    static QStringList paperNames();
    int paperIndex() const { return Values().PaperIndex; }
    void choosePaper(int aIndex);
    bool paperSizeEnabled() const { return fModel.PaperSizeEnabled(); }
    bool sheetEnabled() const { return fModel.SheetEnabled(); }
    bool vertical() const { return Values().Vertical; }
    bool continousPaper() const { return Values().ContinousPaper; }
    void setContinousPaper(bool aValue);
    QVariantMap values() const;
    QVariantMap fields() const;
    QString acceptError() const { return fModel.AcceptError(); }
    bool linkData() const { return Values().LinkData; }
    void setLinkData(bool aValue);
    bool saveJson() const { return Values().SaveJson; }
    void setSaveJson(bool aValue);
    QStringList datasets() const;
    int dataIndex() const;
    void setDataIndex(int aIndex);
    QStringList repeatFields() const;
    int repeatIndex() const;
    void setRepeatIndex(int aIndex);
    QVariantList csvRows() const { return fCsvRows; }
    QString csvFile() const { return fCsvFile; }
    void setCsvFile(const QString& aValue);
    QStringList counters() const { return fModel.CounterNames(); }
    int counterIndex() const { return fCounterIndex; }
    void selectCounter(int aIndex);
    QVariantMap counter() const;
    QVariantMap counterFields() const;
    bool canSaveCounter() const { return fModel.CounterModified(); }
    bool canDeleteCounter() const { return fCounterIndex >= 0; }

    // One number of the sheet by its id.
    Q_INVOKABLE void setValue(const QString& aName, double aValue);
    // One field of the sheet by its id, from a value of its kind.
    Q_INVOKABLE void setField(const QString& aId, const QVariant& aValue);
    // Either orientation button swaps the paper's sides, also the one already checked.
    Q_INVOKABLE void orientation(bool aVertical);
    // A click at aPoint of a preview of aWidth x aHeight: the first label to print.
    Q_INVOKABLE void clickPreview(QPointF aPoint, int aWidth, int aHeight);
    // A counter field edited (name, step, from, to, before, after, format); the numbers are
    // brought into their ranges.
    Q_INVOKABLE void editCounter(const QString& aField, const QVariant& aValue);
    // Asks for a name (askCounterName) unless the document has all its counters.
    Q_INVOKABLE void addCounter();
    Q_INVOKABLE void addCounterNamed(const QString& aName);
    Q_INVOKABLE void saveCounter();
    Q_INVOKABLE void deleteCounter();
    Q_INVOKABLE void editJson();

signals:
    void changed();
    void dataChanged();
    void countersChanged();
    void message(const QString& text);
    void askCounterName(const QString& caption, const QString& prompt);

private:
    void FillData();
    void ShowCsvRows(bool aShow);
    TVLRCounter* SelectedCounter() const;
    void ShowCounter();

    TVLRBaseLabel& fDocument;
    IVLRDocumentDialogs* fDialogs;
    TLabellingModel fModel;
    QVariantList fCsvRows;
    QString fCsvFile;
    int fCounterIndex = -1;
};

} // namespace kvt
