#pragma once
// A desktop of the test program's own, for what a window manager decides (stacking, owners,
// focus, frames and titles): an X server (Xvfb, on a display it picks itself) with a window
// manager on it, started at the first call and kept until the program ends. The manager is
// openbox, or the one that KORVA_GESTOR_VENTANAS names: "xfwm4" (which the suite runs the
// desktop's focus tests under as well), or any other manager's command to check by hand
// ("fluxbox"). With KORVA_CAPTURAS naming a folder, capture() saves the screen there
// (ImageMagick's import), to look at by eye. The program's Qt application is then made on it, so
// the first call comes before the first ensureQtApp(). Where none starts (Xvfb or the manager
// missing, or the application already made on another platform), the reason is told and the
// tests skip.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;
class QFont;
class QRect;

namespace korva::testing {

class Desktop {
public:
    // The desktop with the Qt application on it, or nullptr with the reason in `p_strPorQue`.
    static Desktop* start(std::string& p_strPorQue);
    const std::string& display() const { return m_strDisplay; }

    // The X11 window of a top-level widget.
    static uint32_t windowOf(const QWidget& p_ventana);
    // The outer rectangle of a shown top-level widget, frame included, as the window system
    // tells it now; and whether it has framed the window (a window without a border has none).
    static QRect frame(const QWidget& p_ventana);
    static bool framed(const QWidget& p_ventana);
    // The rectangle on the screen of an X11 window of any process, without the frame the
    // window manager draws around it (empty when it is not known).
    static QRect placeOf(uint32_t p_ventana);
    // The window named by WM_TRANSIENT_FOR of a top-level widget, or of an X11 window (0: none).
    static uint32_t transientFor(const QWidget& p_ventana);
    static uint32_t transientFor(uint32_t p_ventana);
    // The windows the window manager manages (_NET_CLIENT_LIST), of this program and others;
    // the process that owns one (_NET_WM_PID, 0: not told) and its title (_NET_WM_NAME).
    static std::vector<uint32_t> clients();
    // The window of another process that a window belongs to, through the windows of its own
    // process that its WM_TRANSIENT_FOR names one after another (0: none).
    static uint32_t ownerOutside(uint32_t p_ventana);
    static uint32_t pidOf(uint32_t p_ventana);
    // Whether a window gives the window manager the icon of that picture file (_NET_WM_ICON,
    // each of its sizes as the picture draws at that size).
    static bool hasIcon(uint32_t p_ventana, const std::string& p_strArchivo);
    static std::string titleOf(uint32_t p_ventana);
    // The managed window of that title of a process (0: none yet).
    static uint32_t windowOfProcess(int64_t p_lngPid, const std::string& p_strTitulo);
    // The windows the window manager lists, from the bottom to the top
    // (_NET_CLIENT_LIST_STACKING).
    static std::vector<uint32_t> stacking();
    // The window that the window manager made active (_NET_ACTIVE_WINDOW; 0: none).
    static uint32_t activeWindow();
    // Whether the window manager stacks `p_arriba` above `p_abajo`.
    static bool above(const QWidget& p_arriba, const QWidget& p_abajo);
    static bool above(uint32_t p_arriba, uint32_t p_abajo);
    // A click of the first mouse button at a point of the screen, through the X server's test
    // extension (xdotool), as a user's; false when it could not be given.
    static bool click(int p_x, int p_y);
    // The same click given while this program takes no events: it waits in the queue for the
    // program's next look at its events, as a click given while the program is busy does.
    static bool clickQueued(int p_x, int p_y);
    // Makes a window active as a click on it would, and waits until it is; false when it
    // could not.
    static bool activate(uint32_t p_ventana);
    // A key pressed and released on the window that has the focus, as a user's ("Escape"),
    // `p_veces` times one after another.
    static bool key(const std::string& p_strTecla, int p_veces = 1);
    // Text typed as a user types it, on the window that has the focus.
    static bool type(const std::string& p_strTexto);
    // Saves the screen as `p_strNombre`.png in the KORVA_CAPTURAS folder, when one is named.
    static void capture(const std::string& p_strNombre);
    // Saves the screen as a PNG file; false when it could not.
    static bool saveScreen(const std::string& p_strArchivo);
    // While one lives, the waits of this class leave the user's input in the queue, as a
    // program that waits for other work does: a click given then is the program's to take.
    class KeepInput {
    public:
        KeepInput() { ++depth(); }
        ~KeepInput() { --depth(); }
        KeepInput(const KeepInput&) = delete;
        KeepInput& operator=(const KeepInput&) = delete;
        static int& depth() {
            static int d = 0;
            return d;
        }
    };
    // Processes events until `p_hecho` answers true, at most `p_ms` milliseconds.
    static bool waitFor(const std::function<bool()>& p_hecho, int p_ms = 10000);

    // The title font of openbox's default theme (sans, 8 points, bold), and the part of a
    // window's frame width that its title bar does not leave to the title (the window's icon,
    // its three buttons and the padding between them).
    static QFont titleFont();
    static int titleBarOverhead();
    // Whether the title bar of a shown window shows its title whole.
    static bool titleWhole(const QWidget& p_ventana);

    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

private:
    Desktop() = default;
    // Runs xdotool with these arguments while events keep flowing (or, with `p_eventos` false,
    // while none is taken); false when it failed.
    static bool xdotool(const std::vector<std::string>& p_args, bool p_eventos = true);
    bool arrancar(std::string& p_strPorQue);
    int m_servidor = -1;
    int m_gestor = -1;
    std::string m_strDisplay;
};

}  // namespace korva::testing
