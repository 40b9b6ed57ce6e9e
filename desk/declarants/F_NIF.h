#pragma once
// The change-of-tax-id dialog: the user types the new tax id of a declarant; the dialog
// checks it (not the old one, not a forbidden id, accepted by the tax-id validator unless
// told otherwise, not yet a declarant), opens the data database and lets its table changer
// make the change, then closes and hands back the new id. Its owner (clsModNifPrivada)
// configures it; the caller holds exclusive network access meanwhile.
#include <memory>
#include <string>

#include "platform/core/collection.h"
#include "platform/core/variant.h"
#include "platform/ui/form.h"

namespace korva::platform::ui {
class TextBox;
}

namespace korva {
inline namespace desk {

class clsModNifPrivada;
class clsModNifPublica;

class F_NIF : public platform::ui::Form {
public:
    F_NIF();
    ~F_NIF() override;

    std::string strIdioma = "C";
    std::string strNombre = "F_NIF";
    std::string strNif;         // in: the id to change; out: the new id after a change
    std::string strTabla;       // the table to change ("DECLARANTES")
    std::string strCampo;       // its tax-id column ("NIF")
    std::string strMensajeDup;  // shown when the new id would duplicate a key
    platform::CollectionPtr colNifProhibido;
    platform::CollectionPtr colMensajeProhibido;
    std::string strMensajeProhibido;
    bool booModificado = false;         // out: the id was changed
    bool booNifNuevoExistente = false;  // out: the user went on with an id already in use
    std::string strcampoOpcional;
    platform::Variant varValorOpcional;
    std::string strCampoMarcaError;
    platform::Variant varValorErrorNif;
    std::string strBaseDatos;  // full path of the data database
    std::string strMSG_NoSeModificoNif;
    std::string strMSG_NifIncorrecto;
    bool booAdmitirNifIncorrecto = false;
    bool booFormatearNifIncorrecto = true;
    clsModNifPrivada* objModNifPrivada = nullptr;  // the owner
    std::unique_ptr<clsModNifPublica> objModNifPublica;

    // Appends a forbidden id and, when not blank, its message (messages pair with ids by
    // position).
    bool booAgregarNif(const std::string& p_strCampoNif,
                       const std::string& p_strMensajeProhibido = {});

    // The buttons: 0 accepts, 1 cancels.
    void Cmd_Click(int32_t p_intIndex);
    // The text box of the new id.
    platform::ui::TextBox& txt() const { return *m_txt; }

protected:
    void Form_Load() override;

private:
    bool booValidarNifNuevo(const std::string& p_strNif, std::string& p_strMensaje);
    void txt_LostFocus();

    std::string strNifAnterior;
    platform::ui::TextBox* m_txt;
};

}  // namespace desk
}  // namespace korva
