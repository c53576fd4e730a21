// Builds the empty profile database that toviData embeds (CToviProfileSchema::
// CreateProfileDb) from the schema text:
//
//   toviDbTemplateGen <schema.sql> <output.db>
//
// The schema runs in a new database that is then put in WAL mode and closed,
// so the file needs no journal beside it. The output is written under a
// temporary name and renamed into place. Exit codes: 0 done, 2 bad arguments,
// 3 the schema cannot be read, 4 SQLite failed, 5 the rename failed.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
int fail(sqlite3* db, const char* what)
{
    std::fprintf(stderr, "toviDbTemplateGen: %s: %s\n", what, db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return 4;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: toviDbTemplateGen <schema.sql> <output.db>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream schema;
    schema << in.rdbuf();
    if (!in || schema.str().empty())
    {
        std::fprintf(stderr, "toviDbTemplateGen: cannot read %s\n", argv[1]);
        return 3;
    }

    const std::string output = argv[2];
    const std::string temporary = output + ".tmp";
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::remove((temporary + suffix).c_str());

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return fail(db, "open");
    char* error = nullptr;
    const std::string script = schema.str() + "\nPRAGMA journal_mode = WAL;\n";
    if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
    {
        std::fprintf(stderr, "toviDbTemplateGen: %s: %s\n", argv[1], error ? error : "failed");
        sqlite3_free(error);
        sqlite3_close(db);
        return 4;
    }
    if (sqlite3_close(db) != SQLITE_OK)
        return fail(db, "close");
    if (std::rename(temporary.c_str(), output.c_str()) != 0)
    {
        std::perror("toviDbTemplateGen: rename");
        return 5;
    }
    return 0;
}
