// The favorites tree built over 5,000 shortcuts in 200 folders, against a bare
// walk of the same folders with QDirIterator that fills a QTreeWidget with
// the same items (folders and shortcuts, their texts and icons), unsorted.
// Medians of several runs on a warm disk cache.
#include "BenchSupport.h"
#include "collections/FavoritesTree.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

namespace {

// 20 folders of 9 sub-folders each (200 folders), 25 shortcuts in each folder.
bool makeFavorites(const QString &root)
{
    const QStringList subjects{"Arts plastiques", "Biologie", "Chimie", "Économie", "Éducation civique", "Français",
                               "Géographie", "Histoire", "Informatique", "Latin", "Langues", "Mathématiques",
                               "Musique", "Philosophie", "Physique", "Sciences de la vie", "Sport", "Technologie",
                               "Théâtre", "Zoologie"};
    int n = 0;
    for (const QString &subject : subjects) {
        QStringList folders{root + QLatin1Char('/') + subject};
        for (int s = 1; s <= 9; ++s)
            folders << folders.constFirst() + QStringLiteral("/Chapitre %1 \u2013 séquence").arg(s);
        for (const QString &folder : folders) {
            if (!QDir().mkpath(folder))
                return false;
            for (int i = 0; i < 25; ++i, ++n) {
                QFile f(folder + QStringLiteral("/%1 %2 page n°%3.url").arg(i % 2 ? "Cours" : "exercice").arg(subject).arg(n));
                if (!f.open(QIODevice::WriteOnly))
                    return false;
                f.write("[InternetShortcut]\r\nURL=https://ressources.example/" + QByteArray::number(n) + "\r\n");
            }
        }
    }
    return n == 5000;
}

void bareWalk(QTreeWidget &tree, const QString &root, const QIcon &folderIcon, const QIcon &fileIcon)
{
    auto *top = new QTreeWidgetItem;
    top->setText(0, root + QLatin1Char('/'));
    top->setIcon(0, folderIcon);
    QHash<QString, QTreeWidgetItem *> folders{{root, top}};
    QDirIterator it(root, {QStringLiteral("*.url")}, QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        QTreeWidgetItem *parent = folders.value(info.path());
        if (!parent)
            continue;
        auto *item = new QTreeWidgetItem(parent);
        item->setText(0, info.isDir() ? info.fileName() : info.completeBaseName());
        item->setIcon(0, info.isDir() ? folderIcon : fileIcon);
        if (info.isDir())
            folders.insert(info.filePath(), item);
    }
    tree.addTopLevelItem(top);
    top->setExpanded(true);
}

int countItems(QTreeWidget &tree)
{
    int n = 0;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        ++n;
    return n;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 15;
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("Favoris"));
    if (!makeFavorites(root))
        return 1;
    const QIcon folderIcon = FavoritesTree::icon(FavoritesTree::ClosedFolder);
    const QIcon fileIcon = FavoritesTree::icon(FavoritesTree::ShortcutImage);

    auto time = [](const std::function<void()> &f) {
        QElapsedTimer t;
        t.start();
        f();
        return t.nsecsElapsed() / 1e6;
    };
    QList<double> ours, bare;
    int ourItems = 0, bareItems = 0;
    for (int i = 0; i <= runs; ++i) {   // run 0 warms the disk cache and is not counted
        QTreeWidget a, b;
        FavoritesTree favorites(&a);
        favorites.FavoritesLoading = -1;
        const double o = time([&] { favorites.BuildFavoritesTree(root); });
        const double w = time([&] { bareWalk(b, root, folderIcon, fileIcon); });
        ourItems = countItems(a);
        bareItems = countItems(b);
        if (i) {
            ours << o;
            bare << w;
        }
    }
    const double o = median(ours), w = median(bare);
    out << "favorites tree, 5,000 shortcuts in 200 folders (" << ourItems << " nodes; bare walk " << bareItems << ")\n"
        << "  tree builder: " << QString::number(o, 'f', 1) << " ms (median of " << runs << ")\n"
        << "  bare QDirIterator walk into a QTreeWidget: " << QString::number(w, 'f', 1) << " ms\n"
        << "  ratio: " << QString::number(o / w, 'f', 2) << "\n";
    out.flush();
    bool met = bench::goal(out, QStringLiteral("tree builder within 1.5 times the bare walk"), o <= 1.5 * w);
    met &= bench::goal(out, QStringLiteral("tree builder <= 300 ms"), o <= 300.0);
    return ourItems != bareItems ? 2 : (met ? 0 : 3);
}
