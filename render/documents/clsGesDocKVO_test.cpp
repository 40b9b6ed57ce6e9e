/*
 * Drives the file manager through whole files in temporary folders: documents are saved or packed
 * by hand, loaded with booCargar, and the folders are then compared file by file. The cases cover
 * moving a document between two libraries, failures that must leave no temporary files, page names
 * that point outside the library, the XML form and library archives. The shared fixture supplies
 * the manager, its library and the work folder.
 */
#include "render/documents/clsGesDocKVO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/text/text.h"
#include "render/documents/B_DOCKVO.h"
#include "render/documents/clsDocKVO.h"
#include "render/documents/clsFicIMP.h"
#include "render/documents/documents_testing.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
using documents_testing::Documents;
using platform::Collection;
using platform::CollectionPtr;

const char* const kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>";

// Lists the regular files under a folder as relative paths, sorted because directory iteration has
// no fixed order. A folder that does not exist gives an empty list through the error code, so an
// untouched library can be checked even if it was not created.
std::vector<std::string> allFiles(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(folder, ec))
        if (e.is_regular_file()) out.push_back(fs::relative(e.path(), folder).string());
    std::sort(out.begin(), out.end());
    return out;
}

class Manager : public Documents {
protected:
    void SetUp() override { box = &korva::testing::sink(); }
    // Builds a document from print records, storing each variable under its name as given and with
    // NOMBRE in capitals. Records are checked with EXPECT because ASSERT returns without a value
    // and cannot be used in a function that returns one.
    std::shared_ptr<clsDocKVO> document(
        const std::vector<std::string>& records,
        std::vector<std::pair<const char*, const char*>> vars = {}) {
        auto d = std::make_shared<clsDocKVO>();
        for (auto& [n, v] : vars) {
            auto item = Collection::make();
            item->Add(platform::text::UCase(n), "NOMBRE");
            item->Add(v, "VALOR");
            d->colVariablesInternet->Add(item, n);
        }
        for (const auto& r : records) EXPECT_TRUE(d->booAgregarRegistroImpresion(r));
        return d;
    }
    platform::ui::ScriptedSink* box = nullptr;
};

TEST_F(Manager, DocumentIsSavedAndLoadedIntoAnotherLibrary) {
    // Random bytes follow the picture, so the comparison at the end shows that the background came
    // through saving and loading unchanged.
    const std::string fondo = std::string(kSvg) + korva::testing::randomBytes(500, 3);

    work.write("LIB/ABC/V1/HOJA1.SVG", fondo);
    // The records mix letter case, give one background with a local path, and include an XYZ
    // record that is neither document, page nor field. Pages HOJA1 and hoja1 name the same
    // picture.
    const std::vector<std::string> records = {
        "DOC: CODIGO_APLICACION='abc' VERSION_APLICACION='v1' VERSION_LIBRERIA='1.0.0'",
        "PAG: COD_PAGINA='HOJA1' PREIMPRESO_WMF='C:\\KVO\\hoja1.svg' NUM_CAMPOS='1' NUM_HOJA='1'",
        "CAM: PX='100' PY='200' VALOR='Ana' TIPO='TXT'", "XYZ: otro='registro'",
        "PAG: COD_PAGINA='hoja1' PREIMPRESO_WMF='HOJA1.SVG' NUM_HOJA='2'"};
    auto doc = document(records, {{"BORRADOR", "S"}, {"IDIOMA", "E"}});
    ASSERT_EQ(doc->colPaginas->Count(), 2);
    // A draft's pages carry the invalid-copy marks, in memory only.
    auto campos = doc->colPaginas->Item(1).toCollection()->Item("CAMPOS").toCollection();
    // The one CAM record gives one field; the two marks stand before it at positions 1 and 2,
    // which makes three.
    ASSERT_EQ(campos->Count(), 3);
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto(*campos->Item(2).toCollection(), "TIPO"), "MBO");
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto(*campos->Item(1).toCollection(), "VALOR"),
              "Paperan Aurkezteko Kopia Baliogaea");

    const auto before = documents_testing::tempFiles();
    const std::string path = work.str() + "/salida.kvo";
    ASSERT_TRUE(doc->booGuardar(path, gestor));
    EXPECT_EQ(documents_testing::tempFiles(), before);
    ASSERT_TRUE(fs::exists(path));

    // With another library, the background found later must have come out of the file, not from
    // the library used for saving.
    gestor.strBiblioteca = work.str() + "/OTRA";
    CollectionPtr docs;
    ASSERT_TRUE(gestor.booCargar(path, docs));
    EXPECT_EQ(documents_testing::tempFiles(), before);
    ASSERT_EQ(docs->Count(), 1);
    auto back = docs->Item(1).as<clsDocKVO>();
    EXPECT_EQ(back->lngNumRegsRIM(), 5);
    EXPECT_EQ(back->strCodigoDocumento(), "ABC");
    EXPECT_EQ(back->strVariableInternet("idioma"), "E");
    ASSERT_EQ(back->colPaginas->Count(), 2);
    std::string rim;
    CollectionPtr log;
    ASSERT_TRUE(back->booGenerarFicheroRIM(rim, log));
    std::string joined;
    for (const auto& r : records) joined += r + "\r\n";
    EXPECT_EQ(korva::testing::readFile(rim), joined);
    fs::remove(rim);
    // The one background both pages share was installed under the document's code and
    // version, in their letter case as the path parts are formed.
    EXPECT_EQ(allFiles(gestor.strBiblioteca), std::vector<std::string>{"ABC/V1/HOJA1.SVG"});
    EXPECT_EQ(korva::testing::readFile(gestor.strBiblioteca + "/ABC/V1/HOJA1.SVG"), fondo);
    EXPECT_TRUE(fs::exists(stateDir.str() + "/korva/KVO-LOAD.LOG"));
    EXPECT_TRUE(fs::exists(stateDir.str() + "/korva/KVO-SAVE.LOG"));
}

// The first save fails because the background cannot be found; once it is written, the second
// fails because the compression service is gone.
TEST_F(Manager, FailedSavesLeaveNothingBehind) {
    const auto before = documents_testing::tempFiles();
    const std::string path = work.str() + "/salida.kvo";
    auto doc = document({"DOC: CODIGO_APLICACION='ABC' VERSION_APLICACION='V1'",
                         "PAG: COD_PAGINA='X' PREIMPRESO_WMF='FALTA.SVG'"});
    EXPECT_FALSE(doc->booGuardar(path, gestor));
    ASSERT_FALSE(box->shown().empty());
    EXPECT_EQ(box->shown().back().text, "No se pudo recuperar el preimpreso de la página 'X'.");
    work.write("LIB/ABC/V1/FALTA.SVG", kSvg);
    gestor.objInterfaz.reset();
    EXPECT_FALSE(doc->booGuardar(path, gestor));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(documents_testing::tempFiles(), before);
    // Without a service no file loads either.
    CollectionPtr docs;
    EXPECT_FALSE(gestor.booCargar(path, docs));
    // booCargar makes the collection before its first stage, so it is empty rather than null here.
    ASSERT_TRUE(docs);
    EXPECT_EQ(docs->Count(), 0);
    EXPECT_EQ(documents_testing::tempFiles(), before);
}

// A document whose page names would reach outside the library is refused, and nothing is
// written anywhere but the document file itself.
TEST_F(Manager, CraftedPathPartsAreRefused) {
    struct Case {
        const char* code;
        const char* version;
        const char* file;
    };
    // The bad part sits in a different place in each row: in all three names, in the code, in a
    // file name that ends with a separator, and in the version.
    const Case cases[] = {{"..", "..", "..\\..\\evil.svg"},
                          {"..\\..", "V1", "evil.svg"},
                          {"ABC", "V1", "..\\"},
                          {"ABC", "..", "evil.svg"}};
    const std::string picture = work.write("evil.svg", kSvg);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.version + " " + c.file);
        const std::string rim = work.write(
            "in/evil.rim", std::string("DOC: CODIGO_APLICACION='") + c.code +
                               "' VERSION_APLICACION='" + c.version +
                               "'\r\nPAG: COD_PAGINA='EVIL' PREIMPRESO_WMF='" + c.file + "'\r\n");
        // The picture is registered under the page's own code. Without it booCargarDeColeccionKVO
        // would pass over the page before reaching its path check.
        auto fondos = Collection::make();
        auto item = Collection::make();
        item->Add("EVIL", "CODIGO");
        item->Add(picture, "FICHERO");
        fondos->Add(item);
        std::string container;
        CollectionPtr log;
        {
            clsFicIMP f;
            ASSERT_TRUE(f.booCargarFormato(*db, log, "FORMATO_KVO"));
            ASSERT_TRUE(f.booGenerarFichero(rim, 2, *fondos, nullptr, container, log));
        }
        const std::string encoded = work.write(
            "in/evil.b64", documents_testing::ownBase64(korva::testing::readFile(container)));
        fs::remove(container);
        const std::string docFile = work.str() + "/in/evil.kvo";
        fs::remove(docFile);
        ASSERT_TRUE(platform::zip::add(docFile, encoded, "DOCUMENTO"));
        // Taken after the inputs are written, so any difference comes from booCargar.
        const auto before = allFiles(work.str());
        CollectionPtr docs;
        EXPECT_FALSE(gestor.booCargar(docFile, docs));
        EXPECT_EQ(allFiles(work.str()), before);
        EXPECT_TRUE(allFiles(biblioteca).empty());
        EXPECT_FALSE(fs::exists(fs::path(work.str()).parent_path() / "evil.svg"));
    }
}

TEST_F(Manager, XmlPrintRecordFilesAreRead) {
    // Only part of this is read: ORDEN 0 stands before any section and ORDEN 3 under R0, so both
    // are skipped. ORDEN 4 joins the document that REG opened, because the second IMPRESOS line
    // resumes it. One document with one page and one field remains.
    const std::string xml =
        "<SUBREG ORDEN='0'>DOC: CODIGO_APLICACION='Q'</SUBREG>\r\n"
        "<IMPRESOS>\r\n<REG NAME='1'>\r\n"
        "<SUBREG ORDEN='1'>DOC: CODIGO_APLICACION='ABC' VERSION_APLICACION='V1'</SUBREG>\r\n"
        "<SUBREG ORDEN='2'>PAG: COD_PAGINA='H' PREIMPRESO_WMF='H.SVG'</SUBREG>\r\n"
        "<R0>\r\n<SUBREG ORDEN='3'>PAG: COD_PAGINA='OCULTA'</SUBREG>\r\n<IMPRESOS>\r\n"
        "<SUBREG ORDEN='4'>CAM: PX='1' PY='2' VALOR='a<b&c' TIPO='TXT'</SUBREG>\r\n"
        "</REG>\r\n</IMPRESOS>\r\n";
    work.write("LIB/ABC/V1/H.SVG", kSvg);
    const std::string encoded = work.write("x.b64", documents_testing::ownBase64(xml));
    const std::string docFile = work.str() + "/doc.kvz";
    ASSERT_TRUE(platform::zip::add(docFile, encoded, "DOCUMENTO"));
    CollectionPtr docs;
    ASSERT_TRUE(gestor.booCargar(docFile, docs));
    ASSERT_EQ(docs->Count(), 1);
    auto d = docs->Item(1).as<clsDocKVO>();
    EXPECT_EQ(d->strCodigoDocumento(), "ABC");
    ASSERT_EQ(d->colPaginas->Count(), 1);
    auto campos = d->colPaginas->Item(1).toCollection()->Item("CAMPOS").toCollection();
    ASSERT_EQ(campos->Count(), 1);
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto(*campos->Item(1).toCollection(), "VALOR"), "a<b&c");

    struct Split {
        const char* line;
        const char* name;
        const char* value;
    };
    for (const Split& s :
         {Split{"<SUBREG ORDEN='1'>X: A='1'</SUBREG>", "SUBREG ORDEN='1'", "X: A='1'"},
          {"<SUBREG>x</SUBREG>", "SUBREG", ""},
          {"sin cierre", "", ""}}) {
        SCOPED_TRACE(s.line);
        // Starting from a question mark shows that the outputs are cleared even when the line has
        // no tag.
        std::string n = "?", v = "?";
        gestor.DescomponerCampoHTML(s.line, n, v);
        EXPECT_EQ(n, s.name);
        EXPECT_EQ(v, s.value);
    }
}

TEST_F(Manager, LibraryArchivesUnpackDecodedIntoTheirVersionFolder) {
    // The archive name and server folder are trimmed and put in capitals, while the local folders
    // are only trimmed.
    EXPECT_EQ(B_DOCKVO::strNombreComprimidoBiblioteca(" abc ", "ed2"), "ABC_ED2.KVL");
    EXPECT_EQ(B_DOCKVO::strSubcarpetaFTPBiblioteca(" abc "), "ABC");
    EXPECT_EQ(B_DOCKVO::strCarpetaVersionBiblioteca("/LIB", " abc ", "ed2"), "/LIB/abc/ed2");
    EXPECT_EQ(B_DOCKVO::strRutaComprimidoBiblioteca("/LIB", "abc", "ed2"), "/LIB/abc/ABC_ED2.KVL");
    CollectionPtr log;
    // Nothing transferred: nothing to unpack, even without an archive.
    EXPECT_TRUE(
        B_DOCKVO::booGestionarComprimidoBiblioteca(false, biblioteca, "abc", "ed2", log, gestor));
    // A reported transfer without an archive on disk is an error, and it must leave no file in the
    // library.
    EXPECT_FALSE(
        B_DOCKVO::booGestionarComprimidoBiblioteca(true, biblioteca, "abc", "ed2", log, gestor));
    EXPECT_TRUE(allFiles(biblioteca).empty());

    // Each file is encoded on its own before packing, since booDescomprimirCarpeta decodes them
    // one by one.
    const std::string a = work.write("pack/A.TXT", documents_testing::ownBase64("primero"));
    const std::string b = work.write("pack/B.SVG", documents_testing::ownBase64(kSvg));
    fs::create_directories(biblioteca + "/abc");
    ASSERT_TRUE(platform::zip::create(biblioteca + "/abc/ABC_ED2.KVL", {a, b}));
    // An older file in the version folder must give way to the unpacked one.
    work.write("LIB/abc/ed2/A.TXT", "viejo");
    EXPECT_TRUE(
        B_DOCKVO::booGestionarComprimidoBiblioteca(true, biblioteca, "abc", "ed2", log, gestor));
    EXPECT_EQ(korva::testing::readFile(biblioteca + "/abc/ed2/A.TXT"), "primero");
    EXPECT_EQ(korva::testing::readFile(biblioteca + "/abc/ed2/B.SVG"), kSvg);
    // A code that would leave the library is not unpacked.
    EXPECT_FALSE(
        B_DOCKVO::booGestionarComprimidoBiblioteca(true, biblioteca, "..", "ed2", log, gestor));
}

}  // namespace
}  // namespace korva
