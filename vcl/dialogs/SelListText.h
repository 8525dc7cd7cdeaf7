#pragma once

// The print-time list dialog: the user picks one text of a value list. It has no Cancel
// button: closing the window is not OK and the caller stores nothing.

#include "draw/dialogs/SelListTextModel.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace kvt {

class TVLRShared;

class TfSelListText : public QDialog {
    Q_OBJECT
public:
    explicit TfSelListText(QWidget* aParent = nullptr);

    // The texts offered (the document's OnGetListValues may supply them) and the list's name
    // as title.
    void Ini(TVLRShared& aDocument, const TKVValList& aList);
    void FillLanguage();
    // The chosen text.
    QString GetText() const;

    QLabel* labTitle = nullptr;
    QComboBox* cbListVal = nullptr;
    QPushButton* butOK = nullptr;
};

// The open list dialog, while one is open.
inline TfSelListText* fSelListText = nullptr;

} // namespace kvt
