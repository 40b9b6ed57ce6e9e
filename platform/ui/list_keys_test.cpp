// The list controls chosen from with the keys as with the mouse: a list box and a list view
// with nothing selected read so whatever row the focus made current, the first Down selects
// the first row, and every move of the keys clicks the list as a click of the mouse does; a list
// box whose entries are chosen one by one keeps its own key rules (the arrows and typed
// characters move the focus, Space alone chooses).
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeySequence>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/listview.h"
#include "testing/support.h"

namespace korva::platform::ui {
namespace {

// One list control of a window, seen through what its handlers are told.
struct Lista {
    Control* control = nullptr;
    QAbstractItemView* vista = nullptr;
    std::function<int32_t()> elegida;              // the selected row (-1: none)
    std::function<void(int32_t)> elegirPorCodigo;  // chosen by the program, not by the user
    int32_t clics = 0;                             // Click (and ItemClick) told
    std::string ultimo;                            // the row the last ItemClick named
};

struct Caso {
    const char* control;
    // Whether the program's own choice runs Click, as it does in the list it stands for.
    bool codigoHaceClic;
    std::function<Lista(Form&)> crear;
};

const char* const kFilas[] = {"Nombre o razón social", "NIF", "Periodo"};

Lista listBox(Form& f, int32_t p_multi) {
    auto& l = f.add<ListBox>("lst");
    l.setMultiSelect(p_multi);
    for (const char* fila : kFilas) l.AddItem(fila);
    Lista r;
    r.control = &l;
    r.vista = static_cast<QAbstractItemView*>(l.widget());
    r.elegida = [&l] { return l.ListIndex(); };
    r.elegirPorCodigo = [&l](int32_t i) { l.setListIndex(i); };
    return r;
}

const Caso kCasos[] = {
    {"ListBox", true, [](Form& f) { return listBox(f, vbMultiSelectNone); }},
    {"ListBox extended", true, [](Form& f) { return listBox(f, vbMultiSelectExtended); }},
    {"ListView", false,
     [](Form& f) {
         auto& l = f.add<ListView>("lvw");
         l.setView(lvwReport);
         l.addColumnHeader("", "Campo", 3000);
         for (const char* fila : kFilas) l.addListItem("", fila);
         Lista r;
         r.control = &l;
         r.vista = static_cast<QAbstractItemView*>(l.widget());
         r.elegida = [&l] {
             ListItem* s = l.SelectedItem();
             return s ? s->Index() - 1 : -1;
         };
         r.elegirPorCodigo = [&l](int32_t i) { l.ListItems(i + 1).setSelected(true); };
         return r;
     }},
};

TEST(ListasConTeclado, TheKeysChooseAsTheMouseDoes) {
    testing::ensureQtApp();
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.control);
        Form f("frmLista");
        f.Move(0, 0, 6000, 4000);
        auto& otro = f.add<TextBox>("txt");
        otro.Move(60, 3000, 1000, 300);
        Lista l = c.crear(f);
        l.vista->setGeometry(10, 10, 300, 150);
        Control& control = *l.control;
        control.onClick = [&l] { ++l.clics; };
        if (auto* lv = dynamic_cast<ListView*>(&control))
            lv->onItemClick = [&l](ListItem& i) { l.ultimo = i.Text(); };
        f.Show();
        QApplication::setActiveWindow(f.window());
        l.vista->setFocus();
        QApplication::processEvents();
        // The focus makes a row current without choosing it.
        EXPECT_EQ(l.elegida(), -1);
        QTest::keyClick(l.vista, Qt::Key_Down);
        EXPECT_EQ(l.elegida(), 0) << "the first Down goes to the first row";
        EXPECT_EQ(l.clics, 1);
        QTest::keyClick(l.vista, Qt::Key_Down);
        EXPECT_EQ(l.elegida(), 1);
        EXPECT_EQ(l.clics, 2);
        QTest::keyClick(l.vista, Qt::Key_Up);
        EXPECT_EQ(l.elegida(), 0);
        EXPECT_EQ(l.clics, 3);
        // Up on the first row moves nothing and clicks nothing.
        QTest::keyClick(l.vista, Qt::Key_Up);
        EXPECT_EQ(l.clics, 3);
        if (dynamic_cast<ListView*>(&control)) {
            EXPECT_EQ(l.ultimo, kFilas[0]);
        }
        // A click of the mouse on the third row.
        const QRect r = l.vista->visualRect(l.vista->model()->index(2, 0));
        QTest::mouseClick(l.vista->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        EXPECT_EQ(l.elegida(), 2);
        EXPECT_EQ(l.clics, 4);
        // The program's own choice.
        l.elegirPorCodigo(1);
        EXPECT_EQ(l.elegida(), 1);
        EXPECT_EQ(l.clics, c.codigoHaceClic ? 5 : 4);
        f.Unload();
    }
}

// Each kind of list box keeps the key rules of its kind, from a list whose entries are all
// unselected (as the declarant pick-list leaves them after "Desmarcar Todos") and into which the
// focus came with Tab, which makes the first entry current without choosing it. In a single or
// extended list the arrows and a typed character choose: the first Down (Up, Home, Page Up)
// chooses the first entry, whichever is current, every move chooses the entry it reaches, and
// Ctrl+A chooses every entry of an extended list. In a list whose entries are chosen one by one
// only Space chooses or unchooses, the entry that has the focus: the arrows only move the focus,
// so the first arrow chooses nothing; a typed character moves it to the next entry that begins
// with it, whatever its case, round to the first, and chooses nothing; Ctrl+A chooses nothing.
TEST(ListasConTeclado, EachKindOfListBoxKeepsTheKeyRulesOfItsKind) {
    testing::ensureQtApp();
    struct Caso {
        int32_t tipo;
        std::vector<QKeyCombination> teclas;
        std::vector<int32_t> elegidas;
        int32_t foco = -1;  // the entry that has the focus after the keys (-1: not looked at)
    };
    const Caso casos[] = {
        {vbMultiSelectNone, {Qt::Key_Down}, {0}},
        {vbMultiSelectNone, {Qt::Key_Down, Qt::Key_Down}, {1}},
        {vbMultiSelectNone, {Qt::Key_Up}, {0}},
        {vbMultiSelectNone, {Qt::Key_End}, {2}},
        {vbMultiSelectNone, {Qt::Key_Space}, {0}},
        {vbMultiSelectExtended, {Qt::Key_Down}, {0}},
        {vbMultiSelectExtended, {Qt::Key_Home}, {0}},
        {vbMultiSelectExtended, {Qt::Key_Down, Qt::Key_Down}, {1}},
        {vbMultiSelectExtended, {Qt::Key_Down, Qt::Key_Space}, {0}},
        // The pick-list's edge case: one Down chooses nothing, Down and Space the second.
        {vbMultiSelectSimple, {Qt::Key_Down}, {}},
        {vbMultiSelectSimple, {Qt::Key_Down, Qt::Key_Space}, {1}},
        {vbMultiSelectSimple, {Qt::Key_Up}, {}},
        {vbMultiSelectSimple, {Qt::Key_Home}, {}},
        {vbMultiSelectSimple, {Qt::Key_PageUp}, {}},
        {vbMultiSelectSimple, {Qt::Key_Space}, {0}},
        {vbMultiSelectSimple, {Qt::Key_Space, Qt::Key_Down, Qt::Key_Down, Qt::Key_Space}, {0, 2}},
        {vbMultiSelectSimple, {Qt::Key_Down, Qt::Key_Space, Qt::Key_Space}, {}},
        // Typed characters and Ctrl+A.
        {vbMultiSelectNone, {Qt::Key_P}, {2}},
        {vbMultiSelectExtended, {Qt::CTRL | Qt::Key_A}, {0, 1, 2}},
        {vbMultiSelectSimple, {Qt::Key_P}, {}, 2},
        {vbMultiSelectSimple, {Qt::Key_N}, {}, 1},
        {vbMultiSelectSimple, {Qt::SHIFT | Qt::Key_N}, {}, 1},
        {vbMultiSelectSimple, {Qt::Key_N, Qt::Key_N}, {}, 0},
        {vbMultiSelectSimple, {Qt::Key_X}, {}, 0},
        {vbMultiSelectSimple, {Qt::Key_P, Qt::Key_Space}, {2}, 2},
        {vbMultiSelectSimple, {Qt::CTRL | Qt::Key_A}, {}},
        {vbMultiSelectSimple, {Qt::Key_Space, Qt::CTRL | Qt::Key_A}, {0}},
    };
    const char* const kTipos[] = {"single", "one by one", "extended"};
    for (const Caso& c : casos) {
        std::string nombre = kTipos[c.tipo];
        for (QKeyCombination k : c.teclas) nombre += " " + QKeySequence(k).toString().toStdString();
        SCOPED_TRACE(nombre);
        Form f("frmLista");
        f.Move(0, 0, 6000, 4000);
        auto& antes = f.add<CommandButton>("cmdMarcar");
        antes.Move(60, 3000, 1500, 400);
        auto& l = static_cast<ListBox&>(*listBox(f, c.tipo).control);
        l.Move(60, 60, 4000, 2000);
        // Every entry chosen, then none, as the program does.
        for (int32_t i = 0; i < l.ListCount(); ++i) l.setSelected(i, true);
        for (int32_t i = 0; i < l.ListCount(); ++i) l.setSelected(i, false);
        l.setListIndex(-1);
        f.Show();
        QApplication::setActiveWindow(f.window());
        antes.SetFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), l.widget());
        for (QKeyCombination k : c.teclas)
            QTest::keyClick(l.widget(), k.key(), k.keyboardModifiers());
        std::vector<int32_t> elegidas;
        for (int32_t i = 0; i < l.ListCount(); ++i)
            if (l.Selected(i)) elegidas.push_back(i);
        EXPECT_EQ(elegidas, c.elegidas);
        if (c.foco >= 0) {
            EXPECT_EQ(static_cast<QListWidget*>(l.widget())->currentRow(), c.foco);
        }
        f.Unload();
    }
}

// A list box that has entries but no selection reads -1 and no text, whatever row is
// current; choosing none by program leaves it so.
TEST(ListasConTeclado, AListBoxWithNothingSelectedReadsNone) {
    testing::ensureQtApp();
    Form f("frmLista");
    auto& l = f.add<ListBox>("lst");
    for (const char* fila : kFilas) l.AddItem(fila);
    auto* w = static_cast<QListWidget*>(l.widget());
    w->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    EXPECT_EQ(l.ListIndex(), -1);
    EXPECT_EQ(l.Text(), "");
    l.setListIndex(2);
    EXPECT_EQ(l.Text(), "Periodo");
    l.setListIndex(-1);
    EXPECT_EQ(l.ListIndex(), -1);
    EXPECT_EQ(l.SelCount(), 0);
}

}  // namespace
}  // namespace korva::platform::ui
