#pragma once
// The return validator: the rules a declarant and a return must satisfy, checked on the
// caller's object catalogue and lookup lists; every broken rule becomes a finding in the
// error list that the caller passes in. It also checks a whole form in one call and hands
// back its findings as a display tree captioned from a small message table.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace catalog {
class clsgestorObjetos;
}  // namespace catalog
}  // namespace korva

namespace korva {
inline namespace checks {

class clsGestorErrores;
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
    // The error catalogue that gives booValidarModelo110 a new list for each of its checks.
    std::shared_ptr<clsGestorErrores> goGestorErrores;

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

    // The mandatory properties (finding 1), the amount widths (finding 18) and the rules of
    // the rows and totals, all three whatever the others found. True when none found anything.
    bool booValidarDeclaracion(platform::Collection& p_colDatos,
                               clsListaErrores& p_objListaErrores);
    // The eleven rows of three boxes, the activity totals, the tax debt and the surcharge
    // (findings 100 to 106, in that order). True when no rule was broken.
    bool booValidarFilas(const std::string& p_strObjeto, platform::Collection& p_colDatos,
                         clsListaErrores& p_objListaErrores);

    // Checks the declarant and, when it passed, the return of p_colDatos (keyed by object
    // name); p_colErrores becomes a new tree of groups {caption, name, findings} keyed by
    // object name. True when both passed.
    bool booValidarModelo110(platform::Collection& p_colDatos,
                             platform::CollectionPtr& p_colErrores, const std::string& p_strIdioma);
    // Whether a group of the tree holds a finding (a group that cannot be counted does).
    bool booExistenErrores(const platform::CollectionPtr& p_colErrores);
    // The caption table of the tree: captions are read under "K_" and their number.
    void AgregarMsg(const std::string& p_strValor, const std::string& p_strKey);
    void VaciarMsg();

private:
    // Finding 18 on the first amount property, in definition order, whose magnitude exceeds
    // the widest amount its length allows.
    bool booValidarImportes(const std::string& p_strObjeto, platform::Collection& p_colDatos,
                            clsListaErrores& p_objListaErrores);
    // Appends one finding item {COD, OBJ, CMP1, CMP2, TIP} to the collection.
    void voidAñadirError(int32_t p_lngCodigo, const std::string& p_strObjeto,
                         const std::string& p_strTipo, platform::Collection& p_colHallazgos,
                         const std::string& p_strCampo = {},
                         const std::string& p_strCampoAdicional = {});
    // The caption stored under "K_" and the number; "" when there is none.
    std::string strMensaje(int32_t p_lngNumero) const;
    // Runs a check on a new list of goGestorErrores and turns what it registered into finding
    // items; p_booFallo is set when the check reports false.
    platform::CollectionPtr colHallazgos(const std::function<bool(clsListaErrores&)>& p_fnCheck,
                                         bool& p_booFallo);

    // Finding 1 on the first mandatory property, in definition order, that is empty.
    bool booValidarCamposObligatorios(const std::string& p_strObjeto,
                                      platform::Collection& p_colDatos,
                                      clsListaErrores& p_objListaErrores);
    // The property read through the catalogue; empty (0) when it cannot be read.
    std::string strLeer(platform::Collection& p_colDatos, const std::string& p_strPropiedad);
    int32_t lngLeer(platform::Collection& p_colDatos, const std::string& p_strPropiedad);
    platform::CollectionPtr colLista(const std::string& p_strNombre) const;

    platform::CollectionPtr colMensajes = platform::Collection::make();
};

}  // namespace checks
}  // namespace korva
