#pragma once

// The platform dialogs the inspector and its dialogs ask: colour, open picture, input box and
// message box, and the showing of a modal form. One process-wide instance, replaceable, so
// tests answer in place of a user.

#include <QColor>
#include <QString>
#include <optional>

class QDialog;
class QWidget;

namespace kvt {

class TVLRBaseLabel;

class IDialogServices {
public:
    virtual ~IDialogServices() = default;

    // The chosen colour, or nothing when cancelled.
    virtual std::optional<QColor> PickColor(const QColor& aInitial, QWidget* aParent) = 0;
    // The chosen picture file with its path, or nothing when cancelled.
    virtual std::optional<QString> OpenPicture(const QString& aFolder, QWidget* aParent) = 0;
    // The text entered; the default when cancelled.
    virtual QString InputBox(const QString& aCaption, const QString& aPrompt,
                             const QString& aDefault, QWidget* aParent) = 0;
    virtual void MessageBox(const QString& aText, QWidget* aParent) = 0;
    // Shows a prepared form modally; the form's result.
    virtual int ExecModal(QDialog& aDialog) = 0;
    // The map dialog composing the selected image item's picture; true on OK.
    virtual bool SelectMap(TVLRBaseLabel& aDocument, QWidget* aParent) = 0;
};

// The platform's dialogs.
class TDialogServices : public IDialogServices {
public:
    std::optional<QColor> PickColor(const QColor& aInitial, QWidget* aParent) override;
    std::optional<QString> OpenPicture(const QString& aFolder, QWidget* aParent) override;
    QString InputBox(const QString& aCaption, const QString& aPrompt, const QString& aDefault,
                     QWidget* aParent) override;
    void MessageBox(const QString& aText, QWidget* aParent) override;
    int ExecModal(QDialog& aDialog) override;
    // No map dialog yet: cancelled.
    bool SelectMap(TVLRBaseLabel& aDocument, QWidget* aParent) override;
};

// The installed services (the platform's unless replaced).
IDialogServices& DialogServices();
// Installs aServices (nullptr: the platform's again); answers the one replaced.
IDialogServices* SetDialogServices(IDialogServices* aServices);

// Installs services for one scope.
class TDialogServicesScope {
public:
    explicit TDialogServicesScope(IDialogServices& aServices)
        : fSaved(SetDialogServices(&aServices)) {}
    ~TDialogServicesScope() { SetDialogServices(fSaved); }
    TDialogServicesScope(const TDialogServicesScope&) = delete;
    TDialogServicesScope& operator=(const TDialogServicesScope&) = delete;

private:
    IDialogServices* fSaved;
};

} // namespace kvt
