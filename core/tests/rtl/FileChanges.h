#pragma once

// The ways a data file changes under a reader that checked it whole and reads its records
// again: an edit in place of the same length, bytes appended, the file cut short, a copy saved
// over it by renaming, its modification time set. Each is made on a real file.

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace kvt::test {

struct TFileChange {
    const char* Case;
    std::function<void(const QString& aPath)> Apply;
};

// aAt: a byte of the file to overwrite in place with aByte; aAppended: bytes to add at its end.
inline std::vector<TFileChange> FileChanges(qint64 aAt, char aByte, const QByteArray& aAppended) {
    return {
        {"one byte edited in place",
         [=](const QString& aPath) {
             QFile f(aPath);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.seek(aAt));
             ASSERT_EQ(f.write(&aByte, 1), 1);
         }},
        {"bytes appended",
         [=](const QString& aPath) {
             QFile f(aPath);
             ASSERT_TRUE(f.open(QIODevice::Append));
             ASSERT_EQ(f.write(aAppended), aAppended.size());
         }},
        {"cut short",
         [](const QString& aPath) { ASSERT_TRUE(QFile::resize(aPath, QFile(aPath).size() - 2)); }},
        {"the same bytes saved over it by renaming",
         [](const QString& aPath) {
             const QString copy = aPath + QStringLiteral(".new");
             ASSERT_TRUE(QFile::copy(aPath, copy));
             ASSERT_EQ(std::rename(QFile::encodeName(copy).constData(),
                                   QFile::encodeName(aPath).constData()),
                       0);
         }},
        {"its modification time set",
         [](const QString& aPath) {
             QFile f(aPath);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                       QFileDevice::FileModificationTime));
         }},
    };
}

} // namespace kvt::test
