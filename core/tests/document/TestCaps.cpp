#include "TestCaps.h"

namespace kvt::test {

void TTestCapsItem::WriteData(TBinaryWriter& bW) {
    TTestItemOf::WriteData(bW);
    const TCaps& c = Caps;
    for (TAlphaColor v : {c.Back, c.Font, c.Value, c.From, c.To})
        bW.WriteUInt32(v);
    for (bool v : {c.Filled, c.Bold, c.Italic, c.Underline, c.Strike})
        bW.WriteBoolean(v);
    bW.WriteString(c.FontName);
    bW.WriteString(c.Text);
    for (int32_t v : {c.Radio, c.SizeFrom, c.SizeTo})
        bW.WriteInt32(v);
    for (uint8_t v : {c.Line, c.FromType, c.ToType, c.Frame, c.Filter})
        bW.WriteByte(v);
    for (float v :
         {c.BarWidth, c.BarHeight, c.Factor, c.CenterX, c.CenterY, c.FontHeight, c.ScaleX})
        bW.WriteSingle(v);
}

void TTestCapsItem::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TTestItemOf::ReadData(aVersion, bR, aReadType);
    TCaps& c = Caps;
    for (TAlphaColor* v : {&c.Back, &c.Font, &c.Value, &c.From, &c.To})
        *v = bR.ReadUInt32();
    for (bool* v : {&c.Filled, &c.Bold, &c.Italic, &c.Underline, &c.Strike})
        *v = bR.ReadBoolean();
    c.FontName = bR.ReadString();
    c.Text = bR.ReadString();
    for (int32_t* v : {&c.Radio, &c.SizeFrom, &c.SizeTo})
        *v = bR.ReadInt32();
    for (uint8_t* v : {&c.Line, &c.FromType, &c.ToType, &c.Frame, &c.Filter})
        *v = bR.ReadByte();
    for (float* v :
         {&c.BarWidth, &c.BarHeight, &c.Factor, &c.CenterX, &c.CenterY, &c.FontHeight, &c.ScaleX})
        *v = bR.ReadSingle();
}

void TTestLinkItem::WriteData(TBinaryWriter& bW) {
    TTestCapsItem::WriteData(bW);
    bW.WriteInt32(Ends.first);
    bW.WriteInt32(Ends.second);
    bW.WriteUInt32(Link.From);
    bW.WriteUInt32(Link.To);
    bW.WriteByte(Link.FromType);
    bW.WriteByte(Link.ToType);
    bW.WriteInt32(static_cast<int32_t>(Route.size()));
    for (const TKVTPto& p : Route) {
        bW.WriteInt64(p.bX);
        bW.WriteInt64(p.bY);
    }
}

void TTestLinkItem::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TTestCapsItem::ReadData(aVersion, bR, aReadType);
    Ends.first = bR.ReadInt32();
    Ends.second = bR.ReadInt32();
    Link.From = bR.ReadUInt32();
    Link.To = bR.ReadUInt32();
    Link.FromType = bR.ReadByte();
    Link.ToType = bR.ReadByte();
    const int32_t n = bR.ReadCount(1 << 16, "route points");
    Route.assign(static_cast<size_t>(n), TKVTPto{});
    for (TKVTPto& p : Route) {
        p.bX = bR.ReadInt64();
        p.bY = bR.ReadInt64();
    }
}

namespace {

class TCapsFactory : public IVLRItemFactory {
public:
    TVLRBaseItem* CreateItem(TVLRBaseLabel& aDocument, TKVTItemType aKind,
                             bool aPreview) override {
        if (aKind == itPoint) return nullptr;
        if (aKind == itLink) return aDocument.NewItem<TTestLinkItem>(aPreview);
        return aDocument.NewItem<TTestCapsItem>(aKind, aPreview);
    }
};

} // namespace

void UseCapsItems(TTestLabel& aDoc) {
    aDoc.SetItemFactory(std::make_unique<TCapsFactory>());
}

} // namespace kvt::test
