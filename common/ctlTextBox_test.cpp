/*
 * Exercises the input box through its real edit widget, on a form built afresh for each test.
 * Typing is simulated with key events sent to the widget, so characters travel through the
 * installed event filter, while leaving the box is simulated by calling the focus handlers
 * directly. Results are mostly read from the edit field itself, which shows the stored text before
 * the box trims it. Two tables carry the filter and shortening cases.
 */
#include "common/ctlTextBox.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/text/text.h"
#include "platform/ui/form.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace ui = platform::ui;

class TextBoxTest : public ::testing::Test {
protected:
    // Qt widgets need an application object, so it has to exist before SetUp builds the form.
    static void SetUpTestSuite() { korva::testing::ensureQtApp(); }
    void SetUp() override {
        form = std::make_unique<ui::Form>("F_PRUEBA");
        caja = &form->add<ctlTextBox>("txt", 0);
        otra = &form->add<ctlTextBox>("txt", 1);
    }
    QLineEdit* edit() const { return qobject_cast<QLineEdit*>(caja->widget()); }
    // Types the text into the box as the user would.
    std::string teclear(const std::string& texto) {
        for (const auto& ch : platform::text::Chars(texto)) {
            // Key code 0 matches none of the keys the filter lets through early, so the
            // character's text alone decides the outcome.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromStdString(ch));
            // sendEvent delivers at once, so the field already holds the result when the loop goes
            // on.
            QCoreApplication::sendEvent(edit(), &press);
        }
        return edit()->text().toStdString();
    }
    // Sets the box's text, gives it the focus and takes it away again.
    std::string salir(const std::string& texto) {
        caja->setText(texto);
        // Calling the handlers directly makes the result independent of whether the window can
        // really get the focus.
        caja->AlRecibirFoco();
        caja->AlPerderFoco();
        return edit()->text().toStdString();
    }
    std::unique_ptr<ui::Form> form;
    ctlTextBox* caja = nullptr;
    ctlTextBox* otra = nullptr;
};

// The first check relies on the initial length limit of 0: "a" is refused while backspace, code 8,
// still passes.
TEST_F(TextBoxTest, ANewBoxTakesNoTypedCharacterAndAFullOneOnlyReplacesItsSelection) {
    EXPECT_EQ(caja->intFiltrarTecla('a'), 0);
    EXPECT_EQ(caja->intFiltrarTecla(8), 8);
    caja->lngMaxLength(5);
    caja->setText("12345");
    EXPECT_EQ(teclear("6"), "12345");
    // Selects "345", which the typed "9" then replaces although the box is at its limit.
    edit()->setSelection(2, 3);
    EXPECT_EQ(teclear("9"), "129");
}

// One row of the filter table: the settings to apply, the characters typed one by one and the text
// that must remain.
struct CasoFiltro {
    const char* nombre;
    const char* formato;
    bool signo, mayusculas, cualquiera, alfabeticos, digitos;
    const char* prohibidos;
    const char* tecleado;
    const char* resultado;
};

// Refused characters vanish without stopping the rest: "-1.234,5+" without sign loses both signs
// and leaves "1.234,5". In the letters row "añ1 b" loses the digit and the blank and comes out in
// upper case as "AÑB". The date row keeps its "x", since that format has no character set.
const CasoFiltro kFiltros[] = {
    {"numero sin signo", "NUMERO", false, false, true, false, false, "", "-1.234,5+", "1.234,5"},
    {"numero con signo", "NUMERO", true, false, true, false, false, "", "1-2+", "1-2"},
    {"texto cualquiera", "TEXTO", false, false, true, false, false, "", "añÑá<ç>*º#€'\"|x", "añÑx"},
    {"texto sin clases", "TEXTO", false, false, false, false, false, "", "a 1-", "a 1-"},
    {"texto letras", "TEXTO", false, true, false, true, false, "", "añ1 b", "AÑB"},
    {"codigo", "CODIGO", false, true, true, false, false, "", "a12b3", "123"},
    {"fecha", "FECHA", false, false, true, false, false, "", "1/2-08x", "1/2-08x"},
    {"prohibidos", "NUMERO", false, false, true, false, false, "0", "1020", "12"},
};

TEST_F(TextBoxTest, FiltersTypedCharactersByFormatAndSettings) {
    for (const auto& c : kFiltros) {
        SCOPED_TRACE(c.nombre);
        // The rows share one box, so the previous row's text must go before new characters are
        // typed.
        caja->setText("");
        caja->lngMaxLength(20);
        caja->strFormato(c.formato);
        caja->booSigno(c.signo);
        caja->booMayusculas(c.mayusculas);
        caja->booCualquierCaracter = c.cualquiera;
        caja->booAlfabeticos = c.alfabeticos;
        caja->booDigitos = c.digitos;
        caja->strProhibidos = c.prohibidos;
        EXPECT_EQ(teclear(c.tecleado), c.resultado);
    }
}

// Covers numbers that are cut, numbers that fit and stay as written, and settings or formats that
// switch the cutting off.
TEST_F(TextBoxTest, ShortensANumberWithTooManyDigitsOnLeaving) {
    struct Caso {
        const char* formato;
        int32_t digitos, decimales;
        const char* texto;
        const char* queda;
    };
    // In the first row the integer part fits in 11 digits, but three decimals exceed two, so the
    // number is rebuilt without its dots as "1234567,89". "12," stays whole because an empty
    // decimal part exceeds nothing.
    const Caso casos[] = {
        {"IMPORTE", 13, 2, "1.234.567,891", "1234567,89"},
        {"IMPORTE", 13, 2, "1.234.567,8", "1.234.567,8"},
        {"IMPORTE", 5, 2, "123456", "456"},
        {"IMPORTE", 5, 2, "-,123", "-0,12"},
        {"NUMERO", 4, 0, "12,5", "12"},
        {"NUMERO", 4, 0, "12,", "12,"},
        {"NUMERO", 0, 0, "123456789", "123456789"},
        {"TEXTO", 2, 0, "123456", "123456"},
    };
    caja->lngMaxLength(20);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        caja->strFormato(c.formato);
        caja->lngNumeroMaximoDigitos = c.digitos;
        caja->lngDecimales = c.decimales;
        EXPECT_EQ(salir(c.texto), c.queda);
    }
}

TEST_F(TextBoxTest, KeepsTextTrimmedAndItsColoursAsAsked) {
    caja->setText("  12  ");
    EXPECT_EQ(edit()->text().toStdString(), "12");
    // Writes past the box to get blanks into the field; Text trims them on reading, while the
    // value noted on focus keeps them.
    edit()->setText(" ab ");
    EXPECT_EQ(caja->Text(), "ab");
    caja->AlRecibirFoco();
    EXPECT_EQ(caja->strValorGotFocus, " ab ");
    EXPECT_EQ(caja->lngBackColor(), ui::rgb(0, 0, 255));
    caja->AlPerderFoco();
    EXPECT_EQ(caja->lngBackColor(), ui::rgb(255, 255, 255));

    caja->setEnabled(false);
    // The colour is set after disabling because setEnabled itself paints white, as the later
    // enabling shows.
    caja->lngBackColor(ui::rgb(255, 255, 192));
    EXPECT_EQ(caja->lngBackColor(), ui::rgb(255, 255, 192));
    caja->setEnabled(true);
    EXPECT_EQ(caja->lngBackColor(), ui::rgb(255, 255, 255));

    caja->strFormato(" importe ");
    EXPECT_EQ(caja->strFormato(), "IMPORTE");
    caja->strFormato("MONEDA");
    EXPECT_EQ(caja->strFormato(), "TEXTO");
    caja->strCodigo(" 12.5ab ");
    EXPECT_EQ(caja->strCodigo(), "12.5AB");
    EXPECT_EQ(caja->lngCodigo(), 12);
    caja->intAlineacion(std::string("x"));  // not a number: ignored
    caja->intAlineacion(2);
    EXPECT_EQ(caja->Alignment(), 2);
    EXPECT_EQ(caja->TypeName(), "ctlTextBox");
}

// Expects one change from the assignment and one from the typed character; setting the length adds
// none, but it must come before typing or the "2" would be refused.
TEST_F(TextBoxTest, RaisesChangeForEveryNewText) {
    int32_t cambios = 0;
    caja->onChange = [&] { ++cambios; };
    caja->setText("1");
    caja->lngMaxLength(9);
    teclear("2");
    EXPECT_EQ(cambios, 2);
}

}  // namespace
}  // namespace korva
