#pragma once

// The poly-text dialog's state for QML over TEdPolyModel: the element list, the selected
// element's values, and the writes, each applied to the document's selected poly-text item at
// once. Numbers are kept in their range here and shown back as the element holds them.

#include "core/foundation/Colors.h"
#include "draw/dialogs/EdPolyModel.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class QQmlEngine;

namespace kvt {

class TVLRBaseLabel;

class TEdPolyQuick : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QStringList elements READ elements NOTIFY elementsChanged)
    Q_PROPERTY(int selected READ selected NOTIFY elementsChanged)
    Q_PROPERTY(bool canUp READ canUp NOTIFY elementsChanged)
    Q_PROPERTY(bool canDown READ canDown NOTIFY elementsChanged)
    Q_PROPERTY(QStringList fields READ fields CONSTANT)
    Q_PROPERTY(QStringList fonts READ fonts CONSTANT)
    // text, field (with its source marker), format, ia, addPar, fontName, fontHeight, bold,
    // italic, fontColor, fill, backColor.
    Q_PROPERTY(QVariantMap element READ element NOTIFY elementChanged)

public:
    // Fills the lists from the selected item; an item without elements asks for one at once
    // through aDialogs, which the model keeps.
    TEdPolyQuick(TVLRBaseLabel& aDocument, IVLRDocumentDialogs& aDialogs, QStringList aFonts,
                 QObject* aParent = nullptr);

    TEdPolyModel& Model() { return fModel; }

    QStringList elements() const { return fModel.Columns; }
    int selected() const { return fModel.Selected; }
    bool canUp() const { return fModel.UpEnabled; }
    bool canDown() const { return fModel.DownEnabled; }
    QStringList fields() const { return fModel.Fields; }
    QStringList fonts() const { return fFonts; }
    // The entry of fonts that shows aFamily (a foundry in brackets aside); -1 when none.
    Q_INVOKABLE int fontIndex(const QString& aFamily) const;
    QVariantMap element() const;

    Q_INVOKABLE void selectLine(int aIndex);
    Q_INVOKABLE void add();
    Q_INVOKABLE void deleteElement();
    Q_INVOKABLE void up();
    Q_INVOKABLE void down();

    Q_INVOKABLE void setText(const QString& aText);
    Q_INVOKABLE void chooseField(const QString& aField);
    // The field list's "Clear": the element is bound to no field.
    Q_INVOKABLE void clearField();
    Q_INVOKABLE void setFormat(const QString& aFormat);
    Q_INVOKABLE void setIA(const QString& aIA);
    Q_INVOKABLE void setAddPar(bool aOn);
    Q_INVOKABLE void setFontName(const QString& aName);
    Q_INVOKABLE void setFontHeight(double aValue);
    Q_INVOKABLE void setBold(bool aOn);
    Q_INVOKABLE void setItalic(bool aOn);
    // The colour dialog for the font colour (the back colour with aFont false).
    Q_INVOKABLE void pickColor(bool aFont);

signals:
    void elementsChanged();
    void elementChanged();

private:
    template <class TWrite> void Write(bool aBatch, TWrite&& aWrite);
    void ListChanged();

    TEdPolyModel fModel;
    // The colours are asked through these.
    IVLRDocumentDialogs& fDialogs;
    QStringList fFonts;
};

// The poly-text dialog on aDocument's selected poly-text item, in aEngine; returns when it is
// closed.
void QuickEditPolyText(QQmlEngine& aEngine, TVLRBaseLabel& aDocument, IVLRDocumentDialogs& aDialogs,
                       QStringList aFonts);

} // namespace kvt
