// Fuzz target: a document container file (header records, page backgrounds, print records,
// variables and the keyed mark), loaded as the document file manager loads it. The mark is
// checked first, so the input is marked before it is loaded when it carries none that fits:
// otherwise the fuzzer would hardly ever get past it.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/fuzz_support.h"
#include "integrity/clsKvoMD5.h"
#include "platform/db/database.h"
#include "platform/zip/zip.h"
#include "render/clsFTP.h"
#include "render/documents/IServicioCompresion.h"
#include "render/documents/clsFicIMP.h"
#include "render/documents/clsGesDocKVO.h"

namespace {

// The compression service a caller hands the document manager: ZIP archives of the work
// folder.
class ServicioZip : public korva::IServicioCompresion {
public:
    bool booEjecutarServicio(const std::string& p_strTipo, const std::string& p_strServicio,
                             korva::platform::Collection& p,
                             korva::platform::CollectionPtr&) override {
        namespace zip = korva::platform::zip;
        if (p_strTipo != "ZIP") return false;
        if (p_strServicio == "COMPRIMIR") {
            std::error_code ec;
            std::filesystem::remove(p.Item("FIC_ZIP").toString(), ec);
            return zip::add(p.Item("FIC_ZIP").toString(), p.Item("FICHERO").toString(),
                            "DOCUMENTO");
        }
        if (p_strServicio == "DESCOMPRIMIR_CARPETA")
            return zip::extractAll(p.Item("FIC_ZIP").toString(), p.Item("CARPETA").toString(), {},
                                   nullptr, nullptr, uint64_t(16) << 20);
        return false;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korva;
    fuzz::begin("document_container", true);
    // Kept for the whole run (never destroyed: the exit handlers would outlive Qt's).
    static platform::db::DatabasePtr* db = nullptr;
    static clsGesDocKVO* gestor = nullptr;
    if (!db) {
        db = new platform::db::DatabasePtr(
            platform::db::CreateDatabase(fuzz::scratch() + "/REF.MDB"));
        std::ifstream in(fuzz::source() + "/data/reference/FORMATO_KVO.sql");
        std::stringstream sql;
        sql << in.rdbuf();
        (*db)->Execute(sql.str());
        gestor = new clsGesDocKVO;
        gestor->objInterfaz = std::make_shared<ServicioZip>();
        gestor->objDTB = *db;
        gestor->strBiblioteca = fuzz::scratch() + "/LIB";
        std::filesystem::create_directories(gestor->strBiblioteca);
        gestor->objFTP = std::make_shared<clsFTP>();
        gestor->objFTP->strURL = "127.0.0.1:1";  // nobody listens: no transfer is made
    }
    const std::string bytes(fuzz::bytesOf(data, size));
    const std::string file = fuzz::write("documento.kvo", bytes);
    {
        clsKvoMD5 mark;
        mark.booUtilizarTemporal = false;
        if (!mark.booDecodificarFichero(file)) {
            fuzz::write("documento.kvo", bytes);
            (void)mark.booCodificarFichero(file);
        }
    }
    clsFicIMP c;
    auto log = platform::Collection::make();
    if (!c.booCargarFormato(**db, log, "FORMATO_KVO")) std::abort();
    bool resave = false;
    (void)c.booCargar(file, *gestor, resave, log);
    return 0;
}
