#include "fmx/dialogs/ToolbarPickerQuick.h"

#include "draw/editor/RichToolbar.h"

#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>
#include <QVariantList>
#include <cmath>

namespace kvt {

bool TToolbarPickerQuick::Make(QQmlEngine& aEngine, const QString& aType, QQuickItem& aOver,
                               const QRectF& aButton) {
    QQmlComponent component(&aEngine);
    component.setData(QStringLiteral("import Vellora\n%1 {}\n").arg(aType).toUtf8(),
                      QUrl(QStringLiteral("qrc:/Vellora/editor/%1Host.qml").arg(aType)));
    QQmlContext* context = qmlContext(&aOver);
    fPopup = component.create(context != nullptr ? context : aEngine.rootContext());
    if (fPopup == nullptr) return false;
    fPopup->setObjectName(aType);
    fPopup->setParent(&aOver);
    fPopup->setProperty("parent", QVariant::fromValue<QQuickItem*>(&aOver));
    const QPointF at = aButton.isEmpty() ? QPointF(0, 0) : aButton.bottomLeft();
    fPopup->setProperty("x", std::round(at.x()));
    fPopup->setProperty("y", std::round(at.y()));
    return true;
}

void TToolbarPickerQuick::Run() {
    QEventLoop loop;
    connect(fPopup, SIGNAL(closed()), &loop, SLOT(quit()));
    connect(fPopup, &QObject::destroyed, &loop, &QEventLoop::quit);
    QMetaObject::invokeMethod(fPopup, "open");
    if (fPopup != nullptr && fPopup->property("visible").toBool())
        loop.exec(QEventLoop::DialogExec);
    if (fPopup != nullptr) fPopup->deleteLater();
}

std::optional<QString> TToolbarPickerQuick::Font(QQmlEngine& aEngine, QQuickItem& aOver,
                                                 const QRectF& aButton, const QStringList& aNames) {
    TToolbarPickerQuick picker;
    if (!picker.Make(aEngine, QStringLiteral("EditorFontPopup"), aOver, aButton)) return {};
    picker.fPopup->setProperty("names", aNames);
    connect(picker.fPopup, SIGNAL(chosen(QString)), &picker, SLOT(OnFontChosen(QString)));
    picker.Run();
    return picker.fFont;
}

std::optional<int32_t> TToolbarPickerQuick::Size(QQmlEngine& aEngine, QQuickItem& aOver,
                                                 const QRectF& aButton) {
    TToolbarPickerQuick picker;
    if (!picker.Make(aEngine, QStringLiteral("EditorSizePopup"), aOver, aButton)) return {};
    QVariantList sizes;
    for (int mm = TRichToolbarModel::kFirstSize; mm <= TRichToolbarModel::kLastSize; ++mm)
        sizes << QVariant(QVariantList{TRichToolbarModel::SizeCaption(mm), mm});
    picker.fPopup->setProperty("sizes", sizes);
    connect(picker.fPopup, SIGNAL(chosen(int)), &picker, SLOT(OnSizeChosen(int)));
    picker.Run();
    return picker.fSize;
}

void TToolbarPickerQuick::OnFontChosen(const QString& aName) {
    if (!TRichToolbarModel::FontNameFits(aName)) return;
    fFont = aName;
    QMetaObject::invokeMethod(fPopup, "close");
}

void TToolbarPickerQuick::OnSizeChosen(int aMillimetres) {
    if (aMillimetres <= 0) return;
    fSize = aMillimetres;
    QMetaObject::invokeMethod(fPopup, "close");
}

} // namespace kvt
