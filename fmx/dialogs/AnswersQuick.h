#pragma once

// The small dialogs that ask one thing: a text (an input box), the text of a value list, the
// answer to a number, integer or date question, and a picture file. Each state object holds
// what the view shows and clamps what it is given; the Quick* functions run the dialogs in an
// engine and hand back the answer, or nothing when cancelled.

#include "draw/document/DocumentDialogs.h"
#include "draw/dialogs/SelAnswerModel.h"
#include "draw/dialogs/SelListTextModel.h"

#include <QDate>
#include <QObject>
#include <QStringList>
#include <QTime>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQmlEngine;

namespace kvt {

class TVLRShared;
class TKVAskField;
class TKVValList;

// An input box: caption, prompt and the text typed.
class TTextAnswerQuick : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString caption READ caption CONSTANT)
    Q_PROPERTY(QString prompt READ prompt CONSTANT)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    TTextAnswerQuick(QString aCaption, QString aPrompt, QString aText, QObject* aParent = nullptr);

    QString caption() const { return fCaption; }
    QString prompt() const { return fPrompt; }
    QString text() const { return fText; }
    void setText(const QString& aText);

signals:
    void textChanged();

private:
    QString fCaption;
    QString fPrompt;
    QString fText;
};

// One text of a value list, as the list offers it (or the application's handler instead).
class TSelListTextQuick : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QStringList items READ items CONSTANT)
    Q_PROPERTY(int selected READ selected NOTIFY selectedChanged)

public:
    TSelListTextQuick(TVLRShared& aDocument, const TKVValList& aList, QObject* aParent = nullptr);

    QString title() const { return fModel.Title; }
    QStringList items() const { return fModel.Items; }
    int selected() const { return fModel.Selected; }
    // The chosen text; empty when the list offers none.
    QString Text() const { return fModel.Items.value(fModel.Selected); }

    Q_INVOKABLE void select(int aIndex);

signals:
    void selectedChanged();

private:
    TSelListTextModel fModel;
};

// The answer to a question of a number, integer or date-time type: the number field in the
// question's range and decimals, or a date and a time of day.
class TSelAnswerQuick : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString question READ question CONSTANT)
    Q_PROPERTY(bool numberVisible READ numberVisible CONSTANT)
    Q_PROPERTY(bool pickersVisible READ pickersVisible CONSTANT)
    Q_PROPERTY(int decimals READ decimals CONSTANT)
    Q_PROPERTY(double minValue READ minValue CONSTANT)
    Q_PROPERTY(double maxValue READ maxValue CONSTANT)
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    // Year, month, day, hour, minute, second of the date-time answer.
    Q_PROPERTY(QVariantList dateTime READ dateTime NOTIFY valueChanged)

public:
    explicit TSelAnswerQuick(const TKVAskField& aField, QObject* aParent = nullptr);

    QString question() const { return fQuestion; }
    bool numberVisible() const { return fModel.NumberVisible; }
    bool pickersVisible() const { return fModel.PickersVisible; }
    int decimals() const { return fModel.Digits; }
    double minValue() const { return fModel.MinValue; }
    double maxValue() const { return fModel.MaxValue; }
    double value() const { return fModel.Value; }
    QVariantList dateTime() const;

    // The number, kept in the range and, for an integer question, truncated.
    Q_INVOKABLE void setValue(double aValue);
    // One part of the date-time answer (0 year ... 5 second), kept to a valid date and time.
    Q_INVOKABLE void setDateTimePart(int aPart, int aValue);

    // The answer in the field of the question's type.
    TVLRAnswer Answer() const;

signals:
    void valueChanged();

private:
    QString fQuestion;
    TSelAnswerModel fModel;
    QDate fDate;
    QTime fTime;
};

// A picture file chosen in a folder listing: the folders, then the files the chosen name
// filter shows; a folder is entered, a file is taken by its name.
class TPictureFileQuick : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT)
    Q_PROPERTY(int filterIndex READ filterIndex NOTIFY folderChanged)
    Q_PROPERTY(QString folder READ folder NOTIFY folderChanged)
    // One map per line: name, and isFolder ("..", the parent, first when there is one).
    Q_PROPERTY(QVariantList entries READ entries NOTIFY folderChanged)
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY fileNameChanged)

public:
    // Opens on aFolder, or on the working folder when it does not exist.
    TPictureFileQuick(const QString& aFolder, const QString& aFilter, QObject* aParent = nullptr);

    QStringList nameFilters() const;
    int filterIndex() const { return fFilterIndex; }
    QString folder() const { return fFolder; }
    QVariantList entries() const { return fEntries; }
    QString fileName() const { return fFileName; }
    void setFileName(const QString& aName);
    // The file taken by accept; empty before.
    QString File() const { return fFile; }

    Q_INVOKABLE void setFilter(int aIndex);
    // Line aIndex: a folder is entered, a file's name is taken.
    Q_INVOKABLE void activate(int aIndex);
    // True when the name (relative to the folder or absolute) is an existing file, which is
    // then taken; a folder's name enters it instead.
    Q_INVOKABLE bool accept();

signals:
    void folderChanged();
    void fileNameChanged();

private:
    void Enter(const QString& aFolder);

    struct TFilter {
        QString Caption;
        QStringList Patterns;
    };
    QList<TFilter> fFilters;
    int fFilterIndex = 0;
    QString fFolder;
    QVariantList fEntries;
    QString fFileName;
    QString fFile;
};

// "Caption|*.a;*.b|Caption|*.c" as name filters "Caption (*.a *.b)", "Caption (*.c)"; patterns a
// caption names itself give way to the ones that follow it.
QStringList FileNameFilters(const QString& aFilter);

// The input box on aDefault: the text entered, or nothing when cancelled.
std::optional<QString> QuickInputBox(QQmlEngine& aEngine, const QString& aCaption,
                                     const QString& aPrompt, const QString& aDefault);
std::optional<QString> QuickListValue(QQmlEngine& aEngine, TVLRShared& aDocument,
                                      const TKVValList& aList);
// Text questions are asked with the input box: nothing for them here.
std::optional<TVLRAnswer> QuickAnswer(QQmlEngine& aEngine, const TKVAskField& aField);
std::optional<QString> QuickPictureFile(QQmlEngine& aEngine, const QString& aFolder,
                                        const QString& aFilter);
// A message with OK.
void QuickMessage(QQmlEngine& aEngine, const QString& aText);

} // namespace kvt
