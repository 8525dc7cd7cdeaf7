// Each QML type and file of the preview, symbol view and picker loads without a warning.

#include "fmx/tests/common/QmlTesting.h"

namespace kvt::test {
namespace {

TEST(PreviewSmokeTest, EveryTypeAndFileLoadsWithoutWarnings) {
    const char* bodies[] = {
        "VelloraPreview { width: 200; height: 100; viewType: 1; margin: 8; backColor: \"gray\" }",
        ("VelloraSymbolView { width: 200; height: 100; gap: 6; symbolWidth: 60; symbolHeight: 50;"
         " frameColor: \"gray\"; showHintOnMove: false }"),
        "PreviewWindowModel {}",
        "SymbolPickerModel {}",
        "PreviewWindow {}",
        "SelSymbolDialog {}",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        TQmlEngine engine;
        std::unique_ptr<QObject> root;
        EXPECT_TRUE(QmlSmoke(engine,
                             QStringLiteral("import QtQuick\nimport Vellora\n") +
                                 QString::fromLatin1(body) + u'\n',
                             root));
    }
}

} // namespace
} // namespace kvt::test
