#pragma once
// What the list control's tests share: copies of the staged databases with declarants of
// their own, a host form with the declarant list's dependent buttons, and the list control on
// it configured as the declarant list configures it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desk/list/ctrlLista.h"
#include "platform/core/convert.h"
#include "platform/db/recordset.h"
#include "platform/db/transaction.h"
#include "platform/ini/ini.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/listview.h"
#include "testing/support.h"

namespace korva {
inline namespace desk {

// Reaches the control's private routines that the tests check on their own.
class ctrlListaPrueba {
public:
    static std::string intBuscarCadena(std::string texto, std::string valor, int16_t modo) {
        return ctrlLista::intBuscarCadena(texto, valor, modo);
    }
    static void Buscar(ctrlLista& l, const std::string& texto, const std::string& campo,
                       int16_t modo, bool siguiente) {
        std::string t = texto;
        l.Buscar(t, campo, modo, siguiente);
    }
    static void Imprimir(ctrlLista& l) { l.cmdImprimirLista_Click(); }
    static void Ordenar(ctrlLista& l) { l.cmdOrden_Click(); }
    static void Buscar(ctrlLista& l) { l.cmdBuscar_Click(); }
    static void Clic(ctrlLista& l, int32_t fila) {
        l.lsvLista_ItemClick(l.m_ctl.lsvLista->ListItems(fila));
    }
    static platform::ui::ListView& lista(ctrlLista& l) { return *l.m_ctl.lsvLista; }
};

namespace listatest {

namespace fs = std::filesystem;
namespace db = platform::db;
namespace ui = platform::ui;

// The tax id of declarant i: its number in eight digits and "X". Names run the other way
// ("EMPRESA 023" for declarant 1 of 23), so the list's default order by name reverses them.
inline std::string nif(int i) { return platform::zeroPad(i, 8) + "X"; }

class ListaTest : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        sink = &korva::testing::sink();
        for (const char* file : {"QM480R08.MDB", "QM480W08.MDB"})
            fs::copy_file(fs::path(korva::testing::stageDir()) / file, dir.path() / file);
        ref = db::OpenDatabase(dir.str() + "/QM480R08.MDB", false, false);
        work = db::OpenDatabase(dir.str() + "/QM480W08.MDB");
        ini = dir.str() + "/QM480_2008.INI";
        host = std::make_unique<ui::Form>("F_DECLARANTE_LISTA");
        for (int i = 0; i <= 6; ++i) host->add<ui::CommandButton>("Cmd", i);
        lista = &host->add<ctrlLista>("grdDeclarantes");
    }
    void TearDown() override {
        host.reset();
        work.reset();
        ref.reset();
    }

    // Declarants first..last; a name of its own may replace the generated one.
    void declarantes(int n, int first = 1, int total = 0) {
        if (total == 0) total = n;
        db::Transaction transaccion(*work);
        for (int i = first; i < first + n; ++i)
            agregar(nif(i), "EMPRESA " + platform::zeroPad(total + 1 - i, 3));
        transaccion.commit();
    }
    void agregar(const std::string& n, const std::string& nombre,
                 const std::string& municipio = "BILBAO") {
        work->Execute(
            "INSERT INTO PERSONAS (NIF, NOMBRE, MUNICIPIO, PROVINCIA) VALUES (?, ?, ?, 'BIZKAIA')",
            {n, nombre, municipio});
        work->Execute("INSERT INTO DECLARANTES (NIF) VALUES (?)", {n});
    }
    void borrar(const std::string& n) {
        work->Execute("DELETE FROM DECLARANTES WHERE NIF = ?", {n});
        work->Execute("DELETE FROM PERSONAS WHERE NIF = ?", {n});
    }

    // The list set up and loaded as the declarant list window does it.
    void abrir(int filasPagina = 10, const std::string& idioma = "C",
               const std::string& lista_ = "LST01_ITEM") {
        lista->BDRead(ref);
        lista->BDWrite(work);
        lista->objFormulario(host.get());
        lista->Idioma(idioma);
        lista->ConfigurarLista(lista_);
        for (int i : {1, 2, 5, 3, 6}) lista->AddControlDependiente("CMD", static_cast<int16_t>(i));
        lista->FicheroINI(ini);
        lista->FilasPagina(filasPagina);
        lista->booEstablecerOrden("C020_NOMBRE", nullptr, "ASC");
        lista->CargarDatos(true, true);
    }

    ui::Form& interior() { return lista->formulario(); }
    std::string pagina() { return interior().control("txtPag").Text(); }
    void pulsar(const std::string& boton) {
        static_cast<ui::CommandButton&>(interior().control(boton)).press();
    }
    // The tax ids of the rows of the page shown.
    std::vector<std::string> nifs() {
        std::vector<std::string> r;
        for (auto& v : *lista->colFilasPagina())
            r.push_back(v.toCollection()->Item("C010_NIF").toString());
        return r;
    }
    // The text of the selected row's first cell ("" when none is selected).
    std::string filaSeleccionada() {
        auto* item = ctrlListaPrueba::lista(*lista).SelectedItem();
        return item ? item->Text() : std::string();
    }
    int32_t indiceSeleccionado() {
        auto* item = ctrlListaPrueba::lista(*lista).SelectedItem();
        return item ? item->Index() : 0;
    }
    std::string seleccionado(const char* campo = "C010_NIF") {
        auto c = lista->colElementoSeleccionado();
        return c ? c->Item(campo).toString() : std::string("(ninguno)");
    }
    std::string leerIni(const std::string& seccion, const std::string& clave) {
        return platform::ini::readString(ini, seccion, clave, "(falta)");
    }

    korva::testing::TempDir dir;
    platform::ui::ScriptedSink* sink = nullptr;
    db::DatabasePtr ref, work;
    std::string ini;
    std::unique_ptr<ui::Form> host;
    ctrlLista* lista = nullptr;
};

// Runs the steps one after the other from the event loop, each `ms` after the last, while a
// dialog waits; a step that answers false is tried again at the next tick.
// A script that has not gone on for 300 ticks is dropped, so that it never outlives its test.
inline void guion(std::vector<std::function<bool()>> pasos, int ms = 30) {
    struct Estado {
        std::vector<std::function<bool()>> pasos;
        int ticks = 0;
    };
    auto estado = std::make_shared<Estado>();
    estado->pasos = std::move(pasos);
    auto tick = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> propio = tick;
    *tick = [estado, propio, ms] {
        auto yo = propio.lock();
        if (!yo || estado->pasos.empty()) return;
        if (estado->pasos[0]()) {
            estado->pasos.erase(estado->pasos.begin());
            estado->ticks = 0;
        } else if (++estado->ticks > 300) {
            ADD_FAILURE() << "a scripted step never came true";
            estado->pasos.clear();
        }
        if (!estado->pasos.empty()) QTimer::singleShot(ms, [yo] { (*yo)(); });
    };
    QTimer::singleShot(ms, [tick] { (*tick)(); });
}

// A step that comes true once `ms` milliseconds have passed since it was first tried: time
// for a dialog's waiting owner to see what was pressed.
inline std::function<bool()> pausa(int ms = 250) {
    auto inicio = std::make_shared<qint64>(-1);
    return [inicio, ms] {
        const qint64 ahora = QDateTime::currentMSecsSinceEpoch();
        if (*inicio < 0) *inicio = ahora;
        return ahora - *inicio >= ms;
    };
}

}  // namespace listatest
}  // namespace desk
}  // namespace korva
