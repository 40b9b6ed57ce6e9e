#pragma once
// The print engine's output-mode helpers: the new page of the processor's output mode,
// fitting a text into a width by its alignment, the invalid-copy stamp, and the printing of
// a page kept in memory or of a whole print file on a printer.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace render {

class ClsProcesadorImpresion;

namespace B_Impresion {

// Ends the sheet in the processor's output mode: a new page of the print file or of the
// printer; nothing in mode 0. False when the sheet did not reach the print file.
bool NuevaPaginaSalida(ClsProcesadorImpresion& p_objPi);
// The text padded with blanks or cut to exactly the width (a negative width: the text).
std::string strAlinearDerecha(const std::string& p_strTexto, int16_t p_intLongitud);
std::string strAlinearIzquierda(const std::string& p_strTexto, int16_t p_intLongitud);
std::string strAlinearCentro(const std::string& p_strTexto, int16_t p_intLongitud);
// By the code "D", "C" or "I" (trimmed, any case); "" for any other code.
std::string Alinear(const std::string& p_strAlineacion, const std::string& p_strTexto,
                    int32_t p_lngLongitud);
// The stamp picture three times and the invalid-copy text at the top left, on the printer
// (mode 1); mode 2 draws into a picture box, which this platform's engine does not use.
void ImprimirMarcarEjemplarNoValido(ClsProcesadorImpresion& p_objPi, int32_t p_intModo,
                                    const std::string& p_picImagen);
// Prints a page kept in memory on the printer: background, stamp, values.
void ImprimirPaginaMemorizada(ClsProcesadorImpresion& p_objPi, platform::Collection* p_colDOC,
                              platform::Collection& p_colPagina, bool p_booSeleccionarImpresora,
                              bool p_booEjemplarNoValido, const std::string& p_strImpresora,
                              const std::string& p_strCarpetaWMF);
void ImprimirPaginaMemorizada_Impresora(ClsProcesadorImpresion& p_objPi,
                                        platform::Collection* p_colDOC,
                                        platform::Collection& p_colPagina,
                                        const std::string& p_strImpresora,
                                        bool p_booEjemplarNoValido,
                                        const std::string& p_strCarpetaWMF);
void ImprimirPaginaMemorizada_Fichero(ClsProcesadorImpresion& p_objPi,
                                      platform::Collection* p_colDOC,
                                      platform::Collection& p_colPagina);
// Prints every printable page of the print file on the printer; with p_booEndDoc false the
// printer document stays open for further files.
bool booImprimirDocumentoFichero(ClsProcesadorImpresion& p_objPi, const std::string& p_strFichero,
                                 const std::string& p_strImpresora, bool p_booEndDoc);

}  // namespace B_Impresion
}  // namespace render
}  // namespace korva
