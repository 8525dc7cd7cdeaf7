#pragma once

// The symbol-library view: the definitions of one category of a library file, or those of
// the document, as a grid of framed cells with each symbol fitted to its cell. Hovering
// reports the symbol under the pointer, a click selects it and Selection hands out a copy.
// The view reads the document's symbols only when asked; it does not watch the document.

#include "core/document/face/Document.h"
#include "core/document/items/LibSymbol.h"
#include "draw/dialogs/SymbolGrid.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QImage>
#include <QPointer>
#include <memory>

namespace kvt {

class TVLRLibrary;

class TVLRBaseViewLib : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TVLRBaseViewLib(QWidget* aParent = nullptr);
    ~TVLRBaseViewLib() override;

    // The document whose symbols the current-drawing name shows; nullptr once it is gone.
    TVLRBaseLabel* Vellora() const { return fBaseLab; }
    void SetVellora(TVLRBaseLabel* aDocument);

    // Fills the view: the document's symbols for the current-drawing name (any letter case),
    // else the definitions of aCategory ("*": all) in the library file aFileName; empty when
    // the file does not exist. Clears selection and hover.
    void LoadSymbols(const QString& aFileName, const QString& aCategory);
    // The category list stored at the start of a library file.
    QString GetCatList(const QString& aFileName) const;
    // A copy of the selected definition for the caller; null when none is selected.
    std::unique_ptr<TVLRBaseLibSymbol> GetSelection() const;
    std::unique_ptr<TVLRBaseLibSymbol> Selection() const { return GetSelection(); }
    // The selected symbol, from 1; 0 for none.
    int32_t IdSelection() const { return fIdxSymbol; }

    // Colours, gap and cell sizes take effect at the next load, resize or drawing. Cells
    // narrower or lower than kMinSymbolCell are stored as that, a negative gap as 0.
    QColor Color() const { return fColor; }
    void SetColor(const QColor& aValue) { fColor = aValue; }
    QColor FrameColor() const { return fFrameColor; }
    void SetFrameColor(const QColor& aValue) { fFrameColor = aValue; }
    QColor SelectionColor() const { return fSelectionColor; }
    void SetSelectionColor(const QColor& aValue) { fSelectionColor = aValue; }
    int32_t Gap() const { return fGap; }
    void SetGap(int32_t aValue);
    int32_t SymbolWidth() const { return fSymbolWidth; }
    void SetSymbolWidth(int32_t aValue);
    int32_t SymbolHeight() const { return fSymbolHeight; }
    void SetSymbolHeight(int32_t aValue);
    bool ShowHintOnMove() const { return fShowHintOnMove; }
    void SetShowHintOnMove(bool aValue) { fShowHintOnMove = aValue; }

    // The hovered symbol's name, note and units; ("", "", unMM) when over none.
    TKVTInfoSymEvent OnChangePos;

    const TSymbolGrid& Grid() const { return fGrid; }
    int32_t NumSym() const { return fNumSym; }
    int32_t IdxPosition() const { return fIdxPosition; }
    int32_t VertScrollPos() const { return fVertScrollPos; }
    int32_t MaxHeight() const;
    const TVLRLibrary& Library() const { return *fSymLib; }
    // The back buffer (the viewport's size) and how often it was drawn.
    const QImage& Buffer() const { return fBackSurf; }
    int32_t Renders() const { return fRenders; }
    // Draws the visible rows into the back buffer again.
    void Draw();

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void scrollContentsBy(int dx, int dy) override;
    // Raised after OnChangePos; the published class turns it into a signal.
    virtual void ChangePos(const QString& aName, const QString& aNote, TKVTUnits aUnits);

private:
    TSymbolGridInput GridInput() const;
    void AdjustSizes();
    void UpdateScrollBars();

    QPointer<TVLRBaseLabel> fBaseLab;
    std::unique_ptr<TVLRLibrary> fSymLib;
    QImage fBackSurf;
    QColor fColor;
    QColor fFrameColor{0x80, 0x80, 0x80};
    QColor fSelectionColor{0xFF, 0x00, 0x00};
    int32_t fScrollBarSize = 17;
    int32_t fVertScrollPos = 0;
    int32_t fDPIX = 96;
    int32_t fDPIY = 96;
    int32_t fSymbolWidth = 80;
    int32_t fSymbolHeight = 80;
    bool fShowHintOnMove = true;
    int32_t fGap = 10;
    TSymbolGrid fGrid;
    int32_t fNumSym = 0;
    int32_t fIdxSymbol = 0;
    int32_t fIdxPosition = 0;
    int32_t fIdxLastPos = 0;
    bool fReady = false;
    bool fSettingBars = false;
    int32_t fRenders = 0;
};

// The view as applications and the picker place it.
class TVLRViewLibrary : public TVLRBaseViewLib {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(QColor FrameColor READ FrameColor WRITE SetFrameColor)
    Q_PROPERTY(QColor SelectionColor READ SelectionColor WRITE SetSelectionColor)
    Q_PROPERTY(int Gap READ Gap WRITE SetGap)
    Q_PROPERTY(int SymbolWidth READ SymbolWidth WRITE SetSymbolWidth)
    Q_PROPERTY(int SymbolHeight READ SymbolHeight WRITE SetSymbolHeight)
    Q_PROPERTY(int IdSelection READ IdSelection)
    Q_PROPERTY(bool ShowHintOnMove READ ShowHintOnMove WRITE SetShowHintOnMove)
    // The document holder of the same window whose symbols this view offers, by object name.
    Q_PROPERTY(QString documentName MEMBER fDocumentName)
public:
    using TVLRBaseViewLib::TVLRBaseViewLib;

signals:
    void ChangedPos(const QString& aName, const QString& aNote, int aUnits);

protected:
    void ChangePos(const QString& aName, const QString& aNote, TKVTUnits aUnits) override {
        emit ChangedPos(aName, aNote, aUnits);
    }

private:
    QString fDocumentName;
};

} // namespace kvt
