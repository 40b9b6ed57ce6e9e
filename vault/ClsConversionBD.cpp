#include "vault/ClsConversionBD.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/runtime/runtime_error.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/sql.h"
#include "platform/db/transaction.h"
#include "platform/fs/data_folder.h"
#include "platform/fs/files.h"
#include "platform/fs/leftovers.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace vault {

namespace db = platform::db;
namespace ui = platform::ui;
using platform::Collection;
using platform::Operation;
using platform::text::Trim;
using platform::text::UCase;

namespace {

std::string carpetaDe(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// A new empty file beside the database, for a copy that replaces it by rename. It holds
// the user's data and is readable by its owner only until it takes the database's place.
std::string copiaJunto(const std::string& path) {
    return platform::fs::createTempFile(".kvo-", ".tmp", carpetaDe(path));
}

// Puts the copy in the database's place, with the database's own permissions (in a data
// folder no more than its sharing allows).
void ocuparLugar(const std::string& copy, const std::string& path) {
    std::error_code ec;
    const auto permisos = std::filesystem::status(path, ec).permissions();
    if (!ec)
        std::filesystem::permissions(
            copy,
            static_cast<std::filesystem::perms>(
                platform::fs::allowedFileModeFor(path, static_cast<unsigned>(permisos) & 07777u)),
            ec);
    platform::fs::moveFile(copy, path);
}

// Each registered table: its name and whether its rows are carried over.
struct Tabla {
    std::string nombre;
    bool datos;
};

std::vector<Tabla> tablasDe(Collection& col) {
    std::vector<Tabla> out;
    for (auto& item : col) {
        auto entry = item.toCollection();
        out.push_back({entry->Item("TABLA").toString(), entry->Item("DATOS").toBool()});
    }
    return out;
}

}  // namespace

ClsConversionBD::ClsConversionBD() : m_colTablas(Collection::make()) {}

ClsConversionBD::~ClsConversionBD() = default;

bool ClsConversionBD::booAgregarTabla(const std::string& p_strTabla, bool p_booTraspasarDatos) {
    std::string name = UCase(Trim(p_strTabla));
    booTransferirTodas = false;
    Operation op("booAgregarTabla");
    op.step([&] {
        auto entry = Collection::make();
        entry->Add(name, "TABLA");
        entry->Add(p_booTraspasarDatos, "DATOS");
        m_colTablas->Add(entry, name);
    });
    if (!op.ok()) ui::MsgBox("Nombre de Tabla repetido '" + name + "'.");
    return op.ok();
}

int32_t ClsConversionBD::lngVersionBD(const std::string& p_strBD) {
    return optVersionLegible(p_strBD).value_or(0);
}

std::optional<int32_t> ClsConversionBD::optVersionLegible(const std::string& p_strBD) {
    if (!platform::fs::fileExists(p_strBD)) {
        ui::MsgBox(
            "No se encuentra la base de datos cuya versión desea consultar.\r\n\r\n"
            "Base de datos: " +
                p_strBD,
            ui::vbInformation, "Nueva Versión");
        return std::nullopt;
    }
    int32_t version = 0;
    Operation op("Nueva Versión");
    op.step([&] {
        // A database left with the journal of an interrupted write opens only for writing,
        // which rolls that write back; read only, it would stay unreadable at every start.
        db::DatabasePtr bd;
        try {
            bd = db::OpenDatabase(p_strBD, false, true);
        } catch (const platform::RuntimeError&) {
            bd = db::OpenDatabase(p_strBD, false, false);
        }
        auto rs = bd->OpenRecordset("SELECT MAX(NUMERO) FROM T_VERSION", db::dbOpenSnapshot,
                                    db::dbForwardOnly | db::dbReadOnly);
        platform::Variant value = rs->Value(0);
        rs->Close();
        bd->Close();
        version = value.toLong();  // an empty T_VERSION gives Null: not a version
    });
    if (!op.ok()) return std::nullopt;
    return version;
}

bool ClsConversionBD::booSustituirBaseDatos(const std::string& p_strNueva,
                                            const std::string& p_strBD,
                                            const std::string& p_strTitulo) {
    std::string copy;
    Operation op(p_strTitulo);
    op.step([&] {
        // Held until the copy is in place: no one else opens the database meanwhile.
        auto guard = db::OpenDatabase(p_strBD, true, false);
        copy = copiaJunto(p_strBD);
        platform::fs::FileCopyPrivate(p_strNueva, copy);
        ocuparLugar(copy, p_strBD);
        copy.clear();
        guard->Close();
    });
    if (!copy.empty()) BorrarArchivoTemporal(copy);
    return op.ok();
}

bool ClsConversionBD::booTranspasarDatos(const std::string& p_strBD_Origen,
                                         const std::string& p_strBD_Destino) {
    const std::string title = "Transpasar Datos";
    std::string origin = Trim(p_strBD_Origen), destination = Trim(p_strBD_Destino);
    bool failed = false;
    if (origin.empty()) {
        ui::MsgBox("Debe establecer el parametro 'strBD_Origen'.", ui::vbInformation);
        failed = true;
    }
    if (destination.empty()) {
        ui::MsgBox("Debe establecer el parametro 'strBD_Destino'.", ui::vbInformation);
        failed = true;
    }
    if (failed) return false;
    for (const auto& path : {origin, destination}) {
        if (!platform::fs::fileExists(path)) {
            lngVersionBD(path);  // says which database is missing
            return false;
        }
    }

    // Both databases are held exclusively before either is read, and until the destination
    // has been replaced: no other program reads or writes them in between.
    Operation op(title);
    db::DatabasePtr destinationGuard, originGuard;
    op.step([&] { destinationGuard = db::OpenDatabase(destination, true, false); });
    op.stepIfOk([&] { originGuard = db::OpenDatabase(origin, true, true); });
    if (!op.ok()) return false;
    // A version that cannot be read is no version: nothing is moved on a guess.
    const std::optional<int32_t> originVersion = lngVersionDe(*originGuard);
    const std::optional<int32_t> destinationVersion = lngVersionDe(*destinationGuard);
    if (!originVersion || !destinationVersion) return false;

    // Equal versions move the rows as any other: the destination keeps its own structure
    // and its own tables' rows, and takes nothing of the origin but the data rows.
    std::string newOrigin;
    bool done = false;
    if (objConversorPersonalizado && originVersion != destinationVersion) {
        op.step([&] {
            std::string from = origin, to = destination;
            if (objConversorPersonalizado->booTraspasarDatos(*this, from, to, newOrigin, failed)) {
                if (newOrigin.empty())
                    done = true;
                else
                    origin = newOrigin;
            } else {
                newOrigin.clear();
            }
        });
        if (failed) op.failSilently();
        if (!done && op.ok() && !newOrigin.empty()) {
            originGuard->Close();
            op.step([&] { originGuard = db::OpenDatabase(origin, true, true); });
        }
    }
    if (!done && op.ok() && !booComprobarTablas(*destinationGuard)) op.failSilently();
    std::string work;
    if (!done && op.ok()) {
        op.step([&] {
            work = copiaJunto(destination);
            platform::fs::FileCopyPrivate(destination, work);
            if (!booCopiarRegistrosTablas(*originGuard, work)) {
                op.failSilently();
                return;
            }
            ocuparLugar(work, destination);
            BorrarArchivoTemporal(work + ".ldb");
            work.clear();
        });
    }
    if (originGuard) originGuard->Close();
    destinationGuard->Close();
    if (!work.empty()) {
        BorrarArchivoTemporal(work);
        BorrarArchivoTemporal(work + ".ldb");
    }
    if (!newOrigin.empty()) platform::silently([&] { platform::fs::Kill(newOrigin); });
    return op.ok();
}

std::optional<int32_t> ClsConversionBD::lngVersionDe(db::Database& p_Dtb) {
    int32_t version = 0;
    Operation op("Nueva Versión");
    op.step([&] {
        auto rs = p_Dtb.OpenRecordset("SELECT MAX(NUMERO) FROM T_VERSION", db::dbOpenSnapshot,
                                      db::dbForwardOnly | db::dbReadOnly);
        platform::Variant value = rs->Value(0);
        rs->Close();
        version = value.toLong();  // an empty T_VERSION gives Null: not a version
    });
    if (!op.ok()) return std::nullopt;
    return version;
}

bool ClsConversionBD::booComprobarTablas(db::Database& p_Dtb) {
    if (booTransferirTodas) return true;
    Operation op("booComprobarTablas");
    int32_t count = 0;
    op.step([&] {
        for (const auto& table : p_Dtb.TableNames()) {
            std::string name = UCase(Trim(table));
            if (name.rfind("MSYS", 0) == 0) continue;
            ++count;
            if (!booTablaConsignada(name)) {
                ui::MsgBox("No se encuentra la tabla '" + name + "'.", ui::vbInformation);
                op.failSilently();
                break;
            }
        }
    });
    if (op.ok() && count != m_colTablas->Count()) {
        ui::MsgBox("El número de tablas de la BD " + std::to_string(count) +
                       " es diferente al de tablas consignadas " +
                       std::to_string(m_colTablas->Count()) + ".",
                   ui::vbInformation);
        op.failSilently();
    }
    return op.ok();
}

bool ClsConversionBD::booCopiarRegistrosTablas(db::Database& p_Origen,
                                               const std::string& p_strCopia) {
    Operation op("Copia Registro de Tablas");
    std::vector<Tabla> tables = tablasDe(*m_colTablas);
    op.step([&] {
        auto work = db::OpenDatabase(p_strCopia, true, false);
        // The origin is read through the work copy's connection, where its views and
        // triggers may not call anything with side effects.
        work->Execute("PRAGMA trusted_schema = OFF");
        work->Execute("ATTACH DATABASE ? AS kv_origen", {platform::Variant(p_Origen.Name())});
        // Every table of the transfer, emptied and filled, in one transaction: all or nothing.
        // The related tables are emptied and filled in turn: their references are checked
        // once, at the commit.
        {
            db::Transaction transaccion(*work);
            work->Execute("PRAGMA defer_foreign_keys = ON");
            for (const auto& t : tables)
                if (t.datos) work->Execute("DELETE FROM main." + db::sqlName(t.nombre));
            for (const auto& t : tables) {
                if (!t.datos) continue;
                // The origin's columns, by name: a column the destination added keeps its
                // default, one it dropped is refused.
                std::string list;
                for (const auto& f : p_Origen.TableDefs(t.nombre).Fields)
                    list += (list.empty() ? "" : ", ") + db::sqlName(f.Name);
                work->Execute("INSERT INTO main." + db::sqlName(t.nombre) + " (" + list +
                              ") SELECT " + list + " FROM kv_origen." + db::sqlName(t.nombre));
            }
            transaccion.commit();
        }
        work->Close();
    });
    return op.ok();
}

bool ClsConversionBD::booTablaConsignada(const std::string& p_strTabla) const {
    return m_colTablas->Exists(UCase(Trim(p_strTabla)));
}

void ClsConversionBD::BorrarArchivoTemporal(const std::string& p_strFichero) {
    std::error_code ec;
    std::filesystem::remove(p_strFichero, ec);
}

}  // namespace vault
}  // namespace korva
