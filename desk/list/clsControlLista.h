#pragma once
// One column of the list control: the table and field it shows, its caption, width,
// alignment, maximum length, data type and whether it belongs to the record key; a typed
// reader over a collection of named values; and the helper that appends one field to a
// sort order.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"
#include "platform/core/currency.h"

namespace korva {
inline namespace desk {

class clsControlLista : public platform::Object {
public:
    // The named values that the typed accessors read.
    void colPropiedades(platform::CollectionPtr p_colPropiedades) {
        m_colPropiedades = std::move(p_colPropiedades);
    }
    // The value under the key; a missing key is a run-time error for the caller.
    platform::Variant Propiedad(const platform::Variant& p_varClave) const;
    // The value converted, or "" / 0 when the key is missing or holds Empty or Null.
    std::string strPropiedad(const platform::Variant& p_varClave) const;
    int32_t lngPropiedad(const platform::Variant& p_varClave) const;
    int16_t intPropiedad(const platform::Variant& p_varClave) const;
    platform::Currency curPropiedad(const platform::Variant& p_varClave) const;
    double dblPropiedad(const platform::Variant& p_varClave) const;
    bool booExiste(const platform::Variant& p_varClave,
                   platform::Variant* p_varValor = nullptr) const;
    bool booTieneValor(const platform::Variant& p_varClave,
                       platform::Variant* p_varValor = nullptr) const;

    const std::string& strNombre() const { return m_strNombre; }
    int16_t intIndex() const { return m_intIndex; }
    const std::string& strTabla() const { return m_strTabla; }
    const std::string& strOrigenDato() const { return m_strOrigenDato; }
    int32_t lngAncho() const { return m_lngAncho; }
    bool booFijo() const { return m_booFijo; }
    bool booIndice() const { return m_booIndice; }
    const std::string& strEtiqueta() const { return m_strEtiqueta; }
    bool booCabecera() const { return m_booCabecera; }
    const std::string& strAlineacion() const { return m_strAlineacion; }
    int16_t intMaxLong() const { return m_intMaxLong; }
    const std::string& strTipoDato() const { return m_strTipoDato; }
    bool booEsClave() const { return m_booEsClave; }

    // Data-type tests on strTipoDato (exact codes, letter case included).
    bool booTexto() const;
    bool booNumerico() const;
    bool booNumericoEntero() const;
    bool booNumericoNum() const;
    bool booNumericoLng() const;
    bool booNumericoCur() const;
    bool booNumericoDecimal() const;
    bool booNumericoDoble() const;
    bool booImporte() const;
    bool booPorcentaje() const;
    bool booFecha() const;
    bool booBooleano() const;

    // Appends the entry ("CAMPO" = p_strCampo, "TIPO_ORDEN" = p_strTipoOrden) to p_colOrden.
    bool booEstablecerOrden(const std::string& p_strCampo, platform::Collection& p_colOrden,
                            const std::string& p_strTipoOrden = {});

    // The loaders through which the list control fills a definition.
    void strNombre(const std::string& v) { m_strNombre = v; }
    void intIndex(int16_t v) { m_intIndex = v; }
    void strTabla(const std::string& v) { m_strTabla = v; }
    void strOrigenDato(const std::string& v) { m_strOrigenDato = v; }
    void lngAncho(int32_t v) { m_lngAncho = v; }
    void booFijo(bool v) { m_booFijo = v; }
    void booIndice(bool v) { m_booIndice = v; }
    void strEtiqueta(const std::string& v) { m_strEtiqueta = v; }
    void booCabecera(bool v) { m_booCabecera = v; }
    void strAlineacion(const std::string& v) { m_strAlineacion = v; }
    void intMaxLong(int16_t v) { m_intMaxLong = v < 0 ? int16_t{0} : v; }
    void strTipoDato(const std::string& v) { m_strTipoDato = v; }
    void booEsClave(bool v) { m_booEsClave = v; }

private:
    platform::CollectionPtr m_colPropiedades;
    std::string m_strNombre;
    int16_t m_intIndex = 0;
    std::string m_strTabla;
    std::string m_strOrigenDato;
    int32_t m_lngAncho = 0;
    bool m_booFijo = false;
    bool m_booIndice = false;
    std::string m_strEtiqueta;
    bool m_booCabecera = false;
    std::string m_strAlineacion;
    int16_t m_intMaxLong = 0;
    std::string m_strTipoDato;
    bool m_booEsClave = false;
};

}  // namespace desk
}  // namespace korva
