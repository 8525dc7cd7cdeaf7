#pragma once

// What the document-record tests add to the test front end: a symbol definition with only its
// header, a placed symbol and a connector whose records carry what the document re-attaches,
// and a document that makes them (NewLibSymbol, CreateItemOfKind).

#include "TestLabel.h"
#include "core/document/items/KindServices.h"
#include "core/document/items/LibSymbol.h"

#include <memory>

namespace kvt::test {

// A definition that stores its header; its JSON object is {"Guid", "Name"}. An object with a
// "Broken" member fails to parse part way, as a damaged definition does.
class TRecSymbol : public TVLRBaseLibSymbol {
public:
    void UpdateBounds() override {}
    void AdjustTranslate() override {}
    QString JsonDef() override { return JsonToString(WriteJson()); }
    std::unique_ptr<TVLRBaseLibSymbol> Clone() override;
    TJson WriteJson() override;
    bool ParseJson(const TJson& aJson, QString& aMsg) override;
    void WriteData(TBinaryWriter& bW) override { WriteHeader(bW); }
    void ReadData(TBinaryReader& bR) override { ReadHeader(bR); }
};

// A placed symbol: the definition's Guid follows the item record.
class TRecSymbolItem : public TTestItem, public IVLRSymbolItem {
public:
    TRecSymbolItem(TVLRBaseLabel* aOwner, bool aPreview) : TTestItem(aOwner, itSymbol, aPreview) {}
    QString Guid() const override { return fGuid; }
    TVLRBaseLibSymbol* Symbol() const override { return fSymbol; }
    void SetSymbol(TVLRBaseLibSymbol* aSymbol) override { fSymbol = aSymbol; }
    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
    TJson WriteJson() override;
    void ReadJson(int32_t aVersion, const TJson& aObj) override;

    QString fGuid;
    TVLRBaseLibSymbol* fSymbol = nullptr;
};

// A connector: the numeric IDs of its ends follow the item record.
class TRecLinkItem : public TTestItem, public IVLRConnectorItem {
public:
    TRecLinkItem(TVLRBaseLabel* aOwner, bool aPreview) : TTestItem(aOwner, itLink, aPreview) {}
    int32_t FromID() const override { return fFrom; }
    int32_t ToID() const override { return fTo; }
    void SetFromID(int32_t aID) override { fFrom = aID; }
    void SetToID(int32_t aID) override { fTo = aID; }
    void WriteData(TBinaryWriter& bW) override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) override;
    TJson WriteJson() override;
    void ReadJson(int32_t aVersion, const TJson& aObj) override;

    int32_t fFrom = 0;
    int32_t fTo = 0;
};

class TRecordLabel : public TTestLabel {
public:
    using TTestLabel::TTestLabel;
    // Without symbol reader: the document as a front end without one.
    bool ReadsSymbols = true;

    std::unique_ptr<TVLRBaseLibSymbol> NewLibSymbol() override;
    TVLRBaseItem* CreateItemOfKind(TKVTItemType aKind, bool aPreview) override;
};

} // namespace kvt::test
