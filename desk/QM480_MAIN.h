#pragma once
// The start-up module's services that the whole main program shares: the release of the
// global slots, the check whether a return already exists, the postal-code format, the
// bilingual lists and the loading of one record through a named SQL connection.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva {
class clsGestorConexSQL;
class clsgestorObjetos;
class clsInterfazAlmacDAO36;
}  // namespace korva

namespace korva::QM480_MAIN {

// Releases the global slots in their fixed order; the user manager, the data folder and
// the settings file's path stay.
void LiberarObjetosGlobales();

// Whether the data database holds a return of that tax id, exercise and period: with a
// counter other than 0, another return than that counter's, or with `p_booMismoContador`
// only that counter's return.
bool booExisteDeclaracion(const std::string& p_strNif, int32_t p_lngEjercicio,
                          const std::string& p_strPeriodo, int32_t p_lngContador,
                          bool p_booMismoContador);

// A postal code made five characters long with zeros ("1" gives "01000", "1234" "01234");
// "" stays ""; a longer code comes back trimmed after a box titled "Formatear Código Postal".
std::string strFormatearCodigoPostal(const std::string& p_strCodigoPostal);

// Loads the fourteen bilingual lists of the reference database into globals().colListas.
bool booCargarListas();

// Loads one record through a named connection: the SELECT built from the key values of the
// object set runs on `p_objBD` (the data database when null) and its first row is copied
// into the set. False when nothing came back.
bool booRecuperarDatosConexion(const std::string& p_strConexion, platform::Collection& p_colMEM,
                               clsGestorConexSQL& p_objGestorConexSQL,
                               clsgestorObjetos& p_objGestorObjetos,
                               clsInterfazAlmacDAO36* p_objBD);

}  // namespace korva::QM480_MAIN
