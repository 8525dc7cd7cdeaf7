#include "draw/dialogs/CategoryTree.h"

#include <QRegularExpression>
#include <algorithm>

namespace kvt {

namespace {

struct TBuilder {
    TCategoryTree& Tree;

    int32_t Add(const QString& aText, int32_t aParent, int32_t aFile) {
        Tree.Nodes.push_back({aText, aParent, aFile, 0});
        Tree.Nodes.back().Serial = static_cast<int32_t>(Tree.Nodes.size());
        return static_cast<int32_t>(Tree.Nodes.size()) - 1;
    }

    // A name of the file at any level, else a new top-level node.
    int32_t FindOrAddTop(const QString& aText, int32_t aFile) {
        for (size_t i = 0; i < Tree.Nodes.size(); ++i)
            if (Tree.Nodes[i].File == aFile && Tree.Nodes[i].Text == aText)
                return static_cast<int32_t>(i);
        return Add(aText, -1, aFile);
    }

    // A top-level name of the file, case ignored, else a new top-level node.
    int32_t FindOrAddTopLevel(const QString& aText, int32_t aFile) {
        for (size_t i = 0; i < Tree.Nodes.size(); ++i)
            if (Tree.Nodes[i].Parent < 0 && Tree.Nodes[i].File == aFile &&
                Tree.Nodes[i].Text.compare(aText, Qt::CaseInsensitive) == 0)
                return static_cast<int32_t>(i);
        return Add(aText, -1, aFile);
    }

    int32_t FindOrAddChild(const QString& aText, int32_t aParent, int32_t aFile) {
        for (size_t i = 0; i < Tree.Nodes.size(); ++i)
            if (Tree.Nodes[i].Parent == aParent && Tree.Nodes[i].Text == aText)
                return static_cast<int32_t>(i);
        return Add(aText, aParent, aFile);
    }
};

} // namespace

TCategoryTree BuildCategoryTree(std::vector<TCategoryFile> aFiles, bool aHasDocSymbols,
                                const QString& aCurrentDrawing, const QString& aCategory,
                                TCategoryMerge aMerge) {
    const bool shared = aMerge == TCategoryMerge::Shared;
    TCategoryTree tree;
    std::stable_sort(aFiles.begin(), aFiles.end(),
                     [](const TCategoryFile& a, const TCategoryFile& b) {
                         return a.FileName.compare(b.FileName, Qt::CaseInsensitive) < 0;
                     });
    tree.Files = std::move(aFiles);
    TBuilder b{tree};
    if (aHasDocSymbols) tree.Nodes.push_back({aCurrentDrawing, -1, -1, -1});

    int32_t chosen = -1;
    const auto requested = [&](const QString& aText) {
        return aText.compare(aCategory, Qt::CaseInsensitive) == 0;
    };
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (size_t f = 0; f < tree.Files.size(); ++f) {
        const int32_t file = static_cast<int32_t>(f);
        for (const QString& line : tree.Files[f].Categories.split(lineBreak)) {
            if (line.isEmpty()) continue;
            const QStringList names = line.split(u'/');
            int32_t node = shared ? b.FindOrAddTop(names.front(), file)
                                  : b.FindOrAddTopLevel(names.front(), file);
            // A shared first name is the category of its own line only.
            if ((names.size() == 1 || !shared) && requested(names.front())) chosen = node;
            if (names.size() == 1) continue;
            for (qsizetype k = 1; k < names.size(); ++k) {
                node = shared ? b.FindOrAddChild(names[k], node, file)
                              : b.Add(names[k], node, file);
                if (requested(names[k])) chosen = node;
            }
        }
    }
    if (!tree.Nodes.empty()) tree.Select = chosen >= 0 ? chosen : (shared ? 0 : -1);
    return tree;
}

QString CategoryPath(const TCategoryTree& aTree, int32_t aNode) {
    QStringList names;
    for (int32_t n = aNode; n >= 0 && n < static_cast<int32_t>(aTree.Nodes.size());
         n = aTree.Nodes[static_cast<size_t>(n)].Parent)
        names.prepend(aTree.Nodes[static_cast<size_t>(n)].Text);
    return names.join(u'/');
}

} // namespace kvt
