#pragma once
// What the tests that walk the main window's backup commands share: the menu commands chosen
// as a user chooses them, and a user at the commands' windows.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "shell/Mdi.h"
#include "vault/F_ELEGIR.h"
#include "vault/F_GUARDAR.h"
#include "vault/F_INFORME_CS.h"

namespace korva::shell_test {

namespace ui = platform::ui;

// A menu of the main window, by name (and index in its array).
inline ui::Menu& menu(Mdi& w, const char* p_strNombre, int32_t p_intIndice = -1) {
    return static_cast<ui::Menu&>(p_intIndice < 0 ? w.control(p_strNombre)
                                                  : w.control(p_strNombre, p_intIndice));
}

// Chooses the menu command as a user does.
inline void elegir(Mdi& w, const char* p_strNombre, int32_t p_intIndice = -1) {
    menu(w, p_strNombre, p_intIndice).action()->trigger();
}

// A user at the backup commands' windows: names the copy in the save dialog, picks it in the
// restore dialog and accepts the content report (its question answered by the script); notes
// the folder each dialog opened in and the declarants the report listed.
class UsuarioCopias {
public:
    UsuarioCopias() {
        ui::Form::modalShown() = [this](ui::Form& f) { responder(f); };
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { mirarInforme(); });
        m_timer.start();
    }
    ~UsuarioCopias() { ui::Form::modalShown() = nullptr; }
    UsuarioCopias(const UsuarioCopias&) = delete;
    UsuarioCopias& operator=(const UsuarioCopias&) = delete;

    // The name given to the save dialog and chosen in the restore dialog; "" cancels.
    std::string strNombre;
    // Whether the report is accepted (else cancelled).
    bool booAceptarInforme = true;
    // "F_GUARDAR|<folder>" and "F_ELEGIR|<folder>" for each dialog shown.
    std::vector<std::string> colDialogos;
    // The first column of each report shown, its rows joined by ";".
    std::vector<std::string> colInformes;
    // The entries of the restore dialog's folder list.
    std::vector<std::string> colCarpetasElegir;

private:
    static ui::CommandButton& boton(ui::Form& f, const char* p_strNombre, int32_t p_intIndice) {
        return static_cast<ui::CommandButton&>(f.control(p_strNombre, p_intIndice));
    }
    void responder(ui::Form& f) {
        if (auto* g = dynamic_cast<F_GUARDAR*>(&f)) {
            colDialogos.push_back("F_GUARDAR|" + g->strCarpetaActual());
            if (strNombre.empty()) return boton(f, "cmd", 1).press();
            static_cast<ui::TextBox&>(f.control("txtArchivo")).setText(strNombre);
            boton(f, "cmd", 0).press();
        } else if (auto* e = dynamic_cast<F_ELEGIR*>(&f)) {
            colDialogos.push_back("F_ELEGIR|" + e->strCarpetaActual());
            auto& carpetas = static_cast<ui::ListBox&>(f.control("Carpeta"));
            for (int32_t i = 0; i < carpetas.ListCount(); ++i)
                colCarpetasElegir.push_back(carpetas.List(i));
            auto& archivos = static_cast<ui::ListBox&>(f.control("Archivo"));
            for (int32_t i = 0; i < archivos.ListCount(); ++i)
                if (!strNombre.empty() && archivos.List(i) == strNombre) {
                    archivos.setListIndex(i);
                    e->Archivo_Click();
                    return boton(f, "cmd", 0).press();
                }
            boton(f, "cmd", 1).press();
        } else {
            f.Unload();
        }
    }
    // The content report is shown modeless while the restore waits for it.
    void mirarInforme() {
        for (QWidget* w : QApplication::allWidgets()) {
            if (!w->isVisible()) continue;
            const std::string titulo = w->windowTitle().toStdString();
            const bool eus = titulo == F_INFORME_CS::strTexto(203);
            if (!eus && titulo != F_INFORME_CS::strTexto(103)) continue;
            std::string filas;
            for (QTreeWidget* t : w->findChildren<QTreeWidget*>())
                for (int32_t i = 0; i < t->topLevelItemCount(); ++i)
                    filas += t->topLevelItem(i)->text(0).toStdString() + ";";
            colInformes.push_back(filas);
            const std::string boton =
                F_INFORME_CS::strTexto((eus ? 200 : 100) + (booAceptarInforme ? 1 : 2));
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->text().toStdString() == boton) {
                    b->click();
                    return;
                }
        }
    }
    QTimer m_timer;
};

}  // namespace korva::shell_test
