// Every activity heading that the declarant screen offers passes the print program's checks of
// the main activity: a declarant who picks any heading of any list gets a printable return.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/db/recordset.h"
#include "printdesk/clsDeclaracion110.h"
#include "printdesk/declaracion_testing.h"

namespace korva::printdesk {
namespace {

using platform::Collection;

// A heading list of the main program and the query it is loaded from: its codes, each with
// the section that the declarant's ACT_CLA then holds.
struct Lista {
    const char* nombre;
    const char* consulta;
};
const Lista kListas[] = {
    {"LISTA_EPIGRAFES_0", "SELECT CODIGO, '0' FROM CONSULTA_EPI_0"},
    {"LISTA_EPIGRAFES_1", "SELECT CODIGO, '1' FROM CONSULTA_EPI_1"},
    {"LISTA_EPIGRAFES_2", "SELECT CODIGO, '2' FROM CONSULTA_EPI_2"},
    {"LISTA_EPIGRAFES_3", "SELECT CODIGO, '3' FROM CONSULTA_EPI_3"},
    {"EPIGRAFES", "SELECT CODIGO, SECCION FROM LISTA_EPIGRAFES"},
};

class Epigrafes : public pruebas::Servicios {};

TEST_F(Epigrafes, EveryHeadingOfEveryListPassesTheMainActivityCheck) {
    clsDeclaracion110 comprobador;
    comprobador.clsGestorErrores = &errores;
    comprobador.clsGestorObjetos = &objetos;
    comprobador.clsGestorMensajes = &mensajes;
    comprobador.clsGestorParametros = &parametros;
    comprobador.intNumeroDeclaracionProceso(1);
    for (const Lista& l : kListas) {
        SCOPED_TRACE(l.nombre);
        std::vector<std::pair<std::string, std::string>> codigos;
        auto rs = bd->OpenRecordset(l.consulta, platform::db::dbOpenForwardOnly);
        for (; !rs->IsEOF(); rs->MoveNext())
            codigos.emplace_back(rs->Value(0).toString(), rs->Value(1).toString());
        EXPECT_FALSE(codigos.empty());
        for (const auto& [codigo, seccion] : codigos) {
            SCOPED_TRACE(codigo);
            auto d = buena();
            d.poner("DECLARANTE", "ACT_CLA", seccion);
            d.poner("DECLARANTE", "ACT_EPI", codigo);
            Collection errs;
            EXPECT_TRUE(comprobador.booValidar(objetos, d.objetos(), errs));
            for (int32_t i = 1; i <= errs.Count(); ++i)
                ADD_FAILURE() << errs.Item(i).toCollection()->Item("DESCRIPCION").toString();
        }
    }
    EXPECT_TRUE(box->shown().empty());
}

}  // namespace
}  // namespace korva::printdesk
