#pragma once

// The dimension-style dialog's state for QML over TDimStlsModel: the style list, the active
// style's fields and the commands. Every edit goes into the document's active style at once;
// a number the style brings into its range is shown back by the same call. The colour dialog
// is a hook, so that tests answer in place of a user.

#include "core/foundation/Colors.h"
#include "draw/document/DocumentDialogs.h"
#include "draw/dialogs/DimStlsModel.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class QQmlEngine;

namespace kvt {

class TDimStlsQuick : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QStringList styleNames READ styleNames NOTIFY stylesChanged)
    Q_PROPERTY(int styleIndex READ styleIndex NOTIFY stylesChanged)
    Q_PROPERTY(QStringList fonts READ fonts CONSTANT)
    Q_PROPERTY(QStringList lineTypes READ lineTypes CONSTANT)
    // Above, below, middle and middle with the line removed.
    Q_PROPERTY(QStringList textPositions READ textPositions CONSTANT)
    // One entry per line-end kind, without text: the entries show samples.
    Q_PROPERTY(int headTypeCount READ headTypeCount CONSTANT)
    Q_PROPERTY(QString fontName READ fontName NOTIFY changed)
    Q_PROPERTY(bool bold READ bold NOTIFY changed)
    Q_PROPERTY(bool italic READ italic NOTIFY changed)
    Q_PROPERTY(QString prefix READ prefix NOTIFY changed)
    Q_PROPERTY(QString format READ format NOTIFY changed)
    Q_PROPERTY(QString suffix READ suffix NOTIFY changed)
    Q_PROPERTY(int lineType READ lineType NOTIFY changed)
    // -1 for a position the list does not offer.
    Q_PROPERTY(int textPos READ textPos NOTIFY changed)
    Q_PROPERTY(int headType READ headType NOTIFY changed)
    // The spin boxes' values by name: fontHeight, headSize, arrowOpen, extSize, extGap,
    // dimBreak, dimPenWidth, extPenWidth.
    Q_PROPERTY(QVariantMap numbers READ numbers NOTIFY changed)
    // The same numbers with their ranges, by name (FieldMap).
    Q_PROPERTY(QVariantMap fields READ fields NOTIFY changed)
    // The swatches by tag: font, dimension, extension, fill, head.
    Q_PROPERTY(QVariantList colors READ colors NOTIFY changed)

public:
    // The swatches ask their colours through aDialogs.
    TDimStlsQuick(TVLRBaseLabel& aDocument, IVLRDocumentDialogs& aDialogs, QStringList aFonts,
                  QObject* aParent = nullptr);

    TDimStlsModel& Model() { return fModel; }
    const TDimStlsModel& Model() const { return fModel; }

    QStringList styleNames() const { return fModel.Names(); }
    int styleIndex() const { return fModel.Index(); }
    QStringList fonts() const { return fFonts; }
    // The entry of fonts that shows aFamily (a foundry in brackets aside); -1 when none.
    Q_INVOKABLE int fontIndex(const QString& aFamily) const;
    static QStringList lineTypes();
    static QStringList textPositions();
    static int headTypeCount();
    QString fontName() const;
    bool bold() const;
    bool italic() const;
    QString prefix() const;
    QString format() const;
    QString suffix() const;
    int lineType() const;
    int textPos() const;
    int headType() const;
    QVariantMap numbers() const;
    QVariantMap fields() const;
    QVariantList colors() const;

    // The entry chosen in the style list: that style becomes active.
    Q_INVOKABLE void selectStyle(int aEntry);
    // A spin box's value by its name in numbers.
    Q_INVOKABLE void setNumber(const QString& aName, double aValue);
    Q_INVOKABLE void setFontName(const QString& aName);
    Q_INVOKABLE void setBold(bool aValue);
    Q_INVOKABLE void setItalic(bool aValue);
    Q_INVOKABLE void setPrefix(const QString& aText);
    Q_INVOKABLE void setFormat(const QString& aText);
    Q_INVOKABLE void setSuffix(const QString& aText);
    Q_INVOKABLE void setLineType(int aIndex);
    Q_INVOKABLE void setTextPos(int aIndex);
    Q_INVOKABLE void setHeadType(int aIndex);
    // The colour dialog for the swatch aTag (order of colors).
    Q_INVOKABLE void pickColor(int aTag);
    // Asks for a name (askName).
    Q_INVOKABLE void addStyle();
    // A new style of that name; an empty name adds nothing.
    Q_INVOKABLE void addStyleNamed(const QString& aName);
    // The default style is refused with a message; another asks confirmDelete.
    Q_INVOKABLE void deleteStyle();
    // After the confirmation's Yes.
    Q_INVOKABLE void confirmedDelete();

signals:
    void stylesChanged();
    // The active style or one of its fields changed: the controls and the sample show it.
    void changed();
    void message(const QString& text);
    void askName(const QString& caption, const QString& prompt);
    void confirmDelete(const QString& text);

private:
    const TVLRDimStyle& Style() const { return fModel.Active(); }
    template <class TEdit> void Edit(TEdit&& aEdit);

    TDimStlsModel fModel;
    IVLRDocumentDialogs& fDialogs;
    QStringList fFonts;
};

// The dimension-style dialog over aDocument's styles with the font list aFonts, its colours
// asked through aDialogs; every change is made while it is open.
void QuickEditDimStyles(QQmlEngine& aEngine, TVLRBaseLabel& aDocument,
                        IVLRDocumentDialogs& aDialogs, QStringList aFonts);

} // namespace kvt
