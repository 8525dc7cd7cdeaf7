// Box-and-line diagrams: the declarations and relations shared by class, object, component,
// use-case and deployment diagrams; ArchiMate relation macros; C4 through the shared C4 reader.

#include "core/diagrams/DiagramText.h"
#include "core/diagrams/mermaid/MermaidParser.h"
#include "core/diagrams/plantuml/PlantUMLCommon.h"
#include "core/diagrams/plantuml/PlantUMLParser.h"

#include <array>

namespace kvt {

namespace {

// A name as written in a declaration or relation: a component in brackets and a use case in
// parentheses get their bare names.
QString CleanStructureName(const QString& aText) {
    QString s = TrimDiagramLine(aText);
    if (s.size() >= 2 &&
        ((s.front() == u'[' && s.back() == u']') || (s.front() == u'(' && s.back() == u')')))
        s = s.mid(1, s.size() - 2);
    return CleanDiagramLabel(s);
}

struct TDeclaration {
    QLatin1String Prefix; // the keyword and one blank
    TKVTFlowType Shape;
    bool Members = false; // its "{" block holds members, not further elements
};

// In the order they are tested: "abstract class" before "class".
constexpr std::array<TDeclaration, 24> kDeclarations = {{
    {QLatin1String("abstract class "), ftProcess, true},
    {QLatin1String("class "), ftProcess, true},
    {QLatin1String("interface "), ftEllipse, true},
    {QLatin1String("enum "), ftData, true},
    {QLatin1String("annotation "), ftProcess, true},
    {QLatin1String("component "), ftProcess},
    {QLatin1String("usecase "), ftEllipse},
    {QLatin1String("node "), ftPredefined},
    {QLatin1String("cloud "), ftPredefined},
    {QLatin1String("artifact "), ftDocument},
    {QLatin1String("folder "), ftProcess},
    {QLatin1String("frame "), ftProcess},
    {QLatin1String("rectangle "), ftProcess},
    {QLatin1String("database "), ftDatabase},
    {QLatin1String("queue "), ftDatabase},
    {QLatin1String("package "), ftPredefined},
    {QLatin1String("object "), ftProcess, true},
    {QLatin1String("map "), ftProcess, true},
    {QLatin1String("json "), ftDocument, true},
    {QLatin1String("file "), ftDocument},
    {QLatin1String("storage "), ftPredefined},
    {QLatin1String("card "), ftProcess},
    {QLatin1String("agent "), ftProcess},
    {QLatin1String("actor "), ftEllipse},
}};

// The text without its stereotypes, such as <<entity>> or <<(S,#FF7700) Singleton>>.
QString DropStereotypes(const QString& aText) {
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = aText.indexOf(QLatin1String("<<"), from);
        if (open < 0) break;
        const qsizetype close = aText.indexOf(QLatin1String(">>"), open + 2);
        if (close < 0) break;
        out += QStringView(aText).sliced(from, open - from);
        from = close + 2;
    }
    if (from == 0) return aText;
    // The blanks on both sides of a stereotype become one: "Car <<S>> #palegreen" is
    // "Car #palegreen".
    const QString after = TrimDiagramLine(aText.mid(from));
    out = TrimDiagramLine(out);
    if (!out.isEmpty() && !after.isEmpty() && aText[from].unicode() <= 32) out += u' ';
    return out + after;
}

void ReadDeclaration(const QString& t, const TDeclaration& aDeclaration, TVLRDiagramModel& aModel) {
    // A generic parameter list right after a bare class name: List<T>, Map<K, List<V>>.
    static const QRegularExpression generic =
        DiagramRegex(QStringLiteral(R"(^([\w.]+)\s*<.*>$)"), false);

    // The prefix ends with the blank after the keyword; the rest starts with that blank.
    QString rest = TrimDiagramLine(t.mid(aDeclaration.Prefix.size() - 1));
    if (rest.endsWith(u'{')) rest = TrimDiagramLine(rest.chopped(1));
    // A stereotype is drawn as a tag, not as part of the name: relations name the bare class.
    rest = TrimDiagramLine(DropStereotypes(rest));
    QString alias;
    const qsizetype as = PumlIndexOfLower(rest, QLatin1String(" as "));
    if (as >= 0) {
        alias = TrimDiagramLine(rest.mid(as + 4));
        rest = TrimDiagramLine(rest.left(as));
    }
    const QString name = CleanStructureName(rest);
    QString id = alias;
    if (id.isEmpty()) {
        // The text shows the parameters; relations name the class without them.
        const QRegularExpressionMatch m = generic.match(name);
        id = m.hasMatch() ? m.captured(1) : name;
    }
    aModel.AddNode(id, name, aDeclaration.Shape, true);
}

// A relation end without the multiplicity written in quotes beside the name, on the side of
// the token: Order "1" on the left, "many" Item on the right. A quoted text with nothing
// beside it is the name itself ("Order Line"). aEnd is trimmed.
QString DropMultiplicity(const QString& aEnd, bool aLeftOfToken) {
    if (aEnd.size() < 2) return aEnd;
    if (aLeftOfToken) {
        if (aEnd.back() != u'"') return aEnd;
        const qsizetype open = aEnd.lastIndexOf(u'"', aEnd.size() - 2);
        const QString name = open > 0 ? TrimDiagramLine(aEnd.left(open)) : QString();
        return name.isEmpty() ? aEnd : name;
    }
    if (aEnd.front() != u'"') return aEnd;
    const qsizetype close = aEnd.indexOf(u'"', 1);
    const QString name = close > 0 ? TrimDiagramLine(aEnd.mid(close + 1)) : QString();
    return name.isEmpty() ? aEnd : name;
}

// A relation token as written in a line: the token and how many characters it spans.
struct TRelationArrow {
    QString Token;
    qsizetype At = 0; // 0-based
    qsizetype Length = 0;
};

// Finds the relation arrow of a masked line. A longer line ("--->", "...>", "<|----") is the
// same relation drawn longer, and an arrow may have a head at each end ("<--*"): the token's
// line runs on over the extra hyphens or dots, and a head after them is the token's own, so
// that it is no part of the name on the right.
bool FindRelationArrow(const QString& aMasked, TRelationArrow& aArrow) {
    int32_t position = 0;
    if (!FindUmlRelationToken(aMasked, aArrow.Token, position)) return false;
    aArrow.At = position - 1;
    aArrow.Length = aArrow.Token.size();
    const QChar line = aArrow.Token.contains(u'-') ? u'-' : u'.';
    if (aArrow.Token.back() != line) return true; // the token already ends with its head
    const qsizetype n = aMasked.size();
    qsizetype k = aArrow.At + aArrow.Length;
    while (k < n && aMasked[k] == line)
        ++k;
    const QString head = UmlRelationHeadAt(QStringView(aMasked).sliced(k));
    aArrow.Token += head;
    aArrow.Length = k + head.size() - aArrow.At;
    return true;
}

// False when an end names nothing, so that no relation was read.
bool ReadRelation(const QString& t, const TRelationArrow& aArrow, TVLRDiagramModel& aModel) {
    const QString& token = aArrow.Token;
    const qsizetype at = aArrow.At;
    const QString left = CleanStructureName(DropMultiplicity(TrimDiagramLine(t.left(at)), true));
    QString right = TrimDiagramLine(t.mid(at + aArrow.Length));
    QString label;
    SplitDiagramLabel(right, label);
    right = CleanStructureName(DropMultiplicity(right, false));
    if (left.isEmpty() || right.isEmpty()) return false;

    aModel.AddNode(left, QString(), ftProcess, false);
    aModel.AddNode(right, QString(), ftProcess, false);
    TKVTDiagEdgeArrow fromHead;
    TKVTDiagEdgeArrow toHead;
    UmlRelationEnds(token, fromHead, toHead);
    aModel.AddEdge(left, right, label, token.contains(u'.'), toHead, fromHead);
    return true;
}

// True when the masked line goes on after position aFrom with a relation token, perhaps after
// a quoted multiplicity: "Object <|-- Person" and "Node "1" --> Leaf" relate classes named
// like a declaration keyword; they declare nothing.
bool StartsRelation(const QString& aMasked, qsizetype aFrom) {
    qsizetype i = aFrom;
    const qsizetype n = aMasked.size();
    const auto skipBlanks = [&] {
        while (i < n && aMasked[i].unicode() <= 32)
            ++i;
    };
    skipBlanks();
    if (i < n && aMasked[i] == u'"') {
        const qsizetype close = aMasked.indexOf(u'"', i + 1);
        if (close < 0) return false;
        i = close + 1;
        skipBlanks();
    }
    QString token;
    int32_t position = 0;
    return FindUmlRelationToken(aMasked.mid(i), token, position) && position == 1;
}

} // namespace

void TVLRPlantUMLParser::ParseStructure(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression leftToRight =
        DiagramRegex(QStringLiteral(R"(^left\s+to\s+right\s+direction$)"), true);
    static const QRegularExpression topToBottom =
        DiagramRegex(QStringLiteral(R"(^top\s+to\s+bottom\s+direction$)"), true);

    static const QRegularExpression member =
        DiagramRegex(QStringLiteral(R"(^[\w.]+\s*:(?!:))"), false);

    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdLeftRight);

    bool inBody = false;
    TPumlNoteSkipper notes;
    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& line = aLines[lineIndex];
        const QString t = TrimDiagramLine(line);
        if (t.isEmpty() || t == u"{") continue;
        if (notes.Open() && notes.Skips(t)) continue;
        if (t == u"}") {
            inBody = false;
            continue;
        }

        if (leftToRight.match(QStringView(t)).hasMatch()) {
            aModel.SetDirection(fdLeftRight);
            continue;
        }
        if (topToBottom.match(QStringView(t)).hasMatch()) {
            aModel.SetDirection(fdTopDown);
            continue;
        }

        const QString low = t.toLower();
        const TDeclaration* declaration = nullptr;
        for (const TDeclaration& candidate : kDeclarations) {
            if (low.startsWith(candidate.Prefix)) {
                declaration = &candidate;
                break;
            }
        }
        const QString masked = MaskDiagramQuotes(t);
        if (declaration && !StartsRelation(masked, declaration->Prefix.size() - 1)) {
            ReadDeclaration(t, *declaration, aModel);
            if (!inBody) inBody = declaration->Members && t.endsWith(u'{');
            continue;
        }

        TRelationArrow arrow;
        if (FindRelationArrow(masked, arrow) && ReadRelation(t, arrow, aModel)) continue;
        if (notes.Skips(t)) continue;
        // Members, in a class body or written beside the class ("Car : drive()"), and the lines
        // of notes are not held by the model.
        if (!inBody && !member.match(QStringView(t)).hasMatch())
            ReportUnreadPumlLine(aModel, lineIndex, t);
    }
}

void TVLRPlantUMLParser::ParseArchimate(const QStringList& aLines, TVLRDiagramModel& aModel) {
    static const QRegularExpression relation = DiagramRegex(
        QStringLiteral(R"(^Rel_(\w+)\s*\(\s*([^,]+)\s*,\s*([^,]+)\s*,\s*([^)]+)\s*\)\s*$)"), true);

    aModel.SetKind(dkFlowChart);
    aModel.SetDirection(fdLeftRight);

    for (qsizetype lineIndex = 0; lineIndex < aLines.size(); ++lineIndex) {
        const QString& line = aLines[lineIndex];
        const QString t = TrimDiagramLine(line);
        if (t.isEmpty()) continue;
        const QRegularExpressionMatch m = relation.match(t);
        if (!m.hasMatch()) {
            ReportUnreadPumlLine(aModel, lineIndex, t);
            continue;
        }

        const QString kind = m.captured(1);
        const QString from = TrimDiagramLine(m.captured(2));
        const QString to = TrimDiagramLine(m.captured(3));
        const QString label = CleanDiagramLabel(TrimDiagramLine(m.captured(4)));
        // An end of blanks only names no node, so no node is made for the other end either.
        if (from.isEmpty() || to.isEmpty()) {
            ReportUnreadPumlLine(aModel, lineIndex, t);
            continue;
        }
        aModel.AddNode(from, from, ftProcess, true);
        aModel.AddNode(to, to, ftProcess, true);

        bool dotted = false;
        TKVTDiagEdgeArrow fromHead = TKVTDiagEdgeArrow::eaNone;
        TKVTDiagEdgeArrow toHead = TKVTDiagEdgeArrow::eaArrow;
        const auto is = [&kind](const char* aName) {
            return kind.compare(QLatin1String(aName), Qt::CaseInsensitive) == 0;
        };
        if (is("Association")) {
            toHead = TKVTDiagEdgeArrow::eaNone;
        } else if (is("Composition")) {
            fromHead = TKVTDiagEdgeArrow::eaFillRhombus;
        } else if (is("Aggregation")) {
            fromHead = TKVTDiagEdgeArrow::eaRhombus;
        } else if (is("Realization") || is("Influence") || is("Access") || is("Access_r") ||
                   is("Access_w") || is("Access_rw")) {
            dotted = true;
        }
        aModel.AddEdge(from, to, label, dotted, toHead, fromHead);
    }
}

void TVLRPlantUMLParser::ParseC4(const QStringList& aLines, TVLRDiagramModel& aModel) {
    // PlantUML C4 is read by exactly the rules of the Mermaid C4 reader.
    ReadC4Macros(aLines, aModel, QStringLiteral("PLANTUML_UNRECOGNIZED_LINE"));
}

} // namespace kvt
