/*
 * Exercises the start-up services against small databases built in temporary folders, with sink()
 * standing in for the message boxes so that texts, titles and counts can be compared. The fixtures
 * fill the global slots that a service reads and release them in TearDown, so the next test starts
 * with empty ones. The error tests register findings in a small catalogue and follow them through
 * display, search and transfer. Tests that change dialog captions put the defaults back, because
 * those belong to the whole process.
 */
#include "desk/QM480_MAIN.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "catalog/clsgestorObjetos.h"
#include "checks/checks_testing.h"
#include "desk/VarGlobal.h"
#include "notices/clsGestorMensajes.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/ui/messagebox.h"
#include "store/clsGestorConexSQL.h"
#include "store/clsInterfazAlmacDAO36.h"
#include "testing/support.h"

namespace korva {
namespace {

TEST(QM480_MAIN, PostalCodesAreFiveCharactersLong) {
    struct Case {
        const char *input, *output;
        bool box;
    };
    // Lengths 1 to 5 cover each way of padding, and " 12 " shows that trimming comes first. Blank
    // input gives "" without a box; seven digits come back unchanged with one.
    const Case cases[] = {
        {"1", "01000", false},   {"12", "12000", false},   {" 12 ", "12000", false},
        {"123", "12300", false}, {"1234", "01234", false}, {"12345", "12345", false},
        {"", "", false},         {"   ", "", false},       {"1234567", "1234567", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        auto& boxes = korva::testing::sink();
        EXPECT_EQ(QM480_MAIN::strFormatearCodigoPostal(c.input), c.output);
        ASSERT_EQ(boxes.shown().size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(boxes.shown()[0].title, "Formatear Código Postal");
        }
    }
}

// A data database with returns, open in the global slot of the data database.
class GlobalesTest : public ::testing::Test {
protected:
    // Builds a database file with the given SQL and connects the slot to it. The file is closed
    // after creation so that the storage class opens it by itself, as it would an existing one. A
    // failed connection ends only this helper, since ASSERT_TRUE returns from the function it
    // stands in.
    void open(const std::string& name, const std::string& sql,
              std::shared_ptr<clsInterfazAlmacDAO36>& slot) {
        std::string path = dir.str() + "/" + name;
        auto bd = platform::db::CreateDatabase(path);
        bd->Execute(sql);
        bd->Close();
        slot = std::make_shared<clsInterfazAlmacDAO36>();
        ASSERT_TRUE(slot->booConectar(path, false, false));
    }
    // Runs before the fixture's members are destroyed, so the databases in the slots are let go
    // while the temporary folder still exists.
    void TearDown() override { QM480_MAIN::LiberarObjetosGlobales(); }
    korva::testing::TempDir dir;
};

TEST_F(GlobalesTest, AReturnExistsByTaxIdPeriodExerciseAndCounter) {
    // Two returns in the same exercise and period but with different ids and counters; the doubled
    // quote in the SQL stores O'NEIL.
    open("QM480W08.MDB",
         "CREATE TABLE DECLARACION110 (NIF TEXT(9), EJERCICIO INTEGER, PERIODO TEXT(2), "
         "CONTADOR INTEGER);"
         "INSERT INTO DECLARACION110 VALUES ('11111111H', 2009, '1T', 1);"
         "INSERT INTO DECLARACION110 VALUES ('O''NEIL', 2009, '1T', 2);",
         globals().objBDEscritura);
    struct Case {
        const char* nif;
        int32_t ejercicio;
        const char* periodo;
        int32_t contador;
        bool mismo, exists;
    };
    // The lower-case id shows that the comparison ignores case. The four rows with a counter try
    // 1, which exists, and 5, which does not, in both modes: another return than 1 is not found,
    // another than 5 is. The last id contains quotes itself and must be compared as plain text, so
    // it matches nothing.
    const Case cases[] = {
        {"11111111H", 2009, "1T", 0, false, true},  {"11111111h", 2009, "1T", 0, false, true},
        {"11111111H", 2009, "2T", 0, false, false}, {"11111111H", 2008, "1T", 0, false, false},
        {"11111111H", 2009, "1T", 1, false, false}, {"11111111H", 2009, "1T", 1, true, true},
        {"11111111H", 2009, "1T", 5, false, true},  {"11111111H", 2009, "1T", 5, true, false},
        {"O'NEIL", 2009, "1T", 0, false, true},     {"' OR ''='", 2009, "1T", 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.nif) + " " + std::to_string(c.contador));
        EXPECT_EQ(
            QM480_MAIN::booExisteDeclaracion(c.nif, c.ejercicio, c.periodo, c.contador, c.mismo),
            c.exists);
    }
}

TEST_F(GlobalesTest, WithoutADataDatabaseTheCheckFailsWithItsBox) {
    auto& boxes = korva::testing::sink();
    // Nothing has been opened, so the slot of the data database is empty and the step raises
    // before any query runs.
    EXPECT_FALSE(QM480_MAIN::booExisteDeclaracion("1", 2009, "1T", 0, false));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Existe Declaración");
}

// Every list source of the reference database, with two rows each.
std::string listSources(const std::string& provinces) {
    std::string sql;
    // Creates one source table with a code and two text columns and puts the rows A and B in it.
    // It appends to the sql string it captured by reference, so the calls below build up a single
    // script.
    auto table = [&sql](const std::string& name, const std::string& cas, const std::string& eus) {
        sql += "CREATE TABLE " + name + " (CODIGO TEXT(5), " + cas + " TEXT(20), " + eus +
               " TEXT(20));INSERT INTO " + name + " VALUES ('A', 'a', 'a');INSERT INTO " + name +
               " VALUES ('B', 'b', 'b');";
    };
    table("LISTA_SIGLAS", "TXT_CAS", "TXT_EUS");
    table("LISTA_SECCIONES", "DES_CAS", "DES_EUS");
    for (int i = 0; i < 4; ++i) table("CONSULTA_EPI_" + std::to_string(i), "DES_CAS", "DES_EUS");
    table("LISTA_EPIGRAFES", "DES_CAS", "DES_EUS");
    table("LISTA_MESES", "TXT_CAS", "TXT_EUS");
    table("LISTA_ERRORES", "TXT_CAS", "TXT_EUS");
    // The rows of the provinces come from the caller, because each test needs different codes in
    // the one list whose codes are numeric.
    sql += "CREATE TABLE LISTA_PROVINCIAS (CODIGO TEXT(2), TXT_CAS TEXT(20), TXT_EUS TEXT(20));" +
           provinces;
    // This one table is the source of four lists, so it carries the order, code, texts, months and
    // days that they pick from.
    sql +=
        "CREATE TABLE LISTA_PERIODOS (ORDEN INTEGER, CODIGO TEXT(2), TXTCAS TEXT(20), "
        "TXTEUS TEXT(20), MESINI INTEGER, MESFIN INTEGER, DIAS INTEGER);"
        "INSERT INTO LISTA_PERIODOS VALUES (1, '1T', 'Primer', 'Lehen', 1, 3, 31);"
        "INSERT INTO LISTA_PERIODOS VALUES (2, '2T', 'Segundo', 'Bigarren', 4, 6, 30);";
    return sql;
}

TEST_F(GlobalesTest, TheFourteenListsLoad) {
    open("QM480R08.MDB",
         listSources("INSERT INTO LISTA_PROVINCIAS VALUES ('01', 'Araba', 'Araba');"
                     "INSERT INTO LISTA_PROVINCIAS VALUES ('07', 'Baleares', 'Balearak');"),
         globals().objBDLectura);
    ASSERT_TRUE(QM480_MAIN::booCargarListas());
    auto& lists = *globals().colListas;
    // One entry per row of the loading table, the four period lists included.
    EXPECT_EQ(lists.Count(), 14);
    auto provinces = lists.Item("PROVINCIAS").toCollection();
    // The numeric list turns "07" into 7, both in its key and in the stored code.
    EXPECT_EQ(provinces->Item("K_7").toCollection()->Item("CODIGO").toString(), "7");
    // In this list the two text columns hold days and final month, so the second quarter reads 30
    // and 6 and not a Spanish and a Basque text.
    auto end = lists.Item("FIN_PER").toCollection()->Item("K_2T").toCollection();
    EXPECT_EQ(end->Item("DES_CAS").toString(), "30");
    EXPECT_EQ(end->Item("DES_EUS").toString(), "6");
}

// As texts "01" and "1" differ, but the provinces are read as numbers and both become 1. The
// second row then clashes with the first, and the whole load answers false.
TEST_F(GlobalesTest, ARepeatedCodeFailsTheLists) {
    open("QM480R08.MDB",
         listSources("INSERT INTO LISTA_PROVINCIAS VALUES ('01', 'Araba', 'Araba');"
                     "INSERT INTO LISTA_PROVINCIAS VALUES ('1', 'Otra', 'Beste');"),
         globals().objBDLectura);
    // Collects any box raised by the failing load, so that none opens during the test.
    korva::testing::sink();
    EXPECT_FALSE(QM480_MAIN::booCargarListas());
}

TEST_F(GlobalesTest, ReleaseDropsTheServicesAndKeepsThePaths) {
    open("QM480W08.MDB", "CREATE TABLE T (N INTEGER);", globals().objBDEscritura);
    globals().strFicheroINI = "/prog/QM480_2008.INI";
    // A weak pointer does not keep the database alive, so it expires only if the slot held the
    // last owner and was really emptied.
    std::weak_ptr<clsInterfazAlmacDAO36> bd = globals().objBDEscritura;
    QM480_MAIN::LiberarObjetosGlobales();
    EXPECT_TRUE(bd.expired());
    // The settings path is no object slot and must survive the release.
    EXPECT_EQ(globals().strFicheroINI, "/prog/QM480_2008.INI");
    QM480_MAIN::LiberarObjetosGlobales();  // nothing left to release
}

// One record loaded through a named connection of the staged reference database.
TEST_F(GlobalesTest, ARecordLoadsThroughItsConnection) {
    namespace fs = std::filesystem;
    // The test inserts a person, so it works on copies and leaves the staged databases unchanged
    // for other tests.
    for (const char* file : {"QM480R08.MDB", "QM480W08.MDB"})
        fs::copy_file(fs::path(korva::testing::stageDir()) / file, dir.path() / file);
    clsInterfazAlmacDAO36 referencia;
    ASSERT_TRUE(referencia.booConectar(dir.str() + "/QM480R08.MDB", false, true));
    // The data database goes into the global slot because the first read below passes a null
    // database and must find it there.
    globals().objBDEscritura = std::make_shared<clsInterfazAlmacDAO36>();
    ASSERT_TRUE(globals().objBDEscritura->booConectar(dir.str() + "/QM480W08.MDB", false, false));
    clsgestorObjetos catalogo;
    clsGestorConexSQL gestor;
    // The object catalogue and the named connections both come from the reference database and are
    // needed before any statement can be generated.
    ASSERT_TRUE(catalogo.booCargarGestorObjetos(*referencia.Dtb, "OBJETOS"));
    ASSERT_TRUE(gestor.booCargarConexiones(referencia));

    // Builds an object set with one declarant. The tax id is the key for the SELECT; an empty name
    // is not assigned, so a name found later must have come from the database.
    auto declarante = [&](const std::string& nif, const std::string& nombre) {
        auto set = platform::Collection::make();
        auto d = platform::Collection::make();
        EXPECT_TRUE(catalogo.booCrearObjeto("DECLARANTE", *d));
        EXPECT_TRUE(catalogo.AsignarValor("DECLARANTE", "NIF", nif, *d));
        if (!nombre.empty()) {
            EXPECT_TRUE(catalogo.AsignarValor("DECLARANTE", "NOMBRE", nombre, *d));
        }
        set->Add(d, "DECLARANTE");
        return set;
    };
    auto saved = declarante("12345678Z", "O'Brien Peña");
    platform::Collection sql;
    // The record is stored through the same named connection that reads it back, so both
    // directions of its field mapping are tried. The apostrophe and the ñ in the name test quoting
    // and encoding on the way.
    ASSERT_TRUE(gestor.booGenerarINSERT("DATOS_PERSONA", *saved, catalogo, sql));
    for (int32_t i = 1; i <= sql.Count(); ++i)
        ASSERT_TRUE(globals().objBDEscritura->booEjecutarSQL(sql.Item(i).toString(), true, false));

    auto read = declarante("12345678Z", "");
    ASSERT_TRUE(
        QM480_MAIN::booRecuperarDatosConexion("DATOS_PERSONA", *read, gestor, catalogo, nullptr));
    EXPECT_EQ(read->Item("DECLARANTE").toCollection()->Item("NOMBRE").toString(), "O'Brien Peña");

    // The storage interface given is the one asked: the reference database has no people.
    korva::testing::sink();
    // The same key that was just found in the global database is asked for in the reference
    // database. The failure proves that a given database is used and not the global one.
    EXPECT_FALSE(QM480_MAIN::booRecuperarDatosConexion(
        "DATOS_PERSONA", *declarante("12345678Z", ""), gestor, catalogo, &referencia));
    auto missing = declarante("87654321X", "");
    EXPECT_FALSE(QM480_MAIN::booRecuperarDatosConexion("DATOS_PERSONA", *missing, gestor, catalogo,
                                                       nullptr));
    // An id with no row must leave the set as it was, so the name is still empty.
    EXPECT_EQ(missing->Item("DECLARANTE").toCollection()->Item("NOMBRE").toString(), "");
}

// A finding to register: code, object, field and value.
struct Hallazgo {
    int32_t codigo;
    const char *objeto, *campo, *valor;
};

// An error list of the small catalogue, with the catalogue in its global slot.
class ErroresTest : public ::testing::Test {
protected:
    // The catalogue has to be loaded before its manager is shared with the global slot, where the
    // services under test look for it.
    void SetUp() override {
        ASSERT_TRUE(catalogo.cargar());
        globals().objGestorErrores = catalogo.gestor;
    }
    void TearDown() override { QM480_MAIN::LiberarObjetosGlobales(); }
    // Registers the findings in the order given, which becomes their order in the list's
    // collection. The tests choose orders that differ from the display order to tell the two
    // apart.
    std::shared_ptr<clsListaErrores> lista(const std::vector<Hallazgo>& hallazgos) {
        auto l = catalogo.gestor->objCrearListaErrores();
        for (const auto& h : hallazgos)
            EXPECT_TRUE(l->booAgregarError(h.codigo, h.objeto, 0, h.campo, h.valor));
        return l;
    }
    test::Catalogo catalogo;
};

TEST_F(ErroresTest, TheFindingACheckStopsOnIsShownAndItsFieldReturned) {
    struct Case {
        const char* name;
        std::vector<Hallazgo> hallazgos;
        const char *idioma, *texto, *campo;
    };
    // In the first case a warning is registered before the grave finding, yet the grave one is
    // shown. In the second there are only warnings, and the one on DECLARANTE comes up although
    // DEC110 was registered first. The third has no real field, so its text names none and the
    // caller's field name is kept.
    const Case cases[] = {
        {"grave before warnings",
         {{3, "DECLARANTE", "NIF", ""}, {1, "DEC110", "PERIODO", "9T"}},
         "C",
         "Campo: Periodo\rFalta un dato",
         "PERIODO"},
        {"only warnings",
         {{5, "DEC110", "PERIODO", ""}, {3, "DECLARANTE", "NOMBRE", "x"}},
         "E",
         "Eremua: Izena\rBerrikusi datua",
         "NOMBRE"},
        {"general field",
         {{2, "DECLARANTE", "$GENERAL", ""}},
         "C",
         "Error: Valor erróneo",
         "antes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto l = lista(c.hallazgos);
        // Fetched anew for each case, so that the count of one box below refers to this case
        // alone.
        auto& boxes = korva::testing::sink();
        // A recognisable starting value shows whether the call wrote the field name or left it
        // alone.
        std::string campo = "antes";
        QM480_MAIN::MostrarError(*l, c.idioma, "Declarante", campo);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, c.texto);
        EXPECT_EQ(boxes.shown()[0].title, "Declarante");
        // The mask keeps the icon part of the style, so the comparison does not depend on the
        // buttons.
        EXPECT_EQ(boxes.shown()[0].style & 0x70, platform::ui::vbExclamation);
        EXPECT_EQ(campo, c.campo);
    }
}

TEST_F(ErroresTest, AnEmptyListShowsNothing) {
    auto& boxes = korva::testing::sink();
    std::string campo = "antes";
    QM480_MAIN::MostrarError(*lista({}), "C", "Declarante", campo);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(campo, "antes");
    // The search on an empty list runs no turn and keeps its starting value -1.
    EXPECT_EQ(QM480_MAIN::intClaveError(*lista({}), "DECLARANTE", "NIF", 1), -1);
}

TEST_F(ErroresTest, GraveFindingsMoveIntoTextsInDisplayOrder) {
    // The list's collection holds them in registration order: DEC110 comes after DECLARANTE
    // in display order, and NIF before NOMBRE.
    const std::vector<Hallazgo> graves = {{1, "DEC110", "PERIODO", "9T"},
                                          {2, "DECLARANTE", "NOMBRE", ""},
                                          {6, "DECLARANTE", "NIF", "X"},
                                          {2, "DECLARANTE", "$GENERAL", ""}};
    // Position 3 follows the registration order used by the collection, although this finding
    // comes first in display order.
    EXPECT_EQ(QM480_MAIN::intClaveError(*lista(graves), "DECLARANTE", "NIF", 6), 3);
    // Object and field match but the code does not; all three are needed.
    EXPECT_EQ(QM480_MAIN::intClaveError(*lista(graves), "DECLARANTE", "NIF", 2), -1);
    struct Case {
        const char* idioma;
        std::vector<std::vector<std::string>> textos;
    };
    // The finding on the general field yields only its error text, since it has neither
    // description nor value. The one on NOMBRE has an empty value and yields two texts, and the
    // others yield all three. The order is the display order in both languages.
    const Case cases[] = {
        {"C",
         {{"Otro grave", "NIF", "X"},
          {"Valor erróneo", "Nombre"},
          {"Valor erróneo"},
          {"Falta un dato", "Periodo", "9T"}}},
        {"E",
         {{"Beste larria", "IFZ", "X"},
          {"Balio okerra", "Izena"},
          {"Balio okerra"},
          {"Datu bat falta da", "Aldia", "9T"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idioma);
        // The call empties the list it is given, so each language needs its own.
        auto copia = lista(graves);
        auto& boxes = korva::testing::sink();
        platform::Collection destino;
        ASSERT_TRUE(QM480_MAIN::booObtenerColeccion(*copia, c.idioma, destino));
        // Nothing is left over, which is the condition for the true result.
        EXPECT_EQ(copia->colErrores->Count(), 0);
        EXPECT_TRUE(boxes.shown().empty());
        ASSERT_EQ(destino.Count(), static_cast<int32_t>(c.textos.size()));
        for (int32_t i = 1; i <= destino.Count(); ++i) {
            auto entrada = destino.Item(i).toCollection();
            std::vector<std::string> got;
            for (int32_t j = 1; j <= entrada->Count(); ++j)
                got.push_back(entrada->Item(j).toString());
            // The collection counts from 1 and the vector from 0.
            EXPECT_EQ(got, c.textos[static_cast<size_t>(i - 1)]) << i;
        }
    }
}

TEST_F(ErroresTest, OnlyGraveFindingsAreMoved) {
    platform::Collection destino;
    auto& boxes = korva::testing::sink();
    // An empty list is a success with nothing to move, because the loop does not run and the
    // operation has not failed.
    EXPECT_TRUE(QM480_MAIN::booObtenerColeccion(*lista({}), "C", destino));
    EXPECT_EQ(destino.Count(), 0);

    // The grave finding is registered second but moved in the first turn. The second turn finds
    // only the warning, so the call answers false with one finding moved and the one with code 3
    // left. The target is still empty from the call above, which makes its count meaningful.
    auto l = lista({{3, "DECLARANTE", "NIF", ""}, {1, "DEC110", "PERIODO", ""}});
    EXPECT_FALSE(QM480_MAIN::booObtenerColeccion(*l, "C", destino));
    ASSERT_EQ(destino.Count(), 1);
    EXPECT_EQ(destino.Item(1).toCollection()->Item(1).toString(), "Falta un dato");
    ASSERT_EQ(l->colErrores->Count(), 1);
    EXPECT_EQ(l->colErrores->Item(1).as<clsRegError>()->lngCodigo, 3);
    // A finding left over is an ordinary outcome for the caller to handle, so no box appears.
    EXPECT_TRUE(boxes.shown().empty());
}

TEST(QM480_MAIN, MessagesComeFromTheMessageServer) {
    korva::testing::TempDir dir;
    const std::string path = dir.str() + "/MENSAJES.MDB";
    platform::db::CreateDatabase(path)->Execute(
        "CREATE TABLE MENSAJES (OBJETO TEXT(20), CODIGO INTEGER, TXT_CAS TEXT, TXT_EUS TEXT);"
        "INSERT INTO MENSAJES VALUES ('GENERAL', 3, 'Guardar', 'Gorde'),"
        "('PAN', 7, ' Salir ', 'Irten');");
    auto& boxes = korva::testing::sink();
    // Asked before a manager exists, the service answers "" and, as checked further down, shows no
    // box.
    EXPECT_EQ(QM480_MAIN::ObtenerMensaje("GENERAL", 3, "C").toString(), "");
    globals().objGestorMensajes = std::make_shared<clsGestorMensajes>();
    ASSERT_TRUE(globals().objGestorMensajes->booInicializar(path, "GENERAL", "PAN"));
    struct Case {
        const char* objeto;
        int32_t codigo;
        const char *idioma, *texto;
    };
    // A language other than "E" gives the Spanish text, as "I" shows. The blanks stored around
    // "Salir" are gone in the result.
    const Case cases[] = {
        {"GENERAL", 3, "E", "Gorde"},   {"GENERAL", 3, "C", "Guardar"},
        {"GENERAL", 3, "I", "Guardar"}, {"PAN", 7, "C", "Salir"},
        {"PAN", 7, "E", "Irten"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.objeto) + " " + c.idioma);
        platform::Variant v = QM480_MAIN::ObtenerMensaje(c.objeto, c.codigo, c.idioma);
        // The text arrives as a String Variant, not merely as something that converts to one.
        EXPECT_EQ(v.type(), platform::VarType::String);
        EXPECT_EQ(v.toString(), c.texto);
    }
    EXPECT_TRUE(boxes.shown().empty());
    // Shows that the release destroys the manager, after which the service is back to answering
    // "".
    std::weak_ptr<clsGestorMensajes> mensajes = globals().objGestorMensajes;
    QM480_MAIN::LiberarObjetosGlobales();
    EXPECT_TRUE(mensajes.expired());
    EXPECT_EQ(QM480_MAIN::ObtenerMensaje("GENERAL", 3, "C").toString(), "");
}

// The program's message manager over a message table of the given rows of group CON.
bool mensajesCON(const korva::testing::TempDir& dir, const std::string& filas) {
    // The language change also switches Qt's translations, which need an application object.
    korva::testing::ensureQtApp();
    const std::string path = dir.str() + "/MENSAJES.MDB";
    platform::db::CreateDatabase(path)->Execute(
        "CREATE TABLE MENSAJES (OBJETO TEXT(20), CODIGO INTEGER, TXT_CAS TEXT, TXT_EUS TEXT);"
        "INSERT INTO MENSAJES VALUES " +
        filas + ";");
    // Collects any box raised from here on while the manager is set up.
    korva::testing::sink();
    globals().objGestorMensajes = std::make_shared<clsGestorMensajes>();
    return globals().objGestorMensajes->booInicializar(path, "CON", "CON");
}

// The standard buttons of the boxes follow the program's language, from its message table;
// a text the table lacks stays Spanish.
TEST(QM480_MAIN, TheBoxesButtonsSpeakTheProgramsLanguage) {
    korva::testing::TempDir dir;
    // Numbers 6, 7 and 8 are left out on purpose of the case below: number 7 is the retry caption,
    // and without a row it has to keep its Spanish default.
    ASSERT_TRUE(mensajesCON(dir, "('CON', 1, 'Aceptar', 'Onartu'), ('CON', 2, 'Cancelar', "
                                 "'Ezeztatu'), ('CON', 4, 'Sí', 'Bai'), ('CON', 5, 'No', 'Ez')"));
    struct Case {
        const char* idioma;
        const char *ok, *cancel, *yes, *no, *retry;
    };
    // The third case repeats Basque as " e " after a switch to Spanish. This shows that blanks and
    // case are ignored and that the captions change back.
    const Case cases[] = {
        {"E", "Onartu", "Ezeztatu", "Bai", "Ez", "Reintentar"},
        {"C", "Aceptar", "Cancelar", "Sí", "No", "Reintentar"},
        {" e ", "Onartu", "Ezeztatu", "Bai", "Ez", "Reintentar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idioma);
        QM480_MAIN::AplicarIdiomaDialogos(c.idioma);
        const auto& b = platform::ui::buttonCaptions();
        EXPECT_EQ(b.ok, c.ok);
        EXPECT_EQ(b.cancel, c.cancel);
        EXPECT_EQ(b.yes, c.yes);
        EXPECT_EQ(b.no, c.no);
        EXPECT_EQ(b.retry, c.retry);
    }
    QM480_MAIN::LiberarObjetosGlobales();
    // The captions are shared by the process; an empty set restores the defaults for the tests
    // that follow.
    platform::ui::setButtonCaptions({});
}

// The PDF file printer's save dialog follows the program's language too; a text the table
// lacks stays Spanish.
TEST(QM480_MAIN, ThePdfSaveDialogSpeaksTheProgramsLanguage) {
    korva::testing::TempDir dir;
    // Message 11 has a row but an empty Basque text, which must count as lacking, so the Spanish
    // "Documento" stays in both languages.
    ASSERT_TRUE(mensajesCON(dir, "('CON', 9, 'Guardar como PDF', 'Gorde PDF gisa'), "
                                 "('CON', 10, 'Documento PDF', 'PDF dokumentua'), "
                                 "('CON', 11, 'Documento', '')"));
    struct Case {
        const char* idioma;
        const char *title, *fileType, *untitledName;
    };
    const Case cases[] = {
        {"E", "Gorde PDF gisa", "PDF dokumentua", "Documento"},
        {"C", "Guardar como PDF", "Documento PDF", "Documento"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idioma);
        // One call sets the button captions as well as the dialog texts, so both are reset at the
        // end of the test.
        QM480_MAIN::AplicarIdiomaDialogos(c.idioma);
        const auto& t = platform::print::pdfDialogTexts();
        EXPECT_EQ(t.title, c.title);
        EXPECT_EQ(t.fileType, c.fileType);
        EXPECT_EQ(t.untitledName, c.untitledName);
    }
    QM480_MAIN::LiberarObjetosGlobales();
    platform::ui::setButtonCaptions({});
    platform::print::setPdfDialogTexts({});
}

}  // namespace
}  // namespace korva
