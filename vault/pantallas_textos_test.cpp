// The backup windows show their captions whole, in both languages, with the program's font:
// the backup content report, the choice of a backup file and the place of a new one.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/db/database.h"
#include "testing/captions.h"
#include "testing/support.h"
#include "vault/F_ELEGIR.h"
#include "vault/F_GUARDAR.h"
#include "vault/F_INFORME_CS.h"

namespace korva {
namespace {

using korva::testing::expectCaptionsWhole;

// Gives the windows something to show: a database with one declarant and a backup file, both in a
// temporary folder.
class TextosVentanasVault : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs its application object before a window can be created.
        korva::testing::ensureQtApp();
        box = &korva::testing::sink();
        datos = dir.str() + "/COPIA.MDB";
        // The rows are inserted into a copy, so the staged database stays as it was for other
        // tests.
        std::filesystem::copy_file(korva::testing::stageDir() + "/QM480W08.MDB", datos);
        auto bd = platform::db::OpenDatabase(datos, false, false);
        // Both rows carry the same NIF, which ties the declarant to a person with a name and a
        // town.
        bd->Execute(
            "INSERT INTO PERSONAS (NIF, NOMBRE, MUNICIPIO, PROVINCIA) VALUES "
            "('11111111H', 'ARRIZABALAGA ETXEBERRIA, MIREN', 'DONOSTIA-SAN SEBASTIAN', "
            "'GIPUZKOA');"
            "INSERT INTO DECLARANTES (NIF) VALUES ('11111111H');");
        // Closed here because the report window is later given this same file by its path.
        bd->Close();
        copia = dir.write("Copia Seguridad 110 2009.KVO", "copia");
    }

    // Members are destroyed in reverse order, so the temporary folder outlasts the font and the
    // program folder declared after it.
    korva::testing::TempDir dir;
    korva::testing::ProgramFont fuente;
    korva::testing::ProgramFolder programa;
    platform::ui::ScriptedSink* box = nullptr;
    std::string datos, copia;
};

TEST_F(TextosVentanasVault, EveryWindowShowsItsCaptionsWhole) {
    // Naming the type std::string matters: the literals become strings, which joining them to the
    // window names below requires.
    for (const std::string idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        {
            // Each window lives in its own block, so it is destroyed before the next one is built.
            F_INFORME_CS f;
            f.strBDL = korva::testing::stageDir() + "/QM480R08.MDB";
            f.strBDE = datos;
            f.strConfiguracion = dir.str() + "/QM480_2008.INI";
            f.strRutaCs = copia;
            f.strIdioma(idioma);
            // The query is added before Show, like the paths and the language, so the window has
            // them when its captions are checked.
            f.colConsultas->Add(std::string("RESUMEN_DECLARANTES"), "RESUMEN_DECLARANTES");
            f.Show();
            expectCaptionsWhole(f, "F_INFORME_CS_" + idioma);
            f.Unload();
        }
        {
            F_ELEGIR f;
            f.strIdioma = idioma;
            f.strPathDefecto = dir.str();
            f.AddExtension("*.KVO", "Copia de seguridad", "Segurtasun  kopia");
            f.Show();
            expectCaptionsWhole(f, "F_ELEGIR_" + idioma);
            f.Unload();
        }
        {
            F_GUARDAR f;
            f.strIdioma = idioma;
            f.strPathDefecto = dir.str();
            f.strArchivoDefecto = "Copia Seguridad 110 2009";
            f.Show();
            expectCaptionsWhole(f, "F_GUARDAR_" + idioma);
            f.Unload();
        }
    }
    // One check covers the six windows shown, three in each language: none of them may have left a
    // message in the sink.
    EXPECT_TRUE(box->shown().empty());
}

}  // namespace
}  // namespace korva
