#pragma once

// A symbol library and its ".lyp" file: the category list, the header record (format version
// and library name), the definition count and the definitions' binary records, all in UTF-8.

#include "core/document/items/LibSymbol.h"
#include "core/symbols/SymbolDefinition.h"

#include <QString>

class QIODevice;

namespace kvt {

class TVLRLibrary : public TVLRBaseLibrary {
public:
    // The definition found by the last successful look-up; one of the list's, nullptr after a
    // load.
    TVLRLibSymbol* CurrentSymbol() const { return fCurrentSym; }

    // A new definition with a new GUID, kept in the library.
    TVLRLibSymbol* AddSymbol(const QString& aName, const QString& aCategory, const QString& aNote,
                             TKVTUnits aUnit, float aInsertX, float aInsertY);
    // Replaces the list by copies of the document's definitions.
    void AssignLib(TVLRBaseLabel* Source);

    // The category list of a library file (the text as saved, CR LF included).
    static QString CategoryList(const QString& aFilename);

    // Look-ups ignoring case; the first match becomes CurrentSymbol.
    bool FindSymbolByGuid(const QString& aGuid);
    bool FindSymbolByName(const QString& aName);

    // Keeps the definitions whose category path equals aCategory (ASCII case ignored), or all
    // for "*". A damaged file raises EReadError; the definitions kept before stay.
    void LoadFromFile(const QString& aFilename, const QString& aCategory);
    void LoadFromStream(QIODevice* aStream, const QString& aCategory);
    bool LoadSymGuidFromFile(const QString& aFilename, const QString& aGuid,
                             TVLRBaseLabel* aLabel) override;
    bool LoadSymNameFromFile(const QString& aFilename, const QString& aName,
                             TVLRBaseLabel* aLabel) override;

    // Written to a temporary file beside the target that replaces it only when complete, so a
    // failed save leaves the old library intact.
    void SaveToFile(const QString& aFilename);
    void SaveToStream(QIODevice* aStream);

    // The library's name, "/" and the definition's category when it has one.
    QString CategoryPath(const TVLRBaseLibSymbol& aSymbol) const;

private:
    bool LoadOneFromFile(const QString& aFilename, const QString& aKey, bool aByGuid,
                         TVLRBaseLabel* aLabel);

    TVLRLibSymbol* fCurrentSym = nullptr;
};

} // namespace kvt
