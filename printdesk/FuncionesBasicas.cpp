// The print program's small routines: settings, code pages, host characters, version text,
// fitting and copying, path parts.
#include "printdesk/FuncionesBasicas.h"

#include "base/FuncionesBasicas.h"
#include "common/KVX_FIC.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/fs/leftovers.h"
#include "platform/ini/ini.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "printdesk/clsGestorParametros.h"

namespace korva {
// Since the namespace is inline, other code in korva can name these routines without writing
// printdesk.
inline namespace printdesk {

namespace text = platform::text;

namespace FuncionesBasicas {

std::string INI_strLeerString(const std::string& p_strFichero, const std::string& p_strSeccion,
                              const std::string& p_strClave, const std::string& p_strDefecto) {
    // The default is put in first, so a read that fails leaves it as the result without a box. The
    // cut to 254 characters below applies to the default too.
    std::string valor = p_strDefecto;
    platform::silently([&] {
        valor = platform::ini::readString(p_strFichero, p_strSeccion, p_strClave, p_strDefecto);
    });
    return text::Left(valor, 254);
}

std::string strOemToAnsi(const std::string& p_strTexto) {
    // In memory every text is Unicode: the OEM bytes read from a file become their characters.
    std::string bytes = text::toAnsi(p_strTexto, '?');
    // The text came in as if its bytes were ANSI, so turning it back gives the original bytes,
    // which are then read as OEM. Byte 164 shows as "¤" before and as "ñ" after.
    return text::fromOem(bytes);
}

std::string strAnsiToOem(const std::string& p_strTexto) {
    // The OEM bytes are held as the ANSI characters with the same codes, so the result looks wrong
    // on screen but gives the right bytes when written as ANSI: "Ñ" becomes byte 165, held as "¥".
    return text::fromAnsi(text::toOem(p_strTexto, '?'));
}

bool booConvertir_Cadena_HOST(std::string& p_strTexto, bool p_booAsterisco, bool p_booAngulos,
                              bool p_booAlmohadilla) {
    platform::Operation op("booConvertir_Cadena_HOST");
    op.step([&] {
        // A character outside the code page has no ANSI code: it counts as DEL (a blank).
        std::string bytes = text::toAnsi(p_strTexto, '\x7f');
        // One code replaces one code, which keeps the length. The cast to unsigned char matters
        // because a plain char may be signed, and codes from 128 up would then reach the function
        // as negative numbers.
        for (char& b : bytes)
            b = static_cast<char>(korva::base::FuncionesBasicas::lngCodigoHOST(
                static_cast<unsigned char>(b), p_booAsterisco, p_booAngulos, p_booAlmohadilla));
        // The caller's text is replaced only after the whole conversion has succeeded, so a
        // failure leaves it as it was.
        p_strTexto = text::fromAnsi(bytes);
    });
    return op.ok();
}

bool booConvertirHOST(std::string& p_strTexto) {
    return booConvertir_Cadena_HOST(p_strTexto, true, true, true);
}

bool booConvertirHOST_SinOpciones(std::string& p_strTexto) {
    return booConvertir_Cadena_HOST(p_strTexto, false, false, false);
}

std::string strAnsiToOemHOST(std::string& p_strTexto) {
    // The conversion works on the argument itself, so the caller's text is in host characters
    // afterwards, while the return value holds the OEM form. "Año*" becomes "AÑO*" in the caller.
    if (!booConvertirHOST_SinOpciones(p_strTexto)) return {};
    return strAnsiToOem(p_strTexto);
}

std::string strVersionPrograma(const clsGestorParametros* p_objParametros,
                               const std::string& p_strPrefijo) {
    std::string prefijo;
    // Blanks alone count as no prefix, but a real prefix is added untrimmed, with any blanks
    // around it.
    if (!text::Trim(p_strPrefijo).empty()) prefijo = "-" + p_strPrefijo;
    bool kvo = false;
    // With no parameter manager, or one whose BooKvo fails, the flag stays false and the origin
    // digit is 2.
    platform::silently([&] { kvo = p_objParametros && p_objParametros->BooKvo(); });
    const auto& v = versionPrograma();
    std::string r = "V" + std::to_string(v.lngMayor) + "." + std::to_string(v.lngMenor);
    // A revision of 0 is left out: 1.0.0 gives "V1.0 2", while 1.2.3 with BooKvo true and the
    // prefix "2007" gives "V1.2.3 1-2007".
    if (v.lngRevision > 0) r += "." + std::to_string(v.lngRevision);
    return r + " " + (kvo ? "1" : "2") + prefijo;
}

}  // namespace FuncionesBasicas

namespace {
// The pointer is borrowed. The version it points to must live until another one or nullptr is set,
// because versionPrograma hands out a reference to it.
const VersionPrograma* g_versionFijada = nullptr;
}

const VersionPrograma& versionPrograma() {
    static const VersionPrograma v;
    return g_versionFijada ? *g_versionFijada : v;
}

void versionPrograma(const VersionPrograma* p_version) { g_versionFijada = p_version; }

namespace Principal {

std::string strAjustarLongitud(const std::string& p_strTexto, int32_t p_lngLongitud) {
    // Len counts characters and not bytes, so "ÑÑÑ" already fills a length of 3 and comes back
    // whole.
    if (text::Len(p_strTexto) >= p_lngLongitud) return text::Left(p_strTexto, p_lngLongitud);
    return text::PadRight(p_strTexto, p_lngLongitud);
}

bool booRealizarCopia(const std::string& p_strOrigen, const std::string& p_strDestino) {
    platform::Operation op("Realizar Copia");
    op.step([&] {
        // A kept copy is the owner's only, whatever the mode of what it copies.
        if (p_strOrigen != p_strDestino) platform::fs::FileCopyPrivate(p_strOrigen, p_strDestino);
    });
    return op.ok();
}

std::string strImagenPrograma(const std::string& p_strNombre) {
    // The pictures lie beside the program folder: for a program in /x/print, the path is /x/images
    // and the name.
    const std::string imagen = KVX_FIC::strComponerRuta(
        KVX_FIC::strComponerRuta(KVX_FIC_MI::strCarpetaSuperior(platform::fs::programFolder()),
                                 "images"),
        p_strNombre);
    return platform::fs::fileExists(imagen) ? imagen : std::string();
}

}  // namespace Principal

namespace KVX_FIC_MI {

std::string strExtraerExtension(const std::string& p_strRuta) {
    std::string r;
    platform::Operation op("Funciones generales de ficheros:strExtraerRuta");
    op.step([&] {
        // The name is taken out of the path before the dot is looked for, or "/a.b/FICHERO" would
        // give "b/FICHERO" as its extension.
        const std::string nombre = korva::KVX_FIC::strExtraerNombreFichero(text::Trim(p_strRuta));
        const int32_t p = text::InStrRev(nombre, ".");
        // Positions count from 1 and 0 means no dot. A dot at the very end has nothing behind it,
        // so "FICHERO." has no extension.
        if (p > 0 && p < text::Len(nombre)) r = text::Mid(nombre, p + 1);
    });
    return op.ok() ? r : std::string();
}

std::string strCarpetaSuperior(const std::string& p_strRuta) {
    std::string r;
    platform::silently([&] {
        if (p_strRuta.empty()) return;
        // A final slash is dropped and the rest handled again, so "/Archivos/MODIMP/" gives
        // "/Archivos" and not the folder itself. Each round shortens the text by at least one
        // character, so the calls come to an end.
        if (text::Right(p_strRuta, 1) == "/") {
            r = strCarpetaSuperior(text::Trim(text::Left(p_strRuta, text::Len(p_strRuta) - 1)));
            return;
        }
        const int32_t p = text::InStrRev(p_strRuta, "/");
        // A slash in first place leaves nothing before it, so "/Datos" gives "" and not "/". A
        // name without a slash gives "" as well.
        if (p > 1) r = text::Left(p_strRuta, p - 1);
    });
    return r;
}

}  // namespace KVX_FIC_MI

}  // namespace printdesk
}  // namespace korva
