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
#include "dispatch/clsArbolErrores.h"
#include "dispatch/clsGesPresentacion.h"
#include "intake/clsGestorMarImpQM.h"
#include "platform/core/convert.h"
#include "platform/core/currency.h"
#include "platform/core/date.h"
#include "platform/fs/folders.h"
#include "platform/text/text.h"
#include "platform/ui/control.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "store/clsInterfazAlmacDAO36.h"

namespace korva::inline desk {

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

bool ClsPresentacion::booRealizarPresentacion(Collection& p_colDatos, std::string& p_strTipo,
                                              bool& p_booRefresh,
                                              clsGesPresentacion* p_Presentacion) {
    VarGlobal& g = globals();
    Operation op(kTitulo);
    bool parar = false;
    bool erroresDeclarante = false;
    int32_t domiciliadas = 0, cartaPago = 0;
    p_booRefresh = false;
    const bool internet = p_strTipo == "I";
    CollectionPtr otros = Collection::make();

    // 2. The filing manager: the caller's, or one of the run's own.
    std::unique_ptr<clsGesPresentacion> propio;
    clsGesPresentacion* gestor = p_Presentacion;
    const bool booPropio = gestor == nullptr;
    if (booPropio) {
        op.step([&] {
            propio = std::make_unique<clsGesPresentacion>();
            propio->strIdioma = strIdioma;
            propio->strBD = KVX_FIC::strComponerRuta(g.strCarpetaTrabajo, "QM480W08.MDB");
            propio->strCaption = "";
            propio->strConsulta = "LST03";
            if (!g.strFicheroINI.empty()) propio->strFicConfiguracion = g.strFicheroINI;
            propio->booExclusivo = false;
            propio->booCargarConfiguracion(
                KVX_FIC::strComponerRuta(platform::fs::programFolder(), "QM480R08.MDB"));
        });
        gestor = propio.get();
        if (!gestor) return false;
    }

    // 3. The four exchange files, in the private temporary folder.
    std::string datos, parametros, errores, marcas;
    op.step([&] {
        clsFicheroTemporal temporal;
        datos = temporal.strCrear("", std::string("KVO"), int16_t{0});
        parametros = temporal.strCrear("", std::string("KVO"), int16_t{0});
        errores = temporal.strCrear("", std::string("KVO"), int16_t{0});
        marcas = temporal.strCrear("", std::string("KVO"), int16_t{0});
        if (datos.empty() || parametros.empty() || errores.empty() || marcas.empty())
            throw platform::RuntimeError(75, "No se pudieron crear los ficheros temporales.");
    });
    if (!op.ok()) parar = true;

    // 4. The values of the selection.
    std::string modelo, periodo, nif, nombre;
    int32_t ejercicio = 0;
    int32_t numero = 0;
    bool deuda = false;
    op.step([&] {
        if (!booPropio) {
            if (p_colDatos.Count() >= 1) {
                auto primera = p_colDatos.Item(1).toCollection();
                modelo = texto(*primera, "MODELO");
                periodo = texto(*primera, "PERIODO");
                ejercicio = entero(texto(*primera, "EJERCICIO"));
            }
            if (p_colDatos.Count() == 1) {
                auto unica = p_colDatos.Item(1).toCollection();
                nif = texto(*unica, "NIF");
                deuda = platform::Val(texto(*unica, "DEUDA_TRIB")) > 0;
            }
            numero = p_colDatos.Count();
            CalcularFormaPago(domiciliadas, cartaPago, p_colDatos);
        } else {
            auto dec = p_colDatos.Item("DEC110").toCollection();
            auto declarante = p_colDatos.Item("DECLARANTE").toCollection();
            modelo = presentacion::valorObjeto("DEC110", "MODELO", *dec).toString();
            nif = presentacion::valorObjeto("DECLARANTE", "NIF", *declarante).toString();
            periodo = presentacion::valorObjeto("DEC110", "PERIODO", *dec).toString();
            ejercicio = presentacion::valorObjeto("DEC110", "EJERCICIO", *dec).toLong();
            nombre = presentacion::valorObjeto("DECLARANTE", "NOMBRE", *declarante).toString();
            deuda =
                presentacion::valorObjeto("DEC110", "DEUDA_TRIB", *dec).toCurrency() > Currency();
            numero = 1;
        }
    });
    if (!op.ok()) parar = true;

    // 5. The print options.
    std::string PREV = " ", DEU = "N", APL = "N", LOC, FEC, IMP, FIN;
    int32_t INT = 0, ADM = 0;
    std::string dia, mes, anyo;
    if (!parar) {
        op.step([&] {
            F_IMPRESORA& dlg = *gestor->frmImpresora;
            dlg.strIdioma = strIdioma;
            dlg.booImpresion = p_strTipo == "P";
            dlg.booHabilDeudaAplaza = deuda;
            dlg.booHabilPrevisualizacion = !internet && (p_colDatos.Count() <= 1 || booPropio);
            std::string nifNombre = nif;
            dlg.strValorParametro("FIN", strObtenerNombreFicheroInternet(ejercicio, periodo, numero,
                                                                         nifNombre, modelo));
            gestor->MostrarFormularioImpresion();
            if (!dlg.booAceptarPulsado) {
                parar = true;
                return;
            }
            PREV = dlg.strValorParametro("PREV");
            if (dlg.booImpresion) {
                DEU = dlg.strValorParametro("DEU");
                APL = dlg.strValorParametro("APL");
                LOC = dlg.strValorParametro("LOC");
                FEC = dlg.strValorParametro("FEC");
                IMP = dlg.strValorParametro("IMP");
                INT = entero(dlg.strValorParametro("INT"));
                ADM = entero(dlg.strValorParametro("ADM"));
                const platform::Date fecha = Variant(FEC).toDate();
                dia = std::to_string(fecha.day());
                anyo = std::to_string(fecha.year());
                auto meses = g.colListas->Item("MESES").toCollection();
                auto entrada = meses->Item(fecha.month()).toCollection();
                mes = entrada->Item(strIdioma == "C" ? "DES_CAS" : "DES_EUS").toString();
            } else {
                FIN = dlg.strValorParametro("FIN");
                IMP = dlg.strValorParametro("IMP");
            }
        });
        if (!op.ok()) parar = true;
    }

    // 6. The run's OTROS object.
    if (!parar) {
        op.step([&] {
            auto& go = *g.objGestorObjetos;
            if (!go.booCrearObjeto("OTROS", *otros)) throw platform::RuntimeError(5, "OTROS");
            if (p_strTipo == "P") {
                go.AsignarValor("OTROS", "LOCALIDAD", Variant(LOC), *otros);
                go.AsignarValor("OTROS", "DIA", Variant(dia), *otros);
                go.AsignarValor("OTROS", "MES", Variant(mes), *otros);
                go.AsignarValor("OTROS", "ANYO", Variant(anyo), *otros);
            }
        });
        if (!op.ok()) parar = true;
    }

    // 7. The error tree starts empty.
    op.step([&] {
        gestor->objArbolErrores->Inicializar();
        gestor->objArbolErrores->strModelo(modelo);
    });

    // The declarant check of one return; a failing one gets its own group in the error tree.
    auto comprobarDeclarante = [&](Collection& presentacion, const std::string& strNif,
                                   const std::string& strNombre, int32_t k) {
        op.step([&] {
            auto lista = g.objGestorErrores->objCrearListaErrores();
            g.objGestorValidaciones->strIdioma = strIdioma;
            auto declarante = presentacion.Item("DECLARANTE").toCollection();
            if (!g.objGestorValidaciones->booValidarDeclarante(*declarante, *lista)) {
                erroresDeclarante = true;
                MostrarMensajesError(*gestor, *lista, strNif, strNombre, k);
            }
        });
        if (!op.ok()) parar = true;
    };

    // 8. The returns.
    if (!parar) {
        auto& progreso = *gestor->frmProgreso;
        op.step([&] {
            progreso.lngIncremento = 1;
            progreso.lngTotal(p_colDatos.Count());
            gestor->MostrarFormularioProgreso();
        });
        if (!booPropio) {
            for (int32_t k = 1; k <= p_colDatos.Count(); ++k) {
                auto fila = p_colDatos.Item(k).toCollection();
                const std::string filaNif = texto(*fila, "NIF");
                const int32_t filaEjercicio = entero(texto(*fila, "EJERCICIO"));
                const std::string filaPeriodo = texto(*fila, "PERIODO");
                const std::string filaNombre = texto(*fila, "NOMBRE");
                const int32_t filaContador = entero(texto(*fila, "CONTADOR"));
                auto declarante = Collection::make();
                auto declaracion = Collection::make();
                auto presentacion = Collection::make();
                op.step([&] {
                    clsDeclarante objDeclarante;
                    if (!objDeclarante.booBAS_MEM(*declarante, filaNif)) parar = true;
                });
                if (!op.ok()) parar = true;
                if (!parar) {
                    op.step([&] {
                        clsDeclaracion objDeclaracion;
                        if (!objDeclaracion.booBAS_MEM(*declaracion, *declarante, filaEjercicio,
                                                       filaPeriodo, filaContador))
                            parar = true;
                    });
                    if (!op.ok()) parar = true;
                }
                if (!parar) {
                    op.step([&] {
                        g.objGestorObjetos->AsignarValor("DEC110", "IDIOMA", Variant(strIdioma),
                                                         *declaracion);
                        presentacion->Add(Variant(declarante), "DECLARANTE");
                        presentacion->Add(Variant(declaracion), "DEC110");
                        presentacion->Add(Variant(otros), "OTROS");
                    });
                    if (!op.ok()) parar = true;
                }
                if (!parar) AsignarValorAplazamientoDeuda(*presentacion, DEU, APL);
                if (!parar) comprobarDeclarante(*presentacion, filaNif, filaNombre, k);
                if (!parar && !erroresDeclarante && internet) {
                    bool cancelado = false;
                    op.step([&] {
                        if (p_colDatos.Count() == 1)
                            AvisoInternetDatosBancarios(*gestor, *presentacion, cancelado,
                                                        p_booRefresh, &progreso);
                        else if (k == 1 && domiciliadas + cartaPago > 0)
                            gestor->MostrarMensajeDomiciliacionCartaPago(domiciliadas, cartaPago,
                                                                         cancelado, &progreso);
                    });
                    if (cancelado || !op.ok()) parar = true;
                }
                if (!parar && !erroresDeclarante && !booCrearFichero(*presentacion, datos))
                    parar = true;
                platform::silently([&] {
                    progreso.Avanzar(
                        presentacion::valorObjeto("DECLARANTE", "NOMBRE", *declarante).toString());
                    ui::DoEvents();
                });
            }
        } else {
            auto presentacion = Collection::make();
            op.step([&] {
                auto dec = p_colDatos.Item("DEC110").toCollection();
                g.objGestorObjetos->AsignarValor("DEC110", "IDIOMA", Variant(strIdioma), *dec);
            });
            if (!op.ok()) parar = true;
            if (!parar) AsignarValorAplazamientoDeuda(p_colDatos, DEU, APL);
            if (!parar) {
                op.step([&] {
                    presentacion->Add(p_colDatos.Item("DECLARANTE"), "DECLARANTE");
                    presentacion->Add(p_colDatos.Item("DEC110"), "DEC110");
                    presentacion->Add(Variant(otros), "OTROS");
                });
                if (!op.ok()) parar = true;
            }
            if (!parar) comprobarDeclarante(*presentacion, nif, nombre, 1);
            if (!parar && !erroresDeclarante && internet) {
                bool cancelado = false;
                AvisoInternetDatosBancarios(*gestor, *presentacion, cancelado, p_booRefresh,
                                            &progreso);
                if (cancelado) parar = true;
            }
            if (!parar && !erroresDeclarante && !booCrearFichero(*presentacion, datos))
                parar = true;
        }
        platform::silently([&] {
            progreso.Descargar();
            ui::DoEvents();
        });
    }

    // 9. Declarants that failed their check: the error tree, and the run stops.
    if (erroresDeclarante) {
        parar = true;
        platform::silently(
            [&] { gestor->objArbolErrores->MostrarVentana(*gestor->objGestorMensajes, true); });
    }

    // 10, 11. The parameter file and the marks file.
    if (!parar) {
        ParametrosEjecucion p;
        p.strFicheroDatos = datos;
        p.strFicheroErrores = errores;
        p.strFicheroInternet = internet ? FIN : std::string();
        p.lngCopiasInteresado = internet ? 0 : INT;
        p.lngCopiasAdministracion = internet ? 0 : ADM;
        p.strImpresora = IMP;
        p.strPrevisualizar = PREV;
        EscribirFicheroParametros(parametros, p);
        platform::silently([&] {
            clsGestorMarImpQM objMarcas;
            objMarcas.booGenerarFicheroMarcas(*g.objBDEscritura->Dtb, marcas, parametros);
        });
    }

    // 12. The print program, with the parameter file as its only argument; the wait has no
    // time limit.
    if (!parar) {
        int32_t codigo = 0;
        bool terminado = false;
        const std::string programa = strProgramaImpresion();
        op.step(
            [&] { terminado = gestor->booLlamarModuloImpresion(programa, {parametros}, &codigo); });
        if (!terminado) {
            parar = true;
            if (op.ok() && codigo != 0)
                ui::MsgBox(QM480_MAIN::ObtenerMensaje("IMP", 2, strIdioma).toString() + " (" +
                               std::to_string(codigo) + ")",
                           ui::vbInformation, kTitulo);
        }
    }

    // 13. The outcome: only a run whose errors file was read whole without a grave record
    // records its returns.
    if (!parar) {
        bool leido = false;
        if (booHayErrorGrave(errores, &leido)) {
            parar = true;
            if (leido)
                platform::silently([&] { gestor->booMostrarFichero(errores); });
            else
                ui::MsgBox(QM480_MAIN::ObtenerMensaje("IMP", 3, strIdioma).toString(),
                           ui::vbInformation, kTitulo);
        } else {
            p_booRefresh = true;
            Collection claves;
            op.step([&] {
                if (!booPropio) {
                    for (int32_t i = 1; i <= p_colDatos.Count(); ++i)
                        claves.Add(p_colDatos.Item(i));
                } else {
                    auto dec = p_colDatos.Item("DEC110").toCollection();
                    auto declarante = p_colDatos.Item("DECLARANTE").toCollection();
                    auto clave = Collection::make();
                    clave->Add(presentacion::valorObjeto("DECLARANTE", "NIF", *declarante), "NIF");
                    clave->Add(presentacion::valorObjeto("DEC110", "PERIODO", *dec), "PERIODO");
                    clave->Add(presentacion::valorObjeto("DEC110", "EJERCICIO", *dec), "EJERCICIO");
                    clave->Add(presentacion::valorObjeto("DEC110", "CONTADOR", *dec), "CONTADOR");
                    claves.Add(Variant(clave));
                }
            });
            if (!op.ok() || !booRegistrarDeclaraciones(claves, p_strTipo)) {
                parar = true;
                ui::MsgBox(QM480_MAIN::ObtenerMensaje("IMP", 4, strIdioma).toString(),
                           ui::vbInformation, kTitulo);
            } else if (booPropio && internet) {
                platform::silently(
                    [&] { booTramanetMostrado = gestor->booMostrarConexionTramanet(); });
            }
        }
    }

    // 14. The kept copies of the run, whatever happened.
    const std::string carpeta = strCarpetaCopias();
    const std::pair<const std::string*, const char*> copias[] = {{&datos, "KVODAT.TXT"},
                                                                 {&errores, "KVOERR.TXT"},
                                                                 {&parametros, "KVOPAR.TXT"},
                                                                 {&marcas, "KVOMAR.TXT"}};
    for (const auto& [origen, nombreCopia] : copias)
        if (!origen->empty()) MoverFichero(*origen, KVX_FIC::strComponerRuta(carpeta, nombreCopia));

    // 15. The end.
    otros.reset();
    if (!booPropio) {
        platform::silently([&] { gestor->booActivarFormularioSeleccion(); });
    } else {
        platform::silently([&] { gestor->Cerrar(); });
        propio.reset();
    }
    return !parar && op.ok();
}

}  // namespace korva
