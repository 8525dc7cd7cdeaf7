#pragma once

// The document tests: a shared document with dialogs that answer from a script and log what
// they were shown.

#include "core/document/merge/DataFields.h"
#include "draw/document/DocumentDialogs.h"
#include "draw/document/Shared.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <string>

namespace kvt::test {

class TScriptedDialogs : public IVLRDocumentDialogs {
public:
    std::optional<TVLRLabellingValues> Labelling(TVLRShared&) override {
        Log << QStringLiteral("Labelling");
        return LabellingAnswer;
    }
    std::optional<TVLRDrawingValues> Drawing(TVLRShared&) override {
        Log << QStringLiteral("Drawing");
        return DrawingAnswer;
    }
    bool Layers(TVLRShared& aDocument) override {
        Log << QStringLiteral("Layers");
        if (LayersEdit) LayersEdit(aDocument);
        return Ok;
    }
    bool DimStyles(TVLRShared& aDocument) override {
        Log << QStringLiteral("DimStyles");
        if (DimStylesEdit) DimStylesEdit(aDocument);
        return Ok;
    }
    void Preview(TVLRShared&) override { Log << QStringLiteral("Preview"); }
    std::optional<QString> JsonText(const QString& aText) override {
        Log << QStringLiteral("Json");
        Shown << aText;
        if (!Ok) return std::nullopt;
        return EditedJson ? *EditedJson : aText;
    }
    void ErrorMessage(const QString& aText) override {
        Log << QStringLiteral("Error");
        Shown << aText;
    }
    bool Map(TVLRShared&, int32_t aWidth, int32_t aHeight) override {
        Log << QStringLiteral("Map %1x%2").arg(aWidth).arg(aHeight);
        return Ok;
    }
    std::optional<bool> BackgroundMap(TVLRShared&, int32_t aWidth, int32_t aHeight) override {
        Log << QStringLiteral("Map %1x%2 layer").arg(aWidth).arg(aHeight);
        return Ok ? std::optional<bool>(false) : std::nullopt;
    }
    bool BackgroundMargins(TVLRShared&, int32_t aLayer) override {
        Log << QStringLiteral("Margins %1").arg(aLayer);
        return false;
    }
    std::optional<std::unique_ptr<TVLRBaseLibSymbol>> PickSymbol(TVLRShared&,
                                                                 QString& aCategory) override {
        Log << QStringLiteral("Symbol ") + aCategory;
        return std::nullopt;
    }
    bool EditorSettings(TVLRShared&, TEditorSettingsModel&) override {
        Log << QStringLiteral("Settings");
        return false;
    }
    std::optional<QString> PictureFile(const QString& aFolder, const QString& aFilter) override {
        Log << QStringLiteral("Picture");
        Shown << aFolder << aFilter;
        return Ok ? std::optional<QString>(PictureAnswer) : std::nullopt;
    }
    std::optional<QString> ListValue(TVLRShared&, const TKVValList& aList) override {
        Log << QStringLiteral("List ") + aList.Name();
        return Ok ? std::optional<QString>(QStringLiteral("chosen ") + aList.Name()) : std::nullopt;
    }
    std::optional<QString> TextAnswer(const QString& aCaption, const QString& aPrompt,
                                      const QString& aDefault) override {
        Log << QStringLiteral("Text ") + aCaption;
        Shown << aPrompt << aDefault;
        return Ok ? std::optional<QString>(QStringLiteral("typed")) : std::nullopt;
    }
    std::optional<TVLRAnswer> Answer(const TKVAskField& aField) override {
        Log << QStringLiteral("Answer ") + aField.Name();
        if (!Ok) return std::nullopt;
        return TVLRAnswer{7, 2.5, 45000.0};
    }
    void MessageBox(const QString& aText) override {
        Log << QStringLiteral("Message");
        Shown << aText;
    }
    std::optional<TAlphaColor> PickColor(TAlphaColor aColor) override {
        Log << QStringLiteral("Color %1").arg(aColor, 8, 16, QLatin1Char('0'));
        return Ok ? ColorAnswer : std::nullopt;
    }
    std::optional<QString> ToolbarFont(TVLRShared&, const QRectF& aButton) override {
        Log << QStringLiteral("Font");
        Buttons << aButton;
        return Ok ? FontAnswer : std::nullopt;
    }
    std::optional<int32_t> ToolbarSize(const QRectF& aButton) override {
        Log << QStringLiteral("Size");
        Buttons << aButton;
        return Ok ? SizeAnswer : std::nullopt;
    }
    std::optional<QString> MemoText(const QString& aText, bool aRich) override {
        Log << (aRich ? QStringLiteral("Memo rich") : QStringLiteral("Memo"));
        Shown << aText;
        return Ok ? MemoAnswer : std::nullopt;
    }
    bool EditTable(TVLRShared&) override {
        Log << QStringLiteral("Table");
        return Ok;
    }
    bool EditPolyText(TVLRShared&) override {
        Log << QStringLiteral("PolyText");
        return Ok;
    }

    bool Ok = true;
    std::optional<TVLRLabellingValues> LabellingAnswer;
    std::optional<TVLRDrawingValues> DrawingAnswer;
    std::optional<QString> EditedJson;
    QString PictureAnswer;
    std::optional<TAlphaColor> ColorAnswer;
    std::optional<QString> MemoAnswer;
    std::optional<QString> FontAnswer;
    std::optional<int32_t> SizeAnswer;
    // The toolbar buttons the pickers opened under.
    QList<QRectF> Buttons;
    // What the user does in the layers and dimension-styles dialogs, which change the document
    // while they are open.
    std::function<void(TVLRShared&)> LayersEdit;
    std::function<void(TVLRShared&)> DimStylesEdit;
    QStringList Log;
    QStringList Shown;
};

// Where two records first differ, for failure messages.
inline std::string FirstDifference(const QByteArray& a, const QByteArray& b) {
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return "sizes " + std::to_string(a.size()) + "/" + std::to_string(b.size()) +
           ", first difference at " + std::to_string(i) + ": " +
           a.mid(i, 12).toHex(' ').toStdString() + " | " + b.mid(i, 12).toHex(' ').toStdString();
}

// Installs scripted dialogs on aDoc and returns them.
inline TScriptedDialogs& InstallScripted(TVLRShared& aDoc) {
    auto dialogs = std::make_unique<TScriptedDialogs>();
    TScriptedDialogs& raw = *dialogs;
    aDoc.SetDialogs(std::move(dialogs));
    return raw;
}

} // namespace kvt::test
