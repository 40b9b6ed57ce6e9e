/*
 * Drives a loaded viewer through its public commands and through Qt mouse and key events sent to
 * its widgets, then checks page number, captions, image position and stored folders. The fixture
 * writes a page background and a three-page document into a work folder and attaches the manager
 * before loading the viewer. Dialogs and message boxes go to a scripted sink: a test queues its
 * answers before the action that asks, and reads afterwards what was shown. Several tests are
 * sequences in which each step starts from the state the previous one left, so their order
 * matters.
 */
#include "render/documents/F_DOC_KVO.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <filesystem>

#include "common/KVX_FINI.h"
#include "platform/ui/controls.h"
#include "platform/ui/toolbar.h"
#include "render/documents/clsDocKVO.h"
#include "render/documents/documents_testing.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
using documents_testing::Documents;

// The view box has 15 units for each pixel of the drawing: 3000 / 200 and 4500 / 300. The drag
// test uses the same factor between pixels and image positions.
const char* const kSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"300\" viewBox=\"0 0 3000 "
    "4500\"><rect x=\"10\" y=\"10\" width=\"100\" height=\"100\"/></svg>";

class Viewer : public Documents {
protected:
    // The background goes under LIB/ABC/V1 because the saved documents name application ABC,
    // version V1 and H.SVG. The sink is cleared after saving, so that tests expecting no messages
    // see only those of the viewer.
    void SetUp() override {
        box = &korva::testing::sink();
        work.write("LIB/ABC/V1/H.SVG", kSvg);
        gestor.strArchivoINI = work.str() + "/VISOR.INI";
        file = save(3, work.str() + "/docs/tres.kvo");
        box->clear();
        visor.objGesDoc = &gestor;
        visor.Load();
    }
    // Some tests close the viewer themselves, so it is unloaded only if it is still loaded.
    void TearDown() override {
        if (visor.isLoaded()) visor.Unload();
    }
    // Writes a document of the given number of pages and returns its path. The DOC record comes
    // first, then for each page a PAG record followed by its CAM field, so page 2 has sheet number
    // 2, description "Hoja 2" and the value "v2".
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
    // Enabled state of the first, previous, next, last and print buttons, in that order. On page 1
    // of 3 this gives false, false, true, true, true.
    std::vector<bool> navigation() {
        std::vector<bool> out;
        for (int i : {0, 1, 2, 3, 4}) out.push_back(visor.cmdPaginacion(i).Enabled());
        return out;
    }
    platform::ui::ScriptedSink* box = nullptr;
    std::string file;
    F_DOC_KVO visor;
};

// Walks the three-page document with the buttons, then by typing a page number, and last moves the
// image with the pad.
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
    // Each step starts on the page the previous one reached: 1 to 2, last to 3, next stays on 3,
    // first to 1, previous stays on 1. The buttons that could not lead anywhere must be disabled
    // at both ends.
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
    // Leading digits count, so "2abc" goes to page 2. "7" and "0" lie outside 1 to 3 and an empty
    // text has no number, so the page stays at 2 until "3" is entered.
    for (const Typed& t : {Typed{"2abc", 2}, {"7", 2}, {"0", 2}, {"", 2}, {"3", 3}}) {
        SCOPED_TRACE(t.text);
        visor.txtPagina().setText(t.text);
        visor.txtPagina_Enter();
        EXPECT_EQ(visor.lngPaginaActual(), t.page);
    }
    // Leaving the box without entering a page discards the typed text and puts the counter back.
    visor.txtPagina().setText("x");
    visor.txtPagina_LostFocus();
    EXPECT_EQ(visor.txtPagina().Text(), "3 / 3");
    // The pad moves the image in steps and centres it at the top.
    const double left = visor.picPagina().Left();
    // Arrow 0 adds 1500 to the left position and arrow 3 takes 1500 from the top, from 300 to
    // -1200. Button 4 then sets the top to 10 wherever the image was.
    visor.imgMover_Click(0);
    EXPECT_EQ(visor.picPagina().Left(), left + 1500);
    visor.imgMover_Click(3);
    EXPECT_EQ(visor.picPagina().Top(), 300 - 1500);
    visor.imgMover_Click(4);
    EXPECT_EQ(visor.picPagina().Top(), 10);
    EXPECT_TRUE(box->shown().empty());
}

// The mouse as the user moves it: positions on the screen, each event given to the widget
// under the pointer in that widget's own coordinates.
struct Mouse {
    QWidget* target;
    QPoint at;
    // The local position is worked out anew for each event, because the image moves under the
    // pointer during a drag while `at` stays in screen coordinates.
    void send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
        const QPointF local = target->mapFromGlobal(QPointF(at));
        QMouseEvent e(type, local, QPointF(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }
    void press(Qt::MouseButton b = Qt::LeftButton) { send(QEvent::MouseButtonPress, b, b); }
    // Qt reports no button as the cause of a move; the buttons still down travel separately in
    // `held`, which a test can set to something other than what was pressed.
    void moveBy(int dx, int dy, Qt::MouseButtons held = Qt::LeftButton) {
        at += QPoint(dx, dy);
        send(QEvent::MouseMove, Qt::NoButton, held);
    }
    // The held set is empty because Qt leaves the released button out of it.
    void release(Qt::MouseButton b = Qt::LeftButton) {
        send(QEvent::MouseButtonRelease, b, Qt::NoButton);
    }
};

// Starts five pixels inside the top left corner, so that the pointer lies on the widget and not on
// its edge.
Mouse over(QWidget* w) { return Mouse{w, w->mapToGlobal(QPoint(5, 5))}; }

void click(QWidget* w) {
    Mouse m = over(w);
    m.press();
    m.release();
}

// A key pressed while `w` has the focus; what it leaves unused goes on to its window.
void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, k, mods);
    QApplication::sendEvent(w, &e);
}

// Follows a drag from press to release, then checks the ways in which a drag must not start or
// must end.
TEST_F(Viewer, ThePageImageFollowsALeftButtonDrag) {
    ASSERT_TRUE(visor.booAbrirDocumento(file, true));
    visor.Show();
    platform::ui::DoEvents();
    QWidget* page = visor.picPagina().widget();
    // On a whole pixel, as a drag leaves it.
    visor.picPagina().Move(1500, 300);
    const double left = visor.picPagina().Left(), top = visor.picPagina().Top();
    Mouse m = over(page);
    m.press();
    EXPECT_EQ(page->cursor().shape(), Qt::ClosedHandCursor);
    m.moveBy(40, 10);
    m.moveBy(60, 20);
    // The two moves add up to 100 pixels across and 30 down, at 15 units a pixel: 1500 and 450
    // units from the starting point.
    EXPECT_EQ(visor.picPagina().Left(), left + 100 * 15);
    EXPECT_EQ(visor.picPagina().Top(), top + 30 * 15);
    m.release();
    EXPECT_FALSE(visor.booArrastrando());
    EXPECT_EQ(page->cursor().shape(), Qt::OpenHandCursor);
    // With the button up the image stays where it was left.
    m.moveBy(50, 50, Qt::NoButton);
    EXPECT_EQ(visor.picPagina().Left(), left + 100 * 15);

    struct NoDrag {
        const char* what;
        Qt::MouseButton pressed;
        Qt::MouseButtons held;
    };
    // In the first case no left press began a drag, so the later move with the left button held
    // does nothing. In the second a left press did begin one, but the move with no button held
    // ends it, and the next move must not take it up again.
    for (const NoDrag& c : {NoDrag{"the right button", Qt::RightButton, Qt::RightButton},
                            NoDrag{"a move without a button", Qt::LeftButton, Qt::NoButton}}) {
        SCOPED_TRACE(c.what);
        const double l = visor.picPagina().Left(), t = visor.picPagina().Top();
        Mouse d = over(page);
        d.press(c.pressed);
        d.moveBy(30, 30, c.held);
        d.moveBy(30, 30, Qt::LeftButton);
        EXPECT_EQ(visor.picPagina().Left(), l);
        EXPECT_EQ(visor.picPagina().Top(), t);
        d.release(c.pressed);
    }
    // A release over the window itself ends a drag too.
    Mouse d = over(page);
    d.press();
    EXPECT_TRUE(visor.booArrastrando());
    Mouse w = over(visor.window());
    w.release();
    EXPECT_FALSE(visor.booArrastrando());
    EXPECT_TRUE(box->shown().empty());
}

// Each arrow imgMover has a highlight imgAzul with the same index, and both must react to the
// mouse.
TEST_F(Viewer, TheArrowUnderThePointerLightsUpAndMovesThePage) {
    ASSERT_TRUE(visor.booAbrirDocumento(file, true));
    visor.Show();
    platform::ui::DoEvents();
    auto lit = [&] {
        std::vector<bool> out;
        for (int i = 0; i < 5; ++i) out.push_back(visor.control("imgAzul", i).Visible());
        return out;
    };
    EXPECT_EQ(lit(), std::vector<bool>(5, false));
    // Going from arrow 2 to arrow 0 also checks that the earlier highlight goes out, since exactly
    // one may be lit.
    for (int i : {2, 0}) {
        SCOPED_TRACE(i);
        over(visor.control("imgMover", i).widget()).moveBy(1, 1, Qt::NoButton);
        std::vector<bool> want(5, false);
        want[static_cast<size_t>(i)] = true;
        EXPECT_EQ(lit(), want);
    }
    // The highlight is what lies under the pointer now: a click on it moves the page.
    const double left = visor.picPagina().Left();
    click(visor.control("imgAzul", 0).widget());
    EXPECT_EQ(visor.picPagina().Left(), left + 1500);
    // Pressing an arrow puts its highlight exactly over it, hidden.
    auto& highlight = visor.control("imgAzul", 3);
    // Moved away first; otherwise the position checks below could pass without the press having
    // placed it.
    highlight.Move(0, 0);
    over(visor.control("imgMover", 3).widget()).press();
    EXPECT_FALSE(highlight.Visible());
    EXPECT_EQ(highlight.Left(), visor.control("imgMover", 3).Left());
    EXPECT_EQ(highlight.Top(), visor.control("imgMover", 3).Top());
    const double top = visor.picPagina().Top();
    click(visor.control("imgMover", 3).widget());
    EXPECT_EQ(visor.picPagina().Top(), top - 1500);
}

// Page keys work from the window itself and from a button that leaves them unused.
TEST_F(Viewer, PageKeysThatReachTheWindowTurnThePages) {
    ASSERT_TRUE(visor.booAbrirDocumento(file, true));
    visor.Show();
    platform::ui::DoEvents();
    QWidget* next = visor.cmdPaginacion(2).widget();
    struct Press {
        const char* what;
        QWidget* where;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int page;
    };
    // The rows form one sequence: the expected page is the one reached after all rows so far. The
    // rows with Shift and Ctrl stand on page 3, where a plain Page Up would have gone to 2, so
    // they prove that the modifiers block the key.
    const Press presses[] = {
        {"Page Down to the window", visor.window(), Qt::Key_PageDown, Qt::NoModifier, 2},
        {"Page Down left by a button", next, Qt::Key_PageDown, Qt::NoModifier, 3},
        {"Page Down on the last page", visor.window(), Qt::Key_PageDown, Qt::NoModifier, 3},
        {"with Shift", visor.window(), Qt::Key_PageUp, Qt::ShiftModifier, 3},
        {"with Ctrl", visor.window(), Qt::Key_PageUp, Qt::ControlModifier, 3},
        {"another key", visor.window(), Qt::Key_Home, Qt::NoModifier, 3},
        {"Page Up", visor.window(), Qt::Key_PageUp, Qt::NoModifier, 2},
        {"Page Up again", next, Qt::Key_PageUp, Qt::NoModifier, 1},
        {"Page Up on the first page", visor.window(), Qt::Key_PageUp, Qt::NoModifier, 1},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.what);
        key(p.where, p.key, p.mods);
        EXPECT_EQ(visor.lngPaginaActual(), p.page);
    }
    // One page: neither key goes anywhere.
    ASSERT_TRUE(visor.booAbrirDocumento(save(1, work.str() + "/docs/una.kvo"), true));
    key(visor.window(), Qt::Key_PageDown);
    key(visor.window(), Qt::Key_PageUp);
    EXPECT_EQ(visor.lngPaginaActual(), 1);
    EXPECT_TRUE(box->shown().empty());
}

// Checks the order of the toolbar keys and then clicks real buttons, so the path from widget to
// command is covered as well.
TEST_F(Viewer, TheToolbarReachesTheCommands) {
    auto& bar = visor.Toolbar1();
    std::vector<std::string> keys;
    for (int i = 1; i <= bar.ButtonCount(); ++i) keys.push_back(bar.Button(i).Key());
    EXPECT_EQ(keys, (std::vector<std::string>{"ABRIR", "GUARDAR", "BUSCAR", "IMPRIMIR", "SALIR"}));
    visor.Show();
    platform::ui::DoEvents();
    box->clear();
    // "ABRIR" asks for the file in the open dialog.
    box->answerPath(file);
    click(bar.Button("ABRIR").widget());
    EXPECT_EQ(visor.Caption(), file);
    EXPECT_EQ(visor.txtPagina().Text(), "1 / 3");
    click(bar.Button("SALIR").widget());
    EXPECT_FALSE(visor.booActivo);
    EXPECT_FALSE(visor.isLoaded());
}

// A failed opening reports once and leaves document and folder as they were.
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
    // The rejected folder does not replace the one remembered from opening the file. Once that
    // folder is deleted as well, the proposal falls back to the root.
    EXPECT_EQ(visor.strCarpetaAbrir(), work.str() + "/docs");
    fs::remove_all(work.str() + "/docs");
    EXPECT_EQ(visor.strCarpetaAbrir(), "/");
    // The dialog cancelled: nothing changes.
    box->answerPath(std::nullopt);
    EXPECT_FALSE(visor.booAbrirDocumento("", true));
}

// A file with more than one document makes the viewer ask for a number.
TEST_F(Viewer, AsksWhichDocumentOfSeveral) {
    std::string xml = "<IMPRESOS>\r\n";
    // Builds three documents of one page each; the descriptions "Doc 1" to "Doc 3" later show
    // which one was opened.
    for (int d = 1; d <= 3; ++d)
        xml += "<REG NAME='" + std::to_string(d) +
               "'>\r\n<SUBREG>DOC: CODIGO_APLICACION='ABC' VERSION_APLICACION='V1'</SUBREG>\r\n"
               "<SUBREG>PAG: COD_PAGINA='H' PREIMPRESO_WMF='H.SVG' NUM_HOJA='1' DESCRIPCION='Doc " +
               std::to_string(d) + "'</SUBREG>\r\n</REG>\r\n";
    xml += "</IMPRESOS>\r\n";
    const std::string encoded = work.write("x.b64", documents_testing::ownBase64(xml));
    const std::string kvz = work.str() + "/varios.kvz";
    ASSERT_TRUE(platform::zip::add(kvz, encoded, "DOCUMENTO"));
    // "4" is beyond the three documents and "x" is no number. Both refuse the opening, as
    // cancelling does below, and no document is left loaded.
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

// The first round refuses the overwrite, the second saves under a new name.
TEST_F(Viewer, SavesTheDocumentShownAndOpensTheSavedFile) {
    ASSERT_TRUE(visor.booAbrirDocumento(file, true));
    const std::string existing = work.write("out/ya.kvo", "antes");
    box->answerPath(existing);
    box->answer(platform::ui::vbNo);
    visor.Toolbar1_ButtonClick("GUARDAR");
    EXPECT_EQ(korva::testing::readFile(existing), "antes");
    // Guardar stores the folder only after the overwrite question, so the refusal must leave this
    // key empty.
    EXPECT_EQ(KVX_FINI::strLeerClaveINI(gestor.strArchivoINI, "Opciones", "CarpetaGuardar", ""),
              "");

    const std::string target = work.str() + "/out/copia.kvo";
    // The target does not exist yet, so no answer to an overwrite question is queued.
    box->answerPath(target);
    visor.Toolbar1_ButtonClick("GUARDAR");
    ASSERT_TRUE(fs::exists(target));
    EXPECT_EQ(visor.Caption(), target);
    EXPECT_EQ(visor.strCarpetaGuardar(), work.str() + "/out");
    // The folder for opening changes too, because the saved file is opened again through
    // booAbrirDocumento.
    EXPECT_EQ(visor.strCarpetaAbrir(), work.str() + "/out");
    EXPECT_EQ(visor.txtPagina().Text(), "1 / 3");
}

// The preview call blocks until its window is closed, so a timer has to close it from inside the
// event loop. The fixture's own viewer is unloaded first to keep it out of the way.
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
    // The timer repeats, so a window that appears only after the first 100 ms is still found and
    // closed.
    closer.start(100);
    // The document cannot be opened: the blank one is shown instead.
    gestor.PrevisualizarDocumento(work.str() + "/nada.kvo", file);
    EXPECT_TRUE(seen);
    ASSERT_FALSE(box->shown().empty());
    EXPECT_EQ(box->shown()[0].text.rfind("ERROR_CARGA", 0), 0u);
}

}  // namespace
}  // namespace korva
