#include "checks/clsGesVal110.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <tuple>

#include "catalog/clsgestorObjetos.h"
#include "checks/checks_testing.h"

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

// Provinces as the list is built: codes 1 to the number of items, not in code order.
CollectionPtr provincias() {
    return listaDe({{"3", "Alicante", "Alacant"},
                    {"1", "Álava", "Araba"},
                    {"4", "Almería", "Almería"},
                    {"2", "Albacete", "Albacete"},
                    {"5", "Ávila", "Ávila"}});
}

// A provinces list with a gap: its items are reached by the keys K_1 and K_2, the second of
// which it lacks.
CollectionPtr provinciasConHueco() {
    return listaDe({{"1", "Álava", "Araba"}, {"48", "Vizcaya", "Bizkaia"}});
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
        {"03001", true}, {"030012", true}, {"05002", true}, {"01010", true},  {"02001", true},
        {"0300", false}, {"99001", false}, {"   ", false},  {"06001", false},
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

// The provinces are reached by their keys K_1 to K_n: a province found before the gap is
// found; one that needs the missing key fails, said in a box, and the postal code is refused.
TEST_F(Val110Test, APostalCodeBeyondAGapInTheProvincesIsRefused) {
    auto lista = cat.gestor->objCrearListaErrores();
    EXPECT_TRUE(val.booValidarCodigoPostal("01010", provinciasConHueco(), *lista));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_FALSE(val.booValidarCodigoPostal("48001", provinciasConHueco(), *lista));
    ASSERT_EQ(lista->lngNumElementosRegistrados(), 1);
    EXPECT_EQ(lista->colErrores->Item(1).as<clsRegError>()->lngCodigo, 19);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Validar Código Postal");
}

TEST_F(Val110Test, ProvinceByDescriptionInEitherLanguage) {
    struct Case {
        const char* descripcion;
        const char* idioma;
        bool ok;
        int32_t codigo;
    };
    const Case kCases[] = {
        {"Alicante", "C", true, 3},
        {"Alacant", "E", true, 3},
        {"alicante", "C", false, 0},
        {"Alicante ", "C", false, 0},
        {"Álava", "C", true, 1},
        {"Alicante", "X", false, 0},
        // Stored in the other language of the catalogue.
        {"Alacant", "C", true, 3},
        {"Alicante", "E", true, 3},
        {"Araba", "C", true, 1},
        {"Ávila", "E", true, 5},
        {"Albacete", "E", true, 2},
        {"Alakant", "E", false, 0},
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
    // With a gap: the province before it is found, the one that needs the missing key is not.
    for (const auto& [descripcion, ok, esperado] :
         {std::tuple{"Álava", true, 1}, std::tuple{"Vizcaya", false, 0}}) {
        SCOPED_TRACE(descripcion);
        bool correcta = true;
        int32_t codigo = 0;
        EXPECT_EQ(val.booValidarProvincia(provinciasConHueco(), descripcion, correcta, "C", codigo),
                  ok);
        EXPECT_EQ(correcta, ok);
        EXPECT_EQ(codigo, esperado);
    }
    EXPECT_TRUE(boxes.shown().empty());
    // A municipality list is walked by the places of its items, whatever their keys.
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
