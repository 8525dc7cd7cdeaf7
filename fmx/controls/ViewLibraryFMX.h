#pragma once

// The Quick symbol-library view, as the QML type VelloraSymbolView: the definitions of one
// category of a library file, or those of the document ("current drawing"), as a grid of
// framed cells with each symbol fitted to its cell. Hovering reports the symbol under the
// pointer (changePos, and its name as a tool tip), a click selects it and Selection() hands out
// a copy. The view holds its document for the document's own symbols only; it does not watch
// it.
//
// Only the rows in sight are painted, each cell from a picture kept while the cell size and the
// screen's pixel ratio stay: scrolling draws no definition again.

#include "core/document/items/LibSymbol.h"
#include "draw/dialogs/SymbolGrid.h"
#include "fmx/document/VelloraFMX.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace kvt {

class TVLRLibrary;

class TVLRViewLibraryFMX : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(VelloraSymbolView)
    Q_PROPERTY(kvt::TVelloraFMX* vellora READ Vellora WRITE SetVellora NOTIFY velloraChanged)
    Q_PROPERTY(QColor color READ Color WRITE SetColor NOTIFY lookChanged)
    Q_PROPERTY(QColor frameColor READ FrameColor WRITE SetFrameColor NOTIFY lookChanged)
    Q_PROPERTY(QColor selectionColor READ SelectionColor WRITE SetSelectionColor NOTIFY lookChanged)
    Q_PROPERTY(int gap READ Gap WRITE SetGap NOTIFY lookChanged)
    Q_PROPERTY(int symbolWidth READ SymbolWidth WRITE SetSymbolWidth NOTIFY lookChanged)
    Q_PROPERTY(int symbolHeight READ SymbolHeight WRITE SetSymbolHeight NOTIFY lookChanged)
    Q_PROPERTY(bool showHintOnMove READ ShowHintOnMove WRITE SetShowHintOnMove NOTIFY lookChanged)
    Q_PROPERTY(int idSelection READ IdSelection NOTIFY selectionChanged)
    Q_PROPERTY(int numSym READ NumSym NOTIFY loaded)
    Q_PROPERTY(int vertScrollPos READ VertScrollPos WRITE SetVertScrollPos NOTIFY scrolled)

public:
    explicit TVLRViewLibraryFMX(QQuickItem* aParent = nullptr);
    ~TVLRViewLibraryFMX() override;

    // The document whose symbols the current-drawing name shows; a new document empties the
    // view, none leaves nothing to show.
    TVelloraFMX* Vellora() const { return fBaseLab; }
    void SetVellora(TVelloraFMX* aDocument);

    // Fills the view: the document's symbols for the current-drawing name (any letter case),
    // else the definitions of aCategory ("*": all) in the library file aFileName; empty when
    // the view has no size or no document, or the file does not exist. Clears selection and
    // hover. A file that cannot be read raises, the view left empty.
    void LoadSymbols(const QString& aFileName, const QString& aCategory);
    // The category list stored at the start of a library file; empty without a document. A
    // file that cannot be read raises.
    QString CategoryList(const QString& aFileName) const;
    // The two for QML, the file a path or a file: URL: a file that cannot be read is a
    // JavaScript error at the call (called from C++ outside an engine they raise).
    Q_INVOKABLE void loadSymbols(const QString& aFileName, const QString& aCategory);
    Q_INVOKABLE QString getCatList(const QString& aFileName) const;
    // A new copy of the selected definition for the caller; null when none is selected.
    std::unique_ptr<TVLRBaseLibSymbol> Selection() const;

    QColor Color() const { return fColor; }
    void SetColor(const QColor& aValue);
    QColor FrameColor() const { return fFrameColor; }
    void SetFrameColor(const QColor& aValue);
    QColor SelectionColor() const { return fSelectionColor; }
    void SetSelectionColor(const QColor& aValue);
    // Cells narrower or lower than kMinSymbolCell are stored as that, a negative gap as 0;
    // they take effect at the next load.
    int32_t Gap() const { return fGap; }
    void SetGap(int32_t aValue);
    int32_t SymbolWidth() const { return fSymbolWidth; }
    void SetSymbolWidth(int32_t aValue);
    int32_t SymbolHeight() const { return fSymbolHeight; }
    void SetSymbolHeight(int32_t aValue);
    bool ShowHintOnMove() const { return fShowHintOnMove; }
    void SetShowHintOnMove(bool aValue);
    // The selected symbol, from 1; 0 for none.
    int32_t IdSelection() const { return fIdxSymbol; }
    int32_t NumSym() const { return fNumSym; }
    int32_t VertScrollPos() const { return fVertScrollPos; }
    // Scrolls to the row nearest aValue (whole rows, up to the one that shows the last row).
    void SetVertScrollPos(int32_t aValue);

    const TSymbolGrid& Grid() const { return fGrid; }
    int32_t IdxPosition() const { return fIdxPosition; }
    int32_t ScrollBarSize() const { return fScrollBarSize; }
    QQuickItem* VertBar() const { return fBar; }
    // The tool tip's text while it shows; empty when hidden.
    QString HintText() const;
    // How many cell pictures were made, and how many cells the last paint drew.
    int32_t ThumbnailRenders() const { return fThumbRenders; }
    int32_t CellsPainted() const { return fCellsPainted; }
    // The pointer over (x, y) and a press there, as the pointer events do.
    void PointerMove(qreal x, qreal y);
    void PointerPress(qreal x, qreal y);

    void paint(QPainter* aPainter) override;
    void componentComplete() override;

signals:
    void velloraChanged();
    void lookChanged();
    void selectionChanged();
    void loaded();
    void scrolled();
    // The hovered symbol's name, note and units; ("", "", unMM) when over none.
    void changePos(const QString& name, const QString& note, int units);

protected:
    void geometryChange(const QRectF& aNew, const QRectF& aOld) override;
    void itemChange(ItemChange aChange, const ItemChangeData& aValue) override;
    void hoverMoveEvent(QHoverEvent* aEvent) override;
    void hoverLeaveEvent(QHoverEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void wheelEvent(QWheelEvent* aEvent) override;

private slots:
    void onBarMoved();

private:
    TSymbolGridInput GridInput() const;
    void AdjustSizes();
    void UpdateScrollBars();
    void PlaceBar();
    int32_t MaxScroll() const;
    void ShowHint(const QString& aText, qreal x, qreal y);
    void ReadResolution();
    const QImage& Thumbnail(int32_t aIndex);

    QPointer<TVelloraFMX> fBaseLab;
    std::unique_ptr<TVLRLibrary> fSymLib;
    QColor fColor{0xFF, 0xFF, 0xFF};
    QColor fFrameColor{0x80, 0x80, 0x80};
    QColor fSelectionColor{0xFF, 0x00, 0x00};
    int32_t fScrollBarSize = 0;
    int32_t fVertScrollPos = 0;
    int32_t fSymbolWidth = 80;
    int32_t fSymbolHeight = 80;
    bool fShowHintOnMove = true;
    int32_t fGap = 10;
    TSymbolGrid fGrid;
    int32_t fNumSym = 0;
    int32_t fIdxSymbol = 0;
    int32_t fIdxPosition = 0;
    int32_t fIdxLastPos = 0;
    int32_t fDpix = 96;
    int32_t fDpiy = 96;
    bool fSettingBar = false;
    QQuickItem* fBar = nullptr;
    QObject* fHint = nullptr; // a ToolTip popup
    // Cell pictures by symbol, for the cell size and pixel ratio they were made at.
    QHash<int32_t, QImage> fThumbs;
    QSize fThumbCell;
    qreal fThumbRatio = 0;
    int32_t fThumbRenders = 0;
    int32_t fCellsPainted = 0;
};

} // namespace kvt
