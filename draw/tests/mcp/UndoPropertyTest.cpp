// Every change, whatever road it takes, keeps three promises: one undo gives back the document
// as its file would hold it, byte for byte, with the mark of whether it differs from its file as
// it was; redo gives back the document after the change; and what the change leaves is saved,
// opened and saved again byte for byte. The changes are drawn at random from the tables the
// code keeps, never from a list written here: the tool catalogue with its input schemas, the
// cells each item shows the inspector with the address tables behind them (applied as the
// inspector applies them), the same cells' setters called bare, as the editor calls them
// while the user types, the arrange operations, the turns of the sheet and the moves by the
// keys over a selection. Runs start from the sample with its data linked and unlinked, from a
// drawing and from a flowchart. A failing run names its seed and the steps that led to it.

#include "McpToolsFixture.h"
#include "core/barcodes/CodeItem.h"
#include "core/barcodes/PolyText.h"
#include "core/document/commands/Cmd.h"
#include "core/document/face/Document.h"
#include "core/document/items/Item.h"
#include "core/document/items/KindServices.h"
#include "core/document/merge/Data.h"
#include "core/document/settings/Measure.h"
#include "core/editing/PropEdit.h"
#include "core/items/Ellipse.h"
#include "core/items/Image.h"
#include "core/items/Nutri.h"
#include "core/items/RichText.h"
#include "core/items/Text.h"
#include "core/tests/document/DocumentFileUtil.h"
#include "draw/document/Shared.h"
#include "draw/tests/common/Sanitized.h"

#include <QBuffer>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>
#include <sstream>

namespace kvt::test {
namespace {

// The tools this run leaves out, and why: each is undone, or shown to change nothing, by its
// own tests. Every other tool of the catalogue is drawn.
const char* const kLeftOut[][2] = {
    {"load_drawing", "reads a file (ReplaceUndoTest)"},
    {"save_drawing", "writes a file (FileToolsTest)"},
    {"export_svg", "writes a file (FileToolsTest)"},
    {"export_document", "renders every page into a file (ExportWaitTest)"},
    {"render_preview", "renders a page (FileToolsTest)"},
    {"save_symbol_library", "writes a file (SymbolToolsTest)"},
    {"load_symbol_library", "reads a file (SymbolToolsTest)"},
    {"create_symbol_library_from_image", "asks an AI provider (ImageSymbolToolTest)"},
    {"set_map_background", "waits for a map picture (MapBackgroundToolTest)"},
    {"set_image_folder", "a setting of the session (FileNamesTest)"},
    {"add_image", "reads a picture file (UndoStepsTest)"},
};

// What a run starts from.
enum class TStart { Drawing, Flowchart, SampleLinked, SampleUnlinked };

const char* StartName(TStart aStart) {
    switch (aStart) {
    case TStart::Drawing: return "a drawing";
    case TStart::Flowchart: return "a flowchart";
    case TStart::SampleLinked: return "the sample, its data linked";
    default: return "the sample, its data unlinked";
    }
}

QByteArray SampleFile() {
    QFile file(QStringLiteral(VELLORA_SAMPLE_LABELS));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
// Now and then a value anywhere within a schema's bounds: codes and dimensions of hundreds of
// metres, modify_item far off the paper.
constexpr bool kValuesAtTheBounds = true;

// The tools that change the label sheet: their refusals and steps are the sheet's rules.
bool ChangesTheSheet(const QString& aTool) {
    return aTool == QLatin1String("set_paper") || aTool == QLatin1String("setup_drawing");
}

// What the document is: its binary file, its JSON file, and whether it reads as changed.
struct TState {
    QByteArray Binary;
    QByteArray Json;
    bool Changed = false;
    bool operator==(const TState&) const = default;
};

TState StateOf(TVLRBaseLabel& aDoc) {
    aDoc.CalcPending();
    return {SavedDocument(aDoc), SavedDocument(aDoc, true), aDoc.ChangedSinceSave()};
}

// Where two saved forms part, for a failure's message.
std::string Parting(const QByteArray& aIs, const QByteArray& aWas) {
    qsizetype at = 0;
    while (at < aIs.size() && at < aWas.size() && aIs[at] == aWas[at])
        ++at;
    const qsizetype from = std::max<qsizetype>(at - 60, 0);
    const auto show = [from](const QByteArray& a) {
        return QString::fromUtf8(a.mid(from, 160)).toStdString();
    };
    return "parting at byte " + std::to_string(at) + "\n    is:  ..." + show(aIs) +
           "\n    was: ..." + show(aWas);
}

// What differs between two states, or empty.
std::string Difference(const TState& aIs, const TState& aWas) {
    if (aIs.Json != aWas.Json) return "the JSON file differs, " + Parting(aIs.Json, aWas.Json);
    if (aIs.Binary != aWas.Binary)
        return "the binary file differs, " + Parting(aIs.Binary.toHex(), aWas.Binary.toHex());
    if (aIs.Changed != aWas.Changed)
        return std::string("the document reads as ") + (aIs.Changed ? "changed" : "unchanged") +
               ", it read as " + (aWas.Changed ? "changed" : "unchanged");
    return std::string();
}

// One undo gives back aBefore, and the redo after it aAfter.
void ExpectUndoneAndRedone(TVLRBaseLabel& aDoc, const TState& aBefore, const TState& aAfter) {
    aDoc.Undo();
    EXPECT_EQ(Difference(StateOf(aDoc), aBefore), "") << "undone";
    aDoc.Redo();
    EXPECT_EQ(Difference(StateOf(aDoc), aAfter), "") << "redone";
}

// One inspector cell an item shows, with the table entry behind it.
struct TCell {
    int32_t Kind, Type, Prop, Pos;
    const TPropCell* Entry;
    TJson Row;
    int32_t Index; // the cell's 1-based place in its row
};

std::vector<TCell> CellsOf(TVLRBaseItem& aItem) {
    TKVTInpectorBaseTypes base = AllInspectorBaseGroups();
    TKVTInpectorTypes groups = AllInspectorItemGroups();
    aItem.CheckProp(base, groups);
    TJson rows = TJson::array();
    aItem.JsonInspector(base, groups, rows);
    std::vector<TCell> cells;
    for (const TJson& row : rows) {
        const int32_t kind = JsonInt32(row, "Kind"), type = JsonInt32(row, "Type");
        for (int32_t k = 1; k <= JsonInt32(row, "N"); ++k) {
            const int32_t prop = JsonInt32(row, "Prop" + std::to_string(k));
            const int32_t pos = JsonInt32(row, "P" + std::to_string(k));
            if (const TPropCell* entry = FindPropCell(kind, type, prop, pos))
                cells.push_back({kind, type, prop, pos, entry, row, k});
        }
    }
    return cells;
}

// One seed's run: a small document made by the catalogue's add tools, bound to a data source,
// then changed step after step.
class TRun {
public:
    TRun(TToolsFixture& aFixture, uint32_t aSeed, TStart aStart)
        : f(aFixture), fSeed(aSeed), fStart(aStart), fRng(aSeed) {
        f.ResetDocument();
        for (const TMCPToolDef& tool : f.Server->Tools()) {
            bool left = false;
            for (const auto& [name, why] : kLeftOut)
                left = left || tool.Name == QLatin1String(name);
            if (left) continue;
            (tool.Name.startsWith(QLatin1String("add_")) ? fAdders : fTools).push_back(tool);
        }
    }

    // False with the failure reported when a promise broke or a step threw past its check
    // (a file that the document saved and cannot read back).
    bool Go(int aItems, int aSteps) {
        try {
            return Steps(aItems, aSteps);
        } catch (const std::exception& e) {
            return Fail(std::string("an exception escaped: ") + e.what());
        }
    }

private:
    bool Steps(int aItems, int aSteps) {
        fLog.push_back(std::string("(starting from ") + StartName(fStart) + ")");
        const TMCPToolDef setup{QStringLiteral("setup_drawing"), {}, TJson::object(), {}, {}};
        switch (fStart) {
        // A drawing: its file keeps the dimension styles, which a label sheet or a flowchart
        // without a dimension keeps in memory only.
        case TStart::Drawing:
            if (!Step(setup, R"({"mode":"drawing"})")) return false;
            break;
        case TStart::Flowchart:
            if (!Step(setup, R"({"mode":"flowchart"})")) return false;
            break;
        default: {
            const QByteArray sample = SampleFile();
            if (sample.isEmpty()) return Fail("the sample cannot be read");
            LoadDocument(Doc(), sample, true);
            Doc().CalcPending();
            break;
        }
        }
        // Linked, bound items show their fields and typing into one unbinds it; unlinked, they
        // show their bound names and keep their binding.
        Doc().Data()->SetLinkData(fStart != TStart::SampleUnlinked);
        for (int i = 0; i < aItems; ++i)
            if (!Step(fAdders[Pick(fAdders.size())])) return false;
        Doc().MarkSaved();
        for (int i = 0; i < aSteps; ++i) {
            bool kept = true;
            switch (Pick(8)) {
            case 0: kept = Step(fTools[Pick(fTools.size())]); break;
            case 1: kept = Step(fAdders[Pick(fAdders.size())]); break;
            case 2: kept = CellStep(true); break;
            case 3: kept = CellStep(false); break;
            case 4: kept = ArrangeStep(); break;
            case 5: kept = TurnStep(); break;
            case 6: kept = KeyMoveStep(); break;
            default: kept = TypeStep(); break;
            }
            if (!kept) return false;
            if (Pick(5) == 0) {
                Doc().MarkSaved();
                fLog.push_back("(saved)");
                // Undone to a state of before, the document reads as changed unless it is the
                // one saved now.
                const QByteArray saved = StateOf(Doc()).Binary;
                for (auto& [step, state] : fBefore)
                    state.Changed = state.Binary != saved;
            }
        }
        return true;
    }

    TVLRShared& Doc() { return *f.Doc; }
    size_t Pick(size_t aCount) {
        return std::uniform_int_distribution<size_t>(0, aCount - 1)(fRng);
    }
    double Uniform(double aFrom, double aTo) {
        return std::uniform_real_distribution<double>(aFrom, aTo)(fRng);
    }
    bool Chance(int aIn) { return Pick(aIn) == 0; }

    // An item to change: often the one changed last, as a user works on one item a while.
    TVLRBaseItem* AnyItem() {
        const int32_t count = Doc().ItemsCount();
        if (count == 0) return nullptr;
        if (fLast > 0 && fLast <= count && !Chance(3)) return Doc().GetItem(fLast);
        fLast = static_cast<int32_t>(1 + Pick(count));
        return Doc().GetItem(fLast);
    }

    QString Word() {
        static const char* const kWords[] = {"name",    "street",   "Hello", "x",
                                             "Ünïcode", "12345678", "A B",   ""};
        return QString::fromUtf8(kWords[Pick(std::size(kWords))]);
    }
    // A text for a cell: a word, a reference to a data field or counter, the unbinding entry.
    QString CellText() {
        static const char* const kRefs[] = {"~name", "~city", "{price", "@C", "-Unassign-"};
        if (!Chance(2)) return Word();
        const QString ref = QString::fromLatin1(kRefs[Pick(std::size(kRefs))]);
        return ref;
    }
    QString Colour() {
        return QStringLiteral("#%1").arg(static_cast<uint32_t>(Pick(1u << 24)), 6, 16,
                                         QLatin1Char('0'));
    }

    // A value of a schema property: within its enumeration or bounds, an item the document has
    // for an index or an ID, a colour for a colour.
    TJson ValueOf(const std::string& aName, const TJson& aSchema) {
        const int32_t items = Doc().ItemsCount();
        if (const TJson* values = JsonArray(aSchema, "enum"); values && !values->empty())
            return (*values)[Pick(values->size())];
        const QString type = JsonString(aSchema, "type");
        const QString name = QString::fromStdString(aName);
        if (type == QLatin1String("integer")) {
            if (name == QLatin1String("index") && items > 0) return int32_t(Pick(items));
            if (name == QLatin1String("layer")) return int32_t(1 + Pick(Doc().LayersCount()));
            // Mostly values a user gives, now and then anywhere within the bounds.
            const bool wide = kValuesAtTheBounds && Chance(4);
            const double lo = wide ? JsonDouble(aSchema, "minimum", -1) : -1;
            const double hi = wide ? JsonDouble(aSchema, "maximum", 12) : 12;
            return static_cast<int64_t>(std::floor(Uniform(lo, hi + 1)));
        }
        if (type == QLatin1String("number")) {
            const bool wide = kValuesAtTheBounds && Chance(4);
            double lo = name.contains(QLatin1String("angle")) ? -90 : 0.5;
            double hi = name.contains(QLatin1String("scale")) ? 120 : 90;
            const double min = JsonDouble(aSchema, "minimum", lo);
            const double max = JsonDouble(aSchema, "maximum", hi);
            lo = wide ? min : std::clamp(lo, min, max);
            hi = wide ? max : std::clamp(hi, min, max);
            return std::round(Uniform(lo, hi) * 10) / 10;
        }
        if (type == QLatin1String("boolean")) return Chance(2);
        if (type == QLatin1String("array")) {
            TJson points = TJson::array();
            const size_t n = 2 * (2 + Pick(4));
            for (size_t i = 0; i < n; ++i)
                points.push_back(std::round(Uniform(0, 100)));
            return points;
        }
        if (name.contains(QLatin1String("color"))) return ToUtf8(Colour());
        if (name.endsWith(QLatin1String("id")) && items > 0)
            return ToUtf8(Doc().GetItem(static_cast<int32_t>(1 + Pick(items)))->ID());
        return ToUtf8(name == QLatin1String("code") ? QString::number(10000000 + Pick(90000000))
                                                    : Word());
    }

    TJson ArgumentsOf(const TJson& aSchema) {
        TJson args = TJson::object();
        QSet<QString> required;
        if (const TJson* r = JsonArray(aSchema, "required"))
            for (const TJson& n : *r)
                required.insert(JsonToQString(n));
        const TJson* properties = JsonObject(aSchema, "properties");
        if (properties == nullptr) return args;
        for (const auto& [name, schema] : properties->items()) {
            // An item named by index is not also named by ID.
            if (name == "id" && properties->contains("index")) continue;
            if (required.contains(QString::fromStdString(name)) || name == "index" || Chance(3))
                args[name] = ValueOf(name, schema);
        }
        return args;
    }

    // One call of a tool with arguments drawn from its schema, or with aArgs.
    bool Step(const TMCPToolDef& aTool, const char* aArgs = nullptr) {
        const TJson args = aArgs ? ParseJson(QByteArray(aArgs)) : ArgumentsOf(aTool.InputSchema);
        std::string what = aTool.Name.toStdString() + ' ' + Compact(args);
        if (ChangesTheSheet(aTool.Name))
            what += "  [a label-sheet change: its refusal and its step are the sheet's rules]";
        return Check(what, [&] {
            const TJson r = f.Call(aTool.Name, args);
            return !F::IsError(r);
        });
    }

    // One inspector cell of an item, through the inspector's edit or through the cell's setter
    // called bare in one update batch.
    bool CellStep(bool aInspector) {
        // Often the data binding of an item that has one, which decides what typing into a
        // text does.
        const bool binding = Chance(3);
        if (binding) {
            std::vector<int32_t> bound;
            for (int32_t i = 1; i <= Doc().ItemsCount(); ++i)
                for (const TCell& cell : CellsOf(*Doc().GetItem(i)))
                    if (cell.Kind == 1 && cell.Type == iyData) {
                        bound.push_back(i);
                        break;
                    }
            if (!bound.empty()) fLast = bound[Pick(bound.size())];
        }
        TVLRBaseItem* item = binding && fLast > 0 ? Doc().GetItem(fLast) : AnyItem();
        if (item == nullptr) return true;
        const std::vector<TCell> cells = CellsOf(*item);
        if (cells.empty()) return true;
        std::vector<const TCell*> data;
        for (const TCell& cell : cells)
            if (cell.Kind == 1 && cell.Type == iyData) data.push_back(&cell);
        const TCell& c =
            binding && !data.empty() ? *data[Pick(data.size())] : cells[Pick(cells.size())];
        TJson value = TJson::object();
        const char* key = PropKeyName(c.Entry->Key);
        switch (c.Entry->Key) {
        case pkTxt: value[key] = ToUtf8(CellText()); break;
        // The first entries of a list, every list has them.
        case pkInt: value[key] = int32_t(Pick(3)); break;
        case pkExt: value[key] = std::round(Uniform(0.5, 60) * 10) / 10; break;
        case pkI64: value[key] = int64_t{0xFF000000} | int64_t(Pick(1u << 24)); break;
        case pkBol: value[key] = Chance(2); break;
        }
        std::ostringstream what;
        what << (aInspector ? "inspector" : "setter") << " item " << fLast - 1 << " ("
             << item->ID().toStdString() << ") cell kind " << c.Kind << " type " << c.Type
             << " prop " << c.Prop << " pos " << c.Pos << " " << Compact(value);
        return Check(what.str(), [&] {
            if (aInspector) {
                Doc().ClearSelection(false);
                Doc().AddToSelection(item, false);
                return Doc().UpdateProp(static_cast<TKVTInsProp>(c.Prop), c.Kind, c.Type, c.Pos,
                                        value) != nullptr;
            }
            TJson out = TJson::object();
            TPropEdit edit(*item->Host(), *item, c.Entry->Key, value, out);
            Doc().BeginUpdate(true);
            try {
                c.Entry->Apply(edit);
            } catch (...) {
                Doc().EndUpdate();
                throw;
            }
            Doc().EndUpdate();
            return true;
        });
    }

    // A key typed into a text as the editor types it: the selected text takes its text with
    // the key inserted.
    bool TypeStep() {
        // One of the items the editor types into, and the one changed next most likely.
        std::vector<int32_t> texts;
        for (int32_t i = 1; i <= Doc().ItemsCount(); ++i) {
            Doc().ClearSelection(false);
            Doc().AddToSelection(Doc().GetItem(i), false);
            if (Doc().GetTextObject() != nullptr ||
                dynamic_cast<TVLRBasePara*>(Doc().GetItem(i)) != nullptr)
                texts.push_back(i);
        }
        // A drawing without one gets one first, as the editor's text tool places it.
        if (texts.empty()) {
            for (const TMCPToolDef& tool : fAdders)
                if (tool.Name == QLatin1String("add_text") && !Step(tool)) return false;
            return true;
        }
        fLast = texts[Pick(texts.size())];
        TVLRBaseItem* item = Doc().GetItem(fLast);
        Doc().ClearSelection(false);
        Doc().AddToSelection(item, false);
        // A paragraph or a rich text takes its whole text, the rich text with its tags, as the
        // in-place editor gives it on every key.
        if (auto* para = dynamic_cast<TVLRBasePara*>(item)) {
            auto* rich = dynamic_cast<TVLRBaseRichText*>(item);
            const QString typed =
                (rich ? rich->RichText() : para->Text()) + QChar(char16_t(u'a' + Pick(26)));
            std::ostringstream what;
            what << "type into " << (rich ? "rich text " : "paragraph ") << fLast - 1 << " ("
                 << item->ID().toStdString() << ") \"" << typed.toStdString() << '"';
            return Check(what.str(), [&] {
                para->SetText(typed);
                return true;
            });
        }
        IKVTText* text = Doc().GetTextObject();
        const QString typed = text->GetText() + QChar(char16_t(u'A' + Pick(26)));
        std::ostringstream what;
        what << "type into item " << fLast - 1 << " (" << item->ID().toStdString() << ") \""
             << typed.toStdString() << '"';
        return Check(what.str(), [&] {
            text->SetText(typed);
            return true;
        });
    }

    // One to three items selected, the first the one the others follow; false without items.
    bool SelectSome(std::ostringstream& aWhat) {
        const int32_t count = Doc().ItemsCount();
        if (count == 0) return false;
        Doc().ClearSelection(false);
        aWhat << " items";
        const size_t n = 1 + Pick(3);
        for (size_t k = 0; k < n; ++k) {
            const int32_t i = k == 0 && AnyItem() ? fLast : static_cast<int32_t>(1 + Pick(count));
            Doc().AddToSelection(Doc().GetItem(i), false);
            aWhat << ' ' << i - 1;
        }
        return true;
    }

    // An operation of Edit > Arrange over a selection.
    bool ArrangeStep() {
        static const char* const kNames[] = {
            "same width",         "same height",     "align left",          "align top",
            "align right",        "align bottom",    "centre horizontally", "centre vertically",
            "space horizontally", "space vertically"};
        const size_t op = Pick(std::size(kNames));
        std::ostringstream what;
        what << kNames[op];
        if (!SelectSome(what)) return true;
        return Check(what.str(), [&] {
            switch (op) {
            case 0: Doc().SameWidth(); break;
            case 1: Doc().SameHeight(); break;
            case 2: Doc().AlignObjects(oaLeft); break;
            case 3: Doc().AlignObjects(oaTop); break;
            case 4: Doc().AlignObjects(oaRight); break;
            case 5: Doc().AlignObjects(oaBottom); break;
            case 6: Doc().CenterHorizontal(); break;
            case 7: Doc().CenterVertical(); break;
            case 8: Doc().SpaceHorizontal(Chance(2) ? -1.0f : 2.0f); break;
            default: Doc().SpaceVertical(Chance(2) ? -1.0f : 2.0f); break;
            }
            return true;
        });
    }

    // A turn of the label sheet; a sheet that would not fit turned is refused.
    bool TurnStep() {
        const bool left = Chance(2);
        return Check(left ? "turn left" : "turn right", [&] {
            if (left)
                Doc().RotateLeft();
            else
                Doc().RotateRight();
            return true;
        });
    }

    // A move by the arrow keys, with Shift a change of size, of a selection.
    bool KeyMoveStep() {
        const bool size = Chance(3);
        const float step = Chance(2) ? 1.0f : 0.1f;
        const int dir = static_cast<int>(Pick(4));
        std::ostringstream what;
        what << (size ? "size by the keys " : "move by the keys ") << dir << " by " << step;
        if (!SelectSome(what)) return true;
        return Check(what.str(), [&] {
            if (size) {
                static constexpr TKVTMoveOpt kSides[] = {moLeft, moRight, moTop, moBottom};
                Doc().MoveSize(step, kSides[dir], false, true);
            } else {
                const float dx = dir == 0 ? -step : dir == 1 ? step : 0;
                const float dy = dir == 2 ? -step : dir == 3 ? step : 0;
                Doc().MoveSelection(dx, dy, false, true);
            }
            return true;
        });
    }

    // Runs aChange and keeps the promises: a refusal changes nothing; a recorded step is
    // undone to the state before it and redone to the state after it.
    template <class C> bool Check(const std::string& aWhat, C&& aChange) {
        fLog.push_back(aWhat);
        const TState before = StateOf(Doc());
        const int32_t steps = Doc().UndoCount();
        const uint64_t topBefore = TopStep();
        bool done = true;
        std::string refusal;
        try {
            done = aChange();
        } catch (const std::exception& e) {
            done = false;
            refusal = e.what();
        }
        const TState after = StateOf(Doc());
        if (!done) {
            if (const std::string d = Difference(after, before); !d.empty())
                return Fail("a refused change changed the document (" + refusal + "): " + d);
            if (Doc().UndoCount() != steps) return Fail("a refused change recorded a step");
            return true;
        }
        // Nothing recorded (a setter that stores directly), or nothing changed.
        if (Doc().UndoCount() == steps || after == before) return Reopened();
        // A change that repeats the one before it (the same property of the same item) joins
        // its step: one undo then gives back the state before that step.
        const uint64_t top = TopStep();
        const bool joined = top == topBefore;
        if (!joined) fBefore[top] = before;
        // A step joined before the run kept track (the items made first) is not undone here.
        if (fBefore.count(top) == 0) return Reopened();
        Doc().Undo();
        if (const std::string d = Difference(StateOf(Doc()), fBefore[top]); !d.empty())
            return Fail(std::string("undone") + (joined ? " (joined the step before)" : "") + ": " +
                        d);
        Doc().Redo();
        if (const std::string d = Difference(StateOf(Doc()), after); !d.empty())
            return Fail("redone: " + d);
        return Reopened();
    }

    // The step on top of the undo stack, by the first serial of its commands (which its undo
    // and redo keep), or 0.
    uint64_t TopStep() {
        const int32_t n = Doc().UndoCount();
        if (n == 0) return 0;
        const int32_t group = Doc().UndoCommand(n)->UndRedID();
        uint64_t first = UINT64_MAX;
        for (int32_t i = n; i >= 1 && Doc().UndoCommand(i)->UndRedID() == group; --i)
            first = std::min(first, Doc().UndoCommand(i)->Serial());
        return first;
    }

    // The document saved, opened in a document of its own and saved again, in both forms (after
    // every change, so that a failure names the step that left the state).
    bool Reopened() {
        for (const bool json : {true, false}) {
            const QByteArray saved = SavedDocument(Doc(), json);
            TVLRShared copy;
            LoadDocument(copy, saved, json);
            copy.CalcPending();
            const QByteArray again = SavedDocument(copy, json);
            if (again != saved)
                return Fail(
                    std::string("saved, opened and saved again (") + (json ? "JSON" : "binary") +
                    "): " + Parting(json ? again : again.toHex(), json ? saved : saved.toHex()));
        }
        return true;
    }

    bool Fail(const std::string& aWhy) {
        std::string steps;
        for (size_t i = 0; i < fLog.size(); ++i)
            steps += "\n  " + std::to_string(i + 1) + ". " + fLog[i];
        ADD_FAILURE() << "seed " << fSeed << " (" << StartName(fStart) << "), step " << fLog.size()
                      << ": " << aWhy << "\nthe steps:" << steps;
        return false;
    }

    TToolsFixture& f;
    uint32_t fSeed;
    TStart fStart;
    std::mt19937 fRng;
    std::vector<TMCPToolDef> fAdders, fTools;
    std::vector<std::string> fLog;
    int32_t fLast = 0;
    // The state before each step, by TopStep.
    std::map<uint64_t, TState> fBefore;
};

// Typing into a text bound to a field unbinds it, as the editor does on every key; one undo
// gives back the text and its binding, and the document is its file again.
TEST(UndoProperty, TypingIntoABoundTextIsUndoneWhole) {
    TToolsFixture f;
    TVLRShared& doc = *f.Doc;
    doc.Data()->SetLinkData(true);
    ASSERT_FALSE(
        F::IsError(f.Call(QStringLiteral("add_text"),
                          std::string(R"({"x":5,"y":5,"text":"a","horz_align":"right"})"))));
    auto* text = dynamic_cast<TVLRBaseText*>(doc.GetItem(1));
    ASSERT_NE(text, nullptr);
    text->SetData(ftNone, QStringLiteral("~name"), QString());
    ASSERT_EQ(text->FillType(), ftField);
    doc.MarkSaved();
    // The editor types into the selected text.
    doc.AddToSelection(text, false);
    const TState before = StateOf(doc);
    text->SetText(QStringLiteral("nameX"));
    EXPECT_EQ(text->FillType(), ftNone);
    const TState after = StateOf(doc);
    doc.Undo();
    EXPECT_EQ(Difference(StateOf(doc), before), "");
    EXPECT_EQ(text->FillType(), ftField);
    EXPECT_EQ(text->Text(), QStringLiteral("name"));
    doc.Redo();
    EXPECT_EQ(Difference(StateOf(doc), after), "");
}

// A text's box is a length of the drawing at its scale: after a change of the scale it is what
// opening the file lays out, whichever road changed it, and undoing the change gives back the
// document before it.
TEST(UndoProperty, ItemsFollowTheDrawingScale) {
    const std::function<void(TToolsFixture&)> roads[] = {
        [](TToolsFixture& f) { f.Doc->Measure()->SetDrawScale(100); },
        [](TToolsFixture& f) {
            f.Call(QStringLiteral("setup_drawing"), std::string(R"({"draw_scale":100})"));
        },
    };
    for (size_t road = 0; road < std::size(roads); ++road) {
        SCOPED_TRACE(road);
        TToolsFixture f;
        TVLRShared& doc = *f.Doc;
        f.Call(QStringLiteral("setup_drawing"), std::string(R"({"mode":"drawing"})"));
        f.Call(QStringLiteral("add_text"), std::string(R"({"x":5,"y":5,"text":"Scale"})"));
        doc.MarkSaved();
        const TState before = StateOf(doc);
        roads[road](f);
        ASSERT_EQ(doc.Measure()->DrawScale(), 100);
        for (const bool json : {false, true}) {
            const QByteArray saved = SavedDocument(doc, json);
            TVLRShared copy;
            LoadDocument(copy, saved, json);
            EXPECT_EQ(SavedDocument(copy, json), saved) << (json ? "JSON" : "binary");
        }
        if (road == 1) {
            doc.Undo();
            EXPECT_EQ(Difference(StateOf(doc), before), "");
        }
    }
}

TEST(UndoProperty, EveryLeftOutToolIsInTheCatalogue) {
    for (const auto& [name, why] : kLeftOut)
        EXPECT_TRUE(MCPDefaultToolNames().contains(QLatin1String(name))) << name << ": " << why;
}

// A turn of the label sheet and its undo: the items come back as their records held them,
// whatever the turn's own arithmetic makes of them (a box turned inside out by its first
// corner moved past the second, an arc from nothing to a full round), the title's mark with
// them; redo gives back the turned items; and each state is saved, opened and saved again
// byte for byte.
TEST(UndoProperty, ATurnIsUndoneToTheRecordsItTook) {
    const char* const cases[][2] = {
        {"add_rectangle", R"({"index":0,"x":20})"},
        {"add_image", nullptr},
        {"add_arc", nullptr},
        {"add_ellipse", R"({"index":0,"x2":1,"y2":1})"},
        {"add_polytext", nullptr},
    };
    for (const auto& [adder, change] : cases) {
        SCOPED_TRACE(adder);
        TToolsFixture f;
        TVLRShared& doc = *f.Doc;
        const TJson added =
            f.Call(QString::fromLatin1(adder),
                   std::string(std::string_view(adder) == "add_polytext"
                                   ? R"({"x":20,"y":5,"poly_type":"qr","text":"Hello"})"
                               : std::string_view(adder) == "add_image"
                                   ? R"({"x":3,"y":10,"width":7,"height":7,"file":""})"
                                   : "{}"));
        if (F::IsError(added) || doc.ItemsCount() == 0) {
            // A picture without its file: the designer's sample's logo stands in for it.
            ASSERT_STREQ(adder, "add_image") << Text(added);
            continue;
        }
        if (change)
            ASSERT_FALSE(F::IsError(f.Call(QStringLiteral("modify_item"), std::string(change))));
        doc.MarkSaved();
        const TState saved = StateOf(doc);
        doc.RotateRight();
        const TState turned = StateOf(doc);
        ASSERT_NE(turned.Binary, saved.Binary);
        doc.Undo();
        EXPECT_EQ(Difference(StateOf(doc), saved), "");
        doc.Redo();
        EXPECT_EQ(Difference(StateOf(doc), turned), "");
        for (const bool json : {false, true}) {
            const QByteArray bytes = SavedDocument(doc, json);
            TVLRShared copy;
            LoadDocument(copy, bytes, json);
            copy.CalcPending();
            EXPECT_EQ(SavedDocument(copy, json), bytes) << (json ? "JSON" : "binary");
        }
    }
}

// A code poly-text turned either way is what reading its file lays out: its second point
// follows its first and its modules, and the state is saved, opened and saved byte for byte.
TEST(UndoProperty, ATurnedCodePolyTextIsReadAsItWasWritten) {
    for (const char* type : {"qr", "datamatrix", "barcode", "text"}) {
        for (const bool left : {false, true}) {
            SCOPED_TRACE(std::string(type) + (left ? " turned left" : " turned right"));
            TToolsFixture f;
            TVLRShared& doc = *f.Doc;
            const TJson added =
                f.Call(QStringLiteral("add_polytext"),
                       std::string(R"({"x":20,"y":5,"angle":40,"text":"Hello","poly_type":")") +
                           type + "\"}");
            ASSERT_FALSE(F::IsError(added)) << Text(added);
            if (left)
                doc.RotateLeft();
            else
                doc.RotateRight();
            for (const bool json : {false, true}) {
                const QByteArray bytes = SavedDocument(doc, json);
                TVLRShared copy;
                LoadDocument(copy, bytes, json);
                copy.CalcPending();
                EXPECT_EQ(SavedDocument(copy, json), bytes) << (json ? "JSON" : "binary");
            }
        }
    }
}

// Typing into a rich text, a paragraph or a text through its setter, bare or inside an update
// batch, is one step: the document reads as changed, one undo gives back the saved bytes and
// the unchanged mark, redo the typed ones.
TEST(UndoProperty, TypingThroughTheSetterIsAStep) {
    const char* const adders[] = {"add_richtext", "add_paragraph", "add_text"};
    for (const char* adder : adders) {
        for (const bool batch : {false, true}) {
            SCOPED_TRACE(std::string(adder) + (batch ? " in a batch" : ""));
            TToolsFixture f;
            TVLRShared& doc = *f.Doc;
            const TJson added = f.Call(QString::fromLatin1(adder),
                                       std::string(adder == std::string_view("add_richtext")
                                                       ? R"({"x":5,"y":5,"richtext":"Hello"})"
                                                       : R"({"x":5,"y":5,"text":"Hello"})"));
            ASSERT_FALSE(F::IsError(added)) << Text(added);
            TVLRBaseItem* item = doc.GetItem(1);
            doc.MarkSaved();
            const TState saved = StateOf(doc);
            const int32_t steps = doc.UndoCount();
            if (batch) doc.BeginUpdate(true);
            if (auto* rich = dynamic_cast<TVLRBaseRichText*>(item))
                rich->SetText(QStringLiteral("<b>Hello</b> world"));
            else if (auto* para = dynamic_cast<TVLRBasePara*>(item))
                para->SetText(QStringLiteral("Hello world"));
            else
                dynamic_cast<TVLRBaseText&>(*item).SetText(QStringLiteral("Hello world"));
            if (batch) doc.EndUpdate();
            const TState typed = StateOf(doc);
            ASSERT_NE(typed.Binary, saved.Binary);
            EXPECT_TRUE(doc.ChangedSinceSave());
            EXPECT_EQ(doc.UndoCount(), steps + 1);
            doc.Undo();
            EXPECT_EQ(Difference(StateOf(doc), saved), "");
            doc.Redo();
            EXPECT_EQ(Difference(StateOf(doc), typed), "");
        }
    }
}

// A text bound to a field, typed into while the data are unlinked, keeps its binding and the
// typed text as its design text and shows its bound name, laid out for it: the step, its undo
// and redo and the file read again agree.
TEST(UndoProperty, TypingIntoATextBoundWhileUnlinkedShowsItsBoundName) {
    for (const char* adder : {"add_text", "add_arrow_line"}) {
        SCOPED_TRACE(adder);
        TToolsFixture f;
        TVLRShared& doc = *f.Doc;
        doc.Data()->SetLinkData(false);
        const TJson added =
            f.Call(QString::fromLatin1(adder),
                   std::string(adder == std::string_view("add_text")
                                   ? R"({"x":5,"y":5,"text":"a"})"
                                   : R"({"x1":5,"y1":5,"x2":40,"y2":5,"text":"a"})"));
        ASSERT_FALSE(F::IsError(added)) << Text(added);
        TVLRBaseItem* item = doc.GetItem(1);
        auto* data = dynamic_cast<IKVTData*>(item);
        ASSERT_NE(data, nullptr);
        data->SetData(ftNone, QStringLiteral("~name"), QString());
        doc.MarkSaved();
        const TState before = StateOf(doc);
        const int64_t width = item->BoundsRect().GetWidth();
        const QString longer = QStringLiteral("a much longer typed text");
        if (auto* arrow = dynamic_cast<IVLRArrowLineUndo*>(item)) {
            arrow->SetText(longer);
        } else {
            doc.AddToSelection(item, false);
            ASSERT_NE(doc.GetTextObject(), nullptr);
            doc.GetTextObject()->SetText(longer);
        }
        const TState after = StateOf(doc);
        EXPECT_EQ(item->BoundsRect().GetWidth(), width);
        for (const bool json : {false, true}) {
            const QByteArray bytes = SavedDocument(doc, json);
            TVLRShared copy;
            LoadDocument(copy, bytes, json);
            copy.CalcPending();
            EXPECT_EQ(SavedDocument(copy, json), bytes) << (json ? "JSON" : "binary");
        }
        ExpectUndoneAndRedone(doc, before, after);
    }
}

// What saving the document, opening the file and saving it again changes, in either form, or
// empty.
std::string ReopenDifference(TVLRBaseLabel& aDoc) {
    for (const bool json : {false, true}) {
        aDoc.CalcPending();
        const QByteArray bytes = SavedDocument(aDoc, json);
        TVLRShared copy;
        LoadDocument(copy, bytes, json);
        copy.CalcPending();
        const QByteArray again = SavedDocument(copy, json);
        if (again != bytes)
            return std::string(json ? "JSON: " : "binary: ") +
                   Parting(json ? again : again.toHex(), json ? bytes : bytes.toHex());
    }
    return std::string();
}

// Lengths of tens and hundreds of metres, as the tools' bounds take them: what a step leaves
// is what its file gives back, to the micrometre, and its undo gives back the bytes before it.
// A corner's radius held within half a long box, a text's or paragraph's padding, a picture's
// corner.
TEST(UndoProperty, LongLengthsAreReadAsTheyWereWritten) {
    struct TCase {
        const char* Adder;
        const char* Added;
        const char* Change;
    };
    const TCase cases[] = {
        {"add_rectangle", R"({"y":49.6,"width":34.1,"height":194463.8,"radio":715670.1})",
         R"({"index":0,"color":"#102030"})"},
        {"add_rectangle", R"({"y":622967.4,"width":84.3,"height":16.2,"radio":66.4})",
         R"({"index":0,"color":"#102030"})"},
        {"add_text", R"({"x":5,"y":5,"text":"Hello"})", R"({"index":0,"padding_y":65439.1})"},
        {"add_text", R"({"x":5,"y":5,"text":"Hello"})", R"({"index":0,"padding_x":78552.5})"},
        {"add_paragraph", R"({"x":5,"y":5,"text":"Hello"})", R"({"index":0,"padding_y":65439.1})"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Adder) + ' ' + c.Change);
        TToolsFixture f;
        TVLRShared& doc = *f.Doc;
        ASSERT_FALSE(F::IsError(f.Call(QString::fromLatin1(c.Adder), std::string(c.Added))));
        doc.MarkSaved();
        const TState before = StateOf(doc);
        const TJson changed = f.Call(QStringLiteral("modify_item"), std::string(c.Change));
        ASSERT_FALSE(F::IsError(changed)) << Text(changed);
        const TState after = StateOf(doc);
        ASSERT_NE(after.Binary, before.Binary);
        EXPECT_EQ(ReopenDifference(doc), "");
        ExpectUndoneAndRedone(doc, before, after);
    }
}

// A picture's corner and padding, set while its box held them, stay what they were once the
// box is turned narrower: its file gives them back as they were written.
TEST(UndoProperty, ATurnedPictureKeepsItsCornerAndPadding) {
    TToolsFixture f;
    TVLRShared& doc = *f.Doc;
    const QByteArray sample = SampleFile();
    ASSERT_FALSE(sample.isEmpty());
    LoadDocument(doc, sample, true);
    auto* picture = dynamic_cast<TVLRBaseImage*>(doc.GetItem(1));
    ASSERT_NE(picture, nullptr);
    dynamic_cast<IKVTWidthHeight&>(*picture).SetHeight(40.4f);
    picture->SetRadio(40.4f);
    picture->SetPadding(13.4f);
    ASSERT_EQ(ReopenDifference(doc), "");
    doc.RotateLeft();
    EXPECT_EQ(ReopenDifference(doc), "");
    doc.RotateRight();
    EXPECT_EQ(ReopenDifference(doc), "");
}

// A move by the keys repeated joins the step of the one before, unless an item changed in
// between through a setter that records nothing (the editor's setters of a text's font height,
// an ellipse's radius, a code's data binding and its turn, a level's binding, a score's
// value), the moved item or another: the second move is then a step of its own, and its undo
// gives back the document with that change, as it was just before the move.
TEST(UndoProperty, AChangeAfterAnUnrecordedOneIsAStepOfItsOwn) {
    struct TCase {
        const char* What;
        std::function<void(TVLRShared&)> Between;
    };
    const TCase cases[] = {
        {"nothing", nullptr},
        {"the moved text's font height",
         [](TVLRShared& d) { dynamic_cast<TVLRBaseText&>(*d.GetItem(1)).SetFontHeight(9); }},
        {"an ellipse's radius",
         [](TVLRShared& d) { dynamic_cast<TVLRBaseEllipse&>(*d.GetItem(2)).SetRadioX(12.5f); }},
        {"a code's binding",
         [](TVLRShared& d) {
             dynamic_cast<IKVTData&>(*d.GetItem(3)).SetData(ftNone, QStringLiteral("~name"),
                                                            QString());
         }},
        {"a code's turn",
         [](TVLRShared& d) { dynamic_cast<TVLRCodeItem&>(*d.GetItem(3)).SetAngle(TKVTAngle(2)); }},
        {"a level's binding",
         [](TVLRShared& d) {
             dynamic_cast<IKVTData&>(*d.GetItem(4)).SetData(ftNone, QStringLiteral("@C"),
                                                            QString());
         }},
        {"a score's value",
         [](TVLRShared& d) { dynamic_cast<TVLRBaseNutri&>(*d.GetItem(5)).SetValChar(2); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TToolsFixture f;
        TVLRShared& doc = *f.Doc;
        ASSERT_FALSE(F::IsError(
            f.Call(QStringLiteral("add_text"), std::string(R"({"x":5,"y":5,"text":"One"})"))));
        ASSERT_FALSE(F::IsError(
            f.Call(QStringLiteral("add_ellipse"), std::string(R"({"x":40,"y":20,"radius_x":5})"))));
        ASSERT_FALSE(F::IsError(f.Call(QStringLiteral("add_datamatrix"),
                                       std::string(R"({"x":5,"y":40,"code":"12345678"})"))));
        ASSERT_FALSE(F::IsError(
            f.Call(QStringLiteral("add_level"), std::string(R"({"x":60,"y":40,"text":"street"})"))));
        ASSERT_FALSE(F::IsError(f.Call(QStringLiteral("add_nutriscore"),
                                       std::string(R"({"x":60,"y":5,"value":"E"})"))));
        doc.MarkSaved();
        const TState start = StateOf(doc);
        doc.ClearSelection(false);
        doc.AddToSelection(doc.GetItem(1), false);
        ASSERT_TRUE(doc.MoveSelection(1, 0, false, true));
        if (c.Between) c.Between(doc);
        const TState between = StateOf(doc);
        ASSERT_TRUE(doc.MoveSelection(1, 0, false, true));
        const TState moved = StateOf(doc);
        doc.Undo();
        EXPECT_EQ(Difference(StateOf(doc), c.Between ? between : start), "");
        doc.Redo();
        EXPECT_EQ(Difference(StateOf(doc), moved), "");
    }
}

// A point a kind derives from its content (a text's second point), set by modify_item after a
// save, stays where the content puts it: no step stands for it and the document still reads
// as its file.
TEST(UndoProperty, APointAKindDerivesIsNoStep) {
    TToolsFixture f;
    TVLRShared& doc = *f.Doc;
    ASSERT_FALSE(F::IsError(
        f.Call(QStringLiteral("add_text"), std::string(R"({"x":5,"y":5,"text":"Hello"})"))));
    doc.MarkSaved();
    const TState saved = StateOf(doc);
    const int32_t steps = doc.UndoCount();
    f.Call(QStringLiteral("modify_item"), std::string(R"({"index":0,"x2":78,"y2":28.6})"));
    EXPECT_EQ(Difference(StateOf(doc), saved), "");
    EXPECT_EQ(doc.UndoCount(), steps);
}

// A connector attached to an item far off the label, turned with the sheet, keeps the route
// the turn gave it; a change of the item (its pen and its place) undone gives the route back as
// it was, not routed again, and redone gives back the route after the change.
TEST(UndoProperty, AConnectorIsGivenBackAsItWasWhenItsEndsChangeIsUndone) {
    TToolsFixture f;
    TVLRShared& doc = *f.Doc;
    ASSERT_FALSE(F::IsError(f.Call(QStringLiteral("add_point"), std::string(R"({"x":-374944.6})"))));
    ASSERT_FALSE(F::IsError(f.Call(QStringLiteral("add_point"), std::string(R"({"x":9})"))));
    TJson link = TJson::object();
    link["from_id"] = ToUtf8(doc.GetItem(2)->ID());
    link["to_id"] = ToUtf8(doc.GetItem(1)->ID());
    link["link_type"] = "lrtb";
    ASSERT_FALSE(F::IsError(f.Call(QStringLiteral("add_link"), link)));
    doc.RotateLeft();
    doc.MarkSaved();
    const TState before = StateOf(doc);
    const TJson changed = f.Call(QStringLiteral("modify_item"),
                                 std::string(R"({"index":0,"pen_width":5.9,"y":15.2})"));
    ASSERT_FALSE(F::IsError(changed)) << Text(changed);
    const TState after = StateOf(doc);
    ExpectUndoneAndRedone(doc, before, after);
}

// An inspector edit that records a step yet leaves the item's bytes as they were (a width given
// to a code poly-text far off the sheet) leaves the document changed: undone it reads as before,
// redone as after, and a second undo takes back that step alone, not the one below it.
TEST(UndoProperty, AStepThatLeavesTheBytesKeepsItsPlaceOnTheWayBack) {
    TToolsFixture f;
    TVLRShared& doc = *f.Doc;
    ASSERT_FALSE(F::IsError(f.Call(QStringLiteral("setup_drawing"),
                                   std::string(R"({"mode":"drawing"})"))));
    ASSERT_FALSE(F::IsError(f.Call(QStringLiteral("add_polytext"),
                                   std::string(R"({"x":486383.8,"poly_type":"barcode"})"))));
    doc.MarkSaved();
    const TState before = StateOf(doc);
    const int32_t steps = doc.UndoCount();
    doc.ClearSelection(false);
    doc.AddToSelection(doc.GetItem(1), false);
    TJson value = TJson::object();
    value["ext"] = 4.9;
    ASSERT_NE(doc.UpdateProp(static_cast<TKVTInsProp>(1), 2, 8, 9, value), nullptr);
    const TState after = StateOf(doc);
    ASSERT_EQ(after.Json, before.Json);
    ASSERT_TRUE(after.Changed);
    ASSERT_EQ(doc.UndoCount(), steps + 1);
    ExpectUndoneAndRedone(doc, before, after);
    doc.Undo();
    EXPECT_EQ(Difference(StateOf(doc), before), "");
}

// A connector whose two ends are one flowchart shape, selected with the shape and moved with it
// by the keys, is left by the move with a route that routing it anew does not repeat: the redo
// gives back the route the move left, the undo the route before it.
TEST(UndoProperty, AConnectorOnOneShapeIsGivenBackAsTheMoveLeftIt) {
    TToolsFixture f;
    TVLRShared& doc = *f.Doc;
    const char* const calls[][2] = {
        {"setup_drawing", R"({"mode":"flowchart"})"},
        {"add_flow", R"({"width":24.1})"},
        {"add_flow", R"({"x":-680671,"width":52.9})"},
        {"add_link", R"({"from_id":"FlowDiagram001","to_id":"FlowDiagram001","link_type":"round"})"},
        {"add_text", R"({"text":"","vert_align":"center"})"},
    };
    for (const auto& [tool, args] : calls) {
        const TJson answer = f.Call(QString::fromLatin1(tool), std::string(args));
        ASSERT_FALSE(F::IsError(answer)) << tool << ": " << Text(answer);
    }
    doc.MarkSaved();
    const TState before = StateOf(doc);
    doc.ClearSelection(false);
    doc.AddToSelection(doc.GetItem(3), false);
    doc.AddToSelection(doc.GetItem(1), false);
    ASSERT_TRUE(doc.MoveSelection(1, 0, false, true));
    const TState after = StateOf(doc);
    ASSERT_NE(Difference(after, before), "");
    ExpectUndoneAndRedone(doc, before, after);
}

// A code poly-text whose number is hidden or shown through its cell's setter, as the editor
// calls it, is laid out for it at once, in millimetres and in metres: the file holds the second
// point that opening it lays out again.
TEST(UndoProperty, ACodePolyTextsNumberShownOrHiddenIsReadAsItWasWritten) {
    for (const char* units : {"mm", "m"}) {
        for (const bool shown : {false, true}) {
            SCOPED_TRACE(std::string(units) + (shown ? ", number shown" : ", number hidden"));
            TToolsFixture f;
            TVLRShared& doc = *f.Doc;
            ASSERT_FALSE(F::IsError(f.Call(QStringLiteral("setup_drawing"),
                                           std::string(R"({"mode":"drawing"})"))));
            ASSERT_FALSE(F::IsError(
                f.Call(QStringLiteral("add_polytext"),
                       std::string(R"({"text":"street","poly_type":"barcode"})"))));
            ASSERT_FALSE(F::IsError(f.Call(QStringLiteral("setup_drawing"),
                                           std::string(R"({"units":")") + units + "\"}")));
            auto& poly = dynamic_cast<TVLRBasePoly&>(*doc.GetItem(1));
            if (shown) poly.SetShowNumber(false);
            doc.CalcPending();
            const TKVTPto corner = poly.GetPoint(2);
            doc.BeginUpdate(true);
            poly.SetShowNumber(shown);
            doc.EndUpdate();
            doc.CalcPending();
            EXPECT_NE(poly.GetPoint(2).bY, corner.bY);
            EXPECT_EQ(ReopenDifference(doc), "");
        }
    }
}

// Seeds that each showed a fault since mended: the module sizes of the codes (60, 63), a
// barcode's number measured with its font (70), an arrow line's bound name (67), modify_item's
// record given back last (64), a flowchart shape's text laid out for its size (71), a
// dimension in a flowchart laid out with its style (73), typing into a text bound while the
// data are linked (30) and unlinked (31, 83).
constexpr uint32_t kNamedSeeds[] = {30, 31, 60, 63, 64, 67, 70, 71, 73, 83};

// Seeds the new seeds' shorter runs drew, each of which showed a fault since mended, run as
// they were drawn: a move by the keys that recorded no step, found when a later change joined
// the step before it (110206155, 246673944), a circle's centre set again beyond the label's
// edge (518770608) and set back there by an undo (250556340), and a nutrition score's style
// given a number past its list (133317631).
constexpr uint32_t kNamedShortSeeds[] = {110206155, 246673944, 518770608, 250556340, 133317631};

// Each seed starts from each kind of document in turn.
TStart StartOf(uint32_t aSeed) {
    return static_cast<TStart>(aSeed % 4);
}

// A bounded number of seeds, each a short run: the whole test takes seconds.
TEST(UndoProperty, EveryStepIsUndoneRedoneAndReopenedByteForByte) {
    TToolsFixture f;
    // Under the address sanitizer a quarter of the seeds: the same steps, four times slower.
    std::vector<uint32_t> seeds(std::begin(kNamedSeeds), std::end(kNamedSeeds));
    for (uint32_t seed = 1; seed <= (kSanitized ? 8u : 24u); ++seed)
        seeds.push_back(seed);
    for (const uint32_t seed : seeds)
        TRun(f, seed, StartOf(seed)).Go(5, 20);
    for (const uint32_t seed : kNamedShortSeeds)
        TRun(f, seed, StartOf(seed)).Go(4, 12);
}

// The seeds of the new seeds' run: drawn from GTEST_RANDOM_SEED when it is set to a number
// other than 0 (the test script sets it for every run and prints it), so that a failing run is
// replayed exactly, otherwise (0 asks the test framework for a seed of its own) from the
// machine's random source.
std::function<uint32_t()> NewSeedSource() {
    const QByteArray given = qgetenv("GTEST_RANDOM_SEED");
    bool number = false;
    const uint32_t base = given.toUInt(&number);
    if (number && base != 0) return [rng = std::mt19937(base)]() mutable { return uint32_t(rng()); };
    return [device = std::make_shared<std::random_device>()] { return uint32_t((*device)()); };
}

// Seeds of the new seeds' runs, each of which showed a fault since mended, run as they were
// drawn:
// - lengths near the tools' bounds (tens of metres) written or read back through single
//   precision, so a reopened file lost micrometres (a box's corner held within its height, a
//   text's padding): 403078442, 452373071, 597217054, 796277739, 434628618, 999011375,
//   848456183, 909912726;
// - a bare setter that recorded no step (an ellipse's radii, a code's or a text's data
//   binding through its bare cell, a text's font height), after which a later change joined
//   the step before it: 422899541, 378191112, 558273399, 388522505, 686522731;
// - a connector's route routed again, not given back, when modify_item on its end far off
//   the label was undone: 632297722;
// - a picture's corner set bare, then limited again by the height its turned box had when its
//   file was read: 457759734;
// - modify_item on the second point a text derives from its content, which recorded a step
//   that changed nothing and that redo did not give back: 818429878;
// - a step whose commands leave the items as they were (a level's cell set bare after a save,
//   a poly-text's cell through the inspector), whose undo recorded nothing for the redo, which
//   then left the document reading as its file: 317807525, 974701548;
// - a connector whose two ends are one item, moved with it by the keys, routed anew on redo
//   other than the move left it: 316816341;
// - a code poly-text's number hidden through its bare cell, not laid out until the file was
//   opened again: 79710152;
// - a code's turn set through its bare cell, which told nothing of the change, after which a
//   move by the keys joined the step before it: 96372197; the same with a level's binding
//   (108668396) and a score's value (702879500).
constexpr uint32_t kMendedSeeds[] = {403078442, 452373071, 597217054, 796277739, 434628618,
                                     999011375, 848456183, 909912726, 422899541, 378191112,
                                     558273399, 388522505, 686522731, 632297722, 457759734,
                                     818429878, 317807525, 974701548, 316816341, 79710152,
                                     96372197, 108668396, 702879500};

TEST(UndoProperty, SeedsOfMendedFaultsKeepThePromises) {
    TToolsFixture f;
    for (const uint32_t seed : kMendedSeeds)
        TRun(f, seed, StartOf(seed)).Go(4, 12);
}

// Seeds the new seeds' runs drew that show faults not yet mended, run on request
// (--gtest_also_run_disabled_tests) until they are, then moved to the seeds above:
// - a text's second point set through its bare cell (a point the text derives from its
//   content), which left no step and told nothing, after which an arrangement joined the
//   step before it and its undo gave back the point as it was before that setter: 859420903;
// - setup_drawing with a drawing scale inside an open update batch, whose redo gives a text's
//   second point back other than the step left it: 756103329.
constexpr uint32_t kOpenSeeds[] = {859420903, 756103329};

TEST(UndoProperty, DISABLED_SeedsOfFaultsStillOpen) {
    TToolsFixture f;
    for (const uint32_t seed : kOpenSeeds)
        TRun(f, seed, StartOf(seed)).Go(4, 12);
}

// Seeds no run has drawn before: a hundred new ones each time, shorter runs (a quarter under
// the address sanitizer). A failure names its seed, which the named seeds above then keep.
TEST(UndoProperty, NewSeedsKeepThePromisesToo) {
    TToolsFixture f;
    const std::function<uint32_t()> next = NewSeedSource();
    const uint32_t count = kSanitized ? 25u : 100u;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t seed = 1000 + next() % 1000000000u;
        if (!TRun(f, seed, StartOf(seed)).Go(4, 12)) break;
    }
}

} // namespace
} // namespace kvt::test
