// The loadable SQLite extension korva_collations: registers the layer's collations on the
// connection that loads it, so that any SQLite program (the sqlite3 shell, a database
// browser) sorts, compares and writes the text and amount columns of our databases as the
// system does:
//
//     sqlite3 -cmd ".load <program folder>/korva_collations" ~/.local/share/korva/QM480W08.MDB
//
// SQLite finds the entry point by the file's name (sqlite3_korvacollations_init).
#include <sqlite3ext.h>

#include "platform/db/internal/collation.h"

SQLITE_EXTENSION_INIT1

extern "C" __attribute__((visibility("default"))) int sqlite3_korvacollations_init(
    sqlite3* db, char** error, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    const int rc = korva::platform::db::registerCollations(db, api->create_collation_v2);
    if (rc != SQLITE_OK && error) *error = api->mprintf("%s", api->errstr(rc));
    return rc;
}
