#pragma once
// Operations on one declarant (the withholding agent): a new declarant with the defaults of
// its definition, loading it from the data database by tax id or from another program's
// database during an import, completing imported data, saving (insert or update), deleting
// and validating it. The class keeps no state between calls; every operation reports its
// success as a flag and shows its own failures.
//
// A declarant lives in two tables keyed by its tax id, the person ("PERSONAS", connection
// "DATOS_PERSONA") and its tax data ("DECLARANTES", connection "DATOS_DECLARANTE"); the
// class names no column: the connections map the object's properties to the tables.
//
// Object sets are keyed collections of in-memory objects under their object names
// ("DECLARANTE", "DEC110", "OTROS").
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace store {
class clsInterfazAlmacDAO36;
}  // namespace store
}  // namespace korva

namespace korva {
inline namespace desk {

class clsDeclarante {
public:
    // Empties `p_colDatos` and fills it with a new "DECLARANTE" object whose properties hold
    // their default values.
    bool booNuevo(platform::Collection& p_colDatos);
    // The same, starting from the declarant `p_colBase` (the one loaded for editing): the new
    // object holds its values, so that a screen that copies only its own fields into it
    // saves every other property as it was stored.
    bool booNuevo(platform::Collection& p_colDatos, platform::Collection& p_colBase);

    // Loads the declarant whose tax id is `p_strNif` (trimmed, in upper case) into the
    // declarant object `p_colDatos`: its person row and then its declarant row. An empty tax
    // id leaves a new declarant with defaults and succeeds; a tax id without both rows fails.
    bool booBAS_MEM(platform::Collection& p_colDatos, const std::string& p_strNif);

    // Import: adds a new "DECLARANTE" to the object set `p_colDatos`, loads every connection
    // named in `p_colConexion` (in order, all of them tried) from the other program's
    // database `p_Interfaz` for the tax id `p_strNif`, then completes the data
    // (booIMPORTACION_CompletarDatos). `p_boo190`: from the form-190 program; `p_booIva`:
    // from the VAT program.
    bool booIMPORTACION_BAS_MEM(platform::Collection& p_colDatos, const std::string& p_strNif,
                                platform::Collection& p_colConexion,
                                clsInterfazAlmacDAO36& p_Interfaz, bool p_boo190, bool p_booIva,
                                const std::string& p_strIdioma);

    // Completes the imported "DECLARANTE" of the object set: the province from its code or
    // its name (code 98 counts as none), the activity codes' zero forms and the
    // large-company flag by the kind of import.
    bool booIMPORTACION_CompletarDatos(platform::Collection& p_colDatos, bool p_boo190,
                                       bool p_booIva, const std::string& p_strIdioma);

    // Saves the "DECLARANTE" of the object set: `p_booAlta` inserts a new declarant (its
    // person row and its declarant row, in one transaction; an existing person row without a
    // declarant takes the new data), otherwise updates both rows of an existing declarant
    // in one transaction; an update that finds no row shows ("CLS", 20) and fails. A postal
    // code of fewer than five digits is padded with zeros on the left.
    // With `p_booImportacion` a person already present ends the save as a success with
    // nothing written. A tax id that is already a declarant shows ("CLS", 3).
    bool booMEM_BAS(platform::Collection& p_colDatos, bool p_booAlta,
                    const std::string& p_strIdioma, bool p_booImportacion = false);

    // Deletes the declarant of the declarant object `p_colDatos`: its returns, its declarant
    // row, its person row and its import mark, in one transaction, so that no return is
    // left for a later declarant with the same tax id (the declarant list's question says
    // so). A declarant row that is gone already shows ("CLS", 20) and fails.
    bool booEliminar(platform::Collection& p_colDatos);

    // Validates the "DECLARANTE" of the object set; on a finding shows the first one, puts
    // the property name of its field into `p_strProp` (when it names one) and fails.
    bool booValidar(platform::Collection& p_colDatos, std::string& p_strProp,
                    std::string& p_strIdioma);

    // The number of returns that the data database holds for the tax id; -1 when the count
    // fails.
    static int32_t lngNumeroDeclaraciones(const std::string& p_strNif);
    // A declarant's postal code as it is saved and shown: a code shorter than five characters
    // that is all digits is completed by the program's postal-code rule ("1001" is "01001",
    // "7" is "07000": it begins with its province); any other code comes back as it is.
    static std::string strCompletarCodigoPostal(const std::string& p_strCodigoPostal);
};

}  // namespace desk
}  // namespace korva
