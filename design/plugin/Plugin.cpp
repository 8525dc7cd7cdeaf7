// The plugin object Designer and form loaders find: the collection of the Vellora widgets.

#include "design/plugin/WidgetPlugins.h"

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

namespace kvt {

class TVLRDesignerPlugins : public QObject, public QDesignerCustomWidgetCollectionInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)
public:
    explicit TVLRDesignerPlugins(QObject* aParent = nullptr)
        : QObject(aParent), fWidgets(VelloraWidgetPlugins(this)) {}
    QList<QDesignerCustomWidgetInterface*> customWidgets() const override { return fWidgets; }

private:
    QList<QDesignerCustomWidgetInterface*> fWidgets;
};

} // namespace kvt

#include "Plugin.moc"
