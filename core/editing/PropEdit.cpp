#include "core/editing/PropEdit.h"

#include "core/editing/EditingEngine.h"

#include <QHash>
#include <algorithm>

namespace kvt {

const char* PropKeyName(TPropKey aKey) {
    switch (aKey) {
    case pkTxt: return "txt";
    case pkInt: return "int";
    case pkExt: return "ext";
    case pkI64: return "i64";
    case pkBol: return "bol";
    }
    return "txt";
}

// --- Value conversions ---------------------------------------------------------------------

const TJson& TPropEdit::In() const {
    static const TJson kNull;
    const TJson* v = JsonFind(fValue, PropKeyName(fKey));
    return v ? *v : kNull;
}

float TPropEdit::Float() const {
    return JsonToSingle(In());
}

int32_t TPropEdit::Int() const {
    // The low 32 bits, so that an oversized count reaches the setter's own limits.
    return static_cast<int32_t>(static_cast<uint32_t>(JsonToInt64(In())));
}

QString TPropEdit::Text() const {
    return JsonToQString(In());
}

bool TPropEdit::Bool() const {
    return JsonToBool(In());
}

TAlphaColor TPropEdit::Color() const {
    return static_cast<TAlphaColor>(static_cast<uint64_t>(JsonToInt64(In())));
}

TAlphaColor TPropEdit::WithAlpha(TAlphaColor aColor) {
    const uint32_t alpha = static_cast<uint32_t>(JsonToInt64(In())) & 0xFFu;
    Put(static_cast<int32_t>(alpha));
    return (aColor & 0x00FFFFFFu) | (alpha << 24);
}

void TPropEdit::Put(float aValue) {
    fResult[PropKeyName(fKey)] = static_cast<double>(aValue);
}

void TPropEdit::Put(int32_t aValue) {
    fResult[PropKeyName(fKey)] = aValue;
}

void TPropEdit::Put(const QString& aValue) {
    fResult[PropKeyName(fKey)] = JsonFromQString(aValue);
}

void TPropEdit::Put(bool aValue) {
    fResult[PropKeyName(fKey)] = aValue;
}

void TPropEdit::Echo() {
    fResult[PropKeyName(fKey)] = In();
}

void TPropEdit::Link(int32_t aType, int32_t aPos, float aValue) {
    TJson entry = TJson::object();
    entry["Kind"] = 1;
    entry["Type"] = aType;
    entry["Pos"] = aPos;
    entry["Prop"] = static_cast<int32_t>(ipFloat);
    entry["ext"] = static_cast<double>(aValue);
    TJson& links = fResult["Link"];
    if (!links.is_array()) links = TJson::array();
    links.push_back(std::move(entry));
}

// --- Address lookup ------------------------------------------------------------------------

namespace {

// Row kind and type in one key.
int32_t RowKey(int32_t aKind, int32_t aType) {
    return aKind * 256 + aType;
}

const QHash<int32_t, const TPropRow*>& RowIndex() {
    static const QHash<int32_t, const TPropRow*> index = [] {
        QHash<int32_t, const TPropRow*> h;
        for (const auto* table : {&TextDataRows(), &GeometryRows(), &ShapeItemRows(),
                                  &TextCodeItemRows()})
            for (const TPropRow& row : *table)
                h.insert(RowKey(row.Kind, row.Type), &row);
        return h;
    }();
    return index;
}

} // namespace

const TPropCell* FindPropCell(int32_t aKind, int32_t aType, int32_t aProp, int32_t aPos) {
    if (aKind != 1 && aKind != 2) return nullptr;
    const TPropRow* row = RowIndex().value(RowKey(aKind, aType & 0xFF), nullptr);
    if (!row) return nullptr;
    for (const TPropCell& cell : row->Cells)
        if ((cell.Prop == kAnyProp || cell.Prop == aProp) && (cell.Id == kAnyProp || cell.Id == aPos))
            return &cell;
    return nullptr;
}

// --- The edit ------------------------------------------------------------------------------

std::unique_ptr<TJson> ApplyInspectorEdit(TVLRBaseLabel& aDoc, TKVTInsProp aProp, int32_t aKind,
                                          int32_t aType, int32_t aPos, const TJson& aValue) {
    if (!aDoc.GetEditable()) return nullptr;
    aDoc.BeginUpdate(true);
    auto result = std::make_unique<TJson>(TJson::object());
    try {
        if (const TPropCell* cell = FindPropCell(aKind, aType, aProp, aPos)) {
            const int32_t count = aDoc.GetSelectionCount();
            for (int32_t i = 1; i <= count; ++i) {
                TPropEdit edit(aDoc, *aDoc.GetSelection(i), cell->Key, aValue, *result);
                cell->Apply(edit);
            }
        }
    } catch (...) {
        // The items handled before keep their values; the batch must not stay open.
        aDoc.EndUpdate();
        throw;
    }
    aDoc.EndUpdate();
    aDoc.ChangeValue(chPropItem);
    aDoc.CheckIntersetions();
    return result;
}

void ReadSelectionRows(const TVLRBaseLabel& aDoc, TKVTInpectorBaseTypes aPropsBase,
                       TKVTInpectorTypes aProps, TJson& jA) {
    if (!jA.is_array()) jA = TJson::array();
    for (TVLRBaseItem* item : aDoc.SelectionList())
        item->JsonInspector(aPropsBase, aProps, jA);
}

std::unique_ptr<TJson> TVLREditingEngine::UpdateProp(D& d, TKVTInsProp aProp, int32_t aKind,
                                                     int32_t aType, int32_t aPos,
                                                     const TJson& aValue) {
    return ApplyInspectorEdit(d, aProp, aKind, aType, aPos, aValue);
}

void TVLREditingEngine::ReadSelection(D& d, TKVTInpectorBaseTypes aPropsBase,
                                      TKVTInpectorTypes aProps, TJson& jA) {
    ReadSelectionRows(d, aPropsBase, aProps, jA);
}

} // namespace kvt
