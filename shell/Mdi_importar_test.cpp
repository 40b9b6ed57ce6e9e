// The imports of declarants from the authority's sibling programs as the main program runs
// them: the real importer and pick list, the programs' databases found through the shared
// settings file.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "desk/declarants/declarants_testing.h"
#include "desk/presentacion/F_ELEGIR_DECLARANTES.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ini/ini.h"
#include "platform/ui/controls.h"
#include "shell/Mdi.h"
#include "shell/Mdi_testing.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;

// The imports of declarants from the authority's form 190 and VAT programs, twice in each
// language: the programs registered in the shared settings file, their databases in their
// folders; the user picks from the list of the program's declarants, accepts or cancels;
// accepted, they are saved and the user is told so.
class MdiImportarTest : public shell_test::PantallasTest {
protected:
    // The order matters: the shared settings folder is redirected to the test's own folder before
    // anything is registered in it, and both source databases stand in their folders before the
    // test opens a window.
    void SetUp() override {
        PantallasTest::SetUp();
        QApplication::setQuitOnLastWindowClosed(false);
        // A fatal failure inside a helper only ends that helper; the macro ends this set-up too,
        // so the later steps never run on half-loaded globals.
        ASSERT_NO_FATAL_FAILURE(declarants_test::CargarGlobales(dir.str()));
        m_windir.emplace("KORVA_WINDIR", dir.str());
        fuente(dir.str() + "/190/QM520W08.MDB", true);
        fuente(dir.str() + "/iva/QM610W08.MDB", false);
        const std::string kvo = dir.str() + "/KVO.INI";
        platform::ini::writeString(kvo, "PROGRAMAS DE AYUDA", "RP08", dir.str() + "/190/programa");
        // With RL08 registered, the choice of VAT program depends on neither RL07V2 nor the year,
        // so the database has to bear the name QM610W08.MDB.
        platform::ini::writeString(kvo, "PROGRAMAS DE AYUDA", "RL08", dir.str() + "/iva/programa");
        box->clear();
    }
    void TearDown() override {
        // Undone in the reverse order of the set-up. When the set-up stopped before filling it,
        // the optional is empty and this does nothing.
        m_windir.reset();
        PantallasTest::TearDown();
    }
    // A database of a sibling program with three persons, each a declarant; two of them
    // withholders in the form 190 program's own table.
    static void fuente(const std::string& p_strRuta, bool p_booRetenedores) {
        fs::create_directories(fs::path(p_strRuta).parent_path());
        // The staged data database of the main program serves as the source, since it brings the
        // PERSONAS and DECLARANTES tables that the inserts below need.
        fs::copy_file(korva::testing::stageDir() + "/QM480W08.MDB", p_strRuta);
        auto db = platform::db::OpenDatabase(p_strRuta);
        if (p_booRetenedores) db->Execute("CREATE TABLE RETENEDOR (NIF TEXT)");
        // The rows go in neither by name nor by NIF, so a list that merely kept the order of
        // insertion would not match the expected texts.
        for (const auto& [nif, nombre, retenedor] :
             {std::tuple<const char*, const char*, bool>{"12345678Z", "ZUBIRI ANA", true},
              {"87654321X", "ARANA LUIS", true},
              {"11111111H", "NO RETENEDOR", false}}) {
            db->Execute(
                "INSERT INTO PERSONAS (NIF, NOMBRE, CP, PRO_COD, PROVINCIA) VALUES (?, ?, "
                "'48001', 48, 'Vizcaya')",
                {std::string(nif), std::string(nombre)});
            db->Execute("INSERT INTO DECLARANTES (NIF) VALUES (?)", {std::string(nif)});
            // 11111111H gets no row here, which is why the form 190 list is expected to hold two
            // entries and the VAT list three.
            if (retenedor && p_booRetenedores)
                db->Execute("INSERT INTO RETENEDOR VALUES (?)", {std::string(nif)});
        }
        db->Close();
    }
    // Reads what the main program has saved, not the source. The inner join leaves out a declarant
    // without its person, so an import has to write both tables to show up here; empty tables give
    // an empty string.
    static std::string declarantes() {
        auto rs = globals().objBDEscritura->Dtb->OpenRecordset(
            "SELECT D.NIF || ' ' || P.NOMBRE FROM DECLARANTES D INNER JOIN PERSONAS P ON "
            "P.NIF = D.NIF ORDER BY D.NIF",
            platform::db::dbOpenSnapshot);
        std::string out;
        for (; !rs->IsEOF(); rs->MoveNext()) out += rs->Text(0) + ";";
        return out;
    }

private:
    std::optional<korva::testing::ScopedEnv> m_windir;
};

TEST_F(MdiImportarTest, TheSiblingProgramsDeclarantsArePickedAndSaved) {
    Mdi w;
    {
        // The closer lives only in this block: it deals with the window shown at the first
        // activation and is gone before the pick lists come, which the test answers itself.
        shell_test::CierraModales cierra;
        w.Show();
        for (int32_t i = 0; i < 200 && cierra.vistas.empty(); ++i) ui::sleepProcessingEvents(5);
        ui::sleepProcessingEvents(50);
    }
    struct Programa {
        const char* entrada;
        const char* lista;
        const char* declarantes;
        int32_t mensaje;
    };
    // The pick list is expected by name (ARANA, NO RETENEDOR, ZUBIRI), the saved declarants by NIF
    // (1111, 1234, 8765).
    const Programa programas[] = {
        {"mnuImportar190", "87654321X  ARANA LUIS;12345678Z  ZUBIRI ANA;",
         "12345678Z ZUBIRI ANA;87654321X ARANA LUIS;", 9},
        {"mnuImportarIVA", "87654321X  ARANA LUIS;11111111H  NO RETENEDOR;12345678Z  ZUBIRI ANA;",
         "11111111H NO RETENEDOR;12345678Z ZUBIRI ANA;87654321X ARANA LUIS;", 8},
    };
    // One element for each pick list shown, so a list that never opens, or opens twice, fails the
    // comparison as well.
    std::vector<std::string> colListas;
    for (const auto& p : programas) {
        for (const char* idioma : {"C", "E"}) {
            for (bool aceptar : {false, true}) {
                SCOPED_TRACE(std::string(p.entrada) + " " + idioma +
                             (aceptar ? " accepted" : " cancelled"));
                // Each pass starts from empty tables; otherwise the rows of an accepted import
                // would still be there when the next cancelled one expects none.
                globals().objBDEscritura->Dtb->Execute(
                    "DELETE FROM DECLARANTES; DELETE FROM PERSONAS;");
                w.strIdioma(idioma);
                colListas.clear();
                // Set before the menu entry is triggered, because the answer has to come while the
                // command is still waiting on its modal window.
                ui::Form::modalShown() = [&](ui::Form& f) {
                    auto* lista = dynamic_cast<F_ELEGIR_DECLARANTES*>(&f);
                    if (!lista) {
                        f.Unload();
                        return;
                    }
                    // The entries are read before the button is pressed, as the press may close
                    // the window that holds them.
                    std::string entradas;
                    for (int32_t i = 0; i < lista->LstElegir().ListCount(); ++i)
                        entradas += lista->LstElegir().List(i) + ";";
                    colListas.push_back(entradas);
                    // The selection is left as the window opens, so accepting is expected to save
                    // every declarant listed.
                    lista->Cmd(aceptar ? 0 : 1).press();
                };
                static_cast<ui::Menu&>(w.control(p.entrada)).action()->trigger();
                // The handler refers to variables of this pass, so it must not outlive them.
                ui::Form::modalShown() = nullptr;
                EXPECT_EQ(colListas, std::vector<std::string>{p.lista});
                EXPECT_EQ(declarantes(), aceptar ? p.declarantes : "");
                EXPECT_EQ(boxes(), aceptar
                                       ? std::vector<std::string>{w.Caption() + "|" +
                                                                  QM480_MAIN::ObtenerMensaje(
                                                                      "IMPORTAR", p.mensaje, idioma)
                                                                      .toString()}
                                       : std::vector<std::string>{});
            }
        }
    }
}

}  // namespace
}  // namespace korva
