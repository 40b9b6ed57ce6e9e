#pragma once
// The backup content report's entry point: the caller sets the databases, the settings
// file and the backup file, lists the summary queries and shows the report, which returns
// once its window has closed; booAceptar then tells whether the user accepted the restore.
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace vault {

class ClsLLamarInforme {
public:
    ClsLLamarInforme();

    std::string strIdioma = "C";
    bool booAceptar = false;
    // The data database reported (read only), the reference database with the column
    // definitions and the settings file that keeps the list's widths.
    std::string strBDE;
    std::string strBDL;
    std::string strConfiguracion;
    std::string strTituloListaElementos;
    std::string strTituloNumElementos;
    const std::string& strRutaCs() const { return m_strRutaCs; }
    void strRutaCs(const std::string& p_strValor) { m_strRutaCs = p_strValor; }

    // Lists a summary query; a name listed twice is refused (false, after a box).
    bool booAgregarConsultas(const std::string& p_strNombreConsultas);
    // Shows the report and waits, processing window messages, until it closes.
    void MostrarFormularioInforme();

private:
    std::string m_strRutaCs;
    platform::CollectionPtr m_colConsultas;
};

}  // namespace vault
}  // namespace korva
