// The print program's message manager over its table of rows.
#include "printdesk/clsGestorMensajes.h"

#include "common/KVX_BAS.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva {
// Fills one in-memory table from a database query and then answers lookups from that table alone,
// so a load has to come before any lookup that is to find something. Each load empties the table
// first, which means a failed query leaves no messages behind.
inline namespace printdesk {

namespace text = platform::text;

bool clsGestorMensajes::booCargarMensajes(platform::db::Database& p_Dtb,
                                          const std::string& p_strTabla) {
    platform::Operation op("Cargar Tabla");
    op.step([&] {
        m_objTabla.Clear();
        m_objTabla.strCampoCas = "DES_CAS";
        m_objTabla.strCampoEus = "DES_EUS";
        auto filas =
            KVX_BAS::colConsultaDAO(p_Dtb, "SELECT * FROM [" + p_strTabla + "] ORDER BY [CODIGO]");
        if (!filas) {
            op.failSilently();
            return;
        }
        // Each row runs in its own step, so a row that is refused marks the load as failed while
        // the later rows are still added.
        for (int32_t i = 1; i <= filas->Count(); ++i) {
            op.step([&] {
                auto fila = filas->Item(i).toCollection();
                if (!m_objTabla.booAgregarMensaje(fila->Item("TIPO").toString(),
                                                  fila->Item("CODIGO").toString(), fila))
                    op.failSilently();
            });
        }
    });
    return op.ok();
}

std::string clsGestorMensajes::strMensaje(const std::string& p_strCodigo,
                                          const std::string& p_strTipo,
                                          const std::string& p_strIdioma) const {
    std::string result;
    platform::Operation op("Obtener Mensaje");
    op.step([&] {
        const std::string codigo = text::UCase(text::Trim(p_strCodigo));
        const std::string tipo = text::UCase(text::Trim(p_strTipo));
        std::string idioma = text::UCase(text::Trim(p_strIdioma));
        // Only an exact E after trimming and upper-casing counts: " e " stays E, while "EUS" and
        // an empty text become C.
        if (idioma != "E") idioma = "C";
        result = m_objTabla.strMensaje(tipo, codigo, idioma);
    });
    return text::Trim(result);
}

}  // namespace printdesk
}  // namespace korva
