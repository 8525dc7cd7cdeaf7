// Saving where the file changed on disk since the window read or saved it: two designer
// windows on one file, and a file another program wrote meanwhile. The window asks before it
// replaces such a change (overwrite, save under another name, or cancel) and notices the change
// when it is next used. Also the other file roads' words: a long file name in a question, a
// recent file that is gone, a save that fails.

#include "examples/tests/WindowSession.h"

#include <QDir>
#include <QMenu>
#include <QStatusBar>
#include <QWidget>
#include <functional>
#include <memory>

namespace kvt::test {
namespace {

class SaveConflictTest : public TWindowSession<> {
protected:
    SaveConflictTest() : TWindowSession("save-conflict-test") {}

    static QByteArray Bytes(const QString& aFile) {
        QFile f(aFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static bool Write(const QString& aFile, const QByteArray& aBytes) {
        QFile f(aFile);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(aBytes) == aBytes.size();
    }
    // A change of the document of aWindow that its file keeps: a rectangle at aX.
    static void Change(TMainWindow& aWindow, int64_t aX = 10000) {
        aWindow.Document().AddBaseRectangle(aX, 10000, 20000, 10000);
    }
    QStringList Questions() const { return services.Log.filter(QStringLiteral("Confirmation ")); }
};

TEST_F(SaveConflictTest, ASaveAsksBeforeItReplacesAChangeMadeOnDisk) {
    const QString changedText = QStringLiteral(
        "Confirmation \"labels.json\" was changed on disk since this window read or saved it. "
        "Overwrite it with this document? Yes overwrites it, No saves this document under "
        "another name, Cancel saves nothing.");
    struct TCase {
        const char* Name;
        bool OtherWindow; // else another program writes the file
        TMsgButton Answer;
    };
    const TCase cases[] = {
        {"another window, Cancel", true, mbCancel},
        {"another window, overwrite", true, mbYes},
        {"another program, Cancel", false, mbCancel},
        {"another program, another name", false, mbNo},
    };
    ASSERT_NO_FATAL_FAILURE(CopySample());
    const QString file = File(QStringLiteral("labels.json"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QFile::copy(kSamples + QStringLiteral("/labels.json"), file));
        ASSERT_TRUE(w->OpenFile(file));
        // Unchanged on disk: saved without a question.
        services.Log.clear();
        Trigger("actSave");
        EXPECT_TRUE(Questions().isEmpty()) << services.Log.join(u'\n').toStdString();

        // The user turns to another window (of this program or another one) that writes the
        // file, then back to the first one.
        if (c.OtherWindow) {
            auto w2 = std::make_unique<TMainWindow>();
            w2->show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w2.get()));
            ASSERT_TRUE(w2->OpenFile(file));
            Change(*w2);
            w2->Action(QStringLiteral("actSave"))->trigger();
            w2->Document().MarkSaved();
            w2->close();
        } else {
            QWidget program;
            program.show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&program));
            ASSERT_TRUE(Write(file, Bytes(file).replace("\"Version\"", "\"Version\" ")));
        }
        const QByteArray theirs = Bytes(file);
        // The window notices the change when it is next used.
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return w->statusBar()->currentMessage().contains(
                QStringLiteral("was changed on disk by another window or program"));
        }));

        Change(*w, 30000);
        services.Log.clear();
        services.Answers = {c.Answer};
        const QString other = File(QStringLiteral("other.json"));
        services.Files = {other};
        Trigger("actSave");
        ASSERT_EQ(Questions(), QStringList{changedText}) << services.Log.join(u'\n').toStdString();
        switch (c.Answer) {
        case mbYes:
            EXPECT_NE(Bytes(file), theirs);
            EXPECT_FALSE(w->isWindowModified());
            break;
        case mbNo:
            EXPECT_EQ(Bytes(file), theirs);
            EXPECT_EQ(w->FileName(), other);
            EXPECT_FALSE(Bytes(other).isEmpty());
            break;
        default:
            EXPECT_EQ(Bytes(file), theirs);
            EXPECT_EQ(w->FileName(), file);
            break;
        }
        // Once the window's save took the file, the next save asks nothing.
        if (c.Answer == mbYes) {
            services.Log.clear();
            Trigger("actSave");
            EXPECT_TRUE(Questions().isEmpty()) << services.Log.join(u'\n').toStdString();
        }
        w->Document().MarkSaved();
    }
}

// A file that another program deletes or moves away while the window is open: the window says
// so and that a save writes it again, and Save does that without a question. A file written
// anew there after it went is a change, which a save asks about.
TEST_F(SaveConflictTest, AFileGoneFromDiskIsToldAsGoneAndSaveWritesItAgain) {
    const QString goneText = QStringLiteral(
        "\"labels.json\" was deleted or moved away on disk by another window or program. Saving "
        "this document will write it there again.");
    const QString changedText = QStringLiteral(
        "\"labels.json\" was changed on disk by another window or program. Saving this document "
        "will ask before it overwrites that change.");
    struct TCase {
        const char* Name;
        std::function<bool(const QString&)> Act; // what the other program does to the file
        QString Told;
        bool Asks;
    };
    const TCase cases[] = {
        {"deleted", [](const QString& f) { return QFile::remove(f); }, goneText, false},
        {"moved away",
         [](const QString& f) { return QFile::rename(f, f + QStringLiteral(".moved")); }, goneText,
         false},
        {"deleted and written anew",
         [](const QString& f) { return QFile::remove(f) && Write(f, QByteArrayLiteral("{}")); },
         changedText, true},
    };
    ASSERT_NO_FATAL_FAILURE(CopySample());
    const QString file = File(QStringLiteral("labels.json"));
    const QByteArray sample = Bytes(file);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(file);
        QFile::remove(file + QStringLiteral(".moved"));
        ASSERT_TRUE(Write(file, sample));
        ASSERT_TRUE(w->OpenFile(file));
        {
            QWidget program;
            program.show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&program));
            ASSERT_TRUE(c.Act(file));
        }
        const QByteArray theirs = Bytes(file);
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->statusBar()->currentMessage() == c.Told; }))
            << w->statusBar()->currentMessage().toStdString();

        Change(*w, 30000);
        services.Log.clear();
        services.Answers = {mbCancel};
        Trigger("actSave");
        if (c.Asks) {
            EXPECT_EQ(Questions().size(), 1) << services.Log.join(u'\n').toStdString();
            EXPECT_EQ(Bytes(file), theirs);
            EXPECT_TRUE(w->isWindowModified());
        } else {
            EXPECT_TRUE(Questions().isEmpty()) << services.Log.join(u'\n').toStdString();
            // Written where it was, the window's own again: the next save asks nothing either.
            EXPECT_TRUE(Bytes(file).contains("\"Version\"")) << Bytes(file).left(200).data();
            EXPECT_FALSE(w->isWindowModified());
            services.Log.clear();
            Trigger("actSave");
            EXPECT_TRUE(Questions().isEmpty()) << services.Log.join(u'\n').toStdString();
        }
        w->Document().MarkSaved();
    }
}

TEST_F(SaveConflictTest, FileRoadsSayWhatHappenedInFewWords) {
    ASSERT_NO_FATAL_FAILURE(CopySample());
    {
        SCOPED_TRACE("a long file name in the question before the document goes");
        const QString name = QString(120, u'a') + QStringLiteral("-middle-") +
                             QString(117, u'z') + QStringLiteral(".json");
        ASSERT_EQ(name.size(), 250);
        const QString file = File(name);
        ASSERT_TRUE(QFile::copy(File(QStringLiteral("labels.json")), file));
        ASSERT_TRUE(w->OpenFile(file));
        Change(*w);
        services.Log.clear();
        services.Answers = {mbCancel};
        Trigger("actNewLabels");
        ASSERT_EQ(Questions().size(), 1) << services.Log.join(u'\n').toStdString();
        const QString question = Questions().constFirst();
        // Its start and its end, shortened in the middle.
        EXPECT_LT(question.size(), 120) << question.toStdString();
        EXPECT_TRUE(question.contains(QStringLiteral("Save the changes to aaaa")))
            << question.toStdString();
        EXPECT_TRUE(question.contains(QStringLiteral("zzzz.json?"))) << question.toStdString();
        w->Document().MarkSaved();
    }
    {
        SCOPED_TRACE("a recent file that is gone");
        const QString gone = File(QStringLiteral("gone.json"));
        ASSERT_TRUE(QFile::copy(File(QStringLiteral("labels.json")), gone));
        ASSERT_TRUE(w->OpenFile(gone));
        ASSERT_TRUE(QFile::remove(gone));
        QMenu* recent = w->Action(QStringLiteral("menuRecent"))->menu();
        emit recent->aboutToShow();
        QAction* entry = nullptr;
        for (QAction* a : recent->actions())
            if (QDir::fromNativeSeparators(a->text()) == gone) entry = a;
        ASSERT_NE(entry, nullptr);
        services.Log.clear();
        entry->trigger();
        EXPECT_EQ(services.Log.filter(QStringLiteral("Error ")).size(), 1)
            << services.Log.join(u'\n').toStdString();
        emit recent->aboutToShow();
        QStringList listed;
        for (QAction* a : recent->actions())
            listed << QDir::fromNativeSeparators(a->text());
        EXPECT_FALSE(listed.contains(gone)) << listed.join(u'\n').toStdString();
        EXPECT_FALSE(listed.isEmpty());
    }
    {
        SCOPED_TRACE("a save that fails names the file once");
        const QString nowhere = File(QStringLiteral("no-such-folder/labels.json"));
        services.Log.clear();
        services.Files = {nowhere};
        Trigger("actSaveAs");
        const QStringList errors = services.Log.filter(QStringLiteral("Error "));
        ASSERT_EQ(errors.size(), 1) << services.Log.join(u'\n').toStdString();
        EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Error Cannot save ") +
                                         QDir::toNativeSeparators(nowhere) + QStringLiteral(": ")))
            << errors[0].toStdString();
        EXPECT_EQ(errors[0].count(QStringLiteral("no-such-folder")), 1) << errors[0].toStdString();
    }
}

} // namespace
} // namespace kvt::test
