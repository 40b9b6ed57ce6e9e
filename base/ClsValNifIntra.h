#pragma once
// Checks the form of the VAT identification number of a European Union member state: the
// number (without the state prefix) must have one of its state's lengths and, for states
// whose numbers are all digits, only digits. No control digit is computed.
#include <string>
#include <vector>

namespace korva {
inline namespace base {

class ClsValNifIntra {
public:
    // Whether strNifIntraComunitario, trimmed, has the form of strCodPais (trimmed,
    // compared case-sensitively); an unknown state gives false.
    bool booValidarNifIntracomunitario() const;
    // Both texts are stored as given.
    void strCodPais(const std::string& v) { m_strCodPais = v; }
    const std::string& strCodPais() const { return m_strCodPais; }
    void strNifIntraComunitario(const std::string& v) { m_strNifIntraComunitario = v; }
    const std::string& strNifIntraComunitario() const { return m_strNifIntraComunitario; }

private:
    static bool ComprobarFormatoNif(const std::string& p_strNif, bool p_booSoloDigitos,
                                    const std::vector<int>& p_intLongitudes);
    static bool ComprobarNumeroNif(const std::string& p_strNif);

    std::string m_strCodPais = "DK";
    std::string m_strNifIntraComunitario;
};

}  // namespace base
}  // namespace korva
