#pragma once
// What the start-up's checks share: a program folder laid out as a copy of the staged one,
// and the first-run windows answered from a script.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/maindesk/clsManejadorControles.h"
#include "platform/db/database.h"
#include "platform/fs/folders.h"
#include "shell/ClsConfInstalacion.h"
#include "testing/support.h"

namespace korva::shell_test {

// A copy of the staged program folder (databases, settings template, backup helper; not the
// programs' own binaries unless asked), made the program folder while it lives, with an
// empty data folder of its own ($XDG_DATA_HOME/korva) for a local installation and a user
// of its own ($XDG_CONFIG_HOME), who has no settings yet.
class CarpetaPrograma {
public:
    explicit CarpetaPrograma(bool p_booConPrograma = false) {
        namespace fs = std::filesystem;
        m_previa = platform::fs::programFolder();
        if (const char* xdg = std::getenv("XDG_DATA_HOME")) m_xdgPrevio = xdg;
        setenv("XDG_DATA_HOME", (m_dir.str() + "/datos").c_str(), 1);
        m_usuario.emplace("XDG_CONFIG_HOME", m_dir.str() + "/usuario");
        datos = m_dir.str() + "/datos/korva";
        carpeta = m_dir.str() + "/Korva";
        fs::create_directories(carpeta);
        for (const auto& e : fs::directory_iterator(korva::testing::stageDir())) {
            const std::string nombre = e.path().filename().string();
            if (!e.is_regular_file() || nombre.ends_with(".ldb") || nombre.ends_with(".VUV"))
                continue;
            if (nombre == "Korvadesk" && !p_booConPrograma) continue;
            fs::copy_file(e.path(), fs::path(carpeta) / nombre);
        }
        platform::fs::setProgramFolder(carpeta);
    }
    ~CarpetaPrograma() {
        platform::fs::setProgramFolder(m_previa);
        if (m_xdgPrevio)
            setenv("XDG_DATA_HOME", m_xdgPrevio->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    CarpetaPrograma(const CarpetaPrograma&) = delete;
    CarpetaPrograma& operator=(const CarpetaPrograma&) = delete;

    std::string ruta(const std::string& p_strNombre) const { return carpeta + "/" + p_strNombre; }
    // The user's settings file (made from the program folder's template when missing).
    std::string ini() const { return maindesk::strFicheroINIPrograma(); }
    // The program folder's settings file, the template of every user's own.
    std::string plantilla() const { return ruta("QM480_2008.INI"); }
    // A file of the local data folder.
    std::string dato(const std::string& p_strNombre) const { return datos + "/" + p_strNombre; }
    // The local data folder as a first start leaves it: the program folder's data and
    // network databases copied into it.
    void instalarDatos() const {
        namespace fs = std::filesystem;
        fs::create_directories(datos);
        for (const char* f : {"QM480W08.MDB", "QM480N08.MDB"})
            if (!fs::exists(dato(f))) fs::copy_file(ruta(f), dato(f));
    }
    // Runs statements on one of the folder's databases.
    void ejecutar(const std::string& p_strBD, const std::string& p_strSQL) const {
        auto bd = platform::db::OpenDatabase(ruta(p_strBD), false, false);
        bd->Execute(p_strSQL);
        bd->Close();
    }

    std::string carpeta;
    std::string datos;

private:
    korva::testing::TempDir m_dir;
    std::string m_previa;
    std::optional<std::string> m_xdgPrevio;
    std::optional<korva::testing::ScopedEnv> m_usuario;
};

// The first-run windows answered in turn: the installation type (false, a local
// installation, once the script is used up) and the network folder (nullopt: cancelled).
class DialogosGuion : public ClsConfInstalacion::Dialogos {
public:
    std::deque<bool> red;
    std::deque<std::optional<std::string>> carpetas;
    int vecesRed = 0;
    int vecesCarpeta = 0;

    bool booInstalacionRed() override {
        ++vecesRed;
        if (red.empty()) return false;
        bool r = red.front();
        red.pop_front();
        return r;
    }
    bool booCarpetaRed(std::string& p_strRuta) override {
        ++vecesCarpeta;
        if (carpetas.empty()) return false;
        auto c = carpetas.front();
        carpetas.pop_front();
        if (!c) return false;
        p_strRuta = *c;
        return true;
    }
};

// Once the event loop runs (a modal window waits), works on the first visible window for
// which `p_fnVentana` finds what it looks for, then goes on looking while it finds none.
inline void CuandoSeMuestre(std::function<bool(QWidget&)> p_fnVentana, int p_intIntentos = 3000) {
    QTimer::singleShot(10, [p_fnVentana, p_intIntentos] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && p_fnVentana(*w)) return;
        if (p_intIntentos > 0) CuandoSeMuestre(p_fnVentana, p_intIntentos - 1);
    });
}

// Clicks the button of that caption on the visible window that has one.
inline std::function<bool(QWidget&)> Pulsar(const QString& p_strBoton) {
    return [p_strBoton](QWidget& w) {
        for (auto* b : w.findChildren<QPushButton*>())
            if (b->isVisible() && b->text() == p_strBoton) {
                b->click();
                return true;
            }
        return false;
    };
}

}  // namespace korva::shell_test
