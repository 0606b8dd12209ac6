#pragma once

#include <QObject>

// Receives, over the page's web channel in the program's own script world,
// the frames of the page that have finished loading. Page scripts cannot reach
// this world, so they cannot make up frame loads.
class FrameBridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE void frameLoaded(const QString &url) { emit loaded(url); }

signals:
    void loaded(const QString &url);
};
