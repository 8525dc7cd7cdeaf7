#include "fmx/dialogs/AnswersQuick.h"

#include "core/document/DataFields.h"
#include "draw/document/Shared.h"
#include "fmx/dialogs/QuickDialogHost.h"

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

TListValueQuick::TListValueQuick(TVLRShared& aDocument, const TKVValList& aList, QObject* aParent)
    : QObject(aParent) {
    fModel.Ini(&aDocument, aList, aDocument.OnGetListValues);
}

void TListValueQuick::select(int aIndex) {
    if (aIndex < 0 || aIndex >= fModel.Items.size() || aIndex == fModel.Selected) return;
    fModel.Selected = aIndex;
    emit selectedChanged();
}

TAnswerQuick::TAnswerQuick(const TKVAskField& aField, QObject* aParent)
    : QObject(aParent), fQuestion(aField.Question()) {
    fModel.Ini(aField);
    const QDateTime at = DateTimeToQDateTime(fModel.DateTime);
    fDate = at.date().isValid() ? at.date() : QDate(1899, 12, 30);
    fTime = QTime(at.time().hour(), at.time().minute(), at.time().second());
}

QVariantList TAnswerQuick::dateTime() const {
    return {fDate.year(), fDate.month(), fDate.day(), fTime.hour(), fTime.minute(), fTime.second()};
}

void TAnswerQuick::setValue(double aValue) {
    if (std::isfinite(aValue)) {
        aValue = std::clamp(aValue, fModel.MinValue, fModel.MaxValue);
        if (fModel.Type == atInteger) aValue = TAnswerModel::GetInteger(aValue);
        fModel.Value = aValue;
    }
    // Shown back in either case: the field reads what is kept.
    emit valueChanged();
}

void TAnswerQuick::setDateTimePart(int aPart, int aValue) {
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

TVLRAnswer TAnswerQuick::Answer() const {
    TVLRAnswer answer;
    switch (fModel.Type) {
    case atInteger: answer.Int = TAnswerModel::GetInteger(fModel.Value); break;
    case atNumber: answer.Number = fModel.Value; break;
    case atDateTime: answer.DateTime = EncodeDateTime(fDate, fTime); break;
    default: break;
    }
    return answer;
}

TPictureFileQuick::TPictureFileQuick(const QString& aFolder, const QString& aFilter,
                                     QObject* aParent)
    : QObject(aParent), fNameFilters(FileNameFilters(aFilter)) {
    if (!aFolder.isEmpty()) fFolder = QUrl::fromLocalFile(aFolder);
}

void TPictureFileQuick::choose(const QUrl& aFile) {
    fFile = aFile.isLocalFile() ? aFile.toLocalFile() : aFile.toString();
}

QStringList FileNameFilters(const QString& aFilter) {
    static const QRegularExpression ownPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = aFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString caption = parts.at(i);
        caption.remove(ownPatterns);
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << caption.trimmed() + QStringLiteral(" (") + patterns.simplified() +
                       QLatin1Char(')');
    }
    return filters;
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
    TListValueQuick model(aDocument, aList);
    TQuickDialogHost host(aEngine, QStringLiteral("ListValueDialog"), &model);
    if (!host.Exec(&aDocument)) return std::nullopt;
    return model.Text();
}

std::optional<TVLRAnswer> QuickAnswer(QQmlEngine& aEngine, const TKVAskField& aField) {
    if (aField.AskType() == atText) return std::nullopt;
    TAnswerQuick model(aField);
    TQuickDialogHost host(aEngine, QStringLiteral("AnswerDialog"), &model);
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
