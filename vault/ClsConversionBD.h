#pragma once
// Transfer of the user's data from one data database into another whose structure may be
// newer. The converter knows the tables of the data database and which of them carry user
// data, reads a database's version (the largest NUMERO of T_VERSION), and moves the rows
// of the data tables from an origin into a destination of the current version.
//
// Both databases are held exclusively from before their versions are read until the end.
// The destination is only ever replaced as a whole: the rows are moved, in one transaction,
// into a work copy in the destination's folder, which replaces the destination by rename
// once it is complete. Equal versions move the rows as any other (the destination keeps its
// own structure). A version that cannot be read is a failure, never a version of its own.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/collection.h"

namespace korva::platform::db {
class Database;
}

namespace korva {
inline namespace vault {

class ClsConversionBD {
public:
    // A converter of the caller's own, asked first when the versions differ. It may set
    // `p_strNuevoOrigen` to a database that replaces the origin for the rest of the transfer
    // (deleted afterwards) and `p_booFallo` to fail the transfer; true with no new origin
    // means the transfer is done.
    class ConversorPersonalizado {
    public:
        virtual ~ConversorPersonalizado() = default;
        virtual bool booTraspasarDatos(ClsConversionBD& p_objConversor, std::string& p_strBD_Origen,
                                       std::string& p_strBD_Destino, std::string& p_strNuevoOrigen,
                                       bool& p_booFallo) = 0;
    };

    ClsConversionBD();
    ~ClsConversionBD();
    ClsConversionBD(const ClsConversionBD&) = delete;
    ClsConversionBD& operator=(const ClsConversionBD&) = delete;

    std::shared_ptr<ConversorPersonalizado> objConversorPersonalizado;
    // No check of the destination's tables against the registered ones; every
    // booAgregarTabla sets it back to false.
    bool booTransferirTodas = false;

    // Registers a table (name upper-cased and trimmed); false for a name already registered.
    bool booAgregarTabla(const std::string& p_strTabla, bool p_booTraspasarDatos);
    // The database's version; 0 (after a box titled "Nueva Versión") when the file is missing
    // or its version cannot be read.
    int32_t lngVersionBD(const std::string& p_strBD);
    // The same reading, with the boxes, but empty when the version cannot be read: a
    // database that really is at version 0 is told apart from one that cannot be read.
    std::optional<int32_t> optVersionLegible(const std::string& p_strBD);
    // Moves the data tables' rows from the origin into the destination. The destination is
    // untouched on failure, and while either database is open elsewhere.
    bool booTranspasarDatos(const std::string& p_strBD_Origen, const std::string& p_strBD_Destino);

    // Replaces the database file by a copy of `p_strNueva`, under exclusive access to it: the
    // copy is made complete in the same folder and then renamed over it. False (after a box
    // under `p_strTitulo`) when it is in use or cannot be replaced; then it is unchanged.
    static bool booSustituirBaseDatos(const std::string& p_strNueva, const std::string& p_strBD,
                                      const std::string& p_strTitulo);

    // The registered tables, in registration order.
    int32_t lngNumeroTablas() const { return m_colTablas->Count(); }

private:
    // The version of an open database; empty after a box titled "Nueva Versión".
    static std::optional<int32_t> lngVersionDe(platform::db::Database& p_Dtb);
    bool booComprobarTablas(platform::db::Database& p_Dtb);
    // Empties the data tables of the work copy and fills them from the origin, by the
    // origin's column names, in one transaction.
    bool booCopiarRegistrosTablas(platform::db::Database& p_Origen, const std::string& p_strCopia);
    bool booTablaConsignada(const std::string& p_strTabla) const;
    static void BorrarArchivoTemporal(const std::string& p_strFichero);

    platform::CollectionPtr m_colTablas;
};

}  // namespace vault
}  // namespace korva
