// The parameter manager over a small definitions table and parameter files written the way
// the main program writes them; the staged definitions against that file.
#include "printdesk/clsGestorParametros.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "testing/support.h"

namespace korva::printdesk {
namespace {

namespace db = platform::db;

// Runs the manager through its usual sequence, loading definitions, reading a parameter file, then
// asking or checking values, and watches the boxes shown on the way. The seeded rows are out of
// SECUENCIA order on purpose of the sorting checks, and they include a padded printer placeholder,
// a NULL default, a lower-case mandatory mark and a type that has no check. Each test starts from
// a new database and two recording printers. The last test repeats the sequence with the staged
// definitions and a full parameter file.
constexpr const char* kDefiniciones = R"(
CREATE TABLE DEFS (SECUENCIA INTEGER, NOMBRE TEXT, SECCION_INI TEXT, ENTRADA_INI TEXT,
  VALOR_DEFECTO TEXT, OBLIGATORIO TEXT, TIPO_DATO TEXT, TIPO_CONTROL_PANTALLA TEXT);
INSERT INTO DEFS VALUES (30, 'COPIAS', 'Parametros', 'COPIAS', '2', 'S', 'NUM', 'TXT');
INSERT INTO DEFS VALUES (10, 'F_DATOS', 'Parametros', 'FICHERODATOS', 'defecto.txt', 'S', 'TXT', 'SFC');
INSERT INTO DEFS VALUES (20, 'IMPRESORA', 'Parametros', 'IMPRESORA', ' $(printer) ', 'N', 'TXT', 'PRI');
INSERT INTO DEFS VALUES (40, 'NOTA', 'Otros', 'NOTA', NULL, 's', 'TXT', 'TXT');
INSERT INTO DEFS VALUES (50, 'EXTRA', 'Otros', 'EXTRA', 'x', 'N', 'OTRO', 'TXT');
)";

class ParametrosTest : public ::testing::Test {
protected:
    void SetUp() override {
        database = db::CreateDatabase(dir.str() + "/R.MDB");
        database->Execute(kDefiniciones);
        platform::print::installRecordingPrinters({"Laser Planta 2", "Matricial"});
    }
    // The installed printers outlive the fixture object, so the system ones are put back after
    // each test.
    void TearDown() override { platform::print::installSystemPrinters(); }
    // The file name is the same at each call, so a test that loops over cases reads the text it
    // wrote last.
    std::string ini(const std::string& body) { return dir.write("KVO1234.tmp", body); }
    bool load(clsGestorParametros& p, const std::string& file) {
        // Starts false so that the check below proves the manager set it, even though no dialog
        // was involved.
        bool accepted = false;
        const bool ok = p.booCargar_FicParametros(file, accepted);
        EXPECT_TRUE(accepted);
        return ok;
    }

    korva::testing::TempDir dir;
    db::DatabasePtr database;
    platform::ui::ScriptedSink& boxes = korva::testing::sink();
};

TEST_F(ParametrosTest, ReadsValuesAndDefaults) {
    clsGestorParametros p;
    ASSERT_TRUE(p.booCargarConfiguracion(*database, "DEFS"));
    ASSERT_TRUE(load(p, ini("[Parametros]\r\nFICHERODATOS=/tmp/datos.txt\r\nCOPIAS=\r\n"
                            "[Otros]\r\nNOTA=hola\r\n")));
    EXPECT_EQ(p.strParametro("F_DATOS"), "/tmp/datos.txt");
    // Keys ignore case, so the lower-case name finds the same value.
    EXPECT_EQ(p.strParametro("f_datos"), "/tmp/datos.txt");
    EXPECT_EQ(p.strParametro("COPIAS"), "2");  // empty value: the default
    EXPECT_EQ(p.lngParametro("COPIAS"), 2);
    // The file has no IMPRESORA entry and the default is " $(printer) ", which has to match in
    // spite of its blanks and lower case.
    EXPECT_EQ(p.strParametro("IMPRESORA"), "Laser Planta 2");  // the default printer
    EXPECT_EQ(p.strParametro("NOTA"), "hola");
    EXPECT_EQ(p.strParametro("EXTRA"), "x");
    // Definition order is SECUENCIA order.
    EXPECT_EQ(p.colDefiniciones()->Key(1), "F_DATOS");
    // By SECUENCIA the order is F_DATOS 10, IMPRESORA 20, COPIAS 30, so COPIAS is third although
    // its row was inserted first.
    EXPECT_EQ(p.colValores()->Key(3), "COPIAS");
    EXPECT_EQ(p.strParametroCont(20), "Laser Planta 2");
    // The number is compared with SECUENCIA, and no definition is numbered 2, although there is a
    // second one.
    EXPECT_EQ(p.strParametroCont(2), "");
    EXPECT_TRUE(boxes.shown().empty());
    // A blank before the name finds nothing.
    EXPECT_EQ(p.strParametro(" F_DATOS"), "");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "strParametro");
}

TEST_F(ParametrosTest, PrinterDefaultWithoutPrintersIsEmpty) {
    // Replaces the two printers of the fixture with an empty list before the file is read, since
    // the placeholder is resolved during that read.
    platform::print::installRecordingPrinters({});
    clsGestorParametros p;
    ASSERT_TRUE(p.booCargarConfiguracion(*database, "DEFS"));
    ASSERT_TRUE(load(p, ini("[Parametros]\r\n")));
    EXPECT_EQ(p.strParametro("IMPRESORA"), "");
}

TEST_F(ParametrosTest, NamedFileThatDoesNotExistIsRefused) {
    clsGestorParametros p;
    ASSERT_TRUE(p.booCargarConfiguracion(*database, "DEFS"));
    bool accepted = false;
    EXPECT_FALSE(p.booCargar_FicParametros(dir.str() + "/missing.ini", accepted));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Cargar Parámetros");
    // The name is stored only after the file is known to exist, so a refused one leaves the field
    // empty.
    EXPECT_EQ(p.strFicheroParametros, "");
}

struct KvoCase {
    const char* file;
    bool kvo;
};
// Section and key match in any case and blanks around the value are ignored, but the value has to
// be S alone, and an S under another section does not count.
const KvoCase kKvo[] = {
    {"[Parametros]\r\nKVO=s\r\n", true},   {"[parametros]\r\nkvo= S \r\n", true},
    {"[Parametros]\r\nKVO=\r\n", false},   {"[Parametros]\r\nKVO=N\r\n", false},
    {"[Parametros]\r\nKVO=SI\r\n", false}, {"[Parametros]\r\n", false},
    {"[Otros]\r\nKVO=S\r\n", false},
};

TEST_F(ParametrosTest, KvoFlagComesFromTheFileOnly) {
    for (const auto& c : kKvo) {
        SCOPED_TRACE(c.file);
        clsGestorParametros p;
        ASSERT_TRUE(p.booCargarConfiguracion(*database, "DEFS"));
        ASSERT_TRUE(load(p, ini(c.file)));
        // Stores the opposite of the expected answer, so a lookup that used the stored values
        // would fail this test.
        p.strParametro("KVO", c.kvo ? "N" : "S");  // a stored value never changes the answer
        EXPECT_EQ(p.BooKvo(), c.kvo);
        EXPECT_EQ(p.strParametro("kvo"), c.kvo ? "S" : "N");
    }
}

TEST_F(ParametrosTest, KvoBeforeAnyFileShowsItsBox) {
    clsGestorParametros p;
    // The box is shown and the call still returns, with false as its answer.
    EXPECT_FALSE(p.BooKvo());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "No se puede recupera Kvo antes de cargar el fichero de parámetros");
}

TEST_F(ParametrosTest, RowNamedKvoIsRefused) {
    // The name 'kvo ' has a trailing blank and lower case, so it is refused only if the comparison
    // normalises it.
    database->Execute(
        "INSERT INTO DEFS VALUES (60, 'kvo ', 'Parametros', 'KVO', 'S', 'N', 'TXT',"
        " 'TXT')");
    clsGestorParametros p;
    EXPECT_FALSE(p.booCargarConfiguracion(*database, "DEFS"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "No se puede utilizar KVO como parametro");
    // The refused row, numbered 60, is the sixth; the five seeded ones are kept even though the
    // load failed.
    EXPECT_EQ(p.colDefiniciones()->Count(), 5);
}

TEST_F(ParametrosTest, RepeatedNameAndMissingTable) {
    // Numbered 5, this row is read before the seeded COPIAS at 30, so the seeded row is the one
    // refused and the count stays at 5.
    database->Execute(
        "INSERT INTO DEFS VALUES (5, 'copias', 'Parametros', 'X', '', 'N', 'TXT',"
        " 'TXT')");
    clsGestorParametros p;
    EXPECT_FALSE(p.booCargarConfiguracion(*database, "DEFS"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Cargar Configuración");
    EXPECT_EQ(p.colDefiniciones()->Count(), 5);
    EXPECT_EQ(p.colDefiniciones()->Item("COPIAS").toCollection()->Item("ENTRADA_INI").toString(),
              "X");  // the first row, by SECUENCIA, is kept
    boxes.clear();
    EXPECT_FALSE(p.booCargarConfiguracion(*database, "NO_EXISTE"));
    // The query shows the first box and the manager adds its own after it.
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].text, "Error al cargar la lista de parámetros.");
}

struct CheckCase {
    const char* file;
    const char* error;  // the start of the text, "" when the check passes
};
// COPIAS is a mandatory number, so 0 and -1 fail as not greater than 0, while "dos" and "1.5.2"
// fail earlier as not numeric. The value " +3 " passes, sign and blanks included.
const CheckCase kChecks[] = {
    {"[Parametros]\r\nCOPIAS=3\r\n", ""},
    {"[Parametros]\r\nCOPIAS= +3 \r\n", ""},
    {"[Parametros]\r\nCOPIAS=0\r\n",
     "Error en Fichero de Parámetros. Se espera un valor numérico mayor que 0 en la entrada "
     "'COPIAS' de la sección 'Parametros'"},
    {"[Parametros]\r\nCOPIAS=-1\r\n",
     "Error en Fichero de Parámetros. Se espera un valor numérico mayor que 0 en la entrada "},
    {"[Parametros]\r\nCOPIAS=dos\r\n",
     "Error en Fichero de Parámetros. No hay un dato numérico en la entrada 'COPIAS' de la "
     "sección 'Parametros'"},
    {"[Parametros]\r\nCOPIAS=1.5.2\r\n", "Error en Fichero de Parámetros. No hay un dato "},
};

TEST_F(ParametrosTest, ChecksValuesAgainstTheirDefinitions) {
    for (const auto& c : kChecks) {
        SCOPED_TRACE(c.file);
        clsGestorParametros p;
        ASSERT_TRUE(p.booCargarConfiguracion(*database, "DEFS"));
        ASSERT_TRUE(load(p, ini(c.file)));
        // Filled beforehand so that a passing check has to clear it.
        std::string error = "previo";
        EXPECT_EQ(p.booValidarParametros(error), std::string(c.error).empty());
        // Compares only as many characters as the case gives, so some cases state just the start
        // of the text.
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error);
        if (std::string(c.error).empty()) {
            EXPECT_EQ(error, "");
        }
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ParametrosTest, MandatoryTextOptionalNumberAndTheFirstFailure) {
    // Makes COPIAS optional and removes both defaults, because a default would fill the empty
    // FICHERODATOS entry and hide the failure.
    database->Execute(
        "UPDATE DEFS SET OBLIGATORIO = 'N', VALOR_DEFECTO = NULL WHERE NOMBRE = "
        "'COPIAS';"
        "UPDATE DEFS SET VALOR_DEFECTO = NULL WHERE NOMBRE = 'F_DATOS';");
    clsGestorParametros p;
    ASSERT_TRUE(p.booCargarConfiguracion(*database, "DEFS"));
    ASSERT_TRUE(load(p, ini("[Parametros]\r\nFICHERODATOS=\r\nCOPIAS=x\r\n")));
    // Two failing parameters: the earlier one in SECUENCIA order is reported.
    std::string error;
    // F_DATOS (10) is empty and mandatory, COPIAS (30) holds "x"; the check stops at the first, so
    // COPIAS is not mentioned.
    EXPECT_FALSE(p.booValidarParametros(error));
    EXPECT_EQ(error,
              "Error en Fichero de Parámetros. Se espera un valor en la entrada 'FICHERODATOS' "
              "de la sección 'Parametros'");
    // Repairing the first failure moves it to the end of the values, but the check follows the
    // definitions and now reaches COPIAS.
    p.strParametro("F_DATOS", "datos.txt");
    EXPECT_FALSE(p.booValidarParametros(error));  // letters fail an optional number too
    EXPECT_NE(error.find("No hay un dato numérico en la entrada 'COPIAS'"), std::string::npos);
    // An optional number left empty passes, and so does the text marked "s" in lower case.
    p.strParametro("COPIAS", "");
    EXPECT_TRUE(p.booValidarParametros(error));
    // NOTA is empty and marked 's'. Only a capital S makes a parameter mandatory, which is why the
    // check above passed.
    EXPECT_EQ(p.strParametro("NOTA"), "");
}

TEST_F(ParametrosTest, ValuesAndDefaultsChangedByTheCaller) {
    clsGestorParametros p;
    ASSERT_TRUE(p.booCargarConfiguracion(*database, "DEFS"));
    // Defaults are changed after the definitions are loaded and before the file is read; a later
    // change would not reach values already read.
    p.FicheroDatosDefecto("otro.txt", "F_DATOS");
    // The method does not limit which definition it changes: here it sets the number of COPIAS,
    // found by its lower-case name.
    p.FicheroLOGDefecto("5", "copias");
    ASSERT_TRUE(load(p, ini("[Parametros]\r\n")));
    EXPECT_EQ(p.strParametro("F_DATOS"), "otro.txt");
    EXPECT_EQ(p.lngParametro("COPIAS"), 5);
    // The definition keeps its column order.
    EXPECT_EQ(p.colDefiniciones()->Item("F_DATOS").toCollection()->Key(5), "VALOR_DEFECTO");
    p.strParametro("NOTA", "doce");
    // A changed value is removed and added again, so NOTA moves from fourth place to last, behind
    // EXTRA.
    EXPECT_EQ(p.colValores()->Key(p.colValores()->Count()), "NOTA");
    EXPECT_TRUE(boxes.shown().empty());
    // The text "doce" cannot be converted, so the answer is 0 together with a box.
    EXPECT_EQ(p.lngParametro("NOTA"), 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "lngParametro");
    // A name without a definition: its box, then lngParametro's own.
    boxes.clear();
    EXPECT_EQ(p.lngParametro("NADA"), 0);
    // The failed lookup gives "", which then fails the conversion, so both methods show a box.
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].title, "strParametro");
    boxes.clear();
    p.FicheroDatosDefecto("x", "NADA");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Establecer valor Parámetro");
    boxes.clear();
    p.strParametro("NUEVO", "1");  // the removal fails and is shown; the value is added
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(p.strParametro("NUEVO"), "1");
    p.strFicheroINI("guardado");
    EXPECT_EQ(p.strFicheroINI(), "guardado");
}

// The parameter file as the main program writes it for a filing run, read with the staged
// definitions: every name the print program asks for has its value.
TEST(MiParametros, StagedDefinitionsReadTheMainProgramsFile) {
    korva::testing::TempDir dir;
    // Works on a copy, so the staged database itself is not opened.
    std::filesystem::copy_file(std::filesystem::path(korva::testing::stageDir()) / "QM480R08.MDB",
                               dir.path() / "QM480R08.MDB");
    auto reference = db::OpenDatabase(dir.str() + "/QM480R08.MDB", false, true);
    // This test has no fixture, so it installs its own printer here and restores the system ones
    // at the end.
    platform::print::installRecordingPrinters({"Oficina"});
    auto& boxes = korva::testing::sink();
    // The file holds both a KVO key under [Parametros] and a section called [KVO]; the flag has to
    // come from the key.
    const std::string file =
        dir.write("KVO5A2B.tmp",
                  "[Parametros]\r\n"
                  "FICHERODATOS=/tmp/korva/KVO0001.tmp\r\n"
                  "FICHEROERRORES=/tmp/korva/KVO0003.tmp\r\n"
                  "FICHEROINTERNET=/opt/korva/Tramanet/B12345678_110_2008_4T.110\r\n"
                  "COPIASINTERESADO=0\r\n"
                  "COPIASADMINISTRACION=0\r\n"
                  "IMPRESORA=Oficina\r\n"
                  "KVO=S\r\n"
                  "IDIOMA=E\r\n"
                  "PREVISUALIZAR= \r\n"
                  "TIPO_ORIGEN=I\r\n"
                  "[KVO]\r\n"
                  "FicheroMarcasImportacion=/tmp/korva/KVO0004.tmp\r\n");
    clsGestorParametros p;
    ASSERT_TRUE(p.booCargarConfiguracion(*reference, "MI_PARAMETROS"));
    bool accepted = false;
    ASSERT_TRUE(p.booCargar_FicParametros(file, accepted));
    ASSERT_TRUE(accepted);
    std::string error;
    // The two copy counts are 0 and must pass here, which holds only while the staged definitions
    // do not make them mandatory numbers.
    EXPECT_TRUE(p.booValidarParametros(error)) << error;
    EXPECT_EQ(p.strFicheroParametros, file);
    // The names on the left are those of the definitions, not the entries of the file:
    // COPIASINTERESADO is asked for as COP_INT. "ANSI" does not occur in the file, so it has to
    // come from a default, and KVO is answered without a definition.
    const std::pair<const char*, const char*> expected[] = {
        {"F_DATOS", "/tmp/korva/KVO0001.tmp"},
        {"F_ERRORES", "/tmp/korva/KVO0003.tmp"},
        {"F_INTERNET", "/opt/korva/Tramanet/B12345678_110_2008_4T.110"},
        {"COP_INT", "0"},
        {"COP_ADM", "0"},
        {"IMPRESORA", "Oficina"},
        {"PREVISUALIZAR", ""},
        {"SOLO_UN_DOC", ""},
        {"IDIOMA", "E"},
        {"TIPO_CARACTERES", "ANSI"},
        {"TIPO_ORIGEN", "I"},
        {"KVO", "S"},
    };
    for (const auto& [name, value] : expected) {
        SCOPED_TRACE(name);
        EXPECT_EQ(p.strParametro(name), value);
    }
    // An unknown name would also give "", so the empty expectations alone would not reveal a
    // missing definition; the absence of boxes does.
    EXPECT_TRUE(boxes.shown().empty());
    platform::print::installSystemPrinters();
}

}  // namespace
}  // namespace korva::printdesk
