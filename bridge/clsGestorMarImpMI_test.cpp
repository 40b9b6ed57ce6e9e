/*
 * Runs the loader against parameter and marks files written to a temporary folder, checking its
 * result, the marks left in the set and the box shown. One table covers a single load per object,
 * and the lines after it cover two loads on the same object.
 */
#include "bridge/clsGestorMarImpMI.h"

#include <gtest/gtest.h>

#include "testing/support.h"

namespace korva {
namespace {

TEST(clsGestorMarImpMI, MarksComeFromTheFileTheParametersName) {
    korva::testing::TempDir dir;
    auto& boxes = korva::testing::sink();
    // Five lines give two marks: the second spelling of 12345678Z is a repeat, and the empty and
    // blank lines are ignored. The last line ends in a bare line feed.
    const std::string marcas =
        dir.write("marcas.txt", "  12345678z \r\n\r\n12345678Z\r\n   \r\nb1234567\n");
    const std::string otras = dir.write("otras.txt", "X0000000T\r\n");
    struct Caso {
        const char* nombre;
        std::string parametros;  // "" : no parameter file
        bool ok;
        std::vector<std::string> marcados, noMarcados;
    };
    const Caso casos[] = {
        {"sin fichero de parámetros", "", true, {}, {"12345678Z", ""}},
        {"sin clave", "[KVO]\r\nOtra=1\r\n", true, {}, {"12345678Z"}},
        {"clave vacía", "[KVO]\r\nFicheroMarcasImportacion=  \r\n", true, {}, {"12345678Z"}},
        {"marcas",
         "[kvo]\r\nFicheroMarcasImportacion= " + marcas + " \r\n",
         true,
         {"12345678Z", " 12345678z ", "B1234567"},
         {"", "X0000000T", "1234567"}},
        {"fichero ausente",
         "[KVO]\r\nFicheroMarcasImportacion=" + dir.str() + "/no.txt\r\n",
         false,
         {},
         {"12345678Z"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The sink is shared by the cases, so it is emptied to make the count below belong to this
        // one.
        boxes.clear();
        clsGestorMarImpMI m;
        m.AgregarIdentificador("X0000000T");  // replaced by the load
        // An empty text stands for a path where no file was written, which must load as no marks
        // and without a box.
        const std::string ruta =
            c.parametros.empty() ? dir.str() + "/no_hay.ini" : dir.writeAnsi("p.ini", c.parametros);
        EXPECT_EQ(m.booCargarFicheroMarcas(ruta), c.ok);
        for (const std::string& id : c.marcados) EXPECT_TRUE(m.booMarcado(id)) << id;
        for (const std::string& id : c.noMarcados) EXPECT_FALSE(m.booMarcado(id)) << id;
        EXPECT_EQ(boxes.shown().size(), c.ok ? 0u : 1u);
        if (!c.ok) {
            EXPECT_EQ(boxes.shown()[0].text,
                      "No se puede acceder al fichero '" + dir.str() + "/no.txt'.");
        }
    }
    // A second load replaces the first file's marks.
    clsGestorMarImpMI m;
    EXPECT_TRUE(m.booCargarFicheroMarcas(
        dir.writeAnsi("p.ini", "[KVO]\r\nFicheroMarcasImportacion=" + marcas + "\r\n")));
    // The same parameter file is written again with another name in it, so the second load must
    // read it afresh.
    EXPECT_TRUE(m.booCargarFicheroMarcas(
        dir.writeAnsi("p.ini", "[KVO]\r\nFicheroMarcasImportacion=" + otras + "\r\n")));
    EXPECT_TRUE(m.booMarcado("x0000000t"));
    EXPECT_FALSE(m.booMarcado("12345678Z"));
}

}  // namespace
}  // namespace korva
