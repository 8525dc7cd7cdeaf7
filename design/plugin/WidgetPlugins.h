#pragma once

// The six widgets on Designer's palette page "Vellora": the editor, the inspector, the float
// spin edit, the symbol-library view and the two holders of the non-visual components. Each
// entry names the installed header, a default geometry and a factory. Inside Designer (an
// interface initialised with a form editor) the holders are created in design mode; outside,
// as when a form loader uses the plugin, they are the run-time widgets.

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <functional>
#include <memory>
#include <vector>

namespace kvt {

class TVLRWidgetPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    struct TEntry {
        QString Name;
        // The name the widget box shows, the one the README gives.
        QString DisplayName;
        QString Include;
        QString ToolTip;
        QString ObjectName;
        QSize Size;
        QString Glyph;
        // The widget's properties: its string properties are names, paths and data, never
        // text to translate.
        const QMetaObject* Meta;
        // Creates the widget; aDesigning tells whether it is for Designer's form.
        std::function<QWidget*(QWidget* aParent, bool aDesigning)> Create;
    };

    TVLRWidgetPlugin(TEntry aEntry, QObject* aParent);

    QString name() const override { return fEntry.Name; }
    QString group() const override;
    QString toolTip() const override { return fEntry.ToolTip; }
    QString whatsThis() const override { return fEntry.ToolTip; }
    QString includeFile() const override { return fEntry.Include; }
    QIcon icon() const override;
    bool isContainer() const override { return false; }
    QWidget* createWidget(QWidget* aParent) override;
    bool isInitialized() const override { return fInitialized; }
    void initialize(QDesignerFormEditorInterface* aCore) override;
    QString domXml() const override;

private:
    TEntry fEntry;
    bool fInitialized = false;
    QDesignerFormEditorInterface* fCore = nullptr;
};

// The six interfaces in palette order, parented to aParent.
QList<QDesignerCustomWidgetInterface*> VelloraWidgetPlugins(QObject* aParent);

} // namespace kvt
