/*
 * Exercises the catalogue against a test database: lookups after a good load, failures while
 * loading, a database that is not there, and the binding of lists to the catalogue that made them.
 * Each test builds its own test::Catalogo, whose gestor is the object under test and whose cargar
 * performs the load. Messages go to a shared sink instead of the screen, so the tests check which
 * boxes appear, and with what titles and texts, alongside the returned values.
 */
#include "checks/clsGestorErrores.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "checks/checks_testing.h"

namespace korva {
namespace {

TEST(clsGestorErrores, LoadsAndLooksUpDefinitions) {
    auto& boxes = testing::sink();
    test::Catalogo cat;
    ASSERT_TRUE(cat.cargar());
    auto& g = *cat.gestor;
    EXPECT_EQ(g.strTablaErrores, "LISTA_ERRORES");
    EXPECT_EQ(g.strTablaMaestroObjetos, "MAESTRO_OBJETOS");
    // In display order.
    ASSERT_EQ(g.colErrores->Count(), 6);
    // Key takes a 1-based position, so this is the first error by ORDEN, not the one with the
    // lowest code.
    EXPECT_EQ(g.colErrores->Key(1), "2");
    EXPECT_EQ(g.colObjetos->Key(1), "DECLARANTE");
    auto def = g.objDefError(5);
    ASSERT_TRUE(def);
    EXPECT_EQ(def->strTipo, " aviso ");  // kept as read
    EXPECT_EQ(def->strDesEus, "Ohar soltea");
    // The object name is given with blanks and the field name in lower case, to show that both are
    // normalised on the way to the definition.
    auto campo = g.objDefCampo(" declarante ", "nif");
    ASSERT_TRUE(campo);
    EXPECT_EQ(campo->strDesEus, "IFZ");
    EXPECT_EQ(g.objDefObjeto("DECLARANTE")->colCampos->Key(1), "NIF");
    EXPECT_TRUE(boxes.shown().empty());

    // lookup gives true when the definition was not found; title and text belong to the single box
    // it must show.
    struct Missing {
        std::function<bool()> lookup;
        const char* title;
        const char* text;
    };
    const Missing kMissing[] = {
        {[&] { return !g.objDefError(99); }, "Propiedad Obtener Error",
         "No existe el error con código 99 en la tabla de errores LISTA_ERRORES"},
        {[&] { return !g.objDefObjeto(" otro"); }, "Propiedad Obtener Objeto",
         "No existe el objeto OTRO en la tabla de objetos OBJETOS"},
        {[&] { return !g.objDefCampo("otro", "NIF"); }, "Propiedad Obtener Objeto",
         "No existe el objeto OTRO en la tabla de objetos OBJETOS"},
        {[&] { return !g.objDefCampo("DEC110", " nif "); }, "Propiedad Obtener Campo",
         "No existe el campo NIF en el objeto DEC110"},
    };
    for (const auto& m : kMissing) {
        SCOPED_TRACE(m.text);
        // Emptied before each lookup, so the count of one below belongs to this lookup alone.
        boxes.clear();
        EXPECT_TRUE(m.lookup());
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].title, m.title);
        EXPECT_EQ(boxes.shown()[0].text, m.text);
    }
    EXPECT_TRUE(g.booCampoGenerico("$aviso "));
    EXPECT_TRUE(g.booCampoGenerico("$GENERAL"));
    EXPECT_FALSE(g.booCampoGenerico("AVISO"));
}

// One way to spoil the load. extra is SQL applied to the test database, titles lists the boxes
// expected in order, and objectsLoaded tells whether DEC110 must be in the catalogue after the
// failed load.
struct LoadFailure {
    const char* extra;
    bool objectsLoaded;
    std::vector<std::string> titles;
    const char* lastText;
};

TEST(clsGestorErrores, LoadFailuresAreShownAndReported) {
    // Trouble in the error table leaves the objects loaded, since the two loads are independent. A
    // repeated DEC110 also leaves the first one in place. A failure in its fields keeps DEC110
    // out, and only the field loader's box appears.
    const LoadFailure kCases[] = {
        {"INSERT INTO LISTA_ERRORES VALUES (7, 'x', 'y', 'ERROR', 60);",
         true,
         {"Cargar Errores"},
         "El tipo de error ERROR es inválido"},
        {"INSERT INTO LISTA_ERRORES VALUES (2, 'x', 'y', 'GRAVE', 60);",
         true,
         {"Cargar Errores"},
         "El error con código 2 ya existe en la tabla de errores LISTA_ERRORES de la base de "
         "datos"},
        {"DROP TABLE LISTA_ERRORES;",
         true,
         {"Cargar Errores"},
         "No existe la tabla de errores LISTA_ERRORES en la base de datos"},
        {"INSERT INTO MAESTRO_OBJETOS VALUES ('DEC110', 'x', 'y', 3);",
         true,
         {"Cargar Objetos - Campos"},
         "El objeto DEC110 ya existe en la tabla de maestro MAESTRO_OBJETOS de la base de datos"},
        {"INSERT INTO OBJETOS VALUES ('DEC110', 'PERIODO', 'x', 'y', 20);",
         false,
         {"Cargar Campos"},
         "El campo PERIODO del objeto DEC110 ya existe en la tabla de objetos OBJETOS de la base "
         "de datos"},
        {"DROP TABLE OBJETOS;",
         false,
         {"Cargar Campos"},
         "No existe la tabla de objetos OBJETOS en la base de datos"},
        {"UPDATE LISTA_ERRORES SET ORDEN = 'diez' WHERE CODIGO = 3;",
         true,
         {"Cargar Errores"},
         nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.extra);
        // Taken again for each case because the comparison of titles covers the whole sink.
        auto& boxes = testing::sink();
        test::Catalogo cat(c.extra);
        EXPECT_FALSE(cat.cargar());
        std::vector<std::string> titles;
        for (const auto& b : boxes.shown()) titles.push_back(b.title);
        EXPECT_EQ(titles, c.titles);
        // No text is given for the ORDEN value 'diez': that message comes from a raised error, not
        // from a text built by the catalogue, so only its title is checked.
        if (c.lastText) {
            EXPECT_EQ(boxes.shown().back().text, c.lastText);
        }
        EXPECT_EQ(cat.gestor->colObjetos->Exists("DEC110"), c.objectsLoaded);
    }
}

TEST(clsGestorErrores, MissingDatabaseShowsOneBox) {
    auto& boxes = testing::sink();
    test::Catalogo cat;
    // Changed before cargar, since the path is read while loading. With no database opened the
    // loaders do not run, hence a single box.
    cat.gestor->strBDL = cat.dir.str() + "/nada.mdb";
    EXPECT_FALSE(cat.cargar());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Abrir Base Datos");
}

TEST(clsGestorErrores, ListsAreBoundToTheirCatalogue) {
    test::Catalogo cat;
    ASSERT_TRUE(cat.cargar());
    auto a = cat.gestor->objCrearListaErrores();
    auto b = cat.gestor->objCrearListaErrores();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->objGestorErrores, cat.gestor);
    // A catalogue that nobody shares cannot bind a list to itself.
    auto& boxes = testing::sink();
    clsGestorErrores suelto;
    // weak_from_this finds no owner for an object on the stack, so the method shows its error and
    // returns nullptr.
    EXPECT_FALSE(suelto.objCrearListaErrores());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Crear Lista Errores");
}

}  // namespace
}  // namespace korva
