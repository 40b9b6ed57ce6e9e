#pragma once
// The parameters of one print or filing run: their definitions read from a table of the
// reference database, their values read from the run's parameter file (or from the file of
// the parameter dialog when the run has none), the check of the values against their
// definitions, and the answers by name, by sequence number and as whole numbers. The flag
// "KVO" is fixed: it is read from section "Parametros", key "KVO" of the parameter file and
// can never be defined in the table.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva::platform::db {
class Database;
}

namespace korva {
inline namespace printdesk {

class clsGestorParametros {
public:
    // The parameter file read last.
    std::string strFicheroParametros;

    // A text that a caller stores and reads back; the manager does not use it.
    void strFicheroINI(const std::string& p_strValor);
    std::string strFicheroINI() const;

    // Sets the default (VALOR_DEFECTO) of the named definition; it counts from the next
    // booCargar_FicParametros.
    void FicheroDatosDefecto(const std::string& p_strValor, const std::string& p_strNomClave);
    void FicheroLOGDefecto(const std::string& p_strValor, const std::string& p_strNomClave);

    // The value as a whole number; 0 (after a box titled "lngParametro") when it is none.
    int32_t lngParametro(const std::string& p_strNombre) const;
    // Replaces the value of a parameter (it moves to the end of the values).
    void strParametro(const std::string& p_strNombre, const std::string& p_strValor);
    // The value of a parameter; the name "KVO" answers "S" or "N" from BooKvo. A name
    // without a definition shows a box titled "strParametro" and gives "".
    std::string strParametro(const std::string& p_strNombre) const;
    // Whether the parameter file holds "S" under [Parametros] "KVO".
    bool BooKvo() const;
    // The value of the first definition whose SECUENCIA is that number; "" when none is.
    std::string strParametroCont(int16_t p_intContador) const;

    // Loads the definitions of the table in SECUENCIA order; a row named "KVO" is refused.
    bool booCargarConfiguracion(platform::db::Database& p_Dtb, const std::string& p_strTabla);
    // Reads every parameter from the file (defaults where the file has no value). Without a
    // file name the parameter dialog asks for the values and its file is read;
    // `p_booAceptado` tells whether the dialog was accepted. A named file that does not
    // exist is refused (a box titled "Cargar Parámetros") rather than read as all defaults.
    bool booCargar_FicParametros(const std::string& p_strFichero, bool& p_booAceptado,
                                 bool p_booValDef = false);
    // Checks every value against its definition; the first failing one gives its text.
    bool booValidarParametros(std::string& p_strError) const;

    // The definitions (each a row keyed by column name) and the values, in definition order.
    const platform::CollectionPtr& colDefiniciones() const { return m_colDefiniciones; }
    const platform::CollectionPtr& colValores() const { return m_colValores; }

private:
    void sustituirDefecto(const std::string& p_strValor, const std::string& p_strNomClave);

    std::string m_strFicheroINI;
    platform::CollectionPtr m_colDefiniciones = platform::Collection::make();
    platform::CollectionPtr m_colValores = platform::Collection::make();
};

}  // namespace printdesk
}  // namespace korva
