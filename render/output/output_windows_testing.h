#pragma once
// What the tests of the engine's windows share: the messages the windows ask for, page
// indexes of n pages and print files of n pages.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/collection.h"
#include "render/B_FUN_IMAGEN.h"
#include "render/output/FakePrintProcessor_testing.h"

namespace korva::output_testing {

inline void addWindowMessages(FakePrintProcessor& pi) {
    const std::pair<const char*, const char*> texts[] = {
        {"POS", "Pos."},
        {"PAG", "Hoja"},
        {"DESCRIPCION", "Descripción"},
        {"TITULO_LISTA_PAGINAS", "Páginas del documento"},
        {"ACEPTAR_BOTON", "&Aceptar"},
        {"CANCELAR_BOTON", "&Cancelar"},
        {"DEBE_SELECCIONAR_PAGINA", "Seleccione una página"},
        {"DEBE_SELECCIONAR_PAGINAS", "Marque las páginas"},
        {"TITULO_OPCIONES_IMPRESION", "Opciones de impresión"},
        {"BORRADOR_PAGINA", "Página actual"},
        {"BORRADOR_TODAS", "Todas las páginas"},
        {"BORRADOR_SELECCION", "Páginas seleccionadas"},
        {"RANGO", "Páginas y rangos"},
        {"SELECCION_LISTA", "Elegir en la lista"},
        {"IMPRESORA", "Impresora"},
        {"NUM_COPIAS", "Copias"},
        {"ERROR_RANGO_IMPRESION", "Rango de páginas incorrecto"},
        {"PREVISUALIZACION", "Vista previa"},
        {"IMPRIMIR", "Imprimir"},
        {"CERRAR", "Cerrar"},
        {"CANCELAR", "Cancelar"},
        {"OBTENER_DECLARACION", "Obtener declaración"},
        {"BORRADOR", "BORRADOR"},
        {"MOVER", "Mover"},
        {"CENTRAR", "Centrar"},
        {"PRIMERA_PAGINA", "Primera"},
        {"PAGINA_ANTERIOR", "Anterior"},
        {"PAGINA_SIGUIENTE", "Siguiente"},
        {"ULTIMA_PAGINA", "Última"},
        {"BUSCAR_PAGINA", "Buscar página"},
        {"IMPRESION_BORRADOR", "Imprimir borrador"},
    };
    for (const auto& [code, text] : texts) pi.addMessage(code, text);
}

// A page index of n pages: sheet "H<n>", description "Hoja número <n>".
inline platform::CollectionPtr pageIndex(int32_t pages) {
    auto index = platform::Collection::make();
    for (int32_t n = 1; n <= pages; ++n) {
        auto entry = B_FUN_IMAGEN::colPropiedadesPAG();
        B_FUN_IMAGEN::strPropiedadObjeto(*entry, "NUM_HOJA", "H" + std::to_string(n));
        B_FUN_IMAGEN::strPropiedadObjeto(*entry, "DESCRIPCION", "Hoja número " + std::to_string(n));
        index->Add(entry);
    }
    return index;
}

inline std::vector<int32_t> numbers(platform::Collection& c) {
    std::vector<int32_t> out;
    for (auto& v : c) out.push_back(v.toLong());
    return out;
}

// Acts on a window that the code under test shows modal: every 50 ms `act` is offered each
// visible top-level window until it answers true (it found its window and acted). After ten
// seconds the modal windows are closed, so that a test fails instead of waiting for ever.
inline void whenShown(std::function<bool(QWidget*)> act) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act, tries] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && act(top)) {
                timer->stop();
                timer->deleteLater();
                return;
            }
        if (++*tries < 200) return;
        timer->stop();
        timer->deleteLater();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowModality() != Qt::NonModal) top->close();
    });
    timer->start(50);
}

}  // namespace korva::output_testing
