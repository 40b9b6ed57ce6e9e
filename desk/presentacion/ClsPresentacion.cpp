// ClsPresentacion: one print or filing run, from the print options through the exchange files
// and the print program to the recorded returns and the kept copies, and the default name of
// the filing file.
#include "desk/presentacion/ClsPresentacion.h"

#include <memory>

#include "base/clsFicheroTemporal.h"
#include "catalog/clsgestorObjetos.h"
#include "checks/clsGesVal110.h"
#include "checks/clsGestorErrores.h"
#include "checks/clsListaErrores.h"
#include "common/KVX_FIC.h"
#include "common/clsGesMSG.h"
#include "common/presentacion/F_AVANCE.h"
#include "desk/QM480_MAIN.h"
#include "desk/VarGlobal.h"
#include "desk/declarants/clsDeclaracion.h"
#include "desk/declarants/clsDeclarante.h"
#include "desk/presentacion/ClsObjGrabarDatosBanco.h"
#include "desk/presentacion/valores_objeto.h"
#include "dispatch/F_IMPRESORA.h"
#include "dispatch/F_SELECCION.h"
#include "dispatch/clsArbolErrores.h"
#include "dispatch/clsGesPresentacion.h"
#include "intake/clsGestorMarImpQM.h"
#include "platform/core/convert.h"
#include "platform/core/currency.h"
#include "platform/core/date.h"
#include "platform/fs/folders.h"
#include "platform/fs/process.h"
#include "platform/text/text.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "printdesk/FuncionesBasicas.h"
#include "store/clsInterfazAlmacDAO36.h"

namespace korva {
inline namespace desk {

namespace text = platform::text;
namespace ui = platform::ui;
using platform::Collection;
using platform::CollectionPtr;
using platform::Currency;
using platform::Operation;
using platform::Variant;

namespace {

constexpr const char* kTitulo = "Realizar Presentación";

int32_t entero(const Variant& v) { return platform::toLong(platform::Val(v.toString())); }

std::string texto(Collection& fila, const char* clave) {
    const Variant* v = fila.Find(clave);
    return v ? v->toString() : std::string();
}

}  // namespace

ClsPresentacion::ClsPresentacion() = default;
ClsPresentacion::~ClsPresentacion() = default;

std::string ClsPresentacion::strObtenerNombreFicheroInternet(int32_t p_lngEjercicio,
                                                             const std::string& p_strPeriodo,
                                                             int32_t p_lngNumDeclaraciones,
                                                             std::string& p_strNif,
                                                             const std::string& p_strModelo) {
    std::string r;
    Operation op("Nombre de Fichero Internet");
    op.step([&] {
        const std::string periodo = text::Trim(p_strPeriodo);
        const int32_t n = text::Len(periodo);
        if (n < 1) return;
        const std::string periodicidad = text::Right(periodo, 1);
        const std::string numero = text::Left(periodo, n - 1);
        if (text::Len(numero) > 2) return;
        for (char c : numero)
            if (c < '0' || c > '9') return;
        const int16_t intNumero = static_cast<int16_t>(numero.empty() ? 0 : std::stoi(numero));
        if (p_lngEjercicio < 0) return;
        p_strNif = text::Trim(p_strNif);
        const std::string modelo = text::Trim(p_strModelo);
        if (modelo.empty()) return;
        clsGesPresentacion gestor;
        r = gestor.strNombreFicheroInternet(
            static_cast<int16_t>(p_lngEjercicio), periodicidad, intNumero, p_lngNumDeclaraciones,
            p_strNif, modelo, KVX_FIC::strComponerRuta(strCarpetaCopias(), "Tramanet"));
    });
    return op.ok() ? r : std::string();
}

namespace {

// The values of one run; they live for one call of booRealizarPresentacion.
struct Ejecucion {
    Ejecucion(ClsPresentacion& p_objPresentacion, Collection& p_colDatos,
              const std::string& p_strTipo, bool& p_booRefresh, clsGesPresentacion* p_Gestor)
        : self(p_objPresentacion),
          datos(p_colDatos),
          tipo(p_strTipo),
          refresh(p_booRefresh),
          internet(p_strTipo == "I"),
          gestor(p_Gestor),
          booPropio(p_Gestor == nullptr) {}

    // Runs a step; a failure, now or earlier, sets the stop flag.
    template <class F>
    void paso(F&& f) {
        op.step(std::forward<F>(f));
        if (!op.ok()) parar = true;
    }

    ClsPresentacion& self;
    Collection& datos;
    const std::string& tipo;
    bool& refresh;
    const bool internet;
    VarGlobal& g = globals();
    Operation op{kTitulo};
    bool parar = false;
    // The print program's run stopped part-way on the printer's queue, which took its first
    // returns (the print program said so to the user).
    bool parcial = false;
    bool erroresDeclarante = false;
    CollectionPtr otros = Collection::make();

    // The filing manager: the caller's, or one of the run's own.
    clsGesPresentacion* gestor;
    const bool booPropio;
    std::unique_ptr<clsGesPresentacion> propio;

    // The four exchange files.
    std::string ficDatos, ficParametros, ficErrores, ficMarcas;

    // The values of the selection.
    std::string modelo, periodo, nif, nombre;
    int32_t ejercicio = 0;
    int32_t numero = 0;
    bool deuda = false;
    int32_t domiciliadas = 0, cartaPago = 0;

    // The print options, and the parts of the date of a print run.
    std::string PREV = " ", DEU = "N", APL = "N", LOC, FEC, IMP, FIN;
    int32_t INT = 0, ADM = 0;
    std::string dia, mes, anyo;
};

// A filing manager of the run's own, set up for the program's databases and settings file.
void CrearGestorPropio(Ejecucion& e) {
    e.op.step([&] {
        e.propio = std::make_unique<clsGesPresentacion>();
        e.propio->strIdioma = e.self.strIdioma;
        e.propio->strBD = KVX_FIC::strComponerRuta(e.g.strCarpetaTrabajo, "QM480W08.MDB");
        e.propio->strCaption = "";
        e.propio->strConsulta = "LST03";
        if (!e.g.strFicheroINI.empty()) e.propio->strFicConfiguracion = e.g.strFicheroINI;
        e.propio->booExclusivo = false;
        e.propio->booCargarConfiguracion(
            KVX_FIC::strComponerRuta(platform::fs::programFolder(), "QM480R08.MDB"));
    });
    e.gestor = e.propio.get();
}

// The data, parameter, errors and marks files, in the private temporary folder.
void CrearFicherosIntercambio(Ejecucion& e) {
    e.paso([&] {
        clsFicheroTemporal temporal;
        for (std::string* fichero : {&e.ficDatos, &e.ficParametros, &e.ficErrores, &e.ficMarcas})
            *fichero = temporal.strCrear("", std::string("KVO"), int16_t{0});
        if (e.ficDatos.empty() || e.ficParametros.empty() || e.ficErrores.empty() ||
            e.ficMarcas.empty())
            throw platform::RuntimeError(75, "No se pudieron crear los ficheros temporales.");
    });
}

// The model, period, year, tax id, name, debt flag and number of returns of the selection.
void LeerValoresSeleccion(Ejecucion& e) {
    e.paso([&] {
        Collection& datos = e.datos;
        if (!e.booPropio) {
            if (datos.Count() >= 1) {
                auto primera = datos.Item(1).toCollection();
                e.modelo = texto(*primera, "MODELO");
                e.periodo = texto(*primera, "PERIODO");
                e.ejercicio = entero(texto(*primera, "EJERCICIO"));
            }
            if (datos.Count() == 1) {
                auto unica = datos.Item(1).toCollection();
                e.nif = texto(*unica, "NIF");
                e.deuda = platform::Val(texto(*unica, "DEUDA_TRIB")) > 0;
            }
            e.numero = datos.Count();
            e.self.CalcularFormaPago(e.domiciliadas, e.cartaPago, datos);
        } else {
            auto dec = datos.Item("DEC110").toCollection();
            auto declarante = datos.Item("DECLARANTE").toCollection();
            e.modelo = presentacion::valorObjeto("DEC110", "MODELO", *dec).toString();
            e.nif = presentacion::valorObjeto("DECLARANTE", "NIF", *declarante).toString();
            e.periodo = presentacion::valorObjeto("DEC110", "PERIODO", *dec).toString();
            e.ejercicio = presentacion::valorObjeto("DEC110", "EJERCICIO", *dec).toLong();
            e.nombre = presentacion::valorObjeto("DECLARANTE", "NOMBRE", *declarante).toString();
            e.deuda =
                presentacion::valorObjeto("DEC110", "DEUDA_TRIB", *dec).toCurrency() > Currency();
            e.numero = 1;
        }
    });
}

// The print-options dialog; a cancel stops the run without a message.
void PedirOpcionesImpresion(Ejecucion& e) {
    e.paso([&] {
        F_IMPRESORA& dlg = *e.gestor->frmImpresora;
        dlg.strIdioma = e.self.strIdioma;
        dlg.booImpresion = e.tipo == "P";
        dlg.booHabilDeudaAplaza = e.deuda;
        dlg.booHabilPrevisualizacion = !e.internet && (e.datos.Count() <= 1 || e.booPropio);
        std::string nifNombre = e.nif;
        dlg.strValorParametro("FIN", e.self.strObtenerNombreFicheroInternet(
                                         e.ejercicio, e.periodo, e.numero, nifNombre, e.modelo));
        e.gestor->MostrarFormularioImpresion();
        if (!dlg.booAceptarPulsado) {
            e.parar = true;
            return;
        }
        e.PREV = dlg.strValorParametro("PREV");
        if (dlg.booImpresion) {
            e.DEU = dlg.strValorParametro("DEU");
            e.APL = dlg.strValorParametro("APL");
            e.LOC = dlg.strValorParametro("LOC");
            e.FEC = dlg.strValorParametro("FEC");
            e.IMP = dlg.strValorParametro("IMP");
            e.INT = entero(dlg.strValorParametro("INT"));
            e.ADM = entero(dlg.strValorParametro("ADM"));
            const platform::Date fecha = Variant(e.FEC).toDate();
            e.dia = std::to_string(fecha.day());
            e.anyo = std::to_string(fecha.year());
            auto meses = e.g.colListas->Item("MESES").toCollection();
            auto entrada = meses->Item(fecha.month()).toCollection();
            e.mes = entrada->Item(e.self.strIdioma == "C" ? "DES_CAS" : "DES_EUS").toString();
        } else {
            e.FIN = dlg.strValorParametro("FIN");
            e.IMP = dlg.strValorParametro("IMP");
        }
    });
}

// The run's OTROS object, with the place and date of a print run.
void CrearOtros(Ejecucion& e) {
    e.paso([&] {
        auto& go = *e.g.objGestorObjetos;
        if (!go.booCrearObjeto("OTROS", *e.otros)) throw platform::RuntimeError(5, "OTROS");
        if (e.tipo == "P") {
            go.AsignarValor("OTROS", "LOCALIDAD", Variant(e.LOC), *e.otros);
            go.AsignarValor("OTROS", "DIA", Variant(e.dia), *e.otros);
            go.AsignarValor("OTROS", "MES", Variant(e.mes), *e.otros);
            go.AsignarValor("OTROS", "ANYO", Variant(e.anyo), *e.otros);
        }
    });
}

// The error tree starts empty; a failure here stops the run at its next step.
void IniciarArbolErrores(Ejecucion& e) {
    e.op.step([&] {
        e.gestor->objArbolErrores->Inicializar();
        e.gestor->objArbolErrores->strModelo(e.modelo);
    });
}

// The declarant check of one return; a failing one gets its own group in the error tree.
void ComprobarDeclarante(Ejecucion& e, Collection& presentacion, const std::string& strNif,
                         const std::string& strNombre, int32_t k) {
    e.paso([&] {
        auto lista = e.g.objGestorErrores->objCrearListaErrores();
        e.g.objGestorValidaciones->strIdioma = e.self.strIdioma;
        auto declarante = presentacion.Item("DECLARANTE").toCollection();
        if (!e.g.objGestorValidaciones->booValidarDeclarante(*declarante, *lista)) {
            e.erroresDeclarante = true;
            e.self.MostrarMensajesError(*e.gestor, *lista, strNif, strNombre, k);
        }
    });
}

// The payment notices of a filing run: the bank-data notice of a single return, or the
// count of direct debits and payment letters before the first of several.
void AvisarFormaPago(Ejecucion& e, Collection& presentacion, int32_t k, ui::Form& progreso) {
    bool cancelado = false;
    e.op.step([&] {
        if (e.datos.Count() == 1)
            e.self.AvisoInternetDatosBancarios(*e.gestor, presentacion, cancelado, e.refresh,
                                               &progreso);
        else if (k == 1 && e.domiciliadas + e.cartaPago > 0)
            e.gestor->MostrarMensajeDomiciliacionCartaPago(e.domiciliadas, e.cartaPago, cancelado,
                                                           &progreso);
    });
    if (cancelado || !e.op.ok()) e.parar = true;
}

// Row k of the selection: its declarant (loaded also once the run has stopped, for the
// progress line) and its return, checked and written to the data file.
void ProcesarFila(Ejecucion& e, int32_t k, presentacion::frmProgreso& progreso) {
    auto fila = e.datos.Item(k).toCollection();
    const std::string filaNif = texto(*fila, "NIF");
    const int32_t filaEjercicio = entero(texto(*fila, "EJERCICIO"));
    const std::string filaPeriodo = texto(*fila, "PERIODO");
    const std::string filaNombre = texto(*fila, "NOMBRE");
    const int32_t filaContador = entero(texto(*fila, "CONTADOR"));
    auto declarante = Collection::make();
    auto declaracion = Collection::make();
    auto presentacion = Collection::make();
    e.paso([&] {
        clsDeclarante objDeclarante;
        if (!objDeclarante.booBAS_MEM(*declarante, filaNif)) e.parar = true;
    });
    if (!e.parar) {
        e.paso([&] {
            clsDeclaracion objDeclaracion;
            if (!objDeclaracion.booBAS_MEM(*declaracion, *declarante, filaEjercicio, filaPeriodo,
                                           filaContador))
                e.parar = true;
        });
    }
    if (!e.parar) {
        e.paso([&] {
            e.g.objGestorObjetos->AsignarValor("DEC110", "IDIOMA", Variant(e.self.strIdioma),
                                               *declaracion);
            presentacion->Add(Variant(declarante), "DECLARANTE");
            presentacion->Add(Variant(declaracion), "DEC110");
            presentacion->Add(Variant(e.otros), "OTROS");
        });
    }
    if (!e.parar) e.self.AsignarValorAplazamientoDeuda(*presentacion, e.DEU, e.APL);
    if (!e.parar) ComprobarDeclarante(e, *presentacion, filaNif, filaNombre, k);
    if (!e.parar && !e.erroresDeclarante && e.internet)
        AvisarFormaPago(e, *presentacion, k, progreso);
    if (!e.parar && !e.erroresDeclarante && !e.self.booCrearFichero(*presentacion, e.ficDatos))
        e.parar = true;
    platform::silently([&] {
        progreso.Avanzar(presentacion::valorObjeto("DECLARANTE", "NOMBRE", *declarante).toString());
        ui::DoEvents();
    });
}

// The one return of a return's window, from the caller's objects.
void ProcesarDeclaracionPropia(Ejecucion& e, presentacion::frmProgreso& progreso) {
    auto presentacion = Collection::make();
    e.paso([&] {
        auto dec = e.datos.Item("DEC110").toCollection();
        e.g.objGestorObjetos->AsignarValor("DEC110", "IDIOMA", Variant(e.self.strIdioma), *dec);
    });
    if (!e.parar) e.self.AsignarValorAplazamientoDeuda(e.datos, e.DEU, e.APL);
    if (!e.parar) {
        e.paso([&] {
            presentacion->Add(e.datos.Item("DECLARANTE"), "DECLARANTE");
            presentacion->Add(e.datos.Item("DEC110"), "DEC110");
            presentacion->Add(Variant(e.otros), "OTROS");
        });
    }
    if (!e.parar) ComprobarDeclarante(e, *presentacion, e.nif, e.nombre, 1);
    if (!e.parar && !e.erroresDeclarante && e.internet) {
        bool cancelado = false;
        e.self.AvisoInternetDatosBancarios(*e.gestor, *presentacion, cancelado, e.refresh,
                                           &progreso);
        if (cancelado) e.parar = true;
    }
    if (!e.parar && !e.erroresDeclarante && !e.self.booCrearFichero(*presentacion, e.ficDatos))
        e.parar = true;
}

// The returns, under the progress window: every row of the selection, or the one return.
void ProcesarDeclaraciones(Ejecucion& e) {
    auto& progreso = *e.gestor->frmProgreso;
    e.op.step([&] {
        progreso.lngIncremento = 1;
        progreso.lngTotal(e.datos.Count());
        e.gestor->MostrarFormularioProgreso();
    });
    if (!e.booPropio) {
        for (int32_t k = 1; k <= e.datos.Count(); ++k) ProcesarFila(e, k, progreso);
    } else {
        ProcesarDeclaracionPropia(e, progreso);
    }
    platform::silently([&] {
        progreso.Descargar();
        ui::DoEvents();
    });
}

// Declarants that failed their check: the error tree, and the run stops.
void MostrarErroresDeclarante(Ejecucion& e) {
    if (!e.erroresDeclarante) return;
    e.parar = true;
    platform::silently(
        [&] { e.gestor->objArbolErrores->MostrarVentana(*e.gestor->objGestorMensajes, true); });
}

// The parameter file, then its marks section and the marks file.
void EscribirParametrosYMarcas(Ejecucion& e) {
    ClsPresentacion::ParametrosEjecucion p;
    p.strFicheroDatos = e.ficDatos;
    p.strFicheroErrores = e.ficErrores;
    p.strFicheroInternet = e.internet ? e.FIN : std::string();
    p.lngCopiasInteresado = e.internet ? 0 : e.INT;
    p.lngCopiasAdministracion = e.internet ? 0 : e.ADM;
    p.strImpresora = e.IMP;
    p.strPrevisualizar = e.PREV;
    e.self.EscribirFicheroParametros(e.ficParametros, p);
    platform::silently([&] {
        clsGestorMarImpQM objMarcas;
        objMarcas.booGenerarFicheroMarcas(*e.g.objBDEscritura->Dtb, e.ficMarcas, e.ficParametros);
    });
}

// The print program, with the parameter file as its only argument; the wait has no time
// limit. Its windows belong to the window that starts the run, whose id it finds in its
// environment. A run that the user ended there (a preview closed without printing, the
// progress window cancelled) stops without a word: the print program did not fail.
void EjecutarProgramaImpresion(Ejecucion& e) {
    int32_t codigo = 0;
    bool terminado = false;
    const std::string programa = ClsPresentacion::strProgramaImpresion();
    // The selection window, while the run comes from it; else the window the user is in.
    std::string propietaria;
    if (e.gestor->frmSeleccion) propietaria = ui::windowIdOf(*e.gestor->frmSeleccion);
    if (propietaria.empty()) propietaria = ui::ownerWindowId();
    platform::fs::setChildEnvironment("KORVA_VENTANA_PROPIETARIA", propietaria);
    e.op.step([&] {
        terminado = e.gestor->booLlamarModuloImpresion(programa, {e.ficParametros}, &codigo);
    });
    platform::fs::setChildEnvironment("KORVA_VENTANA_PROPIETARIA", "");
    if (terminado) return;
    if (e.op.ok() && codigo == printdesk::Principal::kParcial && !e.internet) {
        e.parcial = true;
        return;
    }
    e.parar = true;
    if (e.op.ok() && codigo != 0 && codigo != printdesk::Principal::kNoRealizado)
        ui::MsgBox(QM480_MAIN::ObtenerMensaje("IMP", 2, e.self.strIdioma).toString() + " (" +
                       std::to_string(codigo) + ")",
                   ui::vbInformation, kTitulo);
}

// The keys of the returns to record: the rows of the selection, or the one return's.
void ReunirClaves(Ejecucion& e, Collection& claves) {
    if (!e.booPropio) {
        for (int32_t i = 1; i <= e.datos.Count(); ++i) claves.Add(e.datos.Item(i));
        return;
    }
    auto dec = e.datos.Item("DEC110").toCollection();
    auto declarante = e.datos.Item("DECLARANTE").toCollection();
    auto clave = Collection::make();
    clave->Add(presentacion::valorObjeto("DECLARANTE", "NIF", *declarante), "NIF");
    clave->Add(presentacion::valorObjeto("DEC110", "PERIODO", *dec), "PERIODO");
    clave->Add(presentacion::valorObjeto("DEC110", "EJERCICIO", *dec), "EJERCICIO");
    clave->Add(presentacion::valorObjeto("DEC110", "CONTADOR", *dec), "CONTADOR");
    claves.Add(Variant(clave));
}

// The outcome: only a run whose errors file was read whole without a grave record records
// its returns; a run of the run's own manager then offers the online-service prompt. A run
// that the printer's queue stopped part-way records the returns that reached the queue, the
// selection's first ones, so that printing the others again does not print those twice; it
// has not gone through.
void RegistrarResultado(Ejecucion& e) {
    bool leido = false;
    if (e.self.booHayErrorGrave(e.ficErrores, &leido)) {
        e.parar = true;
        if (leido)
            platform::silently([&] { e.gestor->booMostrarFichero(e.ficErrores); });
        else
            ui::MsgBox(QM480_MAIN::ObtenerMensaje("IMP", 3, e.self.strIdioma).toString(),
                       ui::vbInformation, kTitulo);
        return;
    }
    int32_t enCola = -1;  // every return
    if (e.parcial) {
        e.parar = true;
        enCola = e.self.lngDeclaracionesEnCola(e.ficErrores);
        if (enCola < 0) {
            ui::MsgBox(QM480_MAIN::ObtenerMensaje("IMP", 3, e.self.strIdioma).toString(),
                       ui::vbInformation, kTitulo);
            return;
        }
    }
    e.refresh = true;
    Collection claves;
    e.op.step([&] { ReunirClaves(e, claves); });
    if (enCola >= 0)
        while (claves.Count() > enCola) claves.Remove(claves.Count());
    if (!e.op.ok() || !e.self.booRegistrarDeclaraciones(claves, e.tipo)) {
        e.parar = true;
        ui::MsgBox(QM480_MAIN::ObtenerMensaje("IMP", 4, e.self.strIdioma).toString(),
                   ui::vbInformation, kTitulo);
    } else if (e.booPropio && e.internet) {
        platform::silently(
            [&] { e.self.booTramanetMostrado = e.gestor->booMostrarConexionTramanet(); });
    }
}

// The kept copies of the run, whatever happened.
void GuardarCopias(Ejecucion& e) {
    const std::string carpeta = ClsPresentacion::strCarpetaCopias();
    const std::pair<const std::string*, const char*> copias[] = {{&e.ficDatos, "KVODAT.TXT"},
                                                                 {&e.ficErrores, "KVOERR.TXT"},
                                                                 {&e.ficParametros, "KVOPAR.TXT"},
                                                                 {&e.ficMarcas, "KVOMAR.TXT"}};
    for (const auto& [origen, nombreCopia] : copias)
        if (!origen->empty())
            ClsPresentacion::MoverFichero(*origen, KVX_FIC::strComponerRuta(carpeta, nombreCopia));
}

// The end: the caller's manager shows its selection window again; the run's own is closed.
void Terminar(Ejecucion& e) {
    e.otros.reset();
    if (!e.booPropio) {
        platform::silently([&] { e.gestor->booActivarFormularioSeleccion(); });
    } else {
        platform::silently([&] { e.gestor->Cerrar(); });
        e.propio.reset();
    }
}

}  // namespace

bool ClsPresentacion::booRealizarPresentacion(Collection& p_colDatos, std::string& p_strTipo,
                                              bool& p_booRefresh,
                                              clsGesPresentacion* p_Presentacion) {
    p_booRefresh = false;
    Ejecucion e(*this, p_colDatos, p_strTipo, p_booRefresh, p_Presentacion);
    if (e.booPropio) CrearGestorPropio(e);
    if (!e.gestor) return false;
    CrearFicherosIntercambio(e);
    LeerValoresSeleccion(e);
    if (!e.parar) PedirOpcionesImpresion(e);
    if (!e.parar) CrearOtros(e);
    IniciarArbolErrores(e);
    if (!e.parar) ProcesarDeclaraciones(e);
    MostrarErroresDeclarante(e);
    if (!e.parar) EscribirParametrosYMarcas(e);
    if (!e.parar) EjecutarProgramaImpresion(e);
    if (!e.parar) RegistrarResultado(e);
    GuardarCopias(e);
    Terminar(e);
    return !e.parar && e.op.ok();
}

}  // namespace desk
}  // namespace korva
