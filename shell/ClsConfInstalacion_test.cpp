/*
 * Runs the start-up configuration on a scratch copy of the program folder and checks what it
 * leaves in the settings file, the data folders and the list of message boxes. A test writes
 * settings or scripts the answers of the first-run windows, takes an instance from nueva() and
 * calls booCompletarInstalacion(). Several instances in one test stand for successive starts,
 * since they share the settings file, the data and the converter. Scripted answers and expected
 * boxes must be in place before the call, and tests with several cases take the sink again so that
 * boxes of an earlier case do not count.
 */
#include "shell/ClsConfInstalacion.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/db/recordset.h"
#include "platform/fs/data_folder.h"
#include "platform/fs/files.h"
#include "platform/fs/process.h"
#include "platform/ini/ini.h"
#include "platform/ui/messagebox.h"
#include "shell/shell_testing.h"
#include "testing/support.h"
#include "vault/ClsConversionBD.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
namespace ini = platform::ini;
namespace ui = platform::ui;
using korva::testing::readFile;
using shell_test::CarpetaPrograma;
using shell_test::DialogosGuion;

// The installation configuration as the start-up sets it up, on a copy of the program folder.
class ConfTest : public ::testing::Test {
protected:
    // The converter gets its tables here, before any instance exists, because every instance from
    // nueva() shares it and a rebuild depends on that list.
    void SetUp() override {
        boxes = &korva::testing::sink();
        dialogos = std::make_shared<DialogosGuion>();
        ClsConfInstalacion::setDialogos(dialogos);
        conversor = std::make_shared<ClsConversionBD>();
        // These tables are registered without carrying their rows over, so a rebuilt database
        // keeps the template's own. T_VERSION has to be among them: carrying its old row would
        // bring the old version number back after the rebuild.
        for (const char* t :
             {"T_VERSION", "T_DESTINOS", "EJERCICIO", "LISTA_PERIODOS", "MARCAS_IMPORTACION"})
            conversor->booAgregarTabla(t, false);
        for (const char* t : {"PERSONAS", "DECLARANTES", "DECLARACION110"})
            conversor->booAgregarTabla(t, true);
    }
    // The windows are static state of the class and would outlive the test, so the default ones
    // are put back.
    void TearDown() override { ClsConfInstalacion::setDialogos(nullptr); }

    // Builds an instance as the start-up does. A second call in the same test acts as the next
    // start of the program: nothing is remembered except what is on disk and in the converter.
    std::unique_ptr<ClsConfInstalacion> nueva() {
        auto c = std::make_unique<ClsConfInstalacion>();
        // Version 1 is what the templates carry. The version test relies on it: 2 in the database
        // counts as newer, 0 as older.
        c->lngVersionBD = 1;
        c->strBDVacia = "QM480W08VB.mdb";
        c->clsConverBD = conversor;
        // The key marks this file as the data database, whose version is checked. The second file
        // has no key and is only copied where it is missing.
        c->AgregarArchivosRed(prog.ruta("QM480W08.MDB"), "BD_ESCRITURA");
        c->AgregarArchivosRed(prog.ruta("QM480N08.MDB"));
        c->StrFicheroINI = prog.ini();
        return c;
    }
    void clave(const char* seccion, const char* k, const std::string& valor) {
        ini::writeString(prog.ini(), seccion, k, valor);
    }
    // The default text tells a missing key from one that is present but empty, which plain empty
    // text could not.
    std::string leer(const char* seccion, const char* k) {
        return ini::readString(prog.ini(), seccion, k, "<ninguno>");
    }
    // The persons of a data database.
    static std::string personas(const std::string& bd) {
        auto d = platform::db::OpenDatabase(bd, false, true);
        auto rs =
            d->OpenRecordset("SELECT NIF FROM PERSONAS ORDER BY NIF", platform::db::dbOpenSnapshot);
        std::string out;
        // NIFs are joined in order, each followed by a semicolon: no persons give an empty text,
        // one person gives "12345678Z;".
        for (; !rs->IsEOF(); rs->MoveNext()) out += rs->Text(0) + ";";
        return out;
    }
    // Comparing the whole list checks the number, the order and the wording of the boxes at once.
    std::vector<std::string> textos() const {
        std::vector<std::string> t;
        for (const auto& b : boxes->shown()) t.push_back(b.text);
        return t;
    }

    CarpetaPrograma prog;
    std::shared_ptr<ClsConversionBD> conversor;
    std::shared_ptr<DialogosGuion> dialogos;
    ui::ScriptedSink* boxes = nullptr;
    // Holds the network folders, apart from the program folder and the local data folder.
    korva::testing::TempDir otra;
};

TEST_F(ConfTest, PropertiesReadTheSettingsAtEveryCall) {
    struct Caso {
        const char* contenido;
        bool primeraVez;
        const char* tipo;
        std::string carpeta;
        const char* idioma;
    };
    // A missing key takes its default, an empty value does not: no PrimeraVez line means a first
    // run, "PrimeraVez=" does not. Likewise a network type without CarpetaRed gives the program
    // folder, while "CarpetaRed=" gives an empty folder. A local type ignores CarpetaRed
    // altogether.
    const Caso casos[] = {
        {"", true, "LOCAL", prog.datos, "C"},
        {"[Opciones]\r\nIdioma=e\r\n", true, "LOCAL", prog.datos, "E"},
        {"[Instalacion]\r\nPrimeraVez= s \r\n", true, "LOCAL", prog.datos, "C"},
        {"[Instalacion]\r\nPrimeraVez=\r\n", false, "LOCAL", prog.datos, "C"},
        {"[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=red\r\n", false, "RED", prog.carpeta,
         "C"},
        {"[Instalacion]\r\nTipoInstalacion=RED\r\nCarpetaRed=\r\n", true, "RED", "", "C"},
        {"[Instalacion]\r\nTipoInstalacion=RED\r\nCarpetaRed= /srv/Datos/Korva \r\n", true, "RED",
         "/srv/Datos/Korva", "C"},
        {"[Instalacion]\r\nTipoInstalacion=LOCAL\r\nCarpetaRed=/srv/x\r\n", true, "LOCAL",
         prog.datos, "C"},
    };
    auto c = nueva();
    // One instance serves all the rows while the file changes beneath it, so a value cached from
    // an earlier row would make the next one fail.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.contenido);
        platform::fs::writeBytes(prog.ini(), caso.contenido);
        EXPECT_EQ(c->booPrimeraVez(), caso.primeraVez);
        EXPECT_EQ(c->strTipoInstalacion(), caso.tipo);
        EXPECT_EQ(c->strCarpetaTrabajo(), caso.carpeta);
        EXPECT_EQ(c->strIdioma(), caso.idioma);
    }
    EXPECT_TRUE(c->booPrimerPuesto());
}

TEST_F(ConfTest, ASecondFileUnderAKeyInUseFails) {
    auto c = nueva();
    // An empty file name is ignored even when it comes with a key, and shows no box.
    c->AgregarArchivosRed("", "OTRO");
    EXPECT_TRUE(boxes->shown().empty());
    // The key differs from the registered BD_ESCRITURA only in letter case and still collides, so
    // keys are compared without regard to case.
    c->AgregarArchivosRed(prog.ruta("otro.MDB"), "bd_escritura");
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].title, "Agregar Archivo Red");
}

TEST_F(ConfTest, ALocalFirstRunCreatesTheDataInTheUsersDataFolder) {
    const std::string antes = readFile(prog.ruta("QM480W08.MDB"));
    // An installed program folder may be read-only; the user's copies are the user's own.
    for (const char* f : {"QM480W08.MDB", "QM480N08.MDB"})
        fs::permissions(prog.ruta(f),
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // With this umask a file created as 0666 would end as 0664, and one that kept the template's
    // mode would be 0444. Neither matches the 0600 expected below, so the mode has to be set
    // explicitly. The umask belongs to the whole process and is restored right after the call.
    const mode_t previa = ::umask(002);
    auto c = nueva();
    EXPECT_TRUE(c->booCompletarInstalacion());
    ::umask(previa);
    // With no scripted answer the installation is local, so the type is asked once and the folder
    // window never opens.
    EXPECT_EQ(dialogos->vecesRed, 1);
    EXPECT_EQ(dialogos->vecesCarpeta, 0);
    EXPECT_EQ(leer("Instalacion", "TipoInstalacion"), "LOCAL");
    EXPECT_EQ(leer("Instalacion", "CarpetaRed"), "");
    // Completing the installation does not write PrimeraVez, so the next start would still be a
    // first run. Tests that need a later start write "N" themselves.
    EXPECT_EQ(leer("Instalacion", "PrimeraVez"), "<ninguno>");
    EXPECT_EQ(c->strCarpetaTrabajo(), prog.datos);
    EXPECT_TRUE(c->booPrimerPuesto());
    EXPECT_EQ(readFile(prog.ruta("QM480W08.MDB")), antes);
    for (const char* f : {"QM480W08.MDB", "QM480N08.MDB"}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(readFile(prog.dato(f)), readFile(prog.ruta(f)));
        struct stat st {};
        ASSERT_EQ(::stat(prog.dato(f).c_str(), &st), 0);
        // The user's data is the user's own, whatever the umask and the template's mode.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    // Nothing but the copies is left in the data folder.
    int32_t ficheros = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(prog.datos)) ++ficheros;
    EXPECT_EQ(ficheros, 2);
    EXPECT_TRUE(boxes->shown().empty());
}

// A rebuilt or updated program folder brings a new template of the data database; the
// user's data database, once made, is never replaced by it.
TEST_F(ConfTest, TheUsersDataSurvivesANewTemplate) {
    clave("Instalacion", "PrimeraVez", "N");
    // The data folder is filled here although this is not a first run: missing data files are
    // created at every local start.
    ASSERT_TRUE(nueva()->booCompletarInstalacion());
    {
        auto d = platform::db::OpenDatabase(prog.dato("QM480W08.MDB"), false, false);
        d->Execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ARRIZABALAGA')");
    }
    // The build makes the template again from data/work, as after any change there.
    std::vector<std::string> argumentos = {prog.ruta("QM480W08.MDB")};
    std::vector<std::string> sql;
    for (const auto& e : fs::directory_iterator(korva::testing::sourceDir() + "/data/work"))
        if (e.path().extension() == ".sql") sql.push_back(e.path().string());
    // Directory iteration has no defined order, so the scripts are sorted to run in the same
    // sequence each time. The database to create goes first in the arguments.
    std::sort(sql.begin(), sql.end());
    argumentos.insert(argumentos.end(), sql.begin(), sql.end());
    const std::string korvadb = korva::testing::stageDir() + "/../tools/korvadb";
    ASSERT_EQ(platform::fs::runAndWait(korvadb, argumentos), 0);
    // copy_file fails when the target exists, so the old file is removed first.
    fs::remove(prog.ruta("QM480N08.MDB"));
    fs::copy_file(prog.ruta("QM480W08VB.mdb"), prog.ruta("QM480N08.MDB"));
    // The new template holds no person, so the one found after the next start can only come from
    // the user's own database.
    EXPECT_EQ(personas(prog.ruta("QM480W08.MDB")), "");
    EXPECT_TRUE(nueva()->booCompletarInstalacion());
    EXPECT_EQ(personas(prog.dato("QM480W08.MDB")), "12345678Z;");
    // A data file that is gone is made again; the other one is left as it is.
    fs::remove(prog.dato("QM480N08.MDB"));
    EXPECT_TRUE(nueva()->booCompletarInstalacion());
    EXPECT_TRUE(fs::exists(prog.dato("QM480N08.MDB")));
    EXPECT_EQ(personas(prog.dato("QM480W08.MDB")), "12345678Z;");
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(ConfTest, NotAFirstRunAsksNothing) {
    clave("Instalacion", "PrimeraVez", "N");
    EXPECT_TRUE(nueva()->booCompletarInstalacion());
    EXPECT_EQ(dialogos->vecesRed, 0);
    // The default type is used without being written to the settings.
    EXPECT_EQ(leer("Instalacion", "TipoInstalacion"), "<ninguno>");
}

// The network folder's cases: which files it held, what the user answered, what it ends with.
TEST_F(ConfTest, ANetworkFolderIsInstalledWhenItHoldsNoneOrAllOfTheFiles) {
    // The expected primerPuesto belongs to the folder finally taken: in the half-filled case one
    // file was found in the refused folder, yet the value stays true because the accepted one was
    // empty.
    struct Caso {
        const char* nombre;
        std::vector<const char*> presentes;  // network files already in the folder
        bool primerPuesto;
        bool refusedOnce;  // the folder is refused once, then a new folder is given
    };
    const Caso casos[] = {
        {"nueva", {}, true, false},
        {"instalada", {"QM480W08.MDB", "QM480N08.MDB"}, false, false},
        {"a medias", {"QM480N08.MDB"}, true, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Without a settings file PrimeraVez takes its default "S", which makes each case a first
        // run again.
        fs::remove(prog.ini());
        boxes = &korva::testing::sink();
        const std::string carpeta = otra.str() + "/Red " + caso.nombre;
        fs::create_directories(carpeta);
        for (const char* f : caso.presentes) fs::copy_file(prog.ruta(f), carpeta + "/" + f);
        // Network install, then cancel once (the type is asked again), then the folder.
        dialogos->red = {true, true};
        dialogos->carpetas = {std::nullopt, carpeta};
        const std::string nuevaCarpeta = otra.str() + "/Red vacia " + caso.nombre;
        if (caso.refusedOnce) dialogos->carpetas.push_back(nuevaCarpeta);
        const std::string elegida = caso.refusedOnce ? nuevaCarpeta : carpeta;
        if (caso.refusedOnce) fs::create_directories(nuevaCarpeta);
        dialogos->vecesRed = dialogos->vecesCarpeta = 0;

        auto c = nueva();
        EXPECT_TRUE(c->booCompletarInstalacion());
        EXPECT_EQ(dialogos->vecesRed, 2);
        // Cancelling the folder window goes back to the question of the type, hence two questions
        // in every case. A refused folder only reopens the folder window: cancelled, refused and
        // accepted make three.
        EXPECT_EQ(dialogos->vecesCarpeta, caso.refusedOnce ? 3 : 2);
        EXPECT_EQ(leer("Instalacion", "TipoInstalacion"), "RED");
        EXPECT_EQ(leer("Instalacion", "CarpetaRed"), elegida);
        EXPECT_EQ(c->strCarpetaTrabajo(), elegida);
        EXPECT_EQ(c->booPrimerPuesto(), caso.primerPuesto);
        for (const char* f : {"QM480W08.MDB", "QM480N08.MDB"})
            EXPECT_TRUE(fs::exists(elegida + "/" + f)) << f;
        if (caso.refusedOnce) {
            EXPECT_EQ(textos(),
                      std::vector<std::string>{"La ruta indicada: " + carpeta + " no es válida."});
            EXPECT_EQ(boxes->shown()[0].title, "KVO");
            // The folder is judged before anything is copied, so a refused one does not receive
            // the file it lacked.
            EXPECT_FALSE(fs::exists(carpeta + "/QM480W08.MDB"));
        } else {
            EXPECT_TRUE(boxes->shown().empty());
        }
    }
}

// What an earlier version left with the umask's modes is made private at the next start of
// a local installation; a network installation's folder keeps its group's access and loses
// others'. The templates copied on a first start get those modes from the start.
TEST_F(ConfTest, TheDataFolderIsMadeTheOwnersOrTheGroupsAtEveryStart) {
    // With a umask of 0 nothing is masked on creation, so the private modes found later must come
    // from the start itself.
    korva::testing::ScopedUmask umask(0);
    clave("Instalacion", "PrimeraVez", "N");
    prog.instalarDatos();
    for (const char* f : {"QM480W08.MDB", "QM480N08.MDB"})
        fs::permissions(prog.dato(f), fs::perms(0666));
    // Files in subfolders show that the whole tree is corrected, not only the top level.
    for (const char* f : {"Tramanet/110.NET", "_bak/QM480W081.BAK", "_Usuarios/Usuario_0001.TXT"}) {
        fs::create_directories(fs::path(prog.dato(f)).parent_path());
        fs::copy_file(prog.ruta("QM480N08.MDB"), prog.dato(f));
    }
    fs::permissions(prog.datos, fs::perms(0755));
    // Makes sure there is something to correct; otherwise the empty list expected after the start
    // would prove nothing. The mask 077 covers the group's and others' bits.
    ASSERT_FALSE(korva::testing::entriesWithModeBits(prog.datos, 077).empty());
    EXPECT_TRUE(nueva()->booCompletarInstalacion());
    EXPECT_EQ(korva::testing::entriesWithModeBits(prog.datos, 077), std::vector<std::string>{});

    // A network installation: a new shared folder receives the templates with the group's
    // access; an earlier version's file there loses others'.
    fs::remove(prog.ini());
    const std::string red = otra.str() + "/Red";
    fs::create_directories(red);
    fs::permissions(red, fs::perms(02775));
    dialogos->red = {true};
    dialogos->carpetas = {red};
    EXPECT_TRUE(nueva()->booCompletarInstalacion());
    // Only others' bits are checked here, since the group of a network folder keeps its access.
    EXPECT_EQ(korva::testing::entriesWithModeBits(red, 007), std::vector<std::string>{});
    EXPECT_EQ(fs::status(red + "/QM480W08.MDB").permissions(), fs::perms(0660));
    fs::copy_file(prog.ruta("QM480N08.MDB"), red + "/antiguo.txt");
    fs::permissions(red + "/antiguo.txt", fs::perms(0664));
    // The type and folder stored by the previous start are now used without asking, so this start
    // finds the shared folder from the settings.
    clave("Instalacion", "PrimeraVez", "N");
    EXPECT_TRUE(nueva()->booCompletarInstalacion());
    EXPECT_EQ(fs::status(red + "/antiguo.txt").permissions(), fs::perms(0660));
    // The folder was 02775. The mask leaves the set-group-ID bit out of the comparison, and 0775
    // without others' bits is 0770.
    EXPECT_EQ(fs::status(red).permissions() & fs::perms::all, fs::perms(0770));
    platform::fs::forgetDataFolders();
}

TEST_F(ConfTest, AFailedCopyStartsTheChoiceOver) {
    // A folder in the way of the data database: its copy fails, the choice starts again and
    // the local installation is taken.
    const std::string carpeta = otra.str() + "/Ocupada";
    // A directory bearing the database's name does not count as a file already present, so the
    // folder is accepted as an empty one and the failure comes only with the copy.
    fs::create_directories(carpeta + "/QM480W08.MDB");
    dialogos->red = {true};
    dialogos->carpetas = {carpeta};
    auto c = nueva();
    EXPECT_TRUE(c->booCompletarInstalacion());
    // The script holds one network answer. After the failed copy the type is asked again, the
    // script is used up and the answer is local, which replaces the network type in the settings.
    EXPECT_EQ(dialogos->vecesRed, 2);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].title, "Copiar Archivo de Red");
    EXPECT_NE(boxes->shown()[0].text.find("\r\nOrigen: " + prog.ruta("QM480W08.MDB") +
                                          "\r\nDestino: " + carpeta + "/QM480W08.MDB"),
              std::string::npos);
    EXPECT_EQ(leer("Instalacion", "TipoInstalacion"), "LOCAL");
    EXPECT_EQ(c->strCarpetaTrabajo(), prog.datos);
}

// The message has three states: a text is compared word for word, an empty one means no box, and
// nullptr means one box whose title alone is checked.
struct VersionCaso {
    const char* nombre;
    const char* sql;  // run on the data database first ("" for none)
    bool resultado;
    bool reconstruida;    // rebuilt from the template, its persons kept
    const char* mensaje;  // the one box shown ("" for none)
};

TEST_F(ConfTest, TheDataDatabaseVersionIsCheckedAndAnOlderOneRebuilt) {
    const VersionCaso casos[] = {
        {"igual", "", true, false, ""},
        {"más nueva", "UPDATE T_VERSION SET NUMERO = 2", false, false,
         "Está trabajando con una versión de programa inferior, debe instalarse la versión "
         "superior"},
        {"más antigua", "UPDATE T_VERSION SET NUMERO = 0", true, true, ""},
        {"ilegible", "DELETE FROM T_VERSION", false, false, nullptr},
    };
    clave("Instalacion", "PrimeraVez", "N");
    prog.instalarDatos();
    const std::string bd = prog.dato("QM480W08.MDB");
    // These bytes are written back before each case, so no case inherits the version or the
    // rebuild of the one before.
    const std::string original = readFile(bd);
    // The database object is a temporary that goes away at the end of the statement, before the
    // file's bytes are read for comparison.
    auto ejecutar = [&bd](const std::string& sql) {
        platform::db::OpenDatabase(bd, false, false)->Execute(sql);
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        boxes = &korva::testing::sink();
        platform::fs::writeBytes(bd, original);
        ejecutar("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ARRIZABALAGA')");
        if (*caso.sql) ejecutar(caso.sql);
        // Taken after the preparing statements, so a case that must not rebuild can be compared
        // byte for byte with what the start found.
        const std::string antes = readFile(bd);
        EXPECT_EQ(nueva()->booCompletarInstalacion(), caso.resultado);
        EXPECT_EQ(personas(bd), "12345678Z;");
        if (caso.reconstruida) {
            // The rebuilt file reports 1 instead of 0 because its version row comes from the
            // template, while the person was carried over from the old file.
            EXPECT_EQ(conversor->lngVersionBD(bd), 1);
            EXPECT_NE(readFile(bd), antes);
        } else {
            EXPECT_EQ(readFile(bd), antes);
        }
        if (!caso.mensaje) {
            // The converter says why it cannot read the version; nothing else is shown.
            ASSERT_EQ(boxes->shown().size(), 1u);
            EXPECT_EQ(boxes->shown()[0].title, "Nueva Versión");
        } else if (*caso.mensaje) {
            ASSERT_EQ(boxes->shown().size(), 1u);
            EXPECT_EQ(boxes->shown()[0].text, caso.mensaje);
            EXPECT_EQ(boxes->shown()[0].title, "KVO");
            EXPECT_EQ(boxes->shown()[0].style, ui::vbOKOnly);
        } else {
            EXPECT_TRUE(boxes->shown().empty());
        }
    }
}

TEST_F(ConfTest, AMissingConfigurationFailsWithItsMessages) {
    clave("Instalacion", "PrimeraVez", "N");
    {
        ClsConfInstalacion c;
        c.StrFicheroINI = prog.ini();
        c.lngVersionBD = 1;
        c.clsConverBD = conversor;
        EXPECT_FALSE(c.booCompletarInstalacion());
        // Both missing names are reported in one run; the first does not end the check.
        EXPECT_EQ(textos(), (std::vector<std::string>{"Falta el Nombre de la BD Vacia",
                                                      "Falta el Nombre de la BD Escritura "}));
    }
    boxes = &korva::testing::sink();
    auto c = nueva();
    // Zero is rejected as an expected version even though the template and the data database are
    // both configured.
    c->lngVersionBD = 0;
    EXPECT_FALSE(c->booCompletarInstalacion());
    EXPECT_EQ(textos(), std::vector<std::string>{
                            "La versión de base de datos de escritura no es valida : 0"});
}

}  // namespace
}  // namespace korva
