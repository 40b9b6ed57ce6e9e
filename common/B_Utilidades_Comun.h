#pragma once
// The key helper that every build of the common utilities carries: the main program's
// screens and the attached documents' windows turn Enter into a move to the next field.
#include <cstdint>

namespace korva::B_Utilidades_Comun {

// Sends a Tab key press to the control with the focus and drops the key that caused it (the
// key code is 0 afterwards, also when the key could not be sent).
void EnviarTecla_Tab(int16_t& p_intKeyCode);

}  // namespace korva::B_Utilidades_Comun
