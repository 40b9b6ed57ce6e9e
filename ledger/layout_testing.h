#pragma once
// Record layouts for the engine's tests: layout rows written as short lines, and a query
// runner over them that answers the loader's two queries as a database would.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ledger/clsProcesadorFicheros.h"
#include "platform/core/collection.h"

namespace korva::testing {

// One layout row: the columns of a record layout table, as text.
struct LayoutRow {
    std::string tipoReg{};
    int orden = 0;
    std::string nombre{};
    std::string tipoDato{};
    std::string longitud{};
    std::string contador{};
    std::string valDef{};
    std::string defineReg{};
    std::string obligatorio{};
    std::string objeto{};
    std::string propiedad{};
    std::string descripcion{};
    std::string tipoVisor{};
};

inline platform::CollectionPtr rowCollection(const LayoutRow& r) {
    auto row = platform::Collection::make();
    row->Add(r.tipoReg, "TIPO_REG");
    row->Add(std::to_string(r.orden), "ORDEN");
    row->Add(r.nombre, "NOMBRE");
    row->Add(r.tipoDato, "TIPO_DATO");
    row->Add(r.valDef, "VAL_DEF");
    row->Add(r.descripcion, "DESCRIPCION");
    row->Add(r.objeto, "OBJETO");
    row->Add(r.propiedad, "PROPIEDAD");
    row->Add(r.tipoVisor, "TIPO_VISOR");
    row->Add(r.contador, "CONTADOR");
    row->Add(r.longitud, "LONGITUD");
    row->Add(r.defineReg, "DEFINE_REG");
    row->Add(r.obligatorio, "OBLIGATORIO");
    return row;
}

// Answers "SELECT DISTINCT [TIPO_REG] …" with the record types in ascending order, and
// "SELECT * … WHERE [TIPO_REG]='x' ORDER BY [ORDEN]" with that type's rows by ORDEN. The
// queries it was asked are kept; `failTypes` and `failFields` make them fail.
class LayoutTable {
public:
    explicit LayoutTable(std::vector<LayoutRow> rows) : m_rows(std::move(rows)) {}

    bool failTypes = false;
    std::string failFields;  // the type whose field query fails
    std::vector<std::string> queries;

    clsProcesadorFicheros::RowQuery query() {
        return [this](const std::string& sql) { return answer(sql); };
    }

private:
    platform::CollectionPtr answer(const std::string& sql) {
        queries.push_back(sql);
        auto result = platform::Collection::make();
        if (sql.rfind("SELECT DISTINCT", 0) == 0) {
            if (failTypes) return nullptr;
            std::vector<std::string> types;
            for (const auto& r : m_rows) {
                if (std::find(types.begin(), types.end(), r.tipoReg) == types.end()) {
                    types.push_back(r.tipoReg);
                }
            }
            std::sort(types.begin(), types.end());
            for (const auto& t : types) {
                auto row = platform::Collection::make();
                row->Add(t, "TIPO_REG");
                result->Add(row);
            }
            return result;
        }
        size_t open = sql.find("]='");
        size_t close = sql.find("' ORDER BY");
        std::string type = sql.substr(open + 3, close - open - 3);
        if (type == failFields) return nullptr;
        std::vector<LayoutRow> rows;
        for (const auto& r : m_rows) {
            if (r.tipoReg == type) rows.push_back(r);
        }
        std::stable_sort(rows.begin(), rows.end(),
                         [](const LayoutRow& a, const LayoutRow& b) { return a.orden < b.orden; });
        for (const auto& r : rows) result->Add(rowCollection(r));
        return result;
    }

    std::vector<LayoutRow> m_rows;
};

// Loads the rows into the engine.
inline bool loadLayouts(clsProcesadorFicheros& engine, std::vector<LayoutRow> rows,
                        const std::string& table = "MI_FORMATO_PRUEBA") {
    LayoutTable layout(std::move(rows));
    return engine.booFormatos_Cargar(layout.query(), table);
}

}  // namespace korva::testing
