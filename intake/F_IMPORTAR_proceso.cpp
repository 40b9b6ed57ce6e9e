// The import wizard's processing: the step checks, the reading, recognition, validation and
// keeping of the data file's records, the record grids and the rejected-records log.
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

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
#include "platform/fs/files.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "platform/ui/pointer.h"

namespace korva {
inline namespace intake {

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

// What the processing makes of each byte of a data file in its code page: the character the
// byte stands for, in UTF-8, reduced to the host character set with all three options on.
// Both conversions go character by character, and each byte of a single-byte code page is one
// character, so that a line converted whole is its bytes converted one by one: the table is
// made once a run, and a line is converted in one pass over its bytes.
class CaracteresHOST {
public:
    explicit CaracteresHOST(bool p_booOem) {
        std::string caracter;
        for (size_t b = 0; b < m_tabla.size(); ++b) {
            const std::string byte(1, static_cast<char>(b));
            if (p_booOem)
                text::fromOem(byte, caracter);
            else
                text::fromAnsi(byte, caracter);
            FuncionesBasicas::booConvertirHOST(caracter);
            m_largos[b] = caracter;
            if (b < 0x80 && caracter.size() == 1) m_ascii[b] = caracter[0];
            if (b < 0x80 && caracter.size() != 1) m_booAsciiSimple = false;
            Caracter& c = m_tabla[b];
            c.largo = static_cast<uint8_t>(std::min(caracter.size(), sizeof c.bytes + 1));
            std::copy_n(caracter.begin(), std::min(caracter.size(), sizeof c.bytes), c.bytes);
            if (caracter.size() > sizeof c.bytes) m_booLargos = true;
        }
    }
    void Convertir(std::string_view p_bytes, std::string& p_strLinea) const {
        if (m_booLargos) {
            p_strLinea.clear();
            for (const char c : p_bytes) p_strLinea += m_largos[static_cast<unsigned char>(c)];
            return;
        }
        // Each character's bytes written whole, the next written over what is left of them;
        // eight ASCII bytes at a time while they are ASCII and each gives one byte.
        p_strLinea.resize(p_bytes.size() * sizeof(Caracter::bytes));
        char* d = p_strLinea.data();
        const char* c = p_bytes.data();
        const char* const fin = c + p_bytes.size();
        while (c < fin) {
            if (m_booAsciiSimple && fin - c >= 8) {
                uint64_t ocho;
                std::memcpy(&ocho, c, sizeof ocho);
                if ((ocho & 0x8080808080808080ull) == 0) {
                    for (int i = 0; i < 8; ++i) d[i] = m_ascii[static_cast<unsigned char>(c[i])];
                    c += 8;
                    d += 8;
                    continue;
                }
            }
            const Caracter& t = m_tabla[static_cast<unsigned char>(*c++)];
            std::memcpy(d, t.bytes, sizeof t.bytes);
            d += t.largo;
        }
        p_strLinea.resize(static_cast<size_t>(d - p_strLinea.data()));
    }

private:
    // A character of up to three bytes, as it is written; a longer one is in m_largos.
    struct Caracter {
        char bytes[3] = {};
        uint8_t largo = 0;
    };
    std::array<Caracter, 256> m_tabla;
    std::array<char, 128> m_ascii{};  // the one byte of each ASCII byte's character
    bool m_booAsciiSimple = true;     // every ASCII byte gives one byte
    std::array<std::string, 256> m_largos;
    bool m_booLargos = false;  // some character takes more than three bytes
};

// The lines of a data file, read a block at a time: each line as far as its line feed, which
// it leaves out, and the last one also without a line feed; nothing after a last line feed.
class LectorLineas {
public:
    bool booAbrir(const std::string& p_strRuta) {
        m_fichero.open(p_strRuta, std::ios::binary);
        return static_cast<bool>(m_fichero);
    }
    void Cerrar() { m_fichero.close(); }
    // The next line; false when the file has none left.
    bool booLeer(std::string& p_strLinea) {
        p_strLinea.clear();
        bool leido = false;
        for (;;) {
            if (m_lngPos == m_lngFin && !booRellenar()) return leido;
            const char* ini = m_bloque.data() + m_lngPos;
            const size_t largo = m_lngFin - m_lngPos;
            if (const void* salto = std::memchr(ini, '\n', largo)) {
                const size_t hasta = static_cast<size_t>(static_cast<const char*>(salto) - ini);
                p_strLinea.append(ini, hasta);
                m_lngPos += hasta + 1;
                return true;
            }
            p_strLinea.append(ini, largo);
            m_lngPos = m_lngFin;
            leido = true;
        }
    }

private:
    bool booRellenar() {
        if (!m_fichero) return false;
        m_fichero.read(m_bloque.data(), static_cast<std::streamsize>(m_bloque.size()));
        m_lngPos = 0;
        m_lngFin = static_cast<size_t>(m_fichero.gcount());
        return m_lngFin > 0;
    }

    std::ifstream m_fichero;
    std::vector<char> m_bloque = std::vector<char>(size_t{1} << 16);
    size_t m_lngPos = 0, m_lngFin = 0;
};

// The text of a key, given as a text or prepared.
const std::string& claveTexto(const std::string& p_strClave) { return p_strClave; }
const std::string& claveTexto(const Collection::PreparedKey& p_clave) { return p_clave.key(); }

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

// The working state of one processing run: its operation, whose failure shows its box, marks
// the run failed and lets the run go on with its next statement; the chosen format; the
// reading of the file and its progress; and the line being handled.
struct F_IMPORTAR::ProcesoFichero {
    explicit ProcesoFichero(clsGesImportacion& p_gestor) : gestor(p_gestor) {}
    // Runs one statement of the run as a step of its operation.
    template <class F>
    void paso(F&& f) {
        op.step(f);
    }

    platform::Operation op{"Procesar Fichero"};
    clsGesImportacion& gestor;
    ObjetoAppImportacion* app = nullptr;  // the manager's application object, once reading
    bool booHayErrores = false;
    std::string strTablaFormato;
    int32_t lngRechazados = 0;
    int64_t lngLongitud = 0, lngLeidos = 0;
    int32_t lngContador = 0;
    std::shared_ptr<clsProcesadorFicheros> motor;
    std::optional<ui::HourglassCursor> reloj;      // from the start of the reading to the end
    std::optional<presentacion::F_AVANCE> avance;  // from the opening of the file on
    LectorLineas fichero;
    bool leyendo = false;                      // whether the file was opened: the lines are read
    bool oem = false;                          // the file is in the OEM character set
    std::optional<CaracteresHOST> caracteres;  // of the file's character set, once reading
    std::string bruto;                         // the line as read
    std::string strLinea;      // the line being handled, its room kept from line to line
    int64_t lngPendiente = 0;  // bytes read since the progress window last showed them
    uint32_t lngLineas = 0;
    // The collections of a line, emptied for every line.
    Collection colErroresRegistro;
    Collection colModificaciones;
    Collection colRegistro;
    // The line's record type and whether the line was verified.
    std::string strTipoRegistro;
    bool verificado = false;
    // The last record type met and the block that takes it (-1: none).
    std::string strTipoVisto;
    int32_t intBloqueVisto = -1;
};

void F_IMPORTAR::ProcesarFichero() {
    ProcesoFichero p(*objGesImportacion);
    EmpezarResultados();
    ElegirFormato(p);
    PrepararFormato(p);
    PrepararBloques(p);
    // A failure so far ends the run before anything is read.
    if (!p.op.ok()) {
        m_bloques.clear();
        m_objGesFicheros = nullptr;
        return;
    }
    EnlazarBloques(p);
    OcuparVentana(p);
    AbrirFichero(p);
    while (booLeerLinea(p)) {
        ConvertirLinea(p);
        ReconocerLinea(p);
        const int32_t k = intBloqueDeLinea(p);
        if (k < 0)
            p.colErroresRegistro.Add(strTextoMensaje("M_FORMATO_NO_TRATABLE"));
        else
            TratarRegistro(p, k);
        if (p.colErroresRegistro.Count() > 0) RechazarLinea(p);
    }
    TerminarProceso(p);
}

void F_IMPORTAR::EmpezarResultados() {
    m_booExisteRetenedor = false;
    m_colDatosAceptados = Collection::make();
    m_booClavesPropias = true;
    m_lngAceptados = 0;
    m_camposGrid.clear();
    m_bloques.clear();
    m_booHayDatos = false;
    m_objGesFicheros = nullptr;
}

void F_IMPORTAR::ElegirFormato(ProcesoFichero& p) {
    p.paso([&] {
        const int32_t indice = static_cast<ui::ComboBox&>(control("cboFormato")).ListIndex();
        auto formato = p.gestor.colFormatosImportacion->Item(indice + 1).as<clsFtoImportacion>();
        p.strTablaFormato = formato->strFichero;
        p.motor = formato->objGesFicheros;
        m_objGesFicheros = p.motor.get();
    });
}

void F_IMPORTAR::PrepararFormato(ProcesoFichero& p) {
    // The error tree emptied, the format loaded by the application object, the log of the
    // last run deleted.
    p.paso([&] { platform::required(p.gestor.objArbolErrores).Inicializar(); });
    p.paso(
        [&] { platform::required(p.gestor.objAppImportacion).CargarFormato(p.strTablaFormato); });
    if (p.op.ok()) KVX_FIC::booBorrarFichero(m_strFicheroLog);
}

void F_IMPORTAR::PrepararBloques(ProcesoFichero& p) {
    // The file's size, the counters at 0, and one block per entity, in their order, with no
    // last key yet.
    p.paso([&] {
        p.lngLongitud = platform::fs::FileLen(control("txt", 0).Text());
        p.lngLeidos = 0;
        ReiniciarContadores();
        m_bloques.reserve(static_cast<size_t>(p.gestor.colEntidades->Count()));
        for (auto& v : *p.gestor.colEntidades) {
            auto entidad = v.as<clsEntidad>();
            Collection::PreparedKey clave(entidad->strNombre);
            m_bloques.push_back({std::move(entidad), -1, std::move(clave), nullptr, {}, {}, {}});
        }
    });
}

void F_IMPORTAR::EnlazarBloques(ProcesoFichero& p) {
    // Each block's parent block and grid.
    p.paso([&] {
        int32_t k = 0;
        for (auto& b : m_bloques) {
            if (!b.entidad->booEsRaiz()) {
                const int32_t padre = p.gestor.colEntidades->IndexOf(b.entidad->strPadre);
                if (padre == 0) platform::raise(platform::err::InvalidProcedureCall);
                b.padre = padre - 1;
            }
            platform::silently(
                [&] { b.grid = &static_cast<ui::FlexGrid&>(control("GrdEntidad", k)); });
            ++k;
        }
    });
}

void F_IMPORTAR::OcuparVentana(ProcesoFichero& p) {
    // The hourglass, no button, the percentage shown; the application object rejects nothing
    // yet.
    p.app = p.gestor.objAppImportacion.get();
    p.reloj.emplace();
    for (int32_t i = 0; i < 5; ++i)
        platform::silently([&] { control("cmd", i).setEnabled(false); });
    p.paso([&] { control("lblProgreso").setVisible(true); });
    p.paso([&] { p.app->setBooRechazarTodo(false); });
}

void F_IMPORTAR::AbrirFichero(ProcesoFichero& p) {
    // The file opened; only then is the progress window shown and anything read.
    p.avance.emplace();
    p.paso([&] {
        if (!p.fichero.booAbrir(control("txt", 0).Text()))
            platform::raise(platform::err::FileNotFound);
    });
    p.leyendo = p.op.ok();
    if (p.leyendo) {
        p.paso([&] {
            p.avance->strTitulo(Caption());
            p.avance->lngMinimo = 1;
            p.avance->lngMaximo = static_cast<int32_t>(std::min<int64_t>(p.lngLongitud, INT32_MAX));
            p.avance->booHabilitarCancelar = true;
            p.avance->strCancelar(strTextoMensaje("M_CANCELAR"));
            p.avance->Show(ui::vbModeless);
        });
    }
    p.oem = text::UCase(text::Trim(control("cboJuego").Text())) == "ASCII";
    p.paso([&] { p.caracteres.emplace(p.oem); });
    m_ultimoRefresco = std::chrono::steady_clock::now();
}

bool F_IMPORTAR::booLeerLinea(ProcesoFichero& p) {
    // No line after a failure, once the user cancelled, or at the end of the file.
    if (!p.leyendo || !p.op.ok() || p.avance->booCancelarPulsado) return false;
    if (!p.fichero.booLeer(p.bruto)) return false;
    if (!p.bruto.empty() && p.bruto.back() == '\r') p.bruto.pop_back();
    const int64_t largo = static_cast<int64_t>(p.bruto.size());
    p.lngLeidos = std::min(p.lngLeidos + largo + 2, p.lngLongitud);
    p.lngPendiente += largo + 2;
    // The progress, the counters and the window messages, at most every 50 ms (the clock is
    // read every few lines: a line takes a few microseconds).
    if ((++p.lngLineas & 15) == 0 && booRefrescoPendiente()) {
        VolcarFilasGrid();
        p.paso([&] {
            p.avance->Incrementar(static_cast<int32_t>(p.lngPendiente),
                                  strProgresoBytes(p.lngLeidos, p.lngLongitud));
            p.lngPendiente = 0;
            control("lblProgreso").setCaption(strPorcentaje(p.lngLeidos, p.lngLongitud));
            MostrarContadores();
            ui::DoEvents();
        });
    }
    return true;
}

void F_IMPORTAR::ConvertirLinea(ProcesoFichero& p) {
    // The line in the ANSI character set, reduced to the host characters.
    p.paso([&] { p.caracteres->Convertir(p.bruto, p.strLinea); });
}

void F_IMPORTAR::ReconocerLinea(ProcesoFichero& p) {
    // The line's record type, the line corrected and verified; none while the application
    // object rejects everything.
    p.colErroresRegistro.Clear();
    p.colModificaciones.Clear();
    p.strTipoRegistro.clear();
    p.verificado = false;
    bool rechazarTodo = false;
    p.paso([&] { rechazarTodo = p.app->booRechazarTodo(); });
    if (rechazarTodo) {
        p.colErroresRegistro.Add(kRechazarTodo);
        return;
    }
    p.paso([&] {
        if (!p.app->booIdentificarRegistrosEspeciales(p.strLinea, p.strTipoRegistro, false,
                                                      p.strTablaFormato))
            p.strTipoRegistro.clear();
    });
    p.paso([&] {
        if (p.strTipoRegistro.empty()) p.strTipoRegistro = p.motor->strFormato(p.strLinea);
    });
    if (p.strTipoRegistro.empty()) return;
    // The line takes its corrected form; a format that is not loaded leaves it.
    p.paso(
        [&] { p.motor->correctFormatErrors(p.strLinea, p.strTipoRegistro, p.colModificaciones); });
    p.paso([&] {
        p.verificado = p.motor->booVerificarRegistro_Extendida(p.strLinea, p.colErroresRegistro,
                                                               p.strTipoRegistro);
    });
}

int32_t F_IMPORTAR::intBloqueDeLinea(ProcesoFichero& p) {
    // For a verified line, the first block whose entity's record type is the line's type
    // trimmed and in capitals; -1 for none.
    if (!p.verificado) return -1;
    if (p.intBloqueVisto < 0 || !text::SameBytes(p.strTipoRegistro, p.strTipoVisto)) {
        const std::string tipo = text::UCase(text::Trim(p.strTipoRegistro));
        p.intBloqueVisto = -1;
        for (size_t i = 0; i < m_bloques.size(); ++i) {
            if (m_bloques[i].entidad->strTipoRegistro == tipo) {
                p.intBloqueVisto = static_cast<int32_t>(i);
                break;
            }
        }
        p.strTipoVisto = p.strTipoRegistro;
    }
    return p.intBloqueVisto;
}

void F_IMPORTAR::TratarRegistro(ProcesoFichero& p, int32_t k) {
    // The entity of block k takes the line: the record gets its key, its values and its
    // ancestry, the application object validates it, and it is kept and shown unless
    // rejected.
    Bloque& bloque = m_bloques[static_cast<size_t>(k)];
    const clsEntidad& entidad = *bloque.entidad;
    p.paso([&] { Incrementar(kProcesados, k); });
    ++p.lngContador;
    std::string strClave = strClaveContador(p.lngContador);
    std::string strClavePadre;
    p.paso([&] {
        if (bloque.padre >= 0)
            strClavePadre = m_bloques[static_cast<size_t>(bloque.padre)].strUltimaClave;
    });
    p.paso([&] {
        bloque.strUltimaClave = strClave;
        bloque.ultimo = {};
    });
    auto colValores = Collection::make();
    p.paso([&] { p.motor->booFTO_MAC(p.strLinea, *colValores, p.strTipoRegistro); });
    bool booRechazado = false, booExisteRetenedor = false, booValido = false;
    if (!booAsociarRegistro(p.colRegistro, k, colValores)) {
        p.paso([&] { Incrementar(kRechazados, k); });
        p.colErroresRegistro.Add(strTextoMensaje("M_ERROR_ASOCIAR"));
        return;
    }
    p.paso([&] {
        booValido =
            p.app->booValidar(p.colRegistro, entidad.strNombre, p.gestor, strClave, strClavePadre,
                              booRechazado, booExisteRetenedor, p.colModificaciones);
        if (booRechazado) {
            Incrementar(kRechazados, k);
            p.colErroresRegistro.Add(entidad.strMensajeRechazo);
            return;
        }
        if (booExisteRetenedor) m_booExisteRetenedor = true;
        // The run's own key, unless the application object changed it.
        AlmacenarDato(std::move(colValores), k, strClave, strClavePadre,
                      text::SameBytes(strClave, bloque.strUltimaClave));
        if (!bloque.grid) platform::raise(platform::err::ObjectVariableNotSet);
        if (!bloque.booGridLleno)
            AgregarFilaGrid(p.strLinea, p.strTipoRegistro, *bloque.grid, bloque);
        if (booValido) {
            Incrementar(kCorrectos, k);
        } else {
            Incrementar(kErroneos, k);
            p.booHayErrores = true;
        }
        m_booHayDatos = true;
        if (p.colModificaciones.Count() > 0) p.booHayErrores = true;
    });
}

void F_IMPORTAR::RechazarLinea(ProcesoFichero& p) {
    ++p.lngRechazados;
    p.paso([&] { Incrementar(kRechazados, kIndiceOtros); });
    EscribirRegistroRechazado(p.lngRechazados, p.strLinea, p.colErroresRegistro);
}

void F_IMPORTAR::TerminarProceso(ProcesoFichero& p) {
    // The grids take their last rows; the line's collections and the run's own index of the
    // kept records are let go; the last progress and counters are shown, the file and the
    // progress window closed, and the buttons enabled as the results allow.
    VolcarFilasGrid();
    p.colRegistro.Clear();
    p.colModificaciones.Clear();
    platform::silently([&] {
        p.avance->Incrementar(static_cast<int32_t>(p.lngPendiente),
                              strProgresoBytes(p.lngLeidos, p.lngLongitud));
        control("lblProgreso").setCaption(strPorcentaje(p.lngLeidos, p.lngLongitud));
    });
    MostrarContadores();
    if (p.leyendo) {
        p.fichero.Cerrar();
        p.avance->Descargar(false);
    }
    for (int32_t i = 0; i < 5; ++i) platform::silently([&] { control("cmd", i).setEnabled(true); });
    platform::silently([&] { control("cmd", 0).setEnabled(false); });
    platform::silently([&] { control("cmd", 3).setEnabled(p.lngRechazados > 0); });
    platform::silently([&] { control("cmd", 4).setEnabled(p.booHayErrores); });
    platform::silently([&] { control("cmd", 1).setEnabled(m_booHayDatos); });
    platform::silently([&] { control("lblProgreso").setVisible(false); });
    m_bloques.clear();
    m_camposGrid.clear();
    m_objGesFicheros = nullptr;
}

bool F_IMPORTAR::booAsociarRegistro(Collection& p_colRegistro, int32_t p_intBloque,
                                    const CollectionPtr& p_colValores) {
    bool resultado = false;
    // The collection holds the record before this one: each value is put at its place, taking
    // the item there when that item has the value's key, as though it were added to the
    // collection emptied from that place on; what the record does not put is removed at the end.
    int32_t puestos = 0;
    auto poner = [&](const CollectionPtr& p_colValor, const auto& p_clave) {
        const int32_t posicion = ++puestos;
        const std::string& clave = claveTexto(p_clave);
        if (posicion <= p_colRegistro.Count() &&
            text::SameBytes(p_colRegistro.Key(posicion), clave)) {
            // The item may already hold the value (the parent of the record before).
            Variant& item = p_colRegistro.Item(posicion);
            const std::shared_ptr<platform::Object>* tenido = item.objectPtr();
            if (!tenido || tenido->get() != p_colValor.get() || tenido->owner_before(p_colValor) ||
                p_colValor.owner_before(*tenido))
                item = p_colValor;
            return;
        }
        while (p_colRegistro.Count() >= posicion) p_colRegistro.Remove(p_colRegistro.Count());
        p_colRegistro.Add(p_colValor, p_clave);
    };
    platform::Operation op(platform::Operation::TituloDiferido{"", ""});
    op.step([&] {
        const Bloque& bloque = m_bloques[static_cast<size_t>(p_intBloque)];
        poner(p_colValores, bloque.clave);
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
                poner(dato->colMac, arriba.clave);
            else
                poner(dato->colMac, dato->strEntidad);
            if (arriba.entidad->booEsRaiz()) {
                resultado = true;
                return;
            }
            padre = arriba.padre;
        }
    });
    platform::silently([&] {
        while (p_colRegistro.Count() > puestos) p_colRegistro.Remove(p_colRegistro.Count());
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
            // A column without a field shown has no width: one already without is left as it
            // is, without the grid measuring its headings once more, as they just were.
            auto sinCampo = [&] {
                if (ui::twipsToPixels(p_grd.ColWidth(c)) != 0) p_grd.setColWidth(c, 0);
            };
            if (i > campos.Count()) {
                sinCampo();
                return;
            }
            auto campo = campos.Item(i).toCollection();
            if (!campo || !booCampoMostrable(*campo)) {
                sinCampo();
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

}  // namespace intake
}  // namespace korva
