// The filing XML file writer: returns added, the file generated, enveloped with its digest
// and compressed, and the kept data collections.
#include "markup/clsGestor_XML.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "bridge/clsCompresorZip.h"
#include "common/KVX_FIC.h"
#include "integrity/clsFicTemporal.h"
#include "integrity/clsKvoMD5.h"
#include "markup/clsCampo_XML.h"
#include "markup/clsGestor_XML_p.h"
#include "platform/runtime/runtime_error.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "render/B_FUN_IMAGEN.h"

namespace korva {
inline namespace markup {

namespace text = platform::text;
namespace ui = platform::ui;
namespace fs = platform::fs;
using platform::Collection;
using platform::CollectionPtr;
using platform::Operation;

namespace {

// The group of a page that no page has: no REG is open yet.
constexpr const char* kSinGrupo = "911-@@##KVO_A_OVK##@@-119";

// The kind of a print record, from its type (the text before its first ":", trimmed, any
// case). A type with other than ASCII characters is read as text, as the print engine does.
enum class TipoRegistro { Doc, Pag, Otro };
TipoRegistro tipoRegistro(std::string_view p_strTipo) {
    const size_t primero = p_strTipo.find_first_not_of(' ');
    if (primero == std::string_view::npos) return TipoRegistro::Otro;
    std::string_view tipo = p_strTipo.substr(primero, p_strTipo.find_last_not_of(' ') + 1 - primero);
    std::string mayusculas;
    for (char c : tipo) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            mayusculas = text::UCase(text::Trim(text::fromAnsi(p_strTipo)));
            break;
        }
        mayusculas += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    if (mayusculas == "DOC") return TipoRegistro::Doc;
    if (mayusculas == "PAG") return TipoRegistro::Pag;
    return TipoRegistro::Otro;
}

// The bytes of a file that opens for reading and is no folder, read through one opening;
// false (p_salida emptied) when it cannot be read so, for the caller to find out why.
bool leerAbierto(const std::string& p_strFichero, std::string& p_salida) {
    p_salida.clear();
    const int fd = ::open(p_strFichero.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    if (ok && st.st_size > 0) p_salida.reserve(static_cast<size_t>(st.st_size));
    char bloque[65536];
    while (ok) {
        const ssize_t n = ::read(fd, bloque, sizeof bloque);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        p_salida.append(bloque, static_cast<size_t>(n));
    }
    ::close(fd);
    if (!ok) p_salida.clear();
    return ok;
}

void borrar(const std::string& p_strFichero) {
    if (p_strFichero.empty()) return;
    std::error_code ec;
    std::filesystem::remove(p_strFichero, ec);
}

// The listed print-record files deleted, each by its trimmed name; failures are ignored.
void borrarImpresos(const std::vector<std::string>& p_colFicheros) {
    for (const std::string& f : p_colFicheros) borrar(text::Trim(f));
}

// Work that needs nothing of the caller but data that outlives it, done beside the caller
// and waited for when the object goes; where no thread can be had, it is done at once.
class Aparte {
public:
    template <class F>
    explicit Aparte(F&& f) {
        try {
            m_hilo = std::thread(f);
        } catch (const std::system_error&) {
            f();
        }
    }
    ~Aparte() {
        if (m_hilo.joinable()) m_hilo.join();
    }
    Aparte(const Aparte&) = delete;
    Aparte& operator=(const Aparte&) = delete;

private:
    std::thread m_hilo;
};

}  // namespace

clsGestor_XML::clsGestor_XML() {
    strKVONET = KVX_FIC::strComponerRuta(fs::programFolder(), "KVONET.TXT");
    platform::silently([&] { m_strFicheroDeclaraciones = clsFicTemporal().strCrear(); });
}

clsGestor_XML::~clsGestor_XML() {
    BorrarFicherosImpresos();
    BorrarFicheroDeclaraciones();
}

void clsGestor_XML::BorrarFicheroDeclaraciones() {
    m_strDeclaracionesPendientes.clear();
    if (m_fdDeclaraciones >= 0) ::close(m_fdDeclaraciones);
    m_fdDeclaraciones = -1;
    borrar(m_strFicheroDeclaraciones);
}

void clsGestor_XML::AnexarDeclaracion(const std::string& p_strTexto) {
    // A file's returns fit in memory many times over; a write of its own costs each of them
    // as much as putting it together.
    constexpr size_t kBloque = 256 << 10;
    if (m_fdDeclaraciones < 0)
        m_fdDeclaraciones = markup_xml::abrirParaAnexar(m_strFicheroDeclaraciones);
    m_strDeclaracionesPendientes += text::toAnsi(p_strTexto);
    if (m_strDeclaracionesPendientes.size() >= kBloque && !booEscribirDeclaracionesPendientes())
        platform::raise(platform::err::DeviceIOError);
}

bool clsGestor_XML::booEscribirDeclaracionesPendientes() {
    if (m_strDeclaracionesPendientes.empty()) return true;
    if (m_fdDeclaraciones < 0) return false;
    const bool escrito = markup_xml::escribirTodo(m_fdDeclaraciones, m_strDeclaracionesPendientes);
    m_strDeclaracionesPendientes.clear();
    return escrito;
}

void clsGestor_XML::BorrarFicherosImpresos() {
    borrarImpresos(m_colFicherosImpresos);
    m_colFicherosImpresos.clear();
}

void clsGestor_XML::AddDeclaracion(CollectionPtr p_Datos, Collection* p_colDatosTablas,
                                   CollectionPtr p_colPDF, bool p_booPresentador,
                                   const std::string& p_strFicheroCoordenadas) {
    Operation op("Añadir declaración");
    op.step([&] {
        Lineas lineas;
        lineas.linea(markup_xml::inicio("DECLAR", "NAME", std::to_string(lngDeclaraciones() + 1)));
        booGenerarSeccion("RI", "RI", p_Datos.get(), nullptr, false, {}, lineas);
        const std::string etiqueta =
            text::Left(strNomRegistroP, 2) == "RP" ? std::string("RP") : strNomRegistroP;
        booGenerarSeccion(strNomRegistroP, etiqueta, p_Datos.get(), p_colDatosTablas, true, {},
                          lineas);
        lineas.linea(markup_xml::fin("DECLAR"));
        Operation escribir("Escribir sección");
        escribir.step([&] { AnexarDeclaracion(lineas.texto); });
    });
    m_colPDFs.push_back(p_colPDF ? p_colPDF : Collection::make());
    AgregarMAC_RP(p_Datos, p_booPresentador);
    m_colFicherosImpresos.push_back(p_strFicheroCoordenadas);
}

void clsGestor_XML::AgregarMAC_RP(CollectionPtr p_Datos, bool p_booPresentador) {
    Operation op("AgregarMAC_RP");
    op.step([&] {
        if (!m_colMAC_RP) {
            m_colMAC_RP = Collection::make();
            m_colMAC_RP->Add(Collection::make(), "COL_PRESENTADOR");
            m_colMAC_RP->Add(Collection::make(), "COL_DECLARANTES");
        }
        if (!p_Datos) platform::raise(platform::err::ObjectVariableNotSet);
        m_colMAC_RP->Item(p_booPresentador ? "COL_PRESENTADOR" : "COL_DECLARANTES")
            .toCollection()
            ->Add(p_Datos);
    });
}

CollectionPtr clsGestor_XML::colObtenerMAC_RP(bool p_booPresentador, int32_t p_lngDeclarante) {
    CollectionPtr result;
    Operation op("colObtenerMAC_RP");
    op.step([&] {
        if (!m_colMAC_RP) {
            ui::MsgBox("No se ha agregado ningún MAC_RP al objeto");
            return;
        }
        const int32_t indice = p_booPresentador ? 1 : p_lngDeclarante;
        auto lista = m_colMAC_RP->Item(p_booPresentador ? "COL_PRESENTADOR" : "COL_DECLARANTES")
                         .toCollection();
        if (indice >= 1 && indice <= lista->Count()) {
            result = lista->Item(indice).toCollection();
        } else {
            ui::MsgBox("No se encuentra el MAC_RC número " + std::to_string(indice) +
                           ". (Número de MAC_RP cargados= " + std::to_string(lista->Count()) +
                           " ).",
                       ui::vbInformation);
        }
    });
    return result;
}

bool clsGestor_XML::booConcatenarFicheros(const std::string& p_strDestino,
                                          const std::string& p_strOrigen) {
    std::string contenido;
    if (!booLeerParaUnir(p_strOrigen, contenido)) return false;
    return booUnir(p_strDestino, contenido);
}

bool clsGestor_XML::booLeerParaUnir(const std::string& p_strOrigen, std::string& p_salida) {
    Operation op("Concatenar Ficheros");
    op.step([&] {
        fs::FileLen(p_strOrigen);  // a missing source is a failure of its own
        std::ifstream in(p_strOrigen, std::ios::binary);
        if (!in) platform::raise(platform::err::PathFileAccessError);
        char bloque[65536];
        while (in.read(bloque, sizeof bloque) || in.gcount() > 0)
            p_salida.append(bloque, static_cast<size_t>(in.gcount()));
        if (in.bad()) platform::raise(platform::err::DeviceIOError);
    });
    return op.ok();
}

bool clsGestor_XML::booUnir(const std::string& p_strDestino, std::string_view p_strContenido) {
    Operation op("Concatenar Ficheros");
    op.step([&] { markup_xml::anexar(p_strDestino, p_strContenido); });
    return op.ok();
}

bool clsGestor_XML::booAgregarInfoImpresos(const std::string& p_strImpresos,
                                           int32_t p_lngDeclaracion, bool p_booUnRegPorPag,
                                           std::string& p_salida) {
    bool result = true;
    Operation op("booAgregarInfoImpresos");
    op.step([&] {
        // A file that can be read is read at once; any other is looked at as before reading,
        // so that a missing one shows its box and an unreadable one its failure.
        std::string bytes;
        if (!leerAbierto(p_strImpresos, bytes)) {
            if (!KVX_FIC::booExisteFichero(p_strImpresos)) {
                ui::MsgBox(
                    "Error al agregar la generación de información de los impresos al fichero "
                    "XML: No se encuentra '" +
                    p_strImpresos + "'.");
                result = false;
                return;
            }
            bytes = fs::readBytes(p_strImpresos);
        }
        int32_t reg = p_booUnRegPorPag ? 1 : p_lngDeclaracion;
        int32_t subreg = 0;
        std::string anterior = kSinGrupo;
        std::string doc;
        bool hayDoc = false, hayPag = false, abierto = false;
        // The records are copied as the file holds them (ANSI); only a page's properties and
        // the texts of the boxes are read as text.
        auto subregistro = [&](std::string_view registro) {
            p_salida += "<SUBREG ORDEN='";
            p_salida += std::to_string(++subreg);
            p_salida += "'>";
            markup_xml::escaparEn(p_salida, registro);
            p_salida += "</SUBREG>\r\n";
        };
        size_t inicio = 0;
        while (inicio < bytes.size()) {
            // One line, without its CR LF (or LF).
            const size_t salto = bytes.find('\n', inicio);
            std::string_view linea(bytes.data() + inicio,
                                   (salto == std::string::npos ? bytes.size() : salto) - inicio);
            inicio = salto == std::string::npos ? bytes.size() : salto + 1;
            if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);

            const size_t dosPuntos = linea.find(':');
            if (dosPuntos == std::string_view::npos || dosPuntos == 0) {
                ui::MsgBox("Error al descomponer el registro '" + text::fromAnsi(linea) + "'.");
                result = false;
                break;
            }
            const TipoRegistro tipo = tipoRegistro(linea.substr(0, dosPuntos));
            if (tipo == TipoRegistro::Doc) {
                doc = linea;
                hayDoc = true;
                continue;
            }
            if (tipo == TipoRegistro::Pag) {
                const std::string resto = text::fromAnsi(linea.substr(dosPuntos + 1));
                auto propiedades = B_FUN_IMAGEN::colObtenerValoresRegistro(resto);
                if (!propiedades) {
                    ui::MsgBox(
                        "Error en el fichero de impresos: No se pudieron obtener los "
                        "valores '" +
                        resto + "'.");
                    result = false;
                    break;
                }
                const std::string grupo =
                    p_booUnRegPorPag ? std::to_string(reg)
                                     : text::UCase(text::Trim(B_FUN_IMAGEN::strPropiedadObjeto(
                                           *propiedades, "GRUPO")));
                if (grupo != anterior) {
                    if (abierto) p_salida += "</REG>\r\n";
                    p_salida += "<REG NAME='" + std::to_string(reg) + "'>\r\n";
                    abierto = true;
                    anterior = grupo;
                    ++reg;
                    subreg = 0;
                    subregistro(doc);
                }
                hayPag = true;
                subregistro(linea);
                continue;
            }
            // A record before the first page would stand outside any REG element.
            if (abierto) subregistro(linea);
        }
        if (abierto) p_salida += "</REG>\r\n";
        if (result && !hayDoc && !hayPag) {
            strCodigoError = "E3";
            result = false;
        }
    });
    return op.ok() && result;
}

bool clsGestor_XML::booGenerarFichero(const std::string& p_strFichero, Collection& p_colDatos,
                                      bool p_booGenerarUnRegPorPag, int16_t p_intNumDeclaraciones,
                                      bool p_booComprimir) {
    strCodigoError.clear();
    bool result = true;
    bool escrito = false;
    std::string generacion;
    // The print-record files go while the file is enveloped (nothing reads them any more),
    // and are gone when the file is written.
    std::optional<Aparte> borrado;
    Operation op("Generar fichero");
    op.step([&] {
        const int32_t n = lngDeclaraciones();
        if (n > lngMaxDeclaraciones) {
            strCodigoError = "E1";
            BorrarFicheroDeclaraciones();
            result = false;
            return;
        }
        generacion = clsFicTemporal().strCrear();
        if (generacion.empty()) platform::raise(platform::err::PathFileAccessError);
        // The body is put together in memory (in the ANSI code page, as the file holds it)
        // and enveloped from there.
        Lineas cabecera;
        booGenerarSeccion("R0", "R0", &p_colDatos, nullptr, false, {}, cabecera);
        cabecera.linea(markup_xml::inicio("RD", "NUMERO", std::to_string(n)));
        std::string cuerpo = text::toAnsi(cabecera.texto);
        // The returns file, and after it the returns still in memory.
        if (!booLeerParaUnir(m_strFicheroDeclaraciones, cuerpo)) {
            result = false;
            return;
        }
        cuerpo += m_strDeclaracionesPendientes;
        Lineas resto;
        resto.linea(markup_xml::fin("RD"));
        resto.linea(markup_xml::inicio("DATOS"));
        for (int32_t d = 1; d <= n; ++d) {
            resto.linea(markup_xml::inicio("REG", "NAME", std::to_string(d)));
            const Collection& pdf = *m_colPDFs[static_cast<size_t>(d - 1)];
            for (int32_t j = 1; j <= pdf.Count(); ++j) {
                resto.texto += markup_xml::inicio("SUBREG", "ORDEN", std::to_string(j));
                markup_xml::escaparEn(resto.texto, pdf.Item(j).toString());
                resto.linea(markup_xml::fin("SUBREG"));
            }
            resto.linea(markup_xml::fin("REG"));
        }
        resto.linea(markup_xml::fin("DATOS"));
        if (p_intNumDeclaraciones != static_cast<int32_t>(m_colFicherosImpresos.size())) {
            result = false;
            strCodigoError = "E3";
        }
        std::string impresos;
        if (!m_colFicherosImpresos.empty() && result) {
            resto.linea(markup_xml::inicio("IMPRESOS"));
            for (size_t k = 0; k < m_colFicherosImpresos.size(); ++k) {
                const std::string fichero = text::Trim(m_colFicherosImpresos[k]);
                if (fichero.empty()) continue;
                if (!booAgregarInfoImpresos(fichero, static_cast<int32_t>(k + 1),
                                            p_booGenerarUnRegPorPag, impresos))
                    result = false;
            }
            impresos += markup_xml::fin("IMPRESOS");
            borrado.emplace([listados = std::exchange(m_colFicherosImpresos, {})] {
                borrarImpresos(listados);
            });
        }
        cuerpo += text::toAnsi(resto.texto);
        cuerpo += impresos;
        // The body is enveloped from memory: the generation file only stands for it.
        escrito = true;
        if (!booEnsobrar(generacion, &cuerpo, p_strFichero, p_booComprimir)) result = false;
    });
    borrar(generacion);
    // An output file of a failed run must not be taken for a good one.
    if (!result || !escrito) {
        if (escrito) borrar(p_strFichero);
        return false;
    }
    return true;
}

bool clsGestor_XML::booCrearFicNet(const std::string& p_strFic, const std::string& p_strFicNet,
                                   bool p_booComprimir) {
    return booEnsobrar(p_strFic, nullptr, p_strFicNet, p_booComprimir);
}

bool clsGestor_XML::booEnsobrar(const std::string& p_strFic, const std::string* p_strCuerpo,
                                const std::string& p_strFicNet, bool p_booComprimir) {
    std::string sobre;
    Operation op("Crear fichero");
    op.step([&] {
        // The digest a seal of the body would carry; the sealed copy itself is not needed.
        clsKvoMD5 marca;
        const bool calculado = p_strCuerpo ? marca.booCalcularMD5(p_strFic, *p_strCuerpo)
                                           : marca.booCalcularMD5(p_strFic);
        if (!calculado) {
            ui::MsgBox("Error al generar el MD5", ui::vbCritical, "Generar fichero");
            op.failSilently();
            return;
        }
        const std::string hash = marca.strMD5();

        std::string extension = KVX_FIC::strExtraerExtension(p_strFicNet);
        if (!extension.empty() && extension[0] == '.') extension.erase(0, 1);
        sobre = clsFicTemporal().strGetTempPath() +
                KVX_FIC::strExtraerNombreSinExtension(p_strFicNet) + "_" + extension + ".tmp";
        borrar(sobre);  // a file left by an earlier run would be appended to
        Lineas cabecera;
        cabecera.linea(markup_xml::inicio("ENVIO"));
        if (!booGenerarSeccion("RC", "RC", nullptr, nullptr, false, hash, cabecera)) {
            op.failSilently();
            return;
        }
        const std::string inicioSobre = text::toAnsi(cabecera.texto);
        Lineas cierre;
        cierre.linea("");
        cierre.linea(markup_xml::fin("ENVIO"));
        const std::string finSobre = text::toAnsi(cierre.texto);
        // With the body in memory, the envelope of a compressed file is made there too: the
        // kept copy and the archive take its bytes, and the envelope file is not written.
        const bool enMemoria = p_strCuerpo && p_booComprimir;
        if (!enMemoria) {
            markup_xml::anexar(sobre, inicioSobre);
            const bool unido = p_strCuerpo ? booUnir(sobre, *p_strCuerpo)
                                           : booConcatenarFicheros(sobre, p_strFic);
            if (!unido) {
                op.failSilently();
                return;
            }
            markup_xml::anexar(sobre, finSobre);
        }
        // The kept copy is for looking at after the run: it need not wait for the disk, and
        // from memory it is written while the archive is made.
        std::optional<Aparte> copia;
        if (enMemoria) {
            copia.emplace([&] {
                platform::silently(
                    [&] { fs::writeCopyUnsynced(strKVONET, {inicioSobre, *p_strCuerpo, finSobre}); });
            });
        } else {
            platform::silently([&] { fs::FileCopyUnsynced(sobre, strKVONET); });
        }
        if (p_booComprimir) {
            clsCompresorZip zip;
            bool comprimido = false;
            if (enMemoria) {
                comprimido = zip.booComprimirBytes(
                    p_strFicNet, std::filesystem::path(sobre).filename().string(),
                    {inicioSobre, *p_strCuerpo, finSobre}, std::time(nullptr), fs::newFileMode());
            } else {
                zip.AddFile(sobre);
                comprimido = zip.booComprimir(p_strFicNet);
            }
            if (!comprimido) {
                ui::MsgBox("Error al comprimir fichero", ui::vbInformation, "Crear Fichero");
                op.failSilently();
                return;
            }
        } else {
            platform::silently([&] { fs::FileCopy(sobre, p_strFicNet); });
        }
    });
    borrar(sobre);
    op.stepIfOk([&] {
        if (fs::FileLen(p_strFicNet) > lngMaxTamaño) {
            strCodigoError = "E2";
            borrar(p_strFicNet);
            op.failSilently();
        }
    });
    return op.ok();
}

}  // namespace markup
}  // namespace korva
