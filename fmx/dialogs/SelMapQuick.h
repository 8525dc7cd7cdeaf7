#pragma once

// The map dialog's state for QML over TSelMapModel: providers, zoom, centre, the place
// search and the map request. On the Quick document the dialog follows the document's
// composeImage signal for its own life and leaves the document's handler to the application,
// so a composition that ends after the dialog has gone reaches only the application.

#include "draw/dialogs/SelMapModel.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QQmlEngine;

namespace kvt {

class TVLRShared;

class TSelMapQuick : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QStringList providers READ providers NOTIFY changed)
    Q_PROPERTY(int providerIndex READ providerIndex WRITE setProviderIndex NOTIFY changed)
    Q_PROPERTY(QStringList zoomEntries READ zoomEntries NOTIFY changed)
    Q_PROPERTY(int zoomIndex READ zoomIndex WRITE setZoomIndex NOTIFY changed)
    Q_PROPERTY(QString latitude READ latitude WRITE setLatitude NOTIFY changed)
    Q_PROPERTY(QString longitude READ longitude WRITE setLongitude NOTIFY changed)
    Q_PROPERTY(bool showCenter READ showCenter WRITE setShowCenter NOTIFY changed)
    Q_PROPERTY(bool assignScaleVisible READ assignScaleVisible CONSTANT)
    Q_PROPERTY(bool assignScale READ assignScale WRITE setAssignScale NOTIFY changed)
    // 0: the first geocoding service, 1: the second.
    Q_PROPERTY(int serviceIndex READ serviceIndex WRITE setServiceIndex NOTIFY changed)
    Q_PROPERTY(bool okEnabled READ okEnabled NOTIFY changed)
    Q_PROPERTY(bool getMapEnabled READ getMapEnabled NOTIFY changed)
    Q_PROPERTY(bool searchEnabled READ searchEnabled NOTIFY changed)
    Q_PROPERTY(QString sizeProblem READ sizeProblem NOTIFY changed)

public:
    // The dialog for aDocument's mapping and a picture of aWidth x aHeight pixels (0 x 0: the
    // selected item's size); aForLayer shows the assign-scale box. Searches go through
    // aGeocoder (a default one otherwise). Its messages are told through aDialogs.
    TSelMapQuick(TVLRShared& aDocument, IVLRDocumentDialogs& aDialogs, bool aForLayer, int aWidth,
                 int aHeight, std::unique_ptr<TGeocoder> aGeocoder = nullptr,
                 QObject* aParent = nullptr);
    ~TSelMapQuick() override;

    TSelMapModel& Model() { return fModel; }

    QStringList providers() const;
    int providerIndex() const { return fModel.ProviderIndex; }
    void setProviderIndex(int aIndex);
    QStringList zoomEntries() const { return fModel.ZoomEntries; }
    int zoomIndex() const { return fModel.ZoomIndex; }
    void setZoomIndex(int aIndex);
    QString latitude() const { return fModel.Latitude; }
    void setLatitude(const QString& aText);
    QString longitude() const { return fModel.Longitude; }
    void setLongitude(const QString& aText);
    bool showCenter() const { return fModel.ShowCenter; }
    void setShowCenter(bool aValue);
    bool assignScaleVisible() const { return fModel.AssignScaleVisible; }
    bool assignScale() const { return fModel.AssignScale; }
    void setAssignScale(bool aValue);
    int serviceIndex() const { return fModel.ServiceIndex; }
    void setServiceIndex(int aIndex);
    bool okEnabled() const { return fModel.OkEnabled(); }
    bool getMapEnabled() const { return fModel.GetMapEnabled(); }
    bool searchEnabled() const { return fModel.SearchEnabled(); }
    QString sizeProblem() const { return fModel.SizeProblem(); }

    // Looks the place up with the chosen service; an empty place does nothing.
    Q_INVOKABLE void search(const QString& aPlace);
    // Asks the document for the map; OK opens when it has been composed.
    Q_INVOKABLE void getMap();

signals:
    void changed();

private:
    TSelMapModel fModel;
};

// The map dialog over aDocument, its messages told through aDialogs; true when closed with OK
// after a composed map. With aAssignScale the assign-scale box shows and its state is handed
// back there.
bool QuickSelectMap(QQmlEngine& aEngine, IVLRDocumentDialogs& aDialogs, TVLRShared& aDocument,
                    int aWidth, int aHeight, bool* aAssignScale);

} // namespace kvt
