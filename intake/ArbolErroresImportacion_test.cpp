// The plain error tree of an import run: groups under their parents, rows under their
// groups, empty groups left out on request, and the refusals.
#include "intake/ArbolErroresImportacion.h"

#include <gtest/gtest.h>

#include "testing/support.h"

namespace korva {
namespace {

using platform::Collection;

TEST(ArbolErroresLineas, GroupsAndRowsReadAsIndentedLines) {
    auto& sink = korva::testing::sink();
    ArbolErroresLineas arbol;
    arbol.AgregarGrupo("Retenedores", "ret", "", true, "");
    arbol.AgregarGrupo("A11111111", "ret/a", "RET", true, "");
    arbol.AgregarGrupo("B22222222", "ret/b", "RET", true, "");
    arbol.AgregarGrupo("Perceptores", "per", "", true, "");
    Collection errores;
    errores.Add(std::string("NIF incorrecto"));
    auto fila = Collection::make();
    fila->Add(std::string("IMPORTE"));
    fila->Add(std::string("Falta dato"));
    errores.Add(fila);
    arbol.AgregarColeccionErrores(" RET/A ", errores);
    EXPECT_EQ(arbol.lngErrores(), 2);
    EXPECT_EQ(arbol.lineas(false),
              (std::vector<std::string>{"Retenedores", "  A11111111", "    NIF incorrecto",
                                        "    IMPORTE - Falta dato", "  B22222222", "Perceptores"}));
    EXPECT_EQ(arbol.lineas(true),
              (std::vector<std::string>{"Retenedores", "  A11111111", "    NIF incorrecto",
                                        "    IMPORTE - Falta dato"}));
    EXPECT_TRUE(sink.shown().empty());

    // A key already there and an unknown parent are refused with their messages.
    arbol.AgregarGrupo("Otra vez", "Ret", "", true, "");
    arbol.AgregarGrupo("Suelto", "x", "nadie", true, "");
    ASSERT_EQ(sink.shown().size(), 2u);
    EXPECT_EQ(sink.shown()[0].text, "Ya existe un grupo de errores con la clave 'RET'");
    EXPECT_EQ(sink.shown()[1].text, "No se encuentra el grupo padre 'NADIE'.");

    arbol.Inicializar();
    EXPECT_TRUE(arbol.lineas(false).empty());
    EXPECT_EQ(arbol.lngErrores(), 0);
}

}  // namespace
}  // namespace korva
