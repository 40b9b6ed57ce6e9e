#pragma once
// Installation packages ("CIN" packages): one ZIP archive that carries every file of a folder
// tree under alias names ("A00001.DAT", …) with an index "A00000.DAT" of lines
// "alias | name | sub-folder" (levels of the sub-folder separated by "\"). Installing a
// package X.CIN builds the tree of folder X beside it; the stamp in X.ini (section "CIN",
// key "HASH": the package's date, time and size) makes later calls skip the work until the
// package changes. On a development machine the same class builds the package from the
// folder.
//
// An installation never writes outside the package folder (an index naming a path that
// leaves it refuses the package), and it builds the new tree beside the old one and swaps
// the two by renaming, so a failed installation leaves the previous tree as it was.
#include <cstdint>
#include <random>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace bridge {

class clsInstalacionCIN {
public:
    clsInstalacionCIN();

    // The development folder of both programs: the builder works only when it holds
    // kMarcaDesarrollo, and the print program reads its development settings under it. It is
    // the environment variable kVariableDesarrollo when that is set, else "/opt/korva/DESA".
    // Then the scratch folder inside it.
    static constexpr const char* kVariableDesarrollo = "KORVA_DESARROLLO";
    static std::string strCarpetaDesarrollo;
    static constexpr const char* kMarcaDesarrollo = "DESARROLLO.KVO";
    static constexpr const char* kCarpetaTrabajoDesarrollo = "Temporal";

    bool booInstalarPaquete_CIN(const std::string& p_strArchivoCIN);
    bool booGenerarPaquete_CIN(const std::string& p_strArchivoCIN);
    // Installs the package when the file exists, otherwise builds it.
    void GestionarArchivoCIN(const std::string& p_strArchivoCIN);

    // The stamp of a file: "YYYYMMDD-HHMMSS-" and its size in 12 digits (1 January 2000 and
    // size 0 for a missing file).
    static std::string strSelloPaquete(const std::string& p_strArchivo);
    // The stamp file's path: the package with its extension replaced by "ini".
    static std::string strArchivoINIPaquete(const std::string& p_strArchivoCIN);
    // "A" and the number in 5 digits and ".DAT".
    static std::string strNombreAlias(int32_t p_lngNumero);
    // The record of an index line ("RG_ALIAS", "RG_NOMBRE", "RG_SUBRUTA"); nullptr for a
    // blank line.
    static platform::CollectionPtr colLeerRegistroIndice(const std::string& p_strLinea);

private:
    bool booMoverArchivo(const std::string& p_strOrigen, const std::string& p_strDestino,
                         bool p_booBorrarOrigen);
    bool booPaqueteInstalado(const std::string& p_strArchivoCIN);
    std::string strNombreUnico();
    std::string strGenerarRegistro(platform::Collection& p_colRegistro);

    std::mt19937 m_aleatorio;
};

}  // namespace bridge
}  // namespace korva
