#pragma once

// The editor settings dialog's state for QML: a working copy of the editor's settings that the
// dialog edits by name; the editor reads it back only after OK, so Cancel leaves everything as
// it was.

#include "core/foundation/Colors.h"
#include "draw/document/DocumentDialogs.h"
#include "draw/editor/EditorSettingsModel.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class QQmlEngine;

namespace kvt {

class TSettingsQuick : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    // Grows on every change, so that bindings over the accessors below read again.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    // The grid's radio buttons: 0 none, 1 points, 2 lines, -1 when none is checked.
    Q_PROPERTY(int gridRadio READ gridRadio WRITE setGridRadio NOTIFY changed)
    // The numbers with their ranges, by name (FieldMap): gridX, gridY, moveX, moveY, gap,
    // termSize.
    Q_PROPERTY(QVariantMap fields READ fields NOTIFY changed)

public:
    // The swatches ask their colours through aDialogs.
    TSettingsQuick(const TEditorSettingsModel& aModel, IVLRDocumentDialogs& aDialogs,
                   QObject* aParent = nullptr);

    // The model as the dialog left it: the grid style from the radio buttons (none checked:
    // no grid).
    TEditorSettingsModel Model() const;

    int revision() const { return fRevision; }
    int gridRadio() const { return fGridRadio; }
    void setGridRadio(int aValue);
    QVariantMap fields() const;
    const TFieldTable& Fields() const { return fFields; }

    // Check boxes by their control name ("ckSnap", "ckLeftRuler" …).
    Q_INVOKABLE bool checked(const QString& aName) const;
    Q_INVOKABLE void setChecked(const QString& aName, bool aValue);
    // Numbers by their name in fields, brought into range when set.
    Q_INVOKABLE double number(const QString& aName) const;
    Q_INVOKABLE void setNumber(const QString& aName, double aValue);
    // Swatches: "shpGridColor", "shpUnitColor", "shSizeColor", "shRefLinesColor",
    // "shAlignLinesColor", "shAlignTextColor", "shpTermColor", "shpFillTermColor".
    Q_INVOKABLE QColor swatch(const QString& aName) const;
    // Opens the colour dialog on the swatch's colour; on OK the swatch takes the colour chosen.
    Q_INVOKABLE void pickColor(const QString& aName);

signals:
    void changed();

private:
    bool* Check(const QString& aName);
    TColor* Color(const QString& aName);
    void Changed();

    TEditorSettingsModel fModel;
    IVLRDocumentDialogs& fDialogs;
    TFieldTable fFields;
    int fGridRadio = 0;
    int fRevision = 0;
};

// The settings dialog over aModel in aEngine, its colours asked through aDialogs: true and
// aModel changed when closed with OK.
bool QuickEditSettings(QQmlEngine& aEngine, TEditorSettingsModel& aModel,
                       IVLRDocumentDialogs& aDialogs);

} // namespace kvt
