#include "RecordDocs.h"

namespace kvt::test {

std::unique_ptr<TVLRBaseLibSymbol> TRecSymbol::Clone() {
    auto copy = std::make_unique<TRecSymbol>();
    copy->SetGuid(Guid());
    copy->SetName(Name());
    return copy;
}

TJson TRecSymbol::WriteJson() {
    TJson o = TJson::object();
    o["Guid"] = ToUtf8(Guid());
    o["Name"] = ToUtf8(Name());
    return o;
}

bool TRecSymbol::ParseJson(const TJson& aJson, QString& aMsg) {
    SetGuid(JsonString(aJson, "Guid"));
    if (JsonFind(aJson, "Broken")) {
        aMsg = QStringLiteral("Circle element wrong defined");
        return false;
    }
    SetName(JsonString(aJson, "Name"));
    return true;
}

void TRecSymbolItem::WriteData(TBinaryWriter& bW) {
    TTestItem::WriteData(bW);
    bW.WriteString(fGuid);
}

void TRecSymbolItem::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TTestItem::ReadData(aVersion, bR, aReadType);
    fGuid = bR.ReadString();
}

TJson TRecSymbolItem::WriteJson() {
    TJson o = TTestItem::WriteJson();
    o["Guid"] = ToUtf8(fGuid);
    return o;
}

void TRecSymbolItem::ReadJson(int32_t aVersion, const TJson& aObj) {
    TTestItem::ReadJson(aVersion, aObj);
    fGuid = JsonString(aObj, "Guid");
}

void TRecLinkItem::WriteData(TBinaryWriter& bW) {
    TTestItem::WriteData(bW);
    bW.WriteInt32(fFrom);
    bW.WriteInt32(fTo);
}

void TRecLinkItem::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TTestItem::ReadData(aVersion, bR, aReadType);
    fFrom = bR.ReadInt32();
    fTo = bR.ReadInt32();
}

TJson TRecLinkItem::WriteJson() {
    TJson o = TTestItem::WriteJson();
    o["FromID"] = fFrom;
    o["ToID"] = fTo;
    return o;
}

void TRecLinkItem::ReadJson(int32_t aVersion, const TJson& aObj) {
    TTestItem::ReadJson(aVersion, aObj);
    fFrom = JsonInt32(aObj, "FromID");
    fTo = JsonInt32(aObj, "ToID");
}

std::unique_ptr<TVLRBaseLibSymbol> TRecordLabel::NewLibSymbol() {
    if (!ReadsSymbols) return nullptr;
    return std::make_unique<TRecSymbol>();
}

TVLRBaseItem* TRecordLabel::CreateItemOfKind(TKVTItemType aKind, bool aPreview) {
    if (aKind == itSymbol) return NewItem<TRecSymbolItem>(aPreview);
    if (aKind == itLink) return NewItem<TRecLinkItem>(aPreview);
    return TTestLabel::CreateItemOfKind(aKind, aPreview);
}

} // namespace kvt::test
