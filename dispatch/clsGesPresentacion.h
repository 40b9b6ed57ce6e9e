#pragma once
// The filing manager: loads its configuration (messages, query columns, filter combos,
// initial sort order) from the tables named after strNombre, keeps the user's sort order
// and filter values in a settings file, runs the selection query over the caller's query of
// returns, shows the selection window, and offers the caller the services of a print or
// filing run: print options, progress windows, the start of the print program, the display
// of a text file, the filing file name and the online-service prompt.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/collection.h"

namespace korva::platform::db {
class Database;
}
namespace korva::platform::ui {
class Form;
}

namespace korva {
inline namespace common {
class clsGesMSG;
}  // namespace common
}  // namespace korva

namespace korva::presentacion {
class F_AVANCE;
class frmProgreso;
}

namespace korva {
inline namespace dispatch {

class clsArbolErrores;
class clsCampoConsulta;
class ObjetoPresentacion;
class ObjetoGrabarDatosBanco;
class F_IMPRESORA;
class F_SELECCION;
class F_AVISOFORMAPAGO;
class F_CAMBIARFP;

class clsGesPresentacion {
public:
    clsGesPresentacion();
    ~clsGesPresentacion();
    clsGesPresentacion(const clsGesPresentacion&) = delete;
    clsGesPresentacion& operator=(const clsGesPresentacion&) = delete;

    std::string strNombre = "PRESENTACION";
    std::string strIdioma = "C";
    std::string strCaption;
    std::string strBD;
    std::shared_ptr<platform::db::Database> dtbW;
    std::string strConsulta;
    bool booExclusivo = false;
    // The settings file: the user's own "Korva_Dispatch.INI" unless the owner names another.
    std::string strFicConfiguracion;
    ObjetoPresentacion* objPresentacion = nullptr;  // the caller's, not owned
    bool booHabilitarFormaPago = false;
    bool booHabilitarInternet = true;
    ObjetoGrabarDatosBanco* objGrabDatosBanco = nullptr;  // the caller's, not owned
    std::string strModelo;
    platform::CollectionPtr colCampos;
    platform::CollectionPtr colCombos;
    platform::CollectionPtr colDeclaraciones;
    platform::CollectionPtr colOrden;
    std::unique_ptr<F_IMPRESORA> frmImpresora;
    std::unique_ptr<presentacion::F_AVANCE> frmAvance;
    std::unique_ptr<F_AVISOFORMAPAGO> frmAvisoCartaPago;
    std::unique_ptr<F_CAMBIARFP> frmCambiarFP;
    F_SELECCION* frmSeleccion = nullptr;  // the selection window while it is open
    std::unique_ptr<presentacion::frmProgreso> frmProgreso;
    std::unique_ptr<clsGesMSG> objGestorMensajes;
    std::unique_ptr<clsArbolErrores> objArbolErrores;

    // Saves the personal settings and releases everything; may be called again.
    void Cerrar();
    bool booCargarConfiguracion(const std::string& p_strBDL);
    // The selection query, its filter values as "?" bound in order (parametrosSeleccion).
    std::string strSQL_SELECT();
    std::vector<platform::Variant> parametrosSeleccion() const;
    void CargarConfiguracionPersonal();
    void GuardarConfiguracionPersonal();
    // Runs the selection query into colDeclaraciones; the rows keep every value in its
    // database form (amounts are formatted only where they are shown).
    bool booCargarDeclaraciones();
    bool booMostrarPantallaSeleccion();
    std::string strListaOrdenacion();
    bool booComprobarCampoComun(const std::string& p_strCampo,
                                platform::Collection& p_colDeclaraciones);
    void MostrarFormularioAvance();
    void MostrarFormularioImpresion();
    // Hides the caller's window while the payment-form notice is shown, modal.
    void MostrarFormularioAvisoCartaPago(platform::ui::Form* p_Formulario);
    void MostrarFormularioCambiarFP();
    void MostrarMensajeDomiciliacionCartaPago(int32_t p_intDomi, int32_t p_intCP,
                                              bool& p_booCancelado,
                                              platform::ui::Form* p_Formulario);
    void MostrarMensajeSinOpcionCambioFP(const std::string& p_strMensaje);
    // Starts the print program with its arguments and waits for its end. False when it could
    // not start or ended with a status other than 0; p_lngCodigoSalida receives the status.
    bool booLlamarModuloImpresion(const std::string& p_strPrograma,
                                  const std::vector<std::string>& p_colArgumentos,
                                  int32_t* p_lngCodigoSalida = nullptr);
    void booMostrarFichero(const std::string& p_strFichero);
    void booActivarFormularioSeleccion();
    // The filing file's path; an empty text when the folder holds a file for every counter.
    std::string strNombreFicheroInternet(int16_t p_intEjercicio,
                                         const std::string& p_strPeriodicidad,
                                         int16_t p_intNumeroPeriodo, int32_t p_lngNumDeclaraciones,
                                         const std::string& p_strNif,
                                         const std::string& p_strModelo,
                                         const std::string& p_strRuta);
    void ActivarFormularioSeleccion();
    bool booMostrarConexionTramanet();
    void MostrarFormularioProgreso();
    void ImprimirLista() {}

    // The field of colCampos / the combos of colCombos by position (from 1).
    std::shared_ptr<clsCampoConsulta> campo(int32_t p_lngPosicion) const;

private:
    bool booCargarCampos(platform::db::Database& p_Dtb);
    bool booCargarCombos(platform::db::Database& p_Dtb);
    void CargarOrdenacionInicial();
    std::string strListaCampos(platform::Collection& p_colCampos);
    std::string strClausulaWhere();

    bool m_booCerrado = false;
    bool m_booConfiguracionCargada = false;
    std::vector<platform::Variant> m_colParametros;
    std::string m_strTramanetPregunta, m_strTramanetCheck, m_strTramanetAviso;
};

}  // namespace dispatch
}  // namespace korva
