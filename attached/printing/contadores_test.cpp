// The staged attached-documents database ties every printed field of a document's pages to
// one property of the document's object by its counter, and the other way round, so that a
// printed document shows every value that has a place on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "testing/support.h"

namespace korva {
namespace {

TEST(Contadores, EveryPrintFieldHasItsPropertyAndEveryPropertyWithACounterItsField) {
    struct Caso {
        const char* documento;
        const char* objeto;
    };
    const Caso kCasos[] = {{"REQ", "CONTESTACION"}, {"REC", "RECTIFICACION"}, {"REP", "RECURSO"}};
    auto db =
        platform::db::OpenDatabase(korva::testing::stageDir() + "/_NQ/NQ08VB.mdb", false, true);
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.documento);
        const std::string doc = c.documento, obj = c.objeto;
        // The fields whose value comes from the document: the single ones and the lines of
        // the long texts (the annex sheet counts are the page printing's own).
        const std::string campos =
            "SELECT CONTADORPARTIDA FROM MI_DEFIMP_CAMPOS WHERE ID_DOCUMENTO = '" + doc +
            "' AND (LST_TIPO IS NULL OR LST_TIPO <> 'TOTAL')";
        EXPECT_EQ(korva::testing::firstColumn(
                      *db, campos +
                               " AND CONTADORPARTIDA NOT IN (SELECT CONTADOR FROM "
                               "OBJETOS WHERE OBJETO = '" +
                               obj + "')"),
                  std::vector<std::string>{});
        EXPECT_EQ(korva::testing::firstColumn(
                      *db, "SELECT CAMPO FROM OBJETOS WHERE OBJETO = '" + obj +
                               "' AND CONTADOR <> 0 AND CONTADOR NOT IN (" + campos + ")"),
                  std::vector<std::string>{});
        EXPECT_EQ(korva::testing::firstColumn(
                      *db, "SELECT CONTADOR FROM OBJETOS WHERE OBJETO = '" + obj +
                               "' AND CONTADOR <> 0 GROUP BY CONTADOR HAVING COUNT(*) > 1"),
                  std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace korva
