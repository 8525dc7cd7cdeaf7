#include "core/document/face/Document.h"
#include "core/tests/document/TestLabel.h"
#include "draw/tests/common/DrawTesting.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace kvt;
using namespace kvt::test;

namespace {

class LoaderGuard {
public:
    ~LoaderGuard() { KVTSetDiagramLoader(nullptr); }
};

} // namespace

// The drawing package uses the core's one copy of its process-wide state (the diagram-loader
// slot, the UI dispatcher, the DPI): it links the shared core and carries none of its code.
TEST(Package, DrawLinksTheSharedCore) {
    QByteArray symbols;
    ASSERT_TRUE(RunProgram(QStringLiteral("nm"),
                           {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                            QStringLiteral("-C"), QStringLiteral(VELLORA_DRAW_LIBRARY)},
                           symbols));
    // Only the code the library carries as its own counts: templates of the core instantiated
    // here (weak symbols, "W") are merged with any other copy by the dynamic linker.
    QByteArray strong;
    for (const QByteArray& line : symbols.split('\n'))
        if (line.contains(" T ")) strong += line + '\n';
    EXPECT_TRUE(strong.contains("kvt::TVLRCalc::CalcTxtSize"));
    EXPECT_FALSE(strong.contains("kvt::KVTSetDiagramLoader"));
    EXPECT_FALSE(strong.contains("kvt::TVLRBaseLabel::"));
    EXPECT_FALSE(strong.contains("kvt::UiInvoke"));
}

TEST(Package, LoaderSetBesideTheDrawPackageIsTheOneTheDocumentCalls) {
    LoaderGuard guard;
    QString seen;
    KVTSetDiagramLoader([&](TVLRBaseLabel*, const QString& text, TKVTDiagramFormat) {
        seen = text;
        return true;
    });
    TTestLabel doc;
    EXPECT_TRUE(doc.LoadFromDiagramText(QStringLiteral("graph TD; A-->B"), dgAuto));
    EXPECT_EQ(seen, QStringLiteral("graph TD; A-->B"));
}
