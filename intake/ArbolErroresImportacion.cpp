// The plain error tree of an import run and the maker of new trees.
#include "intake/ArbolErroresImportacion.h"

#include "common/F_MOSTRAR.h"
#include "platform/core/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"

namespace korva::inline intake {

namespace text = platform::text;

namespace {

// Group keys are stored and compared in this form, so " err1 " and "ERR1" name the same group.
std::string clave(const std::string& s) { return text::UCase(text::Trim(s)); }

std::shared_ptr<ArbolErroresImportacion> arbolLineas() {
    return std::make_shared<ArbolErroresLineas>();
}

// The static inside the function is set on first use, so a factory can be installed at any moment,
// even during static initialisation.
FabricaArbolErrores& fabrica() {
    static FabricaArbolErrores f = &arbolLineas;
    return f;
}

// A row as one line: a text as it is, a collection as its items joined by " - ".
std::string textoFila(const platform::Variant& v) {
    if (!v.isObject()) return v.toString();
    auto c = v.toCollection();
    std::string s;
    if (!c) return s;
    for (auto& item : *c) {
        if (!s.empty()) s += " - ";
        // A nested object adds no text but keeps its separator: "A", an object and "B" give "A -
        // - B".
        s += item.isObject() ? std::string() : item.toString();
    }
    return s;
}

}  // namespace

// A null factory brings back the plain line tree. Only trees created afterwards are affected.
void setFabricaArbolErrores(FabricaArbolErrores p_fabrica) {
    fabrica() = p_fabrica ? p_fabrica : &arbolLineas;
}

std::shared_ptr<ArbolErroresImportacion> crearArbolErrores() { return fabrica()(); }

void ArbolErroresLineas::Inicializar() { m_grupos.clear(); }

// Expects a key already passed through clave. The pointer refers to the element inside m_grupos,
// so don't keep it across a call that adds or clears groups.
const ArbolErroresLineas::Grupo* ArbolErroresLineas::grupo(const std::string& k) const {
    for (const auto& g : m_grupos)
        if (g.clave == k) return &g;
    return nullptr;
}

// A duplicate key or an unknown parent is reported in a message box and leaves the tree as it was.
// An empty parent key makes a root. Parents have to be added before their children, which also
// keeps the recursive walks below from looping.
void ArbolErroresLineas::AgregarGrupo(const std::string& p_strTexto, const std::string& p_strClave,
                                      const std::string& p_strClavePadre, bool p_booExpandido,
                                      const std::string& p_strTipo) {
    const std::string k = clave(p_strClave);
    const std::string padre = clave(p_strClavePadre);
    if (grupo(k)) {
        platform::ui::MsgBox("Ya existe un grupo de errores con la clave '" + k + "'",
                             platform::ui::vbInformation);
        return;
    }
    if (!padre.empty() && !grupo(padre)) {
        platform::ui::MsgBox("No se encuentra el grupo padre '" + padre + "'.",
                             platform::ui::vbInformation);
        return;
    }
    m_grupos.push_back({p_strTexto, k, padre, {}});
}

// Rows are turned into text here and appended after those of earlier calls. Unlike AgregarGrupo,
// an unknown key raises a runtime error.
void ArbolErroresLineas::AgregarColeccionErrores(const std::string& p_strClave,
                                                 platform::Collection& p_colErrores) {
    const std::string k = clave(p_strClave);
    for (auto& g : m_grupos) {
        if (g.clave != k) continue;
        for (auto& fila : p_colErrores) g.errores.push_back(textoFila(fila));
        return;
    }
    platform::raise(platform::err::InvalidProcedureCall);
}

// True also when only a descendant has errors, so a group without rows of its own is kept as the
// heading above them.
bool ArbolErroresLineas::tieneErrores(const Grupo& g) const {
    if (!g.errores.empty()) return true;
    for (const auto& h : m_grupos)
        if (h.padre == g.clave && &h != &g && tieneErrores(h)) return true;
    return false;
}

// Writes the group's title, its errors, then its child groups in the order they were added. At
// nivel 1 the title is indented by 2 spaces and its errors by 4.
void ArbolErroresLineas::anadirLineas(const Grupo& g, int nivel, bool sinVacios,
                                      std::vector<std::string>& salida) const {
    if (sinVacios && !tieneErrores(g)) return;
    const std::string sangria(static_cast<size_t>(nivel) * 2, ' ');
    salida.push_back(sangria + g.texto);
    for (const auto& e : g.errores) salida.push_back(sangria + "  " + e);
    for (const auto& h : m_grupos)
        if (h.padre == g.clave && &h != &g) anadirLineas(h, nivel + 1, sinVacios, salida);
}

std::vector<std::string> ArbolErroresLineas::lineas(bool p_booEliminarNodosVacios) const {
    std::vector<std::string> salida;
    for (const auto& g : m_grupos)
        if (g.padre.empty()) anadirLineas(g, 0, p_booEliminarNodosVacios, salida);
    return salida;
}

// Counts error rows, not groups; a row that was a collection counts once.
int32_t ArbolErroresLineas::lngErrores() const {
    int32_t n = 0;
    for (const auto& g : m_grupos) n += static_cast<int32_t>(g.errores.size());
    return n;
}

void ArbolErroresLineas::MostrarVentana(clsGesMSG& p_objGesMensajes,
                                        bool p_booEliminarNodosVacios) {
    F_MOSTRAR ventana;
    ventana.strTitulo(m_strModelo);
    for (const auto& l : lineas(p_booEliminarNodosVacios)) ventana.AddMensaje(l);
    ventana.EstiloLista();
    ventana.Show(platform::ui::vbModal);
}

}  // namespace korva
