#pragma once

// Picture files of a document's image folder: the picture type a file name gives, and how a
// picture from elsewhere enters the folder without ever replacing another picture there.

#include "core/foundation/Types.h"

#include <QString>

namespace kvt {

class TVLRBaseLabel;

// The document's absolute image folder, ending in a path delimiter.
QString ImageFolderPath(const TVLRBaseLabel& aDocument);

// The picture type of a file name's extension, letters compared without case: "png" gives
// itPng, "gif" itGif, every other extension itJpeg.
TKVTImgType ImageTypeOf(const QString& aPath);

// Puts the file aSource (an absolute path) into aFolder (ending in a path delimiter) and
// returns the name it has there. The folder's own file is taken as it is; a file of the same
// name and the same bytes is reused; a file of the same name and other bytes stays, and the
// picture is copied under the first free name "name (n).ext". Raises EWriteError when the copy
// fails; nothing has changed then.
QString CopyIntoImageFolder(const QString& aFolder, const QString& aSource);

} // namespace kvt
