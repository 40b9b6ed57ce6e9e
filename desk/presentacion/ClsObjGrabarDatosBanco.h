#pragma once
// The bank-data saver that the filing manager's payment-form dialog fills and calls: writes
// the declarant's bank entity, branch, check digits and account into its row of the data
// database through the connection "DATOS_BANCARIOS".
#include "dispatch/ObjetoPresentacion.h"

namespace korva {
inline namespace desk {

class ClsObjGrabarDatosBanco : public ObjetoGrabarDatosBanco {
public:
    // False when the connection does not give exactly one statement or the database refused it.
    bool booMEM_BAS() override;
};

}  // namespace desk
}  // namespace korva
