#pragma once

// The document file a window shows, as the window last read or wrote it: a save never
// replaces what another window or program wrote there since without asking first, and a
// change made meanwhile is noticed once when the window is next used. Both example programs
// keep their file through it.

#include "core/rtl/FileStamp.h"

#include <QString>

namespace kvt {

class TDocumentFile {
public:
    // After the window read aFileName or wrote it: the file as it is now is the window's.
    void Take(const QString& aFileName);
    // The window's document has no file (a new one, a diagram text read).
    void Clear();
    const QString& FileName() const { return fFileName; }
    // Whether saving to aFileName would replace a file that changed on disk since the window
    // read or wrote it: another file of that name, or the window's own file changed since.
    // A file that is not there replaces nothing.
    bool SaveReplacesChange(const QString& aFileName) const;
    // What to tell of a change of the window's file on disk not told yet, once for each
    // change, with what a save does about it: the file was changed (a save asks before it
    // overwrites it) or it is gone (deleted or moved away: a save writes it there again, as
    // SaveReplacesChange has nothing to ask). Empty when there is nothing new.
    QString TakeNewChange();

private:
    QString fFileName;
    TFileStamp fStamp;
    TFileStamp fTold; // the change last told
};

// aFileName's name without its folder, shortened in the middle to at most aMax characters so
// that a question shows its start and its end.
QString ShortFileName(const QString& aFileName, int aMax = 60);

// The question a save asks before it replaces aFileName changed on disk: Yes overwrites,
// No saves under another name, Cancel saves nothing.
QString SaveOverChangeText(const QString& aFileName);

} // namespace kvt
