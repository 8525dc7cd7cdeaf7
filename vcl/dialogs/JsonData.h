#pragma once

// The JSON data dialog: edits one JSON object as indented text, re-indents it, loads it from a
// file and accepts it only as a whole object, handed back compact. The rules are
// TJsonDataModel's; files and messages go through the dialog services.

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace kvt {

class TVLRBaseLabel;

class TfJsonData : public QDialog {
    Q_OBJECT
public:
    explicit TfJsonData(QWidget* aParent = nullptr);

    // The captions and, when aText is a JSON object, the object indented. Notices go through
    // aDocument's dialogs.
    void IniDialog(const QString& aText, TVLRBaseLabel* aDocument = nullptr);
    void FillLanguage();
    // The memo's text compact; empty when it is empty or not a JSON object.
    QString GetJson() const;
    // The memo's lines, each ended by CR LF but the last.
    QString Text() const;

    void OkClick();
    void FormatClick();
    void LoadClick();

    QPlainTextEdit* MemJson = nullptr;
    QPushButton* butOK = nullptr;
    QPushButton* butCancel = nullptr;
    QPushButton* butFormat = nullptr;
    QPushButton* butLoad = nullptr;

private:
    void SetText(const QString& aText);

    TVLRBaseLabel* fDocument = nullptr;
};

// The open JSON data dialog, while one is open.
inline TfJsonData* fJsonData = nullptr;

} // namespace kvt
