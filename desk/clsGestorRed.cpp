/*
 * Holds a locked, numbered slot file while the object lives and uses its name as the USUARIO value
 * of the lock rows. The calls have an order: booInicializar opens the users folder and takes the
 * slot, a connection call then opens strBD_RED and clears leftover rows, and only then can
 * booBloquear insert rows. When an insert is refused, the lock on the holder's slot file decides
 * whether the row stands or is reclaimed. Database errors are turned into false or an empty string
 * here instead of reaching the caller.
 */
#include "desk/clsGestorRed.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "common/KVX_FIC.h"
#include "desk/FicheroINI.h"
#include "platform/runtime/runtime_error.h"
#include "platform/db/recordset.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/ini/ini.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace desk {

namespace ui = platform::ui;
namespace db = platform::db;
using platform::Variant;
using platform::text::Trim;
using platform::text::UCase;

namespace {

// Highest number that still fits the four digits of a slot name; it also ends the search for a
// free slot.
constexpr int kUltimoUsuario = 9999;

// Pads with zeros, so 7 gives "Usuario_0007.TXT": 16 characters, well within the buffer.
std::string nombreUsuario(int numero) {
    char name[32];
    std::snprintf(name, sizeof name, "Usuario_%04d.TXT", numero);
    return name;
}

// Whether the open file description still is the file that the path names: a slot file
// deleted by its owner between our open and our lock must not be taken.
bool mismoFichero(int fd, const std::string& path) {
    struct stat abierto {
    }, actual{};
    if (::fstat(fd, &abierto) != 0 || ::stat(path.c_str(), &actual) != 0) return false;
    // Device and inode together identify a file. A file created again under the same name has
    // another inode while the old one is still open, so the two differ.
    return abierto.st_dev == actual.st_dev && abierto.st_ino == actual.st_ino;
}

// A slot name of the lock table names a file of the users folder, never a path.
bool esNombreFichero(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

clsGestorRed::clsGestorRed() { LeerConfiguracion(); }

clsGestorRed::~clsGestorRed() {
    // Must come before LiberarUsuario, which clears the slot name: the rows are deleted by that
    // name, and an empty name would mean every row of the table.
    Desconectar();
    LiberarUsuario();
}

bool clsGestorRed::booConectado() const {
    return !m_booHabilitado || (m_bdRed && m_bdRed->IsOpen());
}

bool clsGestorRed::booActivo() const { return !m_booHabilitado || m_ficUsuario.held(); }

bool clsGestorRed::booInicializar() {
    std::string folder;
    return booInicializar(folder);
}

bool clsGestorRed::booInicializar(std::string& p_strCarpetaUsuarios) {
    p_strCarpetaUsuarios = Trim(p_strCarpetaUsuarios);
    if (!p_strCarpetaUsuarios.empty()) m_strCarpetaUsuarios = p_strCarpetaUsuarios;
    // A failed creation is passed over, as another copy may have just made the folder; with user
    // management on, opening it below gives the verdict.
    if (!platform::fs::folderExists(m_strCarpetaUsuarios))
        platform::silently([&] { platform::fs::MkDir(m_strCarpetaUsuarios); });
    if (m_booHabilitado && !booAbrirCarpetaUsuarios()) return false;
    return booCrearUsuario() && booActivo();
}

bool clsGestorRed::booAbrirCarpetaUsuarios() {
    // A slot taken stays in the folder it was taken in.
    if (m_ficUsuario.held() && m_objCarpetaUsuarios.isOpen()) return true;
    m_objCarpetaUsuarios.close();
    // Splits the path so that the folder is opened as a child of its parent: "/srv/red/_Usuarios/"
    // loses its last slash, then gives "/srv/red" and "_Usuarios". A bare "_Usuarios" is opened
    // from the current folder, and "/_Usuarios" from the root.
    std::string carpeta = m_strCarpetaUsuarios;
    while (carpeta.size() > 1 && carpeta.back() == '/') carpeta.pop_back();
    const size_t barra = carpeta.find_last_of('/');
    platform::fs::FolderHandle superior;
    if (!superior.open(barra == std::string::npos ? "."
                       : barra == 0               ? "/"
                                                  : carpeta.substr(0, barra)))
        return false;
    return m_objCarpetaUsuarios.openChild(
        superior, barra == std::string::npos ? carpeta : carpeta.substr(barra + 1), false);
}

std::string clsGestorRed::strRutaUsuario(const std::string& p_strUsuario) const {
    // The folder's handle leads to the folder opened, whatever its name leads to now.
    if (m_objCarpetaUsuarios.isOpen())
        return "/proc/self/fd/" + std::to_string(m_objCarpetaUsuarios.fd()) + "/" + p_strUsuario;
    return KVX_FIC::strComponerRuta(m_strCarpetaUsuarios, p_strUsuario);
}

bool clsGestorRed::booCrearUsuario() {
    if (!m_booHabilitado) {
        ui::MsgBox(
            "La Aplicación se ejecutará sin gestión de usuarios en Red.\r\n\r\n"
            "Comprobar configuración en: '" +
                m_strFicheroConfiguracion + "'.",
            ui::vbExclamation | ui::vbOKOnly, "Oskariko Valdo Konseria");
        // No slot is taken and the name stays empty; booInicializar still succeeds because
        // booActivo is true while user management is off.
        return true;
    }
    platform::Operation op("Crear Usuario");
    bool found = false;
    op.step([&] {
        // Takes the lowest number whose lock is free: with 0001 and 0002 held by running copies,
        // this one becomes "Usuario_0003.TXT".
        for (int n = 1; n <= kUltimoUsuario && !found; ++n)
            found = booAbrirFicheroUsuario(nombreUsuario(n));
    });
    return op.ok() && found;
}

bool clsGestorRed::booAbrirFicheroUsuario(const std::string& p_strUsuario) {
    std::string path = strRutaUsuario(p_strUsuario);
    platform::fs::FileLock lock;
    if (!lock.tryLock(path, true, true)) return false;
    // On a mismatch the local lock goes out of scope and the search moves on to the next number.
    if (!mismoFichero(lock.fd(), path)) return false;
    // The member keeps the lock beyond this call; the name is set only once the lock is secured.
    m_ficUsuario = std::move(lock);
    m_strUsuario = p_strUsuario;
    return true;
}

void clsGestorRed::Desconectar() {
    // Kept apart from the closing below, so that a failed delete does not stop the database from
    // being closed.
    platform::silently([&] { BorrarBloqueosUsuario(m_strUsuario); });
    platform::silently([&] {
        if (m_bdRed) m_bdRed->Close();
    });
    m_bdRed.reset();
}

void clsGestorRed::LiberarUsuario() {
    if (m_ficUsuario.held()) {
        // Deleted while still locked, so that no other copy can open the old file and take
        // the same name as the copy that creates the new one.
        if (m_objCarpetaUsuarios.isOpen())
            ::unlinkat(m_objCarpetaUsuarios.fd(), m_strUsuario.c_str(), 0);
        else
            ::unlink(strRutaUsuario(m_strUsuario).c_str());
        m_ficUsuario.release();
    }
    m_strUsuario.clear();
}

bool clsGestorRed::booConectar(bool p_booExclusivo) {
    if (!m_booHabilitado) return true;
    if (!booActivo()) {
        ui::MsgBox("No se puede conectar si el usuario no está dado de alta.", ui::vbInformation);
        return false;
    }
    // Drops an earlier connection together with this copy's lock rows, so locks do not survive a
    // change between shared and exclusive access.
    Desconectar();
    if (strBD_RED.empty()) {
        ui::MsgBox(
            "Debe establecer la propiedad strBD_RED antes de utilizar la función booConectar",
            ui::vbOKOnly);
        return false;
    }
    bool opened =
        platform::silently([&] { m_bdRed = db::OpenDatabase(strBD_RED, p_booExclusivo, false); });
    if (!opened) {
        Desconectar();
        return false;
    }
    // Rows left from an earlier run: every row under exclusive access (no other copy can
    // be connected), else the rows under this copy's slot name.
    bool cleaned = platform::silently(
        [&] { BorrarBloqueosUsuario(p_booExclusivo ? std::string() : m_strUsuario); });
    return cleaned;
}

bool clsGestorRed::booConectarAccesoCompartido() { return booConectar(false); }

// The exclusive attempt has already closed the earlier connection, hence the shared one after a
// failure. The result is false even if that succeeds; booConectado tells whether a connection
// exists.
bool clsGestorRed::booConectarAccesoExclusivo() {
    if (booConectar(true)) return true;
    booConectar(false);
    return false;
}

bool clsGestorRed::booEjecutar(const std::string& p_strSQL, const std::vector<Variant>& p_params) {
    return platform::silently([&] {
        // Raised inside silently, so a missing connection gives false like a failed statement.
        if (!m_bdRed) platform::raise(platform::err::ObjectVariableNotSet);
        m_bdRed->Execute(p_strSQL, p_params);
        db::Idle();
    });
}

bool clsGestorRed::booBloquear(const std::string& p_strObjeto, const std::string& p_strValor) {
    if (!m_booHabilitado) return true;
    std::string object = UCase(Trim(p_strObjeto));
    std::string value = UCase(Trim(p_strValor));
    if (object.empty()) {
        ui::MsgBox("Debe especificar el Objeto que desea bloquear.", ui::vbExclamation, "Red");
        return true;
    }
    // A lock on the object as a whole is stored under the value "-".
    if (value.empty()) value = "-";
    const std::string insert = "INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES (?, ?, ?)";
    const std::vector<Variant> row{object, value, m_strUsuario};
    if (booEjecutar(insert, row)) return true;
    std::string holder = strUsuarioBloqueo(object, value);
    // The row is already this copy's own, so asking again for the same lock succeeds.
    if (UCase(Trim(holder)) == UCase(Trim(m_strUsuario))) return true;
    // No holder found means the insert failed without a visible competing row, so the lock is not
    // granted.
    if (holder.empty()) return false;
    if (booUsuarioEnLinea(holder)) return false;
    // The holder was not running and its rows are now deleted, so the insert is tried once more;
    // if another copy gets in first, this returns false.
    return booEjecutar(insert, row);
}

void clsGestorRed::Desbloquear(const std::string& p_strObjeto, const std::string& p_strValor) {
    if (!m_booHabilitado) return;
    std::string object = UCase(Trim(p_strObjeto));
    std::string value = UCase(Trim(p_strValor));
    if (object.empty() && value.empty()) {
        platform::silently([&] { BorrarBloqueosUsuario(m_strUsuario); });
    } else if (!value.empty()) {
        booEjecutar("DELETE FROM BLOQUEOS WHERE OBJETO = ? AND VALOR = ?", {object, value});
    } else {
        // Without a value, this copy's rows for the object go whatever their value, including the
        // "-" row of booBloquear.
        booEjecutar("DELETE FROM BLOQUEOS WHERE OBJETO = ? AND USUARIO = ?",
                    {object, m_strUsuario});
    }
}

// An empty name empties the whole table, which booConectar asks for only under exclusive access.
void clsGestorRed::BorrarBloqueosUsuario(const std::string& p_strUsuario) {
    if (!m_bdRed) return;
    if (p_strUsuario.empty())
        m_bdRed->Execute("DELETE FROM BLOQUEOS");
    else
        m_bdRed->Execute("DELETE FROM BLOQUEOS WHERE USUARIO = ?", {p_strUsuario});
    db::Idle();
}

bool clsGestorRed::booUsuarioEnLinea(const std::string& p_strUsuario) {
    strUsuarioenLinea.clear();
    bool running =
        esNombreFichero(p_strUsuario) && platform::fs::isLocked(strRutaUsuario(p_strUsuario));
    if (running) {
        strUsuarioenLinea = p_strUsuario;
        return true;
    }
    // Removes all rows of the ended copy, not just the one in dispute. A holder name that is no
    // plain file name, such as "A/B.TXT", also ends here without its path being probed.
    booEjecutar("DELETE FROM BLOQUEOS WHERE USUARIO = ?", {p_strUsuario});
    return false;
}

// Empty when no row matches, when there is no connection and when the query fails.
std::string clsGestorRed::strUsuarioBloqueo(const std::string& p_strObjeto,
                                            const std::string& p_strValor) {
    std::string holder;
    platform::silently([&] {
        if (!m_bdRed) return;
        auto rs = m_bdRed->OpenRecordset(
            "SELECT USUARIO FROM BLOQUEOS WHERE OBJETO = ? AND VALOR = ?", db::dbOpenSnapshot,
            db::dbForwardOnly | db::dbReadOnly, {p_strObjeto, p_strValor});
        if (!rs->IsEOF()) holder = rs->Text(0);
        rs->Close();
    });
    return holder;
}

void clsGestorRed::LeerConfiguracion() {
    std::string program = platform::fs::programFolder();
    m_strCarpetaUsuarios = KVX_FIC::strComponerRuta(program, "_Usuarios");
    // Only the program's own settings file decides; other settings files of the folder
    // (an import format, a list's layout) never switch user management off.
    std::string file = FicheroINI::strRutaFichero(program);
    std::string switchValue = FicheroINI::strHabilitadoRed(file);
    // Without a switch value, user management stays on with the default folder set above.
    if (switchValue.empty()) return;
    m_booHabilitado = switchValue == "SI";
    std::string folder = Trim(platform::ini::readString(file, FicheroINI::kSeccionConfiguracionRed,
                                                        FicheroINI::kClaveCarpetaUsuarios, ""));
    if (!folder.empty()) m_strCarpetaUsuarios = folder;
    // Set whenever the switch has a value, so the warning in booCrearUsuario can name the file
    // that turned user management off.
    m_strFicheroConfiguracion = file;
}

}  // namespace desk
}  // namespace korva
