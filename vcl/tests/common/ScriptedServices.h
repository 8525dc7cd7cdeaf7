#pragma once

// Dialog services that answer from a script and log what they were asked, in order, so that a
// test drives a dialog's opener without a user. Exec runs the prepared form through OnExec,
// which may edit the real form's controls with Qt Test and answers the form's result; the
// document's modal-edit guard is held meanwhile, as the platform's services hold it.

#include "core/document/Document.h"
#include "core/document/LibSymbol.h"
#include "vcl/dialogs/DialogServices.h"

#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

namespace kvt::test {

class TScriptedServices : public IDialogServices {
public:
    std::optional<QColor> PickColor(const QColor& aInitial, QWidget*) override {
        Log << QStringLiteral("Color ") + aInitial.name();
        return Color;
    }
    std::optional<QString> OpenPicture(const QString& aFolder, const QString&, QWidget*) override {
        Log << QStringLiteral("Picture ") + aFolder;
        return Picture;
    }
    std::optional<QString> OpenFile(const QString& aCaption, const QString& aFolder,
                                    const QString& aFilter, QWidget*) override {
        Log << QStringLiteral("Open ") + aCaption + QStringLiteral(" / ") + aFolder +
                   QStringLiteral(" / ") + aFilter;
        return Take(Files);
    }
    std::optional<QString> SaveFile(const QString& aCaption, const QString& aFolder,
                                    const QString& aFilter, const QString& aSuffix,
                                    QWidget*) override {
        Log << QStringLiteral("Save ") + aCaption + QStringLiteral(" / ") + aFolder +
                   QStringLiteral(" / ") + aFilter + QStringLiteral(" / ") + aSuffix;
        return Take(Files);
    }
    std::optional<QString> ChoosePrinter(const QString& aCurrent, QWidget*) override {
        Log << QStringLiteral("Printer ") + aCurrent;
        return Printer;
    }
    QString InputBox(const QString& aCaption, const QString& aPrompt, const QString& aDefault,
                     QWidget*) override {
        Log << QStringLiteral("Input ") + aCaption + QStringLiteral(" / ") + aPrompt;
        return Inputs.isEmpty() ? aDefault : Inputs.takeFirst();
    }
    // Cancelled when no input is left.
    std::optional<QString> InputQuery(const QString& aCaption, const QString& aPrompt,
                                      const QString&, QWidget*) override {
        Log << QStringLiteral("Query ") + aCaption + QStringLiteral(" / ") + aPrompt;
        if (Inputs.isEmpty()) return std::nullopt;
        return Inputs.takeFirst();
    }
    void MessageBox(const QString& aText, QWidget*) override {
        Log << QStringLiteral("Message ") + aText;
    }
    TMsgButton Message(TMsgKind aKind, const QString& aText, unsigned aButtons, QWidget*) override {
        static const char* const kKinds[] = {"Information", "Warning", "Error", "Confirmation"};
        Log << QStringLiteral("%1 %2").arg(QLatin1String(kKinds[int(aKind)]), aText);
        LastButtons = aButtons;
        if (Answers.empty()) return (aButtons & mbOK) ? mbOK : mbCancel;
        const TMsgButton answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    QStringList FontFamilies(const TVLRBaseLabel*) override {
        Log << QStringLiteral("Fonts");
        return Fonts;
    }
    void Beep() override { Log << QStringLiteral("Beep"); }
    int Exec(QDialog& aDialog, TVLRBaseLabel* aDocument) override {
        Log << QStringLiteral("Exec ") + aDialog.metaObject()->className();
        const TModalEditGuard hold(aDocument);
        return OnExec ? OnExec(aDialog) : int(QDialog::Rejected);
    }
    bool SelectMap(TVLRBaseLabel& aDocument, int32_t aWidth, int32_t aHeight, bool* aAssignScale,
                   QWidget*) override {
        Log << QStringLiteral("Map %1x%2%3")
                   .arg(aWidth)
                   .arg(aHeight)
                   .arg(aAssignScale != nullptr ? QStringLiteral(" layer") : QString());
        if (OnMap) OnMap(aDocument);
        if (aAssignScale != nullptr) *aAssignScale = MapAssignScale;
        return MapOk;
    }
    std::optional<std::unique_ptr<TVLRBaseLibSymbol>> PickSymbol(TVLRBaseLabel& aDocument,
                                                                 const QString& aFolder,
                                                                 QString& aCategory,
                                                                 QWidget*) override {
        Log << QStringLiteral("Symbol ") + aFolder + QStringLiteral(" / ") + aCategory;
        if (!OnPickSymbol) return std::nullopt;
        return OnPickSymbol(aDocument, aCategory);
    }

    QStringList Log;
    std::optional<QColor> Color;
    std::optional<QString> Picture;
    // Answers of OpenFile and SaveFile in turn (none left: cancelled).
    QStringList Files;
    std::optional<QString> Printer;
    QStringList Inputs;
    // Answers of Message in turn (none left: OK where offered, else Cancel).
    std::deque<TMsgButton> Answers;
    // The buttons the last Message offered.
    unsigned LastButtons = 0;
    QStringList Fonts;
    std::function<int(QDialog&)> OnExec;
    std::function<void(TVLRBaseLabel&)> OnMap;
    bool MapOk = false;
    // The assign-scale box's state a layer's map dialog hands back.
    bool MapAssignScale = false;
    // Answers the picker: nothing is Cancel; may change the category.
    std::function<std::optional<std::unique_ptr<TVLRBaseLibSymbol>>(TVLRBaseLabel&, QString&)>
        OnPickSymbol;

private:
    static std::optional<QString> Take(QStringList& aQueue) {
        if (aQueue.isEmpty()) return std::nullopt;
        return aQueue.takeFirst();
    }
};

} // namespace kvt::test
