#include "fmx/tests/items/FmxItemsFixture.h"

namespace kvt::test {

TFmxPaper::TFmxPaper(const TVLRBaseLabel& aDoc, int32_t aDpi, int32_t aDX, int32_t aDY)
    : TRecordingContext(aDpi), fontDpi(float(aDpi)) {
    draw.SetState(dsPrint);
    draw.SetSC(1.0f);
    draw.SetDrawScale(aDoc.Measure()->DrawScale());
    draw.SetBDpix(aDpi / 25400.0);
    draw.SetBDpiy(aDpi / 25400.0);
    draw.SetFX(static_cast<float>(aDpi / 25.4));
    draw.SetFY(static_cast<float>(aDpi / 25.4));
    draw.SetDX(aDX);
    draw.SetDY(aDY);
    if (const auto* shared = dynamic_cast<const TVLRShared*>(&aDoc))
        draw.PaperProfile = shared->PaperProfile();
}

const TVLROpLog& FmxItemsTest::Printed(TVLRBaseItem& aItem, int32_t aDpi, int32_t aDX,
                                       int32_t aDY) {
    TFmxPaper paper(*doc, aDpi, aDX, aDY);
    aItem.Print(paper.draw);
    return fLogs.emplace_back(std::move(paper.log));
}

} // namespace kvt::test
