/*
 * Writes three small tables into a database in a temporary directory and points an error catalogue
 * at them. The constructor only creates the data and sets the table names and the path; nothing is
 * loaded until cargar runs, so a test can still change the settings or the database in between.
 */
#pragma once
// A small reference database for the error catalogue and its lists.
#include <memory>
#include <string>

#include "checks/clsGestorErrores.h"
#include "checks/clsListaErrores.h"
#include "platform/db/database.h"
#include "testing/support.h"

namespace korva::test {

// Codes 2 and 6 share order 10, and the severity of code 5 is in lower case with blanks around it,
// which exercises ties and normalising.
inline constexpr const char* kCatalogo = R"(
CREATE TABLE LISTA_ERRORES (CODIGO INTEGER, TXT_CAS TEXT, TXT_EUS TEXT, TIPO TEXT, ORDEN INTEGER);
INSERT INTO LISTA_ERRORES VALUES (1, 'Falta un dato', 'Datu bat falta da', 'GRAVE', 20),
  (2, 'Valor erróneo', 'Balio okerra', 'GRAVE', 10), (3, 'Revise el dato', 'Berrikusi datua', 'AVISO', 30),
  (4, 'Dato informativo', 'Informazio datua', 'MENSAJE', 40), (5, 'Aviso suelto', 'Ohar soltea', ' aviso ', 50),
  (6, 'Otro grave', 'Beste larria', 'GRAVE', 10);
CREATE TABLE MAESTRO_OBJETOS (OBJETO TEXT(20), DES_CAS TEXT, DES_EUS TEXT, ORDEN INTEGER);
INSERT INTO MAESTRO_OBJETOS VALUES ('DEC110', 'Declaración', 'Aitorpena', 2),
  ('DECLARANTE', 'Declarante', 'Aitorlea', 1);
CREATE TABLE OBJETOS (OBJETO TEXT(20), CAMPO TEXT(30), DES_CAS TEXT, DES_EUS TEXT, ORDEN INTEGER);
INSERT INTO OBJETOS VALUES ('DECLARANTE', 'NOMBRE', 'Nombre', 'Izena', 20),
  ('DECLARANTE', 'NIF', 'NIF', 'IFZ', 10), ('DEC110', 'PERIODO', 'Periodo', 'Aldia', 10);
)";

// Builds the database with the extra statements and loads a catalogue from it.
struct Catalogo {
    explicit Catalogo(const std::string& extra = {}) {
        path = dir.str() + "/QM480R08.MDB";
        platform::db::CreateDatabase(path)->Execute(std::string(kCatalogo) + extra);
        // These names differ from the created tables in case or in outer blanks on purpose.
        gestor->strTablaErrores = " lista_errores";
        gestor->strTablaMaestroObjetos = "maestro_objetos ";
        gestor->strTablaObjetos = "Objetos";
        gestor->strBDL = path;
    }
    bool cargar() { return gestor->booInicializar(); }

    // Declared first and so destroyed last, after the catalogue that uses a file inside it.
    testing::TempDir dir;
    std::string path;
    std::shared_ptr<clsGestorErrores> gestor = std::make_shared<clsGestorErrores>();
};

}  // namespace korva::test
