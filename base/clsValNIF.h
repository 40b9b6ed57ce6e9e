#pragma once
// Checks a Spanish tax identification number: the NIF of a natural person (identity card,
// foreigner's number NIE, first letters K, L, M, T) or the CIF of a legal person. The value
// is trimmed, upper-cased, optionally padded with zeros, checked rule by rule (intError) and
// its control character computed and compared; 27 kind flags tell what the first character
// says of the person.
#include <cstdint>
#include <string>

#include "base/clsValidacion.h"

namespace korva {
inline namespace base {

class clsValNIF {
public:
    // The kind flags: True only when the format is correct, the value was recognised as the
    // member's kind of person and its first character is the member's.
    bool booPFNormal() const;                       // a digit
    bool booPFMenorDeEdad() const;                  // K
    bool booPFResidenteEnExtranjero() const;        // L
    bool booPFExtranjeroConNie() const;             // X, Y or Z
    bool booPFExtranjeroConNie_X() const;           // X
    bool booPFExtranjeroConNie_Y() const;           // Y
    bool booPFExtranjeroConNie_Z() const;           // Z
    bool booPFExtranjeroConNieNoResidente() const;  // M
    bool booPFExtranjeroSinNie() const;             // T
    bool booPJSociedadAnonima() const;              // A
    bool booPJSociedadLimitada() const;             // B
    bool booPJSociedadColectiva() const;            // C
    bool booPJSociedadComanditaria() const;         // D
    bool booPJComunidadDeBienes() const;            // E
    bool booPJSociedadCooperativa() const;          // F
    bool booPJAsociacion() const;                   // G
    bool booPJSociedadCivil() const;                // J
    bool booPJComunidadDePropietarios() const;      // H
    bool booPJEntidadNoResidente() const;           // N or W
    bool booPJCorporacionLocal() const;             // P
    bool booPJOrganismoAutonomo() const;            // Q
    bool booPJOrganoDeLaAdministracion() const;     // S
    bool booPJOrganismoEstatalLocal() const;        // P, Q, S or R
    bool booPJUnionTemporalEmpresas() const;        // U
    bool booPJOtrasAsociaciones() const;            // V
    bool booPJEstablecimientoNOResidente() const;   // W
    bool booPJInstitucionReligiosa() const;         // R

    // With no known id, any value that is not empty passes. Changing it analyses the held
    // value again at once, as either kind.
    bool booDesconocido() const { return m_booDesconocido; }
    void booDesconocido(bool v);
    int16_t intError() const { return m_objValidacion.intError(); }
    // The value as held: trimmed, upper case and, with auto-format, padded.
    std::string strValor() const { return m_objValidacion.strValor(); }
    bool booVal_Correcto() const { return m_objValidacion.booValor_Correcto(); }
    // Pads short values with zeros on their next assignment.
    bool booAutoFormato() const { return m_booAutoFormato; }
    void booAutoFormato(bool v) { m_booAutoFormato = v; }
    bool booPJ() const;
    std::string strLetra_Control() const;
    std::string strDigito_Control() const;
    bool booPF() const;
    // Assigns and analyses as either kind (natural person first), as a natural-person id
    // only, or as a legal-person id only.
    void strValor(const std::string& v) { Asignar_Valor(v, kAnyKind); }
    void strValorNIF(const std::string& v) { Asignar_Valor(v, kNaturalPerson); }
    void strValorCIF(const std::string& v) { Asignar_Valor(v, kLegalPerson); }

private:
    static constexpr int kAnyKind = 0;
    static constexpr int kNaturalPerson = 1;
    static constexpr int kLegalPerson = 2;

    static std::string strLetrasValidas(const std::string& p_strTipo);
    static int32_t intPosicionLetra(const std::string& p_strTipo, const std::string& p_strLetra);
    bool booTipoMarcado(const std::string& p_strTipo, const std::string& p_strLetra) const;
    int32_t intMarcarTipo(const std::string& p_strTipo, const std::string& p_strLetra);
    void LimpiarResultado();
    bool Asignar_Valor(const std::string& p_strValor, int p_intTipo = kAnyKind);
    bool Analizar(int p_intTipo = kAnyKind);
    bool Validar(int p_intTipo = kAnyKind);
    bool AnalizarComoNif();
    bool AnalizarComoCif();
    void ControlarError(const std::string& p_strTitulo);
    // Runs one step of the analysis; a failure goes to ControlarError with the step's title.
    template <class F>
    bool guarded(const char* p_strTitulo, F&& f);

    clsValidacion m_objValidacion;
    bool m_booAutoFormato = false;
    bool m_booDesconocido = false;
    bool m_booPJ = false;
    bool m_booPF = false;
    std::string m_strLetra_Control;
    std::string m_strDigito_Control;
    std::string m_strMarcas;  // "X" at the position of the first character in its kind's list
};

}  // namespace base
}  // namespace korva
