#pragma once
// Which declarants of a print or filing run were imported from other programs: the marks
// file that the run's parameter file names ([KVO] "FicheroMarcasImportacion"), one tax id per
// line, read into a set of identifiers compared without regard to case or surrounding blanks.
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace bridge {

class clsGestorMarImpMI {
public:
    // Replaces the marks by those of the file the parameter file names; true with no marks
    // when it names none. A file that cannot be read says so and gives false.
    bool booCargarFicheroMarcas(const std::string& p_strFicheroParametros);
    // Whether the identifier (trimmed, any case) was in the file; never for an empty one.
    bool booMarcado(const std::string& p_strID) const;
    // Adds the identifier, upper-cased and trimmed; an empty or repeated one is ignored.
    void AgregarIdentificador(const std::string& p_strID);

private:
    platform::CollectionPtr m_colMarcas = platform::Collection::make();
};

}  // namespace bridge
}  // namespace korva
