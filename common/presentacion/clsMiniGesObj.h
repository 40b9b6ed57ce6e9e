#pragma once
// The filing manager's build of the small typed object store: "BOO" defaults read as flags,
// an empty database separator becomes "'" whatever the type, and the store has no SQL text,
// no default reader, no possible values and no mandatory check.
#include "common/clsMiniGesObj.h"

namespace korva::presentacion {

class clsMiniGesObj : public korva::clsMiniGesObj {
public:
    clsMiniGesObj() : korva::clsMiniGesObj(Construccion::Principal) {}

private:
    using korva::clsMiniGesObj::AgregarError;
    using korva::clsMiniGesObj::booAgregarValorPosible;
    using korva::clsMiniGesObj::booValidarDatosObligatorios;
    using korva::clsMiniGesObj::colValoresPosibles;
    using korva::clsMiniGesObj::MostrarError;
    using korva::clsMiniGesObj::strPropiedadValorDefecto;
    using korva::clsMiniGesObj::strValorSQL;
};

}  // namespace korva::presentacion
