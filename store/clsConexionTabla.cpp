/*
 * Builds the SQL of one table from its bound columns and carries a result row back into the
 * in-memory objects. The order of colCampos is shared by the column lists and by the reading of
 * rows, which goes by position. Single-row statements take their condition from the key columns,
 * whereas the free query takes its conditions and sort order from the caller. A refusal is raised
 * as an error inside an Operation step, which ends the text being built and makes the generator
 * return false.
 */
#include "store/clsConexionTabla.h"

#include <array>

#include "catalog/clsgestorObjetos.h"
#include "common/FCC_BAS.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "store/clsConexionCampo.h"

namespace korva {
inline namespace store {

using platform::Collection;
using platform::CollectionPtr;
using platform::Operation;
using platform::Variant;
namespace text = platform::text;

namespace {

[[noreturn]] void refuse(const std::string& message) {
    platform::raise(platform::err::InvalidProcedureCall, message);
}

// The comparison operators a query condition may carry.
bool isOperator(const std::string& op) {
    static const std::array<const char*, 9> kOperators = {
        "=", "<>", "<", ">", "<=", ">=", "LIKE", "NOT LIKE", "!="};
    // The comparison ignores case and outer blanks, so " like " passes, but "NOT  LIKE" with two
    // inner blanks does not.
    std::string u = text::UCase(text::Trim(op));
    for (const char* k : kOperators)
        if (u == k) return true;
    return false;
}

// A column name of a sort item: letters, digits and "_", optionally between brackets.
bool isColumnName(const std::string& name) {
    std::string s = text::Trim(name);
    // One pair of brackets is taken off before the check: "[FECHA]" is tested as "FECHA", and "[]"
    // becomes empty and is refused.
    if (s.size() >= 2 && s.front() == '[' && s.back() == ']') s = s.substr(1, s.size() - 2);
    if (s.empty()) return false;
    for (char c : s) {
        // Plain ASCII ranges are used, so accented letters, blanks, dots and inner brackets are
        // all refused.
        bool ok =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Sort names and directions go into the SQL as bare text, not as quoted values, so both are
// checked first. For example "[FECHA] " with "desc" gives "[FECHA] DESC"; the brackets and the
// case of the name are kept.
std::string sortItem(const std::string& campo, const std::string& direction) {
    std::string d = text::UCase(text::Trim(direction));
    if (!isColumnName(campo) || (d != "ASC" && d != "DESC"))
        refuse("Orden de consulta no válido: '" + campo + " " + direction + "'.");
    return text::Trim(campo) + " " + d;
}

}  // namespace

clsConexionTabla::clsConexionTabla() : colCampos(Collection::make()) {}

// Positions start at 1. The reference points to an object owned by colCampos and holds only while
// the column stays there.
clsConexionCampo& clsConexionTabla::campo(int32_t p_lngPosicion) const {
    return *colCampos->Item(p_lngPosicion).as<clsConexionCampo>();
}

std::string clsConexionTabla::strNombreSQL() const {
    return "[" + text::UCase(text::Trim(strNombre)) + "]";
}

std::string clsConexionTabla::strAgregarElemento(const std::string& p_strLista,
                                                 const std::string& p_strElemento,
                                                 const std::string& p_strSeparador) {
    // The separator is used as given, and an empty element adds none: "[A]" plus "[B]" with ", "
    // gives "[A], [B]", and an empty list plus "[A]" gives just "[A]". Trimming cannot harm a text
    // literal, because its blanks lie inside the quotes.
    std::string list = text::Trim(p_strLista);
    std::string element = text::Trim(p_strElemento);
    if (element.empty()) return list;
    return list.empty() ? element : list + p_strSeparador + element;
}

std::string clsConexionTabla::strNombreCampoBas(const std::string& p_strObjeto,
                                                const std::string& p_strPropiedad) {
    std::string name;
    platform::silently([&] {
        for (int32_t i = 1; i <= colCampos->Count(); ++i) {
            clsConexionCampo& c = campo(i);
            // The comparison is exact while loaded names are uppercase, so the caller has to pass
            // uppercase names. The first matching column wins.
            if (c.strObjeto == p_strObjeto && c.strPropiedad == p_strPropiedad) {
                name = c.strNombre;
                return;
            }
        }
    });
    return name;
}

bool clsConexionTabla::booCargarTabla(const std::string& p_strConexion,
                                      const std::string& p_strTabla, Collection& p_Filas) {
    Operation op("Cargar Tabla");
    bool ok = true;
    op.step([&] {
        colCampos->Clear();
        strConexion = p_strConexion;
        strNombre = p_strTabla;
    });
    while (ok && op.ok() && p_Filas.Count() > 0) {
        op.step([&] {
            auto row = p_Filas.Item(1).toCollection();
            // The row is taken out before it is loaded, so the caller's collection shrinks on each
            // pass, even for a row that is then refused.
            p_Filas.Remove(1);
            auto c = std::make_shared<clsConexionCampo>();
            if (!c->booCargarPropiedades(strConexion, strNombre, *row)) {
                ok = false;
                return;
            }
            // The uppercase column name becomes the key by which booGenerarCONSULTA finds the
            // column again.
            colCampos->Add(c, c->strNombre);
        });
    }
    return ok && op.ok();
}

// Joins the key columns into a condition such as [ID]=7 AND [SERIE]='A'. It raises instead of
// returning a partial condition, so it has to be called inside a step.
std::string clsConexionTabla::condicionClave(Collection& p_Datos,
                                             clsgestorObjetos& p_GestorObjetos) {
    std::string condition;
    bool anyKey = false;
    for (int32_t i = 1; i <= colCampos->Count(); ++i) {
        clsConexionCampo& c = campo(i);
        if (!c.booClave) continue;
        anyKey = true;
        std::string value = c.strValorBAS(p_Datos, p_GestorObjetos);
        // In SQL a comparison with =NULL matches no row, so a missing key value is refused instead
        // of being written.
        if (value == "NULL")
            refuse("La columna clave " + c.strNombreSQL() + " de la tabla " + strNombreSQL() +
                   " no tiene valor.");
        condition = strAgregarElemento(condition, c.strNombreSQL() + "=" + value, " AND ");
    }
    // Without this check an UPDATE or DELETE would be built with nothing after its WHERE.
    if (!anyKey) refuse("La tabla " + strNombreSQL() + " no tiene columnas clave.");
    return condition;
}

bool clsConexionTabla::booGenerarINSERT(Collection& p_Datos, clsgestorObjetos& p_GestorObjetos,
                                        std::string& p_strSQL) {
    Operation op("Generar Insert");
    op.step([&] {
        std::string columns, values;
        for (int32_t i = 1; i <= colCampos->Count(); ++i) {
            clsConexionCampo& c = campo(i);
            // strValorBAS gives NULL for a missing value, never an empty text. That matters
            // because strAgregarElemento drops empty elements, which would leave fewer values than
            // columns.
            std::string value = c.strValorBAS(p_Datos, p_GestorObjetos);
            if (c.booClave && value == "NULL")
                refuse("La columna clave " + c.strNombreSQL() + " de la tabla " + strNombreSQL() +
                       " no tiene valor.");
            columns = strAgregarElemento(columns, c.strNombreSQL(), ", ");
            values = strAgregarElemento(values, value, ", ");
        }
        // Assigned last, so a refusal leaves the caller's text as it was. Columns ID and NOMBRE of
        // table T give INSERT INTO [T] ([ID], [NOMBRE]) VALUES (7, 'Ana').
        p_strSQL = "INSERT INTO " + strNombreSQL() + " (" + columns + ") VALUES (" + values + ")";
    });
    return op.ok();
}

bool clsConexionTabla::booGenerarUPDATE(Collection& p_Datos, clsgestorObjetos& p_GestorObjetos,
                                        std::string& p_strSQL) {
    Operation op("Generar Update");
    op.step([&] {
        // The key is resolved first, so a missing key value ends the statement before the other
        // columns are read.
        std::string condition = condicionClave(p_Datos, p_GestorObjetos);
        std::string assignments;
        for (int32_t i = 1; i <= colCampos->Count(); ++i) {
            clsConexionCampo& c = campo(i);
            // Key columns serve only to find the row and are not assigned. A missing value in
            // another column is still written, as [X]=NULL, which empties that column.
            if (c.booClave) continue;
            assignments = strAgregarElemento(
                assignments, c.strNombreSQL() + "=" + c.strValorBAS(p_Datos, p_GestorObjetos),
                ", ");
        }
        // A table made up of key columns alone gets here with nothing to set, and an UPDATE
        // without assignments is not valid SQL.
        if (assignments.empty())
            refuse("La tabla " + strNombreSQL() + " no tiene columnas que actualizar.");
        p_strSQL = "UPDATE " + strNombreSQL() + " SET " + assignments + " WHERE " + condition;
    });
    return op.ok();
}

bool clsConexionTabla::booGenerarSELECT(Collection& p_Datos, clsgestorObjetos& p_GestorObjetos,
                                        std::string& p_strSQL) {
    Operation op("Generar Select");
    op.step([&] {
        std::string columns;
        // Columns are listed in colCampos order, the order in which booBAS_MEM expects the values
        // of the row.
        for (int32_t i = 1; i <= colCampos->Count(); ++i)
            columns = strAgregarElemento(columns, campo(i).strNombreSQL(), ", ");
        p_strSQL = "SELECT " + columns + " FROM " + strNombreSQL() + " WHERE " +
                   condicionClave(p_Datos, p_GestorObjetos);
    });
    return op.ok();
}

bool clsConexionTabla::booGenerarDELETE(Collection& p_Datos, clsgestorObjetos& p_GestorObjetos,
                                        std::string& p_strSQL) {
    Operation op("Generar Delete");
    op.step([&] {
        // If condicionClave raises, the assignment does not take place and p_strSQL keeps its
        // earlier content.
        p_strSQL =
            "DELETE FROM " + strNombreSQL() + " WHERE " + condicionClave(p_Datos, p_GestorObjetos);
    });
    return op.ok();
}

bool clsConexionTabla::booGenerarCONSULTA(Collection& p_Valores, Collection& p_CamposOrden,
                                          Collection& p_CamposWhere,
                                          clsgestorObjetos& p_GestorObjetos,
                                          std::string& p_strSQL) {
    Operation op("Generar CONSULTA");
    // Cleared up front and filled only on success, so after a failure the caller holds an empty
    // text, unlike in the single-row generators.
    p_strSQL.clear();
    std::string query;
    op.step([&] {
        std::string columns;
        for (int32_t i = 1; i <= colCampos->Count(); ++i)
            columns = strAgregarElemento(columns, campo(i).strNombreSQL(), ", ");
        std::string condition;
        for (int32_t i = 1; i <= p_CamposWhere.Count(); ++i) {
            auto item = p_CamposWhere.Item(i).toCollection();
            std::string name = item->Item("CAMPO").toString();
            std::string comparison = item->Item("OPERADOR").toString();
            // The name given must be a key of colCampos. The bound column supplies the type that
            // decides how the value is written.
            auto& c = *colCampos->Item(name).as<clsConexionCampo>();
            std::string value = c.strValorBAS(p_Valores, p_GestorObjetos);
            // A filter without a value is left out of the query, so the caller can pass all its
            // search fields and fill in only some. If none has a value, there is no WHERE at all.
            if (value == "NULL") continue;
            if (!isOperator(comparison))
                refuse("Operador de consulta no válido: '" + comparison + "'.");
            // With name CIUDAD, operator LIKE and text value M% this adds CIUDAD LIKE 'M%'. The
            // name appears as the caller wrote it, without added brackets.
            condition =
                strAgregarElemento(condition, name + " " + comparison + " " + value, " AND ");
        }
        std::string order;
        // The first item decides how the whole list is read: either plain column names, sorted
        // ascending, or collections carrying CAMPO and TIPO_ORDEN.
        bool plainNames = p_CamposOrden.Count() > 0 && !p_CamposOrden.Item(1).isObject();
        for (int32_t i = 1; i <= p_CamposOrden.Count(); ++i) {
            const Variant& item = p_CamposOrden.Item(i);
            std::string entry;
            if (plainNames) {
                entry = sortItem(item.toString(), "ASC");
            } else {
                auto sort = item.toCollection();
                entry =
                    sortItem(sort->Item("CAMPO").toString(), sort->Item("TIPO_ORDEN").toString());
            }
            order = strAgregarElemento(order, entry, ", ");
        }
        query = "SELECT DISTINCT " + columns + " FROM " + strNombreSQL();
        if (!condition.empty()) query += " WHERE " + condition;
        if (!order.empty()) query += " ORDER BY " + order;
    });
    if (op.ok()) p_strSQL = text::Trim(query);
    return op.ok();
}

bool clsConexionTabla::booBAS_MEM(Collection& p_BAS, Collection& p_MEM,
                                  clsgestorObjetos& p_GestorObjetos) {
    Operation op("BAS->MEM");
    int32_t count = 0;
    op.step([&] { count = colCampos->Count(); });
    for (int32_t i = 1; i <= count; ++i) {
        op.step([&] {
            clsConexionCampo& c = campo(i);
            // Value i belongs to column i of colCampos, so the row must hold its values in the
            // order of the generated column list.
            std::string value = p_BAS.Item(i).toString();
            std::string type = p_GestorObjetos.strTipoMemoria(c.strObjeto, c.strPropiedad);
            // strValorBAS passes this same number when it converts the value in the other
            // direction.
            int32_t num = p_GestorObjetos.lngNumero(c.strObjeto, c.strPropiedad);
            Variant memory;
            if (type == "CUR") {
                memory = FCC::curBAS_MEM(value, static_cast<int16_t>(num));
            } else if (type == "LNG") {
                memory = FCC::lngBAS_MEM(value, num);
            } else if (type == "BOO") {
                memory = FCC::booBAS_MEM(value);
            } else if (type == "STR") {
                // Only this conversion also receives the column's database type.
                memory = FCC::strStringBAS_MEM(value, num, c.strTipo);
            } else {
                platform::ui::MsgBox("Error en el tipo de la propiedad '" + c.strPropiedad +
                                         "' del objeto '" + c.strObjeto + "', el tipo '" + type +
                                         "' no es tratable.",
                                     platform::ui::vbInformation, "Gestor de Conexiones SQL");
                // After the message an empty string is stored in the property, and the code goes
                // on to the assignment below.
                memory = std::string();
            }
            // The target object must already be in p_MEM under its name; none is created here.
            CollectionPtr instance = p_MEM.Item(c.strObjeto).toCollection();
            p_GestorObjetos.AsignarValor(c.strObjeto, c.strPropiedad, memory, *instance);
        });
    }
    return op.ok();
}

void clsConexionTabla::DiseñoBaseDatos(Collection& p_Lista) {
    Operation op("Diseño Base Datos");
    op.step([&] {
        auto columns = Collection::make();
        for (int32_t i = 1; i <= colCampos->Count(); ++i) columns->Add(campo(i).strNombreSQL());
        auto item = Collection::make();
        item->Add(strNombreSQL(), "TABLA");
        item->Add(columns, "CAMPOS");
        // Added once complete, so p_Lista does not receive a half-filled item. Table T with
        // columns A and B gives TABLA = "[T]" and CAMPOS holding "[A]" and "[B]".
        p_Lista.Add(item);
    });
}

}  // namespace store
}  // namespace korva
