/*
 * Puts text alignment, rounding, INI files, collections, system folders and process windows behind
 * one class without data. The forwarding members are inline and pass their arguments on in the
 * same order, so their results and failures are those of FuncionesBasicas. The window lookups, the
 * range and key tests and the text split are only declared here and have their bodies in
 * General.cpp. Default arguments belong to this interface: they are filled in where General is
 * called, and the forwarded call then passes each value explicitly.
 */
#pragma once
// The general functions as the library offers them to its callers. Every member is static,
// so they can be called as plain functions (General::booStrVacio(…)); an instance may be
// created as well. Most members hand the work to FuncionesBasicas.
#include "base/FuncionesBasicas.h"

namespace korva {
// Being inline, the namespace lets code in korva write General without base::, as the tests do.
inline namespace base {

class General {
public:
    static void Parar(int32_t p_lngMilliseconds) { FuncionesBasicas::Parar(p_lngMilliseconds); }
    static std::string strGetTempPath() { return FuncionesBasicas::strGetTempPath(); }
    // Returns a Variant where the other path functions return a string, so a caller that needs
    // text has to convert it.
    static platform::Variant strGetShortFileName(const std::string& p_strFileName) {
        return FuncionesBasicas::strGetShortFileName(p_strFileName);
    }
    // Blanks alone count as empty: the tests expect true for a text of two spaces.
    static bool booStrVacio(const std::string& p_strString) {
        return FuncionesBasicas::booStrVacio(p_strString);
    }
    // Gives "/a/" for "/a" in the tests.
    static std::string strAddBS(const std::string& p_strPath) {
        return FuncionesBasicas::strAddBS(p_strPath);
    }
    // The width is a 16-bit integer, so a larger value is narrowed at the call, before it gets
    // here.
    static std::string strAlinNumeroDer(const std::string& p_strNumero, int16_t p_intLong,
                                        const std::string& p_strCarRelleno = "0") {
        return FuncionesBasicas::strAlinNumeroDer(p_strNumero, p_intLong, p_strCarRelleno);
    }
    static std::string strAlinNumeroIzq(const std::string& p_strNumero, int16_t p_intLong,
                                        const std::string& p_strCarRelleno = "0") {
        return FuncionesBasicas::strAlinNumeroIzq(p_strNumero, p_intLong, p_strCarRelleno);
    }
    // The fill defaults to a blank for the text versions and to "0" for the number versions, so
    // switching between them changes the result of calls that leave it out.
    static std::string strAlinCadenaIzq(const std::string& p_strCadena, int16_t p_longitud,
                                        const std::string& p_strCarRelleno = " ") {
        return FuncionesBasicas::strAlinCadenaIzq(p_strCadena, p_longitud, p_strCarRelleno);
    }
    static std::string strAlinCadenaCen(const std::string& p_strCadena, int16_t p_longitud,
                                        const std::string& p_strCarRelleno = " ") {
        return FuncionesBasicas::strAlinCadenaCen(p_strCadena, p_longitud, p_strCarRelleno);
    }
    // The fill goes in front and the text ends up at the right: "123" with width 5 and fill "0"
    // becomes "00123".
    static std::string strAlinCadenaDer(const std::string& p_strCadena, int16_t p_longitud,
                                        const std::string& p_strCarRelleno = " ") {
        return FuncionesBasicas::strAlinCadenaDer(p_strCadena, p_longitud, p_strCarRelleno);
    }
    static double dblMax(double p_dblNumero1, double p_dblNumero2) {
        return FuncionesBasicas::dblMax(p_dblNumero1, p_dblNumero2);
    }
    static double dblMin(double p_dblNumero1, double p_dblNumero2) {
        return FuncionesBasicas::dblMin(p_dblNumero1, p_dblNumero2);
    }
    static double dblRound(double p_dblNumero, int16_t p_intDecimales = 0) {
        return FuncionesBasicas::dblRound(p_dblNumero, p_intDecimales);
    }
    static double dblTruncar(double p_dblNumero, int16_t p_intDecimales = 0) {
        return FuncionesBasicas::dblTruncar(p_dblNumero, p_intDecimales);
    }
    // Takes and returns Currency, so an amount is not turned into a double on its way through
    // here.
    static platform::Currency curRound(platform::Currency p_curNumero, int16_t p_intDecimales = 0) {
        return FuncionesBasicas::curRound(p_curNumero, p_intDecimales);
    }
    static bool booExisteFile(const std::string& p_strFile) {
        return FuncionesBasicas::booExisteFile(p_strFile);
    }
    // The result is the number of entries, and their names go into p_strEntradas: a section with
    // A, B and E gives 3. A missing section or file gives 0.
    static int16_t INI_intLeerSeccion(const std::string& p_strFichero,
                                      const std::string& p_strSeccion,
                                      std::vector<std::string>& p_strEntradas) {
        return FuncionesBasicas::INI_intLeerSeccion(p_strFichero, p_strSeccion, p_strEntradas);
    }
    // p_strDefecto is for a missing file or entry; an entry that is present but empty gives "".
    // Section and entry are found without regard to case, and a stored value of 300 characters
    // comes back as its first 254.
    static std::string INI_strLeerString(const std::string& p_strFichero,
                                         const std::string& p_strSeccion,
                                         const std::string& p_strEntrada,
                                         const std::string& p_strDefecto) {
        return FuncionesBasicas::INI_strLeerString(p_strFichero, p_strSeccion, p_strEntrada,
                                                   p_strDefecto);
    }
    // Nonzero means the value was written and 0 that it was not, for instance when the folder of
    // the file does not exist.
    static int16_t INI_intEscribirString(const std::string& p_strFichero,
                                         const std::string& p_strSeccion,
                                         const std::string& p_strEntrada,
                                         const std::string& p_strValor) {
        return FuncionesBasicas::INI_intEscribirString(p_strFichero, p_strSeccion, p_strEntrada,
                                                       p_strValor);
    }
    static int16_t intTrocear(const std::string& p_strLinea, const std::string& p_strSeparador,
                              std::vector<std::string>& p_strDestino) {
        return FuncionesBasicas::intTrocear(p_strLinea, p_strSeparador, p_strDestino);
    }
    static std::string strGetWindowsDirectory() {
        return FuncionesBasicas::strGetWindowsDirectory();
    }
    static std::string strGetSystemDirectory() { return FuncionesBasicas::strGetSystemDirectory(); }
    // Takes the pointer by non-const reference, so the call is able to change the caller's own
    // CollectionPtr. lngClearColeccion takes it const and can reach only the collection behind it.
    static int32_t lngBorrarColeccion(platform::CollectionPtr& p_Col) {
        return FuncionesBasicas::lngBorrarColeccion(p_Col);
    }
    static int32_t lngClearColeccion(const platform::CollectionPtr& p_Col) {
        return FuncionesBasicas::lngClearColeccion(p_Col);
    }
    static std::string strOemToAnsi(const std::string& p_strOEM) {
        return FuncionesBasicas::strOemToAnsi(p_strOEM);
    }
    static std::string strAnsiToOem(const std::string& p_strANSI) {
        return FuncionesBasicas::strAnsiToOem(p_strANSI);
    }
    static std::string strGetComputerName() { return FuncionesBasicas::strGetComputerName(); }
    // Whether the process has a top-level window without a parent.
    static bool booIsAppRunning(int32_t p_hInstanceShell);
    // p_hInstanceShell is compared with the process ids of the listed windows. The result is 0
    // when none matches, when no lister is installed and when the listing fails with an exception.
    static int32_t lngGetWinHandle(int32_t p_hInstanceShell);
    // Unless told otherwise it respects case and passes a count of 1. To give another count, a
    // caller must also spell out p_booCaseSensitive, which comes before it.
    static std::string strSustituirString(const std::string& p_strDonde,
                                          const std::string& p_strOrigen,
                                          const std::string& p_strDestino,
                                          bool p_booCaseSensitive = true, int16_t p_intVeces = 1) {
        return FuncionesBasicas::strSustituirString(p_strDonde, p_strOrigen, p_strDestino,
                                                    p_booCaseSensitive, p_intVeces);
    }
    // True when p_intInicio <= p_intValor <= p_intFinal.
    static bool booBetween(int16_t p_intValor, int16_t p_intInicio, int16_t p_intFinal);
    // True when the key is present (keys without regard to case), and with no collection.
    static bool booExisteClave(const platform::CollectionPtr& p_Col, const std::string& p_strClave);
    // Empties p_Partes and adds the trimmed parts of the text split at a one-character
    // separator: empty parts only when asked, under themselves as keys when asked (then
    // never empty ones). A part that cannot be added is shown ("Agregar Parte") and kept to
    // be joined with what follows; the result is then false.
    static bool booDescomponerCadena(const std::string& p_strCadena, platform::Collection& p_Partes,
                                     const std::string& p_strSeparador,
                                     bool p_booAgregarPartesVacias,
                                     bool p_booUtilizarValorComoClave);

private:
    // Trims one part and adds it to p_Partes, as its own key when asked. The result is also true
    // when an empty part is left out, so false means that the addition itself failed, as with a
    // duplicate key.
    static bool booAgregarParte(const std::string& p_strParte, bool p_booAgregarPartesVacias,
                                bool p_booUtilizarValorComoClave, platform::Collection& p_Partes);
};

}  // namespace base
}  // namespace korva
