#pragma once
// A fixture of returns for the filing manager's tests and benchmark: copies of the staged
// reference and data databases, with declarants and returns added to the data database.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/db/database.h"
#include "platform/db/transaction.h"

namespace korva::testing {

struct FicheroDevoluciones {
    std::string strReferencia;
    std::string strDatos;
};

// Copies the staged databases of `stage` into `dir` and adds `n` returns of `n / 2 + 1` declarants
// (years 2007 and 2008, forms 110 and 111, quarters 1T to 4T, amounts with decimals).
inline FicheroDevoluciones crearDevoluciones(const std::string& stage, const std::string& dir,
                                             int n) {
    namespace fs = std::filesystem;
    FicheroDevoluciones f{dir + "/QM480R08.MDB", dir + "/QM480W08.MDB"};
    fs::copy_file(fs::path(stage) / "QM480R08.MDB", f.strReferencia,
                  fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(stage) / "QM480W08.MDB", f.strDatos,
                  fs::copy_options::overwrite_existing);
    auto db = platform::db::OpenDatabase(f.strDatos);
    platform::db::Transaction transaccion(*db);
    const int declarantes = n / 2 + 1;
    for (int i = 0; i < declarantes; ++i) {
        char nif[16];
        std::snprintf(nif, sizeof nif, "%08dZ", 10000000 + i);
        db->Execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)",
                    {std::string(nif), "DECLARANTE " + std::to_string(i)});
        db->Execute(
            "INSERT INTO DECLARANTES (NIF, ENTIDAD, SUCURSAL, DC, CUENTA) VALUES (?, ?, ?, ?, ?)",
            {std::string(nif), i % 2 ? "2095" : "", i % 2 ? "0001" : "", i % 2 ? "12" : "",
             i % 2 ? "1234567890" : ""});
    }
    for (int i = 0; i < n; ++i) {
        char nif[16];
        std::snprintf(nif, sizeof nif, "%08dZ", 10000000 + i / 2);
        const int ejercicio = 2007 + i % 2;
        const std::string periodo = std::to_string(1 + (i / 2) % 4) + "T";
        db->Execute(
            "INSERT INTO DECLARACION110 (NIF, EJERCICIO, PERIODO, CONTADOR, MODELO, TOTAL_RET, "
            "RECARGO, "
            "DEUDA_TRIB) VALUES (?, ?, ?, ?, ?, ?, '0', ?)",
            {std::string(nif), ejercicio, periodo, i + 1, std::string(i % 3 ? "110" : "111"),
             std::to_string(1000 + i) + ".5", std::to_string(i % 5) + "00.25"});
    }
    transaccion.commit();
    db->Close();
    return f;
}

}  // namespace korva::testing
