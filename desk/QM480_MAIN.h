#pragma once
// The start-up module's services that the whole main program shares: the release of the
// global slots, the check whether a return already exists, the postal-code format, the
// display of a check's first finding, the texts of an error list, the bilingual lists, the
// loading of one record through a named SQL connection and the numbered messages.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/collection.h"
#include "platform/core/variant.h"

namespace korva {
inline namespace catalog {
class clsgestorObjetos;
}  // namespace catalog
}  // namespace korva

namespace korva {
inline namespace store {
class clsGestorConexSQL;
class clsInterfazAlmacDAO36;
}  // namespace store
}  // namespace korva

namespace korva {
inline namespace checks {
class clsListaErrores;
}  // namespace checks
}  // namespace korva

namespace korva {
inline namespace desk {}
}  // namespace korva

namespace korva::QM480_MAIN {

// Releases the global slots in their fixed order; the user manager, the data folder and
// the settings file's path stay.
void LiberarObjetosGlobales();
// Calls the observer with the slot's name each time LiberarObjetosGlobales releases an object
// (the start-up's checks watch the order); an empty observer stops it.
void ObservarLiberacion(std::function<void(const std::string&)> p_fnObservador);

// Whether the data database holds a return of that tax id, exercise and period: with a
// counter other than 0, another return than that counter's, or with `p_booMismoContador`
// only that counter's return.
bool booExisteDeclaracion(const std::string& p_strNif, int32_t p_lngEjercicio,
                          const std::string& p_strPeriodo, int32_t p_lngContador,
                          bool p_booMismoContador);

// A postal code made five characters long with zeros ("1" gives "01000", "1234" "01234");
// "" stays ""; a longer code comes back trimmed after a box titled "Formatear Código Postal".
std::string strFormatearCodigoPostal(const std::string& p_strCodigoPostal);

// Shows the finding a check run stops on (the first grave one in display order, else the
// first finding there is) in an exclamation box with the title given, and writes the name of
// its field into `p_strNombreCampo` so that the caller can focus it. An empty list shows nothing.
void MostrarError(const clsListaErrores& p_objListaErrores, const std::string& p_strIdioma,
                  const std::string& p_strTitulo, std::string& p_strNombreCampo);

// Moves the grave findings of the list, in display order, into `p_colErrores`: one collection
// per finding with its error text, field description and value, each only when not empty.
// False when a finding of another severity is left over or something failed.
bool booObtenerColeccion(clsListaErrores& p_objListaErrores, const std::string& p_strIdioma,
                         platform::Collection& p_colErrores);

// The position (1-based) of the first finding with that object, field and code; -1 for none.
int32_t intClaveError(const clsListaErrores& p_objListaErrores, const std::string& p_strObjeto,
                      const std::string& p_strNombreCampo, int32_t p_lngCodigo);

// Loads the fourteen bilingual lists of the reference database into globals().colListas.
bool booCargarListas();
// The same lists, from a reference database into a collection.
bool booCargarListas(clsInterfazAlmacDAO36& p_BDLectura, platform::Collection& p_colListas);

// Loads one record through a named connection: the SELECT built from the key values of the
// object set runs on `p_objBD` (the data database when null) and its first row is copied
// into the set. False when nothing came back.
bool booRecuperarDatosConexion(const std::string& p_strConexion, platform::Collection& p_colMEM,
                               clsGestorConexSQL& p_objGestorConexSQL,
                               clsgestorObjetos& p_objGestorObjetos,
                               clsInterfazAlmacDAO36* p_objBD);

// Message number `p_lngCodigo` of the object word in the language, as text; "" when there is
// no message server or it fails.
platform::Variant ObtenerMensaje(const std::string& p_strObjeto, int32_t p_lngCodigo,
                                 const std::string& p_strIdioma);

// The standard buttons of message and input boxes and the texts of the PDF file printer's
// save dialog, from the message table, and Qt's own dialogs (file dialogs, print dialogs)
// in the language: "E" Basque, anything else Spanish.
void AplicarIdiomaDialogos(const std::string& p_strIdioma);

}  // namespace korva::QM480_MAIN
