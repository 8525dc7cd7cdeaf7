#pragma once

// The edits a user makes on a rich text's tagged text, as pure functions on strings: toggling
// bold, italic or underline, setting a font, size or colour, aligning a paragraph, inserting
// typed text or a line break, cutting a selection, the white-space clean-up, word boundaries
// and the mapping of laid-out caret positions onto the plain text.
//
// Positions are plain-text positions (a "<BR>" is one character, other tags none) unless
// named tagged. A formatting command acts on exactly the selected characters: when all of
// them carry the style it is taken from them, otherwise all of them get it; runs are split at
// the selection's ends and touching runs merge, so text outside the selection keeps its
// formats. Tags are searched without regard to case and written in upper case.

#include "core/foundation/Types.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace kvt {

class TRichTagEngine {
public:
    TRichTagEngine() = delete;

    // The tagged range of the plain selection [aA, aB) (either order): from the first selected
    // character (tags directly before it stay outside) to just after the last one (tags
    // directly after it stay outside). Empty selections give an empty range at the caret.
    static std::pair<int32_t, int32_t> TaggedRange(const QString& aRich, int32_t aA, int32_t aB);

    // Applies a paired tag ("<B>", "<I>", "<U>", "<FN:name>", "<FS:size>", "<FC:RRGGBB>", ...)
    // to the plain selection [aA, aB); the new text, or nothing when the selection is empty or
    // the text would not change.
    static std::optional<QString> ApplyFormat(const QString& aRich, int32_t aA, int32_t aB,
                                              const QString& aOpenTag);
    // A colour tag aTagName ("FC") written as "<FC:RRGGBB>" (alpha is not written).
    static std::optional<QString> ApplyColor(const QString& aRich, int32_t aA, int32_t aB,
                                             const QString& aTagName, TAlphaColor aColor);
    // Wraps the paragraph of the caret aPos in the alignment's tags, replacing any alignment
    // tag inside it; nothing for justified or an empty text.
    static std::optional<QString> ApplyAlignment(const QString& aRich, int32_t aPos,
                                                 TKVTHorzAlign aAlign);

    // Removes bold, italic and underline pairs that enclose nothing or only white space, the
    // white space kept, until a pass changes nothing.
    static QString CleanUp(const QString& aRich);

    // aText inserted at the tagged position of the plain caret aPos (clamped to the text).
    static QString InsertAt(const QString& aRich, int32_t aPos, const QString& aText);
    // The tagged range of the plain selection cut out (with the tags inside it).
    static QString RemoveRange(const QString& aRich, int32_t aA, int32_t aB);

    // Word boundaries in a plain text, over the 18 separators (line feed, carriage return,
    // space and ! " ' ( ) , - . : ; ? [ ] { }).
    static bool IsWordSeparator(QChar aChar);
    static int32_t FindPrevWordBoundary(const QString& aText, int32_t aPos);
    static int32_t FindNextWordBoundary(const QString& aText, int32_t aPos);

    // A caret position in the laid-out text aLaidOut mapped onto the plain text aPlain. The
    // first form serves typing and line breaks; the second (spaces and line feeds of the
    // layout skipped rather than the plain text's) the two ends of a selection. Positions are
    // unchanged when the texts have equal lengths or either is empty.
    static int32_t LaidOutToPlain(const QString& aLaidOut, const QString& aPlain, int32_t aPos);
    static int32_t SelectionLaidOutToPlain(const QString& aLaidOut, const QString& aPlain,
                                           int32_t aPos);
};

} // namespace kvt
