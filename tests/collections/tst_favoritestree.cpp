// The favorites tree as the builder makes it from folders on the disk, the
// node click's images, the shortcut files as the tree reads them, and the
// confined writing of names that come from outside.
#include "FavoritesFixture.h"
#include "TestMain.h"

#include "collections/FavoritesBookmarks.h"
#include "collections/FavoritesListing.h"
#include "collections/FavoritesTree.h"
#include "collections/FavoritesWriter.h"

#include <QTemporaryDir>

class tst_FavoritesTree : public QObject {
    Q_OBJECT

    QString m_root;
    std::unique_ptr<QTemporaryDir> m_dir;

    QString fresh()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_root = m_dir->filePath(QStringLiteral("Favoris"));
        return m_root;
    }

    static std::unique_ptr<QTreeWidget> build(const QString &root)
    {
        auto tree = std::make_unique<QTreeWidget>();
        auto *favorites = new FavoritesTree(tree.get());
        favorites->FavoritesLoading = -1;
        favorites->BuildFavoritesTree(root);
        return tree;
    }

private slots:
    void shapes_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a folder and a shortcut beside it")
            << QStringList{"Liens/Exemple.url", "Accueil.url"} << "ROOT[Liens[Exemple],Accueil]";
        QTest::newRow("nested folders, an empty one")
            << QStringList{"A/A1/A11/x.url", "A/B.url", "Z/"} << "ROOT[A[A1[A11[x]],B],Z]";
        QTest::newRow("extension in capitals") << QStringList{"b.URL", "a.url", "c.Url"} << "ROOT[a,b,c]";
        QTest::newRow("a.url.url keeps its inner .url")
            << QStringList{"a.url.url", "a.url"} << "ROOT[a,a.url]";
        QTest::newRow("root with only shortcuts") << QStringList{"Accueil.url"} << "ROOT[Accueil]";
        QTest::newRow("empty root") << QStringList{} << "ROOT";
        QTest::newRow("hidden files and folders, other files")
            << QStringList{".cache.url", "visible.url", ".cache/y.url", "notes.txt", "page.htm"} << "ROOT[visible]";
        QTest::newRow("symbolic link looping back to the root")
            << QStringList{"A/x.url", "A/boucle -> ..", "lien.url -> A/x.url"} << "ROOT[A[x]]";
        QTest::newRow("French order, case ignored, folders first")
            << QStringList{"zèbre.url", "Arbre.url", "étoile.url", "Zoologie/", "histoire/", "Économie/"}
            << "ROOT[Économie,histoire,Zoologie,Arbre,étoile,zèbre]";
    }
    void shapes()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, expected);
        const QString root = fresh();
        QVERIFY(makeEntries(root, entries));
        const auto tree = build(root);
        QCOMPARE(shape(tree.get()), expected);
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->text(0), root + QLatin1Char('/'));
    }

    void missingRootGivesEmptyTree()
    {
        const auto tree = build(fresh());   // never created
        QCOMPARE(tree->topLevelItemCount(), 0);
    }

    void nodesCarryKeyTagImageAndRealFile()
    {
        const QString root = fresh();
        QVERIFY(makeEntries(root, {"Liens/Sous/Profond.url", "Liens/a.url.url", "Liens/Exemple.URL", "Accueil.url"}));
        const auto tree = build(root);
        QTreeWidgetItem *top = tree->topLevelItem(0);
        QVERIFY(top->isExpanded());
        QCOMPARE(FavoritesTree::image(top), 2);
        QCOMPARE(FavoritesTree::folderPath(top), root + QLatin1Char('/'));
        QTreeWidgetItem *liens = findNode(tree.get(), QStringLiteral("Liens"));
        QVERIFY(liens && !liens->isExpanded());
        QCOMPARE(FavoritesTree::folderPath(liens), root + QStringLiteral("/Liens/"));
        QCOMPARE(FavoritesTree::image(liens), 1);
        QCOMPARE(FavoritesTree::tag(liens), QStringLiteral("E"));
        QVERIFY(!findNode(tree.get(), QStringLiteral("Sous"))->isExpanded());
        QTreeWidgetItem *inner = findNode(tree.get(), QStringLiteral("a.url"));
        QVERIFY(inner);
        QCOMPARE(FavoritesTree::tag(inner), QStringLiteral("X"));
        QCOMPARE(FavoritesTree::image(inner), 3);
        QCOMPARE(FavoritesTree::shortcutFile(inner), root + QStringLiteral("/Liens/a.url.url"));
        QCOMPARE(FavoritesTree::shortcutFile(findNode(tree.get(), QStringLiteral("Exemple"))),
                 root + QStringLiteral("/Liens/Exemple.URL"));
    }

    void clickImagesAncestorsThenFollowsExpandedState()
    {
        const QString root = fresh();
        QVERIFY(makeEntries(root, {"Liens/Sous/Profond.url", "Accueil.url"}));
        QTreeWidget tree;
        FavoritesTree favorites(&tree);
        favorites.FavoritesLoading = -1;
        favorites.BuildFavoritesTree(root);
        QTreeWidgetItem *top = tree.topLevelItem(0);
        QTreeWidgetItem *liens = findNode(&tree, QStringLiteral("Liens"));
        QTreeWidgetItem *sous = findNode(&tree, QStringLiteral("Sous"));
        QTreeWidgetItem *deep = findNode(&tree, QStringLiteral("Profond"));

        QVERIFY(favorites.NodeClick(deep));   // a shortcut: nothing opens or closes
        QCOMPARE(FavoritesTree::image(sous), 2);
        QCOMPARE(FavoritesTree::image(liens), 2);
        QCOMPARE(FavoritesTree::image(top), 2);
        QVERIFY(!liens->isExpanded());
        QCOMPARE(favorites.OpenedFolderIndexes, (QList<QTreeWidgetItem *>{sous, liens, top}));

        QVERIFY(favorites.NodeClick(findNode(&tree, QStringLiteral("Accueil"))));
        QCOMPARE(FavoritesTree::image(sous), 1);   // closed folders show closed again
        QCOMPARE(FavoritesTree::image(liens), 1);
        QCOMPARE(FavoritesTree::image(top), 2);

        QVERIFY(!favorites.NodeClick(liens));   // a folder opens...
        QVERIFY(liens->isExpanded());
        QCOMPARE(FavoritesTree::image(liens), 2);
        favorites.NodeClick(liens);   // ...and closes
        QVERIFY(!liens->isExpanded());
        QCOMPARE(FavoritesTree::image(liens), 1);
        QVERIFY(!favorites.NodeClick(top));
        QVERIFY(!top->isExpanded());
    }

    // The address of a shortcut file, read as the tree reads it (the profile-string rules).
    void shortcutAddresses_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("as written") << QByteArray("[InternetShortcut]\r\nURL=http://a.test/\r\n") << "http://a.test/";
        QTest::newRow("names in any case") << QByteArray("[internetshortcut]\nurl=http://a.test/") << "http://a.test/";
        QTest::newRow("blanks around name and value")
            << QByteArray("  [InternetShortcut]  \r\n   URL   =   http://a.test/  \r\n") << "http://a.test/";
        QTest::newRow("commas kept") << QByteArray("[InternetShortcut]\r\nURL=http://a.test/?x=1,2,3\r\n")
                                     << "http://a.test/?x=1,2,3";
        QTest::newRow("one pair of quotes stripped") << QByteArray("[InternetShortcut]\r\nURL=\"http://a.test/\"\r\n")
                                                     << "http://a.test/";
        QTest::newRow("other sections and keys")
            << QByteArray("[DEFAULT]\r\nBASEURL=http://b.test/\r\n[InternetShortcut]\r\nIDList=\r\nURL=http://a.test/\r\n"
                          "IconIndex=0\r\nURL=http://second.test/\r\n")
            << "http://a.test/";
        QTest::newRow("Windows-1252 text") << QByteArray("[InternetShortcut]\r\nURL=http://a.test/caf\xe9\r\n")
                                           << "http://a.test/caf\u00e9";
        QTest::newRow("no URL key") << QByteArray("[InternetShortcut]\r\nIconIndex=0\r\n") << "";
    }
    void shortcutAddresses()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        const QString root = fresh();
        QVERIFY(QDir().mkpath(root));
        QFile f(root + QStringLiteral("/Page.url"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        const BookmarkNode read = FavoritesBookmarks::readFolder(root);
        QCOMPARE(read.children.size(), 1);
        QCOMPARE(read.children.at(0).title, QStringLiteral("Page"));
        QCOMPARE(read.children.at(0).href, expected);
    }

    void cleanNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "Ma page" << "Ma page";
        QTest::newRow("accents and colon kept") << "Économie : les marchés ?" << "Économie : les marchés ?";
        QTest::newRow("separators") << "a/b\\c" << "a_b_c";
        QTest::newRow("climbing out") << "../../evil" << "_._.._evil";
        QTest::newRow("dot") << "." << "";
        QTest::newRow("dot dot") << " .. " << "";
        QTest::newRow("blank") << "   " << "";
        QTest::newRow("line breaks") << "un\r\ndeux\tt" << "un__deux_t";
        QTest::newRow("hidden file name") << ".profile" << "_profile";
    }
    void cleanNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(FavoritesWriter::cleanName(name), expected);
    }

    void longNamesFitOneFileName()
    {
        const QString name = FavoritesWriter::cleanName(QString(300, QChar(0xE9)));
        QVERIFY(!name.isEmpty());
        QVERIFY((name + QStringLiteral(".url")).toUtf8().size() <= 255);
        const QString root = fresh();
        QVERIFY(QDir().mkpath(root));
        QVERIFY(FavoritesWriter::writeShortcut(root, root, name, QStringLiteral("http://a.test/")));
    }

    void shortcutBytes_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("plain") << "http://x.test/" << QByteArray("[InternetShortcut]\r\nURL=http://x.test/\r\n");
        QTest::newRow("Windows-1252 accent")
            << "http://x.test/caf\u00e9" << QByteArray("[InternetShortcut]\r\nURL=http://x.test/caf\xe9\r\n");
        QTest::newRow("line breaks cannot add keys")
            << "http://x.test/\r\nIconFile=/etc/passwd\n"
            << QByteArray("[InternetShortcut]\r\nURL=http://x.test/IconFile=/etc/passwd\r\n");
        QTest::newRow("beyond Windows-1252: percent-encoded")
            << "http://x.test/\u043f\u0443\u0442\u044c"
            << QByteArray("[InternetShortcut]\r\nURL=http://x.test/%D0%BF%D1%83%D1%82%D1%8C\r\n");
    }
    void shortcutBytes()
    {
        QFETCH(QString, address);
        QFETCH(QByteArray, expected);
        const QString root = fresh();
        QVERIFY(QDir().mkpath(root));
        QVERIFY(FavoritesWriter::writeShortcut(root, root, QStringLiteral("Ma page"), address));
        QCOMPARE(fileBytes(root + QStringLiteral("/Ma page.url")), expected);
    }

    void writesStayInsideTheRoot()
    {
        const QString root = fresh();
        const QString outside = m_dir->filePath(QStringLiteral("dehors"));
        QVERIFY(makeEntries(root, {"Liens/", "Liens/Existant.url"}));
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(QFile::link(outside, root + QStringLiteral("/Raccourci")));
        QVERIFY(QFile::link(outside + QStringLiteral("/cible.url"), root + QStringLiteral("/Liens/Piege.url")));

        QVERIFY(!FavoritesWriter::writeShortcut(root, outside, QStringLiteral("x"), QStringLiteral("http://a/")));
        QVERIFY(!FavoritesWriter::writeShortcut(root, root + QStringLiteral("/Raccourci"), QStringLiteral("x"),
                                                QStringLiteral("http://a/")));
        QVERIFY(!FavoritesWriter::writeShortcut(root, root + QStringLiteral("/Liens/../.."), QStringLiteral("x"),
                                                QStringLiteral("http://a/")));
        QVERIFY(!FavoritesWriter::writeShortcut(root, root + QStringLiteral("/Liens"), QStringLiteral("Piege"),
                                                QStringLiteral("http://a/")));
        QVERIFY(!FavoritesWriter::writeShortcut(root, root + QStringLiteral("/Liens"), QStringLiteral("../y"),
                                                QStringLiteral("http://a/")));
        QVERIFY(!FavoritesWriter::makeFolder(root, root, QStringLiteral("..")));
        QVERIFY(!FavoritesWriter::makeFolder(root, root + QStringLiteral("/Raccourci"), QStringLiteral("n")));
        QVERIFY(FavoritesWriter::removeEntry(root, root) == FavoritesWriter::Removed::Nothing);
        QVERIFY(FavoritesWriter::removeEntry(root, root + QStringLiteral("/Raccourci")) == FavoritesWriter::Removed::Nothing);
        QVERIFY(!FavoritesWriter::moveEntry(root, root + QStringLiteral("/Liens"), root + QStringLiteral("/Liens")));
        QVERIFY(!FavoritesWriter::moveEntry(root, root + QStringLiteral("/Liens/Existant.url"), outside));
        QVERIFY(!FavoritesWriter::renameEntry(root, root + QStringLiteral("/Liens/Existant.url"), QStringLiteral("../z.url")));
        QCOMPARE(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        QVERIFY(QFileInfo(root + QStringLiteral("/Raccourci")).isSymLink());

        // The same operations inside the root.
        QVERIFY(FavoritesWriter::writeShortcut(root, root + QStringLiteral("/Liens"), QStringLiteral("Nouveau"),
                                               QStringLiteral("http://a/")));
        QVERIFY(FavoritesWriter::makeFolder(root, root + QStringLiteral("/Liens"), QStringLiteral("Sous")));
        QVERIFY(FavoritesWriter::moveEntry(root, root + QStringLiteral("/Liens/Nouveau.url"),
                                           root + QStringLiteral("/Liens/Sous")));
        QVERIFY(FavoritesWriter::renameEntry(root, root + QStringLiteral("/Liens/Sous/Nouveau.url"),
                                             QStringLiteral("Renomm\u00e9.url")));
        QVERIFY(!FavoritesWriter::renameEntry(root, root + QStringLiteral("/Liens/Existant.url"),
                                              QStringLiteral("Sous")));   // taken
        QVERIFY(FavoritesWriter::removeEntry(root, root + QStringLiteral("/Liens")) == FavoritesWriter::Removed::All);
        QCOMPARE(shortcutSet(root), QStringList{"Raccourci/"});   // the link, left as it was, to an empty folder
    }
};

QORV_TEST_MAIN(tst_FavoritesTree)
#include "tst_favoritestree.moc"
