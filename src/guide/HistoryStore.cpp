#include "guide/HistoryStore.h"

#include "browser/frmBrowser.h"
#include "platform/TextFile.h"
#include "settings/Settings.h"

#include <QStringListModel>

HistoryStore::HistoryStore(frmBrowser &window)
    : QObject(&window), m_window(window)
{
    setObjectName(QStringLiteral("HistoryStore"));
    VisitedUrls = new QStringListModel(this);
    VisitedUrls->setObjectName(QStringLiteral("VisitedUrls"));
    // Whoever changes the list (this store, the history window), the revision follows.
    const auto changed = [this] { ++m_revision; };
    connect(VisitedUrls, &QAbstractItemModel::rowsInserted, this, changed);
    connect(VisitedUrls, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(VisitedUrls, &QAbstractItemModel::rowsMoved, this, changed);
    connect(VisitedUrls, &QAbstractItemModel::dataChanged, this, changed);
    connect(VisitedUrls, &QAbstractItemModel::layoutChanged, this, changed);
    connect(VisitedUrls, &QAbstractItemModel::modelReset, this, changed);
    SessionRows = new QStringListModel(this);
    SessionRows->setObjectName(QStringLiteral("SessionRows"));
}

HistoryStore::~HistoryStore()
{
    if (m_loaded)
        SaveListBox(m_path, VisitedUrls->stringList());
}

void HistoryStore::ensureLoaded()
{
    // The file belongs to the profile: nothing can be read before one is chosen.
    if (!m_loaded && !m_window.ProfileFolder().isEmpty())
        load();
}

QStringList HistoryStore::entries() const
{
    const_cast<HistoryStore *>(this)->ensureLoaded();
    return VisitedUrls->stringList();
}

void HistoryStore::append(const QString &address)
{
    ensureLoaded();
    if (address.isEmpty())
        return;
    const int row = VisitedUrls->rowCount();
    if (VisitedUrls->insertRows(row, 1))
        VisitedUrls->setData(VisitedUrls->index(row), address);
}

void HistoryStore::removeDuplicates()
{
    ensureLoaded();
    QStringList list = VisitedUrls->stringList();
    if (list.removeDuplicates() > 0)
        VisitedUrls->setStringList(list);
}

std::optional<quint64> HistoryStore::revision() const
{
    const_cast<HistoryStore *>(this)->ensureLoaded();
    return m_revision;
}

QStringList HistoryStore::sessionRows() const
{
    const_cast<HistoryStore *>(this)->ensureLoaded();
    return SessionRows->stringList();
}

void HistoryStore::appendSessionRow(const QString &row)
{
    ensureLoaded();
    const int at = SessionRows->rowCount();
    if (SessionRows->insertRows(at, 1))
        SessionRows->setData(SessionRows->index(at), row);
}

void HistoryStore::setSessionRows(const QStringList &rows)
{
    ensureLoaded();
    SessionRows->setStringList(rows);
}

void HistoryStore::load()
{
    m_path = m_window.settings().historyFilePath(m_window.ProfileFolder());
    QStringList list = m_keepList ? VisitedUrls->stringList() : TextFile::readLines(m_path);
    list.removeDuplicates();
    VisitedUrls->setStringList(list);
    m_loaded = true;
}

bool HistoryStore::unload()
{
    if (!m_loaded)
        return true;
    const bool saved = SaveListBox(m_path, VisitedUrls->stringList());
    m_keepList = !saved;
    SessionRows->setStringList({});
    m_loaded = false;
    return saved;
}

bool HistoryStore::SaveListBox(const QString &Directory, const QStringList &thelist)
{
    return TextFile::writeLines(Directory, thelist);
}
