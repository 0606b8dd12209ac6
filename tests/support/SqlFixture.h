#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

// A database file read and written from a test with a connection of its own,
// closed before each call returns.
namespace SqlFixture {

inline bool exec(const QString &path, const QByteArray &sql)
{
    sqlite3 *db = nullptr;
    const bool opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    const bool ok = opened && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The rows of `query`, their columns joined by "|", NULL written "<NULL>".
inline QStringList rows(const QString &path, const QByteArray &query)
{
    QStringList out;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, query.constData(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) {
                QStringList columns;
                for (int i = 0; i < sqlite3_column_count(st); ++i) {
                    const auto *text = sqlite3_column_text(st, i);
                    columns << (text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QStringLiteral("<NULL>"));
                }
                out << columns.join(QLatin1Char('|'));
            }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

} // namespace SqlFixture
