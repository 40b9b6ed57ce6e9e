// Writes the seeds of the corpora whose files only the system's own writers can make (the
// compressed streams, the marked files, the backup copies, the exchange data files), from
// the fixtures of the tests: make_seeds <fuzz/corpus folder>. The other seeds are plain
// texts and archives kept as they are.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "integrity/clsB64.h"
#include "integrity/clsKvoMD5.h"
#include "platform/core/date.h"
#include "platform/db/database.h"
#include "platform/dcl/dcl.h"
#include "printdesk/printdesk_testing.h"
#include "testing/support.h"
#include "vault/clsGestorCopiaSeguridad.h"

namespace {

namespace fs = std::filesystem;
using namespace korva;

fs::path g_corpus;

void put(const std::string& target, const std::string& name, const std::string& bytes) {
    fs::create_directories(g_corpus / target);
    std::ofstream out(g_corpus / target / name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string text(size_t n) {
    std::string s;
    while (s.size() < n) s += "DECLARACION 110 PRIMER TRIMESTRE 2009, BILBAO. ";
    return s.substr(0, n);
}

// Saves the files of a folder as a copy, with the dialog answered by the path.
class Salvar : public clsGestorCopiaSeguridad {
public:
    std::string strDestino;

protected:
    bool booElegirFicheroSalvar(std::string& p_strFichero) override {
        p_strFichero = strDestino;
        return true;
    }
    bool booElegirFicheroRestaurar(std::string&) override { return false; }
    bool booMostrarInforme(const std::string&, const std::string&) override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds <fuzz/corpus folder>\n");
        return 2;
    }
    g_corpus = argv[1];
    korva::testing::sink();
    const std::string stage = korva::testing::stageDir();
    korva::testing::TempDir dir;

    // PKWARE streams: both modes and the three dictionary sizes.
    using platform::dcl::Mode;
    put("pkware_stream", "fixture-binary-4096.pk",
        *platform::dcl::implode(text(3000), Mode::Binary, 4096));
    put("pkware_stream", "fixture-ascii-1024.pk",
        *platform::dcl::implode(text(700), Mode::Ascii, 1024));
    put("pkware_stream", "fixture-bytes-2048.pk",
        *platform::dcl::implode(korva::testing::randomBytes(500, 7), Mode::Binary, 2048));
    put("pkware_stream", "fixture-empty.pk", *platform::dcl::implode("", Mode::Binary, 1024));

    // Marked files.
    for (const auto& [name, bytes] :
         {std::pair<std::string, std::string>{"fixture-text.kvo", text(500)},
          {"fixture-empty.kvo", ""},
          {"fixture-bytes.kvo", korva::testing::randomBytes(300, 3)}}) {
        const std::string path = dir.write(name, bytes);
        clsKvoMD5 mark;
        mark.booUtilizarTemporal = false;
        if (!mark.booCodificarFichero(path)) return 1;
        put("file_mark", name, korva::testing::readFile(path));
    }

    // Base64 in the own alphabet, with line breaks.
    {
        clsB64 b64;
        std::string encoded;
        b64.booCodificarCadena(korva::testing::randomBytes(200, 5), encoded, true);
        put("base64", "fixture-own-alphabet.b64", encoded);
    }

    // A backup copy of the data database, and one of a small text file.
    platform::setClock([] { return platform::Date::fromParts(2009, 3, 7, 9, 5, 2); });
    for (const auto& [name, file] :
         {std::pair<std::string, std::string>{"fixture-data-database.KVO", "QM480W08.MDB"},
          {"fixture-text-file.KVO", "DATOS.TXT"}}) {
        korva::testing::TempDir trabajo;
        if (file == "QM480W08.MDB")
            fs::copy_file(fs::path(stage) / file, trabajo.path() / file);
        else
            trabajo.write(file, "contenido de prueba, contenido de prueba\r\n");
        Salvar g;
        g.strClave = "KORVA-110-111/2009";
        g.strModelo = "110";
        g.intEjercicio = 2009;
        g.strCarpetaTrabajo = trabajo.str();
        g.strCarpetaSeleccionArchivos = trabajo.str();
        g.strDestino = dir.str() + "/" + name;
        g.booAgregarFichero("", file);
        std::string fichero;
        bool cancelado = false;
        if (!g.booSalvar(fichero, cancelado)) return 1;
        put("backup_copy", name, korva::testing::readFile(fichero));
    }
    platform::setClock({});

    // Exchange data files of returns, with the layouts of the reference database.
    {
        auto bd = platform::db::OpenDatabase(stage + "/QM480R08.MDB", false, true);
        printdesk::pruebas::Escritor escritor(*bd);
        printdesk::pruebas::Declaracion una;
        printdesk::pruebas::Declaracion mensual;
        mensual.modelo = "111";
        mensual.periodo = "01M";
        mensual.casillas = {{1, "2"},        {12, "3000.00"}, {23, "450.00"}, {34, "2"},
                            {35, "3000.00"}, {36, "450.00"},  {39, "450.00"}};
        const std::string uno = escritor.fichero({una});
        const std::string dos = escritor.fichero({una, mensual});
        put("exchange_data", "fixture-one-return.TXT", uno);
        put("exchange_data", "fixture-two-returns.TXT", dos);
        put("record_file", "fixture-one-return.TXT", uno);
        put("record_file", "fixture-two-returns.TXT", dos);
    }
    std::printf("seeds written to %s\n", g_corpus.string().c_str());
    return 0;
}
