#pragma once
// Where a print-module library archive (".KVL") of an application code and version is
// fetched from, stored and unpacked, and its unpacking once a transfer has brought it.
// Library folder L, code C, version V: program folder L/C, archive C_V.KVL (upper-cased) in
// it, version folder L/C/V, FTP folder C (upper-cased).
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace render {
class clsGesDocKVO;
}  // namespace render
}  // namespace korva

namespace korva::B_DOCKVO {

std::string strNombreComprimidoBiblioteca(const std::string& p_strCodigo,
                                          const std::string& p_strVersion);
std::string strCarpetaProgramaBiblioteca(const std::string& p_strBiblioteca,
                                         const std::string& p_strCodigo);
std::string strSubcarpetaFTPBiblioteca(const std::string& p_strCodigo);
std::string strCarpetaVersionBiblioteca(const std::string& p_strBiblioteca,
                                        const std::string& p_strCodigo,
                                        const std::string& p_strVersion);
std::string strRutaComprimidoBiblioteca(const std::string& p_strBiblioteca,
                                        const std::string& p_strCodigo,
                                        const std::string& p_strVersion);
// True when nothing had to be unpacked (no transfer ran) or the archive was unpacked into
// the version folder through the manager.
bool booGestionarComprimidoBiblioteca(bool p_booFTP_Realizado, const std::string& p_strBiblioteca,
                                      const std::string& p_strCodigo,
                                      const std::string& p_strVersion,
                                      platform::CollectionPtr& p_colInforme,
                                      clsGesDocKVO& p_objGesDoc);

// Whether a code, version or file name read from a document may become one level of a path
// under the library: not empty after trimming, not "." or "..", and no "/", "\" or NUL.
bool booNombreCarpetaValido(const std::string& p_strNombre);

}  // namespace korva::B_DOCKVO

namespace korva::B_DOCKVO {
// Whether a page background's path below the library ("code/version/file") is made of
// exactly three such names.
bool booSubRutaValida(const std::string& p_strSubRuta);
}  // namespace korva::B_DOCKVO
