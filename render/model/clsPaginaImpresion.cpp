// The page's definition: filling it from its row, its marks, the loading of its lists and
// fields, the lookups and the developer dumps.
#include "render/model/clsPaginaImpresion.h"

#include "common/KVX_BAS.h"
#include "common/KVX_STR.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "render/model/ClsProcesadorImpresion.h"
#include "render/model/clsDocumentoImpresion.h"
#include "render/model/definiciones_sql.h"

namespace korva {
// Builds a page from its database row and answers lookups on its marks, lists and fields.
// booAsignarPropiedades sets the plain settings first, then the marks, then the lists, because the
// later stages use the page code set by the earlier ones. Fields are not read then: colCampos
// queries them on first use and keeps them. Loading runs in steps of a platform::Operation, whose
// ok() decides the result, while the mark lookups and the field dump run silently and give an
// empty result on failure.
inline namespace render {

namespace text = platform::text;
namespace ui = platform::ui;
using platform::Collection;
using platform::CollectionPtr;

// strOrientacion is a public member, so it is trimmed and upper-cased again here. Only "H" gives
// 2; other values, blank included, give 1.
int32_t clsPaginaImpresion::lngOrientacion() const {
    return text::UCase(text::Trim(strOrientacion)) == "H" ? 2 : 1;
}

// Can be called again on a page already filled: marks and lists are dropped first and the fields
// at the end. When it returns false the page may be partly filled, since settings already assigned
// are not undone.
bool clsPaginaImpresion::booAsignarPropiedades(
    platform::db::Database& p_Dtb, std::shared_ptr<clsDocumentoImpresion> p_objDocumento,
    Collection& p_colPropiedades, const std::string& p_strTablaListas,
    const std::string& p_strTablaCampos) {
    platform::Operation op("Asignar Propiedades");
    m_colMarcas.reset();
    m_colListas.reset();
    // Codes are kept trimmed and in upper case so that later comparisons and lookups match. The
    // description is only trimmed and keeps its case.
    auto ut = [&](const char* name) {
        return text::UCase(text::Trim(p_colPropiedades.Item(name).toString()));
    };
    op.step([&] { strDocumento = platform::required(p_objDocumento).strCodigo; });
    op.step([&] { strCodigo = ut("ID_PAGINA"); });
    op.step([&] { strDescripcion = text::Trim(p_colPropiedades.Item("DESCRIPCION").toString()); });
    op.step([&] { strFichero = ut("FICHERO"); });
    op.step([&] { strTag = ut("TAG"); });
    op.step([&] { strNumHoja = ut("NUM_HOJA"); });
    op.step([&] { strAnexo = ut("ANEXO"); });
    op.step([&] { strEspecial = ut("ESPECIAL"); });
    // Both "S" and "X" mean vital; anything else, blank included, does not.
    op.step([&] {
        std::string v = ut("VITAL");
        booVital = v == "S" || v == "X";
    });
    op.step([&] { strOrientacion = ut("ORIENTACION") == "H" ? "H" : "V"; });
    // Marks and lists dereference the document, so they run only if the steps above went well, the
    // first of which requires it. booAsignarMarcas has already shown its box, so the failure is
    // passed on silently.
    op.stepIfOk([&] {
        if (!booAsignarMarcas(p_colPropiedades.Item("MARCAS").toString(), *p_objDocumento))
            op.failSilently();
    });
    op.stepIfOk([&] {
        if (!booCargarListas(p_Dtb, *p_objDocumento, p_strTablaListas, p_strTablaCampos))
            op.failSilently();
    });
    // Null makes colCampos run its query on the next call. The empty collection the member starts
    // with does not: a page that was never filled answers with no fields and leaves the database
    // alone.
    m_colCampos.reset();
    return op.ok();
}

// Gives the page each mark registered in the document with an empty value, then applies
// assignments such as "A=1,B=2". Marks not mentioned stay "", and with a blank text they all do.
// The first bad assignment ends the work, but those before it keep their effect.
bool clsPaginaImpresion::booAsignarMarcas(const std::string& p_strMarcas,
                                          clsDocumentoImpresion& p_objDocumento) {
    platform::Operation op("booAsignarMarcas");
    const std::string cabecera =
        "Documento: '" + p_objDocumento.strCodigo + "'.\r\nPágina: '" + strCodigo + "'.\r\n";
    // The marks have to exist before any assignment, because strMarca changes existing entries and
    // never adds one.
    m_colMarcas = Collection::make();
    op.step([&] {
        if (const auto& registradas = p_objDocumento.colMarcasRegistradas())
            for (int32_t i = 1; i <= registradas->Count(); ++i)
                booAgregarMarca(registradas->Item(i).toString(), "");
    });
    const std::string marcas = text::UCase(text::Trim(p_strMarcas));
    if (marcas.empty()) return op.ok();
    Collection asignaciones;
    op.step([&] { KVX_STR::DescomponerCadena(marcas, ",", asignaciones, 0, true, false); });
    while (op.ok() && asignaciones.Count() > 0) {
        const std::string asignacion = asignaciones.Item(1).toString();
        asignaciones.Remove(1);
        op.step([&] {
            Collection partes;
            KVX_STR::DescomponerCadena(asignacion, "=", partes, 2, true, false);
            // "A=1" gives the two parts "A" and "1". An assignment with no "=", such as "B", does
            // not give two parts and is reported as a syntax error.
            if (partes.Count() != 2) {
                ui::MsgBox(cabecera + "Error de sintaxis en la marca: '" + asignacion + "'.",
                           ui::vbOKOnly);
                // The return leaves only this lambda. It is the failed operation that ends the
                // loop around it.
                op.failSilently();
                return;
            }
            const std::string nombre = text::UCase(text::Trim(partes.Item(1).toString()));
            const std::string valor = text::UCase(text::Trim(partes.Item(2).toString()));
            // Checked before calling strMarca, which for an unknown name would show its own box
            // and change nothing, without failing the page.
            if (p_objDocumento.booMarcaRegistrada(nombre)) {
                strMarca(nombre, valor);
            } else {
                op.failSilently();
                ui::MsgBox(cabecera + "Marca no registrada: '" + asignacion + "'.", ui::vbOKOnly);
            }
        });
    }
    return op.ok();
}

// Stores a mark as a small collection with "MARCA" and "VALOR", under its trimmed, upper-case
// name. Both strMarca methods normalise the name the same way, so " a " finds the mark "A".
bool clsPaginaImpresion::booAgregarMarca(const std::string& p_strMarca,
                                         const std::string& p_strValor) {
    return platform::silently([&] {
        const std::string nombre = text::UCase(text::Trim(p_strMarca));
        auto entrada = Collection::make();
        entrada->Add(nombre, "MARCA");
        entrada->Add(text::UCase(text::Trim(p_strValor)), "VALOR");
        platform::required(m_colMarcas).Add(entrada, nombre);
    });
}

// An empty result can be a mark without a value or a mark the page lacks; only the box tells them
// apart.
std::string clsPaginaImpresion::strMarca(const std::string& p_strNombre) {
    const std::string nombre = text::UCase(text::Trim(p_strNombre));
    std::string valor;
    platform::silently([&] {
        auto* entrada = m_colMarcas ? m_colMarcas->Find(nombre) : nullptr;
        if (!entrada) {
            ui::MsgBox(
                "No se encuentra la marca '" + nombre + "' en la página '" + strCodigo + "'.",
                ui::vbOKOnly);
            return;
        }
        valor = entrada->toCollection()->Item("VALOR").toString();
    });
    return valor;
}

void clsPaginaImpresion::strMarca(const std::string& p_strNombre, const std::string& p_strValor) {
    const std::string nombre = text::UCase(text::Trim(p_strNombre));
    platform::silently([&] {
        auto* entrada = m_colMarcas ? m_colMarcas->Find(nombre) : nullptr;
        if (!entrada) {
            ui::MsgBox(
                "No se encuentra la marca '" + nombre + "' en la página '" + strCodigo + "'.",
                ui::vbOKOnly);
            return;
        }
        // The value is stored exactly as given, unlike the name. booAsignarMarcas trims and
        // upper-cases it before calling.
        entrada->toCollection()->Item("VALOR") = p_strValor;
    });
}

// Needs strCodigo already set, as the query filters on it. UNION drops repeated rows, so a list
// that is defined on this page and also names it as its annex page is loaded once and its key is
// added once. Each list then loads its own fields from p_strTablaCampos.
bool clsPaginaImpresion::booCargarListas(platform::db::Database& p_Dtb,
                                         clsDocumentoImpresion& p_objDocumento,
                                         const std::string& p_strTablaListas,
                                         const std::string& p_strTablaCampos) {
    using definiciones::literal;
    platform::Operation op("booCargarListas");
    m_colListas = Collection::make();
    const std::string tabla = definiciones::tabla(p_strTablaListas);
    const std::string documento = literal(p_objDocumento.strCodigo);
    const std::string pagina = literal(strCodigo);
    // The lists defined on the page, and those of other pages of the document, not tied to a
    // counter, that name it as their annex page; in list-id order.
    const std::string sql = "SELECT * FROM " + tabla + " WHERE ID_DOCUMENTO=" + documento +
                            " AND ID_PAGINA=" + pagina + " UNION SELECT * FROM " + tabla +
                            " WHERE ID_DOCUMENTO=" + documento +
                            " AND ID_PAGINA_ADICIONAL=" + pagina +
                            " AND (CONTADOR IS NULL OR CONTADOR = 0) ORDER BY ID_LISTA";
    CollectionPtr rows;
    op.step([&] { rows = KVX_BAS::colConsultaDAO(p_Dtb, sql); });
    // Null rows count as a failed query and fail the page. An empty collection is valid and leaves
    // the page without lists.
    if (!rows) {
        ui::MsgBox("Error al cargar la información de impresión de listas de la tabla '" +
                       p_strTablaListas + "'.",
                   ui::vbInformation);
        return false;
    }
    for (auto& r : *rows) {
        if (!op.ok()) break;
        auto lista = std::make_shared<clsListaImpresion>();
        op.step([&] {
            if (!lista->booCargar(*this, *r.toCollection(), p_Dtb, p_strTablaCampos))
                op.failSilently();
        });
        // objListaImpresion rebuilds this key from the id it is asked for, so the two forms have
        // to stay alike.
        op.stepIfOk([&] { m_colListas->Add(lista, "K_" + lista->strID_Lista); });
    }
    return op.ok();
}

// Returns the stored collection itself, not a copy, so changes made by a caller are seen by later
// calls. Fields come from top to bottom and, at the same height, from left to right.
CollectionPtr clsPaginaImpresion::colCampos(ClsProcesadorImpresion& p_objPi) {
    if (m_colCampos) return m_colCampos;
    platform::Operation op("colCampos");
    auto campos = Collection::make();
    op.step([&] {
        auto rows = KVX_BAS::colConsultaDAO(
            p_objPi.objBaseDatos(),
            "SELECT PX,PY,CONTADORPARTIDA,NUM,TIPO,ALINEACION,VITAL,TABLA,TAG,LST_ID,LST_VITAL,"
            "LST_TIPO FROM " +
                definiciones::tabla(p_objPi.strTablaImpresosCampos()) +
                " WHERE ID_PAGINA=" + definiciones::literal(strCodigo) + " ORDER BY PY,PX");
        if (!rows) {
            op.failSilently();
            return;
        }
        while (op.ok() && rows->Count() > 0) {
            // The row is held here before it leaves the collection, so it is still alive when the
            // field reads it.
            auto row = rows->Item(1).toCollection();
            rows->Remove(1);
            auto campo = std::make_shared<clsCampoImpresion>();
            if (!campo->booAsignarPropiedades(row.get(), false)) {
                // One field that cannot be read makes the whole load fail. Fields for which
                // booListaNueva holds are not an error, they are just left out of the page's own
                // fields.
                op.failSilently();
            } else if (!campo->booListaNueva()) {
                campos->Add(campo);
            }
        }
    });
    if (!op.ok()) return nullptr;
    // Stored only after a complete load. After a failure the member stays null, so the next call
    // queries again instead of returning half the fields.
    m_colCampos = campos;
    return m_colCampos;
}

// The id is trimmed and upper-cased, so " abajo " looks for "K_ABAJO", while the box quotes it as
// it was given. Callers have to check for null.
clsListaImpresionPtr clsPaginaImpresion::objListaImpresion(const std::string& p_strCodigo) {
    platform::Operation op("objListaImpresion");
    clsListaImpresionPtr lista;
    op.step([&] {
        lista = platform::required(m_colListas)
                    .Item("K_" + text::UCase(text::Trim(p_strCodigo)))
                    .as<clsListaImpresion>();
    });
    if (!op.ok())
        ui::MsgBox("No se encuentra la lista de impresión '" + p_strCodigo + "' en la página '" +
                       strCodigo + "'.",
                   ui::vbInformation);
    return op.ok() ? lista : nullptr;
}

// The vital flag is written from the boolean, so a row that said "X" is dumped as "S".
std::string clsPaginaImpresion::strPropiedadesGrid() const {
    return strCodigo + "\t" + strDescripcion + "\t" + strFichero + "\t" + (booVital ? "S" : "N") +
           "\t" + strTag;
}

// Positions count from 1 to Count(); others give "". The first call may run the fields query, and
// a failed load also gives "".
std::string clsPaginaImpresion::strPropiedadesCampos(ClsProcesadorImpresion& p_objPi,
                                                     int32_t p_lngNum) {
    std::string linea;
    platform::silently([&] {
        auto campos = colCampos(p_objPi);
        if (campos && p_lngNum >= 1 && p_lngNum <= campos->Count())
            linea = campos->Item(p_lngNum).as<clsCampoImpresion>()->strPropiedadesGrid();
    });
    return linea;
}

}  // namespace render
}  // namespace korva
