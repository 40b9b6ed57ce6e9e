/*
 * Hands the caller's settings to a report window made anew for each call, waits until it closes
 * and reads the user's answer back. The query names are gathered in one collection beforehand, and
 * the window gets a pointer to that same collection.
 */
#include "vault/ClsLLamarInforme.h"

#include "platform/ui/control.h"
#include "platform/ui/operation.h"
#include "vault/F_INFORME_CS.h"

namespace korva {
inline namespace vault {

ClsLLamarInforme::ClsLLamarInforme() : m_colConsultas(platform::Collection::make()) {}

bool ClsLLamarInforme::booAgregarConsultas(const std::string& p_strNombreConsultas) {
    platform::Operation op("Agregar Consultas");
    // The name is also the key, so a repeated name makes the step fail and op.ok() give false.
    op.step([&] { m_colConsultas->Add(p_strNombreConsultas, p_strNombreConsultas); });
    return op.ok();
}

void ClsLLamarInforme::MostrarFormularioInforme() {
    platform::Operation op("Mostrar Formulario Imforme");
    op.step([&] {
        F_INFORME_CS frm;
        frm.strBDE = strBDE;
        frm.strBDL = strBDL;
        frm.strConfiguracion = strConfiguracion;
        frm.strRutaCs = m_strRutaCs;
        frm.strIdioma(strIdioma);
        frm.colConsultas = m_colConsultas;
        frm.strTituloListaElementos(strTituloListaElementos);
        frm.strTituloNumElementos(strTituloNumElementos);
        frm.Show(platform::ui::vbModeless);
        // Show returns at once for a modeless window, so this wait keeps the local frm alive until
        // booAceptar can be read.
        platform::ui::waitWhile(frm.BooActivo, 100);
        booAceptar = frm.booAceptar;
    });
}

}  // namespace vault
}  // namespace korva
