#include "core/symbols/SymStates.h"

#include "core/foundation/Colors.h"
#include "core/foundation/JSONUtils.h"

namespace kvt {

// --- Lengths in millimetres ----------------------------------------------------------------

void TVLRSymMicrons::WriteJson(TJson& jo) const {
    BeginJson(jo, fType);
    jo[SymJsonType(fType)] = RoundTo3(Millimetres());
}

void TVLRSymMicrons::WriteData(TBinaryWriter& bW) const {
    bW.WriteInt32(fType);
    bW.WriteInt32(fValue);
}

void TVLRSymMicrons::ReadData(int16_t, TBinaryReader& bR) {
    fValue = bR.ReadInt32();
}

bool TVLRSymMicrons::LoadJson(const TJson& aJson) {
    const char* key = SymJsonType(fType);
    if (!JsonHasKeys(aJson, {key})) return false;
    SetMillimetres(JsonSingle(aJson, key));
    return true;
}

// --- Booleans ------------------------------------------------------------------------------

void TVLRSymFlag::WriteJson(TJson& jo) const {
    BeginJson(jo, fType);
    jo[SymJsonType(fType)] = fValue;
}

void TVLRSymFlag::WriteData(TBinaryWriter& bW) const {
    bW.WriteInt32(fType);
    bW.WriteBoolean(fValue);
}

void TVLRSymFlag::ReadData(int16_t, TBinaryReader& bR) {
    fValue = bR.ReadBoolean();
}

bool TVLRSymFlag::LoadJson(const TJson& aJson) {
    const char* key = SymJsonType(fType);
    if (!JsonHasKeys(aJson, {key})) return false;
    fValue = JsonBool(aJson, key);
    return true;
}

// --- Colours -------------------------------------------------------------------------------

void TVLRSymColor::WriteJson(TJson& jo) const {
    BeginJson(jo, fType);
    jo["Color"] = TJSONUtils::SetAlphaColor(fColor);
}

void TVLRSymColor::WriteData(TBinaryWriter& bW) const {
    bW.WriteInt32(fType);
    bW.WriteUInt32(fColor);
}

void TVLRSymColor::ReadData(int16_t, TBinaryReader& bR) {
    fColor = bR.ReadUInt32();
}

bool TVLRSymColor::LoadJson(const TJson& aJson) {
    if (JsonHasKeys(aJson, {"R", "G", "B"})) {
        fColor = ParseJsColor(aJson);
        return true;
    }
    if (!JsonHasKeys(aJson, {"Color"})) return false;
    fColor = ParseJsColor(aJson["Color"]);
    return true;
}

// --- Line type -----------------------------------------------------------------------------

TKVLineType TVLRSymLineType::LineType() const {
    return fLineType >= iiSolid && fLineType <= ii411 ? static_cast<TKVLineType>(fLineType)
                                                      : iiSolid;
}

void TVLRSymLineType::WriteJson(TJson& jo) const {
    BeginJson(jo, fType);
    jo["LineType"] = fLineType;
}

void TVLRSymLineType::WriteData(TBinaryWriter& bW) const {
    bW.WriteInt32(fType);
    bW.WriteInt32(fLineType);
}

void TVLRSymLineType::ReadData(int16_t, TBinaryReader& bR) {
    fLineType = bR.ReadInt32();
}

bool TVLRSymLineType::LoadJson(const TJson& aJson) {
    if (!JsonHasKeys(aJson, {"LineType"})) return false;
    fLineType = JsonInt32(aJson, "LineType");
    return true;
}

// --- Font name -----------------------------------------------------------------------------

void TVLRSymFontName::WriteJson(TJson& jo) const {
    BeginJson(jo, fType);
    jo["FontName"] = JsonFromQString(fName);
}

void TVLRSymFontName::WriteData(TBinaryWriter& bW) const {
    bW.WriteInt32(fType);
    bW.WriteString(fName);
}

void TVLRSymFontName::ReadData(int16_t, TBinaryReader& bR) {
    fName = bR.ReadString();
}

bool TVLRSymFontName::LoadJson(const TJson& aJson) {
    if (!JsonHasKeys(aJson, {"FontName"})) return false;
    SetName(JsonString(aJson, "FontName"));
    return true;
}

// --- Font scale ----------------------------------------------------------------------------

void TVLRSymFontScale::SetFontScale(float aValue) {
    if (aValue == fScale) return;
    if (aValue >= 2.0f)
        fScale = 2.0f;
    else if (aValue <= 0.4f)
        fScale = 0.4f;
    else if (aValue == aValue)
        fScale = aValue;
}

void TVLRSymFontScale::WriteJson(TJson& jo) const {
    BeginJson(jo, fType);
    jo["FontScale"] = RoundTo3(fScale);
}

void TVLRSymFontScale::WriteData(TBinaryWriter& bW) const {
    bW.WriteInt32(fType);
    bW.WriteSingle(fScale);
}

void TVLRSymFontScale::ReadData(int16_t, TBinaryReader& bR) {
    fScale = bR.ReadSingle();
}

bool TVLRSymFontScale::LoadJson(const TJson& aJson) {
    if (!JsonHasKeys(aJson, {"FontScale"})) return false;
    SetFontScale(JsonSingle(aJson, "FontScale"));
    return true;
}

} // namespace kvt
