#include "design/plugin/WidgetPlugins.h"

#include "design/plugin/HolderTaskMenu.h"
#include "vcl/component/MCPServerHolder.h"
#include "vcl/component/VelloraVCLHolder.h"
#include "vcl/controls/SpinEditFloat.h"
#include "vcl/controls/ViewLibrary.h"
#include "vcl/editor/Editor.h"
#include "vcl/inspector/Inspector.h"
#include "vcl/module/Startup.h"

#include <QIcon>
#include <QMetaProperty>
#include <QPainter>
#include <QPixmap>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QExtensionManager>

namespace kvt {

TVLRWidgetPlugin::TVLRWidgetPlugin(TEntry aEntry, QObject* aParent)
    : QObject(aParent), fEntry(std::move(aEntry)) {}

QString TVLRWidgetPlugin::group() const {
    return QStringLiteral("Vellora");
}

QIcon TVLRWidgetPlugin::icon() const {
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2a, 0x6f, 0xb8));
    p.drawRoundedRect(QRectF(1, 1, 20, 20), 4, 4);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(1, 1, 20, 20), Qt::AlignCenter, fEntry.Glyph);
    p.end();
    return QIcon(pixmap);
}

QWidget* TVLRWidgetPlugin::createWidget(QWidget* aParent) {
    return fEntry.Create(aParent, fCore != nullptr);
}

void TVLRWidgetPlugin::initialize(QDesignerFormEditorInterface* aCore) {
    if (fInitialized) return;
    fInitialized = true;
    fCore = aCore;
    // The document holder's editors are its task menu.
    if (aCore && aCore->extensionManager() &&
        fEntry.Name == QLatin1String("kvt::TVelloraVCLHolder"))
        RegisterHolderTaskMenu(aCore->extensionManager());
}

namespace {

// Designer's string properties are translatable unless the form entry says otherwise; uic then
// wraps their values in a translation call. The string properties the widget's own classes
// declare (names, paths, data) are named here as not translatable; Qt's own keep their kind.
QString StringPropertySpecs(const QMetaObject& aMeta) {
    QString specs;
    for (int i = 0; i < aMeta.propertyCount(); ++i) {
        const QMetaProperty property = aMeta.property(i);
        if (property.metaType().id() != QMetaType::QString || !property.isDesignable() ||
            !QByteArray(property.enclosingMetaObject()->className()).startsWith("kvt::"))
            continue;
        const QString name = QString::fromLatin1(property.name());
        const bool multiline = name.endsWith(QLatin1String("Json")) ||
                               name == QLatin1String("Instructions");
        specs += QStringLiteral("    <stringpropertyspecification name=\"%1\" notr=\"true\" "
                                "type=\"%2\"/>\n")
                     .arg(name, multiline ? QStringLiteral("multiline")
                                          : QStringLiteral("singleline"));
    }
    return specs;
}

} // namespace

QString TVLRWidgetPlugin::domXml() const {
    return QStringLiteral("<ui language=\"c++\" displayname=\"%5\">\n"
                          " <widget class=\"%1\" name=\"%2\">\n"
                          "  <property name=\"geometry\">\n"
                          "   <rect>\n"
                          "    <x>0</x>\n"
                          "    <y>0</y>\n"
                          "    <width>%3</width>\n"
                          "    <height>%4</height>\n"
                          "   </rect>\n"
                          "  </property>\n"
                          " </widget>\n"
                          " <customwidgets>\n"
                          "  <customwidget>\n"
                          "   <class>%1</class>\n"
                          "   <propertyspecifications>\n"
                          "%6"
                          "   </propertyspecifications>\n"
                          "  </customwidget>\n"
                          " </customwidgets>\n"
                          "</ui>\n")
        .arg(fEntry.Name, fEntry.ObjectName)
        .arg(fEntry.Size.width())
        .arg(fEntry.Size.height())
        .arg(fEntry.DisplayName.toHtmlEscaped(), StringPropertySpecs(*fEntry.Meta));
}

QList<QDesignerCustomWidgetInterface*> VelloraWidgetPlugins(QObject* aParent) {
    // The documents of the forms Designer shows open the Widgets dialogs.
    KVTVclStartup();
    using E = TVLRWidgetPlugin::TEntry;
    const std::vector<E> entries = {
        {QStringLiteral("kvt::TVLREditor"), QStringLiteral("Vellora Editor"),
         QStringLiteral("vcl/editor/Editor.h"), QStringLiteral("Vellora drawing editor"),
         QStringLiteral("editor"), QSize(400, 300), QStringLiteral("E"),
         &TVLREditor::staticMetaObject,
         [](QWidget* p, bool) -> QWidget* { return new TVLREditor(p); }},
        {QStringLiteral("kvt::TVLRInspector"), QStringLiteral("Vellora Inspector"),
         QStringLiteral("vcl/inspector/Inspector.h"), QStringLiteral("Vellora property inspector"),
         QStringLiteral("inspector"), QSize(220, 300), QStringLiteral("I"),
         &TVLRInspector::staticMetaObject,
         [](QWidget* p, bool) -> QWidget* { return new TVLRInspector(p); }},
        {QStringLiteral("kvt::TVLRSpinEditFloat"), QStringLiteral("Vellora Float Spin Edit"),
         QStringLiteral("vcl/controls/SpinEditFloat.h"),
         QStringLiteral("Spin edit for decimal values"), QStringLiteral("spinEditFloat"),
         QSize(100, 24), QStringLiteral("F"),
         &TVLRSpinEditFloat::staticMetaObject,
         [](QWidget* p, bool) -> QWidget* { return new TVLRSpinEditFloat(p); }},
        {QStringLiteral("kvt::TVLRViewLibrary"), QStringLiteral("Vellora Symbol Library"),
         QStringLiteral("vcl/controls/ViewLibrary.h"),
         QStringLiteral("Vellora symbol-library view"), QStringLiteral("viewLibrary"),
         QSize(240, 300), QStringLiteral("L"),
         &TVLRViewLibrary::staticMetaObject,
         [](QWidget* p, bool) -> QWidget* { return new TVLRViewLibrary(p); }},
        {QStringLiteral("kvt::TVelloraVCLHolder"), QStringLiteral("Vellora Document"),
         QStringLiteral("vcl/component/VelloraVCLHolder.h"), QStringLiteral("Vellora Document"),
         QStringLiteral("vellora"), QSize(120, 40), QStringLiteral("V"),
         &TVelloraVCLHolder::staticMetaObject,
         [](QWidget* p, bool aDesigning) -> QWidget* {
             auto* w = new TVelloraVCLHolder(p);
             if (aDesigning) w->SetDesignMode(true);
             return w;
         }},
        {QStringLiteral("kvt::TVLRMCPServerHolder"), QStringLiteral("Vellora MCP Server"),
         QStringLiteral("vcl/component/MCPServerHolder.h"), QStringLiteral("Vellora MCP Server"),
         QStringLiteral("mcpServer"), QSize(120, 40), QStringLiteral("M"),
         &TVLRMCPServerHolder::staticMetaObject,
         [](QWidget* p, bool aDesigning) -> QWidget* {
             auto* w = new TVLRMCPServerHolder(p);
             if (aDesigning) w->SetDesignMode(true);
             return w;
         }},
    };
    QList<QDesignerCustomWidgetInterface*> list;
    for (const E& e : entries)
        list << new TVLRWidgetPlugin(e, aParent);
    return list;
}

} // namespace kvt
