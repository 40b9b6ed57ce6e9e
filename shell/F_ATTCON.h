#pragma once
// The contact window: where to ask about the tax (the authority's information service) and
// about the program (its support service), each with its hours, telephone and mailbox, and
// a note on the cost. The mailboxes are links that start a new message in the user's mail
// program. Every text comes from the screen definition "F_ATTCON" in the window's language.
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/form.h"

namespace korva {
inline namespace shell {

class F_ATTCON : public platform::ui::Form {
public:
    F_ATTCON();

    // Single-schedule layout: the Friday rows are hidden and the rows below them move up.
    bool booModoLV() const { return m_booModoLV; }
    void booModoLV(bool p_booValor) { m_booModoLV = p_booValor; }
    // "C" Spanish, "E" Basque.
    const std::string& strIdioma() const { return m_strIdioma; }
    void strIdioma(const std::string& p_strValor) { m_strIdioma = p_strValor; }

    // What a click on a mailbox label opens: "mailto:" and the label's text, cut before the
    // first blank after its "@"; "" for a blank text.
    static std::string strDireccionCorreo(const std::string& p_strTexto);

    // Rows stand this far apart.
    static constexpr double kSeparacionFilas = 270;

protected:
    void Form_Load() override;

private:
    void AplicarModoLV();
    void AbrirCorreo(int32_t p_intIndice);

    bool m_booModoLV = true;
    std::string m_strIdioma = "C";
    const std::string m_strPantalla = "F_ATTCON";
    // Where the rows that AplicarModoLV moves stand by design.
    std::vector<std::pair<platform::ui::Control*, double>> m_colArribaDiseno;
};

}  // namespace shell
}  // namespace korva
