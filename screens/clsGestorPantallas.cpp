/*
 * Loads the formats, control bindings and captions of the screens from the store, and uses them to
 * reach and change the controls of a form. Loading goes through booCargarTabla, which hands the
 * rows one by one to a loader for their kind; binding and caption rows are grouped into one object
 * per screen. Afterwards a control is found from its object, property and screen through
 * booObtenerReferenciaControl, on which the methods that focus, enable, disable, empty or fill a
 * control rest. Interfaces, Formatos and Definiciones are shared by all this, so they must be
 * loaded before the lookups.
 */
#include "screens/clsGestorPantallas.h"

#include <initializer_list>

#include "catalog/clsgestorObjetos.h"
#include "common/ctlTextBox.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/form.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "screens/F_INICIO.h"
#include "screens/F_LISTA.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsFormato.h"
#include "screens/clsInterfazPantalla.h"
#include "store/clsInterfazAlmacDAO36.h"

namespace korva {
inline namespace screens {

namespace ui = platform::ui;
namespace text = platform::text;
using platform::Collection;
using platform::CollectionPtr;

namespace {

// Keeps the names in the order given and without keys, so they are found by position.
CollectionPtr Lista(std::initializer_list<const char*> p_Nombres) {
    auto c = Collection::make();
    for (const char* n : p_Nombres) c->Add(std::string(n));
    return c;
}

// Empties the collection in place instead of replacing it, so whoever holds it sees the new
// contents after a reload.
void VaciarColeccion(Collection& p_Col) {
    while (p_Col.Count() > 0) p_Col.Remove(1);
}

// The screen name of a row (its first value).
std::string Pantalla(Collection& p_Fila) { return p_Fila.Item(1).toString(); }

// The last screen of a collection, when its name is exactly p_strPantalla.
template <class Pantalla>
std::shared_ptr<Pantalla> Ultima(Collection& p_Col) {
    // Gives the last element whatever its screen is, or null when there is none; the loaders
    // compare strPantalla with the row themselves.
    if (p_Col.Count() == 0) return nullptr;
    return p_Col.Item(p_Col.Count()).as<Pantalla>();
}

// The light yellow that DesHabilitar gives to a formatted input box.
constexpr int32_t kAmarilloClaro = ui::rgb(255, 255, 192);

}  // namespace

// The order of the column lists matters: the loaders and clsDefinicionPantalla read binding and
// caption rows by position, such as FORMATO as value 7 of a binding. A column put in the middle
// would shift those numbers. Format rows are read by name instead. The orders of bindings and
// captions start with PANTALLA because their loaders group consecutive rows.
clsGestorPantallas::clsGestorPantallas()
    : Interfaces(Collection::make()),
      Interfaces_Campos(Lista({"PANTALLA", "OBJETO", "PROPIEDAD", "CONTROL", "INDICE",
                               "TIPOCONTROL", "FORMATO", "ALINEACION"})),
      Interfaces_CamposOrdenacion(Lista({"PANTALLA", "CONTROL", "INDICE"})),
      Interfaces_Tablas(Lista({"INTERFACES_PAN"})),
      Definiciones(Collection::make()),
      Definiciones_Campos(
          Lista({"PANTALLA", "CONTROL", "INDICE", "DES_CAS", "DES_EUS", "TIPOCONTROL"})),
      Definiciones_CamposOrdenacion(Lista({"PANTALLA", "CONTROL", "INDICE"})),
      Definiciones_Tablas(Lista({"DEFINICIONES_PAN"})),
      Formatos(Collection::make()),
      Formatos_Campos(
          Lista({"FORMATO", "FORMATO_GENERICO", "SEPARADORES_MILES", "SIGNO", "LONGITUD",
                 "DECIMALES", "CEROS_IZQUIERDA", "CEROS_DERECHA", "MAYUSCULAS", "MOSTRAR_CERO",
                 "PUNTO_COMA", "CUALQUIER_CARACTER", "ALFABETICOS", "DIGITOS", "ESPACIOS",
                 "OTROS_CARACTERES", "PROHIBIDOS"})),
      Formatos_CamposOrdenacion(Lista({"FORMATO"})),
      Formatos_Tablas(Lista({"INTERFACES_PAN_FORMATOS"})),
      m_colCondiciones(Collection::make()) {}

// Loads the three tables and tells whether all of them loaded completely.
bool clsGestorPantallas::booCargarGestorPantallas(clsInterfazAlmacDAO36& p_InterfazAlmacenamiento) {
    platform::Operation op("Cargar Gestor Pantallas");
    bool booCorrecto = false;
    op.step([&] {
        // Formats come first because booCargarInterfaces looks up the format of each binding. The
        // chain stops at the first table that fails, so the later ones keep what they had.
        booCorrecto =
            booCargarFormatos(*Formatos, *Formatos_Campos, *Formatos_Tablas,
                              *Formatos_CamposOrdenacion, p_InterfazAlmacenamiento) &&
            booCargarInterfaces(*Interfaces, *Interfaces_Campos, *Interfaces_Tablas,
                                *Interfaces_CamposOrdenacion, p_InterfazAlmacenamiento) &&
            booCargarDefiniciones(*Definiciones, *Definiciones_Campos, *Definiciones_Tablas,
                                  *Definiciones_CamposOrdenacion, p_InterfazAlmacenamiento);
    });
    // Both parts are needed: a loader that returns false does not fail this operation, and an
    // error raised inside the step leaves booCorrecto false.
    return op.ok() && booCorrecto;
}

// The reading shared by the three tables: empties the destination, fetches the ordered rows and
// passes each to p_Fila, which adds it to the destination and returns false to give up.
template <class F>
bool clsGestorPantallas::booCargarTabla(const char* p_strTitulo, Collection& p_Destino,
                                        Collection& p_Campos, Collection& p_Tablas,
                                        Collection& p_Orden, clsInterfazAlmacDAO36& p_Almacen,
                                        F&& p_Fila) {
    platform::Operation op(p_strTitulo);
    // Emptied before the read, so after a failed read the destination holds nothing rather than
    // the old rows.
    op.step([&] { VaciarColeccion(p_Destino); });
    Collection colFilas;
    if (!p_Almacen.booRecuperarDatos(p_Campos, p_Tablas, *m_colCondiciones, p_Orden, colFilas))
        return false;
    // Ends at the first row that fails; the elements added until then stay in the destination.
    while (colFilas.Count() > 0 && op.ok()) {
        op.step([&] {
            // Marks the load as failed without a second box, since booAgregarElemento runs an
            // operation of its own for the same error.
            if (!p_Fila(*colFilas.Item(1).toCollection())) op.failSilently();
        });
        // The row is dropped whether it went well or not, so row 1 is the next one to handle and
        // the loop comes to an end.
        colFilas.Remove(1);
    }
    return op.ok();
}

// Makes one clsFormato from each row and files it under its name.
bool clsGestorPantallas::booCargarFormatos(Collection& p_Destino, Collection& p_Campos,
                                           Collection& p_Tablas, Collection& p_Orden,
                                           clsInterfazAlmacDAO36& p_Almacen) {
    return booCargarTabla("Cargar Formatos", p_Destino, p_Campos, p_Tablas, p_Orden, p_Almacen,
                          [&](Collection& p_Fila) {
                              auto fto = std::make_shared<clsFormato>();
                              Collection colValores;
                              // Pairs value i with column name i, because clsFormato::booCargar
                              // asks for its values by name.
                              for (int32_t i = 1; i <= p_Campos.Count(); ++i)
                                  colValores.Add(p_Fila.Item(i), p_Campos.Item(i).toString());
                              // The result is not used: a row that loaded in part still becomes a
                              // format, and booCargar has its own messages for what went wrong.
                              fto->booCargar(colValores);
                              // The key is the name as booCargar left it, trimmed and in upper
                              // case, so it can be taken only after that call.
                              p_Destino.Add(fto, fto->strFormato);
                              return true;
                          });
}

// Collects the bindings of a screen under one clsInterfazPantalla. This relies on the rows being
// ordered by PANTALLA: rows of A, A and B make two screens, whereas A, B and A would try to add A
// twice.
bool clsGestorPantallas::booCargarInterfaces(Collection& p_Destino, Collection& p_Campos,
                                             Collection& p_Tablas, Collection& p_Orden,
                                             clsInterfazAlmacDAO36& p_Almacen) {
    return booCargarTabla(
        "Cargar Interfaces", p_Destino, p_Campos, p_Tablas, p_Orden, p_Almacen,
        [&](Collection& p_Fila) {
            auto ultima = Ultima<clsInterfazPantalla>(p_Destino);
            if (!ultima || ultima->strPantalla != Pantalla(p_Fila)) {
                ultima = std::make_shared<clsInterfazPantalla>();
                // The screen points back to this manager, which therefore has to outlive it and
                // stay at the same address.
                ultima->GestorPantallas = this;
                ultima->strPantalla = Pantalla(p_Fila);
                // The new screen goes into the collection while still empty; the shared pointer
                // lets this row and the following ones be added to it afterwards.
                if (!booAgregarElemento(p_Destino, ultima)) return false;
            }
            // An undefined format gives a message but does not stop the load; the binding is added
            // all the same.
            if (!booExisteFormato(p_Fila.Item(7).toString()))
                ui::MsgBox("Error en el control '" + p_Fila.Item(4).toString() + "(" +
                               p_Fila.Item(5).toString() + ") de la pantalla '" + Pantalla(p_Fila) +
                               ": Su formato '" + p_Fila.Item(7).toString() +
                               "' no está definido en la tabla INTERFACES_PAN_FORMATOS.",
                           ui::vbInformation, "Cargar Interfaces");
            auto fila = Collection::make();
            for (int32_t i = 1; i <= p_Fila.Count(); ++i) fila->Add(p_Fila.Item(i));
            // Keyed by object and property, so a control can be looked up from the data it shows.
            // The values inside keep their positions and have no keys.
            ultima->Controles->Add(
                fila, strClaveCampoInterfaz(p_Fila.Item(2).toString(), p_Fila.Item(3).toString()));
            return true;
        });
}

// Groups the captions by screen in the same way as the bindings, and with the same need for rows
// ordered by PANTALLA.
bool clsGestorPantallas::booCargarDefiniciones(Collection& p_Destino, Collection& p_Campos,
                                               Collection& p_Tablas, Collection& p_Orden,
                                               clsInterfazAlmacDAO36& p_Almacen) {
    return booCargarTabla("Cargar Definiciones", p_Destino, p_Campos, p_Tablas, p_Orden, p_Almacen,
                          [&](Collection& p_Fila) {
                              auto ultima = Ultima<clsDefinicionPantalla>(p_Destino);
                              if (!ultima || ultima->strPantalla != Pantalla(p_Fila)) {
                                  ultima = std::make_shared<clsDefinicionPantalla>();
                                  ultima->strPantalla = Pantalla(p_Fila);
                                  if (!booAgregarElemento(p_Destino, ultima)) return false;
                              }
                              auto fila = Collection::make();
                              for (int32_t i = 1; i <= p_Fila.Count(); ++i)
                                  fila->Add(p_Fila.Item(i));
                              // Added without a key, since booInicializarPantalla walks the
                              // captions in order and does not look one up.
                              ultima->Controles->Add(fila);
                              return true;
                          });
}

// Adds a screen under its strKey, which is its strPantalla, so the name has to be set before the
// call. The separate operation reports a failed addition, and the false result makes the loader
// stop.
template <class Pantalla>
bool clsGestorPantallas::booAgregarElemento(Collection& p_Coleccion,
                                            std::shared_ptr<Pantalla> p_Obj) {
    platform::Operation op("Agregar elemento");
    op.step([&] { p_Coleccion.Add(p_Obj, p_Obj->strKey()); });
    return op.ok();
}

// Builds the key under which a binding is stored: " cliente " and "Nif" give "CLIENTE_NIF".
std::string clsGestorPantallas::strClaveCampoInterfaz(const std::string& p_strObjeto,
                                                      const std::string& p_strPropiedad) {
    return text::UCase(text::Trim(p_strObjeto)) + "_" + text::UCase(text::Trim(p_strPropiedad));
}

// A blank format counts as existing, so a binding that names none causes no message. Any other
// name is looked up in Formatos, which must already be loaded.
bool clsGestorPantallas::booExisteFormato(const std::string& p_strFormato) {
    const std::string strFormato = text::Trim(p_strFormato);
    return strFormato.empty() || Formatos->Exists(strFormato);
}

// Copies the whole format, so the control can change its copy without touching the one in
// Formatos. When the lookup raises an error, p_Fto stays as it was.
void clsGestorPantallas::CopiarFormato(const std::string& p_strFto, clsFormato& p_Fto) {
    platform::Operation op("");
    op.step([&] {
        auto origen = Formatos->Item(p_strFto).as<clsFormato>();
        // The maximum of digits belongs to the receiver: booCargar does not fill it, so a plain
        // copy would put the default 0 over it.
        const int32_t lngMaximo = p_Fto.lngNumeroMaximoDigitos;
        p_Fto = *origen;
        p_Fto.lngNumeroMaximoDigitos = lngMaximo;
    });
}

// No operation wraps the search, so an error in finding the definition goes to the caller; errors
// in single captions are dealt with inside the definition.
bool clsGestorPantallas::booInicializarPantalla(const std::string& p_strPantalla,
                                                platform::ui::Form& p_Form,
                                                const std::string& p_strIdioma,
                                                bool p_booCentrar) const {
    return platform::required(Definiciones)
        .Item(p_strPantalla)
        .as<clsDefinicionPantalla>()
        ->booInicializarPantalla(p_Form, p_strIdioma, p_booCentrar);
}

// When the form cannot be made, the error is swallowed and p_Form keeps what it held, because the
// assignment comes after the construction.
void clsGestorPantallas::ObtenerPantallaInicio(std::unique_ptr<F_INICIO>& p_Form) {
    platform::silently([&] { p_Form = std::make_unique<F_INICIO>(); });
}

// Shows a list for the user to choose from and returns whether a choice was accepted, with its
// code and description in the two output texts.
bool clsGestorPantallas::booDesplegarListaDescripciones(
    Collection& p_Lista, const std::string& p_strIdioma, std::string& p_strCodigo,
    std::string& p_strDescripcion, const std::string& p_strTitulo, int32_t p_lngAncho,
    int32_t p_lngAlto, bool p_booOrdenable, const std::string& p_strCaptionOption1,
    const std::string& p_strCaptionOption2) {
    platform::Operation op("Desplegar Lista Descripciones");
    std::unique_ptr<F_LISTA> lista;
    op.step([&] {
        lista = std::make_unique<F_LISTA>();
        lista->strIdioma = p_strIdioma;
        // An empty title is replaced by a fixed one.
        lista->strTitulo = p_strTitulo.empty() ? "Oskariko Valdo Konseria" : p_strTitulo;
        lista->lngAlto = p_lngAlto;
        lista->lngAncho = p_lngAncho;
        lista->strDescripcionOption1 = p_strCaptionOption1;
        lista->strDescripcionOption2 = p_strCaptionOption2;
        lista->booOrdenable = p_booOrdenable;
        lista->Lista(p_Lista);
    });
    // The modal form returns here once the user has closed it, so the answer can be read in the
    // next step.
    op.step([&] { lista->Show(ui::vbModal); });
    bool booAceptado = false;
    op.step([&] {
        booAceptado = lista->booAceptar;
        p_strDescripcion = booAceptado ? lista->strDescripcion : std::string();
        p_strCodigo = booAceptado ? lista->strCodigo : std::string();
    });
    // After a cancel, or when the answer could not be read, both outputs are empty; a code that
    // the caller passed in does not survive.
    if (!booAceptado) {
        p_strCodigo.clear();
        p_strDescripcion.clear();
    }
    // The form is destroyed after its texts have been copied, and inside a step so that an error
    // while it closes is handled like the others.
    op.step([&] { lista.reset(); });
    return booAceptado;
}

// Finds the screen by p_strInterfaz and lets it find the control bound to the object and property
// on this form.
bool clsGestorPantallas::booObtenerReferenciaControl(ui::Form& p_Form,
                                                     const std::string& p_strInterfaz,
                                                     const std::string& p_strObjeto,
                                                     const std::string& p_strPropiedad,
                                                     ui::Control*& p_Control) {
    // Cleared first, so a caller does not keep an old control when the screen is not found.
    p_Control = nullptr;
    platform::Operation op("Obtener Referencia de Control");
    std::shared_ptr<clsInterfazPantalla> pantalla;
    op.step([&] { pantalla = Interfaces->Item(p_strInterfaz).as<clsInterfazPantalla>(); });
    if (!op.ok() || !pantalla) return false;
    return pantalla->booObtenerControl(p_Form, p_strObjeto, p_strPropiedad, p_Control);
}

// The same search with the control as its result, null when it fails; the methods below do nothing
// in that case.
ui::Control* clsGestorPantallas::ControlEnlazado(const std::string& p_strObjeto,
                                                 const std::string& p_strPropiedad,
                                                 ui::Form& p_Form,
                                                 const std::string& p_strInterfaz) {
    ui::Control* control = nullptr;
    if (!booObtenerReferenciaControl(p_Form, p_strInterfaz, p_strObjeto, p_strPropiedad, control))
        return nullptr;
    return control;
}

void clsGestorPantallas::Enfocar(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                 ui::Form& p_Form, const std::string& p_strInterfaz) {
    // Errors in taking the focus are swallowed, for instance if the control cannot receive it at
    // that moment. A failed search still goes through the operation in
    // booObtenerReferenciaControl.
    if (ui::Control* c = ControlEnlazado(p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz))
        platform::silently([&] { c->SetFocus(); });
}

void clsGestorPantallas::Habilitar(const std::string& p_strObjeto,
                                   const std::string& p_strPropiedad, ui::Form& p_Form,
                                   const std::string& p_strInterfaz) {
    if (ui::Control* c = ControlEnlazado(p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz)) {
        // The two settings are guarded apart, so a control that rejects one still gets the other.
        platform::silently([&] { c->setEnabled(true); });
        platform::silently([&] { c->setTabStop(true); });
    }
}

void clsGestorPantallas::DesHabilitar(const std::string& p_strObjeto,
                                      const std::string& p_strPropiedad, ui::Form& p_Form,
                                      const std::string& p_strInterfaz) {
    if (ui::Control* c = ControlEnlazado(p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz)) {
        // Disabling, colouring and leaving the tab order are guarded apart too, so an error in one
        // does not prevent the rest.
        platform::silently([&] { c->setEnabled(false); });
        // Only the formatted input box has a back colour of its own to show it disabled.
        platform::silently([&] {
            if (auto* caja = dynamic_cast<ctlTextBox*>(c)) caja->lngBackColor(kAmarilloClaro);
        });
        platform::silently([&] { c->setTabStop(false); });
    }
}

namespace {
// Writes a text into a control by its class: a label's caption, any other control's text.
void EscribirPorClase(ui::Control& p_Control, const std::string& p_strValor) {
    const std::string strClase = text::UCase(p_Control.TypeName());
    if (strClase == "LABEL")
        p_Control.setCaption(p_strValor);
    else
        p_Control.setText(p_strValor);
}
}  // namespace

void clsGestorPantallas::Vaciar(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                ui::Form& p_Form, const std::string& p_strInterfaz) {
    // Goes by the control's class like EnviarValor: a label loses its caption, another control its
    // text.
    if (ui::Control* c = ControlEnlazado(p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz))
        platform::silently([&] { EscribirPorClase(*c, {}); });
}

void clsGestorPantallas::EnviarValor(const std::string& p_strObjeto,
                                     const std::string& p_strPropiedad,
                                     const platform::Variant& p_strValor, ui::Form& p_Form,
                                     const std::string& p_strInterfaz) {
    // The conversion to text happens inside the guard, so a value that cannot be converted leaves
    // the control unchanged.
    if (ui::Control* c = ControlEnlazado(p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz))
        platform::silently([&] { EscribirPorClase(*c, p_strValor.toString()); });
}

// Passes the language to the controls that implement IControlIdioma and skips the others. The
// inner guard keeps one failing control from stopping the loop; the outer one covers the walk
// itself.
void clsGestorPantallas::AsignarIdiomaControles(ui::Form& p_Form, const std::string& p_strIdioma) {
    platform::silently([&] {
        for (ui::Control* c : p_Form.Controls())
            if (auto* conIdioma = dynamic_cast<IControlIdioma*>(c))
                platform::silently([&] { conIdioma->strIdioma(p_strIdioma); });
    });
}

// Prepares a form for use: first the language of its controls, then the set-up of its screen.
void clsGestorPantallas::InicializarInterfaz(ui::Form& p_Form, clsgestorObjetos& p_GestorObjetos,
                                             const std::string& p_strInterfaz,
                                             const std::string& p_strIdioma) {
    // Done before the screen is looked up, so the controls get their language even if
    // p_strInterfaz is unknown.
    AsignarIdiomaControles(p_Form, p_strIdioma);
    platform::Operation op("Inicializar Interfaz");
    std::shared_ptr<clsInterfazPantalla> pantalla;
    op.step([&] { pantalla = Interfaces->Item(p_strInterfaz).as<clsInterfazPantalla>(); });
    // Skipped when the lookup failed; the step above has already dealt with that error.
    if (pantalla) pantalla->booPAN_INI(p_Form, p_GestorObjetos, p_strIdioma);
}

}  // namespace screens
}  // namespace korva
