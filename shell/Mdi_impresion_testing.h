#pragma once
// The print and internet menu as a user drives it, for the tests that run it with the real
// print program: a bound on the test's time, a user at the selection window, and a main program's
// data folder with one declarant and one return beside the staged print program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "catalog/clsgestorObjetos.h"
#include "desk/clsGestorRed.h"
#include "desk/declarants/F_DECLARACION_LISTA.h"
#include "desk/declarants/clsDeclarante.h"
#include "desk/declarants/declarants_testing.h"
#include "dispatch/F_IMPRESORA.h"
#include "ledger/clsProcesadorFicheros.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/ui/controls.h"
#include "shell/Mdi.h"
#include "shell/Mdi_testing.h"
#include "testing/real_print_run.h"
#include "testing/support.h"

namespace korva::mdi_impresion_test {

namespace ui = platform::ui;
namespace fs = std::filesystem;

// Ends the test program when a test has not ended within its bound: a window that waits for a
// user who never comes fails the run instead of hanging it.
class Vigilante {
public:
    explicit Vigilante(std::chrono::seconds p_limite)
        : m_hilo([this, p_limite] {
              std::unique_lock<std::mutex> l(m_mutex);
              if (!m_cv.wait_for(l, p_limite, [this] { return m_fin; })) {
                  std::fputs("The print and internet command did not end in time\n", stderr);
                  std::abort();
              }
          }) {}
    ~Vigilante() {
        {
            std::lock_guard<std::mutex> l(m_mutex);
            m_fin = true;
        }
        m_cv.notify_all();
        m_hilo.join();
    }
    Vigilante(const Vigilante&) = delete;
    Vigilante& operator=(const Vigilante&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_fin = false;
    std::thread m_hilo;
};

// The messages of the filing manager's windows, in one language.
inline std::string textoGestor(const char* p_strCodigo, const std::string& p_strIdioma) {
    auto bd = platform::db::OpenDatabase(korva::testing::stageDir() + "/QM480R08.MDB", false, true);
    auto rs =
        bd->OpenRecordset(std::string("SELECT ") + (p_strIdioma == "E" ? "DES_EUS" : "DES_CAS") +
                              " FROM PRESENTACION_MENSAJES WHERE CODIGO = ?",
                          platform::db::dbOpenSnapshot, 0, {std::string(p_strCodigo)});
    return rs->IsEOF() ? std::string() : rs->Text(0);
}

// The answer to the modal windows of a print run: the print options ("Opciones de Impresión")
// accepted as they stand and counted in `p_intOpciones`; every other window closed, its name
// noted in `p_colOtras`.
inline std::function<void(ui::Form&)> aceptarOpciones(int32_t& p_intOpciones,
                                                      std::vector<std::string>& p_colOtras) {
    return [&p_intOpciones, &p_colOtras](ui::Form& f) {
        if (auto* opciones = dynamic_cast<F_IMPRESORA*>(&f)) {
            ++p_intOpciones;
            opciones->Aceptar_Click();
        } else {
            p_colOtras.push_back(f.Name());
            f.Unload();
        }
    };
}

// A user at the selection window, which the command shows modeless and waits for: once it is
// up, ticks its first return and presses print ("P"), filing ("I") or leave (""); answers the
// print options, declines the online service, and leaves the window after the run. Notes the
// window's caption and whether the main window took commands meanwhile. Gives up, failing the
// test, after a bound.
class UsuarioSeleccion {
public:
    UsuarioSeleccion(Mdi& p_w, std::string p_strIdioma, std::string p_strAccion)
        : m_w(p_w), m_strIdioma(std::move(p_strIdioma)), m_strAccion(std::move(p_strAccion)) {
        ui::Form::modalShown() = aceptarOpciones(intOpciones, colOtras);
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { mirar(); });
        m_timer.start();
        // Generous: a real print run on a busy machine takes its time.
        QTimer::singleShot(600000, &m_timer, [this] {
            ADD_FAILURE() << "the selection window was not left";
            m_booRendido = true;
            for (QWidget* v : QApplication::topLevelWidgets())
                if (v->isVisible() && v != m_w.window()) v->close();
        });
    }
    ~UsuarioSeleccion() { ui::Form::modalShown() = nullptr; }
    UsuarioSeleccion(const UsuarioSeleccion&) = delete;
    UsuarioSeleccion& operator=(const UsuarioSeleccion&) = delete;

    // The selection window's button beside the label of that message, while the window is
    // shown (nullptr otherwise).
    static QPushButton* botonSeleccion(const std::string& p_strIdioma, const char* p_strEtiqueta) {
        const std::string titulo = QM480_MAIN::ObtenerMensaje("PAN", 20, p_strIdioma).toString();
        for (QWidget* v : QApplication::topLevelWidgets())
            if (v->isVisible() && v->windowTitle().toStdString() == titulo)
                return botonJunto(v, textoGestor(p_strEtiqueta, p_strIdioma));
        return nullptr;
    }

    std::string strTituloVisto;
    bool booPrincipalHabilitada = true;
    bool booFormaPagoVisible = false;
    int32_t intFilas = -1;
    int32_t intOpciones = 0;
    int32_t intServicio = 0;
    std::vector<std::string> colOtras;

private:
    QWidget* ventana(const std::string& p_strTitulo) const {
        for (QWidget* v : QApplication::topLevelWidgets())
            if (v->isVisible() && v->windowTitle().toStdString() == p_strTitulo) return v;
        return nullptr;
    }
    static QRect enVentana(QWidget* p_ventana, QWidget* p_hijo) {
        return QRect(p_hijo->mapTo(p_ventana, QPoint(0, 0)), p_hijo->size());
    }
    // The button beside the label of that text: the nearest one to its left, on its row.
    static QPushButton* botonJunto(QWidget* p_ventana, const std::string& p_strEtiqueta) {
        for (QLabel* l : p_ventana->findChildren<QLabel*>()) {
            if (!l->isVisible() || l->text().toStdString() != p_strEtiqueta) continue;
            const QRect r = enVentana(p_ventana, l);
            QPushButton* mejor = nullptr;
            int32_t distancia = 1 << 30;
            for (QPushButton* b : p_ventana->findChildren<QPushButton*>()) {
                if (!b->isVisible()) continue;
                const QRect rb = enVentana(p_ventana, b);
                if (rb.right() > r.left() || rb.bottom() < r.top() || rb.top() > r.bottom())
                    continue;
                if (r.left() - rb.right() < distancia) {
                    distancia = r.left() - rb.right();
                    mejor = b;
                }
            }
            return mejor;
        }
        return nullptr;
    }
    static QPushButton* botonDeTexto(QWidget* p_ventana, const std::string& p_strTexto) {
        for (QPushButton* b : p_ventana->findChildren<QPushButton*>())
            if (b->isVisible() && b->text().toStdString() == p_strTexto) return b;
        return nullptr;
    }
    void mirar() {
        if (m_booRendido) return;
        // The online-service prompt after a filing run, shown modeless: declined.
        if (QWidget* servicio = ventana("Tramanet")) {
            if (QPushButton* no = botonDeTexto(servicio, m_strIdioma == "E" ? "&Ez" : "&No")) {
                ++intServicio;
                no->click();
            }
            return;
        }
        if (m_booOcupado) return;
        QWidget* seleccion = ventana(QM480_MAIN::ObtenerMensaje("PAN", 20, m_strIdioma).toString());
        if (!seleccion) return;
        if (m_booHecho || m_strAccion.empty()) {
            m_booHecho = true;
            if (QPushButton* salir = botonDeTexto(seleccion, textoGestor("M_SALIR", m_strIdioma)))
                salir->click();
            return;
        }
        strTituloVisto = seleccion->windowTitle().toStdString();
        booPrincipalHabilitada = m_w.Enabled();
        for (QLabel* l : seleccion->findChildren<QLabel*>())
            if (l->text().toStdString() == textoGestor("M_FORMA_PAGO", m_strIdioma))
                booFormaPagoVisible = l->isVisible();
        auto listas = seleccion->findChildren<QTreeWidget*>();
        if (listas.empty()) return;
        intFilas = listas[0]->topLevelItemCount();
        if (intFilas < 1) {
            m_booHecho = true;
            return;
        }
        listas[0]->clearSelection();
        listas[0]->topLevelItem(0)->setSelected(true);
        QPushButton* boton = botonJunto(
            seleccion, textoGestor(m_strAccion == "P" ? "M_IMPRIMIR" : "M_INTERNET", m_strIdioma));
        if (!boton) {
            ADD_FAILURE() << "no button beside the label of " << m_strAccion;
            m_booHecho = true;
            return;
        }
        // The run waits in window messages itself: it is started outside this look, which
        // goes on answering the windows that the run shows.
        m_booOcupado = true;
        QTimer::singleShot(0, boton, [this, boton] {
            boton->click();
            m_booOcupado = false;
            m_booHecho = true;
        });
    }

    Mdi& m_w;
    std::string m_strIdioma, m_strAccion;
    bool m_booOcupado = false;
    bool m_booHecho = false;
    bool m_booRendido = false;
    QTimer m_timer;
};

class MdiImpresionTest : public shell_test::PantallasTest {
protected:
    void SetUp() override {
        PantallasTest::SetUp();
        QApplication::setQuitOnLastWindowClosed(false);
        ASSERT_NO_FATAL_FAILURE(declarants_test::CargarGlobales(dir.str()));
        globals().strFicheroINI = dir.str() + "/QM480_2008.INI";
        m_windir.emplace("KORVA_WINDIR", dir.str());
        globals().objProcesadorFicheros = std::make_shared<clsProcesadorFicheros>();
        ASSERT_TRUE(globals().objProcesadorFicheros->booFormatos_Cargar(
            *globals().objBDLectura->Dtb, "MI_FORMATO_ENTRADA"));
        // The user manager of a running copy, over the data folder's network database.
        red = dir.str() + "/QM480N08.MDB";
        fs::copy_file(korva::testing::stageDir() + "/QM480N08.MDB", red);
        auto gestor = std::make_shared<clsGestorRed>();
        std::string usuarios = dir.str() + "/_Usuarios";
        ASSERT_TRUE(gestor->booInicializar(usuarios));
        gestor->strBD_RED = red;
        ASSERT_TRUE(gestor->booConectarAccesoCompartido());
        globals().objGestorRed = gestor;
        // The print program beside the databases, printing into a PDF file.
        m_impresion.emplace(dir.path());
        // A declarant with a return that has nothing to pay.
        auto d = platform::Collection::make();
        auto& go = *globals().objGestorObjetos;
        ASSERT_TRUE(go.booCrearObjeto("DECLARANTE", *d));
        for (const auto& [propiedad, valor] : declarants_test::kDeclaranteValido)
            ASSERT_TRUE(go.AsignarValor("DECLARANTE", propiedad, valor, *d)) << propiedad;
        auto conjunto = platform::Collection::make();
        conjunto->Add(platform::Variant(d), "DECLARANTE");
        ASSERT_TRUE(clsDeclarante().booMEM_BAS(*conjunto, true, "C"));
        globals().objBDEscritura->Dtb->Execute(
            "INSERT INTO DECLARACION110 (NIF, EJERCICIO, PERIODO, CONTADOR, MODELO, RECARGO, "
            "DEUDA_TRIB, RENDIM_PROC_NUM, RENDIM_PROC_CANT, RENDIM_PROC_RET, TOTAL_NUM, "
            "TOTAL_CANT, TOTAL_RET, RETENCIONES) VALUES ('12345678Z', 2009, '1T', 1, '110', 0, "
            "0, 2, 12000, 1800, 2, 12000, 1800, -1800)");
        box->clear();
    }
    void TearDown() override {
        m_impresion.reset();
        m_windir.reset();
        PantallasTest::TearDown();
    }
    std::string destino() const {
        auto rs = globals().objBDEscritura->Dtb->OpenRecordset(
            "SELECT DESTINO, FECHA, HORA FROM DECLARACION110 WHERE CONTADOR = 1",
            platform::db::dbOpenSnapshot);
        return rs->IsEOF() ? "" : rs->Text(0) + " " + rs->Text(1) + " " + rs->Text(2);
    }
    // The declarant's list of returns opened in the main window, with the declarant as the
    // data database holds it; nullptr when no list opened.
    static F_DECLARACION_LISTA* abrirListaDeclaraciones(Mdi& p_w) {
        auto declarante = platform::Collection::make();
        EXPECT_TRUE(clsDeclarante().booBAS_MEM(*declarante, "12345678Z"));
        auto declaracion = platform::Collection::make();
        EXPECT_TRUE(globals().objGestorObjetos->booCrearObjeto("DEC110", *declaracion));
        p_w.ListaDeclaraciones(declarante, declaracion);
        F_DECLARACION_LISTA* lista = nullptr;
        for (ui::Form* f : p_w.children())
            if (auto* l = dynamic_cast<F_DECLARACION_LISTA*>(f)) lista = l;
        return lista;
    }
    bool booOtraCopiaEntra() const {
        return korva::testing::failureOf([&] { platform::db::OpenDatabase(red, false, false); }) ==
               0;
    }
    std::string red;

private:
    std::optional<korva::testing::ScopedEnv> m_windir;
    std::optional<korva::testing::RealPrintRun> m_impresion;
};

}  // namespace korva::mdi_impresion_test
