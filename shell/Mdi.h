#pragma once
// The main window: an MDI frame whose menus lead to every feature, captioned from the
// screen definition "MDI" in the running language.
#include <string>

#include "platform/core/collection.h"
#include "platform/ui/form.h"

namespace korva {

class Mdi : public platform::ui::MdiForm {
public:
    Mdi();
    ~Mdi() override;

    // The interface language of the running program ("ES" or "EU").
    std::string strIdioma() const;
    void strIdioma(const std::string& value);
    // The text of the update question asked at the first activation.
    void strMensajeActualizacion(const std::string& value);
    // Whether a new update was found at start-up.
    void booNuevaActualizacion(bool value);

    // Opens the declarant list; p_booSeleccionar asks it to pick one declarant.
    void ListaDeclarantes(platform::Collection& p_colDeclarante, bool& p_booSeleccionar);
    // Opens the list of returns of the declarants given.
    void ListaDeclaraciones(platform::Collection& p_colDeclarante,
                            platform::Collection& p_colDeclaracion);

private:
    std::string m_strIdioma = "ES";
    std::string m_strMensajeActualizacion;
    bool m_booNuevaActualizacion = false;
};

}  // namespace korva
