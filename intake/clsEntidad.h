#pragma once
// One importable entity of the import wizard: a kind of record of the data files (its record
// type), its parent entity, its texts in the chosen language and the entities associated
// with it. Loaded from one row of the import database's table IMPORTACION_ENTIDADES.
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace intake {

class clsEntidad : public platform::Object {
public:
    clsEntidad();

    std::string strIdioma = "C";  // "E" reads the Basque columns, anything else the Spanish
    std::string strNombre;
    std::string strDescricion;
    std::string strDescripcionPlural;
    std::string strPadre;
    std::string strListaMensaje;
    std::string strListaCodigo;
    std::string strListaCampo;
    std::string strTipoRegistro;
    std::string strMensajeRechazo;
    platform::CollectionPtr colFrases;
    platform::CollectionPtr colEntidadesAsociadas;
    platform::CollectionPtr colEntidadesDependientes;

    // True unless the first phrase is "-" or missing.
    bool booComprobarExistencia() const;
    // Loads the entity from a row keyed by column name; false (after the box "Cargar
    // Entidad") when a column is missing, the other fields still filled.
    bool booCargar(platform::Collection& p_Dato);
    bool booEsEntidadAsociada(const std::string& p_strEntidad) const;
    // An entity whose parent is itself stands at the top.
    bool booEsRaiz() const { return strPadre == strNombre; }

private:
    static std::string strValorColumna(const platform::Collection& p_Dato,
                                       const std::string& p_strColumna);
};

}  // namespace intake
}  // namespace korva
