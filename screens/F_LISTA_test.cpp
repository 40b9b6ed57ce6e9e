/*
 * Drives the list picker form with nobody at the screen: a form gets its options and rows first,
 * then is loaded or shown, and its grid, captions and result fields are read back. Clicks are
 * direct calls to the form's event methods, except in the manager's test, whose modal window
 * blocks the caller and so needs a timer to press its buttons.
 */
#include "screens/F_LISTA.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QTimer>
#include <array>
#include <memory>

#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "screens/clsGestorPantallas.h"
#include "screens/screens_testing.h"

namespace korva {
namespace {

namespace ui = platform::ui;
using platform::Collection;
using platform::CollectionPtr;

// Gives each row a collection of its own, read by key; the code also makes the outer key, so the
// row of code 10 is stored under K_10.
CollectionPtr ListaDe(std::initializer_list<std::array<const char*, 3>> filas) {
    auto lista = Collection::make();
    for (const auto& f : filas) {
        auto item = Collection::make();
        item->Add(std::string(f[0]), "CODIGO");
        item->Add(std::string(f[1]), "DES_CAS");
        item->Add(std::string(f[2]), "DES_EUS");
        lista->Add(item, std::string("K_") + f[0]);
    }
    return lista;
}

// gtest's namespace is written ::testing because korva::testing hides it in here.
class PickerTest : public ::testing::Test, screens_test::ConQt {
protected:
    void SetUp() override { box = &korva::testing::sink(); }
    ui::FlexGrid& grid(F_LISTA& f) { return static_cast<ui::FlexGrid&>(f.control("grdLista")); }
    // Reads from row 0, as the picker's grid has no header row to skip, and so gives the rows in
    // displayed order.
    std::vector<std::string> columna(F_LISTA& f, int32_t c) {
        std::vector<std::string> out;
        for (int32_t r = 0; r < grid(f).Rows(); ++r) out.push_back(grid(f).TextMatrix(r, c));
        return out;
    }
    ui::ScriptedSink* box = nullptr;
    // The codes tell a sort by value (9, 10, 100) from one by text (10, 100, 9), and the given
    // order is neither.
    CollectionPtr lista =
        ListaDe({{"10", "Diez", "Hamar"}, {"9", "Nueve", "Bederatzi"}, {"100", "Cien", "Ehun"}});
};

TEST_F(PickerTest, SortsCodesByValueAndDescriptionsAsTexts) {
    F_LISTA f;
    f.Lista(*lista);
    f.Load();
    EXPECT_EQ(f.Caption(), " Oskariko Valdo Konseria");
    EXPECT_EQ(columna(f, 0), (std::vector<std::string>{"9", "10", "100"}));
    EXPECT_EQ(grid(f).RowSel(), 0);
    EXPECT_EQ(grid(f).ColSel(), 1);
    f.opt_Click(1);
    EXPECT_EQ(columna(f, 1), (std::vector<std::string>{"Cien", "Diez", "Nueve"}));
    // Sorted by description, code 9 has moved from row 0 to row 2; accepting there shows that the
    // code follows its row.
    grid(f).setRow(2);
    grid(f).setRowSel(2);
    f.cmd_Click(0);
    EXPECT_TRUE(f.booAceptar);
    EXPECT_EQ(f.strCodigo, "9");
    EXPECT_EQ(f.strDescripcion, "Nueve");
    EXPECT_FALSE(f.isLoaded());
    EXPECT_TRUE(box->shown().empty());
}

TEST_F(PickerTest, ShowsTheLanguageAndTheCallersCaptions) {
    struct Caso {
        const char* idioma;
        const char* opcion1;
        const char* aceptar;
        const char* caption0;
        const char* descripcion;
    };
    // Of these languages only E gives Basque: a small e and EUS both fall to Spanish. An empty or
    // blank option text gives way to the default caption, while Por número is kept.
    const Caso casos[] = {{"E", "", "&Onartu", "Ordenatu kodearen arabera", "Bederatzi"},
                          {"e", "   ", "&Aceptar", "Ordenar por código", "Nueve"},
                          {"EUS", "Por número", "&Aceptar", "Por número", "Nueve"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        F_LISTA f;
        f.strIdioma = c.idioma;
        f.strDescripcionOption1 = c.opcion1;
        f.booOrdenable = false;
        f.Lista(*lista);
        f.Load();
        EXPECT_EQ(f.control("cmd", 0).Caption(), c.aceptar);
        EXPECT_EQ(f.control("opt", 0).Caption(), c.caption0);
        EXPECT_FALSE(f.control("opt", 1).Visible());
        EXPECT_EQ(grid(f).TextMatrix(0, 1), c.descripcion);  // still sorted by code
    }
}

// A title longer than the window widens the window for it, its client area kept as designed in
// the middle: the buttons stay inside the client area, where the design puts them.
TEST_F(PickerTest, AWindowWidenedForItsTitleKeepsItsButtonsInside) {
    F_LISTA f;
    f.strTitulo = "Epígrafe del Impuesto sobre Actividades Económicas";
    f.Lista(*lista);
    f.Show();
    ASSERT_GT(f.window()->width(), f.clientArea()->width()) << "not widened for its title";
    const QRect cliente = f.clientArea()->rect();
    for (int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "Aceptar" : "Cancelar");
        const ui::Control& boton = f.control("cmd", i);
        const QWidget* w = boton.widget();
        EXPECT_TRUE(cliente.contains(QRect(w->mapTo(f.clientArea(), QPoint(0, 0)), w->size())))
            << "at " << boton.Left() << " twips in a client area " << f.ScaleWidth() << " wide";
        EXPECT_EQ(boton.Left(), i == 0 ? 2970 : 4185);
    }
    EXPECT_EQ(f.ScaleWidth(), 5460);
    f.Unload();
}

TEST_F(PickerTest, AnEmptyListCanOnlyBeCancelled) {
    F_LISTA f;
    Collection vacia;
    f.Lista(vacia);
    f.Load();
    // With no row to return, accepting is disabled, and cancelling leaves the code empty.
    EXPECT_FALSE(f.control("cmd", 0).Enabled());
    EXPECT_FALSE(grid(f).Enabled());
    f.cmd_Click(1);
    EXPECT_FALSE(f.booAceptar);
    EXPECT_EQ(f.strCodigo, "");
}

TEST_F(PickerTest, TheManagerReturnsTheAcceptedRowOrEmptiesBothOnCancel) {
    clsGestorPantallas pantallas;
    // Presses a button of the modal window once it is up; should the button never appear,
    // the window is closed so that the test cannot hang.
    auto pulsar = [](const QString& texto) {
        // Timer and counter live on the heap because this function returns before the modal window
        // opens; the timer deletes itself once done.
        auto* timer = new QTimer;
        auto intentos = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, [timer, intentos, texto] {
            QWidget* w = QApplication::activeModalWidget();
            if (w) {
                for (auto* b : w->findChildren<QPushButton*>()) {
                    if (b->text() == texto) {
                        // Stopped before the click, so no later tick can press the button a second
                        // time.
                        timer->stop();
                        timer->deleteLater();
                        b->click();
                        return;
                    }
                }
            }
            // At 10 ms a tick this gives up on the 501st, after about five seconds.
            if (++*intentos > 500) {
                timer->stop();
                timer->deleteLater();
                if (w) w->close();
            }
        });
        timer->start(10);
    };
    std::string codigo = "viejo", descripcion = "viejo";
    // The press is set up first because the next call does not return until its window closes.
    // Both old texts must come back emptied, not merely left alone.
    pulsar("&Cancelar");
    EXPECT_FALSE(pantallas.booDesplegarListaDescripciones(*lista, "C", codigo, descripcion, ""));
    EXPECT_EQ(codigo, "");
    EXPECT_EQ(descripcion, "");
    pulsar("&Onartu");
    EXPECT_TRUE(pantallas.booDesplegarListaDescripciones(*lista, "E", codigo, descripcion));
    // Accepted without choosing a row, so the first one by value comes back, in Basque because of
    // E.
    EXPECT_EQ(codigo, "9");
    EXPECT_EQ(descripcion, "Bederatzi");
    EXPECT_TRUE(box->shown().empty());
}

}  // namespace
}  // namespace korva
