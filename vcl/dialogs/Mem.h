#pragma once

// The memo dialog: edits the multi-line text of one inspector cell and gives it back. It
// touches neither the document nor the inspector.

#include "draw/dialogs/MemModel.h"

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace kvt {

class TfMem : public QDialog {
    Q_OBJECT
public:
    explicit TfMem(QWidget* aParent = nullptr);

    // Compact (440 x 340) unless the text is rich text (666 x 437 client); then the captions
    // and the whole text.
    void Ini(const QString& aText, bool IsRichText);
    void FillLanguage();
    // The memo's text with the line breaks of the text given to Ini.
    QString Text() const;

    QPlainTextEdit* MemText = nullptr;
    QPushButton* butOK = nullptr;
    QPushButton* butCancel = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    TMemModel fText;
};

// The open memo dialog, while one is open.
inline TfMem* fMem = nullptr;

} // namespace kvt
