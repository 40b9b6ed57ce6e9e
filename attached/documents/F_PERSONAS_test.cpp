/*
 * Exercises the persons window on real controls and a test database, with a document of each kind:
 * a clsRequerimiento, which has no bank row, and a clsRecurso, which has one. The tests cover the
 * captions, typing, the normalising of boxes, the filling from handed-in persons, and a full round
 * of storing and reopening. Message boxes are collected in box instead of being answered, so most
 * tests end by turning any message into a failure.
 */
#include "attached/documents/F_PERSONAS.h"

#include <QApplication>
#include <QTest>

#include "attached/documents/adjuntos_testing.h"
#include "attached/documents/clsRecurso.h"
#include "attached/documents/clsRequerimiento.h"
#include "common/ctlTextBox.h"
#include "platform/ui/caption_fit.h"
#include "platform/ui/controls.h"
#include "screens/clsGestorPantallas.h"

namespace korva {
namespace {

using adjuntos_test::AdjuntosTest;
using attached::F_PERSONAS;
using platform::Collection;
using platform::CollectionPtr;

class Personas : public AdjuntosTest {
protected:
    // The Qt application must exist before any window is created. The screens manager is then
    // loaded from the fixture's database, because Form_Load takes its texts and interface from it.
    void SetUp() override {
        korva::testing::ensureQtApp();
        AdjuntosTest::SetUp();
        auto& g = attached::VARGLOBAL();
        g.objGestorPantallas = std::make_shared<clsGestorPantallas>();
        ASSERT_TRUE(g.objGestorPantallas->booCargarGestorPantallas(*g.objBD));
        // Messages from the preparation are dropped, so a test sees only those of its own window.
        box->clear();
    }
    // The persons collection as the document class completes it.
    static CollectionPtr persona(std::vector<std::pair<std::string, std::string>> valores) {
        auto c = Collection::make();
        for (auto& [k, v] : valores) c->Add(v, k);
        // An empty collection is left empty on purpose: completing it with keys would raise its
        // Count, and the window would take it for a person handed in.
        if (c->Count()) PRINCIPAL::InicializarDatosPersona(*c);
        return c;
    }
};

// Every label shows its whole caption, in both languages, with and without the bank rows.
TEST_F(Personas, EveryCaptionFitsInBothLanguages) {
    for (const char* idioma : {"C", "E"}) {
        for (bool recurso : {false, true}) {
            SCOPED_TRACE(std::string(idioma) + (recurso ? " appeal" : " answer"));
            clsRequerimiento req;
            clsRecurso rec;
            // The cast gives both branches of the conditional a common type, since the two
            // document classes are different.
            clsDocumentoAdjunto& d = recurso ? static_cast<clsDocumentoAdjunto&>(rec) : req;
            F_PERSONAS f;
            f.Inicializar(d, idioma, true, persona({}), persona({}));
            f.Show();
            QApplication::processEvents();
            // The design captions end in an underscore, so a label without one proves that the
            // screen's text was applied. Otherwise the widths would be checked against the wrong
            // texts.
            EXPECT_NE(f.lbl(0).Caption().back(), '_');
            const auto cortadas = platform::ui::clippedCaptions(f);
            EXPECT_TRUE(cortadas.empty()) << platform::ui::describe(cortadas);
            f.Unload();
        }
    }
    for (const auto& b : box->shown()) ADD_FAILURE() << b.title << ": " << b.text;
}

// What the user types reaches the boxes: a tax id, a name, a postcode.
TEST_F(Personas, TypedKeysReachTheBoxes) {
    clsRequerimiento d;
    F_PERSONAS f;
    f.Inicializar(d, "C", true, persona({}), persona({}));
    f.Show();
    // Keyboard focus goes to widgets of the active window, so it is set before any box is focused.
    QApplication::setActiveWindow(f.window());
    struct Caso {
        int caja;
        const char* tecleado;
    };
    // The values are already in their normal form, so leaving a box for the next one has nothing
    // to change.
    for (const Caso& c : {Caso{4, "12345678Z"}, Caso{5, "ZUBIRI ANE"}, Caso{9, "48001"}}) {
        SCOPED_TRACE(c.caja);
        f.txt(c.caja).SetFocus();
        QApplication::processEvents();
        // Real key events go through the form's key preview too, which setText would bypass.
        QTest::keyClicks(f.txt(c.caja).widget(), QString::fromUtf8(c.tecleado));
        EXPECT_EQ(f.txt(c.caja).Text(), c.tecleado);
    }
    f.Unload();
}

TEST_F(Personas, LeavingABoxNormalisesTaxIdsAndPostcodes) {
    struct Caso {
        int caja;
        const char* escrito;
        const char* queda;
    };
    // Short postcodes are filled up with zeros, those worth 0 are emptied, and a lower case tax id
    // with seven digits is completed to 01234567Z. Box 5 is a name and shows that other boxes stay
    // untouched.
    const Caso casos[] = {
        {4, " 1234567z", "01234567Z"},
        {14, "", ""},
        {9, "1", "00001"},
        {19, "480", "00480"},
        {9, "00000", ""},
        {9, "abc", ""},
        {9, "48001", "48001"},

        {5, "abc", "abc"},
    };
    clsRequerimiento d;
    F_PERSONAS f;
    f.Inicializar(d, "C", true, persona({}), persona({}));
    f.Load();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.caja) + ":" + c.escrito);
        f.txt(c.caja).setText(c.escrito);
        // Called directly, because setText moves no focus.
        f.txt_LostFocus(c.caja);
        EXPECT_EQ(f.txt(c.caja).Text(), c.queda);
    }
    // The function is static, so it can be checked without the window.
    EXPECT_EQ(F_PERSONAS::strCodigoPostal("5"), "00005");
    f.Unload();
    for (const auto& b : box->shown()) ADD_FAILURE() << b.title << ": " << b.text;
}

TEST_F(Personas, PreAssignedPersonsFillTheBoxes) {
    struct Caso {
        const char* nif;
        bool bloqueado;
    };
    // A tax id handed in is locked; an empty one can still be typed.
    for (const Caso& c : {Caso{"12345678Z", true}, Caso{"", false}}) {
        SCOPED_TRACE(c.nif);
        clsRequerimiento d;
        F_PERSONAS f;
        // In the second round the collection has entries but a blank tax id, which must leave box
        // 4 open for typing.
        f.Inicializar(d, "C", true, persona({{"NIF", c.nif}, {"NOM", "ZERGADUN"}}),
                      persona({{"NIF", "11111111H"}, {"PTA", "B"}}));
        f.Load();
        EXPECT_EQ(f.txt(4).Text(), c.nif);
        EXPECT_EQ(f.txt(5).Text(), "ZERGADUN");
        EXPECT_EQ(f.txt(14).Text(), "11111111H");
        // Box 27 is the representative's door, one of the indexes outside the consecutive run from
        // 14 to 23.
        EXPECT_EQ(f.txt(27).Text(), "B");
        EXPECT_EQ(f.txt(4).Enabled(), !c.bloqueado);
        // The document is not an appeal, so the bank row is hidden.
        EXPECT_FALSE(f.txt(0).Visible());
        f.Unload();
    }
    for (const auto& b : box->shown()) ADD_FAILURE() << b.title << ": " << b.text;
}

// Goes through the whole cycle on one document: a rejected accept, a good one, and a second window
// that reads and changes what was stored.
TEST_F(Personas, AcceptStoresThePersonsAndTheDocumentThenReopensThem) {
    clsRecurso d;
    d.lngSecuencia = 1;
    F_PERSONAS f;
    f.Inicializar(d, "C", true, persona({{"NIF", "12345678Z"}}), persona({}));
    f.Load();
    EXPECT_TRUE(f.txt(0).Visible());
    const std::pair<int, const char*> cajas[] = {
        {5, "ERREKURTSOGILE"}, {6, "KALE NAGUSIA"}, {9, "48001"},      {10, "BILBAO"},
        {11, "BIZKAIA"},       {14, "11111111H"},   {15, "ORDEZKARI"}, {16, "PLAZA"},
        {19, "1005"},          {20, "GETXO"},       {21, "BIZKAIA"},   {0, "2100"},
        {1, "0418"},           {2, "45"},           {3, "0200051332"}};
    // A wrong bank account first: the check shows it and the window stays open.
    f.txt(3).setText("0200051333");
    // Box 3 is skipped so that the wrong account number set above is still there for the first
    // accept.
    for (auto [i, v] : cajas)
        if (i != 3) f.txt(i).setText(v);
    f.cmd_Click(0);
    EXPECT_FALSE(f.booAceptar);
    // An assertion, not an expectation, because the next line reads the first message and needs it
    // to exist.
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].text.rfind("Los datos bancarios", 0), 0u);
    box->clear();
    f.txt(3).setText("0200051332");
    f.cmd_Click(0);
    for (const auto& b : box->shown()) ADD_FAILURE() << b.title << ": " << b.text;
    EXPECT_TRUE(f.booAceptar);
    // The flag must have turned false, since it decides whether the next window reads the database
    // or the collections.
    EXPECT_FALSE(d.booPrimeraVez);
    EXPECT_EQ(
        leer("SELECT NIF || '|' || NIF_REP || '|' || NUMCTA FROM RECURSO WHERE SECUENCIA = 1"),
        "12345678Z|11111111H|0200051332");
    // The postcode is stored with its zeros in front.
    EXPECT_EQ(leer("SELECT CPO FROM PERSONAS WHERE NIF = '11111111H'"), "01005");

    // Opened again: the stored persons, and a changed name is written over the stored one.
    F_PERSONAS g;
    // The document now exists, so it is opened as not new. The collection handed in no longer
    // fills the boxes; its tax id only locks box 4.
    g.Inicializar(d, "C", false, persona({{"NIF", "12345678Z"}}), persona({}));
    g.Load();
    EXPECT_EQ(g.txt(15).Text(), "ORDEZKARI");
    EXPECT_EQ(g.txt(19).Text(), "01005");
    EXPECT_EQ(g.txt(3).Text(), "0200051332");
    g.txt(15).setText("ORDEZKARI BERRIA");
    g.cmd_Click(0);
    EXPECT_TRUE(g.booAceptar);
    // The representative was already in PERSONAS, so the second accept updates that row instead of
    // adding another.
    EXPECT_EQ(leer("SELECT NOM FROM PERSONAS WHERE NIF = '11111111H'"), "ORDEZKARI BERRIA");
    for (const auto& b : box->shown()) ADD_FAILURE() << b.title << ": " << b.text;
}

}  // namespace
}  // namespace korva
