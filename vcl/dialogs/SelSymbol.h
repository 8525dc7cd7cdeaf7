#pragma once

// The symbol picker: a category tree over the symbol-library files of a folder and the
// document's own symbols on the left, the chosen category's symbols on the right, and the
// name, units and note of the symbol under the pointer below the tree.

#include "core/document/face/Document.h"
#include "core/document/items/LibSymbol.h"
#include "draw/dialogs/CategoryTree.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kvt {

class TVLRViewLibrary;

class TfSelSymbol : public QDialog {
    Q_OBJECT
public:
    explicit TfSelSymbol(QWidget* aParent = nullptr);
    ~TfSelSymbol() override;

    // Builds the tree from the "*.lyp" files directly in aPath (the document's OnReadSymEvent
    // may refuse a file) and selects the node of aCategory, which loads its symbols. A folder
    // that cannot be listed is reported and leaves the tree empty.
    void Ini(TVLRBaseLabel* aDocument, const QString& aPath, const QString& aCategory);
    // A copy of the chosen definition for the caller; null when none is chosen.
    std::unique_ptr<TVLRBaseLibSymbol> GetSelection() const;
    // The text of the category node last chosen.
    const QString& LastCat() const { return fLastCat; }
    const QString& LastFile() const { return lastFile; }
    const TCategoryTree& Tree() const { return fTree; }
    // How often a category was loaded into the view.
    int32_t Loads() const { return fLoads; }
    // The tree item of a node of Tree().
    QTreeWidgetItem* Item(int32_t aNode) const;

    void butOKClick();
    void tvCategoryChange(QTreeWidgetItem* aNode);
    void KVTViewLibraryChangePos(QObject* aSender, const QString& aName, const QString& aNote,
                                 TKVTUnits aUnits);

    QTreeWidget* tvCategory = nullptr;
    QLabel* labName = nullptr;
    QLabel* labUnits = nullptr;
    QLabel* labNote = nullptr;
    QPushButton* butOK = nullptr;
    QPushButton* butCancel = nullptr;
    TVLRViewLibrary* KVTViewLibrary = nullptr;

private:
    QPointer<TVLRBaseLabel> fDocument;
    TCategoryTree fTree;
    std::vector<QTreeWidgetItem*> fItems;
    QString lastFile;
    QString fLastCat;
    bool fReading = true;
    int32_t fIndex = -2;
    int32_t fLoads = 0;
};

} // namespace kvt
