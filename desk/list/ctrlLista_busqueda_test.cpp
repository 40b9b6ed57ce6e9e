// The search over the whole query, its dialog, and the sort dialog driven as a user does.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

#include "desk/list/ctrlLista.h"
#include "desk/list/ctrlLista_testing.h"
#include "desk/list/frmListaOrdenar.h"
#include "platform/fs/folders.h"

namespace korva {
namespace listatest {
namespace {

TEST(ctrlListaBuscarCadena, MatchModes) {
    struct Caso {
        const char* valor;
        int16_t modo;
        bool coincide;
    };
    // The typed text is "AB" in every case.
    const Caso casos[] = {
        {"  ab  ", 1, true}, {"abc", 1, false}, {"abc", 2, true}, {"xaby", 0, true},
        {"xaby", 2, false},  {"a", 0, false},   {"b", 2, false},  {"ba", 0, false},
        {"", 0, false},      {"ab", 5, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.valor) + " / " + std::to_string(c.modo));
        EXPECT_EQ(platform::Val(ctrlListaPrueba::intBuscarCadena("AB", c.valor, c.modo)) > 0,
                  c.coincide);
    }
    EXPECT_EQ(ctrlListaPrueba::intBuscarCadena("ab", "xxAB", 0), "3");
    EXPECT_EQ(ctrlListaPrueba::intBuscarCadena("ñ", "AÑO", 0), "2");
}

// The search dialog's widgets, found as a user sees them.
struct Buscador {
    QWidget* ventana = nullptr;
    QLineEdit* texto = nullptr;
    QComboBox* campos = nullptr;
    QComboBox* modos = nullptr;
    QPushButton* boton(const QString& t) const {
        for (auto* b : ventana->findChildren<QPushButton*>())
            if (b->text() == t) return b;
        return nullptr;
    }
    bool encontrar(const QString& titulo) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == titulo) {
                ventana = w;
                texto = w->findChild<QLineEdit*>();
                auto combos = w->findChildren<QComboBox*>();
                if (combos.size() < 2) return false;
                campos = combos[0];
                modos = combos[1];
                return true;
            }
        return false;
    }
};

TEST_F(ListaTest, SearchesTheWholeQueryFromTheDialog) {
    declarantes(25);
    agregar("Z0000001X", "Beñat Etxeberria", "GETXO");  // record 1 by name
    abrir(10);
    Buscador d;
    struct Visto {
        bool buscarHabilitado = true;
        QString modo, campo, texto;
        std::string pagina;
        int32_t registro = 0;
        std::string fila;
    } primera, segunda, tercera;

    // First opening: nothing typed, both find buttons off, the first column and mode 0.
    // Then the name column, "empresa 021 " anywhere: record 22, on page 3.
    guion({
        [&] { return d.encontrar("Buscar"); },
        [&] {
            primera.buscarHabilitado = d.boton("Buscar P&rimero")->isEnabled();
            primera.modo = d.modos->currentText();
            primera.campo = d.campos->currentText();
            QTest::keyClicks(d.texto, "empresa 021 ");
            d.campos->setCurrentIndex(1);
            d.boton("Buscar P&rimero")->click();
            return true;
        },
        [&] { return lista->lngRegistroSeleccionado() == 22; },
        [&] {
            segunda.pagina = pagina();
            segunda.fila = filaSeleccionada();
            // Find next: no other match, nothing changes.
            d.boton("Buscar &Siguiente")->click();
            return true;
        },
        pausa(),
        [&] {
            tercera.registro = lista->lngRegistroSeleccionado();
            tercera.pagina = pagina();
            d.boton("&Cerrar")->click();
            return true;
        },
    });
    ctrlListaPrueba::Buscar(*lista);
    EXPECT_FALSE(primera.buscarHabilitado);
    EXPECT_EQ(primera.modo, "Cualquier parte del campo");
    EXPECT_EQ(primera.campo, "NIF");
    EXPECT_EQ(segunda.pagina, "3 / 3");
    EXPECT_EQ(segunda.fila, nif(5));
    EXPECT_EQ(tercera.registro, 22);
    EXPECT_EQ(tercera.pagina, "3 / 3");
    // The selection follows the row found; the text is kept trimmed and in capitals.
    EXPECT_EQ(seleccionado(), nif(5));
    EXPECT_EQ(lista->strTextoBusqueda(), "EMPRESA 021");

    // Reopened: the last text, column and mode; the start of the field, a letter with a tilde.
    guion({
        [&] { return d.encontrar("Buscar"); },
        [&] {
            segunda.texto = d.texto->text();
            segunda.campo = d.campos->currentText();
            d.texto->setText("BEÑ");
            d.modos->setCurrentIndex(2);
            d.boton("Buscar P&rimero")->click();
            return true;
        },
        [&] { return lista->lngRegistroSeleccionado() == 1; },
        [&] {
            tercera.pagina = pagina();
            d.ventana->close();  // the window's own close box ends the wait too
            return true;
        },
    });
    ctrlListaPrueba::Buscar(*lista);
    EXPECT_EQ(segunda.texto, "EMPRESA 021");
    EXPECT_EQ(segunda.campo, "Nombre o razón social");
    EXPECT_EQ(tercera.pagina, "1 / 3");
    EXPECT_EQ(seleccionado(), "Z0000001X");
    EXPECT_TRUE(sink->shown().empty());
}

// The search dialog opens at the screen's centre, 150 twips lower, and while it is open a
// window of the program that takes the activation gives it back.
TEST_F(ListaTest, TheSearchDialogStandsCentredAndKeepsTheActivation) {
    declarantes(3);
    abrir(10);
    Buscador d;
    QPoint esperado, visto;
    bool recuperada = false;
    host->Show();
    guion({
        [&] { return d.encontrar("Buscar"); },
        [&] {
            const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
            // Its outer size: its client area in the fixed border and caption that it was
            // designed with, which the centring reckons with.
            const QSize tam = d.ventana->size() + QSize(6, 25);
            esperado = QPoint((pantalla.width() - tam.width()) / 2,
                              (pantalla.height() - tam.height()) / 2 + 10);  // 150 twips
            visto = d.ventana->frameGeometry().topLeft();
            QApplication::setActiveWindow(host->window());
            return true;
        },
        [&] { return recuperada = QApplication::activeWindow() == d.ventana; },
        [&] {
            d.boton("&Cerrar")->click();
            return true;
        },
    });
    ctrlListaPrueba::Buscar(*lista);
    EXPECT_LE((visto - esperado).manhattanLength(), 4);  // twips rounded to pixels
    EXPECT_TRUE(recuperada);
    host->Hide();
}

TEST_F(ListaTest, SearchFindsNextAndLeavesEverythingWhenNothingMatches) {
    declarantes(25);
    abrir(10);
    // "EMPRESA 00" starts the names of records 1 to 9.
    ctrlListaPrueba::Buscar(*lista, "empresa 00", "C020_NOMBRE", 2, false);
    EXPECT_EQ(lista->lngRegistroSeleccionado(), 1);
    ctrlListaPrueba::Buscar(*lista, "empresa 00", "C020_NOMBRE", 2, true);
    EXPECT_EQ(lista->lngRegistroSeleccionado(), 2);
    ctrlListaPrueba::Buscar(*lista, nif(3), "C010_NIF", 1, false);
    EXPECT_EQ(lista->lngRegistroSeleccionado(), 23);
    EXPECT_EQ(pagina(), "3 / 3");
    EXPECT_EQ(indiceSeleccionado(), 3);
    // No other match after it, and a text found nowhere: nothing changes.
    for (bool siguiente : {true, false}) {
        ctrlListaPrueba::Buscar(*lista, nif(3), "C010_NIF", 1, siguiente);
        ctrlListaPrueba::Buscar(*lista, "no está", "C020_NOMBRE", 0, siguiente);
        EXPECT_EQ(lista->lngRegistroSeleccionado(), 23);
        EXPECT_EQ(pagina(), "3 / 3");
    }
    EXPECT_TRUE(sink->shown().empty());
}

// The sort dialog's two lists and its buttons.
struct Ordenador {
    QWidget* ventana = nullptr;
    QTreeWidget* campos = nullptr;
    QTreeWidget* orden = nullptr;
    bool encontrar() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return false;
        ventana = w;
        auto listas = w->findChildren<QTreeWidget*>();
        if (listas.size() != 2) return false;
        campos = listas[0];
        orden = listas[1];
        return true;
    }
    void pulsar(const QString& t) {
        for (auto* b : ventana->findChildren<QPushButton*>())
            if (b->text() == t) return b->click();
        ADD_FAILURE() << "no button " << t.toStdString();
    }
    static QStringList textos(QTreeWidget* t) {
        QStringList r;
        for (int i = 0; i < t->topLevelItemCount(); ++i) r << t->topLevelItem(i)->text(0);
        return r;
    }
    void seleccionar(QTreeWidget* t, const QString& texto) {
        for (int i = 0; i < t->topLevelItemCount(); ++i)
            if (t->topLevelItem(i)->text(0) == texto) t->topLevelItem(i)->setSelected(true);
    }
};

// Chooses a direction in the pop-up menu that is open.
bool elegirEnMenu(const QString& texto) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return false;
    for (QAction* a : menu->actions())
        if (a->text() == texto) {
            menu->setActiveAction(a);
            QTest::keyClick(menu, Qt::Key_Return);
            return true;
        }
    return false;
}

TEST_F(ListaTest, TheSortDialogStoresTheChosenOrderAndKeepsTheSelection) {
    declarantes(25);
    agregar("00000010Y", "EMPRESA 016");  // a second name 016: the tax id decides
    abrir(10);
    ctrlListaPrueba::Clic(*lista, 3);
    ASSERT_EQ(seleccionado(), nif(23));
    Ordenador o;
    QStringList izquierda, derecha;
    // The host's default order (name ascending) stands on the right. The name back to the
    // left, then name descending and the tax id ascending.
    guion({
        [&] { return o.encontrar(); },
        [&] {
            izquierda = Ordenador::textos(o.campos);
            derecha = Ordenador::textos(o.orden);
            o.seleccionar(o.orden, "Nombre o razón social");
            o.pulsar("<");
            o.seleccionar(o.campos, "Nombre o razón social");
            guion({[&] { return elegirEnMenu("Descendente"); }});
            o.pulsar(">");
            o.seleccionar(o.campos, "NIF");
            guion({[&] { return elegirEnMenu("Ascendente"); }});
            o.pulsar(">");
            return true;
        },
        [&] {
            o.pulsar("&Aceptar");
            return true;
        },
    });
    ctrlListaPrueba::Ordenar(*lista);
    EXPECT_EQ(izquierda, (QStringList{"Municipio", "NIF", "Provincia"}));
    EXPECT_EQ(derecha, (QStringList{"Nombre o razón social"}));
    EXPECT_EQ(leerIni("CONF_LST01_ITEM", "NUMEROCAMPOS"), "2");
    EXPECT_EQ(leerIni("CONF_LST01_ITEM", "CAMPO_1"), "C020_NOMBRE");
    EXPECT_EQ(leerIni("CONF_LST01_ITEM", "ORDEN_1"), "DESC");
    EXPECT_EQ(leerIni("CONF_LST01_ITEM", "CAMPO_2"), "C010_NIF");
    EXPECT_EQ(leerIni("CONF_LST01_ITEM", "ORDEN_2"), "ASC");
    // The declarant selected before stays selected, now record 24.
    EXPECT_EQ(seleccionado(), nif(23));
    EXPECT_EQ(lista->lngRegistroSeleccionado(), 24);
    EXPECT_EQ(pagina(), "3 / 3");
    EXPECT_EQ(filaSeleccionada(), nif(23));
    // Names descending; the two names 016 by tax id ascending.
    pulsar("cmdPrimero");
    EXPECT_EQ(nifs()[0], nif(1));
    EXPECT_EQ(nifs()[9], nif(10));
    pulsar("cmdSiguiente");
    EXPECT_EQ(nifs()[0], "00000010Y");

    // Reopened: the stored order on the right, the other columns on the left; a shorter
    // order rewrites the count and the first keys only.
    guion({
        [&] { return o.encontrar(); },
        [&] {
            izquierda = Ordenador::textos(o.campos);
            derecha = Ordenador::textos(o.orden);
            o.seleccionar(o.orden, "NIF");
            o.pulsar("<");
            o.pulsar("&Aceptar");
            return true;
        },
    });
    ctrlListaPrueba::Ordenar(*lista);
    EXPECT_EQ(izquierda, (QStringList{"Municipio", "Provincia"}));
    EXPECT_EQ(derecha, (QStringList{"Nombre o razón social", "NIF"}));
    EXPECT_EQ(leerIni("CONF_LST01_ITEM", "NUMEROCAMPOS"), "1");
    EXPECT_EQ(leerIni("CONF_LST01_ITEM", "CAMPO_2"), "C010_NIF");

    // Cancel changes nothing; an empty order stores 0 and the list loads in the view's order.
    guion({[&] { return o.encontrar(); },
           [&] {
               o.pulsar("&Cancelar");
               return true;
           }});
    ctrlListaPrueba::Ordenar(*lista);
    EXPECT_EQ(leerIni("CONF_LST01_ITEM", "NUMEROCAMPOS"), "1");
    guion({[&] { return o.encontrar(); },
           [&] {
               o.pulsar("<<");
               o.pulsar("&Aceptar");
               return true;
           }});
    ctrlListaPrueba::Ordenar(*lista);
    EXPECT_EQ(leerIni("CONF_LST01_ITEM", "NUMEROCAMPOS"), "0");
    EXPECT_EQ(lista->lngNumRegistros(), 26);
    pulsar("cmdPrimero");
    EXPECT_EQ(nifs().size(), 10u);
    EXPECT_EQ(nifs()[0], nif(1));
    EXPECT_TRUE(sink->shown().empty());
}

TEST_F(ListaTest, BothDialogsSpeakTheListsLanguage) {
    declarantes(3);
    abrir(10, "E");
    Buscador d;
    QString modo, campo;
    QStringList botones;
    guion({
        [&] { return d.encontrar("Bilatu"); },
        [&] {
            modo = d.modos->currentText();
            campo = d.campos->currentText();
            for (auto* b : d.ventana->findChildren<QPushButton*>()) botones << b->text();
            d.boton("&Itxi")->click();
            return true;
        },
    });
    ctrlListaPrueba::Buscar(*lista);
    EXPECT_EQ(modo, "Eremuaren edozein zatia");
    EXPECT_EQ(campo, "IFZ");
    EXPECT_EQ(botones, (QStringList{"Bilatu &Lehenengoa", "Bilatu &Hurrengoa", "&Itxi"}));

    Ordenador o;
    QString titulo, cabecera;
    guion({
        [&] { return o.encontrar(); },
        [&] {
            titulo = o.ventana->windowTitle();
            cabecera = o.orden->headerItem()->text(0);
            o.pulsar("&Utzi");
            return true;
        },
    });
    ctrlListaPrueba::Ordenar(*lista);
    EXPECT_EQ(titulo, "Ordenatu honela ...");
    EXPECT_EQ(cabecera, "Izena");
    EXPECT_EQ(leerIni("CONF_LST01_ITEM", "NUMEROCAMPOS"), "(falta)");
}

TEST(frmListaOrdenar, MovesAnEntryToAnotherPlace) {
    korva::testing::ensureQtApp();
    struct Caso {
        int32_t origen, destino;
        const char* resultado;
    };
    for (const auto& c :
         {Caso{3, 1, "CAB"}, Caso{1, 3, "BCA"}, Caso{2, 2, "ABC"}, Caso{4, 1, "ABC"}}) {
        SCOPED_TRACE(c.resultado);
        frmListaOrdenar f;
        auto& lv = static_cast<platform::ui::ListView&>(f.control("lvOrden"));
        for (const char* t : {"A", "B", "C"})
            lv.addListItem({}, t).setTag(t == std::string("B") ? "2" : "1");
        lv.ListItems(1).setSelected(true);
        f.ReordenarLista(c.origen, c.destino, lv);
        std::string r;
        for (int32_t i = 1; i <= lv.ListItemCount(); ++i) {
            r += lv.ListItems(i).Text();
            EXPECT_FALSE(lv.ListItems(i).Selected());
            EXPECT_EQ(frmListaOrdenar::intMarca(lv.ListItems(i)),
                      lv.ListItems(i).Text() == "B" ? 2 : 1);
        }
        EXPECT_EQ(r, c.resultado);
    }
}

QTreeWidget* arbol(platform::ui::ListView& lv) { return qobject_cast<QTreeWidget*>(lv.widget()); }

// The mouse on the two lists, as Qt delivers it: a right button press on the chosen fields
// asks the direction for the selected ones, and texts dropped move entries between and
// within the lists.
TEST(frmListaOrdenar, TheRightButtonAndDropsWorkOnTheLists) {
    korva::testing::ensureQtApp();
    frmListaOrdenar f;
    auto& orden = static_cast<platform::ui::ListView&>(f.control("lvOrden"));
    auto& campos = static_cast<platform::ui::ListView&>(f.control("lvCampos"));
    for (auto* lv : {&orden, &campos}) lv->addColumnHeader({}, "Campo", 2000);
    auto llenar = [&] {
        orden.clearListItems();
        campos.clearListItems();
        for (const char* t : {"A", "B", "C"})
            frmListaOrdenar::PonerMarca(orden.addListItem({}, t), 1);
        campos.addListItem({}, "D");
    };
    auto textos = [](platform::ui::ListView& lv) {
        std::string r;
        for (int32_t i = 1; i <= lv.ListItemCount(); ++i)
            r +=
                lv.ListItems(i).Text() + std::to_string(frmListaOrdenar::intMarca(lv.ListItems(i)));
        return r;
    };
    auto fila = [](platform::ui::ListView& lv, int32_t i) {
        const QRect r = arbol(lv)->visualItemRect(arbol(lv)->topLevelItem(i - 1));
        return QPoint(r.left() + 10, r.center().y());
    };
    auto soltar = [](platform::ui::ListView& lv, const char* texto, QPoint punto) {
        QMimeData datos;
        datos.setText(texto);
        // As a drag arrives: it enters the list first, which makes the list its target.
        QDragEnterEvent entra(punto, Qt::CopyAction | Qt::MoveAction, &datos, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(arbol(lv)->viewport(), &entra);
        QDropEvent suelta(QPointF(punto), Qt::CopyAction | Qt::MoveAction, &datos, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(arbol(lv)->viewport(), &suelta);
    };
    f.Show();
    QApplication::processEvents();

    int menus = 0;
    f.MostrarMenuOrden = [&menus](frmListaOrdenar& d) {
        ++menus;
        d.intTipoOrden = 2;
    };
    llenar();
    QTest::mouseClick(arbol(orden)->viewport(), Qt::RightButton, {}, fila(orden, 2));
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(textos(orden), "A1B2C1");
    orden.ListItems(2).setSelected(false);
    orden.ListItems(1).setSelected(false);
    QTest::mouseClick(arbol(orden)->viewport(), Qt::LeftButton, {}, fila(orden, 1));
    EXPECT_EQ(menus, 1);  // the left button asks nothing

    const struct {
        bool enOrden;  // dropped on the chosen fields
        const char* texto;
        int32_t fila;  // the entry under the drop point; 0: below the last one
        const char* orden;
        const char* campos;
    } casos[] = {
        {true, "C", 1, "C1A1B1", "D0"},  {true, "A", 3, "B1C1A1", "D0"},
        {true, "A", 0, "A1B1C1", "D0"},  {true, "D", 2, "A1B1C1D1", ""},
        {false, "B", 1, "A1C1", "B0D0"}, {false, "D", 1, "A1B1C1", "D0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " " + std::to_string(c.fila));
        llenar();
        auto& destino = c.enOrden ? orden : campos;
        const QPoint punto =
            c.fila ? fila(destino, c.fila) : QPoint(5, arbol(destino)->viewport()->height() - 3);
        soltar(destino, c.texto, punto);
        EXPECT_EQ(textos(orden), c.orden);
        EXPECT_EQ(textos(campos), c.campos);
    }
    f.Unload();
}

TEST(frmListaOrdenar, ChosenFieldsShowTheirDirection) {
    korva::testing::ensureQtApp();
    const std::string anterior = platform::fs::programFolder();
    platform::fs::setProgramFolder(korva::testing::stageDir());
    frmListaOrdenar f;
    platform::fs::setProgramFolder(anterior);
    auto& lv = static_cast<platform::ui::ListView&>(f.control("lvOrden"));
    struct Caso {
        int32_t marca;
        bool imagen;
    };
    for (const auto& c : {Caso{1, true}, Caso{2, true}, Caso{0, false}}) {
        SCOPED_TRACE(c.marca);
        auto& item = lv.addListItem({}, "Campo");
        frmListaOrdenar::PonerMarca(item, c.marca);
        EXPECT_EQ(frmListaOrdenar::intMarca(item), c.marca);
        const QIcon icono = arbol(lv)->topLevelItem(lv.ListItemCount() - 1)->icon(0);
        EXPECT_EQ(!icono.isNull(), c.imagen);
    }
    // Ascending and descending look different.
    const auto imagen = [&](int32_t fila) {
        return arbol(lv)->topLevelItem(fila)->icon(0).pixmap(16, 16).toImage();
    };
    EXPECT_NE(imagen(0), imagen(1));
    // The available fields' header shows the ascending mark at first.
    auto& campos = static_cast<platform::ui::ListView&>(f.control("lvCampos"));
    f.Load();
    EXPECT_FALSE(arbol(campos)->headerItem()->icon(0).isNull());
}

}  // namespace
}  // namespace listatest
}  // namespace korva
