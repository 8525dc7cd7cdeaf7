#pragma once

// Dialog services that answer from a script and log what they were asked, in order, so that a
// test drives a dialog's opener without a user. The document's colour dialog and map form run
// through Exec, which answers them from Color and MapOk. Exec runs the prepared form through
// OnExec, which may edit the real form's controls with Qt Test and answers the form's result; the
// document's modal-edit guard is held meanwhile, as the platform's services hold it.

#include "core/document/face/Document.h"
#include "core/document/items/LibSymbol.h"
#include "draw/document/Shared.h"
#include "vcl/dialogs/DialogServices.h"
#include "vcl/dialogs/DocumentDialogsVCL.h"
#include "vcl/dialogs/SelMap.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

namespace kvt::test {

class TScriptedServices : public IDialogServices {
public:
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
    // The colour dialog answers from Color, the map form from MapOk (unless RunMapForm); every
    // other form through OnExec.
    int Exec(QDialog& aDialog, TVLRBaseLabel* aDocument) override {
        const TModalEditGuard hold(aDocument);
        if (auto* colors = qobject_cast<QColorDialog*>(&aDialog)) {
            Log << QStringLiteral("Color ") + colors->currentColor().name();
            if (!Color) return QDialog::Rejected;
            colors->setCurrentColor(*Color);
            return QDialog::Accepted;
        }
        if (auto* map = qobject_cast<TfSelMap*>(&aDialog)) {
            Log << QStringLiteral("Map %1x%2%3")
                       .arg(map->AskedSize().width())
                       .arg(map->AskedSize().height())
                       .arg(map->Model().AssignScaleVisible ? QStringLiteral(" layer") : QString());
            if (!RunMapForm) {
                if (OnMap && aDocument != nullptr) OnMap(*aDocument);
                map->ckAsignScale->setChecked(MapAssignScale);
                return MapOk ? QDialog::Accepted : QDialog::Rejected;
            }
        }
        Log << QStringLiteral("Exec ") + aDialog.metaObject()->className();
        return OnExec ? OnExec(aDialog) : int(QDialog::Rejected);
    }

    QStringList Log;
    // The colour dialog's answer (nothing: Cancel).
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
    // The map form runs through OnExec as every other form does (logged as its map first).
    bool RunMapForm = false;
    // The assign-scale box's state a layer's map dialog hands back.
    bool MapAssignScale = false;
    // Answers the symbol picker of TScriptedPicker: nothing is Cancel; may change the category.
    std::function<std::optional<std::unique_ptr<TVLRBaseLibSymbol>>(TVLRBaseLabel&, QString&)>
        OnPickSymbol;

private:
    static std::optional<QString> Take(QStringList& aQueue) {
        if (aQueue.isEmpty()) return std::nullopt;
        return aQueue.takeFirst();
    }
};

// The Widgets document dialogs with a symbol picker that answers from aServices' OnPickSymbol
// and logs in aServices' log, for a document to install.
class TScriptedPicker : public TVLRDocumentDialogsVCL {
public:
    TScriptedPicker(TVLRBaseLabel* aDocument, TScriptedServices& aServices)
        : TVLRDocumentDialogsVCL(aDocument), fServices(aServices) {}
    std::optional<std::unique_ptr<TVLRBaseLibSymbol>> PickSymbol(TVLRShared& aDocument,
                                                                 QString& aCategory) override {
        fServices.Log << QStringLiteral("Symbol ") + aDocument.LibraryFolder() +
                             QStringLiteral(" / ") + aCategory;
        if (!fServices.OnPickSymbol) return std::nullopt;
        return fServices.OnPickSymbol(aDocument, aCategory);
    }

private:
    TScriptedServices& fServices;
};

} // namespace kvt::test
