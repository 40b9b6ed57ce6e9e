// End to end: two returns ticked in the filing manager are printed by the real print program
// to a PDF file, or filed into a filing file with its summary sheet, and the main program
// records them as printed or filed with the date, the time and the destination; a PDF file
// that the print program cannot begin leaves every file as it was and records nothing; a
// printer's queue that stops the run part-way has the returns that reached it recorded.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

#include "bridge/clsCompresorZip.h"
#include "desk/declarants/clsDeclarante.h"
#include "desk/presentacion/ClsPresentacion.h"
#include "desk/presentacion/presentacion_testing.h"
#include "dispatch/clsGesPresentacion.h"
#include "platform/ini/ini.h"
#include "testing/cups_scheduler.h"
#include "testing/real_print_run.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
using platform::Collection;
using platform::CollectionPtr;
using platform::Variant;

// Accepts the printer dialog and closes any other modal window.
class Aceptar {
public:
    Aceptar() {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) return;
            for (QPushButton* b : modal->findChildren<QPushButton*>())
                if (b->text() == "&Aceptar") {
                    b->click();
                    return;
                }
            ++intOtras;
            modal->close();
        });
        m_timer.start();
    }
    int intOtras = 0;

private:
    QTimer m_timer;
};

class ImpresionReal : public presentacion_test::Escenario {
protected:
    void SetUp() override {
        presentacion_test::Escenario::SetUp();
        // The print program beside the copied databases, with its page images.
        m_impresion.emplace(dir.path());
        alta("12345678Z", "GARCIA LOPEZ JUAN", 1);
        alta("87654321X", "PEREZ MARTIN ANA", 2);
    }
    void TearDown() override {
        g.reset();
        m_impresion.reset();
        presentacion_test::Escenario::TearDown();
    }
    void alta(const char* nif, const char* nombre, int contador) {
        auto d = objeto("DECLARANTE", declarants_test::kDeclaranteValido);
        auto& go = *globals().objGestorObjetos;
        go.AsignarValor("DECLARANTE", "NIF", Variant(nif), *d);
        go.AsignarValor("DECLARANTE", "NOMBRE", Variant(nombre), *d);
        ASSERT_TRUE(clsDeclarante().booMEM_BAS(*conjunto({{"DECLARANTE", d}}), true, "C"));
        // The result of earlier returns offsets the withholdings: nothing to pay.
        Ejecutar(std::string("INSERT INTO DECLARACION110 (NIF, EJERCICIO, PERIODO, CONTADOR, "
                             "MODELO, RECARGO, DEUDA_TRIB, RENDIM_PROC_NUM, RENDIM_PROC_CANT, "
                             "RENDIM_PROC_RET, TOTAL_NUM, TOTAL_CANT, TOTAL_RET, RETENCIONES) "
                             "VALUES ('") +
                 nif + "', 2009, '1T', " + std::to_string(contador) +
                 ", '110', 0, 0, 2, 12000, 1800, 2, 12000, 1800, -1800)");
    }
    static CollectionPtr fila(const char* nif, const char* nombre, int contador) {
        auto f = Collection::make();
        f->Add(Variant(nif), "NIF");
        f->Add(Variant(nombre), "NOMBRE");
        f->Add(Variant("2009"), "EJERCICIO");
        f->Add(Variant("1T"), "PERIODO");
        f->Add(Variant("110"), "MODELO");
        f->Add(Variant(std::to_string(contador)), "CONTADOR");
        f->Add(Variant("0"), "DEUDA_TRIB");
        f->Add(Variant(""), "ENTIDAD");
        f->Add(Variant("0"), "RECARGO");
        return f;
    }
    // Both returns ticked in the filing manager on the copied databases and run as
    // `p_strTipo` ("P" printed, "I" filed): what the run answered, and whether it asked for a
    // refresh; the boxes of the run are those Cajas() gives next.
    bool ejecutarAmbas(const std::string& p_strTipo, bool& p_booRefresh) {
        g = std::make_unique<clsGesPresentacion>();
        g->strBD = dir.str() + "/QM480W08.MDB";
        g->strFicConfiguracion = dir.str() + "/gestor.ini";
        EXPECT_TRUE(g->booCargarConfiguracion(dir.str() + "/QM480R08.MDB"));
        auto seleccion = Collection::make();
        seleccion->Add(Variant(fila("12345678Z", "GARCIA LOPEZ JUAN", 1)));
        seleccion->Add(Variant(fila("87654321X", "PEREZ MARTIN ANA", 2)));
        Aceptar aceptar;
        ClsPresentacion p;
        std::string tipo = p_strTipo;
        p_booRefresh = false;
        Cajas();
        return p.booRealizarPresentacion(*seleccion, tipo, p_booRefresh, g.get());
    }
    // The same run, which succeeds, asks for a refresh and shows no box, neither in the main
    // program nor in the print program.
    void presentarAmbas(const std::string& p_strTipo) {
        bool refresh = false;
        EXPECT_TRUE(ejecutarAmbas(p_strTipo, refresh));
        EXPECT_TRUE(refresh);
        EXPECT_EQ(Cajas(), std::vector<std::string>{});
        EXPECT_EQ(korva::testing::readFile(dir.str() + "/cajas_impresion.txt"), "");
    }
    std::unique_ptr<clsGesPresentacion> g;
    std::optional<korva::testing::RealPrintRun> m_impresion;
};

TEST_F(ImpresionReal, TickedReturnsArePrintedAndRecordedAsPrinted) {
    ASSERT_NO_FATAL_FAILURE(presentarAmbas("P"));
    EXPECT_EQ(Contar("DECLARACION110 WHERE DESTINO = 'P'"), 2);
    EXPECT_EQ(Valor("SELECT FECHA || ' ' || HORA FROM DECLARACION110 WHERE CONTADOR = 1"),
              "15/04/2009 10:20:30");
    // The last return's interested copy is the last document of the PDF file printer.
    const std::string texto =
        korva::testing::commandOutput("pdftotext -layout '" + dir.str() + "/impresos.pdf' -");
    EXPECT_NE(texto.find("87654321X"), std::string::npos) << texto;
    EXPECT_NE(texto.find("12.000,00"), std::string::npos);
    g->Cerrar();
}

TEST_F(ImpresionReal, TickedReturnsAreFiledAndRecordedAsFiled) {
    ASSERT_NO_FATAL_FAILURE(presentarAmbas("I"));
    EXPECT_EQ(Contar("DECLARACION110 WHERE DESTINO = 'I'"), 2);
    EXPECT_EQ(Valor("SELECT FECHA || ' ' || HORA FROM DECLARACION110 WHERE CONTADOR = 2"),
              "15/04/2009 10:20:30");
    // The filing file of both returns, under the name the filing manager proposed.
    std::vector<fs::path> envios;
    for (const auto& e : fs::directory_iterator(dir.path() / "Tramanet")) envios.push_back(e);
    ASSERT_EQ(envios.size(), 1u);
    EXPECT_EQ(envios[0].filename().string(), "2009T01cE000001.110");
    EXPECT_EQ(korva::testing::readFile(envios[0].string()).substr(0, 2), "PK");
    clsCompresorZip zip;
    ASSERT_TRUE(zip.booDescomprimir(envios[0].string(), dir.str() + "/extraido"));
    const std::string envio = korva::testing::readFile(zip.strArchivo(1));
    for (const char* nif : {"12345678Z", "87654321X"})
        EXPECT_NE(envio.find(std::string("<NIF>") + nif + "</NIF>"), std::string::npos) << nif;
    // The summary sheet lists both returns.
    const std::string texto =
        korva::testing::commandOutput("pdftotext -layout '" + dir.str() + "/impresos.pdf' -");
    EXPECT_NE(texto.find("2009T01cE000001.110"), std::string::npos) << texto;
    EXPECT_NE(texto.find("PEREZ MARTIN ANA"), std::string::npos);
    g->Cerrar();
}

// A printer's queue that takes two jobs and no more (its printer stopped): of the two returns,
// each a job for the administration's set and one for the interested copy, the first reaches
// the queue and the second not. The print program's one box says so, the main program shows
// none of its own, asks for a refresh and records the first return as printed, not the
// second, which the user may print again without printing the first twice.
TEST_F(ImpresionReal, AQueueThatStopsTheRunPartWayRecordsTheReturnsThatReachedIt) {
    korva::testing::PrivateCupsScheduler::Options opciones;
    opciones.maxJobs = 2;
    opciones.stopped = true;
    korva::testing::PrivateCupsScheduler cups("KorvaLlena", opciones);
    if (!cups.error.empty()) GTEST_SKIP() << cups.error;
    // The print options propose the queue, as they propose the printer used last.
    platform::ini::writeString(dir.str() + "/KVO.INI", "OPCIONES IMPRESION", "Impresora",
                               "KorvaLlena");
    bool refresh = false;
    EXPECT_FALSE(ejecutarAmbas("P", refresh));
    EXPECT_TRUE(refresh);
    EXPECT_EQ(Cajas(), std::vector<std::string>{});
    EXPECT_EQ(korva::testing::readFile(dir.str() + "/cajas_impresion.txt"),
              "Korvimdesk\tLa impresión se ha detenido antes de terminar: la cola de la "
              "impresora 'KorvaLlena' no ha admitido todos los trabajos. Declaraciones que han "
              "llegado a ella: 1 de 2. Las demás no se han impreso por completo.\n");
    EXPECT_EQ(cups.jobs(), 2);
    EXPECT_EQ(Valor("SELECT NIF || ' ' || FECHA || ' ' || HORA FROM DECLARACION110 WHERE "
                    "DESTINO = 'P'"),
              "12345678Z 15/04/2009 10:20:30");
    EXPECT_EQ(Contar("DECLARACION110 WHERE DESTINO IS NULL AND NIF = '87654321X'"), 1);
    g->Cerrar();
}

// The user of a run. When the tests run as the superuser, who may write in any folder, an
// ordinary account of the test's own (kCuenta, which the system's list of accounts need not
// hold), so that another account's folder is closed to the user as it is on a desktop: what
// the superuser made in the process's folders (its temporary, Windows, data, settings and
// state folders, the test's folder among them) becomes that account's, and the process acts
// as it, keeping the superuser as its saved identity to come back to when the object goes.
// Otherwise the account that runs the tests, and nothing changes.
class UsuarioCorriente {
public:
    static constexpr uid_t kCuenta = 64311;
    static constexpr uid_t kOtraCuenta = 64312;

    UsuarioCorriente() {
        if (::geteuid() != 0) return;
        m_activo = true;
        // The folders the test program made for its process: those that hold TMPDIR.
        m_raiz = fs::path(std::getenv("TMPDIR")).parent_path();
        for (fs::path f = m_raiz.parent_path(); f != f.root_path(); f = f.parent_path())
            EXPECT_NE(fs::status(f).permissions() & fs::perms::others_exec, fs::perms::none)
                << f << " does not let other accounts pass";
        Ceder(0, kCuenta);
        m_grupos.resize(size_t(::getgroups(0, nullptr)));
        ::getgroups(int(m_grupos.size()), m_grupos.data());
        const gid_t grupo = kCuenta;
        EXPECT_EQ(::setgroups(1, &grupo), 0);
        EXPECT_EQ(::setresgid(kCuenta, kCuenta, 0), 0);
        EXPECT_EQ(::setresuid(kCuenta, kCuenta, 0), 0);
    }
    ~UsuarioCorriente() {
        if (!m_activo) return;
        EXPECT_EQ(::setresuid(0, 0, 0), 0);
        EXPECT_EQ(::setresgid(0, 0, 0), 0);
        EXPECT_EQ(::setgroups(m_grupos.size(), m_grupos.data()), 0);
        Ceder(kCuenta, 0);
    }
    UsuarioCorriente(const UsuarioCorriente&) = delete;
    UsuarioCorriente& operator=(const UsuarioCorriente&) = delete;

    // Whether the runs are an ordinary account's in a test that runs as the superuser.
    static bool booSuperusuario() { return ::geteuid() == 0; }

private:
    // What `p_desde` owns below the process's folders becomes `p_hacia`'s (links not
    // followed); other accounts' entries stay theirs.
    void Ceder(uid_t p_desde, uid_t p_hacia) {
        auto ceder = [&](const fs::path& p) {
            struct stat st {};
            if (::lstat(p.c_str(), &st) == 0 && st.st_uid == p_desde)
                ::lchown(p.c_str(), p_hacia, p_hacia);
        };
        ceder(m_raiz);
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(m_raiz, ec);
             it != fs::recursive_directory_iterator(); it.increment(ec))
            ceder(it->path());
    }

    bool m_activo = false;
    fs::path m_raiz;
    std::vector<gid_t> m_grupos;
};

// A file as it stands: whether it is there, its bytes, permissions and owner, and the names
// in its folder (so that a file left beside it shows).
struct EstadoFichero {
    bool existe = false;
    std::string bytes;
    unsigned permisos = 0;
    uid_t propietario = 0;
    std::vector<std::string> vecinos;
};
EstadoFichero Estado(const fs::path& p_fichero) {
    EstadoFichero e;
    struct stat st {};
    if (::stat(p_fichero.c_str(), &st) == 0) {
        e.existe = true;
        e.bytes = korva::testing::readFile(p_fichero.string());
        e.permisos = st.st_mode & 07777;
        e.propietario = st.st_uid;
    }
    std::error_code ec;
    for (const auto& v : fs::directory_iterator(p_fichero.parent_path(), ec))
        e.vecinos.push_back(v.path().filename().string());
    std::sort(e.vecinos.begin(), e.vecinos.end());
    return e;
}

// The message codes of the records of an errors file, in order (a description's
// continuation records left out).
std::vector<std::string> Codigos(const fs::path& p_fichero) {
    std::vector<std::string> r;
    std::istringstream lineas(korva::testing::readFile(p_fichero.string()));
    for (std::string l; std::getline(lineas, l);)
        if (l.size() > 30 && l[30] != ' ') r.push_back(l.substr(20, 3));
    return r;
}

// A PDF file that the print program cannot begin, as a user meets it.
struct SalidaImposible {
    const char* caso;
    // Makes the case in the test's folder (as the superuser when the tests run as it); the
    // file the PDF file printer is to write.
    fs::path (*preparar)(const fs::path& p_carpeta);
    // Whether the print program's one box names the missing module rather than the file.
    bool modulo;
};

// An earlier PDF of that name, of the user's own.
fs::path Anterior(const fs::path& p_fichero) {
    fs::create_directories(p_fichero.parent_path());
    std::FILE* f = std::fopen(p_fichero.c_str(), "wb");
    std::fputs("%PDF-1.4\n% la declaracion de marzo, impresa antes\n%%EOF\n", f);
    std::fclose(f);
    return p_fichero;
}

const SalidaImposible kSalidasImposibles[] = {
    {"a read-only PDF of the user's own under the chosen name",
     [](const fs::path& c) {
         const fs::path f = Anterior(c / "Documentos" / "marzo.pdf");
         fs::permissions(f, fs::perms(0444));
         return f;
     },
     false},
    {"a folder that does not exist",
     [](const fs::path& c) { return c / "Documentos" / "No existe" / "impresos.pdf"; }, false},
    {"a folder of another account",
     [](const fs::path& c) {
         const fs::path f = Anterior(c / "De otra cuenta" / "impresos.pdf");
         if (UsuarioCorriente::booSuperusuario()) {
             for (const fs::path& p : {f.parent_path(), f})
                 ::chown(p.c_str(), UsuarioCorriente::kOtraCuenta, UsuarioCorriente::kOtraCuenta);
         } else {
             // An ordinary account cannot give a folder away: its own that it may not write
             // closes it alike.
             fs::permissions(f.parent_path(), fs::perms(0555));
         }
         return f;
     },
     false},
    {"the PDF module missing from the installation",
     [](const fs::path& c) {
         fs::rename(c / "korva_pdf.so", c / "korva_pdf.so.aparte");
         return Anterior(c / "Documentos" / "impresos.pdf");
     },
     true},
};

// Each case fails the print program's run as one, exactly as a file that cannot be finished
// (a full disk) does: one box of the print program naming the file or the module, the run's
// errors file ending in "210" and its exit status 2, the main program's one box saying that
// the print program did not end well, no return recorded, and the earlier file of that name,
// and its folder, as they were.
TEST_F(ImpresionReal, APdfFileThatCannotBeBegunLeavesEveryFileAsItWasAndRecordsNothing) {
    const std::string cajas = dir.str() + "/cajas_impresion.txt";
    for (const auto& c : kSalidasImposibles) {
        SCOPED_TRACE(c.caso);
        const fs::path pdf = c.preparar(dir.path());
        const EstadoFichero antes = Estado(pdf);
        korva::testing::ScopedEnv salida("KORVA_PDF_SALIDA", pdf.string());
        fs::remove(cajas);
        fs::remove(dir.path() / "KVOERR.TXT");
        bool refresh = true;
        {
            UsuarioCorriente usuario;
            EXPECT_FALSE(ejecutarAmbas("P", refresh));
        }
        EXPECT_FALSE(refresh);
        EXPECT_EQ(Cajas(),
                  std::vector<std::string>{"Realizar Presentación: " + Mensaje("IMP", 2) + " (2)"});
        const std::string impresion = korva::testing::readFile(cajas);
        EXPECT_EQ(std::count(impresion.begin(), impresion.end(), '\n'), 1) << impresion;
        EXPECT_NE(impresion.find(c.modulo ? std::string("korva_pdf.so") : pdf.string()),
                  std::string::npos)
            << impresion;
        EXPECT_EQ(Codigos(dir.path() / "KVOERR.TXT"),
                  (std::vector<std::string>{"094", "098", "098", "210"}));
        EXPECT_EQ(Contar("DECLARACION110 WHERE DESTINO IS NOT NULL"), 0);
        const EstadoFichero despues = Estado(pdf);
        EXPECT_EQ(despues.existe, antes.existe);
        EXPECT_TRUE(despues.bytes == antes.bytes)
            << despues.bytes.size() << " bytes, " << antes.bytes.size() << " before";
        EXPECT_EQ(despues.permisos, antes.permisos);
        EXPECT_EQ(despues.propietario, antes.propietario);
        EXPECT_EQ(despues.vecinos, antes.vecinos);
        g->Cerrar();
        if (c.modulo) fs::rename(dir.path() / "korva_pdf.so.aparte", dir.path() / "korva_pdf.so");
        if (fs::exists(pdf.parent_path()))
            fs::permissions(pdf.parent_path(), fs::perms::owner_all, fs::perm_options::add);
    }
}

}  // namespace
}  // namespace korva
