// A favorites tree in a tree widget: folders then shortcuts in French name order, with their images.
#include "collections/FavoritesTree.h"

#include "collections/FavoritesListing.h"

#include <QEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeWidget>

namespace {

QPixmap drawImage(int image)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 90, 10), 1));
    if (image == FavoritesTree::ShortcutImage) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 1.5, 11, 13));
        p.setPen(QPen(QColor(30, 90, 200), 2));
        p.drawLine(QPointF(5, 11), QPointF(10.5, 5.5));
        p.drawLine(QPointF(10.5, 5.5), QPointF(7, 5.5));
        p.drawLine(QPointF(10.5, 5.5), QPointF(10.5, 9));
    } else {
        p.setBrush(QColor(240, 200, 60));
        p.drawRect(QRectF(1.5, 3.5, 6, 2));
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        if (image == FavoritesTree::OpenFolder) {
            p.setBrush(QColor(252, 226, 120));
            p.drawPolygon(QPolygonF{{3.5, 7.5}, {15.5, 7.5}, {13.5, 13.5}, {1.5, 13.5}});
        }
    }
    return pixmap;
}

QTreeWidgetItem *folderNode(QTreeWidgetItem *parent, const QString &key, const QString &text)
{
    auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem;
    node->setText(0, text);
    node->setData(0, FavoritesTree::KeyRole, key);
    node->setData(0, FavoritesTree::TagRole, QString());
    FavoritesTree::setImage(node, FavoritesTree::ClosedFolder);
    return node;
}

void addShortcuts(QTreeWidgetItem *folder, const QString &path, const QStringList &files)
{
    static const QString shortcutTag = QStringLiteral("X");
    static const QIcon shortcutIcon = FavoritesTree::icon(FavoritesTree::ShortcutImage);
    for (const QString &file : files) {
        auto *node = new QTreeWidgetItem(folder);
        node->setText(0, FavoritesListing::shortcutText(file));
        node->setData(0, FavoritesTree::TagRole, shortcutTag);
        node->setData(0, FavoritesTree::PathRole, path + file);
        node->setData(0, FavoritesTree::ImageRole, int(FavoritesTree::ShortcutImage));
        node->setIcon(0, shortcutIcon);
    }
}

} // namespace

FavoritesTree::FavoritesTree(QTreeWidget *tree) : QObject(tree), m_tree(tree)
{
    tree->setHeaderHidden(true);
    tree->setSortingEnabled(false);
    tree->setExpandsOnDoubleClick(false);   // a double click does nothing
    tree->viewport()->installEventFilter(this);
    connect(tree, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem *node) { setImage(node, ClosedFolder); });
    connect(tree, &QTreeWidget::itemExpanded, this, [](QTreeWidgetItem *node) {
        setImage(node, OpenFolder);
        if (tag(node).isEmpty())
            node->setData(0, TagRole, QStringLiteral("E"));
    });
}

void FavoritesTree::BuildFavoritesTree(const QString &root)
{
    QString base = root;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    if (!FavoritesListing::isListable(base))
        return;
    QTreeWidgetItem *top = folderNode(nullptr, base, base);
    // Each folder gets its sub-folders, then its shortcuts; the sub-folders are
    // listed in their turn. The tree is filled apart and shown at the end, in
    // one go, so nothing can run in between.
    QList<QTreeWidgetItem *> pending{top};
    while (!pending.isEmpty()) {
        QTreeWidgetItem *folder = pending.takeLast();
        const QString path = folder->data(0, KeyRole).toString();
        if (!FavoritesLoading && folder != top)
            continue;
        const FavoritesListing::Folder listed = FavoritesListing::list(path);
        for (const QString &sub : listed.folders)
            pending << folderNode(folder, sub + QLatin1Char('/'), QFileInfo(sub).fileName());
        folder->setData(0, TagRole, QStringLiteral("E"));
        if (FavoritesLoading)
            addShortcuts(folder, path, listed.shortcuts);
    }
    m_tree->addTopLevelItem(top);
    top->setExpanded(true);
}

void FavoritesTree::clear()
{
    m_tree->clear();
    OpenedFolderIndexes.clear();
}

bool FavoritesTree::NodeClick(QTreeWidgetItem *node)
{
    if (!node)
        return false;
    for (QTreeWidgetItem *opened : std::as_const(OpenedFolderIndexes))
        setImage(opened, opened->isExpanded() ? OpenFolder : ClosedFolder);
    OpenedFolderIndexes.clear();
    for (QTreeWidgetItem *up = node->parent(); up; up = up->parent()) {
        setImage(up, OpenFolder);
        OpenedFolderIndexes << up;
    }
    if (isShortcut(node))
        return true;
    node->setExpanded(!node->isExpanded());
    return false;
}

QTreeWidgetItem *FavoritesTree::rootNode() const
{
    return m_tree->topLevelItem(0);
}

bool FavoritesTree::isShortcut(const QTreeWidgetItem *node)
{
    return node && tag(node) == QLatin1String("X");
}

QString FavoritesTree::shortcutFile(const QTreeWidgetItem *node)
{
    return node ? node->data(0, PathRole).toString() : QString();
}

QString FavoritesTree::folderPath(const QTreeWidgetItem *node)
{
    return node ? node->data(0, KeyRole).toString() : QString();
}

QString FavoritesTree::tag(const QTreeWidgetItem *node)
{
    return node->data(0, TagRole).toString();
}

int FavoritesTree::image(const QTreeWidgetItem *node)
{
    return node->data(0, ImageRole).toInt();
}

void FavoritesTree::setImage(QTreeWidgetItem *node, int image)
{
    if (!node || node->data(0, ImageRole).toInt() == image)
        return;
    static const QIcon closed = icon(ClosedFolder);
    static const QIcon open = icon(OpenFolder);
    node->setData(0, ImageRole, image);
    node->setIcon(0, image == OpenFolder ? open : closed);
}

QIcon FavoritesTree::icon(int image)
{
    QIcon icon;
    icon.addPixmap(drawImage(image), QIcon::Normal);
    if (image == ClosedFolder)
        icon.addPixmap(drawImage(OpenFolder), QIcon::Selected);   // a selected folder shows open
    else
        icon.addPixmap(drawImage(image), QIcon::Selected);
    return icon;
}

bool FavoritesTree::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
        emit rightButtonPressed();
    return QObject::eventFilter(watched, event);
}
