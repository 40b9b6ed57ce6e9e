/*
 * Lets the user split the sortable fields between an available list and a chosen list, and turns
 * the chosen one into a sort order. Form_Load fills both lists from colDefinicion,
 * CamposOrdenables and any order already set, so the owner has to set those and intIdioma before
 * the form loads. Buttons, drag and drop and the mouse then move entries, while the direction of a
 * chosen entry stays in its Tag. On accepting, captions are translated back to database fields
 * through colCatalogo and handed over in list order. The owner reads booAceptar to learn whether
 * Orden was rebuilt.
 */
#include "desk/list/frmListaOrdenar.h"

#include <QCursor>
#include <QMenu>
#include <QWidget>
#include <vector>

#include "desk/list/clsControlLista.h"
#include "desk/list/ctrlLista_textos.h"
#include "platform/runtime/runtime_error.h"
#include "platform/fs/folders.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/listview.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "platform/ui/qt_text.h"

namespace korva {
inline namespace desk {

namespace ui = platform::ui;
namespace txt = platform::text;
using platform::Collection;
using platform::Variant;

namespace {
// Runs f and shows a std::exception it throws in a message box under titulo, then returns
// normally. The caller therefore goes on after a failure, with whatever f had done up to that
// point.
template <class F>
void conTitulo(const char* titulo, F&& f) {
    try {
        std::forward<F>(f)();
    } catch (const std::exception& e) {
        std::string desc = e.what();
        // A RuntimeError carries its own description, which is preferred to the general text of
        // what().
        if (auto* re = dynamic_cast<const platform::RuntimeError*>(&e)) desc = re->description();
        ui::MsgBox(desc, ui::vbInformation, titulo);
    }
}

// The cast is unchecked, so nombre has to be the name of a control that was added as a ListView.
ui::ListView& lista(ui::Form& f, const char* nombre) {
    return static_cast<ui::ListView&>(f.control(nombre));
}

// The direction pop-up as a Qt menu at the mouse.
void menuQt(frmListaOrdenar& f) {
    QMenu menu(f.window());
    QAction* asc = menu.addAction(ui::q(strTextoLista(114 + f.intIdioma)));
    menu.addSeparator();
    QAction* desc = menu.addAction(ui::q(strTextoLista(115 + f.intIdioma)));
    // exec blocks until the menu closes and gives a null pointer when it is dismissed. Neither
    // comparison matches then, and intTipoOrden keeps its earlier value.
    QAction* elegida = menu.exec(QCursor::pos());
    if (elegida == asc) f.intTipoOrden = 1;
    if (elegida == desc) f.intTipoOrden = 2;
}
}  // namespace

// Builds the controls and connects their events. Captions wait until Form_Load, because they
// depend on intIdioma, which is set after construction.
frmListaOrdenar::frmListaOrdenar()
    : Form("frmListaOrdenar", ui::FormOptions{false, ui::vbFixedDialog}) {
    Orden = Collection::make();
    CamposOrdenables = Collection::make();
    colCatalogo = Collection::make();
    // The pop-up is a replaceable function, so the forms's handlers rely only on intTipoOrden
    // being set when it returns.
    MostrarMenuOrden = menuQt;
    Move(0, 0, 7710, 3990);
    add<ui::Label>("lblOrdenar", 0).Move(150, 225, 2685, 375);
    add<ui::Label>("lblOrdenar", 1).Move(3390, 225, 2730, 375);
    auto& campos = add<ui::ListView>("lvCampos");
    campos.Move(150, 615, 2685, 2880);
    auto& orden = add<ui::ListView>("lvOrden");
    orden.Move(3390, 615, 2730, 2880);
    // The direction marks: 1 ascending and 2 descending for the chosen fields, 3 descending
    // and 4 ascending for the header of the available ones.
    auto& imagenes = add<ui::ImageList>("ImgLst");
    const std::string carpeta = platform::fs::programFolder() + "/images/";
    // A picture that cannot be loaded ends the loop quietly. The dialog still opens, and the
    // directions still work because they are kept in the tags, not in the images.
    platform::silently([&] {
        // The order of this array fixes the image numbers, counted from 1, that PonerMarca and the
        // header icon use. Reordering the names would show wrong arrows.
        for (const char* f : {"orden_asc", "orden_desc", "orden_desc", "orden_asc"})
            imagenes.Add(carpeta + f + ".svg");
    });
    orden.setSmallIcons(&imagenes);
    campos.setSmallIcons(&imagenes);
    const char* flechas[] = {">>", ">", "<", "<<"};
    // The index i doubles as the command number in cmdOrden_Click: 0 adds all, 1 adds the
    // selected, 2 takes back the selected, 3 takes back all. It is captured by value because the
    // loop variable is gone when the click comes. The tops come out at 1245, 1650, 2055 and 2460.
    for (int32_t i = 0; i < 4; ++i) {
        auto& b = add<ui::CommandButton>("cmdOrden", i);
        b.Move(2910, 1245 + i * 405, 405, 330);
        b.setCaption(flechas[i]);
        b.onClick = [this, i] { cmdOrden_Click(i); };
    }
    // Button 0 accepts and button 1 closes without accepting.
    for (int32_t i = 0; i < 2; ++i) {
        auto& b = add<ui::CommandButton>("cmdOrdenar", i);
        b.Move(6360, 120 + i * 435, 1155, 375);
        b.onClick = [this, i] { cmdOrdenar_Click(i); };
    }
    campos.onColumnClick = [this](ui::ColumnHeader&) { lvCampos_ColumnClick(); };
    // A click in one list clears the selection of the other, so the user sees a selection on one
    // side at a time. The handler of lvOrden below mirrors this.
    campos.onClick = [this] {
        platform::silently([&] {
            if (booHaySeleccion(lista(*this, "lvOrden")))
                EliminarSeleccion(lista(*this, "lvOrden"));
        });
    };
    orden.onClick = [this] {
        platform::silently([&] {
            if (booHaySeleccion(lista(*this, "lvCampos")))
                EliminarSeleccion(lista(*this, "lvCampos"));
        });
    };
    orden.onDblClick = [this] { lvOrden_DblClick(); };
    orden.onMouseDown = [this](int16_t p_intBoton, int16_t, double, double) {
        lvOrden_MouseDown(p_intBoton);
    };
    campos.setDragDrop(true);
    orden.setDragDrop(true);
    campos.onDragDrop = [this](const std::string& p_strTexto, ui::ListItem*) {
        lvCampos_DragDrop(p_strTexto);
    };
    orden.onDragDrop = [this](const std::string& p_strTexto, ui::ListItem* p_destino) {
        lvOrden_DragDrop(p_strTexto, p_destino);
    };
}

// Handles the right button (2) when something is selected: asks for a direction and then gives it
// to each selected entry.
void frmListaOrdenar::lvOrden_MouseDown(int16_t p_intBoton) {
    platform::silently([&] {
        auto& orden = lista(*this, "lvOrden");
        if (p_intBoton != 2 || !booHaySeleccion(orden)) return;
        if (MostrarMenuOrden) MostrarMenuOrden(*this);
        for (int32_t i = 1; i <= orden.ListItemCount(); ++i) {
            ui::ListItem& item = orden.ListItems(i);
            if (item.Selected()) PonerMarca(item, intTipoOrden);
        }
    });
}

// Takes a field out of the order. The dragged text is looked up in lvOrden, so a text dragged from
// lvCampos and dropped on lvCampos again is normally not found there and nothing changes. The
// position of the drop does not matter, since lvCampos is sorted.
void frmListaOrdenar::lvCampos_DragDrop(const std::string& p_strTexto) {
    platform::silently([&] {
        auto& orden = lista(*this, "lvOrden");
        ui::ListItem* origen = objBuscarTexto(orden, p_strTexto);
        if (!origen) return;
        lista(*this, "lvCampos").addListItem({}, p_strTexto);
        orden.removeListItem(origen->Index());
    });
}

// Serves two gestures, told apart by whether the text is already in lvOrden: a field coming from
// the left is added, and one already chosen changes its priority.
void frmListaOrdenar::lvOrden_DragDrop(const std::string& p_strTexto, ui::ListItem* p_destino) {
    platform::silently([&] {
        auto& orden = lista(*this, "lvOrden");
        ui::ListItem* origen = objBuscarTexto(orden, p_strTexto);
        if (!origen) {
            auto& campos = lista(*this, "lvCampos");
            ui::ListItem* disponible = objBuscarTexto(campos, p_strTexto);
            if (!disponible) return;
            // A field dropped from the left goes to the end, whatever entry it was dropped on, and
            // starts as ascending without asking.
            AgregarOrden(p_strTexto, 1);
            campos.removeListItem(disponible->Index());
            return;
        }
        if (!p_destino) return;  // dropped below the last entry: nothing moves
        ReordenarLista(origen->Index(), p_destino->Index(), orden);
    });
}

// Reads the direction back from the Tag, which is the record of it; the small icon is just its
// display. A tag other than "1" or "2" counts as no mark.
int32_t frmListaOrdenar::intMarca(const ui::ListItem& p_item) {
    if (p_item.Tag() == "1") return 1;
    if (p_item.Tag() == "2") return 2;
    return 0;
}

// Writes tag and icon together so that they cannot disagree. Marks 1 and 2 are also the image
// numbers in ImgLst; another value empties the tag and passes an empty Variant for the icon.
void frmListaOrdenar::PonerMarca(ui::ListItem& p_item, int32_t p_intMarca) {
    const bool conMarca = p_intMarca == 1 || p_intMarca == 2;
    p_item.setTag(conMarca ? std::to_string(p_intMarca) : std::string());
    p_item.setSmallIcon(conMarca ? Variant(p_intMarca) : Variant());
}

void frmListaOrdenar::AgregarOrden(const std::string& p_strTexto, int32_t p_intMarca) {
    PonerMarca(lista(*this, "lvOrden").addListItem({}, p_strTexto), p_intMarca);
}

// Works in stages, each under its own error message, so a failure while setting captions does not
// keep the fields from being loaded.
void frmListaOrdenar::Form_Load() {
    conTitulo("Carga de Pantalla", [&] {
        CentrarEnPantalla(150);
        // The language offset is added to the text number: with intIdioma 100, text 110 becomes
        // 210.
        setCaption(strTextoLista(110 + intIdioma));
        control("cmdOrdenar", 0).setCaption(strTextoLista(108 + intIdioma));
        control("cmdOrdenar", 1).setCaption(strTextoLista(109 + intIdioma));
        control("lblOrdenar", 0).setCaption(strTextoLista(111 + intIdioma));
        control("lblOrdenar", 1).setCaption(strTextoLista(112 + intIdioma));
        for (const char* nombre : {"lvCampos", "lvOrden"}) {
            auto& lv = lista(*this, nombre);
            lv.setView(ui::lvwReport);
            lv.setFullRowSelect(true);
            // Keeps the selection visible when the focus moves to a button, which matters because
            // the arrow buttons act on it.
            lv.setHideSelection(false);
            lv.setMultiSelect(true);
            lv.addColumnHeader({}, strTextoLista(113 + intIdioma), 4080);
        }
        auto& campos = lista(*this, "lvCampos");
        campos.setSortKey(0);
        campos.setSortOrder(ui::lvwAscending);
        campos.setSorted(true);
        campos.ColumnHeaders(1).setIcon(4);
    });
    // Builds colCatalogo, the link between a visible caption and its database field. The
    // definitions may be absent, in which case both lists stay empty.
    if (colDefinicion) {
        for (Variant& v : *colDefinicion) {
            // The guard is inside the loop, so a definition that fails is reported and the next
            // ones are still read.
            conTitulo("Carga de Pantalla", [&] {
                auto d = v.as<clsControlLista>();
                const std::string c = d->strEtiqueta();
                if (!booCampoOrdenable(c)) return;
                // Without an order set beforehand the available list can be filled at once. With
                // one, it has to wait until the right-hand list is known.
                if (!booOrdenEstablecido && !c.empty()) lista(*this, "lvCampos").addListItem({}, c);
                auto elemento = Collection::make();
                elemento->Add(c, "DESCRIPCION");
                elemento->Add(d->strOrigenDato(), "CAMPO_BD");
                colCatalogo->Add(elemento, c);
            });
        }
    }
    if (!booOrdenEstablecido) return;
    conTitulo("Carga de Pantalla", [&] {
        // Restores the existing order. Its entries name database fields, so each is searched in
        // the catalogue by CAMPO_BD and shown by its DESCRIPCION; a field that is no longer in the
        // catalogue is left out.
        for (Variant& v : *Orden) {
            auto entrada = v.toCollection();
            const std::string campo = entrada->Item("CAMPO").toString();
            for (Variant& e : *colCatalogo) {
                auto elemento = e.toCollection();
                if (elemento->Item("CAMPO_BD").toString() != campo) continue;
                const std::string c = elemento->Item("DESCRIPCION").toString();
                if (!c.empty()) {
                    const std::string tipo = entrada->Item("TIPO_ORDEN").toString();
                    // A TIPO_ORDEN other than ASC or DESC gives an entry without a mark.
                    AgregarOrden(c, tipo == "ASC" ? 1 : tipo == "DESC" ? 2 : 0);
                }
                break;
            }
        }
        // What is not on the right goes to the left. This has to follow the loop above, or chosen
        // fields would appear in both lists.
        for (Variant& e : *colCatalogo) {
            const std::string c = e.toCollection()->Item("DESCRIPCION").toString();
            if (!c.empty() && !objBuscarTexto(lista(*this, "lvOrden"), c))
                lista(*this, "lvCampos").addListItem({}, c);
        }
    });
}

// The comparison is exact, including case and spaces. An empty CamposOrdenables makes no field
// sortable.
bool frmListaOrdenar::booCampoOrdenable(const std::string& p_strEtiqueta) const {
    bool resultado = false;
    conTitulo("Campo Ordenable", [&] {
        for (Variant& v : *CamposOrdenables)
            if (v.toString() == p_strEtiqueta) resultado = true;
    });
    return resultado;
}

// Tells whether at least one entry is selected; an empty list gives false.
bool frmListaOrdenar::booHaySeleccion(ui::ListView& p_lista) {
    bool resultado = false;
    conTitulo("Hay Seleccion", [&] {
        for (int32_t i = 1; i <= p_lista.ListItemCount(); ++i)
            if (p_lista.ListItems(i).Selected()) resultado = true;
    });
    return resultado;
}

void frmListaOrdenar::EliminarSeleccion(ui::ListView& p_lista) {
    conTitulo("Eliminar Seleccion", [&] {
        for (int32_t i = 1; i <= p_lista.ListItemCount(); ++i)
            p_lista.ListItems(i).setSelected(false);
    });
}

// Returns the first entry, from the top, whose text begins with p_strTexto, or null when there is
// none. The pointer refers to an entry of the list, so it should not be used once that entry is
// removed.
ui::ListItem* frmListaOrdenar::objBuscarTexto(ui::ListView& p_lista,
                                              const std::string& p_strTexto) {
    for (int32_t i = 1; i <= p_lista.ListItemCount(); ++i) {
        ui::ListItem& item = p_lista.ListItems(i);
        if (txt::Left(item.Text(), txt::Len(p_strTexto)) == p_strTexto) return &item;
    }
    return nullptr;
}

// Button 0 writes the order and closes; the other one closes at once and leaves Orden and
// booAceptar as they were.
void frmListaOrdenar::cmdOrdenar_Click(int32_t p_intIndex) {
    if (p_intIndex != 0) {
        Unload();
        return;
    }
    conTitulo("Acción", [&] {
        ui::DoEvents();
        // Stays false until the whole list has been converted, so an error part way closes the
        // dialog as not accepted.
        booAceptar = false;
        // Empties the existing collection instead of making a new one, so whoever holds the same
        // pointer sees the new order.
        if (booOrdenEstablecido) Orden->Clear();
        auto& orden = lista(*this, "lvOrden");
        std::string anterior;
        for (int32_t i = 1; i <= orden.ListItemCount(); ++i) {
            ui::ListItem& item = orden.ListItems(i);
            for (Variant& e : *colCatalogo) {
                auto elemento = e.toCollection();
                if (elemento->Item("DESCRIPCION").toString() != item.Text()) continue;
                // An entry without a mark takes the direction of the entry before it.
                const int32_t marca = intMarca(item);
                // For the marks 2, 0, 1 the directions are DESC, DESC, ASC. A first entry without
                // a mark has none before it and passes an empty direction.
                const std::string direccion = marca == 1 ? "ASC" : marca == 2 ? "DESC" : anterior;
                anterior = direccion;
                clsControlLista auxiliar;
                // Fields are handed over one by one from top to bottom, so the position in the
                // list becomes the sort priority.
                auxiliar.booEstablecerOrden(elemento->Item("CAMPO_BD").toString(), *Orden,
                                            direccion);
            }
        }
        booAceptar = true;
    });
    Unload();
}

void frmListaOrdenar::cmdOrden_Click(int32_t p_intIndex) {
    platform::silently([&] {
        auto& campos = lista(*this, "lvCampos");
        auto& orden = lista(*this, "lvOrden");
        // Asks for a direction and tells whether one is known. Since a dismissed menu keeps the
        // earlier value, the answer is false just while no direction has been chosen yet.
        auto pedirDireccion = [&] {
            if (MostrarMenuOrden) MostrarMenuOrden(*this);
            return intTipoOrden != 0;
        };
        switch (p_intIndex) {
            case 0:
                if (campos.ListItemCount() == 0 || !pedirDireccion()) break;
                for (int32_t i = 1; i <= campos.ListItemCount(); ++i)
                    AgregarOrden(campos.ListItems(i).Text(), intTipoOrden);
                // The list is cleared after the loop has copied its texts; removing entries inside
                // the loop would shift the positions still to be read.
                campos.clearListItems();
                break;
            case 1:
                if (campos.ListItemCount() == 0 || !booHaySeleccion(campos) || !pedirDireccion())
                    break;
                // The index advances only past entries that stay, because a removal moves the next
                // one into position i. With entries 1 and 2 of three selected, both are taken at i
                // = 1, and the third is then passed over.
                for (int32_t i = 1; i <= campos.ListItemCount();) {
                    if (campos.ListItems(i).Selected()) {
                        AgregarOrden(campos.ListItems(i).Text(), intTipoOrden);
                        campos.removeListItem(i);
                    } else {
                        ++i;
                    }
                }
                break;
            case 2:
                if (orden.ListItemCount() == 0 || !booHaySeleccion(orden)) break;
                for (int32_t i = 1; i <= orden.ListItemCount();) {
                    if (orden.ListItems(i).Selected()) {
                        // The text alone goes back, so the direction is lost and has to be chosen
                        // again if the field returns.
                        campos.addListItem({}, orden.ListItems(i).Text());
                        orden.removeListItem(i);
                    } else {
                        ++i;
                    }
                }
                break;
            case 3:
                if (orden.ListItemCount() == 0) break;
                for (int32_t i = 1; i <= orden.ListItemCount(); ++i)
                    campos.addListItem({}, orden.ListItems(i).Text());
                orden.clearListItems();
                break;
            default:
                break;
        }
        // Both selections are cleared after the command, even when it moved nothing, so the next
        // click starts afresh.
        EliminarSeleccion(campos);
        EliminarSeleccion(orden);
    });
}

// Switches the available list between ascending and descending and changes the header image to
// match: 3 for descending, 4 for ascending.
void frmListaOrdenar::lvCampos_ColumnClick() {
    platform::silently([&] {
        auto& campos = lista(*this, "lvCampos");
        if (campos.SortOrder() == ui::lvwAscending) {
            campos.setSortOrder(ui::lvwDescending);
            campos.ColumnHeaders(1).setIcon(3);
        } else {
            campos.setSortOrder(ui::lvwAscending);
            campos.ColumnHeaders(1).setIcon(4);
        }
    });
}

void frmListaOrdenar::lvOrden_DblClick() {
    platform::silently([&] {
        auto& orden = lista(*this, "lvOrden");
        for (int32_t i = 1; i <= orden.ListItemCount(); ++i) {
            ui::ListItem& item = orden.ListItems(i);
            if (!item.Selected()) continue;
            // The mark is read once before both tests. Reading it again after the first would turn
            // 1 into 2 and straight back into 1. Entries without a mark are left alone.
            const int32_t marca = intMarca(item);
            if (marca == 1) PonerMarca(item, 2);
            if (marca == 2) PonerMarca(item, 1);
        }
    });
}

// Rebuilds the list from a copy with one entry moved. Text and mark are carried over; the
// selection is not, and pointers to the old entries are no longer usable afterwards.
void frmListaOrdenar::ReordenarLista(int32_t p_lngOrigen, int32_t p_lngDestino,
                                     ui::ListView& p_lista) {
    conTitulo("Reordenar Lista", [&] {
        struct Entrada {
            std::string texto;
            std::string marca;
        };
        std::vector<Entrada> entradas;
        for (int32_t i = 1; i <= p_lista.ListItemCount(); ++i)
            entradas.push_back({p_lista.ListItems(i).Text(), p_lista.ListItems(i).Tag()});
        const auto n = static_cast<int32_t>(entradas.size());
        // Positions count from 1; one outside the list leaves it untouched.
        if (p_lngOrigen < 1 || p_lngOrigen > n || p_lngDestino < 1 || p_lngDestino > n) return;
        Entrada movida = entradas[static_cast<size_t>(p_lngOrigen - 1)];
        entradas.erase(entradas.begin() + (p_lngOrigen - 1));
        // Inserting after the erase puts the entry exactly at the target position in both
        // directions. In A, B, C, D, moving 1 to 3 gives B, C, A, D, and moving 3 to 1 gives C, A,
        // B, D.
        entradas.insert(entradas.begin() + (p_lngDestino - 1), movida);
        p_lista.clearListItems();
        for (const auto& e : entradas)
            PonerMarca(p_lista.addListItem({}, e.texto), e.marca == "1"   ? 1
                                                         : e.marca == "2" ? 2
                                                                          : 0);
    });
}

}  // namespace desk
}  // namespace korva
