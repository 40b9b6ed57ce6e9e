/*
 * Drives the folder chooser over a small folder tree that serves as HOME, and checks its texts,
 * navigation, selection, folder creation and path shortening. The fixture's helpers click list
 * entries by their text and compare the path label while allowing for "../" replacements, since
 * the temporary folders may be too deep to show whole. Message and input boxes go to a scripted
 * sink that supplies answers and records what appeared. The last test calls the shortening
 * function alone, with a character count in place of a label width.
 */
#include "shell/F_SELECDIRECT.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;

// A home folder of its own with a few folders in it.
class SelecDirectTest : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        boxes = &korva::testing::sink();
        const char* h = std::getenv("HOME");
        // Copied now because the setenv below may invalidate the pointer; TearDown puts this value
        // back.
        m_home = h ? h : "";
        home = dir.str() + "/Casa";
        for (const char* sub : {"Casa/Datos/Korva", "Casa/Otros", "Casa/.oculta"})
            fs::create_directories(dir.str() + "/" + sub);
        // Must come before a form is constructed, since the constructor reads HOME to fill the
        // starting points.
        setenv("HOME", home.c_str(), 1);
    }
    void TearDown() override { setenv("HOME", m_home.c_str(), 1); }

    static ui::ListBox& carpetas(F_SELECDIRECT& f) {
        return static_cast<ui::ListBox&>(f.control("Dir"));
    }
    static std::vector<std::string> entradas(ui::ListControl& l) {
        std::vector<std::string> v;
        for (int32_t i = 0; i < l.ListCount(); ++i) v.push_back(l.List(i));
        return v;
    }
    // Clicks the entry of that text in the folder list.
    static void entrar(F_SELECDIRECT& f, const std::string& entrada) {
        auto& l = carpetas(f);
        // Setting the index fires the list's click handler, which refills this very list, so the
        // loop returns at once and does not go on over changed entries.
        for (int32_t i = 0; i < l.ListCount(); ++i)
            if (l.List(i) == entrada) return l.setListIndex(i);
        // Reached when no entry matched; the test is marked as failed but goes on.
        ADD_FAILURE() << "no entry " << entrada;
    }
    static std::string ruta(F_SELECDIRECT& f) { return f.control("Lbl", 1).Caption(); }
    // The path label shows the path, or its end after the "../" that took its first folders'
    // place (the test folders lie deep).
    static bool muestra(F_SELECDIRECT& f, const std::string& p_strRuta) {
        // For "/../../Casa/Datos" the last "../" is at position 4, the rest is "Casa/Datos", and
        // the path must end in "/Casa/Datos". The added "/" prevents a match in the middle of a
        // folder name.
        const std::string t = ruta(f);
        const auto pos = t.rfind("../");
        return pos == std::string::npos ? t == p_strRuta
                                        : p_strRuta.ends_with("/" + t.substr(pos + 3));
    }

    korva::testing::TempDir dir;
    std::string home;
    ui::ScriptedSink* boxes = nullptr;

private:
    std::string m_home;
};

TEST_F(SelecDirectTest, TextsFollowTheLanguage) {
    struct Caso {
        const char* idioma;
        const char *titulo, *destino, *unidades, *seleccionar, *cancelar, *crear;
    };
    // Both letter cases of each code are listed because the language is compared in upper case.
    const Caso casos[] = {
        {"C", "Seleccionar directorio", "Unidad o carpeta destino:", "Unidades", "Seleccionar",
         "Cancelar", "Crear Carpeta"},
        {"c", "Seleccionar directorio", "Unidad o carpeta destino:", "Unidades", "Seleccionar",
         "Cancelar", "Crear Carpeta"},
        {"E", "Aukeratu Direktorioa", "Destinoko unitatea edo karpeta:", "Unitateak", "Aukeratu",
         "Utzi", "Sortu Karpeta"},
        {"e", "Aukeratu Direktorioa", "Destinoko unitatea edo karpeta:", "Unitateak", "Aukeratu",
         "Utzi", "Sortu Karpeta"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        F_SELECDIRECT f;
        // Set before Load, which is when the texts are chosen.
        f.strIdioma = c.idioma;
        f.Load();
        EXPECT_EQ(f.Caption(), c.titulo);
        EXPECT_EQ(f.control("Lbl", 0).Caption(), c.destino);
        EXPECT_EQ(f.control("Lbl", 2).Caption(), c.unidades);
        EXPECT_EQ(f.control("Cmd", 0).Caption(), c.seleccionar);
        EXPECT_EQ(f.control("Cmd", 1).Caption(), c.cancelar);
        EXPECT_EQ(f.control("Cmd", 2).Caption(), c.crear);
        f.Unload();
    }
}

TEST_F(SelecDirectTest, OpensOnTheHomeFolderAndWalksTheFolders) {
    F_SELECDIRECT f;
    f.Load();
    auto& unidades = static_cast<ui::ComboBox&>(f.control("DriveListBox"));
    // The root comes first and the home folder second, yet the home folder is selected, as no
    // starting folder was given.
    EXPECT_EQ(entradas(unidades), (std::vector<std::string>{"/", home}));
    EXPECT_EQ(unidades.Text(), home);
    EXPECT_EQ(f.strCarpetaActual(), home);
    EXPECT_TRUE(muestra(f, home)) << ruta(f);
    // Hidden folders are not offered.
    EXPECT_EQ(entradas(carpetas(f)), (std::vector<std::string>{"..", "Datos", "Otros"}));
    entrar(f, "Datos");
    EXPECT_TRUE(muestra(f, home + "/Datos")) << ruta(f);
    EXPECT_EQ(entradas(carpetas(f)), (std::vector<std::string>{"..", "Korva"}));
    entrar(f, "..");
    EXPECT_EQ(f.strCarpetaActual(), home);
    // Changing the text fires the box's handler, which moves the folder list to the root.
    unidades.setText("/");
    EXPECT_EQ(f.strCarpetaActual(), "/");
    EXPECT_EQ(ruta(f), "/");
    // The root has no parent, so its list does not begin with "..".
    EXPECT_NE(entradas(carpetas(f)).front(), "..");
    EXPECT_TRUE(boxes->shown().empty());
    // Cancelling leaves the result fields at their initial values even after navigation.
    f.Cmd_Click(1);
    EXPECT_FALSE(f.booAceptado);
    EXPECT_EQ(f.strPath, "");
}

TEST_F(SelecDirectTest, SelectGivesTheFolderItShows) {
    struct Caso {
        std::string defecto, elegida;
    };
    // The second case loses its final slash on the way in. In the third, the failed move leaves
    // the form on its initial "/", which "Seleccionar" then returns.
    const Caso casos[] = {
        {home + "/Datos/Korva", home + "/Datos/Korva"},
        {home + "/Datos/", home + "/Datos"},
        // A folder that does not exist leaves the list where it was.
        {home + "/No/Existe", "/"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.defecto);
        F_SELECDIRECT f;
        f.strArchivoDefecto = c.defecto;
        f.Load();
        f.Cmd_Click(0);
        EXPECT_TRUE(f.booAceptado);
        EXPECT_EQ(f.strPath, c.elegida);
        EXPECT_FALSE(f.isLoaded());
    }
}

TEST_F(SelecDirectTest, CreatesAFolderWithTheNameAsTyped) {
    fs::create_directories(home + "/minusculas");
    F_SELECDIRECT f;
    f.strArchivoDefecto = home + "/minusculas";
    f.Load();
    // Blanks and a cancel change nothing.
    boxes->answerText(std::string("   "));
    // An empty optional plays the part of a cancelled input box. Both answers are queued first and
    // used up by the two presses that follow.
    boxes->answerText(std::nullopt);
    f.Cmd_Click(2);
    f.Cmd_Click(2);
    EXPECT_EQ(f.strCarpetaActual(), home + "/minusculas");
    // Two input boxes and nothing else: neither answer led to an error message.
    ASSERT_EQ(boxes->shown().size(), 2u);
    EXPECT_EQ(boxes->shown()[0].kind, "inputbox");
    EXPECT_EQ(boxes->shown()[0].text, "Escriba el nombre de la nueva carpeta");
    EXPECT_EQ(boxes->shown()[0].title, "Crear Carpeta");

    boxes->answerText(std::string("nueva Carpeta"));
    f.Cmd_Click(2);
    EXPECT_TRUE(fs::is_directory(home + "/minusculas/nueva Carpeta"));
    // The chooser moves into the folder it has just created, and the capital letter in the name is
    // kept.
    EXPECT_EQ(f.strCarpetaActual(), home + "/minusculas/nueva Carpeta");
    EXPECT_TRUE(muestra(f, home + "/minusculas/nueva Carpeta")) << ruta(f);

    // A name that cannot be made: the move into it fails and the lists stay.
    boxes = &korva::testing::sink();
    // The slash makes this a folder inside "no", which does not exist, so the creation cannot
    // succeed.
    boxes->answerText(std::string("no/hay"));
    f.Cmd_Click(2);
    EXPECT_EQ(f.strCarpetaActual(), home + "/minusculas/nueva Carpeta");
    // The first box is the name prompt and the second is the error, titled by the button handler.
    ASSERT_EQ(boxes->shown().size(), 2u);
    EXPECT_EQ(boxes->shown()[1].title, "Click Boton");
    f.Unload();
}

TEST_F(SelecDirectTest, ALongPathLosesItsFirstFoldersToFitTheFrame) {
    // Two names of 60 characters make the path too wide for the frame, while the short last name
    // is the part that must survive.
    const std::string a(60, 'a'), b(60, 'b'), c(12, 'c');
    const std::string largo = home + "/" + a + "/" + b + "/" + c;
    fs::create_directories(largo);
    F_SELECDIRECT f;
    f.strArchivoDefecto = largo;
    f.Load();
    const std::string mostrada = ruta(f);
    EXPECT_TRUE(mostrada.starts_with("/../")) << mostrada;
    EXPECT_TRUE(mostrada.ends_with("/" + c)) << mostrada;
    // It fits, unless every folder but the last has given way already (each leaves its
    // "../", so a home folder deep enough still leaves the label too wide).
    if (f.control("Lbl", 1).Width() > f.control("Fra").Width()) {
        // Builds the fully shortened text by turning each "/" after the first into "../": "/x/y/c"
        // has two of them and gives "/../../c".
        std::string todas = "/";
        for (size_t i = 1; i < largo.size(); ++i)
            if (largo[i] == '/') todas += "../";
        EXPECT_EQ(mostrada, todas + c);
    }
    f.Cmd_Click(0);
    // Shortening affects the label alone; the selected path is complete.
    EXPECT_EQ(f.strPath, largo);
}

TEST(F_SELECDIRECT, TheFittedPathKeepsItsHeadAndItsLastFolder) {
    struct Caso {
        const char *ruta, *mostrada;
        size_t ancho;  // the longest text that fits
    };
    // At 15, "/../../datos/korva" (18) is still too long and "/../../../korva" fits exactly. At 3
    // nothing fits, so the same text is returned once the folders run out. The last two rows have
    // no folder to give up and come back unchanged.
    const Caso casos[] = {
        {"/home/ana/datos", "/home/ana/datos", 20},
        {"/home/ana/datos/korva", "/../ana/datos/korva", 20},
        {"/home/ana/datos/korva", "/../../../korva", 15},
        {"/home/ana/datos/korva", "/../../../korva", 3},
        {"/unacarpetademasiadolarga", "/unacarpetademasiadolarga", 10},
        {"sinbarras", "sinbarras", 3},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ruta);
        EXPECT_EQ(F_SELECDIRECT::strRutaAjustada(
                      c.ruta, [&](const std::string& t) { return t.size() <= c.ancho; }),
                  c.mostrada);
    }
}

}  // namespace
}  // namespace korva
