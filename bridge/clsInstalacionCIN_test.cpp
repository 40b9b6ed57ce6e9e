#include "bridge/clsInstalacionCIN.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/KVX_FINI.h"
#include "platform/fs/files.h"
#include "platform/ui/messagebox.h"
#include "platform/zip/zip.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using korva::testing::readFile;

class PaqueteTest : public ::testing::Test {
public:
    PaqueteTest() {
        boxes = &korva::testing::sink();
        desa.write(clsInstalacionCIN::kMarcaDesarrollo, "");
        clsInstalacionCIN::strCarpetaDesarrollo = desa.str();
        paquete = dir.str() + "/X.CIN";
        carpeta = dir.str() + "/X";
    }
    ~PaqueteTest() override { clsInstalacionCIN::strCarpetaDesarrollo = "/opt/korva/DESA"; }
    void arbol() {
        dir.write("X/a.txt", "uno");
        dir.write("X/Sub/b.txt", "dos");
        dir.write("X/Sub/Dos/c.txt", "tres");
    }
    // A package made by hand: its index lines and the aliased files.
    void paqueteAMano(const std::string& indice,
                      const std::vector<std::pair<std::string, std::string>>& ficheros) {
        korva::testing::TempDir t;
        std::vector<std::string> rutas = {t.write("A00000.DAT", indice)};
        for (const auto& [alias, contenido] : ficheros) rutas.push_back(t.write(alias, contenido));
        ASSERT_TRUE(platform::zip::create(paquete, rutas));
    }
    std::vector<std::string> textos() const {
        std::vector<std::string> v;
        for (const auto& s : boxes->shown()) v.push_back(s.text);
        return v;
    }

    korva::testing::TempDir dir, desa;
    ui::ScriptedSink* boxes = nullptr;
    std::string paquete, carpeta;
    clsInstalacionCIN cin;
};

TEST_F(PaqueteTest, APackageBuiltFromAFolderInstallsTheSameTree) {
    arbol();
    boxes->answer(ui::vbYes);
    ASSERT_TRUE(cin.booGenerarPaquete_CIN(paquete));
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, "Se va a generar el paquete de instalación '" + paquete +
                                          "' de la carpeta '" + carpeta +
                                          "'.\r\n¿Desea continuar?");
    auto entradas = platform::zip::entries(paquete);
    ASSERT_TRUE(entradas);
    EXPECT_EQ(*entradas,
              (std::vector<std::string>{"A00000.DAT", "A00001.DAT", "A00002.DAT", "A00003.DAT"}));
    EXPECT_FALSE(fs::exists(desa.str() + "/Temporal") && !fs::is_empty(desa.str() + "/Temporal"));

    // The installation replaces the whole folder: what the package lacks is gone.
    dir.write("X/viejo.txt", "fuera");
    EXPECT_TRUE(cin.booInstalarPaquete_CIN(paquete)) << ::testing::PrintToString(textos());
    EXPECT_EQ(readFile(carpeta + "/a.txt"), "uno");
    EXPECT_EQ(readFile(carpeta + "/Sub/b.txt"), "dos");
    EXPECT_EQ(readFile(carpeta + "/Sub/Dos/c.txt"), "tres");
    EXPECT_FALSE(fs::exists(carpeta + "/viejo.txt"));
    EXPECT_EQ(KVX_FINI::strLeerClaveINI(dir.str() + "/X.ini", "CIN", "HASH", ""),
              clsInstalacionCIN::strSelloPaquete(paquete));
    for (const auto& e : fs::directory_iterator(dir.str()))
        EXPECT_TRUE(e.path().filename() == "X" || e.path().filename() == "X.CIN" ||
                    e.path().filename() == "X.ini")
            << e.path();

    // Installed already: nothing is done, even with the folder gone.
    fs::remove_all(carpeta);
    EXPECT_TRUE(cin.booInstalarPaquete_CIN(paquete));
    EXPECT_FALSE(fs::exists(carpeta));
    // A touched package installs again.
    platform::fs::setFileDateTime(paquete, platform::Date::fromParts(2009, 1, 2, 3, 4, 5));
    EXPECT_TRUE(cin.booInstalarPaquete_CIN(paquete));
    EXPECT_EQ(readFile(carpeta + "/Sub/Dos/c.txt"), "tres");
}

TEST_F(PaqueteTest, AFailedInstallationLeavesThePreviousTree) {
    struct Caso {
        const char* nombre;
        std::string indice;
        std::vector<std::string> avisos;
    };
    const std::string fin = "No se pudo instalar correctamente el paquete '" + paquete + "'.";
    const Caso casos[] = {
        {"sube",
         "A00001.DAT | malo.txt | ..\\..\\fuera\r\n",
         {"Ruta no permitida en el paquete de instalación: 'A00001.DAT | malo.txt | "
          "..\\..\\fuera'.",
          fin}},
        {"absoluta", "A00001.DAT | malo.txt | \\etc\r\n", {}},
        {"nombre con ruta", "A00001.DAT | ../malo.txt | \r\n", {}},
        {"alias que sube", "../A00001.DAT | malo.txt | \r\n", {}},
        {"falta un fichero", "A00001.DAT | bien.txt | \r\nA00009.DAT | falta.txt | \r\n", {}},
    };
    dir.write("X/propio.txt", "se queda");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        boxes->clear();
        paqueteAMano(c.indice, {{"A00001.DAT", "contenido"}});
        EXPECT_FALSE(cin.booInstalarPaquete_CIN(paquete));
        if (!c.avisos.empty()) {
            EXPECT_EQ(textos(), c.avisos);
        }
        EXPECT_EQ(textos().back(), fin);
        EXPECT_EQ(readFile(carpeta + "/propio.txt"), "se queda");
        EXPECT_FALSE(fs::exists(carpeta + "/bien.txt"));
        EXPECT_FALSE(fs::exists(dir.str() + "/fuera"));
        EXPECT_FALSE(fs::exists(dir.str() + "/X.ini"));
        EXPECT_FALSE(fs::exists(dir.str() + "/malo.txt"));
    }
}

TEST_F(PaqueteTest, IndexLinesFoldersAndBlankLines) {
    paqueteAMano("\r\nA00001.DAT | raiz.txt |  | extra\r\n   \r\nA00002.DAT|b.txt|Uno\\Dos\r\n",
                 {{"A00001.DAT", "r"}, {"A00002.DAT", "b"}});
    EXPECT_TRUE(cin.booInstalarPaquete_CIN(paquete)) << ::testing::PrintToString(textos());
    EXPECT_EQ(readFile(carpeta + "/raiz.txt"), "r");
    EXPECT_EQ(readFile(carpeta + "/Uno/Dos/b.txt"), "b");

    EXPECT_EQ(clsInstalacionCIN::colLeerRegistroIndice("  "), nullptr);
    auto r = clsInstalacionCIN::colLeerRegistroIndice(" A1 | n ");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Item("RG_ALIAS").toString(), "A1");
    EXPECT_EQ(r->Item("RG_NOMBRE").toString(), "n");
    EXPECT_EQ(r->Item("RG_SUBRUTA").toString(), "");
}

TEST_F(PaqueteTest, AMissingPackageSaysSoTwice) {
    EXPECT_FALSE(cin.booInstalarPaquete_CIN(paquete));
    EXPECT_EQ(textos(), (std::vector<std::string>{
                            "No se encontró el paquete de instalación: '" + paquete + "'.",
                            "No se pudo instalar correctamente el paquete '" + paquete + "'."}));
}

TEST_F(PaqueteTest, TheBuilderAsksAndWorksOnlyOnADevelopmentMachine) {
    arbol();
    boxes->answer(ui::vbNo);
    EXPECT_FALSE(cin.booGenerarPaquete_CIN(paquete));
    EXPECT_FALSE(fs::exists(paquete));

    dir.write("X.CIN", "anterior");
    boxes->clear();
    boxes->answer(ui::vbYes);
    boxes->answer(ui::vbNo);
    EXPECT_FALSE(cin.booGenerarPaquete_CIN(paquete));
    EXPECT_EQ(readFile(paquete), "anterior");
    EXPECT_EQ(textos().back(), "Ya existe el archivo '" + paquete + "', ¿Desea sobre-escribirlo?");

    // Elsewhere the builder does nothing and shows nothing, so neither does the manager.
    fs::remove(paquete);
    clsInstalacionCIN::strCarpetaDesarrollo = dir.str() + "/no_desa";
    boxes->clear();
    EXPECT_FALSE(cin.booGenerarPaquete_CIN(paquete));
    cin.GestionarArchivoCIN(paquete);
    EXPECT_TRUE(boxes->shown().empty());
    EXPECT_FALSE(fs::exists(paquete));
}

TEST(clsInstalacionCIN, NamesAndStamps) {
    EXPECT_EQ(clsInstalacionCIN::strArchivoINIPaquete("/d/X.CIN"), "/d/X.ini");
    EXPECT_EQ(clsInstalacionCIN::strArchivoINIPaquete("/d/X"), "/d/X.ini");
    EXPECT_EQ(clsInstalacionCIN::strNombreAlias(0), "A00000.DAT");
    EXPECT_EQ(clsInstalacionCIN::strNombreAlias(123), "A00123.DAT");
    EXPECT_EQ(clsInstalacionCIN::strSelloPaquete("/no/existe"), "20000101-000000-000000000000");
    korva::testing::TempDir dir;
    const std::string f = dir.write("p.cin", std::string(1234, 'x'));
    platform::fs::setFileDateTime(f, platform::Date::fromParts(2008, 3, 4, 5, 6, 7));
    EXPECT_EQ(clsInstalacionCIN::strSelloPaquete(f), "20080304-050607-000000001234");
}

}  // namespace
}  // namespace korva
