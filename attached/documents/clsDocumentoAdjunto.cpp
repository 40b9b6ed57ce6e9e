/*
 * Carries an attached document through its numbering, window, checks, storage and print values.
 * The same code serves different kinds of document, because the table, object, field names,
 * connections and titles come from m_familia. A caller first assigns the fields of the taxpayer
 * and the representative and then calls Mostrar, which starts the shared services of VARGLOBAL,
 * numbers the document, opens its window and releases the services; the data methods need those
 * services up. booNuevo fills an object's own collection, while booMEM_BAS, booBAS_MEM and
 * ObtenerValoresCalculados work on one that holds the object under m_familia.strObjeto.
 */
#include "attached/documents/clsDocumentoAdjunto.h"

#include <map>

#include "attached/documents/PRINCIPAL.h"
#include "attached/documents/VARGLOBAL.h"
#include "attached/documents/clsValidaciones.h"
#include "attached/documents/servicios_documento.h"
#include "catalog/clsgestorObjetos.h"
#include "notices/clsGestorMensajes.h"
#include "platform/core/convert.h"
#include "platform/core/date.h"
#include "platform/db/database.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "store/clsGestorConexSQL.h"
#include "store/clsInterfazAlmacDAO36.h"

namespace korva {
// Being inline, it lets code in korva name the document classes without attached::, while the
// qualified name works too.
inline namespace attached {

using platform::Collection;
using platform::Operation;
using platform::Variant;
namespace text = platform::text;
namespace ui = platform::ui;
using attached::servicio;

// The collections exist from the start, so callers can add concepts at once and Mostrar can pass
// both persons on even when nothing was assigned to them.
clsDocumentoAdjunto::clsDocumentoAdjunto(Familia p_familia)
    : colConceptos(Collection::make()),
      m_familia(std::move(p_familia)),
      m_colContribuyente(Collection::make()),
      m_colRepresentante(Collection::make()) {}

clsDocumentoAdjunto::~clsDocumentoAdjunto() = default;

// Gives a reference to the window function kept for an object name, in any case of letters. A name
// not seen before gets an empty function, which Mostrar takes as a sign to call
// MostrarVentanaPrincipal instead.
clsDocumentoAdjunto::VentanaPrincipal& clsDocumentoAdjunto::ventana(
    const std::string& p_strObjeto) {
    // Local to the function, so the map is built on first use and is ready even for a caller that
    // runs during static initialisation.
    static std::map<std::string, VentanaPrincipal> ventanas;
    return ventanas[text::UCase(p_strObjeto)];
}

// ---- Pre-assignment ----

void clsDocumentoAdjunto::AsignarCampo(bool p_booRepre, const std::string& p_strClave,
                                       const std::string& p_strValor, const char* p_strTitulo) {
    Operation titular(p_strTitulo);
    titular.step([&] {
        Operation op("AsignarCampo");
        // The person chosen here also decides which flag is set below; Mostrar prepares a person's
        // data only when that flag is set.
        Collection& col = p_booRepre ? *m_colRepresentante : *m_colContribuyente;
        // A field is given once per person: a second AsignarNIF for the same person raises error
        // 457 and the first value stays.
        op.step([&] {
            if (col.Exists(p_strClave))
                throw platform::RuntimeError(457,
                                             "This key is already associated with an element of "
                                             "this collection");
            col.Add(p_strValor, p_strClave);
        });
        (p_booRepre ? m_booRepresentanteAsignado : m_booContribuyenteAsignado) = true;
    });
}

// This and the assigners below differ only in key and title. The flag r is true for the
// representative and false for the taxpayer.
void clsDocumentoAdjunto::AsignarNIF(const std::string& v, bool r) {
    AsignarCampo(r, "NIF", v, "Asignar Nif");
}
void clsDocumentoAdjunto::AsignarNombre(const std::string& v, bool r) {
    AsignarCampo(r, "NOM", v, "Asignar Nombre");
}
void clsDocumentoAdjunto::AsignarDomicilio(const std::string& v, bool r) {
    AsignarCampo(r, "VIA", v, "Asignar domicilio");
}
// The number travels as text like the other fields, so a value such as "12 bis" is kept as given.
void clsDocumentoAdjunto::AsignarNumero(const std::string& v, bool r) {
    AsignarCampo(r, "NUM", v, "Asignar número");
}
void clsDocumentoAdjunto::AsignarPiso(const std::string& v, bool r) {
    AsignarCampo(r, "PISO", v, "Asignar Piso");
}
void clsDocumentoAdjunto::AsignarEscalera(const std::string& v, bool r) {
    AsignarCampo(r, "ESC", v, "Asignar Escalera");
}
void clsDocumentoAdjunto::AsignarPuerta(const std::string& v, bool r) {
    AsignarCampo(r, "PTA", v, "Asignar Puerta");
}
void clsDocumentoAdjunto::AsignarCPO(const std::string& v, bool r) {
    AsignarCampo(r, "CPO", v, "Asignar CPO");
}
void clsDocumentoAdjunto::AsignarMunicipio(const std::string& v, bool r) {
    AsignarCampo(r, "MUN", v, "Asignar municipio");
}
void clsDocumentoAdjunto::AsignarProvincia(const std::string& v, bool r) {
    AsignarCampo(r, "PRO", v, "Asignar provincia");
}
void clsDocumentoAdjunto::AsignarTelefono(const std::string& v, bool r) {
    AsignarCampo(r, "TEL", v, "Asignar Teléfono");
}
void clsDocumentoAdjunto::AsignarEmail(const std::string& v, bool r) {
    AsignarCampo(r, "EMAIL", v, "Asignar email");
}

// ---- Show and numbering ----

void clsDocumentoAdjunto::Mostrar(const std::string& p_strIdioma, const std::string& p_strModelo,
                                  bool p_booPruebas) {
    Operation op(m_familia.strTituloMostrar);
    bool booIniciado = false;
    op.step([&] {
        booIniciado = PRINCIPAL::booInicializar(p_booPruebas, m_familia.strImpreso, p_strIdioma,
                                                strCarpetaDatos);
    });
    // The steps below read the services through VARGLOBAL, so nothing is numbered or shown unless
    // they started.
    if (!booIniciado) return;
    // Must follow the start of the services, since it queries the database, and precede the
    // window, which receives this object with its number. If it fails the number stays 0 and
    // booMEM_BAS refuses to store the document.
    op.step([&] { CalcularSecuencia(); });
    op.step([&] {
        if (m_booContribuyenteAsignado) PRINCIPAL::InicializarDatosPersona(*m_colContribuyente);
        if (m_booRepresentanteAsignado) PRINCIPAL::InicializarDatosPersona(*m_colRepresentante);
    });
    // A function registered for the object takes precedence over the class's own window. Either
    // one gets just the first letter of the language, so "CAS" arrives as "C".
    op.step([&] {
        VentanaPrincipal& mostrar = ventana(m_familia.strObjeto);
        if (mostrar)
            mostrar(*this, m_colContribuyente, m_colRepresentante, text::Left(p_strIdioma, 1),
                    p_strModelo);
        else
            MostrarVentanaPrincipal(m_colContribuyente, m_colRepresentante,
                                    text::Left(p_strIdioma, 1), p_strModelo);
    });
    // The window must have finished with the services by the time its call returns, because they
    // are released here.
    PRINCIPAL::LiberarObjetosGlobales();
}

void clsDocumentoAdjunto::CalcularSecuencia() {
    Operation op("Calcular secuencia");
    // Cleared before the query, so that a failed one leaves 0 and not the number of an earlier
    // call.
    lngSecuencia = 0;
    // Takes the highest stored number plus one: with 7 as the highest, the new document is 8. MAX
    // gives one row, holding null, even for an empty table, so the count shows that the query
    // answered, not that documents exist. The number is not reserved; if it is taken meanwhile,
    // the INSERT in booMEM_BAS meets the duplicate key.
    op.step([&] {
        Collection colFilas;
        if (servicio(attached::VARGLOBAL().objBD)
                .booRecuperarDatosSQL("SELECT MAX(SECUENCIA) FROM " + m_familia.strTabla, colFilas,
                                      false) &&
            colFilas.Count() > 0)
            lngSecuencia = platform::toLong(
                               platform::Val(colFilas.Item(1).toCollection()->Item(1).toString())) +
                           1;
    });
}

// ---- New object, save, reload ----

bool clsDocumentoAdjunto::booNuevo(Collection& p_Datos) {
    Operation op(m_familia.strTituloNuevo);
    // Emptied from the front, as positions start at 1, so that no value of an earlier object
    // remains among the new fields.
    op.step([&] {
        while (p_Datos.Count() > 0) p_Datos.Remove(1);
    });
    op.step([&] {
        servicio(attached::VARGLOBAL().objGestorObjetos)
            .booCrearObjeto(m_familia.strObjeto, p_Datos);
    });
    return op.ok();
}

bool clsDocumentoAdjunto::booMEM_BAS(Collection& p_Datos, const std::string& p_strIdioma,
                                     const std::string& p_strConexion, bool p_booAlta,
                                     bool p_booPersona) {
    attached::ServiciosAdjuntos& g = attached::VARGLOBAL();
    // Stores with an INSERT when p_booAlta is set and with an UPDATE otherwise. p_booPersona marks
    // a save of a person, which needs no document number and may overwrite a row already there.
    Operation op(m_familia.strTituloMEM_BAS);
    Collection colSQL;
    // A document without a number (its numbering failed) is never stored under 0.
    if (!p_booPersona && lngSecuencia <= 0) {
        op.step([&] {
            ui::MsgBox(servicio(g.objGestorMensajes).strMensaje("CLS", 5, p_strIdioma),
                       ui::vbOKOnly | ui::vbInformation, "KVO");
        });
        return false;
    }
    // The number is written into the object before the SQL is generated, because the generators
    // take their values from p_Datos.
    op.step([&] {
        Collection& objeto = *p_Datos.Item(m_familia.strObjeto).toCollection();
        servicio(g.objGestorObjetos)
            .AsignarValor(m_familia.strObjeto, m_familia.strSecuencia, lngSecuencia, objeto);
    });
    op.step([&] {
        bool booGenerado =
            p_booAlta ? servicio(g.objGestorConexSQL)
                            .booGenerarINSERT(p_strConexion, p_Datos, *g.objGestorObjetos, colSQL)
                      : servicio(g.objGestorConexSQL)
                            .booGenerarUPDATE(p_strConexion, p_Datos, *g.objGestorObjetos, colSQL);
        // Makes the result false and keeps the next step from running, as colSQL may then have no
        // statement to take.
        if (!booGenerado) op.failSilently();
    });
    op.stepIfOk([&] {
        clsInterfazAlmacDAO36& bd = servicio(g.objBD);
        if (bd.booEjecutarSQL(colSQL.Item(1).toString(), true, false)) return;
        // Only a duplicate key gets special treatment below; any other database error simply fails
        // the save.
        if (!bd.booClaveDuplicada()) {
            op.failSilently();
            return;
        }
        if (p_booPersona) {
            // The person is stored already: the edits are written over the stored row, and the
            // save succeeds only when they were.
            Collection colUpdate;
            if (!g.objGestorConexSQL->booGenerarUPDATE(p_strConexion, p_Datos, *g.objGestorObjetos,
                                                       colUpdate) ||
                !bd.booEjecutarSQL(colUpdate.Item(1).toString(), true, true))
                op.failSilently();
            return;
        }
        // Unlike a person, a document whose key is already stored is not overwritten: the user is
        // told and the save fails.
        ui::MsgBox(servicio(g.objGestorMensajes).strMensaje("CLS", 1, p_strIdioma),
                   ui::vbOKOnly | ui::vbInformation, "KVO");
        op.failSilently();
    });
    // Cleared only by a successful save of a person; saving the document itself leaves it as it
    // was.
    if (op.ok() && p_booPersona) booPrimeraVez = false;
    // The day a document was first stored is what the stored-documents lists show.
    if (op.ok() && p_booAlta && !p_booPersona) {
        op.step([&] {
            int32_t y, m, d;
            // Only year, month and day are used, so a document stored on 1 June 2008 at 17:30 gets
            // that date without the time. The IS NULL condition below keeps a date already set.
            platform::now().parts(y, m, d);
            servicio(servicio(g.objBD).Dtb)
                .Execute("UPDATE " + m_familia.strTabla +
                             " SET FECHA_ALTA = ? WHERE SECUENCIA = ? AND FECHA_ALTA IS NULL",
                         {Variant(platform::Date::fromParts(y, m, d)), Variant(lngSecuencia)});
        });
    }
    return op.ok();
}

bool clsDocumentoAdjunto::booBAS_MEM(Collection& p_Datos) {
    attached::ServiciosAdjuntos& g = attached::VARGLOBAL();
    Operation op(m_familia.strTituloBAS_MEM);
    auto objeto = Collection::make();
    // The empty object goes into p_Datos before the loop, so that the connections find it there.
    // The pointer objeto shares it, which lets the loop read the NIFs as they are loaded.
    op.step([&] {
        booNuevo(*objeto);
        p_Datos.Add(objeto, m_familia.strObjeto);
    });
    // The connections receive p_Datos and not lngSecuencia, so the number has to be in the object
    // before the first one runs.
    op.step([&] {
        servicio(g.objGestorObjetos)
            .AsignarValor(m_familia.strObjeto, m_familia.strSecuencia, lngSecuencia, *objeto);
    });
    // The order of the connections matters: the last but one is the taxpayer's and the last the
    // representative's. With four, indexes 0 and 1 load the document, 2 the taxpayer and 3 the
    // representative.
    const size_t n = m_familia.conexiones.size();
    // A document not stored yet (a new one) has no row at its first connection: its reload
    // fails, as it must, but that is no fault for the log. Any other failure is.
    bool booSinGuardar = false;
    for (size_t i = 0; op.ok() && i < n; ++i) {
        bool booSalir = false;
        op.step([&] {
            // A blank taxpayer NIF ends the whole loop, so the representative is not loaded
            // either; a blank representative NIF skips only the last connection. Both count as a
            // good reload.
            bool booSinFila = false;
            if (i == n - 2 && text::Trim(objeto->Item(m_familia.strNIF).toString()).empty())
                booSalir = true;
            else if (i == n - 1 &&
                     text::Trim(objeto->Item(m_familia.strNIFRepresentante).toString()).empty())
                booSalir = true;
            else if (!PRINCIPAL::booRecuperarDatosConexion(m_familia.conexiones[i], p_Datos,
                                                           &booSinFila)) {
                // Only a missing row at the first connection means a document not yet stored. The
                // same at a later connection is a failure.
                if (i == 0 && booSinFila)
                    booSinGuardar = true;
                else
                    op.failSilently();
            }
        });
        if (booSalir || booSinGuardar) break;
    }
    // A document not yet stored also returns false, although the operation itself has not failed.
    return op.ok() && !booSinGuardar;
}

// ---- Checks ----

bool clsDocumentoAdjunto::booValidar(Collection& p_Datos, const std::string& p_strIdioma,
                                     std::string& p_strCampo, const std::string& p_strForm) {
    // Runs the checks that suit p_strForm and stops at the first that fails, so the user sees one
    // error at a time. An empty p_strForm stands for the whole document and adds the appeal checks
    // of both windows and the final question.
    Operation op(m_familia.strTituloValidar);
    bool booFallo = false;
    clsValidaciones objValidaciones;
    Collection colErrores;
    std::string strTitulo;
    std::string strCampo;
    const std::string& O = m_familia.strObjeto;
    op.step([&] {
        strTitulo = servicio(attached::VARGLOBAL().objGestorMensajes)
                        .strMensaje("CLS", m_familia.lngMensajeTitulo, p_strIdioma);
    });
    const bool booPersonas = p_strForm == m_familia.strPantallaPersonas;
    auto mostrar = [&](bool p_booCampo) {
        op.step([&] {
            PRINCIPAL::booMostrarError(colErrores, O, p_strIdioma, strTitulo, strCampo, false);
        });
        // The caller's field is changed only when the check asks for it; the check of the act
        // appealed does not, so p_strCampo then keeps its value.
        if (p_booCampo) p_strCampo = strCampo;
        booFallo = true;
    };
    // Runs one check, unless its condition is false or an earlier check failed. A failure with
    // entries in colErrores is shown; one without entries just makes the result false.
    auto paso = [&](bool p_booCuando, auto&& comprobar, bool p_booCampo = true) {
        if (!p_booCuando || booFallo) return;
        // Starts as false so that a check that does not run to its end counts as failed.
        bool booOk = false;
        op.step([&] { booOk = comprobar(); });
        if (!booOk && colErrores.Count() > 0)
            mostrar(p_booCampo);
        else if (!booOk)
            booFallo = true;
    };
    auto objeto = [&]() -> Collection& { return p_Datos; };

    if (booPersonas) {
        // Set before the checks because booNIF_Correcto takes the field to examine from strCampo,
        // and the error box is given the same name.
        strCampo = m_familia.strNIF;
        paso(true, [&] {
            return objValidaciones.booCampoObligatorio(O, m_familia.strNIF, objeto(), colErrores);
        });
        paso(true, [&] {
            return objValidaciones.booNIF_Correcto(O, strCampo, objeto(), colErrores, true);
        });
    }
    paso(true, [&] {
        return objValidaciones.booCamposObligatorios(O, strCampo, p_strForm, objeto(), colErrores);
    });
    if (booPersonas) {
        paso(true, [&] {
            return objValidaciones.booNIF_Correcto(O, strCampo, objeto(), colErrores, false);
        });
        paso(true, [&] {
            return objValidaciones.booDatosRepresentanteCorrectos(O, strCampo, objeto(),
                                                                  colErrores);
        });
        paso(m_familia.booRecurso, [&] {
            return objValidaciones.booDatosBancarios_Correctos(O, strCampo, objeto(), colErrores);
        });
    }
    if (m_familia.booRecurso) {
        paso(
            p_strForm == "F_IDENTIFICACION" || p_strForm.empty(),
            [&] { return objValidaciones.booActoRecurrido(strCampo, objeto(), colErrores); },
            false);
        paso(p_strForm == "F_SOL_SUSPENSION" || p_strForm.empty(),
             [&] { return objValidaciones.booGarantia(strCampo, objeto(), colErrores); });
    }
    // Asked only when the whole document has passed the other checks. This finding need not stop
    // the user: with true as last argument booMostrarError returns an answer, and only a no makes
    // the document invalid.
    if (p_strForm.empty() && !booFallo) {
        bool booOk = true;
        op.step(
            [&] { booOk = objValidaciones.booAlegDocRellenas(O, strCampo, objeto(), colErrores); });
        if (!booOk) {
            bool booSi = false;
            op.step([&] {
                booSi = PRINCIPAL::booMostrarError(colErrores, O, p_strIdioma, strTitulo, strCampo,
                                                   true);
            });
            if (!booSi) booFallo = true;
        }
    }
    // The operation must be sound as well, so an error raised outside the checks, as when fetching
    // the title, also makes the result false.
    return !booFallo && op.ok();
}

// ---- Print values ----

void clsDocumentoAdjunto::ObtenerValoresCalculados(Collection& p_Datos,
                                                   const std::string& p_strIdioma) {
    Operation op(m_familia.strTituloCalculados);
    // Adds the values that print needs beside the stored ones: the period's description in the
    // chosen language, worked out from its code, and the body, which comes from this object and
    // not from p_Datos.
    op.step([&] {
        clsgestorObjetos& catalogo = servicio(attached::VARGLOBAL().objGestorObjetos);
        Collection& objeto = *p_Datos.Item(m_familia.strObjeto).toCollection();
        std::string strPeriodo = objeto.Item(m_familia.strPeriodo).toString();
        catalogo.AsignarValor(m_familia.strObjeto, m_familia.strPeriodoDes,
                              PRINCIPAL::strDescripcionPeriodo(strPeriodo, p_strIdioma), objeto);
        catalogo.AsignarValor(m_familia.strObjeto, m_familia.strOrgano, strOrgano, objeto);
    });
}

}  // namespace attached
}  // namespace korva
