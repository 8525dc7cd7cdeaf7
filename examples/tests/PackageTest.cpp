// The installed package as another project sees it: the libraries, headers and package files
// installed into a fresh prefix, a consumer configured, built and run against it.

#include "draw/tests/common/DrawTesting.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

const QString kWork = QStringLiteral(VELLORA_PACKAGE_TEST_DIR);

// Runs a program to its end; the assertion carries its output when it fails.
::testing::AssertionResult RunTool(const QString& program, const QStringList& args,
                                   QString* output = nullptr, const QString& folder = {},
                                   const QProcessEnvironment& environment =
                                       QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setProcessEnvironment(environment);
    if (!folder.isEmpty()) p.setWorkingDirectory(folder);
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

// The environment a program gets where there is no display, as README tells.
QProcessEnvironment Offscreen() {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return e;
}

// Builds the consumer program in aSource (which sets no C++ standard of its own) against the
// prefix, runs it offscreen and reads its label: the QR code scans, and the text left of it
// has ink.
void ExpectConsumerLabel(const QString& aSource, const QString& aBuild) {
    ASSERT_TRUE(Configure(aSource, aBuild));
    ASSERT_TRUE(RunTool(QStringLiteral(VELLORA_CMAKE), {QStringLiteral("--build"), aBuild}));
    const QString png = aBuild + QStringLiteral("/label.png");
    QFile::remove(png);
    ASSERT_TRUE(RunTool(aBuild + QStringLiteral("/vellora-consumer"), {png}, nullptr, aBuild,
                        Offscreen()));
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

// The fenced blocks of README.md in the language aLanguage, in their order.
QStringList ReadmeBlocks(const QString& aLanguage) {
    QFile f(QStringLiteral(VELLORA_SOURCE_DIR "/README.md"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(f.readAll());
    const QRegularExpression fence(QStringLiteral("^```%1\\n(.*?)^```$")
                                       .arg(QRegularExpression::escape(aLanguage)),
                                   QRegularExpression::MultilineOption |
                                       QRegularExpression::DotMatchesEverythingOption);
    QStringList blocks;
    for (auto m = fence.globalMatch(text); m.hasNext();)
        blocks << m.next().captured(1);
    return blocks;
}

QString FileText(const QString& aPath) {
    QFile f(aPath);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void WriteText(const QString& aPath, const QString& aText) {
    QFile f(aPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << aPath.toStdString();
    f.write(aText.toUtf8());
}

// The consumer of examples/consumer, which sets no C++ standard, builds against the prefix
// alone and writes its label; its QR code reads back with zxing-cpp.
TEST_F(PackageTest, ConsumerBuildsAndRunsFromTheInstalledTree) {
    ExpectConsumerLabel(QStringLiteral(VELLORA_SOURCE_DIR "/examples/consumer"),
                        kWork + QStringLiteral("/consumer"));
}

// README's embedding program is examples/consumer as it stands, and its two blocks, written
// out as a project of their own, build against the prefix and write a label that scans.
TEST_F(PackageTest, ReadmeProgramIsTheConsumerAndRunsAsWritten) {
    const QStringList cmake = ReadmeBlocks(QStringLiteral("cmake"));
    const QStringList cpp = ReadmeBlocks(QStringLiteral("cpp"));
    ASSERT_EQ(cmake.size(), 1);
    ASSERT_EQ(cpp.size(), 1);
    EXPECT_EQ(cmake[0].toStdString(),
              FileText(QStringLiteral(VELLORA_SOURCE_DIR "/examples/consumer/CMakeLists.txt"))
                  .toStdString());
    EXPECT_EQ(cpp[0].toStdString(),
              FileText(QStringLiteral(VELLORA_SOURCE_DIR "/examples/consumer/main.cpp"))
                  .toStdString());
    const QString source = kWork + QStringLiteral("/readme-program");
    QDir(source).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(source));
    WriteText(source + QStringLiteral("/CMakeLists.txt"), cmake[0]);
    WriteText(source + QStringLiteral("/main.cpp"), cpp[0]);
    ExpectConsumerLabel(source, kWork + QStringLiteral("/readme-program-build"));
}

// Each QML block of README, saved as README says and run by Qt's QML runner from the folder
// that holds it with the installed module: it loads without an error or a warning, and a block
// that ends itself ends with status 0 having written what it says. A window block is ended by a
// second file of the runner's, once every file is loaded.
TEST_F(PackageTest, ReadmeQmlBlocksRunInTheQmlRunner) {
    // An uninstrumented runner cannot load libraries built with the sanitizers.
    if (QStringLiteral(VELLORA_SANITIZER_FLAGS).size() > 0) GTEST_SKIP();
    const QString runner = QStringLiteral("/usr/lib/qt6/bin/qml");
    ASSERT_TRUE(QFile::exists(runner)) << "qml-qt6 is not installed (scripts/test-deps)";
    const QStringList blocks = ReadmeBlocks(QStringLiteral("qml"));
    ASSERT_EQ(blocks.size(), 2);
    for (int i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(blocks[i].toStdString());
        const QString folder = kWork + QStringLiteral("/readme-qml-%1").arg(i);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        WriteText(folder + QStringLiteral("/labels.qml"), blocks[i]);
        WriteText(folder + QStringLiteral("/people.csv"),
                  QStringLiteral("name,city\nAnn,Bern\nBo,Chur\n"));
        QStringList args = {QStringLiteral("-I"), Prefix(QStringLiteral("lib/qml")),
                            QStringLiteral("labels.qml")};
        const bool endsItself = blocks[i].contains(QLatin1String("Qt.exit"));
        if (!endsItself) {
            WriteText(folder + QStringLiteral("/end.qml"),
                      QStringLiteral("import QtQml\nQtObject { Component.onCompleted: "
                                     "Qt.callLater(Qt.quit) }\n"));
            args << QStringLiteral("end.qml");
        }
        QString output;
        EXPECT_TRUE(RunTool(runner, args, &output, folder, Offscreen()));
        static const QRegularExpression trouble(
            QStringLiteral("error|warning|is not a type|not installed|did not load|failed"),
            QRegularExpression::CaseInsensitiveOption);
        EXPECT_FALSE(trouble.match(output).hasMatch()) << output.toStdString();
        if (endsItself) {
            QFile pdf(folder + QStringLiteral("/people.pdf"));
            ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
            EXPECT_TRUE(pdf.read(5) == "%PDF-");
        }
    }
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
