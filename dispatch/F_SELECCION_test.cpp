/*
 * Drives the selection window over a generated database of returns, with a recording presentation
 * object standing where the caller's would be. The fixture configures a manager, fixes its sort
 * order, hands it to the window and shows the window; the tests then press buttons, choose filters
 * or send keys, and check the recorded calls, the message boxes and the list. Hooks answer the
 * dialogs that a run opens, so that no test waits for a user. Two tests drive the sort order
 * dialog on the same manager, and the last one builds its own manager and window for each
 * language.
 */
#include "dispatch/F_SELECCION.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <functional>

#include "common/clsGesMSG.h"
#include "common/clsListView.h"
#include "dispatch/F_IMPRESORA.h"
#include "dispatch/F_ORDEN.h"
#include "dispatch/F_TRAMANET.h"
#include "dispatch/ObjetoPresentacion.h"
#include "dispatch/clsCampoConsulta.h"
#include "dispatch/clsGesPresentacion.h"
#include "dispatch/presentacion_testing.h"
#include "platform/print/printer.h"
#include "platform/ui/controls.h"
#include "platform/ui/listview.h"
#include "platform/ui/operation.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace ui = platform::ui;
using platform::Collection;

// Records what the window hands over, and whether the window's controls were all disabled
// while it was called.
class PresentacionGrabadora : public ObjetoPresentacion {
public:
    // Must be set before the first validation or run, since anotar walks this window's controls
    // without a null check.
    F_SELECCION* ventana = nullptr;
    // This and the next three flags are the answers given to the window; the defaults describe a
    // run that succeeds and asks for no reload.
    bool validar = true;
    bool realizar = true;
    bool refrescar = false;
    bool modificar = true;
    std::vector<std::string> llamadas;
    std::vector<std::string> contadores;
    std::vector<bool> todoDeshabilitado;
    std::vector<std::string> deudas;

    bool booValidarSeleccion(Collection& p_colDatos, std::string& p_strTipo,
                             Collection& p_colErrores, bool p_booPantalla) override {
        anotar("validar " + p_strTipo, p_colDatos);
        if (!validar) p_colErrores.Add(std::string("Seleccione al menos una declaración"));
        return validar;
    }
    bool booRealizarPresentacion(Collection& p_colDatos, std::string& p_strTipo, bool& p_booRefresh,
                                 clsGesPresentacion* p_Presentacion) override {
        anotar("realizar " + p_strTipo + (p_Presentacion ? " con gestor" : ""), p_colDatos);
        // Runs after the call is recorded and before the answer is given, so a dialog opened here
        // appears in the middle of the run, with the controls still disabled.
        if (alRealizar) alRealizar();
        p_booRefresh = refrescar;
        return realizar;
    }
    // What the run shows (the print options dialog).
    std::function<void()> alRealizar;
    // Records by itself and not through anotar: it gets one row instead of a collection of rows,
    // and the window does not disable its controls for this change.
    bool booModificarFormaPago(clsGesPresentacion&, Collection& p_colDatos) override {
        llamadas.push_back("forma de pago " + p_colDatos.Item("CONTADOR").toString());
        return modificar;
    }

private:
    void anotar(const std::string& llamada, Collection& filas) {
        llamadas.push_back(llamada);
        contadores.clear();
        deudas.clear();
        for (auto& f : filas) {
            contadores.push_back(f.toCollection()->Item("CONTADOR").toString());
            deudas.push_back(f.toCollection()->Item("DEUDA_TRIB").toString());
        }
        bool todos = true;
        for (ui::Control* c : ventana->Controls())
            platform::silently([&] { todos = todos && !c->Enabled(); });
        todoDeshabilitado.push_back(todos);
    }
};

// The member order matters at the end of a test: members are destroyed from last to first, so the
// window goes before the manager it points to, and the manager before the presentation object and
// the temporary folder.
class VentanaSeleccion : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        box = &korva::testing::sink();
        bd = korva::testing::crearDevoluciones(korva::testing::stageDir(), dir.str(), 12);
        gestor = std::make_unique<clsGesPresentacion>();
        gestor->strBD = bd.strDatos;
        gestor->strConsulta = "LST03";
        gestor->strFicConfiguracion = dir.str() + "/QM480_2008.INI";
        gestor->strCaption = "Impresión y presentación";
        gestor->booHabilitarFormaPago = true;
        gestor->objPresentacion = &presentacion;
        ASSERT_TRUE(gestor->booCargarConfiguracion(bd.strReferencia));
        // Sorting by CONTADOR makes the row number equal to the counter, so the tests can select
        // row 5 and expect counter "5".
        gestor->colOrden->Clear();
        gestor->colOrden->Add(gestor->colCampos->Item("CONTADOR"), "CONTADOR");
        ventana = std::make_unique<F_SELECCION>();
        // The manager is given before Show, because loading the window takes its caption, filters
        // and rows from it.
        ventana->objGesPresentacion = gestor.get();
        presentacion.ventana = ventana.get();
        ventana->Show(ui::vbModeless);
        // Counts each offer of the online service and answers it with button 1. The hook is static
        // and captures this fixture, so TearDown has to clear it before the fixture is gone.
        F_TRAMANET::setAlMostrar([this](F_TRAMANET& p) {
            ++prompts;
            p.cmd_Click(1);
        });
    }
    void TearDown() override {
        F_TRAMANET::setAlMostrar({});
        platform::silently([&] { ventana->Unload(); });
    }
    // Adds to the present selection without clearing it; a test that wants fewer rows has to
    // deselect them itself.
    void seleccionar(std::vector<int> filas) {
        auto& lista = ventana->lstPresentacion();
        for (int f : filas) lista.ListItems(f).setSelected(true);
    }
    korva::testing::TempDir dir;
    korva::testing::FicheroDevoluciones bd;
    ui::ScriptedSink* box = nullptr;
    PresentacionGrabadora presentacion;
    std::unique_ptr<clsGesPresentacion> gestor;
    std::unique_ptr<F_SELECCION> ventana;
    int prompts = 0;
};

TEST_F(VentanaSeleccion, BuildsFiltersColumnsAndRows) {
    EXPECT_EQ(ventana->Caption(), "Impresión y presentación");
    EXPECT_EQ(ventana->lstPresentacion().ListItemCount(), 12);
    // The filters stand in a row, 100 twips apart; the last one has its own width.
    EXPECT_NEAR(ventana->cboSeleccion(1).Left(), 180 + 1515 + 100, 15);
    // The slack of 15 twips is one pixel at 96 dots per inch, which absorbs the rounding between
    // twips and pixels.
    EXPECT_NEAR(ventana->cboSeleccion(3).Width(), 3000, 15);
    EXPECT_EQ(ventana->lblCombo(3).Caption(), "Declarante");
    // Tab goes from each filter to the next one.
    const auto orden = ventana->TabOrder();
    auto posicion = [&](int32_t i) {
        return std::find(orden.begin(), orden.end(), &ventana->cboSeleccion(i)) - orden.begin();
    };
    // Starts at 1 because each filter is compared with the one before it; four filters give three
    // pairs.
    for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(posicion(i), posicion(i - 1) + 1) << i;
    EXPECT_EQ(ventana->cmd(4).Caption(), "&Salir");
    EXPECT_EQ(ventana->lbl(0).Caption(), "Contador");
    EXPECT_TRUE(ventana->cmd(1).Enabled());
    EXPECT_TRUE(ventana->cmd(3).Visible());
    // Amounts are shown in their screen form; the rows keep the database form.
    EXPECT_EQ(ventana->lstPresentacion().ListItems(2).SubItems(5), "1.001,50");
    EXPECT_EQ(gestor->colDeclaraciones->Item(2).toCollection()->Item("TOTAL_RET").toString(),
              "1001.5");
}

TEST_F(VentanaSeleccion, AFilterChangeReloadsTheList) {
    auto& cbo = ventana->cboSeleccion(0);  // EJERCICIO: all, 2007, 2008
    // Setting the index acts as the user's choice and reloads the list. Half of the 12 returns are
    // of 2008, hence 6; index 0 lets all of them through again.
    cbo.setListIndex(2);
    EXPECT_EQ(ventana->lstPresentacion().ListItemCount(), 6);
    cbo.setListIndex(0);
    EXPECT_EQ(ventana->lstPresentacion().ListItemCount(), 12);
}

TEST_F(VentanaSeleccion, SelectedRowsReachThePresentationObjectInOrder) {
    // Selected as 9, 2, 5 but handed over as 2, 5, 9: the rows follow their order in the list, not
    // the order of selection.
    seleccionar({9, 2, 5});
    ventana->cmd_Click(2);
    EXPECT_EQ(presentacion.llamadas,
              (std::vector<std::string>{"validar I", "realizar I con gestor"}));
    EXPECT_EQ(presentacion.contadores, (std::vector<std::string>{"2", "5", "9"}));
    EXPECT_EQ(presentacion.deudas[0], "100.25");
    // One entry for the validation and one for the run, so the controls were disabled before the
    // first call and stayed so until the second.
    EXPECT_EQ(presentacion.todoDeshabilitado, (std::vector<bool>{true, true}));
    EXPECT_EQ(prompts, 1);  // a successful filing run offers the online service once
    EXPECT_TRUE(ventana->cmd(0).Enabled());
    EXPECT_TRUE(ventana->cboSeleccion(0).Enabled());
    EXPECT_FALSE(ventana->booProcesando());
}

// One table for the ways a run can end. No row is ever selected here, which also shows that an
// empty selection reaches the presentation object. In the refused case realizar is true, yet only
// "validar P" is expected, because the chain stops at the refusal.
TEST_F(VentanaSeleccion, RunOutcomes) {
    struct Caso {
        const char* nombre;
        int boton;
        bool validar, realizar, refrescar;
        std::vector<std::string> llamadas;
        int prompts;
        // The number of message boxes expected, as prompts is the number of offers of the online
        // service.
        size_t cajas;
    };
    const Caso casos[] = {
        {"print run: no prompt",
         1,
         true,
         true,
         false,
         {"validar P", "realizar P con gestor"},
         0,
         0},
        {"refused selection shows its first text", 1, false, true, false, {"validar P"}, 0, 1},
        {"failed run: no prompt",
         2,
         true,
         false,
         false,
         {"validar I", "realizar I con gestor"},
         0,
         0},
        {"a run that marked the returns reloads",
         2,
         true,
         true,
         true,
         {"validar I", "realizar I con gestor"},
         1,
         0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The call list, the prompts and the boxes add up over calls, so each case has to start
        // from empty ones.
        presentacion.llamadas.clear();
        presentacion.validar = c.validar;
        presentacion.realizar = c.realizar;
        presentacion.refrescar = c.refrescar;
        prompts = 0;
        box->clear();
        ventana->cmd_Click(c.boton);
        EXPECT_EQ(presentacion.llamadas, c.llamadas);
        EXPECT_EQ(prompts, c.prompts);
        EXPECT_EQ(box->shown().size(), c.cajas);
        // Checked after each case, since the controls must come back after a refusal or a failure
        // as well as after a success.
        EXPECT_TRUE(ventana->cmd(1).Enabled());
    }
    EXPECT_EQ(presentacion.contadores.size(), 0u);  // nothing selected
}

// The filters only choose among their entries: text typed into one makes no entry of its own.
TEST_F(VentanaSeleccion, TheFiltersOnlyChooseAmongTheirEntries) {
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto& cbo = ventana->cboSeleccion(i);
        const std::string antes = cbo.Text();
        const int32_t indice = cbo.ListIndex();
        // Without a chosen entry the index would be -1 both before and after the keys, and the
        // comparison below would prove little.
        ASSERT_GE(indice, 0);
        QTest::keyClicks(cbo.widget(), "zq");  // no entry begins with it
        EXPECT_EQ(cbo.Text(), antes);
        EXPECT_EQ(cbo.ListIndex(), indice);
    }
    // The first filter still lets everything through, so the list must still have its 12 rows.
    EXPECT_EQ(ventana->cboSeleccion(0).Text(), "(Todos)");
    EXPECT_EQ(ventana->lstPresentacion().ListItemCount(), 12);
}

// IMPRIMIR pressed with Space disables the window's controls for the run; after the box or the
// dialog that the run showed over the window (the refused selection's box, the print options
// closed with Cancel), the keys are back on IMPRIMIR, where Space tries again, not on the first
// filter.
TEST_F(VentanaSeleccion, TheFocusComesBackToThePrintButtonAfterABoxOrADialog) {
    struct Caso {
        const char* nombre;
        bool validar;
        bool opciones;  // the run shows the print options, which are cancelled
        size_t cajas;
    };
    const Caso casos[] = {{"a refused selection's box", false, false, 1},
                          {"the print options closed", true, true, 0}};
    int opciones = 0;
    // Called for modal forms as they are shown; the cast picks out the print options and presses
    // their button 1, while other forms are left alone. Without it the dialog would wait for a
    // user.
    ui::Form::modalShown() = [&](ui::Form& f) {
        if (auto* dlg = dynamic_cast<F_IMPRESORA*>(&f)) {
            ++opciones;
            dlg->Cmd(1).press();
        }
    };
    // Keyboard focus belongs to the active window only, so focusWidget() says nothing useful until
    // this window is active.
    ventana->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana->window()));
    QWidget* imprimir = ventana->cmd(1).widget();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        presentacion.validar = c.validar;
        presentacion.alRealizar = [&] {
            if (c.opciones) gestor->MostrarFormularioImpresion();
        };
        opciones = 0;
        box->clear();
        seleccionar({2});
        imprimir->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), imprimir);
        QTest::keyClick(imprimir, Qt::Key_Space);
        EXPECT_EQ(box->shown().size(), c.cajas);
        EXPECT_EQ(opciones, c.opciones ? 1 : 0);
        // The focus may come back only once pending events are handled, so the check lets them run
        // for up to two seconds instead of looking once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == imprimir; }, 2000))
            << "the focus is on "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                            : "nothing");
        EXPECT_TRUE(ventana->window()->isActiveWindow());
    }
    // Both hooks capture locals of this test by reference, so they are removed before those locals
    // go out of scope.
    ui::Form::modalShown() = nullptr;
    presentacion.alRealizar = nullptr;
}

TEST_F(VentanaSeleccion, ChangeOfPaymentFormTakesExactlyOneRow) {
    ventana->cmd_Click(3);  // nothing selected: nothing at all
    EXPECT_TRUE(presentacion.llamadas.empty());
    EXPECT_TRUE(box->shown().empty());
    seleccionar({1, 3});
    ventana->cmd_Click(3);
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].title, "Cambiar Forma de Pago");
    EXPECT_TRUE(presentacion.llamadas.empty());
    // Leaves row 3 as the only one selected, and the call must then carry counter 3.
    ventana->lstPresentacion().ListItems(1).setSelected(false);
    ventana->cmd_Click(3);
    EXPECT_EQ(presentacion.llamadas, (std::vector<std::string>{"forma de pago 3"}));
    // The recorder answers true, so the list was reloaded; the row is selected only because the
    // window selects its position again afterwards.
    EXPECT_TRUE(ventana->lstPresentacion().ListItems(3).Selected());
}

// The missing object is reported in one box and the validation and the run are both skipped, yet
// the print button must be enabled again, as the saved state is restored on this path too.
TEST_F(VentanaSeleccion, WithoutAPresentationObject) {
    gestor->objPresentacion = nullptr;
    ventana->cmd_Click(1);
    ASSERT_EQ(box->shown().size(), 1u);
    EXPECT_EQ(box->shown()[0].text, "No se ha establecido el objeto presentacion");
    EXPECT_TRUE(ventana->cmd(1).Enabled());
}

TEST_F(VentanaSeleccion, PrintsTheWholeList) {
    auto& rec = platform::print::installRecordingPrinters();
    ventana->ImprimirLista();
    // The lines are copied before the system printers are put back, so the checks below do not
    // depend on the recorder.
    const auto lineas = rec.lines();
    platform::print::installSystemPrinters();
    // The recording keeps the printed texts: the two empty lines leave no text.
    ASSERT_EQ(lineas.size(), 5u + 12u + 3u);
    EXPECT_EQ(lineas[1], "     Lista de declaraciones");
    EXPECT_EQ(lineas[3].substr(0, 16), "      NIF       ");
    // Five lines stand before the rows, so index 5 is the first return and index 6 the second,
    // whose amount 1001.5 prints as "1.001,50".
    EXPECT_NE(lineas[6].find("1.001,50"), std::string::npos);
    // The rows take indexes 5 to 16, which makes index 18 the second of the three closing lines.
    EXPECT_EQ(lineas[18], "     Número de declaraciones: 12");
    EXPECT_EQ(lineas[0], std::string(lineas[3].size(), '-'));
}

TEST_F(VentanaSeleccion, SortOrderDialogMovesFieldsAcross) {
    F_ORDEN dialogo;
    dialogo.objGesPresentacion = gestor.get();
    // Load fills the lists without showing the dialog, so its buttons can be driven directly and
    // nothing waits for a modal close.
    dialogo.Load();
    EXPECT_EQ(dialogo.Caption(), "Definición de la ordenación de la lista");
    // List 1 holds the order in force, here just the CONTADOR set by the fixture; list 0 holds the
    // fields on offer.
    EXPECT_EQ(dialogo.lst(1).ListCount(), 1);
    dialogo.cmd_Click(0);  // nothing selected
    EXPECT_FALSE(dialogo.booDatosModificados);
    // The hidden fields are not offered; item data is the position among all fields.
    ASSERT_EQ(dialogo.lst(0).ListCount(), 9);
    // The index in the list counts from 0 and the item data from 1, so the third entry carries 3.
    EXPECT_EQ(dialogo.lst(0).ItemData(2), 3);
    dialogo.lst(0).setListIndex(2);
    dialogo.cmd_Click(0);
    EXPECT_TRUE(dialogo.booDatosModificados);
    // A field added goes to the end of the order. Removing the first entry below leaves "Modelo",
    // and button 3 then empties the order.
    EXPECT_EQ(gestor->strListaOrdenacion(), "Contador, Modelo");
    dialogo.lst(1).setListIndex(0);
    dialogo.cmd_Click(2);
    EXPECT_EQ(gestor->strListaOrdenacion(), "Modelo");
    dialogo.cmd_Click(3);
    EXPECT_EQ(gestor->colOrden->Count(), 0);
    // Nine again, as at the start when one field was already in the order: fields in use stay on
    // offer.
    EXPECT_EQ(dialogo.lst(0).ListCount(), 9);
}

// The dialog opens with the focus in its first list, which makes that list's first row
// current without choosing it: ">" then changes nothing. Down chooses the first field and
// ">" adds it, as a click on it would.
TEST_F(VentanaSeleccion, SortOrderDialogAddsNothingBeforeAFieldIsChosen) {
    F_ORDEN dialogo;
    dialogo.objGesPresentacion = gestor.get();
    dialogo.Show(ui::vbModeless);
    QApplication::setActiveWindow(dialogo.window());
    QWidget* disponibles = dialogo.lst(0).widget();
    disponibles->setFocus();
    QApplication::processEvents();
    auto& anadir = static_cast<ui::CommandButton&>(dialogo.control("cmd", 0));
    ASSERT_EQ(anadir.Caption(), ">");
    const std::string primero = dialogo.lst(0).List(0);
    // The focus alone makes a row current, but the index stays at -1, and it is the index that the
    // add button goes by.
    EXPECT_EQ(dialogo.lst(0).ListIndex(), -1);
    anadir.press();
    EXPECT_FALSE(dialogo.booDatosModificados);
    EXPECT_EQ(gestor->strListaOrdenacion(), "Contador");
    disponibles->setFocus();
    QTest::keyClick(disponibles, Qt::Key_Down);
    EXPECT_EQ(dialogo.lst(0).ListIndex(), 0);
    anadir.press();
    EXPECT_TRUE(dialogo.booDatosModificados);
    EXPECT_EQ(gestor->strListaOrdenacion(), "Contador, " + primero);
    dialogo.Unload();
}

TEST_F(VentanaSeleccion, ClosingIsRefusedDuringARun) {
    presentacion.realizar = true;
    // Starts as true so that the test also fails if the run never reaches the attempt to close.
    bool cerrada = true;
    seleccionar({1});
    // The presentation object tries to close the window while the run goes on.
    struct Cerrar : PresentacionGrabadora {
        bool* cerrada;
        bool booRealizarPresentacion(Collection&, std::string&, bool&,
                                     clsGesPresentacion*) override {
            *cerrada = ventana->Unload();
            return true;
        }
    } cierre;
    // The validation is inherited and still records through anotar, so this second recorder needs
    // the window as well.
    cierre.ventana = ventana.get();
    cierre.cerrada = &cerrada;
    gestor->objPresentacion = &cierre;
    ventana->cmd_Click(1);
    EXPECT_FALSE(cerrada);
    // A refused close must leave the window marked active. Once the run is over, the exit button
    // closes it and the mark goes.
    EXPECT_TRUE(ventana->booActivo);
    ventana->cmd_Click(4);
    EXPECT_FALSE(ventana->booActivo);
}

// On a first opening, with the widths of the program's settings template, the columns of
// the list fit the window's default width, with room for a vertical scroll bar, and each
// column shows its whole title, in both languages.
TEST(VentanaSeleccionPlantilla, TheColumnsFitTheWindowWithTheTemplatesWidths) {
    korva::testing::ensureQtApp();
    korva::testing::sink();
    korva::testing::TempDir dir;
    const auto bd = korva::testing::crearDevoluciones(korva::testing::stageDir(), dir.str(), 3);
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        const std::string ini = dir.str() + "/QM480_2008_" + idioma + ".INI";
        // Each language gets its own copy of the settings template, so both start from the
        // template's widths whatever the other window did with its file.
        std::filesystem::copy_file(korva::testing::stageDir() + "/QM480_2008.INI", ini);
        clsGesPresentacion gestor;
        gestor.strIdioma = idioma;
        gestor.strBD = bd.strDatos;
        gestor.strConsulta = "LST03";
        gestor.strFicConfiguracion = ini;
        ASSERT_TRUE(gestor.booCargarConfiguracion(bd.strReferencia));
        F_SELECCION ventana;
        ventana.objGesPresentacion = &gestor;
        ventana.Show(ui::vbModeless);
        // Lets Qt finish the layout, as the section and viewport widths measured below are final
        // only after that.
        QApplication::processEvents();
        auto& lista = ventana.lstPresentacion();
        auto* vista = qobject_cast<QTreeView*>(lista.widget());
        ASSERT_NE(vista, nullptr);
        ASSERT_EQ(lista.ColumnHeaderCount(), 9);
        const QFontMetrics letra(vista->header()->font());
        const int margen = vista->style()->pixelMetric(QStyle::PM_HeaderMargin);
        int total = 0;
        for (int32_t i = 1; i <= lista.ColumnHeaderCount(); ++i) {
            const ui::ColumnHeader& c = lista.ColumnHeaders(i);
            SCOPED_TRACE(c.Text());
            // The list counts its columns from 1 and the Qt header its sections from 0.
            const int ancho = vista->header()->sectionSize(i - 1);
            // A title needs its text width plus the header margin on both sides; a narrower
            // section would cut it short.
            EXPECT_LE(letra.horizontalAdvance(QString::fromStdString(c.Text())) + 2 * margen,
                      ancho);
            total += ancho;
        }
        // The scroll bar's width is added by hand, because a list of three returns does not need
        // the bar and the viewport would not show the room it takes in a longer one.
        EXPECT_LE(total + vista->style()->pixelMetric(QStyle::PM_ScrollBarExtent),
                  vista->viewport()->width());
        EXPECT_EQ(vista->horizontalScrollBar()->maximum(), 0);
        ventana.Unload();
    }
}

}  // namespace
}  // namespace korva
