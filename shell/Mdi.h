#pragma once
// The main window: the MDI frame inside which the main program's windows open, whose menus
// start every command. Its language is the interface language of the running program:
// every command and window takes it when it runs; a switch re-captions only this window.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desk/IVentanaPrincipal.h"
#include "platform/core/collection.h"
#include "platform/ui/form.h"

namespace korva::platform {
class Operation;
}

namespace korva::platform::ui {
class Menu;
}

namespace korva {
inline namespace dispatch {
class clsGesPresentacion;
}  // namespace dispatch
}  // namespace korva

namespace korva {
inline namespace vault {
class clsGestorCopiaSeguridad;
}  // namespace vault
}  // namespace korva

namespace korva {
inline namespace shell {

class Mdi : public platform::ui::MdiForm, public IVentanaPrincipal {
public:
    Mdi();
    ~Mdi() override;

    // "C" Spanish or "E" Basque: the value, upper-cased and trimmed, "E" stores "E"; any
    // other value stores "C".
    std::string strIdioma() const override;
    void strIdioma(const std::string& p_strValor);
    // The notice of the start-up's update check, and whether it found a newer version.
    void strMensajeActualizacion(const std::string& p_strValor);
    void booNuevaActualizacion(bool p_booValor);

    // Opens a declarant list for the declarant (an object "DECLARANTE"); with
    // p_booSeleccionar the list selects it when it opens. This copy's declarant locks are
    // removed first.
    void ListaDeclarantes(const platform::CollectionPtr& p_colDeclarante,
                          bool& p_booSeleccionar) override;
    // Opens the list of returns of the declarant, with a new return (an object "DEC110").
    void ListaDeclaraciones(const platform::CollectionPtr& p_colDeclarante,
                            const platform::CollectionPtr& p_colDeclaracion) override;

    // Runs the command's steps under exclusive access to the network database and goes back
    // to shared access afterwards, whatever the steps did. A refusal shows "PAN" 6 and runs
    // nothing (false). A run-time failure in the steps shows a box titled p_strTitulo.
    bool booEjecutarEnExclusiva(const std::string& p_strTitulo,
                                const std::function<void(platform::Operation&)>& p_Pasos);

    // The VAT program whose declarants are imported: its code in section
    // [PROGRAMAS DE AYUDA] of "KVO.INI" and its database's file name.
    struct ProgramaIVA {
        std::string strCodigoPrograma;
        std::string strBaseDatos;
        bool operator==(const ProgramaIVA&) const = default;
    };
    // The first rule that applies: key "RL08" registered, key "RL07V2" registered, the year
    // 2008 (the previous version), else "RL08". The keys' values as read, trimmed.
    static ProgramaIVA ElegirProgramaIVA(const std::string& p_strClaveRL08,
                                         const std::string& p_strClaveRL07V2, int32_t p_intAnio);
    // The same choice from the shared settings file and today's date of the clock.
    static ProgramaIVA ProgramaIVAInstalado();

protected:
    // The backup manager of one backup or restore command.
    std::unique_ptr<clsGestorCopiaSeguridad> NuevoGestorCopias();
    // The identifier that the backup commands write into every copy and require of the
    // copies they restore: the program, its two forms and its tax year.
    static std::string strClaveCopias();
    // Shows the filing manager's selection window, set up and loaded, until the user closes it.
    void MostrarSeleccion(clsGesPresentacion& p_gestor);

    // Shows a child window and keeps it. A child is kept until the main window ends: a
    // command of an unloaded child may still be running in one of its waits.
    void MostrarHija(std::unique_ptr<platform::ui::Form> p_frmHija);

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int32_t& cancel, int32_t unloadMode) override;
    void Form_Unload(int32_t& cancel) override;

    // The menu commands.
    void MnuDec_Click(int32_t p_intIndice);
    void MnuImpresion_Click();
    void mnuHacerCS_Click();
    void mnuRecuperarCS_Click();
    void mnuImportarIVA_Click();
    void mnuImportar190_Click();
    void mnuIdCas_Click();
    void mnuIdEus_Click();
    void mnuEscribir_Click();
    void mnuContestacion_Click();
    void mnuRecurso_Click();
    void mnuAyCons_Click();
    void mnuBuscarActualizaciones_Click();
    void mnuConfiguracion_Click();

private:
    platform::ui::Menu& NuevoMenu(const char* p_strNombre, platform::ui::Menu* p_Padre,
                                  const char* p_strCaption, int32_t p_intIndice = -1);
    void CrearMenus();
    // The screen definition "MDI" in the current language, then the version in the caption.
    void AplicarDefinicion();
    void CambiarIdioma(const std::string& p_strIdioma);
    // The first activation's work: the program's description, then the offer of a newer
    // version found at the start.
    void PrimeraActivacion();
    void MarcarIdioma();
    // Whether a child window is open inside.
    bool booHayHijas() const;
    // Loads every open return list again.
    void ActualizarListasDeclaraciones();
    // Loads every open declarant list and return list again (after a restore).
    void ActualizarListas();

    std::vector<std::unique_ptr<platform::ui::Form>> m_colHijas;
    std::string m_strIdioma = "C";
    std::string m_strMensajeActualizacion;
    bool m_booNuevaActualizacion = false;
    bool m_booActivado = false;
    platform::ui::Menu* m_mnuIdCas = nullptr;
    platform::ui::Menu* m_mnuIdEus = nullptr;
};

}  // namespace shell
}  // namespace korva
