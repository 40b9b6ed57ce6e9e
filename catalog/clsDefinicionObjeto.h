#pragma once
// One object definition of the catalog: the object's property rows as the definition table
// holds them (each row a keyed collection of column texts keyed by column name), keyed by
// property name in ascending ORDEN. Answers attribute questions for one property, creates
// in-memory objects with the defaults and turns their values into screen, file and box texts.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/collection.h"

namespace korva {

class clsDefinicionObjeto : public platform::Object {
public:
    clsDefinicionObjeto();

    std::string strNombre;
    platform::CollectionPtr Propiedades;

    // Fills p_Objeto with one value per property at its default (memory types other than
    // LNG, CUR, BOO and STR are skipped with a box).
    bool booCrearObjeto(platform::Collection& p_Objeto);
    // Adds one definition row under its CAMPO; a repeated or empty name fails.
    bool booCargarPropiedad(const platform::CollectionPtr& p_Propiedad);

    // Attribute getters: each shows a failure (property not defined, value not converting)
    // under its own title and then answers 0, "" or false.
    int32_t lngNumero(const std::string& p_strPropiedad);
    int32_t lngLongitudExterna(const std::string& p_strPropiedad);
    int32_t lngLongitudSalida(const std::string& p_strPropiedad);
    int32_t lngContador(const std::string& p_strPropiedad);
    int32_t lngContadorAlternativo(const std::string& p_strPropiedad);
    std::string strTipoMemoria(const std::string& p_strPropiedad);
    std::string strTipoDato(const std::string& p_strPropiedad);
    std::string strTipoExterno(const std::string& p_strPropiedad);
    std::string strTipoSalida(const std::string& p_strPropiedad);
    std::string strModalidad(const std::string& p_strPropiedad);
    std::string strTag(const std::string& p_strPropiedad);
    // CAMPO of the row at a position, trimmed and upper-cased.
    std::string strPropiedad(int16_t p_intNdx);
    bool booObligatorio(const std::string& p_strPropiedad);
    bool booAdmiteNegativo(const std::string& p_strPropiedad);
    // DES_EUS for the language "E" (trimmed, any case), DES_CAS otherwise.
    std::string strDescripcion(const std::string& p_strPropiedad, const std::string& p_strIdioma);
    platform::Variant varValorDefecto(const std::string& p_strPropiedad);
    // Empties p_Lista and adds the CAMPO text of every row in definition order.
    void ObtenerListaPropiedades(platform::Collection& p_Lista);
    int32_t lngPartida(const std::string& p_strPropiedad);
    bool booSubPartida(const std::string& p_strPropiedad);

    // Screen text of one property; the print collection of the object's positioned properties.
    std::string strValorPAN(const std::string& p_strPropiedad, platform::Collection& p_Valores,
                            const std::string& p_strIdioma);
    bool booObtenerMAC_IMP(platform::Collection& p_ValoresObjeto, platform::Collection& p_MAC_IMP,
                           bool p_booUtilizarContadorAlternativo, const std::string& p_strIdioma);
    // File text of one property; the file collection of the object's positioned properties.
    std::string strValorFIC(const std::string& p_strPropiedad, platform::Collection& p_Valores);
    // Box text of one property (hundredths of amounts, "1" for true, yyyymmdd for dates);
    // without p_booTexto a date gives "".
    std::string strValorTablaPartidas(const std::string& p_strPropiedad,
                                      platform::Collection& p_Valores, bool p_booTexto);
    bool booObtenerMAC_FIC(platform::Collection& p_ValoresObjeto, platform::Collection& p_MAC_FIC,
                           bool p_booUtilizarContadorAlternativo);
    bool booObtenerTablaPartidas(platform::Collection& p_ValoresObjeto,
                                 platform::Collection& p_TablaPartidas, bool p_booTexto);
    // Adds {PARTIDA, VALOR} under "K_" and the box number when the number is at least 1 and
    // the text is not empty; a number already in the table fails.
    bool booAgregarItemTablaPartidas(int32_t p_lngPartida, const std::string& p_strValor,
                                     platform::Collection& p_colTablaPartidas);
    int32_t intDecimales(const std::string& p_strPropiedad);

    // Whether a value carries the tag that a memory type asks for ("CUR" an amount, "BOO" a
    // flag, "STR" a text, "LNG" a 32-bit whole number); any other type asks for nothing.
    static bool booTipoAdmitido(const std::string& p_strTipoMemoria,
                                const platform::Variant& p_valor);
    // The memory types an in-memory object can hold.
    static bool booTipoTratable(const std::string& p_strTipoMemoria);

private:
    // The text of one column of a property's row.
    std::string columna(const std::string& p_strPropiedad, const char* p_columna) const;
    bool booMAC(platform::Collection& p_Valores, platform::Collection& p_MAC, bool p_booAlternativo,
                const std::string& p_strTitulo,
                const std::function<std::string(const std::string&)>& p_valor);
};

}  // namespace korva
