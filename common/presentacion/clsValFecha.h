#pragma once
// The filing manager's build of the date validator: the common validator with a year window
// of its own, in which a two-digit year above the reference year (modulo 2000) gets the
// century 1900 (the common validator compares with the reference year plus one).
#include "base/clsValFecha.h"

namespace korva::presentacion {

class clsValFecha : public korva::clsValFecha {
protected:
    int32_t twoDigitYearPivot(int32_t p_intReferencia) const override {
        return p_intReferencia % 2000;
    }
};

}  // namespace korva::presentacion
