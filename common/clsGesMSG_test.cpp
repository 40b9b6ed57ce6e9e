#include "common/clsGesMSG.h"

#include <gtest/gtest.h>

#include "platform/db/database.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace db = platform::db;
namespace ui = platform::ui;

class clsGesMSGTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ensureQtApp();
        path = dir.str() + "/mensajes.mdb";
        db::CreateDatabase(path)->Execute(R"(
            CREATE TABLE MI_MENSAJES (CODIGO TEXT(20), DES_CAS TEXT(100), DES_EUS TEXT(100));
            INSERT INTO MI_MENSAJES VALUES ('CERRAR', 'Cerrar', 'Itxi'),
                                           ('IMPRIMIR', 'Imprimir', 'Inprimatu'),
                                           ('TITULO', 'Páginas del documento', 'Dokumentuaren orriak'),
                                           ('VACIO', 'Texto', '');
            CREATE TABLE REPETIDOS (CODIGO TEXT(20), DES_CAS TEXT(100), DES_EUS TEXT(100));
            INSERT INTO REPETIDOS VALUES ('A', 'a1', 'a1e'), ('B', 'b', 'be'), ('a', 'a2', 'a2e'),
                                         ('C', 'c', 'ce');
            CREATE TABLE VACIA (CODIGO TEXT(20), DES_CAS TEXT(100), DES_EUS TEXT(100));
        )");
        database = db::OpenDatabase(path, false, true);
        box = &testing::sink();
        msg.strTabla = "MI_MENSAJES";
    }
    std::vector<std::string> boxes() const {
        std::vector<std::string> out;
        for (const auto& b : box->shown()) out.push_back(b.title + "|" + b.text);
        return out;
    }
    testing::TempDir dir;
    std::string path;
    db::DatabasePtr database;
    ui::ScriptedSink* box = nullptr;
    clsGesMSG msg;
};

TEST_F(clsGesMSGTest, TextsInBothLanguagesWithoutReloading) {
    ASSERT_TRUE(msg.booCargar(*database));
    EXPECT_EQ(msg.colMensajes->Count(), 4);
    EXPECT_EQ(msg.strMensaje("cerrar"), "Cerrar");
    msg.strIdioma = "E";
    EXPECT_EQ(msg.strMensaje("CERRAR"), "Itxi");
    EXPECT_EQ(msg.strMensaje("VACIO"), "");
    EXPECT_TRUE(box->shown().empty());
    msg.strIdioma = "X";
    EXPECT_EQ(msg.strMensaje("CERRAR"), "");
    msg.strIdioma = "C";
    EXPECT_EQ(msg.strMensaje("NINGUNO"), "");
    EXPECT_EQ(boxes(), (std::vector<std::string>{
                           "|No se pudo encontrar el mensaje 'CERRAR' en el idioma 'X'.",
                           "|No se pudo encontrar el mensaje 'NINGUNO' en el idioma 'C'."}));
    EXPECT_EQ(box->shown()[0].style, ui::vbInformation);
}

TEST_F(clsGesMSGTest, LoadingReplacesAndStopsAtARepeatedCode) {
    ASSERT_TRUE(msg.booCargar(*database));
    msg.strTabla = "REPETIDOS";
    EXPECT_FALSE(msg.booCargar(*database));
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].style, ui::vbInformation);
    EXPECT_EQ(msg.colMensajes->Count(), 2);  // the earlier load is gone; C was not read
    EXPECT_EQ(msg.strMensaje("A"), "a1");
    box->clear();
    msg.strTabla = "VACIA";
    EXPECT_TRUE(msg.booCargar(*database));
    EXPECT_EQ(msg.colMensajes->Count(), 0);
    msg.strTabla = "NO_EXISTE";
    EXPECT_FALSE(msg.booCargar(*database));
    EXPECT_EQ(msg.colMensajes->Count(), 0);
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].title, "Consulta Base Datos");
}

// A window like the print engine's page list: captions from "MSG:" tags and tooltips from
// "TTT:" codes.
class Paginas : public ui::Form {
public:
    Paginas() : Form("frmPaginas") {
        setCaption("sin título");
        cerrar.setTag("msg:cerrar ");
        cerrar.setToolTipText("TTT:imprimir");
        imprimir.setTag("IMPRIMIR");
        imprimir.setCaption("Imprimir_");
        prefijo.setTag("MSG:");
        prefijo.setCaption("igual");
        vacio.setTag("MSG:VACIO");
        texto.setTag("MSG:CERRAR");
        texto.setText("contenido");
        ayuda.setToolTipText("Sin prefijo");
    }
    ui::CommandButton& cerrar = add<ui::CommandButton>("cmdCerrar");
    ui::CommandButton& imprimir = add<ui::CommandButton>("cmdImprimir");
    ui::Label& prefijo = add<ui::Label>("lblPrefijo");
    ui::Label& vacio = add<ui::Label>("lblVacio");
    ui::TextBox& texto = add<ui::TextBox>("txtTexto");
    ui::Label& ayuda = add<ui::Label>("lblAyuda");
};

TEST_F(clsGesMSGTest, CaptionsFromTagsAndTooltipsInBothLanguages) {
    ASSERT_TRUE(msg.booCargar(*database));
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        const bool eus = std::string(idioma) == "E";
        msg.strIdioma = idioma;
        Paginas f;
        msg.CargarMensajes(f, "TITULO", true);
        EXPECT_EQ(f.Caption(), eus ? "Dokumentuaren orriak" : "Páginas del documento");
        EXPECT_EQ(f.cerrar.Caption(), eus ? "Itxi" : "Cerrar");
        EXPECT_EQ(f.cerrar.ToolTipText(), eus ? "Inprimatu" : "Imprimir");
        EXPECT_EQ(f.imprimir.Caption(), "Imprimir_");  // no prefix: left alone
        EXPECT_EQ(f.prefijo.Caption(), "igual");       // the bare prefix: left alone
        EXPECT_EQ(f.vacio.Caption(), eus ? "VACIO" : "Texto");
        EXPECT_EQ(f.texto.Text(), "contenido");  // no caption: keeps its text
        EXPECT_EQ(f.ayuda.ToolTipText(), "Sin prefijo");
    }
    EXPECT_TRUE(box->shown().empty());
}

TEST_F(clsGesMSGTest, WithoutThePrefixFlagTheWholeTagIsTheCode) {
    ASSERT_TRUE(msg.booCargar(*database));
    Paginas f;
    msg.CargarMensajes(f, "", false);
    EXPECT_EQ(f.Caption(), "sin título");  // an empty caption code leaves it
    EXPECT_EQ(f.imprimir.Caption(), "Imprimir");
    EXPECT_EQ(f.cerrar.Caption(), "MSG:CERRAR");  // no message of that code: the code itself
    EXPECT_EQ(f.cerrar.ToolTipText(), "Imprimir");
    auto b = boxes();
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b[0], "|No se pudo encontrar el mensaje 'MSG:CERRAR' en el idioma 'C'.");
    box->clear();
    msg.CargarMensajes(f, "NINGUNO", true);
    EXPECT_EQ(f.Caption(), "");
    EXPECT_EQ(boxes().front(), "|No se pudo encontrar el mensaje 'NINGUNO' en el idioma 'C'.");
}

// The filing and import managers' build: the whole tag is the code, a code without a text
// leaves the caption empty, and tooltips are not touched.
TEST_F(clsGesMSGTest, TheTwoArgumentBuildLeavesMissingCodesEmptyAndTooltipsAlone) {
    ASSERT_TRUE(msg.booCargar(*database));
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        box->clear();
        msg.strIdioma = idioma;
        Paginas f;
        msg.CargarMensajes(f, "TITULO");
        EXPECT_EQ(f.Caption(),
                  std::string(idioma) == "E" ? "Dokumentuaren orriak" : "Páginas del documento");
        EXPECT_EQ(f.imprimir.Caption(), std::string(idioma) == "E" ? "Inprimatu" : "Imprimir");
        EXPECT_EQ(f.cerrar.Caption(), "");  // "MSG:CERRAR" is no code of the table
        EXPECT_EQ(f.cerrar.ToolTipText(), "TTT:imprimir");
        EXPECT_EQ(f.ayuda.ToolTipText(), "Sin prefijo");
        EXPECT_EQ(f.texto.Text(), "contenido");
        auto b = boxes();
        ASSERT_FALSE(b.empty());
        EXPECT_EQ(b[0],
                  std::string("|No se pudo encontrar el mensaje 'MSG:CERRAR' en el idioma '") +
                      idioma + "'.");
    }
}

}  // namespace
}  // namespace korva
