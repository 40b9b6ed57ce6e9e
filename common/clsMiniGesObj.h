#pragma once
// Small typed object store: object kinds with typed properties ("STR" text, "CUR" amount,
// "LNG" whole number, "BOO" flag), their defaults, database fields and separators and
// possible values; and the typed work on the caller's instances, which are value
// collections holding one value per property under the property's name. Failures show a
// box titled with the member's title and the member answers false or an empty value.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"
#include "platform/core/currency.h"

namespace korva {
inline namespace common {

class clsMiniGesObj {
public:
    clsMiniGesObj();
    virtual ~clsMiniGesObj();
    clsMiniGesObj(const clsMiniGesObj&) = delete;
    clsMiniGesObj& operator=(const clsMiniGesObj&) = delete;

    // The object definitions, each under its object name.
    const platform::CollectionPtr& colObjetos() const { return m_colObjetos; }
    void setColObjetos(platform::CollectionPtr p_colObjetos);

    bool booAgregarObjeto(const std::string& p_strNombre, const std::string& p_strDescripcion,
                          const std::string& p_strTabla = {});
    bool booAgregarPropiedad(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                             const std::string& p_strDescripcion, const std::string& p_strTipo,
                             bool p_booObligatorio, const std::string& p_strValorDefecto,
                             const std::string& p_strCampoBD = {},
                             const std::string& p_strSeparadorBD = "SIN_DEFINIR");

    std::string strTipoString() const { return "STR"; }
    std::string strTipoCurrency() const { return "CUR"; }
    std::string strTipoLong() const { return "LNG"; }
    std::string strTipoBoolean() const { return "BOO"; }

    // Empties the value collection and fills it with the defaults of the kind.
    bool booCrearObjeto(const std::string& p_strObjeto, platform::Collection& p_colValores);

    // Typed writers: the value replaces the property's item, which then stands last.
    void booValor(platform::Collection& p_colValores, const std::string& p_strObjeto,
                  const std::string& p_strPropiedad, bool p_booValor);
    void strValor(platform::Collection& p_colValores, const std::string& p_strObjeto,
                  const std::string& p_strPropiedad, const std::string& p_strValor);
    void curValor(platform::Collection& p_colValores, const std::string& p_strObjeto,
                  const std::string& p_strPropiedad, platform::Currency p_curValor);
    void lngValor(platform::Collection& p_colValores, const std::string& p_strObjeto,
                  const std::string& p_strPropiedad, int32_t p_lngValor);
    // Typed readers.
    bool booValor(platform::Collection& p_colValores, const std::string& p_strObjeto,
                  const std::string& p_strPropiedad);
    std::string strValor(platform::Collection& p_colValores, const std::string& p_strObjeto,
                         const std::string& p_strPropiedad);
    // The bare value as SQL text: a text trimmed with its quotes doubled, a number in
    // digits, a true flag "S" and a false one "".
    std::string strValorSQL(platform::Collection& p_colValores, const std::string& p_strObjeto,
                            const std::string& p_strPropiedad);
    platform::Currency curValor(platform::Collection& p_colValores, const std::string& p_strObjeto,
                                const std::string& p_strPropiedad);
    int32_t lngValor(platform::Collection& p_colValores, const std::string& p_strObjeto,
                     const std::string& p_strPropiedad);

    // Definition readers (names used as passed).
    std::string strObjetoTabla(const std::string& p_strObjeto);
    // A new collection of the property names, in definition order.
    platform::CollectionPtr colPropiedades(const std::string& p_strObjeto);
    std::string strPropiedadDescripcion(const std::string& p_strObjeto,
                                        const std::string& p_strPropiedad);
    std::string strPropiedadValorDefecto(const std::string& p_strObjeto,
                                         const std::string& p_strPropiedad);
    std::string strPropiedadCampoBD(const std::string& p_strObjeto,
                                    const std::string& p_strPropiedad);
    std::string strPropiedadSeparadorBD(const std::string& p_strObjeto,
                                        const std::string& p_strPropiedad);
    // The mandatory flag in its text form ("True" or "False").
    std::string booPropiedadObligatorio(const std::string& p_strObjeto,
                                        const std::string& p_strPropiedad);
    std::string strPropiedadTipo(const std::string& p_strObjeto, const std::string& p_strPropiedad);
    // The property's collection of possible values itself (nullptr after a failure).
    platform::CollectionPtr colValoresPosibles(const std::string& p_strObjeto,
                                               const std::string& p_strPropiedad);
    bool booAgregarValorPosible(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                const std::string& p_strCodigo,
                                const std::string& p_strDescripcion);
    // Empties the error list and adds a record for every mandatory property without data;
    // false when one is missing or the object is not defined.
    bool booValidarDatosObligatorios(const std::string& p_strObjeto,
                                     platform::Collection& p_colValores,
                                     platform::Collection& p_colErrores);
    void AgregarError(const std::string& p_strCampo, const std::string& p_strDescripcionCampo,
                      const std::string& p_strError, platform::Collection& p_colErrores);
    void MostrarError(const std::string& p_strTitulo, const platform::Collection& p_colError);

protected:
    // How a build reads a property's default and chooses its separator.
    enum class Construccion {
        Comun,      // "BOO" defaults "S"/"X"; separators by type unless given
        Principal,  // "BOO" defaults read as flags; an empty separator becomes "'"
    };
    explicit clsMiniGesObj(Construccion p_construccion);
    // Defines a property; p_strCampoBD and p_strSeparadorBD receive the values kept.
    bool agregarPropiedad(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                          const std::string& p_strDescripcion, const std::string& p_strTipo,
                          bool p_booObligatorio, const std::string& p_strValorDefecto,
                          std::string& p_strCampoBD, std::string& p_strSeparadorBD);
    // The definition of a property (RuntimeError when the object or property is missing).
    platform::CollectionPtr definicionPropiedad(const std::string& p_strObjeto,
                                                const std::string& p_strPropiedad) const;

private:
    bool booTipoCorrecto(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                         const std::string& p_strTipo);
    template <class T>
    void escribir(platform::Collection& p_colValores, const std::string& p_strObjeto,
                  const std::string& p_strPropiedad, const char* p_strTipo, const char* p_strTitulo,
                  T p_valor);
    platform::Variant leer(platform::Collection& p_colValores, const std::string& p_strObjeto,
                           const std::string& p_strPropiedad, const char* p_strTipo,
                           const char* p_strTitulo);
    std::string leerDefinicion(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                               const char* p_strClave, const char* p_strTitulo);

    Construccion m_construccion;
    platform::CollectionPtr m_colObjetos;
};

}  // namespace common
}  // namespace korva
