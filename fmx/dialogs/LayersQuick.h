#pragma once

// The layer dialog's state for QML over TLayersModel: the layer list, the selected layer's
// values and options, and the commands; every change goes to the document at once. A refusal
// of the document (an empty name, an option conflict) comes out as the signal message and the
// controls show the layer again. The colour, map and margin dialogs are hooks, so that tests
// answer in place of a user.

#include "core/foundation/Colors.h"
#include "draw/document/DocumentDialogs.h"
#include "draw/dialogs/LayersModel.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace kvt {

class TVLRShared;

class TLayersQuick : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QStringList layerNames READ layerNames NOTIFY layersChanged)
    // The selected layer, counted from 1 (the default layer); 0 when none.
    Q_PROPERTY(int selRow READ selRow NOTIFY layerChanged)
    Q_PROPERTY(QStringList fonts READ fonts CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY layerChanged)
    Q_PROPERTY(QString fontName READ fontName NOTIFY layerChanged)
    Q_PROPERTY(double fontHeight READ fontHeight NOTIFY layerChanged)
    Q_PROPERTY(double penWidth READ penWidth NOTIFY layerChanged)
    // The selected layer's fontHeight and penWidth with their ranges (FieldMap).
    Q_PROPERTY(QVariantMap fields READ fields NOTIFY layerChanged)
    Q_PROPERTY(QColor backColor READ backColor NOTIFY layerChanged)
    Q_PROPERTY(QColor color READ color NOTIFY layerChanged)
    Q_PROPERTY(QColor fontColor READ fontColor NOTIFY layerChanged)
    Q_PROPERTY(bool active READ active NOTIFY layerChanged)
    // The six options in the order of the check boxes: visible, print, select, export, print
    // back, export back.
    Q_PROPERTY(QVariantList options READ options NOTIFY layerChanged)
    Q_PROPERTY(bool canUp READ canUp NOTIFY layerChanged)
    Q_PROPERTY(bool canDown READ canDown NOTIFY layerChanged)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY layerChanged)
    Q_PROPERTY(bool layerZOrder READ layerZOrder NOTIFY layerChanged)

public:
    enum TColorTag { ctBackColor, ctColor, ctFontColor };

    // The colours, the background map and margins are asked through aDialogs.
    TLayersQuick(TVLRShared& aDocument, IVLRDocumentDialogs& aDialogs, QStringList aFonts,
                 QObject* aParent = nullptr);

    TLayersModel& Model() { return fModel; }

    QStringList layerNames() const;
    int selRow() const { return fSelRow; }
    QStringList fonts() const { return fFonts; }
    // The entry of fonts that shows aFamily (a foundry in brackets aside); -1 when none.
    Q_INVOKABLE int fontIndex(const QString& aFamily) const;
    QString name() const;
    QString fontName() const;
    double fontHeight() const;
    double penWidth() const;
    QVariantMap fields() const;
    // The selected layer's fields.
    TFieldTable Fields() const { return fModel.Fields(fSelRow); }
    QColor backColor() const { return ColorOf(ctBackColor); }
    QColor color() const { return ColorOf(ctColor); }
    QColor fontColor() const { return ColorOf(ctFontColor); }
    bool active() const;
    QVariantList options() const;
    bool canUp() const { return fModel.CanUp(fSelRow); }
    bool canDown() const { return fModel.CanDown(fSelRow); }
    bool canDelete() const { return fModel.CanDelete(fSelRow); }
    bool layerZOrder() const;

    // The line chosen in the list, counted from 0.
    Q_INVOKABLE void selectLine(int aLine);
    Q_INVOKABLE void setName(const QString& aName);
    Q_INVOKABLE void setFontName(const QString& aName);
    // One value of the selected layer by its name in fields, brought into range.
    Q_INVOKABLE void setValue(const QString& aName, double aValue);
    Q_INVOKABLE void setFontHeight(double aValue);
    Q_INVOKABLE void setPenWidth(double aValue);
    // Only checking makes the layer active.
    Q_INVOKABLE void setActive(bool aChecked);
    Q_INVOKABLE void setOption(int aIndex, bool aChecked);
    Q_INVOKABLE void setLayerZOrder(bool aChecked);
    Q_INVOKABLE void pickColor(int aTag);
    Q_INVOKABLE void add();
    // The default layer is refused with a message; another asks confirmDelete.
    Q_INVOKABLE void deleteLayer();
    // After the confirmation's Yes.
    Q_INVOKABLE void confirmedDelete();
    Q_INVOKABLE void up();
    Q_INVOKABLE void down();
    Q_INVOKABLE void backMap();
    Q_INVOKABLE void backMargins();

signals:
    void layersChanged();
    void layerChanged();
    void message(const QString& text);
    void confirmDelete(const QString& text);

private:
    QColor ColorOf(int aTag) const;
    bool HasLayer() const { return fSelRow >= 1 && fSelRow <= fModel.RowCount(); }
    // Runs a change; a refusal of the document becomes a message. The controls show the
    // layer again in either case.
    template <class TChange> void Change(TChange&& aChange);
    void ListChanged();

    TLayersModel fModel;
    TVLRShared& fDocument;
    IVLRDocumentDialogs& fDialogs;
    QStringList fFonts;
    int fSelRow = 0;
};

} // namespace kvt
