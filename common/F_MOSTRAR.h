#pragma once
// The text and list viewer: shows lines of text (the lines of a text file, lines added by the
// caller, or both) in a multi-line text box or in a list, offers the system's printers and
// prints the lines. The caller sets the title, file, lines and style before showing it:
// loading fills the controls once.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"
#include "platform/ui/form.h"

namespace korva::platform::ui {
class Frame;
class ComboBox;
class CommandButton;
class TextBox;
class ListBox;
}

namespace korva {
inline namespace common {

class F_MOSTRAR : public platform::ui::Form {
public:
    // The import manager's window sets the mouse pointer back to the default at the end of
    // loading (its callers set the hourglass before showing it); the filing manager's leaves
    // the pointer as it finds it.
    enum class Construccion { Importacion, Presentacion };

    explicit F_MOSTRAR(Construccion p_construccion = Construccion::Importacion);
    ~F_MOSTRAR() override;

    const std::string& strTitulo() const { return m_strTitulo; }
    void strTitulo(const std::string& p_strTitulo) { m_strTitulo = p_strTitulo; }
    const platform::CollectionPtr& colMensajes() const { return m_colMensajes; }
    void colMensajes(platform::CollectionPtr p_colMensajes) {
        m_colMensajes = std::move(p_colMensajes);
    }
    const std::string& strFichero() const { return m_strFichero; }
    void strFichero(const std::string& p_strFichero) { m_strFichero = p_strFichero; }

    void EstiloLista() { intEstilo = 2; }
    void EstiloTexto() { intEstilo = 1; }
    void Clear();
    void AddMensaje(const std::string& p_strMensaje);
    // Appends the lines of strFichero (nothing for an empty path or an unreadable file).
    void CargarFichero();

    // Prints every line on the current printer, in the list's font.
    void cmd_Click();

    platform::ui::Frame& fra() const { return *m_fra; }
    platform::ui::ComboBox& cboImpresoras() const { return *m_cboImpresoras; }
    platform::ui::CommandButton& cmd() const { return *m_cmd; }
    platform::ui::TextBox& txtMensajes() const { return *m_txtMensajes; }
    platform::ui::ListBox& lstMensajes() const { return *m_lstMensajes; }

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    Construccion m_construccion;
    std::string m_strTitulo;
    platform::CollectionPtr m_colMensajes;
    std::string m_strFichero;
    int16_t intEstilo = 1;

    // Design sizes noted at loading, in twips.
    bool m_booTamanosDiseno = false;
    double dblAnchoFormulario = 0, dblAltoFormulario = 0;
    double dblAnchoLista = 0, dblAltoLista = 0;
    double dblAnchoImpresoras = 0, dblIzquierdaBoton = 0;
    double dblAnchoMarco = 0, dblAltoMarco = 0;

    platform::ui::Frame* m_fra;
    platform::ui::ComboBox* m_cboImpresoras;
    platform::ui::CommandButton* m_cmd;
    platform::ui::TextBox* m_txtMensajes;
    platform::ui::ListBox* m_lstMensajes;
};

}  // namespace common
}  // namespace korva
