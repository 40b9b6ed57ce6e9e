// The print program run as a process on exchange files: the errors file it leaves, its kept
// copies, its exit status and the pages it prints to a PDF file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>

#include "platform/barcode/pdf417_reader_testing.h"
#include "platform/db/database.h"
#include "platform/dcl/dcl.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/fs/process.h"
#include "platform/print/printer.h"
#include "printdesk/FuncionesBasicas.h"
#include "printdesk/printdesk_testing.h"
#include "testing/cups_scheduler.h"
#include "testing/support.h"

namespace korva::printdesk {
namespace {

namespace fs = std::filesystem;
using pruebas::Declaracion;

class Korvimdesk : public pruebas::CarpetaKorvimdesk {
protected:
    // The parameter file of a print run to the PDF file printer.
    std::string parametros(const std::string& p_strDatos, const std::string& p_strExtra = {},
                           int p_intCopiasInteresado = 1, const std::string& p_strIdioma = "C") {
        return dir.writeAnsi(
            "run/KVOPAR.TXT",
            "[Parametros]\r\nFICHERODATOS=" + p_strDatos +
                "\r\nFICHEROERRORES=" + run("KVOERR.TXT") +
                "\r\nCOPIASINTERESADO=" + std::to_string(p_intCopiasInteresado) +
                "\r\nCOPIASADMINISTRACION=1\r\nIMPRESORA=" + platform::print::pdfPrinterName() +
                "\r\nKVO=S\r\nIDIOMA=" + p_strIdioma + "\r\n" + p_strExtra);
    }

    int ejecutar(const std::string& p_strParametros) {
        ::setenv("KORVA_PDF_SALIDA", run("salida.pdf").c_str(), 1);
        ::setenv("KORVA_MENSAJES", run("cajas.txt").c_str(), 1);
        return platform::fs::runAndWait(programa(), {p_strParametros});
    }

    std::vector<std::string> codigosErrores() {
        return pruebas::codigos(pruebas::entradas(korva::testing::readFile(run("KVOERR.TXT"))));
    }
};

// What a program folder holds and when each of its folders last changed: a folder whose
// entries were made or deleted, even for a moment, changes.
std::map<std::string, std::string> estadoCarpeta(const fs::path& p_carpeta) {
    std::map<std::string, std::string> r;
    auto anotar = [&](const fs::path& p) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) return;
        r[p.lexically_relative(p_carpeta).string()] =
            S_ISDIR(st.st_mode)
                ? std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec)
                : std::to_string(st.st_size);
    };
    anotar(p_carpeta);
    for (const auto& e : fs::recursive_directory_iterator(p_carpeta)) anotar(e.path());
    return r;
}

// Run from a program folder nobody may write, with any umask: the print program writes
// nothing there (no kept copy, no lock file beside the reference database, not even for a
// moment), keeps its copies in the user's data folder, the owner's only, and removes there
// what killed runs left half written.
TEST_F(Korvimdesk, RunsFromAProgramFolderNobodyMayWriteAndKeepsItsCopiesPrivate) {
    const std::string datos = dir.write("run/KVODAT.TXT", escritor->fichero({Declaracion{}}));
    const std::string ficheroParametros = parametros(datos);
    bd->Close();
    bd.reset();
    // What runs killed half-way left, and what is no such leftover.
    const char* const kRestos[] = {".KVOPAR.TXT.1A2B3C4D", ".KVOERR.TXT.0F0F0F0F",
                                   ".KVOPDF.TXT.ABCDEF12"};
    const char* const kAjenos[] = {".KVOPAR.TXT.otro", "nota.txt"};
    for (const char* f : kRestos) dir.write("usuario/korva/MODIMP/" + std::string(f), "12345678Z");
    for (const char* f : kAjenos) dir.write("usuario/korva/MODIMP/" + std::string(f), "nota");
    for (const auto& e : fs::recursive_directory_iterator(dir.path() / "usuario"))
        fs::permissions(e.path(), e.is_directory() ? fs::perms::owner_all : fs::perms(0600));
    fs::permissions(dir.path() / "usuario", fs::perms::owner_all);
    const fs::path programa = dir.path() / "MODIMP";
    for (const auto& e : fs::recursive_directory_iterator(programa))
        fs::permissions(e.path(),
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    fs::permissions(programa, fs::perms(0555));
    fs::permissions(dir.path() / "QM480R08.MDB", fs::perms(0444));
    std::map<std::string, std::string> antes = estadoCarpeta(programa);
    for (unsigned mascara : {022u, 0u}) {
        SCOPED_TRACE(mascara);
        struct stat st {};
        ::stat(dir.path().c_str(), &st);
        const auto carpetaAntes = st.st_mtim;
        fs::permissions(dir.path(), fs::perms(0555));
        int estado = -1;
        {
            korva::testing::ScopedUmask umask(mascara);
            estado = ejecutar(ficheroParametros);
        }
        fs::permissions(dir.path(), fs::perms(0755));
        EXPECT_EQ(estado, 0);
        EXPECT_EQ(codigosErrores(), (std::vector<std::string>{"094", "098", "209"}));
        EXPECT_EQ(estadoCarpeta(programa), antes);
        ::stat(dir.path().c_str(), &st);
        EXPECT_EQ(st.st_mtim.tv_sec, carpetaAntes.tv_sec);
        EXPECT_EQ(st.st_mtim.tv_nsec, carpetaAntes.tv_nsec);
        EXPECT_FALSE(fs::exists(dir.path() / "QM480R08.MDB.ldb"));
        for (const char* f : {"KVOPAR.TXT", "KVODAT.TXT", "KVOERR.TXT", "KVOPDF.TXT"})
            EXPECT_TRUE(fs::exists(copia(f))) << f;
        for (const char* f : kRestos) EXPECT_FALSE(fs::exists(copia(f))) << f;
        for (const char* f : kAjenos) EXPECT_TRUE(fs::exists(copia(f))) << f;
        EXPECT_EQ(korva::testing::entriesWithModeBits(dir.path() / "usuario", 077),
                  std::vector<std::string>{});
    }
    fs::permissions(programa, fs::perms::owner_all);
}

TEST_F(Korvimdesk, PrintsTwoReturnsAndKeepsCopiesOfTheExchangeFiles) {
    Declaracion a, b;
    b.nif = "87654321X";
    b.nombre = "ERREMENTARIA ARRIETA SA";
    b.referencia = "PROPIA-0002";
    const std::string datos = dir.write("run/KVODAT.TXT", escritor->fichero({a, b}));
    // The program folder may be read-only.
    fs::permissions(dir.path() / "MODIMP", fs::perms::owner_write | fs::perms::group_write,
                    fs::perm_options::remove);
    EXPECT_EQ(ejecutar(parametros(datos)), 0);
    fs::permissions(dir.path() / "MODIMP", fs::perms::owner_write, fs::perm_options::add);
    const auto entradas = pruebas::entradas(korva::testing::readFile(run("KVOERR.TXT")));
    EXPECT_EQ(pruebas::codigos(entradas), (std::vector<std::string>{"094", "098", "098", "209"}));
    ASSERT_EQ(entradas.size(), 4u);
    EXPECT_EQ(entradas[0].referencia, "----------");
    EXPECT_EQ(entradas[1].referencia, "REF0000001");
    EXPECT_EQ(entradas[1].numero, 1);
    EXPECT_EQ(entradas[2].referencia, "PROPIA-0002");
    EXPECT_EQ(entradas[2].numero, 2);
    // The copies of the last run stay in the user's data folder, the owner's only.
    EXPECT_EQ(fs::status(copia("")).permissions(), fs::perms::owner_all);
    for (const char* f : {"KVOPAR.TXT", "KVODAT.TXT", "KVOERR.TXT"}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(korva::testing::readFile(copia(f)), korva::testing::readFile(run(f)));
        EXPECT_EQ(fs::status(copia(f)).permissions(), fs::perms(0600));
        EXPECT_FALSE(fs::exists(dir.path() / "MODIMP" / f));
    }
}

// With no PDF file set, the PDF printer asks for one; the unattended run cancels the dialog,
// as a user who closes it: nothing is printed and the run ends as not done, which the main
// program takes for no failure and records no print of.
TEST_F(Korvimdesk, ACancelledPdfSaveDialogEndsTheRunAsNotDone) {
    const std::string datos = dir.write("run/KVODAT.TXT", escritor->fichero({Declaracion{}}));
    const std::string ficheroParametros = parametros(datos);
    ::setenv("KORVA_MENSAJES", run("cajas.txt").c_str(), 1);
    ::unsetenv("KORVA_PDF_SALIDA");
    EXPECT_EQ(platform::fs::runAndWait(programa(), {ficheroParametros}), Principal::kNoRealizado);
    EXPECT_EQ(codigosErrores(), (std::vector<std::string>{"094", "098", "210"}));
    EXPECT_EQ(korva::testing::readFile(run("cajas.txt")), "");
}

// A process killed while its private temporary folder stands leaves it; the next print
// program that starts removes it, and its own folder goes when it ends.
TEST_F(Korvimdesk, TheNextRunRemovesTheFoldersOfKilledRuns) {
    const std::string tmp = dir.str() + "/tmp";
    fs::create_directories(tmp);
    auto carpetas = [&] {
        int n = 0;
        for (const auto& e : fs::directory_iterator(tmp))
            if (e.path().filename().string().rfind("korva-", 0) == 0) ++n;
        return n;
    };
    int tubo[2];
    ASSERT_EQ(pipe(tubo), 0);
    pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        ::setenv("TMPDIR", tmp.c_str(), 1);
        platform::fs::writeBytes(platform::fs::tempFolder() + "/KVI0001.TMP", "12345678Z");
        if (write(tubo[1], "x", 1) != 1) _exit(1);
        for (;;) pause();
    }
    close(tubo[1]);
    char c = 0;
    ASSERT_EQ(read(tubo[0], &c, 1), 1);
    close(tubo[0]);
    kill(hijo, SIGKILL);
    waitpid(hijo, nullptr, 0);
    ASSERT_EQ(carpetas(), 1);
    const std::string datos = dir.write("run/KVODAT.TXT", escritor->fichero({Declaracion{}}));
    korva::testing::ScopedEnv propio("TMPDIR", tmp);
    EXPECT_EQ(ejecutar(parametros(datos)), 0);
    EXPECT_EQ(carpetas(), 0);
}

// A run killed while it writes its PDF file leaves the earlier file of that name whole, with
// no part of its own under that name; what it was writing, beside the file under a hidden
// name, goes at the next start.
TEST_F(Korvimdesk, ARunKilledWhileItWritesItsPdfLeavesTheEarlierFileWhole) {
    // Returns enough for the first piece of pages (500 sheets) to reach the file long before
    // the run ends.
    const std::string datos =
        dir.write("run/KVODAT.TXT", escritor->fichero(std::vector<Declaracion>(300)));
    const std::string parametrosRun = parametros(datos);
    const std::string anterior = "%PDF-1.4\n% la impresion de ayer\n%%EOF\n";
    const std::string pdf = dir.write("run/salida.pdf", anterior);
    ::setenv("KORVA_PDF_SALIDA", pdf.c_str(), 1);
    ::setenv("KORVA_MENSAJES", run("cajas.txt").c_str(), 1);
    // What stands beside the earlier file under a hidden name of its.
    auto ocultos = [&] {
        std::vector<std::string> nombres;
        for (const auto& e : fs::directory_iterator(dir.path() / "run"))
            if (e.path().filename().string().rfind(".salida.pdf.", 0) == 0)
                nombres.push_back(e.path().filename().string());
        return nombres;
    };
    // The file being written: what stands beside the earlier file, or the earlier file itself
    // once it changed.
    auto escrito = [&]() -> std::uintmax_t {
        std::uintmax_t mayor = 0;
        std::vector<std::string> escritos = ocultos();
        if (korva::testing::readFile(pdf) != anterior) escritos.push_back("salida.pdf");
        for (const std::string& nombre : escritos) {
            std::error_code ec;
            const std::uintmax_t n = fs::file_size(run(nombre), ec);
            if (!ec) mayor = std::max(mayor, n);
        }
        return mayor;
    };
    platform::fs::Process impresion;
    ASSERT_TRUE(impresion.start(programa(), {parametrosRun})) << impresion.error();
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (escrito() < 200 * 1024 && impresion.running() &&
           std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(impresion.running()) << "the run ended before it was half-way";
    ::kill(impresion.pid(), SIGKILL);
    impresion.wait();
    EXPECT_EQ(korva::testing::readFile(pdf), anterior);
    EXPECT_EQ(ocultos().size(), 1u);
    // The next start of the print program (a run of no returns) removes it.
    EXPECT_EQ(ejecutar(parametros(dir.write("run/VACIO.TXT", std::string()))), 0);
    EXPECT_EQ(ocultos(), std::vector<std::string>{});
    EXPECT_EQ(korva::testing::readFile(pdf), anterior);
}

// The one box of a run whose PDF file cannot be begun names the file in the run's language.
TEST_F(Korvimdesk, TheBoxOfAPdfFileThatCannotBeBegunSpeaksTheRunsLanguage) {
    const std::string datos = dir.write("run/KVODAT.TXT", escritor->fichero({Declaracion{}}));
    const std::string pdf = run("no existe/salida.pdf");
    struct Caso {
        const char* idioma;
        std::string caja;
    };
    const Caso casos[] = {
        {"C", "Impresora_ImprimirPreimpreso\tNo se puede escribir el archivo '" + pdf + "'.\n"},
        {"E", "Impresora_ImprimirPreimpreso\tEzin da '" + pdf + "' fitxategia idatzi.\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        const std::string ficheroParametros = parametros(datos, {}, 1, c.idioma);
        fs::remove(run("cajas.txt"));
        ::setenv("KORVA_MENSAJES", run("cajas.txt").c_str(), 1);
        ::setenv("KORVA_PDF_SALIDA", pdf.c_str(), 1);
        EXPECT_EQ(platform::fs::runAndWait(programa(), {ficheroParametros}), Principal::kFallido);
        EXPECT_EQ(korva::testing::readFile(run("cajas.txt")), c.caja);
    }
}

// A run to a printer's queue hands it every set of every return as a job of its own; one whose
// jobs cannot be begun, the PDF module missing from the installation, fails as one as a run
// to the PDF file printer does: one box naming the module, "210", exit status 2, and no job.
TEST_F(Korvimdesk, ARunToAPrinterQueueHandsItAJobASetOrFailsAsOne) {
    korva::testing::PrivateCupsScheduler cups("KorvaCola");
    if (!cups.error.empty()) GTEST_SKIP() << cups.error;
    Declaracion a, b;
    b.nif = "87654321X";
    b.referencia = "PROPIA-0002";
    const std::string datos = dir.write("run/KVODAT.TXT", escritor->fichero({a, b}));
    const std::string ficheroParametros =
        dir.writeAnsi("run/KVOPAR.TXT", "[Parametros]\r\nFICHERODATOS=" + datos +
                                            "\r\nFICHEROERRORES=" + run("KVOERR.TXT") +
                                            "\r\nCOPIASINTERESADO=1\r\nCOPIASADMINISTRACION=1"
                                            "\r\nIMPRESORA=KorvaCola\r\nKVO=S\r\nIDIOMA=C\r\n");
    struct Caso {
        const char* caso;
        bool modulo;
        int estado, trabajos;
        std::vector<std::string> codigos;
        const char* caja;  // what the print program's one box names; none when empty
    };
    const Caso casos[] = {
        {"the installation whole", true, 0, 4, {"094", "098", "098", "209"}, ""},
        {"the PDF module missing", false, 2, 0, {"094", "098", "098", "210"}, "korva_pdf.so"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        if (!c.modulo) fs::rename(dir.path() / "korva_pdf.so", dir.path() / "korva_pdf.so.aparte");
        fs::remove(run("cajas.txt"));
        ::setenv("KORVA_MENSAJES", run("cajas.txt").c_str(), 1);
        const int antes = cups.jobs();
        EXPECT_EQ(platform::fs::runAndWait(programa(), {ficheroParametros}), c.estado);
        EXPECT_EQ(cups.jobs() - antes, c.trabajos);
        EXPECT_EQ(codigosErrores(), c.codigos);
        const std::string cajas =
            fs::exists(run("cajas.txt")) ? korva::testing::readFile(run("cajas.txt")) : "";
        EXPECT_EQ(std::count(cajas.begin(), cajas.end(), '\n'), *c.caja ? 1 : 0) << cajas;
        EXPECT_NE(cajas.find(c.caja), std::string::npos) << cajas;
        if (!c.modulo) fs::rename(dir.path() / "korva_pdf.so.aparte", dir.path() / "korva_pdf.so");
    }
}

// A queue that takes only so many jobs (its limit reached, the printer stopped) stops a run of
// three returns, each a job for the administration's set and one for the interested copy,
// part-way: one box in the run's language says how many returns reached the queue (those whose
// jobs all did) and that the rest did not; the errors file says it too, with the last return
// that reached the queue as its number, before the closing "210"; the exit status is 4; and
// no job of the run goes to the queue after the one it refused.
TEST_F(Korvimdesk, ARunThatItsPrinterQueueStopsPartWaySaysHowManyReturnsReachedIt) {
    Declaracion a, b, c;
    b.nif = "87654321X";
    c.nif = "11111111H";
    const std::string datos = dir.write("run/KVODAT.TXT", escritor->fichero({a, b, c}));
    struct Caso {
        const char* idioma;
        int limite;    // the jobs the queue holds at most
        int llegadas;  // the returns that reach it
        const char* caja;
    };
    const Caso casos[] = {
        {"C", 4, 2,
         "La impresión se ha detenido antes de terminar: la cola de la impresora 'KorvaLlena' no "
         "ha admitido todos los trabajos. Declaraciones que han llegado a ella: 2 de 3. Las "
         "demás no se han impreso por completo."},
        // The second return's administration set reaches the queue, its interested copy not.
        {"E", 3, 1,
         "Inprimatzea amaitu aurretik gelditu da: 'KorvaLlena' inprimagailuaren ilarak ez ditu "
         "lan guztiak onartu. Bertara iritsi diren aitorpenak: 1, 3 guztietatik. Gainerakoak ez "
         "dira osorik inprimatu."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        korva::testing::PrivateCupsScheduler::Options opciones;
        opciones.maxJobs = c.limite;
        opciones.stopped = true;
        korva::testing::PrivateCupsScheduler cups("KorvaLlena", opciones);
        if (!cups.error.empty()) GTEST_SKIP() << cups.error;
        const std::string ficheroParametros =
            dir.writeAnsi("run/KVOPAR.TXT", "[Parametros]\r\nFICHERODATOS=" + datos +
                                                "\r\nFICHEROERRORES=" + run("KVOERR.TXT") +
                                                "\r\nCOPIASINTERESADO=1\r\nCOPIASADMINISTRACION=1"
                                                "\r\nIMPRESORA=KorvaLlena\r\nKVO=S\r\nIDIOMA=" +
                                                c.idioma + "\r\n");
        fs::remove(run("cajas.txt"));
        ::setenv("KORVA_MENSAJES", run("cajas.txt").c_str(), 1);
        EXPECT_EQ(platform::fs::runAndWait(programa(), {ficheroParametros}), Principal::kParcial);
        EXPECT_EQ(cups.jobs(), c.limite);
        EXPECT_EQ(cups.requests("Create-Job"), c.limite + 1);
        EXPECT_EQ(korva::testing::readFile(run("cajas.txt")),
                  std::string("Korvimdesk\t") + c.caja + "\n");
        const auto hallazgos = pruebas::entradas(korva::testing::readFile(run("KVOERR.TXT")));
        EXPECT_EQ(pruebas::codigos(hallazgos),
                  (std::vector<std::string>{"094", "098", "098", "098", Principal::kDetenidaEnCola,
                                            "210"}));
        ASSERT_EQ(hallazgos.size(), 6u);
        EXPECT_EQ(hallazgos[4].numero, c.llegadas);
        EXPECT_EQ(hallazgos[4].tipo, "MEN");
    }
}

TEST_F(Korvimdesk, OneDocumentHoldsTheAdministrationSetAndTheInterestedCopies) {
    const std::string datos = dir.write("run/KVODAT.TXT", escritor->fichero({Declaracion{}}));
    EXPECT_EQ(ejecutar(parametros(datos, "SOLO_UN_DOC=X\r\n", 2)), 0);
    EXPECT_EQ(codigosErrores(), (std::vector<std::string>{"094", "098", "209"}));
    const std::string pdf = run("salida.pdf");
    // The administration's page and one page for each interested copy.
    EXPECT_NE(korva::testing::commandOutput("pdfinfo '" + pdf + "'").find("Pages:           3"),
              std::string::npos);
    const std::string texto = korva::testing::commandOutput("pdftotext -layout '" + pdf + "' -");
    for (const char* valor : {"12345678Z", "TALLERES ERREKA SL", "12.000,00", "1.800,00"}) {
        SCOPED_TRACE(valor);
        EXPECT_NE(texto.find(valor), std::string::npos);
    }
}

TEST_F(Korvimdesk, ARunOfSeveralReturnsGivesOnePdfWithEveryReturnsPagesInOrder) {
    Declaracion a, b, c;
    b.nif = "87654321X";
    b.nombre = "ERREMENTARIA ARRIETA SA";
    b.referencia = "PROPIA-0002";
    c.nif = "11111111H";
    c.nombre = "TALLERES ARRIETA SL";
    c.referencia = "PROPIA-0003";
    const std::string datos = dir.write("run/KVODAT.TXT", escritor->fichero({a, b, c}));
    // Every set and copy is a printer document of its own.
    EXPECT_EQ(ejecutar(parametros(datos, {}, 2)), 0);
    EXPECT_EQ(codigosErrores(), (std::vector<std::string>{"094", "098", "098", "098", "209"}));
    const std::string pdf = run("salida.pdf");
    // For each return the administration's page and a page for each interested copy.
    EXPECT_NE(korva::testing::commandOutput("pdfinfo '" + pdf + "'").find("Pages:           9"),
              std::string::npos)
        << korva::testing::commandOutput("pdfinfo '" + pdf + "'");
    const Declaracion* orden[] = {&a, &b, &c};
    for (int pagina = 1; pagina <= 9; ++pagina) {
        SCOPED_TRACE(pagina);
        const std::string texto =
            korva::testing::commandOutput("pdftotext -layout -f " + std::to_string(pagina) +
                                          " -l " + std::to_string(pagina) + " '" + pdf + "' -");
        const Declaracion& d = *orden[(pagina - 1) / 3];
        EXPECT_NE(texto.find(d.nif), std::string::npos) << texto;
        EXPECT_NE(texto.find(d.nombre), std::string::npos);
        // Only the administration's page carries the barcode, the page's one picture.
        const bool administracion = (pagina - 1) % 3 == 0;
        const std::string imagenes = korva::testing::commandOutput(
            "pdfimages -list -f " + std::to_string(pagina) + " -l " + std::to_string(pagina) +
            " '" + pdf + "' | grep -c ' image '");
        EXPECT_EQ(imagenes, administracion ? "1\n" : "0\n");
    }
}

TEST_F(Korvimdesk, ThePrintedBarcodeLiesWhollyOnThePageAndReadsBack) {
    const std::string datos = dir.write("run/KVODAT.TXT", escritor->fichero({Declaracion{}}));
    EXPECT_EQ(ejecutar(parametros(datos)), 0);
    // The administration's page as a scanner sees it: 200 dots per inch, grey.
    const std::string imagen = run("pagina");
    korva::testing::commandOutput("pdftoppm -r 200 -gray -png -singlefile -f 1 -l 1 '" +
                                  run("salida.pdf") + "' '" + imagen + "'");
    QImage pagina(QString::fromStdString(imagen + ".png"));
    ASSERT_FALSE(pagina.isNull());
    pagina = pagina.convertToFormat(QImage::Format_Grayscale8);
    // A4 at 200 dots per inch.
    EXPECT_NEAR(pagina.width(), 1654, 2);
    EXPECT_NEAR(pagina.height(), 2339, 2);
    std::vector<uint8_t> luz(size_t(pagina.width()) * pagina.height());
    for (int y = 0; y < pagina.height(); ++y)
        std::copy_n(pagina.constScanLine(y), pagina.width(),
                    luz.begin() + size_t(y) * pagina.width());
    ZXing::DecodeHints opciones;
    opciones.setFormats(ZXing::BarcodeFormat::PDF417);
    const ZXing::Result leido = ZXing::ReadBarcode(
        ZXing::ImageView(luz.data(), pagina.width(), pagina.height(), ZXing::ImageFormat::Lum),
        opciones);
    ASSERT_TRUE(leido.isValid());
    // The symbol with room around it for its quiet zone.
    for (const auto& punto : leido.position()) {
        EXPECT_GT(punto.x, 10);
        EXPECT_LT(punto.x, pagina.width() - 10);
        EXPECT_GT(punto.y, 10);
        EXPECT_LT(punto.y, pagina.height() - 10);
    }
    // It carries the control record and the return's barcode record, as the data file holds it.
    const std::string bytes(leido.bytes().begin(), leido.bytes().end());
    const auto contenido = platform::dcl::explode(bytes);
    ASSERT_TRUE(contenido.has_value());
    ASSERT_GE(contenido->size(), 100u);
    EXPECT_EQ(contenido->substr(0, 9), "KVOTERNIQ");
    EXPECT_EQ(contenido->substr(100), korva::testing::readFile(copia("KVOPDF.TXT")));
}

struct Malformado {
    const char* caso;
    // The data file: the records of one good return, changed by the case.
    std::function<std::string(pruebas::Escritor&)> datos;
    int estado;  // a failed run whose grave findings are in the errors file ends with 0
    std::vector<std::string> codigos;
};

TEST_F(Korvimdesk, MalformedDataFilesLeaveTheirFindingsInOrder) {
    const Malformado casos[] = {
        {"a line before the first R01",
         [](pruebas::Escritor& e) {
             return e.casilla({12, "1.00"}) + "\r\n" + e.fichero({Declaracion{}});
         },
         0,
         {"094", "051", "210"}},
        {"no R05 record",
         [](pruebas::Escritor& e) {
             auto r = e.registros(Declaracion{});
             std::string s;
             for (const auto& l : r)
                 if (l.rfind("R05", 0) != 0) s += l + "\r\n";
             return s;
         },
         0,
         {"094", "125", "099", "210"}},
        {"a box the catalog does not know",
         [](pruebas::Escritor& e) {
             return e.fichero({Declaracion{}}) + e.casilla({99, "1.00"}) + "\r\n";
         },
         0,
         {"094", "158", "099", "210"}},
        {"totals that do not add up",
         [](pruebas::Escritor& e) {
             Declaracion d;
             d.casillas.push_back({2, "1"});
             d.casillas.push_back({13, "500.00"});
             return e.fichero({d});
         },
         0,
         {"094", "153", "154", "099", "210"}},
        {"a natural person's name of two words and a heading with a letter",
         [](pruebas::Escritor& e) {
             Declaracion d;
             d.nombre = "ERREKA SL";
             d.epigrafe = "5A1";
             return e.fichero({d});
         },
         0,
         {"094", "012", "030", "099", "210"}},
        {"a signature date that does not exist is a warning",
         [](pruebas::Escritor& e) {
             Declaracion d;
             d.dia = "30";
             d.mes = "Febrero";
             return e.fichero({d});
         },
         0,
         {"094", "028", "098", "209"}},
        {"an empty data file", [](pruebas::Escritor&) { return std::string(); }, 0, {"094", "209"}},
        {"blank lines between returns",
         [](pruebas::Escritor& e) {
             return e.fichero({Declaracion{}}) + "\r\n   \r\n" + e.fichero({Declaracion{}});
         },
         0,
         {"094", "098", "098", "209"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const std::string datos = dir.write("run/KVODAT.TXT", c.datos(*escritor));
        EXPECT_EQ(ejecutar(parametros(datos)), c.estado);
        EXPECT_EQ(codigosErrores(), c.codigos);
    }
}

// The marks file of imported declarants that the parameter file names is read at the start; one
// that cannot be read is said once, and the run goes on.
TEST_F(Korvimdesk, ReadsTheMarksFileAndGoesOnWithoutIt) {
    const std::string datos = dir.write("run/KVODAT.TXT", escritor->fichero({Declaracion{}}));
    const std::string marcas = dir.write("run/KVOMAR.TXT", "12345678Z\r\n");
    const std::string falta = run("NO_HAY_MARCAS.TXT");
    struct Caso {
        std::string fichero;
        bool aviso;
    };
    for (const Caso& c : {Caso{marcas, false}, Caso{falta, true}}) {
        SCOPED_TRACE(c.fichero);
        fs::remove(run("cajas.txt"));
        EXPECT_EQ(
            ejecutar(parametros(datos, "[KVO]\r\nFicheroMarcasImportacion=" + c.fichero + "\r\n")),
            0);
        EXPECT_EQ(codigosErrores(), (std::vector<std::string>{"094", "098", "209"}));
        const std::string cajas =
            fs::exists(run("cajas.txt")) ? korva::testing::readFile(run("cajas.txt")) : "";
        const std::string aviso = "No se puede acceder al fichero '" + c.fichero + "'.";
        EXPECT_EQ(cajas.find(aviso) != std::string::npos, c.aviso) << cajas;
    }
}

TEST_F(Korvimdesk, EarlyExitsLeaveAGraveRecordAndANonZeroStatus) {
    // No data file: the run is not started, and says so in the errors file.
    EXPECT_EQ(ejecutar(parametros(run("NO_EXISTE.TXT"))), 3);
    const auto entradas = pruebas::entradas(korva::testing::readFile(run("KVOERR.TXT")));
    ASSERT_EQ(entradas.size(), 1u);
    EXPECT_EQ(entradas[0].tipo, "GRV");
    EXPECT_FALSE(fs::exists(dir.str() + "/MODIMP/KVODAT.TXT"));
    // The user was told which file is missing.
    EXPECT_NE(korva::testing::readFile(run("cajas.txt")).find("NO_EXISTE.TXT"), std::string::npos);
    // Without its reference database the program cannot even read its layouts.
    fs::remove(dir.path() / "QM480R08.MDB");
    const std::string datos = dir.write("run/KVODAT.TXT", std::string());
    EXPECT_EQ(ejecutar(parametros(datos)), 3);
}

// Under the development folder, the program's own settings file "Korvimdesk.ini" names the
// reference database ([Configuracion] "BdDesarrollo"); an empty or missing value names none,
// and the program ends without a word. Elsewhere, or without that file, the database above
// the program folder is opened.
TEST_F(Korvimdesk, UnderTheDevelopmentFolderItsSettingsFileNamesTheReferenceDatabase) {
    const std::string datos = dir.write("run/KVODAT.TXT", escritor->fichero({Declaracion{}}));
    const std::string ordinaria = dir.str() + "/QM480R08.MDB";
    const std::string desarrollo = dir.str() + "/desa/QM480R08_DESA.MDB";
    fs::create_directories(dir.path() / "desa");
    fs::copy_file(ordinaria, desarrollo);
    const std::string ini = dir.str() + "/MODIMP/Korvimdesk.ini";
    struct Caso {
        const char* nombre;
        std::string carpetaDesarrollo;
        std::optional<std::string> ajustes;  // the settings file, none when empty
        bool sinOrdinaria;                   // the database above the program folder is gone
        int estado;
    };
    const std::string otra = "[Configuracion]\r\nBdDesarrollo=" + dir.str() + "/no/hay.MDB\r\n";
    const Caso casos[] = {
        {"not under it", dir.str() + "/otra", otra, false, 0},
        {"a folder that only begins like it", dir.str() + "/MODI", otra, false, 0},
        {"under it without the settings file", dir.str(), std::nullopt, false, 0},
        {"under it, the database named", dir.str() + "/",
         "[Configuracion]\r\nBdDesarrollo=" + desarrollo + "\r\n", true, 0},
        // The value ends at a NUL, as the Windows call ends it: the database named before it
        // is used, and stays.
        {"under it, the database named before a NUL", dir.str(),
         "[Configuracion]\r\nBdDesarrollo=" + desarrollo + std::string(1, '\0') + "x\r\n", true, 0},
        {"under it, an empty value", dir.str(), "[Configuracion]\r\nBdDesarrollo=\r\n", false, 3},
        {"under it, no value", dir.str(), "[Configuracion]\r\nOtra=1\r\n", false, 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        korva::testing::ScopedEnv carpeta("KORVA_DESARROLLO", c.carpetaDesarrollo);
        fs::remove(ini);
        if (c.ajustes) dir.writeAnsi("MODIMP/Korvimdesk.ini", *c.ajustes);
        if (c.sinOrdinaria) fs::rename(ordinaria, ordinaria + ".aparte");
        fs::remove(run("KVOERR.TXT"));
        fs::remove(run("cajas.txt"));
        EXPECT_EQ(ejecutar(parametros(datos)), c.estado);
        EXPECT_TRUE(fs::exists(desarrollo));
        if (c.sinOrdinaria) fs::rename(ordinaria + ".aparte", ordinaria);
        if (c.estado == 0) {
            EXPECT_EQ(codigosErrores(), (std::vector<std::string>{"094", "098", "209"}));
        } else {
            // Nothing read, nothing written, nothing said.
            EXPECT_FALSE(fs::exists(run("KVOERR.TXT")));
            EXPECT_FALSE(fs::exists(run("cajas.txt")));
        }
    }
}

}  // namespace
}  // namespace korva::printdesk
