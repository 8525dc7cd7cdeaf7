#include "fmx/dialogs/AnswersQuick.h"

#include "core/document/merge/DataFields.h"
#include "draw/document/Shared.h"
#include "fmx/dialogs/QuickDialogHost.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace kvt {

TTextAnswerQuick::TTextAnswerQuick(QString aCaption, QString aPrompt, QString aText,
                                   QObject* aParent)
    : QObject(aParent), fCaption(std::move(aCaption)), fPrompt(std::move(aPrompt)),
      fText(std::move(aText)) {}

void TTextAnswerQuick::setText(const QString& aText) {
    if (aText == fText) return;
    fText = aText;
    emit textChanged();
}

TSelListTextQuick::TSelListTextQuick(TVLRShared& aDocument, const TKVValList& aList,
                                     QObject* aParent)
    : QObject(aParent) {
    fModel.Ini(&aDocument, aList, aDocument.OnGetListValues);
}

void TSelListTextQuick::select(int aIndex) {
    if (aIndex < 0 || aIndex >= fModel.Items.size() || aIndex == fModel.Selected) return;
    fModel.Selected = aIndex;
    emit selectedChanged();
}

TSelAnswerQuick::TSelAnswerQuick(const TKVAskField& aField, QObject* aParent)
    : QObject(aParent), fQuestion(aField.Question()) {
    fModel.Ini(aField);
    const QDateTime at = DateTimeToQDateTime(fModel.DateTime);
    fDate = at.date().isValid() ? at.date() : QDate(1899, 12, 30);
    fTime = QTime(at.time().hour(), at.time().minute(), at.time().second());
}

QVariantList TSelAnswerQuick::dateTime() const {
    return {fDate.year(), fDate.month(), fDate.day(), fTime.hour(), fTime.minute(), fTime.second()};
}

void TSelAnswerQuick::setValue(double aValue) {
    if (std::isfinite(aValue)) {
        aValue = std::clamp(aValue, fModel.MinValue, fModel.MaxValue);
        if (fModel.Type == atInteger) aValue = TSelAnswerModel::GetInteger(aValue);
        fModel.Value = aValue;
    }
    // Shown back in either case: the field reads what is kept.
    emit valueChanged();
}

void TSelAnswerQuick::setDateTimePart(int aPart, int aValue) {
    int year = fDate.year(), month = fDate.month(), day = fDate.day();
    int hms[3] = {fTime.hour(), fTime.minute(), fTime.second()};
    switch (aPart) {
    case 0: year = std::clamp(aValue, 1, 9999); break;
    case 1: month = std::clamp(aValue, 1, 12); break;
    case 2: day = std::max(aValue, 1); break;
    case 3: hms[0] = std::clamp(aValue, 0, 23); break;
    case 4: hms[1] = std::clamp(aValue, 0, 59); break;
    case 5: hms[2] = std::clamp(aValue, 0, 59); break;
    default: break;
    }
    // A day past the month's end is the month's last day.
    day = std::min(day, QDate(year, month, 1).daysInMonth());
    fDate = QDate(year, month, day);
    fTime = QTime(hms[0], hms[1], hms[2]);
    emit valueChanged();
}

TVLRAnswer TSelAnswerQuick::Answer() const {
    TVLRAnswer answer;
    switch (fModel.Type) {
    case atInteger: answer.Int = TSelAnswerModel::GetInteger(fModel.Value); break;
    case atNumber: answer.Number = fModel.Value; break;
    case atDateTime: answer.DateTime = EncodeDateTime(fDate, fTime); break;
    default: break;
    }
    return answer;
}

namespace {

struct TNameFilter {
    QString Caption;
    QStringList Patterns;
};

// The filter's pairs of caption and patterns; the patterns a caption names itself give way
// to the ones that follow it.
QList<TNameFilter> ParseFilter(const QString& aFilter) {
    static const QRegularExpression ownPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = aFilter.split(QLatin1Char('|'));
    QList<TNameFilter> filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString caption = parts.at(i);
        caption.remove(ownPatterns);
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters.append({caption.trimmed(), patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts)});
    }
    return filters;
}

QString Shown(const TNameFilter& aFilter) {
    return aFilter.Caption + QStringLiteral(" (") + aFilter.Patterns.join(QLatin1Char(' ')) +
           QLatin1Char(')');
}

} // namespace

TPictureFileQuick::TPictureFileQuick(const QString& aFolder, const QString& aFilter,
                                     QObject* aParent)
    : QObject(aParent) {
    for (const TNameFilter& f : ParseFilter(aFilter))
        fFilters.append({f.Caption, f.Patterns});
    Enter(!aFolder.isEmpty() && QFileInfo(aFolder).isDir() ? aFolder : QDir::currentPath());
}

QStringList TPictureFileQuick::nameFilters() const {
    QStringList shown;
    for (const TFilter& f : fFilters)
        shown << Shown({f.Caption, f.Patterns});
    return shown;
}

void TPictureFileQuick::Enter(const QString& aFolder) {
    const QDir dir(aFolder);
    fFolder = QDir::cleanPath(dir.absolutePath());
    fEntries.clear();
    const auto line = [](const QString& aName, bool aFolder) {
        return QVariantMap{{QStringLiteral("name"), aName}, {QStringLiteral("isFolder"), aFolder}};
    };
    if (!dir.isRoot()) fEntries << line(QStringLiteral(".."), true);
    const QDir::SortFlags order = QDir::Name | QDir::IgnoreCase;
    for (const QString& name : dir.entryList(QDir::AllDirs | QDir::NoDotAndDotDot, order))
        fEntries << line(name, true);
    const QStringList patterns =
        fFilters.isEmpty() ? QStringList{QStringLiteral("*")} : fFilters.at(fFilterIndex).Patterns;
    for (const QString& name : dir.entryList(patterns, QDir::Files, order))
        fEntries << line(name, false);
    emit folderChanged();
}

void TPictureFileQuick::setFileName(const QString& aName) {
    if (aName == fFileName) return;
    fFileName = aName;
    emit fileNameChanged();
}

void TPictureFileQuick::setFilter(int aIndex) {
    if (aIndex < 0 || aIndex >= fFilters.size()) return;
    fFilterIndex = aIndex;
    Enter(fFolder);
}

void TPictureFileQuick::activate(int aIndex) {
    if (aIndex < 0 || aIndex >= fEntries.size()) return;
    const QVariantMap line = fEntries.at(aIndex).toMap();
    const QString name = line.value(QStringLiteral("name")).toString();
    if (line.value(QStringLiteral("isFolder")).toBool())
        Enter(QDir(fFolder).filePath(name));
    else
        setFileName(name);
}

bool TPictureFileQuick::accept() {
    if (fFileName.trimmed().isEmpty()) return false;
    const QFileInfo info(QDir(fFolder), fFileName.trimmed());
    if (info.isDir()) {
        Enter(info.absoluteFilePath());
        setFileName(QString());
        return false;
    }
    if (!info.isFile()) return false;
    fFile = QDir::cleanPath(info.absoluteFilePath());
    return true;
}

QStringList FileNameFilters(const QString& aFilter) {
    QStringList shown;
    for (const TNameFilter& f : ParseFilter(aFilter))
        shown << Shown(f);
    return shown;
}

std::optional<QString> QuickInputBox(QQmlEngine& aEngine, const QString& aCaption,
                                     const QString& aPrompt, const QString& aDefault) {
    TTextAnswerQuick model(aCaption, aPrompt, aDefault);
    TQuickDialogHost host(aEngine, QStringLiteral("InputBoxDialog"), &model);
    if (!host.Exec(nullptr)) return std::nullopt;
    return model.text();
}

std::optional<QString> QuickListValue(QQmlEngine& aEngine, TVLRShared& aDocument,
                                      const TKVValList& aList) {
    TSelListTextQuick model(aDocument, aList);
    TQuickDialogHost host(aEngine, QStringLiteral("SelListTextDialog"), &model);
    if (!host.Exec(&aDocument)) return std::nullopt;
    return model.Text();
}

std::optional<TVLRAnswer> QuickAnswer(QQmlEngine& aEngine, const TKVAskField& aField) {
    if (aField.AskType() == atText) return std::nullopt;
    TSelAnswerQuick model(aField);
    TQuickDialogHost host(aEngine, QStringLiteral("SelAnswerDialog"), &model);
    if (!host.Exec(nullptr)) return std::nullopt;
    return model.Answer();
}

std::optional<QString> QuickPictureFile(QQmlEngine& aEngine, const QString& aFolder,
                                        const QString& aFilter) {
    TPictureFileQuick model(aFolder, aFilter);
    TQuickDialogHost host(aEngine, QStringLiteral("PictureFileDialog"), &model);
    if (!host.Exec(nullptr) || model.File().isEmpty()) return std::nullopt;
    return model.File();
}

void QuickMessage(QQmlEngine& aEngine, const QString& aText) {
    TQuickDialogHost host(aEngine, QStringLiteral("VelloraMessageBox"), nullptr,
                          {{QStringLiteral("text"), aText}});
    host.Exec(nullptr);
}

} // namespace kvt
