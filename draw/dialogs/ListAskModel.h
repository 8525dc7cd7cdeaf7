#pragma once

// The state and rules of the question-list dialog over a document's print-merge data: which
// question is shown, its text and answer type. Every edit reaches the question at once;
// Restore puts the questions back as they were when the dialog opened (its Cancel).

#include "draw/dialogs/ListValModel.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kvt {

class TVLRData;

class TListAskModel {
public:
    explicit TListAskModel(TVLRData& aData) : fData(aData) {}

    // The question names in data order, the first one shown (none when there is none).
    void Ini();
    const QStringList& Names() const { return fNames; }
    // The question shown, 0-based; -1 for none, -2 right after a deletion.
    int Index() const { return fIndex; }
    // What the fields show: the question's text and its answer type (-1: none).
    const QString& Text() const { return fText; }
    int Type() const { return fType; }

    void Choose(int aIndex);
    // Edits of the question shown; nothing without one.
    void SetText(const QString& aText);
    void SetType(int aType);
    // A new question named aName (an empty name does nothing), shown with empty fields.
    TAddNameAnswer Add(const QString& aName);
    // Deletes the question shown (the caller has asked); shows the previous one, the first
    // when the first went. False when no question is shown.
    bool Delete();
    // The questions as Ini found them, whatever was added, deleted or edited since.
    void Restore();

private:
    void Show(int aIndex);

    TVLRData& fData;
    std::vector<TKVAskField> fKept;
    QStringList fNames;
    int fIndex = -1;
    QString fText;
    int fType = -1;
};

} // namespace kvt
