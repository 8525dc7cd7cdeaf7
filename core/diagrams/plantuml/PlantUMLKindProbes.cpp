// The content probes of PlantUML kind detection, in the order they are tried on each line.

#include "core/diagrams/plantuml/PlantUMLKindProbes.h"

#include "core/diagrams/DiagramText.h"

#include <QLatin1String>
#include <array>

namespace kvt {

namespace {

using P = TVLRPlantUMLParser;

// Compared on the lower-case line, as the declaration keywords of the structure reader are.
bool StartsWithStructureWord(const QString& t) {
    static const std::array<QLatin1String, 22> words = {
        QLatin1String("class "),     QLatin1String("interface "),  QLatin1String("abstract class "),
        QLatin1String("enum "),      QLatin1String("annotation "), QLatin1String("component "),
        QLatin1String("usecase "),   QLatin1String("node "),       QLatin1String("cloud "),
        QLatin1String("artifact "),  QLatin1String("folder "),     QLatin1String("frame "),
        QLatin1String("rectangle "), QLatin1String("queue "),      QLatin1String("package "),
        QLatin1String("object "),    QLatin1String("map "),        QLatin1String("json "),
        QLatin1String("file "),      QLatin1String("storage "),    QLatin1String("card "),
        QLatin1String("agent ")};
    const QString low = t.toLower();
    for (const QLatin1String word : words) {
        if (low.startsWith(word)) return true;
    }
    return false;
}

bool IsDataBracket(const QString& t) {
    return t == u"{" || t == u"[";
}

bool HasPseudoState(const QString& t) {
    return t.contains(QLatin1String("[*]"));
}

bool HasRelationToken(const QString& t) {
    QString token;
    int32_t position = 0;
    return FindUmlRelationToken(t, token, position);
}

constexpr TPumlKindProbe kProbes[] = {
    // Once the text reads as a sequence diagram, the end of a fragment ("alt" ... "end"), a
    // delay ("..." or "... text ..."), a message without a label or written right to left,
    // and the headers of fragments, groups, references and returns (whose prose may hold
    // anything, such as the ".." of "loop until done...") are its own statements, not an
    // activity's end or a relation.
    {psSkipInSequence, P::pkSequence, R"(^end\s*$)", true, nullptr},
    {psSkipInSequence, P::pkSequence, R"(^\.\.\.(?:.*\.\.\.)?$)", false, nullptr},
    {psSkipInSequence, P::pkSequence,
     R"(^("[^"]+"|[\w.]+)\s*-{1,2}>{1,2}[xo]?\s*("[^"]+"|[\w.]+)$)", false, nullptr},
    {psSkipInSequence, P::pkSequence,
     R"(^("[^"]+"|[\w.]+)\s*[xo]?<{1,2}-{1,2}\s*("[^"]+"|[\w.]+)\s*(?::.*)?$)", false, nullptr},
    {psSkipInSequence, P::pkSequence,
     R"(^(?:alt|else|opt|loop|par|break|critical|group|ref|return)\b)", true, nullptr},
    // A message from or to the diagram's border ("[-> A", "A<--] : done").
    {psSkipInSequence, P::pkSequence,
     R"(^(?:\[[xo]?(?:<{1,2}-{1,2}|-{1,2}>{1,2})[xo]?\s*("[^"]+"|[\w.]+)|)"
     R"(("[^"]+"|[\w.]+)\s*[xo]?(?:<{1,2}-{1,2}|-{1,2}>{1,2})[xo]?\s*\])\s*(?::.*)?$)",
     false, nullptr},
    // A queue lifeline declared like the other participants ("queue Queue as Foo7"): the
    // word also declares a queue element of a structure diagram, so it decides nothing here.
    {psSkipInSequence, P::pkSequence,
     R"(^queue\s+("[^"]+"|[\w.]+)(?:\s+as\s+[\w.]+)?\s*(?:#\w+)?$)", true, nullptr},
    // A note on one line, or the first line of a note block that "end note" closes.
    {psNoteInSequence, P::pkSequence, R"(^[hr]?note\s+(?:left|right|over|across)\b)", true,
     nullptr},

    {psDecide, P::pkChronology, R"(^\[[^\]]+\]\s+happens\s+on\s+)", true, nullptr},
    {psDecide, P::pkData, nullptr, false, &IsDataBracket},
    {psDecide, P::pkData, R"(^"[^\"]+"\s*:)", true, nullptr},
    {psDecide, P::pkC4,
     R"(^(Person|Person_Ext|System|System_Ext|SystemDb|SystemDb_Ext|)"
     R"(Container|Container_Ext|ContainerDb|ContainerDb_Ext|Component|)"
     R"(Component_Ext|ComponentDb|ComponentDb_Ext|Deployment_Node|Rel)\s*\()",
     true, nullptr},
    {psDecide, P::pkTiming, R"(^(robust|concise|clock|binary|analog|digital)\s+)", true, nullptr},
    {psDecide, P::pkNetwork, R"(^nwdiag\s*\{?)", true, nullptr},
    {psDecide, P::pkArchimate, R"(^Rel_\w+\s*\()", true, nullptr},
    {psDecide, P::pkStructure, nullptr, false, &StartsWithStructureWord},
    {psDecide, P::pkMindMap, R"(^(\*+|[+-]+)(?:\[[^\]]+\])?_?\s+\S)", false, nullptr},
    {psDecide, P::pkActivity, R"(^(start|stop|end)\s*$)", true, nullptr},
    {psDecide, P::pkActivity, R"(^:.*;\s*$)", false, nullptr},
    {psDecide, P::pkActivity, R"(^(if|while|repeat)\s*\()", true, nullptr},
    {psDecide, P::pkState, nullptr, false, &HasPseudoState},
    {psDecide, P::pkState, R"(^state\s)", true, nullptr},
    // A sequence line decides nothing: a later line of another kind still wins. A message
    // with activation marks behind its receiver ("A -> B ++ : x", "B --> A -- : ok") is one
    // too, though the sequence reader does not read it.
    {psSequence, P::pkSequence,
     R"(^("[^"]+"|[\w.]+)\s*[xo]?(?:<{1,2}-{1,2}|-{1,2}>{1,2})[xo]?\s*("[^"]+"|[\w.]+)\s*)"
     R"([-+*!]{2,4}\s*(?:#\w+\s*)?(?::.*)?$)",
     false, nullptr},
    {psSequence, P::pkSequence, R"(^(participant|actor)\s)", true, nullptr},
    {psSequence, P::pkSequence, R"(^("[^"]+"|[\w.]+)\s*-{1,2}>{1,2}[xo]?\s*("[^"]+"|[\w.]+)\s*:)",
     false, nullptr},
    {psDecide, P::pkStructure, nullptr, false, &HasRelationToken},
};

} // namespace

std::span<const TPumlKindProbe> PumlKindProbes() {
    return kProbes;
}

} // namespace kvt
