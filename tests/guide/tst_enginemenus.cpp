// Tests of the search engines menu: its submenus and entries, and captions following the settings.
#include "GuideApp.h"
#include "TestMain.h"

#include "guide/EngineMenus.h"

#include <QMenu>
#include <QTabBar>

namespace {

// One menu entry as the tests expect it. `k` numbers the entry in the settings keys ("Menu4",
// "Url4" for k = 4) and in `EngineMenus::entry(k)`, while `name` is the action's object name. The
// texts are UTF-16 literals, so the accented captions need no decoding; `s()` turns them into
// strings where they are compared.
struct EngineRow {
    int k;
    const char16_t *name;
    const char16_t *designCaption;
    const char16_t *menu;   // the submenu that holds the entry
};

// Keep the rows in order of `k`, from 1 without gaps: captionsFollowTheSettings() reads entry i at
// index i - 1, so entry 4 is `kEngines[3]`. The order is not that of the menus: entries 34 to 36
// belong to mnu_Moteur3, although the subjects of mnu_MotInter, 23 to 33, come before them.
const EngineRow kEngines[] = {
    {1, u"mnu_Altavista", u"Altavista", u"mnu_Moteur1"},
    {2, u"mnu_Excite", u"Excite", u"mnu_Moteur1"},
    {3, u"mnu_Francite", u"Francité", u"mnu_Moteur1"},
    {4, u"mnu_Google", u"Google", u"mnu_Moteur1"},
    {5, u"mnu_Lycos", u"Lycos", u"mnu_Moteur1"},
    {6, u"mnu_Msn", u"Msn", u"mnu_Moteur1"},
    {7, u"mnu_Nomade", u"Nomade", u"mnu_Moteur1"},
    {8, u"mnu_Voila", u"Voila", u"mnu_Moteur1"},
    {9, u"mnu_Yahoo", u"Yahoo", u"mnu_Moteur1"},
    {10, u"mnu_HotBot", u"Hotbot", u"mnu_Moteur2"},
    {11, u"mnu_Kartoo", u"Kartoo", u"mnu_Moteur2"},
    {12, u"mnu_Metasearch", u"Metasearch", u"mnu_Moteur2"},
    {13, u"mnu_Profusion", u"Profusion", u"mnu_Moteur2"},
    {14, u"mnu_Webcrawler", u"Webcrawler", u"mnu_Moteur2"},
    {15, u"mnu_Educasource", u"Educasource", u"mnu_Moteur3"},
    {16, u"mnu_Educlic", u"Educlic", u"mnu_Moteur3"},
    {17, u"mnu_Educnet", u"Educnet", u"mnu_Moteur3"},
    {18, u"mnu_acad", u"Sites académiques", u"mnu_Moteur3"},
    {19, u"mnu_IUFM", u"Sites des IUFM", u"mnu_Moteur3"},
    {20, u"mnu_Aleph", u"Moteur Aleph", u"mnu_Moteur3"},
    {21, u"mnu_Cogito", u"Moteur Cogitosearch", u"mnu_Moteur3"},
    {22, u"mnu_Spinoo", u"Moteur Spinoo", u"mnu_Moteur3"},
    {23, u"mnu_Allemand", u"Allemand", u"mnu_MotInter"},
    {24, u"mnu_Doc", u"Documentation", u"mnu_MotInter"},
    {25, u"mnu_EcoGest", u"Economie-Gestion", u"mnu_MotInter"},
    {26, u"mnu_MotFrancais", u"Français", u"mnu_MotInter"},
    {27, u"mnu_MotHist", u"Histoire-Géographie", u"mnu_MotInter"},
    {28, u"mnu_Latin", u"Latin", u"mnu_MotInter"},
    {29, u"mnu_Maths", u"Maths", u"mnu_MotInter"},
    {30, u"mnu_Philo", u"Philosophie", u"mnu_MotInter"},
    {31, u"mnu_Russe", u"Russe", u"mnu_MotInter"},
    {32, u"mnu_Ses", u"Sciences Economiques et Sociales", u"mnu_MotInter"},
    {33, u"mnu_Svt", u"Sciences de la Vie et de la Terre", u"mnu_MotInter"},
    {34, u"mnu_Cafe", u"Moteur du Café Pédagogique", u"mnu_Moteur3"},
    {35, u"mnu_HFrancais", u"Moteur de la liste H-Français", u"mnu_Moteur3"},
    {36, u"mnuIndex", u"Index de sites éducatifs francophones", u"mnu_Moteur3"},
};

// Opens "Moteurs" as the user does, then closes it again.
void openEngineMenu(frmBrowser *w)
{
    // popup() emits aboutToShow and returns at once, where exec() would block until the menu is
    // closed. That lets the next line close it without any user input.
    w->mnu_Moteurs()->popup(QPoint(0, 0));
    w->mnu_Moteurs()->close();
}

} // namespace

// The tests share the program in `h` and rely on cleanup() to put it back between rows.
// captionsFollowTheSettings() starts a program of its own, because it needs a menu that has never
// been opened.
class TestEngineMenus : public QObject {
    Q_OBJECT
    std::unique_ptr<GuideApp> h;   // "Moteurs" has been opened before any test but the design captions' one

    // Triggers `a`, waits for the page load it starts; true when that load completed at `address` in the active tab.
    bool opens(QAction *a, const QString &address)
    {
        // Set up before the trigger, so that a load starting inside trigger() is already being
        // watched.
        PageWait page(h->client());
        a->trigger();
        // wait() comes first because the other checks read the result of the finished load. The
        // load must belong to the tab that is active afterwards, which holds whether the entry
        // reused the tab or opened one.
        return page.wait() && page.succeeded() && page.url().toString(QUrl::FullyEncoded) == address
            && page.browser() == h->active() && h->activeUrl() == address;
    }

private slots:
    void initTestCase()
    {
        h = std::make_unique<GuideApp>();
        // Captions such as "Moteur n°4" differ from every design caption, so a test that reads one
        // knows that it came from the settings. They are written before begin() starts the
        // program.
        for (int k = 1; k <= 36; ++k)
            QVERIFY(h->configure(QStringLiteral("Menu%1").arg(k), QStringLiteral("Moteur n\u00b0%1").arg(k),
                                 QStringLiteral("Moteurs")));
        QVERIFY(h->begin(QStringLiteral("non")));
        openEngineMenu(h->window());
    }
    void cleanupTestCase() { h.reset(); }
    // Runs after each data row, also after a failed one. The tests that empty "Url7" or change the
    // multi-tab setting don't undo it themselves; a restore that fails is reported as a failure of
    // the row just run.
    void cleanup() { QVERIFY(h->restore()); }

    void submenus_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("Moteurs") << "mnu_Moteurs" << "Moteurs" << QStringList{"mnu_Moteur1", "mnu_Moteur2", "mnu_Moteur3"};
        QTest::newRow("généralistes") << "mnu_Moteur1" << QStringLiteral("Moteurs généralistes")
            << QStringList{"mnu_Altavista", "mnu_Excite", "mnu_Francite", "mnu_Google", "mnu_Lycos", "mnu_Msn",
                           "mnu_Nomade", "mnu_Voila", "mnu_Yahoo"};
        QTest::newRow("spécialisés") << "mnu_Moteur2" << QStringLiteral("Moteurs spécialisés")
            << QStringList{"mnu_HotBot", "mnu_Kartoo", "mnu_Metasearch", "mnu_Profusion", "mnu_Webcrawler"};
        // mnu_MotInter is a submenu among plain entries here, between mnu_Spinoo and mnu_Cafe; its
        // own content has the next row.
        QTest::newRow("éducatifs") << "mnu_Moteur3" << QStringLiteral("Moteurs éducatifs")
            << QStringList{"mnu_Educasource", "mnu_Educlic", "mnu_Educnet", "mnu_acad", "mnu_IUFM", "mnu_Aleph",
                           "mnu_Cogito", "mnu_Spinoo", "mnu_MotInter", "mnu_Cafe", "mnu_HFrancais", "mnuIndex"};
        QTest::newRow("par discipline") << "mnu_MotInter" << "Moteurs par discipline"
            << QStringList{"mnu_Allemand", "mnu_Doc", "mnu_EcoGest", "mnu_MotFrancais", "mnu_MotHist", "mnu_Latin",
                           "mnu_Maths", "mnu_Philo", "mnu_Russe", "mnu_Ses", "mnu_Svt"};
    }
    void submenus()
    {
        QFETCH(QString, menu);
        QFETCH(QString, caption);
        QFETCH(QStringList, items);
        // findChild() searches the whole tree below the window, so a nested submenu is found in
        // the same way as a top one.
        const QMenu *m = h->window()->findChild<QMenu *>(menu);
        QVERIFY(m);
        QCOMPARE(m->title(), caption);
        // Comparing whole lists makes a missing, an extra or a misplaced item fail alike.
        QCOMPARE(itemNames(m), items);
    }

    // Entry k: its submenu, the caption of "Menuk" once "Moteurs" has opened;
    // it opens "Urlk" (in the active tab with "non").
    void entries_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("menu");
        for (const EngineRow &e : kEngines)
            QTest::newRow(qPrintable(s(e.name))) << e.k << s(e.name) << s(e.menu);
    }
    void entries()
    {
        QFETCH(int, k);
        QFETCH(QString, name);
        QFETCH(QString, menu);
        EngineMenus *engines = h->parts().engines;
        QVERIFY(engines);
        QAction *a = engines->entry(k);
        QVERIFY(a);
        QCOMPARE(a->objectName(), name);
        // The lookup by number and the lookup by object name must give the same action, not two
        // with equal names.
        QCOMPARE(h->action(name), a);
        // The submenu is read from the action's QObject parent, so an entry has to be created as a
        // child of the menu that holds it.
        QCOMPARE(qobject_cast<QMenu *>(a->parent())->objectName(), menu);
        openEngineMenu(h->window());
        QCOMPARE(a->text(), QStringLiteral("Moteur n\u00b0%1").arg(k));

        const qint16 tabs = h->window()->TabCount();
        QVERIFY(opens(a, h->engineUrl(k)));
        QCOMPARE(h->window()->TabCount(), tabs);
    }

    // Until "Moteurs" first opens, every entry shows its design caption; then the
    // captions follow the settings at each opening, and only then. The tool
    // bar's entry runs before any opening and does not refresh them.
    void captionsFollowTheSettings()
    {
        GuideApp g;
        QVERIFY(g.configure(QStringLiteral("Menu4"), QStringLiteral("Essai"), QStringLiteral("Moteurs")));
        // Address 104 rather than 4, so that reaching it proves "Url4" was read from these
        // settings; 204 plays the same part after the change below.
        QVERIFY(g.configure(QStringLiteral("Url4"), g.engineUrl(104), QStringLiteral("Moteurs")));
        // A second caption shows that opening the menu refreshes the other entries too, not just
        // the one that was run.
        QVERIFY(g.configure(QStringLiteral("Menu3"), QStringLiteral("Troisième"), QStringLiteral("Moteurs")));
        QVERIFY(g.begin(QStringLiteral("non")));
        frmBrowser *w = g.window();
        EngineMenus *engines = g.parts().engines;
        for (int i = 1; i <= 36; ++i)
            QCOMPARE(engines->entry(i)->text(), s(kEngines[i - 1].designCaption));
        QAction *google = engines->entry(4);

        QVERIFY(g.after([&] { engines->runEngine(4); }));   // as the tool bar's drop-down does
        QCOMPARE(g.activeUrl(), g.engineUrl(104));
        // The entry has already navigated to its configured address, yet its caption is still the
        // design one: running an engine reads the address without touching the texts.
        QCOMPARE(google->text(), QStringLiteral("Google"));

        openEngineMenu(w);
        QCOMPARE(google->text(), QStringLiteral("Essai"));
        QCOMPARE(engines->entry(3)->text(), QStringLiteral("Troisième"));

        // The settings editor writes the file and loads the settings again.
        QVERIFY(g.setEngine(QStringLiteral("Menu4"), QStringLiteral("Autre moteur")));
        QVERIFY(g.setEngine(QStringLiteral("Url4"), g.engineUrl(204)));
        // The new settings are loaded, but the old caption stays until the menu opens again.
        QCOMPARE(google->text(), QStringLiteral("Essai"));
        openEngineMenu(w);
        QCOMPARE(google->text(), QStringLiteral("Autre moteur"));
        QVERIFY(g.after([&] { google->trigger(); }));
        QCOMPARE(g.activeUrl(), g.engineUrl(204));
    }

    void entry30_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("newTab");
        QTest::newRow("oui") << "oui" << true;
        // The setting is compared with its case: "Oui" is not "oui" and behaves like "non",
        // loading in the active tab.
        QTest::newRow("Oui") << "Oui" << false;
        QTest::newRow("non") << "non" << false;
    }
    void entry30()
    {
        QFETCH(QString, setting);
        QFETCH(bool, newTab);
        QVERIFY(h->setMultiTab(setting));
        const qint16 tabs = h->window()->TabCount();
        WebBrowser *before = h->active();
        QVERIFY(opens(h->action(QStringLiteral("mnu_Philo")), h->engineUrl(30)));
        // The sum is an int, and QCOMPARE needs both sides of one type, hence the cast back to
        // qint16.
        QCOMPARE(h->window()->TabCount(), qint16(tabs + (newTab ? 1 : 0)));
        QCOMPARE(h->active() != before, newTab);
    }

    // An entry without an address: no tab, no navigation.
    void emptyAddressDoesNothing_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("keyPresent");   // "Url7=" or no key at all
        QTest::newRow("oui, empty value") << "oui" << true;
        QTest::newRow("oui, no key") << "oui" << false;
        QTest::newRow("non, no key") << "non" << false;
    }
    void emptyAddressDoesNothing()
    {
        QFETCH(QString, setting);
        QFETCH(bool, keyPresent);
        if (keyPresent)
            QVERIFY(h->configure(QStringLiteral("Url7"), QString(), QStringLiteral("Moteurs")));
        else
            QVERIFY(DeleteIniKey(QStringLiteral("Moteurs"), QStringLiteral("Url7"), h->iniPath()));
        QVERIFY(h->setMultiTab(setting));
        // Checks the precondition on the loaded settings, not just in the file. With an address
        // left in slot 7, the checks below would be testing another case.
        QVERIFY(h->settings()->EngineUrls[7].isEmpty());
        const qint16 tabs = h->window()->TabCount();
        const QString url = h->activeUrl();
        // Created before the trigger, so a load started by the entry would be recorded as well.
        PageWait loads(h->client());
        h->action(QStringLiteral("mnu_Nomade"))->trigger();
        QCOMPARE(h->window()->TabCount(), tabs);
        // This alone would miss a load that starts a little later, which is why a known navigation
        // follows.
        QCOMPARE(h->activeUrl(), url);
        // A navigation of our own afterwards: the only load that starts is that one.
        const QString proof = h->engineUrl(107);
        h->active()->Navigate(proof);
        QVERIFY(loads.wait());
        // Had the entry navigated too, there would be two started loads, or a first one other than
        // `proof`. Address 107 is distinct from entry 7's usual one, so the two can't be confused.
        QCOMPARE(loads.startedUrls().size(), 1);
        QCOMPARE(loads.startedUrls()[0].toString(QUrl::FullyEncoded), proof);
        QCOMPARE(h->window()->TabCount(), tabs);
    }
};

QORV_TEST_MAIN(TestEngineMenus)
#include "tst_enginemenus.moc"
