// The filing manager: the selection query and the rows of the returns.
#include "common/KVX_BAS.h"
#include "dispatch/clsCampoConsulta.h"
#include "dispatch/clsGesPresentacion.h"
#include "platform/db/database.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva {
// Builds the selection query from the manager's fields and runs it on the working database. Filter
// values stay out of the SQL text: the clause gets a "?" for each filtered field while the value
// goes to m_colParametros, so text and parameters belong together and must come from the same
// strSQL_SELECT call. The rows land in colDeclaraciones, and the remaining methods describe the
// sort order and compare one column across rows.
inline namespace dispatch {

namespace text = platform::text;
using platform::Collection;
using platform::Operation;

namespace {
std::shared_ptr<clsCampoConsulta> campoDe(const platform::Variant& v) {
    return std::dynamic_pointer_cast<clsCampoConsulta>(v.toObject());
}
}  // namespace

std::string clsGesPresentacion::strListaCampos(Collection& p_colCampos) {
    Operation op("Lista Campos");
    std::string r;
    op.step([&] {
        for (auto& item : p_colCampos) r += campoDe(item)->strCampoTabla() + ",";
        if (!r.empty()) r.pop_back();
    });
    return op.ok() ? r : std::string();
}

// Starts the parameter list afresh, then adds one placeholder and one value per filtered field in
// the same pass, which keeps them in step. Two filtered columns A and B give " WHERE A=? AND B=?"
// and two values; with no filter both stay empty.
std::string clsGesPresentacion::strClausulaWhere() {
    Operation op("Clausula Where");
    std::string r;
    m_colParametros.clear();
    op.step([&] {
        for (auto& item : *colCampos) {
            auto c = campoDe(item);
            if (!c->booFiltrado()) continue;
            if (!r.empty()) r += " AND ";
            r += c->strCampoTabla() + "=?";
            m_colParametros.push_back(c->varValorFiltro());
        }
        if (!r.empty()) r = " WHERE " + r;
    });
    if (!op.ok()) {
        m_colParametros.clear();
        return {};
    }
    return r;
}

std::string clsGesPresentacion::strSQL_SELECT() {
    Operation op("strSQL_SELECT");
    std::string r;
    op.step([&] {
        r = "SELECT " + strListaCampos(*colCampos) + " FROM " + strConsulta + strClausulaWhere();
        if (colOrden->Count() > 0) r += " ORDER BY " + strListaCampos(*colOrden);
    });
    return op.ok() ? r : std::string();
}

std::vector<platform::Variant> clsGesPresentacion::parametrosSeleccion() const {
    return m_colParametros;
}

bool clsGesPresentacion::booCargarDeclaraciones() {
    Operation op("Cargar Declaraciones");
    bool ok = true;
    op.step([&] { colDeclaraciones->Clear(); });
    op.step([&] {
        // Must run before the query below, because it refills m_colParametros.
        const std::string strSQL = strSQL_SELECT();
        if (!dtbW) platform::raise(91, "Object variable not set");
        ok = KVX_BAS::booConsultaBaseDatos(*dtbW, *colDeclaraciones, strSQL, 0, "", false, false,
                                           m_colParametros);
    });
    return ok && op.ok();
}

std::string clsGesPresentacion::strListaOrdenacion() {
    std::string r;
    platform::silently([&] {
        for (auto& item : *colOrden) r += campoDe(item)->strDescripcion + ", ";
        // Drops the last ", "; the size test keeps the subtraction from wrapping below zero when
        // there is no sort order.
        if (r.size() >= 2) r.resize(r.size() - 2);
    });
    return r;
}

// Says whether the rows share one value in the column, ignoring case and outer blanks, so " ab"
// equals "AB". Fewer than two rows count as sharing; an error gives false.
bool clsGesPresentacion::booComprobarCampoComun(const std::string& p_strCampo,
                                                Collection& p_colDeclaraciones) {
    Operation op("");
    bool r = true;
    op.step([&] {
        if (p_colDeclaraciones.Count() < 2) return;
        auto valor = [&](int32_t i) {
            return text::UCase(
                text::Trim(p_colDeclaraciones.Item(i).toCollection()->Item(p_strCampo).toString()));
        };
        const std::string referencia = valor(1);
        for (int32_t i = 1; i <= p_colDeclaraciones.Count(); ++i) {
            if (valor(i) != referencia) {
                r = false;
                return;
            }
        }
    });
    return op.ok() && r;
}

}  // namespace dispatch
}  // namespace korva
