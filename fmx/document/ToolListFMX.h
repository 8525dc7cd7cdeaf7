#pragma once

// The editor's tools as QML lists them (the singleton VelloraTools): the tool menus' groups,
// each with its tools, and the tools with a toolbar button, read from the tools' list
// (core/editing/DrawingTools.h) when asked, a tool registered at run time included. A tool is
// a map of its action (for setAction), its menu text and its button text.

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace kvt {

class TVLRToolListFMX : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(VelloraTools)
    QML_SINGLETON

public:
    explicit TVLRToolListFMX(QObject* aParent = nullptr) : QObject(aParent) {}

    // The groups in the menus' order: maps of "name" (for object names), "title" (with its
    // mnemonic) and "tools".
    Q_INVOKABLE QVariantList groups() const;
    // The tools with a button on a wide toolbar (aWide), or on every one, in the menus' order.
    Q_INVOKABLE QVariantList barTools(bool aWide = false) const;
};

} // namespace kvt
