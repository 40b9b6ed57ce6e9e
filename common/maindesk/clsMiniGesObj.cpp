/*
 * Adapts the shared object store to the main program, mainly in how property definitions are read
 * back. Each reader asks leerDefinicion for one field of a definition; that builds the object's
 * definitions with colPropiedades, picks the property and returns the raw value for the reader to
 * convert. Nothing is cached between calls, so a reader sees the definitions as they stand at that
 * moment.
 */
#include "common/maindesk/clsMiniGesObj.h"

#include "platform/ui/operation.h"

namespace korva::maindesk {

using platform::Collection;
using platform::CollectionPtr;
using platform::Operation;
using platform::Variant;

clsMiniGesObj::clsMiniGesObj() : korva::clsMiniGesObj(Construccion::Principal) {}

bool clsMiniGesObj::booAgregarPropiedad(const std::string& p_strObjeto,
                                        const std::string& p_strPropiedad,
                                        const std::string& p_strDescripcion,
                                        const std::string& p_strTipo, bool p_booObligatorio,
                                        const std::string& p_strValorDefecto,
                                        std::string& p_strCampoBD, std::string& p_strSeparadorBD) {
    return agregarPropiedad(p_strObjeto, p_strPropiedad, p_strDescripcion, p_strTipo,
                            p_booObligatorio, p_strValorDefecto, p_strCampoBD, p_strSeparadorBD);
}

bool clsMiniGesObj::booAgregarPropiedad(const std::string& p_strObjeto,
                                        const std::string& p_strPropiedad,
                                        const std::string& p_strDescripcion,
                                        const std::string& p_strTipo, bool p_booObligatorio,
                                        const std::string& p_strValorDefecto) {
    // Empty column and separator ask for the defaults, the property's name and "'"; what comes
    // back in them is dropped, for callers that don't need it.
    std::string campo, separador;
    return booAgregarPropiedad(p_strObjeto, p_strPropiedad, p_strDescripcion, p_strTipo,
                               p_booObligatorio, p_strValorDefecto, campo, separador);
}

// The definitions sit under OBJ_PROPIEDADES in the object's own collection. They go into a new
// collection, so adding or removing entries in the result leaves the store's list as it was.
CollectionPtr clsMiniGesObj::colPropiedades(const std::string& p_strObjeto) {
    Operation op("Obtener colPropiedades");
    auto definiciones = Collection::make();
    op.step([&] {
        auto props =
            colObjetos()->Item(p_strObjeto).toCollection()->Item("OBJ_PROPIEDADES").toCollection();
        // Keying by PR_NOMBRE is what lets leerDefinicion find a property by name as well as by
        // position.
        for (const Variant& v : *props)
            definiciones->Add(v, v.toCollection()->Item("PR_NOMBRE").toString());
    });
    return definiciones;
}

Variant clsMiniGesObj::leerDefinicion(const std::string& p_strObjeto, const Variant& p_varPropiedad,
                                      const char* p_strClave, const char* p_strTitulo) {
    // Runs before the named operation starts, so a failed object lookup falls under the title
    // "Obtener colPropiedades", and p_strTitulo covers just the search for the property and its
    // field.
    CollectionPtr definiciones = colPropiedades(p_strObjeto);
    Operation op(p_strTitulo);
    // Stays empty unless the step assigns it.
    Variant valor;
    op.step([&] { valor = definiciones->Item(p_varPropiedad).toCollection()->Item(p_strClave); });
    return valor;
}

std::string clsMiniGesObj::strPropiedadDescripcion(const std::string& p_strObjeto,
                                                   const Variant& p_varPropiedad) {
    return leerDefinicion(p_strObjeto, p_varPropiedad, "PR_DESCRIPCION", "Descripción de Propiedad")
        .toString();
}
std::string clsMiniGesObj::strPropiedadCampoBD(const std::string& p_strObjeto,
                                               const Variant& p_varPropiedad) {
    return leerDefinicion(p_strObjeto, p_varPropiedad, "PR_CAMPO_BD", "Campo BD de Propiedad")
        .toString();
}
std::string clsMiniGesObj::strPropiedadSeparadorBD(const std::string& p_strObjeto,
                                                   const Variant& p_varPropiedad) {
    return leerDefinicion(p_strObjeto, p_varPropiedad, "PR_SEPARADOR_BD",
                          "Separador BD de Propiedad")
        .toString();
}
bool clsMiniGesObj::booPropiedadObligatorio(const std::string& p_strObjeto,
                                            const Variant& p_varPropiedad) {
    Variant v = leerDefinicion(p_strObjeto, p_varPropiedad, "PR_OBLIGATORIO",
                               "Obligatoriedad de la propiedad");
    // An empty value counts as not mandatory and is tested first, so toBool is not called on it.
    return !v.isEmpty() && v.toBool();
}
std::string clsMiniGesObj::strPropiedadTipo(const std::string& p_strObjeto,
                                            const Variant& p_varPropiedad) {
    return leerDefinicion(p_strObjeto, p_varPropiedad, "PR_TIPO", "Tipo de Propiedad").toString();
}

}  // namespace korva::maindesk
