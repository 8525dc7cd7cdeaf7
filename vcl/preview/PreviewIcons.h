#pragma once

// The preview window's tool-bar glyphs, drawn here at any size so that they stay sharp on
// every screen; Qt derives the disabled look from them.

#include <QIcon>

namespace kvt {

enum class TPreviewGlyph { First, Prior, Next, Last, FullPage, PageWidth, Print, Save, Close };

QIcon PreviewIcon(TPreviewGlyph aGlyph);

} // namespace kvt
