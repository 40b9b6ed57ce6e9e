#pragma once
// What the catalog's tests share: a definition table in a small database file, rows written
// with only the columns a case needs, and the boxes shown as "title|text".
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "catalog/clsgestorObjetos.h"
#include "platform/db/database.h"
#include "platform/text/text.h"
#include "testing/support.h"

namespace korva::catalog_test {

// Every column as text, so that a case can leave a required number empty.
inline constexpr const char* kColumnas[] = {
    "OBJETO",    "ORDEN",    "CAMPO",   "DES_CAS",  "DES_EUS", "TIPO",       "OBLIGATORIO",
    "VAL_DEF",   "NUM",      "TAG",     "CONTADOR", "PARTIDA", "SUBPARTIDA", "TIPO_DATO",
    "DECIMALES", "TIPO_EXT", "LON_EXT", "TIPO_SAL", "LON_SAL", "ADMITE_NEG", "CONTADOR_ALTERNATIVO",
    "MODALIDAD", "VAR_XML"};

// One property row: object, order, name, memory type and whatever other columns the case
// sets; the required numbers default to 0, every other column to "".
struct Fila {
    std::string objeto;
    int orden;
    std::string campo;
    std::string tipo;
    std::vector<std::pair<std::string, std::string>> otras = {};
};

inline std::string valorDe(const Fila& f, const std::string& columna) {
    if (columna == "OBJETO") return f.objeto;
    if (columna == "ORDEN") return std::to_string(f.orden);
    if (columna == "CAMPO") return f.campo;
    if (columna == "TIPO") return f.tipo;
    for (const auto& [c, v] : f.otras)
        if (c == columna) return v;
    if (columna == "NUM" || columna == "CONTADOR" || columna == "LON_EXT" || columna == "LON_SAL" ||
        columna == "CONTADOR_ALTERNATIVO")
        return "0";
    return "";
}

class CatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.str() + "/QM480R08.MDB";
        std::string ddl = "CREATE TABLE OBJETOS (";
        for (size_t i = 0; i < std::size(kColumnas); ++i)
            ddl += std::string(i ? ", " : "") + kColumnas[i] + " TEXT";
        platform::db::CreateDatabase(path)->Execute(ddl + ")");
        database = platform::db::OpenDatabase(path);
        box = &korva::testing::sink();
    }

    void insertar(const std::vector<Fila>& filas) {
        for (const Fila& f : filas) {
            std::vector<platform::Variant> values;
            std::string marks;
            for (const char* c : kColumnas) {
                values.emplace_back(valorDe(f, c));
                marks += marks.empty() ? "?" : ", ?";
            }
            database->Execute("INSERT INTO OBJETOS VALUES (" + marks + ")", values);
        }
    }
    // Writes the rows and loads the catalog from them; the boxes of the load are cleared.
    bool cargar(const std::vector<Fila>& filas, bool clearBoxes = true) {
        insertar(filas);
        bool ok = catalogo.booCargarGestorObjetos(*database, "OBJETOS");
        if (clearBoxes) box->clear();
        return ok;
    }

    std::vector<std::string> boxes() const {
        std::vector<std::string> out;
        for (const auto& b : box->shown()) out.push_back(b.title + "|" + b.text);
        return out;
    }
    void clearBoxes() { box->clear(); }

    korva::testing::TempDir dir;
    std::string path;
    platform::db::DatabasePtr database;
    platform::ui::ScriptedSink* box = nullptr;
    clsgestorObjetos catalogo;
};

}  // namespace korva::catalog_test
