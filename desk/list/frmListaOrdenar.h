#pragma once
// The list control's sort dialog: the fields that can still be chosen on the left, the
// chosen ones in priority order on the right, each with its direction (ascending or
// descending). Accepting turns the right-hand list into an order of entries "CAMPO" and
// "TIPO_ORDEN".
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/collection.h"
#include "platform/ui/form.h"

namespace korva::platform::ui {
class ListView;
class ListItem;
}  // namespace korva::platform::ui

namespace korva {
inline namespace desk {

class frmListaOrdenar : public platform::ui::Form {
public:
    frmListaOrdenar();

    int16_t intIdioma = 0;
    bool booAceptar = false;
    platform::CollectionPtr colDefinicion;
    platform::CollectionPtr Orden;
    bool booOrdenEstablecido = false;
    platform::CollectionPtr CamposOrdenables;

    // The direction pop-up (items "Ascendente" and "Descendente"); it sets intTipoOrden. The
    // default shows a Qt pop-up menu at the mouse.
    std::function<void(frmListaOrdenar&)> MostrarMenuOrden;
    // The direction last chosen in the pop-up: 0 none yet, 1 ascending, 2 descending.
    int16_t intTipoOrden = 0;

    // Moves the entry at position o (from 1) of the list to position d.
    void ReordenarLista(int32_t p_lngOrigen, int32_t p_lngDestino, platform::ui::ListView& p_lista);
    // The mark of an entry of the right-hand list: 1 ascending, 2 descending, 0 none.
    static int32_t intMarca(const platform::ui::ListItem& p_item);
    // Sets an entry's direction mark (1 ascending, 2 descending, 0 none) and its image.
    static void PonerMarca(platform::ui::ListItem& p_item, int32_t p_intMarca);

protected:
    void Form_Load() override;

private:
    void cmdOrdenar_Click(int32_t p_intIndex);
    void cmdOrden_Click(int32_t p_intIndex);
    void lvCampos_ColumnClick();
    void lvOrden_DblClick();
    void lvOrden_MouseDown(int16_t p_intBoton);
    void lvCampos_DragDrop(const std::string& p_strTexto);
    void lvOrden_DragDrop(const std::string& p_strTexto, platform::ui::ListItem* p_destino);
    bool booCampoOrdenable(const std::string& p_strEtiqueta) const;
    static bool booHaySeleccion(platform::ui::ListView& p_lista);
    static void EliminarSeleccion(platform::ui::ListView& p_lista);
    static platform::ui::ListItem* objBuscarTexto(platform::ui::ListView& p_lista,
                                                  const std::string& p_strTexto);
    void AgregarOrden(const std::string& p_strTexto, int32_t p_intMarca);

    platform::CollectionPtr colCatalogo;
};

}  // namespace desk
}  // namespace korva
