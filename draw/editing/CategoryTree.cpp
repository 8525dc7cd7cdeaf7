#include "draw/editing/CategoryTree.h"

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

    int32_t FindOrAddChild(const QString& aText, int32_t aParent, int32_t aFile) {
        for (size_t i = 0; i < Tree.Nodes.size(); ++i)
            if (Tree.Nodes[i].Parent == aParent && Tree.Nodes[i].Text == aText)
                return static_cast<int32_t>(i);
        return Add(aText, aParent, aFile);
    }
};

} // namespace

TCategoryTree BuildCategoryTree(std::vector<TCategoryFile> aFiles, bool aHasDocSymbols,
                                const QString& aCurrentDrawing, const QString& aCategory) {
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
            int32_t node = b.FindOrAddTop(names.front(), file);
            if (names.size() == 1) {
                if (requested(line)) chosen = node;
                continue;
            }
            for (qsizetype k = 1; k < names.size(); ++k) {
                node = b.FindOrAddChild(names[k], node, file);
                if (requested(names[k])) chosen = node;
            }
        }
    }
    if (!tree.Nodes.empty()) tree.Select = chosen >= 0 ? chosen : 0;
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
