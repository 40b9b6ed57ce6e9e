// The parameter dialog: its rows built from the definitions, the values it starts from and
// keeps, and the manager reading a run through it.
#include "printdesk/frmCargarParametros.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "base/FuncionesBasicas.h"
#include "platform/fs/folders.h"
#include "platform/print/printer.h"
#include "platform/ui/controls.h"
#include "printdesk/clsGestorParametros.h"
#include "testing/support.h"

namespace korva::printdesk {
namespace {

namespace ui = platform::ui;
using platform::Collection;
using platform::CollectionPtr;

// Drives the parameter dialog against an INI file in a temporary folder and a fixed list of
// recording printers, with nobody at the screen. Three definitions, each with a different control
// type, go into colPlantillaForm, and booCrearControles then turns them into rows. The tests call
// the click handlers directly, or queue them for the moment the manager shows the dialog modal.
// What they check is the state of the controls, the INI entries written and the boxes the scripted
// sink recorded.
CollectionPtr definicion(const char* nombre, const char* seccion, const char* entrada,
                         const char* defecto, const char* control) {
    auto d = Collection::make();
    d->Add(std::string("1"), "SECUENCIA");
    d->Add(std::string(nombre), "NOMBRE");
    d->Add(std::string(seccion), "SECCION_INI");
    d->Add(std::string(entrada), "ENTRADA_INI");
    d->Add(std::string(defecto), "VALOR_DEFECTO");
    d->Add(std::string("N"), "OBLIGATORIO");
    d->Add(std::string("TXT"), "TIPO_DATO");
    d->Add(std::string(control), "TIPO_CONTROL_PANTALLA");
    return d;
}

// Gives each test its own folder, definitions and printer list, so a test may alter a definition
// or the INI file without touching the next one.
class DialogoTest : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        std::filesystem::create_directories(dir.path() / "config");
        // Must come before a dialog is built: the tests expect the dialog's INI path to lie in
        // this folder, as iniFile() spells it.
        setenv("KORVA_WINDIR", (dir.str() + "/config").c_str(), 1);
        // The order matters, since "Laser", being first, is the choice expected when no saved
        // printer matches.
        platform::print::installRecordingPrinters({"Laser", "Matricial", "Etiquetas"});
        definiciones = Collection::make();
        // The order of these calls fixes the row numbers: 1 is a plain text, 2 a text with a file
        // button, 3 the printer list.
        definiciones->Add(definicion("F_DATOS", "Parametros", "FICHERODATOS", "d.txt", "TXT"),
                          "F_DATOS");
        definiciones->Add(definicion("F_ERRORES", "Parametros", "FICHEROERRORES", "e.txt", "SFC"),
                          "F_ERRORES");
        definiciones->Add(definicion("IMPRESORA", "Parametros", "IMPRESORA", "", "PRI"),
                          "IMPRESORA");
    }
    // The printers and the environment variable belong to the whole process and outlive the
    // fixture, so they are put back here.
    void TearDown() override {
        platform::print::installSystemPrinters();
        unsetenv("KORVA_WINDIR");
    }
    std::string saved(const char* key) const {
        return FuncionesBasicas::INI_strLeerString(iniFile(), "Parametros", key, "<none>");
    }
    std::string iniFile() const { return dir.str() + "/config/~FicPar.ini"; }
    // Runs `act` on the dialog once it is shown modal.
    static void whenShown(std::function<void(frmCargarParametros&)> act) {
        // The zero timer fires only once an event loop runs, here that of the modal dialog, so
        // whenShown must be called before the call that opens it. The lambda holds its own copy of
        // `act` because whenShown has returned by then.
        QTimer::singleShot(0, [act] {
            frmCargarParametros* d = frmCargarParametros::abierto();
            ASSERT_NE(d, nullptr);
            act(*d);
        });
    }

    korva::testing::TempDir dir;
    CollectionPtr definiciones;
    ui::ScriptedSink& boxes = korva::testing::sink();
};

TEST_F(DialogoTest, BuildsOneRowPerDefinition) {
    frmCargarParametros d;
    d.colPlantillaForm = definiciones;
    ASSERT_TRUE(d.booCrearControles());
    EXPECT_EQ(d.strFicheroINI, iniFile());
    EXPECT_EQ(d.Caption(), "Cargar Parámetros");
    // Rows are 325 apart: 200, 525, 850.
    const double tops[] = {200, 525, 850};
    for (int32_t i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.control("lblEntradaTexto", i).Top(), tops[i - 1] + 10);
        EXPECT_TRUE(d.control("lblEntradaTexto", i).Visible());
        // Only the printer row uses the combo box; the other two types share the text box array.
        const char* input = i == 3 ? "cboLista" : "txtEntradaParametro";
        EXPECT_EQ(d.control(input, i).Top(), tops[i - 1]);
        // The Tag carries the definition's NOMBRE, which ties an input to its parameter whatever
        // its label says.
        EXPECT_EQ(d.control(input, i).Tag(),
                  definiciones->Item(i).toCollection()->Item("NOMBRE").toString());
        EXPECT_EQ(d.control("cmdEscogerFichero", i).Visible(), i == 2);
    }
    // The label shows ENTRADA_INI, not NOMBRE, followed by dot leaders: 12 letters and " . " make
    // the 15 characters compared.
    EXPECT_EQ(d.control("lblEntradaTexto", 1).Caption().substr(0, 15), "FICHERODATOS . ");
    // Element 0 of the control array is no row and stays hidden; rows count from 1.
    EXPECT_FALSE(d.control("txtEntradaParametro", 0).Visible());
    EXPECT_EQ(d.Height(), 1675);
    EXPECT_EQ(d.control("cmdAceptar").Top(), 225);
    EXPECT_EQ(d.control("cmdCancelar").Top(), 675);
    auto& lista = static_cast<ui::ComboBox&>(d.control("cboLista", 3));
    EXPECT_EQ(lista.ListCount(), 3);
    EXPECT_EQ(lista.ListIndex(), 0);  // nothing saved: the first printer
    // Never saved and booValdef false: the rows start empty.
    EXPECT_EQ(d.control("txtEntradaParametro", 1).Text(), "");
}

TEST_F(DialogoTest, StartsFromSavedValuesOrDefaults) {
    FuncionesBasicas::INI_intEscribirString(iniFile(), "Parametros", "FICHERODATOS", "guardado");
    // The blanks and the lower case are deliberate: the saved name must still select "Matricial".
    FuncionesBasicas::INI_intEscribirString(iniFile(), "Parametros", "IMPRESORA", " matricial ");
    {
        frmCargarParametros d;
        d.colPlantillaForm = definiciones;
        d.booValdef = true;
        ASSERT_TRUE(d.booCrearControles());
        EXPECT_EQ(d.control("txtEntradaParametro", 1).Text(), "guardado");
        EXPECT_EQ(d.control("txtEntradaParametro", 2).Text(), "e.txt");  // blank: the default
        EXPECT_EQ(d.control("cboLista", 3).Text(), "Matricial");
    }
    FuncionesBasicas::INI_intEscribirString(iniFile(), "Parametros", "IMPRESORA", "Retirada");
    frmCargarParametros d;
    d.colPlantillaForm = definiciones;
    // booValdef is not set on this second dialog, so row 2, still unsaved, comes up empty instead
    // of with "e.txt".
    ASSERT_TRUE(d.booCrearControles());
    EXPECT_EQ(d.control("txtEntradaParametro", 2).Text(), "");
    EXPECT_EQ(d.control("cboLista", 3).Text(), "Laser");  // no longer installed: the first
}

TEST_F(DialogoTest, DefinitionWithoutAColumnFailsTheBuild) {
    // Items count from 1, so this is F_ERRORES; the change is made in the collection the dialog is
    // about to read.
    definiciones->Item(2).toCollection()->Remove("TIPO_CONTROL_PANTALLA");
    frmCargarParametros d;
    d.colPlantillaForm = definiciones;
    EXPECT_FALSE(d.booCrearControles());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "booCrearControles");
    // The low three bits of a message box style hold its button set; the mask drops the icon and
    // other flags.
    EXPECT_EQ(boxes.shown()[0].style & 0x7, ui::vbOKCancel);
}

TEST_F(DialogoTest, FileChooserFillsItsRow) {
    frmCargarParametros d;
    d.colPlantillaForm = definiciones;
    ASSERT_TRUE(d.booCrearControles());
    d.control("txtEntradaParametro", 2).setText("antes");
    // No path stands for a cancelled chooser, which must leave the row's text alone.
    boxes.answerPath(std::nullopt);
    d.cmdEscogerFichero_Click(2);
    EXPECT_EQ(d.control("txtEntradaParametro", 2).Text(), "antes");
    boxes.answerPath(std::string("/datos/errores.txt"));
    d.cmdEscogerFichero_Click(2);
    EXPECT_EQ(d.control("txtEntradaParametro", 2).Text(), "/datos/errores.txt");
    // The chooser is recorded each time it opens, the cancelled one included.
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].title, "Seleccione un Archivo");
}

TEST_F(DialogoTest, AcceptedValuesAreReadByTheManager) {
    auto& kept = *definiciones;
    clsGestorParametros manager;
    // The manager's definitions are the ones the dialog shows.
    for (int32_t i = 1; i <= kept.Count(); ++i)
        manager.colDefiniciones()->Add(kept.Item(i), kept.Key(i));
    whenShown([](frmCargarParametros& d) {
        d.control("txtEntradaParametro", 1).setText("/datos/KVODAT.TXT");
        d.control("cboLista", 3).setText("Etiquetas");
        d.cmdAceptar_Click();
    });
    bool accepted = false;
    // The return value says whether the load worked and `accepted` how the dialog was closed;
    // cancelling below still returns true.
    ASSERT_TRUE(manager.booCargar_FicParametros("", accepted));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(manager.strFicheroParametros, iniFile());
    EXPECT_EQ(manager.strParametro("F_DATOS"), "/datos/KVODAT.TXT");
    // The default is applied on reading only: the INI entry itself stays empty, as the check of
    // saved() shows.
    EXPECT_EQ(manager.strParametro("F_ERRORES"), "e.txt");  // accepted empty: the default
    EXPECT_EQ(manager.strParametro("IMPRESORA"), "Etiquetas");
    EXPECT_EQ(saved("FICHEROERRORES"), "");  // every row is written, empty ones included

    // Cancelled: the file stays as accepted last, and the manager still reads it.
    whenShown([](frmCargarParametros& d) {
        d.control("txtEntradaParametro", 1).setText("cambiado");
        d.cmdCancelar_Click();
    });
    ASSERT_TRUE(manager.booCargar_FicParametros("", accepted));
    // `accepted` was still true from the first run, so this also proves that cancelling resets it.
    EXPECT_FALSE(accepted);
    EXPECT_EQ(manager.strParametro("F_DATOS"), "/datos/KVODAT.TXT");
    EXPECT_EQ(saved("FICHERODATOS"), "/datos/KVODAT.TXT");
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(DialogoTest, FailedWriteIsReportedAndTheDialogStaysOpen) {
    frmCargarParametros d;
    d.colPlantillaForm = definiciones;
    // Set before the build, so that accepting writes to this path and not to the usual INI file.
    d.strFicheroINI = dir.str() + "/config";  // a folder: the write cannot happen
    ASSERT_TRUE(d.booCrearControles());
    d.cmdAceptar_Click();
    // booAceptar must stay false although the accept button was clicked, because nothing was
    // saved.
    EXPECT_FALSE(d.booAceptar);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Cargar Parámetros");
}

// The shield stands where the stage and the installation put the pictures: in the main
// program's folder, above the print program's.
TEST_F(DialogoTest, ShowsTheShieldOfTheMainProgramsPictures) {
    platform::fs::setProgramFolder((dir.path() / "MODIMP").string());
    const std::filesystem::path escudo = dir.path() / "images" / "escudo.svg";
    std::filesystem::create_directories(escudo.parent_path());
    std::filesystem::copy_file(
        std::filesystem::path(korva::testing::stageDir()) / "images" / "escudo.svg", escudo);
    std::string logo;
    {
        frmCargarParametros f;
        // The picture is already there on construction, without booCrearControles. The path is
        // copied out so it can be compared after the form is gone and the program folder reset.
        logo = dynamic_cast<ui::Image&>(f.control("imgKVO")).Picture();
    }
    platform::fs::setProgramFolder("");
    EXPECT_EQ(logo, escudo.string());
}

}  // namespace
}  // namespace korva::printdesk
