#pragma once
// The import wizard's manager: its options, the texts and entities read from an import
// database, the registered import formats, the code lists for the caller's checks, the
// error tree of the run and the caller's application object; it opens the wizard window
// and waits until the window closes.
#include <cstdint>
#include <memory>
#include <string>

#include "common/clsGesMSG.h"
#include "dispatch/clsArbolErrores.h"
#include "intake/ObjetoAppImportacion.h"
#include "platform/core/collection.h"

namespace korva::platform::db {
class Database;
}

namespace korva {
inline namespace intake {

class F_IMPORTAR;

class clsGesImportacion {
public:
    clsGesImportacion();
    ~clsGesImportacion();
    clsGesImportacion(const clsGesImportacion&) = delete;
    clsGesImportacion& operator=(const clsGesImportacion&) = delete;

    std::string strIdioma = "C";  // "E" Basque, anything else Spanish
    std::string strModelo;
    platform::CollectionPtr colFormatosImportacion = platform::Collection::make();
    platform::CollectionPtr colEntidades = platform::Collection::make();
    std::shared_ptr<clsGesMSG> objGestorMensajes = std::make_shared<clsGesMSG>();
    std::string strNombre = "IMPORTACION";
    // The settings file: the user's own "Gestor Importaciones.INI" unless the owner names another.
    std::string StrFicheroINI;
    std::string StrTablaFormato;
    platform::CollectionPtr colListas = platform::Collection::make();
    // The filing manager's error tree, with its window and printout; their texts
    // ("M_LISTA_ERRORES", "M_SALIR", "M_CARGA_ERRORES", "M_GENERANDO_INFORME", "M_ESPERE",
    // "M_CANCELAR") come from the import database's message table.
    std::shared_ptr<clsArbolErrores> objArbolErrores;
    std::string strNotaPaso2;
    bool BooHabilitarOpt0 = true;
    bool BooHabilitarButonLErrores = true;
    std::shared_ptr<ObjetoAppImportacion> objAppImportacion;

    bool booAgregarListaCOL(const platform::CollectionPtr& p_Lista, const std::string& p_strNombre);
    bool booAgregarListaSQL(const std::string& p_strSQL, const std::string& p_strBD,
                            const std::string& p_strNombre);
    bool booInicializar(const std::string& p_strBDL);
    bool booAgregarFormato(const std::string& p_strNombre, const std::string& p_strBDL,
                           const std::string& p_strTablaFormato,
                           const std::string& p_strDescripcion, bool p_booEditable,
                           const std::string& p_strAvisoFormato = {});
    bool booCargarEntidades(platform::db::Database& p_Dtb);
    // Opens the wizard modeless and returns when it closes.
    void MostrarVentana();
    std::string strParametroIni(const std::string& p_strNombre) const;
    void setStrParametroIni(const std::string& p_strNombre, const std::string& p_strValor);
    // The position (from 1) of the entity of that name; 0 when none.
    int32_t lngNumeroEntidad(const std::string& p_strNombre) const;
    // Asks through the open wizard; 0 when no wizard is open.
    int32_t PreguntaSiNo(const std::string& p_strMensaje);

    // The open wizard window (nullptr when none), for callers that drive it themselves.
    F_IMPORTAR* ventana() const { return m_frmImportar.get(); }
    // Creates the wizard window as MostrarVentana does, without waiting for it.
    F_IMPORTAR& AbrirVentana();
    // Drops the window reference, as the end of MostrarVentana does.
    void CerrarVentana();

private:
    std::shared_ptr<F_IMPORTAR> m_frmImportar;
};

}  // namespace intake
}  // namespace korva
