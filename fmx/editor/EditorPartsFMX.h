#pragma once

// The editor's settings objects as QML sees them (VelloraEditor's rulers, grid and
// selectionColors): read and write over the editor's own settings, colours as QML colours,
// lengths in the document's display units; each tells its change once per changed value.

#include "draw/editor/EditorSettings.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kvt {

class TVLRRulersFMX : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(QColor toColor READ toColor WRITE setToColor NOTIFY changed)
    Q_PROPERTY(QColor sizeColor READ sizeColor WRITE setSizeColor NOTIFY changed)
    Q_PROPERTY(QColor markColor READ markColor WRITE setMarkColor NOTIFY changed)
    Q_PROPERTY(QColor tickColor READ tickColor WRITE setTickColor NOTIFY changed)
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor NOTIFY changed)
    Q_PROPERTY(QString fontName READ fontName WRITE setFontName NOTIFY changed)
    Q_PROPERTY(bool showSize READ showSize WRITE setShowSize NOTIFY changed)
    Q_PROPERTY(bool showAlign READ showAlign WRITE setShowAlign NOTIFY changed)
    // The rulers shown: bits 0 left, 1 top, 2 right, 3 bottom.
    Q_PROPERTY(int visible READ visible WRITE setVisible NOTIFY changed)
    Q_PROPERTY(int size READ size WRITE setSize NOTIFY changed)
    Q_PROPERTY(int style READ style WRITE setStyle NOTIFY changed)

public:
    explicit TVLRRulersFMX(TVLRRulers& aRulers, QObject* aParent = nullptr)
        : QObject(aParent), fRulers(aRulers) {}

    QColor color() const;
    void setColor(const QColor& aValue);
    QColor toColor() const;
    void setToColor(const QColor& aValue);
    QColor sizeColor() const;
    void setSizeColor(const QColor& aValue);
    QColor markColor() const;
    void setMarkColor(const QColor& aValue);
    QColor tickColor() const;
    void setTickColor(const QColor& aValue);
    QColor fontColor() const;
    void setFontColor(const QColor& aValue);
    QString fontName() const { return fRulers.Font().Name; }
    void setFontName(const QString& aValue);
    bool showSize() const { return fRulers.ShowSize(); }
    void setShowSize(bool aValue);
    bool showAlign() const { return fRulers.ShowAlign(); }
    void setShowAlign(bool aValue);
    int visible() const { return static_cast<int>(fRulers.Visible().Mask()); }
    void setVisible(int aValue);
    int size() const { return fRulers.Size(); }
    void setSize(int aValue);
    int style() const { return fRulers.Style(); }
    void setStyle(int aValue);

signals:
    void changed();

private:
    template <typename TGet, typename TSet, typename TValue>
    void Change(TGet aGet, TSet aSet, TValue aValue);

    TVLRRulers& fRulers;
};

class TVLRGridFMX : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QColor stepColor READ stepColor WRITE setStepColor NOTIFY changed)
    Q_PROPERTY(QColor unitsColor READ unitsColor WRITE setUnitsColor NOTIFY changed)
    // Increments in display units, kept within minInc .. maxInc.
    Q_PROPERTY(double incX READ incX WRITE setIncX NOTIFY changed)
    Q_PROPERTY(double incY READ incY WRITE setIncY NOTIFY changed)
    Q_PROPERTY(double minInc READ minInc NOTIFY changed)
    Q_PROPERTY(double maxInc READ maxInc NOTIFY changed)
    // 0 none, 1 points, 2 lines.
    Q_PROPERTY(int style READ style WRITE setStyle NOTIFY changed)

public:
    explicit TVLRGridFMX(TVLREditorGrid& aGrid, QObject* aParent = nullptr)
        : QObject(aParent), fGrid(aGrid) {}

    QColor stepColor() const;
    void setStepColor(const QColor& aValue);
    QColor unitsColor() const;
    void setUnitsColor(const QColor& aValue);
    double incX() const;
    void setIncX(double aValue);
    double incY() const;
    void setIncY(double aValue);
    double minInc() const { return fGrid.MinInc(); }
    double maxInc() const { return fGrid.MaxInc(); }
    int style() const { return fGrid.Style(); }
    void setStyle(int aValue);

signals:
    void changed();

private:
    TVLREditorGrid& fGrid;
};

class TVLRSelColorsFMX : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QColor center READ center WRITE setCenter NOTIFY changed)
    Q_PROPERTY(QColor radio READ radio WRITE setRadio NOTIFY changed)
    Q_PROPERTY(QColor sizeColor READ sizeColor WRITE setSizeColor NOTIFY changed)
    Q_PROPERTY(QColor fixColor READ fixColor WRITE setFixColor NOTIFY changed)
    Q_PROPERTY(QColor selectionRect READ selectionRect WRITE setSelectionRect NOTIFY changed)
    Q_PROPERTY(QColor selectionItem READ selectionItem WRITE setSelectionItem NOTIFY changed)
    Q_PROPERTY(QColor draw READ draw WRITE setDraw NOTIFY changed)
    Q_PROPERTY(QColor point READ point WRITE setPoint NOTIFY changed)
    Q_PROPERTY(QColor link READ link WRITE setLink NOTIFY changed)
    Q_PROPERTY(QColor align READ align WRITE setAlign NOTIFY changed)
    Q_PROPERTY(QColor alignText READ alignText WRITE setAlignText NOTIFY changed)
    Q_PROPERTY(QColor bezier READ bezier WRITE setBezier NOTIFY changed)
    Q_PROPERTY(QColor linkPoint READ linkPoint WRITE setLinkPoint NOTIFY changed)
    Q_PROPERTY(QColor refLine READ refLine WRITE setRefLine NOTIFY changed)
    Q_PROPERTY(QColor refPoint READ refPoint WRITE setRefPoint NOTIFY changed)

public:
    explicit TVLRSelColorsFMX(TVLRSelColors& aColors, QObject* aParent = nullptr)
        : QObject(aParent), fColors(aColors) {}

#define KVT_SEL_COLOR(get, set, field)                                                             \
    QColor get() const {                                                                           \
        return Shade(fColors.field);                                                               \
    }                                                                                              \
    void set(const QColor& aValue) {                                                               \
        Store(fColors.field, aValue);                                                              \
    }
    KVT_SEL_COLOR(center, setCenter, Center)
    KVT_SEL_COLOR(radio, setRadio, Radio)
    KVT_SEL_COLOR(sizeColor, setSizeColor, SizeColor)
    KVT_SEL_COLOR(fixColor, setFixColor, FixColor)
    KVT_SEL_COLOR(selectionRect, setSelectionRect, SelectionRect)
    KVT_SEL_COLOR(selectionItem, setSelectionItem, SelectionItem)
    KVT_SEL_COLOR(draw, setDraw, Draw)
    KVT_SEL_COLOR(point, setPoint, Point)
    KVT_SEL_COLOR(link, setLink, Link)
    KVT_SEL_COLOR(align, setAlign, Align)
    KVT_SEL_COLOR(alignText, setAlignText, AlignText)
    KVT_SEL_COLOR(bezier, setBezier, Bezier)
    KVT_SEL_COLOR(refLine, setRefLine, RefLine)
    KVT_SEL_COLOR(refPoint, setRefPoint, RefPoint)
#undef KVT_SEL_COLOR
    QColor linkPoint() const {
        return Shade(fColors.LinkPoint());
    }
    void setLinkPoint(const QColor& aValue);

    // A settings colour as QML shows it, and back.
    static QColor Shade(TColor aColor);
    static TColor Plain(const QColor& aColor);

signals:
    void changed();

private:
    void Store(TColor& aField, const QColor& aValue);

    TVLRSelColors& fColors;
};

} // namespace kvt
