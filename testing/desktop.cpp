#include "testing/desktop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>

#include "testing/support.h"

extern char** environ;

namespace korva::testing {

namespace {

// A program found on PATH, as a shell would find it ("" when there is none).
std::string programOnPath(const std::string& p_strNombre) {
    const char* path = std::getenv("PATH");
    const std::string resto = path ? path : "/usr/bin:/bin";
    size_t inicio = 0;
    while (inicio <= resto.size()) {
        const size_t fin = std::min(resto.find(':', inicio), resto.size());
        const std::filesystem::path p =
            std::filesystem::path(resto.substr(inicio, fin - inicio)) / p_strNombre;
        if (fin > inicio && ::access(p.c_str(), X_OK) == 0) return p.string();
        inicio = fin + 1;
    }
    return {};
}

// Starts a program with these arguments; with `p_grupo`, in a process group of its own, which
// it leads, so that the programs it starts in turn end with it; `p_extra` adds variables to its
// environment.
pid_t spawn(const std::string& p_strPrograma, const std::vector<std::string>& p_args,
            bool p_grupo = false, const std::vector<std::string>& p_extra = {}) {
    std::vector<char*> argv{const_cast<char*>(p_strPrograma.c_str())};
    for (const auto& a : p_args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    for (const auto& e : p_extra) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    // Their messages are not the test's.
    posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t atributos;
    posix_spawnattr_init(&atributos);
    if (p_grupo) {
        posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&atributos, 0);
    }
    pid_t pid = -1;
    const int rc =
        posix_spawn(&pid, p_strPrograma.c_str(), &acciones, &atributos, argv.data(), envp.data());
    posix_spawnattr_destroy(&atributos);
    posix_spawn_file_actions_destroy(&acciones);
    return rc == 0 ? pid : -1;
}

// Asks a program to end, and ends it when it has not within two seconds (fluxbox may not); with
// `p_grupo`, every program of the process group it leads (a session bus that a window manager
// was started with, and what that bus started).
void stop(int& p_pid, bool p_grupo = false) {
    if (p_pid <= 0) return;
    const pid_t destino = p_grupo ? -p_pid : p_pid;
    ::kill(destino, SIGTERM);
    int status = 0;
    for (int vez = 0; vez < 200 && ::waitpid(p_pid, &status, WNOHANG) == 0; ++vez) ::usleep(10000);
    if (::waitpid(p_pid, &status, WNOHANG) == 0) {
        ::kill(destino, SIGKILL);
        ::waitpid(p_pid, &status, 0);
    } else if (p_grupo) {
        ::kill(destino, SIGKILL);
    }
    p_pid = -1;
}

// The command that starts a window manager that the tests know by its name, with what it needs
// around it: xfwm4 keeps its settings through a session bus (xfconfd) and does not start
// without one, so it gets a bus of its own (dbus-run-session), with its compositor left off and
// no accessibility bus, which the desktop does not need. Any other name is taken as the command
// itself, its program and its arguments apart by blanks.
struct Gestor {
    std::string programa;              // the window manager's own program
    std::vector<std::string> orden;    // the command that starts it
    std::vector<std::string> entorno;  // variables added to its environment
};
Gestor gestorDeNombre(const std::string& p_strNombre) {
    if (p_strNombre == "openbox") return {"openbox", {"openbox", "--sm-disable"}, {}};
    if (p_strNombre == "xfwm4")
        return {"xfwm4", {"dbus-run-session", "xfwm4", "--compositor=off"}, {"NO_AT_BRIDGE=1"}};
    Gestor g;
    std::istringstream palabras(p_strNombre);
    for (std::string palabra; palabras >> palabra;) g.orden.push_back(palabra);
    if (!g.orden.empty()) g.programa = g.orden.front();
    return g;
}

xcb_atom_t atom(xcb_connection_t* c, const char* p_strNombre) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(p_strNombre)), p_strNombre),
        nullptr);
    const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// The 32-bit values of a window's property.
std::vector<uint32_t> property(xcb_connection_t* c, xcb_window_t w, const char* p_strNombre) {
    std::vector<uint32_t> valores;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, atom(c, p_strNombre), XCB_ATOM_ANY, 0, 4096), nullptr);
    if (r && r->format == 32) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
        valores.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    return valores;
}

xcb_connection_t* qtConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootOf(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// Whether the window manager manages the windows mapped from now on. Naming its check window on
// the root window is not enough: openbox names it before it handles the first requests, and a
// window mapped in between is left unmapped for good. So a small window of our own is mapped,
// again while the manager leaves it unmapped, until the manager gives it WM_STATE; about ten
// seconds at most.
bool managesNewWindows(xcb_connection_t* c) {
    const xcb_window_t root = rootOf(c);
    for (int vez = 0; vez < 200 && property(c, root, "_NET_SUPPORTING_WM_CHECK").empty(); ++vez)
        ::usleep(25000);
    const xcb_window_t sonda = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, sonda, root, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    bool gestionada = false;
    for (int vez = 0; vez < 50 && !gestionada && !xcb_connection_has_error(c); ++vez) {
        xcb_map_window(c, sonda);
        xcb_flush(c);
        for (int mira = 0; mira < 8 && !gestionada; ++mira) {
            ::usleep(25000);
            gestionada = !property(c, sonda, "WM_STATE").empty();
        }
    }
    xcb_destroy_window(c, sonda);
    xcb_flush(c);
    return gestionada;
}

// The events that the harness's waits take: the user's input too, unless it is kept.
QEventLoop::ProcessEventsFlags eventsToTake() {
    return Desktop::KeepInput::depth() > 0 ? QEventLoop::ExcludeUserInputEvents
                                           : QEventLoop::AllEvents;
}

}  // namespace

Desktop::~Desktop() {
    stop(m_gestor, true);
    stop(m_servidor);
}

bool Desktop::arrancar(std::string& p_strPorQue) {
    const char* otro = std::getenv("KORVA_GESTOR_VENTANAS");
    const std::string nombre = otro && *otro ? otro : "openbox";
    Gestor g = gestorDeNombre(nombre);
    if (g.orden.empty()) {
        p_strPorQue = "no window manager's command in KORVA_GESTOR_VENTANAS";
        return false;
    }
    for (const std::string& programa : {std::string("Xvfb"), g.orden.front(), g.programa})
        if (programOnPath(programa).empty()) {
            p_strPorQue = "no X server with the window manager " + nombre + ": " + programa +
                          " is not installed";
            return false;
        }
    const std::string xvfb = programOnPath("Xvfb"), gestor = programOnPath(g.orden.front());
    g.orden.erase(g.orden.begin());
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0) {
        p_strPorQue = "no pipe for the X server's display number";
        return false;
    }
    ::fcntl(tubo[1], F_SETFD, 0);
    // The server writes the number of the display it took once it accepts connections.
    m_servidor = spawn(xvfb, {"-displayfd", std::to_string(tubo[1]), "-nolisten", "tcp", "-screen",
                              "0", "1024x768x24"});
    ::close(tubo[1]);
    std::string numero;
    char ch = 0;
    pollfd espera{tubo[0], POLLIN, 0};
    while (m_servidor > 0 && ::poll(&espera, 1, 10000) > 0 && ::read(tubo[0], &ch, 1) == 1 &&
           ch != '\n')
        numero += ch;
    ::close(tubo[0]);
    if (numero.empty()) {
        p_strPorQue = "Xvfb did not start";
        return false;
    }
    m_strDisplay = ":" + numero;
    setenv("DISPLAY", m_strDisplay.c_str(), 1);
    m_gestor = spawn(gestor, g.orden, true, g.entorno);
    xcb_connection_t* c = xcb_connect(m_strDisplay.c_str(), nullptr);
    const bool listo = c && !xcb_connection_has_error(c) && managesNewWindows(c);
    if (c) xcb_disconnect(c);
    if (!listo) {
        p_strPorQue = nombre + " did not start on " + m_strDisplay;
        return false;
    }
    return true;
}

Desktop* Desktop::start(std::string& p_strPorQue) {
    static std::string porQue;
    static std::unique_ptr<Desktop> escritorio = []() -> std::unique_ptr<Desktop> {
        if (QApplication::instance() && QGuiApplication::platformName() != "xcb") {
            porQue = "the Qt application of this test program runs on " +
                     QGuiApplication::platformName().toStdString() +
                     ": run the window manager's tests in a program of their own";
            return nullptr;
        }
        std::unique_ptr<Desktop> d(new Desktop);
        if (!d->arrancar(porQue)) return nullptr;
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        ensureQtApp();
        if (QGuiApplication::platformName() != "xcb" || !qtConnection()) {
            porQue = "the Qt application did not start on the X server";
            return nullptr;
        }
        return d;
    }();
    p_strPorQue = porQue;
    return escritorio.get();
}

uint32_t Desktop::windowOf(const QWidget& p_ventana) {
    return static_cast<uint32_t>(p_ventana.window()->winId());
}

QRect Desktop::frame(const QWidget& p_ventana) {
    const QWidget* w = p_ventana.window();
    const QWindow* nativa = w->windowHandle();
    return nativa ? w->geometry().marginsAdded(nativa->frameMargins()) : w->frameGeometry();
}

bool Desktop::framed(const QWidget& p_ventana) {
    const QWidget* w = p_ventana.window();
    if (w->windowFlags().testFlag(Qt::FramelessWindowHint)) return true;
    // While the manager frames the window, the window system may tell a frame that is none.
    const QRect marco = frame(*w), cliente = w->geometry();
    return marco != cliente && marco.contains(cliente) && marco.width() - cliente.width() < 100 &&
           marco.height() - cliente.height() < 100;
}

QRect Desktop::placeOf(uint32_t p_ventana) {
    xcb_connection_t* c = qtConnection();
    if (!c) return {};
    xcb_get_geometry_reply_t* g =
        xcb_get_geometry_reply(c, xcb_get_geometry(c, p_ventana), nullptr);
    xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, p_ventana, rootOf(c), 0, 0), nullptr);
    QRect r;
    if (g && t) r = QRect(t->dst_x, t->dst_y, g->width, g->height);
    std::free(g);
    std::free(t);
    return r;
}

uint32_t Desktop::transientFor(const QWidget& p_ventana) {
    return transientFor(windowOf(p_ventana));
}

uint32_t Desktop::transientFor(uint32_t p_ventana) {
    xcb_connection_t* c = qtConnection();
    const std::vector<uint32_t> v =
        c ? property(c, p_ventana, "WM_TRANSIENT_FOR") : std::vector<uint32_t>{};
    return v.empty() ? 0 : v.front();
}

std::vector<uint32_t> Desktop::stacking() {
    xcb_connection_t* c = qtConnection();
    return c ? property(c, rootOf(c), "_NET_CLIENT_LIST_STACKING") : std::vector<uint32_t>{};
}

std::vector<uint32_t> Desktop::clients() {
    xcb_connection_t* c = qtConnection();
    return c ? property(c, rootOf(c), "_NET_CLIENT_LIST") : std::vector<uint32_t>{};
}

uint32_t Desktop::ownerOutside(uint32_t p_ventana) {
    const uint32_t pid = pidOf(p_ventana);
    uint32_t w = transientFor(p_ventana);
    for (int paso = 0; w != 0 && paso < 16 && pidOf(w) == pid; ++paso) w = transientFor(w);
    return w;
}

uint32_t Desktop::windowOfProcess(int64_t p_lngPid, const std::string& p_strTitulo) {
    for (uint32_t w : clients())
        if (pidOf(w) == static_cast<uint32_t>(p_lngPid) && titleOf(w) == p_strTitulo) return w;
    return 0;
}

uint32_t Desktop::pidOf(uint32_t p_ventana) {
    xcb_connection_t* c = qtConnection();
    const std::vector<uint32_t> v =
        c ? property(c, p_ventana, "_NET_WM_PID") : std::vector<uint32_t>{};
    return v.empty() ? 0 : v.front();
}

bool Desktop::hasIcon(uint32_t p_ventana, const std::string& p_strArchivo) {
    xcb_connection_t* c = qtConnection();
    if (!c) return false;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, p_ventana, atom(c, "_NET_WM_ICON"), XCB_ATOM_ANY, 0, 1 << 20),
        nullptr);
    std::vector<uint32_t> v;
    if (r && r->format == 32) {
        const auto* p = static_cast<const uint32_t*>(xcb_get_property_value(r));
        v.assign(p, p + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    const QIcon icono(QString::fromStdString(p_strArchivo));
    bool alguna = false;
    // Width, height and the pixels in ARGB, one size after another.
    for (size_t i = 0; i + 2 <= v.size();) {
        const int ancho = static_cast<int>(v[i]), alto = static_cast<int>(v[i + 1]);
        if (ancho <= 0 || alto <= 0 || i + 2 + size_t(ancho) * size_t(alto) > v.size())
            return false;
        const QImage esperada =
            icono.pixmap(QSize(ancho, alto)).toImage().convertToFormat(QImage::Format_ARGB32);
        if (esperada.size() != QSize(ancho, alto)) return false;
        for (int y = 0; y < alto; ++y)
            for (int x = 0; x < ancho; ++x)
                if (esperada.pixel(x, y) != v[i + 2 + size_t(y) * size_t(ancho) + size_t(x)])
                    return false;
        alguna = true;
        i += 2 + size_t(ancho) * size_t(alto);
    }
    return alguna;
}

std::string Desktop::titleOf(uint32_t p_ventana) {
    xcb_connection_t* c = qtConnection();
    if (!c) return {};
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c,
        xcb_get_property(c, 0, p_ventana, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), 0, 1024),
        nullptr);
    std::string titulo;
    if (r && r->format == 8)
        titulo.assign(static_cast<const char*>(xcb_get_property_value(r)),
                      static_cast<size_t>(xcb_get_property_value_length(r)));
    std::free(r);
    return titulo;
}

uint32_t Desktop::activeWindow() {
    xcb_connection_t* c = qtConnection();
    if (!c) return 0;
    const std::vector<uint32_t> v = property(c, rootOf(c), "_NET_ACTIVE_WINDOW");
    return v.empty() ? 0 : v.front();
}

bool Desktop::above(const QWidget& p_arriba, const QWidget& p_abajo) {
    return above(windowOf(p_arriba), windowOf(p_abajo));
}

bool Desktop::above(uint32_t p_arriba, uint32_t p_abajo) {
    const std::vector<uint32_t> orden = stacking();
    const auto arriba = std::find(orden.begin(), orden.end(), p_arriba);
    const auto abajo = std::find(orden.begin(), orden.end(), p_abajo);
    return arriba != orden.end() && abajo != orden.end() && arriba > abajo;
}

bool Desktop::click(int p_x, int p_y) {
    return xdotool({"mousemove", std::to_string(p_x), std::to_string(p_y), "click", "1"});
}

bool Desktop::clickQueued(int p_x, int p_y) {
    return xdotool({"mousemove", std::to_string(p_x), std::to_string(p_y), "click", "1"}, false);
}

bool Desktop::activate(uint32_t p_ventana) {
    return xdotool({"windowactivate", std::to_string(p_ventana)}) &&
           waitFor([p_ventana] { return activeWindow() == p_ventana; });
}

bool Desktop::key(const std::string& p_strTecla, int p_veces) {
    if (p_veces <= 1) return xdotool({"key", p_strTecla});
    return xdotool({"key", "--repeat", std::to_string(p_veces), "--delay", "60", p_strTecla});
}

bool Desktop::type(const std::string& p_strTexto) {
    return xdotool({"type", "--delay", "20", p_strTexto});
}

bool Desktop::xdotool(const std::vector<std::string>& p_args, bool p_eventos) {
    const std::string xdotool = programOnPath("xdotool");
    if (xdotool.empty()) return false;
    pid_t pid = spawn(xdotool, p_args);
    if (pid <= 0) return false;
    // Events keep flowing while it runs.
    int status = 0;
    QElapsedTimer reloj;
    reloj.start();
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (p_eventos)
            QApplication::processEvents(eventsToTake(), 10);
        else
            QThread::msleep(5);
        if (reloj.elapsed() > 5000) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return false;
        }
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Desktop::capture(const std::string& p_strNombre) {
    const char* carpeta = std::getenv("KORVA_CAPTURAS");
    if (!carpeta || !*carpeta) return;
    waitFor([] { return false; }, 200);  // drawn
    std::string nombre = p_strNombre;
    std::replace(nombre.begin(), nombre.end(), '/', '_');
    saveScreen((std::filesystem::path(carpeta) / (nombre + ".png")).string());
}

bool Desktop::saveScreen(const std::string& p_strArchivo) {
    const std::string import = programOnPath("import");
    if (import.empty()) {
        QScreen* pantalla = QGuiApplication::primaryScreen();
        return pantalla && pantalla->grabWindow(0).save(QString::fromStdString(p_strArchivo));
    }
    const pid_t pid = spawn(import, {"-window", "root", p_strArchivo});
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

bool Desktop::waitFor(const std::function<bool()>& p_hecho, int p_ms) {
    QElapsedTimer reloj;
    reloj.start();
    while (!p_hecho()) {
        if (reloj.elapsed() > p_ms) return false;
        QApplication::processEvents(eventsToTake(), 10);
        QThread::msleep(5);
    }
    return true;
}

QFont Desktop::titleFont() {
    QFont fuente("Sans");
    fuente.setPointSize(8);
    fuente.setBold(true);
    return fuente;
}

// Measured on openbox's default theme (Clearlooks, layout NLIMC): a 497-pixel frame leaves
// 386 pixels to its title.
int Desktop::titleBarOverhead() { return 111; }

bool Desktop::titleWhole(const QWidget& p_ventana) {
    const QWidget* marco = p_ventana.window();
    // Openbox draws with Pango, which sets the text some 4 % wider than Qt measures it.
    const int texto = QFontMetrics(titleFont()).horizontalAdvance(marco->windowTitle()) * 105 / 100;
    return framed(*marco) && frame(*marco).width() - titleBarOverhead() >= texto;
}

}  // namespace korva::testing
