// A fixture document printed on the recording printer: straight in printer mode, and
// through a print file in file mode; the invalid-copy stamp of development mode; the
// temporary folders of file mode.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <filesystem>

#include "platform/fs/files.h"
#include "platform/print/printer.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "render/B_FUN_IMAGEN.h"
#include "render/model/B_Impresion.h"
#include "render/model/ClsProcesadorImpresion.h"
#include "render/model/model_testing.h"

namespace korva {
namespace {

namespace print = platform::print;
namespace fs = std::filesystem;
using platform::Collection;

// Prints a two-page fixture document on a recording printer and compares the pages, pictures and
// texts that reached it. SetUp fills the definition tables and the values; a test then starts a
// processor with iniciar, takes from it a second one in printer or file mode, prints with imprimir
// and reads log(). Both modes are held to the same kLog, which ties printing through a file to
// printing directly. Tests that create print files finish by removing the temporary folders
// through the processor they loaded. Later tests drive the preview window with a timer, print a
// page built in memory and check text alignment.
class Salida : public model_testing::Definiciones {
protected:
    void SetUp() override {
        // Runs first because the picture folder and the tables filled below come from the base
        // fixture.
        Definiciones::SetUp();
        korva::testing::ensureQtApp();
        recording = &print::installRecordingPrinters({"Impresora de pruebas", "Otra"});
        // Each page gets its own copy of the picture, so the log can tell the two backgrounds
        // apart by file name.
        fs::copy_file(wmf + "/FONDO.SVG", wmf + "/P1.SVG");
        fs::copy_file(wmf + "/FONDO.SVG", wmf + "/P2.SVG");
        documento("DOC", "NET");
        Pagina p;
        p.id = "P1";
        p.fic = "P1.SVG";
        p.marcas = "NET=N";
        pagina(p);
        p.id = "P2";
        p.fic = "P2.SVG";
        // Read from the definition table, the lower-case letter still gives orientation 2, the
        // "PAGE 2" of kLog.
        p.orientacion = "h";
        p.vital = "S";
        p.especial = "X";
        pagina(p);
        // Right-aligned in five characters: the value "12" of K_1 prints as "   12".
        campo({.pagina = "P1",
               .contador = 1,
               .px = 1000,
               .py = 1000,
               .num = 5,
               .alineacion = "D",
               .vital = "S"});
        // No alignment is given, and "123456" keeps its first four characters, "1234".
        campo({.pagina = "P1", .contador = 2, .px = 1000, .py = 1400, .num = 4});
        // Centred in four characters, "A" has three spaces to share and prints as " A  ", the
        // larger part on the right.
        campo({.pagina = "P1", .contador = 3, .px = 3000, .py = 1400, .num = 4, .alineacion = "C"});
        // Right-aligned and too long: "1.234,50" has eight characters and keeps its last six,
        // "234,50".
        campo({.pagina = "P2",
               .contador = 4,
               .px = 500,
               .py = 700,
               .num = 6,
               .tipo = "I",
               .alineacion = "D"});
        // A value is found by the key "K_" plus the counter of its field.
        datos.Add("12", "K_1");
        datos.Add("123456", "K_2");
        datos.Add("A", "K_3");
        datos.Add("1.234,50", "K_4");
    }
    // The installed printers are shared by the whole process, so the recording ones must not
    // outlast the test.
    void TearDown() override { print::installSystemPrinters(); }

    // The log of the last document: one line per page (its orientation) and per item (kind,
    // text or picture name, x, and for texts the bottom of the line).
    std::vector<std::string> log() const {
        std::vector<std::string> out;
        if (recording->documents().empty()) return out;
        const auto& doc = recording->documents().back();
        out.push_back("DOC " + doc.jobName + (doc.ended ? " ended" : " open"));
        for (const auto& page : doc.pages) {
            out.push_back("PAGE " + std::to_string(page.orientation));
            for (const auto& item : page.items) {
                // Items of any other kind leave no line in the log.
                if (item.kind == print::RecordedItem::Picture) {
                    out.push_back("PIC " + fs::path(item.text).filename().string() + " " +
                                  std::to_string(std::lround(item.x)) + "," +
                                  std::to_string(std::lround(item.y)));
                } else if (item.kind == print::RecordedItem::Text) {
                    // The recorded y is the top of the text, and its height depends on the font,
                    // so the recorded font is set on the shared printer before measuring. A field
                    // at PY 1000 comes out with its bottom at 1171.
                    print::printer().setFontName(item.font.name);
                    print::printer().setFontSize(item.font.size);
                    const double bottom = item.y + print::printer().TextHeight("[");
                    out.push_back("TXT '" + item.text + "' " + std::to_string(std::lround(item.x)) +
                                  "," + std::to_string(std::lround(bottom)));
                }
            }
        }
        return out;
    }
    // Prints both pages in the order kLog expects and then finishes the document, without which a
    // printed one would be logged as "open".
    void imprimir(ClsProcesadorImpresion& pi) {
        pi.ImprimirPagina(datos, "P1", "Mod. 110 - Administración");
        pi.ImprimirPagina(datos, "P2", "Mod. 110 - Administración");
        pi.FinalizarDocumento();
    }

    // Not owned: it points at the recording set up for the current test and is taken again in each
    // SetUp.
    print::Recording* recording = nullptr;
    Collection datos;
};

// The picture comes before the texts on each page, so values are drawn over the background.
const std::vector<std::string> kLog = {
    "DOC Mod. 110 - Administración ended",
    "PAGE 1",
    "PIC P1.SVG 0,0",
    "TXT '   12' 1000,1171",
    "TXT '1234' 1000,1571",
    "TXT ' A  ' 3000,1571",
    "PAGE 2",
    "PIC P2.SVG 0,0",
    "TXT '234,50' 500,871",
};

// The printer is asked for in lower case and found under its installed name. The application title
// set before printing must be unchanged afterwards.
TEST_F(Salida, PrinterModeDrawsEachPageWithItsBackgroundAndAlignedValues) {
    ClsProcesadorImpresion loaded;
    ASSERT_TRUE(iniciar(loaded));
    auto pi = loaded.objProcesadorImpresion_ModoImpresion("impresora de pruebas");
    ASSERT_TRUE(pi);
    platform::ui::setAppTitle("Korvimdesk");
    imprimir(*pi);
    EXPECT_EQ(log(), kLog);
    EXPECT_EQ(platform::ui::appTitle(), "Korvimdesk");
    EXPECT_TRUE(box->shown().empty());
    EXPECT_EQ(recording->documents().back().deviceName, "Impresora de pruebas");
}

// Printing in file mode must leave the printer untouched; printing the resulting file must then
// give the same log as printer mode.
TEST_F(Salida, APrintFilePrintsTheSamePagesAndSkipsThoseNotToBePrinted) {
    ClsProcesadorImpresion loaded;
    ASSERT_TRUE(iniciar(loaded));
    auto pi = loaded.objProcesadorImpresion_ModoFichero("A", "REF-1", true);
    ASSERT_TRUE(pi);
    EXPECT_EQ(pi->lngModoSalida(), 1);
    platform::ui::setAppTitle("Mod. 110 - Administración");
    imprimir(*pi);
    const std::string fichero = pi->strFicheroDOC();
    ASSERT_TRUE(fs::exists(fichero));
    EXPECT_EQ(fs::path(fichero).filename(), "APP.TXT");
    EXPECT_TRUE(recording->documents().empty());
    // The last argument true ends the printer document after this file, as the "ended" in kLog
    // requires.
    ASSERT_TRUE(pi->booImprimir_DocFichero(fichero, "Impresora de pruebas", true));
    EXPECT_EQ(log(), kLog);

    // A page marked not to be printed stays in the file but not on paper.
    db->Execute("UPDATE MI_DEFIMP_PAGINAS SET ESPECIAL = 'NOIMPRIMIBLE' WHERE ID_PAGINA = 'P1'");
    // A new processor is started so that it loads the changed page definition; pi keeps the one it
    // loaded before.
    ClsProcesadorImpresion otro;
    ASSERT_TRUE(iniciar(otro));
    auto segundo = otro.objProcesadorImpresion_ModoFichero("A", "REF-1", true);
    imprimir(*segundo);
    // Drops the document of the first print, so the log can come from nothing but the second.
    recording->clear();
    ASSERT_TRUE(segundo->booImprimir_DocFichero(segundo->strFicheroDOC(), "Otra", true));
    auto l = log();
    // Four lines are the document, one page, its picture and its single text, all of P2.
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[2], "PIC P2.SVG 0,0");
    EXPECT_EQ(recording->documents().back().deviceName, "Otra");
    EXPECT_TRUE(box->shown().empty());

    // Appending one print file to another adds its pages.
    ASSERT_TRUE(pi->booAgregarFicheroImpresion(segundo->strFicheroDOC()));
    recording->clear();
    ASSERT_TRUE(pi->booImprimir_DocFichero(pi->strFicheroDOC(), "Impresora de pruebas", true));
    // Two pages of pi's own plus P2 of the added file. The added P1 is skipped although pi was
    // loaded before the change and still prints its own P1, so the mark travels with the page in
    // the file.
    EXPECT_EQ(recording->documents().back().pages.size(), 3u);
    // A file that does not exist is refused with false.
    EXPECT_FALSE(pi->booAgregarFicheroImpresion(dir.str() + "/NO.TXT"));

    // Each loaded processor removes the folders of the file-mode processors made from it, so both
    // must be called.
    loaded.DestruirCarpetasTemporales();
    otro.DestruirCarpetasTemporales();
}

// A print file may hold one 'DOC ' record. With two, one message is shown, false is returned and
// no document reaches the printer.
TEST_F(Salida, APrintFileWithASecondHeaderIsRefused) {
    ClsProcesadorImpresion loaded;
    ASSERT_TRUE(iniciar(loaded));
    auto pi = loaded.objProcesadorImpresion_ModoFichero("A", "REF", true);
    ASSERT_TRUE(pi);
    imprimir(*pi);
    auto lineas = platform::fs::readLines(pi->strFicheroDOC());
    ASSERT_GE(lineas.size(), 3u);
    // The header twice; the page reader passes over records between a page's values, so a
    // second header is met where no page is being read.
    lineas.insert(lineas.begin() + 1, lineas.front());
    const std::string fichero = dir.str() + "/DOBLE.TXT";
    platform::fs::writeLines(fichero, lineas);
    EXPECT_FALSE(pi->booImprimir_DocFichero(fichero, "Impresora de pruebas", true));
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].text, "El archivo contiene 2 registros de tipo 'DOC '.");
    EXPECT_TRUE(recording->documents().empty());
    loaded.DestruirCarpetasTemporales();
}

// With false as the last argument a printed file leaves the printer document open, so the next
// file goes on in it. Two prints of two pages make one document of four.
TEST_F(Salida, SeveralPrintFilesJoinOnePrinterDocumentUntilItIsEnded) {
    ClsProcesadorImpresion loaded;
    ASSERT_TRUE(iniciar(loaded));
    auto pi = loaded.objProcesadorImpresion_ModoFichero("I", "REF", true);
    ASSERT_TRUE(pi);
    imprimir(*pi);
    for (int copia = 0; copia < 2; ++copia)
        ASSERT_TRUE(pi->booImprimir_DocFichero(pi->strFicheroDOC(), "Impresora de pruebas", false));
    EXPECT_FALSE(recording->documents().back().ended);
    // The document stays open until this call ends it.
    pi->FinImpresionDocFichero();
    ASSERT_EQ(recording->documents().size(), 1u);
    EXPECT_TRUE(recording->documents().back().ended);
    EXPECT_EQ(recording->documents().back().pages.size(), 4u);
    loaded.DestruirCarpetasTemporales();
}

// The revision 1 passed to iniciar turns development mode on, since it is above zero.
TEST_F(Salida, DevelopmentModeStampsEveryPageAsAnInvalidCopy) {
    ClsProcesadorImpresion loaded;
    ASSERT_TRUE(iniciar(loaded, "DOC", "C", 1));
    auto pi = loaded.objProcesadorImpresion_ModoImpresion("Impresora de pruebas");
    ASSERT_TRUE(pi);
    imprimir(*pi);
    const auto& page = recording->documents().back().pages.at(0);
    std::vector<std::pair<long, long>> stamps;
    // The raster operation tells a stamp from the background, which is a picture too.
    for (const auto& item : page.items)
        if (item.kind == print::RecordedItem::Picture && item.operation == print::vbSrcAnd)
            stamps.emplace_back(std::lround(item.x), std::lround(item.y));
    EXPECT_EQ(stamps, (std::vector<std::pair<long, long>>{{0, 0}, {4000, 2000}, {4000, 7000}}));
    // Index 4 because the background and the three stamps are recorded before the notice.
    EXPECT_EQ(page.items.at(4).text, "Ejemplar no válido para su presentación.");
    // The stamp picture: 209 x 137 pixels, white with grey text.
    double w = 0, h = 0;
    ASSERT_TRUE(print::Printer::pictureSize(pi->picEjemplarNoValidoDesarrollo(), w, h));
    // The size comes in units of 15 to the pixel: 3135 by 2055, with one pixel of tolerance.
    EXPECT_NEAR(w, 209 * 15, 15);
    EXPECT_NEAR(h, 137 * 15, 15);
}

// Folders made by file-mode processors are owned by the loaded processor's list: closing a
// document deletes the folder but not its entry, and the final cleaning empties the list.
TEST_F(Salida, FileModeFoldersAreListedInTheLoadedProcessorAndRemovedAtTheEnd) {
    ClsProcesadorImpresion loaded;
    ASSERT_TRUE(iniciar(loaded));
    auto a = loaded.objProcesadorImpresion_ModoFichero("A", "R", true);
    auto b = loaded.objProcesadorImpresion_ModoFichero("I", "R", false);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(loaded.colCarpetasTemporales->Count(), 2);
    std::vector<std::string> carpetas;
    // Copied as text because the list is emptied before the folders are checked for the last time.
    for (auto& c : *loaded.colCarpetasTemporales) carpetas.push_back(c.toString());
    for (const auto& c : carpetas) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(fs::is_directory(c));
        EXPECT_EQ(fs::path(c).parent_path().filename(), "KVO");
        const std::string nombre = fs::path(c).filename().string();
        // Seven characters: a 'P', three that vary and "000".
        ASSERT_EQ(nombre.size(), 7u);
        EXPECT_EQ(nombre[0], 'P');
        EXPECT_EQ(nombre.substr(4), "000");
        // The owner has full rights on the folder, and group and others have none.
        EXPECT_EQ(fs::status(c).permissions() & fs::perms::all, fs::perms::owner_all);
    }
    // A processor in a mode starts with the default font, whatever its origin's.
    loaded.TipoLetra("ARIAL");
    // An empty printer name is accepted, unlike a name that is not installed.
    auto c = loaded.objProcesadorImpresion_ModoImpresion("");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->strTipoLetra(), "COURIER NEW");
    // Closing a document deletes its folder, which stays listed.
    a->Cerrar_DOC();
    EXPECT_EQ(a->strFicheroDOC(), "");
    EXPECT_FALSE(fs::exists(carpetas[0]));
    EXPECT_EQ(loaded.colCarpetasTemporales->Count(), 2);
    c->Cerrar_DOC();
    loaded.DestruirCarpetasTemporales();
    EXPECT_EQ(loaded.colCarpetasTemporales->Count(), 0);
    EXPECT_FALSE(fs::exists(carpetas[1]));
    // The shared parent folder stays; it may hold the folders of others.
    EXPECT_TRUE(fs::exists(fs::path(carpetas[1]).parent_path()));
}

// The result is an empty pointer, which callers must check before printing.
TEST_F(Salida, APrinterThatIsNotInstalledGivesNoProcessor) {
    ClsProcesadorImpresion loaded;
    ASSERT_TRUE(iniciar(loaded));
    EXPECT_FALSE(loaded.objProcesadorImpresion_ModoImpresion("No instalada"));
}

// Presses, as soon as the preview window shows, the button of that caption.
void pulsarAlAbrir(const QString& caption) {
    // Preview does not return while its window is active, so the press has to come from a timer
    // served by its event handling. The caption must equal the button's text exactly.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, caption] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible()) continue;
            for (auto* b : w->findChildren<QAbstractButton*>())
                if (b->isVisible() && b->text() == caption) {
                    // Stopped before the click, so that events handled during the click cannot
                    // press a second time. The timer is running this very handler, hence the
                    // deferred deletion.
                    timer->stop();
                    timer->deleteLater();
                    b->click();
                    // Leaves both loops at once, since the click may close the window whose
                    // widgets they walk.
                    return;
                }
        }
    });
    timer->start(50);
}

TEST_F(Salida, ThePreviewShowsAFinishedPrintFileAndTellsWhetherItsPrintWasAsked) {
    ClsProcesadorImpresion loaded;
    ASSERT_TRUE(iniciar(loaded));
    // Starts as true, so the false expected below proves that the call cleared it.
    bool pedida = true;
    // The loaded processor has no print file: nothing is shown.
    loaded.Preview_ModoLibre("C", "", pedida);
    EXPECT_FALSE(pedida);
    EXPECT_TRUE(box->shown().empty());
    auto impresora = loaded.objProcesadorImpresion_ModoImpresion("Impresora de pruebas");
    pedida = true;
    impresora->Preview_ModoDeclaracion("REF", "C", "", pedida);
    EXPECT_FALSE(pedida);
    EXPECT_EQ(textos(), std::vector<std::string>{
                            "La función de previsualización solo está disponible en modo FICHERO"});

    auto pi = loaded.objProcesadorImpresion_ModoFichero("A", "REF", true);
    ASSERT_TRUE(pi);
    imprimir(*pi);
    // Armed before the call, which returns after the window has closed.
    pulsarAlAbrir("Obtener declaración");
    pi->Preview_ModoDeclaracion(" ref ", "C", "Impresora de pruebas", pedida);
    EXPECT_TRUE(pedida);
    pulsarAlAbrir("Cerrar");
    // pedida is still true from the previous preview; closing with "Cerrar" must turn it false.
    pi->Preview_ModoLibre("C", "Impresora de pruebas", pedida);
    EXPECT_FALSE(pedida);

    // Closing the document removes its print file, so the preview ends in the message asking to
    // print first.
    pi->Cerrar_DOC();
    box->clear();
    pi->Preview_ModoBorrador("REF", "C", "");
    EXPECT_EQ(textos(), std::vector<std::string>{
                            "Antes de previsualizar debe realizar la impresión a fichero."});
    loaded.DestruirCarpetasTemporales();
}

// Follows the drawing order of a page that was built by hand, not loaded from the tables. Later
// items lie over earlier ones, so background, stamps and values must keep this order.
TEST_F(Salida, APageKeptInMemoryPrintsAsADocumentOfItsOwnWithTheStampAboveItsValues) {
    ClsProcesadorImpresion loaded;
    ASSERT_TRUE(iniciar(loaded));
    auto pagina = B_FUN_IMAGEN::colNuevaPagina();
    B_FUN_IMAGEN::strPropiedadPagina(*pagina, "PREIMPRESO_WMF", wmf + "/P1.SVG");
    B_FUN_IMAGEN::strPropiedadPagina(*pagina, "ORIENTACION", "h");
    B_FUN_IMAGEN::AgregarCampo(*pagina, 1000, 1000, "VALOR", "TXT");
    Collection doc;
    // The true asks for the invalid-copy stamp, although this processor is not in development
    // mode.
    loaded.ImprimirPaginaMemorizada_Impresora("Otra", doc, *pagina, true, "");
    ASSERT_EQ(recording->documents().size(), 1u);
    const auto& d = recording->documents()[0];
    EXPECT_TRUE(d.ended);
    EXPECT_EQ(d.deviceName, "Otra");
    ASSERT_EQ(d.pages.size(), 1u);
    // Lower-case "h" is not landscape.
    EXPECT_EQ(d.pages[0].orientation, 1);
    std::vector<std::string> orden;
    for (const auto& item : d.pages[0].items)
        orden.push_back(item.kind == print::RecordedItem::Picture
                            ? (item.operation == print::vbSrcAnd ? "stamp" : "background")
                            : item.text);
    // The notice is drawn twice: with a full stop right after the stamps, and without it after the
    // values.
    EXPECT_EQ(orden, (std::vector<std::string>{"background", "stamp", "stamp", "stamp",
                                               "Ejemplar no válido para su presentación.", "VALOR",
                                               "Ejemplar no válido para su presentación"}));
    // The page is the caller's: it keeps its values.
    EXPECT_EQ(pagina->Item("CAMPOS").toCollection()->Count(), 1);
    EXPECT_TRUE(box->shown().empty());
}

// One call of Alinear and its expected result; ancho counts characters.
struct AlinearCase {
    const char* codigo;
    const char* texto;
    int32_t ancho;
    const char* resultado;
};
const AlinearCase kAlinear[] = {
    {" d ", "ABCDEF", 4, "CDEF"}, {"I", "ABCDEF", 4, "ABCD"}, {"C", "ABCDEF", 4, "ABCD"},
    {"D", "12", 5, "   12"},      {"I", "12", 5, "12   "},    {"C", "A", 4, " A  "},
    {"C", "A", 6, "   A  "},      {"C", "ABC", 4, " ABC"},    {"C", "A", 8, "   A    "},
    {"D", "ABC", 0, ""},          {"X", "ABC", 5, ""},        {"", "ABC", 5, ""},
    {"d", "ñandú", 6, " ñandú"},
};

TEST(B_Impresion, AlignsATextToItsWidthByTheCode) {
    for (const auto& c : kAlinear) {
        SCOPED_TRACE(std::string(c.codigo) + "|" + c.texto + "|" + std::to_string(c.ancho));
        EXPECT_EQ(B_Impresion::Alinear(c.codigo, c.texto, c.ancho), c.resultado);
    }
    // A negative width returns the text whole here, while Alinear gives "" for width 0.
    EXPECT_EQ(B_Impresion::strAlinearDerecha("ABC", -1), "ABC");
    auto& box = korva::testing::sink();
    // A width this large makes the call fail: it shows a message and returns an empty text.
    EXPECT_EQ(B_Impresion::Alinear("D", "ABC", 40000), "");
    ASSERT_EQ(box.shown().size(), 1u);
    EXPECT_EQ(box.shown()[0].title, "Alinear");
}

}  // namespace
}  // namespace korva
