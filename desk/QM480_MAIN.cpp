#include "desk/QM480_MAIN.h"

#include "catalog/clsgestorObjetos.h"
#include "desk/VarGlobal.h"
#include "ledger/clsProcesadorFicheros.h"
#include "platform/core/convert.h"
#include "platform/core/runtime_error.h"
#include "platform/db/sql.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"
#include "store/clsGestorConexSQL.h"
#include "store/clsInterfazAlmacDAO36.h"
#include "vault/ClsConversionBD.h"

namespace korva::QM480_MAIN {

using platform::Collection;
using platform::Operation;
namespace text = platform::text;

namespace {

template <class T>
void liberar(T& slot) {
    platform::silently([&] { slot.reset(); });
}

// The bilingual lists, in loading order.
struct Lista {
    const char *nombre, *tabla, *codigo, *cas, *eus, *orden;
    bool numerico;
};
const Lista kListas[] = {
    {"SIGLAS", "LISTA_SIGLAS", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", false},
    {"SECCIONES", "LISTA_SECCIONES", "CODIGO", "DES_CAS", "DES_EUS", "CODIGO", false},
    {"LISTA_EPIGRAFES_0", "CONSULTA_EPI_0", "CODIGO", "DES_CAS", "DES_EUS", "CODIGO", false},
    {"LISTA_EPIGRAFES_1", "CONSULTA_EPI_1", "CODIGO", "DES_CAS", "DES_EUS", "CODIGO", false},
    {"LISTA_EPIGRAFES_2", "CONSULTA_EPI_2", "CODIGO", "DES_CAS", "DES_EUS", "CODIGO", false},
    {"LISTA_EPIGRAFES_3", "CONSULTA_EPI_3", "CODIGO", "DES_CAS", "DES_EUS", "CODIGO", false},
    {"EPIGRAFES", "LISTA_EPIGRAFES", "CODIGO", "DES_CAS", "DES_EUS", "CODIGO", false},
    {"PROVINCIAS", "LISTA_PROVINCIAS", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", true},
    {"MESES", "LISTA_MESES", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", false},
    {"ERRORES", "LISTA_ERRORES", "CODIGO", "TXT_CAS", "TXT_EUS", "CODIGO", false},
    {"CODIGOS", "LISTA_PERIODOS", "ORDEN", "CODIGO", "CODIGO", "ORDEN", false},
    {"PERIODOS", "LISTA_PERIODOS", "ORDEN", "TXTCAS", "TXTEUS", "ORDEN", false},
    {"INI_PER", "LISTA_PERIODOS", "CODIGO", "DIAS", "MESINI", "MESINI", false},
    {"FIN_PER", "LISTA_PERIODOS", "CODIGO", "DIAS", "MESFIN", "MESFIN", false},
};

}  // namespace

void LiberarObjetosGlobales() {
    VarGlobal& g = globals();
    liberar(g.objGestorObjetos);
    liberar(g.objGestorConexSQL);
    liberar(g.objBDLectura);
    liberar(g.objBDEscritura);
    liberar(g.colListas);
    liberar(g.objProcesadorFicheros);
    liberar(g.objConversorBD);
}

bool booExisteDeclaracion(const std::string& p_strNif, int32_t p_lngEjercicio,
                          const std::string& p_strPeriodo, int32_t p_lngContador,
                          bool p_booMismoContador) {
    bool exists = false;
    Operation op("Existe Declaración");
    op.step([&] {
        std::string sql =
            "SELECT COUNT(*) FROM DECLARACION110 WHERE NIF = " + platform::db::sqlText(p_strNif) +
            " AND PERIODO = " + platform::db::sqlText(p_strPeriodo) +
            " AND EJERCICIO = " + std::to_string(p_lngEjercicio);
        if (p_lngContador != 0)
            sql += std::string(" AND CONTADOR ") + (p_booMismoContador ? "= " : "<> ") +
                   std::to_string(p_lngContador);
        auto& bd = globals().objBDEscritura;
        if (!bd) platform::raise(platform::err::ObjectVariableNotSet);
        Collection rows;
        if (!bd->booRecuperarDatosSQL(sql, rows, false) || rows.Count() == 0)
            platform::raise(platform::err::InvalidUseOfNull);
        std::string value = rows.Item(1).toCollection()->Item(1).toString();
        exists = !value.empty() && platform::Val(value) != 0;
    });
    return op.ok() && exists;
}

std::string strFormatearCodigoPostal(const std::string& p_strCodigoPostal) {
    std::string code = text::Trim(p_strCodigoPostal);
    if (code.empty()) return code;
    Operation op("Formatear Código Postal");
    op.step([&] {
        if (text::Len(code) == 1) code = "0" + code;
        int32_t length = text::Len(code);
        if (length > 5) platform::raise(platform::err::InvalidProcedureCall);
        code = length >= 4 ? text::PadLeft(code, 5, '0') : text::PadRight(code, 5, '0');
    });
    return code;
}

bool booCargarListas() {
    VarGlobal& g = globals();
    bool ok = true;
    bool ran = platform::silently([&] {
        if (!g.colListas) g.colListas = Collection::make();
        for (const auto& l : kListas) {
            ok = g.objBDLectura &&
                 g.objBDLectura->booAgregarLista(l.nombre, l.codigo, l.numerico, l.cas, l.eus,
                                                 l.orden, l.tabla, *g.colListas, false);
            if (!ok) break;
        }
    });
    return ran && ok;
}

bool booRecuperarDatosConexion(const std::string& p_strConexion, platform::Collection& p_colMEM,
                               clsGestorConexSQL& p_objGestorConexSQL,
                               clsgestorObjetos& p_objGestorObjetos,
                               clsInterfazAlmacDAO36* p_objBD) {
    Operation op("Recuperar datos conexion");
    op.step([&] {
        Collection statements, rows;
        if (!p_objGestorConexSQL.booGenerarSELECT(p_strConexion, p_colMEM, p_objGestorObjetos,
                                                  statements)) {
            op.failSilently();
            return;
        }
        clsInterfazAlmacDAO36* bd = p_objBD ? p_objBD : globals().objBDEscritura.get();
        if (!bd) platform::raise(platform::err::ObjectVariableNotSet);
        if (statements.Count() == 0 ||
            !bd->booRecuperarDatosSQL(statements.Item(1).toString(), rows, false) ||
            rows.Count() == 0) {
            op.failSilently();
            return;
        }
        auto row = rows.Item(1).toCollection();
        platform::Variant copied =
            p_objGestorConexSQL.booBAS_MEM(p_strConexion, *row, p_colMEM, p_objGestorObjetos);
        if (copied.isEmpty() || !copied.toBool()) op.failSilently();
    });
    return op.ok();
}

}  // namespace korva::QM480_MAIN
