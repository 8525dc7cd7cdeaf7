#include "core/barcodes/FloatCmd.h"

#include "core/document/Item.h"

namespace kvt {

void TVLRFloatCmd::AddCommand(TVLRBaseItem* aReceiver, uint16_t aIndex) {
    if (!Recording(aReceiver) || CheckLastProp(12, aReceiver, aIndex)) return;
    Push(std::unique_ptr<TVLRFloatCmd>(new TVLRFloatCmd(12, aReceiver, aIndex)))->StoreState();
}

void TVLRFloatCmd::StoreState() {
    auto* bar = dynamic_cast<IKVTBar1D2D*>(fReceiver);
    if (!bar) return;
    fValue = fIndex == 0 ? bar->GetBarWidth() : bar->GetBarHeight();
}

void TVLRFloatCmd::RestoreState() {
    auto* bar = dynamic_cast<IKVTBar1D2D*>(fReceiver);
    if (!bar) return;
    if (fIndex == 0)
        bar->SetBarWidth(fValue);
    else if (fIndex == 1)
        bar->SetBarHeight(fValue);
}

} // namespace kvt
