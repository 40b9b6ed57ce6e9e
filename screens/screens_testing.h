/*
 * Builds a database file for each test and opens it through the real store and catalog classes.
 * ScreensTest::SetUp writes the tables, adds the case's own statements, connects the store and
 * loads the catalog; the screen manager stays unloaded until the case calls cargarPantallas().
 * F_FICHA is the form side of the same data: its control names and indexes match the CONTROL and
 * INDICE columns of the bindings, so a change in one needs the same change in the other. Messages
 * go to a scripted sink, which boxes() reads and empties.
 */
#pragma once
// What the screen manager's tests share: one small database with an object catalog, the
// three screen tables, one SQL connection and its table; the loaded catalog, storage object,
// SQL connection manager and screen manager; and a form with one control of each type word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/clsgestorObjetos.h"
#include "common/ctlTextBox.h"
#include "platform/db/database.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "screens/clsGestorPantallas.h"
#include "store/clsGestorConexSQL.h"
#include "store/clsInterfazAlmacDAO36.h"
#include "testing/support.h"

namespace korva::screens_test {

// The catalog: one screen object of every memory type and one list item.
inline constexpr const char* kCatalogo = R"(
CREATE TABLE OBJETOS (OBJETO TEXT, ORDEN TEXT, CAMPO TEXT, DES_CAS TEXT, DES_EUS TEXT, TIPO TEXT,
  OBLIGATORIO TEXT, VAL_DEF TEXT, NUM TEXT, TAG TEXT, CONTADOR TEXT, PARTIDA TEXT,
  SUBPARTIDA TEXT, TIPO_DATO TEXT, DECIMALES TEXT, TIPO_EXT TEXT, LON_EXT TEXT, TIPO_SAL TEXT,
  LON_SAL TEXT, ADMITE_NEG TEXT, CONTADOR_ALTERNATIVO TEXT, MODALIDAD TEXT, VAR_XML TEXT);
INSERT INTO OBJETOS (OBJETO, ORDEN, CAMPO, DES_CAS, DES_EUS, TIPO, NUM, DECIMALES, CONTADOR,
  LON_EXT, LON_SAL, CONTADOR_ALTERNATIVO, TIPO_DATO) VALUES
 ('FICHA', '1', 'NIF', 'NIF', 'IFZ', 'STR', '9', '0', '0', '0', '0', '0', 'TEXTO'),
 ('FICHA', '2', 'NOMBRE', 'Nombre', 'Izena', 'STR', '20', '0', '0', '0', '0', '0', 'TEXTO'),
 ('FICHA', '3', 'IMPORTE', 'Importe', 'Zenbatekoa', 'CUR', '13', '2', '0', '0', '0', '0', 'IMPORTE'),
 ('FICHA', '4', 'NUMERO', 'Número', 'Zenbakia', 'LNG', '5', '0', '0', '0', '0', '0', 'ENTERO'),
 ('FICHA', '5', 'PRO_COD', 'Provincia', 'Probintzia', 'LNG', '2', '0', '0', '0', '0', '0', 'CODIGO'),
 ('FICHA', '6', 'ACTIVO', 'Activo', 'Aktiboa', 'BOO', '1', '0', '0', '0', '0', '0', 'MARCA'),
 ('FICHA', '7', 'MODO', 'Modo', 'Modua', 'STR', '1', '0', '0', '0', '0', '0', 'MARCA'),
 ('FICHA', '8', 'TIPO', 'Tipo', 'Mota', 'LNG', '2', '0', '0', '0', '0', '0', 'ENTERO'),
 ('FICHA', '9', 'ESTADO', 'Estado', 'Egoera', 'STR', '10', '0', '0', '0', '0', '0', 'TEXTO'),
 ('FICHA', '10', 'FECHA', 'Fecha', 'Data', 'STR', '10', '0', '0', '0', '0', '0', 'FECHA'),
 ('DOC_ITEM', '1', 'NIF', 'NIF', 'IFZ', 'STR', '9', '0', '0', '0', '0', '0', 'TEXTO'),
 ('DOC_ITEM', '2', 'NUMERO', 'Número', 'Zenbakia', 'LNG', '4', '0', '0', '0', '0', '0', 'ENTERO'),
 ('DOC_ITEM', '3', 'CONCEPTO', 'Concepto', 'Kontzeptua', 'STR', '8', '0', '0', '0', '0', '0', 'TEXTO'),
 ('DOC_ITEM', '4', 'IMPORTE', 'Importe', 'Zenbatekoa', 'CUR', '13', '2', '0', '0', '0', '0', 'IMPORTE');
)";

// F_FICHA binds each of the ten FICHA properties to one control; an INDICE of -1 goes with a
// control added without an index. DOC_ITEM binds to x, a name that no control of the form has, so
// it suits the transfers that need no form: grid rows and lists. In DOCS the rows of 11111111H
// stand as 3, 1, 2, so a read sorted by the key (NIF, NUMERO) differs from insertion order; one
// text holds a quote and one amount is empty.
inline constexpr const char* kTablas = R"(
CREATE TABLE INTERFACES_PAN_FORMATOS (FORMATO TEXT, FORMATO_GENERICO TEXT,
  SEPARADORES_MILES TEXT, SIGNO TEXT, LONGITUD TEXT, DECIMALES TEXT, CEROS_IZQUIERDA TEXT,
  CEROS_DERECHA TEXT, MAYUSCULAS TEXT, MOSTRAR_CERO TEXT, PUNTO_COMA TEXT,
  CUALQUIER_CARACTER TEXT, ALFABETICOS TEXT, DIGITOS TEXT, ESPACIOS TEXT,
  OTROS_CARACTERES TEXT, PROHIBIDOS TEXT);
INSERT INTO INTERFACES_PAN_FORMATOS VALUES
 ('IMPORTE', 'IMPORTE', 'S', 'N', '', '', '', '', '', 'S', 'S', '', '', '', '', '', ''),
 ('ENTERO', 'NUMERO', 'S', 'N', '', '0', '', '', '', 'N', 'N', '', '', '', '', '', ''),
 ('NIF', 'TEXTO', '', '', '', '', '', '', 'S', '', '', 'N', 'S', 'S', '', '', ''),
 ('PROVINCIA', 'CODIGO', '', '', '2', '', 'S', 'S', '', '', '', '', '', '', '', '', ''),
 ('FECHA', 'FECHA', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '');
CREATE TABLE INTERFACES_PAN (PANTALLA TEXT, OBJETO TEXT, PROPIEDAD TEXT, CONTROL TEXT,
  INDICE TEXT, TIPOCONTROL TEXT, FORMATO TEXT, ALINEACION TEXT);
INSERT INTO INTERFACES_PAN VALUES
 ('F_FICHA', 'FICHA', 'NIF', 'txt', '0', 'CUSTOM_TEXTBOX', 'NIF', ''),
 ('F_FICHA', 'FICHA', 'IMPORTE', 'txt', '1', 'CUSTOM_TEXTBOX', 'IMPORTE', 'DER'),
 ('F_FICHA', 'FICHA', 'NUMERO', 'txt', '2', 'CUSTOM_TEXTBOX', 'ENTERO', 'DER'),
 ('F_FICHA', 'FICHA', 'FECHA', 'txt', '3', 'CUSTOM_TEXTBOX', 'FECHA', 'CEN'),
 ('F_FICHA', 'FICHA', 'NOMBRE', 'txtNombre', '-1', 'TEXTBOX', '', ''),
 ('F_FICHA', 'FICHA', 'PRO_COD', 'txtProvincia', '-1', 'CUSTOM_SINO', 'PROVINCIA', ''),
 ('F_FICHA', 'FICHA', 'ACTIVO', 'chkActivo', '-1', 'CHECK', '', ''),
 ('F_FICHA', 'FICHA', 'MODO', 'optModo', '-1', 'OPTION', '', ''),
 ('F_FICHA', 'FICHA', 'TIPO', 'cboTipo', '-1', 'COMBO', '', ''),
 ('F_FICHA', 'FICHA', 'ESTADO', 'lblEstado', '-1', 'LABEL', '', ''),
 ('DOC_ITEM', 'DOC_ITEM', 'NIF', 'x', '-1', 'TEXTBOX', 'NIF', ''),
 ('DOC_ITEM', 'DOC_ITEM', 'NUMERO', 'x', '-1', 'TEXTBOX', 'ENTERO', ''),
 ('DOC_ITEM', 'DOC_ITEM', 'CONCEPTO', 'x', '-1', 'TEXTBOX', '', ''),
 ('DOC_ITEM', 'DOC_ITEM', 'IMPORTE', 'x', '-1', 'TEXTBOX', 'IMPORTE', '');
CREATE TABLE DEFINICIONES_PAN (PANTALLA TEXT, CONTROL TEXT, INDICE TEXT, DES_CAS TEXT,
  DES_EUS TEXT, TIPOCONTROL TEXT);
INSERT INTO DEFINICIONES_PAN VALUES
 ('F_FICHA', 'F_FICHA', '', 'Ficha', 'Fitxa', 'FORM'),
 ('F_FICHA', 'chkActivo', '-1', 'Activo', 'Aktiboa', 'CHECK'),
 ('F_FICHA', 'cmd', '0', '&Aceptar', '&Onartu', 'BOTON'),
 ('F_FICHA', 'fraDatos', '-1', 'Datos', '', 'FRAME'),
 ('F_FICHA', 'lblEstado', '-1', 'Estado', 'Egoera', 'LABEL'),
 ('F_FICHA', 'optModo', '-1', 'Modo', 'Modua', 'OPTION'),
 ('F_FICHA', 'txtNombre', '-1', 'no se usa', 'ez', 'TEXTBOX');
CREATE TABLE INTERFACES_BAS (CONEXION TEXT, TABLA TEXT, CAMPO TEXT, CLAVE TEXT, OBJETO TEXT,
  PROPIEDAD TEXT, TIPO_BAS TEXT);
INSERT INTO INTERFACES_BAS VALUES
 ('LISTA_DOCS', 'DOCS', 'NIF', 'S', 'DOC_ITEM', 'NIF', 'TXT'),
 ('LISTA_DOCS', 'DOCS', 'NUMERO', 'S', 'DOC_ITEM', 'NUMERO', 'NUM'),
 ('LISTA_DOCS', 'DOCS', 'CONCEPTO', 'N', 'DOC_ITEM', 'CONCEPTO', 'TXT'),
 ('LISTA_DOCS', 'DOCS', 'IMPORTE', 'N', 'DOC_ITEM', 'IMPORTE', 'NUM');
CREATE TABLE DOCS (NIF TEXT, NUMERO INTEGER, CONCEPTO TEXT, IMPORTE TEXT);
INSERT INTO DOCS VALUES ('11111111H', 3, 'ALTA', '1234.5'), ('11111111H', 1, 'BAJA', '10'),
 ('22222222J', 2, 'O''NEIL', '7.25'), ('11111111H', 2, 'CAMBIO', '');
)";

// Makes sure the application object exists before any widget of a fixture is made.
struct ConQt {
    // Members are built in order of declaration, so one of these must stand before any widget
    // member to have its effect.
    ConQt() { korva::testing::ensureQtApp(); }
};

// A form with one control of every type word, as the bindings of "F_FICHA" name them.
class F_FICHA : public platform::ui::Form {
public:
    F_FICHA() : Form("F_FICHA") {
        for (int32_t i = 0; i < 4; ++i) txt[i] = &add<ctlTextBox>("txt", i);
        txtNombre = &add<platform::ui::TextBox>("txtNombre");
        // Its binding carries the type word CUSTOM_SINO although the control is a plain TextBox.
        txtProvincia = &add<platform::ui::TextBox>("txtProvincia");
        chkActivo = &add<platform::ui::CheckBox>("chkActivo");
        optModo = &add<platform::ui::OptionButton>("optModo");
        add<platform::ui::OptionButton>("optOtro");
        cboTipo = &add<platform::ui::ComboBox>("cboTipo");
        cboTipo->setStyle(platform::ui::vbComboDropdownList);
        const char* const kTipos[] = {"Uno", "Siete", "Otro siete"};
        // The item data repeat 7: a TIPO of 7 fits both index 1 (Siete) and index 2 (Otro siete),
        // while 1 fits index 0 alone and a value such as 5 fits none.
        const int32_t kDatos[] = {1, 7, 7};
        for (int32_t i = 0; i < 3; ++i) {
            cboTipo->AddItem(kTipos[i]);
            cboTipo->setItemData(i, kDatos[i]);
        }
        lblEstado = &add<platform::ui::Label>("lblEstado");
        // This button and the frame have rows in DEFINICIONES_PAN but no binding, so no object
        // property goes with them.
        cmd = &add<platform::ui::CommandButton>("cmd", 0);
        fraDatos = &add<platform::ui::Frame>("fraDatos");
    }
    // Shortcuts to controls that add() made in the form; this class never deletes them, and they
    // must not be used once the form is gone.
    ctlTextBox* txt[4];
    platform::ui::TextBox* txtNombre;
    platform::ui::TextBox* txtProvincia;
    platform::ui::CheckBox* chkActivo;
    platform::ui::OptionButton* optModo;
    platform::ui::ComboBox* cboTipo;
    platform::ui::Label* lblEstado;
    platform::ui::CommandButton* cmd;
    platform::ui::Frame* fraDatos;
};

class ScreensTest : public ::testing::Test {
protected:
    // Runs before the members of a derived fixture are built, so such a fixture can hold an
    // F_FICHA as a plain member.
    ScreensTest() { korva::testing::ensureQtApp(); }
    void SetUp() override {
        korva::testing::ensureQtApp();
        box = &korva::testing::sink();
        path = dir.str() + "/QM480R08.MDB";
        // The database is written and closed before the store opens it, so the store meets a
        // finished file.
        auto db = platform::db::CreateDatabase(path);
        db->Execute(kCatalogo);
        db->Execute(kTablas);
        // Runs after both scripts, so a case can alter or drop what they made. The call stands in
        // SetUp because an override would not yet be in force in the constructor.
        if (!extraSQL().empty()) db->Execute(extraSQL());
        db->Close();
        ASSERT_TRUE(almacen.booConectar(path, false, false));
        // The catalog reads through the store's Dtb, so the connection has to succeed first; a
        // failed ASSERT in SetUp keeps the test body from running.
        ASSERT_TRUE(catalogo.booCargarGestorObjetos(*almacen.Dtb, "OBJETOS"));
        box->clear();
    }
    // Statements a case runs on the database before anything is loaded.
    virtual std::string extraSQL() const { return {}; }

    // The boxes shown so far as "title|text", and then forgotten.
    std::vector<std::string> boxes() {
        std::vector<std::string> out;
        for (const auto& b : box->shown()) out.push_back(b.title + "|" + b.text);
        // Emptying the sink makes each call return only the boxes shown since the previous one.
        box->clear();
        return out;
    }
    // Hands back the result instead of asserting it, so a case that spoils a table through
    // extraSQL() can expect false.
    bool cargarPantallas() {
        const bool ok = pantallas.booCargarGestorPantallas(almacen);
        return ok;
    }

    // Declared before the store and the managers, so it is destroyed after them: the folder object
    // outlives the connection to the database inside it.
    korva::testing::TempDir dir;
    std::string path;
    platform::ui::ScriptedSink* box = nullptr;
    clsInterfazAlmacDAO36 almacen;
    clsgestorObjetos catalogo;
    clsGestorPantallas pantallas;
};

}  // namespace korva::screens_test
