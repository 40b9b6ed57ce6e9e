#pragma once
// Value conversions of the database and file forms, beside the screen-side ones of FCC.h and
// FCC_PAN.h. Database texts write amounts with "." as the decimal point and no grouping
// (zero as the empty text), dates as "YYYY-MM-DD" and flags as "S" or "N"; the file texts of
// amounts are the same but write zero as "0" where their callers say so. Amounts are rounded
// half away from zero, whole numbers read from texts half to even.
#include <cstdint>
#include <string>

#include "platform/core/currency.h"
#include "platform/core/variant.h"

namespace korva::FCC {

// Database text (last "." as the decimal point) to an amount rounded to the decimals.
// Failure box "(currency) BAS -> MEM", result 0.
platform::Currency curBAS_MEM(const std::string& p_strValor, int16_t p_intDecimales);
// Amount to database text with the decimals (0 to 4), zero as "". Box "MEM->BAS (currency)".
std::string strCurrencyMEM_BAS(platform::Currency p_curValor, int32_t p_lngDecimales);
// The file text of an amount: strCurrencyMEM_BAS. Box "MEM->FIC (currency)".
std::string strCurrencyMEM_FIC(platform::Currency p_curValor, int32_t p_lngDecimales);
// ddmmyyyy (8 characters once trimmed) rearranged as yyyymmdd; any other length gives "".
std::string strFecha_ddmmaaaa_aaaammdd(const std::string& p_strFecha);
// The text without its first "."; a text without one is returned as it is.
std::string strQuitarPuntoDecimal(std::string& p_strValor);

// Database text to memory text: trimmed; a "FEC" kind turns "YYYY-MM-DD" into "DD-MM-YYYY";
// otherwise a text longer than a length of 1 or more is cut and trimmed again.
// Box "(string) BAS -> MEM".
std::string strStringBAS_MEM(const std::string& p_strValor, int32_t p_lngLongitud,
                             const std::string& p_strTipo);
// Database text to whole number: the leading number of strStringBAS_MEM's text (kind "TXT"),
// rounded half to even; "" gives 0. Box "(long) BAS -> MEM", result 0.
int32_t lngBAS_MEM(const std::string& p_strValor, int32_t p_lngLongitud);
// Database text to flag: "S" (trimmed, any case). Box "(boolean) BAS -> MEM".
bool booBAS_MEM(const std::string& p_strValor);

// Memory value to database text by its type: a whole number's digits, an amount with NUM
// decimals, a text trimmed and cut to NUM characters, a flag as "S"/"N"; zero and the empty
// text give "". Any other type shows "Variable de tipo no tratable '<type number>'".
// Box "MEM->BAS".
std::string strMEM_BAS(const platform::Variant& p_varValor, int32_t p_lngNum);
// A date text in any accepted form to "YYYY-MM-DD"; "" when it is no valid date.
std::string strFechaMEM_BAS(const std::string& p_strFecha);
// "YYYY-MM-DD" (exactly 10 characters once trimmed) to "DD-MM-YYYY"; "" otherwise.
std::string strFechaBAS_MEM(const std::string& p_strFecha);

// The run-time's number of a value's type (0 Empty, 1 Null, 2 Integer, 3 Long, 5 Double,
// 6 Currency, 7 Date, 8 String, 9 Object, 11 Boolean), as the "no tratable" messages show it.
int32_t lngNumeroTipo(const platform::Variant& p_varValor);
// Shows "Variable de tipo no tratable '<type number>'" in an information box with the
// application title.
void MostrarTipoNoTratable(const std::string& p_strTipo);

}  // namespace korva::FCC
