#pragma once

// What the Quick symbol picker (SelSymbolDialog.qml) shows and does, as the QML type
// SymbolPickerModel: the category tree over the "*.lyp" files of the library folder and the
// document's own symbols, as a tree model for a TreeView (roles "display" and "node"); the
// chosen category loaded into the dialog's symbol view; the name, units and note of the symbol
// under the pointer; OK only with a chosen symbol.

#include "core/document/items/LibSymbol.h"
#include "draw/dialogs/CategoryTree.h"
#include "fmx/controls/ViewLibraryFMX.h"
#include "fmx/document/VelloraFMX.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <vector>

class QQmlEngine;

namespace kvt {

class TSelSymbolQuick : public QAbstractItemModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(SymbolPickerModel)
    Q_PROPERTY(kvt::TVLRViewLibraryFMX* view READ View WRITE SetView NOTIFY viewChanged)
    Q_PROPERTY(QString caption READ Caption CONSTANT)
    Q_PROPERTY(QString okText READ OkText CONSTANT)
    Q_PROPERTY(QString cancelText READ CancelText CONSTANT)
    Q_PROPERTY(QString symbolName READ SymbolName NOTIFY symbolChanged)
    Q_PROPERTY(QString symbolUnits READ SymbolUnits NOTIFY symbolChanged)
    Q_PROPERTY(QString symbolNote READ SymbolNote NOTIFY symbolChanged)
    Q_PROPERTY(int currentNode READ CurrentNode NOTIFY currentNodeChanged)
    Q_PROPERTY(QString lastCat READ LastCat NOTIFY currentNodeChanged)

public:
    enum TRoles { NodeRole = Qt::UserRole + 1 };

    explicit TSelSymbolQuick(QObject* aParent = nullptr);
    ~TSelSymbolQuick() override;

    TVLRViewLibraryFMX* View() const { return fView; }
    void SetView(TVLRViewLibraryFMX* aView);
    static QString Caption();
    static QString OkText();
    static QString CancelText();
    QString SymbolName() const { return fName; }
    QString SymbolUnits() const { return fUnits; }
    QString SymbolNote() const { return fNote; }
    // The node whose symbols are shown; -1 before the first choice.
    int CurrentNode() const { return fCurrent; }
    // The text of the category node chosen last.
    const QString& LastCat() const { return fLastCat; }
    const QString& LastFile() const { return lastFile; }
    const TCategoryTree& Tree() const { return fTree; }
    // How often a category was loaded into the view.
    int32_t Loads() const { return fLoads; }

    // Builds the tree from the "*.lyp" files directly in aFolder (the document's
    // OnReadSymEvent may refuse a file) and chooses the node of aLastCat when it still exists.
    // A folder that cannot be listed is told through the document's dialogs and leaves the
    // tree empty.
    Q_INVOKABLE void ini(kvt::TVelloraFMX* aDocument, const QString& aFolder,
                         const QString& aLastCat);
    // Loads the symbols of node aNode of Tree(); the node shown already loads nothing.
    Q_INVOKABLE void choose(int aNode);
    // A new copy of the chosen definition for the caller; null when none is chosen.
    std::unique_ptr<TVLRBaseLibSymbol> Selection() const;

    // The tree model.
    QModelIndex index(int aRow, int aColumn, const QModelIndex& aParent = {}) const override;
    QModelIndex parent(const QModelIndex& aChild) const override;
    int rowCount(const QModelIndex& aParent = {}) const override;
    int columnCount(const QModelIndex& aParent = {}) const override;
    QVariant data(const QModelIndex& aIndex, int aRole = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void viewChanged();
    void symbolChanged();
    void currentNodeChanged();
    // The tree was built again.
    void treeChanged();

private:
    void ChangePos(const QString& aName, const QString& aNote, int aUnits);
    // Tells the user an error through the document's dialogs (a warning without them).
    void ShowError(const QString& aText);
    // The children of each node (index nodes + 1; row 0: the top level).
    void Index();
    int32_t RowOf(int32_t aNode) const;
    // Loads the current node into the view, or once the view has a size.
    void Load();

    QPointer<TVelloraFMX> fDocument;
    QPointer<TVLRViewLibraryFMX> fView;
    TCategoryTree fTree;
    std::vector<std::vector<int32_t>> fChildren;
    QString lastFile;
    QString fLastCat;
    QString fName;
    QString fUnits;
    QString fNote;
    int32_t fIndex = -2; // serial of the node shown
    int32_t fCurrent = -1;
    bool fReading = false;
    bool fLoadPending = false;
    int32_t fLoads = 0;
};

// Opens the symbol picker over aDocument's library folder and returns, once it is closed, a
// copy of the symbol chosen with OK (null when cancelled or none was chosen). aLastCat is the
// category to show first; it becomes the one chosen last. The dialog lives in the document's
// QML engine, or in an engine of its own when the document has none.
std::unique_ptr<TVLRBaseLibSymbol> SelectSymbolFMX(TVelloraFMX& aDocument, QString& aLastCat);

// The dialog's window, not shown, for whoever shows it another way (tests, for one).
QObject* CreateSymbolPickerFMX(QQmlEngine& aEngine);

} // namespace kvt
