#include "shell/VUV.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/core/variant.h"
#include "platform/db/engine.h"
#include "platform/fs/data_folder.h"
#include "platform/fs/files.h"
#include "platform/fs/lock.h"
#include "platform/ini/ini.h"
#include "platform/text/text.h"
#include "shell/carpeta_red.h"

extern char** environ;

namespace korva::VUV {

namespace {

// The environment variable that gives a process made ahead of its turn the descriptor on which
// the turn comes.
const char* const kVariableTurno = "KORVA_VUV_TURNO";

// How long a step of the copy may wait for a writer of the data database to finish.
constexpr int kEsperaMs = 5000;
// Copies kept, the newest under the archive's own name ([VUV] Generaciones).
constexpr int kGeneraciones = 5;

// Copies the data database consistently into the work copy; a damaged data database must
// not take the place of the last good archive, so the copy has to pass the engine's own
// quick check.
bool booCopiar(const std::string& p_strOrigen, const std::string& p_strDestino,
               std::string& p_strError) {
    if (!platform::db::copyDatabaseFile(p_strOrigen, p_strDestino, kEsperaMs, p_strError))
        return false;
    if (!platform::db::passesQuickCheck(p_strDestino)) {
        p_strError = p_strOrigen + ": la base de datos está dañada";
        return false;
    }
    return true;
}

// The state of the data database that a copy was taken from: its file, its size, its date
// and the engine's own change counter (bytes 24-27 of the header, stepped by every write).
std::string strHuella(const std::string& p_strBD) {
    struct stat st {};
    if (::stat(p_strBD.c_str(), &st) != 0) return {};
    unsigned char cabecera[4] = {0, 0, 0, 0};
    const int fd = ::open(p_strBD.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        if (::pread(fd, cabecera, sizeof cabecera, 24) != static_cast<ssize_t>(sizeof cabecera))
            std::memset(cabecera, 0, sizeof cabecera);
        ::close(fd);
    }
    char contador[16];
    std::snprintf(contador, sizeof contador, "%02x%02x%02x%02x", cabecera[0], cabecera[1],
                  cabecera[2], cabecera[3]);
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" +
           std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec) + ":" + contador;
}

// Whether the new copy has lost every row of a table that the last archive still had.
bool booVaciada(const std::string& p_strArchivo, const std::string& p_strNueva) {
    const std::set<std::string> antes = platform::db::tablesWithRows(p_strArchivo);
    if (antes.empty()) return false;
    const std::set<std::string> ahora = platform::db::tablesWithRows(p_strNueva);
    for (const auto& t : antes)
        if (!ahora.count(t)) return true;
    return false;
}

bool booEmpiezaPor(const std::string& p_str, const std::string& p_strInicio) {
    return p_str.compare(0, p_strInicio.size(), p_strInicio) == 0;
}

// What a run killed half-way leaves in a folder: the work copies of this helper (the
// archive's name, ".~" and a process number, with their journals) and the replacement
// copies of the data database (".kvo-….tmp" and the "..kvo-….tmp.…" they are made from).
bool booEsResto(const std::string& p_strNombre, const std::string& p_strArchivo) {
    if (booEmpiezaPor(p_strNombre, ".kvo-") || booEmpiezaPor(p_strNombre, "..kvo-"))
        return p_strNombre.find(".tmp") != std::string::npos;
    const std::string trabajo = p_strArchivo + ".~";
    if (!booEmpiezaPor(p_strNombre, trabajo)) return false;
    std::string resto = p_strNombre.substr(trabajo.size());
    for (const char* sufijo : {"-journal", "-wal", "-shm"}) {
        const std::string s(sufijo);
        if (resto.size() > s.size() && resto.compare(resto.size() - s.size(), s.size(), s) == 0)
            resto.resize(resto.size() - s.size());
    }
    return !resto.empty() &&
           std::all_of(resto.begin(), resto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void BorrarRestos(const std::string& p_strCarpeta, const std::string& p_strArchivo) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(p_strCarpeta, ec)) {
        const std::string nombre = e.path().filename().string();
        if (e.is_regular_file(ec) && booEsResto(nombre, p_strArchivo))
            std::filesystem::remove(e.path(), ec);
    }
}

std::string strCarpetaDe(const std::string& p_strRuta) {
    const auto barra = p_strRuta.find_last_of('/');
    return barra == std::string::npos ? "." : barra == 0 ? "/" : p_strRuta.substr(0, barra);
}

std::string strNombreDe(const std::string& p_strRuta) {
    const auto barra = p_strRuta.find_last_of('/');
    return barra == std::string::npos ? p_strRuta : p_strRuta.substr(barra + 1);
}

// Moves every kept copy one generation back ("…VUV" → "…VUV.1" → "…VUV.2" …), dropping the
// oldest, so that the archive's name is free for the new copy.
void Rotar(const std::string& p_strArchivo, int p_intGeneraciones) {
    auto generacion = [&](int n) {
        return n == 0 ? p_strArchivo : p_strArchivo + "." + std::to_string(n);
    };
    std::remove(generacion(p_intGeneraciones - 1).c_str());
    for (int n = p_intGeneraciones - 2; n >= 0; --n)
        std::rename(generacion(n).c_str(), generacion(n + 1).c_str());
}

}  // namespace

int CopiaAutomatica(const std::string& p_strFicheroINI, std::string& p_strError) {
    namespace text = platform::text;
    p_strError.clear();
    if (text::UCase(platform::ini::readString(p_strFicheroINI, "VUV", "Activa", "S")) == "N")
        return kCopiado;
    const std::string archivo = platform::ini::readString(p_strFicheroINI, "VUV", "ArchivoVUV", "");
    const std::string bd = platform::ini::readString(p_strFicheroINI, "VUV_AGREGAR", "Archivo", "");
    if (archivo.empty() || bd.empty()) {
        p_strError = p_strFicheroINI + ": faltan [VUV] ArchivoVUV o [VUV_AGREGAR] Archivo";
        return kFallo;
    }
    // No data database yet (a first run): nothing to keep.
    if (!platform::fs::fileExists(bd)) return kCopiado;
    // What is made in a network installation's shared folder is its group's.
    platform::fs::registerInheritedDataFolders();
    korva::RegistrarCarpetaRed(p_strFicheroINI);

    // Nobody else holds the data: what a killed run left behind can go. The look holds the
    // database for no one: a colleague's start that opens it meanwhile waits for the look
    // to pass instead of being told it is in use.
    {
        platform::fs::FileLock solo;
        solo.setRemoveWhenLast(true);
        if (solo.tryAlone(bd + ".ldb")) {
            BorrarRestos(strCarpetaDe(bd), strNombreDe(archivo));
            if (strCarpetaDe(archivo) != strCarpetaDe(bd))
                BorrarRestos(strCarpetaDe(archivo), strNombreDe(archivo));
        }
    }

    // The same sidecar lock as every open of the database: a shared hold, refused while a
    // restore or a version update holds the database exclusively.
    platform::fs::FileLock acceso;
    acceso.setRemoveWhenLast(true);
    if (!acceso.tryLock(bd + ".ldb", false, true)) {
        p_strError = bd + ": en uso exclusivo";
        return kOcupado;
    }

    // A data database unchanged since the last good copy needs no new one.
    const std::string huella = strHuella(bd);
    const std::string ficheroHuella = archivo + ".huella";
    if (!huella.empty() && platform::fs::fileExists(archivo) &&
        platform::fs::fileExists(ficheroHuella)) {
        std::string anterior;
        try {
            anterior = platform::fs::readBytes(ficheroHuella);
        } catch (const std::exception&) {
            // Unreadable: a new copy is taken.
        }
        if (anterior == huella) return kCopiado;
    }

    // The copy is made beside the archive, readable by its owner (and the folder's group)
    // only, and takes its place only when complete.
    const std::string trabajo = archivo + ".~" + std::to_string(::getpid());
    std::remove(trabajo.c_str());
    // In a local installation's data folder the owner's only from the start (data_folder.h).
    const unsigned modo = 0660u & platform::fs::newFileModeFor(trabajo);
    const int fd =
        ::open(trabajo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(modo));
    // In the shared folder the group's (bits and group) whatever the umask.
    const bool hecho = fd >= 0 && platform::fs::settleNew(fd, trabajo, modo);
    const int fallo = errno;
    if (fd >= 0) ::close(fd);
    bool ok = hecho && booCopiar(bd, trabajo, p_strError);
    if (!hecho) p_strError = trabajo + ": " + std::strerror(fallo);
    struct stat st {};
    if (ok && ::stat(bd.c_str(), &st) == 0)
        ::chmod(trabajo.c_str(), static_cast<mode_t>(platform::fs::allowedFileModeFor(
                                     trabajo, static_cast<unsigned>(st.st_mode & 0666))));
    if (ok) {
        const int generaciones = std::max(
            1, static_cast<int>(platform::Variant(platform::ini::readString(
                                                      p_strFicheroINI, "VUV", "Generaciones",
                                                      std::to_string(kGeneraciones)))
                                    .toLong()));
        // A copy that has lost the rows of a table never pushes the last copy that had
        // them out: that one is kept apart, whatever the generations.
        if (platform::fs::fileExists(archivo) && booVaciada(archivo, trabajo)) {
            const std::string conservada = archivo + ".conservada";
            std::remove(conservada.c_str());
            if (::link(archivo.c_str(), conservada.c_str()) != 0) {
                p_strError = conservada + ": " + std::strerror(errno);
                ok = false;
            }
        }
        if (ok) Rotar(archivo, generaciones);
    }
    if (ok && std::rename(trabajo.c_str(), archivo.c_str()) != 0) {
        p_strError = archivo + ": no se puede sustituir";
        ok = false;
    }
    if (!ok) std::remove(trabajo.c_str());
    for (const char* resto : {"-journal", "-wal", "-shm"}) std::remove((trabajo + resto).c_str());
    // Without the state the next start takes a copy again: the copy itself stands.
    if (ok) {
        try {
            platform::fs::writeBytes(ficheroHuella, huella);
        } catch (const std::exception& e) {
            p_strError = ficheroHuella + ": " + e.what();
        }
    }
    return ok ? kCopiado : kFallo;
}

namespace {
Anticipada*& anticipada() {
    static Anticipada* actual = nullptr;
    return actual;
}
}  // namespace

Anticipada::Anticipada(const std::string& p_strPrograma, const std::string& p_strFicheroINI)
    : m_strPrograma(p_strPrograma), m_strFicheroINI(p_strFicheroINI) {
    int extremos[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, extremos) != 0) return;
    m_intTurno = extremos[0];
    // The environment of the process, read here: the thread that makes it reads nothing the
    // caller may change meanwhile.
    const std::string variable = std::string(kVariableTurno) + "=";
    std::vector<std::string> entorno;
    for (char** e = environ; *e; ++e)
        if (!booEmpiezaPor(*e, variable)) entorno.emplace_back(*e);
    entorno.push_back(variable + std::to_string(extremos[1]));
    m_hilo = std::thread([this, entorno = std::move(entorno), intHijo = extremos[1]] {
        std::vector<char*> argv = {const_cast<char*>(m_strPrograma.c_str()),
                                   const_cast<char*>(m_strFicheroINI.c_str()), nullptr};
        std::vector<char*> envp;
        for (const auto& e : entorno) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        // Only the helper keeps its end across its start (a descriptor put onto itself loses
        // its close-on-exec there alone); the main program's end is never inherited, so that
        // the helper sees the main program's end as the letting go.
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        posix_spawn_file_actions_adddup2(&acciones, intHijo, intHijo);
        pid_t pid = -1;
        if (::posix_spawn(&pid, m_strPrograma.c_str(), &acciones, nullptr, argv.data(),
                          envp.data()) == 0)
            m_pid = pid;
        posix_spawn_file_actions_destroy(&acciones);
        ::close(intHijo);
    });
    if (!anticipada()) anticipada() = this;
}

Anticipada::~Anticipada() {
    if (anticipada() == this) anticipada() = nullptr;
    if (m_hilo.joinable()) m_hilo.join();
    if (m_intTurno >= 0) ::close(m_intTurno);
    intEsperar();
}

int Anticipada::intEsperar() {
    if (m_pid < 0) return -1;
    int estado = 0;
    pid_t r;
    while ((r = ::waitpid(m_pid, &estado, 0)) < 0 && errno == EINTR) {
    }
    m_pid = -1;
    if (r < 0) return -1;
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
}

std::optional<int> Anticipada::Soltar(const std::string& p_strPrograma,
                                      const std::string& p_strFicheroINI) {
    Anticipada* a = anticipada();
    if (!a || a->m_strPrograma != p_strPrograma || a->m_strFicheroINI != p_strFicheroINI)
        return std::nullopt;
    anticipada() = nullptr;
    if (a->m_hilo.joinable()) a->m_hilo.join();
    if (a->m_pid < 0) return std::nullopt;
    const char c = '1';
    ssize_t n;
    while ((n = ::send(a->m_intTurno, &c, 1, MSG_NOSIGNAL)) < 0 && errno == EINTR) {
    }
    ::close(a->m_intTurno);
    a->m_intTurno = -1;
    const int rc = a->intEsperar();
    // Gone before its turn: the caller starts it again.
    if (n != 1) return std::nullopt;
    return rc;
}

bool booEsperarTurno() {
    const char* turno = std::getenv(kVariableTurno);
    if (!turno) return true;
    char* fin = nullptr;
    const long fd = std::strtol(turno, &fin, 10);
    ::unsetenv(kVariableTurno);
    if (fin == turno || *fin != '\0' || fd < 0) return true;
    char c = 0;
    ssize_t n;
    while ((n = ::read(static_cast<int>(fd), &c, 1)) < 0 && errno == EINTR) {
    }
    ::close(static_cast<int>(fd));
    return n == 1;
}

}  // namespace korva::VUV
