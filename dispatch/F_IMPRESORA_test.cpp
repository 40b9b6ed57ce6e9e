#include "dispatch/F_IMPRESORA.h"

#include <gtest/gtest.h>

#include "platform/core/date.h"
#include "platform/ini/ini.h"
#include "platform/print/printer.h"
#include "platform/ui/controls.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace ui = platform::ui;

class OpcionesImpresion : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        box = &korva::testing::sink();
        setenv("KORVA_WINDIR", dir.str().c_str(), 1);
        platform::print::installRecordingPrinters({"Primera", "Segunda"});
        platform::setClock([] { return platform::Date::fromParts(2008, 6, 15); });
    }
    void TearDown() override {
        platform::setClock({});
        platform::print::installSystemPrinters();
    }
    std::string kvo(const char* clave) {
        return platform::ini::readString(dir.str() + "/KVO.INI", "OPCIONES IMPRESION", clave,
                                         "<ninguno>");
    }
    korva::testing::TempDir dir;
    ui::ScriptedSink* box = nullptr;
};

TEST_F(OpcionesImpresion, OptionsRoundTripThroughTheSettingsFile) {
    {
        F_IMPRESORA frm;
        frm.Load();
        EXPECT_EQ(frm.Caption(), "Opciones de Impresión");
        EXPECT_EQ(frm.txt(3).Text(), "15/06/2008");
        EXPECT_EQ(frm.txt(1).Text(), "1");
        EXPECT_EQ(frm.cboImpresoras().Text(), "Primera");
        frm.txt(0).setText("  bilbao ");
        frm.txt(1).setText("02");
        frm.txt(2).setText("3");
        frm.cboImpresoras().setListIndex(1);
        frm.Chk(1).setValue(ui::vbChecked);
        frm.ChkPreVi().setValue(ui::vbChecked);
        frm.Aceptar_Click();
        EXPECT_TRUE(frm.booAceptarPulsado);
        EXPECT_TRUE(box->shown().empty());
        struct Par {
            const char* clave;
            const char* valor;
        };
        const Par esperados[] = {{"LOC", "BILBAO"},  {"INT", "2"},          {"ADM", "3"},
                                 {"IMP", "Segunda"}, {"FEC", "15/06/2008"}, {"APL", "N"},
                                 {"DEU", "S"},       {"SUS", " "},          {"COM", " "},
                                 {"PREV", "X"},      {"HJS", " "}};
        for (const auto& p : esperados)
            EXPECT_EQ(frm.strValorParametro(p.clave), p.valor) << p.clave;
    }
    EXPECT_EQ(kvo("Localidad"), "BILBAO");
    EXPECT_EQ(kvo("Interesado"), "2");
    EXPECT_EQ(kvo("Administracion"), "3");
    EXPECT_EQ(kvo("Impresora"), "Segunda");
    F_IMPRESORA otra;
    otra.Load();
    EXPECT_EQ(otra.txt(0).Text(), "BILBAO");
    EXPECT_EQ(otra.txt(2).Text(), "3");
    EXPECT_EQ(otra.cboImpresoras().Text(), "Segunda");
}

TEST_F(OpcionesImpresion, ChecksBeforeAccepting) {
    struct Caso {
        const char* nombre;
        const char* lugar;
        const char* fecha;
        const char* inter;
        const char* adm;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"place missing", "", "15/06/2008", "1", "1", "Falta dato obligatorio"},
        {"bad date", "X", "31/02/2008", "1", "1", "Fecha incorrecta"},
        {"no copies", "X", "1/1/08", "0", "0", "El número de copias no puede ser 0"},
        {"negative copies", "X", "1/1/08", "-2", "3", "El número de copias no puede ser negativo"},
        {"fine", "X", "1/1/08", "0", "1", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        box->clear();
        F_IMPRESORA frm;
        frm.Load();
        frm.txt(0).setText(c.lugar);
        frm.txt(3).setText(c.fecha);
        frm.txt(1).setText(c.inter);
        frm.txt(2).setText(c.adm);
        frm.Aceptar_Click();
        EXPECT_EQ(frm.booAceptarPulsado, c.mensaje == nullptr);
        if (c.mensaje) {
            ASSERT_EQ(box->shown().size(), 1u);
            EXPECT_EQ(box->shown()[0].text, c.mensaje);
            EXPECT_EQ(box->shown()[0].title, "Opciones de Impresión");
        }
    }
}

TEST_F(OpcionesImpresion, FilingRunAsksBeforeOverwriting) {
    const std::string fichero = dir.write("Tramanet/2008T02iB1234567.110", "x");
    for (int respuesta : {ui::vbNo, ui::vbYes}) {
        box->clear();
        box->answer(respuesta);
        F_IMPRESORA frm;
        frm.strIdioma = "E";
        frm.booImpresion = false;
        frm.strValorParametro("FIN", fichero);
        frm.Load();
        EXPECT_EQ(frm.Caption(), "Eskuratu Interneten bidez aurkezteko Fitxategia");
        EXPECT_FALSE(frm.Fra(0).Visible());
        EXPECT_EQ(frm.txtFichero().Text(), fichero);
        frm.Aceptar_Click();
        ASSERT_EQ(box->shown().size(), 1u);
        EXPECT_EQ(box->shown()[0].text,
                  "Izen bereko fitxategia dago. Haren gainean idatzi nahi duzu?");
        EXPECT_EQ(frm.booAceptarPulsado, respuesta == ui::vbYes);
    }
}

TEST_F(OpcionesImpresion, ParametersByKey) {
    F_IMPRESORA frm;
    EXPECT_EQ(frm.strValorParametro("INT"), "1");
    EXPECT_EQ(frm.strValorParametro("sus"), " ");
    EXPECT_EQ(frm.strValorParametro("XXX"), "");
    frm.strValorParametro("YYY", "1");
    ASSERT_EQ(box->shown().size(), 2u);
    EXPECT_EQ(box->shown()[0].text, "No existe la clave: XXX");
    EXPECT_EQ(box->shown()[0].title, "Get Parametros");
    EXPECT_EQ(box->shown()[1].text, "Intentaba insertar una Clave YYY incorrecta");
}

TEST_F(OpcionesImpresion, MarksExcludeOneAnother) {
    F_IMPRESORA frm;
    frm.booHabilDeudaAplaza = true;
    frm.booHabilCompleSustit = true;
    frm.Load();
    frm.Chk(0).setValue(ui::vbChecked);
    frm.Chk(3).setValue(ui::vbChecked);
    EXPECT_EQ(frm.Chk(0).Value().toLong(), ui::vbUnchecked);
    EXPECT_EQ(frm.Chk(3).Value().toLong(), ui::vbChecked);
}

TEST_F(OpcionesImpresion, NoPrinterNoAccept) {
    platform::print::installRecordingPrinters({});
    F_IMPRESORA frm;
    frm.Load();
    EXPECT_FALSE(frm.Cmd(0).Enabled());
}

}  // namespace
}  // namespace korva
