#include <QWidget>
#include <string>

#include "desk/list/ctrlLista_testing.h"
#include "platform/trace/trace.h"

namespace korva {
namespace listatest {
namespace {

// The log's lines that the list's load wrote.
std::string lineasDeCarga() {
    const std::string log = korva::testing::readFile(platform::trace::logFile());
    std::string lineas;
    for (size_t inicio = 0, fin; inicio < log.size(); inicio = fin + 1) {
        fin = log.find('\n', inicio);
        if (fin == std::string::npos) fin = log.size();
        const std::string linea = log.substr(inicio, fin - inicio);
        if (linea.find("ctrlLista_carga.cpp") != std::string::npos) lineas += linea + "\n";
    }
    return lineas;
}

// A list loaded while its window is not shown yet, as the window's load does it, and one left
// without rows cannot take the focus: that is routine and leaves no failure in the log. Once
// the window is shown, a load gives the list the focus.
TEST_F(ListaTest, LoadingBeforeTheWindowShowsOrWithoutRowsLogsNoFailure) {
    std::filesystem::remove(platform::trace::logFile());
    declarantes(3);
    abrir();
    EXPECT_EQ(lineasDeCarga(), "");

    host->Show(ui::vbModeless);
    lista->CargarDatos(true, true);
    EXPECT_EQ(lineasDeCarga(), "");
    EXPECT_EQ(host->widget()->window()->focusWidget(), ctrlListaPrueba::lista(*lista).widget());

    for (int i = 1; i <= 3; ++i) borrar(nif(i));
    lista->CargarDatos(true, true);
    EXPECT_EQ(lineasDeCarga(), "");
    host->Hide();
}

}  // namespace
}  // namespace listatest
}  // namespace korva
