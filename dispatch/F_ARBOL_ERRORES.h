#pragma once
// The error tree window: the groups of an error tree and their entries as a tree view, and
// their printout as a paginated fixed-pitch listing with a page header on a chosen printer.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/collection.h"
#include "platform/ui/form.h"

namespace korva::platform::ui {
class TreeView;
class ImageList;
class Frame;
class ComboBox;
class CommandButton;
}  // namespace korva::platform::ui

namespace korva {
inline namespace common {
class clsGesMSG;
}  // namespace common
}  // namespace korva

namespace korva {
inline namespace dispatch {

class F_ARBOL_ERRORES : public platform::ui::Form {
public:
    F_ARBOL_ERRORES();
    ~F_ARBOL_ERRORES() override;

    int32_t lngTamaLetraListado = 8;
    clsGesMSG* objGestorMensajes = nullptr;  // the caller's message table
    platform::CollectionPtr colErrores;
    void strModelo(const std::string& p_strModelo) { m_strModelo = p_strModelo; }
    // The limit at which the tree dropped further entries (0: nothing was dropped); the
    // window then ends with a node that says so, and so does the printout.
    void lngErroresDescartados(int32_t p_lngLimite) { m_lngLimite = p_lngLimite; }

    // Prints the listing on the printer chosen in the list.
    void cmdImprimir_Click();

    platform::ui::TreeView& Arbol() const { return *m_Arbol; }
    platform::ui::ComboBox& cboImpresoras() const { return *m_cboImpresoras; }
    platform::ui::CommandButton& cmdImprimir() const { return *m_cmdImprimir; }

    // --- the listing, line by line ---
    struct Nodo {
        int32_t intProfundidad;  // number of ancestors
        std::string strTexto;
    };
    static constexpr int32_t kAnchoLinea = 110;
    static constexpr int32_t kMaximoNodos = 5000;
    static constexpr int32_t kLineasPagina = 78;
    static constexpr int32_t kMaximoGrupos = 1000;
    // The listing lines of the nodes, in order: indented two blanks per level, a blank line
    // before a node shallower than the one before it, long lines cut at 110 characters with
    // their continuations under the text after the field's colon, and at most 5000 nodes.
    static std::vector<std::string> LineasListado(const std::vector<Nodo>& p_colNodos);
    static int32_t CalcularPosicionCorte(const std::string& p_strTexto, int32_t p_lngN);
    static void SepararEnTrozos(const std::string& p_strTexto, int32_t p_lngN,
                                std::vector<std::string>& p_colTrozos);
    // The eight lines of a page header; labels in Spanish for "C", else in Basque.
    static std::vector<std::string> Cabeceras(const std::string& p_strFecha,
                                              const std::string& p_strHora,
                                              const std::string& p_strTitulo, int32_t p_lngPagina,
                                              int32_t p_lngPaginas, const std::string& p_strModelo,
                                              const std::string& p_strIdioma);
    // The text of an entry's node: "field: message 'value'", parts left out when empty.
    static std::string TextoError(const std::string& p_strMensaje, const std::string& p_strCampo,
                                  const std::string& p_strValor);
    // The nodes of the tree view, in the order they were added.
    std::vector<Nodo> NodosArbol() const;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int32_t& cancel) override;

private:
    void CargarComboImpresoras();
    void SeleccionarImpresora();
    std::string strMensaje(const std::string& p_strCodigo) const;

    std::string m_strModelo;
    int32_t m_lngLimite = 0;
    bool m_booMedidas = false;
    double m_dblAncho = 0, m_dblAlto = 0;
    double m_dblAnchoArbol = 0, m_dblAltoArbol = 0, m_dblAnchoMarco = 0, m_dblAltoMarco = 0;
    double m_dblIzqSalir = 0, m_dblArribaSalir = 0, m_dblIzqImprimir = 0, m_dblArribaImprimir = 0;
    double m_dblArribaImpresoras = 0, m_dblAnchoImpresoras = 0;

    platform::ui::TreeView* m_Arbol;
    platform::ui::ImageList* m_Imagenes;
    platform::ui::Frame* m_Fra;
    platform::ui::ComboBox* m_cboImpresoras;
    platform::ui::CommandButton* m_cmdImprimir;
    platform::ui::CommandButton* m_cmdSalir;
};

}  // namespace dispatch
}  // namespace korva
