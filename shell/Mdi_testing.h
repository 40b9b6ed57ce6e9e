#pragma once
// What the tests of the main window and its small windows share: the screen manager and the
// message server loaded from the staged reference database into the global slots, a
// private program folder and user settings folder, and a closer of the modal windows that they
// show.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desk/QM480_MAIN.h"
#include "desk/VarGlobal.h"
#include "notices/clsGestorMensajes.h"
#include "platform/fs/folders.h"
#include "platform/ui/messagebox.h"
#include "screens/clsGestorPantallas.h"
#include "store/clsInterfazAlmacDAO36.h"
#include "testing/support.h"

namespace korva::shell_test {

// Closes each modal window as soon as it shows, after noting the texts of its labels.
class CierraModales {
public:
    CierraModales() {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible()) return;
            std::vector<std::string> textos;
            for (QLabel* l : w->findChildren<QLabel*>())
                if (!l->text().isEmpty()) textos.push_back(l->text().toStdString());
            vistas.push_back(textos);
            w->close();
        });
        m_timer.start();
    }
    // The labels' texts of every window closed, in order.
    std::vector<std::vector<std::string>> vistas;

private:
    QTimer m_timer;
};

inline bool contiene(const std::vector<std::string>& p_textos, const std::string& p_strTexto) {
    for (const auto& t : p_textos)
        if (t == p_strTexto) return true;
    return false;
}

class PantallasTest : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        box = &korva::testing::sink();
        m_strProgramaAnterior = platform::fs::programFolder();
        platform::fs::setProgramFolder(dir.str());
        m_usuario.emplace("XDG_CONFIG_HOME", dir.str() + "/usuario");
        const std::string strReferencia = korva::testing::stageDir() + "/QM480R08.MDB";
        ASSERT_TRUE(std::filesystem::exists(strReferencia)) << strReferencia;
        ASSERT_TRUE(almacen.booConectar(strReferencia, false, true));
        globals().objGestorPantallas = std::make_shared<clsGestorPantallas>();
        ASSERT_TRUE(globals().objGestorPantallas->booCargarGestorPantallas(almacen));
        globals().objGestorMensajes = std::make_shared<clsGestorMensajes>();
        ASSERT_TRUE(globals().objGestorMensajes->booInicializar(strReferencia, "GENERAL", "PAN"));
        box->clear();
    }
    void TearDown() override {
        QM480_MAIN::LiberarObjetosGlobales();
        globals().objGestorRed.reset();
        platform::fs::setProgramFolder(m_strProgramaAnterior);
        m_usuario.reset();
    }
    // The boxes shown so far as "title|text", and then forgotten.
    std::vector<std::string> boxes() {
        std::vector<std::string> out;
        for (const auto& b : box->shown()) out.push_back(b.title + "|" + b.text);
        box->clear();
        return out;
    }
    static std::string mensaje(const char* p_strObjeto, int32_t p_lngCodigo,
                               const char* p_strIdioma) {
        return QM480_MAIN::ObtenerMensaje(p_strObjeto, p_lngCodigo, p_strIdioma).toString();
    }

    korva::testing::TempDir dir;
    platform::ui::ScriptedSink* box = nullptr;
    clsInterfazAlmacDAO36 almacen;

private:
    std::string m_strProgramaAnterior;
    std::optional<korva::testing::ScopedEnv> m_usuario;
};

}  // namespace korva::shell_test
