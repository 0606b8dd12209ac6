#include "guide/HistoryStore.h"

#include "browser/frmBrowser.h"
#include "platform/FileTurn.h"
#include "platform/MsgBox.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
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
    connect(&window, &frmBrowser::quitRequested, this, &HistoryStore::quitRequested);
}

HistoryStore::~HistoryStore()
{
    if (m_loaded)
        save();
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
    if (!m_leftoversCleared) {
        m_leftoversCleared = true;
        clearLeftovers();
    }
    if (!m_keepList)
        m_read = readFile();
    QStringList list = m_keepList ? VisitedUrls->stringList() : m_read;
    list.removeDuplicates();
    VisitedUrls->setStringList(list);
    m_loaded = true;
}

bool HistoryStore::unload()
{
    if (!m_loaded)
        return true;
    const bool saved = save();
    m_keepList = !saved;
    SessionRows->setStringList({});
    m_loaded = false;
    return saved;
}

bool HistoryStore::SaveListBox(const QString &Directory, const QStringList &thelist)
{
    return TextFile::writeLines(Directory, thelist);
}

QStringList HistoryStore::readFile() const
{
    if (QFileInfo(Paths::local(m_path)).isSymLink())
        return {};
    return TextFile::readLines(m_path);
}

QStringList HistoryStore::othersAdditions(const QStringList &readBefore, const QStringList &ours,
                                          const QStringList &onDisk)
{
    QSet<QString> known(readBefore.cbegin(), readBefore.cend());
    known.unite(QSet<QString>(ours.cbegin(), ours.cend()));
    QStringList added;
    for (const QString &entry : onDisk) {
        if (!known.contains(entry)) {
            known.insert(entry);
            added << entry;
        }
    }
    return added;
}

bool HistoryStore::save()
{
    if (m_savedRevision == m_revision)
        return true;
    const FileTurn turn(Paths::local(m_path));
    const QStringList ours = VisitedUrls->stringList();
    const QStringList added = othersAdditions(m_read, ours, readFile());
    if (!SaveListBox(m_path, ours + added))
        return false;
    // The list now holds what the file holds, so that the next save starts from there.
    if (!added.isEmpty()) {
        const int row = VisitedUrls->rowCount();
        if (VisitedUrls->insertRows(row, int(added.size())))
            for (int i = 0; i < added.size(); ++i)
                VisitedUrls->setData(VisitedUrls->index(row + i), added[i]);
    }
    m_read = ours + added;
    m_savedRevision = m_revision;
    m_keepList = false;
    return true;
}

void HistoryStore::clearLeftovers()
{
    // A save writes a temporary file beside the history file and renames it into
    // place; a program ended between the two leaves it there. Only while no
    // other program is saving this file (this one has the turn) is every such
    // file a leftover; otherwise they wait for the next start.
    const FileTurn turn(Paths::local(m_path), 0);
    if (!turn.held())
        return;
    const QFileInfo file(Paths::local(m_path));
    // The temporary file's name: the history file's name, a dot and six letters.
    const QRegularExpression temporary(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(file.fileName()) + QStringLiteral("\\.[A-Za-z]{6}")));
    const QDir folder = file.absoluteDir();
    for (const QFileInfo &entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks))
        if (temporary.match(entry.fileName()).hasMatch())
            QFile::remove(entry.filePath());
}

void HistoryStore::quitRequested(bool *cancel)
{
    // The shutdown saves the list again; asked here first, the user may keep the
    // program running when it cannot be written.
    if (*cancel || (!m_loaded && !m_keepList) || save())
        return;
    const QString message = QStringLiteral(
        "L'historique n'a pas pu \u00eatre enregistr\u00e9 dans le fichier \u00ab %1 \u00bb.\n\n"
        "Voulez-vous quitter quand m\u00eame ? Les adresses visit\u00e9es depuis le dernier enregistrement seront "
        "perdues. R\u00e9pondez Non pour les garder en m\u00e9moire : elles seront enregistr\u00e9es \u00e0 la "
        "prochaine fermeture de l'historique ou du logiciel.").arg(Paths::local(m_path));
    *cancel = MsgBox(message, vbYesNo + vbExclamation) != vbYes;
}
