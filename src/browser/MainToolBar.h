#pragma once

#include <QToolBar>

class QMenu;
class QToolButton;

// The main tool bar tbToolBar: twelve buttons (3 and 10 are separators), four
// of them with a drop-down menu. Each button and menu entry is a QAction whose
// objectName is its key. The bar runs no command itself: it reports clicks by
// key through ButtonClick and ButtonMenuClick, and the window wires them.
class MainToolBar : public QToolBar {
    Q_OBJECT
public:
    static constexpr int ButtonCount = 12;

    explicit MainToolBar(QWidget *parent = nullptr);

    QAction *button(int index) const;   // 1 to 12; nullptr outside
    QAction *buttonByKey(const QString &key) const;
    QToolButton *toolButton(int index) const;   // nullptr for separators
    // The drop-down menu of the button with that key ("Stop", "Refresh",
    // "Search", "Favorites"); nullptr for the others.
    QMenu *dropDown(const QString &buttonKey) const;
    QAction *menuItem(const QString &key) const;   // a drop-down entry by its key

    // Captions under the icons (the captioned tool bar), or icons only.
    void setCaptioned(bool captioned);

signals:
    void ButtonClick(const QString &key);
    void ButtonMenuClick(const QString &key);

private:
    QList<QAction *> m_buttons;   // index 1 at position 0
    QList<QMenu *> m_menus;
};
