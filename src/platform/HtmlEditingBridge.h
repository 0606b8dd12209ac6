#pragma once

#include <QObject>
#include <QVariantMap>

class HtmlEditing;

// The HTML editor's script reports the command states of the document over
// the web channel, in the program's own script world only.
class HtmlEditingBridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE void update(const QVariantMap &state) { emit reported(state); }

signals:
    void reported(const QVariantMap &state);
};
