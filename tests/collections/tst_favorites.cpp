// The favorites as the user meets them in the running program: the pane's
// tree at start-up, a click on a favorite, "Ajouter un favori", the tool bar's
// "Favoris" commands, the organise window and the bookmark window.
#include "FavoritesFixture.h"
#include "Faults.h"
#include "RunningApp.h"
#include "TestFiles.h"
#include "TestMain.h"

#include "browser/frmBrowser.h"
#include "collections/Favorites.h"
#include "collections/FavoritesOrganizer.h"
#include "collections/frmFavoris.h"
#include "collections/frmUrl.h"
#include "platform/MsgBox.h"
#include "platform/WebBrowser.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

namespace {

// A trailing slash asks for a folder, anything else for a file, and parent folders come along by
// themselves. These three entries therefore give ROOT[Liens[Sous,Exemple],Accueil]: folders come
// before shortcuts, and captions lose their ".url".
const QStringList kFavorites{"Liens/Exemple.url", "Liens/Sous/", "Accueil.url"};

// The program with its favorites setting on a folder of the test's own, starting on the empty page.
struct FavoritesApp : RunningApp {
    // The favorites root lies one level below this directory, so a test can also look at what
    // appears beside the root. The pages of page() are written here too, outside the favorites.
    QTemporaryDir scratch;
    QString root;

    // The settings are written here because begin() starts the program afterwards. multiTab goes
    // in exactly as given, since "oui" and "Oui" lead to different behaviour.
    explicit FavoritesApp(const QString &multiTab = QStringLiteral("oui"), bool ownFolder = true)
    {
        root = scratch.filePath(QStringLiteral("Favoris"));
        configure(QStringLiteral("page d'accueil"), QStringLiteral("non"));
        configure(QStringLiteral("navigation multi-onglets"), multiTab);
        // Without a folder of its own the program keeps the favorites it is shipped with. With
        // one, the path is stored with a closing slash, and the root node shows it in that form.
        if (ownFolder)
            configure(QStringLiteral("favoris"), root + QLatin1Char('/'), QStringLiteral("Profils"));
    }

    // The entries must be on the disk before start(), because the pane's tree is built once at
    // start-up. An empty list still creates the root, which suits tests that wrote their shortcuts
    // beforehand.
    bool begin(const QStringList &entries = kFavorites)
    {
        return makeEntries(root, entries) && start() && waitForFirstPage();
    }

    frmBrowser *w() const { return window(); }
    Favorites *favorites() const { return parts().favorites; }
    // Null when the window is not loaded. The tests therefore use it both to reach the dialog and
    // to wait for it to go, and ask again after each opening instead of keeping the old pointer.
    frmUrl *dialog() const { return w()->windows().loaded<frmUrl>(QStringLiteral("frmUrl")); }

    // A local page titled `title`, and its address.
    QString page(const QString &name, const QString &title)
    {
        const QString path = scratch.filePath(name + QStringLiteral(".htm"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write("<html><head><meta charset=\"utf-8\"><title>" + title.toHtmlEscaped().toUtf8()
                    + "</title></head><body>" + name.toUtf8() + "</body></html>");
        // Fully encoded, because the tests compare this string character by character with the
        // address bar, LocationURL() and the bytes of the shortcut file.
        return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    }

    // Writes to the disk behind the program's back, so a tree already built does not show the file
    // until it is built again. QFile creates no folders: the parent of `relative` must already
    // exist.
    void writeShortcut(const QString &relative, const QString &address)
    {
        QFile f(root + QLatin1Char('/') + relative);
        if (f.open(QIODevice::WriteOnly))
            f.write("[InternetShortcut]\r\nURL=" + address.toLatin1() + "\r\n");
    }

    // Loads `address` in the active tab and waits until its caption and the address bar follow it.
    bool show(const QString &address, const QString &caption)
    {
        // The caption and the address bar are waited for separately, up to ten seconds each.
        // "Ajouter" uses the title and address of the active page, so a test that went on earlier
        // could still pick up those of the previous page.
        return load(w()->tabTag(w()->CurrentTab()), address)
               && QTest::qWaitFor([&] { return w()->tabCaption(w()->CurrentTab()) == caption; }, 10000)
               && QTest::qWaitFor([&] { return w()->cboAddress()->currentText() == address; }, 10000);
    }
};

// Scrolling comes first because visualItemRect() gives viewport coordinates, and the click must
// land inside the visible part. scrollToItem() also expands collapsed parents, so clicking a
// nested node can open the folders above it. The event goes to the viewport, which is the widget
// that receives a tree's mouse events.
void click(QTreeWidget *tree, QTreeWidgetItem *node, Qt::MouseButton button = Qt::LeftButton)
{
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), button, {}, tree->visualItemRect(node).center());
}

// Captions in tree order, a parent before its children. The const_cast is there for the iterator,
// which takes a non-const tree; nothing is changed through it.
QStringList expandedNodes(const QTreeWidget *tree)
{
    QStringList out;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it)
        if ((*it)->isExpanded())
            out << (*it)->text(0);
    return out;
}

// The recorded calls also hold other kinds of dialog, such as "FileOpen". Only the message boxes
// are kept, in the order in which they appeared.
QStringList messages(const QList<DialogCall> &calls)
{
    QStringList out;
    for (const DialogCall &c : calls)
        if (c.kind == QLatin1String("MsgBox"))
            out << c.text;
    return out;
}

} // namespace

// Each test starts a program of its own on a fresh temporary folder, so the tests do not depend on
// their order. The bookmark import is the exception: it writes to the engine's favorites folder
// and clears that folder itself.
class tst_Favorites : public QObject {
    Q_OBJECT

private slots:
    // Must run before any program starts: from here on QStandardPaths answers with test locations
    // instead of the user's own directories.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void shippedFavoritesAtStartUp()
    {
        FavoritesApp app(QStringLiteral("oui"), false);
        // begin({}) creates an empty root in the scratch directory, but no setting points to it.
        // The tree below can therefore only come from the default folder of the profile.
        QVERIFY(app.begin({}));
        QTreeWidget *tree = app.w()->treeFavorites();
        QCOMPARE(shape(tree), QStringLiteral("ROOT[Biblioth\u00e8ques et m\u00e9dias[Gallica,Lumni],"
                                             "Dictionnaires et encyclop\u00e9dies[Dictionnaire Larousse,Vikidia,Wikip\u00e9dia]]"));
        QCOMPARE(tree->topLevelItem(0)->text(0), app.fixture.path(QStringLiteral("Profils/invit\u00e9/Favoris/")));
        // Only the root starts open; the two subject folders are in the tree but closed.
        QCOMPARE(expandedNodes(tree), QStringList{tree->topLevelItem(0)->text(0)});
    }

    void clickOpensTheFavorite_data()
    {
        QTest::addColumn<QString>("multiTab");
        QTest::addColumn<QString>("node");
        QTest::addColumn<bool>("newTab");
        QTest::newRow("oui: a new tab") << "oui" << "Exemple" << true;
        // The setting is compared with its case: a capital letter is enough to make the favorite
        // load in the active tab.
        QTest::newRow("Oui: the active tab") << "Oui" << "Exemple" << false;
        // The node "a.url" stands for the file a.url.url, because a caption loses just one ".url".
        // The file a.url, shown as "a", leads to the other page, so finding the file from the
        // caption alone would load the wrong one.
        QTest::newRow("a.url.url reads its own file") << "oui" << "a.url" << true;
    }
    void clickOpensTheFavorite()
    {
        QFETCH(QString, multiTab);
        QFETCH(QString, node);
        QFETCH(bool, newTab);
        FavoritesApp app(multiTab);
        const QString exemple = app.page(QStringLiteral("exemple"), QStringLiteral("Exemple"));
        const QString other = app.page(QStringLiteral("autre"), QStringLiteral("Autre"));
        // The folder has to be there before writeShortcut() can put a file in it; begin({}) then
        // adds nothing to these entries.
        QVERIFY(makeEntries(app.root, {"Liens/"}));
        app.writeShortcut(QStringLiteral("Liens/Exemple.url"), exemple);
        app.writeShortcut(QStringLiteral("a.url"), other);
        app.writeShortcut(QStringLiteral("a.url.url"), exemple);
        QVERIFY(app.begin({}));
        QVERIFY(app.w()->runCommand(QStringLiteral("Consulter")));   // the pane shows
        QTreeWidget *tree = app.w()->treeFavorites();
        QVERIFY(tree->isVisible());
        QTreeWidgetItem *liens = findNode(tree, QStringLiteral("Liens"));
        click(tree, liens);   // a folder opens at a click
        QVERIFY(liens->isExpanded());
        click(tree, findNode(tree, node));
        QCOMPARE(app.w()->TabCount(), qint16(newTab ? 2 : 1));
        WebBrowser *target = app.w()->ActiveBrowser();
        QVERIFY(target);
        // browser(0) belongs to the first tab. The active browser is that one exactly when no tab
        // was added, so the test fails if a tab opens but the page loads in the old one.
        QCOMPARE(target == app.browser(0), !newTab);
        // Loading is asynchronous, hence the wait. Each row ends on the same page, whichever node
        // was clicked.
        QTRY_COMPARE_WITH_TIMEOUT(target->LocationURL(), exemple, 30000);
        // Image 2 is the open folder. Clicking a shortcut, inside the folder or beside it, must
        // not make an expanded folder look closed.
        QCOMPARE(FavoritesTree::image(liens), 2);
        click(tree, liens);   // and closes again
        QVERIFY(!liens->isExpanded());
    }

    // A shortcut with no URL key still counts as a click on a favorite: with "oui" the tab is
    // created all the same and stays without an address, with "non" nothing is loaded over the
    // current page.
    void shortcutWithoutAddress_data()
    {
        QTest::addColumn<QString>("multiTab");
        QTest::newRow("oui: an empty new tab") << "oui";
        QTest::newRow("non: the active tab stays") << "non";
    }
    void shortcutWithoutAddress()
    {
        QFETCH(QString, multiTab);
        FavoritesApp app(multiTab);
        QVERIFY(makeEntries(app.root, {"Liens/"}));
        QFile f(app.root + QStringLiteral("/Vide.url"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[InternetShortcut]\r\nIconIndex=0\r\n");
        // Closing flushes the text to the disk, which has to happen before the program reads the
        // file.
        f.close();
        QVERIFY(app.begin({}));
        // Read before the click, as the "non" row has to find the same address again afterwards.
        const QString before = app.browser(0)->LocationURL();
        QVERIFY(app.w()->runCommand(QStringLiteral("Consulter")));
        click(app.w()->treeFavorites(), findNode(app.w()->treeFavorites(), QStringLiteral("Vide")));
        const bool newTab = multiTab == QLatin1String("oui");
        QCOMPARE(app.w()->TabCount(), qint16(newTab ? 2 : 1));
        QCOMPARE(app.w()->ActiveBrowser()->LocationURL(), newTab ? QString() : before);
    }

    // The dialog takes the title when it opens but the address when it is confirmed. Navigating in
    // between therefore stores the second page's address under the first page's title, and the
    // test pins down both halves.
    void addFavoriteStoresThePage()
    {
        FavoritesApp app;
        QVERIFY(app.begin());
        const QString first = app.page(QStringLiteral("a"), QStringLiteral("Ma page"));
        const QString second = app.page(QStringLiteral("b"), QStringLiteral("Autre page"));
        QVERIFY(app.show(first, QStringLiteral("Ma page")));
        QVERIFY(app.w()->runCommand(QStringLiteral("Ajouter")));
        frmUrl *dialog = app.dialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Ajouter un favori"));
        QCOMPARE(dialog->txtFav->text(), QStringLiteral("Ma page"));
        QCOMPARE(shape(dialog->treeFavorites), QStringLiteral("ROOT[Liens[Sous,Exemple],Accueil]"));
        QVERIFY(app.show(second, QStringLiteral("Autre page")));   // navigating meanwhile
        QCOMPARE(dialog->txtFav->text(), QStringLiteral("Ma page"));
        click(dialog->treeFavorites, findNode(dialog->treeFavorites, QStringLiteral("Liens")));
        QCOMPARE(dialog->txtFolder->text(), QStringLiteral("Liens"));
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        // The file name comes from "Ma page", the address from the page shown at the moment of the
        // click. The comparison covers the whole file, line ends included.
        QCOMPARE(fileBytes(app.root + QStringLiteral("/Liens/Ma page.url")),
                 "[InternetShortcut]\r\nURL=" + second.toLatin1() + "\r\n");
        // The dialog may still be loaded when the click returns, so its disappearance is waited
        // for. The pane's tree is looked at only after that.
        QTRY_VERIFY(!app.dialog());
        QTreeWidget *tree = app.w()->treeFavorites();
        QCOMPARE(shape(tree), QStringLiteral("ROOT[Liens[Sous,Exemple,Ma page],Accueil]"));
        // The tree was built afresh and the folder opened in the dialog plays no part in it: only
        // the root is expanded.
        QCOMPARE(expandedNodes(tree), QStringList{app.root + QLatin1Char('/')});
        QCOMPARE(messages(app.calls), QStringList());

        // The same name again in the same folder replaces the file.
        QVERIFY(app.w()->runCommand(QStringLiteral("Favorites")));
        dialog = app.dialog();
        QVERIFY(dialog);
        // A newly opened dialog reads the title again, so it proposes the second page this time.
        // The name is then set back by hand to force the collision with the existing file.
        QCOMPARE(dialog->txtFav->text(), QStringLiteral("Autre page"));
        dialog->txtFav->setText(QStringLiteral("Ma page"));
        // Typing the folder's path has the same effect as clicking its node.
        QTest::keyClicks(dialog->txtFolder, QStringLiteral("Liens"));
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QTRY_VERIFY(!app.dialog());
        // An entry of shortcutSet() reads "path=address". A single match proves that no second
        // file with a varied name was put beside the first.
        QCOMPARE(shortcutSet(app.root).filter(QStringLiteral("Ma page")),
                 QStringList{QStringLiteral("Liens/Ma page.url=") + second});
    }

    // Two different refusals: with no folder, or with the root itself, the user is asked to choose
    // one (style 0); with a folder that cannot take the file, the message names the folder as it
    // stands in the field (style 48).
    void folderCheck_data()
    {
        QTest::addColumn<QString>("folder");   // "ROOT": the root node's own text
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        const QString check = QStringLiteral(
            "Vous devez enregistrer votre favori \u00e0 l'int\u00e9rieur d'un dossier. Cliquez sur le bouton 'Organiser' "
            "pour cr\u00e9er un nouveau dossier ou, si celui-ci existe d\u00e9j\u00e0, faites un clic de la souris pour "
            "d\u00e9ployer l'arborescence (cliquez sur l'ic\u00f4ne jaune du dossier Favoris).");
        const QString failed = QStringLiteral("Le favori \u00ab Ma page \u00bb n'a pas pu \u00eatre enregistr\u00e9 dans le "
                                              "dossier \u00ab %1 \u00bb. V\u00e9rifiez le nom du favori et le dossier choisi.");
        QTest::newRow("no folder") << "" << check << 0;
        QTest::newRow("the root") << "ROOT" << check << 0;
        QTest::newRow("a folder that is not there") << "Inexistant" << failed.arg(QStringLiteral("Inexistant")) << 48;
        // Clicking a shortcut puts its caption in the folder field. There is no folder called
        // "Accueil", so the write fails like that of a folder that does not exist.
        QTest::newRow("a shortcut chosen") << "Accueil" << failed.arg(QStringLiteral("Accueil")) << 48;
        // From the root, "../.." is the parent of the scratch directory. The path is refused
        // although that directory exists.
        QTest::newRow("climbing out of the root") << "../.." << failed.arg(QStringLiteral("../..")) << 48;
    }
    void folderCheck()
    {
        QFETCH(QString, folder);
        QFETCH(QString, message);
        QFETCH(int, style);
        FavoritesApp app;
        QVERIFY(app.begin());
        QVERIFY(app.show(app.page(QStringLiteral("a"), QStringLiteral("Ma page")), QStringLiteral("Ma page")));
        // Taken over the whole scratch directory, not just the root, so that a shortcut written
        // beside the favorites would show up as well.
        const QStringList before = shortcutSet(app.scratch.path());
        QVERIFY(app.w()->runCommand(QStringLiteral("Ajouter")));
        frmUrl *dialog = app.dialog();
        QVERIFY(dialog);
        // These two rows click a node; the others type their text. For "no folder" the text is
        // empty, so nothing is typed and the field stays blank.
        if (folder == QLatin1String("ROOT") || folder == QLatin1String("Accueil"))
            click(dialog->treeFavorites, folder == QLatin1String("ROOT") ? dialog->treeFavorites->topLevelItem(0)
                                                                        : findNode(dialog->treeFavorites, folder));
        else
            QTest::keyClicks(dialog->txtFolder, folder);
        // Forgets the dialogs recorded so far, so that the list below holds only what the button
        // causes. constLast() further down relies on the comparison before it, which has proved
        // that there is a call.
        app.calls.clear();
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QCOMPARE(messages(app.calls), QStringList{message});
        QCOMPARE(app.calls.constLast().style, style);
        QCOMPARE(app.calls.constLast().title, QStringLiteral("Qorv"));
        QVERIFY(app.dialog() && app.dialog()->isVisible());   // the dialog stays open
        QCOMPARE(shortcutSet(app.scratch.path()), before);
    }

    // Two folders are called "Sous", one in "Liens" and one in the root. The folder field must
    // hold the path from the root, "Liens/Sous", because the bare caption would also fit the wrong
    // folder.
    void deeperFolderIsUsedWhereItIs()
    {
        FavoritesApp app;
        QVERIFY(app.begin({"Liens/Sous/", "Sous/", "Liens/Exemple.url"}));
        QVERIFY(app.show(app.page(QStringLiteral("a"), QStringLiteral("Profonde")), QStringLiteral("Profonde")));
        QVERIFY(app.w()->runCommand(QStringLiteral("Ajouter")));
        frmUrl *dialog = app.dialog();
        QTreeWidget *tree = dialog->treeFavorites;
        QTreeWidgetItem *liens = findNode(tree, QStringLiteral("Liens"));
        click(tree, liens);
        QVERIFY(liens->isExpanded());
        // The node is reached through its parent, since a search by caption could return the other
        // "Sous". It is child 0 because folders come before shortcuts.
        click(tree, liens->child(0));
        QCOMPARE(dialog->txtFolder->text(), QStringLiteral("Liens/Sous"));
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QTRY_VERIFY(!app.dialog());
        QVERIFY(QFileInfo::exists(app.root + QStringLiteral("/Liens/Sous/Profonde.url")));
        QVERIFY(!QFileInfo::exists(app.root + QStringLiteral("/Sous/Profonde.url")));
    }

    // A page chooses its own title, and the title becomes a file name. The slashes of "../../evil"
    // turn into underscores, giving ".._.._evil", and then the leading dot does too, giving
    // "_._.._evil".
    void hostileTitleStaysInTheFolder()
    {
        FavoritesApp app;
        QVERIFY(app.begin());
        QVERIFY(app.show(app.page(QStringLiteral("a"), QStringLiteral("../../evil")), QStringLiteral("../../evil")));
        // Listed after page() has written its file, so that file is in both lists and only a stray
        // new entry would make them differ.
        const QStringList outside = QDir(app.scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QVERIFY(app.w()->runCommand(QStringLiteral("Ajouter")));
        frmUrl *dialog = app.dialog();
        click(dialog->treeFavorites, findNode(dialog->treeFavorites, QStringLiteral("Liens")));
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        QTRY_VERIFY(!app.dialog());
        QVERIFY(QFileInfo::exists(app.root + QStringLiteral("/Liens/_._.._evil.url")));
        QCOMPARE(QDir(app.scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), outside);
        // Four entries from the start, namely Liens, Liens/Sous, Exemple and Accueil, plus the new
        // shortcut: shortcutSet() counts folders too.
        QCOMPARE(shortcutSet(app.root).size(), 5);
    }

    // Cancelling still rebuilds the pane's tree. The file written by hand makes this visible: it
    // is missing from the tree before the dialog and there once the dialog has gone.
    void cancelWritesNothingAndRebuilds()
    {
        FavoritesApp app;
        QVERIFY(app.begin());
        const QStringList before = shortcutSet(app.root);
        app.writeShortcut(QStringLiteral("Nouveau.url"), QStringLiteral("http://n.test/"));
        QVERIFY(!findNode(app.w()->treeFavorites(), QStringLiteral("Nouveau")));   // built once, at start-up
        QVERIFY(app.w()->runCommand(QStringLiteral("Ajouter")));
        QTest::mouseClick(app.dialog()->Command2, Qt::LeftButton);
        QTRY_VERIFY(!app.dialog());
        // The one additional entry is the test's own Nouveau.url; the cancelled dialog adds
        // nothing.
        QCOMPARE(shortcutSet(app.root).size(), before.size() + 1);
        QVERIFY(findNode(app.w()->treeFavorites(), QStringLiteral("Nouveau")));
    }

    // "Consulter" closes the add dialog and rebuilds the tree from the disk as it shows the pane,
    // so a shortcut written while the dialog was open appears. The same command a second time
    // hides the pane.
    void consultClosesTheDialogAndShowsTheFolderAsItIs()
    {
        FavoritesApp app;
        QVERIFY(app.begin());
        QVERIFY(app.w()->runCommand(QStringLiteral("Ajouter")));
        QVERIFY(app.dialog());
        app.writeShortcut(QStringLiteral("Liens/Plus tard.url"), QStringLiteral("http://n.test/"));
        QVERIFY(app.w()->runCommand(QStringLiteral("Consulter")));
        // Checked without waiting: the dialog must be gone by the time the command returns.
        QVERIFY(!app.dialog());
        QVERIFY(app.w()->FavoritesPaneShown());
        QVERIFY(app.w()->treeFavorites()->isVisible());
        QCOMPARE(shape(app.w()->treeFavorites()), QStringLiteral("ROOT[Liens[Sous,Exemple,Plus tard],Accueil]"));
        QVERIFY(app.w()->runCommand(QStringLiteral("Consulter")));
        QVERIFY(!app.w()->FavoritesPaneShown());
        QVERIFY(!app.w()->treeFavorites()->isVisible());
    }

    void organizeFromTheTree()
    {
        FavoritesApp app;
        QVERIFY(app.begin());
        QVERIFY(app.w()->runCommand(QStringLiteral("Consulter")));
        QTreeWidget *main = app.w()->treeFavorites();
        click(main, findNode(main, QStringLiteral("Accueil")), Qt::RightButton);
        auto *organizer = app.w()->findChild<FavoritesOrganizer *>();
        QVERIFY(organizer && organizer->isVisible());
        QCOMPARE(organizer->windowModality(), Qt::ApplicationModal);
        QCOMPARE(organizer->windowTitle(), QStringLiteral("Organiser les favoris"));
        QTreeWidget *tree = organizer->treeFavorites;

        // One answer for each question, in the order in which the buttons are clicked below: the
        // new folder's name, the new name, the destination, then "no" and "yes" to the deletion.
        // An additional question, or steps in another order, would shift all the later answers.
        QList<QVariant> answers{QStringLiteral("../Classeur"), QStringLiteral("Page d'accueil"),
                                QStringLiteral("Liens/Sous"), int(vbNo), int(vbYes)};
        app.answer = [&answers](const DialogCall &) { return answers.isEmpty() ? QVariant() : answers.takeFirst(); };
        QTest::mouseClick(organizer->cmdNewFolder, Qt::LeftButton);   // nothing selected: in the root
        // "../Classeur" is cleaned like a page title: ".._Classeur", then "_._Classeur". The
        // folder therefore lands in the root and not beside it.
        QVERIFY(QFileInfo(app.root + QStringLiteral("/_._Classeur")).isDir());
        click(tree, findNode(tree, QStringLiteral("Accueil")));
        QTest::mouseClick(organizer->cmdRename, Qt::LeftButton);
        // The name was typed without an extension, and the file keeps its ".url".
        QVERIFY(QFileInfo::exists(app.root + QStringLiteral("/Page d'accueil.url")));
        click(tree, findNode(tree, QStringLiteral("Page d'accueil")));
        QTest::mouseClick(organizer->cmdMove, Qt::LeftButton);
        // The typed destination is a path counted from the root, not from the folder of the
        // selected entry.
        QVERIFY(QFileInfo::exists(app.root + QStringLiteral("/Liens/Sous/Page d'accueil.url")));
        click(tree, tree->topLevelItem(0));   // closes the root
        click(tree, tree->topLevelItem(0));
        click(tree, findNode(tree, QStringLiteral("Liens")));
        QTest::mouseClick(organizer->cmdDelete, Qt::LeftButton);   // "Non"
        QVERIFY(QFileInfo(app.root + QStringLiteral("/Liens")).isDir());
        QTest::mouseClick(organizer->cmdDelete, Qt::LeftButton);   // "Oui"
        QVERIFY(!QFileInfo::exists(app.root + QStringLiteral("/Liens")));
        QCOMPARE(shape(tree), QStringLiteral("ROOT[_._Classeur]"));
        // Both questions were asked, the refused one and the accepted one. The deletion takes the
        // page moved to Liens/Sous with it, which is why only the new folder is left in the tree.
        QCOMPARE(messages(app.calls).filter(QStringLiteral("Supprimer")).size(), 2);
        QTest::mouseClick(organizer->cmdClose, Qt::LeftButton);
        QTRY_VERIFY(!app.w()->findChild<FavoritesOrganizer *>());
        // The pane keeps what it showed until it is built again.
        QCOMPARE(shape(main), QStringLiteral("ROOT[Liens[Sous,Exemple],Accueil]"));
    }

    // "Supprimer" on a folder in the organise window, "Oui" to the question:
    // the folder goes with all it holds, or nothing of it does when its own
    // folder or a folder inside it cannot be changed; the message says which.
    // A file that refuses its deletion all the same leaves the rest deleted,
    // and the message says that part of it is left.
    void deleteAFolderWholeOrNotAtAll_data()
    {
        QTest::addColumn<QString>("unwritable");   // below the root
        QTest::addColumn<QString>("said");         // after the question; "" when it is gone
        QTest::addColumn<QStringList>("left");     // below the root; {} for everything as it was
        // Said when the obstacle is found before the first deletion, so the folder's contents are
        // still complete.
        const QString nothing = QStringLiteral("\u00ab Liens \u00bb n'a pas pu \u00eatre supprim\u00e9. "
                                               "Rien de ce qu'il contient n'a \u00e9t\u00e9 supprim\u00e9.");
        QTest::newRow("nothing in the way") << QString() << QString() << QStringList{"Accueil.url"};
        // "." is the root, the folder that holds "Liens". Removing an entry changes the folder it
        // lies in, so this alone prevents "Liens" from going.
        QTest::newRow("its own folder read-only") << "." << nothing << QStringList();
        QTest::newRow("a folder inside read-only") << "Liens/Sous" << nothing << QStringList();
        // An empty folder has no contents to lose, yet being unable to change it counts as an
        // obstacle for the whole deletion, just like a folder with files.
        QTest::newRow("an empty folder inside read-only") << "Liens/Vide" << nothing << QStringList();
        // This refusal comes to light only during the deletion, when other files have already
        // gone. What is left is the file and the folders leading to it; Accueil.url lies outside
        // "Liens" and is never concerned.
        QTest::newRow("a file inside that refuses it")
            << "Liens/Sous/Garde.url"
            << QStringLiteral("\u00ab Liens \u00bb n'a pu \u00eatre supprim\u00e9 qu'en partie : ce qui reste est encore "
                              "dans le dossier.")
            << QStringList{"Accueil.url", "Liens", "Liens/Sous", "Liens/Sous/Garde.url"};
    }

    void deleteAFolderWholeOrNotAtAll()
    {
        QFETCH(QString, unwritable);
        QFETCH(QString, said);
        QFETCH(QStringList, left);
        FavoritesApp app;
        QVERIFY(app.begin({"Liens/Exemple.url", "Liens/Autre.url", "Liens/Sous/Garde.url", "Liens/Sous/Fond.url",
                           "Liens/Vide/", "Accueil.url"}));
        QVERIFY(app.w()->runCommand(QStringLiteral("Organiser")));
        auto *organizer = app.w()->findChild<FavoritesOrganizer *>();
        QVERIFY(organizer && organizer->isVisible());
        // The snapshot comes before the fault is set, while each folder and file can still be read
        // normally.
        const QMap<QString, QByteArray> before = snapshot(app.root);
        std::unique_ptr<Unwritable> fault;
        if (!unwritable.isEmpty()) {
            fault = std::make_unique<Unwritable>(QDir(app.root).filePath(unwritable));
            // Makes sure that the obstacle is really in force. Otherwise the deletion would simply
            // succeed and the row would fail for a misleading reason.
            QVERIFY(fault->active());
        }
        app.answer = [](const DialogCall &) { return int(vbYes); };
        QTreeWidget *tree = organizer->treeFavorites;
        click(tree, findNode(tree, QStringLiteral("Liens")));
        QTest::mouseClick(organizer->cmdDelete, Qt::LeftButton);
        const QMap<QString, QByteArray> after = snapshot(app.root);
        // Lifted as soon as the result is recorded, so that closing the window and removing the
        // scratch directory work on ordinary folders again.
        fault.reset();
        const QString question = QStringLiteral("Supprimer \u00ab Liens \u00bb ?");
        QCOMPARE(messages(app.calls), said.isEmpty() ? QStringList{question} : (QStringList{question, said}));
        // An empty list means that nothing changed, and contents are compared as well as names.
        // Otherwise the names alone are compared; QMap returns its keys sorted, so the rows list
        // them in that order.
        if (left.isEmpty())
            QCOMPARE(changedEntries(before, after), QStringList());
        else
            QCOMPARE(after.keys(), left);
        // The node must stay as long as any part of the folder is on the disk: after a refusal,
        // and also after a partial deletion.
        QCOMPARE(findNode(tree, QStringLiteral("Liens")) != nullptr, left.isEmpty() || left.contains(QStringLiteral("Liens")));
        QTest::mouseClick(organizer->cmdClose, Qt::LeftButton);
        QTRY_VERIFY(!app.w()->findChild<FavoritesOrganizer *>());
    }

    // The tool bar's "Favoris" button and its drop-down entries, as the user picks them.
    void toolBarEntries()
    {
        FavoritesApp app;
        QVERIFY(app.begin());
        auto *bar = app.w()->findChild<QToolBar *>(QStringLiteral("tbToolBar"));
        QVERIFY(bar);
        auto *menu = bar->findChild<QMenu *>(QStringLiteral("FavoritesMenu"));
        QVERIFY(menu);
        // The menu's actions carry the command's key as their object name, so an entry is found
        // whatever its visible text. "Consulter" needs this, as its text changes with the pane.
        auto entry = [menu](const char *key) { return menu->findChild<QAction *>(QString::fromLatin1(key)); };
        auto *button = bar->findChild<QAction *>(QStringLiteral("Favorites"));
        QVERIFY(button && entry("Ajouter") && entry("Consulter") && entry("Organiser") && entry("Importer"));

        // The button itself does the same as the "Ajouter" entry: both open the add dialog.
        button->trigger();
        QVERIFY(app.dialog() && app.dialog()->isVisible());
        QTest::mouseClick(app.dialog()->Command2, Qt::LeftButton);
        QTRY_VERIFY(!app.dialog());
        entry("Ajouter")->trigger();
        QVERIFY(app.dialog() && app.dialog()->isVisible());
        entry("Consulter")->trigger();
        QVERIFY(!app.dialog());
        QVERIFY(app.w()->treeFavorites()->isVisible());
        // With the pane shown, the entry offers to close it.
        QCOMPARE(entry("Consulter")->text(), QStringLiteral("Fermer les favoris"));
        entry("Importer")->trigger();
        auto *bookmarks = app.w()->windows().loaded<frmFavoris>(QStringLiteral("frmFavoris"));
        QVERIFY(bookmarks && bookmarks->isVisible());
        bookmarks->close();
        QTRY_VERIFY(!app.w()->windows().loaded(QStringLiteral("frmFavoris")));
        entry("Organiser")->trigger();
        auto *organizer = app.w()->findChild<FavoritesOrganizer *>();
        QVERIFY(organizer && organizer->isVisible());
        QCOMPARE(shape(organizer->treeFavorites), QStringLiteral("ROOT[Liens[Sous,Exemple],Accueil]"));
        QTest::mouseClick(organizer->cmdClose, Qt::LeftButton);
        QTRY_VERIFY(!app.w()->findChild<FavoritesOrganizer *>());
    }

    void bookmarkWindowImportsIntoTheEngineFavorites()
    {
        // This folder does not belong to the scratch directory and outlives the test. Shortcuts
        // from an earlier run would distort the count below, so it is emptied first.
        QDir(Favorites::systemFavoritesRoot()).removeRecursively();
        FavoritesApp app;
        QVERIFY(app.begin());
        QVERIFY(app.w()->runCommand(QStringLiteral("Consulter")));
        QVERIFY(app.w()->runCommand(QStringLiteral("Importer")));
        auto *dialog = app.w()->windows().loaded<frmFavoris>(QStringLiteral("frmFavoris"));
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(app.w()->runCommand(QStringLiteral("Importer")));
        // Asking again returns the window that is already open instead of creating a second one.
        QCOMPARE(app.w()->windows().loaded<frmFavoris>(QStringLiteral("frmFavoris")), dialog);
        // Only the file chooser gets an answer, the exported bookmarks of the fixtures; any other
        // dialog receives an empty value.
        app.answer = [](const DialogCall &call) -> QVariant {
            return call.kind == QLatin1String("FileOpen")
                       ? QVariant(QStringLiteral(QORV_TEST_FIXTURES_DIR "/bookmarks/signets-export.html"))
                       : QVariant();
        };
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        // Folder entries end in a slash, so filtering on ".url=" counts the shortcuts alone.
        QCOMPARE(shortcutSet(Favorites::systemFavoritesRoot()).filter(QStringLiteral(".url=")).size(), 13);
        // The import goes to the engine's folder, while the pane shows the folder named in the
        // settings, so the pane's tree does not change.
        QCOMPARE(shape(app.w()->treeFavorites()), QStringLiteral("ROOT[Liens[Sous,Exemple],Accueil]"));
        // A failed check above leaves the function before this line, which is why the folder is
        // also cleared at the start.
        QDir(Favorites::systemFavoritesRoot()).removeRecursively();
    }
};

// The class is declared in a source file and has Q_OBJECT, so the moc output has to be included
// here, after the class.
QORV_TEST_MAIN(tst_Favorites)
#include "tst_favorites.moc"
