#pragma once

// A tool the library does not have, for the examples' tool menus: its entry is the only place
// it is named (its name comes from a language file the test writes). Registered, it is listed
// with the lines.

#include "core/document/face/Document.h"
#include "core/editing/DrawingTools.h"
#include "core/foundation/Msg.h"
#include "core/rtl/IniFile.h"

#include <QTemporaryDir>

namespace kvt::test {

inline constexpr auto kMirrorLine = static_cast<TKVTEdAction>(kLastEdAction + 1);

// A line centred on its first point: the second point is one end, the other mirrors it.
inline constexpr TKVTPickStep kMirrorPicks[] = {
    {edPickCenter, edPickSecond, BandTo(dtLine)},
    {edPickSecond, edEnd, BandTo(dtNone)},
};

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
    .Menu = {.Group = TVLRToolGroup::Lines},
};

// The catalogue with the tool's name "Mirrored line", from a language file in aFolder.
inline void LoadMirrorName(const QTemporaryDir& aFolder) {
    IniFile ini;
    ini.WriteString("Actions", "actDrawMirrorLine", QStringLiteral("Mirrored line"));
    ini.SaveToFile(aFolder.filePath(QStringLiteral("tool.ini")));
    TVLRMsg::LoadResources(aFolder.filePath(QStringLiteral("tool.ini")));
}

} // namespace kvt::test
