#pragma once
// The header records of the multi-file container: values between braces, joined by
// commas ("{12345},{datos.txt},{Datos del año}").
#include <string>

#include "platform/core/collection.h"

namespace korva::B_FICHEROS_ESPECIALES {

// The header record of the values in order, each trimmed; the empty text for none.
std::string ComponerRegistro(platform::Collection& p_colValores);
// Empties the collection and fills it with the record's values in order, trimmed; a value
// not closed before the end of the record is dropped.
bool DescomponerRegistro(const std::string& p_strRegistro, platform::Collection& p_colValores);

}  // namespace korva::B_FICHEROS_ESPECIALES
