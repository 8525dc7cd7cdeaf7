#include "fmx/dialogs/VelloraMsg.h"

#include "core/foundation/Msg.h"

#include <QCoreApplication>

namespace kvt {

QString TVelloraMsg::dialogs(const QString& aKey) const {
    return TVLRMsg::GetDialogsValue(aKey);
}

QString TVelloraMsg::prop(const QString& aKey) const {
    return TVLRMsg::GetPropValue(aKey);
}

QString TVelloraMsg::error(const QString& aKey) const {
    return TVLRMsg::GetErrorValue(aKey);
}

QString TVelloraMsg::editor(const QString& aKey) const {
    return TVLRMsg::GetEditorValue(aKey);
}

QString TVelloraMsg::list(const QString& aKey) const {
    return TVLRMsg::GetListValue(aKey);
}

QString TVelloraMsg::ButtonText(const QString& aButton) {
    // The platform theme's own texts, under the context its translations use.
    for (const char* word : {"OK", "Cancel", "Close"})
        if (aButton == QLatin1String(word))
            return QCoreApplication::translate("QPlatformTheme", word);
    return aButton;
}

QString TVelloraMsg::caption(const QString& aPropKey) const {
    return QStringLiteral("    ") + TVLRMsg::GetPropValue(aPropKey);
}

} // namespace kvt
