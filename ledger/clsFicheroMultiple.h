#pragma once
// A container of several files in one file: each file stored whole behind a one-line
// header with its size, its name and a description. The directory is rebuilt by walking
// the headers; the file is never held open between operations.
//
// An entry whose name is not a plain file name (a path, "." or "..") or whose size goes
// beyond the end of the container makes the container refuse to open; files are extracted
// only into the folder given (or the container's own), never through a symbolic link.
#include <cstdint>
#include <string>

#include "platform/core/collection.h"

namespace korva {
inline namespace ledger {

class clsFicheroMultiple {
public:
    // The path of the open container; empty when none is open.
    const std::string& strNombre() const { return m_strNombre; }
    // Appends the file (its size, its name without folders and the description) to the
    // open container.
    bool booAgregarFichero(const std::string& p_strFichero, const std::string& p_strDescripcion);
    bool booAbrir(const std::string& p_strFichero);
    // Creates the container file (emptied when it exists) and opens it.
    bool booCrear(const std::string& p_strFichero);
    void Cerrar();
    // Extracts an entry (0: every entry under its own name) into the folder `p_strNuevaRuta`
    // (the container's folder when empty; the folder used is written back), the single
    // entry under `p_strNuevoNombre` when that is given.
    bool booExtraerFichero(int32_t p_lngFichero, std::string& p_strNuevaRuta,
                           const std::string& p_strNuevoNombre);
    // The directory items of an entry (from 1); "" or 0 outside the directory.
    std::string strItemNombre(int32_t p_lngFichero) const;
    int32_t lngItemPosicion(int32_t p_lngFichero) const;
    int32_t lngItemTamaño(int32_t p_lngFichero) const;
    std::string strItemDescripcion(int32_t p_lngFichero) const;
    int32_t lngItemNumero() const { return m_colDirectorio->Count(); }

private:
    bool booCargar();
    platform::Variant item(int32_t entry, const char* key) const;

    std::string m_strNombre;
    platform::CollectionPtr m_colDirectorio = platform::Collection::make();
};

}  // namespace ledger
}  // namespace korva
