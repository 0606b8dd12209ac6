#pragma once

#include <QObject>

// Receives, over the page's web channel in the program's own script world,
// the creation of the page's document and the frames of the page that have
// finished loading. Page scripts cannot reach this world, so they cannot make
// up either.
class FrameBridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE void frameLoaded(const QString &url) { emit loaded(url); }
    // The page's own (top) document has been created: its navigation has committed.
    Q_INVOKABLE void documentCreated(const QString &url) { emit created(url); }

signals:
    void loaded(const QString &url);
    void created(const QString &url);
};
