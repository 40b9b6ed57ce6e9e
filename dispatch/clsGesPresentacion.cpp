// The filing manager: creation, configuration, personal settings and closing.
#include "dispatch/clsGesPresentacion.h"

#include "common/KVX_BAS.h"
#include "common/KVX_FINI.h"
#include "common/clsGesMSG.h"
#include "common/presentacion/F_AVANCE.h"
#include "common/presentacion/clsManejadorControles.h"
#include "dispatch/F_CAMBIARFP.h"
#include "dispatch/F_IMPRESORA.h"
#include "dispatch/F_SELECCION.h"
#include "dispatch/clsArbolErrores.h"
#include "dispatch/clsCampoConsulta.h"
#include "dispatch/clsComboConsulta.h"
#include "platform/core/convert.h"
#include "platform/db/database.h"
#include "platform/text/text.h"
#include "platform/ui/control.h"
#include "platform/ui/operation.h"

namespace korva {
// Loads the manager's configuration from one database, opens the working database, and carries the
// user's sort order and filter values between the settings file and the field objects. Fields are
// created first, since the initial order, the remembered order and the remembered filter values
// refer to those same objects. The work is cut into steps, so a failed one still lets later ones
// close the database and restore the pointer. Closing writes the settings back before releasing
// the collections they come from, and only after a load that succeeded.
inline namespace dispatch {

namespace ui = platform::ui;
namespace text = platform::text;
using platform::Collection;
using platform::Operation;
using platform::silently;

// Each window and helper is created in its own guarded call, so a failure leaves that one pointer
// null and the rest still get built. strModelo has just its default value at this point;
// booCargarConfiguracion passes it to objArbolErrores again once the owner has set it.
clsGesPresentacion::clsGesPresentacion()
    : colCampos(Collection::make()),
      colCombos(Collection::make()),
      colDeclaraciones(Collection::make()),
      colOrden(Collection::make()) {
    silently([&] { strFicConfiguracion = presentacion::strFicheroINIPresentacion(); });
    silently([&] { frmImpresora = std::make_unique<F_IMPRESORA>(); });
    silently([&] { frmAvance = std::make_unique<presentacion::F_AVANCE>(); });
    silently([&] { frmAvisoCartaPago = std::make_unique<F_AVISOFORMAPAGO>(); });
    silently([&] { frmCambiarFP = std::make_unique<F_CAMBIARFP>(); });
    silently([&] { frmProgreso = std::make_unique<presentacion::frmProgreso>(); });
    silently([&] {
        objArbolErrores = std::make_unique<clsArbolErrores>();
        objArbolErrores->strModelo(strModelo);
    });
    silently([&] { objGestorMensajes = std::make_unique<clsGesMSG>(); });
}

// Defined here rather than in the header because the unique_ptr members need complete types to be
// destroyed.
clsGesPresentacion::~clsGesPresentacion() { Cerrar(); }

std::shared_ptr<clsCampoConsulta> clsGesPresentacion::campo(int32_t p_lngPosicion) const {
    return std::dynamic_pointer_cast<clsCampoConsulta>(colCampos->Item(p_lngPosicion).toObject());
}

namespace {
std::shared_ptr<clsCampoConsulta> campoDe(const platform::Variant& v) {
    return std::dynamic_pointer_cast<clsCampoConsulta>(v.toObject());
}
std::shared_ptr<clsComboConsulta> comboDe(const platform::Variant& v) {
    return std::dynamic_pointer_cast<clsComboConsulta>(v.toObject());
}
}  // namespace

// Returns true when no loader reported a failure and no step failed. booFallo carries the loaders'
// own false results and skips the loads that follow, whereas a step that breaks off with an error
// shows up in op.ok().
bool clsGesPresentacion::booCargarConfiguracion(const std::string& p_strBDL) {
    const std::string titulo = "Cargar Configuracion Gestor de Presentacion";
    Operation op(titulo);
    ui::setScreenMousePointer(ui::vbHourglass);
    bool booFallo = false;
    platform::db::DatabasePtr dtbConfiguracion;
    op.step([&] { dtbConfiguracion = platform::db::OpenDatabase(p_strBDL, false, true); });
    if (dtbConfiguracion) {
        op.step([&] {
            objGestorMensajes->strIdioma = strIdioma;
            objGestorMensajes->strTabla = strNombre + "_MENSAJES";
            objGestorMensajes->strCampoCas = "DES_CAS";
            objGestorMensajes->strCampoEus = "DES_EUS";
            if (!objGestorMensajes->booCargar(*dtbConfiguracion)) booFallo = true;
        });
        if (!booFallo) op.step([&] { booFallo = !booCargarCampos(*dtbConfiguracion); });
        if (!booFallo) op.step([&] { booFallo = !booCargarCombos(*dtbConfiguracion); });
        if (!booFallo) op.step([&] { objArbolErrores->strModelo(strModelo); });
        // The initial order goes first because the remembered one, when there is one, replaces it;
        // both look fields up in colCampos.
        if (!booFallo) {
            op.step([&] { CargarOrdenacionInicial(); });
            op.step([&] { CargarConfiguracionPersonal(); });
        }
        op.step([&] { dtbConfiguracion->Close(); });
    } else {
        booFallo = true;
    }
    // Opened also when the configuration failed, and before the combos' turn, because
    // CargarValores reads the working database.
    op.step([&] { dtbW = platform::db::OpenDatabase(strBD, booExclusivo, false); });
    for (auto& item : *colCombos) {
        op.step([&] {
            if (auto c = comboDe(item)) c->CargarValores();
        });
    }
    op.step([&] {
        m_strTramanetPregunta = objGestorMensajes->strMensaje("M_TRAMANET_PREGUNTA");
        m_strTramanetCheck = objGestorMensajes->strMensaje("M_TRAMANET_CHECK");
        m_strTramanetAviso = objGestorMensajes->strMensaje("M_TRAMANET_AVISO");
    });
    ui::setScreenMousePointer(ui::vbDefault);
    // Cerrar looks at this flag, so a partial load cannot overwrite the settings file with an
    // incomplete set of fields.
    m_booConfiguracionCargada = op.ok() && !booFallo;
    return m_booConfiguracionCargada;
}

// The table is named after strNombre: the default PRESENTACION gives PRESENTACION_CAMPOS. A row
// that cannot be loaded is left out and turns the result false, but the rows after it are still
// read.
bool clsGesPresentacion::booCargarCampos(platform::db::Database& p_Dtb) {
    Operation op("Cargar Campos");
    Collection filas;
    bool ok = true;
    op.step([&] {
        ok = KVX_BAS::booConsultaBaseDatos(p_Dtb, filas,
                                           "SELECT * FROM " + strNombre + "_CAMPOS ORDER BY ORDEN",
                                           0, "", false, false);
    });
    if (!ok) return false;
    for (auto& fila : filas) {
        op.step([&] {
            auto c = std::make_shared<clsCampoConsulta>();
            c->objGesPresentacion = this;
            if (c->booCargar(*fila.toCollection())) {
                // The name is also the key by which CargarConfiguracionPersonal finds the field.
                colCampos->Add(c, c->strNombre);
            } else {
                ok = false;
            }
        });
    }
    return ok && op.ok();
}

// Works as booCargarCampos does, on the _COMBOS table: one bad row makes the result false without
// stopping the others.
bool clsGesPresentacion::booCargarCombos(platform::db::Database& p_Dtb) {
    Operation op("Cargar Combos");
    Collection filas;
    bool ok = true;
    op.step([&] {
        ok = KVX_BAS::booConsultaBaseDatos(p_Dtb, filas,
                                           "SELECT * FROM " + strNombre + "_COMBOS ORDER BY ORDEN",
                                           0, "", false, false);
    });
    if (!ok) return false;
    for (auto& fila : filas) {
        op.step([&] {
            auto c = std::make_shared<clsComboConsulta>();
            c->objGesPresentacion = this;
            if (c->booCargar(*fila.toCollection())) {
                colCombos->Add(c, c->strNombre);
            } else {
                ok = false;
            }
        });
    }
    return ok && op.ok();
}

// Puts the fields in colOrden by rising intOrdenInicial, trying 1 up to the number of fields. With
// three fields holding 2, 0 and 1, the third comes first, then the first; the second matches no
// number and stays out of the sort. Gaps are skipped, and of two fields with the same number the
// first in colCampos is taken.
void clsGesPresentacion::CargarOrdenacionInicial() {
    Operation op("Cargar Ordenacion Inicial");
    op.step([&] { colOrden->Clear(); });
    const int32_t n = colCampos->Count();
    for (int32_t i = 1; i <= n; ++i) {
        op.step([&] {
            for (auto& item : *colCampos) {
                auto c = campoDe(item);
                if (c && c->intOrdenInicial == i) {
                    colOrden->Add(c, c->strNombre);
                    break;
                }
            }
        });
    }
}

namespace {
std::string seccionPrincipal(const std::string& nombre) {
    return "Gestion de Presentaciones - " + nombre;
}
// Reader and writer share these section names; for the default name the first field's section is
// "PRESENTACION - Campo 1". A changed wording would leave settings already saved unread.
std::string seccionCampo(const std::string& nombre, int32_t i) {
    return nombre + " - Campo " + std::to_string(i);
}
int32_t cuenta(const std::string& texto) { return platform::toLong(platform::Val(texto)); }
}  // namespace

void clsGesPresentacion::CargarConfiguracionPersonal() {
    Operation op("Cargar Configuracion Personal");
    op.step([&] {
        const std::string S = seccionPrincipal(strNombre);
        const std::string F = strFicConfiguracion;
        const int32_t n =
            cuenta(KVX_FINI::strLeerClaveINI(F, S, "Numero Campos Ordenacion", "0", 255));
        // A count of 0, which is also the default for a missing key, keeps the initial order;
        // otherwise the saved order replaces it whole.
        if (n > 0) {
            colOrden->Clear();
            for (int32_t i = 1; i <= n; ++i) {
                const std::string nombre = KVX_FINI::strLeerClaveINI(
                    F, S, "Campo Ordenacion " + std::to_string(i), "", 255);
                auto c = campoDe(colCampos->Item(nombre));
                colOrden->Add(c, c->strNombre);
            }
        }
        const int32_t m = cuenta(KVX_FINI::strLeerClaveINI(F, S, "Numero Campos", "0", 255));
        for (int32_t i = 1; i <= m; ++i) {
            const std::string sec = seccionCampo(strNombre, i);
            const std::string nombre = KVX_FINI::strLeerClaveINI(F, sec, "Nombre", "", 255);
            const std::string valor = KVX_FINI::strLeerClaveINI(F, sec, "Valor Seleccion", "", 255);
            campoDe(colCampos->Item(nombre))->strValorSeleccion = valor;
        }
    });
}

// Writes the keys that CargarConfiguracionPersonal reads, numbered from 1. Entries beyond the new
// count are not removed: going from three sort fields to one leaves "Campo Ordenacion 2" in the
// file, but the reader stops at the count.
void clsGesPresentacion::GuardarConfiguracionPersonal() {
    Operation op("Guardar Configuracion Personal");
    op.step([&] {
        const std::string S = seccionPrincipal(strNombre);
        const std::string F = strFicConfiguracion;
        KVX_FINI::EscribirClaveINI(F, S, "Numero Campos", std::to_string(colCampos->Count()));
        int32_t i = 0;
        for (auto& item : *colCampos) {
            auto c = campoDe(item);
            const std::string sec = seccionCampo(strNombre, ++i);
            KVX_FINI::EscribirClaveINI(F, sec, "Nombre", c->strNombre);
            KVX_FINI::EscribirClaveINI(F, sec, "Valor Seleccion", c->strValorSeleccion);
        }
        KVX_FINI::EscribirClaveINI(F, S, "Numero Campos Ordenacion",
                                   std::to_string(colOrden->Count()));
        i = 0;
        for (auto& item : *colOrden)
            KVX_FINI::EscribirClaveINI(F, S, "Campo Ordenacion " + std::to_string(++i),
                                       campoDe(item)->strNombre);
    });
}

// The flag is set before the work starts, so a second call, such as the destructor's, returns at
// once. Afterwards the collections are null, and methods that walk them can no longer be used.
void clsGesPresentacion::Cerrar() {
    if (m_booCerrado) return;
    m_booCerrado = true;
    // A configuration that did not load leaves the remembered settings as they were.
    if (colCampos && m_booConfiguracionCargada) silently([&] { GuardarConfiguracionPersonal(); });
    // The window is unloaded while the collections it can reach through objGesPresentacion still
    // exist. Its object belongs to booMostrarPantallaSeleccion, so here the pointer is merely
    // dropped.
    silently([&] {
        if (frmSeleccion) frmSeleccion->Unload();
    });
    frmSeleccion = nullptr;
    colCampos.reset();
    colCombos.reset();
    colDeclaraciones.reset();
    colOrden.reset();
    objPresentacion = nullptr;
    objGrabDatosBanco = nullptr;
    frmImpresora.reset();
    frmAvance.reset();
    frmAvisoCartaPago.reset();
    frmCambiarFP.reset();
    frmProgreso.reset();
    objGestorMensajes.reset();
    objArbolErrores.reset();
    silently([&] {
        if (dtbW) dtbW->Close();
    });
    dtbW.reset();
}

}  // namespace dispatch
}  // namespace korva
