#pragma once
// Operations on one withholding return (forms 110 and 111): a new return with the defaults
// of its definition, loading it by its key, saving it (insert with a new counter, or
// update), deleting it, validating it and computing its derived values (form number,
// totals, tax debt). The class keeps no state between calls; every operation reports its
// success as a flag and shows its own failures.
//
// A return is one row of "DECLARACION110" (connection "DATOS_DEC110"), keyed by tax id,
// year, period code and counter (NIF, EJERCICIO, PERIODO, CONTADOR); the counter is unique
// in the whole table and is given at the first save. Its boxes 1 to 33 are found through
// the object catalog's box index: row i has its recipients in box i, its income in box
// i + 11 and its withholdings in box i + 22.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace desk {

class clsDeclaracion {
public:
    // Empties `p_colDatos` and fills it with a new "DEC110" object with default values.
    bool booNueva(platform::Collection& p_colDatos);

    // Loads the return of the declarant `p_colDeclarante` with that year, period code
    // (trimmed, in upper case) and counter into the return object `p_colDatos`. An empty
    // period code or a year of 0 leaves a new return with defaults and succeeds; a key
    // without a row fails.
    bool booBAS_MEM(platform::Collection& p_colDatos, platform::Collection& p_colDeclarante,
                    int32_t p_lngEjercicio, const std::string& p_strPeriodo, int32_t p_lngContador);

    // Saves the "DEC110" of the object set `p_colDatos` (which holds its declarant under
    // "DECLARANTE"). `p_booAlta`: a new return, which gets the counter one above the highest
    // in the table, written to CONTADOR before the insert and kept whatever follows; the
    // counter and the insert run in one transaction. Otherwise the row of its key is
    // updated; an update that finds no row shows ("CLS", 20) and fails. A key that exists already
    // shows
    // ("CLS", 2).
    bool booMEM_BAS(platform::Collection& p_colDatos, bool p_booAlta,
                    const std::string& p_strIdioma);

    // Deletes the row of the return object `p_colDatos` of the declarant `p_colDeclarante`;
    // a key without a row fails.
    bool booEliminar(platform::Collection& p_colDatos, platform::Collection& p_colDeclarante);

    // Validates the "DEC110" of the object set; on a finding shows the first one, puts the
    // property name of its field into `p_strProp` (when it names one) and fails.
    bool booValidar(platform::Collection& p_colDatos, std::string& p_strProp,
                    std::string& p_strIdioma);

    // Computes the derived values of the return object: MODELO from the period code's last
    // character ("M" gives "111", "T" "110", else ""), TOTAL_NUM, TOTAL_CANT and TOTAL_RET
    // from the boxes and the activity values, DEUDA_TRIB = TOTAL_RET + RECARGO + RETENCIONES,
    // and DEUDA and APLAZAMIENTO set to "N". A whole-number total beyond 32 bits shows the
    // box "Calcular" and leaves that total as it was.
    void Calcular(platform::Collection& p_colDatos);
};

}  // namespace desk
}  // namespace korva
