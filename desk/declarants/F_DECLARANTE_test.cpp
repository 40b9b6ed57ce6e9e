#include "desk/declarants/F_DECLARANTE.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "common/ctlTextBox.h"
#include "desk/declarants/clsDeclarante.h"
#include "desk/declarants/declarants_testing.h"
#include "platform/trace/trace.h"
#include "platform/ui/controls.h"

namespace korva {
namespace {

namespace ui = platform::ui;

class F_DECLARANTETest : public declarants_test::Escenario {
protected:
    void TearDown() override {
        if (form && form->isLoaded()) form->Unload();
        form.reset();
        Escenario::TearDown();
    }

    // Stores a declarant with an address that the screen does not show.
    void Guardar(const std::string& p_strNif, const std::string& p_strCP = "48001",
                 const std::string& p_strPortal = "1",
                 const std::string& p_strProvincia = "Vizcaya") {
        Ejecutar(
            "INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, CALLE, PORTAL, CP, MUNICIPIO, "
            "PROVINCIA, PRO_COD, TELEFONO) VALUES ('" +
            p_strNif + "', 'GARCIA LOPEZ JUAN', 'CL', 'MAYOR', '" + p_strPortal + "', '" + p_strCP +
            "', 'BILBAO', '" + p_strProvincia + "', 48, '944000000')");
        Ejecutar(
            "INSERT INTO DECLARANTES (NIF, GRAN_EMPRESA, ACT_CLA, ACT_EPI, ACT_PRAL, "
            "ENTIDAD, SUCURSAL, DC, CUENTA) VALUES ('" +
            p_strNif + "', 'N', '2', '731', 'Abogados', '2095', '0001', '16', '1234567890')");
    }

    // Opens the screen, for the stored declarant of that tax id when one is given.
    void Abrir(const std::string& p_strNif = {}, const std::string& p_strIdioma = "C") {
        form = std::make_unique<F_DECLARANTE>();
        form->strIdioma = p_strIdioma;
        if (!p_strNif.empty()) {
            auto d = platform::Collection::make();
            ASSERT_TRUE(clsDeclarante().booBAS_MEM(*d, p_strNif));
            form->colDatos->Add(d, "DECLARANTE");
        }
        form->Show();
        QApplication::setActiveWindow(form->window());
        ui::DoEvents();
        ASSERT_TRUE(form->booActivo);
    }

    ctlTextBox& txt(int32_t i) { return dynamic_cast<ctlTextBox&>(form->control("txt", i)); }

    // Types a text into a box (focus in, text, focus out to the name box or the tax id box).
    void Escribir(int32_t i, const std::string& p_strTexto) {
        txt(i).SetFocus();
        txt(i).setText(p_strTexto);
        Salir(i);
    }
    void Salir(int32_t i) {
        ui::Control& otro = i == 1 ? static_cast<ui::Control&>(form->control("chk", 0))
                                   : static_cast<ui::Control&>(txt(1));
        if (form->ActiveControl() != &txt(i)) txt(i).SetFocus();
        otro.SetFocus();
    }

    std::string Persona(const std::string& p_strCampo, const std::string& p_strNif) {
        return Valor("SELECT " + p_strCampo + " FROM PERSONAS WHERE NIF = '" + p_strNif + "'");
    }
    std::string Declarante(const std::string& p_strCampo, const std::string& p_strNif) {
        return Valor("SELECT " + p_strCampo + " FROM DECLARANTES WHERE NIF = '" + p_strNif + "'");
    }

    // Presses a button of the list picker once it is up; should it never appear, the picker
    // is closed so that the test cannot hang.
    static void Pulsar(const QString& p_strTexto) {
        auto* timer = new QTimer;
        auto intentos = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, [timer, intentos, p_strTexto] {
            QWidget* w = QApplication::activeModalWidget();
            if (w) {
                for (auto* b : w->findChildren<QPushButton*>()) {
                    if (b->text() == p_strTexto) {
                        timer->stop();
                        timer->deleteLater();
                        b->click();
                        return;
                    }
                }
            }
            if (++*intentos > 500) {
                timer->stop();
                timer->deleteLater();
                if (w) w->close();
            }
        });
        timer->start(10);
    }

    std::unique_ptr<F_DECLARANTE> form;
};

TEST_F(F_DECLARANTETest, ANewDeclarantIsTypedInAndSaved) {
    ASSERT_NO_FATAL_FAILURE(Abrir());
    EXPECT_TRUE(txt(0).Enabled());
    EXPECT_EQ(form->ActiveControl(), &txt(0));
    Escribir(0, "12345678z");
    EXPECT_EQ(txt(0).Text(), "12345678Z");
    Escribir(1, "GARCIA LOPEZ JUAN");
    Escribir(13, "2");
    EXPECT_TRUE(form->control("cmdL", 3).Visible());
    Escribir(14, "731");
    EXPECT_EQ(txt(15).Text(), "Abogados");
    EXPECT_FALSE(txt(15).Enabled());
    Escribir(16, "2095");
    Escribir(17, "0001");
    Escribir(18, "16");
    Escribir(19, "1234567890");
    form->control("chk", 0).setValue(ui::vbChecked);
    form->Cmd_Click(0);
    EXPECT_EQ(Cajas(), std::vector<std::string>{});
    EXPECT_TRUE(form->booAceptar);
    EXPECT_FALSE(form->booActivo);
    ASSERT_TRUE(form->colDatosGrabados);
    auto grabado = form->colDatosGrabados->Item("DECLARANTE").toCollection();
    EXPECT_EQ(grabado->Item("NIF").toString(), "12345678Z");
    EXPECT_EQ(Persona("NOMBRE", "12345678Z"), "GARCIA LOPEZ JUAN");
    EXPECT_EQ(Declarante("ACT_EPI", "12345678Z"), "731");
    EXPECT_EQ(Declarante("ACT_PRAL", "12345678Z"), "Abogados");
    EXPECT_EQ(Declarante("GRAN_EMPRESA", "12345678Z"), "S");
    EXPECT_EQ(Declarante("ENTIDAD", "12345678Z"), "2095");
}

// Saving an existing declarant keeps what the screen does not show (the address, its
// province code, the telephone) and turns short postal codes and street numbers into their
// saved forms. The province's name is checked in the screen's language.
TEST_F(F_DECLARANTETest, SavingAnExistingDeclarantKeepsTheFieldsNotOnTheScreen) {
    struct Case {
        const char *idioma, *provincia, *cp, *portal, *cpGrabado, *portalGrabado;
    };
    const Case cases[] = {
        {"C", "Vizcaya", "48001", "1", "48001", "1"}, {"E", "Bizkaia", "48001", "1", "48001", "1"},
        {"C", "Vizcaya", "5", "12 B", "05000", "12"}, {"C", "Vizcaya", "1234", "0", "01234", ""},
        {"E", "Bizkaia", "280", "", "28000", ""},     {"C", "Vizcaya", "01234", "7", "01234", "7"},
    };
    const char* nifs[] = {"00000000T", "00000001R", "00000002W",
                          "00000003A", "00000004G", "00000005M"};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.idioma) + " " + c.cp + " " + c.portal);
        const std::string nif = nifs[n++];
        Guardar(nif, c.cp, c.portal, c.provincia);
        ASSERT_NO_FATAL_FAILURE(Abrir(nif, c.idioma));
        EXPECT_FALSE(txt(0).Enabled());
        EXPECT_EQ(form->ActiveControl(), &txt(1));
        EXPECT_EQ(txt(15).Text(), "Abogados");
        Escribir(1, "GARCIA LOPEZ ANA");
        form->Cmd_Click(0);
        EXPECT_EQ(Cajas(), std::vector<std::string>{});
        EXPECT_TRUE(form->booAceptar);
        EXPECT_EQ(Persona("NOMBRE", nif), "GARCIA LOPEZ ANA");
        EXPECT_EQ(Persona("CALLE", nif), "MAYOR");
        EXPECT_EQ(Persona("TELEFONO", nif), "944000000");
        EXPECT_EQ(Persona("PROVINCIA", nif), c.provincia);
        EXPECT_EQ(Persona("PRO_COD", nif), "48");
        EXPECT_EQ(Persona("CP", nif), c.cpGrabado);
        EXPECT_EQ(Persona("PORTAL", nif), c.portalGrabado);
        EXPECT_EQ(Declarante("CUENTA", nif), "1234567890");
        form.reset();
    }
}

TEST_F(F_DECLARANTETest, TheTaxIdIsFormattedAndOneAlreadyStoredIsRefused) {
    Guardar("00000001R");
    ASSERT_NO_FATAL_FAILURE(Abrir());
    Escribir(0, "1234567l");
    EXPECT_EQ(txt(0).Text(), "01234567L");
    EXPECT_EQ(Cajas(), std::vector<std::string>{});

    Escribir(0, "1r");
    const auto shown = Cajas();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Oskariko Valdo Konseria: " + Mensaje("CLS", 3));
    EXPECT_EQ(txt(0).Text(), "");
    EXPECT_EQ(form->ActiveControl(), &txt(0));
    // Leaving the emptied box again says nothing more.
    txt(1).SetFocus();
    EXPECT_EQ(Cajas(), std::vector<std::string>{});
}

TEST_F(F_DECLARANTETest, SectionsAndHeadingsAreCheckedAgainstTheActivityLists) {
    struct Case {
        const char* idioma;
        const char* seccion;
        const char* epigrafe;  // nullptr: the heading box is not typed in
        const char *seccionVista, *epigrafeVisto, *descripcion;
        bool descripcionLibre, botonEpigrafes;
    };
    const Case cases[] = {
        {"C", "0", nullptr, "0", "00000", "", true, false},
        {"C", "9", nullptr, "", "", "", true, false},
        {"C", "2", "731", "2", "731", "Abogados", false, true},
        {"E", "2", "731", "2", "731", "Abokatuak", false, true},
        {"C", "2", "999", "2", "", "", false, true},
        {"C", "1", "731", "1", "", "", false, true},
        {"C", "0", "000000", "0", "00000", "", true, false},
        {"C", "0", "123", "0", "00000", "", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.idioma) + " " + c.seccion + " " +
                     (c.epigrafe ? c.epigrafe : "-"));
        ASSERT_NO_FATAL_FAILURE(Abrir({}, c.idioma));
        Escribir(13, c.seccion);
        if (c.epigrafe) Escribir(14, c.epigrafe);
        EXPECT_EQ(txt(13).Text(), c.seccionVista);
        EXPECT_EQ(txt(14).Text(), c.epigrafeVisto);
        EXPECT_EQ(txt(15).Text(), c.descripcion);
        EXPECT_EQ(txt(15).Enabled(), c.descripcionLibre);
        EXPECT_EQ(form->control("cmdL", 3).Visible(), c.botonEpigrafes);
        EXPECT_EQ(Cajas(), std::vector<std::string>{});
        form.reset();
    }
}

// The section and heading pickers are ordinary buttons in the focus order, each right after
// its box, so the keys alone reach them: Tab from the box, Space to open the picker. The
// heading's button, hidden while the section is none, is passed over then.
TEST_F(F_DECLARANTETest, ThePickersAreReachedWithTabRightAfterTheirBoxes) {
    ASSERT_NO_FATAL_FAILURE(Abrir());
    ui::Control& seccion = txt(13);
    ui::Control& botonSecciones = form->control("cmdL", 4);
    ui::Control& epigrafe = txt(14);
    ui::Control& botonEpigrafes = form->control("cmdL", 3);
    std::vector<std::string> orden;
    for (const ui::Control* c : form->TabOrder())
        orden.push_back(c->Name() + "(" + std::to_string(c->arrayIndex()) + ")");
    const auto desde = std::find(orden.begin(), orden.end(), "txt(13)");
    ASSERT_GE(std::distance(desde, orden.end()), 5);
    EXPECT_EQ(std::vector<std::string>(desde, desde + 5),
              (std::vector<std::string>{"txt(13)", "cmdL(4)", "txt(14)", "cmdL(3)", "txt(15)"}));
    // Tab from a box to its button and Space: the picker, accepted with its first entry.
    auto elegirConTeclas = [&](ui::Control& p_caja, ui::Control& p_boton) {
        p_caja.SetFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(form->ActiveControl(), &p_boton);
        Pulsar("&Aceptar");
        QTest::keyClick(p_boton.widget(), Qt::Key_Space);
        QApplication::setActiveWindow(form->window());
        ui::DoEvents();
    };
    ASSERT_NO_FATAL_FAILURE(elegirConTeclas(seccion, botonSecciones));
    EXPECT_EQ(txt(13).Text(), "0");
    // Section none: from the heading's box Tab goes on to the description.
    txt(14).SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(form->ActiveControl(), &txt(15));
    Escribir(13, "2");
    ASSERT_NO_FATAL_FAILURE(elegirConTeclas(epigrafe, botonEpigrafes));
    EXPECT_EQ(txt(14).Text(), "731");
    EXPECT_FALSE(txt(15).Text().empty());
}

// The list buttons put the chosen code (and a heading's description) into the boxes; the
// first entry of a list sorted by code is the one accepted here.
TEST_F(F_DECLARANTETest, TheListButtonsFillTheSectionAndTheHeading) {
    ASSERT_NO_FATAL_FAILURE(Abrir());
    // The button of the picker to press, then a click on the list button, which takes the
    // focus from the box that had it, as the user's click does; the screen is active again
    // once the picker has gone.
    auto elegir = [&](const char* p_strBoton, int32_t p_intLista) {
        Pulsar(p_strBoton);
        QTest::mouseClick(form->control("cmdL", p_intLista).widget(), Qt::LeftButton);
        QApplication::setActiveWindow(form->window());
        ui::DoEvents();
    };
    elegir("&Cancelar", 4);
    EXPECT_EQ(txt(13).Text(), "");

    elegir("&Aceptar", 4);
    EXPECT_EQ(txt(13).Text(), "0");
    EXPECT_EQ(txt(13).strCodigo(), "0");
    EXPECT_EQ(txt(14).Text(), "000000");
    EXPECT_TRUE(txt(15).Enabled());
    EXPECT_FALSE(form->control("cmdL", 3).Visible());

    Escribir(13, "2");
    EXPECT_FALSE(txt(15).Enabled());
    elegir("&Aceptar", 3);
    EXPECT_EQ(txt(14).Text(), "731");
    EXPECT_EQ(txt(15).Text(), "Abogados");
    EXPECT_EQ(form->ActiveControl(), &txt(14));
    EXPECT_EQ(Cajas(), std::vector<std::string>{});
}

// The log then holds the check's box, and no line that says a failure showed none.
TEST_F(F_DECLARANTETest, AFailedValidationKeepsTheWindowOpenOnTheField) {
    const std::string archivo = platform::trace::logFile();
    const size_t antes = korva::testing::readFile(archivo).size();
    ASSERT_NO_FATAL_FAILURE(Abrir());
    Escribir(0, "12345678Z");
    form->Cmd_Click(0);  // no name
    EXPECT_EQ(Cajas().size(), 1u);
    const std::string log = korva::testing::readFile(archivo).substr(antes);
    EXPECT_NE(log.find(": message box \""), std::string::npos) << log;
    EXPECT_EQ(log.find("failed without a box"), std::string::npos) << log;
    EXPECT_TRUE(form->booActivo);
    EXPECT_FALSE(form->booAceptar);
    EXPECT_FALSE(form->colDatosGrabados);
    EXPECT_EQ(form->ActiveControl(), &txt(1));
    EXPECT_EQ(Contar("PERSONAS"), 0);

    form->Cmd_Click(1);
    EXPECT_FALSE(form->booActivo);
    EXPECT_FALSE(form->booAceptar);
    EXPECT_FALSE(form->colDatosGrabados);
    EXPECT_EQ(Contar("PERSONAS"), 0);
}

// A save that the database refuses shows its box and leaves that box in the trace log, which
// is on without being asked for, with the place of the refused statement (and no line that
// says the failure showed no box); the tax id the statement holds is masked there.
TEST_F(F_DECLARANTETest, ARefusedSaveLeavesItsLinesInTheTraceLog) {
    ASSERT_TRUE(globals().objBDEscritura->booConectar(dir.str() + "/QM480W08.MDB", false, true));
    const std::string archivo = platform::trace::logFile();
    const size_t antes = korva::testing::readFile(archivo).size();
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        ASSERT_NO_FATAL_FAILURE(Abrir());
        Escribir(0, "12345678Z");
        Escribir(1, "GARCIA LOPEZ JUAN");
        Escribir(13, "2");
        Escribir(14, "731");
        Escribir(16, "2095");
        Escribir(17, "0001");
        Escribir(18, "16");
        Escribir(19, "1234567890");
        form->Cmd_Click(0);
        const auto shown = Cajas();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].rfind("Error de grabación en Base de Datos : ", 0), 0u) << shown[0];
        EXPECT_NE(shown[0].find("'12345678Z'"), std::string::npos) << shown[0];
        EXPECT_TRUE(form->booActivo);
        EXPECT_FALSE(form->booAceptar);
        form->Cmd_Click(1);
        form.reset();
    }
    EXPECT_EQ(Contar("PERSONAS"), 0);
    const std::string log = korva::testing::readFile(archivo).substr(antes);
    auto lineas = [&log](const std::string& p_strTexto) {
        int n = 0;
        for (size_t at = log.find(p_strTexto); at != std::string::npos;
             at = log.find(p_strTexto, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(lineas(" korva.store store/clsSGBD.cpp:"), 2) << log;
    EXPECT_EQ(lineas(": message box \"Error de grabación en Base de Datos \": "), 2) << log;
    EXPECT_EQ(lineas("'***'"), 2) << log;
    EXPECT_EQ(lineas("failed without a box"), 0) << log;
    EXPECT_EQ(log.find("12345678Z"), std::string::npos) << log;
}

TEST_F(F_DECLARANTETest, EnterMovesToTheNextField) {
    ASSERT_NO_FATAL_FAILURE(Abrir());
    txt(0).SetFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
    ui::DoEvents();
    EXPECT_EQ(form->ActiveControl(), &txt(1));
}

TEST_F(F_DECLARANTETest, CaptionsComeInTheScreensLanguage) {
    struct Case {
        const char *idioma, *titulo, *nif, *aceptar;
    };
    const Case cases[] = {{"C", "Datos del declarante", "NIF", "&Aceptar"},
                          {"E", "Aitorlearen datuak", "IFZ", "&Onartu"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idioma);
        ASSERT_NO_FATAL_FAILURE(Abrir({}, c.idioma));
        EXPECT_EQ(form->control("lblTitulo", 0).Caption(), c.titulo);
        EXPECT_EQ(form->control("lbl", 0).Caption(), c.nif);
        EXPECT_EQ(form->control("Cmd", 0).Caption(), c.aceptar);
        form.reset();
    }
}

}  // namespace
}  // namespace korva
