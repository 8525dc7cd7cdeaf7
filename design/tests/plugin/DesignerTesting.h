#pragma once

// What the Designer plugin's tests share: a form editor of their own with its extension
// manager (as Designer gives the plugin), where the plugin's files are and where screenshots go.

#include <QDir>
#include <QString>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QExtensionManager>

namespace kvt::test {

class TTestFormEditor : public QDesignerFormEditorInterface {
public:
    TTestFormEditor() { setExtensionManager(new QExtensionManager(this)); }
};

// The plugin folder: the build tree's, unless the environment names an installed one.
inline QString DesignerPluginDir() {
    const QString installed = qEnvironmentVariable("VELLORA_DESIGNER_PLUGIN_DIR");
    return installed.isEmpty() ? QStringLiteral(VELLORA_DESIGNER_PLUGIN_DIR) : installed;
}

// Where the headers an includeFile names are: the source tree, unless the environment names
// an installed include folder.
inline QString IncludeRoot() {
    const QString installed = qEnvironmentVariable("VELLORA_INCLUDE_ROOT");
    return installed.isEmpty() ? QStringLiteral(VELLORA_SOURCE_DIR) : installed;
}

inline QString ScreenshotPath(const QString& aName) {
    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
    return QStringLiteral(VELLORA_SCREENSHOTS "/") + aName;
}

} // namespace kvt::test
