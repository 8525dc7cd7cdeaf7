#pragma once

// Small value records several areas share: paper sizes, text lines, sizes, the editor's status
// texts and page geometry, printer font metrics.

#include <QString>
#include <cstdint>
#include <vector>

namespace kvt {

// A paper size: millimetres, name and Windows paper code (256 is a user-defined size).
struct TKVTPaperType {
    float wmm = 0;
    float hmm = 0;
    QString name;
    int16_t value = 0;
};

// A line of text: first and last character and the origin as base values.
struct TKVTTxtInf {
    int32_t txF = 0;
    int32_t txT = 0;
    int64_t bX = 0;
    int64_t bY = 0;
};

// A line of text with a Single origin.
struct TKVTFTxtInf {
    int32_t txF = 0;
    int32_t txT = 0;
    float fX = 0;
    float fY = 0;
};

using TxtLines = std::vector<TKVTTxtInf>;
using TxtFLines = std::vector<TKVTFTxtInf>;

struct TKVTSize {
    float Ws = 0;
    float Hs = 0;
    float Ca = 0;
    int32_t Ci = 0;
    int32_t Wi = 0;
    int32_t Hi = 0;
};

// The editor's status texts.
struct TKVTSInfo {
    QString aAction;
    QString sState;
};

// The editor's page and scroll geometry.
struct TKVTDimScroll {
    int32_t wLab = 0; // label size in pixels
    int32_t hLab = 0;
    int64_t bWLab = 0; // base values
    int64_t bHLab = 0;
    int64_t bSWLab = 0;
    int64_t bSHLab = 0;
    float wLabMM = 0; // millimetres
    float hLabMM = 0;
    int32_t wScaleLab = 0;
    int32_t hScaleLab = 0;
    float sizeRuler = 0;
    int16_t lRuler = 0;
    int16_t tRuler = 0;
    int16_t rRuler = 0;
    int16_t bRuler = 0;
    int16_t marginLeft = 0;
    int16_t marginTop = 0;
    int16_t marginRight = 0;
    int16_t marginBottom = 0;
    int32_t totWidth = 0;
    int32_t totHeight = 0;
    int32_t gapScroll = 0;
    int32_t sPosX = 0;
    int32_t sPosY = 0;
    int32_t sMaxW = 0;
    int32_t sMaxH = 0;
    int32_t visibleW = 0;
    int32_t visibleH = 0;
    int32_t pageW = 0;
    int32_t pageH = 0;
    bool fReady = false;
};

// A printer font metrics entry.
struct TFontEPL {
    int16_t dpi = 0;
    uint8_t value = 0;
    uint8_t dotsw = 0;
    uint8_t dotsh = 0;
};

} // namespace kvt
