#pragma once
// The owner of the change-of-tax-id dialog: it creates and configures the dialog and its
// table changer, shows it, checks a proposed id against the declarants and loads the texts
// that both need.
//
// Protocol: create; through frmNif set strNif, strIdioma, strMensajeDup, strTabla and
// strCampo; ModificarNif(); read frmNif->booModificado and, when true, frmNif->strNif.
#include <memory>
#include <string>

namespace korva {
inline namespace desk {

class F_NIF;

class clsModNifPrivada {
public:
    clsModNifPrivada();
    ~clsModNifPrivada();
    clsModNifPrivada(const clsModNifPrivada&) = delete;
    clsModNifPrivada& operator=(const clsModNifPrivada&) = delete;

    std::unique_ptr<F_NIF> frmNif;
    // The dialog's language.
    std::string strIdioma() const;

    // True when the id may be given to a declarant of the table; otherwise false with the
    // reason in `p_strMensaje`.
    bool booValidarNif(const std::string& p_strTabla, const std::string& p_strNif,
                       std::string& p_strMensaje);
    // Shows the dialog modally.
    void ModificarNif();
    // Loads the question texts of the table changer and the dialog's messages.
    bool booCargarMensajes();

private:
    bool booExisteNifDeclarante(const std::string& p_strNif, bool& p_booExiste);
};

}  // namespace desk
}  // namespace korva
