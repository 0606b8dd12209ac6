// Every menu and submenu of the assembled program, as the user sees it: the
// visible items from top to bottom, each as "objectName|caption", separators as
// "---" (consecutive ones count once, none at either end, as the menu shows them).
// A menu item that a later step adds must be added here at its place.
#include "RunningApp.h"

#include "browser/frmBrowser.h"

#include <QMenu>
#include <QMenuBar>
#include "TestMain.h"

#include <QtTest>

#include <functional>

namespace {

// Turns a menu's actions into the lines the rows below expect. For example separator, A,
// separator, hidden B, separator, C, separator gives "A", "---", "C", with A and C in their
// "objectName|caption" form.
QStringList shown(const QList<QAction *> &actions)
{
    QStringList items;
    for (QAction *a : actions) {
        // Hidden actions go before separators are looked at, so the separators on both sides of a
        // hidden item become neighbours and count once.
        if (!a->isVisible())
            continue;
        if (a->isSeparator()) {
            // The empty check drops a separator at the top and also keeps constLast() from being
            // called on an empty list.
            if (!items.isEmpty() && items.constLast() != QLatin1String("---"))
                items << QStringLiteral("---");
            continue;
        }
        // The caption is taken as it stands, with its "&" shortcut marks, double spaces and
        // trailing spaces, so the expected strings must carry them too.
        items << a->objectName() + QLatin1Char('|') + a->text();
    }
    // Runs are already reduced to one, so removing a single entry is enough.
    if (!items.isEmpty() && items.constLast() == QLatin1String("---"))
        items.removeLast();
    return items;
}

} // namespace

// One running program serves all the rows and the separator test, so a test must leave the menus
// as it found them.
class TestMenuOrder : public QObject {
    Q_OBJECT
    RunningApp app;

private slots:
    // When this fails, Qt Test runs none of the test functions, so they can use app.window()
    // without checking that the start succeeded.
    void initTestCase() { QVERIFY(app.start()); }

    // A row gives the object name of a menu and its expected lines from top to bottom. A submenu
    // appears in its parent's row as a single line, and its own content is checked in a separate
    // row, so a change inside it fails only there.
    void menuOrder_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("items");
        // "menuBar" is a marker that menuOrder() tests for, not a name it searches. The ten menus
        // listed here have their own rows below.
        QTest::newRow("menu bar") << QStringLiteral("menuBar") << QStringList{
            QStringLiteral("mnu_File|&Fichier"), QStringLiteral("mnu_Edit|&Edition"),
            QStringLiteral("mnu_View|&Affichage"), QStringLiteral("mnu_Tools|&Outils"),
            QStringLiteral("mnuEditeurs|Editeurs"), QStringLiteral("mnu_Favorites|&Signets"),
            QStringLiteral("mnu_Moteurs|Moteurs"), QStringLiteral("mnuMethode|Méthode"),
            QStringLiteral("mnuActivites|Activités"), QStringLiteral("mnu_Help|&?"),
        };
        // The connection pair stands between two separators: if both items were hidden, shown()
        // would return one "---" in place of the two, and this row would fail on that as well.
        QTest::newRow("mnu_File") << QStringLiteral("mnu_File") << QStringList{
            QStringLiteral("mnu_Nouveau|Nouveau"),
            QStringLiteral("mnu_Open|Ouvrir un document"),
            QStringLiteral("mnu_SaveAs|&Enregistrer sous"),
            QStringLiteral("---"),
            QStringLiteral("mnu_Properties|Propriétés de la page"),
            QStringLiteral("mnu_PageSetup|Mise en page"),
            QStringLiteral("mnu_PrintPrev|Aperçu"),
            QStringLiteral("mnu_Print|Impression"),
            QStringLiteral("---"),
            QStringLiteral("mnu_Workinline|Connexion"),
            QStringLiteral("mnu_WorkOffline|Déconnexion"),
            QStringLiteral("---"),
            QStringLiteral("mnu_Fermer|Fermer"),
            QStringLiteral("mnu_Exit|Quitter"),
        };
        // The same name serves twice: as the action listed in the mnu_File row and as the QMenu
        // that menuOrder() finds. Renaming one without the other breaks one of the two rows.
        QTest::newRow("mnu_Nouveau") << QStringLiteral("mnu_Nouveau") << QStringList{
            QStringLiteral("mnu_New|Page d'accueil QORV"),
            QStringLiteral("mnu_NewBlank|Page vierge"),
        };
        QTest::newRow("mnu_Open") << QStringLiteral("mnu_Open") << QStringList{
            QStringLiteral("mnu_Open1|Dans une nouvelle fenêtre"),
            QStringLiteral("mnu_Open2|Dans la même fenêtre"),
        };
        // mnuCopierUrl stands alone between two separators, so hiding it would also remove one
        // "---" from the result.
        QTest::newRow("mnu_Edit") << QStringLiteral("mnu_Edit") << QStringList{
            QStringLiteral("mnu_Annuler|Annuler"),
            QStringLiteral("mnu_EditCut|Couper"),
            QStringLiteral("mnu_EditCopy|Copier"),
            QStringLiteral("mnu_EditPast|Coller"),
            QStringLiteral("---"),
            QStringLiteral("mnuCopierUrl|Copier l'URL"),
            QStringLiteral("---"),
            QStringLiteral("mnu_EditSelectAll|Selectionner tout"),
            QStringLiteral("mnu_EditFind|Rechercher sur la page"),
        };
        // Only mnuTaille opens a submenu with a row of its own here; the separator sets the two
        // closing commands apart from the display ones.
        QTest::newRow("mnu_View") << QStringLiteral("mnu_View") << QStringList{
            QStringLiteral("mnu_DeleteTab|Fermer la fenêtre active"),
            QStringLiteral("mnu_DeleteAllTabs|Fermer toutes les fenêtres"),
            QStringLiteral("---"),
            QStringLiteral("mnuTaille|Taille du texte"),
            QStringLiteral("mnu_Source|Afficher la source"),
            QStringLiteral("mnuPopUp|Afficher les bannières (pop-up)"),
        };
        // The digits run from the largest size to the smallest. As name and caption are compared
        // together, two captions swapped between actions fail here even though the number of items
        // is unchanged.
        QTest::newRow("mnuTaille") << QStringLiteral("mnuTaille") << QStringList{
            QStringLiteral("mnuTaille1|La plus grande"),
            QStringLiteral("mnuTaille2|Plus grande"),
            QStringLiteral("mnuTaille3|Moyenne"),
            QStringLiteral("mnuTaille4|Plus petite"),
            QStringLiteral("mnuTaille5|La plus petite"),
        };
        // The two spaces in the mnuCache1 caption are part of the expected text: with a single
        // space the row fails. mnu_sites, mnuCache2 and mnu_barres are submenus with rows below.
        QTest::newRow("mnu_Tools") << QStringLiteral("mnu_Tools") << QStringList{
            QStringLiteral("mnu_Enotes|Prise de notes"),
            QStringLiteral("mnu_sites|Liste de sites web"),
            QStringLiteral("---"),
            QStringLiteral("mnuCache1|Ecrire dans  le cache"),
            QStringLiteral("mnuCache2|Lire un fichier du cache"),
            QStringLiteral("---"),
            QStringLiteral("mnu_EditViewHistory|Consulter l'historique"),
            QStringLiteral("mnuHistoryHtml|Afficher l'historique en html"),
            QStringLiteral("mnu_Session|Editer le détail de la session"),
            QStringLiteral("---"),
            QStringLiteral("mnu_barres|Barres d'outils"),
            QStringLiteral("---"),
            QStringLiteral("mnu_InterNetOptions|Options Internet"),
            QStringLiteral("mnuOptions|Options du navigateur"),
        };
        // The database fault test runs these two items by name to open its site lists, so a rename
        // has to be carried over there too.
        QTest::newRow("mnu_sites") << QStringLiteral("mnu_sites") << QStringList{
            QStringLiteral("mnuBase1|Base personnelle"),
            QStringLiteral("mnuBase2|Base générale"),
        };
        // The digits don't show the nesting: mnuCache2 is the parent, and mnuCache3 and mnuCache4
        // are its items.
        QTest::newRow("mnuCache2") << QStringLiteral("mnuCache2") << QStringList{
            QStringLiteral("mnuCache3|Dans le navigateur"),
            QStringLiteral("mnuCache4|Dans l'éditeur Html"),
        };
        // These three names begin with "mnu_" like their parent's; the case of each letter counts,
        // since the lines are compared exactly.
        QTest::newRow("mnu_barres") << QStringLiteral("mnu_barres") << QStringList{
            QStringLiteral("mnu_Icones|Barre d'icônes"),
            QStringLiteral("mnu_Adresse|Barre d'adresse"),
            QStringLiteral("mnu_Etat|Barre d'état"),
        };
        // The EditSub indexes jump from 1 to 3 and from 6 to 8, and a separator stands at each
        // gap. A separator's own name is not compared, only its place. The caption of mnuEd ends
        // with a space, which is part of the expected text.
        QTest::newRow("mnuEditeurs") << QStringLiteral("mnuEditeurs") << QStringList{
            QStringLiteral("mnuEd|Ouvrir un éditeur "),
            QStringLiteral("mnuEditeurClose|Fermer un éditeur"),
            QStringLiteral("FileNew|Nouveau"),
            QStringLiteral("FileOpen|Ouvrir"),
            QStringLiteral("FileSave|Enregistrer"),
            QStringLiteral("FileSaveAs|Enregistrer sous"),
            QStringLiteral("EditSub(0)|Annuler"),
            QStringLiteral("EditSub(1)|Rétablir"),
            QStringLiteral("---"),
            QStringLiteral("EditSub(3)|Couper"),
            QStringLiteral("EditSub(4)|Copier"),
            QStringLiteral("EditSub(5)|Coller"),
            QStringLiteral("EditSub(6)|Sélectionner tout"),
            QStringLiteral("---"),
            QStringLiteral("EditSub(8)|Rechercher"),
            QStringLiteral("---"),
            QStringLiteral("ViewSub(0)|Afficher les bordures"),
            QStringLiteral("ViewSub(1)|Afficher le formatage"),
            QStringLiteral("mnuInserer|Insérer"),
            QStringLiteral("Format|Format"),
            QStringLiteral("Table|Tableau"),
        };
        // The second name is spelled mnuEdiTxt, with a single "t" before the "x"; the row compares
        // it letter by letter.
        QTest::newRow("mnuEd") << QStringLiteral("mnuEd") << QStringList{
            QStringLiteral("mnuEditeur|Editeur Html"),
            QStringLiteral("mnuEdiTxt|Editeur Texte"),
        };
        // InsertButton has no index, unlike the two items above it, so the index alone can't be
        // used to work out an item's position.
        QTest::newRow("mnuInserer") << QStringLiteral("mnuInserer") << QStringList{
            QStringLiteral("InsertSub(0)|Image"),
            QStringLiteral("InsertSub(1)|Lien Hypertexte"),
            QStringLiteral("InsertButton|Bouton"),
        };
        // "Format" holds the editor's block formats, named by the editing component.
        QTest::newRow("Table") << QStringLiteral("Table") << QStringList{
            QStringLiteral("TableSub(0)|Insérer un tableau"),
            QStringLiteral("---"),
            QStringLiteral("TableSub(2)|Insérer des lignes"),
            QStringLiteral("TableSub(3)|Insérer des colonnes"),
            QStringLiteral("TableSub(4)|Insérer des cellules"),
            QStringLiteral("---"),
            QStringLiteral("TableSub(6)|Effacer des lignes"),
            QStringLiteral("TableSub(7)|Effacer des colonnes"),
            QStringLiteral("TableSub(8)|Effacer des cellules"),
            QStringLiteral("---"),
            QStringLiteral("TableSub(10)|Espacement des cellules"),
            QStringLiteral("TableSub(11)|Fractionner des cellules"),
        };
        // Its caption on the menu bar is "&?", but the row is found by object name, so a change of
        // that caption fails only the menu bar row.
        QTest::newRow("mnu_Help") << QStringLiteral("mnu_Help") << QStringList{
            QStringLiteral("mnu_About|Support technique"),
            QStringLiteral("mnuAide|Aide et mise à jour"),
            QStringLiteral("---"),
            QStringLiteral("mnuGlossaire|Glossaire de la recherche"),
            QStringLiteral("mnuLexique|Lexique de l'Internet"),
        };
        // mnuLang2 comes before mnuLang1, so the digits are no guide to the order. The caption of
        // mnuLang1 ends with a space. mnuHistGeo, mnuLang2, mnuLang1 and mnuTechno are submenus,
        // checked in the four rows that follow.
        QTest::newRow("mnu_Favorites") << QStringLiteral("mnu_Favorites") << QStringList{
            QStringLiteral("mnuArts|Arts plastiques"),
            QStringLiteral("mnuDoc|Documentation"),
            QStringLiteral("mnuEps|Education Physique et Sportive"),
            QStringLiteral("mnuFrancais|Français"),
            QStringLiteral("mnuHistGeo|Histoire-Géographie"),
            QStringLiteral("mnuInfo|Informatique et Internet"),
            QStringLiteral("mnuLang2|Langues anciennes"),
            QStringLiteral("mnuLang1|Langues vivantes "),
            QStringLiteral("mnuMaths|Mathématiques"),
            QStringLiteral("mnuMusique|Musique"),
            QStringLiteral("mnuPedagogie|Pédagogie"),
            QStringLiteral("mnuPhilo|Philosophie"),
            QStringLiteral("mnuSes|Sciences Economiques et Sociales"),
            QStringLiteral("mnuPhysique|Sciences Physiques"),
            QStringLiteral("mnuSvt|Sciences de la Vie et de la Terre"),
            QStringLiteral("mnuTechno|Technologies"),
        };
        // This submenu is two levels below the bar; menuOrder() still finds it by name alone,
        // without going through mnu_Favorites.
        QTest::newRow("mnuHistGeo") << QStringLiteral("mnuHistGeo") << QStringList{
            QStringLiteral("mnuHistoire|Histoire"),
            QStringLiteral("mnuGeo|Géographie"),
            QStringLiteral("mnuEdCiv|Education civique - ECJS"),
        };
        // mnuLatin here and mnu_Latin in the mnu_MotInter row are different actions, told apart
        // only by the underscore.
        QTest::newRow("mnuLang2") << QStringLiteral("mnuLang2") << QStringList{
            QStringLiteral("mnuLatin|Latin"),
            QStringLiteral("mnuGrec|Grec"),
        };
        // mnuAllemand and mnuRusse likewise have near twins with an underscore in the mnu_MotInter
        // row; mixing them up would fail both rows.
        QTest::newRow("mnuLang1") << QStringLiteral("mnuLang1") << QStringList{
            QStringLiteral("mnuAllemand|Allemand"),
            QStringLiteral("mnuAnglais|Anglais"),
            QStringLiteral("mnuArabe|Arabe"),
            QStringLiteral("mnuEspagnol|Espagnol"),
            QStringLiteral("mnuItalien|Italien"),
            QStringLiteral("mnuRusse|Russe"),
        };
        // mnuTechno is the submenu and mnuTechnologie one of its items. The search compares whole
        // names, so the shorter one never matches the longer.
        QTest::newRow("mnuTechno") << QStringLiteral("mnuTechno") << QStringList{
            QStringLiteral("mnuSMS|Sciences Médico-Sociales"),
            QStringLiteral("mnuSTI|Sciences et Technologies Industrielles"),
            QStringLiteral("mnuSTT|Sciences et Technologies Tertiaires"),
            QStringLiteral("mnuTechnologie|Technologie"),
        };
        // The three captions in capitals are ordinary actions with a text, not separators, so they
        // are listed like the others. The first has a separator only below it, as shown() would
        // drop one placed above.
        QTest::newRow("mnuMethode") << QStringLiteral("mnuMethode") << QStringList{
            QStringLiteral("mnuComp|COMPRENDRE"),
            QStringLiteral("---"),
            QStringLiteral("mnuNet|Découvrir Internet"),
            QStringLiteral("mnuUrl|Comprendre une Url"),
            QStringLiteral("mnuRecuperer|Savoir récupérer l'information"),
            QStringLiteral("mnuMoteur|Connaître les moteurs de recherche"),
            QStringLiteral("mnuMotcle|Utiliser des mots-clés pertinents"),
            QStringLiteral("---"),
            QStringLiteral("mnuAnalyser|ANALYSER"),
            QStringLiteral("---"),
            QStringLiteral("mnuSite|Analyser un site complet"),
            QStringLiteral("mnuIdentifier|Savoir identifier des sites"),
            QStringLiteral("mnuSources|Croiser différentes sources"),
            QStringLiteral("mnuCarnet|Tenir un carnet de bord"),
            QStringLiteral("---"),
            QStringLiteral("mnuProduire|PRODUIRE"),
            QStringLiteral("---"),
            QStringLiteral("mnuProblematique|Définir une problématique de recherche"),
            QStringLiteral("mnuRech1|Conduire une recherche simple"),
            QStringLiteral("mnuRech2|Décomposer une recherche par étapes"),
            QStringLiteral("mnuProduction|Elaborer une production"),
        };
        // Three separators cut the list into four groups. The order inside a group counts as much
        // as the groups, since lists are compared position by position.
        QTest::newRow("mnuActivites") << QStringLiteral("mnuActivites") << QStringList{
            QStringLiteral("mnuInitier|S'initier à la recherche documentaire"),
            QStringLiteral("mnuRallye|Effectuer un rallye Internet"),
            QStringLiteral("mnuPresse|Etudier la presse en ligne"),
            QStringLiteral("mnuListe|Préparer une liste de sites web"),
            QStringLiteral("mnuHyperdoc|Créer des pages web"),
            QStringLiteral("mnuB2I|Valider le Brevet Informatique et Internet (B2I)"),
            QStringLiteral("---"),
            QStringLiteral("mnuIDD|Itinéraires de Découverte (IDD)"),
            QStringLiteral("mnuTPE|Travaux Personnels Encadrés (TPE)"),
            QStringLiteral("mnuPPCP|Projets Pluridisciplinaires à Caractère Professionnel (PPCP)"),
            QStringLiteral("mnuECJS|Education Civique Juridique et Sociale (ECJS)"),
            QStringLiteral("---"),
            QStringLiteral("mnuCulture|Education aux arts et à la culture"),
            QStringLiteral("mnuOrient|Education à l'orientation"),
            QStringLiteral("mnuSante|Education à la santé"),
            QStringLiteral("---"),
            QStringLiteral("mnuAutres|Autres fiches d'activités"),
        };
        // The three items here are submenus, and their content is checked in the next three rows.
        QTest::newRow("mnu_Moteurs") << QStringLiteral("mnu_Moteurs") << QStringList{
            QStringLiteral("mnu_Moteur1|Moteurs généralistes"),
            QStringLiteral("mnu_Moteur2|Moteurs spécialisés"),
            QStringLiteral("mnu_Moteur3|Moteurs éducatifs"),
        };
        // The captions are in alphabetical order, but the test doesn't sort: an item added at the
        // end of the menu is expected at the end of this list.
        QTest::newRow("mnu_Moteur1") << QStringLiteral("mnu_Moteur1") << QStringList{
            QStringLiteral("mnu_Altavista|Altavista"),
            QStringLiteral("mnu_Excite|Excite"),
            QStringLiteral("mnu_Francite|Francité"),
            QStringLiteral("mnu_Google|Google"),
            QStringLiteral("mnu_Lycos|Lycos"),
            QStringLiteral("mnu_Msn|Msn"),
            QStringLiteral("mnu_Nomade|Nomade"),
            QStringLiteral("mnu_Voila|Voila"),
            QStringLiteral("mnu_Yahoo|Yahoo"),
        };
        // The name mnu_HotBot and the caption Hotbot differ in case, and both are compared with
        // case.
        QTest::newRow("mnu_Moteur2") << QStringLiteral("mnu_Moteur2") << QStringList{
            QStringLiteral("mnu_HotBot|Hotbot"),
            QStringLiteral("mnu_Kartoo|Kartoo"),
            QStringLiteral("mnu_Metasearch|Metasearch"),
            QStringLiteral("mnu_Profusion|Profusion"),
            QStringLiteral("mnu_Webcrawler|Webcrawler"),
        };
        // mnu_MotInter is a submenu among plain items, so its line here fixes only its place and
        // caption. mnuIndex, the last entry, has no underscore in its name.
        QTest::newRow("mnu_Moteur3") << QStringLiteral("mnu_Moteur3") << QStringList{
            QStringLiteral("mnu_Educasource|Educasource"),
            QStringLiteral("mnu_Educlic|Educlic"),
            QStringLiteral("mnu_Educnet|Educnet"),
            QStringLiteral("mnu_acad|Sites académiques"),
            QStringLiteral("mnu_IUFM|Sites des IUFM"),
            QStringLiteral("mnu_Aleph|Moteur Aleph"),
            QStringLiteral("mnu_Cogito|Moteur Cogitosearch"),
            QStringLiteral("mnu_Spinoo|Moteur Spinoo"),
            QStringLiteral("mnu_MotInter|Moteurs par discipline"),
            QStringLiteral("mnu_Cafe|Moteur du Café Pédagogique"),
            QStringLiteral("mnu_HFrancais|Moteur de la liste H-Français"),
            QStringLiteral("mnuIndex|Index de sites éducatifs francophones"),
        };
        // The deepest menu in the table: bar, mnu_Moteurs, mnu_Moteur3, then this one. Two names,
        // mnu_MotFrancais and mnu_MotHist, carry an extra "Mot", so they don't follow the pattern
        // of their neighbours.
        QTest::newRow("mnu_MotInter") << QStringLiteral("mnu_MotInter") << QStringList{
            QStringLiteral("mnu_Allemand|Allemand"),
            QStringLiteral("mnu_Doc|Documentation"),
            QStringLiteral("mnu_EcoGest|Economie-Gestion"),
            QStringLiteral("mnu_MotFrancais|Français"),
            QStringLiteral("mnu_MotHist|Histoire-Géographie"),
            QStringLiteral("mnu_Latin|Latin"),
            QStringLiteral("mnu_Maths|Maths"),
            QStringLiteral("mnu_Philo|Philosophie"),
            QStringLiteral("mnu_Russe|Russe"),
            QStringLiteral("mnu_Ses|Sciences Economiques et Sociales"),
            QStringLiteral("mnu_Svt|Sciences de la Vie et de la Terre"),
        };
    }

    // Runs once for each row above and reads the actions without opening the menu, so what is
    // compared is the menu's state after start.
    void menuOrder()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, items);
        frmBrowser *w = app.window();
        // The bar isn't a QMenu and is asked for directly. For the rest, findChild searches all
        // levels below the window and matches both type and name, so the action that shares a
        // submenu's name is not returned.
        const QList<QAction *> actions = menu == QLatin1String("menuBar")
            ? w->menuBar()->actions()
            : w->findChild<QMenu *>(menu)->actions();
        // Reports the first position where the two lists differ, or their lengths when these are
        // unequal.
        QCOMPARE(shown(actions), items);
    }

    // Every menu, opened as the user opens it, shows its separators as bare
    // lines: a separator's text would be drawn beside its line, and no item
    // reads "-".
    void separatorsShowNoText()
    {
        // Gathers the offenders from all menus first, so a single run names them all instead of
        // stopping at the first.
        QStringList wrong;
        // A std::function because the lambda calls itself by this name, which a plain auto
        // variable would not allow. It captures by reference, and both variables outlive the
        // calls.
        std::function<void(QMenu *)> open = [&](QMenu *menu) {
            // popup() returns at once, where exec() would wait for the user. It also emits
            // aboutToShow, so a menu filled at that moment has its items before they are read
            // below.
            menu->popup(QPoint(10, 10));
            for (QAction *a : menu->actions()) {
                // Two cases: a separator with any text at all, and any action reading "-" once
                // trimmed, such as " - ". Unlike shown(), this looks at hidden actions too.
                if ((a->isSeparator() && !a->text().isEmpty()) || a->text().trimmed() == QLatin1String("-"))
                    wrong << menu->objectName() + QLatin1Char('/') + a->objectName() + QLatin1Char('|') + a->text();
                // The submenu is opened while its parent is still up, and the recursion closes the
                // innermost menu first.
                if (a->menu())
                    open(a->menu());
            }
            // Leaves no popup on the screen for the next menu, or for the tests that share this
            // program.
            menu->hide();
        };
        // An entry on the bar without a menu is passed over, so open() never receives a null
        // pointer.
        for (QAction *top : app.window()->menuBar()->actions())
            if (top->menu())
                open(top->menu());
        // On failure the message lists the offenders as "menu/item|text", for instance
        // "mnu_File/x|-" for an item x that reads "-".
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    }
};

// As the Q_OBJECT class is defined in this .cpp, its moc output is included right after the main
// function.
QORV_TEST_MAIN(TestMenuOrder)
#include "tst_menuorder.moc"
