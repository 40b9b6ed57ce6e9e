#pragma once
// What the document file tests share: a compression service over ZIP archives, a layout
// database with the container layouts of data/reference, a print-module library folder and
// a manager wired to them, with the engine's log switched on and kept out of the home folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/KVX_FIC.h"
#include "integrity/clsB64.h"
#include "platform/db/database.h"
#include "platform/zip/zip.h"
#include "render/B_FUN_IMAGEN.h"
#include "render/clsFTP.h"
#include "render/documents/IServicioCompresion.h"
#include "render/documents/clsGesDocKVO.h"
#include "render/ftp_testing.h"
#include "testing/support.h"

namespace korva::documents_testing {

// "COMPRIMIR" packs the file under a fixed entry name; "DESCOMPRIMIR" gives back the one
// entry; "DESCOMPRIMIR_CARPETA" extracts every entry into the folder.
class ZipService : public IServicioCompresion {
public:
    int calls = 0;
    bool booEjecutarServicio(const std::string& p_strTipo, const std::string& p_strServicio,
                             platform::Collection& p, platform::CollectionPtr&) override {
        ++calls;
        if (p_strTipo != "ZIP") return false;
        if (p_strServicio == "COMPRIMIR") {
            std::filesystem::remove(p.Item("FIC_ZIP").toString());
            return platform::zip::add(p.Item("FIC_ZIP").toString(), p.Item("FICHERO").toString(),
                                      "DOCUMENTO");
        }
        korva::testing::TempDir out;
        if (p_strServicio == "DESCOMPRIMIR") {
            std::vector<std::string> names;
            if (!platform::zip::extractAll(p.Item("FIC_ZIP").toString(), out.str(), {}, &names) ||
                names.size() != 1)
                return false;
            std::filesystem::copy_file(out.path() / names[0], p.Item("FICHERO").toString(),
                                       std::filesystem::copy_options::overwrite_existing);
            return true;
        }
        if (p_strServicio == "DESCOMPRIMIR_CARPETA")
            return platform::zip::extractAll(p.Item("FIC_ZIP").toString(),
                                             p.Item("CARPETA").toString());
        return false;
    }
};

inline std::string referenceSql(const std::string& table) {
    std::ifstream in(korva::testing::sourceDir() + "/data/reference/" + table + ".sql");
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Encodes bytes in the system's own Base64 alphabet, with line breaks.
inline std::string ownBase64(const std::string& bytes) {
    clsB64 b64;
    b64.booInicializarModoVestrum();
    std::string out;
    b64.booCodificarCadena(bytes, out, true);
    return out;
}

// The files of the process's temporary folder.
inline std::set<std::string> tempFiles() {
    std::set<std::string> out;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(KVX_FIC::strDirectorioTemporal(), ec))
        out.insert(e.path().filename().string());
    return out;
}

class Documents : public ftp_testing::FtpFixture {
protected:
    Documents() : state("XDG_STATE_HOME", stateDir.str()) {
        B_FUN_IMAGEN::setLoggingSwitch(true);
        db = platform::db::CreateDatabase(work.str() + "/REF.MDB");
        db->Execute(referenceSql("FORMATO_KVO"));
        service = std::make_shared<ZipService>();
        biblioteca = work.str() + "/LIB";
        std::filesystem::create_directories(biblioteca);
        gestor.objInterfaz = service;
        gestor.objDTB = db;
        gestor.strBiblioteca = biblioteca;
        gestor.objFTP = std::make_shared<clsFTP>();
        gestor.objFTP->strURL = server.address();
        gestor.objFTP->strUsuario = ftp_testing::kUser;
        gestor.objFTP->strPassword = ftp_testing::kPassword;
    }
    ~Documents() override { B_FUN_IMAGEN::setLoggingSwitch(false); }

    static bool has(const platform::CollectionPtr& log, const std::string& part) {
        for (const auto& l : ftp_testing::texts(log))
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    korva::testing::TempDir stateDir;
    ftp_testing::ScopedEnv state;
    korva::testing::TempDir work;
    platform::db::DatabasePtr db;
    std::shared_ptr<ZipService> service;
    std::string biblioteca;
    clsGesDocKVO gestor;
};

}  // namespace korva::documents_testing
