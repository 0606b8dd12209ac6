#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

// Clicks through the menu bar of `window` as a user does: the top menu, its
// submenus, then the item, each named by its objectName.
inline void chooseMenu(QMainWindow *window, const QStringList &path)
{
    const auto item = [](QMenu *menu, const QString &name) -> QAction * {
        for (QAction *a : menu->actions())
            if (a->objectName() == name)
                return a;
        return nullptr;
    };
    QMenuBar *bar = window->menuBar();
    QMenu *menu = window->findChild<QMenu *>(path.constFirst());
    QVERIFY(menu);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    for (int i = 1; i < path.size(); ++i) {
        QAction *a = item(menu, path.at(i));
        QVERIFY2(a, qPrintable(path.at(i)));
        QTest::mouseMove(menu, menu->actionGeometry(a).center());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        if (QMenu *sub = a->menu()) {
            QTRY_VERIFY(sub->isVisible());
            menu = sub;
        }
    }
    QTRY_VERIFY(!menu->isVisible());
}
