#pragma once
// Backup copies of the data database: one file that holds a text header of fixed-width
// lines (CR LF, Windows-1252) and, back to back, the PKWARE-compressed bytes of every saved
// file. A copy is written under the chosen name only once it has been read back and every
// file compared with its source; a restore checks the copy's key, structure and names, shows
// its content, keeps the current database in the "_bak" folder and moves the copy's data
// into the current database version.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"
#include "platform/fs/folder_handle.h"

namespace korva {
inline namespace vault {

class ClsConversionBD;

class clsGestorCopiaSeguridad {
public:
    // Widths of the fields of the copy's text part.
    static constexpr int32_t kAnchoLongitud = 10, kAnchoClave = 40, kAnchoFecha = 12,
                             kAnchoHora = 10, kAnchoComentario = 40, kAnchoNumero = 6;
    static constexpr int32_t kAnchoSubRuta = 30, kAnchoNombre = 15, kAnchoTamano = 9;
    // Lengths of line 1 and of a file line, CR LF included.
    static constexpr int32_t kLongitudLinea1 = 120, kLongitudLineaFichero = 65;

    clsGestorCopiaSeguridad();
    virtual ~clsGestorCopiaSeguridad();
    clsGestorCopiaSeguridad(const clsGestorCopiaSeguridad&) = delete;
    clsGestorCopiaSeguridad& operator=(const clsGestorCopiaSeguridad&) = delete;

    // Key written into every copy and compared with the key of every copy read (40
    // characters are kept).
    std::string strClave;
    // Folder of the files saved and restored; "_TmpCs" and "_bak" lie below it.
    std::string strCarpetaTrabajo;
    // Folder first shown by the file dialogs.
    std::string strCarpetaSeleccionArchivos;
    // Converter used by a restore that asks for one.
    std::shared_ptr<ClsConversionBD> objConversorBD;
    // Form model and tax year of the proposed file name.
    std::string strModelo;
    int16_t intEjercicio = 0;
    // "C" Spanish, "E" Basque.
    std::string strIdioma = "C";
    // Reference database and settings file handed to the content report.
    std::string strBDLectura;
    std::string strFIni;
    // Names of the queries that the content report shows.
    platform::CollectionPtr colConsultas;
    // Set by a restore to the last kept copy made in "_bak".
    std::string strFicheroBAK;
    // Set by a restore that refused to work: the work folder ("_TmpCs" or "_bak") that is a
    // symbolic link or holds one, so that someone else may have aimed it elsewhere. Nothing
    // was touched; the caller says so.
    std::string strCarpetaRechazada;
    // Titles of the content report's list and count (blank: the report's own).
    std::string strTituloListaElementos;
    std::string strTituloNumElementos;

    // Lists a file to save (work folder, sub-path, name). A restore accepts only copies
    // whose files are listed here, when any is.
    bool booAgregarFichero(const std::string& p_strSubRuta, const std::string& p_strArchivo);
    // Asks for the target file, writes the copy of the listed files and verifies it. True
    // also when cancelled (p_booCancelado); p_strFichero is the chosen path.
    bool booSalvar(std::string& p_strFichero, bool& p_booCancelado);
    // Asks for a copy and restores it into the work folder (through objConversorBD with
    // p_booUtilizarConversor). True also when cancelled or its content was not accepted.
    bool booRestaurar(bool& p_booCancelado, bool p_booUtilizarConversor);

    // Removes what a backup, restore or version transfer killed half-way left in the work
    // folder (work copies of the database p_strBD with their journals, half-written kept
    // copies in "_bak", the "_TmpCs" folder), provided no one has the database open; a
    // link is never followed. How many entries went.
    static int32_t BorrarRestos(const std::string& p_strCarpetaTrabajo, const std::string& p_strBD);

    // The proposed file name: "Copia Seguridad <model> <year>".
    std::string strNombrePorDefecto() const;
    // The field rule of the text part: trimmed, then padded with blanks or cut on the right.
    static std::string strAjustarCampo(const std::string& p_strTexto, int32_t p_intAncho);
    // The header entries of the copy last written or read: "SUBRUTINA", "NOMBRE", "TAMCOMP",
    // "TAMORIG".
    const platform::Collection& colCabeceras() const { return *m_colCabeceras; }

protected:
    // The file dialogs and the content report; tests stand in for them. Each gives false
    // when the user cancelled or refused.
    virtual bool booElegirFicheroSalvar(std::string& p_strFichero);
    virtual bool booElegirFicheroRestaurar(std::string& p_strFichero);
    virtual bool booMostrarInforme(const std::string& p_strCopia, const std::string& p_strBD);

private:
    struct Lector;
    enum class Contenido { Aceptado, Rechazado, Fallo };

    std::string strUnirRuta(const std::string& p_strCarpeta, const std::string& p_strRuta) const;
    bool booRellenarCabeceras(const std::string& p_strSubRuta, const std::string& p_strNombre,
                              int64_t p_lngTamComp, int64_t p_lngTamOrig);
    bool booAgregarFicheroBinario(const std::string& p_strDestino, const std::string& p_strOrigen);
    bool booConcatenarFicheros(const std::string& p_strDestino, const std::string& p_strOrigen);
    bool booCrearFichero(const std::string& p_strDatos, const std::string& p_strDestino);
    bool booRecuperarCabeceras(const std::string& p_strFichero);
    bool booRecomponerFicheros(const std::string& p_strFichero, bool p_booComprobar,
                               bool& p_booCancelado, const std::string& p_strCarpeta,
                               std::string& p_strUltimaRuta);
    bool booComprobarArchivo(const std::string& p_strComprimido, const std::string& p_strOrigen);
    bool booComprobarCopiaSeguridad(const std::string& p_strFichero);
    bool booDescomprimirFichero(const std::string& p_strDestino,
                                const std::string& p_strComprimido);
    static bool booExisteArchivo(const std::string& p_strRuta);
    Contenido AceptarContenido(const std::string& p_strCopia, const std::string& p_strComprimido);
    // Copies the file into the next free slot of "_bak" and names it in strFicheroBAK; the
    // slot appears only with the whole copy in it.
    bool booGuardarEnCopias(const std::string& p_strFichero);
    // Opens the work folder and its "_bak" (made when missing) for the rest of the restore;
    // false, with the folder named in strCarpetaRechazada, when "_bak" is no folder of its
    // own (a link, say).
    bool booAbrirCopias();
    // Whether the path names a file of the open restore folder; its name there.
    bool booEnTemporal(const std::string& p_strRuta, std::string& p_strNombre) const;
    // The size of a restored file (-1 when there is none).
    int64_t lngTamanoRestaurado(const std::string& p_strRuta) const;
    // Closes the restore's folders, deleting the restore folder with all it holds.
    // Whether a name read from a copy may be restored: a plain file name (no folder, no
    // "..") with an empty sub-path, among the listed files when any is listed.
    bool booNombreAdmitido(const std::string& p_strSubRuta, const std::string& p_strNombre) const;
    bool booEsCastellano() const;
    // Whether the work folder may be used: it is no symbolic link and holds none (a missing
    // folder may). Otherwise it is named in strCarpetaRechazada.
    bool booCarpetaSegura(const std::string& p_strCarpeta);
    void MostrarCopiaDanada() const;

    void CerrarCarpetas();

    platform::CollectionPtr m_colFicheros;
    platform::CollectionPtr m_colCabeceras;
    // During a restore: the work folder, its "_TmpCs" and its "_bak", each opened once and
    // used through its handle only, so that whoever puts a link in place of either meanwhile
    // never has a file written or deleted where it leads.
    platform::fs::FolderHandle m_objTrabajo, m_objTemporal, m_objCopias;
    // The file last restored into "_TmpCs", as the process's own private copy: the version
    // transfer reads this one, never a name in the shared folder.
    std::string m_strRestaurada;
};

}  // namespace vault
}  // namespace korva
