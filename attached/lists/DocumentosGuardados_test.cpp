// The stored-documents list opened from the main program: its services started for it on the
// user's database of the data folder and released afterwards, and the document picked.
#include "attached/lists/DocumentosGuardados.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <filesystem>

#include "attached/documents/VARGLOBAL.h"
#include "platform/db/database.h"
#include "platform/fs/folders.h"
#include "platform/ui/messagebox.h"
#include "testing/captions.h"
#include "testing/support.h"

namespace korva::attached {
namespace {

// Gives each test a temporary data folder holding a copy of the staged template as the user's
// database, with two persons and one appeal for each: 5 for ZUBIRI ANE and 6 for ARANA JON.
class Guardados : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        box = &korva::testing::sink();
        std::filesystem::create_directories(dir.path() / "_NQ");
        const std::string bd = dir.str() + "/_NQ/NQ08.MDB";
        std::filesystem::copy_file(korva::testing::stageDir() + "/_NQ/NQ08VB.mdb", bd);
        auto db = platform::db::OpenDatabase(bd);
        db->Execute(
            "INSERT INTO PERSONAS (NIF, NOM) VALUES ('11111111H', 'ZUBIRI ANE'), "
            "('22222222J', 'ARANA JON');"
            "INSERT INTO RECURSO (SECUENCIA, NIF) VALUES (5, '11111111H'), (6, '22222222J');");
        db->Close();
        // Starts with no services set, so the call under test has to start all of them itself.
        VARGLOBAL() = {};
    }
    // Once the modal list is up, presses its button of that caption.
    static void pulsarAlAbrir(const QString& caption) {
        // The call under test does not return while the list is open, so the click is arranged
        // beforehand: the timer fires inside the modal loop and looks every 10 ms for an active
        // modal window.
        auto* espera = new QTimer;
        espera->setInterval(10);
        QObject::connect(espera, &QTimer::timeout, [espera, caption] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            // Stopped before the click, so that the button is pressed once even if the click takes
            // long or opens another window. The timer has no parent and deletes itself.
            espera->stop();
            espera->deleteLater();
            for (auto* b : w->findChildren<QAbstractButton*>())
                if (b->text() == caption) b->click();
        });
        espera->start();
    }

    korva::testing::TempDir dir;
    // The staged program folder, with the template.
    korva::testing::ProgramFolder programa;
    platform::ui::ScriptedSink* box = nullptr;
};

TEST_F(Guardados, ListsTheTaxpayersDocumentsAndReleasesItsServices) {
    struct Caso {
        const char* nif;
        const char* boton;
        int32_t secuencia;
    };
    // With no tax id both appeals are listed, and 6 comes back because ARANA JON precedes ZUBIRI
    // ANE by name. Leaving gives 0 although a document is listed.
    const Caso kCasos[] = {{"22222222J", "&Modificar", 6},
                           {"", "&Modificar", 6},
                           {"11111111H", "&Modificar", 5},
                           {"11111111H", "&Salir", 0}};
    for (const auto& c : kCasos) {
        SCOPED_TRACE(std::string(c.nif) + " " + c.boton);
        pulsarAlAbrir(QString::fromUtf8(c.boton));
        EXPECT_EQ(lngMostrarDocumentosGuardados(tdgRecurso, c.nif, "Declarantes", "CAS", dir.str()),
                  c.secuencia);
        EXPECT_TRUE(box->shown().empty());
        // Every service must be gone after each case, so the next one starts them again from
        // nothing.
        const auto& s = VARGLOBAL();
        EXPECT_FALSE(s.objBD || s.objGestorMensajes || s.objGestorPantallas || s.objGestorObjetos ||
                     s.objGestorConexSQL);
    }
}

// Without the installation's template a user who has no database yet sees no list, but a
// box that names the file missing.
TEST_F(Guardados, WithoutTheTemplateNothingIsShown) {
    // Takes away the user's database and then points the program folder at one that does not
    // exist, so there is neither a database nor a template to make it from.
    std::filesystem::remove(dir.path() / "_NQ" / "NQ08.MDB");
    const std::string programa = platform::fs::programFolder();
    platform::fs::setProgramFolder(dir.str() + "/programa");
    box->answer(platform::ui::vbCancel);
    EXPECT_EQ(lngMostrarDocumentosGuardados(tdgRequerimiento, "", "Declarantes", "C", dir.str()),
              0);
    // Put back before the assertion that can end the test, since the program folder is shared by
    // the whole process.
    platform::fs::setProgramFolder(programa);
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(
        box->shown()[0].text,
        "No se puede leer la base de datos de los documentos adjuntos de la instalación:\r\n" +
            dir.str() +
            "/programa/_NQ/NQ08VB.mdb: falta el fichero; vuelva a instalar el "
            "programa.");
    EXPECT_FALSE(VARGLOBAL().objBD);
    // The failed opening must not leave a database file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "_NQ" / "NQ08.MDB"));
    EXPECT_EQ(lngMostrarDocumentosGuardados(9, "", "Declarantes", "C", dir.str()), 0);
}

}  // namespace
}  // namespace korva::attached
