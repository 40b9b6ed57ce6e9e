// The print-module library archives: their names and folders, and their unpacking.
#include "render/documents/B_DOCKVO.h"

#include "common/KVX_FIC.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "render/B_FUN_IMAGEN.h"
#include "render/documents/clsGesDocKVO.h"

namespace korva::B_DOCKVO {

namespace text = platform::text;

namespace {
// Both steps are needed for names that must match however the code was typed: " kvx " and "KVX"
// give the same result.
std::string upper(const std::string& s) { return text::UCase(text::Trim(s)); }
}  // namespace

std::string strNombreComprimidoBiblioteca(const std::string& p_strCodigo,
                                          const std::string& p_strVersion) {
    // Code "kvx" and version "2008a" give "KVX_2008A.KVL".
    return upper(p_strCodigo) + "_" + upper(p_strVersion) + ".KVL";
}

std::string strCarpetaProgramaBiblioteca(const std::string& p_strBiblioteca,
                                         const std::string& p_strCodigo) {
    // The code goes into the local path as given, not upper-cased as in the archive name and the
    // FTP folder.
    return KVX_FIC::strComponerRuta(p_strBiblioteca, p_strCodigo);
}

std::string strSubcarpetaFTPBiblioteca(const std::string& p_strCodigo) {
    return upper(p_strCodigo);
}

std::string strCarpetaVersionBiblioteca(const std::string& p_strBiblioteca,
                                        const std::string& p_strCodigo,
                                        const std::string& p_strVersion) {
    return KVX_FIC::strComponerRuta(strCarpetaProgramaBiblioteca(p_strBiblioteca, p_strCodigo),
                                    p_strVersion);
}

std::string strRutaComprimidoBiblioteca(const std::string& p_strBiblioteca,
                                        const std::string& p_strCodigo,
                                        const std::string& p_strVersion) {
    return KVX_FIC::strComponerRuta(strCarpetaProgramaBiblioteca(p_strBiblioteca, p_strCodigo),
                                    strNombreComprimidoBiblioteca(p_strCodigo, p_strVersion));
}

bool booGestionarComprimidoBiblioteca(bool p_booFTP_Realizado, const std::string& p_strBiblioteca,
                                      const std::string& p_strCodigo,
                                      const std::string& p_strVersion,
                                      platform::CollectionPtr& p_colInforme,
                                      clsGesDocKVO& p_objGesDoc) {
    // Without a transfer there is no new archive to unpack, so this counts as success and the
    // names are not checked.
    if (!p_booFTP_Realizado) return true;
    try {
        // Both names become levels of the paths built below; a name such as ".." would lead out of
        // the library folder, so they are checked before any path is made.
        if (!booNombreCarpetaValido(p_strCodigo) || !booNombreCarpetaValido(p_strVersion)) {
            B_FUN_IMAGEN::AgregarLogError("El código o la versión no son válidos.",
                                          "booGestionarComprimidoBiblioteca", p_colInforme, false);
            return false;
        }
        return p_objGesDoc.booDescomprimirCarpeta(
            strRutaComprimidoBiblioteca(p_strBiblioteca, p_strCodigo, p_strVersion),
            strCarpetaVersionBiblioteca(p_strBiblioteca, p_strCodigo, p_strVersion), p_colInforme);
    } catch (const std::exception& e) {
        // Failures end here as a log line and a false result, so the caller needs no handler. A
        // RuntimeError carries its own description, which is preferred to what().
        auto* r = dynamic_cast<const platform::RuntimeError*>(&e);
        B_FUN_IMAGEN::AgregarLogError(r ? r->description() : e.what(),
                                      "booGestionarComprimidoBiblioteca", p_colInforme, true);
        return false;
    }
}

bool booNombreCarpetaValido(const std::string& p_strNombre) {
    // The checks look at the trimmed name, so " .. " is refused like "..". The caller's string is
    // not changed and may still carry blanks.
    const std::string n = text::Trim(p_strNombre);
    if (n.empty() || n == "." || n == "..") return false;
    // The explicit length 3 keeps the NUL in the set of refused characters; built from the literal
    // alone, the string would end before it.
    return n.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace korva::B_DOCKVO

namespace korva::B_DOCKVO {
bool booSubRutaValida(const std::string& p_strSubRuta) {
    const auto partes = platform::text::Split(p_strSubRuta, "/");
    // "KVX/2008/fondo" gives three parts. A leading slash adds an empty part, so "/KVX/2008/fondo"
    // gives four and is refused.
    if (partes.size() != 3) return false;
    for (const auto& p : partes)
        if (!booNombreCarpetaValido(p) || p != platform::text::Trim(p)) return false;
    return true;
}
}  // namespace korva::B_DOCKVO
