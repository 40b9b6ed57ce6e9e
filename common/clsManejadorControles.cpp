/*
 * Keeps records about the controls of a form and uses them to resize the controls with the form,
 * to keep their values in a settings file, to restore their enabled states, and to reach them by
 * their tag. Resizing and remembered values use records of two kinds, OBJ1 and OBJ2, kept in a
 * small object store; these hold a control's name and array index, and the control is looked up
 * again on each use. The form's initial size must be set before a control is registered, since
 * registration and resizing both refuse to run without it. Enabled states and tags have
 * collections of their own, filled by a pass over the form's controls.
 */
#include "common/clsManejadorControles.h"

#include <cmath>

#include "common/clsMiniGesObj.h"
#include "common/maindesk/clsMiniGesObj.h"
#include "platform/core/convert.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ini/ini.h"
#include "platform/text/text.h"
#include "platform/ui/form.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace common {

using platform::Collection;
using platform::CollectionPtr;
using platform::Operation;
using platform::Variant;
using platform::ui::Control;
using platform::ui::Form;
namespace text = platform::text;
namespace ui = platform::ui;

namespace {

// A control held by reference in a collection (the tag index).
struct ReferenciaControl : platform::Object {
    explicit ReferenciaControl(Control& c) : control(&c) {}
    Control* control;
};

// A half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
int32_t redondear(double valor) { return platform::toLong(valor); }

// The window's control of that name, or the element of that index of the control array of
// that name; a run-time failure when there is none.
Control& buscarControl(Form& p_Form, const std::string& p_strNombre, int32_t p_lngIndex) {
    // A negative index means a control outside an array; 0 is already a real array element.
    return p_lngIndex >= 0 ? p_Form.control(p_strNombre, p_lngIndex) : p_Form.control(p_strNombre);
}

// Used both when tags are stored and when they are looked up, so " total" and "TOTAL" name the
// same control. Changing it on one side only would break the look-up.
std::string claveTag(const std::string& tag) { return text::UCase(text::Trim(tag)); }

// The names of the two record kinds; each access to a record names its kind along with the
// property.
const char* const kOBJ1 = "OBJ1";
const char* const kOBJ2 = "OBJ2";

}  // namespace

// Describes both record kinds to a store. The property names are plain texts that the methods
// below repeat in their reads and writes, so a renamed property has to be changed there too. It is
// a template because two unrelated store classes receive the same definitions.
template <class Almacen>
void clsManejadorControles::DefinirRegistros(Almacen& s) {
    s.booAgregarObjeto(kOBJ1,
                       "Control que cuando cambia de tamaño el fomulario se adapta al nuevo "
                       "tamaño.");
    s.booAgregarPropiedad(kOBJ1, "strNombre", "Propiedad Name del control", "STR", true, "");
    // The default of -1 is the value that buscarControl reads as "not in an array".
    s.booAgregarPropiedad(kOBJ1, "lngIndex", "Propiedad Index del control", "LNG", false, "-1");
    s.booAgregarPropiedad(kOBJ1, "lngLeft", "Propiedad Left del control", "LNG", true, "0");
    s.booAgregarPropiedad(kOBJ1, "lngTop", "Propiedad Top del control", "LNG", true, "0");
    s.booAgregarPropiedad(kOBJ1, "lngWidth", "Propiedad Width del control", "LNG", true, "0");
    s.booAgregarPropiedad(kOBJ1, "lngHeight", "Propiedad Height del control", "LNG", true, "0");
    s.booAgregarPropiedad(kOBJ1, "booControlAncho",
                          "Indica si vamos a controlar la anchura del control", "BOO", false,
                          "False");
    s.booAgregarPropiedad(kOBJ1, "booControlAlto",
                          "Indica si vamos a controlar la altura del control", "BOO", false,
                          "False");
    s.booAgregarPropiedad(kOBJ1, "booControlHorizontal",
                          "Indica si vamos a controlar la posición horizontal del control", "BOO",
                          false, "False");
    s.booAgregarPropiedad(kOBJ1, "booControlVertical",
                          "Indica si vamos a controlar la posición vertical del control", "BOO",
                          false, "False");
    // With a proportion of 1 the control takes the form's whole change in size, with 2 half of it.
    // A proportion of 0 makes the resize step fail.
    s.booAgregarPropiedad(kOBJ1, "lngProporcionAncho",
                          "Indica la proporción del control de anchura.", "LNG", false, "1");
    s.booAgregarPropiedad(kOBJ1, "lngProporcionAlto", "Indica la proporción del control de altura.",
                          "LNG", false, "1");
    s.booAgregarObjeto(kOBJ2, "Control cuyo valor se guarda/recupera automáticamente");
    s.booAgregarPropiedad(kOBJ2, "strNombre", "Propiedad Name del Control", "STR", true, "");
    // The default is 0, but registration overwrites it with the real index, -1 for a control
    // outside an array.
    s.booAgregarPropiedad(kOBJ2, "lngIndex", "Propiedad Index del Control", "LNG", true, "0");
    s.booAgregarPropiedad(kOBJ2, "strSECCION", "Nombre de la sección donde se guarda.", "STR", true,
                          "");
    s.booAgregarPropiedad(kOBJ2, "strVARIABLE", "Nombre de la variable donde se guarda.", "STR",
                          true, "");
    s.booAgregarPropiedad(kOBJ2, "strVDEFECTO", "Valor por defecto para el control.", "STR", true,
                          "");
}

// The body of the template is in this source file, so both versions must be instantiated here for
// other sources to link against them.
template void clsManejadorControles::DefinirRegistros(clsMiniGesObj&);
template void clsManejadorControles::DefinirRegistros(maindesk::clsMiniGesObj&);

// Delegates first, so that the store and the collections exist when the definitions are added.
clsManejadorControles::clsManejadorControles()
    : clsManejadorControles(std::make_unique<clsMiniGesObj>()) {
    DefinirRegistros(*m_objMiniGesObj);
}

// Takes ownership of a store and adds no definitions to it; OBJ1 and OBJ2 have to be defined in it
// before controls are registered.
clsManejadorControles::clsManejadorControles(std::unique_ptr<clsMiniGesObj> p_objMiniGesObj)
    : m_objMiniGesObj(std::move(p_objMiniGesObj)),
      colControlesAdaptables(Collection::make()),
      colControlesConMemoria(Collection::make()),
      colEstadoControles(Collection::make()),
      colControlesTag(Collection::make()) {}

// Defined here because unique_ptr needs the complete store class to delete it.
clsManejadorControles::~clsManejadorControles() = default;

// --- initialisation ---

void clsManejadorControles::InicializarFormularioNormal(Form& p_Form) {
    // An MDI child is turned away with a message and the initial size stays unset; such a form has
    // to pass its size to the other method.
    if (p_Form.MDIChild()) {
        ui::MsgBox(
            "Lo formularios MDIChild deben inicilizarse con la función "
            "InicializarFormularioMDIChild");
        return;
    }
    // Width and height are read separately, so a failure in one leaves only that one at its
    // earlier value.
    platform::silently([&] { lngWidthInicial = redondear(p_Form.Width()); });
    platform::silently([&] { lngHeightInicial = redondear(p_Form.Height()); });
}

// The counterpart for MDI children: it takes the initial size from the caller and does not read it
// from the form.
void clsManejadorControles::InicializarFormularioMdiChild(Form& p_Form, int32_t p_lngWidth,
                                                          int32_t p_lngHeight) {
    if (!p_Form.MDIChild()) {
        ui::MsgBox(
            "Lo formularios Normales (no MDIchild) deben inicilizarse con la función "
            "InicializarFormularioNormal");
        return;
    }
    lngWidthInicial = p_lngWidth;
    lngHeightInicial = p_lngHeight;
}

// Guards registration and resizing. A negative width or height counts as not initialised, 0 is
// accepted, and the message is shown each time the check fails.
bool clsManejadorControles::booComprobarInicializacion() {
    if (lngWidthInicial >= 0 && lngHeightInicial >= 0) return true;
    ui::MsgBox("No ha inicializado todavía el control", ui::vbOKOnly | ui::vbInformation,
               "Desarrollo");
    return false;
}

// Gives the pair that identifies a control in the records; buscarControl later turns it back into
// the control.
void clsManejadorControles::ObtenerNombreIndiceControl(Control& p_Control, std::string& p_strNombre,
                                                       int32_t& p_lngIndex) {
    p_strNombre = p_Control.Name();
    // A control outside an array has no index (-1): that is an answer, not a failure.
    p_lngIndex = p_Control.isArrayElement() ? p_Control.arrayIndex() : -1;
}

// --- registering ---

void clsManejadorControles::AsignarControlAdaptable(Control& p_Control, bool p_booControlarAncho,
                                                    bool p_booControlarAlto,
                                                    bool p_booDesplazarHorizontal,
                                                    bool p_booDesplazarVertical,
                                                    int32_t p_lngProporcionAncho,
                                                    int32_t p_lngProporcionAlto) {
    // The position and size stored below are the base for each later resize. Register controls
    // while the form still has its initial size, otherwise the form's difference and the control's
    // base would not belong together.
    if (!booComprobarInicializacion()) return;
    auto registro = Collection::make();
    clsMiniGesObj& s = almacen();
    // When the store cannot create the record, nothing is registered.
    if (!s.booCrearObjeto(kOBJ1, *registro)) return;
    std::string nombre;
    int32_t index = -1;
    ObtenerNombreIndiceControl(p_Control, nombre, index);
    s.strValor(*registro, kOBJ1, "strNombre", nombre);
    s.lngValor(*registro, kOBJ1, "lngIndex", index);
    // A control without one of these keeps that item's default.
    platform::silently(
        [&] { s.lngValor(*registro, kOBJ1, "lngHeight", redondear(p_Control.Height())); });
    platform::silently(
        [&] { s.lngValor(*registro, kOBJ1, "lngWidth", redondear(p_Control.Width())); });
    platform::silently(
        [&] { s.lngValor(*registro, kOBJ1, "lngLeft", redondear(p_Control.Left())); });
    platform::silently([&] { s.lngValor(*registro, kOBJ1, "lngTop", redondear(p_Control.Top())); });
    s.booValor(*registro, kOBJ1, "booControlAncho", p_booControlarAncho);
    s.booValor(*registro, kOBJ1, "booControlAlto", p_booControlarAlto);
    s.booValor(*registro, kOBJ1, "booControlHorizontal", p_booDesplazarHorizontal);
    s.booValor(*registro, kOBJ1, "booControlVertical", p_booDesplazarVertical);
    s.lngValor(*registro, kOBJ1, "lngProporcionAncho", p_lngProporcionAncho);
    s.lngValor(*registro, kOBJ1, "lngProporcionAlto", p_lngProporcionAlto);
    // There is no check for an earlier record of the same control: one registered twice has two
    // records, and Resize applies them one after the other.
    colControlesAdaptables->Add(registro);
}

// Ties a control to one entry of the settings file. Section and variable lose their outer blanks,
// the default is stored as given. The file itself is named only when values are loaded or saved.
void clsManejadorControles::AsignarControlConMemoria(Control& p_Control,
                                                     const std::string& p_strSeccion,
                                                     const std::string& p_strVariable,
                                                     const std::string& p_strVDefecto) {
    const std::string seccion = text::Trim(p_strSeccion), variable = text::Trim(p_strVariable);
    // The initial size is required here too, although the record does not hold it.
    if (!booComprobarInicializacion()) return;
    auto registro = Collection::make();
    clsMiniGesObj& s = almacen();
    if (!s.booCrearObjeto(kOBJ2, *registro)) return;
    std::string nombre;
    int32_t index = -1;
    ObtenerNombreIndiceControl(p_Control, nombre, index);
    s.strValor(*registro, kOBJ2, "strNombre", nombre);
    s.lngValor(*registro, kOBJ2, "lngIndex", index);
    s.strValor(*registro, kOBJ2, "strSECCION", seccion);
    s.strValor(*registro, kOBJ2, "strVARIABLE", variable);
    s.strValor(*registro, kOBJ2, "strVDEFECTO", p_strVDefecto);
    colControlesConMemoria->Add(registro);
}

// --- controls with memory ---

void clsManejadorControles::CargarControlesConMemoria(Form& p_Form,
                                                      const std::string& p_strFichero) {
    // Neither direction stops after a failure: each control is handled on its own, and one that
    // fails does not hold back the others.
    PasarControlesConMemoria(p_Form, p_strFichero, false, false);
}

void clsManejadorControles::GuardarControlesConMemoria(Form& p_Form,
                                                       const std::string& p_strFichero) {
    PasarControlesConMemoria(p_Form, p_strFichero, true, false);
}

// The common pass for loading and saving: for each record it reads the file, finds the control,
// and then either sets the control's value or writes it to the file.
void clsManejadorControles::PasarControlesConMemoria(Form& p_Form, const std::string& p_strFichero,
                                                     bool p_booGuardar,
                                                     bool p_booDetenerTrasFallo) {
    const char* titulo =
        p_booGuardar ? "Guardar Controles con Memoria" : "Cargar Controles con Memoria";
    Operation pasada(titulo);
    clsMiniGesObj& s = almacen();
    for (const Variant& v : *colControlesConMemoria) {
        Collection& registro = *v.toCollection();
        Operation delControl(titulo);
        // Decides how far a failure reaches. With the shared operation it stays in force, and the
        // check of ok() below skips the later records; with an operation per record the next one
        // starts fresh.
        Operation& op = p_booDetenerTrasFallo ? pasada : delControl;
        const std::string nombre = s.strValor(registro, kOBJ2, "strNombre");
        const int32_t index = s.lngValor(registro, kOBJ2, "lngIndex");
        const std::string seccion = s.strValor(registro, kOBJ2, "strSECCION");
        const std::string variable = s.strValor(registro, kOBJ2, "strVARIABLE");
        const std::string defecto = s.strValor(registro, kOBJ2, "strVDEFECTO");
        // Read when saving as well, as the value to fall back on when the control's own cannot be
        // read.
        std::string valor = strLeerValorINI(p_strFichero, seccion, variable, defecto);
        Control* control = nullptr;
        op.step([&] { control = &buscarControl(p_Form, nombre, index); });
        // A control that is not on the form leaves its entry in the file untouched.
        if (!op.ok() || !control) continue;
        if (!p_booGuardar) {
            op.step([&] { control->setValue(valor); });
            continue;
        }
        // A value that cannot be read writes back the one read from the file (or the
        // default); after it, no later record of a pass that stops is written.
        op.step([&] { valor = control->Value().toString(); });
        EscribirValorINI(p_strFichero, seccion, variable, valor);
    }
}

// Reads one entry without its outer blanks. An entry that is absent gives the default, but a read
// that fails gives an empty text, because valor is assigned only on success.
std::string clsManejadorControles::strLeerValorINI(const std::string& p_strFichero,
                                                   const std::string& p_strSeccion,
                                                   const std::string& p_strClave,
                                                   const std::string& p_strDefecto) {
    std::string valor;
    platform::silently([&] {
        valor = text::Trim(
            platform::ini::readString(p_strFichero, p_strSeccion, p_strClave, p_strDefecto, 255));
    });
    return valor;
}

// A failed write is dropped without a message, so the caller cannot tell whether the value reached
// the file.
void clsManejadorControles::EscribirValorINI(const std::string& p_strFichero,
                                             const std::string& p_strSeccion,
                                             const std::string& p_strClave,
                                             const std::string& p_strValor) {
    platform::silently(
        [&] { platform::ini::writeString(p_strFichero, p_strSeccion, p_strClave, p_strValor); });
}

// --- resizing ---

void clsManejadorControles::Resize(Form& p_Form) {
    // Comes before the check of the initial size, so a form without registered controls can be
    // resized without a message.
    if (colControlesAdaptables->Count() == 0) return;
    if (!booComprobarInicializacion()) return;
    // Positive when the form has shrunk: 6000 at the start and 5000 now give 1000. If a size
    // cannot be read, its difference stays 0 and the controls go back to their registered values
    // in that direction.
    int32_t difAncho = 0, difAlto = 0;
    platform::silently([&] { difAncho = redondear(lngWidthInicial - p_Form.Width()); });
    platform::silently([&] { difAlto = redondear(lngHeightInicial - p_Form.Height()); });
    // Each call starts again from the registered values, not from the current ones, so repeated
    // resizing does not add up rounding errors.
    for (const Variant& v : *colControlesAdaptables)
        RedimensionarControl(p_Form, *v.toCollection(), difAncho, difAlto);
}

// Applies the form's change to one control. Vertical values use the height difference and its
// proportion, horizontal ones the width difference and its own.
void clsManejadorControles::RedimensionarControl(Form& p_Form, Collection& p_colRegistro,
                                                 int32_t p_lngDifAncho, int32_t p_lngDifAlto) {
    Operation op("Resize Control");
    clsMiniGesObj& s = almacen();
    const std::string nombre = s.strValor(p_colRegistro, kOBJ1, "strNombre");
    const int32_t index = s.lngValor(p_colRegistro, kOBJ1, "lngIndex");
    Control* control = nullptr;
    op.step([&] { control = &buscarControl(p_Form, nombre, index); });
    // Reported for this control only; the caller goes on with the next record.
    if (!control) {
        std::string texto = "No se pudo recuperar el control '" + nombre + "'";
        if (index >= 0) texto += " de índice '" + std::to_string(index) + "'";
        ui::MsgBox(texto + ".", ui::vbOKOnly | ui::vbInformation);
        return;
    }
    const int32_t proporcionAlto = s.lngValor(p_colRegistro, kOBJ1, "lngProporcionAlto");
    const int32_t proporcionAncho = s.lngValor(p_colRegistro, kOBJ1, "lngProporcionAncho");
    // The registered value less the difference divided by the proportion, rounded half to
    // even; only a result above 0 is applied.
    auto nuevo = [&](const char* registrado, int32_t diferencia, int32_t proporcion,
                     void (Control::*aplicar)(double)) {
        op.step([&] {
            // Raised by hand because dividing a double by zero gives infinity or NaN and no
            // failure.
            if (proporcion == 0) platform::raise(platform::err::DivisionByZero);
            // A registered width of 3000, a difference of 1000 and a proportion of 2 give 3000 -
            // 500 = 2500; a form that grew by 1000 has the difference -1000 and gives 3500.
            double valor = s.lngValor(p_colRegistro, kOBJ1, registrado) -
                           static_cast<double>(diferencia) / proporcion;
            int32_t redondo = redondear(valor);
            // A result of 0 or less leaves the control as it is: 400 - 1000 would be -600, so the
            // last applied value stays. This also means that a control is not moved to position 0.
            if (redondo > 0) (control->*aplicar)(redondo);
        });
    };
    if (s.booValor(p_colRegistro, kOBJ1, "booControlAlto"))
        nuevo("lngHeight", p_lngDifAlto, proporcionAlto, &Control::setHeight);
    if (s.booValor(p_colRegistro, kOBJ1, "booControlVertical"))
        nuevo("lngTop", p_lngDifAlto, proporcionAlto, &Control::setTop);
    // Two controls side by side can share a change: give both a width proportion of 2 and let the
    // right one also move horizontally with that proportion. When the form grows by 1000, each
    // becomes 500 wider and the right one moves by 500.
    if (s.booValor(p_colRegistro, kOBJ1, "booControlAncho"))
        nuevo("lngWidth", p_lngDifAncho, proporcionAncho, &Control::setWidth);
    if (s.booValor(p_colRegistro, kOBJ1, "booControlHorizontal"))
        nuevo("lngLeft", p_lngDifAncho, proporcionAncho, &Control::setLeft);
}

// --- enabled states ---

void clsManejadorControles::GuardarEstadoControles(Form& p_frmForm) {
    Operation op("Guardar Estado Controles");
    // Emptied first, so that a new save replaces the earlier states instead of adding to them.
    op.step([&] { colEstadoControles->Clear(); });
    // Each control has a step of its own within the one operation.
    for (Control* c : p_frmForm.Controls()) op.step([&] { GuardarEstadoControl(*c); });
}

void clsManejadorControles::GuardarEstadoControl(Control& p_Control) {
    std::string index, nombre;
    bool habilitado = true;
    // A control outside an array keeps an empty index: an answer, not a failure.
    if (p_Control.isArrayElement()) index = std::to_string(p_Control.arrayIndex());
    nombre = p_Control.Name();
    // A control whose enabled state cannot be read gets no record and is therefore left alone when
    // the states are restored.
    if (!platform::silently([&] { habilitado = p_Control.Enabled(); })) return;
    platform::silently([&] {
        auto estado = Collection::make();
        // RestaurarEstadoControl reads these three keys back. The index is kept as a text so that
        // an empty one can stand for "not in an array".
        estado->Add(index, "INDEX");
        estado->Add(nombre, "NAME");
        estado->Add(habilitado, "ENABLED");
        colEstadoControles->Add(estado);
    });
}

void clsManejadorControles::RecuperarEstadoControles(Form& p_frmForm) {
    Operation op("Recuperar estado controles");
    // The saved states are not removed, so they can be restored more than once.
    for (const Variant& v : *colEstadoControles)
        op.step([&] { RestaurarEstadoControl(*v.toCollection(), p_frmForm); });
}

// Runs under its own operation, apart from that of the whole pass.
void clsManejadorControles::RestaurarEstadoControl(Collection& p_colEstado, Form& p_Form) {
    Operation op("Restaurar Control");
    std::string index, nombre;
    bool habilitado = true;
    op.step([&] {
        index = p_colEstado.Item("INDEX").toString();
        nombre = p_colEstado.Item("NAME").toString();
        habilitado = p_colEstado.Item("ENABLED").toBool();
    });
    Control* control = nullptr;
    op.step([&] {
        // Undoes the text form of the index: "3" becomes 3, and an empty text becomes -1, a
        // control outside an array.
        int32_t i = index.empty() ? -1 : platform::toLong(platform::Val(index));
        control = &buscarControl(p_Form, nombre, i);
    });
    // The form may no longer have the control; its saved state is then passed over.
    if (!control) return;
    op.step([&] { control->setEnabled(habilitado); });
}

// Saves nothing itself. Call GuardarEstadoControles first if the present states are to come back;
// after this call it would record the controls as disabled. A control that refuses the change is
// skipped.
void clsManejadorControles::DeshabilitarControles(Form& p_frmForm) {
    for (Control* c : p_frmForm.Controls()) platform::silently([&] { c->setEnabled(false); });
}

// --- controls by tag ---

void clsManejadorControles::RecuperarTagControles(Form& p_Form) {
    // Starts from a new collection, so tags of an earlier pass or of another form do not remain.
    // Tags changed later are seen only after another call.
    colControlesTag = Collection::make();
    for (Control* c : p_Form.Controls()) platform::silently([&] { AgregarControlTag(*c); });
}

void clsManejadorControles::AgregarControlTag(Control& p_Control) {
    std::string clave;
    // Controls without a tag, or with only blanks in it, are not indexed, so no entry has an empty
    // key.
    if (!platform::silently([&] { clave = claveTag(p_Control.Tag()); }) || clave.empty()) return;
    try {
        colControlesTag->Add(std::make_shared<ReferenciaControl>(p_Control), clave);
    } catch (const platform::RuntimeError& e) {
        // For a duplicate tag the first control keeps the entry and the second is only reported.
        // Since case and outer blanks are ignored, "Total" and "total " count as duplicates. Other
        // failures are dropped without a message.
        if (e.number() != platform::err::KeyAlreadyAssociated) return;
        ui::MsgBox("Hay valor de Tag duplicado: '" + clave + "'.");
    }
}

namespace {
// Shows the tag as it was searched, in capitals and without outer blanks, which may differ from
// what the caller passed.
void noEncontrado(const std::string& clave) {
    ui::MsgBox("No se pudo encontrar ningún control con el TAG: '" + clave + "'",
               ui::vbOKOnly | ui::vbInformation);
}
// Tells "this control has no such property" apart from other failures; only that one leads from
// the text to the caption.
bool sinPropiedad(const platform::RuntimeError& e) { return e.number() == ui::uierr::NotSupported; }
}  // namespace

// Writes a value to the control with this tag. It relies on RecuperarTagControles having filled
// the index, and an empty tag is ignored without a message.
void clsManejadorControles::strValorControl(const std::string& p_strTag,
                                            const std::string& p_strValor) {
    const std::string clave = claveTag(p_strTag);
    if (clave.empty()) return;
    const Variant* v = colControlesTag->Find(clave);
    if (!v) {
        noEncontrado(clave);
        return;
    }
    platform::silently([&] {
        Control* c = v->as<ReferenciaControl>()->control;
        // Text is tried first, so a control that has both properties gets its text changed. Any
        // failure other than a missing property is thrown on and ends in the surrounding silently
        // call.
        try {
            c->setText(p_strValor);
        } catch (const platform::RuntimeError& e) {
            if (!sinPropiedad(e)) throw;
            c->setCaption(p_strValor);
        }
    });
}

// Reads the value in the same order, text before caption, without outer blanks. Here an empty tag
// is not filtered out: it finds no entry, shows the message and gives an empty result.
std::string clsManejadorControles::strValorControl(const std::string& p_strTag) {
    const std::string clave = claveTag(p_strTag);
    const Variant* v = colControlesTag->Find(clave);
    if (!v) {
        noEncontrado(clave);
        return {};
    }
    // Stays empty when neither property can be read, so the caller cannot tell that from a control
    // that is really empty.
    std::string valor;
    platform::silently([&] {
        Control* c = v->as<ReferenciaControl>()->control;
        try {
            valor = text::Trim(c->Text());
        } catch (const platform::RuntimeError& e) {
            if (!sinPropiedad(e)) throw;
            valor = text::Trim(c->Caption());
        }
    });
    return valor;
}

}  // namespace common
}  // namespace korva
