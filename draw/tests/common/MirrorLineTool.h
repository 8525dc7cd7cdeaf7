#pragma once

// A tool the library does not have, added by its entry alone: a line centred on its first
// point, the second point one end and the other mirroring it. Its entry is the only place it is
// named (its name and prompts come from a language file the test writes); registered, it is
// chosen, drawn and made like a built-in tool and listed with the lines in the tool menus.

#include "core/document/face/Document.h"
#include "core/editing/DrawingTools.h"
#include "core/foundation/Act.h"
#include "core/foundation/Msg.h"
#include "core/rtl/IniFile.h"

#include <QTemporaryDir>

namespace kvt::test {

inline constexpr auto kMirrorLine = static_cast<TKVTEdAction>(kLastEdAction + 1);

inline constexpr TKVTPickStep kMirrorPicks[] = {
    {edPickCenter, edPickSecond, BandTo(dtLine)},
    {edPickSecond, edEnd, BandTo(dtNone)},
};

inline TVLRToolCursor MirrorCursor(TKVTEdState aState) {
    TVLRToolCursor r;
    r.Cursor = aState == edPickCenter ? crLink : crRank;
    r.Start = true;
    return r;
}

inline TVLRToolDraw MirrorDraw(TKVTEdState) {
    TVLRToolDraw r;
    r.Start = true;
    return r;
}

inline const TVLRDrawingTool kMirrorTool{
    .Action = kMirrorLine,
    .Steps = {.Name = u"DrawMirrorLine",
              .Start = TKVTToolStart::Draw,
              .First = edPickCenter,
              .Picks = kMirrorPicks},
    .Press = PressPoints,
    .Make =
        [](const TVLRToolPress& p) {
            const int64_t cx = TAct::GetPointX(0), cy = TAct::GetPointY(0);
            const int64_t ex = TAct::GetPointX(1), ey = TAct::GetPointY(1);
            return p.Doc.AddBaseLine(2 * cx - ex, 2 * cy - ey, ex, ey);
        },
    .How = {.Crossings = true},
    .Cursor = MirrorCursor,
    .Draw = MirrorDraw,
    .Menu = {.Group = TVLRToolGroup::Lines},
};

// The catalogue with the tool's name "Mirrored line" and its two prompts, from a language file
// in aFolder.
inline void LoadMirrorNames(const QTemporaryDir& aFolder) {
    IniFile ini;
    ini.WriteString("Actions", "actDrawMirrorLine", QStringLiteral("Mirrored line"));
    ini.WriteString("Actions", "actSelCenter", QStringLiteral("Pick the centre"));
    ini.WriteString("Actions", "actSelSecondPoint", QStringLiteral("Pick an end"));
    ini.SaveToFile(aFolder.filePath(QStringLiteral("tool.ini")));
    TVLRMsg::LoadResources(aFolder.filePath(QStringLiteral("tool.ini")));
}

} // namespace kvt::test
