#include "vault/clsGestorCopiaSeguridad.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "platform/core/date.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/dcl/dcl.h"
#include "platform/fs/data_folder.h"
#include "platform/fs/files.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/messagebox.h"
#include "testing/support.h"
#include "vault/ClsConversionBD.h"

namespace korva {
namespace {

namespace db = platform::db;
namespace fs = std::filesystem;
using korva::testing::readFile;
using korva::testing::TempDir;

const char* const kClave = "KORVA-110-111/2009";
const char* const kBD = "QM480W08.MDB";

// Stands in for the dialogs and the content report.
class GestorPrueba : public clsGestorCopiaSeguridad {
public:
    bool booAceptarSalvar = true;
    std::string strSalvarComo;
    bool booAceptarRestaurar = true;
    std::string strRestaurarDe;
    bool booAceptarInforme = true;
    int32_t intInformes = 0;
    std::string strInformeBD;  // the rows the report saw
    std::string strInformeCopia;
    // Whether the restore folder stood in the work folder, to be listed, while the user chose.
    bool booTemporalEnDialogo = false;
    // Called as the user chooses the copy.
    std::function<void()> alElegir;

protected:
    bool booElegirFicheroSalvar(std::string& p_strFichero) override {
        if (!booAceptarSalvar) return false;
        p_strFichero = strSalvarComo;
        return true;
    }
    bool booElegirFicheroRestaurar(std::string& p_strFichero) override {
        if (alElegir) alElegir();
        booTemporalEnDialogo =
            std::filesystem::exists(std::filesystem::symlink_status(strCarpetaTrabajo + "/_TmpCs"));
        if (!booAceptarRestaurar) return false;
        p_strFichero = strRestaurarDe;
        return true;
    }
    bool booMostrarInforme(const std::string& p_strCopia, const std::string& p_strBD) override;
};

std::string filas(const std::string& p_strBD) {
    auto bd = db::OpenDatabase(p_strBD, false, true);
    auto rs = bd->OpenRecordset(
        "SELECT P.NIF, P.NOMBRE, D.CUENTA FROM PERSONAS P JOIN DECLARANTES D ON D.NIF = P.NIF "
        "ORDER BY P.NIF",
        db::dbOpenSnapshot);
    std::string out;
    for (; !rs->IsEOF(); rs->MoveNext())
        out += rs->Text(0) + "," + rs->Text(1) + "," + rs->Text(2) + ";";
    bd->Close();
    return out;
}

bool GestorPrueba::booMostrarInforme(const std::string& p_strCopia, const std::string& p_strBD) {
    ++intInformes;
    strInformeCopia = p_strCopia;
    strInformeBD = filas(p_strBD);
    return booAceptarInforme;
}

class CopiaTest : public ::testing::Test {
protected:
    void SetUp() override {
        box = &korva::testing::sink();
        platform::setClock([] { return platform::Date::fromParts(2009, 3, 7, 9, 5, 2); });
        bd = (trabajo.path() / kBD).string();
        fs::copy_file(korva::testing::stageDir() + "/" + kBD, bd);
        ejecutar(
            "INSERT INTO PERSONAS (NIF, NOMBRE, MUNICIPIO, PROVINCIA) VALUES "
            "('11111111H', 'ANA ARANA', 'BILBAO', 'BIZKAIA'), "
            "('22222222J', 'LUIS LASA', 'GETXO', 'BIZKAIA');"
            "INSERT INTO DECLARANTES (NIF, CUENTA) VALUES ('11111111H', '0000000001'), "
            "('22222222J', '0000000002');");
        conversor = std::make_shared<ClsConversionBD>();
        const std::pair<const char*, bool> kTablas[] = {
            {"T_VERSION", false},  {"T_DESTINOS", false},    {"PERSONAS", true},
            {"DECLARANTES", true}, {"DECLARACION110", true}, {"MARCAS_IMPORTACION", false},
            {"EJERCICIO", false},  {"LISTA_PERIODOS", false}};
        for (const auto& [t, datos] : kTablas) conversor->booAgregarTabla(t, datos);
        copia = (destino.path() / "COPIA.KVO").string();
    }
    void TearDown() override { platform::setClock({}); }

    void ejecutar(const std::string& sql) {
        auto base = db::OpenDatabase(bd, false, false);
        base->Execute(sql);
        base->Close();
    }
    void preparar(GestorPrueba& g, const std::string& clave = kClave) {
        g.strClave = clave;
        g.strModelo = "110";
        g.intEjercicio = 2009;
        g.strCarpetaTrabajo = trabajo.str();
        g.strCarpetaSeleccionArchivos = trabajo.str();
        g.objConversorBD = conversor;
        g.strSalvarComo = copia;
        g.strRestaurarDe = copia;
    }
    // Makes a copy of the data database as the main window does.
    void salvar() {
        GestorPrueba g;
        preparar(g);
        ASSERT_TRUE(g.booAgregarFichero("", kBD));
        std::string fichero;
        bool cancelado = true;
        ASSERT_TRUE(g.booSalvar(fichero, cancelado));
        ASSERT_FALSE(cancelado);
        ASSERT_EQ(fichero, copia);
        box->clear();
    }
    // Restores `p_strCopia` as the main window does; the boxes shown are kept.
    bool restaurar(const std::string& p_strCopia, bool& p_booCancelado,
                   GestorPrueba* p_gestor = nullptr) {
        GestorPrueba local;
        GestorPrueba& g = p_gestor ? *p_gestor : local;
        preparar(g);
        g.strRestaurarDe = p_strCopia;
        g.booAgregarFichero("", kBD);
        if (!p_gestor) g.colConsultas->Add(std::string("RESUMEN_DECLARANTES"));
        p_booCancelado = false;
        return g.booRestaurar(p_booCancelado, true);
    }
    std::set<std::string> ficheros(const fs::path& carpeta) const {
        std::set<std::string> out;
        if (!fs::exists(carpeta)) return out;
        for (const auto& e : fs::directory_iterator(carpeta))
            out.insert(e.path().filename().string());
        return out;
    }
    std::vector<std::string> textos() const {
        std::vector<std::string> out;
        for (const auto& b : box->shown()) out.push_back(b.title + "|" + b.text);
        return out;
    }

    platform::ui::ScriptedSink* box = nullptr;
    TempDir trabajo, destino;
    std::string bd, copia;
    std::shared_ptr<ClsConversionBD> conversor;
};

// A small file saved alone: the text part, field by field, and the data behind it.
TEST_F(CopiaTest, TheCopyFileIsLaidOutFieldByField) {
    const std::string contenido = "contenido de prueba, contenido de prueba\r\n";
    korva::testing::TempDir carpeta;
    carpeta.write("DATOS.TXT", contenido);
    GestorPrueba g;
    preparar(g);
    g.strCarpetaTrabajo = carpeta.str();
    ASSERT_TRUE(g.booAgregarFichero("", "DATOS.TXT"));
    std::string fichero;
    bool cancelado = false;
    ASSERT_TRUE(g.booSalvar(fichero, cancelado));
    const std::string bytes = readFile(copia);
    ASSERT_GT(bytes.size(), 185u);
    const std::string linea1 = std::string("185       ") + kClave + std::string(40 - 18, ' ') +
                               "07/03/2009  " + "09:05:02  " + "Comentario" + std::string(30, ' ') +
                               "1     \r\n";
    EXPECT_EQ(bytes.substr(0, 120), linea1);
    const std::string datos = bytes.substr(185);
    const std::string tamComp = std::to_string(datos.size());
    const std::string linea2 = std::string(30, ' ') + "DATOS.TXT      " + tamComp +
                               std::string(9 - tamComp.size(), ' ') + "42       \r\n";
    EXPECT_EQ(bytes.substr(120, 65), linea2);
    EXPECT_EQ(platform::dcl::explode(datos), contenido);
    // The verification read the header back.
    ASSERT_EQ(g.colCabeceras().Count(), 1);
    EXPECT_EQ(g.colCabeceras().Item(1).toCollection()->Item("NOMBRE").toString(),
              "DATOS.TXT      ");
    EXPECT_TRUE(box->shown().empty());
}

TEST_F(CopiaTest, ACopyOfNoFileHoldsTheCountZeroAndVerifies) {
    GestorPrueba g;
    preparar(g);
    std::string fichero;
    bool cancelado = false;
    ASSERT_TRUE(g.booSalvar(fichero, cancelado));
    const std::string bytes = readFile(copia);
    ASSERT_EQ(bytes.size(), 120u);
    EXPECT_EQ(bytes.substr(0, 10), "120       ");
    EXPECT_EQ(bytes.substr(112, 8), "0     \r\n");
}

TEST_F(CopiaTest, ACancelledChoiceOrOverwriteWritesNothing) {
    {
        GestorPrueba g;
        preparar(g);
        g.booAgregarFichero("", kBD);
        g.booAceptarSalvar = false;
        std::string fichero;
        bool cancelado = false;
        EXPECT_TRUE(g.booSalvar(fichero, cancelado));
        EXPECT_TRUE(cancelado);
        EXPECT_FALSE(fs::exists(copia));
    }
    korva::testing::TempDir otra;
    const std::string previo = otra.write("COPIA.KVO", "lo que habia");
    GestorPrueba g;
    preparar(g);
    g.booAgregarFichero("", kBD);
    g.strSalvarComo = previo;
    box->answer(platform::ui::vbNo);
    std::string fichero;
    bool cancelado = false;
    EXPECT_TRUE(g.booSalvar(fichero, cancelado));
    EXPECT_TRUE(cancelado);
    EXPECT_EQ(readFile(previo), "lo que habia");
    EXPECT_EQ(textos(),
              (std::vector<std::string>{
                  "Oskariko Valdo Konseria|El Fichero ya existe ¿Desea sobreescribirlo?"}));
    EXPECT_EQ(ficheros(otra.path()), (std::set<std::string>{"COPIA.KVO"}));
}

// A copy that fails its own verification is not left under the chosen name, and the file
// it was to replace stays.
TEST_F(CopiaTest, ACopyThatFailsItsVerificationIsNotKept) {
    struct Caso {
        const char* nombre;
        std::string clave;
        std::string fichero;
    };
    const Caso kCasos[] = {
        {"name cut to 15 characters", kClave, "NOMBRE_MUY_LARGO_DE_FICHERO.MDB"},
        {"key cut to 40 characters", std::string(41, 'K'), kBD},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        korva::testing::TempDir otra;
        const std::string previo = otra.write("COPIA.KVO", "la copia anterior");
        if (c.fichero != kBD) fs::copy_file(bd, trabajo.path() / c.fichero);
        GestorPrueba g;
        preparar(g, c.clave);
        g.strSalvarComo = previo;
        g.booAgregarFichero("", c.fichero);
        box->answer(platform::ui::vbYes);
        std::string fichero;
        bool cancelado = false;
        EXPECT_FALSE(g.booSalvar(fichero, cancelado));
        EXPECT_FALSE(cancelado);
        EXPECT_EQ(readFile(previo), "la copia anterior");
        EXPECT_EQ(ficheros(otra.path()), (std::set<std::string>{"COPIA.KVO"}));
    }
}

TEST_F(CopiaTest, ACompressionFailureStopsTheCopy) {
    GestorPrueba g;
    preparar(g);
    g.booAgregarFichero("", "NO_EXISTE.MDB");
    std::string fichero;
    bool cancelado = false;
    EXPECT_FALSE(g.booSalvar(fichero, cancelado));
    EXPECT_FALSE(fs::exists(copia));
    EXPECT_EQ(textos(), (std::vector<std::string>{"KVO|No se ha podido comprimir el fichero"}));
}

TEST_F(CopiaTest, ARestoreBringsBackTheRowsOfTheCopyAndKeepsTheCurrentDatabase) {
    const std::string antes = filas(bd);
    salvar();
    ejecutar(
        "DELETE FROM DECLARANTES WHERE NIF = '22222222J';"
        "UPDATE DECLARANTES SET CUENTA = '9999999999' WHERE NIF = '11111111H';"
        "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('33333333P', 'NUEVA');"
        "INSERT INTO DECLARANTES (NIF, CUENTA) VALUES ('33333333P', '0000000003');");
    const std::string cambiadas = filas(bd);
    ASSERT_NE(cambiadas, antes);

    GestorPrueba g;
    g.colConsultas->Add(std::string("RESUMEN_DECLARANTES"));
    bool cancelado = true;
    ASSERT_TRUE(restaurar(copia, cancelado, &g)) << ::testing::PrintToString(textos());
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(filas(bd), antes);
    // The report saw the copy's own rows.
    EXPECT_EQ(g.intInformes, 1);
    EXPECT_EQ(g.strInformeCopia, copia);
    EXPECT_EQ(g.strInformeBD, antes);
    // The copy's database and then the database it replaced are kept, numbered in turn.
    EXPECT_EQ(ficheros(trabajo.path() / "_bak"),
              (std::set<std::string>{"QM480W081.BAK", "QM480W082.BAK"}));
    EXPECT_EQ(g.strFicheroBAK, trabajo.str() + "/_bak/QM480W082.BAK");
    EXPECT_EQ(filas(g.strFicheroBAK), cambiadas);
    EXPECT_FALSE(fs::exists(trabajo.path() / "_TmpCs"));
    // Nor was it there while the user chose the copy, to be listed among the folders.
    EXPECT_FALSE(g.booTemporalEnDialogo);
    EXPECT_TRUE(box->shown().empty()) << textos().front();
}

TEST_F(CopiaTest, RefusedReportOrCancelledChoiceLeaveTheDatabase) {
    salvar();
    const std::string bytes = readFile(bd);
    {
        GestorPrueba g;
        g.colConsultas->Add(std::string("RESUMEN_DECLARANTES"));
        g.booAceptarInforme = false;
        bool cancelado = false;
        EXPECT_TRUE(restaurar(copia, cancelado, &g));
        EXPECT_TRUE(cancelado);
    }
    {
        GestorPrueba g;
        g.booAceptarRestaurar = false;
        bool cancelado = false;
        EXPECT_TRUE(restaurar(copia, cancelado, &g));
        EXPECT_TRUE(cancelado);
    }
    EXPECT_EQ(readFile(bd), bytes);
    EXPECT_FALSE(fs::exists(trabajo.path() / "_TmpCs"));
    // Only the content check kept a slot: the copy's database.
    EXPECT_EQ(ficheros(trabajo.path() / "_bak"), (std::set<std::string>{"QM480W081.BAK"}));
}

TEST_F(CopiaTest, ACopyOfAnotherYearIsNotRestored) {
    ejecutar("DROP VIEW RESUMEN_DECLARANTES;");
    salvar();
    ejecutar("DELETE FROM DECLARANTES;");
    const std::string bytes = readFile(bd);
    bool cancelado = false;
    EXPECT_TRUE(restaurar(copia, cancelado));
    EXPECT_TRUE(cancelado);
    EXPECT_EQ(readFile(bd), bytes);
    EXPECT_EQ(textos(), (std::vector<std::string>{
                            "KVO|No se recuperarán los datos por no ser una copia de seguridad de "
                            "este ejercicio"}));
}

// Copies that are damaged, of another key or crafted: refused, the database unchanged.
TEST_F(CopiaTest, DamagedOrCraftedCopiesAreRefused) {
    salvar();
    const std::string buena = readFile(copia);
    ejecutar("DELETE FROM DECLARANTES WHERE NIF = '22222222J';");
    const std::string bytes = readFile(bd);
    const std::string danada =
        "Restaurar copia de seguridad|El fichero no es una copia de seguridad completa y válida.";

    auto conNombre = [&](const std::string& nombre) {
        std::string b = buena;
        std::string campo = nombre + std::string(15 - nombre.size(), ' ');
        b.replace(150, 15, campo);
        return b;
    };
    struct Caso {
        const char* nombre;
        std::string bytes;
        std::string caja;
    };
    std::string volteado = buena;
    volteado[185] = static_cast<char>(volteado[185] ^ 0x07);  // the stream's coding byte
    std::string cabecera = buena;
    cabecera.replace(0, 10, "999999999 ");
    std::string cuenta = buena;
    cuenta.replace(112, 6, "32767 ");
    std::string tamano = buena;
    tamano.replace(165, 9, "999999999");
    std::string otraClave = buena;
    otraClave.replace(10, 5, "OTRA-");
    const Caso kCasos[] = {
        {"flipped byte", volteado, "KVO|No se ha podido descomprimir el fichero"},
        {"truncated", buena.substr(0, buena.size() - 100), danada},
        {"header only", buena.substr(0, 100), danada},
        {"wrong key", otraClave,
         "Restaurar copia de seguridad|La clave no coincide con la de esta copia de seguridad (" +
             std::string(kClave) + ")"},
        {"name with ../", conNombre("../QM480W08.MDB"), danada},
        {"name with /", conNombre("/etc/passwd"), danada},
        {"another file", conNombre("QM480N08.MDB"), danada},
        {"oversized header", cabecera, danada},
        {"oversized count", cuenta, danada},
        {"oversized size", tamano, danada},
        {"not a copy", std::string("PK\x03\x04 not a backup copy at all"), ""},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        box->clear();
        const std::string ruta = destino.write(std::string("MALA_") + c.nombre + ".KVO", c.bytes);
        bool cancelado = false;
        EXPECT_FALSE(restaurar(ruta, cancelado));
        EXPECT_FALSE(cancelado);
        EXPECT_EQ(readFile(bd), bytes);
        ASSERT_FALSE(box->shown().empty());
        if (!c.caja.empty()) {
            EXPECT_EQ(textos().front(), c.caja);
        }
        EXPECT_FALSE(fs::exists(trabajo.path() / "_TmpCs"));
        for (const auto& f : ficheros(trabajo.path()))
            EXPECT_TRUE(f == kBD || f == "_bak" || f.ends_with(".ldb")) << f;
    }
}

TEST_F(CopiaTest, TheCurrentDatabaseMustExist) {
    salvar();
    fs::remove(bd);
    bool cancelado = false;
    EXPECT_FALSE(restaurar(copia, cancelado));
    EXPECT_EQ(textos().back(), "|No se pudo encontrar la base de datos del programa.");
    EXPECT_FALSE(fs::exists(bd));
}

// A work folder that someone else may have aimed elsewhere: the restore refuses to start,
// names the folder, and neither the folder it leads to nor the database is touched.
TEST_F(CopiaTest, AWorkFolderThatIsOrHoldsALinkIsRefused) {
    salvar();
    ejecutar("DELETE FROM DECLARANTES WHERE NIF = '22222222J';");
    struct Caso {
        const char* nombre;
        const char* carpeta;  // the work folder refused
        const char* enlace;   // the link planted, below the work folder
        const char* apunta;   // what it leads to, below the folder outside
    };
    const Caso kCasos[] = {
        {"restore folder is a link", "_TmpCs", "_TmpCs", ""},
        {"kept-copy folder is a link", "_bak", "_bak", ""},
        {"restore folder holds a file link", "_TmpCs", "_TmpCs/QM480W08.MDB", "target.txt"},
        {"restore folder holds a folder link", "_TmpCs", "_TmpCs/sub", ""},
        {"kept-copy folder holds a link", "_bak", "_bak/QM480W081.BAK", "target.txt"},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        TempDir fuera;
        const std::string objetivo = fuera.write("target.txt", "12345678Z");
        for (const char* carpeta : {"_TmpCs", "_bak"}) fs::remove_all(trabajo.path() / carpeta);
        fs::create_directories((trabajo.path() / c.enlace).parent_path());
        fs::create_symlink(fuera.path() / c.apunta, trabajo.path() / c.enlace);
        const std::string antes = readFile(bd);
        box->clear();
        GestorPrueba g;
        bool cancelado = false;
        EXPECT_FALSE(restaurar(copia, cancelado, &g));
        EXPECT_EQ(g.strCarpetaRechazada, trabajo.str() + "/" + c.carpeta);
        EXPECT_EQ(g.intInformes, 0);
        EXPECT_EQ(readFile(bd), antes);
        EXPECT_EQ(ficheros(fuera.path()), std::set<std::string>{"target.txt"});
        EXPECT_EQ(readFile(objetivo), "12345678Z");
        EXPECT_TRUE(fs::is_symlink(trabajo.path() / c.enlace));
        fs::remove(trabajo.path() / c.enlace);
    }
    // Without the links the same copy is restored.
    for (const char* carpeta : {"_TmpCs", "_bak"}) fs::remove_all(trabajo.path() / carpeta);
    GestorPrueba g;
    bool cancelado = false;
    EXPECT_TRUE(restaurar(copia, cancelado, &g)) << ::testing::PrintToString(textos());
    EXPECT_EQ(g.strCarpetaRechazada, "");
    EXPECT_NE(filas(bd).find("22222222J"), std::string::npos);
}

// What killed runs leave in the data folder goes at the next start, while no one has the
// database open; a link is never followed.
TEST_F(CopiaTest, TheLeftoversOfKilledRunsGoWhileNoOneHasTheDatabaseOpen) {
    TempDir fuera;
    const std::string objetivo = fuera.write("target.txt", "12345678Z");
    const char* const kRestos[] = {".kvo-Ab12Cd.tmp",
                                   ".kvo-Ab12Cd.tmp-journal",
                                   ".kvo-Ab12Cd.tmp.ldb",
                                   ".kvo-Ab12Cd.tmp-mj0A1B2C3D",
                                   "..kvo-Ab12Cd.tmp.1a2b3c",
                                   ".QM480_2008.VUV.huella.9f8e7d",
                                   "_bak/.QM480W083.BAK.5c4b3a",
                                   "_TmpCs/QM480W08.MDB"};
    for (const char* r : kRestos) trabajo.write(r, "12345678Z");
    trabajo.write("_bak/QM480W081.BAK", "copia guardada");
    fs::create_symlink(fuera.path(), trabajo.path() / "_TmpCs/enlace");
    fs::create_symlink(objetivo, trabajo.path() / ".kvo-enlace.tmp");
    {
        // Someone works with the data: nothing goes.
        auto abierta = db::OpenDatabase(bd, false, true);
        EXPECT_EQ(clsGestorCopiaSeguridad::BorrarRestos(trabajo.str(), bd), 0);
        for (const char* r : kRestos) EXPECT_TRUE(fs::exists(trabajo.path() / r)) << r;
    }
    EXPECT_EQ(clsGestorCopiaSeguridad::BorrarRestos(trabajo.str(), bd), 8);
    std::set<std::string> quedan = ficheros(trabajo.path());
    quedan.erase(std::string(kBD) + ".ldb");
    EXPECT_EQ(quedan, (std::set<std::string>{kBD, "_bak", ".kvo-enlace.tmp"}));
    EXPECT_EQ(ficheros(trabajo.path() / "_bak"), std::set<std::string>{"QM480W081.BAK"});
    EXPECT_EQ(readFile(objetivo), "12345678Z");
    EXPECT_EQ(ficheros(fuera.path()), std::set<std::string>{"target.txt"});
}

// A colleague's start that opens the database while another start clears the leftovers waits
// for the clean-up: it is never told that the database is in use.
TEST_F(CopiaTest, ASharedOpenDuringTheLeftoversCleanUpWaitsForIt) {
    constexpr int kVeces = 1500;
    const pid_t limpia = ::fork();
    if (limpia == 0) {
        for (int vez = 0; vez < kVeces; ++vez) {
            trabajo.write(".kvo-Ab12Cd.tmp", "12345678Z");
            clsGestorCopiaSeguridad::BorrarRestos(trabajo.str(), bd);
        }
        ::_exit(0);
    }
    int32_t rechazos = 0;
    for (int vez = 0; vez < kVeces; ++vez) {
        try {
            db::OpenDatabase(bd, false, false)->Close();
        } catch (const platform::RuntimeError& e) {
            ++rechazos;
            ADD_FAILURE() << e.number() << " " << e.description();
        }
    }
    int estado = 0;
    ::waitpid(limpia, &estado, 0);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    EXPECT_EQ(rechazos, 0);
}

// A restore killed at any moment leaves a database that opens, with the rows of one of the
// two copies restored in turn.
TEST_F(CopiaTest, AKilledRestoreLeavesTheOldOrTheNewRows) {
    salvar();
    const std::string copiaA = copia, filasA = filas(bd);
    ejecutar("DELETE FROM DECLARANTES WHERE NIF = '22222222J';");
    copia = (destino.path() / "OTRA.KVO").string();
    salvar();
    const std::string copiaB = copia, filasB = filas(bd);
    ASSERT_NE(filasA, filasB);
    fs::permissions(bd, fs::perms(0640));
    // The restores' temporary folder, watched: a killed restore leaves nothing there, only in
    // the data folder, where its clean-up finds it.
    TempDir tmp;
    // The last wait is long enough for whole restores to finish on a busy machine.
    const useconds_t kEsperas[] = {3000, 10000, 25000, 50000, 90000, 2000000};
    int32_t hechas = 0;
    for (useconds_t espera : kEsperas) {
        SCOPED_TRACE(espera);
        int aviso[2];
        ASSERT_EQ(pipe(aviso), 0);
        pid_t hijo = fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            close(aviso[0]);
            ::setenv("TMPDIR", tmp.str().c_str(), 1);
            for (;;) {
                bool cancelado = false;
                for (const auto* c : {&copiaA, &copiaB})
                    if (restaurar(*c, cancelado) && write(aviso[1], "r", 1) != 1) _exit(1);
            }
        }
        close(aviso[1]);
        usleep(espera);
        kill(hijo, SIGKILL);
        int estado = 0;
        waitpid(hijo, &estado, 0);
        char leidos[256];
        for (ssize_t n; (n = read(aviso[0], leidos, sizeof leidos)) > 0;) hechas += n;
        close(aviso[0]);
        const std::string ahora = filas(bd);
        EXPECT_TRUE(ahora == filasA || ahora == filasB) << ahora;
        EXPECT_EQ(ficheros(tmp.path()), std::set<std::string>{});
        // What the killed run left holds the user's data: the owner's only. (The engine's
        // master journals hold only the names of the databases of a transaction.)
        for (const auto& e : fs::directory_iterator(trabajo.path())) {
            const std::string nombre = e.path().filename().string();
            if (e.is_regular_file() && nombre.front() == '.' && !nombre.ends_with(".ldb") &&
                nombre.find("-mj") == std::string::npos) {
                EXPECT_EQ(fs::status(e.path()).permissions(), fs::perms(0600)) << nombre;
            }
        }
        if (fs::exists(trabajo.path() / "_TmpCs")) {
            EXPECT_EQ(fs::status(trabajo.path() / "_TmpCs").permissions(), fs::perms::owner_all);
        }
        EXPECT_EQ(fs::status(bd).permissions(), fs::perms(0640));
    }
    // The restores did run meanwhile.
    EXPECT_GT(hechas, 0);
    // The next start finds only the database and its kept copies.
    clsGestorCopiaSeguridad::BorrarRestos(trabajo.str(), bd);
    for (const auto& e : fs::recursive_directory_iterator(trabajo.path())) {
        const std::string nombre = e.path().filename().string();
        EXPECT_TRUE(nombre == kBD || nombre == "_bak" || nombre.ends_with(".ldb") ||
                    (e.path().parent_path().filename() == "_bak" && nombre.ends_with(".BAK") &&
                     nombre.front() != '.'))
            << e.path();
        // A kept copy is there whole or not at all: a database, never an empty file.
        if (nombre.ends_with(".BAK")) {
            EXPECT_GT(fs::file_size(e.path()), 0u) << e.path();
        }
    }
}

// Nothing of a restore goes through the temporary folder: with TMPDIR a folder that may not
// be written, and is watched, a restore in a process of its own succeeds and leaves nothing
// there.
TEST_F(CopiaTest, ARestoreNeedsNoTemporaryFolder) {
    salvar();
    ejecutar("DELETE FROM DECLARANTES WHERE NIF = '22222222J';");
    TempDir tmp;
    fs::permissions(tmp.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        ::setenv("TMPDIR", tmp.str().c_str(), 1);
        bool cancelado = false;
        const bool hecho = restaurar(copia, cancelado) && !cancelado;
        _exit(hecho ? 0 : 1);
    }
    int estado = -1;
    waitpid(hijo, &estado, 0);
    fs::permissions(tmp.path(), fs::perms::owner_all);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    EXPECT_EQ(ficheros(tmp.path()), std::set<std::string>{});
    EXPECT_NE(filas(bd).find("22222222J"), std::string::npos);
    EXPECT_FALSE(fs::exists(trabajo.path() / "_TmpCs"));
}

// A restore in a data folder leaves every file and folder there its owner's only, whatever
// the umask: the kept copies, the restored database, the restore folder while it stands.
TEST_F(CopiaTest, ARestoreInADataFolderLeavesOnlyPrivateFiles) {
    salvar();
    platform::fs::registerDataFolder(trabajo.str(), platform::fs::Sharing::Owner);
    platform::fs::restrictDataFolder(trabajo.str());
    for (unsigned mascara : {022u, 0u}) {
        SCOPED_TRACE(mascara);
        korva::testing::ScopedUmask umask(mascara);
        GestorPrueba g;
        bool cancelado = false;
        EXPECT_TRUE(restaurar(copia, cancelado, &g)) << ::testing::PrintToString(textos());
        EXPECT_EQ(korva::testing::entriesWithModeBits(trabajo.path(), 077),
                  std::vector<std::string>{});
        EXPECT_EQ(fs::status(trabajo.path() / "_bak").permissions(), fs::perms::owner_all);
    }
    EXPECT_EQ(ficheros(trabajo.path() / "_bak").size(), 4u);
    platform::fs::forgetDataFolders();
}

// Another process's thread swaps the restore folder and the kept-copy folder for links to a
// folder outside, and back, throughout a run of restores: nothing is written into the
// folder outside and nothing of it is deleted, and the restores that ran restored.
TEST_F(CopiaTest, RestoresRaceAThreadSwappingTheirWorkFoldersForLinks) {
    salvar();
    ejecutar("DELETE FROM DECLARANTES WHERE NIF = '22222222J';");
    TempDir fuera;
    const std::set<std::string> ajenos = {"QM480W08.MDB", "QM480W081.BAK", "otro.txt"};
    for (const auto& f : ajenos) fuera.write(f, "ajeno");
    std::atomic<bool> parar{false}, enCurso{false}, enCiclo{false};
    std::atomic<int32_t> cambios{0};
    std::thread cambiador([&] {
        const char* const kCarpetas[] = {"_TmpCs", "_bak"};
        for (int32_t i = 0; !parar; ++i) {
            if (!enCurso) {
                std::this_thread::yield();
                continue;
            }
            // The folder itself stands most of the time, the link for a moment: the restores
            // go on, and meet the link somewhere on their way.
            ::usleep(500);
            enCiclo = true;
            if (!enCurso) {
                enCiclo = false;
                continue;
            }
            const fs::path carpeta = trabajo.path() / kCarpetas[i % 2];
            const fs::path aparte = trabajo.path() / (std::string(kCarpetas[i % 2]) + ".aparte");
            std::error_code ec;
            fs::rename(carpeta, aparte, ec);
            fs::create_directory_symlink(fuera.path(), carpeta, ec);
            if (!ec) ++cambios;
            std::this_thread::yield();
            if (fs::is_symlink(fs::symlink_status(carpeta, ec))) fs::remove(carpeta, ec);
            fs::rename(aparte, carpeta, ec);
            enCiclo = false;
        }
    });
    // Enough restores to meet the swapping in every step, in a few seconds.
    constexpr int32_t kRestauraciones = 30;
    int32_t hechas = 0;
    for (int32_t i = 0; i < kRestauraciones; ++i) {
        GestorPrueba g;
        bool cancelado = false;
        box->clear();
        // The swapping runs from the moment the restore has started until it has ended.
        g.alElegir = [&] { enCurso = true; };
        if (restaurar(copia, cancelado, &g) && !cancelado) ++hechas;
        enCurso = false;
        // The next restore starts with the folders in their places.
        while (enCiclo) std::this_thread::yield();
    }
    parar = true;
    cambiador.join();
    EXPECT_GT(cambios.load(), 0);
    EXPECT_GT(hechas, 0);
    EXPECT_EQ(ficheros(fuera.path()), ajenos);
    for (const auto& f : ajenos) EXPECT_EQ(readFile(fuera.str() + "/" + f), "ajeno") << f;
    // Without the swapping the next restore goes through, as the ones that met none did.
    for (const char* c : {"_TmpCs", "_bak"}) {
        std::error_code ec;
        if (fs::is_symlink(fs::symlink_status(trabajo.path() / c, ec)))
            fs::remove(trabajo.path() / c);
    }
    GestorPrueba g;
    bool cancelado = false;
    EXPECT_TRUE(restaurar(copia, cancelado, &g)) << ::testing::PrintToString(textos());
    EXPECT_NE(filas(bd).find("22222222J"), std::string::npos);
    ::testing::Test::RecordProperty("restores", hechas);
}

}  // namespace
}  // namespace korva
