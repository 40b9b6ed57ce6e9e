#include "platform/db/transaction.h"

#include <exception>

namespace korva::platform::db {

Transaction::Transaction(Database& db) : m_db(db) { m_db.BeginTrans(); }

Transaction::~Transaction() {
    if (!m_active) return;
    try {
        m_db.Rollback();
    } catch (const std::exception&) {
        // A database closed meanwhile has dropped the writes already.
    }
}

void Transaction::commit() {
    m_db.CommitTrans();
    m_active = false;
}

void Transaction::rollback() {
    m_active = false;
    m_db.Rollback();
}

}  // namespace korva::platform::db
