/*
 * Builds the print file of a document one page at a time. booIniciarDOC checks the folder, writes
 * the document record and starts page 1; booCargarPreimpreso and booImprimirValor then fill
 * colPagina and raise booPaginaUsada. NuevaPagina and FinDocumento pass the page to
 * booGuardarPagina, which writes it only if that flag is up and then lowers it. Work that may
 * raise an error runs as steps of a platform::Operation, whose ok() decides the result. Two free
 * functions make and delete the temporary folder in which the print file and its pictures lie.
 */
#include "render/output/F_PROCESADOR_DOC.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>

#include "common/KVX_FIC.h"
#include "platform/core/convert.h"
#include "platform/core/date.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "render/output/PrintProcessorView.h"

namespace korva {
inline namespace render {

namespace ui = platform::ui;
using namespace B_FUN_IMAGEN;

namespace {
// The title carries the name of the method that was called without a current page.
void paginationError(const std::string& text, const std::string& title) {
    ui::MsgBox(text, ui::vbOKOnly | ui::vbInformation, title);
}
}  // namespace

F_PROCESADOR_DOC::F_PROCESADOR_DOC() { Form_Initialize(); }

F_PROCESADOR_DOC::~F_PROCESADOR_DOC() { Form_Terminate(); }

// Runs from the constructor and again at each booIniciarDOC, so every document counts its pages
// from zero. lngImagenes is left alone, so picture numbers go on rising through the life of the
// writer.
void F_PROCESADOR_DOC::Form_Initialize() {
    m_lngPaginas = 0;
    colPagina.reset();
    booPaginaUsada = false;
}

// Called by the destructor, so an error on closing is swallowed: an exception leaving a destructor
// would end the program. A page still in memory is not written here; that is the work of
// FinDocumento.
void F_PROCESADOR_DOC::Form_Terminate() {
    platform::silently([&] {
        if (intFichero) intFichero->close();
    });
    colPagina.reset();
    objPI = nullptr;
    colDOC.reset();
}

// Built from the folder and the processor at each call, so it gives the right path only once
// booIniciarDOC has stored both. Without a processor the name is just ".TXT"; an error gives "".
std::string F_PROCESADOR_DOC::strFicheroDOC() const {
    std::string path;
    platform::silently([&] {
        path = KVX_FIC::strComponerRuta(strCarpetaTMP,
                                        (objPI ? objPI->strCodigoAplicacion() : "") + ".TXT");
    });
    return path;
}

bool F_PROCESADOR_DOC::booIniciarDOC(const std::string& p_strCarpetaTMP,
                                     const std::string& p_strTipoEjemplar,
                                     const std::string& p_strReferenciaDocumento,
                                     int32_t /*p_lngModoSalida*/, PrintProcessorView* p_objPi) {
    Form_Initialize();
    if (!KVX_FIC::booExisteCarpeta(p_strCarpetaTMP)) {
        ui::MsgBox("No se encuentra la carpeta '" + p_strCarpetaTMP + "'.", ui::vbOKOnly);
        return false;
    }
    platform::Operation op("IniciarDOC");
    op.step([&] {
        colDOC = colPropiedadesDOC();
        const LibraryVersion v = libraryVersion();
        strPropiedadObjeto(*colDOC, "VERSION_LIBRERIA",
                           std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
                               std::to_string(v.revision));
        // Fixed separators: the file reads the same whatever the machine's settings.
        const platform::Date now = platform::now();
        strPropiedadObjeto(*colDOC, "FECHA", platform::formatDate(now, "dd/mm/yyyy"));
        strPropiedadObjeto(*colDOC, "HORA", platform::formatDate(now, "hh:nn:ss"));
        // A null processor fails the operation, so the method returns false below before a print
        // file is opened.
        if (!p_objPi) platform::raise(platform::err::ObjectVariableNotSet);
        strPropiedadObjeto(*colDOC, "CODIGO_APLICACION", p_objPi->strCodigoAplicacion());
        strPropiedadObjeto(*colDOC, "VERSION_APLICACION", p_objPi->strVersionAplicacion());
    });
    op.step([&] {
        strPropiedadObjeto(*colDOC, "TIPO_EJEMPLAR", p_strTipoEjemplar);
        strPropiedadObjeto(*colDOC, "REFERENCIA", p_strReferenciaDocumento);
    });
    // Both are stored before the result is checked: strFicheroDOC() needs them just below, and
    // Cerrar() needs the folder to delete it even after a failed start.
    strCarpetaTMP = p_strCarpetaTMP;
    objPI = p_objPi;
    if (!op.ok()) return false;
    if (!booIniciarFicheroDOC(intFichero, strFicheroDOC(), *colDOC)) return false;
    // No page is in use yet, so this writes nothing and only takes the count from 0 to 1.
    op.step([&] { NuevaPagina(); });
    return op.ok();
}

bool F_PROCESADOR_DOC::NuevaPagina() {
    // A started page that received nothing is used again, so repeated calls leave no empty pages
    // in the file. The count check lets the very first page through.
    if (!booPaginaUsada && m_lngPaginas > 0) return true;
    platform::Operation op("NuevaPagina");
    // The next page starts even when this write fails, so the lost page is not tried again and the
    // caller learns of it from the false result.
    const bool written = booGuardarPagina();
    op.step([&] {
        ++m_lngPaginas;
        colPagina = colNuevaPagina();
    });
    return written && op.ok();
}

bool F_PROCESADOR_DOC::FinDocumento() {
    const bool written = booGuardarPagina();
    // The file is closed whether or not the last page was written. A failure to close counts too,
    // since data still buffered may only fail then.
    const bool closed = platform::silently([&] {
        if (intFichero) intFichero->close();
    });
    return written && closed;
}

bool F_PROCESADOR_DOC::booCargarPreimpreso(const std::string& p_strFileImagen,
                                           const std::string& p_strNumHoja,
                                           const std::string& p_strDescripcion,
                                           const std::string& p_strOrientacion,
                                           const std::string& p_strEspecial) {
    // Marks the page as used even if no value follows, so a page with only a background is still
    // written. It is set before the check, so without a page a later booGuardarPagina reports the
    // error as well.
    booPaginaUsada = true;
    if (!colPagina) {
        paginationError("Error de Paginación", "booCargarPreimpreso");
        return false;
    }
    platform::Operation op("booCargarPreimpreso");
    op.step([&] {
        platform::Collection& page = *colPagina;
        // The page code is the picture's bare name: "/fondos/P2.svg" gives "P2".
        strPropiedadPagina(page, "COD_PAGINA",
                           KVX_FIC::strExtraerNombreSinExtension(p_strFileImagen));
        strPropiedadPagina(page, "PREIMPRESO_WMF", p_strFileImagen);
        strPropiedadPagina(page, "DESCRIPCION", p_strDescripcion);
        strPropiedadPagina(page, "NUM_HOJA", p_strNumHoja);
        strPropiedadPagina(page, "GRUPO", objPI ? objPI->strGrupo : "");
        strPropiedadPagina(page, "ID_CONTENIDO", objPI ? objPI->strIDContenido : "");
        strPropiedadPagina(page, "ORIENTACION", p_strOrientacion);
        strPropiedadPagina(page, "ESPECIAL", p_strEspecial);
    });
    return op.ok();
}

bool F_PROCESADOR_DOC::booImprimirValor(int32_t p_lngX, int32_t p_lngY,
                                        const std::string& p_strValor, const std::string& p_strTipo,
                                        bool /*p_booPruebas*/) {
    booPaginaUsada = true;
    if (!colPagina) {
        paginationError("Error de paginación", "booImprimirValor");
        return false;
    }
    platform::Operation op("booImprimirValor");
    std::string value = p_strValor;
    // The comparison is exact: a value of type "bmp" keeps its own path and is not copied.
    if (p_strTipo == "BMP") {
        value = strCrearImagenTemporal(p_strValor);
        // Without a copy the field is left out of the page, so the print file never names a
        // picture that was not copied.
        if (value.empty()) return false;
    }
    op.step([&] { AgregarCampo(*colPagina, p_lngX, p_lngY, value, p_strTipo); });
    return op.ok();
}

std::string F_PROCESADOR_DOC::strCrearImagenTemporal(const std::string& p_strFichero) {
    platform::Operation op("strCrearImagenTemporal");
    std::string copy;
    op.step([&] {
        const std::string extension = KVX_FIC::strExtraerExtension(p_strFichero);
        // The number is taken before the copy is tried, so a failed copy leaves a gap: T0000001, a
        // failure, then T0000003.
        ++lngImagenes;
        const std::string path = KVX_FIC::strComponerRuta(
            strCarpetaTMP, "T" + platform::zeroPad(lngImagenes, 7) + "." + extension);
        if (KVX_FIC::booCopiarFichero(p_strFichero, path)) copy = path;
    });
    return op.ok() ? copy : std::string();
}

bool F_PROCESADOR_DOC::booGuardarPagina() {
    if (!booPaginaUsada) return true;
    if (!colPagina) {
        paginationError("Error de paginación", "booGuardarPagina");
        return false;
    }
    bool written = false;
    platform::Operation op("booGuardarPagina");
    op.step([&] {
        written = intFichero && booAgregarPagina(*intFichero, *colPagina);
        // Without an open file nothing was written; raising here makes the operation fail as well.
        if (!intFichero) platform::raise(platform::err::ObjectVariableNotSet);
    });
    // Lowered after a failure too, so a later call does not write the same page a second time.
    booPaginaUsada = false;
    return op.ok() && written;
}

void F_PROCESADOR_DOC::Cerrar() {
    platform::silently([&] {
        // The file is closed and its handle dropped before its folder is deleted.
        if (intFichero) intFichero->close();
    });
    intFichero.reset();
    removeTemporaryFolder(strCarpetaTMP);
}

// --- temporary folders ---

std::string makePrivateFolder(const std::string& parent, const std::string& prefix) {
    // mkdtemp needs six X at the end and overwrites them in place, so "KVO" becomes KVO plus six
    // characters and the same string is then the result.
    std::string pattern = KVX_FIC::strComponerRuta(parent, prefix + "XXXXXX");
    if (pattern.empty()) return {};
    // mkdtemp makes the folder with mode 0700 and fails rather than reuse an existing name.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

void removeTemporaryFolder(const std::string& folder) {
    namespace sfs = std::filesystem;
    if (folder.empty()) return;
    std::error_code ec;
    const sfs::path path(folder);
    // A folder replaced by a link is not emptied: only what lies in the folder itself goes.
    if (sfs::symlink_status(path, ec).type() != sfs::file_type::directory) return;
    // If the folder cannot be opened, the error code makes this loop empty instead of throwing.
    for (const auto& entry : sfs::directory_iterator(path, ec)) {
        // Each entry has its own error code, so one that cannot be removed does not stop the rest.
        // Subfolders are passed over, and a folder that holds one therefore stays.
        std::error_code entryError;
        const auto type = entry.symlink_status(entryError).type();
        if (type != sfs::file_type::directory) sfs::remove(entry.path(), entryError);
    }
    sfs::remove(path, ec);  // only when empty
}

}  // namespace render
}  // namespace korva
