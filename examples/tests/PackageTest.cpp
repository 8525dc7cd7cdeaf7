// The installed package as another project sees it: the libraries, headers and package files
// installed into a fresh prefix, a consumer configured, built and run against it.

#include "draw/tests/common/DrawTesting.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

const QString kWork = QStringLiteral(VELLORA_PACKAGE_TEST_DIR);

// Runs a program to its end; the assertion carries its output when it fails.
::testing::AssertionResult RunTool(const QString& program, const QStringList& args,
                                   QString* output = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return ::testing::AssertionFailure() << program.toStdString() << " cannot be run";
    if (!p.waitForFinished(600000)) {
        p.kill();
        p.waitForFinished();
        return ::testing::AssertionFailure() << program.toStdString() << " did not finish";
    }
    const QString text = QString::fromUtf8(p.readAll());
    if (output) *output = text;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return ::testing::AssertionFailure()
               << program.toStdString() << " " << args.join(u' ').toStdString() << " failed:\n"
               << text.toStdString();
    return ::testing::AssertionSuccess();
}

// A CMake project configured against the installed prefix, in the tools the build used.
::testing::AssertionResult Configure(const QString& source, const QString& build,
                                     QString* output = nullptr) {
    QDir(build).removeRecursively();
    QStringList args = {QStringLiteral("-S"),
                        source,
                        QStringLiteral("-B"),
                        build,
                        QStringLiteral("-G"),
                        QStringLiteral(VELLORA_GENERATOR),
                        QStringLiteral("-DCMAKE_PREFIX_PATH=") + kWork + QStringLiteral("/prefix"),
                        QStringLiteral("-DCMAKE_CXX_COMPILER=" VELLORA_CXX_COMPILER),
                        QStringLiteral("-DCMAKE_BUILD_TYPE=Release")};
    if (QStringLiteral(VELLORA_LAUNCHER).size() > 0)
        args << QStringLiteral("-DCMAKE_CXX_COMPILER_LAUNCHER=" VELLORA_LAUNCHER);
    // Libraries built with the sanitizers link only into programs built with them.
    if (QStringLiteral(VELLORA_SANITIZER_FLAGS).size() > 0)
        args << QStringLiteral("-DCMAKE_CXX_FLAGS=" VELLORA_SANITIZER_FLAGS)
             << QStringLiteral("-DCMAKE_EXE_LINKER_FLAGS=" VELLORA_SANITIZER_FLAGS);
    return RunTool(QStringLiteral(VELLORA_CMAKE), args, output);
}

class PackageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        QDir(kWork + QStringLiteral("/prefix")).removeRecursively();
        installed = RunTool(QStringLiteral(VELLORA_CMAKE),
                            {QStringLiteral("--install"), QStringLiteral(VELLORA_BINARY_DIR),
                             QStringLiteral("--prefix"), kWork + QStringLiteral("/prefix")},
                            &installLog);
    }
    void SetUp() override { ASSERT_TRUE(installed) << installLog.toStdString(); }

    static QString Prefix(const QString& path) { return kWork + QStringLiteral("/prefix/") + path; }

    static inline bool installed = false;
    static inline QString installLog;
};

// Every package's headers keep their include paths; none is a test's, none names a header the
// package does not install, and the package files and libraries are where CMake looks.
TEST_F(PackageTest, InstalledHeadersStandAlone) {
    const QString include = Prefix(QStringLiteral("include/vellora"));
    for (const char* folder :
         {"core/document", "core/rtl", "draw/document", "draw/factory", "vcl/inspector"})
        EXPECT_TRUE(QDir(include + u'/' + QLatin1String(folder)).exists()) << folder;
    for (const char* file :
         {"lib/cmake/Vellora/VelloraConfig.cmake", "lib/cmake/Vellora/VelloraConfigVersion.cmake",
          "lib/libvellora-core.so", "lib/libvellora-draw.so", "lib/libvellora-vcl.so",
          "lib/libvellora-fmx.so", "lib/qml/Vellora/qmldir", "include/vellora/draw/document/Jobs.h",
          "include/vellora/core/rtl/Json.h"})
        EXPECT_TRUE(QFile::exists(Prefix(QLatin1String(file)))) << file;

    static const QRegularExpression quoted(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"),
                                           QRegularExpression::MultilineOption);
    int headers = 0;
    QStringList problems;
    QDirIterator it(include, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(include).relativeFilePath(path);
        ++headers;
        if (relative.contains(QLatin1String("/tests/")) || !relative.endsWith(QLatin1String(".h")))
            problems << relative + QStringLiteral(": not a public header");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << relative.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = quoted.globalMatch(text); m.hasNext();) {
            const QString target = m.next().captured(1);
            if (!QFile::exists(include + u'/' + target))
                problems << relative + QStringLiteral(" includes ") + target;
        }
        if (text.contains(QLatin1String("httplib.h")))
            problems << relative + QStringLiteral(" needs cpp-httplib");
    }
    EXPECT_GT(headers, 150);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

// The consumer of examples/consumer builds against the prefix alone and writes its label;
// its QR code reads back with zxing-cpp.
TEST_F(PackageTest, ConsumerBuildsAndRunsFromTheInstalledTree) {
    const QString build = kWork + QStringLiteral("/consumer");
    ASSERT_TRUE(Configure(QStringLiteral(VELLORA_SOURCE_DIR "/examples/consumer"), build));
    ASSERT_TRUE(RunTool(QStringLiteral(VELLORA_CMAKE), {QStringLiteral("--build"), build}));
    const QString png = build + QStringLiteral("/label.png");
    QFile::remove(png);
    ASSERT_TRUE(RunTool(build + QStringLiteral("/vellora-consumer"), {png}));
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    EXPECT_EQ(ReadImage(image.convertToFormat(QImage::Format_Grayscale8), hints).text(),
              "https://example.org/");
    // The text is drawn left of the code: ink there.
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    int ink = 0;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width() / 2; ++x)
            ink += qGray(grey.pixel(x, y)) < 128;
    EXPECT_GT(ink, 50);
}

// Components: Widgets brings Draw and Core; an unknown one leaves the package not found.
TEST_F(PackageTest, ComponentsBringWhatTheyStandOn) {
    const QString source = kWork + QStringLiteral("/components");
    QDir().mkpath(source);
    QFile list(source + QStringLiteral("/CMakeLists.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    list.write(R"(cmake_minimum_required(VERSION 3.25)
project(Components LANGUAGES CXX)
find_package(Vellora QUIET COMPONENTS Nope)
if(Vellora_FOUND)
  message(FATAL_ERROR "an unknown component was found")
endif()
find_package(Vellora 0.1 REQUIRED COMPONENTS Widgets)
foreach(t Vellora::Core Vellora::Draw Vellora::Widgets Qt6::Widgets Qt6::PrintSupport)
  if(NOT TARGET ${t})
    message(FATAL_ERROR "${t} missing")
  endif()
endforeach()
get_target_property(links Vellora::Widgets INTERFACE_LINK_LIBRARIES)
if(NOT "Vellora::Draw" IN_LIST links OR NOT "Qt6::Widgets" IN_LIST links)
  message(FATAL_ERROR "Vellora::Widgets links ${links}")
endif()
message(STATUS "components ok")
)");
    list.close();
    QString output;
    ASSERT_TRUE(Configure(source, kWork + QStringLiteral("/components-build"), &output));
    EXPECT_TRUE(output.contains(QLatin1String("components ok"))) << output.toStdString();
}

// A Quick program built against the prefix alone links Vellora::Quick and imports the
// installed QML module without a warning.
TEST_F(PackageTest, QuickConsumerImportsTheInstalledModule) {
    const QString source = kWork + QStringLiteral("/quick");
    QDir().mkpath(source);
    QFile list(source + QStringLiteral("/CMakeLists.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    list.write(R"(cmake_minimum_required(VERSION 3.25)
project(QuickConsumer LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
find_package(Vellora REQUIRED COMPONENTS Quick)
add_executable(quick-consumer main.cpp)
target_link_libraries(quick-consumer PRIVATE Vellora::Quick)
target_compile_definitions(quick-consumer PRIVATE QML_DIR="${VELLORA_QML_DIR}")
)");
    list.close();
    QFile main(source + QStringLiteral("/main.cpp"));
    ASSERT_TRUE(main.open(QIODevice::WriteOnly | QIODevice::Truncate));
    main.write(R"(#include "fmx/module/Startup.h"
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <cstdio>
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    kvt::KVTFmxStartup();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(QML_DIR));
    int warnings = 0;
    QObject::connect(&engine, &QQmlEngine::warnings, [&](const QList<QQmlError>& w) {
        warnings += int(w.size());
    });
    QQmlComponent c(&engine);
    c.setData("import QtQuick\nimport Vellora 1.0\nItem {}\n", QUrl());
    QObject* o = c.create();
    if (o == nullptr || warnings > 0) {
        std::fprintf(stderr, "%s\n", qPrintable(c.errorString()));
        return 1;
    }
    std::printf("quick ok\n");
    return 0;
}
)");
    main.close();
    const QString build = kWork + QStringLiteral("/quick-build");
    ASSERT_TRUE(Configure(source, build));
    ASSERT_TRUE(RunTool(QStringLiteral(VELLORA_CMAKE), {QStringLiteral("--build"), build}));
    ASSERT_TRUE(RunTool(build + QStringLiteral("/quick-consumer"), {}));
}

} // namespace
} // namespace kvt::test
