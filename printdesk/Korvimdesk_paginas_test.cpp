// The official pages of a print run of two returns, read back from the PDF file in each form
// and language: they look as their reference renders (kept in the tree, 150 dots per inch),
// the background's words are text on every page, one copy of each background serves all the
// pages that use it, the file stays small and the barcode is stored losslessly and decodes.
//
// With KORVA_WRITE_PAGE_RENDERS set to a folder the test writes the renders of this build's
// pages there, and the PDF files, instead of comparing them.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/barcode/pdf417_reader_testing.h"
#include "platform/dcl/dcl.h"
#include "platform/fs/process.h"
#include "platform/print/printer.h"
#include "printdesk/printdesk_testing.h"
#include "testing/support.h"

namespace korva::printdesk {
namespace {

namespace fs = std::filesystem;
using pruebas::Declaracion;

struct Impresion {
    const char* modelo;
    const char* periodo;
    const char* idioma;
    // A word of the page background's own printed text, and a filled value.
    const char* palabraFondo;
};

const Impresion kImpresiones[] = {
    {"110", "1T", "C", "Apellidos"},
    {"110", "1T", "E", "Abizenak"},
    {"111", "01", "C", "Apellidos"},
    {"111", "01", "E", "Abizenak"},
};

// Two returns, each printed as the administration's set and the interested party's copy.
constexpr int kPaginas = 4;

std::string nombre(const Impresion& i) { return std::string(i.modelo) + "_" + i.idioma; }

class PaginasImpresas : public pruebas::CarpetaKorvimdesk {
protected:
    // Prints two returns of the form in the language to the PDF file printer; the file.
    std::string imprimir(const Impresion& i) {
        Declaracion a, b;
        for (Declaracion* d : {&a, &b}) {
            d->modelo = i.modelo;
            d->periodo = i.periodo;
        }
        b.nif = "87654321X";
        b.nombre = "ERREMENTARIA ARRIETA SA";
        b.referencia = "PROPIA-0002";
        const std::string datos = dir.write("run/KVODAT.TXT", escritor->fichero({a, b}));
        const std::string pdf = run("salida_" + nombre(i) + ".pdf");
        const std::string par = dir.writeAnsi(
            "run/KVOPAR.TXT",
            "[Parametros]\r\nFICHERODATOS=" + datos + "\r\nFICHEROERRORES=" + run("KVOERR.TXT") +
                "\r\nCOPIASINTERESADO=1\r\nCOPIASADMINISTRACION=1\r\nIMPRESORA=" +
                platform::print::pdfPrinterName() + "\r\nKVO=S\r\nIDIOMA=" + i.idioma + "\r\n");
        ::setenv("KORVA_PDF_SALIDA", pdf.c_str(), 1);
        ::setenv("KORVA_MENSAJES", run("cajas.txt").c_str(), 1);
        EXPECT_EQ(platform::fs::runAndWait(programa(), {par}), 0);
        return pdf;
    }

    // Page `p` (from 1) rendered in grey at 150 dots per inch.
    QImage render(const std::string& pdf, int p) {
        const std::string base = run("pagina");
        korva::testing::commandOutput("pdftoppm -r 150 -gray -png -singlefile -f " +
                                      std::to_string(p) + " -l " + std::to_string(p) + " '" + pdf +
                                      "' '" + base + "'");
        QImage image(QString::fromStdString(base + ".png"));
        fs::remove(base + ".png");
        return image.convertToFormat(QImage::Format_Grayscale8);
    }

    std::string texto(const std::string& pdf, int p) {
        return korva::testing::commandOutput("pdftotext -layout -f " + std::to_string(p) + " -l " +
                                             std::to_string(p) + " '" + pdf + "' -");
    }
};

std::string referencia(const Impresion& i, int p) {
    return korva::testing::sourceDir() + "/printdesk/testdata/pages/" + nombre(i) + "_" +
           std::to_string(p) + ".png";
}

// A rectangle of a page in pixels at 150 dots per inch.
struct Zona {
    int x0, y0, x1, y1;
};

// The boxes of the words of page `p` that match `patron`, in pixels at 150 dots per inch.
std::vector<Zona> zonas(const std::string& pdf, int p, const std::regex& patron) {
    const std::string html =
        korva::testing::commandOutput("pdftotext -bbox -f " + std::to_string(p) + " -l " +
                                      std::to_string(p) + " '" + pdf + "' -");
    static const std::regex palabra(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">"
        "([^<]*)</word>");
    std::vector<Zona> out;
    const double px = 150.0 / 72;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), palabra);
         it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        if (!std::regex_match(m[5].str(), patron)) continue;
        out.push_back({int(std::stod(m[1]) * px) - 3, int(std::stod(m[2]) * px) - 3,
                       int(std::stod(m[3]) * px) + 3, int(std::stod(m[4]) * px) + 3});
    }
    return out;
}

// The share of the pixels that are dark in one image and light in the other (they differ by
// more than half the grey scale) where no pixel of the other image within one pixel comes that
// close: what a moved or missing line, box, text or bar gives, and what the edges of glyphs
// and bars drawn alike do not. Only the rows from `y0` to before `y1` are counted, and none of
// the pixels of `fuera`; the share is of the whole image.
double diferencia(const QImage& a, const QImage& b, const std::vector<Zona>& fuera = {}, int y0 = 0,
                  int y1 = 1 << 30) {
    if (a.size() != b.size()) return 1;
    const int w = a.width(), h = a.height();
    constexpr int kUmbral = 128;
    auto cerca = [&](const QImage& otra, int x, int y, int valor) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int xx = x + dx, yy = y + dy;
                if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
                if (std::abs(int(otra.constScanLine(yy)[xx]) - valor) <= kUmbral) return true;
            }
        return false;
    };
    auto excluido = [&](int x, int y) {
        for (const Zona& z : fuera)
            if (x >= z.x0 && x <= z.x1 && y >= z.y0 && y <= z.y1) return true;
        return false;
    };
    long distintos = 0;
    for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
        for (int x = 0; x < w; ++x) {
            const int va = a.constScanLine(y)[x], vb = b.constScanLine(y)[x];
            if (std::abs(va - vb) <= kUmbral || excluido(x, y)) continue;
            if (!cerca(b, x, y, va) || !cerca(a, x, y, vb)) ++distintos;
        }
    return double(distintos) / (double(w) * h);
}

TEST(PaginasImpresasDiferencia, CountsWhatMovesAndNotTheEdgesOfWhatStays) {
    QImage hoy(200, 100, QImage::Format_Grayscale8);
    hoy.fill(255);
    for (int x = 20; x < 180; ++x) hoy.setPixel(x, 50, qRgb(0, 0, 0));  // a line
    // The same line a pixel lower, or drawn grey at its edge: alike.
    QImage abajo(hoy.size(), hoy.format());
    abajo.fill(255);
    for (int x = 20; x < 180; ++x) abajo.setPixel(x, 51, qRgb(0, 0, 0));
    EXPECT_EQ(diferencia(abajo, hoy), 0);
    QImage gris = hoy;
    for (int x = 20; x < 180; ++x) gris.setPixel(x, 51, qRgb(100, 100, 100));
    EXPECT_EQ(diferencia(gris, hoy), 0);
    // Three pixels lower, or gone: every pixel of it counts, in each image.
    QImage movida(hoy.size(), hoy.format());
    movida.fill(255);
    for (int x = 20; x < 180; ++x) movida.setPixel(x, 53, qRgb(0, 0, 0));
    EXPECT_DOUBLE_EQ(diferencia(movida, hoy), 320.0 / 20000);
    QImage blanca(hoy.size(), hoy.format());
    blanca.fill(255);
    EXPECT_DOUBLE_EQ(diferencia(blanca, hoy), 160.0 / 20000);
    // Left out where it may differ, or outside the rows counted.
    EXPECT_EQ(diferencia(blanca, hoy, {{0, 40, 199, 60}}), 0);
    EXPECT_EQ(diferencia(blanca, hoy, {}, 0, 50), 0);
    EXPECT_DOUBLE_EQ(diferencia(blanca, hoy, {}, 50, 51), 160.0 / 20000);
}

// The rows of the form's headings at 150 dots per inch.
constexpr int kTitulos = 140;

TEST_F(PaginasImpresas, EachPageLooksAsItsReferenceRender) {
    const char* escribir = std::getenv("KORVA_WRITE_PAGE_RENDERS");
    // The seal changes from one run to the next.
    const std::regex sello("[A-V0-9]{9}");
    for (const Impresion& i : kImpresiones) {
        SCOPED_TRACE(nombre(i));
        const std::string pdf = imprimir(i);
        if (escribir)
            fs::copy_file(pdf, std::string(escribir) + "/" + nombre(i) + ".pdf",
                          fs::copy_options::overwrite_existing);
        for (int p = 1; p <= kPaginas; ++p) {
            SCOPED_TRACE(p);
            const QImage pagina = render(pdf, p);
            ASSERT_FALSE(pagina.isNull());
            if (escribir) {
                const std::string f =
                    std::string(escribir) + "/" + nombre(i) + "_" + std::to_string(p) + ".png";
                EXPECT_TRUE(pagina.save(QString::fromStdString(f), "PNG", 9)) << f;
                continue;
            }
            const QImage hoy(QString::fromStdString(referencia(i, p)));
            ASSERT_FALSE(hoy.isNull()) << referencia(i, p);
            const QImage gris = hoy.convertToFormat(QImage::Format_Grayscale8);
            const auto fuera = zonas(pdf, p, sello);
            // The form's two headings (the top 140 rows) are printed today with a spacing of
            // their letters that changes from one page to the next, a few pixels at most;
            // below them the page is as it was to the edges of its glyphs and bars.
            const double titulos = diferencia(pagina, gris, fuera, 0, kTitulos);
            const double resto = diferencia(pagina, gris, fuera, kTitulos);
            std::printf("%s page %d: %.4f%% of the pixels differ in the headings, %.4f%% below\n",
                        nombre(i).c_str(), p, titulos * 100, resto * 100);
            EXPECT_LT(titulos, 0.002);
            // A value or a label of a few letters moved or lost is several times as much.
            EXPECT_LT(resto, 0.0001);
        }
    }
}

// The form XObjects that page `p` draws: their object numbers.
std::set<int> formas(QPDFPageObjectHelper& p) {
    std::set<int> out;
    QPDFObjectHandle x = p.getAttribute("/Resources", false).getKey("/XObject");
    if (!x.isDictionary()) return out;
    for (const std::string& k : x.getKeys()) {
        QPDFObjectHandle o = x.getKey(k);
        if (o.isStream() && o.getDict().getKey("/Subtype").isNameAndEquals("/Form"))
            out.insert(o.getObjectID());
    }
    return out;
}

TEST_F(PaginasImpresas, TheBackgroundIsTextWrittenOnceForThePagesThatShareIt) {
    const std::string nifs[] = {"12345678Z", "12345678Z", "87654321X", "87654321X"};
    for (const Impresion& i : kImpresiones) {
        SCOPED_TRACE(nombre(i));
        const std::string pdf = imprimir(i);
        // The background's words and the filled values, as text on every page.
        for (int p = 1; p <= kPaginas; ++p) {
            SCOPED_TRACE(p);
            const std::string t = texto(pdf, p);
            EXPECT_NE(t.find(i.palabraFondo), std::string::npos) << t;
            EXPECT_NE(t.find(i.modelo), std::string::npos);
            EXPECT_NE(t.find(nifs[p - 1]), std::string::npos);
        }
        // The administration's set and the interested party's copy are printed on the same
        // background: one form XObject of the file, drawn by every page.
        QPDF documento;
        documento.processFile(pdf.c_str());
        auto paginas = QPDFPageDocumentHelper(documento).getAllPages();
        ASSERT_EQ(paginas.size(), size_t(kPaginas));
        std::vector<std::set<int>> usadas;
        for (auto& p : paginas) usadas.push_back(formas(p));
        for (const auto& u : usadas) {
            EXPECT_EQ(u.size(), 1u);
            EXPECT_EQ(u, usadas[0]);
        }
        int formasFichero = 0;
        for (QPDFObjectHandle& o : documento.getAllObjects())
            if (o.isStream() && o.getDict().getKey("/Subtype").isNameAndEquals("/Form"))
                ++formasFichero;
        EXPECT_EQ(formasFichero, 1);
        // Small: fonts, backgrounds and pages of the four sheets in at most 40 KB a page.
        EXPECT_LE(fs::file_size(pdf), size_t(kPaginas) * 40 * 1024);
    }
}

TEST_F(PaginasImpresas, TheBarcodeIsStoredOneBitAPixelAndReadsBack) {
    const std::string pdf = imprimir(kImpresiones[0]);
    // The administration's pages carry the barcode: as the bitmap it was made, not a JPEG.
    const std::string imagenes = korva::testing::commandOutput("pdfimages -list '" + pdf + "'");
    const std::regex fila(
        R"(\n\s*(\d+)\s+\d+\s+image\s+(\d+)\s+(\d+)\s+(\w+)\s+(\d+)\s+(\d+)\s+(\w+))");
    std::vector<int> paginasConCodigo;
    for (auto it = std::sregex_iterator(imagenes.begin(), imagenes.end(), fila);
         it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        paginasConCodigo.push_back(std::stoi(m[1]));
        EXPECT_EQ(m[4].str(), "gray") << imagenes;
        EXPECT_EQ(m[6].str(), "1") << imagenes;      // bits a pixel
        EXPECT_EQ(m[7].str(), "image") << imagenes;  // lossless (not "jpeg")
    }
    EXPECT_EQ(paginasConCodigo, (std::vector<int>{1, 3})) << imagenes;
    // The last return's barcode, as a scanner sees it at 200 dots per inch.
    const std::string base = run("codigo");
    korva::testing::commandOutput("pdftoppm -r 200 -gray -png -singlefile -f 3 -l 3 '" + pdf +
                                  "' '" + base + "'");
    const QImage pagina =
        QImage(QString::fromStdString(base + ".png")).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(pagina.isNull());
    std::vector<uint8_t> luz(size_t(pagina.width()) * pagina.height());
    for (int y = 0; y < pagina.height(); ++y)
        std::copy_n(pagina.constScanLine(y), pagina.width(),
                    luz.begin() + size_t(y) * pagina.width());
    const auto leido = korva::testing::readPdf417(luz.data(), pagina.width(), pagina.height());
    ASSERT_TRUE(leido.valid);
    const auto contenido = platform::dcl::explode(leido.bytes);
    ASSERT_TRUE(contenido.has_value());
    ASSERT_GE(contenido->size(), 100u);
    EXPECT_EQ(contenido->substr(100), korva::testing::readFile(copia("KVOPDF.TXT")));
}

}  // namespace
}  // namespace korva::printdesk
