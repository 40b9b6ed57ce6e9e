#pragma once
// The main program's own messages of the previous-year import. Both texts are Spanish
// whatever the chosen language.
namespace korva::KVX_BAS {

// Asks whether to recover the previous year's data although its installation was not
// found; true for Yes.
bool booConfirmarRecuperacionAnterior();
// Tells that the chosen database is not the previous year's program's.
void MostrarBDNoCorresponde();

}  // namespace korva::KVX_BAS
