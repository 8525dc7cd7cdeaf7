#include "fmx/dialogs/SelSymbolQuick.h"

#include "core/foundation/Msg.h"
#include "core/foundation/Units.h"
#include "fmx/controls/ViewLibraryFMX.h"
#include "fmx/dialogs/VelloraMsg.h"
#include "fmx/document/DeletionHoldFMX.h"
#include "fmx/document/VelloraFMX.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QWindow>
#include <algorithm>
#include <exception>

namespace kvt {

TSelSymbolQuick::TSelSymbolQuick(QObject* aParent) : QAbstractItemModel(aParent) {
    Index();
}

void TSelSymbolQuick::ShowError(const QString& aText) {
    if (fDocument && fDocument->Dialogs())
        fDocument->Dialogs()->ErrorMessage(aText);
    else
        qWarning("%s", qPrintable(aText));
}

TSelSymbolQuick::~TSelSymbolQuick() = default;

void TSelSymbolQuick::SetView(TVLRViewLibraryFMX* aView) {
    if (aView == fView) return;
    if (fView) disconnect(fView, nullptr, this, nullptr);
    fView = aView;
    if (fView) {
        connect(fView, &TVLRViewLibraryFMX::changePos, this, &TSelSymbolQuick::ChangePos);
        // A dialog not laid out yet gives its view a size later: the choice loads then.
        const auto sized = [this] {
            if (fLoadPending) Load();
        };
        connect(fView, &QQuickItem::widthChanged, this, sized);
        connect(fView, &QQuickItem::heightChanged, this, sized);
    }
    emit viewChanged();
}

QString TSelSymbolQuick::Caption() {
    return QStringLiteral("    ") + TVLRMsg::GetDialogsValue(QStringLiteral("SymbolLib"));
}

QString TSelSymbolQuick::OkText() {
    return TVelloraMsg::ButtonText(QStringLiteral("OK"));
}

QString TSelSymbolQuick::CancelText() {
    return TVLRMsg::GetDialogsValue(QStringLiteral("Cancel"));
}

void TSelSymbolQuick::ini(TVelloraFMX* aDocument, const QString& aFolder, const QString& aLastCat) {
    fIndex = -2;
    fLoadPending = false;
    fDocument = aDocument;
    if (fView) fView->SetVellora(aDocument);
    beginResetModel();
    fTree = {};
    fCurrent = -1;
    Index();
    endResetModel();
    emit currentNodeChanged();

    const QDir dir(aFolder);
    if (aFolder.isEmpty() || !dir.exists() || !QFileInfo(aFolder).isReadable()) {
        ShowError(QStringLiteral("Incorrect path or search mask"));
        return;
    }
    std::vector<TCategoryFile> files;
    const QFileInfoList entries =
        dir.entryInfoList({QStringLiteral("*.lyp")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        const QString file = entry.absoluteFilePath();
        QString categories;
        try {
            if (fView) categories = fView->CategoryList(file);
        } catch (const std::exception& e) {
            // A library that cannot be read is named and left out; the others are offered.
            ShowError(QStringLiteral("%1: %2").arg(file, QString::fromUtf8(e.what())));
            continue;
        }
        bool accept = true;
        if (aDocument && aDocument->OnReadSymEvent)
            aDocument->OnReadSymEvent(aDocument, file, accept);
        if (accept) files.push_back({file, categories});
    }
    fReading = true;
    const bool docSymbols = aDocument && aDocument->GetSymbolCount() > 0;
    beginResetModel();
    fTree = BuildCategoryTree(std::move(files), docSymbols,
                              TVLRMsg::GetDialogsValue(QStringLiteral("CurDrawing")), aLastCat,
                              TCategoryMerge::TopLevel);
    Index();
    endResetModel();
    fReading = false;
    emit treeChanged();
    if (fTree.Select >= 0) choose(fTree.Select);
}

void TSelSymbolQuick::choose(int aNode) {
    if (fReading || aNode < 0 || aNode >= static_cast<int>(fTree.Nodes.size())) return;
    const TCategoryNode& n = fTree.Nodes[size_t(aNode)];
    if (n.Serial == fIndex) return;
    fIndex = n.Serial;
    fCurrent = aNode;
    ++fLoads;
    if (n.File >= 0) {
        lastFile = fTree.Files[size_t(n.File)].FileName;
        fLastCat = n.Text;
    }
    emit currentNodeChanged();
    Load();
}

void TSelSymbolQuick::Load() {
    if (!fView || fCurrent < 0) return;
    fLoadPending = fView->width() < 1 || fView->height() < 1;
    if (fLoadPending) return;
    const TCategoryNode& n = fTree.Nodes[size_t(fCurrent)];
    // A library that cannot be read leaves the view empty and is named.
    try {
        if (n.File >= 0)
            fView->LoadSymbols(fTree.Files[size_t(n.File)].FileName, CategoryPath(fTree, fCurrent));
        else
            fView->LoadSymbols(TVLRMsg::GetDialogsValue(QStringLiteral("CurDrawing")),
                               QStringLiteral("*"));
    } catch (const std::exception& e) {
        ShowError(n.File >= 0 ? QStringLiteral("%1: %2").arg(fTree.Files[size_t(n.File)].FileName,
                                                             QString::fromUtf8(e.what()))
                              : QString::fromUtf8(e.what()));
    }
}

std::unique_ptr<TVLRBaseLibSymbol> TSelSymbolQuick::Selection() const {
    return fView ? fView->Selection() : nullptr;
}

void TSelSymbolQuick::ChangePos(const QString& aName, const QString& aNote, int aUnits) {
    if (aName.isEmpty()) {
        fName.clear();
        fUnits.clear();
        fNote.clear();
    } else {
        fName = aName;
        fUnits = SymUnit(static_cast<TKVTUnits>(aUnits), false);
        fNote = aNote;
    }
    emit symbolChanged();
}

void TSelSymbolQuick::Index() {
    fChildren.assign(fTree.Nodes.size() + 1, {});
    for (size_t i = 0; i < fTree.Nodes.size(); ++i)
        fChildren[size_t(fTree.Nodes[i].Parent + 1)].push_back(static_cast<int32_t>(i));
}

int32_t TSelSymbolQuick::RowOf(int32_t aNode) const {
    const auto& siblings = fChildren[size_t(fTree.Nodes[size_t(aNode)].Parent + 1)];
    return static_cast<int32_t>(std::find(siblings.begin(), siblings.end(), aNode) -
                                siblings.begin());
}

QModelIndex TSelSymbolQuick::index(int aRow, int aColumn, const QModelIndex& aParent) const {
    const int32_t parent = aParent.isValid() ? static_cast<int32_t>(aParent.internalId()) : -1;
    if (aColumn != 0 || aRow < 0 || parent + 1 >= static_cast<int32_t>(fChildren.size())) return {};
    const auto& children = fChildren[size_t(parent + 1)];
    if (aRow >= static_cast<int>(children.size())) return {};
    return createIndex(aRow, 0, static_cast<quintptr>(children[size_t(aRow)]));
}

QModelIndex TSelSymbolQuick::parent(const QModelIndex& aChild) const {
    if (!aChild.isValid()) return {};
    const int32_t parent = fTree.Nodes[size_t(aChild.internalId())].Parent;
    if (parent < 0) return {};
    return createIndex(RowOf(parent), 0, static_cast<quintptr>(parent));
}

int TSelSymbolQuick::rowCount(const QModelIndex& aParent) const {
    const int32_t node = aParent.isValid() ? static_cast<int32_t>(aParent.internalId()) : -1;
    if (aParent.isValid() && aParent.column() != 0) return 0;
    return node + 1 < static_cast<int32_t>(fChildren.size())
               ? static_cast<int>(fChildren[size_t(node + 1)].size())
               : 0;
}

int TSelSymbolQuick::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant TSelSymbolQuick::data(const QModelIndex& aIndex, int aRole) const {
    if (!aIndex.isValid()) return {};
    const auto node = static_cast<int32_t>(aIndex.internalId());
    if (aRole == Qt::DisplayRole) return fTree.Nodes[size_t(node)].Text;
    if (aRole == NodeRole) return node;
    return {};
}

QHash<int, QByteArray> TSelSymbolQuick::roleNames() const {
    return {{Qt::DisplayRole, "display"}, {NodeRole, "node"}};
}

QObject* CreateSymbolPickerFMX(QQmlEngine& aEngine) {
    QQmlComponent component(&aEngine);
    component.setData("import Vellora\nSelSymbolDialog {}\n", QUrl());
    QObject* window = component.create();
    if (window == nullptr) qWarning("%s", qPrintable(component.errorString()));
    return window;
}

std::unique_ptr<TVLRBaseLibSymbol> SelectSymbolFMX(TVelloraFMX& aDocument, QString& aLastCat) {
    // A document asked to go meanwhile closes the picker and goes once its caller is done. The
    // hold begins before the window is made: every window shown since is this call's to close.
    const TDeletionHold keep(&aDocument);
    // The window is freed from the event loop, and the engine it was made in after it.
    std::unique_ptr<QQmlEngine, TReleaseLater> own;
    QQmlEngine* engine = qmlEngine(&aDocument);
    if (engine == nullptr) {
        own.reset(new QQmlEngine);
        engine = own.get();
    }
    std::unique_ptr<QObject, TReleaseLater> root(CreateSymbolPickerFMX(*engine));
    auto* window = qobject_cast<QWindow*>(root.get());
    auto* picker =
        root ? qobject_cast<TSelSymbolQuick*>(root->property("picker").value<QObject*>()) : nullptr;
    if (window == nullptr || picker == nullptr) return nullptr;
    QEventLoop loop;
    QObject::connect(window, &QWindow::visibleChanged, &loop, [&loop](bool aVisible) {
        if (!aVisible) loop.quit();
    });
    QObject::connect(&aDocument, &QObject::destroyed, &loop, &QEventLoop::quit);
    // Shown first: the symbol view counts its columns from its size.
    ShowDialogWindow(*window);
    picker->ini(&aDocument, aDocument.LibraryFolder(), aLastCat);
    if (window->isVisible()) loop.exec();
    if (keep.DeletionHeld() || !root->property("accepted").toBool()) return nullptr;
    aLastCat = picker->LastCat();
    return picker->Selection();
}

} // namespace kvt
