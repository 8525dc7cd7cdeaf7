#pragma once

// The editors of the document holder in Designer, as its task menu (Designer has no public way
// to add property editors): a folder picker for each folder property, a file picker for the
// language file, the JSON data dialog, the paper list and the data-settings dialog. Each writes
// through the form window's cursor (undo, modified mark), or straight to the holder when it is
// on no form window; Cancel writes nothing. No action is the preferred one: a double click does
// Designer's default.

#include <QDialog>
#include <QList>
#include <QObject>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionFactory>

class QAction;
class QListWidget;
class QExtensionManager;

namespace kvt {

class TVelloraVCLHolder;

class TVLRHolderTaskMenu : public QObject, public QDesignerTaskMenuExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerTaskMenuExtension)
public:
    TVLRHolderTaskMenu(TVelloraVCLHolder* aHolder, QObject* aParent);

    QAction* preferredEditAction() const override { return nullptr; }
    QList<QAction*> taskActions() const override { return fActions; }

    void ChooseFolder(const char* aProperty);
    void ChooseLanguageFile();
    void EditJsonData();
    void ChoosePaper();
    void EditDataSettings();

private:
    void Write(const char* aProperty, const QVariant& aValue);

    TVelloraVCLHolder* fHolder;
    QList<QAction*> fActions;
};

class TVLRHolderTaskMenuFactory : public QExtensionFactory {
    Q_OBJECT
public:
    explicit TVLRHolderTaskMenuFactory(QExtensionManager* aParent);

protected:
    QObject* createExtension(QObject* aObject, const QString& aIid,
                             QObject* aParent) const override;
};

// Registers the factory with the form editor's extension manager.
void RegisterHolderTaskMenu(QExtensionManager* aManager);

// The paper names of the table, sorted without regard to case, one to choose.
class TVLRPaperListDialog : public QDialog {
    Q_OBJECT
public:
    explicit TVLRPaperListDialog(const QString& aCurrent, QWidget* aParent = nullptr);
    QString Paper() const;

    QListWidget* List = nullptr;
};

} // namespace kvt
