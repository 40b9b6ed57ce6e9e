/*
 * Ties a database transaction to a scope: the constructor begins it, and the destructor rolls back
 * if m_active is still set.
 */
#include "platform/db/transaction.h"

#include <exception>

#include "platform/trace/trace.h"

namespace korva::platform::db {

Transaction::Transaction(Database& db) : m_db(db) { m_db.BeginTrans(); }

Transaction::~Transaction() {
    if (!m_active) return;
    // An exception leaving a destructor would end the program, so the failure is only traced.
    try {
        m_db.Rollback();
    } catch (const std::exception& e) {
        // A database closed meanwhile has dropped the writes already.
        trace::write(std::string("rollback at the end of a transaction failed: ") + e.what());
    }
}

void Transaction::commit() {
    // Comes before clearing m_active, so a failed commit is still rolled back by the destructor.
    m_db.CommitTrans();
    m_active = false;
}

void Transaction::rollback() {
    // Cleared first, so a rollback that raises is not tried again by the destructor.
    m_active = false;
    m_db.Rollback();
}

}  // namespace korva::platform::db
