#include "McpToolsFixture.h"

#include "core/document/items/DimStyle.h"
#include "core/document/items/Item.h"
#include "core/document/settings/Mapping.h"

#include <gtest/gtest.h>

namespace kvt::test {

void TFakeMapComposer::ComposeImage(TVLRBaseLabel& aDocument, const QString& aLatitude,
                                    const QString& aLongitude, int32_t aZoom, int32_t aWidth,
                                    int32_t aHeight) {
    Requests.push_back({aLatitude, aLongitude, aZoom, aWidth, aHeight});
    aDocument.Mapping()->SetFileName(ExistingFile);
}

TToolsFixture::TToolsFixture() : Server(std::make_unique<TVLRMCPServer>()) {
    KVTMCPRegisterDefaultTools(Server.get());
    ResetDocument();
}

void TToolsFixture::ResetDocument() {
    Server->SetDrawLabel(nullptr);
    Doc = std::make_unique<TVLRShared>();
    auto composer = std::make_unique<TFakeMapComposer>();
    Composer = composer.get();
    Doc->SetMapComposer(std::move(composer));
    Server->SetDrawLabel(Doc.get());
}

void TToolsFixture::OpenFolder(const QString& aFolder) {
    TMCPToolSettings s;
    s.ReadFolders = {aFolder};
    s.WriteFolders = {aFolder};
    SetMCPToolSettings(*Server, s);
}

TToolsFixture::~TToolsFixture() {
    Server.reset();
    Doc.reset();
}

TJson TToolsFixture::Call(const QString& aName, const TJson& aArgs) {
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [name, handler] : fHandlers)
            if (name.compare(aName, Qt::CaseInsensitive) == 0) return handler(Doc.get(), aArgs);
        if (pass == 0) {
            fHandlers.clear();
            for (const TMCPToolDef& tool : Server->Tools())
                fHandlers.emplace_back(tool.Name, tool.Handler);
        }
    }
    ADD_FAILURE() << "no tool " << aName.toStdString();
    return TJson();
}

TJson TToolsFixture::Call(const QString& aName, const std::string& aArgs) {
    return Call(aName, ParseJson(QByteArray::fromStdString(aArgs)));
}

QString TToolsFixture::Text(const TJson& aResult) {
    const TJson* content = JsonFind(aResult, "content");
    if (content == nullptr || !content->is_array() || content->empty()) return QString();
    return JsonString((*content)[0], "text");
}

bool TToolsFixture::IsError(const TJson& aResult) {
    return JsonBool(aResult, "isError", false);
}

std::string Compact(const TJson& aValue) {
    return JsonToString(aValue).toStdString();
}

std::string DocumentRecordsText(TVLRBaseLabel& aDoc) {
    std::string s = Compact(aDoc.GetJson());
    for (int32_t i = 1; i <= aDoc.ItemsCount(); ++i)
        s += Compact(aDoc.GetItem(i)->WriteJson());
    TJson styles = TJson::array();
    for (int32_t i = 1; i <= aDoc.DimStylesCount(); ++i)
        aDoc.GetDimStyle(i)->WriteJson(styles);
    return s + Compact(styles);
}

} // namespace kvt::test
