#pragma once
// One object definition of the catalog: the object's property rows as the definition table
// holds them (each row a keyed collection of column texts keyed by column name), keyed by
// property name in ascending ORDEN. Answers attribute questions for one property, creates
// in-memory objects with the defaults and turns their values into screen, file and box texts.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/collection.h"

namespace korva {
inline namespace catalog {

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

    // How the screen and file texts of a property are formed, as its row gives them: the data
    // kind and, where the kind uses them, the decimals and the length. A caller that forms the
    // same properties for many objects reads it once.
    struct Formato {
        enum class Tipo : uint8_t {
            Importe,     // IMPORTE
            EnteroEdit,  // ENTERO_EDIT
            Fecha,       // FECHA
            Real,        // REAL, PORCENTAJE
            Texto,       // TEXTO, EPIGRAFE, MARCA
            Logico,      // LOGICO
            Codigo,      // CODIGO
            Entero,      // ENTERO
            Otro,        // any other kind: its box is shown
        };
        Tipo tipo = Tipo::Otro;
        int32_t decimales = 0;  // intDecimales, read for Real
        int32_t numero = 0;     // lngNumero, read for Codigo
        // Whether the screen (file) text can be formed from this format: false where a getter
        // that text asks would fail and show its box, or the kind is not known; such a property
        // is formed by strValorPAN (strValorFIC) of its name.
        bool pan = false;
        bool fic = false;
    };
    // The format of a property read with the rules of strTipoDato, intDecimales and lngNumero;
    // shows nothing.
    Formato formato(const std::string& p_strPropiedad) const;

    // Screen text of one property; the print collection of the object's positioned properties.
    std::string strValorPAN(const std::string& p_strPropiedad, platform::Collection& p_Valores,
                            const std::string& p_strIdioma);
    bool booObtenerMAC_IMP(platform::Collection& p_ValoresObjeto, platform::Collection& p_MAC_IMP,
                           bool p_booUtilizarContadorAlternativo, const std::string& p_strIdioma);
    // File text of one property; the file collection of the object's positioned properties.
    std::string strValorFIC(const std::string& p_strPropiedad, platform::Collection& p_Valores);
    // strValorPAN and strValorFIC of a property with its format (pan, fic true), under the same
    // titles. The value is looked for first at p_posicion (objects made from one definition hold
    // their values in the same order); p_posicion is left where it was found.
    std::string strValorPAN(const Formato& p_Formato, const std::string& p_strPropiedad,
                            platform::Collection& p_Valores, const std::string& p_strIdioma,
                            int32_t& p_posicion);
    std::string strValorFIC(const Formato& p_Formato, const std::string& p_strPropiedad,
                            platform::Collection& p_Valores, int32_t& p_posicion);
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
    // What the rows give to the members that go through all of them for every object (a
    // run makes and reads many objects of the same definitions): read once, and again
    // whenever the definition holds another property list or another number of rows (the
    // rows are the definition table's, loaded once). A row is `leida` only when every
    // reading kept here runs through where its getter would show a failure, and when its
    // name, as given and as strPropiedad gives it, finds the row itself; any other row is
    // read by the getters at every call, as before, so that their boxes still come.
    struct Fila {
        bool leida = false;
        std::string campo;      // CAMPO as the row holds it
        std::string propiedad;  // as strPropiedad gives it
        std::string tipoMemoria;
        int32_t partida = 0;
        // The default value when it is always the same (a memory type that needs no
        // conversion through the decimal separator of the moment); none: read by
        // varValorDefecto at every object.
        std::optional<platform::Variant> defecto;
        std::optional<platform::Collection::PreparedKey> clave;  // CAMPO, for the new objects
        // What strValorTablaPartidas reads of a box's row: its data kind and, for the kinds
        // that use them, its decimals (none when the kind cannot be read: read by the getter).
        std::optional<std::string> tipoDato;
        int32_t decimales = 0;
        // What strTipoExterno and booObligatorio answer (none: read by the getter).
        std::optional<std::string> tipoExterno;
        std::optional<bool> obligatorio;
    };
    struct Filas {
        const platform::Collection* propiedades = nullptr;
        int32_t cuenta = -1;
        std::vector<Fila> lista;
        // The rows read, by their name as given and as strPropiedad gives it.
        std::unordered_map<std::string, const Fila*> porNombre;
    };
    const std::vector<Fila>& filas();
    // The row read of a property named exactly so; nullptr for any other name.
    const Fila* fila(const std::string& p_strPropiedad);
    // strValorTablaPartidas with the row's data kind and decimals read as given.
    std::string valorTablaPartidas(const std::string& p_strPropiedad,
                                   const std::function<std::string()>& p_kind,
                                   const std::function<int32_t()>& p_decimales,
                                   platform::Collection& p_Valores, bool p_booTexto);
    Filas m_Filas;

    // The text of one column of a property's row.
    std::string columna(const std::string& p_strPropiedad, const char* p_columna) const;
    // What strTipoDato, intDecimales and lngNumero read, raising where they fail.
    std::string leerTipoDato(const std::string& p_strPropiedad) const;
    int32_t leerDecimales(const std::string& p_strPropiedad) const;
    int32_t leerNumero(const std::string& p_strPropiedad) const;
    bool booMAC(platform::Collection& p_Valores, platform::Collection& p_MAC, bool p_booAlternativo,
                const std::string& p_strTitulo,
                const std::function<std::string(const std::string&)>& p_valor);
};

}  // namespace catalog
}  // namespace korva
