// The print program's small routines: settings, code pages, host characters, version text,
// fitting and copying, path parts.
#include "printdesk/FuncionesBasicas.h"

#include "common/KVX_FIC.h"
#include "platform/core/runtime_error.h"
#include "platform/ini/ini.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "printdesk/clsGestorParametros.h"

namespace korva::printdesk {

namespace text = platform::text;

namespace FuncionesBasicas {

std::string INI_strLeerString(const std::string& p_strFichero, const std::string& p_strSeccion,
                              const std::string& p_strClave, const std::string& p_strDefecto) {
    std::string valor = p_strDefecto;
    platform::silently([&] {
        valor = platform::ini::readString(p_strFichero, p_strSeccion, p_strClave, p_strDefecto);
    });
    return text::Left(valor, 254);
}

std::string strOemToAnsi(const std::string& p_strTexto) {
    // In memory every text is Unicode: the OEM bytes read from a file become their characters.
    std::string bytes = text::toAnsi(p_strTexto, '?');
    return text::fromOem(bytes);
}

std::string strAnsiToOem(const std::string& p_strTexto) {
    return text::fromAnsi(text::toOem(p_strTexto, '?'));
}

namespace {

// The host character of one Windows-1252 code, by the rule table of the transliteration.
char hostChar(unsigned char c, bool asterisco, bool angulos, bool almohadilla) {
    if (c < 32) return ' ';
    switch (c) {
        case 34:
        case 39:
        case 91:
        case 93:
        case 94:
        case 96:
            return ' ';
        default:
            break;
    }
    if (c >= 123 && c <= 127) return ' ';
    if (c == 35) return almohadilla ? ' ' : '#';
    if (c == 42) return asterisco ? ' ' : '*';
    if (c == 60) return angulos ? '(' : '<';
    if (c == 62) return angulos ? ')' : '>';
    if (c >= 97 && c <= 122) return static_cast<char>(c - 32);
    if (c < 128) return static_cast<char>(c);
    if (c == 128) return 'E';
    if (c == 165 || c == 208 || c == 209 || c == 241) return static_cast<char>(209);
    if ((c >= 192 && c <= 198) || (c >= 224 && c <= 230)) return 'A';
    if ((c >= 200 && c <= 203) || (c >= 232 && c <= 235)) return 'E';
    if ((c >= 204 && c <= 207) || (c >= 236 && c <= 239)) return 'I';
    if ((c >= 210 && c <= 214) || (c >= 242 && c <= 246)) return 'O';
    if ((c >= 217 && c <= 220) || (c >= 249 && c <= 252)) return 'U';
    if (c == 162 || c == 169 || c == 199 || c == 231) return 'C';
    if (c == 163) return 'L';
    if (c == 221 || c == 253 || c == 255) return 'Y';
    if (c == 174) return 'R';
    if (c == 215) return 'X';
    if (c == 216 || c == 248) return '0';
    if (c == 222 || c == 254) return 'P';
    if (c == 223) return 'B';
    if (c == 240) return 'O';
    if (c == 247) return '/';
    return ' ';
}

}  // namespace

bool booConvertir_Cadena_HOST(std::string& p_strTexto, bool p_booAsterisco, bool p_booAngulos,
                              bool p_booAlmohadilla) {
    platform::Operation op("booConvertir_Cadena_HOST");
    op.step([&] {
        // A character outside the code page has no ANSI code: it counts as DEL (a blank).
        std::string bytes = text::toAnsi(p_strTexto, '\x7f');
        for (char& b : bytes)
            b = hostChar(static_cast<unsigned char>(b), p_booAsterisco, p_booAngulos,
                         p_booAlmohadilla);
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
    if (!booConvertirHOST_SinOpciones(p_strTexto)) return {};
    return strAnsiToOem(p_strTexto);
}

std::string strVersionPrograma(const clsGestorParametros* p_objParametros,
                               const std::string& p_strPrefijo) {
    std::string prefijo;
    if (!text::Trim(p_strPrefijo).empty()) prefijo = "-" + p_strPrefijo;
    bool kvo = false;
    platform::silently([&] { kvo = p_objParametros && p_objParametros->BooKvo(); });
    const auto& v = versionPrograma();
    std::string r = "V" + std::to_string(v.lngMayor) + "." + std::to_string(v.lngMenor);
    if (v.lngRevision > 0) r += "." + std::to_string(v.lngRevision);
    return r + " " + (kvo ? "1" : "2") + prefijo;
}

}  // namespace FuncionesBasicas

const VersionPrograma& versionPrograma() {
    static const VersionPrograma v;
    return v;
}

namespace Principal {

std::string strAjustarLongitud(const std::string& p_strTexto, int32_t p_lngLongitud) {
    if (text::Len(p_strTexto) >= p_lngLongitud) return text::Left(p_strTexto, p_lngLongitud);
    return text::PadRight(p_strTexto, p_lngLongitud);
}

bool booRealizarCopia(const std::string& p_strOrigen, const std::string& p_strDestino) {
    platform::Operation op("Realizar Copia");
    op.step([&] {
        if (p_strOrigen != p_strDestino)
            korva::KVX_FIC::booCopiarFichero(p_strOrigen, p_strDestino);
    });
    return op.ok();
}

}  // namespace Principal

namespace KVX_FIC_MI {

std::string strExtraerExtension(const std::string& p_strRuta) {
    std::string r;
    platform::Operation op("Funciones generales de ficheros:strExtraerRuta");
    op.step([&] {
        const std::string nombre = korva::KVX_FIC::strExtraerNombreFichero(text::Trim(p_strRuta));
        const int32_t p = text::InStrRev(nombre, ".");
        if (p > 0 && p < text::Len(nombre)) r = text::Mid(nombre, p + 1);
    });
    return op.ok() ? r : std::string();
}

std::string strCarpetaSuperior(const std::string& p_strRuta) {
    std::string r;
    platform::silently([&] {
        if (p_strRuta.empty()) return;
        if (text::Right(p_strRuta, 1) == "/") {
            r = strCarpetaSuperior(text::Trim(text::Left(p_strRuta, text::Len(p_strRuta) - 1)));
            return;
        }
        const int32_t p = text::InStrRev(p_strRuta, "/");
        if (p > 1) r = text::Left(p_strRuta, p - 1);
    });
    return r;
}

}  // namespace KVX_FIC_MI

}  // namespace korva::printdesk
