#pragma once

// What the diagram reader tests share: compact text forms of model contents, so that tests
// compare whole lists at once; running a reader on a few lines; reading fixture files; and the
// robustness drivers that feed readers random text and check the model's invariants.

#include "core/diagrams/DiagramModel.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <vector>

// Found by argument-dependent lookup, so QString sits in the global namespace.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace kvt {

inline QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

inline QStringList L(std::initializer_list<const char*> items) {
    QStringList out;
    for (const char* s : items)
        out.append(QString::fromUtf8(s));
    return out;
}

// A reader of a whole text, given as its lines (every kind reader has this form).
using TDiagramReader = void (*)(const QStringList&, TVLRDiagramModel&);

inline TVLRDiagramModel Read(TDiagramReader reader, std::initializer_list<const char*> lines) {
    TVLRDiagramModel model;
    reader(L(lines), model);
    return model;
}

// ---- Model contents as text -------------------------------------------------------------

// The line numbers of all diagnostics, in the order they were added: a reader's table case
// lists the lines it expects reported as not understood (none for a clean text).
inline std::vector<int32_t> DiagnosticLines(const TVLRDiagramModel& m) {
    std::vector<int32_t> out;
    for (const TKVTDiagramDiagnostic& d : m.Diagnostics())
        out.push_back(d.Line);
    return out;
}

// The diagnostics as "line CODE: source", for the tests that check what was reported.
inline QStringList DiagnosticTexts(const TVLRDiagramModel& m) {
    QStringList out;
    for (const TKVTDiagramDiagnostic& d : m.Diagnostics())
        out.append(QString::number(d.Line) + u' ' + d.Code + QStringLiteral(": ") + d.SourceText);
    return out;
}

inline const char* ArrowName(TKVTDiagEdgeArrow a) {
    static const char* const names[] = {"arrow", "none", "cross", "circle", "rhombus", "fill"};
    return names[static_cast<int>(a)];
}

// "From>To", then ":label" when there is one, " dotted" when dashed, and " from/to" arrows.
inline QString DescribeEdge(const TKVTDiagEdge& e) {
    QString s = e.FromID + u'>' + e.ToID;
    if (!e.Text.isEmpty()) s += u':' + e.Text;
    if (e.Dotted) s += QStringLiteral(" dotted");
    s += u' ' + QString::fromLatin1(ArrowName(e.FromArrow)) + u'/' +
         QString::fromLatin1(ArrowName(e.Arrow));
    return s;
}

inline QStringList Edges(const TVLRDiagramModel& m) {
    QStringList out;
    for (const TKVTDiagEdge& e : m.Edges())
        out.append(DescribeEdge(e));
    return out;
}

// "ID=Text" for every node, in order.
inline QStringList Nodes(const TVLRDiagramModel& m) {
    QStringList out;
    for (const TKVTDiagNode& n : m.Nodes())
        out.append(n.ID + u'=' + n.Text);
    return out;
}

// "ID=Text" with CR LF shown as "|", so that multi-line texts read on one line.
inline QStringList Texts(const TVLRDiagramModel& m) {
    QStringList out = Nodes(m);
    for (QString& s : out)
        s.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
    return out;
}

inline QStringList Codes(const TVLRDiagramModel& m) {
    QStringList out;
    for (const TKVTDiagramDiagnostic& d : m.Diagnostics())
        out.append(d.Code + u'@' + QString::number(d.Line));
    return out;
}

inline TKVTFlowType ShapeOf(const TVLRDiagramModel& m, const QString& id) {
    const int32_t i = m.NodeIndexOf(id);
    return i >= 0 ? m.Nodes()[i].Shape : TKVTFlowType(255);
}

inline QString ShapeName(TKVTFlowType shape) {
    static const char* const names[] = {
        "terminator",  "process",  "document",   "multidocument", "decision",
        "data",        "database", "predefined", "manualinput",   "manualoperation",
        "preparation", "ellipse",  "start",      "step",          "end"};
    return shape < std::size(names) ? QString::fromLatin1(names[shape]) : QStringLiteral("?");
}

// "ID:shape" for every node, with "?" after the shape of a node that has none (a placeholder).
inline QStringList Shapes(const TVLRDiagramModel& m) {
    QStringList out;
    for (const TKVTDiagNode& n : m.Nodes())
        out.append(n.ID + u':' + ShapeName(n.Shape) +
                   (n.HasShape ? QString() : QStringLiteral("?")));
    return out;
}

// The shape of every node, in order.
inline QList<TKVTFlowType> FlowTypes(const TVLRDiagramModel& m) {
    QList<TKVTFlowType> out;
    for (const TKVTDiagNode& n : m.Nodes())
        out.append(n.Shape);
    return out;
}

// The side of every node, in order.
inline QList<int> Sides(const TVLRDiagramModel& m) {
    QList<int> out;
    for (const TKVTDiagNode& n : m.Nodes())
        out.append(n.Side);
    return out;
}

// The back colour of every node, 0 for none.
inline QList<TAlphaColor> Colors(const TVLRDiagramModel& m) {
    QList<TAlphaColor> out;
    for (const TKVTDiagNode& n : m.Nodes())
        out.append(n.HasBackColor ? n.BackColor : 0);
    return out;
}

// "ID=Display" for every participant.
inline QStringList Participants(const TVLRDiagramModel& m) {
    QStringList out;
    for (const TKVTSeqParticipant& p : m.Participants())
        out.append(p.ID + u'=' + p.Display);
    return out;
}

// "From>To:Text" with " dotted" and the head for messages; "note <position> From,To:Text".
inline QStringList Events(const TVLRDiagramModel& m) {
    static const char* const heads[] = {"filled", "open", "cross", "none"};
    QStringList out;
    for (const TKVTSeqEvent& e : m.SeqEvents()) {
        if (e.EventType == seNote) {
            out.append(S("note ") + e.NotePosition + u' ' + e.FromActor + u',' + e.ToActor + u':' +
                       e.Text);
        } else {
            out.append(e.FromActor + u'>' + e.ToActor + u':' + e.Text +
                       (e.Dotted ? S(" dotted ") : S(" ")) + S(heads[e.Arrow]));
        }
    }
    return out;
}

// ---- Table tests of readers ------------------------------------------------------------

// One row of a reader's table test: the lines read, then the nodes and edges expected.
struct TReaderCase {
    const char* name;
    std::initializer_list<const char*> lines;
    QStringList nodes;
    QStringList edges;
};

// Reads the lines of every row and compares the nodes, as `nodes` prints them, and the edges.
template <std::size_t N>
void ExpectReaderCases(TDiagramReader reader, const TReaderCase (&cases)[N],
                       QStringList (*nodes)(const TVLRDiagramModel&) = Nodes) {
    for (const TReaderCase& c : cases) {
        const TVLRDiagramModel m = Read(reader, c.lines);
        EXPECT_EQ(nodes(m), c.nodes) << c.name;
        EXPECT_EQ(Edges(m), c.edges) << c.name;
    }
}

// One row of a kind reader's table test: the lines read, then the shapes, texts and edges
// expected; the reader must give the kind and a left-to-right direction and report nothing.
struct TKindCase {
    const char* name;
    std::initializer_list<const char*> lines;
    QStringList shapes;
    QStringList texts;
    QStringList edges;
    std::vector<int32_t> unread = {}; // the lines reported as not understood
};

inline void ExpectKindCases(TDiagramReader reader, std::initializer_list<TKindCase> cases,
                            TKVTDiagramKind kind) {
    for (const TKindCase& c : cases) {
        const TVLRDiagramModel m = Read(reader, c.lines);
        EXPECT_EQ(m.Kind(), kind) << c.name;
        EXPECT_EQ(m.Direction(), fdLeftRight) << c.name;
        EXPECT_EQ(Shapes(m), c.shapes) << c.name;
        EXPECT_EQ(Texts(m), c.texts) << c.name;
        EXPECT_EQ(Edges(m), c.edges) << c.name;
        EXPECT_EQ(DiagnosticLines(m), c.unread) << c.name;
    }
}

// ---- Fixture files ----------------------------------------------------------------------

struct TFixture {
    QString Path;
    QString Text;
};

// A fixture file of core/tests/data/<area>/, read as UTF-8; a file that does not open fails
// the test.
inline TFixture ReadFixture(const char* area, const char* name) {
    TFixture fixture;
    fixture.Path = S(VELLORA_TEST_DATA "/") + S(area) + u'/' + S(name);
    QFile file(fixture.Path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fixture.Path.toStdString();
    fixture.Text = QString::fromUtf8(file.readAll());
    return fixture;
}

// ---- Robustness -------------------------------------------------------------------------

// What every model keeps, whatever text it was read from: each node has an ID of its own, not
// empty and found at its position, a side of -1, 0 or 1 and a known shape; every edge names
// both ends, every participant has an ID. The text is shown when a check fails.
inline void ExpectSoundModel(const TVLRDiagramModel& m, const QString& text) {
    QSet<QString> ids;
    for (qsizetype i = 0; i < m.Nodes().size(); ++i) {
        const TKVTDiagNode& n = m.Nodes()[i];
        ASSERT_FALSE(n.ID.isEmpty()) << text.toStdString();
        ASSERT_FALSE(ids.contains(n.ID)) << text.toStdString();
        ids.insert(n.ID);
        ASSERT_EQ(m.NodeIndexOf(n.ID), i) << text.toStdString();
        ASSERT_TRUE(n.Side >= -1 && n.Side <= 1) << text.toStdString();
        ASSERT_LE(static_cast<int>(n.Shape), static_cast<int>(ftEnd)) << text.toStdString();
    }
    for (const TKVTDiagEdge& e : m.Edges())
        ASSERT_TRUE(!e.FromID.isEmpty() && !e.ToID.isEmpty()) << text.toStdString();
    for (const TKVTSeqParticipant& p : m.Participants())
        ASSERT_FALSE(p.ID.isEmpty()) << text.toStdString();
}

// Hands `rounds` texts to `read`, each joined from up to `maxPieces` pieces picked at random.
// The seed is fixed, so that a failure repeats; the first fatal failure ends the run.
template <std::size_t N, class TRead>
void ReadRandomPieceTexts(const char* const (&pieces)[N], std::uint32_t seed, int maxPieces,
                          int rounds, TRead read) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pieceCount(0, maxPieces);
    std::uniform_int_distribution<std::size_t> pick(0, N - 1);
    for (int round = 0; round < rounds; ++round) {
        QString text;
        const int n = pieceCount(rng);
        for (int i = 0; i < n; ++i)
            text += S(pieces[pick(rng)]);
        read(text);
        if (testing::Test::HasFatalFailure()) return;
    }
}

// The same with texts of up to `maxLength` random characters: ASCII, and in every
// `anyUnitEvery`-th round any UTF-16 code unit, lone surrogates and NUL included.
template <class TRead>
void ReadRandomCharacterTexts(std::uint32_t seed, int maxLength, int rounds, int anyUnitEvery,
                              TRead read) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> length(0, maxLength);
    std::uniform_int_distribution<int> ascii(0, 127);
    std::uniform_int_distribution<int> anyUnit(0, 0xFFFF);
    for (int round = 0; round < rounds; ++round) {
        QString text;
        const int n = length(rng);
        for (int i = 0; i < n; ++i)
            text += QChar(char16_t(round % anyUnitEvery == 0 ? anyUnit(rng) : ascii(rng)));
        read(text);
        if (testing::Test::HasFatalFailure()) return;
    }
}

} // namespace kvt
