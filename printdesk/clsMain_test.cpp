// The reading loop of a run in the program's own process: a run cancelled at a given line
// ends there, keeps the findings of the returns already processed and is reported as not
// done.
#include "printdesk/clsMain.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>

#include "notices/clsGestorProgreso.h"
#include "notices/frmProgreso.h"
#include "platform/db/database.h"
#include "platform/fs/folders.h"
#include "platform/print/printer.h"
#include "platform/ui/messagebox.h"
#include "printdesk/printdesk_testing.h"
#include "testing/support.h"

namespace korva::printdesk {
namespace {

namespace fs = std::filesystem;
using pruebas::Declaracion;

struct Cancelacion {
    int32_t linea;  // 0: never
    clsMain::Resultado resultado;
    std::vector<std::string> codigos;
};

using clsMainEnCarpeta = pruebas::CarpetaConImpresora;

TEST_F(clsMainEnCarpeta, ACancelledRunEndsAtTheLineWhereItWasCancelled) {
    auto& impresos = platform::print::installRecordingPrinters({"Impresora de pruebas"});
    pruebas::Escritor escritor(*bd);
    // Three returns of n records each: the second begins at line n + 1, the third at 2n + 1.
    const auto n = static_cast<int32_t>(escritor.registros(Declaracion{}).size());
    const std::string datos = dir.write(
        "KVODAT_RUN.TXT", escritor.fichero({Declaracion{}, Declaracion{}, Declaracion{}}));
    const std::string par = dir.writeAnsi(
        "par.txt", "[Parametros]\r\nFICHERODATOS=" + datos + "\r\nFICHEROERRORES=" + dir.str() +
                       "/err.txt\r\nCOPIASINTERESADO=1\r\nCOPIASADMINISTRACION=0\r\nIMPRESORA="
                       "Impresora de pruebas\r\nKVO=S\r\nIDIOMA=C\r\n");
    const Cancelacion casos[] = {
        {0, clsMain::Resultado::Realizado, {"094", "098", "098", "098", "209"}},
        {1, clsMain::Resultado::NoRealizado, {"094", "210"}},
        {n + 2, clsMain::Resultado::NoRealizado, {"094", "098", "210"}},
        {2 * n + 2, clsMain::Resultado::NoRealizado, {"094", "098", "098", "210"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linea);
        impresos.clear();
        clsMain run(*bd, par);
        clsGestorProgreso progreso;
        run.alLeerLinea = [&](int32_t n) {
            if (n == c.linea) progreso.ventana().booCancelado = true;
        };
        run.booRealizarDeclaraciones(progreso);
        EXPECT_EQ(run.enumResultado(), c.resultado);
        const std::string errores = korva::testing::readFile(dir.str() + "/err.txt");
        EXPECT_EQ(pruebas::codigos(pruebas::entradas(errores)), c.codigos);
        // The copy of the errors file is made also for a cancelled run.
        EXPECT_EQ(korva::testing::readFile(platform::fs::dataFolder() + "/MODIMP/KVOERR.TXT"),
                  errores);
        // One interested copy per return processed.
        EXPECT_EQ(impresos.documents().size(), c.codigos.size() - 2);
    }
}

// The PDF file printer's save dialog speaks the run's language, from the program's messages, and
// so do the texts that Qt's own file dialog shows around them and the buttons of its boxes.
TEST_F(clsMainEnCarpeta, ThePdfSaveDialogSpeaksTheRunsLanguage) {
    platform::print::installRecordingPrinters({"Impresora de pruebas"});
    pruebas::Escritor escritor(*bd);
    const std::string datos = dir.write("KVODAT_RUN.TXT", escritor.fichero({Declaracion{}}));
    struct Caso {
        const char* idioma;
        const char *titulo, *tipo, *nombre, *abrir, *aceptar, *no;
    };
    const Caso casos[] = {
        {"E", "Gorde PDF gisa", "PDF dokumentua", "Dokumentua", "&Ireki", "Onartu", "Ez"},
        {"C", "Guardar como PDF", "Documento PDF", "Documento", "&Abrir", "Aceptar", "No"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        platform::print::setPdfDialogTexts({"-", "-", "-"});
        platform::ui::setButtonCaptions({"-", "-", "-", "-", "-", "-", "-"});
        const std::string par = dir.writeAnsi(
            "par.txt", "[Parametros]\r\nFICHERODATOS=" + datos + "\r\nFICHEROERRORES=" + dir.str() +
                           "/err.txt\r\nCOPIASINTERESADO=1\r\nCOPIASADMINISTRACION=0\r\n"
                           "IMPRESORA=Impresora de pruebas\r\nKVO=S\r\nIDIOMA=" +
                           c.idioma + "\r\n");
        clsMain run(*bd, par);
        clsGestorProgreso progreso;
        run.booRealizarDeclaraciones(progreso);
        const auto& textos = platform::print::pdfDialogTexts();
        EXPECT_EQ(textos.title, c.titulo);
        EXPECT_EQ(textos.fileType, c.tipo);
        EXPECT_EQ(textos.untitledName, c.nombre);
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open").toStdString(), c.abrir);
        EXPECT_EQ(platform::ui::buttonCaptions().ok, c.aceptar);
        EXPECT_EQ(platform::ui::buttonCaptions().no, c.no);
    }
    platform::print::setPdfDialogTexts({});
    platform::ui::setButtonCaptions({});
}

}  // namespace
}  // namespace korva::printdesk
