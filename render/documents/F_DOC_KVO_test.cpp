#include "render/documents/F_DOC_KVO.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <filesystem>

#include "common/KVX_FINI.h"
#include "platform/ui/controls.h"
#include "render/documents/clsDocKVO.h"
#include "render/documents/documents_testing.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
using documents_testing::Documents;

const char* const kSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"300\" viewBox=\"0 0 3000 "
    "4500\"><rect x=\"10\" y=\"10\" width=\"100\" height=\"100\"/></svg>";

class Viewer : public Documents {
protected:
    void SetUp() override {
        box = &korva::testing::sink();
        work.write("LIB/ABC/V1/H.SVG", kSvg);
        gestor.strArchivoINI = work.str() + "/VISOR.INI";
        file = save(3, work.str() + "/docs/tres.kvo");
        box->clear();
        visor.objGesDoc = &gestor;
        visor.Load();
    }
    void TearDown() override {
        if (visor.isLoaded()) visor.Unload();
    }
    std::string save(int pages, const std::string& path) {
        fs::create_directories(fs::path(path).parent_path());
        clsDocKVO d;
        d.booAgregarRegistroImpresion("DOC: CODIGO_APLICACION='ABC' VERSION_APLICACION='V1'");
        for (int i = 1; i <= pages; ++i) {
            d.booAgregarRegistroImpresion("PAG: COD_PAGINA='H' PREIMPRESO_WMF='H.SVG' NUM_HOJA='" +
                                          std::to_string(i) + "' DESCRIPCION='Hoja " +
                                          std::to_string(i) + "'");
            d.booAgregarRegistroImpresion("CAM: PX='100' PY='100' VALOR='v" + std::to_string(i) +
                                          "' TIPO='TXT'");
        }
        EXPECT_TRUE(d.booGuardar(path, gestor));
        return path;
    }
    std::vector<bool> navigation() {
        std::vector<bool> out;
        for (int i : {0, 1, 2, 3, 4}) out.push_back(visor.cmdPaginacion(i).Enabled());
        return out;
    }
    platform::ui::ScriptedSink* box = nullptr;
    std::string file;
    F_DOC_KVO visor;
};

TEST_F(Viewer, PagesThroughADocument) {
    ASSERT_TRUE(visor.booAbrirDocumento(file, true));
    EXPECT_EQ(visor.Caption(), file);
    EXPECT_EQ(visor.txtPagina().Text(), "1 / 3");
    EXPECT_EQ(visor.lblDescripcionHoja().Caption(), "Hoja 1");
    EXPECT_EQ(navigation(), (std::vector<bool>{false, false, true, true, true}));
    EXPECT_EQ(visor.picPagina().Top(), 300);
    struct Step {
        int button;
        int page;
        std::vector<bool> enabled;
    };
    for (const Step& s :
         {Step{2, 2, {true, true, true, true, true}}, Step{3, 3, {true, true, false, false, true}},
          Step{2, 3, {true, true, false, false, true}},
          Step{0, 1, {false, false, true, true, true}},
          Step{1, 1, {false, false, true, true, true}}}) {
        SCOPED_TRACE(s.button);
        visor.cmdPaginacion_Click(s.button);
        EXPECT_EQ(visor.lngPaginaActual(), s.page);
        EXPECT_EQ(navigation(), s.enabled);
    }
    struct Typed {
        const char* text;
        int page;
    };
    for (const Typed& t : {Typed{"2abc", 2}, {"7", 2}, {"0", 2}, {"", 2}, {"3", 3}}) {
        SCOPED_TRACE(t.text);
        visor.txtPagina().setText(t.text);
        visor.txtPagina_Enter();
        EXPECT_EQ(visor.lngPaginaActual(), t.page);
    }
    visor.txtPagina().setText("x");
    visor.txtPagina_LostFocus();
    EXPECT_EQ(visor.txtPagina().Text(), "3 / 3");
    // The pad moves the image in steps and centres it at the top.
    const double left = visor.picPagina().Left();
    visor.imgMover_Click(0);
    EXPECT_EQ(visor.picPagina().Left(), left + 1500);
    visor.imgMover_Click(3);
    EXPECT_EQ(visor.picPagina().Top(), 300 - 1500);
    visor.imgMover_Click(4);
    EXPECT_EQ(visor.picPagina().Top(), 10);
    EXPECT_TRUE(box->shown().empty());
}

TEST_F(Viewer, OpeningFailuresKeepWhatWasShown) {
    ASSERT_TRUE(visor.booAbrirDocumento(file, true));
    const std::string missing = work.str() + "/docs/nada.kvo";
    EXPECT_FALSE(visor.booAbrirDocumento(missing, true));
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].text, "ERROR_CARGA\r\n" + missing);
    EXPECT_EQ(visor.objDocKVO()->strArchivo, file);
    EXPECT_EQ(visor.strCarpetaAbrir(), work.str() + "/docs");
    // A folder that no longer exists is not proposed, nor remembered.
    visor.strCarpetaAbrir(work.str() + "/no-existe");
    EXPECT_EQ(visor.strCarpetaAbrir(), work.str() + "/docs");
    fs::remove_all(work.str() + "/docs");
    EXPECT_EQ(visor.strCarpetaAbrir(), "/");
    // The dialog cancelled: nothing changes.
    box->answerPath(std::nullopt);
    EXPECT_FALSE(visor.booAbrirDocumento("", true));
}

TEST_F(Viewer, AsksWhichDocumentOfSeveral) {
    std::string xml = "<IMPRESOS>\r\n";
    for (int d = 1; d <= 3; ++d)
        xml += "<REG NAME='" + std::to_string(d) +
               "'>\r\n<SUBREG>DOC: CODIGO_APLICACION='ABC' VERSION_APLICACION='V1'</SUBREG>\r\n"
               "<SUBREG>PAG: COD_PAGINA='H' PREIMPRESO_WMF='H.SVG' NUM_HOJA='1' DESCRIPCION='Doc " +
               std::to_string(d) + "'</SUBREG>\r\n</REG>\r\n";
    xml += "</IMPRESOS>\r\n";
    const std::string encoded = work.write("x.b64", documents_testing::ownBase64(xml));
    const std::string kvz = work.str() + "/varios.kvz";
    ASSERT_TRUE(platform::zip::add(kvz, encoded, "DOCUMENTO"));
    for (const char* answer : {"4", "x"}) {
        box->answerText(answer);
        EXPECT_FALSE(visor.booAbrirDocumento(kvz, true));
    }
    box->answerText(std::nullopt);
    EXPECT_FALSE(visor.booAbrirDocumento(kvz, true));
    EXPECT_FALSE(visor.objDocKVO());
    box->answerText("2");
    ASSERT_TRUE(visor.booAbrirDocumento(kvz, true));
    EXPECT_EQ(visor.lblDescripcionHoja().Caption(), "Doc 2");
    for (const auto& shown : box->shown()) EXPECT_EQ(shown.title, "Abrir Documento") << shown.text;
}

TEST_F(Viewer, SavesTheDocumentShownAndOpensTheSavedFile) {
    ASSERT_TRUE(visor.booAbrirDocumento(file, true));
    const std::string existing = work.write("out/ya.kvo", "antes");
    box->answerPath(existing);
    box->answer(platform::ui::vbNo);
    visor.Toolbar1_ButtonClick("GUARDAR");
    EXPECT_EQ(korva::testing::readFile(existing), "antes");
    EXPECT_EQ(KVX_FINI::strLeerClaveINI(gestor.strArchivoINI, "Opciones", "CarpetaGuardar", ""),
              "");

    const std::string target = work.str() + "/out/copia.kvo";
    box->answerPath(target);
    visor.Toolbar1_ButtonClick("GUARDAR");
    ASSERT_TRUE(fs::exists(target));
    EXPECT_EQ(visor.Caption(), target);
    EXPECT_EQ(visor.strCarpetaGuardar(), work.str() + "/out");
    EXPECT_EQ(visor.strCarpetaAbrir(), work.str() + "/out");
    EXPECT_EQ(visor.txtPagina().Text(), "1 / 3");
}

TEST_F(Viewer, PreviewReturnsOnceTheViewerIsClosed) {
    visor.Unload();
    bool seen = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isWindow() && w->isVisible()) {
                seen = true;
                w->close();
            }
    });
    closer.start(100);
    // The document cannot be opened: the blank one is shown instead.
    gestor.PrevisualizarDocumento(work.str() + "/nada.kvo", file);
    EXPECT_TRUE(seen);
    ASSERT_FALSE(box->shown().empty());
    EXPECT_EQ(box->shown()[0].text.rfind("ERROR_CARGA", 0), 0u);
}

}  // namespace
}  // namespace korva
