#include "vault/ClsConversionBD.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/core/runtime_error.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/sql.h"
#include "platform/fs/files.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {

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

// A new empty file beside the database, for a copy that replaces it by rename.
std::string copiaJunto(const std::string& path) {
    return platform::fs::createTempFile(".kvo-", ".tmp", carpetaDe(path));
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
    if (!platform::fs::fileExists(p_strBD)) {
        ui::MsgBox(
            "No se encuentra la base de datos cuya versión desea consultar.\r\n\r\n"
            "Base de datos: " +
                p_strBD,
            ui::vbInformation, "Nueva Versión");
        return kVersionIlegible;
    }
    int32_t version = kVersionIlegible;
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
    return op.ok() ? version : kVersionIlegible;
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
        platform::fs::FileCopy(p_strNueva, copy);
        platform::fs::moveFile(copy, p_strBD);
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

    int32_t originVersion = lngVersionBD(origin);
    int32_t destinationVersion = lngVersionBD(destination);
    if (originVersion == kVersionIlegible || destinationVersion == kVersionIlegible) return false;
    if (originVersion == destinationVersion)
        return booSustituirBaseDatos(origin, destination, title);

    std::string newOrigin;
    bool done = false;
    Operation op(title);
    if (objConversorPersonalizado) {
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
    }
    if (!done && op.ok() && !booComprobarTablas(destination)) op.failSilently();
    std::string work;
    if (!done && op.ok()) {
        op.step([&] {
            // The destination stays open exclusively until the work copy has replaced it.
            auto guard = db::OpenDatabase(destination, true, false);
            work = copiaJunto(destination);
            platform::fs::FileCopy(destination, work);
            if (!booCopiarRegistrosTablas(origin, work)) {
                op.failSilently();
                return;
            }
            platform::fs::moveFile(work, destination);
            BorrarArchivoTemporal(work + ".ldb");
            work.clear();
            guard->Close();
        });
    }
    if (!work.empty()) {
        BorrarArchivoTemporal(work);
        BorrarArchivoTemporal(work + ".ldb");
    }
    if (!newOrigin.empty()) platform::silently([&] { platform::fs::Kill(newOrigin); });
    return op.ok();
}

bool ClsConversionBD::booComprobarTablas(const std::string& p_strBD_Destino) {
    if (!platform::fs::fileExists(p_strBD_Destino)) {
        ui::MsgBox("No se encuentra el archivo '" + p_strBD_Destino + "'.", ui::vbInformation);
        return false;
    }
    if (booTransferirTodas) return true;
    Operation op("booComprobarTablas");
    int32_t count = 0;
    op.step([&] {
        auto bd = db::OpenDatabase(p_strBD_Destino, false, true);
        for (const auto& table : bd->TableNames()) {
            std::string name = UCase(Trim(table));
            if (name.rfind("MSYS", 0) == 0) continue;
            ++count;
            if (!booTablaConsignada(name)) {
                ui::MsgBox("No se encuentra la tabla '" + name + "'.", ui::vbInformation);
                op.failSilently();
                break;
            }
        }
        bd->Close();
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

bool ClsConversionBD::booCopiarRegistrosTablas(const std::string& p_strBD_Origen,
                                               const std::string& p_strCopia) {
    Operation op("Copia Registro de Tablas");
    std::vector<Tabla> tables = tablasDe(*m_colTablas);
    op.step([&] {
        auto work = db::OpenDatabase(p_strCopia, false, false);
        for (const auto& t : tables)
            if (t.datos) work->Execute("DELETE FROM " + db::sqlName(t.nombre));
        work->Close();
    });
    op.stepIfOk([&] {
        auto origin = db::OpenDatabase(p_strBD_Origen, false, true);
        for (const auto& t : tables) {
            if (!t.datos) continue;
            // The origin's columns, by name, as an INSERT ... SELECT * takes them: a column
            // the destination added keeps its default, one it dropped is refused.
            std::vector<std::string> columns;
            for (const auto& f : origin->TableDefs(t.nombre).Fields) columns.push_back(f.Name);
            origin->CopyRowsInto(p_strCopia, t.nombre, columns);
        }
        origin->Close();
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

}  // namespace korva
