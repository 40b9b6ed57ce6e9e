#include "shell/F_ATTCON.h"

#include <gtest/gtest.h>

#include <QMouseEvent>

#include "platform/fs/process.h"
#include "platform/ui/controls.h"
#include "platform/ui/pointer.h"
#include "shell/Mdi_testing.h"

namespace korva {
namespace {

using shell_test::PantallasTest;

class F_ATTCONTest : public PantallasTest {
protected:
    void SetUp() override {
        PantallasTest::SetUp();
        platform::fs::setOpenHandler([this](const std::string& t) {
            abiertos.push_back(t);
            return true;
        });
    }
    void TearDown() override {
        platform::fs::setOpenHandler({});
        PantallasTest::TearDown();
    }
    static double top(F_ATTCON& f, const char* p_strArray, int32_t i) {
        return f.control(p_strArray, i).Top();
    }
    static bool visible(F_ATTCON& f, const char* p_strArray, int32_t i) {
        return f.control(p_strArray, i).Visible();
    }
    // A left click on the label, as the mouse gives it.
    static void pulsar(platform::ui::Control& p_Control) {
        QWidget* w = p_Control.widget();
        const QPoint p(2, 2);
        QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    }
    std::vector<std::string> abiertos;
};

TEST_F(F_ATTCONTest, TheSingleScheduleLayoutMovesTelephoneAndMailUpIntoTheFridayRows) {
    constexpr double kFila = F_ATTCON::kSeparacionFilas;
    for (bool booModoLV : {true, false}) {
        SCOPED_TRACE(booModoLV);
        F_ATTCON f;
        f.booModoLV(booModoLV);
        // The design layout, before loading.
        const double dblImpuesto = top(f, "Lbl", 4), dblPrograma = top(f, "Lbl", 7);
        const double dblTitulo = top(f, "Lbl", 0), dblNota = top(f, "Lbl", 1);
        const double dblHorarioImp = top(f, "Lbl", 5), dblHorarioProg = top(f, "Lbl", 9);
        f.Show();
        // Each section: schedule, (Friday), telephone, mail, one row apart; value labels
        // stand on their caption's row.
        struct Seccion {
            int32_t horario, viernes, telefono, correo;         // caption labels
            int32_t datHorario, datViernes, datTel, datCorreo;  // value labels
            double dblHorario;
        };
        const Seccion secciones[] = {{5, 6, 2, 3, 0, 1, 2, 3, dblHorarioImp},
                                     {9, 8, 11, 10, 4, 5, 6, 7, dblHorarioProg}};
        for (const Seccion& s : secciones) {
            SCOPED_TRACE(s.horario);
            const double dblSalto = booModoLV ? kFila : 2 * kFila;
            EXPECT_EQ(top(f, "Lbl", s.horario), s.dblHorario);
            EXPECT_EQ(top(f, "Lbl", s.telefono), s.dblHorario + dblSalto);
            EXPECT_EQ(top(f, "Lbl", s.correo), s.dblHorario + dblSalto + kFila);
            EXPECT_EQ(top(f, "LblDat", s.datHorario), top(f, "Lbl", s.horario));
            EXPECT_EQ(top(f, "LblDat", s.datTel), top(f, "Lbl", s.telefono));
            EXPECT_EQ(top(f, "LblDat", s.datCorreo), top(f, "Lbl", s.correo));
            EXPECT_EQ(visible(f, "Lbl", s.viernes), !booModoLV);
            EXPECT_EQ(visible(f, "LblDat", s.datViernes), !booModoLV);
            EXPECT_TRUE(visible(f, "LblDat", s.datCorreo));
            if (!booModoLV) {
                EXPECT_EQ(top(f, "Lbl", s.viernes), s.dblHorario + kFila);
                EXPECT_EQ(top(f, "LblDat", s.datViernes), s.dblHorario + kFila);
            }
        }
        // Title, headings and note stay.
        EXPECT_EQ(top(f, "Lbl", 0), dblTitulo);
        EXPECT_EQ(top(f, "Lbl", 1), dblNota);
        EXPECT_EQ(top(f, "Lbl", 4), dblImpuesto);
        EXPECT_EQ(top(f, "Lbl", 7), dblPrograma);
        f.Unload();
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(F_ATTCONTest, TakesItsTextsFromItsScreenDefinitionInTheLanguage) {
    struct Caso {
        const char *idioma, *titulo, *telefono;
    };
    const Caso casos[] = {{"C", "Atención a consultas", "Teléfono:"},
                          {"E", "Kontsulten arreta", "Telefonoa:"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        F_ATTCON f;
        EXPECT_TRUE(f.booModoLV());
        EXPECT_EQ(f.strIdioma(), "C");
        EXPECT_EQ(f.control("LblDat", 2).Caption(), "KVO_TEL");
        f.strIdioma(c.idioma);
        f.Show();
        EXPECT_EQ(f.Caption(), c.titulo);
        EXPECT_EQ(f.control("Lbl", 2).Caption(), c.telefono);
        EXPECT_EQ(f.control("Lbl", 11).Caption(), c.telefono);
        EXPECT_EQ(f.control("LblDat", 2).Caption(), "900 000 000");
        for (int32_t i = 0; i < 8; ++i) EXPECT_FALSE(f.control("LblDat", i).Caption().empty());
        f.Unload();
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(F_ATTCONTest, AMissingDefinitionIsShownAndTheWindowOpensWithItsOwnTexts) {
    QM480_MAIN::LiberarObjetosGlobales();
    F_ATTCON f;
    f.Show();
    EXPECT_EQ(boxes(), std::vector<std::string>{"Form load|Object variable or With block variable "
                                                "not set"});
    EXPECT_EQ(f.control("Lbl", 3).Caption(), "EMAIL");
    EXPECT_EQ(top(f, "Lbl", 2), top(f, "Lbl", 5) + F_ATTCON::kSeparacionFilas);
    f.Unload();
}

TEST_F(F_ATTCONTest, AMailLinkOpensTheAddressCutBeforeTheFirstBlankAfterItsAt) {
    struct Caso {
        const char *texto, *abre;
    };
    const Caso casos[] = {
        {"soporte@example.invalid", "mailto:soporte@example.invalid"},
        {"soporte@example.invalid (de 9 a 14)", "mailto:soporte@example.invalid"},
        {"soporte@example.invalid  ", "mailto:soporte@example.invalid"},
        {" soporte@example.invalid x", "mailto: soporte@example.invalid"},
        {"Buzón de soporte@example.invalid aquí", "mailto:Buzón de soporte@example.invalid"},
        {"ñandú@example.invalid más", "mailto:ñandú@example.invalid"},
        {"sin arroba, entero", "mailto:sin arroba, entero"},
        {"@ resto", "mailto:@"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(F_ATTCON::strDireccionCorreo(c.texto), c.abre);
    }
}

TEST_F(F_ATTCONTest, OnlyTheMailLabelsReactToTheMouse) {
    F_ATTCON f;
    f.Show();
    for (int32_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        auto& dat = f.control("LblDat", i);
        const bool booCorreo = i == 3 || i == 7;
        EXPECT_EQ(platform::ui::MousePointer(dat),
                  booCorreo ? platform::ui::vbPointerLink : platform::ui::vbPointerDefault);
        abiertos.clear();
        pulsar(dat);
        if (booCorreo)
            EXPECT_EQ(abiertos, std::vector<std::string>{"mailto:" + dat.Caption()});
        else
            EXPECT_TRUE(abiertos.empty());
    }
    abiertos.clear();
    f.control("LblDat", 7).setCaption("  ");
    pulsar(f.control("LblDat", 7));
    EXPECT_TRUE(abiertos.empty());
    f.Unload();
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
}  // namespace korva
