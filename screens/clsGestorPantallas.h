#pragma once
// The screen manager: the input formats, the control bindings and the captions of every
// screen, read once from the screen tables through the caller's storage object, and the
// operations that forms call on a control by the object and property bound to it. It opens no
// database; its caller keeps ownership of the storage object and the object catalog.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"
#include "platform/core/variant.h"

namespace korva::platform::ui {
class Control;
class Form;
}  // namespace korva::platform::ui

namespace korva {
inline namespace catalog {
class clsgestorObjetos;
}  // namespace catalog
}  // namespace korva

namespace korva {
inline namespace store {
class clsInterfazAlmacDAO36;
}  // namespace store
}  // namespace korva

namespace korva {
inline namespace screens {

class clsFormato;
class F_INICIO;

// A control that shows texts in the user's language; InicializarInterfaz gives it the
// language.
class IControlIdioma {
public:
    virtual ~IControlIdioma() = default;
    virtual void strIdioma(const std::string& p_strIdioma) = 0;
};

class clsGestorPantallas {
public:
    clsGestorPantallas();

    platform::CollectionPtr Interfaces;
    platform::CollectionPtr Interfaces_Campos;
    platform::CollectionPtr Interfaces_CamposOrdenacion;
    platform::CollectionPtr Interfaces_Tablas;
    platform::CollectionPtr Definiciones;
    platform::CollectionPtr Definiciones_Campos;
    platform::CollectionPtr Definiciones_CamposOrdenacion;
    platform::CollectionPtr Definiciones_Tablas;
    platform::CollectionPtr Formatos;
    platform::CollectionPtr Formatos_Campos;
    platform::CollectionPtr Formatos_CamposOrdenacion;
    platform::CollectionPtr Formatos_Tablas;

    // Loads the formats, then the bindings, then the captions; each only after the one
    // before succeeded.
    bool booCargarGestorPantallas(clsInterfazAlmacDAO36& p_InterfazAlmacenamiento);
    // Applies the definition of screen p_strPantalla to the form: its captions in the language,
    // and centred on the screen when asked. A screen without a definition is a run-time
    // failure (invalid key) for the caller's operation.
    bool booInicializarPantalla(const std::string& p_strPantalla, platform::ui::Form& p_Form,
                                const std::string& p_strIdioma, bool p_booCentrar) const;
    // A new splash window, neither loaded nor shown.
    void ObtenerPantallaInicio(std::unique_ptr<F_INICIO>& p_Form);
    // Shows the code and description picker modally; true with the chosen row's code and
    // description, false with both emptied.
    bool booDesplegarListaDescripciones(
        platform::Collection& p_Lista, const std::string& p_strIdioma, std::string& p_strCodigo,
        std::string& p_strDescripcion, const std::string& p_strTitulo = "Oskariko Valdo Konseria",
        int32_t p_lngAncho = 0, int32_t p_lngAlto = 0, bool p_booOrdenable = true,
        const std::string& p_strCaptionOption1 = {}, const std::string& p_strCaptionOption2 = {});
    void Enfocar(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                 platform::ui::Form& p_Form, const std::string& p_strInterfaz);
    void Habilitar(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                   platform::ui::Form& p_Form, const std::string& p_strInterfaz);
    void DesHabilitar(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                      platform::ui::Form& p_Form, const std::string& p_strInterfaz);
    void Vaciar(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                platform::ui::Form& p_Form, const std::string& p_strInterfaz);
    void EnviarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                     const platform::Variant& p_strValor, platform::ui::Form& p_Form,
                     const std::string& p_strInterfaz);
    bool booObtenerReferenciaControl(platform::ui::Form& p_Form, const std::string& p_strInterfaz,
                                     const std::string& p_strObjeto,
                                     const std::string& p_strPropiedad,
                                     platform::ui::Control*& p_Control);
    // Gives every control with a language the language, then sets up the screen's bound
    // controls from their formats.
    void InicializarInterfaz(platform::ui::Form& p_Form, clsgestorObjetos& p_GestorObjetos,
                             const std::string& p_strInterfaz, const std::string& p_strIdioma);
    // The key of a binding: OBJETO and PROPIEDAD upper-cased and trimmed, joined by "_".
    static std::string strClaveCampoInterfaz(const std::string& p_strObjeto,
                                             const std::string& p_strPropiedad);
    bool booExisteFormato(const std::string& p_strFormato);
    // Copies a loaded format into p_Fto, all but its lngNumeroMaximoDigitos.
    void CopiarFormato(const std::string& p_strFto, clsFormato& p_Fto);

private:
    bool booCargarFormatos(platform::Collection& p_Destino, platform::Collection& p_Campos,
                           platform::Collection& p_Tablas, platform::Collection& p_Orden,
                           clsInterfazAlmacDAO36& p_Almacen);
    bool booCargarInterfaces(platform::Collection& p_Destino, platform::Collection& p_Campos,
                             platform::Collection& p_Tablas, platform::Collection& p_Orden,
                             clsInterfazAlmacDAO36& p_Almacen);
    bool booCargarDefiniciones(platform::Collection& p_Destino, platform::Collection& p_Campos,
                               platform::Collection& p_Tablas, platform::Collection& p_Orden,
                               clsInterfazAlmacDAO36& p_Almacen);
    template <class Pantalla>
    bool booAgregarElemento(platform::Collection& p_Coleccion, std::shared_ptr<Pantalla> p_Obj);
    // The shared loop of the three loaders: one call of p_Fila per row, in order.
    template <class F>
    bool booCargarTabla(const char* p_strTitulo, platform::Collection& p_Destino,
                        platform::Collection& p_Campos, platform::Collection& p_Tablas,
                        platform::Collection& p_Orden, clsInterfazAlmacDAO36& p_Almacen,
                        F&& p_Fila);
    void AsignarIdiomaControles(platform::ui::Form& p_Form, const std::string& p_strIdioma);
    // The bound control, or nullptr after the lookup's boxes.
    platform::ui::Control* ControlEnlazado(const std::string& p_strObjeto,
                                           const std::string& p_strPropiedad,
                                           platform::ui::Form& p_Form,
                                           const std::string& p_strInterfaz);

    platform::CollectionPtr m_colCondiciones;
};

}  // namespace screens
}  // namespace korva
