// The sets of a return's print, run in the program's own process on recording printers: how
// many administration sets and interested copies reach the printer, in which printer
// documents, and what the administration set's preview decides.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <filesystem>

#include "notices/clsGestorProgreso.h"
#include "platform/db/database.h"
#include "platform/fs/folders.h"
#include "platform/print/printer.h"
#include "printdesk/clsMain.h"
#include "printdesk/printdesk_testing.h"
#include "testing/support.h"

namespace korva::printdesk {
namespace {

namespace fs = std::filesystem;
using pruebas::Declaracion;

// Answers every preview of a return that shows while the object lives: presses its button
// "Obtener declaración" (asks for printing) or "Cancelar" (closes it without).
class Pulsador {
public:
    explicit Pulsador(bool p_booImprimir) {
        QObject::connect(&m_timer, &QTimer::timeout, [p_booImprimir] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible()) continue;
                QAbstractButton* botones[2] = {};
                for (auto* b : w->findChildren<QAbstractButton*>()) {
                    if (!b->isVisible()) continue;
                    if (b->text() == QString::fromUtf8("Obtener declaración")) botones[1] = b;
                    if (b->text() == QString::fromUtf8("Cancelar")) botones[0] = b;
                }
                if (botones[0] && botones[1]) return botones[p_booImprimir ? 1 : 0]->click();
            }
        });
        m_timer.start(50);
    }

private:
    QTimer m_timer;
};

struct CasoImpresion {
    const char* nombre;
    int32_t lngDeclaraciones;
    const char* parametros;  // the lines added to the parameter file
    bool booPedirImpresion;  // the answer of the preview, were it shown
    // The pages of each printer document, in order, and the codes of the errors file.
    std::vector<size_t> paginas;
    std::vector<std::string> codigos;
};

const CasoImpresion kCasos[] = {
    {"one set of each",
     1,
     "COPIASINTERESADO=1\r\nCOPIASADMINISTRACION=1\r\n",
     false,
     {1, 1},
     {"094", "098", "209"}},
    {"three administration copies make one set",
     1,
     "COPIASINTERESADO=1\r\nCOPIASADMINISTRACION=3\r\n",
     false,
     {1, 1},
     {"094", "098", "209"}},
    {"no interested copy",
     1,
     "COPIASINTERESADO=0\r\nCOPIASADMINISTRACION=1\r\n",
     false,
     {1},
     {"094", "098", "209"}},
    {"one printer document",
     1,
     "COPIASINTERESADO=2\r\nCOPIASADMINISTRACION=1\r\nSOLO_UN_DOC=X\r\n",
     false,
     {3},
     {"094", "098", "209"}},
    {"the preview asks for printing",
     1,
     "COPIASINTERESADO=2\r\nCOPIASADMINISTRACION=1\r\nPREVISUALIZAR=X\r\n",
     true,
     {1, 1, 1},
     {"094", "098", "209"}},
    {"the preview closed prints neither set",
     1,
     "COPIASINTERESADO=2\r\nCOPIASADMINISTRACION=1\r\nPREVISUALIZAR=X\r\n",
     false,
     {},
     {"094", "099", "210"}},
    {"no preview without an administration set",
     1,
     "COPIASINTERESADO=1\r\nCOPIASADMINISTRACION=0\r\nPREVISUALIZAR=X\r\n",
     false,
     {1},
     {"094", "098", "209"}},
    {"no preview with two returns",
     2,
     "COPIASINTERESADO=1\r\nCOPIASADMINISTRACION=1\r\nPREVISUALIZAR=X\r\n",
     false,
     {1, 1, 1, 1},
     {"094", "098", "098", "209"}},
};

using ImpresionTest = pruebas::CarpetaConImpresora;

TEST_F(ImpresionTest, TheSetsReachThePrinterByTheRunsParameters) {
    auto& impresos = platform::print::installRecordingPrinters({"Impresora de pruebas"});
    pruebas::Escritor escritor(*bd);
    for (const CasoImpresion& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        impresos.clear();
        const std::vector<Declaracion> declaraciones(static_cast<size_t>(c.lngDeclaraciones));
        const std::string datos = dir.write("KVODAT_RUN.TXT", escritor.fichero(declaraciones));
        const std::string par = dir.writeAnsi(
            "par.txt", "[Parametros]\r\nFICHERODATOS=" + datos + "\r\nFICHEROERRORES=" + dir.str() +
                           "/err.txt\r\nIMPRESORA=Impresora de pruebas\r\nKVO=S\r\n" +
                           "IDIOMA=C\r\n" + c.parametros);
        Pulsador pulsador(c.booPedirImpresion);
        clsMain run(*bd, par);
        clsGestorProgreso progreso;
        run.booRealizarDeclaraciones(progreso);
        std::vector<size_t> paginas;
        for (const auto& d : impresos.documents()) {
            EXPECT_TRUE(d.ended);
            paginas.push_back(d.pages.size());
        }
        EXPECT_EQ(paginas, c.paginas);
        EXPECT_EQ(
            pruebas::codigos(pruebas::entradas(korva::testing::readFile(dir.str() + "/err.txt"))),
            c.codigos);
    }
}

}  // namespace
}  // namespace korva::printdesk
