#include "core/items/RichText.h"

#include "core/document/commands/Cmd.h"
#include "core/document/commands/ItemRecordCmd.h"
#include "core/document/items/ItemHost.h"
#include "core/document/merge/Data.h"
#include "core/foundation/ExSVG.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Units.h"
#include "core/items/ItemKind.h"
#include "core/items/Text.h"

#include <algorithm>

namespace kvt {

TVLRBaseRichText::TVLRBaseRichText(TVLRBaseLabel* aOwner, bool aPreview)
    : TVLRBasePara(aOwner, itRichText, aPreview) {
    IniRichText();
}

TVLRBaseRichText::TVLRBaseRichText(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
    : TVLRBasePara(aOwner, itRichText, aLayer, aPreview) {
    IniRichText();
}

TVLRBaseRichText::~TVLRBaseRichText() = default;

void TVLRBaseRichText::IniRichText() {
    IniPara();
    Formats.clear();
    ParsedSegments.clear();
    DrawSegments.clear();
    fLines.clear();
}

TRichTextFormat TVLRBaseRichText::DefaultFormat() const {
    TRichTextFormat f;
    f.FontName = fFontName;
    f.FontSize = fFontHeight;
    f.FontColor = fFontColor;
    f.BackColor = 0;
    f.Bold = fBold;
    f.Italic = fItalic;
    f.Underline = fUnderline;
    f.Strikeout = fStrikeout;
    return f;
}

void TVLRBaseRichText::ParseRichTextInto(const QString& aText,
                                         std::vector<TRichTextFormat>& aFormats,
                                         std::vector<TRichTextParsedSegment>& aSegments,
                                         bool aDropLineFeeds) const {
    TRichTextLayout::ParseRichTextInto(aText, DefaultFormat(), fHorzAlign, aFormats, aSegments,
                                       aDropLineFeeds);
}

void TVLRBaseRichText::ParseRichText() {
    ParseRichTextInto(fText, Formats, ParsedSegments, false);
    fLines = TRichTextLayout::BuildLines(Formats, ParsedSegments);
}

QString TVLRBaseRichText::GetPlainText() const {
    return TRichTextLayout::GetPlainText(ParsedSegments);
}

void TVLRBaseRichText::SetText(const QString& aText) {
    const QString normal = TRichTextLayout::NormalizeRichTags(aText);
    if (normal == fText) return;
    // Typing is a step like any other change of the item: its record before it.
    const TVLRItemRecordCmd::TChange change(*this);
    fText = normal;
    ParseRichText();
    StateCalc();
}

void TVLRBaseRichText::SetFontHeight(float aHeight) {
    const int32_t v = ClampInt32(SetBaseValue(aHeight));
    if (v == fFontHeight) return;
    fFontHeight = std::max(v, 1000);
    ParseRichText();
    StateCalc();
}

template <class Cmd, class T>
void TVLRBaseRichText::SetDefault(uint16_t aId, T& aField, T aValue) {
    if (!SetRecorded<Cmd>(this, aId, aField, aValue)) return;
    ParseRichText();
    StateCalc();
}

void TVLRBaseRichText::SetRichFontName(const QString& aName) {
    SetDefault<TVLRTxtCmd>(idFontName, fFontName, aName);
}

void TVLRBaseRichText::SetRichFontColor(TAlphaColor aColor) {
    SetDefault<TVLRColorCmd>(idFontColor, fFontColor, aColor);
}

void TVLRBaseRichText::SetRichBold(bool aValue) {
    SetDefault<TVLRBoolCmd>(idBold, fBold, aValue);
}

void TVLRBaseRichText::SetRichItalic(bool aValue) {
    SetDefault<TVLRBoolCmd>(idItalic, fItalic, aValue);
}

void TVLRBaseRichText::SetRichUnderline(bool aValue) {
    SetDefault<TVLRBoolCmd>(idUnderline, fUnderline, aValue);
}

void TVLRBaseRichText::SetRichStrikeout(bool aValue) {
    SetDefault<TVLRBoolCmd>(idStrikeout, fStrikeout, aValue);
}

// --- Data and records -----------------------------------------------------------------------

void TVLRBaseRichText::FillData(bool aFlag) {
    const TKVTFillType type = FillType();
    const TVLRData* data = fHost->Data();
    if (!data || !data->IsValidData(type, fField)) return;
    // The value is stored as delivered: data may hold tags of its own.
    fText = fHost->DataValue(fField, fFormat, type);
    ParseRichText();
    if (aFlag) CalcValues(2);
}

void TVLRBaseRichText::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLRBasePara::ReadData(aVersion, bR, aReadType);
    ParseRichText();
}

void TVLRBaseRichText::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLRBasePara::ReadJson(aVersion, aObj);
    ParseRichText();
}

void TVLRBaseRichText::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                     TJson& jA) {
    const bool memo = aPropsBase.Contains(iyMemo);
    aPropsBase -= TKVTInpectorBaseTypes{iyMemo};
    TVLRBasePara::JsonInspector(aPropsBase, aProps, jA);
    if (memo && TJSONUtils::NotPropExists(jA, 1, iyMemo))
        TJSONUtils::AddPropMemo(jA, QStringLiteral("RichText"), fText, 1);
}

// --- SVG -------------------------------------------------------------------------------------

void TVLRBaseRichText::WriteSVG(QStringList& aDefs, QStringList& aBody, TKVTExportSVG aMode,
                                float aScale, bool aFlag) {
    (void)aDefs;
    const auto c = [&](float mm) { return TExSVG::GetVal(mm, aScale, aMode); };
    const TKVTRect& b = fBoundsRect;
    // The pen width in millimetres like every kind (not converted to the display unit).
    if (fPenWidth > 0 || fFill)
        aBody.append(TextFrameSVG(*this, GetPointMMX(1), GetPointMMY(1),
                                  FromBase(b.Right - b.Left), FromBase(b.Bottom - b.Top), fRadio,
                                  fBackColor, fFill, aScale, aMode));
    if (fText.isEmpty() || DrawSegments.empty()) return;
    const float x1 = GetPointMMX(1), y1 = GetPointMMY(1);
    const float x2 = GetPointMMX(2), y2 = GetPointMMY(2);
    const float px = fPaddingX / 1000.0f, py = fPaddingY / 1000.0f;
    float X0 = 0, Y0 = 0;
    switch (fAngle) {
    case ag0: X0 = x1 + px, Y0 = y1 + py; break;
    case ag90: X0 = x1 + px, Y0 = y2 - py; break;
    case ag180: X0 = x2 - px, Y0 = y2 - py; break;
    case ag270: X0 = x2 - px, Y0 = y1 + py; break;
    }
    const float A = (BaseScaleWidth() - 2.0f * fPaddingX) / 1000.0f;
    const auto ratio = static_cast<float>(fRatio);
    QString style;
    if (fBold) style += QStringLiteral(" font-weight=\"bold\"");
    if (fItalic) style += QStringLiteral(" font-style=\"italic\"");
    if (fUnderline && fStrikeout)
        style += QStringLiteral(" text-decoration=\"underline line-through\"");
    else if (fUnderline)
        style += QStringLiteral(" text-decoration=\"underline\"");
    else if (fStrikeout)
        style += QStringLiteral(" text-decoration=\"line-through\"");
    const QString head = QStringLiteral(" font-family=\"") + TExSVG::ScapeText(fFontName) +
                         QStringLiteral("\" font-size=\"") + c(GetFontHeight() * ratio) +
                         QStringLiteral("\" ") + TExSVG::GetFillColor(fFontColor, true) + style +
                         QStringLiteral(" xml:space=\"preserve\">");
    static const TRichTextFormat kNone{};
    QString line;
    int64_t lineY = 0;
    float o = 0;
    const size_t count = DrawSegments.size();
    for (size_t k = 0; k < count; ++k) {
        const TRichTextDrawSegment& piece = DrawSegments[k];
        const TRichTextFormat& f = piece.FormatIdx >= 0 && size_t(piece.FormatIdx) < Formats.size()
                                       ? Formats[size_t(piece.FormatIdx)]
                                       : kNone;
        if (!line.isEmpty() && piece.bY != lineY) {
            aBody.append(line + QStringLiteral("</text>"));
            line.clear();
        }
        if (line.isEmpty()) {
            lineY = piece.bY;
            int64_t wl = 0;
            for (size_t j = k; j < count && DrawSegments[j].bY == lineY; ++j)
                wl += DrawSegments[j].Width;
            o = piece.HorzAlign == haCenter  ? (A - wl / 1000.0f) / 2
                : piece.HorzAlign == haRight ? A - wl / 1000.0f
                                             : 0.0f;
            o = std::max(o, 0.0f);
            const float d = piece.bY / 1000.0f + piece.Height / 1000.0f * 0.8f;
            float tx = 0, ty = 0;
            const char* turn = nullptr;
            switch (fAngle) {
            case ag0: tx = X0 + o, ty = Y0 + d; break;
            case ag90: tx = X0 + d, ty = Y0 - o, turn = " transform=\"rotate(-90 "; break;
            case ag180: tx = X0 - o, ty = Y0 - d, turn = " transform=\"rotate(-180 "; break;
            case ag270: tx = X0 - d, ty = Y0 + o, turn = " transform=\"rotate(-270 "; break;
            }
            const QString rot = turn ? QLatin1String(turn) + c(tx) + u' ' + c(ty) +
                                           QStringLiteral(")\"")
                                     : QString();
            line = QStringLiteral("<text") + GetSVGID(aFlag) + QStringLiteral(" x=\"") + c(tx) +
                   QStringLiteral("\" y=\"") + c(ty) + u'"' + rot + head;
        }
        QString attrs;
        if (f.FontName != fFontName)
            attrs += QStringLiteral(" font-family=\"") + TExSVG::ScapeText(f.FontName) + u'"';
        if (f.FontSize != fFontHeight)
            attrs += QStringLiteral(" font-size=\"") + c(f.FontSize / 1000.0f * ratio) + u'"';
        if (f.Bold && !fBold) attrs += QStringLiteral(" font-weight=\"bold\"");
        if (f.Italic && !fItalic) attrs += QStringLiteral(" font-style=\"italic\"");
        if (f.Underline && !fUnderline) attrs += QStringLiteral(" text-decoration=\"underline\"");
        if (f.Strikeout && !fStrikeout) {
            if (f.Underline && attrs.contains(QStringLiteral("text-decoration=\"underline\"")))
                attrs.replace(QStringLiteral("text-decoration=\"underline\""),
                              QStringLiteral("text-decoration=\"underline line-through\""));
            else
                attrs += QStringLiteral(" text-decoration=\"line-through\"");
        }
        if (f.FontColor != fFontColor) attrs += u' ' + TExSVG::GetFillColor(f.FontColor, true);
        if ((f.BackColor >> 24) != 0) {
            const float bb = piece.bY / 1000.0f, pw = piece.Width / 1000.0f,
                        ph = piece.Height / 1000.0f;
            float rx = 0, ry = 0, rw = pw, rh = ph;
            switch (fAngle) {
            case ag0: rx = X0 + o, ry = Y0 + bb; break;
            case ag90: rx = X0 + bb, ry = Y0 - o - pw, rw = ph, rh = pw; break;
            case ag180: rx = X0 - o - pw, ry = Y0 - bb - ph; break;
            case ag270: rx = X0 - bb - ph, ry = Y0 + o, rw = ph, rh = pw; break;
            }
            aBody.append(QStringLiteral("<rect x=\"") + c(rx) + QStringLiteral("\" y=\"") + c(ry) +
                         QStringLiteral("\" width=\"") + c(rw) + QStringLiteral("\" height=\"") +
                         c(rh) + QStringLiteral("\" ") + TExSVG::GetFillColor(f.BackColor, true) +
                         QStringLiteral(" stroke=\"none\"/>"));
        }
        line += QStringLiteral("<tspan") + attrs + u'>' + TExSVG::ScapeText(piece.Text) +
                QStringLiteral("</tspan>");
        o += piece.Width / 1000.0f;
    }
    if (!line.isEmpty()) aBody.append(line + QStringLiteral("</text>"));
}

} // namespace kvt
