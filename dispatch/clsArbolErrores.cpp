// The error tree and its groups.
#include "dispatch/clsArbolErrores.h"

#include <vector>

#include "common/clsGesMSG.h"
#include "common/presentacion/F_AVANCE.h"
#include "dispatch/F_ARBOL_ERRORES.h"
#include "platform/text/text.h"
#include "platform/ui/control.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
// Keeps a tree of findings in flat form: each group sits in colErrores under its trimmed
// upper-case key, and a parent holds just the keys of its children in colHijos. The calls go in
// order: Inicializar (run by the constructor), AgregarGrupo with a parent before its children,
// then booAgregarError or AgregarColeccionErrores, which store entries until
// lngNumeroMaximoErrores is reached. MostrarVentana can first prune the empty groups and then
// hands the same collection to a modal window.
inline namespace dispatch {

namespace ui = platform::ui;
namespace text = platform::text;
using platform::Collection;
using platform::Operation;
using platform::silently;

namespace {
// Group keys and parent keys both pass through here before they are stored, so "  ABC " and "abc"
// name the same group.
std::string clave(const std::string& s) { return text::UCase(text::Trim(s)); }
}  // namespace

// The pointer shares ownership with the collection: a change made through it is a change in the
// tree. Callers must test it for null.
std::shared_ptr<clsGrupoErrores> grupoDe(const platform::Variant& p_varItem) {
    return std::dynamic_pointer_cast<clsGrupoErrores>(p_varItem.toObject());
}

// --- clsGrupoErrores ---

clsGrupoErrores::clsGrupoErrores() : colHijos(Collection::make()), colErrores(Collection::make()) {}

// strTipoGrupo is stored just as AgregarGrupo received it, so it is normalised here: " grupo "
// gives 2 as well.
int16_t clsGrupoErrores::intImagen() const {
    const std::string t = clave(strTipoGrupo);
    if (t == "INFORMATIVO") return 3;
    if (t == "GRUPO") return 2;
    if (t == "ERROR") return 1;
    return 0;
}

// Stores the entry as a collection of three texts whose position is their meaning: 1 message, 2
// field, 3 value. It knows nothing of the tree's limit or counter; callers that need those go
// through booAgregarError.
void clsGrupoErrores::AgregarError(const std::string& p_strMensaje, const std::string& p_strCampo,
                                   const std::string& p_strValor) {
    silently([&] {
        auto entrada = Collection::make();
        entrada->Add(text::Trim(p_strMensaje));
        entrada->Add(text::Trim(p_strCampo));
        entrada->Add(text::Trim(p_strValor));
        colErrores->Add(entrada);
    });
}

// p_colErrores is the tree's collection of groups, while the member colErrores holds this group's
// own entries. The children's keys are resolved in the former and the call recurses: 2 entries
// here, with children holding 1 and 3, give 6.
int32_t clsGrupoErrores::lngNumeroErrores(Collection& p_colErrores) {
    Operation op("lngNumeroErrores");
    int32_t n = 0;
    op.step([&] { n = colErrores->Count(); });
    for (int32_t i = 1; i <= colHijos->Count(); ++i) {
        op.step([&] {
            auto hijo = grupoDe(p_colErrores.Item(colHijos->Item(i).toString()));
            // AgregarGrupo stores a group before it looks for the parent, so a group that names
            // itself as parent becomes its own child. Without this test it would recurse without
            // end.
            if (hijo && hijo.get() != this) n += hijo->lngNumeroErrores(p_colErrores);
        });
    }
    // A failed step gives 0 rather than a partial sum.
    return op.ok() ? n : 0;
}

// Cuts the link only; the child group stays in the tree's collection until it is removed there.
void clsGrupoErrores::EliminarHijo(const std::string& p_strClave) {
    Operation op("Eliminar Hijo");
    op.step([&] { colHijos->Remove(clave(p_strClave)); });
}

// --- clsArbolErrores ---

clsArbolErrores::clsArbolErrores() { Inicializar(); }

// Makes a new collection instead of clearing the old one, so whoever still holds the old pointer
// keeps its groups. The limit and the model text survive.
void clsArbolErrores::Inicializar() {
    colErrores = Collection::make();
    lngNumErrores = 0;
    booDemasiadosErrores = false;
}

// Stores first and links afterwards. A duplicate key leaves the first group untouched and links
// nothing; an unknown parent is reported, but the new group stays in the tree.
void clsArbolErrores::AgregarGrupo(const std::string& p_strTexto, const std::string& p_strClave,
                                   const std::string& p_strClavePadre, bool p_booDesplegado,
                                   const std::string& p_strTipoGrupo) {
    auto grupo = std::make_shared<clsGrupoErrores>();
    grupo->strClave = clave(p_strClave);
    grupo->strClavePadre = clave(p_strClavePadre);
    grupo->booDesplegado = p_booDesplegado;
    grupo->strDescripcion = p_strTexto;
    grupo->strTipoGrupo = p_strTipoGrupo;
    // The keyed Add is itself the duplicate check: silently returns false when it fails.
    if (!silently([&] { colErrores->Add(grupo, grupo->strClave); })) {
        ui::MsgBox("Ya existe un grupo de errores con la clave '" + grupo->strClave + "'",
                   ui::vbOKOnly);
        return;
    }
    if (grupo->strClavePadre.empty()) return;
    const platform::Variant* padre = colErrores->Find(grupo->strClavePadre);
    auto objPadre = padre ? grupoDe(*padre) : nullptr;
    if (!objPadre) {
        ui::MsgBox("No se encuentra el grupo padre '" + grupo->strClavePadre + "'.",
                   ui::vbInformation);
        return;
    }
    // The key serves as value and as key: lngNumeroErrores reads the values, EliminarHijo removes
    // by key.
    silently([&] { objPadre->colHijos->Add(grupo->strClave, grupo->strClave); });
}

bool clsArbolErrores::booAgregarError(const std::string& p_strClaveGrupo,
                                      const std::string& p_strDescripcion,
                                      const std::string& p_strCampo,
                                      const std::string& p_strValor) {
    // The limit is tested before the group is looked up, so once it is reached even an unknown
    // group returns true without a message. With a limit of 3, the fourth call stores nothing and
    // sets the flag.
    if (lngNumErrores >= lngNumeroMaximoErrores) {
        booDemasiadosErrores = true;
        return true;
    }
    // The key is used as given, without clave: "k_1" finds K_1, but " K_1" does not.
    const platform::Variant* item = colErrores->Find(p_strClaveGrupo);
    auto grupo = item ? grupoDe(*item) : nullptr;
    if (!grupo) {
        ui::MsgBox("No existe el grupo de errores '" + p_strClaveGrupo + "'", ui::vbOKOnly);
        return false;
    }
    grupo->AgregarError(p_strDescripcion, p_strCampo, p_strValor);
    ++lngNumErrores;
    return true;
}

void clsArbolErrores::AgregarColeccionErrores(const std::string& p_strClaveGrupo,
                                              Collection& p_colErrores) {
    Operation op("AgregarColeccionErrores");
    for (int32_t i = 1; i <= p_colErrores.Count() && op.ok(); ++i) {
        bool booSeguir = true;
        op.step([&] {
            // The entry is shared with the caller, so the blank texts added to reach three items
            // remain in the caller's collection too.
            auto entrada = p_colErrores.Item(i).toCollection();
            while (entrada->Count() < 3) entrada->Add(std::string());
            booSeguir = booAgregarError(p_strClaveGrupo, entrada->Item(1).toString(),
                                        entrada->Item(2).toString(), entrada->Item(3).toString());
        });
        // False means the group does not exist; going on would show the same box for each
        // remaining entry.
        if (!booSeguir) break;
    }
}

void clsArbolErrores::MostrarVentana(clsGesMSG& p_objGesMensajes, bool p_booEliminarNodosVacios) {
    silently([&] {
        if (colErrores->Count() == 0) return;
        if (p_booEliminarNodosVacios) {
            ui::setScreenMousePointer(ui::vbHourglass);
            EliminarNodosVacios(p_objGesMensajes);
            ui::setScreenMousePointer(ui::vbDefault);
        }
        // The window works on the tree's own collection and on a plain pointer to the messages;
        // both outlive it because the modal Show returns only when it closes.
        F_ARBOL_ERRORES frm;
        frm.objGestorMensajes = &p_objGesMensajes;
        frm.colErrores = colErrores;
        frm.strModelo(m_strModelo);
        // Passes the limit itself, not a count of dropped entries; 0 means that nothing was
        // dropped.
        frm.lngErroresDescartados(booDemasiadosErrores ? lngNumeroMaximoErrores : 0);
        frm.Show(ui::vbModal);
    });
}

// Works from the leaves upwards. With A over B over C and no entries at all, C goes in the first
// turn, B in the second and A in the third, as each removal turns the parent into a leaf.
void clsArbolErrores::EliminarNodosVacios(clsGesMSG& p_objGesMensajes) {
    Operation op("Eliminar Nodos Vacios");
    presentacion::F_AVANCE avance;
    op.step([&] {
        avance.strCancelar(p_objGesMensajes.strMensaje("M_CANCELAR"));
        avance.strTitulo(p_objGesMensajes.strMensaje("M_GENERANDO_INFORME"));
        avance.lngIncremento = 1;
        avance.lngMaximo = 100000;
        avance.lngMinimo = 1;
        avance.booAutoReverse = true;
        avance.Show(ui::vbModeless);
    });
    const std::string strEspere = p_objGesMensajes.strMensaje("M_ESPERE");
    struct Par {
        std::string clave, padre;
    };
    // Each turn removes the groups that are empty leaves; a turn that removes nothing ends
    // the work (a group that cannot be removed would otherwise come back every turn).
    while (op.ok()) {
        // Keys are copied out first, because removing groups inside the loop would change the
        // collection being walked.
        std::vector<Par> pendientes;
        op.step([&] {
            for (auto& item : *colErrores) {
                auto g = grupoDe(item);
                if (g && g->colHijos->Count() == 0 && g->colErrores->Count() == 0)
                    pendientes.push_back({g->strClave, g->strClavePadre});
                avance.Avanzar(strEspere);
            }
        });
        if (pendientes.empty()) break;
        // The parents must lose the child's key, or they would never count as leaves in the next
        // turn.
        for (const Par& p : pendientes) {
            op.step([&] {
                if (!p.padre.empty()) {
                    auto padre = grupoDe(colErrores->Item(p.padre));
                    if (padre) padre->EliminarHijo(p.clave);
                }
            });
            avance.Avanzar(strEspere);
        }
        const int32_t lngAntes = colErrores->Count();
        for (const Par& p : pendientes) {
            op.step([&] {
                // A group without a key cannot be removed by key; it is passed over, and the count
                // check below then ends the work if nothing else went.
                if (!p.clave.empty()) colErrores->Remove(p.clave);
            });
            avance.Avanzar(strEspere);
        }
        if (colErrores->Count() == lngAntes) break;
    }
    silently([&] { avance.Descargar(false); });
}

}  // namespace dispatch
}  // namespace korva
