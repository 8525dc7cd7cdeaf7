// Lines that would make a reader's pattern backtrack badly: a labelled link whose label runs
// into thousands of blanks and never meets its arrow, other readers' fields padded with long
// runs of blanks, and thousands of flowchart statements on one ";"-separated line. Each must
// be read in time linear in its length.
#include "core/diagrams/DiagramImport.h"

#include <benchmark/benchmark.h>

namespace {

QString Blanks(int64_t count) {
    return QString(static_cast<qsizetype>(count), u' ');
}

void ParseOnce(benchmark::State& state, const QString& text) {
    for (auto _ : state) {
        const auto model = kvt::KVTParseDiagram(text, kvt::dgAuto);
        benchmark::DoNotOptimize(model.get());
    }
    state.SetBytesProcessed(state.iterations() * text.size() * int64_t(sizeof(QChar)));
}

// A labelled link opened with "--", "-." or "==" and never closed: "A -- <blanks>x".
void BM_UnclosedLinkLabel(benchmark::State& state) {
    static const char* const openings[] = {"--", "-.", "=="};
    const QString text = QStringLiteral("graph TD\nA ") +
                         QString::fromLatin1(openings[state.range(0)]) + Blanks(state.range(1)) +
                         u'x';
    ParseOnce(state, text);
}
BENCHMARK(BM_UnclosedLinkLabel)
    ->ArgsProduct({{0, 1, 2}, {2000, 4000, 16000}})
    ->Unit(benchmark::kMillisecond);

// The same run of blanks inside the fields of other readers' statements.
void BM_PaddedStatements(benchmark::State& state) {
    const QString pad = Blanks(state.range(1));
    QString text;
    switch (state.range(0)) {
    case 0:
        text = QStringLiteral("C4Context\nPerson(") + pad + u'x' + pad + u',' + pad +
               QStringLiteral("x\nRel(") + pad + u'a' + pad + u',' + pad + u'b' + pad + u',' + pad;
        break;
    case 1:
        text = QStringLiteral("sequenceDiagram\nA->") + pad + u'+' + pad + QStringLiteral("!:");
        break;
    case 2: text = QStringLiteral("graph") + pad + u'x'; break;
    case 3:
        text = QStringLiteral("@startuml\nif (a) then") + pad + QStringLiteral("x\nstate S") + pad +
               QStringLiteral("y\n@enduml");
        break;
    default:
        text = QStringLiteral("@startuml\nnwdiag {\nnetwork n {\nh") + pad +
               QStringLiteral("x\n}\n}\n@enduml");
        break;
    }
    ParseOnce(state, text);
}
BENCHMARK(BM_PaddedStatements)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {4000, 16000}})
    ->Unit(benchmark::kMillisecond);

// "graph TD;" followed by "A-->B;" many times on one line.
void BM_StatementsOnOneLine(benchmark::State& state) {
    QString text = QStringLiteral("graph TD;");
    for (int64_t i = 0; i < state.range(0); ++i)
        text += QStringLiteral("A-->B;");
    ParseOnce(state, text);
}
BENCHMARK(BM_StatementsOnOneLine)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
