/*
 * Passes database work to the helper object in m_SGBD, handing it whatever connection Dtb holds at
 * the moment of the call. Two paths do more than forward. A table read first turns its condition
 * items into WHERE text and stops if that fails, and a code list is built on top of such a read,
 * reshaping each row into a keyed item. The load into a collection bypasses m_SGBD and goes to
 * KVX_BAS with the open database. Open a database with booConectar or set Dtb before using the
 * other calls.
 */
#include "store/clsInterfazAlmacDAO36.h"

#include "common/KVX_BAS.h"
#include "platform/core/convert.h"
#include "platform/runtime/runtime_error.h"
#include "platform/db/sql.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"
#include "store/clsSGBD.h"

namespace korva {
inline namespace store {

using platform::Collection;
using platform::CollectionPtr;
using platform::Operation;
namespace db = platform::db;
namespace text = platform::text;

clsInterfazAlmacDAO36::clsInterfazAlmacDAO36() : m_SGBD(std::make_unique<clsSGBD>()) {}

clsInterfazAlmacDAO36::~clsInterfazAlmacDAO36() { CerrarBD(); }

bool clsInterfazAlmacDAO36::booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError,
                                           bool p_booMensajeSiDuplicado) {
    return m_SGBD->booEjecutarSQL(p_strSQL, p_booMensajeError, p_booMensajeSiDuplicado, Dtb.get());
}

// The answer comes from state kept in m_SGBD, as does the affected-row count, so read both before
// running another statement.
bool clsInterfazAlmacDAO36::booClaveDuplicada() const { return m_SGBD->booClaveDuplicada(); }

int64_t clsInterfazAlmacDAO36::lngRegistrosAfectados() const {
    return m_SGBD->lngRegistrosAfectados;
}

bool clsInterfazAlmacDAO36::booConectar(const std::string& p_strBD, bool p_booExclusivo,
                                        bool p_booSoloLectura) {
    // The old database is closed before the new one is tried, so a failed open does not leave the
    // previous connection in use.
    CerrarBD();
    return m_SGBD->booAbrirBaseDatos(Dtb, p_strBD, p_booExclusivo, p_booSoloLectura,
                                     p_booExclusivo);
}

// Closes whatever Dtb holds, including a database handed in by a caller, and the destructor does
// the same. Resetting Dtb makes a second call harmless.
void clsInterfazAlmacDAO36::CerrarBD() {
    if (Dtb) platform::silently([&] { Dtb->Close(); });
    Dtb.reset();
}

bool clsInterfazAlmacDAO36::booAgregarLista(
    const std::string& p_strNombre, const std::string& p_strCampoCodigo, bool p_booCodigoNumerico,
    const std::string& p_strCampoDesCas, const std::string& p_strCampoDesEus,
    const std::string& p_strCampoOrden, const std::string& p_strTabla, Collection& p_Listas,
    bool p_booKeyOrden) {
    Operation op("Agregar Lista");
    Collection names;
    op.step([&] {
        // The order matters: booCrearLista reads these by position, 1 for the code, 2 and 3 for
        // the descriptions, 4 for the order field and 5 for the table.
        for (const auto* name : {&p_strCampoCodigo, &p_strCampoDesCas, &p_strCampoDesEus,
                                 &p_strCampoOrden, &p_strTabla})
            names.Add(*name);
    });
    auto list = Collection::make();
    // The list is filled on its own first, so a failure halfway never puts a partial list into
    // p_Listas.
    if (!op.ok() || !booCrearLista(*list, names, p_booCodigoNumerico, p_booKeyOrden)) return false;
    op.step([&] { p_Listas.Add(list, text::UCase(text::Trim(p_strNombre))); });
    return op.ok();
}

bool clsInterfazAlmacDAO36::booCrearLista(Collection& p_Lista, Collection& p_Nombres,
                                          bool p_booCodigoNumerico, bool p_booKeyOrden) {
    Operation op("Crear Lista");
    Collection fields, tables, conditions, order, rows;
    op.step([&] {
        fields.Add(p_Nombres.Item(1));
        fields.Add(p_Nombres.Item(2));
        fields.Add(p_Nombres.Item(3));
        // The fourth column is selected only when it supplies the key; the row->Item(4) below
        // relies on this same flag.
        if (p_booKeyOrden) fields.Add(p_Nombres.Item(4));
        tables.Add(p_Nombres.Item(5));
        order.Add(p_Nombres.Item(4));
    });
    // conditions stays empty, so the whole table is read.
    if (!op.ok() || !booRecuperarDatos(fields, tables, conditions, order, rows)) return false;
    // Each pass takes the first row and removes it before using it, so the loop ends when rows is
    // empty or at the first failed step.
    while (op.ok() && rows.Count() > 0) {
        op.step([&] {
            CollectionPtr row = rows.Item(1).toCollection();
            rows.Remove(1);
            std::string code = text::UCase(text::Trim(row->Item(1).toString()));
            // Numeric codes are normalised through a number: "007" becomes 7, then "7", giving the
            // key "K_7". Codes "7" and "007" therefore share one key.
            if (p_booCodigoNumerico)
                code = text::Trim(platform::numberToString(platform::Val(code)));
            auto item = Collection::make();
            item->Add(code, "CODIGO");
            item->Add(row->Item(2), "DES_CAS");
            item->Add(row->Item(3), "DES_EUS");
            p_Lista.Add(item, "K_" + (p_booKeyOrden ? row->Item(4).toString() : code));
        });
    }
    return op.ok();
}

bool clsInterfazAlmacDAO36::booRecuperarDatosSQL(const std::string& p_strSQL, Collection& p_Datos,
                                                 bool p_booIndexar) {
    // The empty collections and condition are placeholders, since the statement text already names
    // its fields, tables and order.
    Collection fields, tables, order;
    return m_SGBD->booRecuperarDatos_Extendida(Dtb.get(), fields, tables, "", order, p_Datos,
                                               p_strSQL, p_booIndexar);
}

bool clsInterfazAlmacDAO36::booObtenerDatosQuery(const std::string& p_strNombreQuery,
                                                 Collection& p_colParametrosQuery,
                                                 Collection& p_colResultado) {
    return m_SGBD->booObtenerDatosQuery(Dtb.get(), p_strNombreQuery, p_colParametrosQuery,
                                        p_colResultado);
}

// Joins the items with AND: CAMPO "A", TIPO "NUMERICO", VALOR "5" gives [A]=5. An empty list gives
// empty text with p_booCorrecto true, while a failure gives empty text with false, so callers must
// test the flag and not the text.
std::string clsInterfazAlmacDAO36::strConstruirWhere(Collection& p_Opciones, bool& p_booCorrecto) {
    std::string where;
    Operation op("Construir Where");
    op.step([&] {
        for (auto& item : p_Opciones) {
            CollectionPtr condition = item.toCollection();
            std::string field = condition->Item("CAMPO").toString();
            std::string kind = condition->Item("TIPO").toString();
            std::string value = condition->Item("VALOR").toString();
            if (kind == "NUMERICO") {
                // A number stands in the text as it is: it must be one.
                if (!platform::isNumericText(value)) platform::raise(platform::err::TypeMismatch);
                value = text::Trim(value);
            } else {
                // Every TIPO other than exactly "NUMERICO" is treated as text.
                value = db::sqlText(value);
            }
            if (!where.empty()) where += " AND ";
            where += "[" + field + "]=" + value;
        }
    });
    p_booCorrecto = op.ok();
    return op.ok() ? where : std::string();
}

bool clsInterfazAlmacDAO36::booRecuperarDatos(Collection& p_Campos, Collection& p_Tablas,
                                              Collection& p_Opciones,
                                              Collection& p_CamposOrdenacion, Collection& p_Datos) {
    bool built = false;
    std::string where = strConstruirWhere(p_Opciones, built);
    // Without its condition the query would read rows it was not asked for.
    if (!built) return false;
    // Starts false and is combined with op.ok() at the end, so both a raised error and a false
    // result from m_SGBD count as failure.
    bool read = false;
    Operation op("Recuperar Datos");
    op.step([&] {
        read = m_SGBD->booRecuperarDatos(Dtb.get(), p_Campos, p_Tablas, where, p_CamposOrdenacion,
                                         p_Datos, "");
    });
    return op.ok() && read;
}

bool clsInterfazAlmacDAO36::booValidarDiseñoBaseDatos(Collection& p_Diseño) {
    return m_SGBD->booValidarDiseñoBaseDatos(Dtb.get(), p_Diseño);
}

bool clsInterfazAlmacDAO36::booCargarColeccion(Collection& p_Col, const std::string& p_strSQL,
                                               int32_t p_lngMaximo) {
    // The call below dereferences Dtb, so a missing database is raised inside an Operation step
    // and ends as a false result.
    if (!Dtb) {
        Operation op("Consulta Base Datos");
        op.step([] { platform::raise(platform::err::ObjectVariableNotSet); });
        return false;
    }
    return KVX_BAS::booConsultaBaseDatos(*Dtb, p_Col, p_strSQL, p_lngMaximo, "", false, false);
}

}  // namespace store
}  // namespace korva
