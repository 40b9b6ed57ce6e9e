// The persons of an attached document (the taxpayer or appellant with the appeal's bank
// account, and the representative), as the persons window takes them, all have a print
// position, and so a field on the document's page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "testing/support.h"

namespace korva {
namespace {

TEST(PersonasImpresas, EveryValueOfThePersonsWindowsHasItsPlaceOnThePage) {
    struct Caso {
        const char* documento;
        const char* objeto;
        const char* ventana;  // the persons window, in the properties' TAG
    };
    const Caso kCasos[] = {{"REQ", "CONTESTACION", "F_REQ_PERSONAS"},
                           {"REC", "RECTIFICACION", "F_REC_PERSONAS"},
                           {"REP", "RECURSO", "F_RECU_PERSONAS"}};
    auto db =
        platform::db::OpenDatabase(korva::testing::stageDir() + "/_NQ/NQ08VB.mdb", false, true);
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.documento);
        const std::string obj = c.objeto, doc = c.documento;
        // The persons window has properties at all.
        EXPECT_GE(korva::testing::firstColumn(*db, "SELECT CAMPO FROM OBJETOS WHERE OBJETO = '" +
                                                       obj + "' AND TAG = '" + c.ventana + "'")
                      .size(),
                  24u);
        EXPECT_EQ(korva::testing::firstColumn(
                      *db, "SELECT CAMPO FROM OBJETOS WHERE OBJETO = '" + obj + "' AND TAG = '" +
                               c.ventana +
                               "' AND CONTADOR NOT IN (SELECT CONTADORPARTIDA FROM "
                               "MI_DEFIMP_CAMPOS WHERE ID_DOCUMENTO = '" +
                               doc + "')"),
                  std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace korva
