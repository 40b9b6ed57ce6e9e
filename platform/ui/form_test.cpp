#include "platform/ui/form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/runtime_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/listview.h"
#include "platform/ui/title_bar.h"
#include "platform/ui/treeview.h"
#include "testing/support.h"

namespace korva::platform::ui {
namespace {

using korva::testing::failureOf;

// A form with one control of each kind; the option buttons and text boxes are arrays.
class SampleForm : public Form {
public:
    SampleForm() : Form("frmMuestra") {
        setCaption("Muestra");
        Move(0, 0, 9000, 6000);
        add<Label>("lblTitulo").Move(120, 120, 3000, 285);
        auto& fra = add<Frame>("fraDatos");
        fra.Move(120, 480, 4200, 1800);
        add<OptionButton>("optTipo", 0, &fra).Move(120, 240, 1800, 255);
        add<OptionButton>("optTipo", 1, &fra).Move(120, 600, 1800, 255);
        add<CheckBox>("chkActivo").Move(4500, 480, 1800, 255);
        add<ComboBox>("cboProvincia").Move(4500, 840, 2400, 315);
        add<ListBox>("lstMeses").Move(4500, 1260, 2400, 900);
        add<TextBox>("txtCampo", 0).Move(120, 2400, 2400, 315);
        add<TextBox>("txtCampo", 1).Move(120, 2800, 2400, 315);
        add<CommandButton>("cmdAceptar").Move(6000, 5000, 1200, 375);
        add<ListView>("lvwLista").Move(120, 3300, 4000, 1500);
        add<TreeView>("tvwArbol").Move(4300, 3300, 2000, 1500);
        add<FlexGrid>("grdDatos").Move(6400, 3300, 2400, 1500);
        add<ProgressBar>("pgbAvance").Move(120, 5000, 3000, 255);
        add<Image>("imgLogo").Move(7200, 120, 600, 600);
        add<Menu>("mnuArchivo").setCaption("&Archivo");
        add<Line>("linSeparador").setPoints(120, 4900, 8800, 4900);
        add<Timer>("tmrReloj");
    }
    int32_t loads = 0, activates = 0, queryCancel = 0, unloadCancel = 0, lastMode = -1;

protected:
    void Form_Load() override { ++loads; }
    void Form_QueryUnload(int32_t& cancel, int32_t mode) override {
        lastMode = mode;
        cancel = queryCancel;
    }
    void Form_Unload(int32_t& cancel) override { cancel = unloadCancel; }
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ensureQtApp();
        testing::sink();
    }
};

// Which of the common texts each kind answers, written and read back through the generic
// members (438 where the kind lacks the property).
struct KindCase {
    const char* name;
    int32_t index;
    const char* type;
    bool caption, text, value;
};
const KindCase kKinds[] = {
    {"lblTitulo", -1, "Label", true, false, true},
    {"fraDatos", -1, "Frame", true, false, true},
    {"optTipo", 1, "OptionButton", true, false, true},
    {"chkActivo", -1, "CheckBox", true, false, true},
    {"cboProvincia", -1, "ComboBox", false, true, true},
    {"lstMeses", -1, "ListBox", false, true, true},
    {"txtCampo", 1, "TextBox", false, true, true},
    {"cmdAceptar", -1, "CommandButton", true, false, true},
    {"lvwLista", -1, "ListView", false, false, false},
    {"tvwArbol", -1, "TreeView", false, false, false},
    {"grdDatos", -1, "MSFlexGrid", false, true, true},
    {"pgbAvance", -1, "ProgressBar", false, false, true},
    {"imgLogo", -1, "Image", false, false, false},
    {"mnuArchivo", -1, "Menu", true, false, false},
    {"linSeparador", -1, "Line", false, false, false},
    {"tmrReloj", -1, "Timer", false, false, false},
};

TEST_F(FormTest, EachKindAnswersItsPropertiesByNameAndIndex) {
    SampleForm f;
    for (const auto& c : kKinds) {
        SCOPED_TRACE(c.name);
        Control& ctl = c.index < 0 ? f.control(c.name) : f.control(c.name, c.index);
        EXPECT_EQ(ctl.TypeName(), c.type);
        EXPECT_EQ(failureOf([&] { ctl.setCaption("Título ñ"); }), c.caption ? 0 : 438);
        if (c.caption) {
            EXPECT_EQ(ctl.Caption(), "Título ñ");
        }
        EXPECT_EQ(failureOf([&] { ctl.Caption(); }), c.caption ? 0 : 438);
        EXPECT_EQ(failureOf([&] { ctl.Text(); }), c.text ? 0 : 438);
        EXPECT_EQ(failureOf([&] { ctl.Value(); }), c.value ? 0 : 438);
        ctl.setTag("etiqueta " + std::string(c.name));
        EXPECT_EQ(ctl.Tag(), "etiqueta " + std::string(c.name));
    }
    EXPECT_EQ(f.ControlCount(), 18);
    EXPECT_EQ(f.Controls().front()->Name(), "lblTitulo");
}

TEST_F(FormTest, DefaultValuesConvertAsTheirKindsDo) {
    SampleForm f;
    auto& chk = f.control("chkActivo");
    chk.setValue("1");
    EXPECT_EQ(chk.Value().toLong(), vbChecked);
    EXPECT_EQ(failureOf([&] { chk.setValue(3); }), 380);
    EXPECT_EQ(failureOf([&] { chk.setValue("S"); }), err::TypeMismatch);
    chk.setValue(2);
    EXPECT_EQ(chk.Value().toLong(), vbGrayed);

    auto& opt0 = f.control("optTipo", 0);
    auto& opt1 = f.control("optTipo", 1);
    opt0.setValue(true);
    opt1.setValue("True");
    EXPECT_FALSE(opt0.Value().toBool());  // the other option of the frame is cleared
    EXPECT_TRUE(opt1.Value().toBool());
    opt1.setValue(false);
    EXPECT_FALSE(opt1.Value().toBool());

    auto& txt = f.control("txtCampo", 0);
    int changes = 0;
    txt.onChange = [&] { ++changes; };
    txt.setValue(Currency::parse("12.5"));
    EXPECT_EQ(txt.Text(), "12.5");
    EXPECT_EQ(changes, 1);

    auto& pgb = f.control("pgbAvance");
    pgb.setValue(40);
    EXPECT_EQ(pgb.Value().toLong(), 40);
    EXPECT_EQ(failureOf([&] { pgb.setValue(101); }), 380);

    auto& lbl = f.control("lblTitulo");
    lbl.setValue("&Nuevo_");
    EXPECT_EQ(lbl.Caption(), "&Nuevo_");
}

// A control answers with the colours it was given while it or its form is disabled.
TEST_F(FormTest, ColoursReadBackTheSameWhileDisabled) {
    SampleForm f;
    auto& lbl = f.control("lblTitulo");
    lbl.setForeColor(rgb(200, 0, 0));
    lbl.setBackColor(rgb(0, 0, 150));
    const int32_t antes = f.control("txtCampo", 0).ForeColor();
    for (bool formulario : {false, true}) {
        SCOPED_TRACE(formulario ? "form disabled" : "control disabled");
        if (formulario) {
            lbl.setEnabled(true);
            f.setEnabled(false);
        } else {
            lbl.setEnabled(false);
        }
        EXPECT_EQ(lbl.ForeColor(), rgb(200, 0, 0));
        EXPECT_EQ(lbl.BackColor(), rgb(0, 0, 150));
        EXPECT_EQ(f.control("txtCampo", 0).ForeColor(), antes);
    }
}

TEST_F(FormTest, ListControlsKeepEntriesWithItemData) {
    SampleForm f;
    auto& cbo = static_cast<ComboBox&>(f.control("cboProvincia"));
    cbo.setStyle(vbComboDropdownList);
    int clicks = 0;
    cbo.onClick = [&] { ++clicks; };
    cbo.AddItem("Álava");
    cbo.setItemData(cbo.NewIndex(), 1);
    cbo.AddItem("Bizkaia");
    cbo.setItemData(cbo.NewIndex(), 48);
    EXPECT_EQ(cbo.ListIndex(), -1);
    EXPECT_EQ(cbo.Text(), "");
    cbo.setText("BIZKAIA");
    EXPECT_EQ(cbo.ListIndex(), 1);
    EXPECT_EQ(cbo.ItemData(cbo.ListIndex()), 48);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(failureOf([&] { cbo.setText("Gipuzkoa"); }), 383);
    EXPECT_EQ(failureOf([&] { cbo.setListIndex(2); }), 380);

    auto& lst = static_cast<ListBox&>(f.control("lstMeses"));
    lst.setSorted(true);
    for (const char* m : {"Marzo", "enero", "Febrero"}) lst.AddItem(m);
    EXPECT_EQ(lst.List(0), "enero");
    EXPECT_EQ(lst.List(2), "Marzo");
    EXPECT_EQ(lst.NewIndex(), 1);
    lst.setMultiSelect(vbMultiSelectExtended);
    lst.setSelected(0, true);
    lst.setSelected(2, true);
    EXPECT_EQ(lst.SelCount(), 2);
    lst.RemoveItem(1);
    EXPECT_EQ(lst.ListCount(), 2);
}

TEST_F(FormTest, GeometryIsInTwipsAndReadsBackExactly) {
    SampleForm f;
    auto& txt = f.control("txtCampo", 0);
    txt.Move(150, 300, 4500, 315);
    EXPECT_EQ(txt.widget()->geometry(), QRect(10, 20, 300, 21));
    EXPECT_EQ(txt.Width(), 4500);
    // A value between pixels reads back as written while the widget stays where it was put.
    txt.setWidth(100);
    EXPECT_EQ(txt.Width(), 100);
    EXPECT_EQ(txt.widget()->width(), 7);
    // Moved by other means, the control reports its pixels in twips.
    txt.widget()->setGeometry(20, 20, 50, 21);
    EXPECT_EQ(txt.Left(), 300);
    EXPECT_EQ(txt.Width(), 750);
    // Inside a frame the position is relative to the frame.
    auto& opt = f.control("optTipo", 1);
    EXPECT_EQ(opt.Top(), 600);
    EXPECT_EQ(opt.Container(), &f.control("fraDatos"));
    EXPECT_EQ(failureOf([&] { f.control("linSeparador").Width(); }), 438);
    EXPECT_EQ(failureOf([&] { f.control("tmrReloj").Left(); }), 438);
    // The form's outer size.
    f.setWidth(10500);
    EXPECT_EQ(f.Width(), 10500);
    EXPECT_GT(f.ScaleWidth(), 0);
}

// A label that sizes itself takes the size of each caption it shows, a caption shown before
// as well as a new one, in its font of the moment and whatever size it was given meanwhile.
TEST_F(FormTest, ALabelSizedToItsCaptionTakesEachCaptionsSize) {
    SampleForm f;
    auto& l = static_cast<Label&>(f.control("lblTitulo"));
    l.setAutoSize(true);
    // A size of its own, whatever font the program's windows have by default.
    l.setFontSize(10);
    QWidget* w = l.widget();
    std::vector<QSize> sizes;
    auto caption = [&](const char* text) {
        SCOPED_TRACE(text);
        l.setCaption(text);
        EXPECT_EQ(l.Caption(), text);
        EXPECT_EQ(w->size(), w->sizeHint());
        sizes.push_back(w->size());
    };
    for (const char* text : {"100%", "5%", "100%", "12,5%", "100%"}) caption(text);
    EXPECT_EQ(sizes[0], sizes[2]);
    EXPECT_NE(sizes[0], sizes[1]);
    l.setFontBold(true);
    caption("100%");
    l.setFontSize(16);
    caption("100%");
    EXPECT_GT(sizes[6].width(), sizes[5].width());
    w->resize(3, 3);
    caption("100%");
    EXPECT_EQ(sizes[7], sizes[6]);
    l.setFontBold(false);
    l.setFontSize(8);
    caption("5%");
    EXPECT_LT(sizes[8].width(), sizes[1].width());
}

TEST_F(FormTest, ControlArraysGrowAndShrinkAtRunTime) {
    SampleForm f;
    auto& model = static_cast<TextBox&>(f.control("txtCampo", 0));
    model.setMaxLength(5);
    model.setTag("NIF");
    model.setToolTipText("Teclee");
    Control& loaded = f.LoadControl("txtCampo", 4);
    EXPECT_EQ(loaded.Index(), 4);
    EXPECT_EQ(loaded.TypeName(), "TextBox");
    EXPECT_FALSE(loaded.Visible());
    EXPECT_EQ(loaded.Tag(), "NIF");
    EXPECT_EQ(loaded.ToolTipText(), "Teclee");
    EXPECT_EQ(loaded.Width(), model.Width());
    EXPECT_EQ(static_cast<TextBox&>(loaded).MaxLength(), 5);
    loaded.setText("ABCDEFG");
    EXPECT_EQ(loaded.Text(), "ABCDE");
    // Elements by increasing index, and the form's order of making.
    std::vector<int32_t> indexes;
    for (Control* c : f.controlArray("TXTCAMPO")) indexes.push_back(c->Index());
    EXPECT_EQ(indexes, (std::vector<int32_t>{0, 1, 4}));
    EXPECT_EQ(f.Controls().back(), &loaded);

    EXPECT_EQ(failureOf([&] { f.LoadControl("txtCampo", 1); }), 360);
    EXPECT_EQ(failureOf([&] { f.LoadControl("lblTitulo", 1); }), 343);
    EXPECT_EQ(failureOf([&] { f.LoadControl("txtNada", 1); }), 730);
    EXPECT_EQ(failureOf([&] { f.control("txtCampo", 3); }), 340);
    EXPECT_EQ(failureOf([&] { f.control("txtCampo"); }), 343);
    EXPECT_EQ(failureOf([&] { f.control("lblTitulo").Index(); }), 343);
    EXPECT_EQ(failureOf([&] { f.UnloadControl("txtCampo", 0); }), 362);
    EXPECT_EQ(failureOf([&] { f.add<Label>("LBLTITULO"); }), 360);

    // An array of option buttons inside a frame: the new element stays in the frame.
    Control& opt = f.LoadControl("optTipo", 2);
    EXPECT_EQ(opt.Container(), &f.control("fraDatos"));
    EXPECT_EQ(opt.widget()->parentWidget(), f.control("fraDatos").widget());

    f.UnloadControl("txtCampo", 4);
    EXPECT_EQ(f.findControl("txtCampo", 4), nullptr);
    EXPECT_EQ(f.controlArray("txtCampo").size(), 2u);
}

TEST_F(FormTest, ModalShowWaitsUntilTheFormIsUnloaded) {
    SampleForm f;
    bool shownDuringWait = false;
    QTimer::singleShot(50, [&] {
        shownDuringWait = f.Visible() && f.isModal();
        f.Unload();
    });
    f.Show(vbModal);
    EXPECT_TRUE(shownDuringWait);
    EXPECT_FALSE(f.Visible());
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.loads, 1);
    EXPECT_EQ(f.lastMode, vbFormCode);
    // Shown again, the form loads again.
    f.Show();
    EXPECT_EQ(f.loads, 2);
    EXPECT_EQ(failureOf([&] { f.Show(vbModal); }), 400);
    f.Unload();
}

// The observer of modal forms sees each one once it is up and loaded, before the wait; a
// form it unloads ends its modal show at once, and a modeless show does not reach it.
TEST_F(FormTest, TheModalObserverSeesEachModalFormBeforeTheWait) {
    SampleForm f;
    std::vector<std::string> seen;
    Form::modalShown() = [&](Form& shown) {
        seen.push_back(shown.Name() + (shown.Visible() && shown.isLoaded() ? " up" : " down"));
        shown.Unload();
    };
    f.Show(vbModal);
    EXPECT_FALSE(f.isLoaded());
    f.Show();
    f.Unload();
    Form::modalShown() = nullptr;
    EXPECT_EQ(seen, std::vector<std::string>{f.Name() + " up"});
}

TEST_F(FormTest, UnloadingCanBeCancelled) {
    SampleForm f;
    f.Show();
    f.queryCancel = 1;
    EXPECT_FALSE(f.Unload());
    EXPECT_TRUE(f.Visible());
    // The close button asks the same question.
    f.window()->close();
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.lastMode, vbFormControlMenu);
    f.queryCancel = 0;
    f.unloadCancel = 1;
    EXPECT_FALSE(f.Unload());
    EXPECT_TRUE(f.isLoaded());
    f.unloadCancel = 0;
    f.window()->close();
    EXPECT_FALSE(f.Visible());
    EXPECT_FALSE(f.isLoaded());
}

TEST_F(FormTest, PollingWaitEndsWhenATimerClearsTheFlag) {
    SampleForm f;
    bool booActivo = true;
    auto& tmr = static_cast<Timer&>(f.control("tmrReloj"));
    int ticks = 0;
    // The third tick stops the timer: a busy machine may deliver two ticks in one pass of the
    // wait.
    tmr.onTimer = [&] {
        if (++ticks == 3) {
            booActivo = false;
            tmr.setEnabled(false);
        }
    };
    tmr.setInterval(20);
    f.Show();
    waitWhile(booActivo, 10);
    EXPECT_FALSE(booActivo);
    EXPECT_EQ(ticks, 3);
    f.Unload();
}

// Sends a key press to the widget with the focus, as typing does.
void typeKey(int key, const QString& text = {}) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

TEST_F(FormTest, EnterMovesOnAsTabAndKeyPressCanReplaceACharacter) {
    SampleForm f;
    f.setEnterAsTab(true);
    f.Show();
    QApplication::setActiveWindow(f.window());
    auto& first = f.control("txtCampo", 0);
    auto& second = f.control("txtCampo", 1);
    first.SetFocus();
    ASSERT_EQ(f.ActiveControl(), &first);
    first.onKeyPress = [](int16_t& k) {
        if (k >= 'a' && k <= 'z') k = static_cast<int16_t>(k - 32);
        if (k == '*') k = 0;
    };
    typeKey(Qt::Key_A, "a");
    typeKey(Qt::Key_Asterisk, "*");
    typeKey(Qt::Key_B, "b");
    EXPECT_EQ(first.Text(), "AB");
    typeKey(Qt::Key_Return, "\r");
    EXPECT_EQ(f.ActiveControl(), &second);
    // Without Enter-as-Tab, Enter presses the default button.
    f.setEnterAsTab(false);
    auto& cmd = static_cast<CommandButton&>(f.control("cmdAceptar"));
    cmd.setDefault(true);
    int pressed = 0;
    cmd.onClick = [&] { ++pressed; };
    typeKey(Qt::Key_Return, "\r");
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(f.ActiveControl(), &second);
    f.Unload();
}

// Destroying a form deletes its widgets one by one, which moves the focus among them; by then
// a derived form's members are gone, so no focus handler of its controls may run.
TEST_F(FormTest, DestroyingAFormRunsNoFocusHandler) {
    int handled = 0;
    {
        SampleForm f;
        f.Show();
        QApplication::setActiveWindow(f.window());
        for (int i = 0; i < 2; ++i) {
            auto& txt = f.control("txtCampo", i);
            txt.onGotFocus = [&handled] { ++handled; };
            txt.onLostFocus = [&handled] { ++handled; };
        }
        f.control("txtCampo", 1).SetFocus();
        ASSERT_EQ(f.ActiveControl(), &f.control("txtCampo", 1));
        handled = 0;
    }
    EXPECT_EQ(handled, 0);
}

TEST_F(FormTest, KeyPreviewLetsTheFormSeeKeysFirst) {
    struct Preview : SampleForm {
        std::string seen;
        void Form_KeyPress(int16_t& k) override {
            seen += static_cast<char>(k);
            if (k == 'x') k = 0;
        }
    } f;
    f.setKeyPreview(true);
    f.Show();
    QApplication::setActiveWindow(f.window());
    f.control("txtCampo", 0).SetFocus();
    typeKey(Qt::Key_X, "x");
    typeKey(Qt::Key_Y, "y");
    EXPECT_EQ(f.seen, "xy");
    EXPECT_EQ(f.control("txtCampo", 0).Text(), "y");
    f.Unload();
}

TEST_F(FormTest, HourglassIsTheScreensOverrideCursor) {
    EXPECT_EQ(screenMousePointer(), vbDefault);
    {
        HourglassCursor wait;
        EXPECT_EQ(screenMousePointer(), vbHourglass);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(screenMousePointer(), vbDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FormTest, MenusAreControlsWithSubmenus) {
    SampleForm f;
    auto& top = static_cast<Menu&>(f.control("mnuArchivo"));
    auto& salir = f.add<Menu>("mnuSalir", -1, &top);
    salir.setCaption("&Salir");
    int clicks = 0;
    salir.onClick = [&] { ++clicks; };
    salir.action()->trigger();
    EXPECT_EQ(clicks, 1);
    salir.setEnabled(false);
    EXPECT_FALSE(salir.Enabled());
    EXPECT_EQ(failureOf([&] { salir.ToolTipText(); }), 438);
    ASSERT_NE(top.action()->menu(), nullptr);
    // A "-" item is a separator line with no text of its own to draw.
    auto& linea = f.add<Menu>("mnuLinea", -1, &top);
    linea.setCaption("-");
    EXPECT_TRUE(linea.action()->isSeparator());
    EXPECT_TRUE(linea.action()->text().isEmpty());
    EXPECT_EQ(linea.Caption(), "-");
    linea.setCaption("&Abrir");
    EXPECT_FALSE(linea.action()->isSeparator());
    EXPECT_EQ(linea.Caption(), "&Abrir");
}

// A window that nothing placed opens over the centre of the active window; one that was
// placed stays where it was put.
TEST_F(FormTest, AnUnplacedWindowOpensOverTheActiveWindow) {
    SampleForm owner;
    owner.Move(1500, 1500, 9000, 6000);
    owner.Show();
    QApplication::setActiveWindow(owner.window());
    class Dialog : public Form {
    public:
        Dialog() : Form("frmDialogo") { Move(0, 0, 3000, 1500); }
    };
    Dialog d;
    d.Show();
    const QPoint centre = d.window()->frameGeometry().center();
    EXPECT_LE((centre - owner.window()->frameGeometry().center()).manhattanLength(), 4);
    d.Hide();
    Dialog placed;
    placed.Move(600, 450, 3000, 1500);
    placed.Show();
    EXPECT_EQ(placed.Left(), 600);
    EXPECT_EQ(placed.Top(), 450);
    placed.Hide();
    owner.Hide();
}

// A pop-up menu waits until it closes, with the chosen item's click run by then; right
// aligned, its right edge stands at the pointer. An entry without items shows nothing.
TEST_F(FormTest, APopupMenuWaitsForTheChosenItem) {
    SampleForm f;
    auto& top = static_cast<Menu&>(f.control("mnuArchivo"));
    auto& vacio = f.add<Menu>("mnuVacio");
    vacio.PopupMenu();  // returns at once
    int elegido = 0;
    for (int i = 1; i <= 2; ++i) {
        auto& item = f.add<Menu>("mnuItem", i, &top);
        item.setCaption("Item " + std::to_string(i));
        item.onClick = [&elegido, i] { elegido = i; };
    }
    QMenu* menu = top.action()->menu<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QCursor::setPos(400, 300);
    QPoint arriba;
    QTimer::singleShot(50, [&] {
        arriba = menu->geometry().topRight();
        menu->actions().at(1)->trigger();
        menu->close();
    });
    QTimer::singleShot(3000, menu, &QMenu::close);
    top.PopupMenu(vbPopupMenuRightAlign);
    EXPECT_EQ(elegido, 2);
    EXPECT_LE(std::abs(arriba.x() - QCursor::pos().x()), 2);
}

// A form without a caption shows an empty title bar, not the program's name or the window
// manager's "Untitled"; its Caption stays what it was given.
TEST_F(FormTest, AnEmptyCaptionLeavesTheTitleBarBlank) {
    MdiForm main("MDIPrincipal");
    Form hija("frmHija", FormOptions{true});
    Form dialogo("frmDialogo");
    for (Form* f : {static_cast<Form*>(&main), &hija, &dialogo}) {
        SCOPED_TRACE(f->Name());
        EXPECT_EQ(f->Caption(), "");
        EXPECT_EQ(f->window()->windowTitle(), " ");
        f->setCaption("Lista de declaraciones");
        EXPECT_EQ(f->Caption(), "Lista de declaraciones");
        EXPECT_EQ(f->window()->windowTitle(), "Lista de declaraciones");
        f->setCaption("");
        EXPECT_EQ(f->Caption(), "");
        EXPECT_EQ(f->window()->windowTitle(), " ");
    }
    main.Show();
    hija.Show();
    dialogo.Show();
    for (QWidget* w : {main.window(), dialogo.window()}) {
        ASSERT_NE(w->windowHandle(), nullptr);
        EXPECT_EQ(w->windowHandle()->title(), " ");
    }
    hija.Unload();
    dialogo.Unload();
}

TEST_F(FormTest, MdiChildrenStandInsideTheMainWindow) {
    MdiForm main("MDIPrincipal");
    main.Show();
    Form child("frmHija", FormOptions{true});
    EXPECT_TRUE(child.MDIChild());
    child.Move(300, 150, 6000, 4500);  // before it is a child: its frame takes that size
    child.Show();
    EXPECT_EQ(child.Left(), 300);
    EXPECT_EQ(child.Width(), 6000);
    EXPECT_EQ(child.Height(), 4500);
    EXPECT_EQ(child.mdiParent(), &main);
    ASSERT_EQ(main.children().size(), 1u);
    child.Move(0, 0, 4500, 3000);
    EXPECT_EQ(child.Width(), 4500);
    child.Unload();
    EXPECT_FALSE(child.Visible());
}

// A child window that opens takes the keyboard, as a dialog does: the focus goes to its first
// control that Tab reaches, so that its buttons' Alt keys work at once; a second child takes
// it from the first, and gives it back when it closes; the focus given to the main window goes
// on to its active child.
TEST_F(FormTest, AnMdiChildThatOpensTakesTheFocus) {
    MdiForm main("MDIPrincipal");
    main.Show();
    QApplication::setActiveWindow(main.window());
    ASSERT_TRUE(main.window()->isActiveWindow());
    Form lista("frmLista", FormOptions{true});
    auto& deshabilitado = lista.add<CommandButton>("cmdBorrar");
    deshabilitado.setEnabled(false);
    auto& nuevo = lista.add<CommandButton>("cmdNuevo");
    nuevo.setCaption("&Nuevo");
    lista.Show();
    EXPECT_EQ(QApplication::focusWidget(), nuevo.widget());
    Form ficha("frmFicha", FormOptions{true});
    auto& nif = ficha.add<TextBox>("txtNif");
    ficha.add<TextBox>("txtNombre");
    ficha.Show();
    EXPECT_EQ(QApplication::focusWidget(), nif.widget());
    // The one under it takes the keyboard back when it closes.
    ficha.Unload();
    EXPECT_EQ(QApplication::focusWidget(), nuevo.widget());
    EXPECT_EQ(main.ActiveForm(), &lista);
    // The focus given to the main window goes on to the child's control that last had it.
    auto& salir = lista.add<CommandButton>("cmdSalir");
    salir.SetFocus();
    main.SetFocus();
    EXPECT_EQ(QApplication::focusWidget(), salir.widget());
    ficha.Unload();
    lista.Unload();
}

// In a child window, Alt with the letter of one of its buttons presses that button, also when
// a menu of the main window has the same letter, and while the focus is on the main window
// itself; a letter that no button has opens the menu.
TEST_F(FormTest, TheAltKeyOfAChildsButtonComesBeforeTheMainWindowsMenu) {
    MdiForm main("MDIPrincipal");
    auto& ayuda = main.add<Menu>("mnuAyuda");
    ayuda.setCaption("&Ayuda");
    main.add<Menu>("mnuAyCons", -1, &ayuda).setCaption("Atención a consultas");
    auto& declarante = main.add<Menu>("mnuDeclarante");
    declarante.setCaption("&Declarante");
    main.add<Menu>("mnuAbrir", -1, &declarante).setCaption("Abrir");
    main.Show();
    QApplication::setActiveWindow(main.window());
    Form ficha("frmFicha", FormOptions{true});
    ficha.add<TextBox>("txtNif");
    int32_t pulsaciones = 0;
    auto& aceptar = ficha.add<CommandButton>("cmdAceptar");
    aceptar.setCaption("&Aceptar");
    aceptar.onClick = [&] { ++pulsaciones; };
    ficha.Show();
    ASSERT_EQ(QApplication::focusWidget(), ficha.control("txtNif").widget());
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return pulsaciones == vez; }, 2000));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu opened";
        EXPECT_EQ(static_cast<TextBox&>(ficha.control("txtNif")).Text(), "");
    }
    // With the focus on the main window's area itself, as after a window over it closed.
    static_cast<QMdiArea*>(main.clientArea())->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pulsaciones == 3; }, 2000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000))
        << "the main window's menu did not open";
    if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
    EXPECT_EQ(pulsaciones, 3);
    ficha.Unload();
}

// A modal window that closes while no window of the program is active (a box over it has just
// closed, and the window system has not made it active again yet) gives the focus back to the
// window it belongs to, as it does when it is active.
TEST_F(FormTest, AModalWindowClosedWhileTheActivationIsOnItsWayGivesTheFocusBack) {
    MdiForm main("MDIPrincipal");
    main.Show();
    QApplication::setActiveWindow(main.window());
    for (const bool activo : {true, false}) {
        SCOPED_TRACE(activo);
        Form dialogo("frmDialogo");
        QTimer::singleShot(0, [&] {
            QApplication::setActiveWindow(activo ? dialogo.window() : nullptr);
            dialogo.Hide();
        });
        dialogo.Show(vbModal);
        EXPECT_TRUE(QTest::qWaitFor([&] { return main.window()->isActiveWindow(); }, 2000));
    }
}

// A disabled window takes no activation: what it is given (a click on the greyed main window,
// the window manager's choice when a box over another window closes) goes on to the shown,
// enabled window it owns that was active last, and its form is not told it is activated; a
// disabled window that owns no shown, enabled window keeps it, and its form is told.
TEST_F(FormTest, ADisabledWindowPassesTheActivationToTheWindowItOwnsThatWasActiveLast) {
    class Principal : public Form {
    public:
        Principal() : Form("frmPrincipal") {}
        int32_t activaciones = 0;

    protected:
        void Form_Activate() override { ++activaciones; }
    };
    struct Caso {
        const char* nombre;
        std::vector<int> orden;  // the owned windows (0, 1) in the order they were active
        int deshabilitada;       // an owned window disabled too, -1: none
        int recibe;              // the one that gets the activation, -1: the disabled owner
    };
    const Caso casos[] = {
        {"the one active last", {0, 1, 0}, -1, 0},
        {"the other one active last", {1, 0, 1}, -1, 1},
        {"a disabled one passed over", {0, 1}, 1, 0},
        {"none enabled", {0, 1}, -2, -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Principal principal;
        principal.Show();
        principal.window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal.window()));
        Form uno("frmUno"), otro("frmOtro");
        Form* propias[2] = {&uno, &otro};
        for (Form* f : propias) {
            f->Show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(f->window()));
            ASSERT_EQ(f->owner(), principal.window());
        }
        for (int i : c.orden) {
            propias[i]->window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(propias[i]->window()));
        }
        for (int i = 0; i < 2; ++i)
            if (c.deshabilitada == i || c.deshabilitada == -2) propias[i]->setEnabled(false);
        principal.setEnabled(false);
        const int32_t antes = principal.activaciones;
        principal.window()->activateWindow();
        QWidget* esperada = c.recibe < 0 ? principal.window() : propias[c.recibe]->window();
        EXPECT_TRUE(QTest::qWaitFor([&] { return esperada->isActiveWindow(); }, 2000));
        // Given time to pass it on, it stays where it went.
        QTest::qWait(50);
        EXPECT_TRUE(esperada->isActiveWindow());
        // Its form is told it is activated only when it keeps the activation.
        EXPECT_EQ(principal.activaciones, antes + (c.recibe < 0 ? 1 : 0));
        principal.setEnabled(true);
        uno.Unload();
        otro.Unload();
        principal.Unload();
    }
}

// A box or dialog that closes with the activation gives it back to the window it opened over,
// also when it is no form, and while the main window under that one is disabled; a box over the
// disabled main window gives it to the window that disables it.
TEST_F(FormTest, ABoxThatClosesGivesTheActivationBackToTheWindowItOpenedOver) {
    struct Caso {
        const char* nombre;
        bool sobrePrincipal;  // the box opens over the main window, not the selection window
        bool deshabilitada;   // the main window is disabled
    };
    const Caso casos[] = {
        {"over a window", false, false},
        {"over a window while the main window is disabled", false, true},
        {"over the disabled main window", true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Form principal("frmPrincipal"), seleccion("frmSeleccion");
        principal.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal.window()));
        seleccion.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(seleccion.window()));
        if (c.deshabilitada) principal.setEnabled(false);
        {
            QMessageBox caja(QMessageBox::Information, "Caja", "Texto", QMessageBox::Ok,
                             c.sobrePrincipal ? principal.window() : seleccion.window());
            bool activa = false;
            QTimer::singleShot(0, &caja, [&] {
                activa = QTest::qWaitFor([&] { return caja.isActiveWindow(); }, 2000);
                caja.accept();
            });
            caja.exec();
            ASSERT_TRUE(activa);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return seleccion.window()->isActiveWindow(); }, 2000));
        principal.setEnabled(true);
        seleccion.Unload();
        principal.Unload();
    }
}

// A command that disables the main window while a dialog of its own is open leaves the keys
// to the child window on top once it is over: the main window's focus goes on to it, and its
// buttons' Alt keys work.
TEST_F(FormTest, AfterACommandThatDisabledTheMainWindowTheKeysGoToTheChildOnTop) {
    MdiForm main("MDIPrincipal");
    main.Show();
    QApplication::setActiveWindow(main.window());
    Form lista("frmLista", FormOptions{true});
    int32_t borradas = 0;
    auto& borrar = lista.add<CommandButton>("cmdBorrar");
    borrar.setCaption("&Borrar");
    borrar.onClick = [&] { ++borradas; };
    lista.Show();
    ASSERT_EQ(QApplication::focusWidget(), borrar.widget());
    main.setEnabled(false);
    Form dialogo("frmDialogo");
    QTimer::singleShot(0, [&] { dialogo.Hide(); });
    dialogo.Show(vbModal);
    main.setEnabled(true);
    QApplication::setActiveWindow(main.window());
    main.SetFocus();
    EXPECT_EQ(QApplication::focusWidget(), borrar.widget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return borradas == 1; }, 2000));
    lista.Unload();
}

TEST_F(FormTest, FileAndFolderDialogsGoThroughTheScriptedService) {
    auto& s = testing::sink();
    s.answerPath("/tmp/salida.txt");
    FileDialogRequest r;
    r.mode = FileDialogRequest::Save;
    r.title = "Guardar";
    r.fileName = "listado.txt";
    EXPECT_EQ(FileDialog(r).value_or(""), "/tmp/salida.txt");
    EXPECT_FALSE(FolderDialog("Carpeta", "/tmp").has_value());  // an unscripted dialog cancels
    ASSERT_EQ(s.shown().size(), 2u);
    EXPECT_EQ(s.shown()[0].kind, "filedialog");
    EXPECT_EQ(s.shown()[0].text, "listado.txt");
    EXPECT_EQ(s.shown()[0].answer, vbOK);
    EXPECT_EQ(s.shown()[1].kind, "folderdialog");
    EXPECT_EQ(s.shown()[1].answer, vbCancel);
}

}  // namespace
}  // namespace korva::platform::ui

namespace korva::platform::ui {
namespace {

// Escape presses the cancel button and Enter the default one wherever the focus stands,
// also in a control that does not watch its keys itself and with no control focused; Enter
// on a focused button presses that button.
TEST_F(FormTest, EscapeCancelsAndEnterAcceptsFromAnyControl) {
    SampleForm f;
    auto& aceptar = static_cast<CommandButton&>(f.control("cmdAceptar"));
    auto& cancelar = f.add<CommandButton>("cmdCancelar");
    aceptar.setDefault(true);
    cancelar.setCancel(true);
    std::vector<std::string> pulsados;
    aceptar.onClick = [&] { pulsados.push_back("aceptar"); };
    cancelar.onClick = [&] { pulsados.push_back("cancelar"); };
    f.Show();
    QApplication::setActiveWindow(f.window());
    struct Caso {
        const char* foco;  // "" for the window itself
        Qt::Key tecla;
        const char* texto;
        const char* pulsado;
    };
    const Caso casos[] = {
        {"txtCampo", Qt::Key_Escape, "\x1b", "cancelar"},
        {"cboProvincia", Qt::Key_Escape, "\x1b", "cancelar"},
        {"lvwLista", Qt::Key_Escape, "\x1b", "cancelar"},
        {"grdDatos", Qt::Key_Escape, "\x1b", "cancelar"},
        {"", Qt::Key_Escape, "\x1b", "cancelar"},
        {"", Qt::Key_Return, "\r", "aceptar"},
        {"lvwLista", Qt::Key_Return, "\r", "aceptar"},
        {"cmdCancelar", Qt::Key_Return, "\r", "cancelar"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.foco) + " " + c.texto);
        pulsados.clear();
        QWidget* destino = f.window();
        if (*c.foco) {
            Control& control = f.findControl(c.foco) ? f.control(c.foco) : f.control(c.foco, 0);
            control.SetFocus();
            destino = QApplication::focusWidget();
        } else {
            if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
        }
        ASSERT_NE(destino, nullptr);
        QKeyEvent press(QEvent::KeyPress, c.tecla, Qt::NoModifier, c.texto);
        QCoreApplication::sendEvent(destino, &press);
        EXPECT_EQ(pulsados, std::vector<std::string>{c.pulsado});
    }
    f.Unload();
}

TEST_F(FormTest, TabOrderCanBeSetAndANewElementFollowsTheOneBefore) {
    SampleForm f;
    auto nombres = [&] {
        std::vector<std::string> v;
        for (const Control* c : f.TabOrder())
            if (c->Name() == "txtCampo" || c->Name() == "cmdAceptar" || c->Name() == "chkActivo")
                v.push_back(c->Name() + std::to_string(c->arrayIndex()));
        return v;
    };
    EXPECT_EQ(nombres(),
              (std::vector<std::string>{"chkActivo-1", "txtCampo0", "txtCampo1", "cmdAceptar-1"}));
    f.setTabOrder({&f.control("txtCampo", 1), &f.control("cmdAceptar"), &f.control("txtCampo", 0)});
    EXPECT_EQ(nombres(),
              (std::vector<std::string>{"chkActivo-1", "txtCampo1", "cmdAceptar-1", "txtCampo0"}));
    // An element loaded at run time goes to the end, unless it is placed.
    Control& nuevo = f.LoadControl("txtCampo", 2);
    f.placeInTabOrderAfter(f.control("txtCampo", 1), nuevo);
    EXPECT_EQ(nombres(), (std::vector<std::string>{"chkActivo-1", "txtCampo1", "txtCampo2",
                                                   "cmdAceptar-1", "txtCampo0"}));
}

// A window belongs to the one that was active (or modal) when it was shown, and stays over
// it; the owner knows the windows it owns.
TEST_F(FormTest, AWindowIsOwnedByTheWindowThatOpenedIt) {
    Form principal("frmPrincipal"), dialogo("frmDialogo"), otro("frmOtro");
    principal.Show();
    QApplication::setActiveWindow(principal.window());
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        dialogo.Show();
        EXPECT_EQ(dialogo.owner(), principal.window());
        ASSERT_NE(dialogo.window()->windowHandle(), nullptr);
        EXPECT_EQ(dialogo.window()->windowHandle()->transientParent(),
                  principal.window()->windowHandle());
        EXPECT_EQ(principal.ownedForms(), std::vector<Form*>{&dialogo});
        // A modal window opened from the dialog belongs to the dialog.
        Form::modalShown() = [&](Form& modal) {
            EXPECT_EQ(modal.owner(), dialogo.window());
            EXPECT_EQ(dialogo.ownedForms(), std::vector<Form*>{&otro});
            modal.Unload();
        };
        QApplication::setActiveWindow(dialogo.window());
        otro.Show(vbModal);
        Form::modalShown() = nullptr;
        dialogo.Unload();
        EXPECT_TRUE(principal.ownedForms().empty());
        QApplication::setActiveWindow(principal.window());
    }
    principal.Unload();
}

TEST_F(FormTest, OnlyASizableBorderGivesMinimizeAndMaximizeButtons) {
    struct Caso {
        const char* nombre;
        int32_t borde;
        bool conDueno, botones;
    } casos[] = {
        {"sizable", vbSizable, false, true},
        {"sizable, owned", vbSizable, true, true},
        {"fixed single", vbFixedSingle, false, false},
        {"fixed single, owned", vbFixedSingle, true, false},
        {"fixed dialog", vbFixedDialog, false, false},
        {"fixed dialog, owned", vbFixedDialog, true, false},
    };
    Form principal("frmPrincipal");
    principal.Show();
    QApplication::setActiveWindow(principal.window());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A window shown while another of the program is active belongs to it; one shown
        // while none is belongs to nobody.
        if (!c.conDueno) principal.Hide();
        Form f("frmBordes", FormOptions{false, c.borde});
        f.Show();
        EXPECT_EQ(f.owner() != nullptr, c.conDueno);
        const Qt::WindowFlags flags = f.window()->windowFlags();
        EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), c.botones);
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), c.botones);
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint) ||
                    !flags.testFlag(Qt::CustomizeWindowHint));
        f.Unload();
        if (!c.conDueno) {
            principal.Show();
            QApplication::setActiveWindow(principal.window());
        }
    }
    principal.Unload();
}

TEST_F(FormTest, AWindowLargerThanTheScreenIsShownInsideIt) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    Form f("frmGrande");
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        f.Move(-3000, 900, pixelsToTwips(area.width() + 300), pixelsToTwips(area.height() + 200));
        f.Show();
        const QRect marco = f.window()->frameGeometry();
        EXPECT_TRUE(area.contains(marco))
            << marco.x() << "," << marco.y() << " " << marco.width() << "x" << marco.height();
        f.Unload();
    }
}

// An outer size leaves the client area that it leaves inside the border and caption of the
// form's border style on the platform the forms were designed on, before and after the window
// shows, a menu bar taken off too; a client area asked for is the one the window gets, in a
// window of its own or inside the main window.
TEST_F(FormTest, TheClientAreaIsTheOuterSizeLessTheDesignBorderAndCaption) {
    struct Caso {
        const char* nombre;
        FormOptions opciones;
        bool menu;
        int anchoCliente, altoCliente;  // pixels, of a 600 x 400 outer size
    };
    const Caso casos[] = {
        {"sizable", FormOptions{false, vbSizable}, false, 592, 373},
        {"fixed dialog", FormOptions{false, vbFixedDialog}, false, 594, 375},
        {"fixed single", FormOptions{false, vbFixedSingle}, false, 594, 375},
        {"no border", FormOptions{false, vbBSNone}, false, 600, 400},
        {"with a menu bar", FormOptions{false, vbSizable}, true, 592, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Form f("frmCliente", c.opciones);
        int barra = 0;
        if (c.menu) {
            f.add<Menu>("mnuArchivo").setCaption("Archivo");
            barra = f.menuBar()->sizeHint().height();
        }
        const int alto = c.menu ? 373 - barra : c.altoCliente;
        f.Move(0, 0, 9000, 6000);
        EXPECT_EQ(twipsToPixels(f.ScaleWidth()), c.anchoCliente) << "before it shows";
        EXPECT_EQ(twipsToPixels(f.ScaleHeight()), alto) << "before it shows";
        f.Show();
        EXPECT_EQ(f.clientArea()->size(), QSize(c.anchoCliente, alto));
        EXPECT_EQ(f.Width(), 9000);
        EXPECT_EQ(f.Height(), 6000);
        f.Unload();
        // A client area asked for before and while the window shows.
        f.setClientSize(5460, 3540);
        EXPECT_EQ(f.ScaleWidth(), 5460);
        EXPECT_EQ(f.ScaleHeight(), 3540);
        f.Show();
        EXPECT_EQ(f.clientArea()->size(), QSize(364, 236));
        f.setClientSize(5235, 2220);
        EXPECT_EQ(f.clientArea()->size(), QSize(349, 148));
        f.Unload();
    }
    // A window widened for its long title gets the client area asked for all the same.
    Form titulado("frmTitulado", FormOptions{false, vbFixedDialog});
    titulado.setCaption("Seleccionar el fichero de copia de seguridad para restaurar");
    titulado.setClientSize(3000, 1500);
    titulado.Show();
    ASSERT_GT(titulado.window()->width(), 200);
    titulado.setClientSize(4500, 1500);
    EXPECT_EQ(titulado.clientArea()->size(), QSize(300, 100));
    titulado.Unload();
    MdiForm principal("MDIPrincipal");
    principal.Show();
    Form hija("frmHija", FormOptions{true});
    hija.setClientSize(5460, 3540);
    hija.Show();
    ASSERT_EQ(hija.mdiParent(), &principal);
    EXPECT_EQ(hija.clientArea()->size(), QSize(364, 236));
    EXPECT_EQ(hija.ScaleWidth(), 5460);
    hija.setClientSize(6000, 3000);
    EXPECT_EQ(hija.clientArea()->size(), QSize(400, 200));
    hija.Unload();
    principal.Unload();
}

// A window that maximizes itself when it loads opens over the whole available screen at every
// showing; unloaded, it is back in its design's state.
TEST_F(FormTest, AWindowMaximizedWhenItLoadsOpensOverTheScreen) {
    class Visor : public Form {
    public:
        Visor() : Form("frmVisor") { Move(0, 0, 6000, 4500); }

    protected:
        void Form_Load() override { setWindowState(vbMaximized); }
    };
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    Visor f;
    EXPECT_EQ(f.WindowState(), vbNormal);
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        f.Show();
        DoEvents();
        EXPECT_EQ(f.WindowState(), vbMaximized);
        EXPECT_TRUE(f.window()->isMaximized());
        EXPECT_EQ(f.window()->frameGeometry().width(), area.width());
        f.Unload();
        EXPECT_EQ(f.WindowState(), vbNormal);
    }
    EXPECT_EQ(failureOf([&] { f.setWindowState(3); }), 380);
}

// The outer size that a form gives itself when it loads is the one it has on the screen,
// at its first showing as at every later one.
TEST_F(FormTest, EveryShowingHasTheOuterSizeTheFormAskedFor) {
    class Dialogo : public Form {
    public:
        Dialogo() : Form("frmDialogo", FormOptions{false, vbFixedDialog}) {}

    protected:
        void Form_Load() override {
            setWidth(4500);
            setHeight(3000);
        }
    };
    Dialogo f;
    for (int vez = 0; vez < 3; ++vez) {
        SCOPED_TRACE(vez);
        f.Show();
        EXPECT_EQ(f.Width(), 4500);
        EXPECT_EQ(f.Height(), 3000);
        f.Unload();
    }
}

// A window narrower than its title widens so that the title shows whole, as far as the screen
// allows, staying centred where it was centred, with its client area as designed in the middle;
// at a second showing it is the same, a longer caption given while it shows widens it too, and a
// new width given by the form's code is the design's. A short title changes nothing.
// A window that its load fills and changes, as the system's windows do: lists filled, control
// array elements loaded, captions set, controls moved and hidden, the window widened.
class FormThatGrows : public SampleForm {
protected:
    void Form_Load() override {
        SampleForm::Form_Load();
        auto& combo = static_cast<ComboBox&>(control("cboProvincia"));
        combo.AddItem("Araba");
        combo.AddItem("Bizkaia");
        combo.onClick = [this] { ++clicks; };
        combo.setListIndex(1);
        static_cast<ListBox&>(control("lstMeses")).AddItem("Enero");
        auto& lista = static_cast<ListView&>(control("lvwLista"));
        lista.addColumnHeader({}, "NIF", 1200);
        lista.addListItem({}, "12345678Z");
        static_cast<TreeView&>(control("tvwArbol")).addNode({}, tvwLast, {}, "Raíz");
        LoadControl("txtCampo", 2).setVisible(true);
        control("lblTitulo").setCaption("Cargado");
        control("cmdAceptar").setLeft(control("cmdAceptar").Left() + 600);
        control("chkActivo").setVisible(false);
        control("fraDatos").setEnabled(false);
        setCaption("Muestra cargada");
        setWidth(Width() + 1500);
    }

public:
    int clicks = 0;
};

TEST_F(FormTest, AnUnloadedFormComesBackAsItsDesignMadeIt) {
    FormThatGrows f;
    auto estado = [&f] {
        std::vector<std::string> v{std::to_string(f.Width()), std::to_string(f.ControlCount())};
        for (Control* c : f.Controls()) {
            std::string linea = c->Name() + std::to_string(c->arrayIndex());
            if (QWidget* w = c->widget())
                linea += " " + std::to_string(w->x()) + "," + std::to_string(w->y()) +
                         (w->isVisibleTo(w->parentWidget()) ? "" : " hidden") +
                         (w->isEnabled() ? "" : " disabled");
            if (auto* l = dynamic_cast<ListControl*>(c))
                linea += " " + std::to_string(l->ListCount());
            if (auto* l = dynamic_cast<ListView*>(c))
                linea += " " + std::to_string(l->ColumnHeaderCount()) + "/" +
                         std::to_string(l->ListItemCount());
            if (auto* t = dynamic_cast<TreeView*>(c)) linea += " " + std::to_string(t->NodeCount());
            if (c->Name() == "lblTitulo") linea += " " + c->Caption();
            v.push_back(linea);
        }
        return v;
    };
    const std::vector<std::string> diseno = estado();
    f.Show();
    const std::vector<std::string> cargado = estado();
    EXPECT_NE(cargado, diseno);
    f.Unload();
    EXPECT_EQ(estado(), diseno);
    EXPECT_EQ(f.clicks, 1);  // emptying the list ran none of its handlers
    // Its caption, which the code may read after unloading it, stays until the next load.
    EXPECT_EQ(f.Caption(), "Muestra cargada");
    f.Show();
    EXPECT_EQ(estado(), cargado);
    f.Unload();
    // Hidden and shown again without unloading, it keeps what its load made of it.
    f.Show();
    f.Hide();
    EXPECT_EQ(estado(), cargado);
    f.Unload();
}

// The title bar leaves the title the window's width less its icon and buttons, and the window
// manager draws it in its own font: openbox's and fluxbox's are the desktop's sans serif, bold,
// of 8 points, xfwm4's of 9, which their text engine sets about 4 % wider than Qt measures.
TEST_F(FormTest, AWindowIsWideEnoughForItsTitleInTheWindowManagersFonts) {
    struct Gestor {
        const char* nombre;
        int puntos;
        int botones;  // pixels of the title bar that are not the title's
    };
    const Gestor gestores[] = {{"openbox", 8, 111}, {"fluxbox", 8, 100}, {"xfwm4", 9, 120}};
    const char* titulos[] = {
        "Indicar el nombre del fichero donde crear la copia de seguridad",
        "Seleccionar el fichero de copia de seguridad para restaurar",
        "Adierazi segurtasun kopia gordeko den fitxategiaren izena",
        "Periodo",
    };
    for (const Gestor& g : gestores) {
        SCOPED_TRACE(g.nombre);
        QFont fuente(QStringLiteral("Sans"));
        fuente.setPointSize(g.puntos);
        fuente.setBold(true);
        for (const char* titulo : titulos) {
            SCOPED_TRACE(titulo);
            const QString t = QString::fromUtf8(titulo);
            EXPECT_GE(titleBarWidth(t),
                      QFontMetrics(fuente).horizontalAdvance(t) * 104 / 100 + g.botones);
        }
    }
}

TEST_F(FormTest, ATitleSaidToFitWithoutItsFontsFitsWhenMeasured) {
    const char* const titulos[] = {
        "Periodo",
        "WWWWWWWWWWWWWWWWWWWWWWWW",
        "MMMMmmmmWWWW@@@@%%%%mmmm",
        "Oskariko Valdo Konseria - Modelos 110 / 111 - 2009 (v1.0)",
        "mmmmmmmmmmwwwwwwwwww 0000000000 MMMMMWWWWW",
        "!#$%&()*+,-./:;<=>?@[]^_{|}~ 1234567890",
        "Año fiscal: ¿Señora Ibáñez? ÁÉÍÓÚ Ñ Ü ¡Sí!",
        "Adierazi segurtasun kopia gordeko den fitxategiaren izena",
    };
    for (const char* titulo : titulos) {
        SCOPED_TRACE(titulo);
        const QString t = QString::fromUtf8(titulo);
        for (int ancho = 100; ancho <= 2000; ancho += 10) {
            if (titleSurelyFits(t, ancho)) {
                EXPECT_LE(titleBarWidth(t), ancho) << ancho;
            }
        }
    }
    // A wide window needs no measuring of a short title; a sign that a sans serif may draw wider
    // than its size is measured.
    EXPECT_TRUE(titleSurelyFits(QString::fromUtf8("Periodo"), 1000));
    EXPECT_TRUE(titleSurelyFits(
        QString::fromUtf8("Oskariko Valdo Konseria - Modelos 110 / 111 - 2009 (v1.0)"), 1000));
    EXPECT_FALSE(titleSurelyFits(QString::fromUtf8("Periodo \u2030"), 1000));
}

TEST_F(FormTest, AWindowIsWideEnoughForItsTitle) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Caso {
        const char* caption;
        int ancho;  // pixels the form asks for
    };
    const Caso casos[] = {
        {"Periodo", 280},
        {"Seleccionar el fichero de copia de seguridad para restaurar", 453},
        {"Seleccionar el fichero de copia de seguridad para restaurar, en una carpeta de la red "
         "local que otro ordenador comparte con este y que tiene un nombre muy largo",
         453},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caption);
        Form f("frmTitulo", FormOptions{false, vbFixedDialog});
        f.setCaption(c.caption);
        const int necesario = titleBarWidth(QString::fromUtf8(c.caption));
        // The same window without a title, whose client area is the design's (what a fixed
        // border leaves), in the frame that the window system draws.
        Form sinTitulo("frmSinTitulo", FormOptions{false, vbFixedDialog});
        sinTitulo.Move(0, 0, pixelsToTwips(c.ancho), 1500);
        sinTitulo.Show();
        const int cliente = sinTitulo.clientArea()->width();
        const int esperado = std::max(sinTitulo.window()->frameGeometry().width(), necesario);
        sinTitulo.Unload();
        for (int vez = 0; vez < 2; ++vez) {
            SCOPED_TRACE(vez);
            f.Move(0, 0, pixelsToTwips(c.ancho), 1500);
            f.CentrarEnPantalla();
            const QPoint centro = f.window()->frameGeometry().center();
            f.Show();
            const QRect marco = f.window()->frameGeometry();
            EXPECT_EQ(marco.width(), std::min(esperado, area.width()));
            EXPECT_TRUE(area.contains(marco));
            EXPECT_LE(std::abs(marco.center().x() - centro.x()), 2);
            EXPECT_EQ(f.clientArea()->width(), cliente);
            EXPECT_LE(
                std::abs(f.clientArea()->geometry().center().x() - f.window()->rect().center().x()),
                1);
            f.Unload();
        }
    }
    EXPECT_LE(titleBarWidth(QString(400, 'M')), area.width());

    Form f("frmTitulo");
    f.Move(0, 0, 4200, 1500);
    f.setCaption("Periodo");
    f.Show();
    const int antes = f.window()->frameGeometry().width();
    f.setCaption("Seleccionar el fichero de copia de seguridad para restaurar");
    EXPECT_GT(f.window()->frameGeometry().width(), antes);
    EXPECT_GE(f.window()->frameGeometry().width(), titleBarWidth(f.window()->windowTitle()));
    const int ancho = f.window()->frameGeometry().width();
    f.Move(f.Left() + 150, f.Top(), f.Width(), f.Height());
    EXPECT_EQ(f.window()->frameGeometry().width(), ancho);
    f.setCaption("Periodo");
    f.Move(f.Left(), f.Top(), 4500, f.Height());
    EXPECT_EQ(f.Width(), 4500);
    EXPECT_EQ(f.clientArea()->width(), f.window()->width());
    f.Unload();

    // A window without a border shows no title: it keeps the width it was given, however long
    // its caption, when shown and when the caption changes.
    Form sinBorde("frmSinBorde", FormOptions{false, vbBSNone});
    sinBorde.Move(0, 0, 4035, 1500);
    sinBorde.setCaption("Seleccionar el fichero de copia de seguridad para restaurar");
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        sinBorde.Show();
        EXPECT_EQ(sinBorde.Width(), 4035);
        EXPECT_EQ(sinBorde.clientArea()->width(), sinBorde.window()->width());
        sinBorde.setCaption("Seleccionar el fichero de copia de seguridad para restaurar, en red");
        EXPECT_EQ(sinBorde.Width(), 4035);
        sinBorde.Unload();
    }
}

// A window widened for its title is the window of its design in the middle of the wider one:
// its width and place read as the design's, so that a form that moves its controls by the
// change of its width (here a button kept at its distance from the right edge) keeps them where
// the design puts them, inside the client area; a move to where it stands keeps the window
// where it is, and centring it centres the wider window. So when the title comes before the
// window shows and when it comes while it shows.
TEST_F(FormTest, AWindowWidenedForItsTitleKeepsTheWidthAndPlaceOfItsDesign) {
    class Ajustada : public Form {
    public:
        Ajustada() : Form("frmAjustada", FormOptions{false, vbFixedDialog}) {
            boton = &add<CommandButton>("cmdAceptar");
            boton->Move(2700, 600, 1200, 375);
            Move(0, 0, 4200, 1500);
        }
        CommandButton* boton;

    protected:
        void Form_Load() override { m_dblAncho = Width(); }
        void Form_Resize() override { boton->setLeft(2700 - (m_dblAncho - Width())); }

    private:
        double m_dblAncho = 0;
    };
    const char* const kLargo = "Epígrafe del Impuesto sobre Actividades Económicas";
    for (const bool alMostrarse : {true, false}) {
        SCOPED_TRACE(alMostrarse ? "titled before it shows" : "titled while it shows");
        Ajustada f;
        f.setCaption(alMostrarse ? kLargo : "Periodo");
        f.Show();
        if (!alMostrarse) f.setCaption(kLargo);
        const QRect marco = f.window()->frameGeometry();
        ASSERT_GT(f.window()->width(), f.clientArea()->width()) << "not widened for its title";
        EXPECT_EQ(f.Width(), 4200);
        EXPECT_EQ(f.Left(), pixelsToTwips(marco.left() + f.clientArea()->x()));
        EXPECT_EQ(f.boton->Left(), 2700);
        const QWidget* b = f.boton->widget();
        EXPECT_TRUE(f.clientArea()->rect().contains(b->geometry()));
        f.Move(f.Left(), f.Top(), f.Width(), f.Height());
        EXPECT_EQ(f.window()->frameGeometry(), marco);
        // Centred as the design's window is, whose frame is not quite the window system's.
        f.CentrarEnPantalla();
        const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_LE(std::abs(f.window()->frameGeometry().center().x() - pantalla.center().x()), 4);
        f.Unload();
    }
}

// A title given while the window shows gives the window that the same title gives before it
// shows: the same frame, inside the screen, and the same client area, the form's controls
// inside it. So for a window that the window system centres, one that the code centres while it
// loads, and one that the code puts by the screen's right edge, the title given at once after
// the showing (while the place that the showing gave is still given again) and once that place
// has settled, under a title that needs the whole screen's width.
TEST_F(FormTest, ATitleGivenWhileTheWindowShowsGivesTheWindowThatItGivesBeforeItShows) {
    class Situada : public Form {
    public:
        explicit Situada(std::function<void(Form&)> situar)
            : Form("frmSituada"), m_situar(std::move(situar)) {
            boton = &add<CommandButton>("cmdAceptar");
            boton->Move(2700, 600, 1200, 375);
            Move(0, 0, 4200, 1500);
        }
        CommandButton* boton;

    protected:
        // The button keeps its distance from the right edge, as the forms' own resizing does.
        void Form_Load() override {
            m_dblAncho = Width();
            m_situar(*this);
        }
        void Form_Resize() override { boton->setLeft(2700 - (m_dblAncho - Width())); }

    private:
        std::function<void(Form&)> m_situar;
        double m_dblAncho = 0;
    };
    struct Caso {
        const char* nombre;
        std::function<void(Form&)> situar;
    };
    const Caso casos[] = {
        {"centred by the window system", [](Form&) {}},
        {"centred by the code", [](Form& f) { f.CentrarEnPantalla(); }},
        {"by the right edge",
         [](Form& f) { f.Move(ScreenWidth() - f.Width() - 300, 900, f.Width(), f.Height()); }},
    };
    const std::string largo =
        "Importación de declarantes desde la base de datos del programa del modelo 190 del "
        "ejercicio 2008, en la carpeta de red";
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    auto texto = [](const QRect& r) {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
               std::to_string(r.width()) + "x" + std::to_string(r.height());
    };
    // The frame on the screen, the client area in the window, and the form's width.
    struct Vista {
        std::string marco, cliente;
        double ancho = 0;
    };
    auto ver = [&](Situada& f) {
        QWidget* w = f.window();
        return Vista{texto(w->frameGeometry()),
                     texto(QRect(f.clientArea()->mapTo(w, QPoint(0, 0)), f.clientArea()->size())),
                     f.Width()};
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Vista antes;
        for (const char* cuando : {"before it shows", "at once", "once its place settled"}) {
            SCOPED_TRACE(cuando);
            Situada f(c.situar);
            const bool primero = cuando == std::string("before it shows");
            if (primero) f.setCaption(largo);
            f.Show();
            // The place that a showing gives is given again for half a second.
            if (cuando == std::string("once its place settled")) QTest::qWait(600);
            if (!primero) {
                f.setCaption(largo);
                QTest::qWait(600);
            }
            const Vista v = ver(f);
            ASSERT_GT(f.window()->width(), f.clientArea()->width()) << "not widened";
            EXPECT_TRUE(pantalla.contains(f.window()->frameGeometry())) << v.marco;
            const QWidget* b = f.boton->widget();
            EXPECT_TRUE(f.clientArea()->rect().contains(b->geometry()));
            EXPECT_EQ(f.boton->Left(), 2700);
            if (primero) {
                antes = v;
            } else {
                EXPECT_EQ(v.marco, antes.marco);
                EXPECT_EQ(v.cliente, antes.cliente);
                EXPECT_EQ(v.ancho, antes.ancho);
            }
            f.Unload();
        }
    }
}

// Escape presses the button marked as the window's cancel button, whatever its caption, and
// nothing else: a button captioned as a cancel button but not marked so is left alone.
TEST_F(FormTest, EscapePressesOnlyTheMarkedCancelButton) {
    struct Caso {
        const char* caption;
        bool marcado;
        bool cierra;
    };
    const Caso casos[] = {{"&Cancelar", false, false},
                          {"&Utzi", false, false},
                          {"&Cancelar", true, true},
                          {"&Salir", true, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.caption) + (c.marcado ? " marked" : ""));
        Form f("frmDialogo");
        auto& boton = f.add<CommandButton>("cmd", 1);
        boton.setCaption(c.caption);
        boton.setCancel(c.marcado);
        auto& texto = f.add<TextBox>("txt");
        boton.onClick = [&] { f.Unload(); };
        f.Show();
        QApplication::setActiveWindow(f.window());
        texto.SetFocus();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b");
        QCoreApplication::sendEvent(QApplication::focusWidget(), &escape);
        EXPECT_EQ(f.Visible(), !c.cierra);
        f.Unload();
    }
}

}  // namespace
}  // namespace korva::platform::ui
