// The JSON form of a definition: header, "Def" records in the definition's unit and "Links" in
// base units. Definitions in this form come from documents and from AI agents, so the reader
// answers every fault with a message and raises nothing.

#include "core/document/files/RecordHelpers.h"
#include "core/foundation/ExSVG.h"
#include "core/rtl/Exception.h"
#include "core/symbols/SymRecord.h"
#include "core/symbols/SymbolDefinition.h"

namespace kvt {

TJson TVLRLibSymbol::WriteJson() {
    TJson jo = TJson::object();
    jo["Version"] = 1;
    jo["Name"] = JsonFromQString(fName);
    jo["Category"] = JsonFromQString(fCategory);
    jo["Note"] = JsonFromQString(fNote);
    jo["ID"] = JsonFromQString(fGuid);
    jo["Units"] = JsonFromQString(TExSVG::GetUnit(fUnits));
    jo["InsertX"] = RoundTo3(GetInsertX());
    jo["InsertY"] = RoundTo3(GetInsertY());
    TJson def = TJson::array();
    for (const auto& item : fItems) {
        TJson element = TJson::object();
        item->WriteJson(element);
        def.push_back(std::move(element));
    }
    jo["Def"] = std::move(def);
    TJson links = TJson::array();
    for (const TKVLk& link : fLinks)
        links.push_back(TJson{{"X", link.X}, {"Y", link.Y}});
    jo["Links"] = std::move(links);
    return jo;
}

QString TVLRLibSymbol::JsonDef() {
    return JsonToString(WriteJson());
}

namespace {

// A check of ParseJson that failed: its message.
struct TJsonFault {
    QString Message;
};

// Runs one step; a value of the wrong form (EReadError of the accessors) fails with the step's
// message like a missing one.
template <class F> void Step(const QString& aMessage, F&& aStep) {
    try {
        if (!aStep()) throw TJsonFault{aMessage};
    } catch (const EReadError&) {
        throw TJsonFault{aMessage};
    }
}

} // namespace

bool TVLRLibSymbol::ParseJson(const TJson& aJson, QString& aMsg) {
    fOpenPath = false;
    try {
        int16_t version = 0;
        Step(QStringLiteral("Version property not defined"), [&] {
            if (!JsonFind(aJson, "Version")) return false;
            version = static_cast<int16_t>(JsonInt32(aJson, "Version"));
            return true;
        });
        Step(QStringLiteral("Name property not defined"), [&] {
            if (!JsonFind(aJson, "Name")) return false;
            SetName(JsonString(aJson, "Name"));
            return true;
        });
        Step(QStringLiteral("Category property not defined"), [&] {
            if (!JsonFind(aJson, "Category")) return false;
            fCategory = JsonString(aJson, "Category");
            if (JsonFind(aJson, "Note")) fNote = JsonString(aJson, "Note");
            return true;
        });
        Step(QStringLiteral("ID property not defined"), [&] {
            if (!JsonFind(aJson, "ID")) return false;
            fGuid = JsonString(aJson, "ID");
            return true;
        });
        Step(QStringLiteral("Units property not defined"), [&] {
            if (!JsonFind(aJson, "Units")) return false;
            SetUnits(TExSVG::GetUnit(JsonString(aJson, "Units")));
            return true;
        });
        Step(QStringLiteral("InsertX property not defined"), [&] {
            if (!JsonFind(aJson, "InsertX")) return false;
            SetInsertX(JsonSingle(aJson, "InsertX"));
            return true;
        });
        Step(QStringLiteral("InsertY property not defined"), [&] {
            if (!JsonFind(aJson, "InsertY")) return false;
            SetInsertY(JsonSingle(aJson, "InsertY"));
            return true;
        });
        const TJson* def = nullptr;
        Step(QStringLiteral("Def list not defined"), [&] {
            def = JsonArray(aJson, "Def");
            return def != nullptr;
        });
        Clear();
        for (const TJson& element : *def) {
            QString type;
            Step(QStringLiteral("Type property not defined"), [&] {
                if (!JsonFind(element, "Type")) return false;
                type = JsonString(element, "Type");
                return true;
            });
            const TSymKindInfo* info = SymKindByJson(type);
            if (!info || (info->IsState && fOpenPath)) continue;
            Step(SymElementError(info->Kind),
                 [&] { return info->MakeSym(version, element, this); });
            if (info->Kind == syPath) fOpenPath = JsonBool(element, "Path");
        }
        Step(QStringLiteral("Links list wrong defined"), [&] {
            const TJson* links = JsonArray(aJson, "Links");
            if (!links) return true;
            for (const TJson& link : *links) {
                // Checked before anything is added, so a bad point adds nothing.
                const int32_t x = JsonInt32(link, "X");
                const int32_t y = JsonInt32(link, "Y");
                AddBaseLink(x, y);
            }
            return true;
        });
    } catch (const TJsonFault& fault) {
        aMsg = fault.Message;
        return false;
    }
    UpdateBounds();
    return true;
}

} // namespace kvt
