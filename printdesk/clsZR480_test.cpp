// The record checks and the loading of a return, and the reading loop of a run: findings
// in their order, values in their objects, and a run cancelled at a given line.
#include "printdesk/clsZR480.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "bridge/clsPDF.h"
#include "notices/clsGestorProgreso.h"
#include "notices/frmProgreso.h"
#include "platform/barcode/pdf417_reader_testing.h"
#include "platform/core/currency.h"
#include "platform/dcl/dcl.h"
#include "platform/fs/folders.h"
#include "platform/text/codepage.h"
#include "printdesk/ClsGestorErrores.h"
#include "printdesk/clsGestorMensajes.h"
#include "printdesk/clsGestorParametros.h"
#include "printdesk/clsMain.h"
#include "printdesk/declaracion_testing.h"
#include "printdesk/printdesk_testing.h"
#include "testing/support.h"

namespace korva::printdesk {
namespace {

namespace fs = std::filesystem;
using platform::Collection;
using platform::Currency;
using platform::Variant;
using pruebas::Declaracion;

// Gives the tests a clsZR480 wired to the message, error and parameter managers of the base
// fixture, but to the object catalog and file engine of the writer that also composes the test
// records, so records are written and read through the same definitions.
class Registros : public pruebas::Servicios {
protected:
    void SetUp() override {
        pruebas::Servicios::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this test
        // the lines below would go on and dereference a database that may not be open.
        if (HasFatalFailure()) return;
        escritor = std::make_unique<pruebas::Escritor>(*bd);
        zr.clsGestorObjetos = &escritor->objetos();
        zr.clsProcesadorFicheros = &escritor->motor();
        zr.clsGestorErrores = &errores;
        zr.clsGestorMensajes = &mensajes;
        zr.clsGestorParametros = &parametros;
        zr.intNumeroDeclaracionProceso(1);
    }

    // Records go in without keys, so their place in the collection is their place in the file,
    // which the checks on the first record depend on.
    static void lineas(Collection& c, const std::vector<std::string>& l) {
        for (const auto& s : l) c.Add(Variant(s));
    }
    // Findings are themselves collections, read here by position from 1, so the returned list also
    // proves their order and number.
    std::vector<std::string> codigos(Collection& p_colErrores) {
        std::vector<std::string> r;
        for (int32_t i = 1; i <= p_colErrores.Count(); ++i)
            r.push_back(p_colErrores.Item(i).toCollection()->Item("CODIGO").toString());
        return r;
    }
    std::string descripcion(Collection& p_colErrores, int32_t i) {
        return p_colErrores.Item(i).toCollection()->Item("DESCRIPCION").toString();
    }

    std::unique_ptr<pruebas::Escritor> escritor;
    clsZR480 zr;
};

// The records of a good return with some of them replaced, dropped or added.
struct Condicion {
    const char* caso;
    std::function<void(std::vector<std::string>&)> cambio;
    bool valida;
    int32_t hallazgos;  // "125" items
    // Code of the message that ends the description of the last finding; not looked at when no
    // finding is expected.
    const char* finDelTexto;
};

// Each case edits the records of a good return by position: index 0 is R01, index 1 is R02 and
// index 4 is R05. All findings carry code 125, so the cause can only be told from the message
// joined to the end of the description.
TEST_F(Registros, RecordKindConditions) {
    const Condicion casos[] = {
        {"a good return", [](auto&) {}, true, 0, ""},
        {"first record R02", [](auto& r) { std::swap(r[0], r[1]); }, false, 1, "051"},
        {"two R05", [](auto& r) { r.push_back(r[4]); }, false, 1, "124"},
        {"no R05", [](auto& r) { r.erase(r.begin() + 4); }, false, 1, "124"},
        {"no R01 and no R05",
         [](auto& r) {
             // R05 goes first: erasing R01 before it would move R05 from index 4 to 3, and the
             // wrong record would be dropped.
             r.erase(r.begin() + 4);
             r.erase(r.begin());
         },
         false, 2, "124"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto r = escritor->registros(Declaracion{});
        c.cambio(r);
        Collection registros, errs;
        lineas(registros, r);
        EXPECT_EQ(zr.booComprobarCondicionesRegistros(registros, errs, "REF"), c.valida);
        // The count builds the expected list: 2 gives {"125", "125"} and 0 gives an empty list.
        EXPECT_EQ(codigos(errs), std::vector<std::string>(c.hallazgos, "125"));
        if (c.hallazgos) {
            // Only the last finding's text is compared. With both R01 and R05 absent that is item
            // 2, ending in message 124, so the R05 finding must come after the one for the first
            // record.
            EXPECT_EQ(descripcion(errs, c.hallazgos),
                      mensajes.strMensaje("125", "GRV", "C") +
                          mensajes.strMensaje(c.finDelTexto, "GRV", "C"));
        }
        // This check must leave the records in place, unlike the loading, which takes them out of
        // the collection.
        EXPECT_EQ(registros.Count(), static_cast<int32_t>(r.size()));
    }
}

// The same findings collection serves both calls. It is empty after the good return, so whatever
// it holds at the end comes from the added record; how many findings that gives is left open, but
// each must have code 050.
TEST_F(Registros, ARecordThatMatchesNoLayoutFailsTheFormatCheck) {
    Collection registros, errs;
    lineas(registros, escritor->registros(Declaracion{}));
    EXPECT_TRUE(zr.booComprobarFormatoRegistros(registros, errs, "REF"));
    EXPECT_EQ(errs.Count(), 0);
    registros.Add(Variant(std::string("X99NADA")));
    EXPECT_FALSE(zr.booComprobarFormatoRegistros(registros, errs, "REF"));
    ASSERT_GE(errs.Count(), 1);
    for (const auto& c : codigos(errs)) EXPECT_EQ(c, "050");
}

struct Carga {
    const char* caso;
    std::vector<std::string> casillas;  // box records after the return's R records
    bool valida;
    std::vector<std::string> codigos;
    int32_t quedan;  // records left unloaded
};

// A rejected value does not end the loading: two amounts over the limit give two findings, and
// their records are still taken out. A record of another kind, such as X00AA, is taken out without
// a finding and leaves the result true.
TEST_F(Registros, LoadingChecksTheBoxRecords) {
    // A sign and fifteen digits fill the amount field. With the last two digits as decimals this
    // is 9999999999999.99.
    const std::string max = "+" + std::string(15, '9');
    const Carga casos[] = {
        {"good boxes", {"P00N001+00000000000003", "P00IM22+000000001200000"}, true, {}, 0},
        {"an unknown box",
         {"P00IM99+000000000000100", "P00IM22+000000000000100"},
         false,
         {"158"},
         1},
        {"two amounts over their limit",
         {"P00IM22" + max, "P00IM23" + max, "P00N001+00000000000003"},
         false,
         {"125", "125"},
         0},
        {"a count given as an amount",
         {"P00IM01+000000000000300", "P00IM22+000000000000100"},
         false,
         {"125"},
         1},
        {"a record that is neither", {"X00AA"}, true, {}, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Collection registros, errs, objetos;
        clsDeclaracion110 d;
        ASSERT_TRUE(d.booNuevo(escritor->objetos(), objetos));
        Declaracion sinCasillas;
        // The writer's default boxes are removed so that the case's own box records are the only
        // ones loaded.
        sinCasillas.casillas.clear();
        auto r = escritor->registros(sinCasillas);
        r.insert(r.end(), c.casillas.begin(), c.casillas.end());
        lineas(registros, r);
        EXPECT_EQ(zr.booCargarDeclaracion(registros, objetos, errs, "REF"), c.valida);
        EXPECT_EQ(codigos(errs), c.codigos);
        EXPECT_EQ(registros.Count(), c.quedan);
    }
}

// Covers a count, an amount with cents and a negative amount, whose sign must survive the trip
// through the record. The year, period and NIF are not set here, so they come from the defaults of
// Declaracion.
TEST_F(Registros, LoadedValuesStandInTheirObjects) {
    Collection registros, errs, objetos;
    clsDeclaracion110 d;
    ASSERT_TRUE(d.booNuevo(escritor->objetos(), objetos));
    Declaracion a;
    a.casillas = {{1, "3"}, {12, "12000.50"}, {23, "-1800.00"}};
    lineas(registros, escritor->registros(a));
    ASSERT_TRUE(zr.booCargarDeclaracion(registros, objetos, errs, "REF"));
    auto dec = objetos.Item("DEC110").toCollection();
    auto decl = objetos.Item("DECLARANTE").toCollection();
    EXPECT_EQ(dec->Item("RENDIM_PROC_NUM").toLong(), 3);
    EXPECT_EQ(dec->Item("RENDIM_PROC_CANT").toCurrency(), Currency::parse("12000.50"));
    EXPECT_EQ(dec->Item("RENDIM_PROC_RET").toCurrency(), Currency::parse("-1800"));
    EXPECT_EQ(dec->Item("EJERCICIO").toLong(), 2009);
    EXPECT_EQ(dec->Item("PERIODO").toString(), "1T");
    EXPECT_EQ(decl->Item("NIF").toString(), "12345678Z");
    // An amount has no point in the record; one is put before its last two digits, so
    // +000000001200000 becomes 12000.00 with its sign and leading zeros kept.
    EXPECT_EQ(clsZR480::strConvertirValorFIC("P00IM", "+000000001200000"), "+0000000012000.00");
    // The record kind is matched without regard to case or surrounding blanks, and a single digit
    // goes whole after the point.
    EXPECT_EQ(clsZR480::strConvertirValorFIC(" p00im ", "5"), ".5");
    // Counts are not amounts, so their digits come back unchanged.
    EXPECT_EQ(clsZR480::strConvertirValorFIC("P00N0", "+00000000000003"), "+00000000000003");
}

TEST_F(Registros, TheReferenceOfAReturnIsItsR04Field) {
    Declaracion a;
    a.referencia = "MIA-1";
    Collection registros;
    lineas(registros, escritor->registros(a));
    // Trimmed because only the content of the field matters here, not any padding to its width.
    EXPECT_EQ(platform::text::Trim(zr.strReferenciaDeclaracion(registros, "R04", "REFERENCIA")),
              "MIA-1");
    // A record kind that the return does not have gives an empty text, not an error.
    EXPECT_EQ(zr.strReferenciaDeclaracion(registros, "R09", "REFERENCIA"), "");
}

TEST_F(Registros, FileAndPrintValuesKeyedByFormPosition) {
    Collection registros, errs, objetos, fic, imp, impInternet;
    clsDeclaracion110 d;
    ASSERT_TRUE(d.booNuevo(escritor->objetos(), objetos));
    // A second call on a filled collection is refused and leaves the four objects as they were, so
    // a collection must be empty before booNuevo.
    EXPECT_FALSE(d.booNuevo(escritor->objetos(), objetos));
    EXPECT_EQ(objetos.Count(), 4);
    lineas(registros, escritor->registros(Declaracion{}));
    ASSERT_TRUE(zr.booCargarDeclaracion(registros, objetos, errs, "REF"));
    ASSERT_TRUE(d.booObtenerMAC_FIC(escritor->objetos(), objetos, fic));
    EXPECT_EQ(fic.Item("K_1").toString(), "12345678Z");
    EXPECT_EQ(fic.Key(fic.Count()), "TABLA_PARTIDAS");
    ASSERT_TRUE(d.booObtenerMAC_IMP(escritor->objetos(), objetos, imp, false));
    ASSERT_TRUE(d.booObtenerMAC_IMP(escritor->objetos(), objetos, impInternet, true));
    // Print values are formatted the Spanish way, with a point for thousands and a comma for
    // decimals.
    EXPECT_EQ(imp.Item("K_122").toString(), "12.000,00");
    EXPECT_TRUE(imp.Exists("K_301"));
    // Both print variants must agree in keys, values and order. The count is asserted first
    // because the loop reads the second collection at the positions of the first.
    ASSERT_EQ(imp.Count(), impInternet.Count());
    for (int32_t i = 1; i <= imp.Count(); ++i) {
        EXPECT_EQ(imp.Key(i), impInternet.Key(i));
        EXPECT_EQ(imp.Item(i).toString(), impInternet.Item(i).toString());
    }
    EXPECT_EQ(clsDeclaracion110::strEliminarCaracter("12.34.5", "."), "12345");
    // A blank given as the character to remove leaves the text as it is, whereas every "." is
    // removed above.
    EXPECT_EQ(clsDeclaracion110::strEliminarCaracter("1 2", " "), "1 2");
}

// Follows one return from its records to the barcode and back: the record is built, written to the
// data file, drawn as a bitmap, then read and unpacked again. Comparing the bytes at both ends
// shows that no step alters them.
TEST_F(Registros, TheBarcodeCarriesThePDF110RecordOfTheReturn) {
    // The PDF layouts come from another table than the return's own, so they need an engine of
    // their own.
    korva::clsProcesadorFicheros motorPDF;
    ASSERT_TRUE(motorPDF.booFormatos_Cargar(*bd, "MI_FORMATO_PDF"));
    zr.clsProcesadorPDF = &motorPDF;
    zr.strCarpetaPrograma = dir.str();
    zr.strCarpetaCopias = dir.str();
    Collection registros, errs, objetos, registroPDF;
    clsDeclaracion110 d;
    ASSERT_TRUE(d.booNuevo(escritor->objetos(), objetos));
    Declaracion a;
    // The name has both an Ñ, which must be kept, and accented vowels, which must lose their
    // accents.
    a.nombre = "PEÑA ÁLVAREZ JOSÉ";
    lineas(registros, escritor->registros(a));
    ASSERT_TRUE(zr.booCargarDeclaracion(registros, objetos, errs, "REF"));
    korva::clsPDF pdf;
    ASSERT_TRUE(zr.booObtenerFicheroPDF(objetos, false, true, pdf, registroPDF));
    EXPECT_FALSE(zr.booSinCodigoBarras());
    ASSERT_EQ(registroPDF.Count(), 1);
    const std::string registro = registroPDF.Item("1").toString();
    EXPECT_EQ(registro.rfind("PDF110110", 0), 0u);
    // In a print run the record is in host characters, in the OEM code page: the byte of
    // "Ñ" in CP850 stands where the file has it.
    const std::string bytes = platform::text::toAnsi(registro) + "\r\n";
    // The literal is split because a hexadecimal escape takes in every hex digit that follows:
    // written in one piece, the A after \xA5 would become part of the escape.
    EXPECT_NE(bytes.find("PE\xA5"
                         "A ALVAREZ JOSE"),
              std::string::npos);
    EXPECT_EQ(korva::testing::readFile(dir.str() + "/KVOPDF.TXT"), bytes);
    // The bitmap read back: the control record, then the data file's bytes.
    const std::string bmp = objetos.Item("OTROS").toCollection()->Item("PDF_BMP_01").toString();
    ASSERT_FALSE(bmp.empty());
    auto leido = korva::testing::readPdf417File(bmp);
    ASSERT_TRUE(leido.valid);
    const auto datos = platform::dcl::explode(leido.bytes);
    ASSERT_TRUE(datos.has_value());
    // The control record takes the first 100 bytes. The size is asserted before the cut because
    // substr(100) throws on a shorter string.
    ASSERT_GE(datos->size(), 100u);
    EXPECT_EQ(datos->substr(0, 9), "KVOTERNIQ");
    EXPECT_EQ(datos->substr(100), bytes);
    // The record's fields as the layout places them.
    EXPECT_EQ(platform::text::Trim(motorPDF.strFTO_ExtraerCampo(registro, "NIF", "", 0, "PDF110")),
              "12345678Z");
}

}  // namespace
}  // namespace korva::printdesk
