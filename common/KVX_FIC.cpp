/*
 * Lists, copies, compares, joins and deletes files and folders, takes paths apart, and loads
 * delimited text into collections. The folder functions build on each other: recursive listing and
 * deletion both start from booObtenerListaCarpetas and rebuild each path with entryPath. Failures
 * reach the user in different ways: work inside an Operation step is reported under its title,
 * work inside silently only gives false, and the loader and IndexarValores add texts to the
 * caller's error collection. The path functions work on text alone, with "/" as separator, and do
 * not look at the disk.
 */
#include "common/KVX_FIC.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "common/KVX_COL.h"
#include "common/KVX_STR.h"
#include "platform/core/convert.h"
#include "platform/runtime/runtime_error.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva::KVX_FIC {

namespace fs = platform::fs;
namespace text = platform::text;
namespace ui = platform::ui;
using platform::Collection;

namespace {

// Starts the titles of most Operations here and of the copy failure box.
const std::string kTitulo = "Funciones generales de ficheros";
constexpr size_t kBloque = 5000;  // files are compared in blocks of this many bytes

// The path of a listed entry of a folder: the name is kept exactly as the folder holds it,
// blanks included (a name of blanks alone, trimmed, would name the folder itself).
std::string entryPath(const std::string& folder, const std::string& name) {
    // "/a" and "b" give "/a/b", "/a/" and "b" give the same, and an empty folder leaves the bare
    // name.
    return folder.empty() || folder.ends_with('/') ? folder + name : folder + "/" + name;
}

// Deletes a listed file under its exact name, its attributes reset first.
bool deleteEntry(const std::string& path) {
    // The result is not looked at: the deletion is tried even when the attributes could not be
    // reset, and it alone decides the answer.
    booQuitarAtributos(path);
    return platform::silently([&] { fs::Kill(path); });
}

// Whether the path names something (its attributes can be read). Asked without raising: a
// missing path is an answer, not a failure.
bool exists(const std::string& path) {
    // With the error code, a path that cannot be queried gives a status that counts as not
    // existing instead of an exception.
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::status(path, ec));
}

// The files of a folder into the collection; `full` tells the callers up the tree that the
// maximum was reached.
bool listFiles(const std::string& folder, const std::string& pattern, Collection& files,
               bool recursive, int32_t maximum, bool empty, bool& full) {
    // Works depth first: the files of the subfolders are added before those of the folder itself.
    platform::Operation op(kTitulo + ":Obtener lista archivos");
    const std::string filePattern = pattern.empty() ? std::string("*.*") : pattern;
    bool nestedFailed = false;
    if (recursive) {
        Collection subfolders;
        if (booObtenerListaCarpetas(folder, subfolders, 0)) {
            for (auto& sub : subfolders) {
                // Every level adds to the same collection, so nothing may be emptied on the way
                // down; a failure below is remembered while the other subfolders are still listed.
                if (!listFiles(entryPath(folder, sub.toString()), filePattern, files, true, maximum,
                               false, full))
                    nestedFailed = true;
                // Once the maximum is reached, each level returns at once, without adding its own
                // files.
                if (full) return !nestedFailed;
            }
        }
    } else if (empty) {
        // Only a flat listing empties the collection.
        KVX_COL::VaciarColeccion(&files);
    }
    op.step([&] {
        for (const auto& name : fs::Dir(entryPath(folder, text::Trim(filePattern)), fs::vbNormal)) {
            // A recursive listing needs the folder in each entry to tell equal names apart; a flat
            // one gives the bare name, which the caller joins to the folder.
            files.Add(recursive ? entryPath(folder, name) : name);
            // The count covers the whole collection, not just this folder: with a maximum of 10
            // and 7 files from subfolders, this one adds 3 at most.
            if (maximum > 0 && files.Count() == maximum) {
                full = true;
                break;
            }
        }
    });
    return op.ok() && !nestedFailed;
}

void showCritical(const std::string& message) {
    ui::MsgBox(message, ui::vbOKOnly | ui::vbCritical, "");
}

// Reads the next block of a file; a failure to read is a run-time failure.
size_t readBlock(std::ifstream& in, std::vector<char>& block) {
    // A last, shorter block sets the end and fail flags but not bad(), so it is returned through
    // its count. A file of 12000 bytes gives 5000, 5000, 2000 and then 0.
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    if (in.bad()) platform::raise(platform::err::DeviceIOError);
    return static_cast<size_t>(in.gcount());
}

}  // namespace

// Gives the path back trimmed and otherwise unchanged if it names something, and an empty text if
// it does not.
std::string strRutaCorta(const std::string& p_strRuta) {
    platform::Operation op(kTitulo + ":strDirectorioWindows");
    std::string result;
    op.step([&] {
        if (exists(p_strRuta)) result = text::Trim(p_strRuta);
    });
    return result;
}

bool booObtenerListaArchivos(const std::string& p_strCarpeta, const std::string& p_strPatron,
                             Collection& p_colArchivos, bool p_booRecursivo, int32_t p_lngMaximo,
                             bool p_booVaciar) {
    // Starts false for each call and is shared by all the levels of the recursion.
    bool full = false;
    return listFiles(p_strCarpeta, p_strPatron, p_colArchivos, p_booRecursivo, p_lngMaximo,
                     p_booVaciar, full);
}

bool booObtenerListaCarpetas(const std::string& p_strCarpeta, Collection& p_colCarpetas,
                             int32_t p_lngMaximo) {
    platform::Operation op(kTitulo + ":Obtener lista carpetas");
    // The collection is emptied before the folder is read, so a failed listing leaves no earlier
    // names in it.
    KVX_COL::VaciarColeccion(&p_colCarpetas);
    std::vector<std::string> names;
    op.step([&] { names = fs::Dir(entryPath(p_strCarpeta, "*.*"), fs::vbDirectory); });
    for (const auto& name : names) {
        bool folder = true;  // an entry whose attributes cannot be read is added all the same
        // Plain files among the listed entries are dropped by their attributes. The step is
        // separate for each entry, so one that cannot be read does not end the loop.
        op.step(
            [&] { folder = (fs::GetAttr(entryPath(p_strCarpeta, name)) & fs::vbDirectory) != 0; });
        if (!folder) continue;
        p_colCarpetas.Add(name);
        if (p_lngMaximo > 0 && p_colCarpetas.Count() >= p_lngMaximo) break;
    }
    return op.ok();
}

std::string strExtraerNombreFichero(const std::string& p_strRuta) {
    platform::Operation op(kTitulo + ":strExtraerRuta");
    std::string result;
    op.step([&] {
        std::string path = text::Trim(p_strRuta);
        int32_t slash = KVX_STR::strBurcarCaracterDesdeElFinal(path, "/");
        // Positions start at 1 and 0 means no slash. In "/a/b.txt" the last slash is at 3, so the
        // name starts at 4; in "/a/" nothing follows the slash and the result stays empty.
        if (slash == 0)
            result = path;
        else if (slash < text::Len(path))
            result = text::Trim(text::Mid(path, slash + 1));
    });
    return result;
}

std::string strExtraerNombreSinExtension(const std::string& p_strRuta) {
    platform::Operation op(kTitulo + ":strExtraerRuta");
    std::string result;
    op.step([&] {
        std::string name = strExtraerNombreFichero(p_strRuta);
        // Only the last dot counts: "a.b.txt" gives "a.b". A name whose only dot comes first, such
        // as ".ini", gives an empty text.
        int32_t dot = KVX_STR::strBurcarCaracterDesdeElFinal(name, ".");
        if (dot == 0)
            result = name;
        else if (dot > 1)
            result = text::Trim(text::Left(name, dot - 1));
    });
    return result;
}

std::string strComponerRuta(const std::string& p_strCarpeta, const std::string& p_strNombre) {
    platform::Operation op(kTitulo + ":strComponerRuta");
    std::string result;
    op.step([&] {
        std::string folder = text::Trim(p_strCarpeta);
        std::string name = text::Trim(p_strNombre);
        // Without a folder the name is returned as it is, with any leading slash kept.
        if (folder.empty()) {
            result = name;
            return;
        }
        if (!folder.ends_with('/')) folder += '/';
        // Exactly one slash joins the two parts in the plain cases: "/a" or "/a/" with "b" or "/b"
        // gives "/a/b".
        if (name.starts_with('/')) name = text::Trim(name.substr(1));
        result = folder + name;
    });
    return result;
}

bool booExisteFichero(const std::string& p_strRuta) {
    // Whether FileLen would answer: the path leads to something that is not a folder. Asked
    // without raising, since a missing file is an answer here, not a failure.
    std::error_code ec;
    const auto estado = std::filesystem::status(text::Trim(p_strRuta), ec);
    // Links are followed by status, so a link to a folder is not a file here and a link to nothing
    // does not exist.
    return std::filesystem::exists(estado) && !std::filesystem::is_directory(estado);
}

bool booExisteCarpeta(const std::string& p_strRuta) { return fs::folderExists(p_strRuta); }

bool booBorrarFichero(const std::string& p_strRuta) {
    std::string path = text::Trim(p_strRuta);
    // No name counts as done and gives true, whereas a name that is not on disk gives false below.
    if (path.empty()) return true;
    // A file that is not there is not deleted, and that is no failure worth noting.
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone can still be
    // deleted.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return false;
    booQuitarAtributos(path);
    return platform::silently([&] { fs::Kill(path); });
}

bool booCopiarFichero(const std::string& p_strOrigen, const std::string& p_strDestino) {
    // A failure is caught here and shown with both paths, so callers get only true or false.
    try {
        fs::FileCopy(p_strOrigen, p_strDestino);
        return true;
    } catch (const platform::RuntimeError& e) {
        ui::MsgBox("Origen: " + p_strOrigen + "\r\nDestino: " + p_strDestino +
                       "\r\nError: " + e.description(),
                   ui::vbOKOnly | ui::vbInformation, kTitulo + ":booCopiarFichero");
        return false;
    }
}

bool booQuitarAtributos(const std::string& p_strRuta) {
    // Replaces the attributes by the archive one alone, so that a read-only mark does not stand in
    // the way of a deletion.
    return platform::silently([&] { fs::SetAttr(p_strRuta, fs::vbArchive); });
}

void CrearCarpeta(const std::string& p_strRuta) { booCrearCarpeta(p_strRuta); }

bool booCrearCarpeta(const std::string& p_strRuta) {
    // A folder that is already there is not made again, and that is no failure worth noting.
    if (fs::folderExists(p_strRuta)) return false;
    return platform::silently([&] { fs::MkDir(p_strRuta); });
}

bool booBorrarCarpeta(const std::string& p_strRuta) {
    return platform::silently([&] { fs::RmDir(p_strRuta); });
}

// Deletes only the files directly inside the folder; subfolders and their contents stay.
void VaciarCarpeta(const std::string& p_strCarpeta) {
    Collection files;
    // The names are all collected before the first deletion, so the folder is not being read while
    // it changes.
    if (!booObtenerListaArchivos(p_strCarpeta, "*.*", files, false, 0, true)) return;
    platform::Operation op("Vaciar Carpeta");
    for (auto& name : files) {
        op.step([&] { fs::Kill(entryPath(p_strCarpeta, name.toString())); });
        // Stops at the first file that cannot be deleted; those already deleted are gone.
        if (!op.ok()) break;
    }
}

bool booCompararFicheros(const std::string& p_strFichero1, const std::string& p_strFichero2,
                         std::string& p_strResultado, std::string& p_strDetalle) {
    // Starts from the equal outcome, and each way out that is not equal overwrites both texts. A
    // missing file is reported only through them, while a failure during the reading also shows a
    // box.
    p_strResultado = "Iguales";
    p_strDetalle.clear();
    for (const std::string* file : {&p_strFichero1, &p_strFichero2}) {
        if (!booExisteFichero(*file)) {
            p_strResultado = "Error";
            p_strDetalle = "No se encuentra " + *file;
            return false;
        }
    }
    try {
        // Comparing lengths first avoids reading files that cannot match, and it lets the loop
        // below stop as soon as the first file runs out.
        if (fs::FileLen(p_strFichero1) != fs::FileLen(p_strFichero2)) {
            p_strResultado = "Diferentes";
            p_strDetalle = "Tamaño diferente";
            return false;
        }
        std::ifstream first(p_strFichero1, std::ios::binary),
            second(p_strFichero2, std::ios::binary);
        if (!first || !second) platform::raise(platform::err::PathFileAccessError);
        std::vector<char> a(kBloque), b(kBloque);
        for (;;) {
            size_t n = readBlock(first, a);
            if (n == 0) break;
            // Only the n bytes just read are compared, because after a short last block the
            // buffers still hold bytes of the block before.
            if (readBlock(second, b) != n ||
                !std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin())) {
                p_strResultado = "Diferentes";
                p_strDetalle = "Contenido diferente";
                return false;
            }
        }
        return true;
    } catch (const platform::RuntimeError& e) {
        p_strResultado = "Error";
        p_strDetalle = e.description();
        ui::MsgBox(p_strDetalle, ui::vbOKOnly | ui::vbInformation, "Comparar Ficheros");
        return false;
    }
}

bool booEliminarCarpeta(const std::string& p_strCarpeta, bool p_booBorrarArchivos) {
    // An empty folder would make entryPath return bare names, and the deletion would then act on
    // the current directory.
    if (text::Trim(p_strCarpeta).empty()) {
        showCritical("No se pudo borrar la carpeta '" + p_strCarpeta + "'");
        return false;
    }
    platform::Operation op("Eliminar Carpeta (Recursivamente)");
    bool ok = false;
    op.step([&] {
        Collection subfolders;
        // A failed listing ends the work before anything in this folder is deleted.
        if (!booObtenerListaCarpetas(p_strCarpeta, subfolders, 0)) return;
        // Subfolders go first, since the folder must be empty of them before it can be removed.
        // They are deleted with their files in any case; p_booBorrarArchivos decides only about
        // the files directly in this folder.
        for (auto& sub : subfolders)
            if (!booEliminarCarpeta(entryPath(p_strCarpeta, sub.toString()), true)) return;
        if (p_booBorrarArchivos) {
            Collection files;
            if (!booObtenerListaArchivos(p_strCarpeta, "*.*", files, false, 0, true)) return;
            for (auto& name : files) {
                std::string path = entryPath(p_strCarpeta, name.toString());
                // Uses the exact listed name; booBorrarFichero would trim it and could miss a name
                // that ends in a blank.
                if (!deleteEntry(path)) {
                    showCritical("No se pudo borrar el fichero '" + path + "'");
                    return;
                }
            }
        }
        if (!booBorrarCarpeta(p_strCarpeta)) {
            showCritical("No se pudo borrar la carpeta '" + p_strCarpeta + "'");
            return;
        }
        // Set only when every stage has passed. The early returns above leave the step without
        // raising, so op.ok() alone would take them for success.
        ok = true;
    });
    return ok && op.ok();
}

bool booCrearRuta(const std::string& p_strRuta) {
    if (p_strRuta.empty()) return true;
    // The closing slash makes the loop see the last folder too: "/a/b" becomes "/a/b/" and gives
    // the parts "", "/a" and "/a/b".
    const std::string path = p_strRuta.ends_with('/') ? p_strRuta : p_strRuta + "/";
    for (size_t i = path.find('/'); i != std::string::npos; i = path.find('/', i + 1)) {
        const std::string part = path.substr(0, i);
        // The root and the leading slashes are not folders to create.
        if (part.empty() || part == "/" || part == "//") continue;
        // The existence test has to come first, because booCrearCarpeta gives false for a folder
        // that is already there. Folders made before a failure are left in place.
        if (!booExisteCarpeta(part) && !booCrearCarpeta(part)) return false;
    }
    return true;
}

std::string strExtraerExtension(const std::string& p_strRuta) {
    platform::Operation op(kTitulo + ":strExtraerRuta");
    std::string result;
    op.step([&] {
        std::string name = strExtraerNombreFichero(p_strRuta);
        int32_t dot = KVX_STR::strBurcarCaracterDesdeElFinal(name, ".");
        // Gives the text after the last dot, without the dot: "a.tar.gz" gives "gz", while "a."
        // and "a" give an empty text.
        if (dot > 0 && dot < text::Len(name)) result = text::Mid(name, dot + 1);
    });
    return result;
}

// "/a/b.txt" gives "/a/", or "/a" with p_booQuitarBarras; a path without a slash gives an empty
// text.
std::string strExtraerRuta(const std::string& p_strRuta, bool p_booQuitarBarras) {
    std::string path = text::Trim(p_strRuta);
    size_t slash = path.rfind('/');
    std::string folder =
        slash == std::string::npos ? std::string() : text::Trim(path.substr(0, slash + 1));
    return p_booQuitarBarras ? strQuitarBarrasExtremos(folder) : folder;
}

std::string strQuitarBarrasExtremos(const std::string& p_strRuta) {
    std::string path = text::Trim(p_strRuta);
    // Takes off a single closing slash and leaves "/" alone, so the root does not turn into an
    // empty path.
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    return text::Trim(path);
}

std::string strCambiarExtension(const std::string& p_strRuta, const std::string& p_strExtension) {
    std::string path = text::Trim(p_strRuta);
    size_t slash = path.rfind('/');
    std::string name = text::Trim(slash == std::string::npos ? path : path.substr(slash + 1));
    // The dot is looked for in the name only, so one in a folder is not touched: "/a.b/c" with
    // "bak" gives "/a.b/c.bak". The extension is expected without its dot, which is added below.
    size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return strComponerRuta(strExtraerRuta(path, false), name) + "." + text::Trim(p_strExtension);
}

std::string strNombreFicheroTemporal(const std::string& p_strPrefijo) {
    std::string prefix = text::UCase(text::Trim(p_strPrefijo));
    if (prefix.empty()) prefix = "_$$";
    try {
        // At most three characters of the prefix are used: "informe" becomes "INF".
        return fs::createTempFile(text::Left(prefix, 3), ".TMP");
    } catch (const std::exception& e) {
        ui::MsgBox(e.what(), ui::vbInformation);
        // After the box, an empty name tells the caller that there is no file.
        return {};
    }
}

std::string strDirectorioTemporal() { return fs::tempFolder() + "/"; }

std::string strDirectorioWindows() { return fs::windowsFolder(); }

std::string strFicheroKVOINI() { return strComponerRuta(strDirectorioWindows(), "KVO.INI"); }

bool booExtraerCadenaFichero(const std::string& p_strOrigen, const std::string& p_strDestino,
                             int32_t p_lngLongitud, std::string& p_strCadena) {
    // The result is ignored, since a destination that does not exist yet is the normal case.
    booBorrarFichero(p_strDestino);
    p_strCadena.clear();
    // With no length there is nothing to extract: the file is copied whole and the text stays
    // empty.
    if (p_lngLongitud <= 0) return booCopiarFichero(p_strOrigen, p_strDestino);
    platform::Operation op("booExtraerCadenaFichero");
    op.step([&] {
        std::ifstream in(p_strOrigen, std::ios::binary);
        if (!in) platform::raise(platform::err::FileNotFound);
        std::ofstream out(p_strDestino, std::ios::binary | std::ios::trunc);
        if (!out) platform::raise(platform::err::PermissionDenied);
        std::string block(size_t(p_lngLongitud), '\0');
        bool first = true;
        for (;;) {
            in.read(block.data(), p_lngLongitud);
            std::streamsize n = in.gcount();
            if (n <= 0) break;
            // Only a complete first block becomes the text. With length 4, "ABCDEFGHIJ" gives
            // "ABCD" and writes "EFGH" and "IJ"; a source of 3 bytes leaves the text empty and
            // goes entirely to the destination.
            if (first && n == p_lngLongitud)
                p_strCadena = block;
            else
                out.write(block.data(), n);
            first = false;
        }
        // Closing writes out what is still buffered, so the check after it also catches a failure
        // in those last bytes.
        out.close();
        if (out.fail()) platform::raise(platform::err::PermissionDenied);
    });
    return op.ok();
}

bool booObtenerListaCarpetas(const std::string& p_strCarpeta, Collection& p_colCarpetas) {
    return booObtenerListaCarpetas(p_strCarpeta, p_colCarpetas, 0);
}

bool booAgregarFichero(const std::string& p_strDestino, const std::string& p_strOrigen) {
    platform::Operation op("booAgregarFichero");
    std::ifstream origen;
    // The source is opened before the destination, because opening in append mode creates a
    // missing file; a bad source thus leaves no empty destination behind.
    op.step([&] {
        if (!fs::fileExists(p_strOrigen)) platform::raise(platform::err::FileNotFound);
        origen.open(p_strOrigen, std::ios::binary);
        if (!origen) platform::raise(platform::err::PermissionDenied);
    });
    if (!op.ok()) return false;
    std::ofstream destino;
    op.step([&] {
        destino.open(p_strDestino, std::ios::binary | std::ios::app);
        if (!destino) platform::raise(platform::err::PathNotFound);
    });
    if (!op.ok()) return false;
    std::vector<char> bloque(kBloque);
    while (origen) {
        origen.read(bloque.data(), static_cast<std::streamsize>(kBloque));
        // The last read usually falls short and sets the fail flag, but its bytes still count and
        // are written before the loop condition ends the loop.
        const std::streamsize leidos = origen.gcount();
        if (leidos <= 0) break;
        op.step([&] {
            destino.write(bloque.data(), leidos);
            if (!destino) platform::raise(61, "Disk full");
        });
    }
    destino.close();
    return op.ok();
}

void IndexarValores(Collection& p_colValores, const Collection& p_colNombres,
                    Collection& p_colErrores) {
    // The count is taken before the loop because the collection grows while it runs.
    const int32_t n = p_colValores.Count();
    for (int32_t i = 1; i <= n && i <= p_colNombres.Count(); ++i) {
        try {
            // Each value is added again at the end under its name, and the unnamed originals are
            // removed afterwards. Values 5, 7 with names X, Y become 5, 7, X=5, Y=7 and then X=5,
            // Y=7.
            p_colValores.Add(p_colValores.Item(i), p_colNombres.Item(i).toString());
        } catch (const platform::RuntimeError& e) {
            // A name that is refused, such as a repeated one, is noted and its value is lost; the
            // other values still get their names.
            p_colErrores.Add("Error de ejecución: IndexarValores: " + e.description());
        }
    }
    // Removes exactly the originals, so values beyond the last name disappear too.
    for (int32_t i = 0; i < n; ++i) p_colValores.Remove(1);
}

platform::CollectionPtr colCargarFicheroGenerico(
    const std::string& p_strFichero, const std::string& p_strSeparador,
    const std::string& p_strCampoAgrupacion, bool p_booCabecera, const std::string& p_strCampoClave,
    bool p_booCeroSinClave, const std::string& p_strCampoFiltro,
    const std::string& p_strValorFiltro, Collection& p_colErrores) {
    if (!booExisteFichero(p_strFichero)) {
        p_colErrores.Add("colCargarFicheroGenerico: No se encuentra el archivo '" + p_strFichero +
                         "'.");
        return nullptr;
    }
    // Filter values, keys and groups all pass through this, so " es " and "ES" count as equal.
    auto normal = [](const std::string& s) { return text::UCase(text::Trim(s)); };
    try {
        auto resultado = Collection::make();
        Collection nombres;
        bool conCabecera = false;
        std::string grupoAnterior;
        bool hayGrupo = false;
        const std::string filtro = normal(p_strValorFiltro);
        for (const std::string& linea : fs::readLines(p_strFichero)) {
            if (linea.empty()) continue;
            // The first line that is not empty supplies the names and produces no record.
            if (p_booCabecera && !conCabecera) {
                KVX_STR::DescomponerCadena(linea, p_strSeparador, nombres, 0, true, false);
                conCabecera = true;
                continue;
            }
            auto registro = Collection::make();
            KVX_STR::DescomponerCadena(linea, p_strSeparador, *registro,
                                       static_cast<int16_t>(nombres.Count()), true, false);
            // Must come before the filter, key and group lookups, which find the fields by the
            // names given here.
            if (p_booCabecera) IndexarValores(*registro, nombres, p_colErrores);
            if (!p_strCampoFiltro.empty() &&
                normal(registro->Item(p_strCampoFiltro).toString()) != filtro)
                continue;
            std::string clave;
            if (!p_strCampoClave.empty()) {
                std::string valor = normal(registro->Item(p_strCampoClave).toString());
                // A blank value gives no key, and with p_booCeroSinClave neither does a value that
                // reads as zero, such as "000"; the record is then added without one. Otherwise
                // "12" gives "K_12".
                if (!(p_booCeroSinClave && platform::Val(valor) == 0) && !valor.empty())
                    clave = "K_" + valor;
            }
            if (p_strCampoAgrupacion.empty()) {
                // Two records with the same key make this fail, which ends the whole load.
                resultado->Add(registro, clave);
                continue;
            }
            // Without a header the fields have no names, so the grouping field is given as a
            // position: "3" means the third value.
            const platform::Variant& campo =
                p_booCabecera
                    ? registro->Item(p_strCampoAgrupacion)
                    : registro->Item(platform::toLong(platform::Val(p_strCampoAgrupacion)));
            const std::string grupo = "K_" + normal(campo.toString());
            // Only the previous group is remembered, so the lines of one group must stand
            // together. With groups A, B, A the second A asks for the key K_A again, which is
            // refused and ends the load.
            if (!hayGrupo || grupo != grupoAnterior) {
                resultado->Add(Collection::make(), grupo);
                grupoAnterior = grupo;
                hayGrupo = true;
            }
            // Record keys need to be unique only within their group, as each group is a collection
            // of its own.
            resultado->Item(grupo).toCollection()->Add(registro, clave);
        }
        return resultado;
    } catch (const platform::RuntimeError& e) {
        // The load is all or nothing: records read before the failure are dropped, and the caller
        // gets nullptr and the reason in the error collection.
        p_colErrores.Add("Error de ejecución: colCargarFicheroGenerico: " + e.description());
        return nullptr;
    }
}

}  // namespace korva::KVX_FIC
