// The pages of a form 110 return printed through the reference definitions into a real PDF:
// every value stands where its box is, in both languages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "render/model/ClsProcesadorImpresion.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
namespace print = platform::print;
using platform::Collection;

struct Palabra {
    std::string texto;
    double xMin, yMin, xMax, yMax;
    int pagina;
};

// The words of the PDF with their boxes in points, page by page.
std::vector<Palabra> palabras(const std::string& pdf) {
    const std::string html = korva::testing::commandOutput("pdftotext -bbox '" + pdf + "' -");
    std::vector<Palabra> out;
    std::regex page("<page "), word(
                                   "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                   "yMax=\"([0-9.]+)\">([^<]*)</word>");
    int pagina = 0;
    std::istringstream in(html);
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_search(line, page)) ++pagina;
        if (std::regex_search(line, m, word))
            out.push_back(
                {m[5], std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), pagina});
    }
    return out;
}

// Page `pagina` of the PDF in grey at 72 dots per inch (one pixel a point).
constexpr int kAncho = 595, kAlto = 842;
std::vector<unsigned char> pixels(const std::string& pdf, int pagina) {
    const std::string pgm = korva::testing::commandOutput(
        "pdftoppm -gray -r 72 -scale-to-x 595 -scale-to-y 842 -f " + std::to_string(pagina) +
        " -l " + std::to_string(pagina) + " '" + pdf + "'");
    // P5, width, height, maximum, then the bytes.
    size_t pos = 0;
    for (int campos = 0; campos < 4 && pos != std::string::npos; ++campos)
        pos = pgm.find_first_of(" \n", pgm.find_first_not_of(" \n", pos));
    if (pos == std::string::npos) return {};
    return std::vector<unsigned char>(pgm.begin() + static_cast<std::ptrdiff_t>(pos) + 1,
                                      pgm.end());
}

// Whether a line passes within a point of (x, y).
bool trazo(const std::vector<unsigned char>& gris, double xPt, double yPt) {
    const int x = static_cast<int>(std::lround(xPt)), y = static_cast<int>(std::lround(yPt));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (gris[(y + dy) * kAncho + (x + dx)] < 128) return true;
    return false;
}

// A return of the first quarter: the declarant, two rows, the totals and the signature.
void declaracion(Collection& d) {
    const std::pair<int, const char*> valores[] = {{1, "12345678Z"},     {2, "TALLERES ERREKA SL"},
                                                   {4, "NAGUSIA"},       {5, "12"},
                                                   {10, "48001"},        {11, "BILBAO"},
                                                   {12, "BIZKAIA"},      {101, "2009"},
                                                   {102, "1T"},          {106, ""},
                                                   {111, "3"},           {122, "12.000,00"},
                                                   {133, "1.800,00"},    {117, "1"},
                                                   {128, "2.500,00"},    {139, "375,00"},
                                                   {154, "4"},           {155, "14.500,00"},
                                                   {156, "2.175,00"},    {159, "2.175,00"},
                                                   {201, "BILBAO"},      {202, "15"},
                                                   {203, "ABRIL"},       {204, "2009"},
                                                   {205, "1102009T0001"}};
    for (const auto& [k, v] : valores) d.Add(v, "K_" + std::to_string(k));
}

class Formulario110 : public ::testing::Test {
protected:
    void SetUp() override {
        box = &korva::testing::sink();
        korva::testing::ensureQtApp();
        fs::copy_file(korva::testing::stageDir() + "/QM480R08.MDB", dir.path() / "QM480R08.MDB");
        db = platform::db::OpenDatabase(dir.str() + "/QM480R08.MDB", false, true);
        print::installSystemPrinters();
    }
    void TearDown() override { print::setPdfOutputFile(""); }

    std::string imprimir(const std::string& idioma) {
        const std::string pdf = dir.str() + "/110_" + idioma + ".pdf";
        print::setPdfOutputFile(pdf);
        ClsProcesadorImpresion loaded;
        EXPECT_TRUE(loaded.booIniciar(*db, idioma, "110",
                                      korva::testing::stageDir() + "/MODIMP/_WMF", "Korvimdesk", 1,
                                      0, 0));
        auto pi = loaded.objProcesadorImpresion_ModoImpresion(print::pdfPrinterName());
        EXPECT_TRUE(pi);
        if (!pi) return pdf;
        Collection datos;
        declaracion(datos);
        // The print program gives every positioned property a value, empty or not.
        for (const char* pagina : {"110A", "110I"})
            for (auto& c : *pi->colCamposPagina(pagina)) {
                const std::string k = "K_" + std::to_string(c.as<clsCampoImpresion>()->lngContador);
                if (!datos.Exists(k)) datos.Add("", k);
            }
        for (const char* pagina : {"110A", "110I"})
            pi->ImprimirPagina(datos, pagina, "Mod. 110 - Administración");
        pi->FinalizarDocumento();
        // KORVA_KEEP_PDF names a folder that receives a copy of the pages, for a look.
        if (const char* keep = std::getenv("KORVA_KEEP_PDF"))
            fs::copy_file(pdf, fs::path(keep) / fs::path(pdf).filename(),
                          fs::copy_options::overwrite_existing);
        return pdf;
    }

    korva::testing::TempDir dir;
    platform::db::DatabasePtr db;
    platform::ui::ScriptedSink* box = nullptr;
};

// Where a value must stand: its field's left edge (PX) or, right-aligned, the right edge of
// its width, in twips; the bottom of its text line is PY + 171.
struct Lugar {
    const char* texto;
    int px, py, ancho;  // ancho: the field's width for a right-aligned value, else 0
};
const Lugar kLugares[] = {
    {"12345678Z", 900, 2250, 0},    {"TALLERES", 2500, 2250, 0},  {"2009", 9000, 2250, 0},
    {"1T", 9700, 2250, 0},          {"48001", 900, 3450, 0},      {"3", 5600, 4700, 9},
    {"12.000,00", 6800, 4700, 17},  {"1.800,00", 8900, 4700, 17}, {"375,00", 8900, 7280, 17},
    {"14.500,00", 6800, 10060, 17}, {"ABRIL", 4600, 13300, 0},
};

TEST_F(Formulario110, ValuesStandInTheirBoxesWithinAPoint) {
    const std::string pdf = imprimir("C");
    EXPECT_TRUE(box->shown().empty()) << (box->shown().empty() ? "" : box->shown()[0].text);
    EXPECT_NE(korva::testing::commandOutput("pdfinfo '" + pdf + "'").find("Pages:           2"),
              std::string::npos);
    auto words = palabras(pdf);
    ASSERT_FALSE(words.empty());
    // A point of the page from twips of the printable area, a quarter inch in from the paper.
    auto pt = [](double twips) { return 18 + twips / 20.0; };
    for (int pagina : {1, 2})
        for (const auto& l : kLugares) {
            SCOPED_TRACE(std::string(l.texto) + " page " + std::to_string(pagina));
            auto w = std::find_if(words.begin(), words.end(), [&](const Palabra& p) {
                return p.texto == l.texto && p.pagina == pagina &&
                       std::abs(p.yMax - pt(l.py + 171)) < 6;
            });
            ASSERT_NE(w, words.end());
            if (l.ancho)
                EXPECT_NEAR(w->xMax, pt(l.px + l.ancho * 96), 1.0);
            else
                EXPECT_NEAR(w->xMin, pt(l.px), 1.0);
            // Courier New 8: the characters are 4.8 points wide.
            EXPECT_NEAR(w->xMax - w->xMin, 4.8 * std::string(l.texto).size(), 1.0);
        }
    // The boxes are drawn around the values: the left edge of the tax id's box just before
    // its first character, the bottom edge below the line.
    auto gris = pixels(pdf, 1);
    ASSERT_EQ(gris.size(), static_cast<size_t>(kAncho * kAlto));
    auto oscuro = [&](double xPt, double yPt) { return trazo(gris, xPt, yPt); };
    EXPECT_TRUE(oscuro(pt(900 - 48), pt(2250 + 100)));
    EXPECT_TRUE(oscuro(pt(900 + 400), pt(2250 - 10 + 230)));
    // A look at the first page (the picture is kept for a reader of the test's output).
    EXPECT_EQ(korva::testing::commandOutput("pdftoppm -r 40 -f 1 -l 1 -png '" + pdf + "' '" +
                                            dir.str() + "/p' && echo ok"),
              "ok\n");
    EXPECT_TRUE(fs::exists(dir.str() + "/p-1.png"));
}

TEST_F(Formulario110, TheBasqueBackgroundsCarryTheSameBoxes) {
    const std::string cas = imprimir("C");
    const std::string eus = imprimir("E");
    EXPECT_NE(korva::testing::commandOutput("pdftotext -layout '" + eus + "' -").find("12345678Z"),
              std::string::npos);
    // The boxes are the same; only the labels differ.
    auto a = pixels(cas, 1), b = pixels(eus, 1);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    auto pt = [](double twips) { return 18 + twips / 20.0; };
    EXPECT_TRUE(trazo(a, pt(6800 - 48), pt(4700 + 100)));
    EXPECT_TRUE(trazo(b, pt(6800 - 48), pt(4700 + 100)));
    size_t distintos = 0;
    for (size_t i = 0; i < a.size(); ++i) distintos += (a[i] < 128) != (b[i] < 128);
    EXPECT_GT(distintos, 100u);
}

}  // namespace
}  // namespace korva
