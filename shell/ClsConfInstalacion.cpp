#include "shell/ClsConfInstalacion.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <tuple>
#include <vector>

#include "common/KVX_COL.h"
#include "common/KVX_FIC.h"
#include "common/KVX_FINI.h"
#include "notices/clsGestorMensajes.h"
#include "platform/fs/data_folder.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/control.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "shell/F_RED.h"
#include "shell/F_RUTA_BD.h"
#include "shell/carpeta_red.h"
#include "vault/ClsConversionBD.h"

namespace korva {
inline namespace shell {

namespace ui = platform::ui;
namespace text = platform::text;

namespace {
const char* const kClaveBDEscritura = "BD_ESCRITURA";
const char* const kTituloKVO = "KVO";
const char* const kBDLectura = "QM480R08.MDB";
const char* const kCarpetaUsuarios = "_Usuarios";

// What an account lacks on one entry of the data folder.
enum Falta { kNada = 0, kLectura = 1, kEscritura = 2 };

// What this account lacks on the file or folder (a folder is read and written through it);
// nothing for what does not exist or is not what it should be (a file where a folder should
// stand fails later with its own message).
int faltaEn(const std::string& p_strRuta, bool p_booCarpeta) {
    int falta = kNada;
    const int paso = p_booCarpeta ? X_OK : 0;
    struct stat st {};
    if (::stat(p_strRuta.c_str(), &st) != 0 || S_ISDIR(st.st_mode) != p_booCarpeta) return falta;
    if (::access(p_strRuta.c_str(), R_OK | paso) != 0 && errno != ENOENT) falta |= kLectura;
    if (::access(p_strRuta.c_str(), W_OK | paso) != 0 && errno != ENOENT) falta |= kEscritura;
    return falta;
}

// The messages of a refused data folder ("CON" 14 to 22 of the reference database), with the
// Spanish text for a reference database that cannot be read. "%1" stands for a name.
struct TextoAcceso {
    int32_t codigo;
    const char* defecto;
};
const TextoAcceso kCabecera = {14, "No se puede usar la carpeta de datos:"};
const TextoAcceso kSinLectura = {15, "falta el permiso de lectura."};
const TextoAcceso kSinEscritura = {16, "falta el permiso de escritura."};
const TextoAcceso kSinNinguno = {17, "faltan los permisos de lectura y escritura."};
const TextoAcceso kConsejo = {
    18, "Pida a quien administra la carpeta que dé a su grupo permiso de lectura y escritura."};
const TextoAcceso kSesionSinGrupo = {
    19,
    "su cuenta pertenece al grupo «%1» de la carpeta, pero la sesión en curso todavía no lo "
    "tiene: cierre la sesión y vuelva a entrar."};
const TextoAcceso kFueraDelGrupo = {
    20,
    "su cuenta no pertenece al grupo «%1» de la carpeta: pida a quien administra el equipo que "
    "la añada a ese grupo, y después cierre la sesión y vuelva a entrar."};
const TextoAcceso kLaCarpeta = {21, "La carpeta %1"};
const TextoAcceso kElFichero = {22, "El fichero %1"};

// The box of a reference database that cannot be read is written here in both languages:
// the database that would hold its texts is the one that cannot be read.
struct TextoReferencia {
    const char* cas;
    const char* eus;
};
const TextoReferencia kReferencia = {
    "No se puede leer la base de datos de referencia del programa:",
    "Ezin da programaren erreferentziako datu-basea irakurri:"};
const TextoReferencia kReferenciaFalta = {
    "falta el fichero; la instalación está incompleta: vuelva a instalar el programa.",
    "fitxategia falta da; instalazioa osatu gabe dago: instalatu programa berriro."};
const TextoReferencia kReferenciaSinLectura = {
    "su cuenta no tiene permiso para leerlo: pida a quien administra el equipo que vuelva a "
    "instalar el programa o que le dé ese permiso.",
    "zure kontuak ez du hura irakurtzeko baimenik: eskatu ekipoa kudeatzen duenari programa "
    "berriro instalatzeko edo baimen hori emateko."};
const TextoReferencia kReferenciaDanada = {
    "está dañado o no es una base de datos del programa: vuelva a instalar el programa.",
    "hondatuta dago edo ez da programaren datu-base bat: instalatu programa berriro."};

const TextoReferencia kAceptar = {"Aceptar", "Onartu"};

// A box of a refused start, with its OK button in the box's language: the main window gives
// the buttons their captions only once the start is done.
void Caja(const std::string& p_strTexto, const std::string& p_strAceptar) {
    const ui::ButtonCaptions antes = ui::buttonCaptions();
    ui::ButtonCaptions botones = antes;
    botones.ok = p_strAceptar;
    ui::setButtonCaptions(botones);
    ui::MsgBox(p_strTexto, ui::vbCritical | ui::vbOKOnly, kTituloKVO);
    ui::setButtonCaptions(antes);
}

// A network folder's group that this session does not hold: its name, and whether the
// account belongs to it all the same (it was added since the session began, and logging in
// again gives it). Nothing when the folder gives its group no access, or the session has it.
struct GrupoAusente {
    bool falta = false;
    bool miembro = false;
    std::string nombre;
};
GrupoAusente grupoAusente(const std::string& p_strCarpeta) {
    struct stat st {};
    if (::stat(p_strCarpeta.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        (st.st_mode & S_IRWXG) != S_IRWXG)
        return {};
    const gid_t grupo = st.st_gid;
    if (::getegid() == grupo) return {};
    std::vector<gid_t> sesion(static_cast<size_t>(std::max(0, ::getgroups(0, nullptr))));
    sesion.resize(static_cast<size_t>(
        std::max(0, ::getgroups(static_cast<int>(sesion.size()), sesion.data()))));
    if (std::find(sesion.begin(), sesion.end(), grupo) != sesion.end()) return {};
    GrupoAusente r;
    r.falta = true;
    const struct group* g = ::getgrgid(grupo);
    r.nombre = g ? g->gr_name : std::to_string(grupo);
    if (const struct passwd* pw = ::getpwuid(::geteuid())) {
        std::vector<gid_t> suyos(64);
        int n = static_cast<int>(suyos.size());
        if (::getgrouplist(pw->pw_name, pw->pw_gid, suyos.data(), &n) < 0) {
            suyos.resize(static_cast<size_t>(n));
            ::getgrouplist(pw->pw_name, pw->pw_gid, suyos.data(), &n);
        }
        suyos.resize(static_cast<size_t>(std::max(0, n)));
        r.miembro = std::find(suyos.begin(), suyos.end(), grupo) != suyos.end();
    }
    return r;
}

// What keeps the reference database of the program folder from being read, as the text of
// its cause; empty when nothing does (a file that is there, may be read and is a database).
const TextoReferencia* causaReferencia(const std::string& p_strRuta) {
    struct stat st {};
    if (::stat(p_strRuta.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return errno == ENOENT || errno == ENOTDIR || !S_ISREG(st.st_mode) ? &kReferenciaFalta
                                                                           : &kReferenciaSinLectura;
    const int fd = ::open(p_strRuta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES || errno == EPERM ? &kReferenciaSinLectura : &kReferenciaFalta;
    char cabecera[16] = {};
    const ssize_t n = ::read(fd, cabecera, sizeof cabecera);
    ::close(fd);
    static const char kMarca[16] = "SQLite format 3";
    if (n != static_cast<ssize_t>(sizeof cabecera) ||
        std::memcmp(cabecera, kMarca, sizeof cabecera) != 0)
        return &kReferenciaDanada;
    return nullptr;
}

// The "CON" texts of the reference database in the user's language, read once when it can be
// read; a text it lacks is its Spanish default.
class TextosCON {
public:
    explicit TextosCON(const std::string& p_strIdioma)
        : m_strIdioma(p_strIdioma == "E" ? "E" : "C") {
        platform::silently([&] {
            const std::string referencia =
                KVX_FIC::strComponerRuta(platform::fs::programFolder(), kBDLectura);
            if (!causaReferencia(referencia))
                m_booCargados = m_Mensajes.booInicializar(referencia, "CON", "CON");
        });
    }
    std::string operator()(int32_t p_lngCodigo, const char* p_strDefecto) {
        std::string r;
        if (m_booCargados)
            platform::silently([&] { r = m_Mensajes.strMensaje("CON", p_lngCodigo, m_strIdioma); });
        return text::Trim(r).empty() ? std::string(p_strDefecto) : r;
    }

private:
    std::string m_strIdioma;
    clsGestorMensajes m_Mensajes;
    bool m_booCargados = false;
};

// The windows themselves.
class DialogosVentanas : public ClsConfInstalacion::Dialogos {
public:
    bool booInstalacionRed() override {
        F_RED f;
        f.Show(ui::vbModal);
        return f.booRed;
    }
    bool booCarpetaRed(std::string& p_strRuta) override {
        F_RUTA_BD f;
        f.Show(ui::vbModal);
        if (f.booAceptado) p_strRuta = f.strRuta;
        return f.booAceptado;
    }
};

std::shared_ptr<ClsConfInstalacion::Dialogos>& dialogos() {
    static std::shared_ptr<ClsConfInstalacion::Dialogos> d = std::make_shared<DialogosVentanas>();
    return d;
}

}  // namespace

void ClsConfInstalacion::setDialogos(std::shared_ptr<Dialogos> p_objDialogos) {
    dialogos() = p_objDialogos ? std::move(p_objDialogos) : std::make_shared<DialogosVentanas>();
}

ClsConfInstalacion::ClsConfInstalacion() = default;
ClsConfInstalacion::~ClsConfInstalacion() = default;

std::string ClsConfInstalacion::strLeer(const char* p_strSeccion, const char* p_strClave,
                                        const std::string& p_strDefecto) const {
    std::string valor = p_strDefecto;
    platform::silently([&] {
        valor = KVX_FINI::strLeerClaveINI(StrFicheroINI, p_strSeccion, p_strClave, p_strDefecto);
    });
    return text::Trim(valor);
}

bool ClsConfInstalacion::booPrimeraVez() const {
    return text::UCase(strLeer("Instalacion", "PrimeraVez", "S")) == "S";
}

std::string ClsConfInstalacion::strTipoInstalacion() const {
    return text::UCase(strLeer("Instalacion", "TipoInstalacion", "LOCAL"));
}

std::string ClsConfInstalacion::strCarpetaTrabajo() const {
    // The program folder holds only what the build made: a local installation keeps the
    // user's data in the user's own data folder.
    if (strTipoInstalacion() == "LOCAL") return platform::fs::dataFolder();
    return strLeer("Instalacion", "CarpetaRed", platform::fs::programFolder());
}

std::string ClsConfInstalacion::strIdioma() const {
    return text::UCase(strLeer("Opciones", "Idioma", "C"));
}

void ClsConfInstalacion::AgregarArchivosRed(const std::string& p_strArchivo,
                                            const std::string& p_strkey) {
    if (p_strArchivo.empty()) return;
    platform::Operation op("Agregar Archivo Red");
    op.step([&] {
        if (!text::Trim(p_strkey).empty())
            m_colArchivosRed.Add(p_strArchivo, p_strkey);
        else
            m_colArchivosRed.Add(p_strArchivo);
    });
}

bool ClsConfInstalacion::booAgregarTabla(const std::string& p_strTabla, bool p_booTraspasarDatos) {
    bool resultado = false;
    platform::Operation op("booAgregarTabla");
    op.step([&] {
        resultado = platform::required(clsConverBD)
                        .booAgregarTabla(text::UCase(text::Trim(p_strTabla)), p_booTraspasarDatos);
    });
    return op.ok() && resultado;
}

bool ClsConfInstalacion::booCompletarInstalacion() {
    platform::Operation op("Completar Instalacion");
    bool completa = true;
    op.step([&] {
        if (booPrimeraVez()) completa = booDialogoPrimeraVez();
    });
    if (completa && op.ok()) op.step([&] { ProtegerCarpetaDatos(); });
    if (completa && op.ok() && strTipoInstalacion() == "LOCAL")
        op.step([&] { completa = booCrearDatosLocales(); });
    if (completa && op.ok()) op.step([&] { completa = booComprobarReferencia(); });
    if (completa && op.ok()) op.step([&] { completa = booComprobarAcceso(strCarpetaTrabajo()); });
    if (completa && op.ok()) op.step([&] { completa = booActualizarVersion(); });
    return completa && op.ok();
}

bool ClsConfInstalacion::booComprobarReferencia() const {
    const std::string referencia =
        KVX_FIC::strComponerRuta(platform::fs::programFolder(), kBDLectura);
    const TextoReferencia* causa = causaReferencia(referencia);
    if (!causa) return true;
    const bool eus = strIdioma() == "E";
    Caja(std::string(eus ? kReferencia.eus : kReferencia.cas) + "\r\n" + referencia + ": " +
             (eus ? causa->eus : causa->cas),
         eus ? kAceptar.eus : kAceptar.cas);
    return false;
}

bool ClsConfInstalacion::booComprobarAcceso(const std::string& p_strCarpeta) const {
    const std::string carpeta = p_strCarpeta;
    if (text::Trim(carpeta).empty()) return true;
    // The folder, each shared file with its lock file, and the users folder.
    std::vector<std::pair<std::string, bool>> entradas = {{carpeta, true}};
    for (int32_t i = 1; i <= m_colArchivosRed.Count(); ++i) {
        const std::string fichero = KVX_FIC::strComponerRuta(
            carpeta, KVX_FIC::strExtraerNombreFichero(m_colArchivosRed.Item(i).toString()));
        entradas.emplace_back(fichero, false);
        entradas.emplace_back(fichero + ".ldb", false);
    }
    entradas.emplace_back(KVX_FIC::strComponerRuta(carpeta, kCarpetaUsuarios), true);
    std::vector<std::tuple<std::string, bool, int>> negadas;
    for (const auto& [ruta, esCarpeta] : entradas)
        if (const int falta = faltaEn(ruta, esCarpeta); falta != kNada)
            negadas.emplace_back(ruta, esCarpeta, falta);
    if (negadas.empty()) return true;

    // The texts in the user's language, from the reference database when it can be read.
    TextosCON textos(strIdioma());
    auto texto = [&](const TextoAcceso& t) { return textos(t.codigo, t.defecto); };
    std::string mensaje = texto(kCabecera);
    const GrupoAusente grupo = grupoAusente(carpeta);
    if (grupo.falta) {
        // What is missing is the folder's group in this session, not the group's access.
        mensaje += "\r\n" + text::Replace(texto(kLaCarpeta), "%1", carpeta) + ": " +
                   text::Replace(texto(grupo.miembro ? kSesionSinGrupo : kFueraDelGrupo), "%1",
                                 grupo.nombre);
    } else {
        for (const auto& [ruta, esCarpeta, falta] : negadas)
            mensaje += "\r\n" +
                       text::Replace(texto(esCarpeta ? kLaCarpeta : kElFichero), "%1", ruta) +
                       ": " +
                       texto(falta == kLectura     ? kSinLectura
                             : falta == kEscritura ? kSinEscritura
                                                   : kSinNinguno);
        mensaje += "\r\n\r\n" + texto(kConsejo);
    }
    // The box goes to the log too, with the files it names.
    Caja(mensaje, textos(1, strIdioma() == "E" ? kAceptar.eus : kAceptar.cas));
    return false;
}

bool ClsConfInstalacion::booDialogoPrimeraVez() {
    Dialogos& d = *dialogos();
    bool red = false;
    std::string carpeta;
    for (;;) {
        red = d.booInstalacionRed();
        if (!red) break;
        bool elegida = false;
        for (;;) {
            std::string ruta;
            if (!d.booCarpetaRed(ruta)) break;
            if (booCarpetaValida(ruta)) {
                carpeta = ruta;
                elegida = true;
                break;
            }
            ui::MsgBox("La ruta indicada: " + ruta + " no es válida.", ui::vbInformation,
                       kTituloKVO);
        }
        if (elegida && InstalarArchivosRed(carpeta)) break;
    }
    KVX_FINI::EscribirClaveINI(StrFicheroINI, "Instalacion", "TipoInstalacion",
                               red ? "RED" : "LOCAL");
    KVX_FINI::EscribirClaveINI(StrFicheroINI, "Instalacion", "CarpetaRed", red ? carpeta : "");
    if (objRecuperador) objRecuperador->RecuperarDatos(strCarpetaTrabajo());
    return true;
}

bool ClsConfInstalacion::booCarpetaValida(const std::string& p_strCarpeta) const {
    int32_t presentes = 0;
    const int32_t total = m_colArchivosRed.Count();
    for (int32_t i = 1; i <= total; ++i) {
        const std::string nombre =
            KVX_FIC::strExtraerNombreFichero(m_colArchivosRed.Item(i).toString());
        if (KVX_FIC::booExisteFichero(KVX_FIC::strComponerRuta(p_strCarpeta, nombre))) ++presentes;
    }
    return presentes == 0 || presentes == total;
}

bool ClsConfInstalacion::InstalarArchivosRed(const std::string& p_strCarpeta) {
    platform::Operation op("Instalar Archivos de Red");
    bool copiados = true;
    // A folder this account may not use is said so, in its language, before anything is
    // copied; the choice then starts over.
    if (!booComprobarAcceso(p_strCarpeta)) return false;
    op.step([&] {
        // The files copied there are the group's too, never others'.
        platform::fs::registerDataFolder(p_strCarpeta, platform::fs::Sharing::Group);
        ui::HourglassCursor reloj;
        for (int32_t i = 1; i <= m_colArchivosRed.Count(); ++i) {
            const std::string origen = m_colArchivosRed.Item(i).toString();
            const std::string destino =
                KVX_FIC::strComponerRuta(p_strCarpeta, KVX_FIC::strExtraerNombreFichero(origen));
            if (KVX_FIC::booExisteFichero(destino)) {
                m_booPrimerPuesto = false;
            } else if (!CopiarArchivoRed(origen, destino)) {
                copiados = false;
                break;
            }
        }
    });
    return copiados && op.ok();
}

void ClsConfInstalacion::ProtegerCarpetaDatos() {
    const std::string carpeta = strCarpetaTrabajo();
    if (text::Trim(carpeta).empty()) return;
    platform::fs::registerDataFolder(carpeta, strTipoInstalacion() == "LOCAL"
                                                  ? platform::fs::Sharing::Owner
                                                  : platform::fs::Sharing::Group);
    platform::fs::restrictDataFolder(carpeta);
    // The settings and the state folder are the user's own whatever the installation.
    platform::fs::restrictOwnFolders();
}

void ClsConfInstalacion::RegistrarCarpetaRed(const std::string& p_strFicheroINI) {
    korva::RegistrarCarpetaRed(p_strFicheroINI);
}

bool ClsConfInstalacion::booCrearDatosLocales() {
    const std::string carpeta = strCarpetaTrabajo();
    for (int32_t i = 1; i <= m_colArchivosRed.Count(); ++i) {
        const std::string origen = m_colArchivosRed.Item(i).toString();
        const std::string destino =
            KVX_FIC::strComponerRuta(carpeta, KVX_FIC::strExtraerNombreFichero(origen));
        // The user's own file is never replaced: a newer template reaches it only through
        // the version transfer, which keeps its rows.
        if (platform::fs::fileExists(destino)) continue;
        if (!CopiarArchivoRed(origen, destino)) return false;
    }
    return true;
}

bool ClsConfInstalacion::CopiarArchivoRed(const std::string& p_strOrigen,
                                          const std::string& p_strDestino) {
    try {
        platform::fs::copyToNewFile(p_strOrigen, p_strDestino);
        return true;
    } catch (const std::exception& e) {
        const platform::RuntimeError* rt = dynamic_cast<const platform::RuntimeError*>(&e);
        ui::MsgBox((rt ? rt->description() : std::string(e.what())) + "\r\nOrigen: " + p_strOrigen +
                       "\r\nDestino: " + p_strDestino,
                   ui::vbInformation, "Copiar Archivo de Red");
        return false;
    }
}

bool ClsConfInstalacion::booComprobarVersion(bool& p_booActualizar, const std::string& p_strBD) {
    p_booActualizar = false;
    bool valida = false;
    platform::Operation op("booComprobarVersion");
    op.step([&] {
        if (lngVersionBD == 0) {
            ui::MsgBox("La versión de base de datos de escritura no es valida : " +
                           std::to_string(lngVersionBD),
                       ui::vbInformation, kTituloKVO);
            return;
        }
        const std::optional<int32_t> legible =
            platform::required(clsConverBD).optVersionLegible(p_strBD);
        // A version that cannot be read (the converter has said why) is no version at all:
        // rebuilding from it would replace a database that may well hold data.
        if (!legible) return;
        const int32_t version = *legible;
        if (version > lngVersionBD) {
            ui::MsgBox(
                "Está trabajando con una versión de programa inferior, debe instalarse "
                "la versión superior",
                ui::vbOKOnly, kTituloKVO);
            return;
        }
        p_booActualizar = version < lngVersionBD;
        valida = true;
    });
    return valida && op.ok();
}

bool ClsConfInstalacion::booActualizarVersion() {
    platform::Operation op("booActualizarVersion");
    bool correcto = true;
    std::string bd, plantilla;
    op.step([&] {
        if (text::Trim(strBDVacia).empty()) {
            ui::MsgBox("Falta el Nombre de la BD Vacia", ui::vbInformation, kTituloKVO);
            correcto = false;
        }
        if (KVX_COL::booExisteClave(kClaveBDEscritura, &m_colArchivosRed)) {
            bd = KVX_FIC::strComponerRuta(strCarpetaTrabajo(),
                                          KVX_FIC::strExtraerNombreFichero(
                                              m_colArchivosRed.Item(kClaveBDEscritura).toString()));
            plantilla = KVX_FIC::strComponerRuta(platform::fs::programFolder(), strBDVacia);
        } else {
            ui::MsgBox("Falta el Nombre de la BD Escritura ", ui::vbInformation, kTituloKVO);
            correcto = false;
        }
    });
    if (!correcto || !op.ok()) return false;
    bool actualizar = false;
    if (!booComprobarVersion(actualizar, bd)) return false;
    if (!actualizar) return true;

    std::string temporal;
    op.step([&] {
        temporal = KVX_FIC::strNombreFicheroTemporal("KVO");
        if (temporal.empty()) {
            correcto = false;
            return;
        }
        if (!KVX_FIC::booCopiarFichero(plantilla, temporal)) {
            correcto = false;
            return;
        }
        if (!platform::required(clsConverBD).booTranspasarDatos(bd, temporal)) {
            correcto = false;
            return;
        }
        // The data database is replaced only as a whole, under exclusive access, by the
        // converter: never while another copy has it open, never half written.
        if (!ClsConversionBD::booSustituirBaseDatos(temporal, bd, "booActualizarVersion"))
            correcto = false;
    });
    if (!temporal.empty()) {
        KVX_FIC::booBorrarFichero(temporal);
        if (KVX_FIC::booExisteFichero(temporal + ".ldb"))
            KVX_FIC::booBorrarFichero(temporal + ".ldb");
    }
    return correcto && op.ok();
}

}  // namespace shell
}  // namespace korva
