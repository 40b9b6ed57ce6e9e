#pragma once
// The installation configuration, asked at the start of every run: where the user's data
// lives (the user's data folder for a local installation, created there from the program
// folder's files on first start, a shared folder for a network one, chosen at the first run) and
// whether the data database has the version the program expects. A network folder that lacks the
// shared database files receives them; an older data database is rebuilt from the empty template
// with its data carried over.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace vault {
class ClsConversionBD;
}  // namespace vault
}  // namespace korva

namespace korva {
inline namespace shell {

class ClsConfInstalacion {
public:
    // The windows of the first-run choice. The default shows F_RED and F_RUTA_BD modal.
    class Dialogos {
    public:
        virtual ~Dialogos() = default;
        // True for a network installation ("Instalación en Red" and "Continuar").
        virtual bool booInstalacionRed() = 0;
        // True with the accepted folder; false when the window was cancelled.
        virtual bool booCarpetaRed(std::string& p_strRuta) = 0;
    };
    // The windows every instance uses from then on; nullptr restores the default.
    static void setDialogos(std::shared_ptr<Dialogos> p_objDialogos);

    // What is called after the first-run choice, with the data folder.
    class Recuperador {
    public:
        virtual ~Recuperador() = default;
        virtual void RecuperarDatos(const std::string& p_strCarpetaTrabajo) = 0;
    };

    ClsConfInstalacion();
    ~ClsConfInstalacion();

    std::shared_ptr<Recuperador> objRecuperador;
    std::shared_ptr<ClsConversionBD> clsConverBD;
    // File name, in the program folder, of the empty template of the data database.
    std::string strBDVacia;
    // Full path of the program settings file.
    std::string StrFicheroINI;
    // The data database's version that the program expects.
    int32_t lngVersionBD = 0;

    // False once a network file was found already present in the chosen network folder.
    bool booPrimerPuesto() const { return m_booPrimerPuesto; }
    // The settings' [Instalacion] PrimeraVez is "S" (default "S"); read anew at every call.
    bool booPrimeraVez() const;
    // [Instalacion] TipoInstalacion, trimmed and upper-cased (default "LOCAL").
    std::string strTipoInstalacion() const;
    // The data folder: the user's data folder (platform::fs::dataFolder) for "LOCAL", else
    // [Instalacion] CarpetaRed trimmed (default the program folder). The folder keeps its
    // letter case.
    std::string strCarpetaTrabajo() const;
    // [Opciones] Idioma, trimmed and upper-cased (default "C").
    std::string strIdioma() const;

    // Registers a file that a network data folder must hold (nothing for an empty name),
    // under the key when one is given; a key already used fails with a box titled "Agregar
    // Archivo Red".
    void AgregarArchivosRed(const std::string& p_strArchivo, const std::string& p_strkey = {});
    // On the first run the choice of installation, then the version check and update of the
    // data database. True when the installation is complete and the data database has the
    // expected version.
    bool booCompletarInstalacion();
    // Registers a table with the converter (name upper-cased and trimmed).
    bool booAgregarTabla(const std::string& p_strTabla, bool p_booTraspasarDatos);
    // Registers a network installation's shared folder, as the settings file names it, as its
    // group's (for a program of the installation that writes there without asking).
    static void RegistrarCarpetaRed(const std::string& p_strFicheroINI);

private:
    bool booDialogoPrimeraVez();
    bool booCarpetaValida(const std::string& p_strCarpeta) const;
    bool InstalarArchivosRed(const std::string& p_strCarpeta);
    // A local installation's data folder receives the program folder's files it lacks.
    bool booCrearDatosLocales();
    // Registers the data folder with its sharing (a local installation's the owner's only, a
    // network installation's its group's too, never others') and takes from what an earlier
    // version made there the access that sharing does not allow.
    void ProtegerCarpetaDatos();
    // The data folder (or a network folder chosen), its shared files, their lock files and
    // the users folder, as far as they exist, can be read and written by this account;
    // otherwise a box in the user's language says what is wrong: the folder's group that this
    // session lacks (named, and whether logging in again gives it), else each file or folder
    // refused with what it lacks. The start then stops.
    bool booComprobarAcceso(const std::string& p_strCarpeta) const;
    // The reference database of the program folder is there, may be read and is a database;
    // otherwise a box, in the user's language, names the file and the likely cause.
    bool booComprobarReferencia() const;
    bool CopiarArchivoRed(const std::string& p_strOrigen, const std::string& p_strDestino);
    bool booComprobarVersion(bool& p_booActualizar, const std::string& p_strBD);
    bool booActualizarVersion();
    std::string strLeer(const char* p_strSeccion, const char* p_strClave,
                        const std::string& p_strDefecto) const;

    platform::Collection m_colArchivosRed;
    bool m_booPrimerPuesto = true;
};

}  // namespace shell
}  // namespace korva
