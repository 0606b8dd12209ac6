// Tests of the main tool bar's buttons, their clicks by key and their captions.
#include "TestMain.h"
#include "browser/MainToolBar.h"

#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>

class TstMainToolBar : public QObject {
    Q_OBJECT

private slots:
    void buttons_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("key");      // "" for a separator
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QStringList>("menu");  // "text=key" per entry, "-=sep" for the line
        QTest::newRow("1") << 1 << "Back" << "Précédent " << QStringList();
        QTest::newRow("2") << 2 << "Forward" << "Suivant" << QStringList();
        QTest::newRow("3") << 3 << "" << "" << QStringList();
        QTest::newRow("4") << 4 << "Stop" << "Arrêter"
                           << QStringList{"Arrêter=Arrêter1", "Arrêter toutes les fenêtres=Arrêter2"};
        QTest::newRow("5") << 5 << "Refresh" << "Actualiser"
                           << QStringList{"Actualiser=Actualiser1",
                                          "Actualiser toutes les fenêtres=Actualiser2"};
        QTest::newRow("6") << 6 << "Home" << "Démarrage" << QStringList();
        QTest::newRow("7") << 7 << "Search" << "Rechercher"
                           << QStringList{"Google=Google", "Yahoo=Yahoo", "Nomade=Nomade",
                                          "Altavista=Altavista", "Excite=Excite", "Lycos=Lycos",
                                          "Voila=Voila", "Kartoo=Kartoo", "-=sep",
                                          "Educasource=Educasource", "Spinoo=Spinoo",
                                          "Educlic=Educlic", "Educnet=Educnet"};
        QTest::newRow("8") << 8 << "History" << "Historique" << QStringList();
        QTest::newRow("9") << 9 << "Favorites" << "Favoris"
                           << QStringList{"Ajouter un favori=Ajouter", "Consulter les favoris=Consulter",
                                          "Organiser les favoris=Organiser", "Importer-Exporter=Importer"};
        QTest::newRow("10") << 10 << "" << "" << QStringList();
        QTest::newRow("11") << 11 << "Mel" << "Envoyer un message" << QStringList();
        QTest::newRow("12") << 12 << "Print" << "Imprimer" << QStringList();
    }
    void buttons()
    {
        QFETCH(int, index);
        QFETCH(QString, key);
        QFETCH(QString, toolTip);
        QFETCH(QStringList, menu);
        MainToolBar bar;
        QCOMPARE(bar.objectName(), QStringLiteral("tbToolBar"));
        QAction *a = bar.button(index);
        QVERIFY(a);
        if (key.isEmpty()) {
            QVERIFY(a->isSeparator());
            QVERIFY(!bar.toolButton(index));
            return;
        }
        QCOMPARE(a->objectName(), key);
        QCOMPARE(bar.buttonByKey(key), a);
        QCOMPARE(bar.findChild<QAction *>(key), a);
        QCOMPARE(a->toolTip(), toolTip);
        QVERIFY(a->text().isEmpty());
        QVERIFY(!a->icon().isNull());
        // The icon differs at rest and under the pointer.
        const QImage rest = a->icon().pixmap(24, QIcon::Normal).toImage();
        const QImage active = a->icon().pixmap(24, QIcon::Active).toImage();
        QVERIFY(rest != active);

        QToolButton *tool = bar.toolButton(index);
        QVERIFY(tool);
        QMenu *dropDown = bar.dropDown(key);
        QCOMPARE(dropDown != nullptr, !menu.isEmpty());
        if (!dropDown) {
            QCOMPARE(tool->popupMode(), QToolButton::DelayedPopup);
            return;
        }
        QCOMPARE(tool->popupMode(), QToolButton::MenuButtonPopup);
        QStringList entries;
        for (QAction *item : dropDown->actions()) {
            entries << (item->isSeparator() ? QStringLiteral("-") : item->text()) + u'=' + item->objectName();
            QCOMPARE(bar.menuItem(item->objectName()), item);
        }
        QCOMPARE(entries, menu);
    }

    void indexesOutside()
    {
        MainToolBar bar;
        QVERIFY(!bar.button(0));
        QVERIFY(!bar.button(13));
        QVERIFY(!bar.buttonByKey(QStringLiteral("Favoris")));   // an image key, not a button key
        QVERIFY(!bar.dropDown(QStringLiteral("Back")));
        QVERIFY(!bar.menuItem(QStringLiteral("Inconnu")));
    }

    void clicksByKey()
    {
        MainToolBar bar;
        QSignalSpy clicks(&bar, &MainToolBar::ButtonClick);
        QSignalSpy menuClicks(&bar, &MainToolBar::ButtonMenuClick);
        bar.buttonByKey(QStringLiteral("Stop"))->trigger();
        bar.menuItem(QStringLiteral("Arrêter2"))->trigger();
        bar.menuItem(QStringLiteral("Consulter"))->trigger();
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks[0][0].toString(), QStringLiteral("Stop"));
        QCOMPARE(menuClicks.size(), 2);
        QCOMPARE(menuClicks[0][0].toString(), QStringLiteral("Arrêter2"));
        QCOMPARE(menuClicks[1][0].toString(), QStringLiteral("Consulter"));
    }

    void captions()
    {
        MainToolBar bar;
        QCOMPARE(bar.toolButtonStyle(), Qt::ToolButtonIconOnly);
        bar.setCaptioned(true);
        QCOMPARE(bar.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        const QStringList expected{"Précédent", "Suivant", "", "Arrêter", "Actualiser", "Démarrage",
                                   "Rechercher", "Historique", "Favoris", "", "Messagerie", "Imprimer"};
        QStringList texts;
        for (int i = 1; i <= MainToolBar::ButtonCount; ++i)
            texts << bar.button(i)->text();
        QCOMPARE(texts, expected);
        QCOMPARE(bar.button(1)->toolTip(), QStringLiteral("Précédent "));
        bar.setCaptioned(false);
        QCOMPARE(bar.toolButtonStyle(), Qt::ToolButtonIconOnly);
        QVERIFY(bar.button(1)->text().isEmpty());
    }
};

QORV_TEST_MAIN(TstMainToolBar)
#include "tst_maintoolbar.moc"
