#pragma once

// The category tree of the symbol picker: one branch per accepted library file from the
// category list stored at the file's start, and a first node for the document's own symbols.
// Both front ends' pickers only show what this builds.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace kvt {

struct TCategoryFile {
    QString FileName;
    QString Categories; // the file's category list, one category path a line
};

struct TCategoryNode {
    QString Text;
    int32_t Parent = -1; // index of the parent node; -1 at the top
    int32_t File = -1;   // index into TCategoryTree::Files; -1: the document's symbols
    int32_t Serial = -1; // the node count right after it was added; -1: the document's symbols
};

struct TCategoryTree {
    std::vector<TCategoryFile> Files; // sorted by file name, case ignored
    std::vector<TCategoryNode> Nodes; // in the order added; parents before their children
    int32_t Select = -1;              // the node to select; -1: none
};

// How paths of one file share their nodes.
enum class TCategoryMerge {
    // A first name found at any level of its file, and every later name under it, is reused:
    // "Lib/A/B" and "Lib/A/C" share one "A". The requested category, or else the first node, is
    // selected.
    Shared,
    // Only a top-level name is reused (case ignored); every further name of a path adds a new
    // child, so "A/B" and "A/B/C" give two "B" under "A". Only a requested category that still
    // exists is selected.
    TopLevel,
};

// aCurrentDrawing: the text of the document's node, added first when aHasDocSymbols. The
// requested category selects the last node whose name equals it without regard to case,
// except the first name of a path; none such selects the first node. A later path under an
// existing name reuses that child, so "Lib/A/B" and "Lib/A/C" share one "A".
TCategoryTree BuildCategoryTree(std::vector<TCategoryFile> aFiles, bool aHasDocSymbols,
                                const QString& aCurrentDrawing, const QString& aCategory,
                                TCategoryMerge aMerge = TCategoryMerge::Shared);

// The node's names from its top-level ancestor down to it, joined with "/".
QString CategoryPath(const TCategoryTree& aTree, int32_t aNode);

} // namespace kvt
