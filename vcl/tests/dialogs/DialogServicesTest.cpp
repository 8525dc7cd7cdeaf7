// Filters of the system's form handed to Qt's file dialogs.

#include "vcl/dialogs/DialogServices.h"

#include "draw/document/Shared.h"

#include <gtest/gtest.h>

namespace kvt {
namespace {

TEST(DialogServicesTest, FiltersInQtsForm) {
    const std::pair<QString, const char*> cases[] = {
        {QStringLiteral("JSON file|*.json"), "JSON file (*.json)"},
        {QStringLiteral("Pictures|*.png;*.jpg|All|*.*"), "Pictures (*.png *.jpg);;All (*.*)"},
        {QStringLiteral("Unpaired|*.x|Rest"), "Unpaired (*.x)"},
        {QString(), ""},
        // The document's own picture filter: its names carry patterns in brackets already.
        {TVLRShared::PictureFilter(),
         "All (*.png;*.jpg;*.jpeg;*.gif) (*.png *.jpg *.jpeg);;Portable Network Graphics (*.png) "
         "(*.png);;JPEG Image File (*.jpg) (*.jpg);;JPEG Image File (*.jpeg) (*.jpeg);;GIF Image "
         "File (*.gif) (*.gif)"},
    };
    for (const auto& [filter, qt] : cases)
        EXPECT_EQ(QtFileFilter(filter), QString::fromUtf8(qt)) << filter.toStdString();
}

} // namespace
} // namespace kvt
