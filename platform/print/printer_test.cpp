#include "platform/print/printer.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/fonts/fonts.h"
#include "platform/print/pdf_assembly.h"
#include "platform/print/pdf_names.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/messagebox.h"
#include "testing/support.h"

namespace korva::platform::print {
namespace {

using korva::testing::failureOf;

// Runs a command and returns what it wrote.
std::string run(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ensureQtApp();
        testing::sink();
    }
    void TearDown() override {
        setPdfOutputFile({});
        installSystemPrinters();
    }
};

// Installing the recording printers again while a document is open ends that document on the
// old record before the record starts afresh (run under valgrind as well).
TEST_F(PrinterTest, ReinstallingWithAnOpenDocumentStartsAFreshRecord) {
    Recording& rec = installRecordingPrinters();
    printer().Print("abierto");
    ASSERT_EQ(rec.documents().size(), 1u);
    EXPECT_FALSE(rec.documents()[0].ended);
    Recording& otra = installRecordingPrinters({"Otra"});
    EXPECT_EQ(&otra, &rec);
    EXPECT_TRUE(rec.documents().empty());
    printer().Print("nuevo");
    printer().EndDoc();
    ASSERT_EQ(rec.documents().size(), 1u);
    EXPECT_EQ(rec.documents()[0].deviceName, "Otra");
    EXPECT_TRUE(rec.documents()[0].ended);
    EXPECT_EQ(rec.lines(), (std::vector<std::string>{"nuevo"}));
}

TEST_F(PrinterTest, LinesGoDownThePageAndOnToTheNext) {
    Recording& rec = installRecordingPrinters();
    Printer& p = printer();
    p.setFontName("Courier New");
    p.setFontSize(10);
    const double line = p.TextHeight();
    EXPECT_NEAR(line, 226.6, 1.0);  // 1.133 em of Liberation Mono at 10 points
    p.Print("uno");
    p.setCurrentX(1000);
    p.Print("dos", false);
    EXPECT_NEAR(p.CurrentX(), 1000 + p.TextWidth("dos"), 0.01);
    p.Print(" y tres");
    p.Print();
    p.Print("cuatro\r\ncinco");
    ASSERT_EQ(rec.documents().size(), 1u);
    const auto& items = rec.documents()[0].pages[0].items;
    ASSERT_EQ(items.size(), 5u);  // the empty line draws nothing
    EXPECT_EQ(items[1].x, 1000);
    EXPECT_NEAR(items[2].x, 1000 + p.TextWidth("dos"), 0.01);
    EXPECT_EQ(items[2].y, items[1].y);
    EXPECT_NEAR(items[3].y, 3 * line, 0.01);  // after an empty line
    EXPECT_NEAR(items[4].y, 4 * line, 0.01);
    EXPECT_EQ(items[0].font.name, "Courier New");
    EXPECT_FALSE(rec.documents()[0].ended);

    // Enough lines to pass the bottom: the next line starts a page at the top.
    const int perPage = static_cast<int>(p.ScaleHeight() / line);
    for (int i = 0; i < perPage; ++i) p.Print("línea " + std::to_string(i));
    p.EndDoc();
    const auto& doc = rec.documents()[0];
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_TRUE(doc.ended);
    EXPECT_EQ(doc.pages[1].items.front().y, 0);
    EXPECT_EQ(p.CurrentY(), 0);
}

TEST_F(PrinterTest, PagesStartOnlyWhenSomethingIsDrawn) {
    Recording& rec = installRecordingPrinters();
    Printer& p = printer();
    p.EndDoc();
    EXPECT_TRUE(rec.documents().empty());  // nothing drawn, no document
    p.Print("página 1");
    p.NewPage();
    p.NewPage();  // still blank: no sheet of its own
    EXPECT_EQ(p.Page(), 2);
    p.Print("página 2");
    p.NewPage();
    p.EndDoc();  // a new page followed by the end: no blank sheet
    ASSERT_EQ(rec.documents().size(), 1u);
    ASSERT_EQ(rec.documents()[0].pages.size(), 2u);
    EXPECT_EQ(rec.lines(), (std::vector<std::string>{"página 1", "página 2"}));
    EXPECT_EQ(rec.documents()[0].pages[1].items[0].y, 0);
}

TEST_F(PrinterTest, OrientationAppliesFromTheNextPage) {
    Recording& rec = installRecordingPrinters();
    Printer& p = printer();
    const double portraitWidth = p.ScaleWidth();
    p.Print("vertical");
    p.setOrientation(vbPRORLandscape);
    EXPECT_GT(p.ScaleWidth(), portraitWidth);
    p.NewPage();
    p.Print("apaisada");
    p.EndDoc();
    ASSERT_EQ(rec.documents()[0].pages.size(), 2u);
    EXPECT_EQ(rec.documents()[0].pages[0].orientation, vbPRORPortrait);
    EXPECT_EQ(rec.documents()[0].pages[1].orientation, vbPRORLandscape);
    EXPECT_EQ(failureOf([&] { p.setOrientation(3); }), 380);
}

TEST_F(PrinterTest, FontsMapToTheMetricCompatibleFaces) {
    installRecordingPrinters();
    Printer& p = printer();
    EXPECT_EQ(fonts::fontFamilyFor("courier new"), "Liberation Mono");
    EXPECT_EQ(fonts::fontFamilyFor(" Arial "), "Liberation Sans");
    // The watermarks' face is drawn with letters, never with a symbol font.
    EXPECT_EQ(fonts::fontFamilyFor("Impact"), "Liberation Sans");
    p.setFontName("COURIER NEW");
    EXPECT_EQ(p.FontName(), "Courier New");
    p.setFontSize(10);
    // Courier New is 0.6 em wide: ten characters of 10 points are 1200 twips.
    EXPECT_NEAR(p.TextWidth("ABCDEFGHIJ"), 1200, 1.0);
    p.setFontName("Arial");
    EXPECT_EQ(p.FontName(), "Arial");
    // A face that is not installed reports the face drawn instead.
    p.setFontName("Fuente Inexistente");
    EXPECT_NE(p.FontName(), "Fuente Inexistente");
    EXPECT_EQ(failureOf([&] { p.setFontName("  "); }), 380);
    EXPECT_EQ(failureOf([&] { p.setFontSize(0); }), 380);
}

TEST_F(PrinterTest, PrintersAreSelectedByName) {
    Recording& rec = installRecordingPrinters({"HP LaserJet", "Lexmark"});
    EXPECT_EQ(printerNames(), (std::vector<std::string>{"HP LaserJet", "Lexmark"}));
    EXPECT_EQ(printer().DeviceName(), "HP LaserJet");
    printer().Print("en la primera");
    EXPECT_TRUE(selectPrinter(" lexmark "));
    EXPECT_EQ(printer().DeviceName(), "Lexmark");
    EXPECT_TRUE(rec.documents()[0].ended);  // the open document was ended first
    EXPECT_FALSE(selectPrinter("Canon"));
    EXPECT_EQ(printer().DeviceName(), "Lexmark");

    installRecordingPrinters({});
    EXPECT_TRUE(printerNames().empty());
    EXPECT_EQ(failureOf([] { printer().Print("sin impresora"); }), 482);
    EXPECT_FALSE(printer().documentOpen());

    installSystemPrinters();
    EXPECT_EQ(printerNames().back(), pdfPrinterName());
}

TEST_F(PrinterTest, PicturesTakeTheirOwnSize) {
    testing::TempDir dir;
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(3780);  // 96 dpi
    image.setDotsPerMeterY(3780);
    std::string png = (dir.path() / "sello.png").string();
    ASSERT_TRUE(image.save(QString::fromStdString(png)));
    std::string svg = dir.write("fondo.svg",
                                "<svg xmlns='http://www.w3.org/2000/svg' width='210mm' "
                                "height='297mm' viewBox='0 0 210 297'><rect width='10' "
                                "height='10'/></svg>");
    Recording& rec = installRecordingPrinters();
    Printer& p = printer();
    p.PaintPicture(png, 100, 200);
    p.PaintPicture(svg, 0, 0, -1, -1, vbSrcAnd);
    p.PaintPicture(png, 0, 0, 900, 600);
    EXPECT_EQ(failureOf([&] { p.PaintPicture((dir.path() / "no.png").string(), 0, 0); }), 53);
    p.EndDoc();
    const auto& items = rec.documents()[0].pages[0].items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_NEAR(items[0].width, 450, 0.5);
    EXPECT_NEAR(items[0].height, 300, 0.5);
    EXPECT_NEAR(items[1].width, 11906, 1);
    EXPECT_NEAR(items[1].height, 16838, 1);
    EXPECT_EQ(items[1].operation, vbSrcAnd);
    EXPECT_EQ(items[2].width, 900);

    // An SVG file's size is read once, while the file stays as it was: written again with
    // another size, it takes that one; gone, it is missing.
    dir.write("fondo.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='148.5mm' height='105mm' "
              "viewBox='0 0 148.5 105'><rect width='10' height='10'/></svg>");
    p.PaintPicture(svg, 0, 0);
    p.EndDoc();
    std::filesystem::remove(svg);
    EXPECT_EQ(failureOf([&] { p.PaintPicture(svg, 0, 0); }), 53);
    ASSERT_EQ(rec.documents().size(), 2u);
    const auto& otra = rec.documents()[1].pages[0].items;
    ASSERT_EQ(otra.size(), 1u);
    EXPECT_NEAR(otra[0].width, 8419, 1);
    EXPECT_NEAR(otra[0].height, 5953, 1);
}

TEST_F(PrinterTest, ThePdfPrinterWritesRealPages) {
    testing::TempDir dir;
    std::string pdf = (dir.path() / "listado.pdf").string();
    setPdfOutputFile(pdf);
    ASSERT_TRUE(selectPrinter(pdfPrinterName()));
    Printer& p = printer();
    p.setFontName("Courier New");
    p.setFontSize(10);
    p.Print("Declaración 110 — ñandú");
    p.setFontBold(true);
    p.Print("Segunda línea");
    p.setCurrentX(1440);
    p.setCurrentY(2880);
    p.Print("Marca");
    p.NewPage();
    p.Print("Otra página");
    p.NewPage();
    p.EndDoc();
    std::string text = run("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(text.find("Declaración 110 — ñandú"), std::string::npos) << text;
    EXPECT_NE(text.find("Segunda línea"), std::string::npos);
    EXPECT_NE(text.find("Otra página"), std::string::npos);
    EXPECT_NE(run("pdfinfo '" + pdf + "'").find("Pages:           2"), std::string::npos);
    // Positions count from the printable area, a quarter inch (18 points) in from the paper.
    std::string box = run("pdftotext -bbox '" + pdf + "' - | grep '>Marca<'");
    double xMin = 0, yMin = 0;
    ASSERT_EQ(std::sscanf(box.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\"", &xMin, &yMin), 2) << box;
    EXPECT_NEAR(xMin, 18 + 72, 1.0);
    EXPECT_NEAR(yMin, 18 + 144, 3.0);
    EXPECT_NE(run("pdffonts '" + pdf + "'").find("LiberationMono"), std::string::npos);
}

TEST_F(PrinterTest, ThePdfPrinterAsksForItsFileAndACancelDropsTheDocument) {
    testing::TempDir dir;
    auto& s = testing::sink();
    ASSERT_TRUE(selectPrinter(pdfPrinterName()));
    printer().Print("no se guarda");
    printer().EndDoc();
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(s.shown()[0].kind, "filedialog");
    EXPECT_EQ(s.shown()[0].title, "Guardar como PDF");
    std::string chosen = (dir.path() / "elegido.pdf").string();
    s.answerPath(chosen);
    printer().Print("sí se guarda");
    printer().EndDoc();
    EXPECT_NE(run("pdftotext '" + chosen + "' -").find("sí se guarda"), std::string::npos);
}

// Records the file dialogs that it is asked for and cancels them.
class DialogosAnotados : public ui::MessageService {
public:
    int32_t showMessage(const ui::MessageBoxRequest& r) override { return r.defaultResult(); }
    std::optional<std::string> showInputBox(const ui::InputBoxRequest&) override {
        return std::nullopt;
    }
    std::optional<std::string> showFileDialog(const ui::FileDialogRequest& r) override {
        pedidos.push_back(r);
        return std::nullopt;
    }
    std::vector<ui::FileDialogRequest> pedidos;
};

// The save dialog speaks the language that the program set; Spanish until it sets one.
TEST_F(PrinterTest, ThePdfSaveDialogTakesTheTextsThatTheProgramSets) {
    struct Caso {
        const char* nombre;
        std::optional<PdfDialogTexts> textos;
        const char *titulo, *filtro, *fichero;
    };
    const Caso casos[] = {
        {"sin textos", std::nullopt, "Guardar como PDF", "Documento PDF|*.pdf", "/Documento.pdf"},
        {"euskera", PdfDialogTexts{"PDF gisa gorde", "PDF dokumentua", "Dokumentua"},
         "PDF gisa gorde", "PDF dokumentua|*.pdf", "/Dokumentua.pdf"},
    };
    auto dialogos = std::make_shared<DialogosAnotados>();
    ui::setMessageService(dialogos);
    ASSERT_TRUE(selectPrinter(pdfPrinterName()));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.textos) setPdfDialogTexts(*c.textos);
        dialogos->pedidos.clear();
        printer().Print("no se guarda");
        printer().EndDoc();
        ASSERT_EQ(dialogos->pedidos.size(), 1u);
        const ui::FileDialogRequest& r = dialogos->pedidos[0];
        EXPECT_EQ(r.title, c.titulo);
        EXPECT_EQ(r.filter, c.filtro);
        EXPECT_TRUE(r.fileName.ends_with(c.fichero)) << r.fileName;
    }
    setPdfDialogTexts({});
    testing::sink();
}

// Prints one document of a single line of text.
void documento(const std::string& texto) {
    printer().Print(texto);
    printer().EndDoc();
}

TEST_F(PrinterTest, ARunWritesEveryDocumentIntoOneFileInOrder) {
    testing::TempDir dir;
    const std::string pdf = (dir.path() / "tanda.pdf").string();
    setPdfOutputFile(pdf);
    ASSERT_TRUE(selectPrinter(pdfPrinterName()));
    {
        PrintRun tanda;
        documento("primero");
        printer().setOrientation(vbPRORLandscape);
        printer().Print("segundo");
        printer().NewPage();
        documento("segundo bis");
        printer().setOrientation(vbPRORPortrait);
        documento("tercero");
        EXPECT_TRUE(tanda.end());
    }
    EXPECT_FALSE(printRunOpen());
    EXPECT_NE(run("pdfinfo '" + pdf + "'").find("Pages:           4"), std::string::npos);
    const std::string texto = run("pdftotext '" + pdf + "' -");
    const size_t a = texto.find("primero"), b = texto.find("segundo\n"),
                 c = texto.find("segundo bis"), d = texto.find("tercero");
    ASSERT_NE(d, std::string::npos) << texto;
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_LT(c, d);
    // Each document keeps its own orientation (pdfinfo rounds the sizes its own way).
    std::istringstream tamaños(run("pdfinfo -f 1 -l 4 '" + pdf + "' | grep 'size'"));
    std::string orientaciones;
    for (std::string linea; std::getline(tamaños, linea);) {
        double ancho = 0, alto = 0;
        if (std::sscanf(linea.c_str(), "Page %*d size: %lf x %lf", &ancho, &alto) == 2)
            orientaciones += ancho > alto ? 'H' : 'V';
    }
    EXPECT_EQ(orientaciones, "VHHV");

    // After the run each document is a file of its own again.
    documento("suelto");
    EXPECT_NE(run("pdfinfo '" + pdf + "'").find("Pages:           1"), std::string::npos);
}

TEST_F(PrinterTest, ARunAsksForItsFileOnce) {
    testing::TempDir dir;
    auto& s = testing::sink();
    ASSERT_TRUE(selectPrinter(pdfPrinterName()));
    // Cancelled: the run's documents are dropped without asking again, and the run was
    // declined, which is no failure.
    beginPrintRun();
    documento("uno");
    documento("dos");
    EXPECT_TRUE(endPrintRun());
    EXPECT_TRUE(printRunDeclined());
    EXPECT_EQ(s.shown().size(), 1u);
    // The next run asks again; its documents go to the file chosen.
    const std::string elegido = (dir.path() / "elegido.pdf").string();
    s.answerPath(elegido);
    beginPrintRun();
    beginPrintRun();  // a run inside a run is part of it
    documento("tres");
    EXPECT_TRUE(endPrintRun());
    documento("cuatro");
    EXPECT_TRUE(endPrintRun());
    EXPECT_FALSE(printRunDeclined());
    EXPECT_EQ(s.shown().size(), 2u);
    const std::string texto = run("pdftotext '" + elegido + "' -");
    EXPECT_NE(texto.find("tres"), std::string::npos) << texto;
    EXPECT_NE(texto.find("cuatro"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("uno"), std::string::npos) << texto;
}

// The names in a folder, hidden ones too.
std::vector<std::string> nombresEn(const std::filesystem::path& carpeta) {
    std::vector<std::string> r;
    for (const auto& e : std::filesystem::directory_iterator(carpeta))
        r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
}

// A run's file is written under a hidden name beside the file of that name, which stays as it
// was until the run's file is whole: a document dropped in the run drops the run's file and
// leaves the earlier one, and nothing beside it.
TEST_F(PrinterTest, ADocumentDroppedInARunLeavesTheEarlierFileAsItWas) {
    testing::TempDir dir;
    const std::string pdf = dir.write("tanda.pdf", "la tanda de ayer");
    setPdfOutputFile(pdf);
    ASSERT_TRUE(selectPrinter(pdfPrinterName()));
    beginPrintRun();
    documento("primero");
    EXPECT_EQ(testing::readFile(pdf), "la tanda de ayer");
    EXPECT_EQ(nombresEn(dir.path()).size(), 2u);  // the file being written beside it
    printer().Print("a medias");
    printer().KillDoc();
    documento("después");
    EXPECT_FALSE(endPrintRun());
    EXPECT_FALSE(printRunDeclined());
    EXPECT_EQ(testing::readFile(pdf), "la tanda de ayer");
    EXPECT_EQ(nombresEn(dir.path()), std::vector<std::string>{"tanda.pdf"});
}

// A finished file replaces an earlier one with that file's permissions and group, so a file
// the user made private (0600, 0640) stays so whatever the umask; a new file takes those that
// its folder gives a file made in it (a shared folder's group, setgid, and the umask's bits),
// never the private ones of the file it was written as.
TEST_F(PrinterTest, AFinishedPdfKeepsTheEarlierFilesPermissionsElseTakesItsFolders) {
    // The superuser may give the folder and the earlier file groups of their own; anyone else
    // gives them his.
    const bool root = ::geteuid() == 0;
    const gid_t grupoCarpeta = root ? 64321 : ::getegid();
    const gid_t grupoAnterior = root ? 64322 : ::getegid();
    struct Caso {
        const char* que;
        std::optional<mode_t> anterior;  // the earlier file's mode; none: there is none
        unsigned mascara;
        mode_t modo;
        gid_t grupo;
    };
    const Caso kCasos[] = {
        {"a new file", std::nullopt, 027, 0640, grupoCarpeta},
        {"a new file, umask 022", std::nullopt, 022, 0644, grupoCarpeta},
        {"over a private file", 0600, 022, 0600, grupoAnterior},
        {"over a file for its group", 0640, 022, 0640, grupoAnterior},
        {"over a file for everyone", 0664, 077, 0664, grupoAnterior},
    };
    ASSERT_TRUE(selectPrinter(pdfPrinterName()));
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.que);
        testing::TempDir dir;
        const std::filesystem::path carpeta = dir.path() / "compartida";
        std::filesystem::create_directories(carpeta);
        ASSERT_EQ(::chown(carpeta.c_str(), ::geteuid(), grupoCarpeta), 0);
        ASSERT_EQ(::chmod(carpeta.c_str(), 02775), 0);
        const std::string pdf = (carpeta / "listado.pdf").string();
        if (c.anterior) {
            dir.write("compartida/listado.pdf", "el listado de ayer");
            ASSERT_EQ(::chown(pdf.c_str(), ::geteuid(), grupoAnterior), 0);
            ASSERT_EQ(::chmod(pdf.c_str(), *c.anterior), 0);
        }
        setPdfOutputFile(pdf);
        {
            testing::ScopedUmask mascara(c.mascara);
            documento("hoy");
        }
        struct stat st {};
        ASSERT_EQ(::stat(pdf.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.modo);
        EXPECT_EQ(st.st_gid, c.grupo);
        EXPECT_NE(run("pdftotext '" + pdf + "' -").find("hoy"), std::string::npos);
        EXPECT_EQ(nombresEn(carpeta), std::vector<std::string>{"listado.pdf"});
    }
}

// A user who may not give the document the earlier file's group (he is no member of it) keeps
// that group's accounts out of it instead of letting in the folder's: the group's bits go.
TEST(PdfAssembly, AGroupTheUserMayNotGiveTakesTheGroupsBitsWithIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving the file to an ordinary account needs root";
    constexpr uid_t kCuenta = 65534;  // nobody
    constexpr gid_t kSuyo = 65534, kAjeno = 64323;
    testing::TempDir dir;
    const std::filesystem::path carpeta = dir.path() / "informes", tmp = dir.path() / "tmp";
    std::filesystem::create_directories(carpeta);
    std::filesystem::create_directories(tmp);
    ASSERT_EQ(::chown(carpeta.c_str(), kCuenta, kSuyo), 0);
    ASSERT_EQ(::chown(tmp.c_str(), kCuenta, kSuyo), 0);
    const std::string pdf = dir.write("informes/listado.pdf", "el listado de ayer");
    ASSERT_EQ(::chown(pdf.c_str(), kCuenta, kAjeno), 0);
    ASSERT_EQ(::chmod(pdf.c_str(), 0640), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const gid_t grupos[] = {kSuyo};
        if (::setgroups(1, grupos) != 0 || ::setgid(kSuyo) != 0 || ::setuid(kCuenta) != 0)
            ::_exit(10);
        ::setenv("TMPDIR", tmp.c_str(), 1);
        try {
            PdfAssembly documento(QString::fromStdString(pdf));
            documento.open();
            ::_exit(documento.finish() ? 0 : 11);
        } catch (const RuntimeError&) {
            ::_exit(12);
        }
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(pid, &estado, 0), pid);
    ASSERT_TRUE(WIFEXITED(estado));
    ASSERT_EQ(WEXITSTATUS(estado), 0);
    struct stat st {};
    ASSERT_EQ(::stat(pdf.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_gid, kSuyo);
    EXPECT_EQ(nombresEn(carpeta), std::vector<std::string>{"listado.pdf"});
}

// A run whose file cannot be begun (a read-only file of that name) fails as one: its first
// drawing raises the failure, which names the file, once; its other drawings and documents are
// dropped without trying again; the run ends as failed, and the file is as it was.
TEST_F(PrinterTest, ARunWhoseFileCannotBeBegunFailsAsOne) {
    testing::TempDir dir;
    const std::string pdf = dir.write("solo_lectura.pdf", "la de ayer");
    ASSERT_EQ(::chmod(pdf.c_str(), 0444), 0);
    setPdfOutputFile(pdf);
    ASSERT_TRUE(selectPrinter(pdfPrinterName()));
    beginPrintRun();
    std::vector<std::string> fallos;
    for (const char* texto : {"uno", "dos", "tres"}) {
        try {
            printer().Print(texto);
            printer().Print(texto);
        } catch (const RuntimeError& e) {
            fallos.push_back(e.description());
        }
        printer().EndDoc();
    }
    EXPECT_FALSE(endPrintRun());
    EXPECT_EQ(fallos, std::vector<std::string>{"No se puede escribir el archivo '" + pdf + "'."});
    EXPECT_EQ(testing::readFile(pdf), "la de ayer");
    EXPECT_EQ(nombresEn(dir.path()), std::vector<std::string>{"solo_lectura.pdf"});
    // The next run begins afresh.
    ASSERT_EQ(::chmod(pdf.c_str(), 0644), 0);
    beginPrintRun();
    documento("cuatro");
    EXPECT_TRUE(endPrintRun());
    EXPECT_NE(run("pdftotext '" + pdf + "' -").find("cuatro"), std::string::npos);
}

// The name the save dialog proposes: the program's name for its documents (its returns) for a
// document printed under the program's own title, a title of its own under which a document
// is printed (a list's), or the name a document is given for the time of its print.
TEST_F(PrinterTest, ThePdfSaveDialogProposesTheNameOfWhatIsPrinted) {
    struct Caso {
        const char* nombre;
        const char* titulo;                 // the program's title for the time of the print
        std::optional<std::string> propio;  // the name given for the time of the print
        const char* fichero;
    };
    const Caso casos[] = {
        {"under the program's title", "Declaración y Liquidación", std::nullopt,
         "/Aitorpena eta Likidazioa.pdf"},
        {"under a title of its own", "Lista de recursos", std::nullopt, "/Lista de recursos.pdf"},
        {"named for its print", "Declaración y Liquidación", "Recurso de reposición",
         "/Recurso de reposición.pdf"},
        {"named as its title for its print", "Declaración y Liquidación", "",
         "/Declaración y Liquidación.pdf"},
    };
    auto dialogos = std::make_shared<DialogosAnotados>();
    ui::setMessageService(dialogos);
    const std::string tituloAntes = ui::appTitle();
    ui::setAppTitle("Declaración y Liquidación");
    setPdfNames(pdfPrinterName(), "Aitorpena eta Likidazioa");
    ASSERT_TRUE(selectPrinter(pdfPrinterName()));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ui::setAppTitle(c.titulo);
        setPdfProposedName(c.propio);
        dialogos->pedidos.clear();
        documento("no se guarda");
        ASSERT_EQ(dialogos->pedidos.size(), 1u);
        EXPECT_TRUE(dialogos->pedidos[0].fileName.ends_with(c.fichero))
            << dialogos->pedidos[0].fileName;
    }
    setPdfProposedName(std::nullopt);
    setPdfNames("", "");
    ui::setAppTitle(tituloAntes);
    testing::sink();
}

TEST_F(PrinterTest, ThePdfPrinterProposesItsFileInTheUsersDocumentsElseTheHomeFolder) {
    testing::TempDir dir;
    auto& s = testing::sink();
    testing::ScopedEnv home("HOME", dir.str());
    testing::ScopedEnv documentos("XDG_CONFIG_HOME", dir.str() + "/config");
    s.clear();
    ASSERT_TRUE(selectPrinter(pdfPrinterName()));
    printer().Print("x");
    printer().EndDoc();
    std::filesystem::create_directories(dir.path() / "Documents");
    printer().Print("x");
    printer().EndDoc();
    ASSERT_EQ(s.shown().size(), 2u);
    for (const auto& [i, carpeta] :
         std::vector<std::pair<int, std::string>>{{0, dir.str()}, {1, dir.str() + "/Documents"}}) {
        SCOPED_TRACE(carpeta);
        const std::string propuesto = s.shown()[i].text;
        EXPECT_EQ(propuesto.substr(0, carpeta.size() + 1), carpeta + "/");
        EXPECT_EQ(propuesto.find('/', carpeta.size() + 1), std::string::npos) << propuesto;
        EXPECT_TRUE(propuesto.ends_with(".pdf")) << propuesto;
    }
}

}  // namespace
}  // namespace korva::platform::print
