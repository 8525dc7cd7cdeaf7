#pragma once

// The poly-text tests' fixture: items of the test front end on the document tests' small
// concrete document.

#include "PolyTextFront.h"
#include "core/tests/document/TestLabel.h"

#include <gtest/gtest.h>

namespace kvt::test {

class PolyTexts : public ::testing::Test {
public:
    TPolyText* New(int64_t x = 40000, int64_t y = 40000) {
        TPolyText* item = doc.NewItem<TPolyText>(false);
        item->SetBase(1, x, y);
        item->UpdatePoints();
        return item;
    }
    // Runs the edits in one update batch, so that the recalculations they ask for run at its
    // end, as they do after an inspector or dialog edit.
    template <class F> void Batch(F&& aEdit) {
        doc.BeginUpdate(false);
        aEdit();
        doc.EndUpdate();
    }
    // A new item of the kind with the texts as fixed elements, recalculated.
    TPolyText* Make(TKVTPolyType aKind, std::initializer_list<const char16_t*> aTexts,
                    TKVTBarType aType = btCODE128AUTO) {
        TPolyText* p = New();
        Batch([&] {
            p->SetPolyType(aKind);
            p->SetCodeType(aType);
            for (const char16_t* t : aTexts)
                p->AddElement(QString::fromUtf16(t), {});
        });
        return p;
    }
    TTestLabel doc;
};

} // namespace kvt::test
