// ClsPresentacion: the checks of a selection before a run, the error tree groups of the
// declarants that fail their check, and the payment form of the returns to pay.
#include <set>

#include "catalog/clsgestorObjetos.h"
#include "checks/clsListaErrores.h"
#include "desk/QM480_MAIN.h"
#include "desk/VarGlobal.h"
#include "desk/presentacion/ClsObjGrabarDatosBanco.h"
#include "desk/presentacion/ClsPresentacion.h"
#include "desk/presentacion/valores_objeto.h"
#include "dispatch/F_CAMBIARFP.h"
#include "dispatch/clsArbolErrores.h"
#include "dispatch/clsGesPresentacion.h"
#include "platform/core/convert.h"
#include "platform/core/currency.h"
#include "platform/text/text.h"
#include "platform/ui/control.h"
#include "platform/ui/operation.h"

namespace korva {
// Being inline, this namespace also lets korva code name its members without desk::, as the tests
// do with ClsPresentacion.
inline namespace desk {

namespace text = platform::text;
using platform::Collection;
using platform::Currency;
using platform::Operation;
using platform::Variant;
namespace ui = platform::ui;

namespace {

// An amount of a selection row, which holds it in its database form ("." decimals), to the
// cent.
Currency importeFila(const std::string& p_strValor) {
    // The rounding decides what counts as an amount: "0.004" becomes 0.00 and passes for no
    // surcharge, while "12.50" stays 12.50.
    return platform::roundHalfAway(Currency::fromDouble(platform::Val(p_strValor)), 2);
}

}  // namespace

// The flag is set here and not cleared, so a caller can run several checks on one flag and still
// collect a message for each failure. The text is looked up in the language of strIdioma.
void ClsPresentacion::AgregarMensaje(Collection& p_colErrores, int32_t p_lngNumero,
                                     bool& p_booFallo) {
    p_colErrores.Add(Variant(QM480_MAIN::ObtenerMensaje("VAL", p_lngNumero, strIdioma).toString()));
    p_booFallo = true;
}

// p_colDatos has two shapes. With p_booPantalla it is the set of one return, keyed by object name
// ("DEC110"); without it, it is a list of rows numbered from 1. The checks don't stop at the first
// failure, so p_colErrores can receive several messages, in the order of the steps.
bool ClsPresentacion::booValidarSeleccion(Collection& p_colDatos, std::string& p_strTipo,
                                          Collection& p_colErrores, bool p_booPantalla) {
    bool fallo = false;
    Operation op("Validar Seleccion");
    const bool internet = p_strTipo == "I";
    if (p_booPantalla) {
        // A run of another type than "I" passes here before DEC110 is read.
        if (!internet) return true;
        op.step([&] {
            auto dec = p_colDatos.Item("DEC110").toCollection();
            // A surcharge other than zero fails, a negative one included.
            if (presentacion::valorObjeto("DEC110", "RECARGO", *dec).toCurrency() != Currency())
                AgregarMensaje(p_colErrores, 14, fallo);
        });
        op.step([&] {
            auto dec = p_colDatos.Item("DEC110").toCollection();
            // The comparison is exact, so "s" passes. Both fields share one message: "S" in both
            // still adds 18 once.
            if (presentacion::valorObjeto("DEC110", "APLAZAMIENTO", *dec).toString() == "S" ||
                presentacion::valorObjeto("DEC110", "DEUDA", *dec).toString() == "S")
                AgregarMensaje(p_colErrores, 18, fallo);
        });
        return op.ok() && !fallo;
    }
    // These steps need a list of rows, and apply to filing runs alone; a print run may mix years,
    // models and repeated declarants.
    if (internet) {
        op.step([&] {
            clsGesPresentacion comprobacion;
            // Message 13 is added once for each field that fails. Rows that differ in year and
            // model but share the period give it twice.
            for (const char* campo : {"EJERCICIO", "PERIODO", "MODELO"})
                if (!comprobacion.booComprobarCampoComun(campo, p_colDatos))
                    AgregarMensaje(p_colErrores, 13, fallo);
        });
        // A declarant may file only once in one filing file, wherever its rows stand.
        op.step([&] {
            if (p_colDatos.Count() <= 1) return;
            std::set<std::string> vistos;
            for (int32_t i = 1; i <= p_colDatos.Count(); ++i) {
                // Trimming makes " A " and "A" the same declarant.
                const std::string nif =
                    text::Trim(p_colDatos.Item(i).toCollection()->Item("NIF").toString());
                // insert reports false when the value is already in the set, which finds repeats
                // that aren't neighbours without sorting the rows.
                if (!vistos.insert(nif).second) {
                    AgregarMensaje(p_colErrores, 16, fallo);
                    // This leaves the step, not the method: one message covers the whole selection
                    // however many declarants repeat, and the later checks still run.
                    return;
                }
            }
        });
    }
    // An empty selection fails in both run types, so this step stays outside the filing block.
    op.step([&] {
        if (p_colDatos.Count() < 1) AgregarMensaje(p_colErrores, 10, fallo);
    });
    if (internet) {
        op.step([&] {
            // The limit is inclusive: 100 rows pass and 101 fail.
            if (p_colDatos.Count() > 100) AgregarMensaje(p_colErrores, 11, fallo);
        });
        op.step([&] {
            // The surcharge is checked for a selection of exactly one row. Rows of a larger
            // selection can carry one, and need no RECARGO entry at all.
            if (p_colDatos.Count() != 1) return;
            const std::string recargo =
                p_colDatos.Item(1).toCollection()->Item("RECARGO").toString();
            if (importeFila(recargo) != Currency()) AgregarMensaje(p_colErrores, 14, fallo);
        });
    }
    // The result also depends on op.ok(), so it can be false with no message in p_colErrores.
    return op.ok() && !fallo;
}

// p_lngGrupo identifies the declarant's group in the tree, so a caller should pass a different
// number for each declarant: 2 gives the key "K_2", 5 gives "K_5".
void ClsPresentacion::MostrarMensajesError(clsGesPresentacion& p_Presentacion,
                                           clsListaErrores& p_objListaErrores,
                                           const std::string& p_strNif,
                                           const std::string& p_strNombre, int32_t p_lngGrupo) {
    Operation op("Mostrar mensajes Error");
    const std::string clave = "K_" + std::to_string(p_lngGrupo);
    op.step([&] {
        p_Presentacion.objArbolErrores->AgregarGrupo(p_strNif + " " + p_strNombre, clave, "", true,
                                                     "INFORMATIVO");
    });
    // The rows go under the key of the group added just before, so the two steps must keep this
    // order. When no collection is obtained, the group stays without rows from here.
    op.step([&] {
        Collection filas;
        if (QM480_MAIN::booObtenerColeccion(p_objListaErrores, strIdioma, filas))
            p_Presentacion.objArbolErrores->AgregarColeccionErrores(clave, filas);
    });
}

// --- payment form ---

void ClsPresentacion::CalcularFormaPago(int32_t& p_lngDomiciliadas, int32_t& p_lngCartaPago,
                                        Collection& p_colDatos) {
    // Both counters are reset before the loop, so values left by the caller don't leak into the
    // totals.
    p_lngDomiciliadas = 0;
    p_lngCartaPago = 0;
    Operation op("Calculo Forma Pago");
    op.step([&] {
        for (int32_t i = 1; i <= p_colDatos.Count(); ++i) {
            auto fila = p_colDatos.Item(i).toCollection();
            // Rows with a zero or negative debt count in neither total, even if they have a bank
            // entity.
            if (platform::Val(fila->Item("DEUDA_TRIB").toString()) <= 0) continue;
            // Here the text decides, not its number: "0049" or "0000" counts as direct debit and a
            // blank entity as payment letter.
            if (!text::Trim(fila->Item("ENTIDAD").toString()).empty())
                ++p_lngDomiciliadas;
            else
                ++p_lngCartaPago;
        }
    });
}

// With nothing to pay, the method returns before touching p_booCancelado and p_booModificado, so
// the caller must initialise both.
void ClsPresentacion::AvisoInternetDatosBancarios(clsGesPresentacion& p_Presentacion,
                                                  Collection& p_colPresentacion,
                                                  bool& p_booCancelado, bool& p_booModificado,
                                                  platform::ui::Form* p_Formulario) {
    Operation op("Aviso Internet-Datos Bancarios");
    op.step([&] {
        auto& go = *globals().objGestorObjetos;
        auto dec = p_colPresentacion.Item("DEC110").toCollection();
        if (presentacion::valorObjeto("DEC110", "DEUDA_TRIB", *dec).toCurrency() <= Currency())
            return;
        auto declarante = p_colPresentacion.Item("DECLARANTE").toCollection();
        auto v = [&](const char* p) {
            return presentacion::valorObjeto("DECLARANTE", p, *declarante).toString();
        };
        const std::string entidad = v("ENTIDAD"), sucursal = v("SUCURSAL"), dc = v("DC"),
                          cuenta = v("CUENTA"), nif = v("NIF");
        F_AVISOFORMAPAGO& aviso = *p_Presentacion.frmAvisoCartaPago;
        // This object owns the saver and p_Presentacion gets a plain pointer to it. The pointer
        // holds until the next call that replaces the saver, here or in booModificarFormaPago, or
        // until this object is destroyed.
        m_objGrabarDatosBanco = std::make_unique<ClsObjGrabarDatosBanco>();
        p_Presentacion.objGrabDatosBanco = m_objGrabarDatosBanco.get();
        aviso.strEntidad = entidad;
        aviso.strSucursal = sucursal;
        aviso.strDC = dc;
        aviso.strCuenta = cuenta;
        aviso.strNif = nif;
        // Blank or zero parts add up to 0 and mean no direct debit; an entity of "2095" alone is
        // enough to make it true.
        aviso.booDomiciliacion = platform::Val(entidad) + platform::Val(sucursal) +
                                     platform::Val(dc) + platform::Val(cuenta) !=
                                 0;
        aviso.objGesPresentacion = &p_Presentacion;
        p_Presentacion.MostrarFormularioAvisoCartaPago(p_Formulario);
        ui::DoEvents();
        // The answers are read back from the form's fields, so this must come after the form has
        // been shown and closed.
        p_booModificado = aviso.booModificado;
        p_booCancelado = !aviso.booAceptar;
        // The declarant in memory takes the new account only if the user both changed and accepted
        // it; after a cancel it keeps the old one.
        if (!p_booCancelado && p_booModificado) {
            go.AsignarValor("DECLARANTE", "ENTIDAD", Variant(aviso.strEntidad), *declarante);
            go.AsignarValor("DECLARANTE", "SUCURSAL", Variant(aviso.strSucursal), *declarante);
            go.AsignarValor("DECLARANTE", "DC", Variant(aviso.strDC), *declarante);
            go.AsignarValor("DECLARANTE", "CUENTA", Variant(aviso.strCuenta), *declarante);
        }
    });
}

// These are the two fields that booValidarSeleccion reads for message 18 in its screen mode. Both
// parameters are strings, so swapping debt and deferral in a call would still compile.
void ClsPresentacion::AsignarValorAplazamientoDeuda(Collection& p_colPresentacion,
                                                    const std::string& p_strDeuda,
                                                    const std::string& p_strAplazamiento) {
    Operation op("Asignar Valor Aplazamiento Deuda");
    op.step([&] {
        auto dec = p_colPresentacion.Item("DEC110").toCollection();
        globals().objGestorObjetos->AsignarValor("DEC110", "APLAZAMIENTO",
                                                 Variant(p_strAplazamiento), *dec);
        globals().objGestorObjetos->AsignarValor("DEC110", "DEUDA", Variant(p_strDeuda), *dec);
    });
}

// p_colDatos is a single row here, not a list of rows. It is only read: a new account is not
// copied back into it by this method.
bool ClsPresentacion::booModificarFormaPago(clsGesPresentacion& p_Presentacion,
                                            Collection& p_colDatos) {
    Operation op("Modificar Forma  Pago");
    bool fallo = false;
    op.step([&] {
        // Find lets a row lack a column, which then reads as empty text. A missing DEUDA_TRIB
        // therefore counts as no debt.
        auto texto = [&](const char* c) {
            const Variant* v = p_colDatos.Find(c);
            return v ? v->toString() : std::string();
        };
        if (importeFila(texto("DEUDA_TRIB")) > Currency()) {
            F_CAMBIARFP& dialogo = *p_Presentacion.frmCambiarFP;
            // The entity is judged by its number, so "0000" opens the dialog as payment letter,
            // unlike the count in CalcularFormaPago.
            dialogo.booDomiciliacion = platform::Val(texto("ENTIDAD")) != 0;
            dialogo.strCuenta = texto("CUENTA");
            dialogo.strEntidad = texto("ENTIDAD");
            dialogo.strDC = texto("DC");
            dialogo.strSucursal = texto("SUCURSAL");
            dialogo.strNif = texto("NIF");
            m_objGrabarDatosBanco = std::make_unique<ClsObjGrabarDatosBanco>();
            p_Presentacion.objGrabDatosBanco = m_objGrabarDatosBanco.get();
            dialogo.objGesPresentacion = &p_Presentacion;
            p_Presentacion.MostrarFormularioCambiarFP();
            // Cancelling makes the result false; having nothing to pay shows a message but still
            // returns true.
            if (!dialogo.booAceptar) fallo = true;
        } else {
            p_Presentacion.MostrarMensajeSinOpcionCambioFP("M_MENSAJE3");
        }
    });
    return op.ok() && !fallo;
}

}  // namespace desk
}  // namespace korva
