#pragma once
// What the database layer's tests share: a small data database and the failure number of a
// call.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/db/recordset.h"
#include "platform/fs/files.h"
#include "platform/runtime/runtime_error.h"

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

// A fresh folder below the temporary folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvadb-XXXXXX").string();
        if (!mkdtemp(pattern.data())) raise(err::PathNotFound, "no temporary folder");
        m_path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::filesystem::path path() const { return m_path; }
    const std::string& str() const { return m_path; }
    // Writes a file in the folder and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::string file = m_path + "/" + name;
        fs::writeBytes(file, bytes);
        return file;
    }

private:
    std::string m_path;
};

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

    ScratchFolder dir;
    std::string path;
};

}  // namespace korva::platform::db::test
