/*
 * Reads connection definitions into objects keyed by name, then serves each request by finding the
 * connection and handing it the work. booCargarConexiones has to run first, since every other
 * method except the constructor reads colConexiones. The four statement kinds share booGenerarSQL
 * and append to the caller's list, while the query, the row transfer and the column lookup go
 * straight to the connection. The work runs in steps of an Operation, so a call succeeds when no
 * step failed and the connection itself did not refuse.
 */
#include "store/clsGestorConexSQL.h"

#include "platform/text/text.h"
#include "platform/ui/operation.h"
#include "store/clsConexion.h"
#include "store/clsInterfazAlmacDAO36.h"

namespace korva {
inline namespace store {

using platform::Collection;
using platform::CollectionPtr;
using platform::Operation;
using platform::Variant;
namespace text = platform::text;

namespace {

CollectionPtr listOf(std::initializer_list<const char*> names) {
    auto c = Collection::make();
    for (const char* n : names) c->Add(std::string(n));
    return c;
}

// Needs at least one row. Trimming and upper-casing here make "datos_persona" and "DATOS_PERSONA "
// the same connection when the loader groups rows.
std::string firstValue(Collection& rows) {
    return text::UCase(text::Trim(rows.Item(1).toCollection()->Item(1).toString()));
}

}  // namespace

// The column order matters: the loader groups by the first column and strips it, and passes the
// rest on by position. Sorting by CONEXION first keeps the rows of one connection together, which
// the grouping relies on. The empty options load the table without a condition.
clsGestorConexSQL::clsGestorConexSQL()
    : colTablasExternas(Collection::make()),
      CARGA_Conexiones_Campos(
          listOf({"CONEXION", "TABLA", "CAMPO", "CLAVE", "OBJETO", "PROPIEDAD", "TIPO_BAS"})),
      CARGA_Conexiones_Tablas(listOf({"INTERFACES_BAS"})),
      CARGA_Conexiones_Campos_Orden(listOf({"CONEXION", "TABLA", "CAMPO"})),
      CARGA_Conexiones_Opciones(Collection::make()),
      colConexiones(Collection::make()) {}

// The reference points into colConexiones, so it must not be kept across a reload. The name is
// used untrimmed, so a leading blank makes the lookup fail.
clsConexion& clsGestorConexSQL::conexion(const std::string& p_strConexion) const {
    return *colConexiones->Item(p_strConexion).as<clsConexion>();
}

bool clsGestorConexSQL::booCargarConexiones(clsInterfazAlmacDAO36& p_InterfazAlmacenamiento) {
    Operation op("Cargar Conexiones");
    bool ok = true;
    auto rows = Collection::make();
    op.step([&] {
        // Clearing before the query means a failed load leaves none of the former connections.
        colConexiones->Clear();
        ok = p_InterfazAlmacenamiento.booRecuperarDatos(
            *CARGA_Conexiones_Campos, *CARGA_Conexiones_Tablas, *CARGA_Conexiones_Opciones,
            *CARGA_Conexiones_Campos_Orden, *rows);
    });
    // Each pass consumes the leading rows of one name. The first failure ends the loop, and the
    // connections added before it stay usable.
    while (ok && op.ok() && rows->Count() > 0) {
        op.step([&] {
            std::string name = firstValue(*rows);
            Collection group;
            // The count is tested first because firstValue reads row 1, which is gone after the
            // last removal.
            while (rows->Count() > 0 && firstValue(*rows) == name) {
                // The row is taken before the removal, because afterwards Item(1) is the next row.
                // Its CONEXION value is then dropped, so the group starts at TABLA.
                auto row = rows->Item(1).toCollection();
                rows->Remove(1);
                row->Remove(1);
                group.Add(row);
            }
            auto c = std::make_shared<clsConexion>();
            if (!c->booCargarConexion(name, group)) {
                ok = false;
                // This leaves the step only; the flag ends the loop. The connection is not added,
                // so a half-loaded one cannot be found.
                return;
            }
            colConexiones->Add(c, c->strNombre);
        });
    }
    return ok && op.ok();
}

// On false, p_SQL may already hold statements of the tables before the failing one.
bool clsGestorConexSQL::booGenerarSQL(const std::string& p_strConexion, Collection& p_Datos,
                                      clsgestorObjetos& p_GestorObjetos, Collection& p_SQL,
                                      int32_t p_intTipo) {
    bool ok = false;
    Operation op("Generar SQL");
    op.step([&] {
        ok = conexion(p_strConexion).booGenerarSQL(p_Datos, p_GestorObjetos, p_SQL, p_intTipo);
    });
    return op.ok() && ok;
}

bool clsGestorConexSQL::booGenerarINSERT(const std::string& p_strConexion, Collection& p_Datos,
                                         clsgestorObjetos& p_GestorObjetos, Collection& p_SQL) {
    bool ok = false;
    Operation op("Generar INSERT");
    op.step([&] {
        ok = booGenerarSQL(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, clsConexion::kINSERT);
    });
    return op.ok() && ok;
}

bool clsGestorConexSQL::booGenerarSELECT(const std::string& p_strConexion, Collection& p_Datos,
                                         clsgestorObjetos& p_GestorObjetos, Collection& p_SQL) {
    bool ok = false;
    Operation op("Generar SELECT");
    op.step([&] {
        ok = booGenerarSQL(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, clsConexion::kSELECT);
    });
    return op.ok() && ok;
}

bool clsGestorConexSQL::booGenerarUPDATE(const std::string& p_strConexion, Collection& p_Datos,
                                         clsgestorObjetos& p_GestorObjetos, Collection& p_SQL) {
    bool ok = false;
    Operation op("Generar UPDATE");
    op.step([&] {
        ok = booGenerarSQL(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, clsConexion::kUPDATE);
    });
    return op.ok() && ok;
}

bool clsGestorConexSQL::booGenerarDELETE(const std::string& p_strConexion, Collection& p_Datos,
                                         clsgestorObjetos& p_GestorObjetos, Collection& p_SQL) {
    bool ok = false;
    Operation op("Generar DELETE");
    op.step([&] {
        ok = booGenerarSQL(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, clsConexion::kDELETE);
    });
    return op.ok() && ok;
}

bool clsGestorConexSQL::booGenerarCONSULTA(const std::string& p_strConexion, Collection& p_Valores,
                                           Collection& p_CamposOrden, Collection& p_CamposWhere,
                                           clsgestorObjetos& p_GestorObjetos,
                                           std::string& p_strSQL) {
    bool ok = false;
    Operation op("Generar CONSULTA");
    op.step([&] {
        // Unlike the other kinds this fills one string, so it bypasses booGenerarSQL.
        ok = conexion(p_strConexion)
                 .booGenerarCONSULTA(p_Valores, p_CamposOrden, p_CamposWhere, p_GestorObjetos,
                                     p_strSQL);
    });
    return op.ok() && ok;
}

void clsGestorConexSQL::DiseñoBaseDatos(Collection& p_Lista) {
    Operation op("Diseño Base Datos");
    op.step([&] { p_Lista.Clear(); });
    for (int32_t i = 1; i <= colConexiones->Count(); ++i) {
        // One step per connection lets the later ones still add their tables when one fails.
        op.step([&] {
            colConexiones->Item(i).as<clsConexion>()->DiseñoBaseDatos(p_Lista, *colTablasExternas);
        });
    }
}

Variant clsGestorConexSQL::booBAS_MEM(const std::string& p_strConexion, Collection& p_BAS,
                                      Collection& p_MEM, clsgestorObjetos& p_GestorObjetos) {
    bool ok = false;
    Operation op("BAS->MEM");
    // The lookup and the call are two steps: a connection that is not loaded shows the failed
    // lookup, then the failed call on the empty reference.
    std::shared_ptr<clsConexion> found;
    op.step([&] {
        // Trimmed here, so " lectura" is found although the statement methods refuse it.
        found = colConexiones->Item(text::UCase(text::Trim(p_strConexion))).as<clsConexion>();
    });
    op.step([&] { ok = platform::required(found).booBAS_MEM(p_BAS, p_MEM, p_GestorObjetos); });
    // Failure gives an empty Variant, not false, so callers compare with Variant(true) or test
    // isEmpty().
    return op.ok() && ok ? Variant(true) : Variant();
}

std::string clsGestorConexSQL::strNombreCampoBas(const std::string& p_strConexion,
                                                 const std::string& p_strObjeto,
                                                 const std::string& p_strPropiedad) {
    std::string name;
    // An unknown connection shows no message and leaves the name empty.
    platform::silently(
        [&] { name = conexion(p_strConexion).strNombreCampoBas(p_strObjeto, p_strPropiedad); });
    return name;
}

}  // namespace store
}  // namespace korva
