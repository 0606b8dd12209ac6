#pragma once

#include "browser/frmBrowser.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

// Clicks through the main window's menu bar as a user does: the top menu
// (by objectName), its submenus, then the item, each found by its objectName.
inline void choose(frmBrowser *w, const QStringList &path)
{
    auto item = [](QMenu *menu, const QString &name) -> QAction * {
        for (QAction *a : menu->actions())
            if (a->objectName() == name)
                return a;
        return nullptr;
    };
    QMenuBar *bar = w->menuBar();
    QMenu *menu = w->findChild<QMenu *>(path.constFirst());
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
