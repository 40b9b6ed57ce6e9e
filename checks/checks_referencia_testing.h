/*
 * Feeds the check tests from one staged database. Before a suite starts, the fixture copies the
 * file into a temporary directory and fills its static members from the copy: the object catalogue
 * first, then the lookup lists, then the error catalogue. The tests of a suite share these
 * members, while objeto builds a new data collection on each call, so a test can change its own
 * data without touching another's. kDeclaranteBase is a starting set of values to hand to objeto.
 */
#pragma once
// The staged reference database as the checks meet it: its object catalogue, the lookup
// lists of the start-up and its error catalogue, loaded once per test suite from a private
// copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "catalog/clsgestorObjetos.h"
#include "checks/clsGestorErrores.h"
#include "platform/db/database.h"
#include "store/clsInterfazAlmacDAO36.h"
#include "testing/support.h"

namespace korva::test {

// A natural person with a complete address in Bizkaia and a valid activity.
inline const std::map<std::string, platform::Variant> kDeclaranteBase = {
    {"NIF", "12345678Z"},     {"NOMBRE", "GARCIA LOPEZ JUAN"},
    {"SIGLAS", "CL"},         {"CALLE", "MAYOR"},
    {"PORTAL", "1"},          {"CP", "48001"},
    {"PROVINCIA", "Vizcaya"}, {"PRO_COD", int32_t{48}},
    {"MUNICIPIO", "BILBAO"},  {"ACT_CLA", "1"},
    {"ACT_EPI", "641"},
};

class ReferenciaEscenario : public ::testing::Test {
protected:
    // The assertions here are fatal: the first that fails leaves this function, and the members
    // assigned after it stay null.
    static void SetUpTestSuite() {
        namespace fs = std::filesystem;
        dir = new testing::TempDir;
        fs::copy_file(fs::path(testing::stageDir()) / "QM480R08.MDB", dir->path() / "QM480R08.MDB");
        const std::string path = dir->str() + "/QM480R08.MDB";
        objetos = std::make_shared<clsgestorObjetos>();
        auto dtb = platform::db::OpenDatabase(path, false, true);
        ASSERT_TRUE(objetos->booCargarGestorObjetos(*dtb, "OBJETOS"));
        listas = platform::Collection::make();
        clsInterfazAlmacDAO36 almacen;
        ASSERT_TRUE(almacen.booConectar(path, false, true));
        // The first argument is the name clsGesVal110 later passes to colLista, so PROVINCIAS,
        // SIGLAS, SECCIONES and LISTA_EPIGRAFES_1 to LISTA_EPIGRAFES_3 must keep their spelling.
        ASSERT_TRUE(almacen.booAgregarLista("PROVINCIAS", "CODIGO", true, "TXT_CAS", "TXT_EUS",
                                            "CODIGO", "LISTA_PROVINCIAS", *listas));
        ASSERT_TRUE(almacen.booAgregarLista("SIGLAS", "CODIGO", false, "TXT_CAS", "TXT_EUS",
                                            "CODIGO", "LISTA_SIGLAS", *listas));
        ASSERT_TRUE(almacen.booAgregarLista("SECCIONES", "CODIGO", false, "DES_CAS", "DES_EUS",
                                            "CODIGO", "LISTA_SECCIONES", *listas));
        for (const char* n : {"1", "2", "3"})
            ASSERT_TRUE(almacen.booAgregarLista(std::string("LISTA_EPIGRAFES_") + n, "CODIGO",
                                                false, "DES_CAS", "DES_EUS", "CODIGO",
                                                std::string("CONSULTA_EPI_") + n, *listas));
        errores = std::make_shared<clsGestorErrores>();
        // booInicializar takes no arguments, so the table names and the path have to be set before
        // it is called.
        errores->strTablaErrores = "LISTA_ERRORES";
        errores->strTablaMaestroObjetos = "MAESTRO_OBJETOS";
        errores->strTablaObjetos = "OBJETOS";
        errores->strBDL = path;
        ASSERT_TRUE(errores->booInicializar());
    }
    // The loaded objects go before the directory that holds their database. The null pointers let
    // the next suite start afresh.
    static void TearDownTestSuite() {
        objetos.reset();
        listas.reset();
        errores.reset();
        delete dir;
        dir = nullptr;
    }

    // A fresh object of the catalogue with the values of each map in turn.
    static platform::CollectionPtr objeto(
        const std::string& p_strObjeto,
        std::initializer_list<const std::map<std::string, platform::Variant>*> p_valores) {
        auto datos = platform::Collection::make();
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(objetos->booCrearObjeto(p_strObjeto, *datos));
        for (const auto* valores : p_valores)
            for (const auto& [propiedad, valor] : *valores)
                EXPECT_TRUE(objetos->AsignarValor(p_strObjeto, propiedad, valor, *datos))
                    << propiedad;
        return datos;
    }

    static inline testing::TempDir* dir = nullptr;
    static inline std::shared_ptr<clsgestorObjetos> objetos;
    static inline platform::CollectionPtr listas;
    static inline std::shared_ptr<clsGestorErrores> errores;
};

}  // namespace korva::test
