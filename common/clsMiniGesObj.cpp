/*
 * Keeps object definitions as nested collections (object, its properties, the settings of each
 * property) and does typed reads and writes on value collections that belong to the caller. Order
 * matters: an object must be defined before its properties, and the properties before
 * booCrearObjeto fills an instance with their defaults. Reads and writes then check the defined
 * type first and touch the caller's collection only when it matches. An Operation step shows the
 * error it meets and lets the method carry on, so the methods test a pointer, a flag or ok()
 * afterwards to learn whether the step worked.
 */
#include "common/clsMiniGesObj.h"

#include "platform/core/convert.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
// Being inline, this namespace lets callers write korva::clsMiniGesObj without naming common.
inline namespace common {

using platform::Collection;
using platform::CollectionPtr;
using platform::Currency;
using platform::Operation;
using platform::Variant;
namespace text = platform::text;
namespace ui = platform::ui;

namespace {

// Object and property names as the store keeps them.
std::string nombre(const std::string& s) { return text::UCase(text::Trim(s)); }

// Expects a code already trimmed and in upper case, since the comparison is exact: "STR" passes,
// "str" does not. A type added here also needs a branch in agregarPropiedad, leer, strValorSQL and
// booValidarDatosObligatorios, which each choose by these codes.
bool esTipoConocido(const std::string& tipo) {
    return tipo == "STR" || tipo == "CUR" || tipo == "LNG" || tipo == "BOO";
}

// Shows a box without a title, unlike the boxes of an Operation, which carry the title given to
// it. A refusal after a failed step therefore shows two boxes: the error itself, then this
// explanation.
void aviso(const std::string& texto, int32_t icono = ui::vbOKOnly) {
    ui::MsgBox(texto, ui::vbOKOnly | icono);
}

std::string noEncuentraPropiedad(const std::string& propiedad, const std::string& objeto) {
    return "No se encuentra la propiedad '" + propiedad + "' del objeto '" + objeto + "'.";
}

}  // namespace

// The public constructor fixes the Comun rules; only a derived class can ask for Principal,
// through the protected constructor.
clsMiniGesObj::clsMiniGesObj() : clsMiniGesObj(Construccion::Comun) {}

// The construction kind affects agregarPropiedad alone; everything else works the same for both
// kinds.
clsMiniGesObj::clsMiniGesObj(Construccion p_construccion)
    : m_construccion(p_construccion), m_colObjetos(Collection::make()) {}

clsMiniGesObj::~clsMiniGesObj() = default;

// A null pointer is replaced by an empty collection, so m_colObjetos is never null and the other
// methods use it without a check. The collection passed in is adopted as it is: its entries must
// have the layout that booAgregarObjeto and agregarPropiedad build.
void clsMiniGesObj::setColObjetos(CollectionPtr p_colObjetos) {
    m_colObjetos = p_colObjetos ? std::move(p_colObjetos) : Collection::make();
}

// Only the name is normalised; the description and table are kept as passed. A name already in the
// store is refused with a box and false, and the earlier definition stays: after " obj1 ", adding
// "Obj1" collides on the key OBJ1.
bool clsMiniGesObj::booAgregarObjeto(const std::string& p_strNombre,
                                     const std::string& p_strDescripcion,
                                     const std::string& p_strTabla) {
    Operation op("Agregar Objeto");
    const std::string nom = nombre(p_strNombre);
    op.step([&] {
        auto def = Collection::make();
        def->Add(nom, "OBJ_NOMBRE");
        def->Add(p_strDescripcion, "OBJ_DESCRIPCION");
        def->Add(p_strTabla, "OBJ_TABLA");
        // The property list must exist from the start, even if empty, because a missing list is
        // how later calls recognise an undefined object.
        def->Add(Collection::make(), "OBJ_PROPIEDADES");
        // Stored last, once the definition is complete, so a failure while building it leaves
        // nothing half made in the store.
        m_colObjetos->Add(def, nom);
    });
    return op.ok();
}

bool clsMiniGesObj::booAgregarPropiedad(const std::string& p_strObjeto,
                                        const std::string& p_strPropiedad,
                                        const std::string& p_strDescripcion,
                                        const std::string& p_strTipo, bool p_booObligatorio,
                                        const std::string& p_strValorDefecto,
                                        const std::string& p_strCampoBD,
                                        const std::string& p_strSeparadorBD) {
    // agregarPropiedad writes the column and separator it settles on back into its arguments, so
    // it gets local copies and the caller's strings stay untouched.
    std::string campo = p_strCampoBD, separador = p_strSeparadorBD;
    return agregarPropiedad(p_strObjeto, p_strPropiedad, p_strDescripcion, p_strTipo,
                            p_booObligatorio, p_strValorDefecto, campo, separador);
}

// Works in a fixed order: find the object, check the type, convert the default, settle separator
// and column, then store. Each refusal returns before anything is stored. The two reference
// arguments are changed before the final step, so a duplicate property is refused with them
// already filled in.
bool clsMiniGesObj::agregarPropiedad(const std::string& p_strObjeto,
                                     const std::string& p_strPropiedad,
                                     const std::string& p_strDescripcion,
                                     const std::string& p_strTipo, bool p_booObligatorio,
                                     const std::string& p_strValorDefecto,
                                     std::string& p_strCampoBD, std::string& p_strSeparadorBD) {
    Operation op("Agregar Propiedad");
    const std::string obj = nombre(p_strObjeto), prop = nombre(p_strPropiedad);
    const std::string descripcion = text::Trim(p_strDescripcion);
    // Stays null if the step below fails, which is the sign that the object is not defined.
    CollectionPtr propiedades;
    op.step([&] {
        propiedades =
            m_colObjetos->Item(obj).toCollection()->Item("OBJ_PROPIEDADES").toCollection();
    });
    if (!propiedades) {
        aviso("Antes de agregar la propiedad '" + prop + "', debe crear el objeto '" + obj + "'.",
              ui::vbInformation);
        return false;
    }
    const std::string tipo = nombre(p_strTipo);
    if (!esTipoConocido(tipo)) {
        aviso("La propiedad '" + prop + "' tiene un tipo desconocido: '" + tipo + "'.",
              ui::vbInformation);
        return false;
    }
    const bool principal = m_construccion == Construccion::Principal;
    Variant porDefecto;
    // Tells a failed conversion from a default that is legitimately 0, false or empty.
    bool convertido = false;
    op.step([&] {
        std::string vdef = p_strValorDefecto;
        // Blanks alone count as no default for amounts, numbers and, under Principal, flags. A
        // text default is kept exactly as given, so " a " keeps its blanks.
        const bool vacio = text::Trim(vdef).empty();
        if (tipo == "STR") {
            porDefecto = vdef;
        } else if (tipo == "CUR") {
            porDefecto = Variant(vacio ? std::string("0") : vdef).toCurrency();
        } else if (tipo == "LNG") {
            // Text that is no number, such as "doce", or a number outside 32 bits, such as
            // 99999999999, raises here, and the property is refused.
            porDefecto = Variant(vacio ? std::string("0") : vdef).toLong();
        } else if (principal) {
            // Principal reads the text as a flag: blank gives false and "True" gives true, while
            // "S" does not convert and the property is refused.
            porDefecto = Variant(vacio ? std::string("False") : vdef).toBool();
        } else {
            // Comun cannot fail here: after trimming and upper-casing, " x " becomes "X" and is
            // true, and whatever is not exactly "S" or "X" is false, "True" and "SI" included.
            const std::string v = nombre(vdef);
            porDefecto = v == "S" || v == "X";
        }
        convertido = true;
    });
    // The step has already shown the conversion error, so no further notice is given.
    if (!convertido) return false;
    if (principal) {
        // Missing (the default "SIN_DEFINIR") or empty: "'", whatever the type.
        if (p_strSeparadorBD.empty() || p_strSeparadorBD == "SIN_DEFINIR") p_strSeparadorBD = "'";
    } else if (p_strSeparadorBD == "SIN_DEFINIR") {
        // Under Comun an explicit empty separator is respected; only the marker "SIN_DEFINIR" asks
        // for a choice by type, a quote for "STR" and "BOO" and nothing for "CUR" and "LNG".
        p_strSeparadorBD = tipo == "STR" || tipo == "BOO" ? "'" : "";
    }
    // Without a column the normalised property name serves, so "lngIndex" is kept in column
    // LNGINDEX. A given column is kept as written.
    if (p_strCampoBD.empty()) p_strCampoBD = prop;
    op.step([&] {
        auto def = Collection::make();
        def->Add(prop, "PR_NOMBRE");
        def->Add(descripcion, "PR_DESCRIPCION");
        def->Add(tipo, "PR_TIPO");
        // Stored already converted, so an instance starts with a value of the property's own kind
        // and not with the text passed in.
        def->Add(porDefecto, "PR_VDEF");
        def->Add(p_booObligatorio, "PR_OBLIGATORIO");
        def->Add(p_strCampoBD, "PR_CAMPO_BD");
        def->Add(p_strSeparadorBD, "PR_SEPARADOR_BD");
        def->Add(Collection::make(), "PR_VALORES_POSIBLES");
        // The property name is the key, so a second property of the same name raises here, the
        // first one stays and ok() turns false.
        propiedades->Add(def, prop);
    });
    return op.ok();
}

// The values are entered in definition order under the normalised property names, the keys that
// escribir and leer look up later. Properties defined afterwards do not appear in an instance
// already filled.
bool clsMiniGesObj::booCrearObjeto(const std::string& p_strObjeto, Collection& p_colValores) {
    Operation op("Crear Objeto");
    const std::string obj = nombre(p_strObjeto);
    // Cleared before the object is looked up, so an unknown object leaves the caller with an empty
    // collection and not with the old values.
    op.step([&] { p_colValores.Clear(); });
    CollectionPtr propiedades;
    op.step([&] {
        propiedades =
            m_colObjetos->Item(obj).toCollection()->Item("OBJ_PROPIEDADES").toCollection();
    });
    if (!propiedades) {
        aviso("No se encuentra la definición del objeto '" + obj + "'", ui::vbInformation);
        return false;
    }
    op.step([&] {
        for (const Variant& v : *propiedades) {
            CollectionPtr def = v.toCollection();
            p_colValores.Add(def->Item("PR_VDEF"), def->Item("PR_NOMBRE").toString());
        }
    });
    return op.ok();
}

// Raises when a name is not found, so callers run it inside an Operation step. Names are not
// trimmed here, but letter case does not matter to the lookup: "lngindex" finds LNGINDEX.
CollectionPtr clsMiniGesObj::definicionPropiedad(const std::string& p_strObjeto,
                                                 const std::string& p_strPropiedad) const {
    return m_colObjetos->Item(p_strObjeto)
        .toCollection()
        ->Item("OBJ_PROPIEDADES")
        .toCollection()
        ->Item(p_strPropiedad)
        .toCollection();
}

// Looks up object and property in separate steps so that the notice can say which of the two is
// missing. Callers pass names already normalised, which is also how they appear in the messages.
bool clsMiniGesObj::booTipoCorrecto(const std::string& p_strObjeto,
                                    const std::string& p_strPropiedad,
                                    const std::string& p_strTipo) {
    Operation op("Tipo Correcto");
    CollectionPtr objeto;
    op.step([&] { objeto = m_colObjetos->Item(p_strObjeto).toCollection(); });
    if (!objeto) {
        aviso("El objeto '" + p_strObjeto + "' no se encuentra definido.");
        return false;
    }
    CollectionPtr propiedad;
    op.step([&] {
        propiedad =
            objeto->Item("OBJ_PROPIEDADES").toCollection()->Item(p_strPropiedad).toCollection();
    });
    if (!propiedad) {
        aviso("La propiedad '" + p_strPropiedad + "' del objeto '" + p_strObjeto +
              "' no se encuentra definida.");
        return false;
    }
    // Read outside a step: this relies on the definition holding PR_TIPO, which agregarPropiedad
    // stores.
    const std::string definido = propiedad->Item("PR_TIPO").toString();
    // There is no conversion between types here: a "LNG" property asked for as "CUR" is refused
    // although both are numbers.
    if (definido != p_strTipo) {
        aviso("El tipo de la propiedad '" + p_strPropiedad + "' del objeto '" + p_strObjeto +
              "' es '" + definido + "' pretende utilizarla como '" + p_strTipo + "'");
        return false;
    }
    return true;
}

// Shared body of the four typed writers. It replaces an item and never creates one, so the
// instance must already hold the property, normally through booCrearObjeto. The template can live
// in this source file because only the writers below use it.
template <class T>
void clsMiniGesObj::escribir(Collection& p_colValores, const std::string& p_strObjeto,
                             const std::string& p_strPropiedad, const char* p_strTipo,
                             const char* p_strTitulo, T p_valor) {
    const std::string obj = nombre(p_strObjeto), prop = nombre(p_strPropiedad);
    // The check shows its own boxes, so a refused write just returns with the instance unchanged.
    if (!booTipoCorrecto(obj, prop, p_strTipo)) return;
    Operation op(p_strTitulo);
    bool quitado = false;
    op.step([&] {
        // The removal is also the test for existence: it raises when the item is missing, and
        // quitado then stays false. It has to come before Add, which refuses a key already in use.
        p_colValores.Remove(prop);
        quitado = true;
    });
    if (!quitado) {
        aviso(noEncuentraPropiedad(prop, obj));
        return;
    }
    op.step([&] { p_colValores.Add(Variant(p_valor), prop); });
}

// Shared body of the four typed readers. It answers an empty Variant after any failure, which the
// readers turn into their own neutral value.
Variant clsMiniGesObj::leer(Collection& p_colValores, const std::string& p_strObjeto,
                            const std::string& p_strPropiedad, const char* p_strTipo,
                            const char* p_strTitulo) {
    const std::string obj = nombre(p_strObjeto), prop = nombre(p_strPropiedad);
    if (!booTipoCorrecto(obj, prop, p_strTipo)) return {};
    Operation op(p_strTitulo);
    Variant valor;
    bool leido = false;
    op.step([&] {
        const Variant& v = p_colValores.Item(prop);
        // Set before the conversion, so a value that is found but cannot be converted shows only
        // the step's error and not the notice that the property is missing.
        leido = true;
        // The reader's kind, converted from a value of another kind.
        if (std::string(p_strTipo) == "BOO")
            valor = v.toBool();
        else if (std::string(p_strTipo) == "STR")
            valor = v.toString();
        else if (std::string(p_strTipo) == "CUR")
            valor = v.toCurrency();
        else
            valor = v.toLong();
    });
    if (!leido) aviso(noEncuentraPropiedad(prop, obj));
    return valor;
}

void clsMiniGesObj::booValor(Collection& p_colValores, const std::string& p_strObjeto,
                             const std::string& p_strPropiedad, bool p_booValor) {
    escribir(p_colValores, p_strObjeto, p_strPropiedad, "BOO", "Property Let booValor", p_booValor);
}
void clsMiniGesObj::strValor(Collection& p_colValores, const std::string& p_strObjeto,
                             const std::string& p_strPropiedad, const std::string& p_strValor) {
    escribir(p_colValores, p_strObjeto, p_strPropiedad, "STR", "Property Let strValor", p_strValor);
}
void clsMiniGesObj::curValor(Collection& p_colValores, const std::string& p_strObjeto,
                             const std::string& p_strPropiedad, Currency p_curValor) {
    escribir(p_colValores, p_strObjeto, p_strPropiedad, "CUR", "Property Let curValor", p_curValor);
}
void clsMiniGesObj::lngValor(Collection& p_colValores, const std::string& p_strObjeto,
                             const std::string& p_strPropiedad, int32_t p_lngValor) {
    escribir(p_colValores, p_strObjeto, p_strPropiedad, "LNG", "Property Let lngValor", p_lngValor);
}

bool clsMiniGesObj::booValor(Collection& p_colValores, const std::string& p_strObjeto,
                             const std::string& p_strPropiedad) {
    Variant v = leer(p_colValores, p_strObjeto, p_strPropiedad, "BOO", "Property get booValor");
    // The empty result of a refused read becomes false, so the caller cannot tell it from a stored
    // false except by the box shown. curValor and lngValor answer zero in the same way.
    return v.isEmpty() ? false : v.toBool();
}
std::string clsMiniGesObj::strValor(Collection& p_colValores, const std::string& p_strObjeto,
                                    const std::string& p_strPropiedad) {
    return leer(p_colValores, p_strObjeto, p_strPropiedad, "STR", "Property get strValor")
        .toString();
}
Currency clsMiniGesObj::curValor(Collection& p_colValores, const std::string& p_strObjeto,
                                 const std::string& p_strPropiedad) {
    Variant v = leer(p_colValores, p_strObjeto, p_strPropiedad, "CUR", "Property get curValor");
    return v.isEmpty() ? Currency() : v.toCurrency();
}
int32_t clsMiniGesObj::lngValor(Collection& p_colValores, const std::string& p_strObjeto,
                                const std::string& p_strPropiedad) {
    Variant v = leer(p_colValores, p_strObjeto, p_strPropiedad, "LNG", "Property get lngValor");
    return v.isEmpty() ? 0 : v.toLong();
}

// Branches on the defined type and not on the kind of value stored. The property's separator is
// not added; the caller gets that from strPropiedadSeparadorBD.
std::string clsMiniGesObj::strValorSQL(Collection& p_colValores, const std::string& p_strObjeto,
                                       const std::string& p_strPropiedad) {
    const std::string obj = nombre(p_strObjeto), prop = nombre(p_strPropiedad);
    std::string resultado;
    // If the definition is missing this is empty after its own box, no branch below matches, and
    // the result stays empty.
    const std::string tipo = strPropiedadTipo(obj, prop);
    Operation op("Property get strValor");
    op.step([&] {
        const Variant& v = p_colValores.Item(prop);
        if (tipo == "STR") {
            // Doubling the quotes keeps a quote in the text from ending an SQL literal: " Ana
            // O'Neil " gives Ana O''Neil.
            resultado = text::Replace(text::Trim(v.toString()), "'", "''");
        } else if (tipo == "LNG") {
            resultado = std::to_string(v.toLong());
        } else if (tipo == "CUR") {
            // The number at the start of the amount's text form, as plain text.
            resultado = platform::numberToString(platform::Val(v.toCurrency().toString()));
        } else if (tipo == "BOO") {
            resultado = v.toBool() ? "S" : "";
        }
    });
    return resultado;
}

// Shared body of the definition readers. The title names the reader in the error box, and a
// failure answers an empty string, which can also be a genuine setting, such as an empty
// separator.
std::string clsMiniGesObj::leerDefinicion(const std::string& p_strObjeto,
                                          const std::string& p_strPropiedad, const char* p_strClave,
                                          const char* p_strTitulo) {
    Operation op(p_strTitulo);
    std::string resultado;
    op.step([&] {
        resultado = definicionPropiedad(p_strObjeto, p_strPropiedad)->Item(p_strClave).toString();
    });
    return resultado;
}

// Empty both when the object was defined without a table and when it is not found; only the second
// shows a box.
std::string clsMiniGesObj::strObjetoTabla(const std::string& p_strObjeto) {
    Operation op("Tabla del objeto");
    std::string tabla;
    op.step([&] {
        tabla = m_colObjetos->Item(p_strObjeto).toCollection()->Item("OBJ_TABLA").toString();
    });
    return tabla;
}

// Never answers null: an unknown object gives a box and an empty list. booValidarDatosObligatorios
// counts on this.
CollectionPtr clsMiniGesObj::colPropiedades(const std::string& p_strObjeto) {
    Operation op("Obtener colPropiedades");
    auto nombres = Collection::make();
    op.step([&] {
        auto props =
            m_colObjetos->Item(p_strObjeto).toCollection()->Item("OBJ_PROPIEDADES").toCollection();
        // Added without a key, so the list is read by position.
        for (const Variant& v : *props) nombres->Add(v.toCollection()->Item("PR_NOMBRE"));
    });
    return nombres;
}

std::string clsMiniGesObj::strPropiedadDescripcion(const std::string& p_strObjeto,
                                                   const std::string& p_strPropiedad) {
    return leerDefinicion(p_strObjeto, p_strPropiedad, "PR_DESCRIPCION",
                          "Descripción de Propiedad");
}
// The converted default as text, not the text first given: a blank default of a "CUR" property
// reads "0", and " x " for a Comun flag reads "True".
std::string clsMiniGesObj::strPropiedadValorDefecto(const std::string& p_strObjeto,
                                                    const std::string& p_strPropiedad) {
    return leerDefinicion(p_strObjeto, p_strPropiedad, "PR_VDEF", "Valor por defecto de Propiedad");
}
std::string clsMiniGesObj::strPropiedadCampoBD(const std::string& p_strObjeto,
                                               const std::string& p_strPropiedad) {
    return leerDefinicion(p_strObjeto, p_strPropiedad, "PR_CAMPO_BD", "Campo BD de Propiedad");
}
std::string clsMiniGesObj::strPropiedadSeparadorBD(const std::string& p_strObjeto,
                                                   const std::string& p_strPropiedad) {
    return leerDefinicion(p_strObjeto, p_strPropiedad, "PR_SEPARADOR_BD",
                          "Separador BD de Propiedad");
}
std::string clsMiniGesObj::booPropiedadObligatorio(const std::string& p_strObjeto,
                                                   const std::string& p_strPropiedad) {
    return leerDefinicion(p_strObjeto, p_strPropiedad, "PR_OBLIGATORIO",
                          "Obligatoriedad de la propiedad");
}
std::string clsMiniGesObj::strPropiedadTipo(const std::string& p_strObjeto,
                                            const std::string& p_strPropiedad) {
    return leerDefinicion(p_strObjeto, p_strPropiedad, "PR_TIPO", "Tipo de Propiedad");
}

// Callers share the collection held in the definition, so adding to it changes the definition;
// booAgregarValorPosible works this way. Its error box has the same title as that of
// strPropiedadTipo.
CollectionPtr clsMiniGesObj::colValoresPosibles(const std::string& p_strObjeto,
                                                const std::string& p_strPropiedad) {
    Operation op("Tipo de Propiedad");
    CollectionPtr valores;
    op.step([&] {
        valores = definicionPropiedad(p_strObjeto, p_strPropiedad)
                      ->Item("PR_VALORES_POSIBLES")
                      .toCollection();
    });
    return valores;
}

bool clsMiniGesObj::booAgregarValorPosible(const std::string& p_strObjeto,
                                           const std::string& p_strPropiedad,
                                           const std::string& p_strCodigo,
                                           const std::string& p_strDescripcion) {
    CollectionPtr valores = colValoresPosibles(p_strObjeto, p_strPropiedad);
    try {
        // colValoresPosibles has shown its own box by now. Raising here sends the failure through
        // the same handler as the others, so a second box names the value that was not added.
        if (!valores) platform::raise(platform::err::ObjectVariableNotSet);
        auto valor = Collection::make();
        valor->Add(p_strCodigo, "CODIGO");
        valor->Add(p_strDescripcion, "DESCRIPCION");
        // The code is the key and letter case does not set codes apart: after "A", adding "a" is
        // refused.
        valores->Add(valor, p_strCodigo);
        return true;
    } catch (const platform::RuntimeError& e) {
        // Caught here and not by an Operation so that the message can show the code and
        // description next to the error.
        ui::MsgBox(
            "Agregar Valor  (" + p_strCodigo + "," + p_strDescripcion + ").\r\n" + e.description(),
            ui::vbOKOnly | ui::vbInformation, "");
        return false;
    }
}

// Goes through the properties in definition order and records each missing one, so the caller gets
// all of them in one pass.
bool clsMiniGesObj::booValidarDatosObligatorios(const std::string& p_strObjeto,
                                                Collection& p_colValores,
                                                Collection& p_colErrores) {
    Operation op("Validar Datos Obligatorios");
    op.step([&] { p_colErrores.Clear(); });
    // An object without a definition is refused (after colPropiedades's box), not passed.
    const bool definido = m_colObjetos->Exists(p_strObjeto);
    CollectionPtr nombres = colPropiedades(p_strObjeto);
    // The list of names is this method's own, so taking names off its front leaves the definitions
    // alone.
    while (nombres->Count() > 0) {
        const std::string prop = nombres->Item(1).toString();
        nombres->Remove(1);
        const std::string obligatorio = booPropiedadObligatorio(p_strObjeto, prop);
        op.step([&] {
            // Leaves only this step; the loop goes on with the next property.
            if (!Variant(obligatorio).toBool()) return;
            // If the instance has no item for a mandatory property this raises: no record is
            // added, but ok() turns false and so does the result.
            const std::string valor = text::Trim(p_colValores.Item(prop).toString());
            const std::string tipo = strPropiedadTipo(p_strObjeto, prop);
            bool falta = false;
            if (tipo == "STR") falta = valor.empty();
            // Zero counts as no data for "LNG" and "CUR", while -1 or 0.5 passes. A "BOO" property
            // has no test, since false is a valid answer.
            if (tipo == "LNG") falta = Variant(valor).toLong() == 0;
            if (tipo == "CUR") falta = platform::Val(valor) == 0;
            if (falta)
                AgregarError(prop, strPropiedadDescripcion(p_strObjeto, prop),
                             "Falta dato obligatorio.", p_colErrores);
        });
    }
    // All three are needed: definido catches an unknown object, whose empty list produces no
    // errors; ok() catches steps that failed without leaving a record; the count catches missing
    // data.
    return definido && op.ok() && p_colErrores.Count() == 0;
}

// Builds the record that MostrarError reads. Records are added without a key, so one field may
// have several.
void clsMiniGesObj::AgregarError(const std::string& p_strCampo,
                                 const std::string& p_strDescripcionCampo,
                                 const std::string& p_strError, Collection& p_colErrores) {
    Operation op("Agregar Error");
    op.step([&] {
        auto error = Collection::make();
        error->Add(p_strCampo, "CAMPO");
        error->Add(p_strDescripcionCampo, "DESCRIPCION");
        error->Add(p_strError, "ERROR");
        p_colErrores.Add(error);
    });
}

// Shows one record, not the whole error list. The record is the caller's, so a missing entry or
// one that does not convert to text counts as empty.
void clsMiniGesObj::MostrarError(const std::string& p_strTitulo, const Collection& p_colError) {
    auto item = [&](const char* clave) {
        const Variant* v = p_colError.Find(clave);
        std::string s;
        if (v) platform::silently([&] { s = v->toString(); });
        return s;
    };
    std::string mensaje = "Error: " + item("ERROR");
    const std::string descripcion = item("DESCRIPCION");
    // The field line is put in front only when there is a description: "Nombre" gives "Campo:
    // Nombre" above the error, and an empty one leaves the error line alone.
    if (!descripcion.empty()) mensaje = "Campo: " + descripcion + "\r\n" + mensaje;
    ui::MsgBox(mensaje, ui::vbOKOnly | ui::vbInformation, p_strTitulo);
}

}  // namespace common
}  // namespace korva
