#pragma once

// The whole document as one undo step. Something that replaces or empties the whole document
// in one go (an agent loading a drawing, a diagram laid out in place of the drawing, the drawing
// cleared) would otherwise take the document shown with it and empty its history, as a load
// does. Run through TVLRReplaceCmd::Replace, the document as it was goes onto the undo stack
// first: undoing the step brings it back and puts the replacement on the redo stack, and the
// document reads as changed, since what it shows is not what its file holds.
//
// The earlier steps of the history go, as at any load; the replacement itself is the first.

#include "core/document/commands/Cmd.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace kvt {

class IVLRCommandHost;

// The document as its own save keeps it (items, symbols, layers, styles, counters, the sheet,
// the print run and the data settings), with the typed JSON records besides when the document
// is not set to keep them in its file.
class TVLRDocumentSnapshot {
public:
    explicit TVLRDocumentSnapshot(IVLRCommandHost& aDocument);
    TVLRDocumentSnapshot(const TVLRDocumentSnapshot&) = delete;
    TVLRDocumentSnapshot& operator=(const TVLRDocumentSnapshot&) = delete;

    // Whether aDocument still is what this snapshot holds.
    bool Holds(IVLRCommandHost& aDocument) const;
    // Reads this snapshot into aDocument in place of what it holds, keeping its undo history.
    void Restore(IVLRCommandHost& aDocument) const;

private:
    static QByteArray Record(IVLRCommandHost& aDocument);

    QByteArray fRecord;
    // The typed records, when the record does not hold them.
    QString fJson;
};

// TCmdKind::Replace: the whole document as it was before it was replaced.
class TVLRReplaceCmd : public TVLRCmd {
public:
    // Runs aReplace, which replaces or empties the whole document and answers whether it did,
    // as one undo step. The step is recorded also when aReplace answers false or raises after
    // it changed the document (the error then passes on); a document that does not record
    // undo steps is only marked changed.
    static bool Replace(IVLRCommandHost& aDocument, const std::function<bool()>& aReplace);
    void RestoreState() override;
    void Undo() override;
    void Redo() override;

private:
    TVLRReplaceCmd(IVLRCommandHost& aDocument, std::unique_ptr<TVLRDocumentSnapshot> aSnapshot);
    void Replay(bool aUndoing);

    std::unique_ptr<TVLRDocumentSnapshot> fSnapshot;
};

} // namespace kvt
