/*
 * Builds barcode bitmaps from a data file and checks files that carry a control record. Setting a
 * source reserves a temporary file name and arms the object; booGenerar then makes the record,
 * puts it in front of the data, compresses both in memory and encodes them, stopping at the first
 * stage that fails. The block count and the list of bitmap names are shared state: booCodificar
 * fills them, strNF_Bloque reads them and Borrar deletes the files and resets them. booExtraerRC
 * needs no source and checks a record by building it again with strRegistroControl.
 */
#include "bridge/clsPDF.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "common/KVX_FIC.h"
#include "common/KVX_FINI.h"
#include "common/KVX_STR.h"
#include "platform/barcode/encoder_functions.h"
#include "platform/core/convert.h"
#include "platform/core/date.h"
#include "platform/runtime/runtime_error.h"
#include "platform/dcl/dcl.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace bridge {

namespace {

namespace stdfs = std::filesystem;
using platform::text::EqualsNoCase;
using platform::text::Len;

const std::string kMarcador = "KVOTERNIQ";
const std::string kFinal = "KVO";
// Made up of 9 + 38 + 50 + 3 characters for A1 (marker, data, blanks, closing text) and 9 + 11 +
// 77 + 3 for A0. The offsets 9, 11 and 97 are written out further down, so a new layout has to
// change them too.
constexpr int32_t kLongitudRC = 100;
constexpr std::streamsize kBloqueCopia = 5000;
constexpr int32_t kSalidaBMP = 6553601;  // 1-bit bitmap files
constexpr int32_t kPorcentajeECC = 10;
constexpr uint32_t kDiccionario = 4096;  // of the compressed stream, ASCII coded

constexpr int16_t kErrorRegistro = 50;
constexpr int16_t kErrorCompresion = 60;
constexpr int16_t kErrorEjecucion = 200;

// Gives -1 instead of throwing when the size cannot be read, so a caller that compares sizes sees
// a mismatch: booAgregarRC would then expect 99 bytes, fewer than the record alone.
int64_t fileSize(const std::string& path) {
    std::error_code ec;
    auto n = stdfs::file_size(path, ec);
    return ec ? -1 : int64_t(n);
}

std::string bytesText(int64_t n) {
    return platform::formatNumber(double(n), "###,###,###,##0") + " bytes.";
}

void info(const std::string& text, const std::string& title = {}) {
    platform::ui::MsgBox(text, platform::ui::vbInformation, title);
}

// Where the trace and the debug copies go: the process's private temporary folder.
std::string privateFile(const std::string& name) { return platform::fs::tempFolder() + "/" + name; }

// The one-letter code of a failed check. (Assigning a literal to the caller's text trips a
// false overlap warning of GCC 12 at -O2.)
void setCode(std::string& code, char letter) { code.assign(1, letter); }

struct Cuentas {
    int64_t vocales = 0;
    int64_t digitos = 0;
    int64_t blancos = 0;
};

// Vowels (unaccented, both cases), digits and blanks of a file; line ends count nowhere.
Cuentas contar(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) platform::raise(platform::err::FileNotFound);
    Cuentas c;
    char buf[64 * 1024];
    // A short last read sets the fail state although it delivered bytes, so gcount decides whether
    // there is still something to count. A file of 100,000 bytes is counted as 65,536 and then
    // 34,464.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i) {
            const char ch = buf[i];
            // strchr also finds the terminating zero of its string, so without the first test a
            // zero byte would count as a vowel.
            if (ch != '\0' && std::strchr("AEIOUaeiou", ch)) ++c.vocales;
            if (ch >= '0' && ch <= '9') ++c.digitos;
            if (ch == ' ') ++c.blancos;
        }
    }
    return c;
}

}  // namespace

// The block list starts with one empty name, the state that reset() restores. The type list is
// consulted only by booExtraerRC, so a new record type needs an entry here as well as a branch in
// strRegistroControl.
clsPDF::clsPDF() : m_colBloques(1), m_colTiposRC(platform::Collection::make()) {
    m_colTiposRC->Add("A0", "A0");
    m_colTiposRC->Add("A1", "A1");
}

clsPDF::~clsPDF() {
    // An exception must not leave a destructor. Borrar clears m_booGenerado but not m_booIniciado,
    // so the second deletion runs whether or not Borrar did.
    platform::silently([&] {
        if (m_booGenerado) Borrar();
        // The reserved compressed-data file is ours alone; it never outlives the object.
        if (m_booIniciado) KVX_FIC::booBorrarFichero(m_strComprimido);
    });
}

// Forgets the block names without touching the disk; the files have to be deleted before, while
// their names are still known, as Borrar does.
void clsPDF::reset() {
    m_intNum_Bloques = 0;
    m_colBloques.assign(1, std::string());
    m_intContador = 0;
    m_booGenerado = false;
}

void clsPDF::trace(const std::string& line) const {
    if (!m_booTraza) return;
    platform::silently([&] {
        // The log is opened and closed for each line, so earlier lines are already written when a
        // later step fails. Binary mode keeps the explicit line end as it is, and a failure here
        // is swallowed so that tracing cannot spoil a generation.
        std::ofstream log(privateFile("Kvo.log"), std::ios::binary | std::ios::app);
        log << platform::text::toAnsi(line) << "\r\n";
    });
}

// Failures come back through the result and m_intError, not as exceptions. The result is
// m_booGenerado, which reset() sets to false first, so a failing stage only has to leave it alone.
bool clsPDF::booGenerar(bool& p_booGenerarRC) {
    try {
        std::string conRC;  // the data with its record in front
        reset();
        m_intError = 0;
        const std::string ini = KVX_FIC::strFicheroKVOINI();
        auto ajuste = [&](const char* clave, const char* defecto) {
            return KVX_FINI::strLeerClaveINI(ini, "PDF", clave, defecto,
                                             KVX_FINI::kLongitudBufferINI);
        };
        m_booTraza = EqualsNoCase(ajuste("Debug", "N"), "S");
        m_booCopia = EqualsNoCase(ajuste("CopiaRC", "N"), "S");
        // A misspelt type does not stop the run; it falls back to A1.
        const std::string tipo = EqualsNoCase(ajuste("TipoRC", "A1"), "A0") ? "A0" : "A1";
        p_booGenerarRC = true;
        // With no source set, the call fails while m_intError is 0 and before the first trace
        // line; p_booGenerarRC is already true by then.
        if (!m_booIniciado) return false;

        const platform::Date ahora = platform::now();
        trace("Proceso de codificación iniciado a las " + platform::formatDate(ahora, "hh:nn:ss") +
              " del día " + platform::formatDate(ahora, "dd/mm/yyyy") + ".");
        trace("");
        trace("  Generación de registro de control (RC): Sí.");
        trace("  Tipo de RC: " + tipo);

        // The data with its record and their compressed stream are made in memory.
        bool conRegistro = false;
        const std::string rc = strRegistroControl(tipo, m_strNF_Origen);
        if (rc.empty()) {
            trace("  Generación del RC: Error");
        } else {
            trace("  Generación del RC: Ok");
            conRegistro = booAgregarRC(m_strNF_Origen, rc, conRC);
            if (conRegistro) {
                // Worked out from the joined text, not read from disk: 1,960 bytes with the record
                // mean 1,860 bytes of data.
                const int64_t antes = int64_t(conRC.size()) - kLongitudRC;
                const int64_t despues = int64_t(conRC.size());
                trace("  RC agregado correctamente.");
                trace("    Tamaño del fichero original:   " + bytesText(antes));
                trace("    Tamaño del fichero nuevo:      " + bytesText(despues));
                trace("    Diferencia:                    " + bytesText(despues - antes));
            } else {
                trace("  Error: No se pudo agregar el RC al principio del fichero origen.");
            }
        }

        // A barcode without its control record cannot be checked by its reader: no barcode.
        std::optional<std::string> comprimido;
        if (conRegistro)
            comprimido = platform::dcl::implode(conRC, platform::dcl::Mode::Ascii, kDiccionario);
        if (!conRegistro) {
            m_intError = kErrorRegistro;
        } else if (!comprimido) {
            trace("  Error: No se pudo comprimir correctamente el fichero.");
            m_intError = kErrorCompresion;
        } else {
            trace("  Fichero comprimido correctamente.");
            trace("    Tamaño del fichero comprimido: " + std::to_string(comprimido->size()) +
                  " bytes.");
            // On failure booSetupEncoder has already left its own code in m_intError, so none is
            // set here.
            if (!booSetupEncoder()) {
                trace("  Funcion SetupEncoder: Error");
            } else {
                trace("  Funcion SetupEncoder: Ok");
                m_booGenerado = booCodificar(*comprimido);
                trace(m_booGenerado ? "  Funcion Codificación: Ok"
                                    : "  Funcion Codificación: Error");
            }
            KVX_FIC::booBorrarFichero(m_strComprimido);
        }

        m_intContador = 0;
        trace("");
        return m_booGenerado;
    } catch (const std::exception& e) {
        info(e.what(), "Generar PDF");
        m_intError = kErrorEjecucion;
        return false;
    }
}

// The encoder answers 0 to refuse a setting. The first refusal ends the method with its own code
// and the later settings are not tried.
bool clsPDF::booSetupEncoder() {
    namespace bc = platform::barcode;
    if (bc::PDFSetDimType(0) == 0) {
        m_intError = 10;
        return false;
    }
    if (bc::PDFSetRowCol(m_intFormato, 0) == 0) {
        m_intError = 20;
        return false;
    }
    if (bc::PDFSetECCPercent(kPorcentajeECC) == 0) {
        m_intError = 30;
        return false;
    }
    return true;
}

// Encodes the same data twice: the first pass only finds the number of blocks, so a barcode over
// the limit is refused before any bitmap exists, and the second writes the files.
bool clsPDF::booCodificar(const std::string& p_strComprimido) {
    namespace bc = platform::barcode;
    if (!m_booIniciado) return false;
    bc::PDFObject entrada, salida;
    bool exito = false;
    try {
        bc::MPDFEnable();
        bc::MPDFBlockCount(-1);
        if (m_strComprimido.empty()) {
            m_intError = 40;
        } else {
            // Counting pass: how many blocks the data needs.
            bc::MakeDataObject(entrada, p_strComprimido);
            int32_t ultimo = bc::PDFEncode(entrada, 0);
            const auto bloques = int16_t(bc::MPDFQueryBlockCount());
            // The count is read before the abort ends this pass; the output pass builds the data
            // object again.
            bc::PDFAbort(entrada);
            if (ultimo < 0) {
                m_intError = 20;  // the encoder cannot take the data with these settings
            } else if (bloques > m_intNum_Maximo_Bloques) {
                m_intError = 30;
            } else {
                // Output pass: one bitmap per block; every one of them must be written.
                ultimo = bc::MakeDataObject(entrada, p_strComprimido);
                if (bc::PDFOutputAsDIBFile(kSalidaBMP, 0) == 1) {
                    bool todos = true;
                    // Each round encodes one block. A result of 0 or less ends the loop early, and
                    // exito stays false because only the round of the last block sets it. With a
                    // count of 0 the loop does not run and the result is false as well.
                    for (int16_t i = 1; i <= bloques; ++i) {
                        m_intNum_Bloques = i;
                        // The list grows before the file name is reserved, so the name goes
                        // straight into the object. The reference below must be taken after the
                        // resize, because growing a vector can move its elements.
                        m_colBloques.resize(size_t(i));
                        ultimo = bc::PDFEncode(entrada, 0);
                        if (ultimo <= 0) break;
                        std::string& fichero = m_colBloques[size_t(i) - 1];
                        fichero = KVX_FIC::strNombreFicheroTemporal("KVO");
                        int32_t resultado = 0;
                        // After one bitmap fails, the && skips the image calls for the remaining
                        // blocks while the loop goes on encoding. The two calls report success
                        // differently: 1 for the file name, 0 for the image.
                        todos = todos &&
                                bc::MakeFilenameObject(salida, bc::kOutputFile, fichero) == 1 &&
                                bc::PDFMakeImage(salida, resultado) == 0;
                        if (i == bloques) exito = todos;
                    }
                }
                if (ultimo < 0) m_intError = 20;
            }
        }
    } catch (const std::exception&) {
        m_intError = kErrorEjecucion;
        exito = false;
    }
    // Runs after success, refusal and a caught exception alike, so both objects are aborted each
    // time.
    bc::PDFAbort(salida);
    bc::PDFAbort(entrada);
    return exito;
}

bool clsPDF::booAgregarRC(const std::string& p_strOrigen, const std::string& p_strRC,
                          std::string& p_strConRC) {
    // This only traces; a record of another length is rejected by the size comparison further
    // down.
    if (Len(p_strRC) != kLongitudRC) trace("Error: La longitud del registro RC no es correcto.");
    p_strConRC.clear();
    platform::Operation op("booAgregarRC");
    op.step([&] {
        std::ifstream in(p_strOrigen, std::ios::binary);
        if (!in) platform::raise(platform::err::FileNotFound);
        p_strConRC = platform::text::toAnsi(p_strRC);
        char bloque[kBloqueCopia];
        // The bytes of a short last read must be kept: 12,000 bytes arrive as 5,000, 5,000 and
        // 2,000, and the next read brings none and ends the loop.
        while (in.read(bloque, kBloqueCopia) || in.gcount() > 0)
            p_strConRC.append(bloque, size_t(in.gcount()));
        // A normal end of file sets only the eof and fail bits; bad means a read error, which must
        // not pass for the end of the data.
        if (in.bad()) platform::raise(platform::err::FileNotFound);
    });
    bool ok = op.ok();
    if (ok && int64_t(p_strConRC.size()) != fileSize(p_strOrigen) + kLongitudRC) {
        trace("  Error: La longitud del fichero PDF codificado no es la esperada.");
        ok = false;
    }
    // The copies are attempted after a failure too, and not being able to write them does not
    // change the result.
    if (m_booCopia) {
        std::error_code ec;
        const auto replace = stdfs::copy_options::overwrite_existing;
        stdfs::copy_file(p_strOrigen, privateFile("KVOPDF_SIN_RC.TXT"), replace, ec);
        platform::silently(
            [&] { platform::fs::writeBytes(privateFile("KVOPDF_CON_RC.TXT"), p_strConRC); });
    }
    return ok;
}

// Pads but does not cut: 10 gives 000000010, while 1,000,000,000 keeps its ten digits and then
// fails the length check in strRegistroControl.
std::string clsPDF::strCampoNumerico(int64_t p_lngValor) {
    std::string campo;
    platform::Operation op("Obtener Campo Numerico de Control");
    op.step([&] { campo = platform::zeroPad(std::llabs(p_lngValor), 9); });
    return campo;
}

// The fields are joined without separators, so a reader finds them only because each has a fixed
// width.
std::string clsPDF::strConstruirRegistro(const std::vector<std::string>& p_colCampos) {
    std::string datos;
    platform::Operation op("strConstruirRegistro");
    op.step([&] {
        for (const std::string& campo : p_colCampos) datos += campo;
    });
    return datos;
}

// rc is filled only after both length checks, so each early return ends in the general message at
// the bottom and an empty result. The user then sees two messages, the specific one first.
std::string clsPDF::strRegistroControl(const std::string& p_strTipo,
                                       const std::string& p_strFichero) {
    std::string rc;
    platform::Operation op("strRegistroControl");
    op.step([&] {
        if (!KVX_FIC::booExisteFichero(p_strFichero)) {
            info("No se encuentra el archivo '" + p_strFichero + "'.", "strRegistroControl");
            return;
        }
        std::vector<std::string> campos{p_strTipo, strCampoNumerico(fileSize(p_strFichero))};
        // The data area has 2 + 9 = 11 characters for A0 and 2 + 4 x 9 = 38 for A1. An unknown
        // type keeps 0 here and so cannot pass the check.
        int32_t esperada = 0;
        if (p_strTipo == "A0") {
            esperada = 11;
        } else if (p_strTipo == "A1") {
            esperada = 38;
            std::optional<Cuentas> c;
            platform::Operation cuenta("lngVocales");
            cuenta.step([&] { c = contar(p_strFichero); });
            // Without counts the three fields are missing, 11 characters stand against the
            // expected 38 and no record is made.
            if (c) {
                campos.push_back(strCampoNumerico(c->vocales));
                campos.push_back(strCampoNumerico(c->digitos));
                campos.push_back(strCampoNumerico(c->blancos));
            }
        }
        const std::string datos = strConstruirRegistro(campos);
        if (Len(datos) != esperada) {
            info("Error de longitud en el área de datos al generar el registro de control.");
            return;
        }
        std::string registro = kMarcador + datos;
        // The number of blanks cannot be negative: after the check above, registro has 20 or 47
        // characters, which leaves 77 or 50.
        registro += std::string(size_t(97 - Len(registro)), ' ') + kFinal;
        if (Len(registro) != kLongitudRC) {
            info("Error al crear el registro de control del código de barras.");
            return;
        }
        rc = registro;
    });
    if (Len(rc) != kLongitudRC) {
        info("No se pudo generar el registro de control del PDF");
        rc.clear();
    }
    return rc;
}

// The source and m_booIniciado stay, so booGenerar can run again. With booBorrarBMPsCreados off
// the bitmaps remain on disk, but their names are still forgotten, so a caller who wants them must
// fetch them first.
void clsPDF::Borrar() {
    platform::silently([&] {
        if (m_booIniciado) KVX_FIC::booBorrarFichero(m_strComprimido);
        if (booBorrarBMPsCreados) {
            for (int16_t i = 1; i <= m_intNum_Bloques && size_t(i) <= m_colBloques.size(); ++i) {
                KVX_FIC::booBorrarFichero(m_colBloques[size_t(i) - 1]);
                m_colBloques[size_t(i) - 1].clear();
            }
        }
    });
    reset();
}

// The count is tested as well as the list size, because after reset() the list still has one empty
// entry while the count is 0.
platform::Variant clsPDF::strNF_Bloque(int16_t p_intInd) const {
    if (p_intInd < 1 || p_intInd > m_intNum_Bloques || size_t(p_intInd) > m_colBloques.size())
        return {};
    return m_colBloques[size_t(p_intInd) - 1];
}

void clsPDF::strNF_Origen(const std::string& v) {
    platform::Operation op("NF_ORIGEN");
    op.step([&] {
        m_strNF_Origen = platform::text::Trim(v);
        if (m_strNF_Origen.empty()) return;
        // Has to run before the new name is reserved: Borrar deletes the file named by
        // m_strComprimido, which here is still that of the previous source.
        Borrar();
        m_strComprimido = KVX_FIC::strNombreFicheroTemporal("KVO");
        m_booIniciado = true;
    });
}

// After "F", "L" or "V" the data part is still in the temporary file, and it is left to the caller
// to delete it.
bool clsPDF::booExtraerRC(const std::string& p_strFicheroConRC, std::string& p_strFicheroSinRC,
                          std::string& p_strCodigoError) {
    p_strCodigoError.clear();
    p_strFicheroSinRC.clear();
    try {
        if (!KVX_FIC::booExisteFichero(p_strFicheroConRC)) {
            info("No se encontró el fichero para extraer el RC: '" + p_strFicheroConRC + "'.");
            setCode(p_strCodigoError, '-');
            return false;
        }
        p_strFicheroSinRC = KVX_FIC::strNombreFicheroTemporal("LPDF");
        const int64_t longitud = fileSize(p_strFicheroConRC);
        // A file under 100 bytes cannot hold a record, so nothing is cut off and it passes as
        // plain data without further checks.
        const bool conBloque = longitud >= kLongitudRC;
        std::string rc;
        if (!KVX_FIC::booExtraerCadenaFichero(p_strFicheroConRC, p_strFicheroSinRC,
                                              conBloque ? kLongitudRC : 0, rc)) {
            setCode(p_strCodigoError, 'C');
            return false;
        }
        if (conBloque) {
            const bool esRegistro = rc.compare(0, kMarcador.size(), kMarcador) == 0 &&
                                    rc.compare(97, kFinal.size(), kFinal) == 0;
            std::string sinUso;
            // The first extraction dropped 100 bytes that turn out to be data, so the file is
            // extracted again from its start.
            if (!esRegistro) {
                // No control record: the whole file is the data.
                if (!KVX_FIC::booExtraerCadenaFichero(p_strFicheroConRC, p_strFicheroSinRC, 0,
                                                      sinUso))
                    setCode(p_strCodigoError, 'C');
            } else if (!m_colTiposRC->Exists(rc.substr(9, 2)) ||
                       !KVX_STR::booTodoDigitos(rc.substr(11, 9))) {
                setCode(p_strCodigoError, 'F');
            } else if (fileSize(p_strFicheroSinRC) != std::stoll(rc.substr(11, 9))) {
                // The conversion in this condition relies on the branch before it: nine characters
                // known to be digits cannot make stoll throw.
                setCode(p_strCodigoError, 'L');
            } else if (strRegistroControl(rc.substr(9, 2), p_strFicheroSinRC) != rc) {
                // All 100 characters are compared, blanks included. A0 carries no counts, so a
                // changed byte that keeps the length gives the same record; with A1 the change
                // shows when it alters a count.
                setCode(p_strCodigoError, 'V');
            }
        }
        return p_strCodigoError.empty();
    } catch (const std::exception& e) {
        info(e.what(), "booExtraerRC");
        setCode(p_strCodigoError, '-');
        return false;
    }
}

}  // namespace bridge
}  // namespace korva
