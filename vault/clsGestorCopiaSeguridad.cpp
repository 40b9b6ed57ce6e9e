// The backup copy file: its fields, writing a copy, reading its text part back and
// extracting its files, and making a copy (booSalvar) with its verification.
#include "vault/clsGestorCopiaSeguridad.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bridge/clsCompresorPkware.h"
#include "common/KVX_FIC.h"
#include "integrity/clsFicTemporal.h"
#include "platform/core/convert.h"
#include "platform/core/date.h"
#include "platform/runtime/runtime_error.h"
#include "platform/fs/files.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"
#include "platform/ui/control.h"
#include "platform/ui/form.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "vault/ClsConversionBD.h"
#include "vault/F_GUARDAR.h"

namespace korva {
// Saving has two halves: booSalvar compresses the listed files one by one into a temporary data
// file while noting their sizes, and booCrearFichero then writes the text header with that data
// behind it. Reading back also has two: booRecuperarCabeceras fills m_colCabeceras from the
// header, and booRecomponerFicheros walks those entries through the data, so the first must run
// before the second. No offsets are stored, so the order of m_colCabeceras must match the order of
// the compressed blocks. Work runs in Operation steps and results come out as booleans; a
// cancelled dialog counts as success with its own flag.
inline namespace vault {

namespace ui = platform::ui;
namespace text = platform::text;
namespace fs = platform::fs;
using platform::Collection;
using platform::Operation;

namespace {

constexpr size_t kBloque = 512;

// An empty path from the temporary file class becomes a raised error here, so callers go on only
// with a usable path. The caller owns the file and removes it with borrar.
std::string temporal() {
    std::string path = clsFicTemporal().strCrear();
    if (path.empty()) platform::raise(platform::err::PathFileAccessError);
    return path;
}

// Accepts an empty path, so cleanup code can call it for a file that was not created or has
// already been moved away. The error code overload keeps a failed removal from throwing.
void borrar(const std::string& path) {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove(path, ec);
}

// Appends the source to the destination in blocks of 512 bytes.
void anadir(const std::string& destino, const std::string& origen) {
    std::ifstream in(origen, std::ios::binary);
    if (!in) platform::raise(platform::err::FileNotFound);
    std::ofstream out(destino, std::ios::binary | std::ios::app);
    if (!out) platform::raise(platform::err::PathFileAccessError);
    char buffer[kBloque];
    // The last read usually comes up short and sets the end and fail flags, yet its bytes still
    // count, so gcount decides what is written. A source of 1300 bytes goes out as 512, 512 and
    // 276; one of 1024 ends with a read of 0 bytes, which is skipped.
    while (in) {
        in.read(buffer, sizeof buffer);
        std::streamsize n = in.gcount();
        if (n > 0 && !out.write(buffer, n)) platform::raise(platform::err::DiskFull);
    }
    // The end of the file also stops the loop; bad() singles out a real read error.
    if (in.bad()) platform::raise(platform::err::PathFileAccessError);
    // Closing flushes the stream's buffer, so a write that fails only at that point is still seen
    // by the test after it.
    out.close();
    if (!out) platform::raise(platform::err::DiskFull);
}

// A field of the text part as the file holds it: Windows-1252, one byte per character.
std::string campo(const std::string& texto, int32_t ancho) {
    return text::toAnsi(clsGestorCopiaSeguridad::strAjustarCampo(texto, ancho));
}

// A number field read back: its digits, blanks around them; -1 when it holds anything else.
int64_t numero(const std::string& campoLeido) {
    std::string t = text::Trim(campoLeido);
    // Ten digits is the width of the widest number field, and the limit keeps stoll from
    // overflowing. "185       " gives 185, while a blank field, "-5" or "12 34" gives -1.
    if (t.empty() || t.size() > 10 ||
        !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stoll(t);
}

}  // namespace

// The collections are created here because the methods use them without a null test. The converter
// is a default that a caller may replace.
clsGestorCopiaSeguridad::clsGestorCopiaSeguridad()
    : objConversorBD(std::make_shared<ClsConversionBD>()),
      colConsultas(Collection::make()),
      m_colFicheros(Collection::make()),
      m_colCabeceras(Collection::make()) {}

clsGestorCopiaSeguridad::~clsGestorCopiaSeguridad() = default;

// Blanks and letter case are ignored. Any value other than C, a blank one included, selects the
// Basque text where this test is used.
bool clsGestorCopiaSeguridad::booEsCastellano() const {
    return text::UCase(text::Trim(strIdioma)) == "C";
}

std::string clsGestorCopiaSeguridad::strNombrePorDefecto() const {
    return "Copia Seguridad " + strModelo + " " + std::to_string(intEjercicio);
}

// Trimming comes first so that leading blanks don't use up the width. With width 5, " ab " becomes
// "ab   "; with width 4, "abcdef" becomes "abcd". An empty text gives a field of blanks, which
// booCrearFichero uses to hold a place.
std::string clsGestorCopiaSeguridad::strAjustarCampo(const std::string& p_strTexto,
                                                     int32_t p_intAncho) {
    return text::PadRight(text::Left(text::Trim(p_strTexto), p_intAncho), p_intAncho);
}

// Trimming also drops the padding of fields read from a copy. An empty sub-path is harmless in the
// nested calls: "/datos" joined with "" gives "/datos/", and joining "A.MDB" to that gives
// "/datos/A.MDB". An empty folder gives a path from the root.
std::string clsGestorCopiaSeguridad::strUnirRuta(const std::string& p_strCarpeta,
                                                 const std::string& p_strRuta) const {
    // Paths keep their letter case here: file names are case-sensitive.
    std::string a = text::Trim(p_strCarpeta), b = text::Trim(p_strRuta);
    if (a.empty() || a.back() != '/') a += '/';
    if (!b.empty() && b.front() == '/') b.erase(0, 1);
    return a + b;
}

// Neither existence nor duplicates are checked here; booSalvar first touches the file when it
// compresses it. The order of the calls becomes the order of the files in the copy.
bool clsGestorCopiaSeguridad::booAgregarFichero(const std::string& p_strSubRuta,
                                                const std::string& p_strArchivo) {
    Operation op("Agregar fichero");
    op.step([&] {
        auto entry = Collection::make();
        entry->Add(p_strSubRuta, "SUBRUTINA");
        entry->Add(p_strArchivo, "NOMBRE");
        m_colFicheros->Add(entry);
    });
    return op.ok();
}

// Must be called in the same order as the compressed blocks are appended, once for each block. The
// reader finds a block by passing over the sizes of those before it.
bool clsGestorCopiaSeguridad::booRellenarCabeceras(const std::string& p_strSubRuta,
                                                   const std::string& p_strNombre,
                                                   int64_t p_lngTamComp, int64_t p_lngTamOrig) {
    Operation op("Rellenar cabeceras");
    op.step([&] {
        auto entry = Collection::make();
        entry->Add(p_strSubRuta, "SUBRUTINA");
        entry->Add(p_strNombre, "NOMBRE");
        entry->Add(static_cast<int32_t>(p_lngTamComp), "TAMCOMP");
        entry->Add(static_cast<int32_t>(p_lngTamOrig), "TAMORIG");
        m_colCabeceras->Add(entry);
    });
    return op.ok();
}

bool clsGestorCopiaSeguridad::booAgregarFicheroBinario(const std::string& p_strDestino,
                                                       const std::string& p_strOrigen) {
    Operation op("Agregar fichero binario");
    op.step([&] { anadir(p_strDestino, p_strOrigen); });
    return op.ok();
}

bool clsGestorCopiaSeguridad::booConcatenarFicheros(const std::string& p_strDestino,
                                                    const std::string& p_strOrigen) {
    Operation op("Concatenar Ficheros");
    op.step([&] { anadir(p_strDestino, p_strOrigen); });
    return op.ok();
}

// The header is built whole in memory, because its first field holds its own length. The
// compressed data can only follow afterwards, through booConcatenarFicheros. The file count comes
// from m_colFicheros but the lines from m_colCabeceras, so both must hold the same number of
// entries or the reader rejects the copy.
bool clsGestorCopiaSeguridad::booCrearFichero(const std::string& p_strDatos,
                                              const std::string& p_strDestino) {
    if (text::Trim(p_strDestino).empty()) return false;
    Operation op("Crear fichero");
    op.step([&] {
        // One reading of the clock serves both the date and the time field, so a copy made at
        // midnight can't pair one day's date with the next day's time.
        const platform::Date ahora = platform::now();
        // The length goes in as ten blanks for now. The line adds up to 10 + 40 + 12 + 10 + 40 + 6
        // characters plus CR LF, which is kLongitudLinea1, 120.
        std::string cabecera = campo("", kAnchoLongitud) + campo(strClave, kAnchoClave) +
                               campo(platform::formatDate(ahora, "dd/mm/yyyy"), kAnchoFecha) +
                               campo(platform::formatDate(ahora, "hh:nn:ss"), kAnchoHora) +
                               campo("Comentario", kAnchoComentario) +
                               campo(std::to_string(m_colFicheros->Count()), kAnchoNumero) + "\r\n";
        for (auto& item : *m_colCabeceras) {
            auto e = item.toCollection();
            // Each line takes 30 + 15 + 9 + 9 characters plus CR LF, which is
            // kLongitudLineaFichero, 65.
            cabecera += campo(e->Item("SUBRUTINA").toString(), kAnchoSubRuta) +
                        campo(e->Item("NOMBRE").toString(), kAnchoNombre) +
                        campo(e->Item("TAMCOMP").toString(), kAnchoTamano) +
                        campo(e->Item("TAMORIG").toString(), kAnchoTamano) + "\r\n";
        }
        // The number replaces blanks of the same width, so the size just measured stays true. With
        // one file it is 120 + 65 = 185, which is also the offset of the first compressed byte.
        cabecera.replace(0, kAnchoLongitud, campo(std::to_string(cabecera.size()), kAnchoLongitud));
        {
            std::ofstream out(p_strDestino, std::ios::binary | std::ios::trunc);
            if (!out) platform::raise(platform::err::PathFileAccessError);
            out.write(cabecera.data(), static_cast<std::streamsize>(cabecera.size()));
            out.close();
            if (!out) platform::raise(platform::err::DiskFull);
        }
    });
    if (!op.ok()) return false;
    return booConcatenarFicheros(p_strDestino, p_strDatos);
}

void clsGestorCopiaSeguridad::MostrarCopiaDanada() const {
    if (booEsCastellano())
        ui::MsgBox("El fichero no es una copia de seguridad completa y válida.", ui::vbInformation,
                   "Restaurar copia de seguridad");
    else
        ui::MsgBox("Fitxategia ez da segurtasun kopia oso eta baliozkoa.", ui::vbInformation,
                   "Segurtasun kopia berreskuratu");
}

// Every early return inside the step leaves the operation without an error, so valida, set only at
// the very end, is what tells a good header from a refused one. On success m_colCabeceras holds
// the entries in file order.
bool clsGestorCopiaSeguridad::booRecuperarCabeceras(const std::string& p_strFichero) {
    m_colCabeceras->Clear();
    bool valida = false;
    Operation op("Recuperar cabeceras");
    op.step([&] {
        const int64_t tamano = fs::FileLen(p_strFichero);
        std::ifstream in(p_strFichero, std::ios::binary);
        if (!in) platform::raise(platform::err::FileNotFound);
        // Line 1, read no further than its fixed length.
        std::string linea(kLongitudLinea1, '\0');
        // A file shorter than the line is not an error yet: the text shrinks to the bytes that
        // were read, and the length test below rejects it.
        in.read(linea.data(), kLongitudLinea1);
        linea.resize(static_cast<size_t>(in.gcount()));
        // Cutting at the first CR LF makes a line that ends too early shorter than 120, so it
        // fails the same length test.
        if (auto fin = linea.find("\r\n"); fin != std::string::npos) linea.resize(fin + 2);
        // The min keeps substr from throwing when the line has fewer than 10 characters; the key
        // then reads as empty.
        const std::string clave = text::Trim(text::fromAnsi(
            linea.substr(std::min<size_t>(linea.size(), kAnchoLongitud), kAnchoClave)));
        // The key is compared before the structure, without regard to case, so a file of some
        // other kind is normally reported as a wrong key and not as a damaged copy.
        if (text::UCase(clave) != text::UCase(strClave)) {
            if (booEsCastellano())
                ui::MsgBox(
                    "La clave no coincide con la de esta copia de seguridad (" + strClave + ")",
                    ui::vbInformation, "Restaurar copia de seguridad");
            else
                ui::MsgBox("(" + strClave + ")tan agertzen den gakoa ez dator bat sartutakoarekin",
                           ui::vbInformation, "Segurtasun kopia berreskuratu");
            return;
        }
        // The structure is checked against the file's own size before anything is read by it.
        const int64_t longitud = numero(linea.substr(0, kAnchoLongitud));
        // The count sits in the last six characters before CR LF, at offset 120 - 2 - 6 = 112. A
        // line of any other length gives -1 and is refused below.
        const int64_t ficheros =
            linea.size() == static_cast<size_t>(kLongitudLinea1)
                ? numero(linea.substr(kLongitudLinea1 - 2 - kAnchoNumero, kAnchoNumero))
                : -1;
        // The count is bounded before it is used, and the stated length must agree with it: two
        // files require 120 + 2 * 65 = 250. The header must also fit within the file.
        bool correcta = linea.size() == static_cast<size_t>(kLongitudLinea1) &&
                        linea.ends_with("\r\n") && ficheros >= 0 && ficheros <= 32767 &&
                        longitud == kLongitudLinea1 + kLongitudLineaFichero * ficheros &&
                        longitud <= tamano;
        int64_t datos = 0;
        for (int64_t i = 0; correcta && i < ficheros; ++i) {
            std::string l(kLongitudLineaFichero, '\0');
            in.read(l.data(), kLongitudLineaFichero);
            if (in.gcount() != kLongitudLineaFichero || !l.ends_with("\r\n")) {
                correcta = false;
                break;
            }
            auto e = Collection::make();
            // The fields are cut by byte offset before the conversion from Windows-1252. Their
            // padding stays in the entries; strUnirRuta and numero trim it later.
            e->Add(text::fromAnsi(l.substr(0, kAnchoSubRuta)), "SUBRUTINA");
            e->Add(text::fromAnsi(l.substr(kAnchoSubRuta, kAnchoNombre)), "NOMBRE");
            std::string comp = l.substr(kAnchoSubRuta + kAnchoNombre, kAnchoTamano);
            std::string orig = l.substr(kAnchoSubRuta + kAnchoNombre + kAnchoTamano, kAnchoTamano);
            e->Add(comp, "TAMCOMP");
            e->Add(orig, "TAMORIG");
            const int64_t c = numero(comp), o = numero(orig);
            if (c < 0 || o < 0) correcta = false;
            datos += c;
            m_colCabeceras->Add(e);
        }
        // Header and data must fill the file exactly, so a copy cut short and one with extra bytes
        // are both refused. With one file of 1000 compressed bytes the size must be 185 + 1000 =
        // 1185.
        if (!correcta || longitud + datos != tamano) {
            m_colCabeceras->Clear();
            MostrarCopiaDanada();
            return;
        }
        valida = true;
    });
    return valida && op.ok();
}

// Expands into a temporary file and compares that with the source, leaving the source untouched.
// The temporary is removed after the step, so a failed expansion or comparison does not skip it.
bool clsGestorCopiaSeguridad::booComprobarArchivo(const std::string& p_strComprimido,
                                                  const std::string& p_strOrigen) {
    bool iguales = false;
    std::string descomprimido;
    Operation op("booComprobarArchivo");
    op.step([&] {
        descomprimido = temporal();
        if (!clsCompresorPkware().bPKWExtract(p_strComprimido, descomprimido)) return;
        std::string resultado, detalle;
        iguales = KVX_FIC::booCompararFicheros(descomprimido, p_strOrigen, resultado, detalle);
    });
    borrar(descomprimido);
    return iguales && op.ok();
}

// With p_booComprobar each block is compared with the file already in p_strCarpeta; without it the
// files are restored there. It relies on m_colCabeceras from booRecuperarCabeceras on the same
// file. A cancel returns true with p_booCancelado set, and p_strUltimaRuta names the last file
// completed.
bool clsGestorCopiaSeguridad::booRecomponerFicheros(const std::string& p_strFichero,
                                                    bool p_booComprobar, bool& p_booCancelado,
                                                    const std::string& p_strCarpeta,
                                                    std::string& p_strUltimaRuta) {
    p_strUltimaRuta.clear();
    p_booCancelado = false;
    bool fallo = false;
    Operation op("Recomponer ficheros");
    op.step([&] {
        std::ifstream in(p_strFichero, std::ios::binary);
        if (!in) platform::raise(platform::err::FileNotFound);
        const int32_t total = m_colCabeceras->Count();
        for (int32_t i = 1; i <= total && !fallo && !p_booCancelado; ++i) {
            auto e = m_colCabeceras->Item(i).toCollection();
            const std::string destino =
                strUnirRuta(strUnirRuta(p_strCarpeta, e->Item("SUBRUTINA").toString()),
                            e->Item("NOMBRE").toString());
            const int64_t comprimido = numero(e->Item("TAMCOMP").toString());
            // One seek is enough: the length field gives the start of the data, and each pass then
            // consumes exactly its own block, leaving the stream at the next one.
            if (i == 1) {
                char cabecera[kAnchoLongitud];
                in.read(cabecera, kAnchoLongitud);
                in.seekg(numero(std::string(cabecera, kAnchoLongitud)));
            }
            std::string tmp = temporal();
            {
                std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
                std::vector<char> buffer(64 * 1024);
                int64_t resto = comprimido;
                // A block of 150000 bytes is read as 65536, 65536 and 18928. If the copy ends
                // early the stream stops the loop with resto above zero, and that counts as a
                // failure.
                while (resto > 0 && in) {
                    const auto n = static_cast<std::streamsize>(
                        std::min<int64_t>(resto, static_cast<int64_t>(buffer.size())));
                    in.read(buffer.data(), n);
                    out.write(buffer.data(), in.gcount());
                    resto -= in.gcount();
                }
                out.close();
                if (resto != 0 || !out) fallo = true;
            }
            if (!fallo) {
                if (p_booComprobar) {
                    if (!booComprobarArchivo(tmp, destino)) fallo = true;
                } else if (total == 1) {
                    // A copy of a single file has its content accepted before anything is expanded
                    // to the destination. A refusal is a cancel and not a failure.
                    switch (AceptarContenido(p_strFichero, tmp)) {
                        case Contenido::Rechazado:
                            p_booCancelado = true;
                            break;
                        case Contenido::Fallo:
                            fallo = true;
                            break;
                        case Contenido::Aceptado:
                            if (!booDescomprimirFichero(destino, tmp)) fallo = true;
                            break;
                    }
                } else if (!booDescomprimirFichero(destino, tmp)) {
                    fallo = true;
                }
            }
            // A restored file must come out at the size the copy recorded for it.
            if (!fallo && !p_booComprobar && !p_booCancelado &&
                lngTamanoRestaurado(destino) != numero(e->Item("TAMORIG").toString())) {
                MostrarCopiaDanada();
                fallo = true;
            }
            if (!fallo && !p_booCancelado) p_strUltimaRuta = destino;
            // Failure and cancel end the loop through its condition and not with a break, so the
            // temporary file is removed in those cases too.
            borrar(tmp);
        }
    });
    return !fallo && op.ok();
}

// Reads the header again from disk, replacing the entries gathered while writing, so colCabeceras
// afterwards shows what the copy really holds. The sources in strCarpetaTrabajo must not have
// changed since they were compressed, or the comparison fails.
bool clsGestorCopiaSeguridad::booComprobarCopiaSeguridad(const std::string& p_strFichero) {
    bool correcta = false;
    Operation op("Comprobar Copia Seguridad");
    op.step([&] {
        m_colCabeceras->Clear();
        if (!booRecuperarCabeceras(p_strFichero)) return;
        bool cancelado = false;
        std::string ultima;
        correcta = booRecomponerFicheros(p_strFichero, true, cancelado, strCarpetaTrabajo, ultima);
    });
    return correcta && op.ok();
}

bool clsGestorCopiaSeguridad::booElegirFicheroSalvar(std::string& p_strFichero) {
    F_GUARDAR dlg;
    dlg.strIdioma = strIdioma;
    dlg.strPathDefecto = strCarpetaSeleccionArchivos;
    dlg.strArchivoDefecto = strNombrePorDefecto();
    dlg.Show(ui::vbModal);
    if (!dlg.booAceptar) return false;
    p_strFichero = dlg.strArchivoEscogido();
    return true;
}

// The blocks are collected in their own temporary file because the header comes first in the copy
// and needs every compressed size.
bool clsGestorCopiaSeguridad::booSalvar(std::string& p_strFichero, bool& p_booCancelado) {
    p_booCancelado = false;
    bool fallo = false;
    std::string datos, copia;
    Operation op("Salvar fichero");
    op.step([&] {
        datos = temporal();
        std::string elegido;
        if (booElegirFicheroSalvar(elegido)) {
            p_strFichero = elegido;
            if (KVX_FIC::booExisteFichero(p_strFichero)) {
                const std::string pregunta = text::UCase(text::Trim(strIdioma)) == "E"
                                                 ? "Fitxategi hau badago. Gainean idatzi nahi duzu?"
                                                 : "El Fichero ya existe ¿Desea sobreescribirlo?";
                if (ui::MsgBox(pregunta, ui::vbYesNo | ui::vbQuestion, "Oskariko Valdo Konseria") ==
                    ui::vbNo)
                    p_booCancelado = true;
            }
        } else {
            p_booCancelado = true;
        }
        // Leaving here keeps fallo false, so a cancel returns true; the temporary data file is
        // still removed after the step.
        if (p_booCancelado) return;

        ui::HourglassCursor reloj;
        for (auto& item : *m_colFicheros) {
            if (fallo) break;
            auto f = item.toCollection();
            const std::string subruta = f->Item("SUBRUTINA").toString();
            const std::string nombre = f->Item("NOMBRE").toString();
            const std::string origen = strUnirRuta(strUnirRuta(strCarpetaTrabajo, subruta), nombre);
            std::string tmp = temporal();
            if (!clsCompresorPkware().bPKWCompress(origen, tmp)) {
                ui::MsgBox(strIdioma == "C" ? "No se ha podido comprimir el fichero"
                                            : "Fitxategia ezin izan da konprimatu",
                           ui::vbInformation, "KVO");
                // The rest of this pass still runs and removes tmp; the test at the top of the
                // loop then stops the next one.
                fallo = true;
            }
            int64_t original = 0;
            platform::silently([&] { original = fs::FileLen(origen); });
            if (!booRellenarCabeceras(subruta, nombre, fs::FileLen(tmp), original)) fallo = true;
            if (!booAgregarFicheroBinario(datos, tmp)) fallo = true;
            borrar(tmp);
        }
        if (fallo) return;
        // The copy is written and verified beside the chosen file and takes its name only
        // once it has been read back whole: a copy that fails is never left under that name,
        // and a file it was to replace stays as it was.
        const std::string carpeta = std::filesystem::path(p_strFichero).parent_path().string();
        // Being in the target's own folder keeps the final move within one file system. A bare
        // name such as "copia.KVO" has no parent path, hence the ".".
        copia = fs::createTempFile(".kvo-", ".tmp", carpeta.empty() ? "." : carpeta);
        if (!booCrearFichero(datos, copia)) {
            fallo = true;
            p_strFichero.clear();
            return;
        }
        if (!booComprobarCopiaSeguridad(copia)) {
            fallo = true;
            return;
        }
        fs::moveFile(copia, p_strFichero);
        // Once moved, the file is no longer a leftover, so the cleanup below must have nothing to
        // delete.
        copia.clear();
    });
    borrar(copia);
    borrar(datos);
    return !fallo && op.ok();
}

}  // namespace vault
}  // namespace korva
