// End to end: two returns ticked in the filing manager are printed by the real print program
// to a PDF file, or filed into a filing file with its summary sheet, and the main program
// records them as printed or filed with the date, the time and the destination.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "bridge/clsCompresorZip.h"
#include "desk/declarants/clsDeclarante.h"
#include "desk/presentacion/ClsPresentacion.h"
#include "desk/presentacion/presentacion_testing.h"
#include "dispatch/clsGesPresentacion.h"
#include "testing/real_print_run.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
using platform::Collection;
using platform::CollectionPtr;
using platform::Variant;

// Accepts the printer dialog and closes any other modal window.
class Aceptar {
public:
    Aceptar() {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) return;
            for (QPushButton* b : modal->findChildren<QPushButton*>())
                if (b->text() == "&Aceptar") {
                    b->click();
                    return;
                }
            ++intOtras;
            modal->close();
        });
        m_timer.start();
    }
    int intOtras = 0;

private:
    QTimer m_timer;
};

class ImpresionReal : public presentacion_test::Escenario {
protected:
    void SetUp() override {
        presentacion_test::Escenario::SetUp();
        // The print program beside the copied databases, with its page images.
        m_impresion.emplace(dir.path());
        alta("12345678Z", "GARCIA LOPEZ JUAN", 1);
        alta("87654321X", "PEREZ MARTIN ANA", 2);
    }
    void TearDown() override {
        g.reset();
        m_impresion.reset();
        presentacion_test::Escenario::TearDown();
    }
    void alta(const char* nif, const char* nombre, int contador) {
        auto d = objeto("DECLARANTE", declarants_test::kDeclaranteValido);
        auto& go = *globals().objGestorObjetos;
        go.AsignarValor("DECLARANTE", "NIF", Variant(nif), *d);
        go.AsignarValor("DECLARANTE", "NOMBRE", Variant(nombre), *d);
        ASSERT_TRUE(clsDeclarante().booMEM_BAS(*conjunto({{"DECLARANTE", d}}), true, "C"));
        // The result of earlier returns offsets the withholdings: nothing to pay.
        Ejecutar(std::string("INSERT INTO DECLARACION110 (NIF, EJERCICIO, PERIODO, CONTADOR, "
                             "MODELO, RECARGO, DEUDA_TRIB, RENDIM_PROC_NUM, RENDIM_PROC_CANT, "
                             "RENDIM_PROC_RET, TOTAL_NUM, TOTAL_CANT, TOTAL_RET, RETENCIONES) "
                             "VALUES ('") +
                 nif + "', 2009, '1T', " + std::to_string(contador) +
                 ", '110', 0, 0, 2, 12000, 1800, 2, 12000, 1800, -1800)");
    }
    static CollectionPtr fila(const char* nif, const char* nombre, int contador) {
        auto f = Collection::make();
        f->Add(Variant(nif), "NIF");
        f->Add(Variant(nombre), "NOMBRE");
        f->Add(Variant("2009"), "EJERCICIO");
        f->Add(Variant("1T"), "PERIODO");
        f->Add(Variant("110"), "MODELO");
        f->Add(Variant(std::to_string(contador)), "CONTADOR");
        f->Add(Variant("0"), "DEUDA_TRIB");
        f->Add(Variant(""), "ENTIDAD");
        f->Add(Variant("0"), "RECARGO");
        return f;
    }
    // Both returns ticked in the filing manager on the copied databases and run as
    // `p_strTipo` ("P" printed, "I" filed): the run succeeds, asks for a refresh and shows no
    // box, neither in the main program nor in the print program.
    void presentarAmbas(const std::string& p_strTipo) {
        g = std::make_unique<clsGesPresentacion>();
        g->strBD = dir.str() + "/QM480W08.MDB";
        g->strFicConfiguracion = dir.str() + "/gestor.ini";
        ASSERT_TRUE(g->booCargarConfiguracion(dir.str() + "/QM480R08.MDB"));
        auto seleccion = Collection::make();
        seleccion->Add(Variant(fila("12345678Z", "GARCIA LOPEZ JUAN", 1)));
        seleccion->Add(Variant(fila("87654321X", "PEREZ MARTIN ANA", 2)));
        Aceptar aceptar;
        ClsPresentacion p;
        std::string tipo = p_strTipo;
        bool refresh = false;
        Cajas();
        EXPECT_TRUE(p.booRealizarPresentacion(*seleccion, tipo, refresh, g.get()));
        EXPECT_TRUE(refresh);
        EXPECT_EQ(Cajas(), std::vector<std::string>{});
        EXPECT_EQ(korva::testing::readFile(dir.str() + "/cajas_impresion.txt"), "");
    }
    std::unique_ptr<clsGesPresentacion> g;
    std::optional<korva::testing::RealPrintRun> m_impresion;
};

TEST_F(ImpresionReal, TickedReturnsArePrintedAndRecordedAsPrinted) {
    ASSERT_NO_FATAL_FAILURE(presentarAmbas("P"));
    EXPECT_EQ(Contar("DECLARACION110 WHERE DESTINO = 'P'"), 2);
    EXPECT_EQ(Valor("SELECT FECHA || ' ' || HORA FROM DECLARACION110 WHERE CONTADOR = 1"),
              "15/04/2009 10:20:30");
    // The last return's interested copy is the last document of the PDF file printer.
    const std::string texto =
        korva::testing::commandOutput("pdftotext -layout '" + dir.str() + "/impresos.pdf' -");
    EXPECT_NE(texto.find("87654321X"), std::string::npos) << texto;
    EXPECT_NE(texto.find("12.000,00"), std::string::npos);
    g->Cerrar();
}

TEST_F(ImpresionReal, TickedReturnsAreFiledAndRecordedAsFiled) {
    ASSERT_NO_FATAL_FAILURE(presentarAmbas("I"));
    EXPECT_EQ(Contar("DECLARACION110 WHERE DESTINO = 'I'"), 2);
    EXPECT_EQ(Valor("SELECT FECHA || ' ' || HORA FROM DECLARACION110 WHERE CONTADOR = 2"),
              "15/04/2009 10:20:30");
    // The filing file of both returns, under the name the filing manager proposed.
    std::vector<fs::path> envios;
    for (const auto& e : fs::directory_iterator(dir.path() / "Tramanet")) envios.push_back(e);
    ASSERT_EQ(envios.size(), 1u);
    EXPECT_EQ(envios[0].filename().string(), "2009T01cE000001.110");
    EXPECT_EQ(korva::testing::readFile(envios[0].string()).substr(0, 2), "PK");
    clsCompresorZip zip;
    ASSERT_TRUE(zip.booDescomprimir(envios[0].string(), dir.str() + "/extraido"));
    const std::string envio = korva::testing::readFile(zip.strArchivo(1));
    for (const char* nif : {"12345678Z", "87654321X"})
        EXPECT_NE(envio.find(std::string("<NIF>") + nif + "</NIF>"), std::string::npos) << nif;
    // The summary sheet lists both returns.
    const std::string texto =
        korva::testing::commandOutput("pdftotext -layout '" + dir.str() + "/impresos.pdf' -");
    EXPECT_NE(texto.find("2009T01cE000001.110"), std::string::npos) << texto;
    EXPECT_NE(texto.find("PEREZ MARTIN ANA"), std::string::npos);
    g->Cerrar();
}

}  // namespace
}  // namespace korva
