#include "desk/QM480_MAIN.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/clsgestorObjetos.h"
#include "desk/VarGlobal.h"
#include "platform/db/database.h"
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
    void open(const std::string& name, const std::string& sql,
              std::shared_ptr<clsInterfazAlmacDAO36>& slot) {
        std::string path = dir.str() + "/" + name;
        auto bd = platform::db::CreateDatabase(path);
        bd->Execute(sql);
        bd->Close();
        slot = std::make_shared<clsInterfazAlmacDAO36>();
        ASSERT_TRUE(slot->booConectar(path, false, false));
    }
    void TearDown() override { QM480_MAIN::LiberarObjetosGlobales(); }
    korva::testing::TempDir dir;
};

TEST_F(GlobalesTest, AReturnExistsByTaxIdPeriodExerciseAndCounter) {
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
    EXPECT_FALSE(QM480_MAIN::booExisteDeclaracion("1", 2009, "1T", 0, false));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Existe Declaración");
}

// Every list source of the reference database, with two rows each.
std::string listSources(const std::string& provinces) {
    std::string sql;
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
    sql += "CREATE TABLE LISTA_PROVINCIAS (CODIGO TEXT(2), TXT_CAS TEXT(20), TXT_EUS TEXT(20));" +
           provinces;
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
    EXPECT_EQ(lists.Count(), 14);
    auto provinces = lists.Item("PROVINCIAS").toCollection();
    EXPECT_EQ(provinces->Item("K_7").toCollection()->Item("CODIGO").toString(), "7");
    auto end = lists.Item("FIN_PER").toCollection()->Item("K_2T").toCollection();
    EXPECT_EQ(end->Item("DES_CAS").toString(), "30");
    EXPECT_EQ(end->Item("DES_EUS").toString(), "6");
}

TEST_F(GlobalesTest, ARepeatedCodeFailsTheLists) {
    open("QM480R08.MDB",
         listSources("INSERT INTO LISTA_PROVINCIAS VALUES ('01', 'Araba', 'Araba');"
                     "INSERT INTO LISTA_PROVINCIAS VALUES ('1', 'Otra', 'Beste');"),
         globals().objBDLectura);
    korva::testing::sink();
    EXPECT_FALSE(QM480_MAIN::booCargarListas());
}

TEST_F(GlobalesTest, ReleaseDropsTheServicesAndKeepsThePaths) {
    open("QM480W08.MDB", "CREATE TABLE T (N INTEGER);", globals().objBDEscritura);
    globals().strFicheroINI = "/prog/QM480_2008.INI";
    std::weak_ptr<clsInterfazAlmacDAO36> bd = globals().objBDEscritura;
    QM480_MAIN::LiberarObjetosGlobales();
    EXPECT_TRUE(bd.expired());
    EXPECT_EQ(globals().strFicheroINI, "/prog/QM480_2008.INI");
    QM480_MAIN::LiberarObjetosGlobales();  // nothing left to release
}

// One record loaded through a named connection of the staged reference database.
TEST_F(GlobalesTest, ARecordLoadsThroughItsConnection) {
    namespace fs = std::filesystem;
    for (const char* file : {"QM480R08.MDB", "QM480W08.MDB"})
        fs::copy_file(fs::path(korva::testing::stageDir()) / file, dir.path() / file);
    clsInterfazAlmacDAO36 referencia;
    ASSERT_TRUE(referencia.booConectar(dir.str() + "/QM480R08.MDB", false, true));
    globals().objBDEscritura = std::make_shared<clsInterfazAlmacDAO36>();
    ASSERT_TRUE(globals().objBDEscritura->booConectar(dir.str() + "/QM480W08.MDB", false, false));
    clsgestorObjetos catalogo;
    clsGestorConexSQL gestor;
    ASSERT_TRUE(catalogo.booCargarGestorObjetos(*referencia.Dtb, "OBJETOS"));
    ASSERT_TRUE(gestor.booCargarConexiones(referencia));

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
    ASSERT_TRUE(gestor.booGenerarINSERT("DATOS_PERSONA", *saved, catalogo, sql));
    for (int32_t i = 1; i <= sql.Count(); ++i)
        ASSERT_TRUE(globals().objBDEscritura->booEjecutarSQL(sql.Item(i).toString(), true, false));

    auto read = declarante("12345678Z", "");
    ASSERT_TRUE(
        QM480_MAIN::booRecuperarDatosConexion("DATOS_PERSONA", *read, gestor, catalogo, nullptr));
    EXPECT_EQ(read->Item("DECLARANTE").toCollection()->Item("NOMBRE").toString(), "O'Brien Peña");

    // The storage interface given is the one asked: the reference database has no people.
    korva::testing::sink();
    EXPECT_FALSE(QM480_MAIN::booRecuperarDatosConexion(
        "DATOS_PERSONA", *declarante("12345678Z", ""), gestor, catalogo, &referencia));
    auto missing = declarante("87654321X", "");
    EXPECT_FALSE(QM480_MAIN::booRecuperarDatosConexion("DATOS_PERSONA", *missing, gestor, catalogo,
                                                       nullptr));
    EXPECT_EQ(missing->Item("DECLARANTE").toCollection()->Item("NOMBRE").toString(), "");
}

}  // namespace
}  // namespace korva
