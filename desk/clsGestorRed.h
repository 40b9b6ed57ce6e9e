#pragma once
// User management: every running copy of the main program holds one user slot, a locked
// file "Usuario_NNNN.TXT" of the users folder, and records the objects it works on as rows
// (object, value, slot name) of the lock table "BLOQUEOS" of the network database. Shared
// access is a shared open of the network database; exclusive access an exclusive one, which
// succeeds only while no other copy runs.
//
// A copy is alive while its slot file's lock cannot be taken: a lock held by a slot whose
// lock can be taken (or whose file is gone) belongs to a copy that ended without its normal
// end, and is reclaimed. Only the program folder's settings file "QM480_2008.INI" (the
// installation's, never a user's own copy) can switch user management off; then every
// member succeeds at once.
#include <memory>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/fs/folder_handle.h"
#include "platform/fs/lock.h"

namespace korva {
inline namespace desk {

class clsGestorRed {
public:
    // Reads the switch from the program folder's settings file.
    clsGestorRed();
    // Deletes this copy's lock rows, closes the network database and frees the slot.
    ~clsGestorRed();
    clsGestorRed(const clsGestorRed&) = delete;
    clsGestorRed& operator=(const clsGestorRed&) = delete;

    // Full path of the network database.
    std::string strBD_RED;
    // The slot name of the running copy that holds a lock this copy was refused.
    std::string strUsuarioenLinea;

    // True when user management is off, else while the network database is open.
    bool booConectado() const;
    // True when user management is off, else while a slot is held.
    bool booActivo() const;

    // Takes a user slot in the users folder (the argument is trimmed in place; an empty one
    // keeps the folder of the settings file or the program folder's "_Usuarios"). With user
    // management off it warns and succeeds. False, without a message, when no slot is free.
    bool booInicializar(std::string& p_strCarpetaUsuarios);
    bool booInicializar();
    bool booConectarAccesoCompartido();
    // False, connected shared again, when another copy runs.
    bool booConectarAccesoExclusivo();
    bool booBloquear(const std::string& p_strObjeto, const std::string& p_strValor);
    void Desbloquear(const std::string& p_strObjeto, const std::string& p_strValor);

    // The slot name of this copy ("Usuario_0001.TXT"); "" while none is held.
    const std::string& strNombreUsuario() const { return m_strUsuario; }
    // Whether user management is on.
    bool booGestionActiva() const { return m_booHabilitado; }

private:
    // The slot file's path, reached through the users folder's handle once it is open.
    std::string strRutaUsuario(const std::string& p_strUsuario) const;
    // Opens the users folder once (never through a link): a folder that every workstation
    // may write cannot be swapped for a link to have slot files made or deleted elsewhere.
    bool booAbrirCarpetaUsuarios();
    bool booCrearUsuario();
    bool booAbrirFicheroUsuario(const std::string& p_strUsuario);
    void Desconectar();
    void LiberarUsuario();
    bool booConectar(bool p_booExclusivo);
    void BorrarBloqueosUsuario(const std::string& p_strUsuario);
    bool booUsuarioEnLinea(const std::string& p_strUsuario);
    std::string strUsuarioBloqueo(const std::string& p_strObjeto, const std::string& p_strValor);
    void LeerConfiguracion();
    // Runs a statement on the network database with fail-on-error; false when it failed.
    bool booEjecutar(const std::string& p_strSQL, const std::vector<platform::Variant>& p_params);

    std::string m_strUsuario;
    platform::fs::FileLock m_ficUsuario;
    platform::db::DatabasePtr m_bdRed;
    std::string m_strCarpetaUsuarios;
    platform::fs::FolderHandle m_objCarpetaUsuarios;
    bool m_booHabilitado = true;
    std::string m_strFicheroConfiguracion;
};

}  // namespace desk
}  // namespace korva
