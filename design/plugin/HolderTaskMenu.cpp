#include "design/plugin/HolderTaskMenu.h"

#include "core/foundation/Papers.h"
#include "vcl/component/VelloraVCLHolder.h"
#include "vcl/dialogs/DataSettings.h"
#include "vcl/dialogs/DialogServices.h"
#include "vcl/dialogs/JsonData.h"
#include "vcl/document/VelloraVCL.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QListWidget>
#include <QVBoxLayout>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QExtensionManager>
#include <algorithm>

namespace kvt {

TVLRHolderTaskMenu::TVLRHolderTaskMenu(TVelloraVCLHolder* aHolder, QObject* aParent)
    : QObject(aParent), fHolder(aHolder) {
    const auto add = [this](const QString& aText, auto aSlot) {
        auto* action = new QAction(aText, this);
        connect(action, &QAction::triggered, this, aSlot);
        fActions << action;
    };
    for (const char* folder : {"ImageFolder", "OpenImgFolder", "LibraryFolder"})
        add(QStringLiteral("Choose folder… (%1)").arg(QLatin1String(folder)),
            [this, folder] { ChooseFolder(folder); });
    add(QStringLiteral("Choose language file…"), [this] { ChooseLanguageFile(); });
    add(QStringLiteral("Edit JSON data…"), [this] { EditJsonData(); });
    add(QStringLiteral("Paper size…"), [this] { ChoosePaper(); });
    add(QStringLiteral("Data settings…"), [this] { EditDataSettings(); });
}

void TVLRHolderTaskMenu::Write(const char* aProperty, const QVariant& aValue) {
    if (QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(fHolder))
        form->cursor()->setWidgetProperty(fHolder, QLatin1String(aProperty), aValue);
    else
        fHolder->setProperty(aProperty, aValue);
}

void TVLRHolderTaskMenu::ChooseFolder(const char* aProperty) {
    QFileDialog dialog(fHolder->window(),
                       QStringLiteral("Choose folder (%1)").arg(QLatin1String(aProperty)));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    const QString current = fHolder->property(aProperty).toString();
    if (!current.isEmpty()) dialog.setDirectory(current);
    if (DialogServices().Exec(dialog, nullptr) != QDialog::Accepted) return;
    const QStringList chosen = dialog.selectedFiles();
    if (!chosen.isEmpty()) Write(aProperty, chosen.first());
}

void TVLRHolderTaskMenu::ChooseLanguageFile() {
    QFileDialog dialog(fHolder->window(), QStringLiteral("Choose language file"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        {QStringLiteral("Language files (*.ini)"), QStringLiteral("All files (*)")});
    const QString current = fHolder->LanguageFileName();
    if (!current.isEmpty()) {
        dialog.setDirectory(QFileInfo(current).absolutePath());
        dialog.selectFile(current);
    }
    if (DialogServices().Exec(dialog, nullptr) != QDialog::Accepted) return;
    const QStringList chosen = dialog.selectedFiles();
    if (!chosen.isEmpty()) Write("LanguageFileName", chosen.first());
}

void TVLRHolderTaskMenu::EditJsonData() {
    TfJsonData dialog(fHolder->window());
    dialog.IniDialog(fHolder->DataJson());
    if (DialogServices().Exec(dialog, nullptr) != QDialog::Accepted) return;
    Write("DataJson", dialog.GetJson());
}

void TVLRHolderTaskMenu::ChoosePaper() {
    TVLRPaperListDialog dialog(fHolder->PaperName(), fHolder->window());
    if (DialogServices().Exec(dialog, nullptr) != QDialog::Accepted) return;
    const QString paper = dialog.Paper();
    if (!paper.isEmpty()) Write("PaperName", paper);
}

void TVLRHolderTaskMenu::EditDataSettings() {
    // The candidates in Designer are the tables of the document's own JSON data: the
    // application's datasets exist only at run time.
    TVelloraVCL& doc = *fHolder->document();
    TVLRDataSettingsDialog dialog(fHolder->window());
    dialog.IniDialog(*doc.Data()->Datasets(), JsonDataCandidates(fHolder->DataJson()));
    if (DialogServices().Exec(dialog, nullptr) != QDialog::Accepted) return;
    if (!dialog.Model().Changed()) return;
    const std::unique_ptr<TVLRDatasets> result = dialog.Model().Result();
    Write("DataBindings", WriteDataBindings(*result, [this](const TDataSet* aDataset) {
              return fHolder->DatasetName(aDataset);
          }));
}

TVLRHolderTaskMenuFactory::TVLRHolderTaskMenuFactory(QExtensionManager* aParent)
    : QExtensionFactory(aParent) {}

QObject* TVLRHolderTaskMenuFactory::createExtension(QObject* aObject, const QString& aIid,
                                                    QObject* aParent) const {
    if (aIid != QLatin1String(Q_TYPEID(QDesignerTaskMenuExtension))) return nullptr;
    auto* holder = qobject_cast<TVelloraVCLHolder*>(aObject);
    return holder ? new TVLRHolderTaskMenu(holder, aParent) : nullptr;
}

void RegisterHolderTaskMenu(QExtensionManager* aManager) {
    aManager->registerExtensions(new TVLRHolderTaskMenuFactory(aManager),
                                 Q_TYPEID(QDesignerTaskMenuExtension));
}

TVLRPaperListDialog::TVLRPaperListDialog(const QString& aCurrent, QWidget* aParent)
    : QDialog(aParent) {
    setWindowTitle(QStringLiteral("Paper size"));
    List = new QListWidget(this);
    QStringList names = PaperNames();
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    List->addItems(names);
    for (int i = 0; i < List->count(); ++i)
        if (List->item(i)->text().compare(aCurrent, Qt::CaseInsensitive) == 0)
            List->setCurrentRow(i);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(List, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(List);
    layout->addWidget(buttons);
    resize(260, 420);
}

QString TVLRPaperListDialog::Paper() const {
    const QListWidgetItem* item = List->currentItem();
    return item ? item->text() : QString();
}

} // namespace kvt
