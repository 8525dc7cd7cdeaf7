#pragma once

// The table dialog's state for QML over TEdTableModel: the column list, the selected
// column's values and its three cell lines (0 data rows, 1 header, 2 footer), and the writes,
// each applied to the document's selected table at once. Numbers are kept in their ranges here
// and shown back as the table holds them.

#include "core/foundation/Colors.h"
#include "draw/dialogs/EdTableModel.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class QQmlEngine;

namespace kvt {

class TVLRBaseLabel;

class TEdTableQuick : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QStringList columns READ columns NOTIFY columnsChanged)
    Q_PROPERTY(int selected READ selected NOTIFY columnsChanged)
    Q_PROPERTY(bool canUp READ canUp NOTIFY columnsChanged)
    Q_PROPERTY(bool canDown READ canDown NOTIFY columnsChanged)
    Q_PROPERTY(bool pagesVisible READ pagesVisible NOTIFY columnsChanged)
    Q_PROPERTY(QStringList fields READ fields NOTIFY columnsChanged)
    Q_PROPERTY(QStringList fonts READ fonts CONSTANT)
    // field, width, fixed, format, headerText, headVisible, footerFormat, footer (operation).
    Q_PROPERTY(QVariantMap column READ column NOTIFY columnChanged)
    // Per line: fontName, fontHeight, height, interline, fill, backColor, fontColor, bold,
    // italic, underline, wrap, horz (-1 when justified), vert.
    Q_PROPERTY(QVariantList lines READ lines NOTIFY columnChanged)

public:
    enum TStyle { stFill, stBold, stItalic, stUnderline, stWrap };
    Q_ENUM(TStyle)

    // Fills the lists from the selected table; a table without columns asks for one at once
    // through aDialogs, which the model keeps.
    TEdTableQuick(TVLRBaseLabel& aDocument, IVLRDocumentDialogs& aDialogs, QStringList aFonts,
                  QObject* aParent = nullptr);

    TEdTableModel& Model() { return fModel; }

    QStringList columns() const { return fModel.Columns; }
    int selected() const { return fModel.Selected; }
    bool canUp() const { return fModel.UpEnabled; }
    bool canDown() const { return fModel.DownEnabled; }
    bool pagesVisible() const { return fModel.PagesVisible; }
    QStringList fields() const { return fModel.Fields; }
    QStringList fonts() const { return fFonts; }
    // The entry of fonts that shows aFamily (a foundry in brackets aside); -1 when none.
    Q_INVOKABLE int fontIndex(const QString& aFamily) const;
    QVariantMap column() const;
    QVariantList lines() const;

    Q_INVOKABLE void selectLine(int aIndex);
    Q_INVOKABLE void add();
    Q_INVOKABLE void deleteColumn();
    Q_INVOKABLE void up();
    Q_INVOKABLE void down();

    Q_INVOKABLE void chooseField(const QString& aField);
    Q_INVOKABLE void setWidth(double aPercent);
    Q_INVOKABLE void setFixed(bool aFixed);
    Q_INVOKABLE void setFormat(const QString& aFormat);
    Q_INVOKABLE void setHeaderText(const QString& aText);
    Q_INVOKABLE void setHeadVisible(bool aVisible);
    Q_INVOKABLE void setFooterFormat(const QString& aFormat);
    Q_INVOKABLE void setFooter(int aOperation);

    Q_INVOKABLE void setFontName(int aLine, const QString& aName);
    Q_INVOKABLE void setFontHeight(int aLine, double aValue);
    Q_INVOKABLE void setHeight(int aLine, double aValue);
    Q_INVOKABLE void setInterline(int aLine, double aValue);
    Q_INVOKABLE void setStyle(int aLine, int aStyle, bool aOn);
    Q_INVOKABLE void setHorzAlign(int aLine, int aAlign);
    // The data rows' vertical alignment.
    Q_INVOKABLE void setVertAlign(int aAlign);
    // The colour dialog for a line's back (aFont false) or font colour.
    Q_INVOKABLE void pickColor(int aLine, bool aFont);

signals:
    void columnsChanged();
    void columnChanged();

private:
    // One write to a cell line of the selected column inside an update batch; the controls
    // then show the column again.
    template <class TWrite> void WriteLine(int aLine, TWrite&& aWrite);
    template <class TWrite> void WriteColumn(TWrite&& aWrite);
    void ListChanged();

    TEdTableModel fModel;
    // The colours are asked through these.
    IVLRDocumentDialogs& fDialogs;
    QStringList fFonts;
};

// The table dialog on aDocument's selected table, in aEngine; returns when it is closed.
void QuickEditTable(QQmlEngine& aEngine, TVLRBaseLabel& aDocument, IVLRDocumentDialogs& aDialogs,
                    QStringList aFonts);

} // namespace kvt
