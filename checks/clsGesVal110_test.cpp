#include "checks/clsGesVal110.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "catalog/clsgestorObjetos.h"
#include "checks/checks_test_support.h"

namespace korva {
namespace {

using platform::Collection;
using platform::CollectionPtr;

// A lookup list as the storage interface builds it: items keyed "K_" and the code.
CollectionPtr listaDe(std::initializer_list<std::array<const char*, 3>> filas) {
    auto col = Collection::make();
    for (const auto& f : filas) {
        auto item = Collection::make();
        item->Add(f[0], "CODIGO");
        item->Add(f[1], "DES_CAS");
        item->Add(f[2], "DES_EUS");
        col->Add(item, std::string("K_") + f[0]);
    }
    return col;
}

// Provinces with gaps in their codes and not in code order.
CollectionPtr provincias() {
    return listaDe({{"28", "Madrid", "Madril"},
                    {"1", "Álava", "Araba"},
                    {"5", "Ávila", "Ávila"},
                    {"48", "Vizcaya", "Bizkaia"}});
}

class Val110Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cat.cargar());
        auto gesObj = std::make_shared<clsgestorObjetos>();
        ASSERT_TRUE(
            val.booInicializar(gesObj, "DECLARANTE", "DEC110", "Titulo", Collection::make()));
        EXPECT_EQ(val.goGestorObjetos, gesObj);
    }
    test::Catalogo cat{
        "INSERT INTO LISTA_ERRORES VALUES (19, 'Código postal erróneo', 'Posta-kode okerra', "
        "'GRAVE', 90); INSERT INTO OBJETOS VALUES ('DECLARANTE', 'CP', 'Código postal', "
        "'Posta-kodea', 30);"};
    clsGesVal110 val;
    platform::ui::ScriptedSink& boxes = testing::sink();
};

TEST_F(Val110Test, PostalCodesStartWithAProvinceCode) {
    const std::pair<const char*, bool> kCases[] = {
        {"28001", true}, {"280012", true}, {"05002", true}, {"01010", true},  {"48001", true},
        {"2800", false}, {"99001", false}, {"   ", false},  {"10001", false},
    };
    for (const auto& [cp, ok] : kCases) {
        SCOPED_TRACE(cp);
        auto lista = cat.gestor->objCrearListaErrores();
        EXPECT_EQ(val.booValidarCodigoPostal(cp, provincias(), *lista), ok);
        ASSERT_EQ(lista->lngNumElementosRegistrados(), ok ? 0 : 1);
        if (ok) continue;
        auto r = lista->colErrores->Item(1).as<clsRegError>();
        EXPECT_EQ(r->lngCodigo, 19);
        EXPECT_EQ(r->strObjeto, "DECLARANTE");
        EXPECT_EQ(r->objCampo->strNombre, "CP");
        EXPECT_EQ(r->objCampo->strValor, cp);  // a blank value is kept as given
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Val110Test, ProvinceByDescriptionInEitherLanguage) {
    struct Case {
        const char* descripcion;
        const char* idioma;
        bool ok;
        int32_t codigo;
    };
    const Case kCases[] = {
        {"Vizcaya", "C", true, 48}, {"Bizkaia", "E", true, 48},  {"vizcaya", "C", false, 0},
        {"Vizcaya ", "C", false, 0}, {"Álava", "C", true, 1},    {"Vizcaya", "X", false, 0},
        // Stored in the other language of the catalogue.
        {"Bizkaia", "C", true, 48}, {"Vizcaya", "E", true, 48},  {"Araba", "C", true, 1},
        {"Ávila", "E", true, 5},    {"Madrid", "E", true, 28},   {"Bizkaya", "E", false, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.descripcion) + "/" + c.idioma);
        bool correcta = true;
        int32_t codigo = 0;
        EXPECT_EQ(val.booValidarProvincia(provincias(), c.descripcion, correcta, c.idioma, codigo),
                  c.ok);
        EXPECT_EQ(correcta, c.ok);
        EXPECT_EQ(codigo, c.codigo);
    }
    bool correcta = false;
    int32_t codigo = 0;
    EXPECT_TRUE(val.booValidarMunicipio(listaDe({{"7", "Getxo", "Getxo"}}), "Getxo", correcta, "E",
                                        codigo));
    EXPECT_EQ(codigo, 7);
}

TEST_F(Val110Test, CodesOfStreetTypesSectionsAndHeadings) {
    auto siglas = listaDe({{"CL", "Calle", "Kalea"}, {"XX", "", ""}});
    EXPECT_TRUE(val.booValidarSiglas(siglas, "cl"));
    EXPECT_FALSE(val.booValidarSiglas(siglas, "XX"));
    EXPECT_FALSE(val.booValidarSiglas(siglas, "AV"));

    auto secciones =
        listaDe({{"1", "Empresariales", "Enpresa"}, {"2", "Profesionales", "Lanbide"}});
    bool correcta = true;
    std::string seccion = "x";
    EXPECT_TRUE(val.booValidarSeccion(secciones, "2", correcta, "C", seccion));
    EXPECT_TRUE(correcta);
    EXPECT_EQ(seccion, "2");
    EXPECT_FALSE(val.booValidarSeccion(secciones, "", correcta, "C", seccion));
    EXPECT_FALSE(correcta);
    EXPECT_EQ(seccion, "");

    auto epigrafes = listaDe(
        {{"659.4", "Libros", "Liburuak"}, {"000", "Nada", "Ezer"}, {"ABC", "Letras", "Hizkiak"}});
    int32_t codigo = 0;
    EXPECT_TRUE(val.booValidarEpigrafe(epigrafes, "659.4", correcta, "C", codigo));
    EXPECT_EQ(codigo, 659);
    EXPECT_FALSE(val.booValidarEpigrafe(epigrafes, "000", correcta, "C", codigo));
    EXPECT_TRUE(correcta);
    EXPECT_FALSE(val.booValidarEpigrafe(epigrafes, "ABC", correcta, "C", codigo));
    EXPECT_FALSE(val.booValidarEpigrafe(epigrafes, "641", correcta, "C", codigo));
    EXPECT_FALSE(correcta);
    // A missing list is passed over silently.
    EXPECT_FALSE(val.booValidarEpigrafe(nullptr, "641", correcta, "C", codigo));
    EXPECT_TRUE(boxes.shown().empty());

    EXPECT_TRUE(val.booSoloNumeros(""));
    EXPECT_TRUE(val.booSoloNumeros("0123"));
    EXPECT_FALSE(val.booSoloNumeros("12 3"));
}

}  // namespace
}  // namespace korva
