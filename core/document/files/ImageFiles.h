#pragma once

// Picture files of a document's image folder: the picture type a file name gives, and how a
// picture from elsewhere enters the folder without ever replacing another picture there.

#include "core/foundation/Types.h"

#include <QString>

namespace kvt {

class IVLRFileHost;
class TVLRBaseLabel;

// The document's absolute image folder, ending in a path delimiter.
QString ImageFolderPath(const IVLRFileHost& aDocument);
QString ImageFolderPath(const TVLRBaseLabel& aDocument);

// Where a picture name of an item leads inside the document's image folder.
enum TImageFileWhere : uint8_t {
    ifwInside,  // aPath is the canonical path of an existing file inside the folder
    ifwMissing, // no name, or one inside the folder where no such file exists
    ifwOutside  // the name (or a link on its way) leads out of the folder: never read it
};

// Resolves aName (relative to aFolder, which ends in a path delimiter) canonically, links
// included, and tells whether it stays inside the folder. aPath is set only for ifwInside.
// Every reader of an item's picture file goes through here, so a name such as "../x.png" or an
// absolute path never reaches a file elsewhere on the machine.
TImageFileWhere ResolveImageFile(const QString& aFolder, const QString& aName, QString& aPath);

// The picture type of a file name's extension, letters compared without case: "png" gives
// itPng, "gif" itGif, every other extension itJpeg.
TKVTImgType ImageTypeOf(const QString& aPath);

// Puts the file aSource (an absolute path) into aFolder (ending in a path delimiter) and
// returns the name it has there. A file already there is never replaced: of the names "name",
// "name (2)", "name (3)" ... (before the extension) the first that is the source itself or holds
// the same bytes is reused, else the picture is copied under the first free one. Raises
// EWriteError when the copy fails; nothing has changed then.
QString CopyIntoImageFolder(const QString& aFolder, const QString& aSource);

} // namespace kvt
