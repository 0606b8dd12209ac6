// A data control over one table of the database: the current and pending records, their moves, filters and SQL.
#include "platform/DataControl.h"

#include "platform/TextOrder.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <sqlite3.h>

namespace {

// Connections by canonical database path, shared by every data control on that file.
QHash<QString, int> &connectionUsers()
{
    static QHash<QString, int> users;
    return users;
}

sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

bool sameText(const QVariant &a, const QVariant &b)
{
    return a.toString() == b.toString();
}

} // namespace

DataControl::DataControl(QObject *parent) : QAbstractTableModel(parent) {}

DataControl::~DataControl()
{
    releaseConnection();
}

bool DataControl::setDatabase(const QString &path)
{
    releaseConnection();
    // As every file the program names in its folders, the database is never
    // reached through a symbolic link in its place; a link in place of a folder
    // of its path is followed.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (QFileInfo(path).isSymLink() || canonical.isEmpty() || !QFileInfo(canonical).isFile())
        return fail(Step::Open, Cause::NoDatabase);
    const QString name = QStringLiteral("qorv:") + canonical;
    QString openError;
    if (connectionUsers().value(name) > 0) {
        m_db = QSqlDatabase::database(name, false);
    } else {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            // As a URI with mode=rw, a missing file is an error instead of a new empty database.
            db.setDatabaseName(QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(canonical, "/"))
                               + QStringLiteral("?mode=rw"));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=3000"));
            if (db.open() && handleOf(db)) {
                // A rollback journal, never WAL, whose shared memory does not work
                // on a network share (a database file may come in that mode). The
                // journal is emptied at the end of each write instead of deleted:
                // on a share, a file another workstation has open cannot be
                // deleted, and the write would fail.
                QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=TRUNCATE"));
                m_db = db;
            } else {
                openError = db.lastError().text();
                db.close();
            }
        }
        if (!m_db.isOpen()) {
            QSqlDatabase::removeDatabase(name);
            return fail(Step::Open, Cause::Engine, openError);
        }
    }
    m_connection = name;
    ++connectionUsers()[name];
    return true;
}

void DataControl::releaseConnection()
{
    finishRowStatement();
    if (m_connection.isEmpty())
        return;
    m_db = QSqlDatabase();
    int &users = connectionUsers()[m_connection];
    if (--users <= 0) {
        connectionUsers().remove(m_connection);
        {
            QSqlDatabase db = QSqlDatabase::database(m_connection, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connection);
    }
    m_connection.clear();
}

void DataControl::setRecordSource(const QString &sql) { m_source = sql; }

void DataControl::setColumns(const QStringList &columns)
{
    beginResetModel();
    m_columns = columns;
    m_rows.clear();
    m_current = -1;
    endResetModel();
}

QString DataControl::table() const
{
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+(\\S+)"), QRegularExpression::CaseInsensitiveOption);
    return from.match(m_source).captured(1);
}

// ---------------------------------------------------------------------------
// Reading the view

// The rows are read through the connection's own SQLite handle (the query
// classes' per-value work is most of the time of a large view), in table order,
// then sorted here by the record source's ORDER by column, in the program's text
// order, records without a value first and ties in table order. A view without
// a filter reads only the row ids and that column at first; a row's other values
// are read when it is first used.
bool DataControl::read(const std::function<bool(const Row &)> &keep)
{
    static const QRegularExpression orderBy(QStringLiteral("\\s+ORDER\\s+by\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    bool ok = false;
    QString engineText;
    m_changing = true;
    beginResetModel();
    m_rows.clear();
    m_current = -1;
    finishRowStatement();
    sqlite3 *db = m_db.isOpen() ? handleOf(m_db) : nullptr;
    const QRegularExpressionMatch order = orderBy.match(m_source);
    const QString select = order.hasMatch() ? m_source.left(order.capturedStart()) : m_source;
    auto prepare = [&](const QString &sql) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            engineText = QString::fromUtf8(sqlite3_errmsg(db));
            return static_cast<sqlite3_stmt *>(nullptr);
        }
        return st;
    };
    sqlite3_stmt *st = nullptr;
    if (db && select.startsWith(QLatin1String("SELECT * FROM "))
        && (st = prepare(QStringLiteral("SELECT rowid, ") + select.mid(7)))) {
        const int count = sqlite3_column_count(st) - 1;
        QStringList names;
        for (int i = 1; i <= count; ++i)
            names << QString::fromUtf8(sqlite3_column_name(st, i));
        m_columns = names;
        const int at = m_columns.indexOf(order.captured(1));
        const bool lazy = !keep && at >= 0;
        if (lazy) {
            sqlite3_finalize(st);
            st = prepare(QStringLiteral("SELECT rowid, ")
                         + m_db.driver()->escapeIdentifier(m_columns[at], QSqlDriver::FieldName)
                         + select.mid(8));
        }
        int rc = SQLITE_ERROR;
        while (st && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            Row r;
            r.key = sqlite3_column_int64(st, 0);
            r.values.resize(count);
            if (lazy) {
                r.loaded = false;
                r.values[at] = textOf(st, 1);
            } else {
                for (int i = 0; i < count; ++i)
                    r.values[i] = textOf(st, i + 1);
            }
            if (!keep || keep(r))
                m_rows.append(std::move(r));
        }
        ok = rc == SQLITE_DONE;
        if (!ok) {
            engineText = QString::fromUtf8(sqlite3_errmsg(db));
            m_rows.clear();
        }
        sqlite3_finalize(st);
        if (ok && at >= 0)
            sortBy(at);
    }
    endResetModel();
    m_changing = false;
    setCurrent(m_rows.isEmpty() ? -1 : 0);
    return ok || fail(Step::Open, db ? Cause::Engine : Cause::NoDatabase, engineText);
}

QVariant DataControl::textOf(sqlite3_stmt *st, int column)
{
    if (sqlite3_column_type(st, column) == SQLITE_NULL)
        return QVariant();
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, column)), sqlite3_column_bytes(st, column));
}

const QVariant &DataControl::cell(int row, int column) const
{
    Row &r = m_rows[row];
    if (!r.loaded) {
        r.loaded = true;
        sqlite3 *db = m_db.isOpen() ? handleOf(m_db) : nullptr;
        if (db && !m_rowStatement)
            sqlite3_prepare_v2(db,
                               (QStringLiteral("SELECT * FROM ") + m_db.driver()->escapeIdentifier(table(), QSqlDriver::TableName)
                                + QStringLiteral(" WHERE rowid=?"))
                                   .toUtf8()
                                   .constData(),
                               -1, &m_rowStatement, nullptr);
        if (m_rowStatement) {
            sqlite3_bind_int64(m_rowStatement, 1, r.key);
            if (sqlite3_step(m_rowStatement) == SQLITE_ROW)
                for (int i = 0; i < r.values.size() && i < sqlite3_column_count(m_rowStatement); ++i)
                    r.values[i] = textOf(m_rowStatement, i);
            sqlite3_reset(m_rowStatement);
        }
    }
    return r.values[column];
}

void DataControl::finishRowStatement()
{
    sqlite3_finalize(m_rowStatement);
    m_rowStatement = nullptr;
}

void DataControl::sortBy(int column)
{
    // Records without a value first, in table order; then the others in the text order.
    std::vector<int> nulls, valued;
    QStringList texts;
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const QVariant &v = m_rows[i].values[column];
        if (v.isNull()) {
            nulls.push_back(i);
        } else {
            valued.push_back(i);
            texts << v.toString();
        }
    }
    QVector<Row> sorted;
    sorted.reserve(m_rows.size());
    for (int i : nulls)
        sorted.append(std::move(m_rows[i]));
    for (int i : TextOrder::order(texts))
        sorted.append(std::move(m_rows[valued[i]]));
    m_rows = std::move(sorted);
}

bool DataControl::refresh()
{
    return leaveCurrent() && read(nullptr);
}

bool DataControl::filterEquals(const QString &column, const QString &value)
{
    if (!leaveCurrent())
        return false;
    // The columns are known once read: look the column up per row.
    return read([this, column, value](const Row &r) {
        const int at = m_columns.indexOf(column);
        return at >= 0 && !r.values[at].isNull() && TextOrder::compare(r.values[at].toString(), value) == 0;
    });
}

bool DataControl::filterContains(const QString &column, const QString &value)
{
    if (!leaveCurrent())
        return false;
    return read([this, column, value](const Row &r) {
        const int at = m_columns.indexOf(column);
        return at >= 0 && !r.values[at].isNull() && r.values[at].toString().contains(value, Qt::CaseInsensitive);
    });
}

void DataControl::closeView()
{
    m_changing = true;
    beginResetModel();
    for (const Row &r : std::as_const(m_rows))
        if (r.pending)
            m_resolved.insert(r.key, 0);
    m_rows.clear();
    m_current = -1;
    endResetModel();
    m_changing = false;
}

// ---------------------------------------------------------------------------
// Moves

bool DataControl::moveFirst() { return moveTo(0); }
bool DataControl::moveLast() { return moveTo(int(m_rows.size()) - 1); }
bool DataControl::moveNext() { return moveTo(m_current + 1); }
bool DataControl::movePrevious() { return moveTo(m_current - 1); }

bool DataControl::moveTo(int row)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    if (row == m_current)
        return true;
    const qint64 target = m_rows[row].key;
    if (!leaveCurrent())
        return false;
    setCurrent(rowOfKey(target));
    return true;
}

// A pending or changed record is stored as the view leaves it; an empty pending
// record is dropped instead (and reported).
bool DataControl::leaveCurrent()
{
    return storeCurrent(true);
}

bool DataControl::storeCurrent(bool dropEmpty)
{
    if (m_current < 0)
        return true;
    Row &r = m_rows[m_current];
    if (!r.pending && !r.changed)
        return true;
    if (r.pending && isEmpty(r)) {
        if (!dropEmpty)
            return fail(Step::Store, Cause::EmptyRecord);
        dropRow(m_current);
        fail(Step::Store, Cause::EmptyRecord);
        return true;
    }
    return store(r);
}

void DataControl::setCurrent(int row)
{
    m_current = row;
    emit moveComplete();
}

// ---------------------------------------------------------------------------
// Records

qint64 DataControl::addNew()
{
    if (!leaveCurrent())
        return 0;
    Row r;
    r.key = m_nextKey--;
    r.values.resize(m_columns.size());
    r.pending = true;
    const int row = int(m_rows.size());
    m_changing = true;
    beginInsertRows(QModelIndex(), row, row);
    m_rows.append(r);
    endInsertRows();
    m_changing = false;
    setCurrent(row);
    return r.key;
}

bool DataControl::isEmpty(const Row &row) const
{
    for (const QVariant &v : row.values)
        if (!v.toString().isEmpty())
            return false;
    return true;
}

bool DataControl::update()
{
    return storeCurrent(false);
}

bool DataControl::store(Row &r)
{
    if (!m_db.isOpen())
        return fail(Step::Store, Cause::NoDatabase);
    const QString t = m_db.driver()->escapeIdentifier(table(), QSqlDriver::TableName);
    QStringList names;
    for (const QString &c : std::as_const(m_columns))
        names << m_db.driver()->escapeIdentifier(c, QSqlDriver::FieldName);
    QSqlQuery q(m_db);
    if (r.pending) {
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        q.prepare(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (") + names.join(QLatin1Char(','))
                  + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'));
    } else {
        QStringList sets;
        for (const QString &n : std::as_const(names))
            sets << n + QStringLiteral("=?");
        q.prepare(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ") + sets.join(QLatin1Char(','))
                  + QStringLiteral(" WHERE rowid=?"));
    }
    for (const QVariant &v : std::as_const(r.values))
        q.addBindValue(v.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(v.toString()));
    if (!r.pending)
        q.addBindValue(r.key);
    if (!q.exec())
        return fail(Step::Store, Cause::Engine, q.lastError().text());
    // A stored record that another program deleted meanwhile: the update changes no row.
    if (!r.pending && q.numRowsAffected() != 1)
        return fail(Step::Store, Cause::Gone);
    if (r.pending) {
        const qint64 id = q.lastInsertId().toLongLong();
        m_resolved.insert(r.key, id);
        r.key = id;
        r.pending = false;
    }
    r.changed = false;
    return true;
}

bool DataControl::exists(qint64 key) const
{
    if (key <= 0 || m_deleted.contains(key) || !m_db.isOpen())
        return false;
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT 1 FROM ") + m_db.driver()->escapeIdentifier(table(), QSqlDriver::TableName)
              + QStringLiteral(" WHERE rowid=?"));
    q.addBindValue(key);
    return q.exec() && q.next();
}

bool DataControl::isPending() const { return m_current >= 0 && m_rows[m_current].pending; }
bool DataControl::isChanged() const { return m_current >= 0 && m_rows[m_current].changed; }

void DataControl::dropRow(int row)
{
    if (m_rows[row].pending)
        m_resolved.insert(m_rows[row].key, 0);
    m_changing = true;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.remove(row);
    endRemoveRows();
    m_changing = false;
    if (m_current > row)
        --m_current;
    else if (m_current == row)
        m_current = std::min(row, int(m_rows.size()) - 1);
}

bool DataControl::deleteCurrent()
{
    if (m_current < 0)
        return false;
    const Row &r = m_rows[m_current];
    if (!r.pending && !deleteStored(r.key))
        return false;
    dropRow(m_current);
    setCurrent(m_current);
    return true;
}

bool DataControl::deleteStored(qint64 id)
{
    if (!m_db.isOpen())
        return fail(Step::Delete, Cause::NoDatabase);
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("DELETE FROM ") + m_db.driver()->escapeIdentifier(table(), QSqlDriver::TableName)
              + QStringLiteral(" WHERE rowid=?"));
    q.addBindValue(id);
    if (!q.exec())
        return fail(Step::Delete, Cause::Engine, q.lastError().text());
    m_deleted.insert(id);
    return true;
}

qint64 DataControl::currentKey() const { return m_current >= 0 ? m_rows[m_current].key : 0; }

int DataControl::rowOfKey(qint64 key) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].key == key)
            return i;
    return -1;
}

qint64 DataControl::resolve(qint64 key) const
{
    while (key < 0 && m_resolved.contains(key))
        key = m_resolved.value(key);
    if (key < 0)
        return rowOfKey(key) >= 0 ? key : 0;
    return m_deleted.contains(key) ? 0 : key;
}

bool DataControl::removeRecord(qint64 key)
{
    const qint64 k = resolve(key);
    if (k == 0)
        return true;
    const int row = rowOfKey(k);
    if (k > 0 && !deleteStored(k))
        return false;
    if (row >= 0) {
        dropRow(row);
        setCurrent(m_current);
    }
    return true;
}

QVariant DataControl::value(int row, const QString &column) const
{
    const int at = m_columns.indexOf(column);
    if (row < 0 || row >= m_rows.size() || at < 0)
        return QVariant();
    return cell(row, at);
}

void DataControl::setValue(const QString &column, const QVariant &value)
{
    const int at = m_columns.indexOf(column);
    if (m_current < 0 || at < 0)
        return;
    if (sameText(cell(m_current, at), value))
        return;
    Row &r = m_rows[m_current];
    r.values[at] = value;
    r.changed = true;
    emit dataChanged(index(m_current, at), index(m_current, at));
}

void DataControl::setCaption(const QString &column, const QString &caption)
{
    m_captions.insert(column, caption);
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, int(m_columns.size()) - 1));
}

bool DataControl::fail(Step step, Cause cause, const QString &engineText)
{
    m_lastFailure = Failure{step, cause, engineText};
    emit failed(m_lastFailure);
    return false;
}

// ---------------------------------------------------------------------------
// Model

int DataControl::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int DataControl::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant DataControl::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return cell(index.row(), index.column());
}

QVariant DataControl::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return QVariant();
    const QString name = m_columns.value(section);
    return m_captions.value(name, name);
}

Qt::ItemFlags DataControl::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool DataControl::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    if (index.row() != m_current && !moveTo(index.row()))
        return false;
    setValue(m_columns.value(index.column()), value);
    return true;
}
