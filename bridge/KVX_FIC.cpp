/*
 * Small file helpers built on the standard file system library and the platform layer. Most trim
 * their paths first and then work on plain text or on one file, and the path functions build on
 * each other. Failures come back as false or an empty string rather than as exceptions; copying
 * and creating a temporary file also show a message box.
 */
#include "bridge/KVX_FIC.h"

#include <filesystem>
#include <fstream>

#include "platform/core/runtime_error.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva::KVX_FIC {

namespace stdfs = std::filesystem;
using platform::text::Trim;

std::string strComponerRuta(const std::string& p_strCarpeta, const std::string& p_strNombre) {
    std::string folder = Trim(p_strCarpeta), name = Trim(p_strNombre);
    // Returns before the slash handling, so an absolute name keeps its leading "/" when there is
    // no folder.
    if (folder.empty()) return name;
    if (folder.back() != '/') folder += '/';
    if (!name.empty() && name.front() == '/') name.erase(0, 1);
    return folder + name;
}

bool booExisteFichero(const std::string& p_strFichero) {
    std::string path = Trim(p_strFichero);
    std::error_code ec;
    // The error code overload does not throw for a path that cannot be examined; it just counts as
    // missing. A folder is not a regular file and gives false too.
    return !path.empty() && stdfs::is_regular_file(path, ec);
}

bool booBorrarFichero(const std::string& p_strFichero) {
    std::string path = Trim(p_strFichero);
    // Without this test, remove would also delete an empty folder.
    if (!booExisteFichero(path)) return false;
    std::error_code ec;
    return stdfs::remove(path, ec);
}

bool booCopiarFichero(const std::string& p_strOrigen, const std::string& p_strDestino) {
    try {
        platform::fs::FileCopy(p_strOrigen, p_strDestino);
        return true;
    } catch (const std::exception& e) {
        platform::ui::MsgBox(
            "Origen: " + p_strOrigen + "\nDestino: " + p_strDestino + "\nError: " + e.what(),
            platform::ui::vbOKOnly, "Funciones generales de ficheros:booCopiarFichero");
        return false;
    }
}

std::string strNombreFicheroTemporal(const std::string& p_strPrefijo) {
    std::string prefix = platform::text::UCase(Trim(p_strPrefijo));
    if (prefix.empty()) prefix = "_$$";
    try {
        // Only three characters are used: "LPDF" gives a name starting with "LPD".
        return platform::fs::createTempFile(platform::text::Left(prefix, 3), ".TMP");
    } catch (const std::exception& e) {
        platform::ui::MsgBox(e.what(), platform::ui::vbInformation);
        return {};
    }
}

std::string strDirectorioTemporal() { return platform::fs::tempFolder() + "/"; }

std::string strDirectorioWindows() { return platform::fs::windowsFolder(); }

std::string strFicheroKVOINI() { return strComponerRuta(strDirectorioWindows(), "KVO.INI"); }

bool booExtraerCadenaFichero(const std::string& p_strOrigen, const std::string& p_strDestino,
                             int32_t p_lngLongitud, std::string& p_strCadena) {
    // The destination goes first, before the source is even opened, so a failed call does not
    // leave old contents that look like a result.
    booBorrarFichero(p_strDestino);
    p_strCadena.clear();
    if (p_lngLongitud <= 0) return booCopiarFichero(p_strOrigen, p_strDestino);
    platform::Operation op("booExtraerCadenaFichero");
    op.step([&] {
        std::ifstream in(p_strOrigen, std::ios::binary);
        // The source is opened before the destination is created, so a missing source leaves no
        // empty file behind.
        if (!in) platform::raise(platform::err::FileNotFound);
        std::ofstream out(p_strDestino, std::ios::binary | std::ios::trunc);
        if (!out) platform::raise(platform::err::PermissionDenied);
        // One buffer of the block length serves every read, so memory use depends on that length
        // and not on the size of the file.
        std::string block(size_t(p_lngLongitud), '\0');
        bool first = true;
        for (;;) {
            in.read(block.data(), p_lngLongitud);
            std::streamsize n = in.gcount();
            if (n <= 0) break;
            // Only a complete first block goes to the string. With length 100, a file of 250 bytes
            // gives 100 to the string and 100 + 50 to the destination, while one of 60 bytes goes
            // whole to the destination and the string stays empty.
            if (first && n == p_lngLongitud)
                p_strCadena = block;
            else
                out.write(block.data(), n);
            first = false;
        }
        // Closing writes out what is still buffered, so the check after it also catches a disk
        // that filled up at the end.
        out.close();
        if (out.fail()) platform::raise(platform::err::PermissionDenied);
    });
    return op.ok();
}

std::string strExtraerRuta(const std::string& p_strRuta, bool p_booQuitarBarras) {
    std::string path = Trim(p_strRuta);
    size_t slash = path.rfind('/');
    std::string folder =
        slash == std::string::npos ? std::string() : Trim(path.substr(0, slash + 1));
    return p_booQuitarBarras ? strQuitarBarrasExtremos(folder) : folder;
}

std::string strQuitarBarrasExtremos(const std::string& p_strRuta) {
    std::string path = p_strRuta;
    // Slashes become blanks and the trim comes last, so at most one goes from each end: "//a//"
    // gives "/a/". In " /a/ " the ends are blanks, not slashes, so both slashes stay.
    if (!path.empty() && path.front() == '/') path.front() = ' ';
    if (!path.empty() && path.back() == '/') path.back() = ' ';
    return Trim(path);
}

std::string strCambiarExtension(const std::string& p_strRuta, const std::string& p_strExtension) {
    std::string path = Trim(p_strRuta);
    size_t slash = path.rfind('/');
    std::string name = Trim(slash == std::string::npos ? path : path.substr(slash + 1));
    // The dot is looked for in the file name alone, so "/d/v1.2/FICHERO" keeps its folder and gets
    // the extension appended. Only the last one counts: "A.B.C" becomes "A.B".
    size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return strComponerRuta(strExtraerRuta(path, false), name) + "." + Trim(p_strExtension);
}

}  // namespace korva::KVX_FIC
