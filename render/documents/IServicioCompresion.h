#pragma once
// The compression service that the caller of the document file manager supplies: kind "ZIP",
// service words "COMPRIMIR", "DESCOMPRIMIR" and "DESCOMPRIMIR_CARPETA", paths under the keys
// "FICHERO", "FIC_ZIP" and "CARPETA"; true means done. The service may add lines to the
// errors collection or replace it.
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace render {

class IServicioCompresion {
public:
    virtual ~IServicioCompresion() = default;
    virtual bool booEjecutarServicio(const std::string& p_strTipo, const std::string& p_strServicio,
                                     platform::Collection& p_colParametros,
                                     platform::CollectionPtr& p_colErrores) = 0;
};

}  // namespace render
}  // namespace korva
