#pragma once
// The guard of a transaction that writes several rows: the statements run between its
// creation and commit() take effect together; leaving its scope without commit() (a
// failure raised, an early return) rolls every one of them back.
#include "platform/db/database.h"

namespace korva::platform::db {

class Transaction {
public:
    // Begins the transaction (nested in one already open on the database).
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Makes the writes take effect. A commit that fails raises its failure; the guard
    // still rolls back when it goes.
    void commit();
    // Drops the writes now; the guard then has nothing left to do.
    void rollback();
    // Whether the transaction is still open: neither committed nor rolled back.
    bool active() const { return m_active; }
    Database& database() const { return m_db; }

private:
    Database& m_db;
    bool m_active = true;
};

}  // namespace korva::platform::db
