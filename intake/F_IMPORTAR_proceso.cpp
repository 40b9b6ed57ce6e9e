// The import wizard's processing: the step checks, the reading, recognition, validation and
// keeping of the data file's records, the record grids and the rejected-records log.
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>

#include "base/FuncionesBasicas.h"
#include "common/KVX_FIC.h"
#include "common/KVX_STR.h"
#include "common/presentacion/F_AVANCE.h"
#include "intake/F_IMPORTAR.h"
#include "intake/clsDatoImp.h"
#include "intake/clsEntidad.h"
#include "intake/clsFtoImportacion.h"
#include "intake/clsGesImportacion.h"
#include "platform/core/convert.h"
#include "platform/core/runtime_error.h"
#include "platform/fs/files.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "platform/ui/pointer.h"

namespace korva::inline intake {

namespace ui = platform::ui;
namespace text = platform::text;
using platform::Collection;
using platform::CollectionPtr;
using platform::Variant;

namespace {

const int32_t kIndiceOtros = 99;
const char* const kRechazarTodo =
    "No se tratan más registros debido un error graves en el fichero.";

std::string strBytes(int64_t n) {
    return platform::formatNumber(static_cast<double>(n), "###,###,###,###,##0", ',', '.');
}

// "read / size Bytes." of the progress window.
std::string strProgresoBytes(int64_t p_lngLeidos, int64_t p_lngLongitud) {
    return strBytes(p_lngLeidos) + " / " + strBytes(p_lngLongitud) + " Bytes.";
}

// The share read, as an amount with four decimals shown with two.
std::string strPorcentaje(int64_t p_lngLeidos, int64_t p_lngLongitud) {
    const double porcentaje = p_lngLongitud < 1
                                  ? 100.0
                                  : std::round(static_cast<double>(p_lngLeidos) * 1000000.0 /
                                               static_cast<double>(p_lngLongitud)) /
                                        10000.0;
    return platform::formatNumber(porcentaje, "###,###,###,##0.00", ',', '.') + "%";
}

// The key the run gives its n-th record: "K_" and the number.
std::string strClaveContador(int32_t p_lngContador) {
    char clave[16] = {'K', '_'};
    const auto fin = std::to_chars(clave + 2, clave + sizeof clave, p_lngContador).ptr;
    return std::string(clave, fin);
}

}  // namespace

void F_IMPORTAR::Incrementar(Contador p_intContador, int32_t p_intIndice) {
    const size_t k = static_cast<size_t>(p_intIndice) * kContadores + p_intContador;
    if (k >= m_contadores.size()) m_contadores.resize(k + 1, 0);
    ++m_contadores[k];
}

int32_t F_IMPORTAR::lngContador(Contador p_intContador, int32_t p_intIndice) const {
    const size_t k = static_cast<size_t>(p_intIndice) * kContadores + p_intContador;
    return k < m_contadores.size() ? m_contadores[k] : 0;
}

void F_IMPORTAR::MostrarContadores() {
    static const char* const kEtiquetas[kContadores] = {"lblProcesados", "lblCorrectos",
                                                        "lblErroneos", "lblRechazados"};
    // Label by label, index by index; a label whose counter was never raised is left as it is.
    for (size_t c = 0; c < kContadores; ++c)
        for (size_t k = c; k < m_contadores.size(); k += kContadores) {
            const int32_t valor = m_contadores[k];
            if (valor == 0) continue;
            platform::silently([&] {
                control(kEtiquetas[c], static_cast<int32_t>(k / kContadores))
                    .setCaption(std::to_string(valor));
            });
        }
}

bool F_IMPORTAR::booRefrescoPendiente() {
    const auto ahora = std::chrono::steady_clock::now();
    if (ahora - m_ultimoRefresco < std::chrono::milliseconds(50)) return false;
    m_ultimoRefresco = ahora;
    return true;
}

bool F_IMPORTAR::booValidarPaso() {
    platform::Operation op("Validar");
    bool aceptado = true;
    auto aviso = [&](const char* codigo) {
        ui::MsgBox(strTextoMensaje(codigo), ui::vbInformation, Caption());
    };
    op.step([&] {
        if (m_lngPaso == 0) {
            const std::string fichero = control("txt", 0).Text();
            if (text::Trim(fichero).empty()) {
                aviso("M_ERROR_FALTA_FICHERO");
                platform::silently([&] { control("txt", 0).SetFocus(); });
                aceptado = false;
                return;
            }
            if (!KVX_FIC::booExisteFichero(fichero)) {
                aviso("M_ERROR_FICHERO_NO_ENCONTRADO");
                platform::silently([&] { control("txt", 0).SetFocus(); });
                aceptado = false;
                return;
            }
            objGesImportacion->setStrParametroIni("Fichero", fichero);
            if (static_cast<ui::ComboBox&>(control("cboFormato")).ListIndex() < 0) {
                aviso("M_SELECCIONAR_FORMATO");
                platform::silently([&] { control("cboFormato").SetFocus(); });
                aceptado = false;
            }
        } else if (m_lngPaso == 2) {
            for (int32_t i = 0; i < 2; ++i) {
                auto& o = control("opt", i);
                if ((!o.Enabled() && !m_booExisteRetenedor) || o.Value().toBool()) return;
            }
            aviso("M_ERROR_SELECCION");
            aceptado = false;
        }
    });
    return aceptado && op.ok();
}

void F_IMPORTAR::ReiniciarContadores() {
    m_contadores.assign(static_cast<size_t>(kIndiceOtros + 1) * kContadores, 0);
    for (const char* nombre : {"lblRechazados", "lblProcesados", "lblCorrectos", "lblErroneos"})
        for (ui::Control* c : controlArray(nombre)) platform::silently([&] { c->setCaption("0"); });
}

void F_IMPORTAR::ProcesarFichero() {
    // A failure shows its box, marks the run failed and the run goes on with its next
    // statement; once reading started, no further line is read after a failure.
    platform::Operation op("Procesar Fichero");
    auto paso = [&](auto&& f) { op.step(f); };
    bool booHayErrores = false;
    std::string strTablaFormato;
    int32_t lngRechazados = 0;
    int64_t lngLongitud = 0, lngLeidos = 0;
    int32_t lngContador = 0;
    clsGesImportacion& gestor = *objGesImportacion;

    m_booExisteRetenedor = false;
    m_colDatosAceptados = Collection::make();
    m_booClavesPropias = true;
    m_lngAceptados = 0;
    m_camposGrid.clear();
    m_bloques.clear();
    m_booHayDatos = false;
    m_objGesFicheros = nullptr;
    std::shared_ptr<clsProcesadorFicheros> motor;
    paso([&] {
        const int32_t indice = static_cast<ui::ComboBox&>(control("cboFormato")).ListIndex();
        auto formato = gestor.colFormatosImportacion->Item(indice + 1).as<clsFtoImportacion>();
        strTablaFormato = formato->strFichero;
        motor = formato->objGesFicheros;
        m_objGesFicheros = motor.get();
    });
    paso([&] { platform::required(gestor.objArbolErrores).Inicializar(); });
    paso([&] { platform::required(gestor.objAppImportacion).CargarFormato(strTablaFormato); });
    if (op.ok()) KVX_FIC::booBorrarFichero(m_strFicheroLog);
    // One block per entity, in their order, with no last key yet.
    paso([&] {
        lngLongitud = platform::fs::FileLen(control("lblFichero").Caption());
        lngLeidos = 0;
        ReiniciarContadores();
        m_bloques.reserve(static_cast<size_t>(gestor.colEntidades->Count()));
        for (auto& v : *gestor.colEntidades) {
            auto entidad = v.as<clsEntidad>();
            Collection::PreparedKey clave(entidad->strNombre);
            m_bloques.push_back({std::move(entidad), -1, std::move(clave), nullptr, {}, {}, {}});
        }
    });
    if (!op.ok()) {
        m_bloques.clear();
        m_objGesFicheros = nullptr;
        return;
    }
    ObjetoAppImportacion& app = *gestor.objAppImportacion;
    // Each block's parent block and grid.
    paso([&] {
        int32_t k = 0;
        for (auto& b : m_bloques) {
            if (!b.entidad->booEsRaiz()) {
                const int32_t padre = gestor.colEntidades->IndexOf(b.entidad->strPadre);
                if (padre == 0) platform::raise(platform::err::InvalidProcedureCall);
                b.padre = padre - 1;
            }
            platform::silently(
                [&] { b.grid = &static_cast<ui::FlexGrid&>(control("GrdEntidad", k)); });
            ++k;
        }
    });
    ui::HourglassCursor reloj;
    for (int32_t i = 0; i < 5; ++i)
        platform::silently([&] { control("cmd", i).setEnabled(false); });
    paso([&] { control("lblProgreso").setVisible(true); });
    paso([&] { app.setBooRechazarTodo(false); });

    presentacion::F_AVANCE avance;
    std::ifstream fichero;
    paso([&] {
        fichero.open(control("lblFichero").Caption(), std::ios::binary);
        if (!fichero) platform::raise(platform::err::FileNotFound);
    });
    const bool leyendo = op.ok();
    if (leyendo) {
        paso([&] {
            avance.strTitulo(Caption());
            avance.lngMinimo = 1;
            avance.lngMaximo = static_cast<int32_t>(std::min<int64_t>(lngLongitud, INT32_MAX));
            avance.booHabilitarCancelar = true;
            avance.strCancelar(strTextoMensaje("M_CANCELAR"));
            avance.Show(ui::vbModeless);
        });
    }
    const bool oem = text::UCase(text::Trim(control("cboJuego").Text())) == "ASCII";
    std::string bruto;
    std::string strLinea;  // the line being handled, its room kept from line to line
    int64_t lngPendiente = 0;
    uint32_t lngLineas = 0;
    // The collections of a line, emptied for every line.
    Collection colErroresRegistro;
    Collection colModificaciones;
    Collection colRegistro;
    // The last record type met and the block that takes it (-1: none).
    std::string strTipoVisto;
    int32_t intBloqueVisto = -1;
    m_ultimoRefresco = std::chrono::steady_clock::now();
    while (leyendo && op.ok() && fichero.peek() != std::char_traits<char>::eof()) {
        if (avance.booCancelarPulsado) break;
        std::getline(fichero, bruto);
        if (!bruto.empty() && bruto.back() == '\r') bruto.pop_back();
        const int64_t largo = static_cast<int64_t>(bruto.size());
        lngLeidos = std::min(lngLeidos + largo + 2, lngLongitud);
        lngPendiente += largo + 2;
        // The progress, the counters and the window messages, at most every 50 ms (the clock
        // is read every few lines: a line takes a few microseconds).
        if ((++lngLineas & 15) == 0 && booRefrescoPendiente()) {
            VolcarFilasGrid();
            paso([&] {
                avance.Incrementar(static_cast<int32_t>(lngPendiente),
                                   strProgresoBytes(lngLeidos, lngLongitud));
                lngPendiente = 0;
                control("lblProgreso").setCaption(strPorcentaje(lngLeidos, lngLongitud));
                MostrarContadores();
                ui::DoEvents();
            });
        }

        // The line in the ANSI character set, reduced to the host characters.
        paso([&] {
            if (oem)
                text::fromOem(bruto, strLinea);
            else
                text::fromAnsi(bruto, strLinea);
        });
        paso([&] { FuncionesBasicas::booConvertirHOST(strLinea); });
        colErroresRegistro.Clear();
        colModificaciones.Clear();
        std::string strTipoRegistro;
        bool verificado = false;

        bool rechazarTodo = false;
        paso([&] { rechazarTodo = app.booRechazarTodo(); });
        if (rechazarTodo) {
            colErroresRegistro.Add(kRechazarTodo);
        } else {
            paso([&] {
                if (!app.booIdentificarRegistrosEspeciales(strLinea, strTipoRegistro, false,
                                                           strTablaFormato))
                    strTipoRegistro.clear();
            });
            paso([&] {
                if (strTipoRegistro.empty()) strTipoRegistro = motor->strFormato(strLinea);
            });
            if (!strTipoRegistro.empty()) {
                // The line takes its corrected form; a format that is not loaded leaves it.
                paso([&] {
                    motor->correctFormatErrors(strLinea, strTipoRegistro, colModificaciones);
                });
                paso([&] {
                    verificado = motor->booVerificarRegistro_Extendida(strLinea, colErroresRegistro,
                                                                       strTipoRegistro);
                });
            }
        }

        // The entity whose record type the line is: the first block whose type is the line's
        // type trimmed and in capitals.
        int32_t k = -1;
        if (verificado) {
            if (intBloqueVisto < 0 || !text::SameBytes(strTipoRegistro, strTipoVisto)) {
                const std::string tipo = text::UCase(text::Trim(strTipoRegistro));
                intBloqueVisto = -1;
                for (size_t i = 0; i < m_bloques.size(); ++i) {
                    if (m_bloques[i].entidad->strTipoRegistro == tipo) {
                        intBloqueVisto = static_cast<int32_t>(i);
                        break;
                    }
                }
                strTipoVisto = strTipoRegistro;
            }
            k = intBloqueVisto;
        }
        if (k < 0) {
            colErroresRegistro.Add(strTextoMensaje("M_FORMATO_NO_TRATABLE"));
        } else {
            Bloque& bloque = m_bloques[static_cast<size_t>(k)];
            const clsEntidad& entidad = *bloque.entidad;
            paso([&] { Incrementar(kProcesados, k); });
            ++lngContador;
            std::string strClave = strClaveContador(lngContador);
            std::string strClavePadre;
            paso([&] {
                if (bloque.padre >= 0)
                    strClavePadre = m_bloques[static_cast<size_t>(bloque.padre)].strUltimaClave;
            });
            paso([&] {
                bloque.strUltimaClave = strClave;
                bloque.ultimo = {};
            });
            auto colValores = Collection::make();
            paso([&] { motor->booFTO_MAC(strLinea, *colValores, strTipoRegistro); });
            bool booRechazado = false, booExisteRetenedor = false, booValido = false;
            colRegistro.Clear();
            if (!booAsociarRegistro(colRegistro, k, colValores)) {
                paso([&] { Incrementar(kRechazados, k); });
                colErroresRegistro.Add(strTextoMensaje("M_ERROR_ASOCIAR"));
            } else {
                paso([&] {
                    booValido = app.booValidar(colRegistro, entidad.strNombre, gestor, strClave,
                                               strClavePadre, booRechazado, booExisteRetenedor,
                                               colModificaciones);
                    if (booRechazado) {
                        Incrementar(kRechazados, k);
                        colErroresRegistro.Add(entidad.strMensajeRechazo);
                        return;
                    }
                    if (booExisteRetenedor) m_booExisteRetenedor = true;
                    // The run's own key, unless the application object changed it.
                    AlmacenarDato(std::move(colValores), k, strClave, strClavePadre,
                                  text::SameBytes(strClave, bloque.strUltimaClave));
                    if (!bloque.grid) platform::raise(platform::err::ObjectVariableNotSet);
                    if (!bloque.booGridLleno)
                        AgregarFilaGrid(strLinea, strTipoRegistro, *bloque.grid, bloque);
                    if (booValido) {
                        Incrementar(kCorrectos, k);
                    } else {
                        Incrementar(kErroneos, k);
                        booHayErrores = true;
                    }
                    m_booHayDatos = true;
                    if (colModificaciones.Count() > 0) booHayErrores = true;
                });
            }
        }
        if (colErroresRegistro.Count() > 0) {
            ++lngRechazados;
            paso([&] { Incrementar(kRechazados, kIndiceOtros); });
            EscribirRegistroRechazado(lngRechazados, strLinea, colErroresRegistro);
        }
    }

    // The end of the run: the grids take their last rows; the line's collections and the run's
    // own index of the kept records are let go.
    VolcarFilasGrid();
    colRegistro.Clear();
    colModificaciones.Clear();
    platform::silently([&] {
        avance.Incrementar(static_cast<int32_t>(lngPendiente),
                           strProgresoBytes(lngLeidos, lngLongitud));
        control("lblProgreso").setCaption(strPorcentaje(lngLeidos, lngLongitud));
    });
    MostrarContadores();
    if (leyendo) {
        fichero.close();
        avance.Descargar(false);
    }
    for (int32_t i = 0; i < 5; ++i) platform::silently([&] { control("cmd", i).setEnabled(true); });
    platform::silently([&] { control("cmd", 0).setEnabled(false); });
    platform::silently([&] { control("cmd", 3).setEnabled(lngRechazados > 0); });
    platform::silently([&] { control("cmd", 4).setEnabled(booHayErrores); });
    platform::silently([&] { control("cmd", 1).setEnabled(m_booHayDatos); });
    platform::silently([&] { control("lblProgreso").setVisible(false); });
    m_bloques.clear();
    m_camposGrid.clear();
    m_objGesFicheros = nullptr;
}

bool F_IMPORTAR::booAsociarRegistro(Collection& p_colRegistro, int32_t p_intBloque,
                                    const CollectionPtr& p_colValores) {
    bool resultado = false;
    platform::Operation op(platform::Operation::TituloDiferido{"", ""});
    op.step([&] {
        const Bloque& bloque = m_bloques[static_cast<size_t>(p_intBloque)];
        p_colRegistro.Add(p_colValores, bloque.clave);
        if (bloque.entidad->booEsRaiz()) {
            resultado = true;
            return;
        }
        int32_t padre = bloque.padre;
        // Each step goes up one entity; a chain longer than the entities is a loop.
        const auto entidades = static_cast<int32_t>(m_bloques.size());
        for (int32_t vueltas = 0; vueltas <= entidades; ++vueltas) {
            const std::string& clave = m_bloques[static_cast<size_t>(padre)].strUltimaClave;
            if (clave.empty()) break;
            int32_t bloqueDato = -1;
            const clsDatoImp* dato = booObtenerDato(clave, padre, bloqueDato);
            if (!dato) return;
            const Bloque& arriba = m_bloques[static_cast<size_t>(bloqueDato)];
            if (text::SameBytes(dato->strEntidad, arriba.clave.key()))
                p_colRegistro.Add(dato->colMac, arriba.clave);
            else
                p_colRegistro.Add(dato->colMac, dato->strEntidad);
            if (arriba.entidad->booEsRaiz()) {
                resultado = true;
                return;
            }
            padre = arriba.padre;
        }
    });
    return op.ok() && resultado;
}

const clsDatoImp* F_IMPORTAR::booObtenerDato(const std::string& p_strClave, int32_t p_intBloque,
                                             int32_t& p_intBloqueDato) const {
    // The last record of the block, kept under the key the run gave it while it still stands
    // where it was kept.
    const Aceptado& a = m_bloques[static_cast<size_t>(p_intBloque)].ultimo;
    if (a.dato && text::SameBytes(a.dato->strClave, p_strClave) &&
        a.posicion <= m_colDatosAceptados->Count() &&
        text::SameBytes(m_colDatosAceptados->Key(a.posicion), p_strClave) &&
        text::SameBytes(a.dato->strEntidad,
                        m_bloques[static_cast<size_t>(a.bloque)].entidad->strNombre)) {
        p_intBloqueDato = a.bloque;
        return a.dato.get();
    }
    // Any other key, as the kept records find it.
    const Variant* v = m_colDatosAceptados->Find(p_strClave);
    if (!v) return nullptr;
    auto dato = v->as<clsDatoImp>();
    const int32_t entidad = objGesImportacion->colEntidades->IndexOf(dato->strEntidad);
    if (entidad == 0 || entidad > static_cast<int32_t>(m_bloques.size()))
        platform::raise(platform::err::InvalidProcedureCall);
    p_intBloqueDato = entidad - 1;
    return dato.get();  // held by the kept records
}

bool F_IMPORTAR::AlmacenarDato(CollectionPtr p_colValores, int32_t p_intBloque,
                               const std::string& p_strClave, const std::string& p_strClavePadre,
                               bool p_booClavePropia) {
    platform::Operation op(platform::Operation::TituloDiferido{"Almacenar Dato", ""});
    op.step([&] {
        auto dato = platform::pool::makeShared<clsDatoImp>(
            std::move(p_colValores), m_bloques[static_cast<size_t>(p_intBloque)].entidad->strNombre,
            p_strClave, p_strClavePadre);
        // The run's own key of its counter is new while the collection holds only records kept
        // under their own keys; any other key is checked as it is added.
        if (m_booClavesPropias && p_booClavePropia &&
            m_colDatosAceptados->Count() == m_lngAceptados) {
            m_colDatosAceptados->AddUnique(dato, p_strClave);
        } else {
            m_booClavesPropias = false;
            m_colDatosAceptados->Add(dato, p_strClave);
        }
        ++m_lngAceptados;
        m_bloques[static_cast<size_t>(p_intBloque)].ultimo = {std::move(dato), p_intBloque,
                                                              m_colDatosAceptados->Count()};
    });
    return op.ok();
}

bool F_IMPORTAR::booCampoMostrable(Collection& p_colCampo) const {
    bool mostrable = false;
    platform::silently([&] {
        const std::string visor = p_colCampo.Item(13).toString();
        mostrable = visor != "IMPORTACION_OCULTO" && visor != "FILLER";
    });
    return mostrable;
}

void F_IMPORTAR::ConfigurarGrid(ui::FlexGrid& p_grd, clsEntidad& p_objEntidad) {
    platform::Operation op("Configurar Grid");
    op.step([&] {
        p_grd.setRows(2);
        for (int32_t c = 0; c < p_grd.Cols(); ++c) p_grd.setTextMatrix(1, c, "");
    });
    Collection campos;
    op.step([&] {
        if (m_objGesFicheros) {
            m_objGesFicheros->ObtenerDatosFormato(p_objEntidad.strTipoRegistro, campos);
        } else {
            const int32_t indice = static_cast<ui::ComboBox&>(control("cboFormato")).ListIndex();
            auto formato =
                objGesImportacion->colFormatosImportacion->Item(indice + 1).as<clsFtoImportacion>();
            formato->objGesFicheros->ObtenerDatosFormato(p_objEntidad.strTipoRegistro, campos);
        }
    });
    double anchoX = 105;
    platform::silently([&] {
        if (window()) anchoX = QFontMetrics(window()->font()).horizontalAdvance('X') * 15.0;
    });
    for (int32_t c = 0; c < p_grd.Cols(); ++c) {
        op.step([&] {
            const int32_t i = c + 1;
            p_grd.setTextMatrix(0, c, "");
            if (i > campos.Count()) {
                p_grd.setColWidth(c, 0);
                return;
            }
            auto campo = campos.Item(i).toCollection();
            if (!campo || !booCampoMostrable(*campo)) {
                p_grd.setColWidth(c, 0);
                return;
            }
            const std::string descripcion = campo->Item(9).toString();
            p_grd.setTextMatrix(0, c, descripcion);
            if (descripcion.empty()) {
                p_grd.setColWidth(c, 0);
            } else {
                // As wide as the field's characters, at least 500 twips, and never narrower
                // than its heading, which would be cut.
                const double ancho = platform::Val(campo->Item(5).toString()) * anchoX;
                p_grd.setColWidth(c, std::max({ancho, 500.0, p_grd.HeadingWidth(descripcion)}));
            }
            const bool numerico = text::UCase(text::Trim(campo->Item(6).toString())) == "NUM";
            p_grd.setColAlignment(c, numerico ? 7 : 1);
        });
    }
}

void F_IMPORTAR::AgregarFilaGrid(const std::string& p_strLinea,
                                 const std::string& p_strTipoRegistro, ui::FlexGrid& p_grd,
                                 Bloque& p_bloque) {
    platform::Operation op("Configurar Grid");
    op.step([&] {
        FilasPendientes& p = p_bloque.pendientes;
        if (p.vacio()) p = {{}, p_grd.Rows(), 0, 0};
        if (p.filasGrid() > kMaximoFilas) {
            p_bloque.booGridLleno = true;
            return;
        }
        // The field names of a type, asked of the record engine once a run.
        auto nombres = m_camposGrid.find(p_strTipoRegistro);
        std::vector<std::string> lista;
        if (nombres == m_camposGrid.end()) {
            Collection campos;
            m_objGesFicheros->ObtenerDatosFormato(p_strTipoRegistro, campos);
            for (auto& v : campos) lista.push_back(v.toCollection()->Item(8).toString());
            if (!lista.empty())
                nombres = m_camposGrid.emplace(p_strTipoRegistro, std::move(lista)).first;
        }
        std::string fila;
        for (const auto& nombre : nombres == m_camposGrid.end() ? lista : nombres->second) {
            fila +=
                m_objGesFicheros->strFTO_ExtraerCampo(p_strLinea, nombre, "", 0, p_strTipoRegistro);
            fila += '\t';
        }
        p.filas.push_back(std::move(fila));
        // Row 1 as the grid would show it now: one of the grid's own rows while any is left
        // after those put out, else the first waiting row left (its first cell).
        std::string primera;
        if (p.reales - p.quitadasReales >= 2) {
            primera = p_grd.TextMatrix(1 + p.quitadasReales, 0);
        } else {
            const std::string& f = p.filas[p.quitadasPendientes];
            primera = f.substr(0, f.find('\t'));
        }
        if (text::Trim(primera).empty() && p.filasGrid() >= 3) {
            if (p.reales - p.quitadasReales >= 2)
                ++p.quitadasReales;
            else
                ++p.quitadasPendientes;
        }
    });
}

void F_IMPORTAR::VolcarFilasGrid() {
    for (Bloque& b : m_bloques) {
        FilasPendientes p = std::move(b.pendientes);
        b.pendientes = {};
        if (p.vacio() || !b.grid) continue;
        platform::Operation op("Configurar Grid");
        op.step([&] {
            p.filas.erase(p.filas.begin(),
                          p.filas.begin() + static_cast<std::ptrdiff_t>(p.quitadasPendientes));
            b.grid->AddItems(p.filas);
            // The rows put out stand first once the new rows are in, with rows enough after
            // them for each to go.
            for (int32_t i = 0; i < p.quitadasReales; ++i) b.grid->RemoveItem(1);
        });
    }
}

void F_IMPORTAR::EscribirRegistroRechazado(int32_t p_lngNumero, const std::string& p_strLinea,
                                           Collection& p_colErroresRegistro) {
    platform::silently([&] {
        if (lngContador(kRechazados, kIndiceOtros) > kMaximoFilas) return;
        std::string bloque =
            text::toAnsi(KVX_STR::strJustificar(std::to_string(p_lngNumero), KVX_STR::kTipoTexto,
                                                KVX_STR::kAlineacionDerecha, 7) +
                         "  " + p_strLinea);
        bloque += "\r\n \r\n";
        for (auto& razon : p_colErroresRegistro)
            bloque += text::toAnsi(std::string(10, ' ') + "* " + razon.toString()) + "\r\n";
        bloque += " \r\n";
        std::ofstream log(m_strFicheroLog, std::ios::binary | std::ios::app);
        log << bloque;
    });
    p_colErroresRegistro.Clear();
}

void F_IMPORTAR::lblFrase_Click(int32_t p_intIndice) {
    platform::silently([&] {
        if (p_intIndice == 2) control("opt", 0).setValue(true);
        if (p_intIndice == 3) control("opt", 1).setValue(true);
    });
}

}  // namespace korva
