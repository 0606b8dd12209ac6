// qorv_makedb SCHEMA OUTPUT
// Build-time tool: creates the SQLite database OUTPUT afresh and runs the SQL
// statements of the file SCHEMA in it. Exits non-zero on any error, leaving no
// partial database behind.

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace {

int fail(const std::string &message, const std::filesystem::path &output)
{
    std::fprintf(stderr, "qorv_makedb: %s\n", message.c_str());
    std::error_code ignored;
    std::filesystem::remove(output, ignored);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: qorv_makedb SCHEMA OUTPUT\n");
        return 2;
    }
    const std::filesystem::path schemaPath(argv[1]);
    const std::filesystem::path output(argv[2]);

    std::ifstream in(schemaPath, std::ios::binary);
    if (!in)
        return fail("cannot read " + schemaPath.string(), {});
    const std::string schema((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return fail("cannot read " + schemaPath.string(), {});

    std::error_code ec;
    std::filesystem::remove(output, ec);
    if (ec)
        return fail("cannot remove " + output.string() + ": " + ec.message(), {});

    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(output.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return fail("cannot create " + output.string() + ": " + message, output);
    }

    char *error = nullptr;
    rc = sqlite3_exec(db, schema.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        sqlite3_close(db);
        return fail(schemaPath.string() + ": " + message, output);
    }

    if (sqlite3_close(db) != SQLITE_OK)
        return fail("cannot close " + output.string(), output);
    return 0;
}
