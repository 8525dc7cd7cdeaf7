// The Quick example's save where its file changed on disk since the window read or saved it:
// two windows of the example on one file. The second window's save is kept until its user says
// to overwrite it; the Save button asks first.

#include "examples/quick/DocumentSession.h"
#include "examples/tests/QuickWindow.h"
#include "fmx/document/VelloraFMX.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace kvt::test {
namespace {

QByteArray Bytes(const QString& aFile) {
    QFile f(aFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(QuickSaveTest, ASaveAsksBeforeItReplacesAChangeMadeOnDisk) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("labels.json"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELLORA_SAMPLES "/labels.json"), file));
    TQuickWindow one;
    TQuickWindow two;
    ASSERT_NE(one.doc, nullptr);
    ASSERT_NE(two.doc, nullptr);
    ASSERT_EQ(one.session.open(file), QString());
    ASSERT_EQ(two.session.open(file), QString());
    EXPECT_FALSE(one.session.changedOnDisk());

    two.doc->AddBaseRectangle(10000, 10000, 20000, 10000);
    ASSERT_EQ(two.session.save(), QString());
    const QByteArray theirs = Bytes(file);
    EXPECT_FALSE(two.session.changedOnDisk());
    EXPECT_TRUE(one.session.changedOnDisk());

    // The first window's Save asks; nothing is written meanwhile.
    one.doc->AddBaseRectangle(30000, 10000, 20000, 10000);
    QVariant asked;
    ASSERT_TRUE(QMetaObject::invokeMethod(one.window, "saveOwn", Q_RETURN_ARG(QVariant, asked)));
    EXPECT_FALSE(asked.toBool());
    QObject* question = one.window->findChild<QObject*>(QStringLiteral("changedDialog"));
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->property("visible").toBool());
    EXPECT_TRUE(question->property("text").toString().startsWith(
        QStringLiteral("\"labels.json\" was changed on disk since this window read or saved it.")))
        << question->property("text").toString().toStdString();
    EXPECT_EQ(Bytes(file), theirs);
    // A save without the user's word keeps their change and says why.
    EXPECT_TRUE(one.session.save().startsWith(QStringLiteral("Not saved: ")));
    EXPECT_EQ(Bytes(file), theirs);
    // Overwrite, as the user said: written, and the window's own again.
    EXPECT_EQ(one.session.save(QString(), true), QString());
    EXPECT_NE(Bytes(file), theirs);
    EXPECT_FALSE(one.session.changedOnDisk());
    EXPECT_TRUE(two.session.changedOnDisk());
}

// A file deleted or moved away on disk while the window is open: the window says so and that a
// save writes it again, and its Save button does that without a question.
TEST(QuickSaveTest, AFileGoneFromDiskIsToldAsGoneAndSaveWritesItAgain) {
    const QString goneText = QStringLiteral(
        "\"labels.json\" was deleted or moved away on disk by another window or program. Saving "
        "this document will write it there again.");
    struct TCase {
        const char* Name;
        bool Moved; // else deleted
    };
    for (const TCase c : {TCase{"deleted", false}, TCase{"moved away", true}}) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("labels.json"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELLORA_SAMPLES "/labels.json"), file));
        TQuickWindow one;
        ASSERT_NE(one.doc, nullptr);
        ASSERT_EQ(one.session.open(file), QString());
        ASSERT_TRUE(c.Moved ? QFile::rename(file, file + QStringLiteral(".moved"))
                            : QFile::remove(file));
        EXPECT_EQ(one.session.noticeChange().toStdString(), goneText.toStdString());
        EXPECT_EQ(one.session.noticeChange(), QString()); // told once

        one.doc->AddBaseRectangle(30000, 10000, 20000, 10000);
        QVariant saved;
        ASSERT_TRUE(
            QMetaObject::invokeMethod(one.window, "saveOwn", Q_RETURN_ARG(QVariant, saved)));
        EXPECT_TRUE(saved.toBool());
        QObject* question = one.window->findChild<QObject*>(QStringLiteral("changedDialog"));
        ASSERT_NE(question, nullptr);
        EXPECT_FALSE(question->property("visible").toBool());
        EXPECT_TRUE(Bytes(file).contains("\"Version\"")) << Bytes(file).left(200).data();
        EXPECT_FALSE(one.session.changedOnDisk());
        EXPECT_EQ(one.session.noticeChange(), QString());
    }
}

} // namespace
} // namespace kvt::test
