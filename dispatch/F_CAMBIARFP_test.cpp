#include "dispatch/F_CAMBIARFP.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "dispatch/ObjetoPresentacion.h"
#include "dispatch/clsGesPresentacion.h"
#include "platform/ui/controls.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace ui = platform::ui;

// Records the accounts it is asked to save.
class GrabadorBanco : public ObjetoGrabarDatosBanco {
public:
    bool respuesta = true;
    std::vector<std::string> guardados;
    bool booMEM_BAS() override {
        guardados.push_back(strNif + "|" + strEntidad + "|" + strSucursal + "|" + strDC + "|" +
                            strCuenta + "|" + strIdioma);
        return respuesta;
    }
};

class FormaPago : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        box = &korva::testing::sink();
        gestor = std::make_unique<clsGesPresentacion>();
        gestor->objGrabDatosBanco = &grabador;
    }
    void TearDown() override { F_AVISOFORMAPAGO::setAlCambiar({}); }
    ui::ScriptedSink* box = nullptr;
    GrabadorBanco grabador;
    std::unique_ptr<clsGesPresentacion> gestor;
};

TEST_F(FormaPago, ChangeDialogChecksTheAccountBeforeSaving) {
    struct Caso {
        const char* nombre;
        const char* idioma;
        std::vector<const char*> cuenta;  // entity, branch, check digits, number
        bool carta;
        bool aceptado;
        const char* mensaje;
        const char* guardado;
    };
    const Caso casos[] = {
        {"valid account",
         "C",
         {"2095", "0001", "16", "1234567890"},
         false,
         true,
         nullptr,
         "B1|2095|0001|16|1234567890|C"},
        {"wrong check digits",
         "C",
         {"2095", "0001", "12", "1234567890"},
         false,
         false,
         "Datos Bancarios Incorrectos",
         nullptr},
        {"zero entity",
         "E",
         {"0000", "0001", "00", "1234567890"},
         false,
         false,
         "Banku-Datuak oker daude",
         nullptr},
        {"payment letter saves an empty account",
         "C",
         {"2095", "0001", "16", "1234567890"},
         true,
         true,
         nullptr,
         "B1|||||C"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        box->clear();
        grabador.guardados.clear();
        gestor->strIdioma = c.idioma;
        F_CAMBIARFP frm;
        frm.objGesPresentacion = gestor.get();
        frm.strNif = "B1";
        frm.booDomiciliacion = true;
        frm.Load();
        for (int i = 0; i < 4; ++i) frm.Txt(i).setText(c.cuenta[i]);
        if (c.carta) {
            frm.Opt(1).setValue(true);
            frm.Opt_Click(1);
            EXPECT_FALSE(frm.Txt(0).Enabled());
            EXPECT_EQ(frm.Txt(3).Text(), "");
        }
        frm.cmd_Click(0);
        EXPECT_EQ(frm.booAceptar, c.aceptado);
        if (c.mensaje) {
            ASSERT_EQ(box->shown().size(), 1u);
            EXPECT_EQ(box->shown()[0].text, c.mensaje);
            EXPECT_EQ(box->shown()[0].title, "Oskariko Valdo Konseria");
        }
        EXPECT_EQ(grabador.guardados.size(), c.guardado ? 1u : 0u);
        if (c.guardado) {
            EXPECT_EQ(grabador.guardados[0], c.guardado);
        }
    }
}

TEST_F(FormaPago, ARefusedSaveKeepsTheDialogOpenAndUnaccepted) {
    grabador.respuesta = false;
    F_CAMBIARFP frm;
    frm.objGesPresentacion = gestor.get();
    frm.booDomiciliacion = false;
    frm.Load();
    EXPECT_TRUE(frm.Opt(1).Value().toBool());
    frm.cmd_Click(0);
    EXPECT_FALSE(frm.booAceptar);
    EXPECT_EQ(grabador.guardados.size(), 1u);
}

TEST_F(FormaPago, WithoutASaverTheFailureIsShown) {
    gestor->objGrabDatosBanco = nullptr;
    F_CAMBIARFP frm;
    frm.objGesPresentacion = gestor.get();
    frm.Load();
    frm.cmd_Click(0);
    EXPECT_FALSE(frm.booAceptar);
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].title, "Clik Botón");
}

// Tab goes through the buttons, then the payment option that is chosen (the options are one
// group: the arrow keys move between them), then the boxes; the option not chosen is no stop.
TEST_F(FormaPago, TabGoesThroughTheButtonsAndTheChosenOptionBeforeTheBoxes) {
    for (bool domiciliacion : {false, true}) {
        SCOPED_TRACE(domiciliacion);
        F_CAMBIARFP frm;
        frm.booDomiciliacion = domiciliacion;
        frm.Show(ui::vbModeless);
        QApplication::setActiveWindow(frm.window());
        std::vector<std::string> orden;
        for (const ui::Control* c : frm.TabOrder())
            orden.push_back(c->Name() + "(" + std::to_string(c->arrayIndex()) + ")");
        const std::string elegida = domiciliacion ? "Opt(0)" : "Opt(1)";
        const std::vector<std::string> esperado = {"cmd(0)", "cmd(1)", elegida, "Txt(0)",
                                                   "Txt(1)", "Txt(2)", "Txt(3)"};
        EXPECT_EQ(orden, esperado);
        // By the keys: from "Cancelar", Tab reaches the chosen option.
        frm.cmd(1).SetFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), frm.Opt(domiciliacion ? 0 : 1).widget());
        // An arrow key moves to the other option and chooses it; it is then the stop.
        QTest::keyClick(QApplication::focusWidget(), domiciliacion ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_EQ(frm.Opt(domiciliacion ? 1 : 0).Value().toBool(), true);
        EXPECT_TRUE(frm.Opt(domiciliacion ? 1 : 0).TabStop());
        EXPECT_FALSE(frm.Opt(domiciliacion ? 0 : 1).TabStop());
        frm.cmd(1).press();
    }
}

TEST_F(FormaPago, OnlyDigitsAreTyped) {
    F_CAMBIARFP frm;
    frm.Load();
    for (int16_t k : {int16_t('a'), int16_t('-'), int16_t(' ')}) {
        int16_t tecla = k;
        frm.Txt(0).onKeyPress(tecla);
        EXPECT_EQ(tecla, 0);
    }
    for (int16_t k : {int16_t('7'), int16_t(8), int16_t(9)}) {
        int16_t tecla = k;
        frm.Txt(0).onKeyPress(tecla);
        EXPECT_EQ(tecla, k);
    }
}

TEST_F(FormaPago, NoticeShowsThePaymentFormAndTakesAChange) {
    F_AVISOFORMAPAGO aviso;
    aviso.objGesPresentacion = gestor.get();
    aviso.booDomiciliacion = true;
    aviso.strEntidad = " 2095";
    aviso.strSucursal = "0001 ";
    aviso.strDC = "91";
    aviso.strCuenta = "1234567890";
    aviso.strNif = "B1";
    aviso.Load();
    EXPECT_EQ(aviso.Lbl(1).Caption(), "Domiciliación");
    EXPECT_EQ(aviso.Lbl(2).Caption(), "2095-0001-91-1234567890");
    EXPECT_EQ(aviso.Lbl(2).Caption().size(), 23u);
    F_AVISOFORMAPAGO::setAlCambiar([](F_CAMBIARFP& cambio) {
        cambio.Opt(1).setValue(true);
        cambio.Opt_Click(1);
        cambio.cmd_Click(0);
    });
    aviso.Cmd_Click(1);
    EXPECT_TRUE(aviso.booModificado);
    EXPECT_FALSE(aviso.booAceptar);
    EXPECT_FALSE(aviso.booDomiciliacion);
    EXPECT_EQ(aviso.Lbl(1).Caption(), "Carta de Pago");
    EXPECT_TRUE(aviso.Lbl(3).Visible());
    EXPECT_EQ(grabador.guardados, (std::vector<std::string>{"B1|||||C"}));
    aviso.Cmd_Click(2);
    EXPECT_FALSE(aviso.booAceptar);
    EXPECT_TRUE(aviso.booModificado);

    F_AVISOFORMAPAGO vacio;
    vacio.booDomiciliacion = true;
    vacio.Load();
    EXPECT_EQ(vacio.Lbl(2).Caption(), "---");
}

}  // namespace
}  // namespace korva
