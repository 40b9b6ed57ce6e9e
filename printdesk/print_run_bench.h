#pragma once
// The set-up the print program's benchmarks share: an offscreen application and a program
// folder of the benchmark's own, with a copy of the staged reference database (open) and the
// page images; the folder goes when the benchmark ends.
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/db/database.h"
#include "platform/fs/folders.h"
#include "platform/ui/messagebox.h"

namespace korva::bench {

struct CarpetaImpresion {
    std::unique_ptr<QApplication> app;
    std::filesystem::path carpeta, wmf;
    platform::db::DatabasePtr db;

    // `p_strNombre` names the program; the folder is the temporary folder's
    // `p_strPrefijo` followed by the process id.
    CarpetaImpresion(const char* p_strNombre, const std::string& p_strPrefijo) {
        namespace fs = std::filesystem;
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static std::string nombre = p_strNombre;
        static char* argv[] = {nombre.data(), nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        platform::ui::installScriptedSink();
        carpeta = fs::temp_directory_path() / (p_strPrefijo + std::to_string(::getpid()));
        fs::create_directories(carpeta / "MODIMP");
        const fs::path stage = fs::path(platform::fs::programFolder()) / ".." / "stage";
        fs::copy_file(stage / "QM480R08.MDB", carpeta / "QM480R08.MDB",
                      fs::copy_options::overwrite_existing);
        wmf = stage / "MODIMP" / "_WMF";
        fs::copy(wmf, carpeta / "MODIMP" / "_WMF", fs::copy_options::recursive);
        db = platform::db::OpenDatabase((carpeta / "QM480R08.MDB").string(), false, true);
    }
    ~CarpetaImpresion() {
        std::error_code ec;
        std::filesystem::remove_all(carpeta, ec);
    }
};

}  // namespace korva::bench
