#include "draw/dialogs/ListAskModel.h"

#include "core/document/merge/Data.h"
#include "core/document/merge/DataFields.h"

namespace kvt {

void TListAskModel::Ini() {
    fNames.clear();
    fKept.clear();
    for (int32_t i = 1; i <= fData.NumQuestions(); ++i) {
        fNames << fData.Questions(i)->Name();
        fKept.push_back(*fData.Questions(i));
    }
    Show(fNames.isEmpty() ? -1 : 0);
}

void TListAskModel::Restore() {
    fData.ClearAskList();
    for (const TKVAskField& field : fKept)
        *fData.CreateAskField() = field;
    Ini();
}

void TListAskModel::Show(int aIndex) {
    fIndex = aIndex;
    if (const TKVAskField* field = fData.Questions(aIndex + 1)) {
        fText = field->Question();
        fType = field->AskType();
    } else {
        fText.clear();
        fType = -1;
    }
}

void TListAskModel::Choose(int aIndex) {
    Show(aIndex >= 0 && aIndex < fNames.size() ? aIndex : -1);
}

void TListAskModel::SetText(const QString& aText) {
    TKVAskField* field = fData.Questions(fIndex + 1);
    if (!field) return;
    fText = aText;
    field->SetQuestion(aText);
}

void TListAskModel::SetType(int aType) {
    TKVAskField* field = fData.Questions(fIndex + 1);
    if (!field || aType < atText || aType > atDateTime) return;
    fType = aType;
    field->SetAskType(static_cast<TKVTAskType>(aType));
}

TAddNameAnswer TListAskModel::Add(const QString& aName) {
    if (aName.isEmpty()) return anNone;
    if (fData.NameAskExists(aName)) return anSameName;
    if (!fData.AddAskVal(aName)) return anNone;
    fNames << aName;
    fIndex = static_cast<int>(fNames.size()) - 1;
    // The fields start empty, whatever the new question holds.
    fText.clear();
    fType = -1;
    return anAdded;
}

bool TListAskModel::Delete() {
    if (fIndex < 0 || fIndex >= fNames.size()) return false;
    if (!fData.DeleteAsk(fIndex + 1)) return false;
    const int gone = fIndex;
    fNames.removeAt(gone);
    fIndex = -2;
    if (fNames.isEmpty()) {
        fText.clear();
        fType = -1;
        return true;
    }
    Show(gone > 0 ? gone - 1 : 0);
    return true;
}

} // namespace kvt
