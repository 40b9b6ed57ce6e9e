#pragma once
// Definition codes marked null: a page or annex-page code that holds "NULL:" is left out.
#include <string>

namespace korva::B_FUN_IMAGEN {

// Whether the code, upper-cased and trimmed, holds "NULL:" anywhere; never fails.
bool booCodigoNulo(const std::string& p_strCodigo);

}  // namespace korva::B_FUN_IMAGEN
