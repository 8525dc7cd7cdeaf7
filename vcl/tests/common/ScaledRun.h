#pragma once

// Runs one test of this program again in a process of its own at a screen scale factor
// (QT_SCALE_FACTOR), which Qt reads only when the application object is made. The child runs
// the named test whole: the shard of the parent's run is not passed on, or the child would run
// another shard's share of a one-test filter, which is nothing.

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace kvt::testing {

// True in the child, where the test does its work; in the parent it runs the child, checks
// that the one test passed there and answers false.
inline bool InScaledRun(const char* aTest, const char* aFactor = "2") {
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String(aFactor)) return true;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QLatin1String(aFactor));
    for (const char* shard : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        env.remove(QLatin1String(shard));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + QLatin1String(aTest)});
    EXPECT_TRUE(child.waitForFinished(60000));
    const QByteArray out = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
    return false;
}

} // namespace kvt::testing
