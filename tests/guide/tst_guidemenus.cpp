// Tests of the guide menus: each page command's caption and page, and the research commands' tabs.
#include "GuideApp.h"
#include "TestMain.h"

#include "guide/GuideMenus.h"

#include <QFileInfo>
#include <QMenu>
#include <QTabBar>

namespace {

// One row describes one page command, held as UTF-16 literals so the accents survive and turned
// into QString only when addPageRows builds the test rows.
struct PageEntry {
    // Object name used to look up the action, and also the tag of the test row, so it has to stay
    // unique for a failure to point at one command.
    const char16_t *name;
    // Compared character by character with the action's text, accents and apostrophes included.
    const char16_t *caption;
    const char16_t *menu;   // the menu that holds the item
    // Starts with a slash because it is joined directly to a folder path, the running program's in
    // pageCommands and the built one's in shippedPages.
    const char16_t *page;
};

// The page commands, as the menus must offer them.
const PageEntry kPageEntries[] = {
    {u"mnuArts", u"Arts plastiques", u"mnu_Favorites", u"/Signets/Signets en Arts.htm"},
    {u"mnuDoc", u"Documentation", u"mnu_Favorites", u"/Signets/Signets en Documentation.htm"},
    {u"mnuEps", u"Education Physique et Sportive", u"mnu_Favorites", u"/Signets/Signets en EPS.htm"},
    {u"mnuFrancais", u"Français", u"mnu_Favorites", u"/Signets/Signets en Français.htm"},
    {u"mnuHistoire", u"Histoire", u"mnuHistGeo", u"/Signets/Signets en Histoire.htm"},
    {u"mnuGeo", u"Géographie", u"mnuHistGeo", u"/Signets/Signets en Géographie.htm"},
    {u"mnuEdCiv", u"Education civique - ECJS", u"mnuHistGeo", u"/Signets/Signets en ECJS.htm"},
    {u"mnuInfo", u"Informatique et Internet", u"mnu_Favorites", u"/Signets/Signets en Informatique.htm"},
    {u"mnuLatin", u"Latin", u"mnuLang2", u"/Signets/Signets en Latin.htm"},
    {u"mnuGrec", u"Grec", u"mnuLang2", u"/Signets/Signets en Grec.htm"},
    {u"mnuAllemand", u"Allemand", u"mnuLang1", u"/Signets/Signets en Allemand.htm"},
    {u"mnuAnglais", u"Anglais", u"mnuLang1", u"/Signets/Signets en Anglais.htm"},
    {u"mnuArabe", u"Arabe", u"mnuLang1", u"/Signets/Signets en Arabe.htm"},
    {u"mnuEspagnol", u"Espagnol", u"mnuLang1", u"/Signets/Signets en Espagnol.htm"},
    {u"mnuItalien", u"Italien", u"mnuLang1", u"/Signets/Signets en Italien.htm"},
    {u"mnuRusse", u"Russe", u"mnuLang1", u"/Signets/Signets en Russe.htm"},
    {u"mnuMaths", u"Mathématiques", u"mnu_Favorites", u"/Signets/Signets en Maths.htm"},
    {u"mnuMusique", u"Musique", u"mnu_Favorites", u"/Signets/Signets en Musique.htm"},
    {u"mnuPedagogie", u"Pédagogie", u"mnu_Favorites", u"/Signets/Signets en Pédagogie.htm"},
    {u"mnuPhilo", u"Philosophie", u"mnu_Favorites", u"/Signets/Signets en Philosophie.htm"},
    {u"mnuSes", u"Sciences Economiques et Sociales", u"mnu_Favorites", u"/Signets/Signets en SES.htm"},
    {u"mnuPhysique", u"Sciences Physiques", u"mnu_Favorites", u"/Signets/Signets en Physique.htm"},
    {u"mnuSvt", u"Sciences de la Vie et de la Terre", u"mnu_Favorites", u"/Signets/Signets en SVT.htm"},
    {u"mnuSMS", u"Sciences Médico-Sociales", u"mnuTechno", u"/Signets/Signets en SMS.htm"},
    {u"mnuSTI", u"Sciences et Technologies Industrielles", u"mnuTechno", u"/Signets/Signets en STI.htm"},
    {u"mnuSTT", u"Sciences et Technologies Tertiaires", u"mnuTechno", u"/Signets/Signets en STT.htm"},
    {u"mnuTechnologie", u"Technologie", u"mnuTechno", u"/Signets/Signets en Technologie.htm"},

    {u"mnuNet", u"Découvrir Internet", u"mnuMethode", u"/Html/Internet.htm"},
    {u"mnuUrl", u"Comprendre une Url", u"mnuMethode", u"/Html/URL.htm"},
    {u"mnuRecuperer", u"Savoir récupérer l'information", u"mnuMethode", u"/Html/Information.htm"},
    {u"mnuMoteur", u"Connaître les moteurs de recherche", u"mnuMethode", u"/Aide/Moteurs.htm"},
    {u"mnuMotcle", u"Utiliser des mots-clés pertinents", u"mnuMethode", u"/Html/MotsClés.htm"},
    {u"mnuSite", u"Analyser un site complet", u"mnuMethode", u"/Html/GrillesAnalyse.htm"},
    {u"mnuIdentifier", u"Savoir identifier des sites", u"mnuMethode", u"/Html/Identification.htm"},
    {u"mnuSources", u"Croiser différentes sources", u"mnuMethode", u"/Html/Sources.htm"},
    {u"mnuCarnet", u"Tenir un carnet de bord", u"mnuMethode", u"/Html/CarnetdeBord.htm"},
    {u"mnuProblematique", u"Définir une problématique de recherche", u"mnuMethode", u"/Html/Problématique.htm"},
    {u"mnuProduction", u"Elaborer une production", u"mnuMethode", u"/Html/Production.htm"},

    {u"mnuInitier", u"S'initier à la recherche documentaire", u"mnuActivites", u"/Html/RechercheDocumentaire.htm"},
    {u"mnuRallye", u"Effectuer un rallye Internet", u"mnuActivites", u"/Html/Rallye.htm"},
    {u"mnuPresse", u"Etudier la presse en ligne", u"mnuActivites", u"/Html/Presse.htm"},
    {u"mnuListe", u"Préparer une liste de sites web", u"mnuActivites", u"/Html/ListeWeb.htm"},
    {u"mnuHyperdoc", u"Créer des pages web", u"mnuActivites", u"/Html/PagesWeb.htm"},
    {u"mnuB2I", u"Valider le Brevet Informatique et Internet (B2I)", u"mnuActivites", u"/Html/B2I.htm"},
    {u"mnuIDD", u"Itinéraires de Découverte (IDD)", u"mnuActivites", u"/Html/IDD.htm"},
    {u"mnuTPE", u"Travaux Personnels Encadrés (TPE)", u"mnuActivites", u"/Html/TPE.htm"},
    {u"mnuPPCP", u"Projets Pluridisciplinaires à Caractère Professionnel (PPCP)", u"mnuActivites", u"/Html/PPCP.htm"},
    {u"mnuECJS", u"Education Civique Juridique et Sociale (ECJS)", u"mnuActivites", u"/Html/ECJS.htm"},
    {u"mnuCulture", u"Education aux arts et à la culture", u"mnuActivites", u"/Html/Culture.htm"},
    {u"mnuOrient", u"Education à l'orientation", u"mnuActivites", u"/Html/Orientation.htm"},
    {u"mnuSante", u"Education à la santé", u"mnuActivites", u"/Html/Santé.htm"},
    {u"mnuAutres", u"Autres fiches d'activités", u"mnuActivites", u"/Html/Fiches.htm"},

    {u"mnuGlossaire", u"Glossaire de la recherche", u"mnu_Help", u"/Html/Glossaire.htm"},
    {u"mnuLexique", u"Lexique de l'Internet", u"mnu_Help", u"/Html/Lexique.htm"},
};

// The pages of "Conduire une recherche simple", tabs 2 to 5.
const QStringList kResearchPages{QStringLiteral("/Html/Méthode.htm"), QStringLiteral("/Html/Consultation.htm"),
                                 QStringLiteral("/Html/Identification.htm"), QStringLiteral("/Html/Production.htm")};

// Takes the menu from the action's QObject parent. The cast gives null when the parent is not a
// QMenu, so callers test the result before using it; the action itself must not be null.
QMenu *menuOf(QAction *action) { return qobject_cast<QMenu *>(action->parent()); }

// Fills the table for both pageCommands and shippedPages. The second reads only "page", so a
// command added to kPageEntries is covered by both tests at once.
void addPageRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("page");
    // The values are streamed in the order in which the columns were added above; swapping two of
    // these strings would still compile, since all four columns are QString.
    for (const PageEntry &e : kPageEntries)
        QTest::newRow(qPrintable(s(e.name))) << s(e.name) << s(e.caption) << s(e.menu) << s(e.page);
}

} // namespace

class TestGuideMenus : public QObject {
    Q_OBJECT
    std::unique_ptr<GuideApp> h;   // one program, restored after each test

    // Triggers `a`, waits for the page load it starts; true when that load completed at `address` in the active tab.
    bool opens(QAction *a, const QString &address)
    {
        // The watcher must exist before the trigger, or a load that starts at once would go
        // unnoticed.
        PageWait page(h->client());
        a->trigger();
        // The wait has to come first, since the other conditions describe a finished load.
        // Addresses are compared in their encoded form, where the space in "Signets en Arts.htm"
        // is %20, so `address` must be encoded too. Asking the watcher and the active tab
        // separately catches a page that loads in the wrong browser.
        return page.wait() && page.succeeded() && page.url().toString(QUrl::FullyEncoded) == address
            && page.browser() == h->active() && h->activeUrl() == address;
    }

private slots:
    void initTestCase()
    {
        // Starting one program for the whole class makes the many data rows affordable, at the
        // price that each test must leave it restorable.
        h = std::make_unique<GuideApp>();
        // "non" is the starting value that pageCommands and stepsAlwaysInANewTab rely on: the
        // first expects an unchanged tab count, the second compares the setting itself.
        QVERIFY(h->begin(QStringLiteral("non")));
    }
    // Ends the program within the test run instead of leaving it to the destructor of the test
    // object.
    void cleanupTestCase() { h.reset(); }
    // Qt Test calls this after every data row, not just after every function. Rows of ongle change
    // the setting and may add a tab, and later rows count on neither being left over.
    void cleanup() { QVERIFY(h->restore()); }

    void menuItems_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("items");
        // The ampersand is part of the expected title: QMenu::title() returns the text with its
        // shortcut marker. The item list mixes commands and submenus, such as mnuHistGeo, in menu
        // order.
        QTest::newRow("Signets") << "mnu_Favorites" << "&Signets"
            << QStringList{"mnuArts", "mnuDoc", "mnuEps", "mnuFrancais", "mnuHistGeo", "mnuInfo", "mnuLang2", "mnuLang1",
                           "mnuMaths", "mnuMusique", "mnuPedagogie", "mnuPhilo", "mnuSes", "mnuPhysique", "mnuSvt", "mnuTechno"};
        QTest::newRow("Histoire-Géographie") << "mnuHistGeo" << QStringLiteral("Histoire-Géographie")
                                              << QStringList{"mnuHistoire", "mnuGeo", "mnuEdCiv"};
        QTest::newRow("Langues anciennes") << "mnuLang2" << "Langues anciennes" << QStringList{"mnuLatin", "mnuGrec"};
        // The space at the end of this caption is intended to match; the title is compared
        // exactly, so trimming it here makes the row fail.
        QTest::newRow("Langues vivantes") << "mnuLang1" << "Langues vivantes "
            << QStringList{"mnuAllemand", "mnuAnglais", "mnuArabe", "mnuEspagnol", "mnuItalien", "mnuRusse"};
        QTest::newRow("Technologies") << "mnuTechno" << "Technologies"
                                      << QStringList{"mnuSMS", "mnuSTI", "mnuSTT", "mnuTechnologie"};
        QTest::newRow("Méthode") << "mnuMethode" << QStringLiteral("Méthode")
            << QStringList{"mnuComp", "-mnuMeth1", "mnuNet", "mnuUrl", "mnuRecuperer", "mnuMoteur", "mnuMotcle",
                           "-mnuMeth2", "mnuAnalyser", "-mnuMeth3", "mnuSite", "mnuIdentifier", "mnuSources", "mnuCarnet",
                           "-mnuMeth4", "mnuProduire", "-mnuMeth5", "mnuProblematique", "mnuRech1", "mnuRech2",
                           "mnuProduction"};
        QTest::newRow("Activités") << "mnuActivites" << QStringLiteral("Activités")
            << QStringList{"mnuInitier", "mnuRallye", "mnuPresse", "mnuListe", "mnuHyperdoc", "mnuB2I", "-mnuActBreak3",
                           "mnuIDD", "mnuTPE", "mnuPPCP", "mnuECJS", "-mnuActBreak2", "mnuCulture", "mnuOrient",
                           "mnuSante", "-mnuActBreak4", "mnuAutres"};
        QTest::newRow("?") << "mnu_Help" << "&?"
                           << QStringList{"mnu_About", "mnuAide", "-mnu_break", "mnuGlossaire", "mnuLexique"};
    }
    void menuItems()
    {
        QFETCH(QString, menu);
        QFETCH(QString, caption);
        QFETCH(QStringList, items);
        // findChild searches the whole object tree below the window, so submenus such as mnuLang1
        // are found by name just like the top menus.
        const QMenu *m = h->window()->findChild<QMenu *>(menu);
        QVERIFY(m);
        QCOMPARE(m->title(), caption);
        // Comparing whole lists checks order as well as content: an item added, lost or moved in
        // the menu fails the row.
        QCOMPARE(itemNames(m), items);
    }

    // Covers the items that have no row in kPageEntries: headings, the two research commands and
    // the first two help items.
    void otherCaptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("COMPRENDRE") << "mnuComp" << "COMPRENDRE";
        QTest::newRow("ANALYSER") << "mnuAnalyser" << "ANALYSER";
        QTest::newRow("PRODUIRE") << "mnuProduire" << "PRODUIRE";
        QTest::newRow("recherche simple") << "mnuRech1" << "Conduire une recherche simple";
        QTest::newRow("par étapes") << "mnuRech2" << QStringLiteral("Décomposer une recherche par étapes");
        QTest::newRow("support") << "mnu_About" << "Support technique";
        QTest::newRow("aide") << "mnuAide" << QStringLiteral("Aide et mise à jour");
    }
    void otherCaptions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QAction *a = h->action(name);
        // Tested before the text is read, so a renamed action fails this row instead of crashing
        // the whole run.
        QVERIFY(a);
        QCOMPARE(a->text(), caption);
    }

    // Each page command, in the running program: its caption, its menu, and
    // the page it opens in the active tab ("navigation multi-onglets" is "non").
    void pageCommands_data() { addPageRows(); }
    void pageCommands()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, menu);
        QFETCH(QString, page);
        QAction *a = h->action(name);
        QVERIFY2(a, qPrintable(name));
        QCOMPARE(a->text(), caption);
        // Needed before the next line, which dereferences the menu.
        QVERIFY(menuOf(a));
        QCOMPARE(menuOf(a)->objectName(), menu);
        // Read before the command runs, so the last check compares against the state this row
        // really started from and not against a fixed number.
        const qint16 tabs = h->window()->TabCount();
        QVERIFY(opens(a, GuideApp::url(h->appDir() + page)));
        QCOMPARE(h->window()->TabCount(), tabs);
    }

    // Every page the menus open is shipped, at exactly its name (case and
    // accents included), in the built application folder.
    void shippedPages_data()
    {
        // The page commands bring their own tags; the rows below add the commands whose pages are
        // not in that table.
        addPageRows();
        // One command opens four pages, so the tag joins the command and the page. Two of them,
        // Identification.htm and Production.htm, are also in kPageEntries under other commands,
        // and the prefix keeps those rows apart in the output.
        for (const QString &p : kResearchPages)
            QTest::newRow(qPrintable(QStringLiteral("mnuRech1 ") + p)) << QStringLiteral("mnuRech1") << QString()
                                                                         << QString() << p;
        QTest::newRow("mnuRech2") << "mnuRech2" << QString() << QString() << "/Html/EtapesRecherche.htm";
        QTest::newRow("mnuAide") << "mnuAide" << QString() << QString() << "/Aide/Aide.htm";
    }
    void shippedPages()
    {
        QFETCH(QString, page);
        // The folder is a string literal fixed at build time, so this test looks at the build's
        // own output and does not use the running program. isFile() also rejects a folder that
        // happens to have the right name.
        const QFileInfo file(QStringLiteral(QORV_BUILT_APP_DIR) + page);
        QVERIFY2(file.isFile(), qPrintable(QStringLiteral("missing: ") + page));
    }

    void headingsAndSubmenusDoNothing_data()
    {
        QTest::addColumn<QString>("name");
        // The first three are headings inside the menu "Méthode", the last two are submenus, whose
        // own action can be triggered like any other.
        for (const char *n : {"mnuComp", "mnuAnalyser", "mnuProduire", "mnuHistGeo", "mnuLang1"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void headingsAndSubmenusDoNothing()
    {
        QFETCH(QString, name);
        // Address and tab count are both noted, because a stray page could show up in the current
        // tab or in a new one.
        const QString before = h->activeUrl();
        const qint16 tabs = h->window()->TabCount();
        QAction *a = h->action(name);
        QVERIFY(a);
        // This watcher stays alive through the later call to opens(), which makes its own, so it
        // sees the loads of both triggers.
        PageWait loads(h->client());
        a->trigger();
        QCOMPARE(h->window()->TabCount(), tabs);
        QCOMPARE(h->activeUrl(), before);
        // A page command afterwards: the only load that starts is its own.
        const QString proof = GuideApp::url(h->appDir() + QStringLiteral("/Html/Lexique.htm"));
        // That nothing loads cannot be waited for. A command known to load is run instead: once
        // its page is complete, a load begun by the heading would be in the list too, making two.
        QVERIFY(opens(h->action(QStringLiteral("mnuLexique")), proof));
        // The count is checked before the first element is read; QCOMPARE leaves the function on a
        // mismatch, so an empty list is never indexed.
        QCOMPARE(loads.startedUrls().size(), 1);
        QCOMPARE(loads.startedUrls()[0].toString(QUrl::FullyEncoded), proof);
    }

    // "oui" alone (exact, case included) opens the page in a new tab.
    void ongle_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("newTab");
        QTest::newRow("oui") << "oui" << true;
        QTest::newRow("Oui") << "Oui" << false;
        QTest::newRow("non") << "non" << false;
        QTest::newRow("empty") << "" << false;
    }
    void ongle()
    {
        QFETCH(QString, setting);
        QFETCH(bool, newTab);
        // Has to precede the trigger, and the tab figures below are read after it, so they
        // describe the state just before the command.
        QVERIFY(h->setMultiTab(setting));
        frmBrowser *w = h->window();
        const qint16 tabs = w->TabCount();
        const qint16 current = w->CurrentTab();
        // Kept only to compare addresses later; it is not dereferenced after the command.
        WebBrowser *before = h->active();
        const QString page = h->appDir() + QStringLiteral("/Signets/Signets en Allemand.htm");
        QVERIFY(opens(h->action(QStringLiteral("mnuAllemand")), GuideApp::url(page)));
        // From one tab, "oui" must give 1 + 1 = 2 and the other settings 1. The cast is there
        // because the sum is an int, while QCOMPARE wants the same type on both sides.
        QCOMPARE(w->TabCount(), qint16(tabs + (newTab ? 1 : 0)));
        QCOMPARE(w->TabStrip1()->count(), int(w->TabCount()));
        // Tabs are numbered from 1, so the last tab's number equals the count: a new tab must be
        // both last and active. Otherwise the current number must not move.
        QCOMPARE(w->CurrentTab(), newTab ? w->TabCount() : current);
        QCOMPARE(h->active() != before, newTab);
    }

    // From five tabs, whatever the setting: tab 1 kept, then the four guide
    // pages in order, the method page active.
    void simpleResearchFromFiveTabs_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::newRow("non") << "non";
        QTest::newRow("oui") << "oui";
    }
    void simpleResearchFromFiveTabs()
    {
        QFETCH(QString, setting);
        // Uses a program of its own, started with the row's setting, so the five tabs built here
        // do not touch the shared one.
        GuideApp g;
        QVERIFY(g.begin(setting));
        frmBrowser *w = g.window();
        // One tab is open at the start, and four more make five. The differing "onglet" values, 0
        // to 3, give each tab its own address.
        for (int i = 0; i < 4; ++i)
            QVERIFY(g.after([&] { w->NewTab(g.appDir() + QStringLiteral("/Html/Qorv.htm?onglet=%1").arg(i), 2); }));
        QCOMPARE(w->TabCount(), qint16(5));
        // Starts from tab 3 so that ending on tab 2 proves the command changed the active tab.
        w->ActivateTab(3);
        QCOMPARE(w->CurrentTab(), qint16(3));

        PageWait loads(g.client());
        g.action(QStringLiteral("mnuRech1"))->trigger();
        // The checks from here to the loop follow the trigger directly, so the tabs must be
        // arranged and a wait cursor removed before the command returns; only the page loads may
        // come later.
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(w->TabCount(), qint16(5));
        QCOMPARE(w->TabStrip1()->count(), 5);
        QCOMPARE(w->CurrentTab(), qint16(2));
        // The strip counts from 0 and the window from 1, so the window's tab 2 is index 1 here.
        QCOMPARE(w->TabStrip1()->currentIndex(), 1);
        // Tag 0 on the first position shows that the original tab was kept. A tag, not a position,
        // is what browser() takes in the loop below.
        QCOMPARE(w->tabTag(1), 0);
        // Tab 2 pairs with kResearchPages[0] and tab 5 with kResearchPages[3], hence the offset of
        // 2.
        for (int tab = 2; tab <= 5; ++tab) {
            WebBrowser *b = w->browser(w->tabTag(tab));
            QVERIFY(b);
            // The four pages load at their own pace, so each address is polled for up to 30
            // seconds.
            QTRY_COMPARE_WITH_TIMEOUT(b->url().toString(QUrl::FullyEncoded),
                                      GuideApp::url(g.appDir() + kResearchPages[tab - 2]), 30000);
        }
        // Lets the loads finish before `g` is destroyed at the end of the function.
        QVERIFY(loads.waitAll());
        QCOMPARE(w->ActiveBrowser(), w->browser(w->tabTag(2)));
    }

    void stepsAlwaysInANewTab()
    {
        // States the precondition: with this setting an ordinary page command reuses the active
        // tab, so the extra tab below can only be due to this command.
        QCOMPARE(h->settings()->MultiTabNavigation, QStringLiteral("non"));
        frmBrowser *w = h->window();
        const qint16 tabs = w->TabCount();
        const QString page = h->appDir() + QStringLiteral("/Html/EtapesRecherche.htm");
        QVERIFY(opens(h->action(QStringLiteral("mnuRech2")), GuideApp::url(page)));
        QCOMPARE(w->TabCount(), qint16(tabs + 1));
        QCOMPARE(w->CurrentTab(), w->TabCount());
    }
};

// The moc include comes after the class because a Q_OBJECT class defined in a .cpp file needs its
// generated code in the same file.
QORV_TEST_MAIN(TestGuideMenus)
#include "tst_guidemenus.moc"
