#pragma once
// The print engine's module procedures: the records of a print file (the property lists that
// hold a record's values, the page kept in memory, writing, splitting, reading, indexing,
// loading and appending records), the page backgrounds and their drawing into picture boxes,
// and the run log with its switch.
//
// A print file is a text file in the ANSI code page, one record per line ended by CR LF: its
// DOC header, then for every page one PAG record and its CAM records. A record is its type,
// ":" and the pairs " NAME='VALUE'" of a property list in list order.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/core/collection.h"

namespace korva::platform::ui {
class PictureBox;
}

namespace korva::B_FUN_IMAGEN {

// --- print file records ---

// An open print file, read or written line by line. Positions are the 1-based byte
// positions of the file (those of the page index); texts are UTF-8 in memory and the ANSI
// code page in the file. Failures are run-time errors.
class PrintFileHandle {
public:
    enum Mode { Read, Write, Append };
    // Opens the file; Write empties an existing file, Append writes at its end.
    PrintFileHandle(const std::string& path, Mode mode);
    ~PrintFileHandle();
    PrintFileHandle(const PrintFileHandle&) = delete;
    PrintFileHandle& operator=(const PrintFileHandle&) = delete;

    const std::string& path() const { return m_path; }
    bool atEnd();
    // The next line without its line end (CR LF or LF); a read failure is a run-time error.
    std::string readLine();
    // The position of the next character to read or write, from 1.
    int64_t position() const;
    void seek(int64_t position);
    // Writes the text and CR LF; the line reaches the file, or the write fails here.
    void writeLine(const std::string& text);
    // Closes the file; a failure to store what was written is a run-time error.
    void close();
    bool isOpen() const { return m_file != nullptr; }

private:
    std::string m_path;
    std::FILE* m_file = nullptr;
};
using PrintFileHandlePtr = std::shared_ptr<PrintFileHandle>;

// Adds a property record {"PROPIEDAD", "DESCRIPCION_PROPIEDAD", "VALOR"} under the name
// upper-cased and trimmed; a name already in the list is refused (shown, the first stays).
void AgregarPropiedad(platform::Collection& p_colPropiedades, const std::string& p_strPropiedad,
                      const std::string& p_strDescripcion, const std::string& p_strValor);
// The standard lists with every value empty: the print file's header, one page, one value.
platform::CollectionPtr colPropiedadesDOC();
platform::CollectionPtr colPropiedadesPAG();
platform::CollectionPtr colPropiedadesCAM();
// A page kept in memory: {"CAMPOS": no values yet, "PROPIEDADES": a new PAG list}.
platform::CollectionPtr colNuevaPagina();

// A property's value ("" and a message when the list has no such property).
std::string strPropiedadObjeto(platform::Collection& p_colPropiedades,
                               const std::string& p_strPropiedad);
// Replaces a property's value; the record keeps its place in the list.
void strPropiedadObjeto(platform::Collection& p_colPropiedades, const std::string& p_strPropiedad,
                        const std::string& p_strValor);
// The same on the page's PROPIEDADES.
std::string strPropiedadPagina(platform::Collection& p_colPagina,
                               const std::string& p_strPropiedad);
void strPropiedadPagina(platform::Collection& p_colPagina, const std::string& p_strPropiedad,
                        const std::string& p_strValor);
// Appends a CAM list (PX, PY, VALOR, TIPO) to the page's CAMPOS.
void AgregarCampo(platform::Collection& p_colPagina, int32_t p_lngX, int32_t p_lngY,
                  const std::string& p_strValor, const std::string& p_strTipo);

// The record text of a list: type, ":" and " NAME='VALUE'" per property, every apostrophe,
// CR and LF of a value written as a blank.
std::string recordText(const std::string& p_strTipo, platform::Collection& p_colPropiedades);
// Builds one record; without a target collection writes it as a line of the file, with one
// appends the record text to it and writes nothing.
bool booGenerarRegistro(PrintFileHandle* p_intFichero, const std::string& p_strTipo,
                        platform::Collection& p_colPropiedades,
                        platform::Collection* p_colDestino = nullptr);
// Creates the print file (an existing one is emptied), leaves it open for writing and writes
// its DOC record.
bool booIniciarFicheroDOC(PrintFileHandlePtr& p_intFichero, const std::string& p_strFichero,
                          platform::Collection& p_colDOC);
// Writes the page's PAG record (NUM_CAMPOS set to its number of values) and its CAM records.
bool booAgregarPagina(PrintFileHandle& p_intFichero, platform::Collection& p_colPagina);

// Splits a line into its type (upper-cased, trimmed) and the values text after the first
// colon; false, silently, for a line that is no record.
bool booDescomponerRegistroImpresion(const std::string& p_strLinea, std::string& p_strTipo,
                                     std::string& p_strValores);
// The pairs of a values text as a property list, in text order (descriptions equal to the
// names); a value is read up to the quote that opened it. None after a run-time failure.
platform::CollectionPtr colObtenerValoresRegistro(const std::string& p_strValores);

// The page index: one PAG list per printable page, with its byte position under "SEEK";
// the DOC list through the out argument. None after a failure.
platform::CollectionPtr colCargarIndicePaginas(const std::string& p_strFichero,
                                               platform::CollectionPtr& p_colDOC);
// The page that an index entry points to, or none.
platform::CollectionPtr colCargarPagina_PorIndice(const std::string& p_strFichero,
                                                  platform::Collection& p_colIndice);
// The next page of a file open for reading, or none; the file is left at the next PAG record.
platform::CollectionPtr colCargarPagina(PrintFileHandle& p_intFichero);
// Appends the source's pages to the end of the target; the pictures the copied records name
// are copied beside the target, and the copied records name those copies.
bool booAgregarFicImpresion(const std::string& p_strOrigen, const std::string& p_strDestino);

// --- page backgrounds and picture boxes ---

// CODIGO_APLICACION, VERSION_APLICACION (each upper-cased and trimmed) and the file name of
// the page's PREIMPRESO_WMF (upper-cased and trimmed), joined by "/"; "" after an error.
std::string strSubRutaFicheroImagen(platform::Collection& p_colPropiedadesDOC,
                                    platform::Collection& p_colPagina);
// The page's background: PREIMPRESO_WMF when that file exists (unless folder-only), else the
// background folder joined to the sub-path; false, and an empty path, when neither exists.
bool booObtenerPreimpreso(platform::Collection& p_colPropiedadesDOC,
                          platform::Collection& p_colPagina, const std::string& p_strCarpetaWMF,
                          std::string& p_strFichero, bool p_booSoloCarpeta);
// The same; a missing background is told, and the alternative picture is taken when it exists.
bool booEstablecerPreimpreso(platform::Collection& p_colPropiedadesDOC,
                             platform::Collection& p_colPagina, const std::string& p_strCarpetaWMF,
                             const std::string& p_strFicheroAlternativo, std::string& p_strFichero,
                             bool& p_booAlternativo, bool p_booSoloCarpeta);
// Loads the page's background into the picture box and draws the page's values on it.
bool booCargarImpresoEnPictureBox(platform::ui::PictureBox& p_picImagen,
                                  platform::Collection& p_colPropiedadesDOC,
                                  const std::string& p_strFichero,
                                  platform::Collection* p_colPagina,
                                  const std::string& p_strCarpetaWMF,
                                  const std::string& p_strFicheroAlternativo,
                                  bool p_booSoloCarpeta);
// Draws every value of the page; with the alternative picture, a notice of the missing
// background at (10, 10).
void CargarCamposPic(platform::ui::PictureBox& p_picImagen,
                     platform::Collection& p_colPropiedadesDOC, platform::Collection* p_colPagina,
                     bool p_booAlternativo);
// Draws one value: a watermark ("MBO") in grey Impact 14, any other kind character by character
// in Courier New 8 on a grid of 96 twips, its top at y - 40.
void EscribirValorEnPicBox(platform::ui::PictureBox& p_picImagen, int32_t p_lngX, int32_t p_lngY,
                           const std::string& p_strValor, const std::string& p_strTipo);

// --- the engine's own version ---

struct LibraryVersion {
    int32_t major = 1, minor = 0, revision = 0;
};
LibraryVersion libraryVersion();
void setLibraryVersion(LibraryVersion version);  // tests
// True when the revision of the engine's own version is 1 or more.
bool booVersionDesarrollo();

// --- run log ---

// The logging switch of the whole print engine library.
bool loggingSwitch();
void setLoggingSwitch(bool on);

// "[" + type upper-cased and trimmed + "]:[" + source + "]:" + text, while the switch is on;
// the log is created by its first line.
void AgregarLineaLog(const std::string& p_strTexto, const std::string& p_strTipo,
                     const std::string& p_strOrigen, platform::CollectionPtr& p_colLog);
// "[INF]:[<source>]:<text>".
void AgregarLogInformacion(const std::string& p_strTexto, const std::string& p_strOrigen,
                           platform::CollectionPtr& p_colLog);
// "[ERR]:[<source>]:" then "[EJEC]:" for a failure raised while a step ran, then the text.
void AgregarLogError(const std::string& p_strTexto, const std::string& p_strOrigen,
                     platform::CollectionPtr& p_colLog, bool p_booEjecucion);
// Every text of the errors collection, in order, as an error line of the source.
void AgregarLogErrores(const std::string& p_strOrigen, const platform::CollectionPtr& p_colErrores,
                       platform::CollectionPtr& p_colLog);

// Writes the whole log, encoded in the system's own Base64 alphabet in lines of 76, into
// "<name>.LOG" in the log folder (logFolder()).
void GuardarLog(const platform::CollectionPtr& p_colLog, const std::string& p_strNombre);
// The folder of the run logs, the state folder: $XDG_STATE_HOME/korva (an absolute one), else
// ~/.local/state/korva, its owner's only.
std::string logFolder();

}  // namespace korva::B_FUN_IMAGEN
