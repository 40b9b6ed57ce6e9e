// The import manager and its entities and formats on a small import database: defaults,
// loading in both languages, the lists, the formats, the entity links and the failures.
#include "intake/clsGesImportacion.h"

#include <gtest/gtest.h>

#include "intake/clsEntidad.h"
#include "intake/clsFtoImportacion.h"
#include "intake/intake_testing.h"
#include "platform/fs/folders.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace ui = platform::ui;
using platform::Collection;

// Runs the manager on a small import database made anew in a temporary folder for each test. The
// tests set the options on a manager, call its loading methods and then check both the collections
// and the boxes caught by the scripted sink, because a failure has to return false and also be
// reported. Two entities carry the cases: RETENEDOR, which is its own parent, and PERCEPTOR, which
// has RETENEDOR as both its parent and its associated entity.
class GestorTest : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        sink = &korva::testing::sink();
        bdl = intake_test::crearBDImportacion(dir.str());
    }
    // Joins title and text with a bar, so a box without a title begins with "|". This lets one
    // comparison check the boxes and their order.
    std::vector<std::string> textos() const {
        std::vector<std::string> t;
        for (const auto& b : sink->shown()) t.push_back(b.title + "|" + b.text);
        return t;
    }
    korva::testing::TempDir dir;
    ui::ScriptedSink* sink = nullptr;
    std::string bdl;
};

TEST_F(GestorTest, ANewManagerHasItsDefaults) {
    clsGesImportacion g;
    EXPECT_EQ(g.strIdioma, "C");
    EXPECT_EQ(g.strNombre, "IMPORTACION");
    EXPECT_TRUE(g.BooHabilitarOpt0);
    EXPECT_TRUE(g.BooHabilitarButonLErrores);
    EXPECT_EQ(g.strNotaPaso2, "");
    // No count can be negative, so a sum of 0 shows that all three collections are empty.
    EXPECT_EQ(g.colEntidades->Count() + g.colFormatosImportacion->Count() + g.colListas->Count(),
              0);
    EXPECT_EQ(g.StrFicheroINI, platform::fs::userSettingsFile("Gestor Importaciones.INI"));
    EXPECT_TRUE(g.objArbolErrores);
    // No window has been opened, so the question is answered with 0 at once; the check after it
    // makes sure that no box appeared either.
    EXPECT_EQ(g.PreguntaSiNo("¿Seguro?"), 0);
    EXPECT_TRUE(sink->shown().empty());
}

struct IdiomaCase {
    const char* idioma;
    const char* plural;
    const char* rechazo;
    const char* mensaje;
};
// Only the exact text "E" selects Basque. "EUS" and an empty language are there to show that
// anything else falls back to Spanish, for the messages as well as for the entity columns.
const IdiomaCase kIdiomas[] = {
    {"E", "Atxikitzaileak", "Atxikitzailea baztertua", "eus:M_CAPTION"},
    {"C", "Retenedores", "Retenedor rechazado", "cas:M_CAPTION"},
    {"EUS", "Retenedores", "Retenedor rechazado", "cas:M_CAPTION"},
    {"", "Retenedores", "Retenedor rechazado", "cas:M_CAPTION"},
};

TEST_F(GestorTest, InitialisingLoadsTheMessagesAndEntitiesInTheLanguage) {
    for (const auto& c : kIdiomas) {
        SCOPED_TRACE(c.idioma);
        // A new manager for each language, because loading the entities twice into the same one
        // fails on the repeated names.
        clsGesImportacion g;
        g.strIdioma = c.idioma;
        g.strModelo = "110";
        ASSERT_TRUE(g.booInicializar(bdl));
        EXPECT_EQ(g.objGestorMensajes->strMensaje("M_CAPTION"), c.mensaje);
        EXPECT_EQ(g.objArbolErrores->modelo(), "110");
        ASSERT_EQ(g.colEntidades->Count(), 2);
        // The entity was added under "RETENEDOR"; finding it in small letters shows that the
        // collection's keys ignore case.
        auto ret = g.colEntidades->Item("retenedor").as<clsEntidad>();
        EXPECT_EQ(ret->strNombre, "RETENEDOR");  // trimmed, in capitals
        EXPECT_EQ(ret->strDescripcionPlural, c.plural);
        EXPECT_EQ(ret->strMensajeRechazo, c.rechazo);
        EXPECT_TRUE(ret->booEsRaiz());
        EXPECT_TRUE(ret->booComprobarExistencia());
        EXPECT_EQ(ret->colFrases->Count(), 4);
        auto per = g.colEntidades->Item(2).as<clsEntidad>();
        EXPECT_EQ(per->strPadre, "RETENEDOR");
        EXPECT_FALSE(per->booEsRaiz());
        EXPECT_FALSE(per->booComprobarExistencia());  // its first phrase is "-"
        EXPECT_TRUE(per->booEsEntidadAsociada("retenedor"));
        EXPECT_FALSE(per->booEsEntidadAsociada("OTRA"));
        // The withholder lists the recipients as depending on it.
        EXPECT_TRUE(ret->colEntidadesDependientes->Exists("PERCEPTOR"));
        // The searched name is trimmed and put in capitals before it is compared, and positions
        // count from 1, which leaves 0 free for a name not found.
        EXPECT_EQ(g.lngNumeroEntidad(" perceptor "), 2);
        EXPECT_EQ(g.lngNumeroEntidad("NADIE"), 0);
        EXPECT_TRUE(sink->shown().empty());
    }
}

TEST_F(GestorTest, AnEntityReadsItsAssociatedNamesAndMissesNoOptionalColumn) {
    // Holds the thirteen columns that a Spanish load requires and leaves out ENTIDAD_ASOCIADA, the
    // one column that may be absent without a failure.
    Collection fila;
    for (const char* col : {"ENTIDAD", "PADRE", "LISTA_CODIGO", "LISTA_CAMPO", "TIPO_REGISTRO",
                            "DES_CAS", "DES_PLURAL_CAS", "LISTA_MSG_CAS", "RECHAZO_CAS",
                            "FRASE1_CAS", "FRASE2_CAS", "FRASE3_CAS", "FRASE4_CAS"})
        fila.Add(std::string(" x "), col);
    clsEntidad sinAsociadas;
    EXPECT_TRUE(sinAsociadas.booCargar(fila));
    EXPECT_EQ(sinAsociadas.colEntidadesAsociadas->Count(), 0);
    // Codes are trimmed and put in capitals, so " x " becomes "X", while the description below
    // keeps its blanks.
    EXPECT_EQ(sinAsociadas.strTipoRegistro, "X");
    EXPECT_EQ(sinAsociadas.strDescricion, " x ");  // as stored

    // The blanks around the comma must not end up in the names, or the searches for "b" and "C"
    // would find nothing.
    fila.Add(std::string("B , C"), "ENTIDAD_ASOCIADA");
    clsEntidad conAsociadas;
    EXPECT_TRUE(conAsociadas.booCargar(fila));
    EXPECT_TRUE(conAsociadas.booEsEntidadAsociada("b"));
    EXPECT_TRUE(conAsociadas.booEsEntidadAsociada("C"));
    EXPECT_FALSE(conAsociadas.booEsEntidadAsociada("D"));

    // The Basque columns are missing: the box, the rest still read, false.
    clsEntidad vasca;
    vasca.strIdioma = "E";
    EXPECT_FALSE(vasca.booCargar(fila));
    // ENTIDAD carries no language ending, so it is read although the eight columns ending in _EUS
    // are absent.
    EXPECT_EQ(vasca.strNombre, "X");
    EXPECT_EQ(sink->shown().front().title, "Cargar Entidad");
}

TEST_F(GestorTest, ListsAndFormatsAreKeyedByTheirNamesInCapitals) {
    clsGesImportacion g;
    EXPECT_TRUE(g.booAgregarListaCOL(Collection::make(), "Paises"));
    // Both names give the key "PAISES", so the second list is refused. Two boxes follow: the
    // operation's own, then the manager's, which quotes the name.
    EXPECT_FALSE(g.booAgregarListaCOL(Collection::make(), "PAISES"));
    ASSERT_EQ(sink->shown().size(), 2u);
    EXPECT_EQ(sink->shown()[0].title, "Agregar Lista COL");
    EXPECT_EQ(sink->shown()[1].text, "Error al agregar la lista 'PAISES'");

    sink->clear();
    // The rows of the query become the list, which is given as "pasos" and found under "PASOS".
    EXPECT_TRUE(g.booAgregarListaSQL(
        "SELECT CODIGO FROM IMPORTACION_MENSAJES WHERE CODIGO LIKE 'M_MSG%'", bdl, "pasos"));
    EXPECT_EQ(g.colListas->Item("PASOS").toCollection()->Count(), 8);

    EXPECT_TRUE(
        g.booAgregarFormato(" abc ", bdl, "FTO_PRUEBA", "Formato de prueba", true, "Aviso"));
    auto f = g.colFormatosImportacion->Item("ABC").as<clsFtoImportacion>();
    EXPECT_EQ(f->strNombre, "ABC");
    EXPECT_EQ(f->strFichero, "FTO_PRUEBA");
    EXPECT_EQ(f->strDescripcion, "Formato de prueba");
    EXPECT_TRUE(f->booEditable);
    // The layouts of FTO_PRUEBA are counted in the engine that belongs to this format alone.
    EXPECT_EQ(f->objGesFicheros->colFormatos().Count(), 3);
    EXPECT_TRUE(sink->shown().empty());

    // The layouts load without trouble this time too; it is the key "ABC", already taken, that
    // makes the call fail. The second box quotes the name as the caller gave it, "abc", and not
    // the key.
    EXPECT_FALSE(g.booAgregarFormato("abc", bdl, "FTO_PRUEBA", "Otra", false));
    ASSERT_EQ(sink->shown().size(), 2u);
    EXPECT_EQ(sink->shown()[0].title, "Agregar Formato");
    EXPECT_EQ(sink->shown()[1].text, "Error al agregar el formato 'Otra' - abc.->FTO_PRUEBA");
}

TEST_F(GestorTest, FailedQueriesAndLoadsAreFailures) {
    clsGesImportacion g;
    g.strModelo = "111";
    // The database cannot be opened, so booInicializar returns before it hands over the model: the
    // tree's model stays empty instead of becoming "111".
    EXPECT_FALSE(g.booInicializar(dir.str() + "/no-existe.MDB"));
    ASSERT_EQ(sink->shown().size(), 1u);
    EXPECT_EQ(sink->shown()[0].title, "Inicializar");
    EXPECT_EQ(g.objArbolErrores->modelo(), "");

    // A query that fails, a layout table that is not there: the part's own box, then false.
    sink->clear();
    // The failed query shows its own box and gives back null, which raises nothing, so the manager
    // adds no "Error al agregar" box. That makes one box here and two for the format below.
    EXPECT_FALSE(g.booAgregarListaSQL("SELECT * FROM NO_EXISTE", bdl, "x"));
    EXPECT_FALSE(g.colListas->Exists("X"));
    EXPECT_FALSE(g.booAgregarFormato("f", bdl, "NO_EXISTE", "F", false));
    EXPECT_EQ(g.colFormatosImportacion->Count(), 0);
    // The query's box for the list; the query's and the engine's for the format.
    EXPECT_EQ(sink->shown().size(), 3u) << ::testing::PrintToString(textos());

    // Without the entities table the wizard has nothing to import.
    {
        // The inner scope lets go of this connection before the manager opens the same database
        // again.
        auto bd = platform::db::OpenDatabase(bdl);
        bd->Execute("DROP TABLE IMPORTACION_ENTIDADES");
    }
    sink->clear();
    // The message table is still there and loads, so the single box comes from the query for the
    // entities.
    EXPECT_FALSE(g.booInicializar(bdl));
    EXPECT_EQ(g.colEntidades->Count(), 0);
    EXPECT_EQ(sink->shown().size(), 1u);
}

TEST_F(GestorTest, ASecondLoadOfTheEntitiesFailsOnTheRepeatedName) {
    clsGesImportacion g;
    ASSERT_TRUE(g.booInicializar(bdl));
    auto bd = platform::db::OpenDatabase(bdl, false, true);
    // The entities of the first load are not cleared. The first row read is RETENEDOR again, so
    // the loading stops there and the count stays at 2, yet the linking pass still runs and fails
    // on PERCEPTOR, already listed as a dependant. The expected texts of the first and third boxes
    // are taken from the sink itself, so the check fixes their titles and order and the fact that
    // both have the same text, but not its wording.
    EXPECT_FALSE(g.booCargarEntidades(*bd));
    EXPECT_EQ(g.colEntidades->Count(), 2);
    // The repeated name stops the loading; linking again adds the recipients twice.
    EXPECT_EQ(textos(), (std::vector<std::string>{"Cargar Entidades|" + sink->shown()[0].text,
                                                  "|Error al cargar la entidad 'RETENEDOR'",
                                                  "Cargar Entidades|" + sink->shown()[0].text}));
}

}  // namespace
}  // namespace korva
