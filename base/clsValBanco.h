#pragma once
// Checks a Spanish bank account code (CCC) given in its four parts: bank, branch, two
// control digits and account number. The control digits are computed with the weights
// 1, 2, 4, 8, 5, 10, 9, 7, 3, 6 modulo 11 and compared with the ones given.
#include <string>

namespace korva {
inline namespace base {

class clsValBanco {
public:
    clsValBanco();

    // Each part is stored as given, except that a text that reads as a number is written as
    // a whole number with zeros in front up to the part's width (4, 4, 2 and 10).
    void strEntidad(const std::string& v);
    void strSucursal(const std::string& v);
    void strDC(const std::string& v);
    void strCuenta(const std::string& v);
    const std::string& strEntidad() const { return m_strEntidad; }
    const std::string& strSucursal() const { return m_strSucursal; }
    const std::string& strDC() const { return m_strDC; }
    const std::string& strCuenta() const { return m_strCuenta; }

    // False when the bank or the account reads as 0; else whether the control digits given
    // are the computed ones.
    bool booValidar() const;

private:
    bool booCalcularDC(std::string& p_strDC) const;

    std::string m_strEntidad;
    std::string m_strSucursal;
    std::string m_strDC;
    std::string m_strCuenta;
};

}  // namespace base
}  // namespace korva
