// Flowchart statements: node references with their bracket shapes, "&" groups and links.

#include "core/diagrams/DiagramText.h"
#include "core/diagrams/mermaid/MermaidCommon.h"
#include "core/diagrams/mermaid/MermaidParser.h"

#include <array>

namespace kvt {

namespace {

using Arrow = TKVTDiagEdgeArrow;

// The line being read and the start of its unread rest. Every step matches anchored at the
// rest; a line known to be valid UTF-16 is not checked again on each match, which would make
// reading a long line quadratic.
struct TFlowCursor {
    TFlowCursor(const QString& aLine, qsizetype aFrom, bool aValidUtf16)
        : Line(aLine), Pos(aFrom),
          Options(aValidUtf16 ? QRegularExpression::AnchorAtOffsetMatchOption |
                                    QRegularExpression::DontCheckSubjectStringMatchOption
                              : QRegularExpression::AnchorAtOffsetMatchOption) {}

    QRegularExpressionMatch Match(const QRegularExpression& aRe) const {
        return aRe.match(Line, Pos, QRegularExpression::NormalMatch, Options);
    }

    const QString& Line;
    qsizetype Pos = 0;
    QRegularExpression::MatchOptions Options;
};

// Reads "ID", "ID[shape]", "ID:::class" or "ID[shape]:::class" and adds the node.
bool ReadNode(TFlowCursor& aCursor, TVLRDiagramModel& aModel, QString& aID) {
    static const QRegularExpression node = DiagramRegex(
        QStringLiteral(R"(\s*(\w+(?:[-.]\w+)*)\s*)") + QLatin1String(kMermaidShapeForms) +
            QStringLiteral(R"(?(?:\s*:::\w+(?:-\w+)*)?)"),
        false);
    const QRegularExpressionMatch m = aCursor.Match(node);
    if (!m.hasMatch() || m.capturedLength(1) == 0) return false;
    aID = m.captured(1);
    TKVTFlowType shape = ftProcess;
    QString text;
    if (m.hasCaptured(2) && TVLRMermaidParser::DecodeShape(m.captured(2), shape, text))
        aModel.AddNode(aID, text, shape, true);
    else
        aModel.AddNode(aID, QString(), ftProcess, false);
    aCursor.Pos = m.capturedEnd(0);
    return true;
}

// Reads one node reference and any further ones joined by "&".
bool ReadNodeGroup(TFlowCursor& aCursor, TVLRDiagramModel& aModel, QStringList& aIDs) {
    static const QRegularExpression ampersand = DiagramRegex(QStringLiteral(R"(\s*&\s*)"), false);
    aIDs.clear();
    QString id;
    if (!ReadNode(aCursor, aModel, id)) return false;
    aIDs.append(id);
    for (;;) {
        const QRegularExpressionMatch m = aCursor.Match(ampersand);
        if (!m.hasMatch()) break;
        aCursor.Pos = m.capturedEnd(0);
        if (!ReadNode(aCursor, aModel, id)) break;
        aIDs.append(id);
    }
    return true;
}

struct TFlowLink {
    QString Label;
    bool Dotted = false;
    Arrow Head = Arrow::eaArrow;
    Arrow Tail = Arrow::eaNone; // the terminator at the start of the link
    bool Invisible = false;     // "~~~": places its nodes, draws no line
};

// The terminator a link's end character stands for.
Arrow HeadOf(QChar aEnd) {
    switch (aEnd.unicode()) {
    case u'x': return Arrow::eaCross;
    case u'o': return Arrow::eaCircle;
    case u'>':
    case u'<': return Arrow::eaArrow;
    default: return Arrow::eaNone;
    }
}

// The label of a link between its opening and its line, as one capturing group with the
// blanks around it: at least one blank, then at least one more character, none of them the
// link's line character c. Written so that no blank can be claimed by two adjacent parts: the
// plain form (blanks, label, blanks) retried every split of a long run of blanks and took
// seconds on a line of a few thousand.
QString LinkLabel(QChar c) {
    const QString x = QStringLiteral("\\") + c; // the character, escaped inside a class
    return QStringLiteral(R"((?=\s[^%1])\s*+((?:[^%1\s]++|\s++(?=[^%1\s]))*+)\s*+)").arg(x);
}

bool ReadLink(TFlowCursor& aCursor, TFlowLink& aLink) {
    static const std::array<QRegularExpression, 3> labelled = {
        DiagramRegex(QStringLiteral(R"(\s*--)") + LinkLabel(u'-') + QStringLiteral(R"(-->\s*)"),
                     false),
        DiagramRegex(QStringLiteral(R"(\s*-\.)") + LinkLabel(u'.') + QStringLiteral(R"(\.->\s*)"),
                     false),
        DiagramRegex(QStringLiteral(R"(\s*==)") + LinkLabel(u'=') + QStringLiteral(R"(==>\s*)"),
                     false),
    };
    static const QRegularExpression operatorLink = DiagramRegex(
        QStringLiteral(R"(\s*(-\.+->|-{2,4}>|={2,4}>|-{2,4}[xo]|-{3,5}|={3,5})\s*)"), false);
    // Further link forms of the language, tried only where the forms above find nothing:
    // a terminator at the start as well ("<-->", "o--o", "x--x"), dotted links without an
    // arrow ("-.-") or with a cross or circle, labels before an open, longer or differently
    // ended link ("-- text ---", "-- text ---->"), and the invisible link "~~~".
    static const std::array<QRegularExpression, 3> moreLabelled = {
        DiagramRegex(QStringLiteral(R"(\s*([<xo]?)--)") + LinkLabel(u'-') +
                         QStringLiteral(R"((-{2,4}[>xo]|-{3,5})\s*)"),
                     false),
        DiagramRegex(QStringLiteral(R"(\s*([<xo]?)-\.)") + LinkLabel(u'.') +
                         QStringLiteral(R"((\.+-[>xo]?)\s*)"),
                     false),
        DiagramRegex(QStringLiteral(R"(\s*([<xo]?)==)") + LinkLabel(u'=') +
                         QStringLiteral(R"((={2,4}[>xo]|={3,5})\s*)"),
                     false),
    };
    static const QRegularExpression moreOperators = DiagramRegex(
        QStringLiteral(R"(\s*([<xo]?)(-\.+-[>xo]?|-{2,4}[>xo]|={2,4}[>xo]|-{3,5}|={3,5})\s*)"),
        false);
    static const QRegularExpression invisible =
        DiagramRegex(QStringLiteral(R"(\s*~{3,}\s*)"), false);
    static const QRegularExpression pipeLabel =
        DiagramRegex(QStringLiteral(R"(\|([^|]*)\|\s*)"), false);

    aLink.Tail = Arrow::eaNone;
    aLink.Invisible = false;
    for (const QRegularExpression& re : labelled) {
        const QRegularExpressionMatch m = aCursor.Match(re);
        if (!m.hasMatch()) continue;
        aLink.Label = CleanDiagramLabel(m.captured(1));
        aLink.Dotted = TrimDiagramLine(m.captured(0)).startsWith(u"-.");
        aLink.Head = Arrow::eaArrow;
        aCursor.Pos = m.capturedEnd(0);
        return true;
    }
    for (std::size_t i = 0; i < moreLabelled.size(); ++i) {
        const QRegularExpressionMatch m = aCursor.Match(moreLabelled[i]);
        if (!m.hasMatch()) continue;
        aLink.Label = CleanDiagramLabel(m.captured(2));
        aLink.Dotted = i == 1;
        aLink.Tail = m.capturedLength(1) > 0 ? HeadOf(m.captured(1).front()) : Arrow::eaNone;
        aLink.Head = HeadOf(m.captured(3).back());
        aCursor.Pos = m.capturedEnd(0);
        return true;
    }

    QRegularExpressionMatch m = aCursor.Match(operatorLink);
    QString op;
    if (m.hasMatch()) {
        op = m.captured(1);
    } else {
        m = aCursor.Match(moreOperators);
        if (!m.hasMatch()) {
            m = aCursor.Match(invisible);
            if (!m.hasMatch()) return false;
            aLink.Invisible = true;
            aCursor.Pos = m.capturedEnd(0);
            return true;
        }
        if (m.capturedLength(1) > 0) aLink.Tail = HeadOf(m.captured(1).front());
        op = m.captured(2);
    }
    aLink.Label.clear();
    aLink.Dotted = op.contains(u'.');
    aLink.Head = HeadOf(op.back());
    aCursor.Pos = m.capturedEnd(0);
    const QRegularExpressionMatch label = aCursor.Match(pipeLabel);
    if (label.hasMatch()) {
        aLink.Label = CleanDiagramLabel(label.captured(1));
        aCursor.Pos = label.capturedEnd(0);
    }
    return true;
}

} // namespace

bool TVLRMermaidParser::DecodeShape(const QString& aSpec, TKVTFlowType& aShape, QString& aText) {
    struct TShapeForm {
        const char16_t* Open;
        const char16_t* Close;
        TKVTFlowType Shape;
    };
    // First match wins: three parentheses before two, "[/" with "\]" before "[/" with "/]".
    static constexpr TShapeForm forms[] = {
        {u"([", u"])", ftTerminator},
        {u"[[", u"]]", ftPredefined},
        {u"[(", u")]", ftDatabase},
        {u"(((", u")))", ftEnd},
        {u"((", u"))", ftStart},
        {u"{{", u"}}", ftPreparation},
        {u"[/", u"\\]", ftManualOperation},
        {u"[\\", u"/]", ftManualOperation},
        {u"[/", u"/]", ftData},
        {u"[\\", u"\\]", ftData},
        {u">", u"]", ftManualInput},
        {u"[", u"]", ftProcess},
        {u"{", u"}", ftDecision},
        {u"(", u")", ftProcess},
    };

    aShape = ftProcess;
    aText.clear();
    const QString shape = TrimDiagramLine(aSpec);
    if (shape.isEmpty()) return false;
    for (const TShapeForm& form : forms) {
        const QStringView open(form.Open);
        const QStringView close(form.Close);
        if (!shape.startsWith(open) || !shape.endsWith(close)) continue;
        // Opening and closing may overlap in a short form such as "[/]": nothing lies between.
        const qsizetype inner = shape.size() - open.size() - close.size();
        aShape = form.Shape;
        aText = inner > 0 ? CleanDiagramLabel(shape.mid(open.size(), inner)) : QString();
        return true;
    }
    return false;
}

qsizetype ReadMermaidFlowStatement(const QString& aLine, qsizetype aFrom, bool aValidUtf16,
                                   TVLRDiagramModel& aModel) {
    TFlowCursor cursor(aLine, aFrom, aValidUtf16);
    QStringList sources;
    if (!ReadNodeGroup(cursor, aModel, sources)) return cursor.Pos;
    QStringList targets;
    TFlowLink link;
    while (ReadLink(cursor, link) && ReadNodeGroup(cursor, aModel, targets)) {
        if (link.Invisible) {
            sources.swap(targets);
            continue;
        }
        for (const QString& from : sources) {
            for (const QString& to : targets)
                aModel.AddEdge(from, to, link.Label, link.Dotted, link.Head, link.Tail);
        }
        sources.swap(targets);
    }
    return cursor.Pos;
}

void TVLRMermaidParser::ParseFlowLine(const QString& aLine, TVLRDiagramModel& aModel) {
    // What is left (a ";", a trailing class suffix, text that is no link) is not read.
    ReadMermaidFlowStatement(aLine, 0, QStringView(aLine).isValidUtf16(), aModel);
}

} // namespace kvt
