#pragma once
// What the database layer's tests share: a small data database and the failure number of a
// call.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/runtime_error.h"
#include "platform/db/recordset.h"
#include "testing/support.h"

namespace korva::platform::db::test {

// Persons and declarants: a declarant's tax id must have a person.
inline constexpr const char* kSchema = R"(
CREATE TABLE PERSONAS (NIF TEXT(9) PRIMARY KEY, NOMBRE TEXT(50));
CREATE TABLE DECLARANTES (NIF TEXT(9) PRIMARY KEY REFERENCES PERSONAS (NIF),
                          EJERCICIO INTEGER, IMPORTE CURRENCY, ALTA DATE, ACTIVO BOOLEAN);
INSERT INTO PERSONAS VALUES ('A1', 'José Peña'), ('B2', 'ANA PENA'), ('C3', 'Iñaki');
)";

// The failure number that the call raises, 0 when it raises none.
template <class F>
int32_t failure(F&& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.str() + "/QM480W08.MDB";
        CreateDatabase(path)->Execute(kSchema);
    }
    DatabasePtr open(bool exclusive = false, bool readOnly = false) const {
        return OpenDatabase(path, exclusive, readOnly);
    }
    // The number of rows a query gives.
    static int32_t countOf(Database& db, const std::string& sql) {
        auto rs = db.OpenRecordset(sql, dbOpenSnapshot);
        return rs->RecordCount();
    }

    korva::testing::TempDir dir;
    std::string path;
};

}  // namespace korva::platform::db::test
