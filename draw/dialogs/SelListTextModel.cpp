#include "draw/dialogs/SelListTextModel.h"

#include "core/document/merge/DataFields.h"

namespace kvt {

void TSelListTextModel::Ini(QObject* aSender, const TKVValList& aList,
                            const TKVTGetListValues& aHandler) {
    Title = aList.Name();
    Items.clear();
    bool handled = false;
    if (aHandler) aHandler(aSender, aList.Name(), Items, handled);
    if (!handled) Items = aList.Values();
    Selected = static_cast<int>(Items.indexOf(aList.AnsText()));
    if (Selected < 0 && !Items.isEmpty()) Selected = 0;
}

} // namespace kvt
