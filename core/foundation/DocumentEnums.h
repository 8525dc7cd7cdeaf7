#pragma once

// The document's own enumerations and sets: the colour type, input modifiers, units, options
// and run-time states, file and export formats, draw states and layer options.
// Enumeration ordinals are file format; see Types.h for the rules these follow.

#include "core/foundation/Set.h"

#include <cstdint>

namespace kvt {

// A 32-bit colour: alpha in the top byte, then red, green and blue.
using TAlphaColor = uint32_t;

// Keyboard and mouse modifiers of a pointer or key event.
enum TShiftStateFlag : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag, 1>;

// Mouse buttons.
enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// Font styles.
enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle, 1>;

// Editor mode of a document.
enum TKVTEditorMode : uint8_t { emLabelling, emFlowChart, emDrawing, emInteractive };

// Display unit of lengths.
enum TKVTUnits : uint8_t { unMM, unINCH, unCM, unDM, unM, unFt, unYd };

// Shape of the label surface.
enum TVelloraType : uint8_t { ltRect, ltCircle };

// One measure of the page and label layout.
enum TKVTMeasureType : uint8_t {
    mtPaperWidth,
    mtPaperHeight,
    mtLabelWidth,
    mtLabelHeight,
    mtMarginLeft,
    mtMarginTop,
    mtGapHorz,
    mtGapVert
};

// Options of the document component.
enum TVelloraOption : uint8_t { loUniqueID, loUndoRedo, loBackImageLayer, loBackImageMap };

// Run-time state flags of a document.
enum TVelloraState : uint8_t {
    lsModified,
    lsUpdate,
    lsUpdateMeasure,
    lsCalc,
    lsCalcNoUpdate,
    lsReading,
    lsUpdating,
    lsNoPaint,
    lsPaste,
    lsPrint
};

// Why records are being read: a document, a paste, a preview clone.
enum TKVTReadType : uint8_t { rdNormal, rdPaste, rdPreview };

// What a clear operation empties.
enum TKVTClear : uint8_t {
    cleAll,
    cleItems,
    cleSelection,
    cleLayers,
    cleBaseLayer,
    cleCounters,
    cleSymbols,
    cleAskList,
    cleValList,
    cleUndoRedo,
    clePreview,
    cleDimStyles,
    cleBaseStyle
};

// Document file form: binary or JSON.
enum TKVTExt : uint8_t { lfBin, lfJSON };

// Export file format.
enum TKVTExport : uint8_t { exPDF, exXPS, exBMP, exPNG, exGIF, exJPEG };
// The last kind: the export-format table checks when it compiles that each kind has its row.
constexpr TKVTExport kLastExportKind = exJPEG;

// How SVG output writes lengths: in the current unit with its suffix, in the current unit without
// suffix, scaled, scaled in pixels.
enum TKVTExportSVG : uint8_t { svCurrentUnit, svCurUnitNoMed, svFactor, svFactorPx };

// Language of imported diagram text.
enum TKVTDiagramFormat : uint8_t { dgAuto, dgMermaid, dgPlantUML };

// Zoom mode of the preview.
enum TKVTViewType : uint8_t { vtFitPage, vtFitWidth, vtTwoPages, vtZoomPage };

// What the renderer is drawing for.
enum TKVTDrawState : uint8_t { dsLabel, dsEdit, dsPreview, dsExport, dsPrint, dsSymbol };

// Which items a draw pass paints.
enum TKVTDrawOP : uint8_t { doAllSel, doAllNotSel, doSel };

// Direction of a counter.
enum TTimerType : uint8_t { ttNumUp, ttNumDown };

// Which coordinate an undoable position command changes.
enum TKVTPosType : uint8_t { ptX, ptY, ptXY, ptRadio, ptWidth, ptHeight };

// Option flags of a layer.
enum TKVLayerOp : uint8_t {
    lopVisible,
    lopPrint,
    lopSelectable,
    lopExport,
    lopBox,
    lopImage,
    lopMap,
    lopPrintBack,
    lopExportBack
};

// Sets, with the width in bytes their records store.
using TVelloraOptions = TSet<TVelloraOption, 1>;
using TVelloraStateOptions = TSet<TVelloraState, 2>;
using TKVLayerOpts = TSet<TKVLayerOp, 2>;
using TKVTClearOpts = TSet<TKVTClear, 2>;

} // namespace kvt
