#pragma once
// The object catalog: the object definitions read once from a definition table ("OBJETOS",
// "MI_OBJETOS"), the box-number index over all of them, and the typed access to in-memory
// objects (keyed collections of one value per property: "LNG" a 32-bit whole number, "CUR"
// an amount, "BOO" a flag, "STR" a text). Every member shows its own failures and answers
// false, 0 or an empty text; none raises.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalog/clsDefinicionObjeto.h"
#include "platform/core/collection.h"

namespace korva::platform::db {
class Database;
}

namespace korva {
inline namespace catalog {

class clsgestorObjetos {
public:
    clsgestorObjetos();

    // The definitions (clsDefinicionObjeto) keyed by object name, in ascending name order.
    platform::CollectionPtr Objetos() const { return m_Objetos; }
    void Objetos(platform::CollectionPtr p_Objetos) { m_Objetos = std::move(p_Objetos); }

    // Fills p_Lista with {PROPIEDAD, DESCRIPCION, VALOR} rows, one per property. Returns empty.
    platform::Variant ListaValores(const std::string& p_strObjeto, platform::Collection& p_Valores,
                                   platform::Collection& p_Lista, const std::string& p_strIdioma);
    // Copies the property's value into p_valor when p_valor carries the property's memory
    // type; otherwise p_valor keeps its value.
    bool RecuperarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                        platform::Variant& p_valor, platform::Collection& p_Objeto);
    // Replaces the value of a property that p_Objeto holds by p_valor when p_valor carries the
    // property's memory type; a refused value leaves the old one in place. The assigned
    // property moves to the end of the object.
    bool AsignarValor(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                      const platform::Variant& p_valor, platform::Collection& p_Objeto);
    // Makes p_Objeto (emptied first) a fresh object with every property at its default.
    bool booCrearObjeto(const std::string& p_strObjeto, platform::Collection& p_Objeto);
    // Whether the value is its type's empty value (0, blank text); a flag is never empty.
    bool booVacio(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                  platform::Collection& p_Objeto);
    // "K_" and the form position in p_strKey when the property has one.
    bool booContador(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                     platform::Collection& p_Objeto, std::string& p_strKey);
    platform::Variant varValorDefecto(const std::string& p_strObjeto,
                                      const std::string& p_strPropiedad);
    // A mandatory property (OBLIGATORIO "S") whose value is empty.
    bool booErrorDatoObligatorio(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                 platform::Collection& p_Objeto);
    bool booAdmiteNegativo(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    int32_t lngContadorAlternativo(const std::string& p_strObjeto,
                                   const std::string& p_strPropiedad);
    std::string strTipoMemoria(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strTipoExterno(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strTipoSalida(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strModalidad(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strTag(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    bool booSubPartida(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    int32_t lngContador(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    int32_t lngPartida(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    int32_t intDecimales(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strTipoDato(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    int32_t lngNumero(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    int32_t lngLongitudExterna(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    int32_t lngLongitudSalida(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    std::string strDescripcion(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                               const std::string& p_strIdioma);
    int16_t VersionMajor() const { return 1; }
    int16_t VersionMinor() const { return 0; }
    int16_t VersionRevision() const { return 0; }
    // The folder of the running program, where the library is loaded from.
    std::string VersionPath() const;

    // Reads every object of the table: one query for the names, one per object. Any failed
    // query or definition makes the load answer false after all objects were read.
    bool booCargarGestorObjetos(platform::db::Database& p_Dtb, const std::string& p_strTabla);
    void ObtenerListaPropiedades(const std::string& p_strObjeto, platform::Collection& p_Lista);
    // Writes p_strRuta/KVO_<object>.TXT with one "name=value" line per property; silent.
    void MostrarValoresObjeto(const std::string& p_strRuta, platform::Collection& p_Valores,
                              const std::string& p_strObjeto);
    bool booObtenerObjetoyPropiedadPorPartida(int32_t p_lngPartida, std::string& p_strObjeto,
                                              std::string& p_strPropiedad);
    bool booExisteNumeroPartida(int32_t p_lngPartida);
    // Adds the screen texts (file texts) of the object's positioned properties under "K_" and
    // the form position; never empties the collection.
    bool booObtenerMAC_IMP(platform::Collection& p_ValoresObjeto,
                           const std::string& p_strNombreObjeto, platform::Collection& p_MAC_IMP,
                           bool p_booUtilizarContadorAlternativo = false,
                           const std::string& p_strIdioma = "C");
    bool booObtenerMAC_FIC(platform::Collection& p_ValoresObjeto,
                           const std::string& p_strNombreObjeto, platform::Collection& p_MAC_FIC,
                           const platform::Variant& p_booUtilizarContadorAlternativo = false);
    bool booCopiarObjeto(const std::string& p_strObjeto, platform::Collection& p_ObjOrigen,
                         platform::Collection& p_objDestino);
    bool booAgregarObjeto_Col(const std::string& p_strObjeto,
                              platform::Collection& p_colObjetosOrigen,
                              platform::Collection& p_colObjetosDestino);
    // Adds one default object of every definition, keyed by object name.
    bool booAgregarObjetos(platform::Collection& p_colDestino);
    int32_t lngNumObjetos();
    std::string strNombreObjeto(int32_t p_lngNum);
    // {CAMPO, VAR_XML} of every property that names an XML variable; nullptr on failure.
    platform::CollectionPtr colObtenerCamposVariableXML(const std::string& p_strObjeto);
    // Stores "($nnnn$VARIABLE$)" in every property that names an XML variable.
    bool booAsignarVariablesXML(const std::string& p_strObjeto, int32_t p_lngDeclaracion,
                                platform::Collection& p_colObjeto);
    bool booObtenerTablaPartidas(platform::Collection& p_ValoresObjeto,
                                 const std::string& p_strNombreObjeto,
                                 platform::Collection& p_TablaPartidas, bool p_booTexto = false);
    bool booAgregarItemTablaPartidas(int16_t p_lngPartida, const std::string& p_strObjeto,
                                     const std::string& p_strPropiedad,
                                     platform::Collection& p_colValoresObjeto,
                                     platform::Collection& p_colPartidas);

private:
    bool booCrearDefinicionObjeto(const std::string& p_strObjeto, platform::Collection& p_Filas);
    bool booAgregarIndice(int32_t p_lngPartida, const std::string& p_strObjeto,
                          const std::string& p_strPropiedad);
    // The definition of an object; a missing one is the collection's failure.
    std::shared_ptr<clsDefinicionObjeto> definicion(const std::string& p_strObjeto) const;

    // The positioned properties of a definition (those with a non-zero counter), each with
    // its collection key "K_" and counter and the format of its texts, in definition order,
    // as the definition's own getters give them. The print and file collections are built
    // for every return of a run, so the list is read once per definition and counter column
    // and kept while the definition holds the same property list with the same number of
    // rows.
    struct Posicionada {
        std::string campo;
        platform::Collection::PreparedKey clave;
        clsDefinicionObjeto::Formato formato;
        // Where the property's value stood in the last object: a new object holds it at the
        // property's row, and objects built alike hold it at the same place.
        int32_t posicion = 0;
    };
    struct Posicionadas {
        std::weak_ptr<clsDefinicionObjeto> definicion;
        const platform::Collection* propiedades = nullptr;
        int32_t filas = 0;
        // False when a row would make a getter fail (and show its box): those definitions
        // are always read row by row, as the definition does it.
        bool leidas = false;
        std::vector<Posicionada> lista;
    };
    // nullptr when the definition is to be read row by row.
    std::vector<Posicionada>* posicionadas(const std::shared_ptr<clsDefinicionObjeto>& p_def,
                                           bool p_booAlternativo);
    std::map<std::pair<const clsDefinicionObjeto*, bool>, Posicionadas> m_Posicionadas;

    platform::CollectionPtr m_Objetos;
    platform::CollectionPtr m_Indice;
};

}  // namespace catalog
}  // namespace korva
