/*
 * Holds the catalogue of object definitions read from a database table and applies it to objects
 * kept in memory. Loading builds one clsDefinicionObjeto per name in m_Objetos and, alongside,
 * m_Indice, which leads from a box number back to its object and property; lookups have nothing to
 * find until that load has run. The values themselves are not stored here: callers pass a
 * Collection keyed by property name, and the manager pairs it with the definition to read, assign,
 * copy, test or turn it into texts. Failures are gathered by Operation steps or by silently, and
 * mostly reach the caller as a bool, a null or an empty result.
 */
#include "catalog/clsgestorObjetos.h"

#include <cstdint>
#include <fstream>

#include "common/KVX_BAS.h"
#include "platform/core/convert.h"
#include "platform/runtime/runtime_error.h"
#include "platform/fs/folders.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace catalog {

using platform::Collection;
using platform::CollectionPtr;
using platform::Currency;
using platform::Operation;
using platform::Variant;
namespace text = platform::text;
namespace ui = platform::ui;

namespace {

// Turns a number into a text key, so that a Collection looks it up by key and not by position: 12
// becomes "K_12". The box index, booContador and the prepared keys of the print and file texts
// share this form, so it must change for all of them at once.
std::string boxKey(int32_t number) { return "K_" + std::to_string(number); }

// Makes a SQL text literal. An apostrophe inside the name is doubled so that it does not end the
// literal early: D'A becomes 'D''A'.
std::string quoted(const std::string& s) { return "'" + text::Replace(s, "'", "''") + "'"; }

// A fresh variable of a memory type's empty value.
Variant emptyOf(const std::string& type) {
    // The C++ type matters as much as the value, because RecuperarValor checks the type of the
    // variable it is given before filling it. A type other than these three falls through to an
    // empty string, so booVacio and booCopiarObjeto check booTipoTratable before coming here.
    if (type == "LNG") return int32_t{0};
    if (type == "CUR") return Currency();
    if (type == "BOO") return false;
    return std::string();
}

}  // namespace

// Both collections exist from the start, since booExisteNumeroPartida and the load use them
// without a null check.
clsgestorObjetos::clsgestorObjetos()
    : m_Objetos(Collection::make()), m_Indice(Collection::make()) {}

// The one lookup by name behind the getters and the value methods. It raises when there is no
// collection, so callers run it inside a step, askOr or silently. The shared pointer it returns
// keeps the definition alive even if a reload replaces m_Objetos meanwhile.
std::shared_ptr<clsDefinicionObjeto> clsgestorObjetos::definicion(
    const std::string& p_strObjeto) const {
    if (!m_Objetos) platform::raise(platform::err::ObjectVariableNotSet);
    return m_Objetos->Item(p_strObjeto).as<clsDefinicionObjeto>();
}

// ---- Attribute getters ----

std::string clsgestorObjetos::strTipoMemoria(const std::string& p_strObjeto,
                                             const std::string& p_strPropiedad) {
    // The lookup of the object happens inside the lambda too, so an unknown object and an unknown
    // property are both handled by askOr, under the title given first. The getters below follow
    // the same pattern.
    return platform::askOr("Tipo", std::string(),
                           [&] { return definicion(p_strObjeto)->strTipoMemoria(p_strPropiedad); });
}

std::string clsgestorObjetos::strTipoExterno(const std::string& p_strObjeto,
                                             const std::string& p_strPropiedad) {
    return platform::askOr("Tipo externo", std::string(),
                           [&] { return definicion(p_strObjeto)->strTipoExterno(p_strPropiedad); });
}

std::string clsgestorObjetos::strTipoSalida(const std::string& p_strObjeto,
                                            const std::string& p_strPropiedad) {
    return platform::askOr("Tipo salida", std::string(),
                           [&] { return definicion(p_strObjeto)->strTipoSalida(p_strPropiedad); });
}

std::string clsgestorObjetos::strModalidad(const std::string& p_strObjeto,
                                           const std::string& p_strPropiedad) {
    return platform::askOr("Modalidad", std::string(),
                           [&] { return definicion(p_strObjeto)->strModalidad(p_strPropiedad); });
}

std::string clsgestorObjetos::strTag(const std::string& p_strObjeto,
                                     const std::string& p_strPropiedad) {
    return platform::askOr("TAG", std::string(),
                           [&] { return definicion(p_strObjeto)->strTag(p_strPropiedad); });
}

std::string clsgestorObjetos::strTipoDato(const std::string& p_strObjeto,
                                          const std::string& p_strPropiedad) {
    return platform::askOr("Partida", std::string(),
                           [&] { return definicion(p_strObjeto)->strTipoDato(p_strPropiedad); });
}

bool clsgestorObjetos::booSubPartida(const std::string& p_strObjeto,
                                     const std::string& p_strPropiedad) {
    return platform::askOr("SubPartida", false,
                           [&] { return definicion(p_strObjeto)->booSubPartida(p_strPropiedad); });
}

bool clsgestorObjetos::booAdmiteNegativo(const std::string& p_strObjeto,
                                         const std::string& p_strPropiedad) {
    return platform::askOr("Comprobar Admite Negativos", false, [&] {
        return definicion(p_strObjeto)->booAdmiteNegativo(p_strPropiedad);
    });
}

int32_t clsgestorObjetos::lngContador(const std::string& p_strObjeto,
                                      const std::string& p_strPropiedad) {
    // Zero stands for a property without a counter; booContador relies on that.
    return platform::askOr("Contador", 0,
                           [&] { return definicion(p_strObjeto)->lngContador(p_strPropiedad); });
}

int32_t clsgestorObjetos::lngContadorAlternativo(const std::string& p_strObjeto,
                                                 const std::string& p_strPropiedad) {
    return platform::askOr("Comprobar Admite Negativos", 0, [&] {
        return definicion(p_strObjeto)->lngContadorAlternativo(p_strPropiedad);
    });
}

int32_t clsgestorObjetos::lngPartida(const std::string& p_strObjeto,
                                     const std::string& p_strPropiedad) {
    // Zero stands for a property without a box, and booAgregarIndice leaves such properties out of
    // the index.
    return platform::askOr("Partida", 0,
                           [&] { return definicion(p_strObjeto)->lngPartida(p_strPropiedad); });
}

int32_t clsgestorObjetos::intDecimales(const std::string& p_strObjeto,
                                       const std::string& p_strPropiedad) {
    return platform::askOr("Partida", 0,
                           [&] { return definicion(p_strObjeto)->intDecimales(p_strPropiedad); });
}

int32_t clsgestorObjetos::lngNumero(const std::string& p_strObjeto,
                                    const std::string& p_strPropiedad) {
    return platform::askOr("Numero", 0,
                           [&] { return definicion(p_strObjeto)->lngNumero(p_strPropiedad); });
}

int32_t clsgestorObjetos::lngLongitudExterna(const std::string& p_strObjeto,
                                             const std::string& p_strPropiedad) {
    return platform::askOr("Longitud externa", 0, [&] {
        return definicion(p_strObjeto)->lngLongitudExterna(p_strPropiedad);
    });
}

int32_t clsgestorObjetos::lngLongitudSalida(const std::string& p_strObjeto,
                                            const std::string& p_strPropiedad) {
    return platform::askOr("Longitud salida", 0, [&] {
        return definicion(p_strObjeto)->lngLongitudSalida(p_strPropiedad);
    });
}

std::string clsgestorObjetos::strDescripcion(const std::string& p_strObjeto,
                                             const std::string& p_strPropiedad,
                                             const std::string& p_strIdioma) {
    return platform::askOr("Obtener Descripción", std::string(), [&] {
        return definicion(p_strObjeto)->strDescripcion(p_strPropiedad, p_strIdioma);
    });
}

std::string clsgestorObjetos::VersionPath() const { return platform::fs::programFolder(); }

void clsgestorObjetos::ObtenerListaPropiedades(const std::string& p_strObjeto,
                                               Collection& p_Lista) {
    // The names are put into the caller's list, which is not cleared here, so pass an empty one to
    // get just this object's properties. There is no return value to show a failure.
    Operation op("Obtener Lista Propiedades");
    op.step([&] {
        auto def = definicion(p_strObjeto);
        def->ObtenerListaPropiedades(p_Lista);
    });
}

// ---- Load ----

bool clsgestorObjetos::booCargarGestorObjetos(platform::db::Database& p_Dtb,
                                              const std::string& p_strTabla) {
    // Tracks rejected data, while op tracks steps that failed; the load succeeds only if neither
    // happened. Objects registered before a failure stay in the catalogue.
    bool failed = false;
    Operation op("Cargar Gestor Objetos");
    op.step([&] {
        // Both are replaced together before reading, so box numbers from an earlier load cannot
        // show up as duplicates in the new one. The lists in m_Posicionadas are not cleared here;
        // posicionadas detects for itself that an entry belongs to another definition.
        m_Indice = Collection::make();
        m_Objetos = Collection::make();
    });
    CollectionPtr names;
    op.step([&] {
        names = KVX_BAS::colConsultaDAO(
            p_Dtb, "SELECT DISTINCT [OBJETO] FROM [" + p_strTabla + "] ORDER BY [OBJETO]", 0, "",
            Variant(), false, false);
        // Without the names nothing can be loaded: the load has failed.
        if (!names) failed = true;
    });
    // The list is used as a queue: the first name is read and removed on each turn. Collections
    // count from 1.
    while (names && names->Count() > 0) {
        std::string name;
        op.step([&] {
            name = names->Item(1).toCollection()->Item("OBJETO").toString();
            names->Remove(1);
        });
        // If the name could not be read or removed the list may not have shrunk, and going on
        // could repeat the same turn without end.
        if (!op.ok()) break;
        op.step([&] {
            // The rows come in ORDEN order, and booCargarPropiedad receives them in that same
            // order.
            CollectionPtr rows = KVX_BAS::colConsultaDAO(p_Dtb,
                                                         "SELECT * FROM [" + p_strTabla +
                                                             "] WHERE [OBJETO]=" + quoted(name) +
                                                             " ORDER BY [ORDEN]",
                                                         0, "", Variant(), false, false);
            if (!rows) {
                ui::MsgBox("Error al recuperar las propiedades del objeto '" + name + "'.",
                           ui::vbInformation);
                // A rejected object only sets the flag, so the remaining names are still tried and
                // each faulty object gets its own message.
                failed = true;
            } else if (!booCrearDefinicionObjeto(name, *rows)) {
                ui::MsgBox("Error al cargar el objeto '" + name + "'.", ui::vbOKOnly);
                failed = true;
            }
        });
    }
    return op.ok() && !failed;
}

// Builds a definition from its rows and enters each property in the box index as it goes. A row
// that cannot be loaded ends the loop, but the definition is still registered with what it has: if
// row 3 of 5 is refused, rows 1 and 2 remain, with their index entries, and the result is false.
bool clsgestorObjetos::booCrearDefinicionObjeto(const std::string& p_strObjeto,
                                                Collection& p_Filas) {
    Operation op("Crear Definicion Objeto");
    bool ok = true;
    auto def = std::make_shared<clsDefinicionObjeto>();
    def->strNombre = p_strObjeto;
    for (int32_t i = 1; i <= p_Filas.Count(); ++i) {
        CollectionPtr row;
        op.step([&] { row = p_Filas.Item(i).toCollection(); });
        // The variable is fresh on each turn, so a failed read shows as null here and never as the
        // previous row.
        if (!row) break;
        if (!def->booCargarPropiedad(row)) {
            ok = false;
            break;
        }
        // This must follow booCargarPropiedad, because the box number is asked of the definition,
        // which knows the property only once its row is loaded. A repeated box marks the result as
        // failed but does not stop the loop, so later repeats are reported as well.
        op.step([&] {
            std::string campo = row->Item("CAMPO").toString();
            if (!booAgregarIndice(def->lngPartida(campo), p_strObjeto, campo)) ok = false;
        });
    }
    // The key is the name that definicion searches by; the position is what strNombreObjeto and
    // booAgregarObjetos count on.
    op.step([&] { m_Objetos->Add(def, p_strObjeto); });
    return op.ok() && ok;
}

// Keeps box numbers unique across the whole catalogue, not just within an object. If box 27
// belongs to a property of one object and a second object claims it, the first entry stays, a
// message is shown and the result is false. Box 0 means no box and counts as success without an
// entry.
bool clsgestorObjetos::booAgregarIndice(int32_t p_lngPartida, const std::string& p_strObjeto,
                                        const std::string& p_strPropiedad) {
    if (p_lngPartida == 0) return true;
    Operation op("Agregar Indice");
    std::string key = boxKey(p_lngPartida);
    if (m_Indice->Exists(key)) {
        ui::MsgBox("Hay dos propiedades con el mismo número de partida '" +
                       std::to_string(p_lngPartida) + "'",
                   ui::vbInformation, "Agregar Indice");
        return false;
    }
    // The entry is completed before it joins the index, so a failure halfway leaves no partial
    // entry to be found later.
    op.step([&] {
        auto entry = Collection::make();
        entry->Add(p_strObjeto, "OBJETO");
        entry->Add(p_strPropiedad, "PROPIEDAD");
        entry->Add(p_lngPartida, "PARTIDA");
        m_Indice->Add(entry, key);
    });
    return op.ok();
}

bool clsgestorObjetos::booObtenerObjetoyPropiedadPorPartida(int32_t p_lngPartida,
                                                            std::string& p_strObjeto,
                                                            std::string& p_strPropiedad) {
    // Cleared first, so a caller who ignores the result does not go on with names from an earlier
    // call.
    p_strObjeto.clear();
    p_strPropiedad.clear();
    return platform::silently([&] {
        const Variant* entry = m_Indice->Find(boxKey(p_lngPartida));
        // Raising turns an unknown box into a failure of the block, the same outcome as an entry
        // that cannot be read.
        if (!entry) platform::raise(platform::err::InvalidProcedureCall);
        auto e = entry->toCollection();
        std::string objeto = e->Item("OBJETO").toString();
        std::string propiedad = e->Item("PROPIEDAD").toString();
        // Both outputs are set only after both reads have worked, so the caller gets the full pair
        // or two empty strings.
        p_strObjeto = objeto;
        p_strPropiedad = propiedad;
    });
}

bool clsgestorObjetos::booExisteNumeroPartida(int32_t p_lngPartida) {
    // Box 0 gives false, as booAgregarIndice never enters it.
    return m_Indice->Exists(boxKey(p_lngPartida));
}

// ---- In-memory objects and typed values ----

bool clsgestorObjetos::booCrearObjeto(const std::string& p_strObjeto, Collection& p_Objeto) {
    bool ok = false;
    Operation op("Crear Objeto");
    op.step([&] {
        auto def = definicion(p_strObjeto);
        ok = def->booCrearObjeto(p_Objeto);
    });
    // Two things must hold: the step ran without failing and the definition itself reported that
    // the object was created.
    return op.ok() && ok;
}

namespace {

// The action must end with an opening quote, which is closed here after the property name, as both
// callers do with "Intenta recuperar la propiedad '" and "Intenta asignar a la propiedad '".
std::string mismatchText(const char* action, const std::string& property, const std::string& object,
                         const std::string& type) {
    return std::string(action) + property + "' " + "del objeto '" + object + "' " +
           "una variable que no es del tipo '" + type + "'";
}

}  // namespace

// p_valor is input as well as output: its current type is checked against the property's memory
// type before it is overwritten. A caller must therefore pass a variable already of that type, for
// example an int32_t 0 for "LNG", which is what emptyOf supplies. On a mismatch a message is
// shown, p_valor keeps its value and the result is false.
bool clsgestorObjetos::RecuperarValor(const std::string& p_strObjeto,
                                      const std::string& p_strPropiedad, Variant& p_valor,
                                      Collection& p_Objeto) {
    bool copied = false;
    Operation op("Recuperar Valor");
    op.step([&] {
        std::string type = definicion(p_strObjeto)->strTipoMemoria(p_strPropiedad);
        if (!clsDefinicionObjeto::booTipoAdmitido(type, p_valor)) {
            ui::MsgBox(
                mismatchText("Intenta recuperar la propiedad '", p_strPropiedad, p_strObjeto, type),
                ui::vbInformation, "Recuperar Valor");
            return;
        }
        // Only the receiving variable was checked; the stored value is handed over as it stands in
        // the object.
        p_valor = p_Objeto.Item(p_strPropiedad);
        copied = true;
    });
    return copied;
}

bool clsgestorObjetos::AsignarValor(const std::string& p_strObjeto,
                                    const std::string& p_strPropiedad, const Variant& p_valor,
                                    Collection& p_Objeto) {
    bool assigned = false;
    Operation op("Asignar Valor");
    op.step([&] {
        // Only a property the object holds can be assigned; every check comes before the
        // old value goes, so a refused value leaves it in place.
        int32_t position = p_Objeto.IndexOf(p_strPropiedad);
        // IndexOf gives 0 for a name the object lacks, as positions start at 1.
        if (position == 0) platform::raise(platform::err::InvalidProcedureCall);
        std::string type = definicion(p_strObjeto)->strTipoMemoria(p_strPropiedad);
        if (!clsDefinicionObjeto::booTipoAdmitido(type, p_valor)) {
            ui::MsgBox(
                mismatchText("Intenta asignar a la propiedad '", p_strPropiedad, p_strObjeto, type),
                ui::vbInformation, "Asignar Valor");
            return;
        }
        // The key is read before the removal, because afterwards this position belongs to another
        // item or to none. Adding puts the item at the end: assigning B in A, B, C leaves A, C, B.
        // Code must not rely on positions noted before an assignment.
        std::string key = p_Objeto.Key(position);
        p_Objeto.Remove(position);
        p_Objeto.Add(p_valor, key);
        assigned = true;
    });
    return assigned;
}

bool clsgestorObjetos::booVacio(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                Collection& p_Objeto) {
    bool empty = false;
    Operation op("Comprobar campo vacío");
    op.step([&] {
        std::string type = strTipoMemoria(p_strObjeto, p_strPropiedad);
        // A boolean has no empty state, since false is a real answer, so it is reported as not
        // empty.
        if (type == "BOO") return;
        if (!clsDefinicionObjeto::booTipoTratable(type)) {
            ui::MsgBox("La propiedad '" + p_strPropiedad + "' del objeto '" + p_strObjeto +
                           "' tiene un tipo desconocido '" + type + "'",
                       ui::vbInformation, "Gestor de Objetos");
            return;
        }
        // The variable starts as the type's empty value and RecuperarValor changes it only on
        // success, so a property that could not be read is judged as empty at this point. A text
        // of blanks counts as empty, and so does a number or amount of zero.
        Variant value = emptyOf(type);
        RecuperarValor(p_strObjeto, p_strPropiedad, value, p_Objeto);
        if (type == "STR")
            empty = text::Trim(value.toString()).empty();
        else
            empty = value.toDouble() == 0.0;
    });
    return op.ok() && empty;
}

bool clsgestorObjetos::booErrorDatoObligatorio(const std::string& p_strObjeto,
                                               const std::string& p_strPropiedad,
                                               Collection& p_Objeto) {
    bool missing = false;
    Operation op("Comprobar campo vacío");
    op.step([&] {
        // True means an error: the property is mandatory and empty. For an optional property the
        // value is not looked at. Booleans never count as missing, because booVacio does not
        // report them as empty.
        if (definicion(p_strObjeto)->booObligatorio(p_strPropiedad))
            missing = booVacio(p_strObjeto, p_strPropiedad, p_Objeto);
    });
    return op.ok() && missing;
}

bool clsgestorObjetos::booContador(const std::string& p_strObjeto,
                                   const std::string& p_strPropiedad, Collection& /*p_Objeto*/,
                                   std::string& p_strKey) {
    bool found = false;
    Operation op("Campo con contador");
    op.step([&] {
        int32_t contador = lngContador(p_strObjeto, p_strPropiedad);
        // Without a counter the result is false and p_strKey keeps whatever the caller had in it,
        // so it may be used only after a true result. A counter of 7 gives "K_7".
        if (contador == 0) return;
        p_strKey = boxKey(contador);
        found = true;
    });
    return found;
}

Variant clsgestorObjetos::varValorDefecto(const std::string& p_strObjeto,
                                          const std::string& p_strPropiedad) {
    // If the lookup fails the caller gets this empty string, whatever the property's type is.
    Variant result = std::string();
    Operation op("Valor Por defecto de una Propiedad");
    op.step([&] { result = definicion(p_strObjeto)->varValorDefecto(p_strPropiedad); });
    return result;
}

// The answer is delivered through p_Lista, one row per property with its name, description and
// trimmed value; the returned Variant is empty on every path.
Variant clsgestorObjetos::ListaValores(const std::string& p_strObjeto, Collection& p_Valores,
                                       Collection& p_Lista, const std::string& p_strIdioma) {
    Operation op("Lista Valores");
    // Clearing comes before the lookup, so an unknown object leaves an empty list and not the rows
    // of the previous one.
    op.step([&] { p_Lista.Clear(); });
    std::shared_ptr<clsDefinicionObjeto> def;
    op.step([&] { def = definicion(p_strObjeto); });
    if (!def) return Variant();
    for (int32_t i = 1; i <= def->Propiedades->Count(); ++i) {
        // The row joins the list last, after its three values have been read, so a property
        // missing from p_Valores leaves no half-filled row.
        op.step([&] {
            std::string property = def->strPropiedad(static_cast<int16_t>(i));
            auto row = Collection::make();
            row->Add(property, "PROPIEDAD");
            row->Add(def->strDescripcion(property, p_strIdioma), "DESCRIPCION");
            row->Add(text::Trim(p_Valores.Item(property).toString()), "VALOR");
            p_Lista.Add(row);
        });
    }
    return Variant();
}

// ---- Screen, file and print texts; box tables; XML variables; dump ----

std::vector<clsgestorObjetos::Posicionada>* clsgestorObjetos::posicionadas(
    const std::shared_ptr<clsDefinicionObjeto>& p_def, bool p_booAlternativo) {
    // Gives the properties that have a counter, prepared once per definition and counter column
    // and reused for each object of that kind. Null tells the caller to use the definition's own
    // method instead. The pointer leads into m_Posicionadas, so the list belongs to this manager
    // and is shared between calls.
    if (!p_def || !p_def->Propiedades) return nullptr;
    const Collection& propiedades = *p_def->Propiedades;
    Posicionadas& p = m_Posicionadas[{p_def.get(), p_booAlternativo}];
    // The map key holds a bare address, which a new definition may receive after an old one is
    // destroyed. Only the weak pointer proves it is the same definition; the collection's address
    // and row count reveal properties that were replaced or added. An entry with leidas false is a
    // remembered refusal, so the rows are not examined again at each call.
    if (p.definicion.lock() == p_def && p.propiedades == &propiedades &&
        p.filas == propiedades.Count())
        return p.leidas ? &p.lista : nullptr;
    // leidas is false from here until the last row has been accepted, so each early return below
    // leaves the entry marked as not usable.
    p = Posicionadas{};
    p.definicion = p_def;
    p.propiedades = &propiedades;
    p.filas = propiedades.Count();
    // What strPropiedad and lngContador (lngContadorAlternativo) answer for each row; any
    // row on which one of them would fail leaves the definition to be read row by row, so
    // that its boxes still come at every call.
    try {
        // strPropiedad takes its row number as int16_t, so rows beyond that range cannot be asked
        // for through it.
        if (p.filas > INT16_MAX) return nullptr;
        const char* columna = p_booAlternativo ? "CONTADOR_ALTERNATIVO" : "CONTADOR";
        for (int32_t i = 1; i <= p.filas; ++i) {
            const CollectionPtr fila = propiedades.Item(i).toCollection();
            if (!fila) return nullptr;
            std::string campo = text::UCase(text::Trim(fila->Item("CAMPO").toString()));
            const Variant* porNombre = propiedades.Find(campo);
            // Searching by name must lead back to this very row, compared by identity and not by
            // content. If two rows answered to the same name, the name would give one row's
            // counter and the position the other's.
            if (!porNombre || porNombre->toCollection() != fila) return nullptr;
            const Variant* contador = fila->Find(columna);
            if (!contador) return nullptr;
            // The value passes through text first, so the column is converted in the same way
            // whatever type it was read as: the text "12" and the number 12 both give key "K_12".
            const int32_t numero = Variant(contador->toString()).toLong();
            if (numero != 0) {
                // The format has to be taken before the next statement moves campo away. The key
                // is prepared here once, and the row number i serves as the first guess of where
                // the property stands in an object.
                clsDefinicionObjeto::Formato formato = p_def->formato(campo);
                p.lista.push_back(
                    {std::move(campo), Collection::PreparedKey(boxKey(numero)), formato, i});
            }
        }
    } catch (const std::exception&) {
        p.lista.clear();
        return nullptr;
    }
    p.leidas = true;
    return &p.lista;
}

namespace {

// Asks for the items of an object where its positioned properties stood last, all at once
// before they are read one by one: the objects of a run are many and seldom still in the
// cache, and waiting for each item in turn costs more than forming its text. An item is
// asked for by its value and its key, wherever the collection keeps each.
template <class Lista>
void anticipar(const Lista& p_lista, const Collection& p_Valores) {
    // Requests one address every 64 bytes plus the last byte, because a block need not start on a
    // cache line boundary. With 40 bytes starting 48 into a line, the first request covers only
    // the first 16 bytes and the last one brings in the rest. The size must be above zero. A
    // prefetch is only a hint and changes no data.
    auto pedir = [](const void* p, size_t n) {
        const char* a = static_cast<const char*>(p);
        for (size_t k = 0; k < n; k += 64) __builtin_prefetch(a + k);
        __builtin_prefetch(a + n - 1);
    };
    const int32_t count = p_Valores.Count();
    for (const auto& p : p_lista) {
        // The position was noted for another object and this one may hold fewer items, so a
        // position out of range is skipped. Only the hint is lost; the text of that property is
        // still formed later.
        if (p.posicion < 1 || p.posicion > count) continue;
        pedir(&p_Valores.Item(p.posicion), sizeof(Variant));
        pedir(&p_Valores.Key(p.posicion), sizeof(std::string));
    }
}

// The collection of the positioned properties' texts, as clsDefinicionObjeto builds it: one
// step per property under the definition's own title.
template <class Lista, class Valor>
bool agregarPosicionadas(Lista& p_lista, Collection& p_MAC, const char* p_strTitulo,
                         Valor&& p_valor) {
    Operation op(p_strTitulo);
    // Room is made once for the items already there plus the new ones: 10 present and 25
    // positioned properties reserve 35. Existing items are kept, since the texts are added to
    // whatever the caller passed.
    p_MAC.Reserve(p_MAC.Count() + static_cast<int32_t>(p_lista.size()));
    // The elements are passed by non-const reference because the callers' lambdas take a
    // Posicionada& and hand its posicion on to the definition's text methods.
    for (auto& p : p_lista) op.step([&] { p_MAC.Add(p_valor(p), p.clave); });
    return op.ok();
}

}  // namespace

bool clsgestorObjetos::booObtenerMAC_IMP(Collection& p_ValoresObjeto,
                                         const std::string& p_strNombreObjeto,
                                         Collection& p_MAC_IMP,
                                         bool p_booUtilizarContadorAlternativo,
                                         const std::string& p_strIdioma) {
    bool ok = false;
    Operation op("Obtener MAC_IMP");
    op.step([&] {
        auto def = definicion(p_strNombreObjeto);
        // Two routes to the same collection: with a prepared list the texts are formed here, and
        // without one the definition reads its rows itself. A change to the keys or the order on
        // one side has to be matched on the other.
        if (auto* lista = posicionadas(def, p_booUtilizarContadorAlternativo)) {
            anticipar(*lista, p_ValoresObjeto);
            ok = agregarPosicionadas(*lista, p_MAC_IMP, "Obtener MAC", [&](Posicionada& p) {
                return def->strValorPAN(p.formato, p.campo, p_ValoresObjeto, p_strIdioma,
                                        p.posicion);
            });
        } else {
            ok = def->booObtenerMAC_IMP(p_ValoresObjeto, p_MAC_IMP,
                                        p_booUtilizarContadorAlternativo, p_strIdioma);
        }
    });
    return op.ok() && ok;
}

bool clsgestorObjetos::booObtenerMAC_FIC(Collection& p_ValoresObjeto,
                                         const std::string& p_strNombreObjeto,
                                         Collection& p_MAC_FIC,
                                         const Variant& p_booUtilizarContadorAlternativo) {
    bool ok = false;
    Operation op("Obtener MAC_FIC");
    op.step([&] {
        auto def = definicion(p_strNombreObjeto);
        // Converted inside the step, so a Variant that cannot be read as a boolean counts as a
        // failed step and does not escape to the caller. The flag then picks the same counter
        // column on both routes.
        const bool alternativo = p_booUtilizarContadorAlternativo.toBool();
        if (auto* lista = posicionadas(def, alternativo)) {
            anticipar(*lista, p_ValoresObjeto);
            ok = agregarPosicionadas(*lista, p_MAC_FIC, "Obtener MAC FIC", [&](Posicionada& p) {
                return def->strValorFIC(p.formato, p.campo, p_ValoresObjeto, p.posicion);
            });
        } else {
            ok = def->booObtenerMAC_FIC(p_ValoresObjeto, p_MAC_FIC, alternativo);
        }
    });
    return op.ok() && ok;
}

bool clsgestorObjetos::booObtenerTablaPartidas(Collection& p_ValoresObjeto,
                                               const std::string& p_strNombreObjeto,
                                               Collection& p_TablaPartidas, bool p_booTexto) {
    bool ok = false;
    Operation op("Obtener Tabla de Partidas");
    op.step([&] {
        ok = definicion(p_strNombreObjeto)
                 ->booObtenerTablaPartidas(p_ValoresObjeto, p_TablaPartidas, p_booTexto);
    });
    return op.ok() && ok;
}

bool clsgestorObjetos::booAgregarItemTablaPartidas(int16_t p_lngPartida,
                                                   const std::string& p_strObjeto,
                                                   const std::string& p_strPropiedad,
                                                   Collection& p_colValoresObjeto,
                                                   Collection& p_colPartidas) {
    bool ok = false;
    Operation op("booAgregarItemTablaPartidas");
    std::shared_ptr<clsDefinicionObjeto> def;
    op.step([&] { def = definicion(p_strObjeto); });
    // Checked apart from the step so that an unknown object gets its own message and leaves
    // p_colPartidas untouched.
    if (!def) {
        ui::MsgBox("No se encuentra el objeto '" + p_strObjeto + "'.", ui::vbInformation);
        return false;
    }
    op.step([&] {
        // Text properties add nothing to the box table and count as success, so a caller can go
        // through all the properties of an object without sorting them first.
        if (def->strTipoMemoria(p_strPropiedad) == "STR") {
            ok = true;
            return;
        }
        // The value comes from the property, but the box it goes to is the one passed by the
        // caller, which need not be the property's own.
        std::string valor = def->strValorTablaPartidas(p_strPropiedad, p_colValoresObjeto, false);
        ok = def->booAgregarItemTablaPartidas(p_lngPartida, valor, p_colPartidas);
    });
    return op.ok() && ok;
}

CollectionPtr clsgestorObjetos::colObtenerCamposVariableXML(const std::string& p_strObjeto) {
    Operation op("colObtenerCamposVariableXML");
    std::shared_ptr<clsDefinicionObjeto> def;
    // The name is trimmed and put in upper case here, unlike in the other lookups, which search
    // for it as given.
    op.step([&] { def = definicion(text::UCase(text::Trim(p_strObjeto))); });
    if (!def) {
        ui::MsgBox("No se pudo recuperar la definición del objeto '" + p_strObjeto + "'.",
                   ui::vbInformation);
        return nullptr;
    }
    auto list = Collection::make();
    for (int32_t i = 1; i <= def->Propiedades->Count(); ++i) {
        op.step([&] {
            auto row = def->Propiedades->Item(i).toCollection();
            std::string variable = row->Item("VAR_XML").toString();
            // Properties without an XML variable are left out, so the list may be shorter than the
            // definition, or empty, and still be a valid result.
            if (variable.empty()) return;
            auto item = Collection::make();
            item->Add(row->Item("CAMPO").toString(), "CAMPO");
            item->Add(variable, "VAR_XML");
            list->Add(item);
        });
    }
    // Null means failure and an empty list means that no property has a variable, so callers must
    // test the pointer and not the count.
    return op.ok() ? list : nullptr;
}

bool clsgestorObjetos::booAsignarVariablesXML(const std::string& p_strObjeto,
                                              int32_t p_lngDeclaracion, Collection& p_colObjeto) {
    CollectionPtr list = colObtenerCamposVariableXML(p_strObjeto);
    if (!list) {
        ui::MsgBox("No se pudo recuperar la lista de campos variable XML", ui::vbInformation);
        return false;
    }
    Operation op("booAsignarVariablesXML");
    for (int32_t i = 1; i <= list->Count(); ++i) {
        op.step([&] {
            auto item = list->Item(i).toCollection();
            // Builds the mark that stands in for the value: declaration 12 with variable " total "
            // gives "($0012$TOTAL$)".
            std::string placeholder = "($" + platform::zeroPad(p_lngDeclaracion, 4) + "$" +
                                      text::UCase(text::Trim(item->Item("VAR_XML").toString())) +
                                      "$)";
            // The mark is text, so the type check in AsignarValor decides whether the property can
            // take it. A refusal shows its message there, the old value stays and the loop moves
            // on to the next property.
            AsignarValor(p_strObjeto, item->Item("CAMPO").toString(), placeholder, p_colObjeto);
        });
    }
    return op.ok();
}

void clsgestorObjetos::MostrarValoresObjeto(const std::string& p_strRuta, Collection& p_Valores,
                                            const std::string& p_strObjeto) {
    std::ofstream out;
    platform::silently([&] {
        // An earlier dump of the same object is overwritten. Binary mode keeps the "\r\n" written
        // below as it is; in text mode Windows would expand its line feed and give "\r\r\n".
        out.open(p_strRuta + "/KVO_" + p_strObjeto + ".TXT", std::ios::binary | std::ios::trunc);
    });
    // The dump is optional output: if the file cannot be opened the method ends without a message.
    if (!out) return;
    auto names = Collection::make();
    platform::silently([&] { definicion(p_strObjeto)->ObtenerListaPropiedades(*names); });
    for (int32_t i = 1; i <= names->Count(); ++i) {
        // Each line has its own guard, so a property missing from p_Valores loses only its own
        // line. The text is complete before the first write, which means a failure leaves no
        // partial line.
        platform::silently([&] {
            std::string name = names->Item(i).toString();
            out << text::toAnsi(name + "=" + p_Valores.Item(name).toString()) << "\r\n";
        });
    }
}

// ---- Copying and grouping ----

bool clsgestorObjetos::booCopiarObjeto(const std::string& p_strObjeto, Collection& p_ObjOrigen,
                                       Collection& p_objDestino) {
    // The target is emptied before the source is read, so the two must be different collections;
    // passing the same one twice would wipe the values to be copied.
    Operation op("Copiar Objeto");
    while (op.ok() && p_objDestino.Count() > 0) op.step([&] { p_objDestino.Remove(1); });
    if (!op.ok()) return false;
    std::shared_ptr<clsDefinicionObjeto> def;
    op.step([&] { def = definicion(p_strObjeto); });
    if (!def) {
        ui::MsgBox("No se encuentra el objeto '" + p_strObjeto + "' en la lista de objetos.",
                   ui::vbOKOnly);
        return false;
    }
    // The properties have to exist in the target before the loop, because AsignarValor refuses a
    // name the object does not hold.
    booCrearObjeto(p_strObjeto, p_objDestino);
    auto names = Collection::make();
    ObtenerListaPropiedades(p_strObjeto, *names);
    while (op.ok() && names->Count() > 0) {
        op.step([&] {
            std::string name = names->Item(1).toString();
            std::string type = text::UCase(text::Trim(strTipoMemoria(p_strObjeto, name)));
            // The name leaves the queue before the type is checked, so the early return for an
            // untreatable type still moves the loop forward.
            names->Remove(1);
            if (!clsDefinicionObjeto::booTipoTratable(type)) {
                ui::MsgBox("La propiedad '" + name + "' del objeto '" + p_strObjeto +
                               "' tiene un tipo no tratable '" + type + "'.",
                           ui::vbInformation, "Copiar Objeto");
                return;
            }
            // A fresh variable for each property, so a value that cannot be retrieved is assigned
            // as the empty value of its type and not as the one of the previous property.
            Variant value = emptyOf(type);
            RecuperarValor(p_strObjeto, name, value, p_ObjOrigen);
            AsignarValor(p_strObjeto, name, value, p_objDestino);
        });
    }
    return op.ok();
}

bool clsgestorObjetos::booAgregarObjeto_Col(const std::string& p_strObjeto,
                                            Collection& p_colObjetosOrigen,
                                            Collection& p_colObjetosDestino) {
    Operation op("Agregar Objeto");
    CollectionPtr source;
    op.step([&] { source = p_colObjetosOrigen.Item(p_strObjeto).toCollection(); });
    if (!source) {
        ui::MsgBox("No se encuentra el objeto '" + p_strObjeto +
                       "' en la colección origen de objetos.\r\n"
                       "Compruebe que lo ha insertado con la clave correspondiente: '" +
                       p_strObjeto + "'",
                   ui::vbInformation, "Agregar Objeto");
        return false;
    }
    // The values go into a new collection, so later assignments to the destination object do not
    // replace items in the source object.
    auto copy = Collection::make();
    if (!booCopiarObjeto(p_strObjeto, *source, *copy)) return false;
    // The object's name is the key, so the same object cannot be added twice; the message below
    // points the user to that case.
    op.step([&] { p_colObjetosDestino.Add(copy, p_strObjeto); });
    if (!op.ok()) {
        ui::MsgBox("No se puedo agregar el objeto '" + p_strObjeto +
                       "' a la colección destino de objetos.\r\n"
                       "Compruebe que no le ha agregado antes.",
                   ui::vbInformation, "Agregar Objeto");
        return false;
    }
    return true;
}

bool clsgestorObjetos::booAgregarObjetos(Collection& p_colDestino) {
    Operation op("Agregar Objetos");
    bool ok = true;
    int32_t count = lngNumObjetos();
    for (int32_t i = 1; i <= count; ++i) {
        // Objects are created in catalogue order and keyed by name. One that cannot be created is
        // reported and left out, the rest are still added, and the final result is false.
        op.step([&] {
            auto def = m_Objetos->Item(i).as<clsDefinicionObjeto>();
            auto object = Collection::make();
            if (!def->booCrearObjeto(*object)) {
                ui::MsgBox("No se pudo crear la definición del objeto '" + def->strNombre + "'.",
                           ui::vbInformation);
                ok = false;
                return;
            }
            p_colDestino.Add(object, def->strNombre);
        });
    }
    return op.ok() && ok;
}

// Zero when there is no collection, so loops over the count and the range check in strNombreObjeto
// need no null test of their own.
int32_t clsgestorObjetos::lngNumObjetos() { return m_Objetos ? m_Objetos->Count() : 0; }

std::string clsgestorObjetos::strNombreObjeto(int32_t p_lngNum) {
    std::string name;
    // Numbers run from 1 to lngNumObjetos; with three objects loaded, 0 and 4 give an empty name
    // without touching the collection.
    if (p_lngNum < 1 || p_lngNum > lngNumObjetos()) return name;
    platform::silently(
        [&] { name = m_Objetos->Item(p_lngNum).as<clsDefinicionObjeto>()->strNombre; });
    return name;
}

}  // namespace catalog
}  // namespace korva
