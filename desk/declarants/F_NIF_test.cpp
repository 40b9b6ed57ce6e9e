// The change-of-tax-id dialog and its owner, offscreen, on copies of the staged databases.
#include "desk/declarants/F_NIF.h"

#include <gtest/gtest.h>

#include <QTimer>

#include "desk/clsGestorRed.h"
#include "desk/declarants/clsModNifPrivada.h"
#include "desk/declarants/declarants_testing.h"
#include "platform/fs/folders.h"
#include "platform/ui/controls.h"

namespace korva {
namespace {

// Two declarants exist so that 22222222J can serve as an id already taken, and 11111111H owns one
// return whose row shows whether a change reaches beyond DECLARANTES.
class NifDialogoTest : public declarants_test::Escenario {
protected:
    void SetUp() override {
        declarants_test::Escenario::SetUp();
        Ejecutar(
            "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'UNO'), "
            "('22222222J', 'DOS')");
        Ejecutar("INSERT INTO DECLARANTES (NIF) VALUES ('11111111H'), ('22222222J')");
        Ejecutar(
            "INSERT INTO DECLARACION110 (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES "
            "('11111111H', 2009, '1T', 1)");
        // The owner builds the dialog, and every setting goes in before Load(): loading takes
        // strNif as the old id and empties the field.
        owner = std::make_unique<clsModNifPrivada>();
        F_NIF& f = *owner->frmNif;
        f.strNif = "11111111H";
        f.strIdioma = "E";
        f.strMensajeDup = Mensaje("CLS", 3, "E");
        f.strTabla = "DECLARANTES";
        f.strCampo = "NIF";
        f.Load();
    }
    // Types the id and presses accept; the boxes shown.
    std::vector<std::string> aceptar(const std::string& p_strNif) {
        // Cmd_Click is called directly, so the accept path has run to its end before the boxes are
        // read. Cajas() hands over the boxes shown since its last call, which lets several
        // attempts in one test be judged one by one.
        owner->frmNif->txt().setText(p_strNif);
        owner->frmNif->Cmd_Click(0);
        return Cajas();
    }
    // The expected form of a box is its title, a colon and the message in language E, the one the
    // dialog was given in SetUp.
    std::string caja(const char* o, int32_t n) {
        return owner->frmNif->Caption() + ": " + Mensaje(o, n, "E");
    }
    std::unique_ptr<clsModNifPrivada> owner;
};

TEST_F(NifDialogoTest, TheDialogIsCaptionedAndConfiguredByItsOwner) {
    F_NIF& f = *owner->frmNif;
    // The Basque texts show that strIdioma = "E" was in place when the form loaded.
    EXPECT_EQ(f.Caption(), "IFZa aldatu");
    EXPECT_EQ(f.control("Cmd", 1).Caption(), "&Utzi");
    EXPECT_EQ(f.strBaseDatos, dir.str() + "/QM480W08.MDB");
    EXPECT_EQ(f.strNif, "");  // taken as the old id when loaded
    EXPECT_EQ(owner->strIdioma(), "E");
}

TEST_F(NifDialogoTest, RefusedIdsKeepTheDialogOpenAndChangeNothing) {
    struct Caso {
        const char* nif;
        const char* objeto;
        int32_t numero;
        bool admitir = false;  // the validator left out
    };
    // Each case is stopped by a different check. No test adds X0000000T, so the owner or the
    // dialog has already listed it by now; leaving the validator out for that case means the box
    // can only come from the forbidden list.
    const Caso casos[] = {
        {"11111111H", "VAL", 19},          // the old id
        {"12345678A", "VAL", 7},           // refused by the validator
        {" X0000000T ", "PAN", 70, true},  // forbidden, blanks aside
        {"22222222J", "CLS", 3},           // another declarant
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nif);
        // Set in every round because all cases share one dialog; otherwise the third case's value
        // would still hold for the fourth.
        owner->frmNif->booAdmitirNifIncorrecto = c.admitir;
        EXPECT_EQ(aceptar(c.nif), std::vector<std::string>{caja(c.objeto, c.numero)});
        EXPECT_TRUE(owner->frmNif->isLoaded());
        EXPECT_FALSE(owner->frmNif->booModificado);
        // The field is filled only by a change that went through, so after a refusal it still has
        // the blank left by loading.
        EXPECT_EQ(owner->frmNif->strNif, "");
    }
    EXPECT_EQ(Contar("DECLARANTES WHERE NIF = '11111111H'"), 1);
}

TEST_F(NifDialogoTest, ForbiddenIdsTakeTheirMessages) {
    F_NIF& f = *owner->frmNif;
    // An id added without a message of its own gets this general one.
    f.strMensajeProhibido = "PROHIBIDO";
    ASSERT_TRUE(f.booAgregarNif("33333333P"));
    EXPECT_EQ(aceptar("33333333P"), std::vector<std::string>{f.Caption() + ": PROHIBIDO"});
    // With messages, every id has its own, by position.
    f.colNifProhibido->Clear();
    // The list is emptied first because pairing goes by position: with earlier ids still listed,
    // TERCERO would be message 1 while its id stood further down.
    ASSERT_TRUE(f.booAgregarNif("33333333P", "TERCERO"));
    ASSERT_TRUE(f.booAgregarNif("44444444A", "CUARTO"));
    // The second id is tried before the first, so a lookup that simply took the first message
    // would fail here.
    EXPECT_EQ(aceptar("44444444A"), std::vector<std::string>{f.Caption() + ": CUARTO"});
    EXPECT_EQ(aceptar("33333333P"), std::vector<std::string>{f.Caption() + ": TERCERO"});
}

TEST_F(NifDialogoTest, AnAcceptedIdIsChangedAndHandedBack) {
    // The validator is left out on request.
    owner->frmNif->booAdmitirNifIncorrecto = true;
    // The validator refuses this same id in the refusal test, so the absence of a box comes from
    // the flag alone.
    EXPECT_TRUE(aceptar("12345678A").empty());
    EXPECT_TRUE(owner->frmNif->booModificado);
    EXPECT_EQ(owner->frmNif->strNif, "12345678A");
    EXPECT_FALSE(owner->frmNif->isLoaded());
    // The configured table is DECLARANTES, yet the return's row must follow the declarant to the
    // new id.
    EXPECT_EQ(Valor("SELECT NIF FROM DECLARACION110"), "12345678A");
    EXPECT_EQ(Contar("DECLARANTES WHERE NIF = '11111111H'"), 0);
}

TEST_F(NifDialogoTest, CancelChangesNothing) {
    owner->frmNif->txt().setText("33333333P");
    owner->frmNif->Cmd_Click(1);
    EXPECT_FALSE(owner->frmNif->isLoaded());
    EXPECT_FALSE(owner->frmNif->booModificado);
    // After a cancel the field is blank and does not go back to the old id; booModificado is what
    // tells the two outcomes apart.
    EXPECT_EQ(owner->frmNif->strNif, "");
    EXPECT_EQ(Contar("DECLARANTES WHERE NIF = '11111111H'"), 1);
    EXPECT_TRUE(Cajas().empty());
}

TEST_F(NifDialogoTest, TypedLettersBecomeUpperCase) {
    // The handler receives the key by reference and rewrites it in place. Digits and blanks must
    // come through unchanged.
    for (auto [typed, shown] : {std::pair<int16_t, int16_t>{'z', 'Z'}, {'5', '5'}, {' ', ' '}}) {
        int16_t key = typed;
        owner->frmNif->txt().onKeyPress(key);
        EXPECT_EQ(key, shown);
    }
}

TEST_F(NifDialogoTest, LeavingTheBoxShowsTheValidatorsFormUnlessToldNotTo) {
    struct Caso {
        bool formatear;
        const char *escrito, *mostrado;
    };
    // The validator's form pads the number to eight digits: 1234567L has seven, so it becomes
    // 01234567L. The second case has no letter and is padded all the same; the third stays as
    // typed because formatting is off.
    const Caso casos[] = {{true, "1234567L", "01234567L"},
                          {true, "1234567", "01234567"},  // refused, and still formatted
                          {false, "1234567L", "1234567L"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escrito);
        owner->frmNif->booFormatearNifIncorrecto = c.formatear;
        owner->frmNif->txt().setText(c.escrito);
        owner->frmNif->txt().onLostFocus();
        EXPECT_EQ(owner->frmNif->txt().Text(), c.mostrado);
    }
}

// The change runs under exclusive network access, refused while another copy has the
// network database open.
class NifAccesoTest : public NifDialogoTest {
protected:
    void SetUp() override {
        NifDialogoTest::SetUp();
        // The program folder is shared by the whole process, so the former one is kept for
        // TearDown to put back.
        previo = platform::fs::programFolder();
        platform::fs::setProgramFolder(dir.str());
        red = dir.str() + "/QM480N08.MDB";
        auto net = platform::db::CreateDatabase(red);
        net->Execute(
            "CREATE TABLE BLOQUEOS (OBJETO TEXT(50) NOT NULL, VALOR TEXT(50) NOT NULL, "
            "USUARIO TEXT(50) NOT NULL, CONSTRAINT BLOQUEO_UNICO UNIQUE (OBJETO, VALOR))");
        // Closed before the manager connects, since a handle left open here would count as another
        // copy and keep exclusive access out.
        net->Close();
        globals().objGestorRed = std::make_shared<clsGestorRed>();
        std::string usuarios = dir.str() + "/_Usuarios";
        ASSERT_TRUE(globals().objGestorRed->booInicializar(usuarios));
        globals().objGestorRed->strBD_RED = red;
        ASSERT_TRUE(globals().objGestorRed->booConectarAccesoCompartido());
        // Discards any box shown during set-up, so that the test sees only its own.
        Cajas();
    }
    void TearDown() override {
        // The manager goes first, while the folder and the databases it was set up with are still
        // in place.
        globals().objGestorRed.reset();
        platform::fs::setProgramFolder(previo);
        NifDialogoTest::TearDown();
    }
    std::string previo, red;
};

TEST_F(NifAccesoTest, TheDialogOpensOnlyUnderExclusiveAccess) {
    {
        // This handle plays the other copy. It lives only to the end of the block, which leaves
        // the second half of the test alone with the database.
        auto otraCopia = platform::db::OpenDatabase(red, false, false);
        owner->ModificarNif();
        EXPECT_EQ(Cajas(), std::vector<std::string>{caja("PAN", 6)});
        // A refused attempt must not cost the program the shared connection it had.
        EXPECT_TRUE(globals().objGestorRed->booConectado());
    }
    // Alone, the dialog shows; while it is open no other copy can open the network database.
    bool excluido = false;
    // ModificarNif blocks while the dialog is open, so the probe is queued beforehand and runs
    // inside the dialog's event loop. It must end with the cancel click, or the call below would
    // not return.
    QTimer::singleShot(0, [&] {
        excluido = korva::testing::failureOf([&] { platform::db::OpenDatabase(red); }) != 0;
        owner->frmNif->Cmd_Click(1);
    });
    owner->ModificarNif();
    EXPECT_TRUE(excluido);
    EXPECT_FALSE(owner->frmNif->booModificado);
    // Shared again afterwards.
    EXPECT_NO_THROW(platform::db::OpenDatabase(red)->Close());
}

}  // namespace
}  // namespace korva
