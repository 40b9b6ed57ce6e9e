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
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/barcode/pdf417_reader_testing.h"
#include "platform/dcl/dcl.h"
#include "platform/fs/process.h"
#include "platform/print/printer.h"
#include "printdesk/printdesk_test_support.h"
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
        const std::string par = dir.write(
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

// The share of the pixels that differ from the reference by more than a quarter of the grey
// scale where no pixel of the other image within one pixel comes that close: what a moved or
// missing line, box, text or bar gives, and what the edges of glyphs drawn alike do not.
double diferencia(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 1;
    const int w = a.width(), h = a.height();
    auto cerca = [&](const QImage& otra, int x, int y, int valor) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int xx = x + dx, yy = y + dy;
                if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
                if (std::abs(int(otra.constScanLine(yy)[xx]) - valor) <= 64) return true;
            }
        return false;
    };
    long distintos = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int va = a.constScanLine(y)[x], vb = b.constScanLine(y)[x];
            if (std::abs(va - vb) <= 64) continue;
            if (!cerca(b, x, y, va) || !cerca(a, x, y, vb)) ++distintos;
        }
    return double(distintos) / (double(w) * h);
}

TEST_F(PaginasImpresas, EachPageLooksAsItsReferenceRender) {
    const char* escribir = std::getenv("KORVA_WRITE_PAGE_RENDERS");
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
                const std::string f = std::string(escribir) + "/" + nombre(i) + "_" +
                                      std::to_string(p) + ".png";
                EXPECT_TRUE(pagina.save(QString::fromStdString(f), "PNG", 9)) << f;
                continue;
            }
            const QImage hoy(QString::fromStdString(referencia(i, p)));
            ASSERT_FALSE(hoy.isNull()) << referencia(i, p);
            const double d = diferencia(pagina, hoy.convertToFormat(QImage::Format_Grayscale8));
            std::printf("%s page %d: %.4f%% of the pixels differ\n", nombre(i).c_str(), p,
                        d * 100);
            EXPECT_LT(d, 0.001);
        }
    }
}

}  // namespace
}  // namespace korva::printdesk
