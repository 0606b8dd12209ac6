#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class frmBrowser;

// A window of the collections of fixed size in twips, centred on the screen,
// without a maximise button, unloaded when it closes; its controls are placed
// in twips.
class FixedWindow : public QWidget {
    Q_OBJECT
protected:
    FixedWindow(frmBrowser &window, const QString &name, int widthTwips, int heightTwips, bool minimise);

    static QRect twips(int left, int top, int width, int height);
    QPushButton *button(const QString &name, const QString &text, int left, int top, int width, int height);
    QLabel *label(const QString &name, const QString &text, int left, int top, int width, int height);
    void showWindow(const QString &name);   // a window of the registry, modeless, in front

    frmBrowser &m_window;
};
