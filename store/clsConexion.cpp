/*
 * Splits flat mapping rows into tables and turns in-memory data into SQL by passing each request
 * on to the tables it holds. Loading comes first: it fills colTablas, the state that the other
 * methods read. Statement generation and the design list walk the tables in load order, while a
 * free query or the reading of a result row needs exactly one table. An Operation in each longer
 * method collects failures, and its state feeds the result where one is returned.
 */
#include "store/clsConexion.h"

#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "store/clsConexionTabla.h"

namespace korva {
inline namespace store {

using platform::Collection;
using platform::Operation;
namespace text = platform::text;

namespace {

// Trimming and uppercasing come before the comparison, so " clientes" and "CLIENTES" fall into one
// group.
std::string firstValue(Collection& rows) {
    return text::UCase(text::Trim(rows.Item(1).toCollection()->Item(1).toString()));
}

}  // namespace

clsConexion::clsConexion() : colTablas(Collection::make()) {}

clsConexionTabla* clsConexion::tablaUnica(const std::string& p_strMensaje) const {
    // An empty connection is turned away with the same message as one of several tables. The
    // pointer handed back is owned by colTablas, so it must not be kept past a reload, which
    // clears that collection.
    if (colTablas->Count() != 1) {
        platform::ui::MsgBox(p_strMensaje, platform::ui::vbInformation, "Desarrollo");
        return nullptr;
    }
    return colTablas->Item(1).as<clsConexionTabla>().get();
}

std::string clsConexion::strNombreCampoBas(const std::string& p_strObjeto,
                                           const std::string& p_strPropiedad) {
    std::string name;
    platform::silently([&] {
        if (colTablas->Count() > 0)
            name = colTablas->Item(1).as<clsConexionTabla>()->strNombreCampoBas(p_strObjeto,
                                                                                p_strPropiedad);
    });
    return name;
}

bool clsConexion::booCargarConexion(const std::string& p_strNombre, Collection& p_Filas) {
    Operation op("Carga de Conexion");
    bool ok = true;
    op.step([&] {
        colTablas->Clear();
        strNombre = p_strNombre;
    });
    while (ok && op.ok() && p_Filas.Count() > 0) {
        op.step([&] {
            std::string table = firstValue(p_Filas);
            Collection group;
            // Only neighbouring rows are grouped: names A, A, B give A with two rows and B with
            // one. Count is tested first because the body may just have taken the last row out of
            // the caller's collection.
            while (p_Filas.Count() > 0 && firstValue(p_Filas) == table) {
                auto row = p_Filas.Item(1).toCollection();
                p_Filas.Remove(1);
                // With the table name gone, the column name moves to position 1, where
                // booCargarPropiedades reads it.
                row->Remove(1);
                group.Add(row);
            }
            auto t = std::make_shared<clsConexionTabla>();
            if (!t->booCargarTabla(strNombre, table, group)) {
                // The return leaves only the lambda, so ok is what ends the outer loop. The
                // refused table is not added, while tables loaded before it stay.
                ok = false;
                return;
            }
            colTablas->Add(t, t->strNombre);
        });
    }
    return ok && op.ok();
}

bool clsConexion::booGenerarSQL(Collection& p_Datos, clsgestorObjetos& p_GestorObjetos,
                                Collection& p_SQL, int32_t p_intTipo) {
    Operation op("Generar SQL");
    for (int32_t i = 1; i <= colTablas->Count() && op.ok(); ++i) {
        // Starts false for each table, so an unknown p_intTipo makes the call fail at the first
        // table. With no tables the loop is skipped and the call succeeds without adding SQL.
        bool ok = false;
        op.step([&] {
            auto table = colTablas->Item(i).as<clsConexionTabla>();
            std::string sql;
            switch (p_intTipo) {
                case kINSERT:
                    ok = table->booGenerarINSERT(p_Datos, p_GestorObjetos, sql);
                    break;
                case kUPDATE:
                    ok = table->booGenerarUPDATE(p_Datos, p_GestorObjetos, sql);
                    break;
                case kDELETE:
                    ok = table->booGenerarDELETE(p_Datos, p_GestorObjetos, sql);
                    break;
                case kSELECT:
                    ok = table->booGenerarSELECT(p_Datos, p_GestorObjetos, sql);
                    break;
                default:
                    break;
            }
            // Statements of earlier tables remain in p_SQL when a later table fails, so the caller
            // must look at the result before running them.
            if (ok) p_SQL.Add(sql);
        });
        if (!ok) return false;
    }
    return op.ok();
}

void clsConexion::DiseñoBaseDatos(Collection& p_Lista, Collection& p_colTablasExternas) {
    Operation op("Diseño Base Datos");
    for (int32_t i = 1; i <= colTablas->Count(); ++i) {
        op.step([&] {
            auto table = colTablas->Item(i).as<clsConexionTabla>();
            for (int32_t j = 1; j <= p_colTablasExternas.Count(); ++j) {
                // Built in the form strNombreSQL gives, so " clientes" becomes "[CLIENTES]" and
                // matches that table. The return below skips just this table, not the whole walk.
                std::string external =
                    "[" + text::UCase(text::Trim(p_colTablasExternas.Item(j).toString())) + "]";
                if (external == table->strNombreSQL()) return;
            }
            table->DiseñoBaseDatos(p_Lista);
        });
    }
}

bool clsConexion::booGenerarCONSULTA(Collection& p_Valores, Collection& p_CamposOrden,
                                     Collection& p_CamposWhere, clsgestorObjetos& p_GestorObjetos,
                                     std::string& p_strSQL) {
    clsConexionTabla* table =
        tablaUnica("Solo pueden efectuarse consultas sobre conexiones con una sola tabla.");
    return table && table->booGenerarCONSULTA(p_Valores, p_CamposOrden, p_CamposWhere,
                                              p_GestorObjetos, p_strSQL);
}

bool clsConexion::booBAS_MEM(Collection& p_BAS, Collection& p_MEM,
                             clsgestorObjetos& p_GestorObjetos) {
    clsConexionTabla* table =
        tablaUnica("Solo pueden efectuarse recuperaciones de datos conexiones con una sola tabla.");
    return table && table->booBAS_MEM(p_BAS, p_MEM, p_GestorObjetos);
}

}  // namespace store
}  // namespace korva
