// A backup copy of a 50 MB data database made and restored (compressed, verified,
// checked, expanded and its rows moved into the current database), against zipping and
// unzipping the same file with libzip, in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/variant.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/fs/folders.h"
#include "platform/zip/zip.h"
#include "vault/ClsConversionBD.h"
#include "vault/clsGestorCopiaSeguridad.h"

namespace {

namespace fs = std::filesystem;
namespace db = korva::platform::db;

const char* const kBD = "QM480W08.MDB";
const char* const kClave = "KORVA-110-111/2009";

// The staged program folder: beside the benchmarks' folder of the build.
fs::path carpetaPrograma() {
    if (const char* s = std::getenv("KORVA_STAGE_DIR")) return s;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "stage";
}

// The data folder with a data database of about 50 MB of declarants.
struct Datos {
    std::string carpeta, bd, copia;
    Datos() {
        carpeta = korva::platform::fs::tempFolder() + "/copias_bench";
        fs::create_directories(carpeta);
        bd = carpeta + "/" + kBD;
        copia = korva::platform::fs::tempFolder() + "/copias_bench.KVO";
        fs::copy_file(carpetaPrograma() / kBD, bd, fs::copy_options::overwrite_existing);
        auto base = db::OpenDatabase(bd, false, false);
        std::optional<db::Transaction> lote(std::in_place, *base);
        using korva::platform::Variant;
        for (int32_t i = 0; fs::file_size(bd) < (50u << 20) || i % 1000 != 0; ++i) {
            char nif[16];
            std::snprintf(nif, sizeof nif, "%08dZ", i % 100000000);
            const std::string n = std::to_string(i);
            base->Execute(
                "INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, CALLE, PORTAL, CP, MUNICIPIO, "
                "PROVINCIA, PRO_COD, TELEFONO) VALUES (?, ?, 'CL', ?, ?, ?, ?, 'BIZKAIA', 48, ?)",
                {Variant(std::string(nif)), Variant("DECLARANTE DE PRUEBA NUMERO " + n + " S.L."),
                 Variant("CALLE DE LA PRUEBA " + std::to_string(i % 97)),
                 Variant(std::to_string(i % 300)), Variant("48" + std::to_string(100 + i % 900)),
                 Variant("MUNICIPIO " + std::to_string(i % 112)),
                 Variant("944" + std::to_string(100000 + i % 900000))});
            base->Execute(
                "INSERT INTO DECLARANTES (NIF, GRAN_EMPRESA, ACT_CLA, ACT_EPI, ACT_PRAL, ENTIDAD, "
                "SUCURSAL, DC, CUENTA) VALUES (?, 'N', 'A', '0' || ?, ?, '2095', '0001', '00', ?)",
                {Variant(std::string(nif)), Variant(std::to_string(10000 + i % 9000)),
                 Variant("ACTIVIDAD PRINCIPAL " + std::to_string(i % 50)),
                 Variant(std::to_string(1000000000 + i))});
            if (i % 1000 == 999) {
                lote->commit();
                lote.emplace(*base);
            }
        }
        lote->commit();
        base->Close();
    }
    ~Datos() {
        std::error_code ec;
        fs::remove_all(carpeta, ec);
        fs::remove(copia, ec);
    }
};

Datos& datos() {
    static Datos d;
    return d;
}

class GestorSinDialogos : public korva::clsGestorCopiaSeguridad {
protected:
    bool booElegirFicheroSalvar(std::string& p_strFichero) override {
        p_strFichero = datos().copia;
        return true;
    }
    bool booElegirFicheroRestaurar(std::string& p_strFichero) override {
        p_strFichero = datos().copia;
        return true;
    }
};

std::shared_ptr<korva::ClsConversionBD> conversor() {
    auto c = std::make_shared<korva::ClsConversionBD>();
    for (const char* t :
         {"T_VERSION", "T_DESTINOS", "MARCAS_IMPORTACION", "EJERCICIO", "LISTA_PERIODOS"})
        c->booAgregarTabla(t, false);
    for (const char* t : {"PERSONAS", "DECLARANTES", "DECLARACION110"}) c->booAgregarTabla(t, true);
    return c;
}

void BM_CopiaSeguridad_SalvarYRestaurar(benchmark::State& state) {
    Datos& d = datos();
    auto c = conversor();
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ec;
        fs::remove(d.copia, ec);
        fs::remove_all(d.carpeta + "/_bak", ec);
        state.ResumeTiming();
        GestorSinDialogos salvar;
        salvar.strClave = kClave;
        salvar.strCarpetaTrabajo = d.carpeta;
        salvar.booAgregarFichero("", kBD);
        std::string fichero;
        bool cancelado = false;
        if (!salvar.booSalvar(fichero, cancelado)) state.SkipWithError("the copy failed");
        GestorSinDialogos restaurar;
        restaurar.strClave = kClave;
        restaurar.strCarpetaTrabajo = d.carpeta;
        restaurar.objConversorBD = c;
        restaurar.booAgregarFichero("", kBD);
        if (!restaurar.booRestaurar(cancelado, true)) state.SkipWithError("the restore failed");
    }
    state.SetBytesProcessed(state.iterations() * int64_t(fs::file_size(d.bd)));
}

void BM_Libzip_ComprimirYExtraer(benchmark::State& state) {
    Datos& d = datos();
    const std::string zip = d.copia + ".zip", destino = d.carpeta + "/_zip";
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ec;
        fs::remove(zip, ec);
        fs::remove_all(destino, ec);
        state.ResumeTiming();
        if (!korva::platform::zip::create(zip, {d.bd})) state.SkipWithError("zip failed");
        if (!korva::platform::zip::extractAll(zip, destino)) state.SkipWithError("unzip failed");
    }
    std::error_code ec;
    fs::remove(zip, ec);
    fs::remove_all(destino, ec);
    state.SetBytesProcessed(state.iterations() * int64_t(fs::file_size(d.bd)));
}

BENCHMARK(BM_CopiaSeguridad_SalvarYRestaurar)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Libzip_ComprimirYExtraer)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
