#pragma once
// The return validator: the rules a declarant and a return must satisfy, checked on the
// caller's object catalogue and lookup lists; every broken rule becomes a finding in the
// error list that the caller passes in. This build holds its state and the address and
// activity lookups.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"

namespace korva {

class clsgestorObjetos;
class clsListaErrores;

class clsGesVal110 {
public:
    clsGesVal110();
    ~clsGesVal110();

    std::shared_ptr<clsgestorObjetos> goGestorObjetos;
    std::string strOBJ_DECLARANTE;
    std::string strOBJ_DECLARACION;
    std::string strOBJ_TITULO;
    std::string strIdioma;
    platform::CollectionPtr colListas;

    // Shares the caller's catalogue and lists and keeps the three object names.
    bool booInicializar(const std::shared_ptr<clsgestorObjetos>& p_GesObj,
                        const std::string& p_strObjDeclarante,
                        const std::string& p_strObjDeclaracion, const std::string& p_strObjTitulo,
                        const platform::CollectionPtr& p_colListas);
    // Checks one declarant against the rules of the forms; one finding per broken rule goes
    // into the list. True when it passed every rule.
    bool booValidarDeclarante(platform::Collection& p_colDatos, clsListaErrores& p_objListaErrores);
    // True when every character is a decimal digit (and for an empty text).
    bool booSoloNumeros(const std::string& p_strCadena);
    // A postal code of at least five characters whose first two are a province's two-digit
    // code; otherwise finding 19 on "CP" of the declarant.
    bool booValidarCodigoPostal(const std::string& p_strCod,
                                const platform::CollectionPtr& p_colListas,
                                clsListaErrores& p_objListaErrores);
    // Whether the street type (its code, any case) is in the list.
    bool booValidarSiglas(const platform::CollectionPtr& p_colSiglas, const std::string& p_strCod);
    // The item whose description in the language ("C" or "E") is exactly the text: its code
    // in p_lngCod; true when one matched with a code other than 0.
    bool booValidarProvincia(const platform::CollectionPtr& p_colProvincias,
                             const std::string& p_strProv, bool& p_booCorrecta,
                             const std::string& p_strIdioma, int32_t& p_lngCod);
    bool booValidarMunicipio(const platform::CollectionPtr& p_colMunicipio,
                             const std::string& p_strMunicipio, bool& p_booCorrecta,
                             const std::string& p_strIdioma, int32_t& p_lngCod);
    // The first item whose code is exactly the given one (a heading's code as a number).
    bool booValidarEpigrafe(const platform::CollectionPtr& p_colEpigrafes,
                            const std::string& p_strEpigrafe, bool& p_booCorrecta,
                            const std::string& p_strIdioma, int32_t& p_lngCod);
    bool booValidarSeccion(const platform::CollectionPtr& p_colSecciones,
                           const std::string& p_strSeccion, bool& p_booCorrecta,
                           const std::string& p_strIdioma, std::string& p_strCod);

private:
    // Finding 1 on the first mandatory property, in definition order, that is empty.
    bool booValidarCamposObligatorios(const std::string& p_strObjeto,
                                      platform::Collection& p_colDatos,
                                      clsListaErrores& p_objListaErrores);
    // The property read through the catalogue; empty (0) when it cannot be read.
    std::string strLeer(platform::Collection& p_colDatos, const std::string& p_strPropiedad);
    int32_t lngLeer(platform::Collection& p_colDatos, const std::string& p_strPropiedad);
    platform::CollectionPtr colLista(const std::string& p_strNombre) const;
};

}  // namespace korva
