#include "vcl/dialogs/SelSymbol.h"

#include "core/document/face/Document.h"
#include "core/document/items/LibSymbol.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Units.h"
#include "vcl/controls/ViewLibrary.h"
#include "vcl/dialogs/FormDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace kvt {

TfSelSymbol::TfSelSymbol(QWidget* aParent) : QDialog(aParent) {
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* outer = new QHBoxLayout(this);
    auto* grid = new QGridLayout();
    tvCategory = new QTreeWidget(this);
    tvCategory->setObjectName(QStringLiteral("tvCategory"));
    tvCategory->setHeaderHidden(true);
    labName = new QLabel(this);
    labName->setObjectName(QStringLiteral("labName"));
    labName->setAlignment(Qt::AlignCenter);
    labName->setWordWrap(true);
    labUnits = new QLabel(this);
    labUnits->setObjectName(QStringLiteral("labUnits"));
    labUnits->setAlignment(Qt::AlignCenter);
    labNote = new QLabel(this);
    labNote->setObjectName(QStringLiteral("labNote"));
    labNote->setWordWrap(true);
    butOK = new QPushButton(this);
    butOK->setObjectName(QStringLiteral("butOK"));
    butOK->setDefault(true);
    butCancel = new QPushButton(this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    grid->addWidget(tvCategory, 0, 0, 1, 2);
    grid->addWidget(labName, 1, 0);
    grid->addWidget(labUnits, 1, 1);
    grid->addWidget(labNote, 2, 0, 1, 2);
    grid->addWidget(butOK, 3, 0);
    grid->addWidget(butCancel, 3, 1);
    grid->setRowStretch(0, 1);
    outer->addLayout(grid);

    KVTViewLibrary = new TVLRViewLibrary(this);
    KVTViewLibrary->setObjectName(QStringLiteral("KVTViewLibrary"));
    KVTViewLibrary->viewport()->setCursor(Qt::PointingHandCursor);
    KVTViewLibrary->SetColor(QColor(0xD8, 0xD8, 0xD8));
    KVTViewLibrary->SetSymbolWidth(120);
    KVTViewLibrary->SetSymbolHeight(100);
    KVTViewLibrary->OnChangePos = [this](QObject* s, const QString& n, const QString& t,
                                         TKVTUnits u) { KVTViewLibraryChangePos(s, n, t, u); };
    outer->addWidget(KVTViewLibrary, 1);
    outer->setStretch(0, 0);
    tvCategory->setFixedWidth(200);

    connect(butOK, &QPushButton::clicked, this, &TfSelSymbol::butOKClick);
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(tvCategory, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* aNode) { tvCategoryChange(aNode); });
    setFixedSize(820, 520);
}

TfSelSymbol::~TfSelSymbol() = default;

QTreeWidgetItem* TfSelSymbol::Item(int32_t aNode) const {
    return aNode >= 0 && aNode < static_cast<int32_t>(fItems.size()) ? fItems[size_t(aNode)]
                                                                     : nullptr;
}

void TfSelSymbol::Ini(TVLRBaseLabel* aDocument, const QString& aPath, const QString& aCategory) {
    setWindowTitle(QStringLiteral("    ") + TVLRMsg::GetDialogsValue(QStringLiteral("SymbolLib")));
    butOK->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Ok")));
    butCancel->setText(TVLRMsg::GetDialogsValue(QStringLiteral("Cancel")));
    fIndex = -2;
    fDocument = aDocument;
    KVTViewLibrary->SetVellora(aDocument);
    // The view counts its columns from its size when it loads: give it its place now, before
    // the window is shown.
    layout()->activate();

    const QDir dir(aPath);
    if (aPath.isEmpty() || !dir.exists() || !QFileInfo(aPath).isReadable()) {
        fReading = false;
        FormDialogs(fDocument).ErrorMessage(QStringLiteral("Incorrect path or search mask"));
        return;
    }
    std::vector<TCategoryFile> files;
    const QFileInfoList entries =
        dir.entryInfoList({QStringLiteral("*.lyp")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        const QString file = entry.absoluteFilePath();
        const QString categories = KVTViewLibrary->GetCatList(file);
        bool accept = true;
        if (aDocument && aDocument->OnReadSymEvent)
            aDocument->OnReadSymEvent(aDocument, file, accept);
        if (accept) files.push_back({file, categories});
    }

    fReading = true;
    const bool docSymbols = aDocument && aDocument->GetSymbolCount() > 0;
    fTree = BuildCategoryTree(std::move(files), docSymbols,
                              TVLRMsg::GetDialogsValue(QStringLiteral("CurDrawing")), aCategory);
    tvCategory->setUpdatesEnabled(false);
    tvCategory->clear();
    fItems.clear();
    for (size_t i = 0; i < fTree.Nodes.size(); ++i) {
        const TCategoryNode& n = fTree.Nodes[i];
        QTreeWidgetItem* item = n.Parent < 0 ? new QTreeWidgetItem(tvCategory)
                                             : new QTreeWidgetItem(fItems[size_t(n.Parent)]);
        item->setText(0, n.Text);
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        fItems.push_back(item);
    }
    tvCategory->expandAll();
    tvCategory->setUpdatesEnabled(true);
    fReading = false;
    if (QTreeWidgetItem* chosen = Item(fTree.Select)) {
        tvCategory->setCurrentItem(chosen);
        tvCategoryChange(chosen); // when it was current already, no change notice came
    }
}

void TfSelSymbol::tvCategoryChange(QTreeWidgetItem* aNode) {
    if (fReading || aNode == nullptr) return;
    const int32_t index = aNode->data(0, Qt::UserRole).toInt();
    if (index < 0 || index >= static_cast<int32_t>(fTree.Nodes.size())) return;
    const TCategoryNode& n = fTree.Nodes[size_t(index)];
    if (n.Serial == fIndex) return;
    fIndex = n.Serial;
    ++fLoads;
    if (n.File >= 0) {
        lastFile = fTree.Files[size_t(n.File)].FileName;
        fLastCat = n.Text;
        KVTViewLibrary->LoadSymbols(lastFile, CategoryPath(fTree, index));
    } else {
        KVTViewLibrary->LoadSymbols(TVLRMsg::GetDialogsValue(QStringLiteral("CurDrawing")),
                                    QStringLiteral("*"));
    }
}

std::unique_ptr<TVLRBaseLibSymbol> TfSelSymbol::GetSelection() const {
    return KVTViewLibrary->GetSelection();
}

void TfSelSymbol::butOKClick() {
    done(KVTViewLibrary->IdSelection() >= 1 ? QDialog::Accepted : QDialog::Rejected);
}

void TfSelSymbol::KVTViewLibraryChangePos(QObject*, const QString& aName, const QString& aNote,
                                          TKVTUnits aUnits) {
    if (aName.isEmpty()) {
        labName->clear();
        labUnits->clear();
        labNote->clear();
        return;
    }
    labName->setText(aName);
    labUnits->setText(SymUnit(aUnits, false));
    labNote->setText(aNote);
}

} // namespace kvt
