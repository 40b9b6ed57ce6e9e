/*
 * Checks the message table through its public methods: how codes become numbers, what a missing or
 * repeated number gives, which language is loaded and how tags become captions. The tests of the
 * real message groups load them through B_MAIN, so they also guard the row tables kept there. Each
 * test builds its own table, so no texts carry over.
 */
#include "bridge/clsGesMsgDll.h"

#include <gtest/gtest.h>

#include <set>

#include "bridge/B_MAIN.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace ui = platform::ui;

TEST(clsGesMsgDll, NumbersAreReadFromTheStartOfTheCode) {
    struct Caso {
        const char* codigo;
        int32_t numero;
    };
    // The last two cases pin the rounding: 2.5 goes down to 2 and 3.5 up to 4, each to the even
    // neighbour. Without digits the text lands under number 0.
    const Caso casos[] = {{"07", 7}, {"  13", 13}, {"13abc", 13}, {"abc", 0},
                          {"", 0},   {"2.5", 2},   {"3.5", 4}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        clsGesMsgDll m;
        m.CargarMensaje("texto", c.codigo);
        EXPECT_EQ(m.strMensaje(c.numero, "defecto"), "texto");
        EXPECT_EQ(clsGesMsgDll::strClave(c.numero), "M" + std::to_string(c.numero));
    }
}

TEST(clsGesMsgDll, AMissingNumberShowsTheDefaultAfterADollar) {
    // Nothing is loaded here, so the lookup meets no collection at all; the table below has one
    // that lacks the number.
    clsGesMsgDll nunca;
    EXPECT_EQ(nunca.strMensaje(1, "Hola"), "$Hola");
    clsGesMsgDll m;
    m.CargarMensaje("uno", "1");
    EXPECT_EQ(m.strMensaje(2, "dos"), "$dos");
}

TEST(clsGesMsgDll, ARepeatedNumberKeepsItsFirstTextAndSaysSo) {
    auto& boxes = korva::testing::sink();
    clsGesMsgDll m;
    m.CargarMensaje("primero", "5");
    // "05" and "5" both read as 5 and share the key "M5", so the second text is refused although
    // the codes differ as strings.
    m.CargarMensaje("segundo", "05");
    EXPECT_EQ(m.strMensaje(5, ""), "primero");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "CargarMensaje");
    // The mask keeps the icon bits of the box style and drops those for the buttons.
    EXPECT_EQ(boxes.shown()[0].style & 0x70, ui::vbInformation);
}

TEST(clsGesMsgDll, OnlyAnExactEChoosesBasque) {
    struct Caso {
        const char* idioma;
        const char* texto;
    };
    const Caso casos[] = {{"E", "Egiaztatu beti"},
                          {"C", "Comprobar siempre"},
                          {"e", "Comprobar siempre"},
                          {"EUS", "Comprobar siempre"},
                          {"", "Comprobar siempre"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        clsGesMsgDll m;
        // strMensaje does not look at the language, so it must be set before the group is loaded.
        m.strIdioma = c.idioma;
        B_MAIN::CargarGrupo(m, "PARSAPP", B_MAIN::filasPARSAPP());
        EXPECT_EQ(m.strMensaje(10, ""), c.texto);
    }
}

TEST(clsGesMsgDll, TheGroupsHoldTheirRowsInNumberOrderWithBothLanguages) {
    struct Grupo {
        std::span<const B_MAIN::FilaMensaje> filas;
        size_t cuantas;
    };
    for (const Grupo& g : {Grupo{B_MAIN::filasGESACTS(), 63}, Grupo{B_MAIN::filasPARSAPP(), 31}}) {
        ASSERT_EQ(g.filas.size(), g.cuantas);
        for (size_t i = 0; i < g.filas.size(); ++i) {
            // Row 0 must carry number 1, row 1 number 2 and so on; with the size checked above, a
            // gap, a repeat or a row out of order fails here.
            EXPECT_EQ(clsGesMsgDll::lngNumero(g.filas[i].strNumero), int32_t(i + 1));
            EXPECT_STRNE(g.filas[i].strCastellano, "");
            EXPECT_STRNE(g.filas[i].strEuskera, "");
        }
    }
    // Trailing blanks belong to the texts.
    clsGesMsgDll e;
    e.strIdioma = "E";
    B_MAIN::CargarGrupo(e, "GESACTS", B_MAIN::filasGESACTS());
    EXPECT_EQ(e.strMensaje(61, "").back(), ' ');
    EXPECT_EQ(e.strMensaje(62, ""), "Aplikazioaren bertsio berria duzu erabilgarri.");
}

TEST(clsGesMsgDll, CaptionsComeFromTheTags) {
    korva::testing::ensureQtApp();
    ui::Form form("F");
    form.setCaption("Ventana");
    struct Caso {
        const char* tag;
        const char* diseno;
        const char* resultado;
    };
    // "M" is too short to hold a number and keeps its design caption. "MAB" reads as 0 and "M9" as
    // 9, neither of them loaded, so both get "$" and the design caption.
    const Caso casos[] = {
        {"M1", "uno", "Uno cargado"},
        {" m1 ", "uno", "Uno cargado"},
        {"M", "solo", "solo"},
        {"MAB", "letras", "$letras"},
        {"M12", "", ""},
        {"X1", "otro", "otro"},
        {"M9", "sin fila", "$sin fila"},
        {"", "sin tag", "sin tag"},
    };
    std::vector<ui::Label*> labels;
    auto& marco = form.add<ui::Frame>("Marco");
    for (size_t i = 0; i < std::size(casos); ++i) {
        // Odd rows go inside the frame and even ones straight on the form, so nested controls are
        // covered too.
        auto& l = form.add<ui::Label>("L", int32_t(i), i % 2 ? &marco : nullptr);
        l.setTag(casos[i].tag);
        l.setCaption(casos[i].diseno);
        labels.push_back(&l);
    }
    // The tag names a loaded text but no caption is set, and the captions after it must still come
    // out right.
    form.add<ui::TextBox>("SinCaption").setTag("M1");
    clsGesMsgDll m;
    m.CargarMensaje("Uno cargado", "1");
    // Number 12 is loaded on purpose: the "M12" label stays empty because its caption was empty,
    // not because the text is missing.
    m.CargarMensaje("Doce", "12");
    m.CargarMensajesFormulario(form);
    for (size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].tag);
        EXPECT_EQ(labels[i]->Caption(), casos[i].resultado);
    }
    EXPECT_EQ(form.Caption(), "Ventana");
}

}  // namespace
}  // namespace korva
