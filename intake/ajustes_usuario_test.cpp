// The import manager's settings ("Gestor Importaciones.INI") are each user's own: they work
// with a read-only program folder, and two users never share them.
#include <gtest/gtest.h>

#include <string>

#include "intake/clsGesImportacion.h"
#include "testing/program_folder.h"
#include "testing/support.h"

namespace korva {
namespace {

TEST(AjustesUsuarioImportacion, TheLastImportedFileIsTheUsersOwn) {
    korva::testing::ensureQtApp();
    korva::testing::sink();
    korva::testing::expectKeptPerUser({
        "Gestor Importaciones.INI",
        "Importacion",
        "Fichero",
        [](const std::string& fichero) {
            clsGesImportacion g;
            g.setStrParametroIni("Fichero", fichero);
        },
        [] {
            clsGesImportacion g;
            return g.strParametroIni("Fichero");
        },
        "/home/ana/retenciones.txt",
        "/home/jon/2008.txt",
        "",
    });
}

}  // namespace
}  // namespace korva
