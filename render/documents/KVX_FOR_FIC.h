#pragma once
// Fixed-width record formats: a format holds named record kinds, a record kind its named
// fields in line order, some of which identify the kind by a fixed value. With a format a
// record line is built from named values, a line is recognised and cut into its values.
// Besides, a range of bytes of a file is copied into another file or into a text.
//
// Formats, record kinds and fields are keyed collections (entries FTO_NOM, FTO_REGS;
// REG_NOM, REG_CPOS, REG_CPOS_TIPO, REG_LONGITUD; CPO_NOM, CPO_TIP, CPO_LON, CPO_VAL,
// CPO_DEFINE_TIPO, POS_INI, POS_FIN) that the caller owns. Every operation shows its own
// failure in an information box and tells the caller only through its result.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva::KVX_FOR_FIC {

platform::CollectionPtr colNuevoFormato(const std::string& p_strNombre);
platform::CollectionPtr colNuevoRegistro(const std::string& p_strNombre);
// A new field; added to the record kind when one is given (none when that addition fails).
platform::CollectionPtr colNuevoCampo(const std::string& p_strNombre, const std::string& p_strTipo,
                                      int32_t p_lngLongitud, const std::string& p_strValor,
                                      bool p_booDefineTipo,
                                      const platform::CollectionPtr& p_colRegistro);

platform::CollectionPtr colRegistrosFormato(platform::Collection& p_colFormato);
platform::CollectionPtr colCamposRegistro(platform::Collection& p_colRegistro);
platform::CollectionPtr colCamposTipoRegistro(platform::Collection& p_colRegistro);
// The record kind named as given (upper-cased and trimmed), or none.
platform::CollectionPtr colRegistro(platform::Collection& p_colFormato,
                                    const std::string& p_strNombre);

bool booAgregarRegistro(platform::Collection& p_colFormato,
                        const platform::CollectionPtr& p_colRegistro);
bool booAgregarCampo(platform::Collection& p_colRegistro,
                     const platform::CollectionPtr& p_colCampo);

// The record line (no line end) from values keyed by field name (letter case ignored).
std::string strGenerarRegistro(platform::Collection& p_colRegistro,
                               platform::Collection& p_colValores);
// The value as the field holds it: digits right-aligned with zeros for "NUM", else the
// trimmed text left-aligned with blanks; cut to the width when it is above 0.
std::string strValorCampo(platform::Collection& p_colCampo, const std::string& p_strValor);
// True when a record kind fits the line; its name is then written into p_strTipo.
bool booIdentificarRegistro(platform::Collection& p_colFormato, const std::string& p_strLinea,
                            std::string& p_strTipo);
platform::CollectionPtr colValoresRegistro(const std::string& p_strLinea,
                                           platform::Collection& p_colRegistro);
std::string strExtraerCampoRegistro(const std::string& p_strLinea,
                                    platform::Collection& p_colCampo);
// Positions of every field and width of every record kind.
void ObtenerValoresCalculados(platform::Collection& p_colFormato);

// Copies p_lngLongitud bytes from byte p_lngInicio (from 1) of the source, in blocks of 5000
// bytes, into the destination file (a new "KVO" temporary file when empty, its path
// written back) or, without p_booAFichero, into p_strDestino itself, one character per byte.
bool booExtraerCadenadeFichero(const std::string& p_strOrigen, int64_t p_lngInicio,
                               int64_t p_lngLongitud, std::string& p_strDestino,
                               bool p_booAFichero);

// The size of the blocks the byte-range copy moves; tests watch the blocks through this.
inline constexpr int64_t kBloqueCopia = 5000;
void setBlockObserver(void (*observer)(int64_t bytes));

}  // namespace korva::KVX_FOR_FIC
