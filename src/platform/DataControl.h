#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

struct sqlite3_stmt;

// A data control over one table of an SQLite database: a view of the rows of a
// fixed record source ("SELECT * FROM table ORDER by column"), a current
// record that moves, a pending new record appended at the end and stored when
// the view moves off it, and bound filters. It is the model of the grid that
// shows it (collections/RecordBinding binds the grid and the fields).
//
// Records are known by a key: a stored record's row id, or, for a record added
// here and not stored yet, a negative key that resolve() follows to the row id
// once the record is stored.
//
// The database is opened read-write and never created; every window that uses
// the same file shares one connection. Text compares and sorts with case
// ignored and French accents in French order. Every value from outside is a
// bound parameter; the SQL texts are fixed.
//
// The calls return whether they worked; every failure is also reported by
// failed(), and kept as lastFailure().
class DataControl : public QAbstractTableModel {
    Q_OBJECT
public:
    // What a failure kept from being done, and why.
    enum class Step { Open, Store, Delete };   // Open: opening the database or reading the view
    enum class Cause { NoDatabase, EmptyRecord, Gone, Engine };   // Gone: deleted from the table meanwhile
    struct Failure {
        Step step = Step::Open;
        Cause cause = Cause::NoDatabase;
        QString engineText;   // the database engine's own report (Cause::Engine)
    };

    explicit DataControl(QObject *parent = nullptr);
    ~DataControl() override;   // a pending record is dropped

    // The database file (a local path). False, and no view, when it cannot be
    // opened read-write or is a symbolic link. It is used with a rollback
    // journal that stays beside it, emptied, and waits a little for a database
    // that another program is writing.
    bool setDatabase(const QString &path);
    bool isConnected() const { return m_db.isOpen(); }
    void setRecordSource(const QString &sql);
    QString recordSource() const { return m_source; }
    Failure lastFailure() const { return m_lastFailure; }

    // Re-reads the view from the record source, which drops any filter; a
    // pending or changed record is stored first (an empty pending one is
    // dropped). False when a record could not be stored (nothing changes) or the
    // view could not be read (it is then empty). The first record becomes current.
    bool refresh();
    // Re-reads the view keeping the records whose `column` equals `value` (case
    // ignored), or holds it anywhere, literally (case ignored; a record without
    // a value never matches).
    bool filterEquals(const QString &column, const QString &value);
    bool filterContains(const QString &column, const QString &value);
    // Empties the view (a pending record is dropped).
    void closeView();

    int recordCount() const { return int(m_rows.size()); }
    int position() const { return m_current; }   // 0-based; -1 when there is no current record
    bool moveFirst();
    bool moveLast();
    bool moveNext();
    bool movePrevious();
    // Makes `row` current, storing the record it leaves. False (and no move)
    // when that record could not be stored.
    bool moveTo(int row);

    // Appends an empty pending record and makes it current; its key.
    qint64 addNew();
    // Stores the current record if it is pending or changed. False when it
    // could not be stored, also when the stored record is no longer in the
    // table (the update changes no row); an empty pending record is refused.
    bool update();
    bool isPending() const;
    bool isChanged() const;
    // Deletes the current record (a pending one is dropped); the next record,
    // or the new last one, becomes current.
    bool deleteCurrent();

    qint64 currentKey() const;
    int rowOfKey(qint64 key) const;
    // The record's present key: its row id once stored, its own key while
    // pending, 0 when it was dropped or deleted.
    qint64 resolve(qint64 key) const;
    // True when the stored record of that key is in the table now (another
    // program may have deleted it since the view was read).
    bool exists(qint64 key) const;
    // Removes that record: drops it while pending, deletes it once stored.
    // True when nothing of it is left.
    bool removeRecord(qint64 key);

    // The columns the view has until the database is read (a database that
    // cannot be read keeps them, so that a new record still has its fields).
    void setColumns(const QStringList &columns);
    QStringList columns() const { return m_columns; }
    int columnIndex(const QString &column) const { return m_columns.indexOf(column); }
    QVariant value(int row, const QString &column) const;
    QVariant currentValue(const QString &column) const { return value(m_current, column); }
    // Writes into the current record; nothing without one.
    void setValue(const QString &column, const QVariant &value);

    // The column's title in the header.
    void setCaption(const QString &column, const QString &caption);
    // True while the view adds, removes or re-reads rows (a grid's current
    // cell then moves by itself, not by the user).
    bool changingRows() const { return m_changing; }

    // QAbstractTableModel
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // After every change of the current record, the load's own moves included.
    void moveComplete();
    // A call did not work, or dropped an empty pending record as the view left it.
    void failed(const DataControl::Failure &failure);

private:
    struct Row {
        qint64 key = 0;
        QVector<QVariant> values;
        bool pending = false;
        bool changed = false;
        bool loaded = true;   // false: only the sort column is read yet
    };

    bool read(const std::function<bool(const Row &)> &keep);
    void sortBy(int column);
    static QVariant textOf(sqlite3_stmt *st, int column);
    const QVariant &cell(int row, int column) const;   // reads the row first when needed
    void finishRowStatement();
    bool leaveCurrent();
    bool storeCurrent(bool dropEmpty);
    bool deleteStored(qint64 id);
    bool store(Row &row);
    bool isEmpty(const Row &row) const;
    void dropRow(int row);
    void setCurrent(int row);
    bool fail(Step step, Cause cause, const QString &engineText = QString());
    void releaseConnection();
    QString table() const;

    QSqlDatabase m_db;
    QString m_connection;
    QString m_source;
    Failure m_lastFailure;
    QStringList m_columns;
    QHash<QString, QString> m_captions;
    mutable QVector<Row> m_rows;
    mutable sqlite3_stmt *m_rowStatement = nullptr;
    int m_current = -1;
    qint64 m_nextKey = -1;
    QHash<qint64, qint64> m_resolved;   // pending key -> row id (0: dropped)
    QSet<qint64> m_deleted;             // row ids deleted here
    bool m_changing = false;
};
