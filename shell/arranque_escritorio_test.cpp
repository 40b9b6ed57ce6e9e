// A second start of the main program on data that another copy holds, on a desktop with a
// window manager where the user has just clicked in that copy's window, under its progress
// window that stays above the others: the boxes of the start that cannot go on open above
// both, active, with the program's icon. Skipped, with the reason, where no X server with
// openbox starts.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <memory>
#include <string>

#include "common/presentacion/F_AVANCE.h"
#include "platform/db/database.h"
#include "platform/ini/ini.h"
#include "shell/escritorio_testing.h"
#include "shell/shell_testing.h"
#include "testing/desktop.h"

namespace korva {
namespace {

using escritorio_test::Principal;
using korva::testing::Desktop;

class ArranqueEnEscritorio : public ::testing::Test {
protected:
    void SetUp() override { NEED_DESKTOP(); }
};

// The window of that title of a process, once the window manager manages it (0: none).
uint32_t ventanaDe(const QProcess& p_proceso, const std::string& p_strTitulo) {
    return Desktop::windowOfProcess(p_proceso.processId(), p_strTitulo);
}

TEST_F(ArranqueEnEscritorio, TheBoxesOfAStartThatCannotGoOnComeAboveTheRunningCopyActive) {
    shell_test::CarpetaPrograma p(true);
    platform::ini::writeString(p.ini(), "Instalacion", "PrimeraVez", "N");
    p.instalarDatos();
    // The running copy: its window, in which the user has just clicked, holds the data, and
    // its progress window, which stays above the other windows, shows a run.
    Principal enMarcha;
    ASSERT_TRUE(enMarcha.mostrar());
    ASSERT_TRUE(enMarcha.clicEnMenu());
    presentacion::F_AVANCE avance;
    avance.Show();
    ASSERT_TRUE(Desktop::waitFor([&] { return Desktop::framed(*avance.window()); }));
    auto retenida = platform::db::OpenDatabase(p.dato("QM480N08.MDB"), true, false);
    // The user has just clicked in the running copy when the second one starts, and does
    // nothing more: a click in another window after a box has opened keeps the focus there
    // (the window manager keeps a window from taking the focus from the one the user chose
    // last), so clicks that go on while the second copy starts would race with its boxes.
    ASSERT_TRUE(enMarcha.clicEnMenu());
    QProcess segunda;
    segunda.start(QString::fromStdString(p.ruta("Korvadesk")), {});
    ASSERT_TRUE(segunda.waitForStarted());
    Desktop::waitFor(
        [&] {
            return ventanaDe(segunda, "Oskariko Valdo Konseria") != 0 ||
                   segunda.state() == QProcess::NotRunning;
        },
        30000);
    // The lock box, then the failure box, each closed with Enter once it is in front.
    for (const char* caja : {"lock", "failure"}) {
        SCOPED_TRACE(caja);
        uint32_t ventana = 0;
        const bool delante = Desktop::waitFor(
            [&] {
                ventana = ventanaDe(segunda, "Oskariko Valdo Konseria");
                return ventana != 0 && Desktop::activeWindow() == ventana &&
                       Desktop::above(ventana, Desktop::windowOf(*enMarcha.window())) &&
                       Desktop::above(ventana, Desktop::windowOf(*avance.window()));
            },
            30000);
        if (!delante) segunda.kill();
        ASSERT_TRUE(delante) << "box " << ventana << " under the running copy or not active ("
                             << Desktop::activeWindow() << ")";
        EXPECT_TRUE(Desktop::hasIcon(ventana, p.ruta("images/escudo.svg"))) << "no icon";
        Desktop::capture(std::string("second-start-") + caja);
        ASSERT_TRUE(Desktop::key("Return"));
        Desktop::waitFor([&] { return ventanaDe(segunda, "Oskariko Valdo Konseria") != ventana; },
                         5000);
    }
    const bool terminada =
        Desktop::waitFor([&] { return segunda.state() == QProcess::NotRunning; }, 30000);
    if (!terminada) segunda.kill();
    EXPECT_TRUE(terminada);
    EXPECT_EQ(segunda.exitCode(), 1);
    retenida->Close();
    avance.Descargar(false);
}

}  // namespace
}  // namespace korva
