#pragma once
// The main program's build of the small typed object store: the same store with fewer
// members (no SQL text, no default reader, no possible values, no mandatory check or error
// list), a property definition whose "BOO" default is read as a flag and whose empty
// separator becomes "'", handing the column and separator kept back to the caller, and
// definition readers that go through colPropiedades.
#include <cstdint>
#include <string>

#include "common/clsMiniGesObj.h"

namespace korva::maindesk {

class clsMiniGesObj : public korva::clsMiniGesObj {
public:
    clsMiniGesObj();

    // Defines a property; an empty column becomes the property's name and an empty
    // separator "'", and the caller's variables receive them.
    bool booAgregarPropiedad(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                             const std::string& p_strDescripcion, const std::string& p_strTipo,
                             bool p_booObligatorio, const std::string& p_strValorDefecto,
                             std::string& p_strCampoBD, std::string& p_strSeparadorBD);
    bool booAgregarPropiedad(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                             const std::string& p_strDescripcion, const std::string& p_strTipo,
                             bool p_booObligatorio, const std::string& p_strValorDefecto);

    // A new collection holding the object's property definitions, each under its name.
    platform::CollectionPtr colPropiedades(const std::string& p_strObjeto);
    // Definition readers: the property is found, by key or position, among the definitions
    // that colPropiedades gives for the object named exactly as passed.
    std::string strPropiedadDescripcion(const std::string& p_strObjeto,
                                        const platform::Variant& p_varPropiedad);
    std::string strPropiedadCampoBD(const std::string& p_strObjeto,
                                    const platform::Variant& p_varPropiedad);
    std::string strPropiedadSeparadorBD(const std::string& p_strObjeto,
                                        const platform::Variant& p_varPropiedad);
    bool booPropiedadObligatorio(const std::string& p_strObjeto,
                                 const platform::Variant& p_varPropiedad);
    std::string strPropiedadTipo(const std::string& p_strObjeto,
                                 const platform::Variant& p_varPropiedad);

private:
    // Members this build does not have.
    using korva::clsMiniGesObj::AgregarError;
    using korva::clsMiniGesObj::booAgregarValorPosible;
    using korva::clsMiniGesObj::booValidarDatosObligatorios;
    using korva::clsMiniGesObj::colValoresPosibles;
    using korva::clsMiniGesObj::MostrarError;
    using korva::clsMiniGesObj::strPropiedadValorDefecto;
    using korva::clsMiniGesObj::strValorSQL;

    platform::Variant leerDefinicion(const std::string& p_strObjeto,
                                     const platform::Variant& p_varPropiedad,
                                     const char* p_strClave, const char* p_strTitulo);
};

}  // namespace korva::maindesk
