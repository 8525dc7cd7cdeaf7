#include "fmx/document/ToolListFMX.h"

#include "core/editing/DrawingTools.h"

#include <QVariantMap>

namespace kvt {

namespace {

QVariantMap ToolMap(const TVLRDrawingTool& aTool) {
    return {{QStringLiteral("action"), int(aTool.Action)},
            {QStringLiteral("text"), ToolCaption(aTool)},
            {QStringLiteral("iconText"), ToolButtonText(aTool)}};
}

} // namespace

QVariantList TVLRToolListFMX::groups() const {
    QVariantList groups;
    QVariantList tools;
    TVLRToolGroup group = TVLRToolGroup::None;
    const auto close = [&] {
        if (tools.isEmpty()) return;
        groups.append(QVariantMap{{QStringLiteral("name"), ToolGroupName(group)},
                                  {QStringLiteral("title"), ToolGroupTitle(group)},
                                  {QStringLiteral("tools"), tools}});
        tools.clear();
    };
    for (const TVLRDrawingTool* tool : MenuTools()) {
        if (tool->Menu.Group != group) {
            close();
            group = tool->Menu.Group;
        }
        tools.append(ToolMap(*tool));
    }
    close();
    return groups;
}

QVariantList TVLRToolListFMX::barTools(bool aWide) const {
    QVariantList tools;
    for (const TVLRDrawingTool* tool : MenuTools())
        if (tool->Menu.Bar == TVLRToolButton::Every ||
            (aWide && tool->Menu.Bar == TVLRToolButton::Wide))
            tools.append(ToolMap(*tool));
    return tools;
}

} // namespace kvt
