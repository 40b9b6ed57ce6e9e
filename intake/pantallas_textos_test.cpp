// The import wizard, at each of its steps, and the field edit dialog show their captions
// whole, in both languages, with the program's font and texts of the length the import
// databases give them.
#include <gtest/gtest.h>

#include <QApplication>

#include "intake/F_IMPORTAR.h"
#include "intake/F_MOD_CAMPO.h"
#include "intake/clsGesImportacion.h"
#include "intake/intake_testing.h"
#include "platform/db/database.h"
#include "platform/fs/folders.h"
#include "platform/text/codepage.h"
#include "platform/ui/controls.h"
#include "testing/captions.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace ui = platform::ui;
using intake_test::linea;
using korva::testing::expectCaptionsWhole;

// The texts of the windows' messages, Spanish and Basque.
struct Texto {
    // The INSERT in SetUp binds these three by position, so their order must stay that of the
    // table's columns: code, Spanish, Basque.
    const char *codigo, *cas, *eus;
};
// One row for each message code whose text this test fixes. SetUp writes every row to the
// database, so a caption added here reaches the windows with no further change.
const Texto kTextos[] = {
    {"M_CAPTION", "Importación de Datos", "Datuak inportatu"},
    {"M_FICH", "Fichero que contiene los datos a importar",
     "Inportatu beharreko datuak dituen fitxategia"},
    {"M_BUSCAR", "&Buscar...", "&Bilatu..."},
    {"M_JUEGO", "Juego de caracteres", "Karaktere-jokoa"},
    {"M_FTO", "Formato del fichero", "Fitxategiaren formatua"},
    {"M_FICHERO_DATOS", "Fichero de datos", "Datu-fitxategia"},
    {"M_PROCESADOS", "Procesados", "Prozesatuak"},
    {"M_CORRECTOS", "Correctos", "Zuzenak"},
    {"M_ERRONEOS", "Erróneos", "Okerrak"},
    {"M_RECHAZADOS", "Rechazados", "Baztertuak"},
    {"M_OTROS", "Otros", "Besteak"},
    {"M_ANTERIOR", "< &Anterior", "< &Aurrekoa"},
    {"M_SIGUIENTE", "Si&guiente >", "&Hurrengoa >"},
    {"M_SALIR", "&Salir", "&Irten"},
    {"M_LST_RECHAZADOS", "&Registros rechazados", "&Baztertutako erregistroak"},
    {"M_LST_ERRORES", "&Lista de errores", "&Akatsen zerrenda"},
    {"M_IMPORTAR", "&Importar", "&Inportatu"},
    {"M_REGISTROS_RECHAZADOS", "Registros rechazados", "Baztertutako erregistroak"},
    {"M_BYTES", "bytes.", "byte."},
    {"M_IMPORTANDO", "Importando datos...", "Datuak inportatzen..."},
    {"M_FINAL_IMPORTACION", "La importación ha terminado.", "Inportazioa amaitu da."},
    {"M_MSG_PASO_0_TITULO", "Paso 1 de 4: el fichero de datos",
     "1. urratsa (4tik): datu-fitxategia"},
    {"M_MSG_PASO_0_EXPLICACION",
     "Indique el fichero que contiene los datos, su juego de caracteres y su formato.",
     "Adierazi datuak dituen fitxategia, haren karaktere-jokoa eta formatua."},
    {"M_MSG_PASO_1_TITULO", "Paso 2 de 4: lectura del fichero",
     "2. urratsa (4tik): fitxategia irakurtzea"},
    {"M_MSG_PASO_1_EXPLICACION",
     "Se leen y comprueban los registros del fichero; los rechazados no se importarán.",
     "Fitxategiko erregistroak irakurri eta egiaztatzen dira; baztertutakoak ez dira inportatuko."},
    {"M_MSG_PASO_2_TITULO", "Paso 3 de 4: retenedores existentes",
     "3. urratsa (4tik): dauden atxikitzaileak"},
    {"M_MSG_PASO_2_EXPLICACION",
     "Elija qué hacer con los perceptores de los retenedores que ya existen en el programa.",
     "Aukeratu zer egin programan dauden atxikitzaileen hartzaileekin."},
    {"M_MSG_PASO_3_TITULO", "Paso 4 de 4: importación", "4. urratsa (4tik): inportazioa"},
    {"M_MSG_PASO_3_EXPLICACION", "Los datos correctos se incorporan al programa.",
     "Datu zuzenak programan sartzen dira."},
    {"M_REGISTRO", "Registro:", "Erregistroa:"},
    {"M_CAMPO", "Campo:", "Eremua:"},
    {"M_POSICION_INICIAL", "Posición inicial:", "Hasierako posizioa:"},
    {"M_AVISO_POSICION",
     "(La primera posición es la 1. Si no desea importar este campo consigne 0 en la posición "
     "inicial).",
     "(Lehen posizioa 1 da. Eremu hau inportatu nahi ez baduzu, idatzi 0 hasierako posizioan)."},
    {"M_LONGITUD", "Longitud:", "Luzera:"},
    {"M_LONGITUD_MAXIMA", "Longitud máxima:", "Gehienezko luzera:"},
    {"M_AVISO_LONGITUD", "La longitud de este campo no es modificable",
     "Eremu honen luzera ezin da aldatu"},
    {"M_ACEPTAR", "&Aceptar", "&Onartu"},
    {"M_CANCELAR", "&Cancelar", "&Utzi"},
};

// The withholders' four phrases of the step on existing withholders.
const char* const kFrases =
    "UPDATE IMPORTACION_ENTIDADES SET "
    "FRASE1_CAS = 'Alguno de los retenedores del fichero ya existe en el programa.', "
    "FRASE1_EUS = 'Fitxategiko atxikitzaileren bat programan badago jada.', "
    "FRASE2_CAS = '¿Qué desea hacer si alguno de estos retenedores tiene perceptores en el "
    "programa?', "
    "FRASE2_EUS = 'Zer egin nahi duzu atxikitzaile horietakoren batek programan hartzaileak "
    "baditu?', "
    "FRASE3_CAS = 'Deseo agregar los perceptores del fichero a los que tengo en el programa.', "
    "FRASE3_EUS = 'Fitxategiko hartzaileak programan ditudanei gehitu nahi dizkiet.', "
    "FRASE4_CAS = 'Deseo sustituir los perceptores que tengo en el programa por los del "
    "fichero.', "
    "FRASE4_EUS = 'Programan ditudan hartzaileak fitxategikoekin ordeztu nahi ditut.' "
    "WHERE TRIM(ENTIDAD) = 'retenedor'";

// Gives each test a fresh folder holding an import database with the texts above. gestor() then
// builds a manager for one language over that database, and pulsar() drives the wizard's buttons.
class TextosVentanasIntake : public ::testing::Test {
protected:
    // Runs after the members below are built, so dir already exists when the database is created
    // in it.
    void SetUp() override {
        korva::testing::ensureQtApp();
        sink = &korva::testing::sink();
        // The path is kept because three places need it: the connection opened here, and both
        // calls in gestor() that start the manager and add the format.
        bdl = intake_test::crearBDImportacion(dir.str());
        auto bd = platform::db::OpenDatabase(bdl);
        for (const Texto& t : kTextos) {
            // Delete and insert together replace a text the new database may already hold under
            // this code, and add it where there is none. Either way one row is left per code.
            bd->Execute("DELETE FROM IMPORTACION_MENSAJES WHERE CODIGO = ?", {t.codigo});
            bd->Execute("INSERT INTO IMPORTACION_MENSAJES VALUES (?, ?, ?)",
                        {t.codigo, t.cas, t.eus});
        }
        // This is an UPDATE, so it needs the 'retenedor' row to be in the new database already;
        // with no such row it would change nothing. TRIM lets the name match even when it is
        // stored with blanks around it.
        bd->Execute(kFrases);
        // The connection is closed before gestor() gives the same path to a manager.
        bd->Close();
    }
    // Returns a manager ready for the windows, in Spanish for "C" and in Basque for the other
    // value used, "E". Language, INI path and note are set before booInicializar.
    std::unique_ptr<clsGesImportacion> gestor(const std::string& p_strIdioma) {
        auto g = std::make_unique<clsGesImportacion>();
        g->strIdioma = p_strIdioma;
        g->StrFicheroINI = dir.str() + "/Gestor Importaciones.INI";
        g->strNotaPaso2 = p_strIdioma == "C"
                              ? "Nota: los registros rechazados no se importan."
                              : "Oharra: baztertutako erregistroak ez dira inportatzen.";
        // EXPECT and not ASSERT: the ASSERT macros return without a value, which a function that
        // returns the manager cannot do.
        EXPECT_TRUE(g->booInicializar(bdl));
        EXPECT_TRUE(g->booAgregarFormato("prueba", bdl, "FTO_PRUEBA", "Formato de prueba", false));
        return g;
    }
    // The cast is unchecked, so index i of "cmd" must be a CommandButton.
    static void pulsar(F_IMPORTAR& v, int32_t i) {
        static_cast<ui::CommandButton&>(v.control("cmd", i)).press();
    }

    // dir must be declared before programa, whose initializer reads it: members are built in the
    // order of their declaration.
    korva::testing::TempDir dir;
    korva::testing::ProgramFont fuente;
    korva::testing::ProgramFolder programa{dir.str()};
    // Not owned: SetUp points it at the sink that korva::testing::sink() returns by reference.
    ui::ScriptedSink* sink = nullptr;
    std::string bdl;
};

TEST_F(TextosVentanasIntake, EveryStepAndDialogShowsItsCaptionsWhole) {
    // The file is written in the ANSI code page, where the "Ñ" of the first record takes one byte;
    // in UTF-8 it would take two.
    const std::string datos = dir.write(
        "datos.txt", platform::text::toAnsi(linea("1", "A11111111", "PEÑA SL", "100") + "\r\n" +
                                            linea("2", "22222222J", "UNO", "50") + "\r\n"));
    // Each language gets its own manager, application object and windows, so nothing chosen in the
    // Spanish pass carries over to the Basque one.
    for (const std::string idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        auto g = gestor(idioma);
        auto app = std::make_shared<intake_test::AppGrabadora>();
        // The same code as in the first record of datos, while the second record's code is left
        // out. The file thus brings one withholder that exists and one that does not.
        app->existentes = {"A11111111"};
        g->objAppImportacion = app;
        {
            F_IMPORTAR& v = g->AbrirVentana();
            // File and character set are filled in before the window is shown, so step 0 is
            // checked with its data in place.
            v.control("txt", 0).setText(datos);
            static_cast<ui::ComboBox&>(v.control("cboJuego")).setListIndex(0);
            v.Show(ui::vbModeless);
            // Each turn checks one step and then presses cmd 1. The first three presses must move
            // lngPaso from 0 to 3, one at a time, which the next turn asserts; the fourth is made
            // on the last step.
            for (int32_t paso = 0; paso < 4; ++paso) {
                SCOPED_TRACE(paso);
                // ASSERT ends the test here if the wizard did not advance; otherwise the captions
                // of one step would be checked under the name of another.
                ASSERT_EQ(v.lngPaso(), paso);
                // Language and step make the name distinct for each check, from F_IMPORTAR_C0 to
                // F_IMPORTAR_E3.
                expectCaptionsWhole(v, "F_IMPORTAR_" + idioma + std::to_string(paso));
                // The third step asks what to do with existing withholders, so an option is chosen
                // before going on.
                if (paso == 2) v.control("opt", 0).setValue(true);
                pulsar(v, 1);
            }
            pulsar(v, 2);
        }
        {
            // The dialog takes a plain pointer to the manager. g belongs to the enclosing loop
            // body and so outlives f, which ends with this block. Manager, format, entity and
            // field are all set before Show.
            F_MOD_CAMPO f;
            f.objGestorImportacion = g.get();
            f.strFormato = "prueba";
            f.strEntidad = "RETENEDOR";
            f.strCampo = "NOMBRE";
            f.Show(ui::vbModeless);
            expectCaptionsWhole(f, "F_MOD_CAMPO_" + idioma);
            f.Unload();
        }
    }
    // Checked once, after both passes, so a message recorded in either language fails the test.
    EXPECT_TRUE(sink->shown().empty());
}

}  // namespace
}  // namespace korva
