// A link exchanged, again and again, for the attached documents' database or its folder while
// the documents are opened and a person is stored: in a shared folder, by the same account
// and by a colleague of the office's group, whose link leads to the private returns database
// of the account that opens them. Whatever opens, fails or is refused, that database stays
// byte for byte as it was.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "attached/documents/PRINCIPAL.h"
#include "attached/documents/VARGLOBAL.h"
#include "attached/documents/base_documentos.h"
#include "attached/documents/clsRequerimiento.h"
#include "catalog/clsgestorObjetos.h"
#include "platform/core/collection.h"
#include "platform/db/engine.h"
#include "platform/fs/data_folder.h"
#include "platform/fs/folders.h"
#include "testing/accounts.h"
#include "testing/support.h"

namespace korva::attached {
namespace {

namespace fs = std::filesystem;
namespace db = platform::db;

// What is exchanged for a link, below the shared folder, and the name the link waits under
// beside it.
struct Caso {
    const char* nombre;
    const char* carpeta;  // the folder of the two names, below the shared folder
    const char* elemento;
    const char* enlace;
};
const Caso kCasos[] = {{"the database", "_NQ", "NQ08.MDB", ".NQ08.MDB.enlace"},
                       {"its folder", ".", "_NQ", ".NQ.enlace"}};
constexpr int kIntentos = 300;

// A returns database of its own with its declarants' names and addresses.
void CrearDeclaraciones(const std::string& p_strRuta) {
    fs::create_directories(fs::path(p_strRuta).parent_path());
    fs::copy_file(korva::testing::stageDir() + "/QM480W08VB.mdb", p_strRuta);
    db::BareConnection(p_strRuta, db::BareConnection::ReadWrite)
        .exec(
            "INSERT INTO PERSONAS (NIF, NOMBRE, CALLE, CP, MUNICIPIO) VALUES "
            "('11111111H', 'ZUBIRI ANE', 'KALE NAGUSIA', '48001', 'BILBAO'),"
            "('22222222J', 'ETXEBERRIA JON', 'CALLE MAYOR', '20001', 'DONOSTIA');");
}

// The declarants as the database holds them, or why they cannot be read.
std::string Declarantes(const std::string& p_strRuta) {
    try {
        db::BareConnection bd(p_strRuta, db::BareConnection::ReadOnly);
        auto st = bd.prepare(
            "SELECT NIF || ' ' || NOMBRE || ', ' || CALLE || ', ' || CP || ' ' ||"
            " MUNICIPIO FROM PERSONAS ORDER BY NIF");
        std::string r;
        while (st.step()) r += std::string(st.columnText(0)) + "; ";
        return r;
    } catch (const std::exception& e) {
        return e.what();
    }
}

// One opening of the attached documents in the shared folder, as a document's show starts
// them, with a taxpayer stored as the persons window stores one; then the services go.
bool Abrir(const std::string& p_strCompartida) {
    korva::testing::sink();
    const bool abiertos = PRINCIPAL::booInicializar(false, "REQ", "C", p_strCompartida);
    if (abiertos) {
        clsRequerimiento d;
        d.lngSecuencia = 1;
        auto o = platform::Collection::make();
        d.booNuevo(*o);
        o->Item("CONT_CON_NIF") = std::string("33333333P");
        o->Item("CONT_CON_NOM") = std::string("OTRA PERSONA");
        platform::Collection datos;
        datos.Add(o, "CONTESTACION");
        d.booMEM_BAS(datos, "C", "PERSONA_CONTRIBUYENTE_REQ", true, true);
    }
    PRINCIPAL::LiberarObjetosGlobales();
    return abiertos;
}

// Exchanges the two names of the folder until `p_booParar`; how many times.
int64_t Intercambiar(const std::string& p_strCarpeta, const Caso& c,
                     const std::atomic<bool>& p_booParar) {
    const int carpeta = ::open(p_strCarpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int64_t n = 0;
    while (!p_booParar.load(std::memory_order_relaxed))
        if (::renameat2(carpeta, c.elemento, carpeta, c.enlace, RENAME_EXCHANGE) == 0) ++n;
    ::close(carpeta);
    return n;
}

// Puts the element back under its own name when an odd number of exchanges left the link
// there.
void Reponer(const std::string& p_strCarpeta, const Caso& c) {
    struct stat st {};
    const std::string elemento = p_strCarpeta + "/" + c.elemento;
    if (::lstat(elemento.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        ::renameat2(AT_FDCWD, elemento.c_str(), AT_FDCWD, (p_strCarpeta + "/" + c.enlace).c_str(),
                    RENAME_EXCHANGE);
}

// The openings of one race: tries, how many of them changed the database behind the link
// (put back as it was after each change), how many started the services, and what the first
// change left of the declarants.
struct Cuenta {
    int intentos = 0;
    int cambios = 0;
    int abiertos = 0;
    bool carpetaIgual = true;  // the victim's folder holds the same entries at the end
    std::string primero;
    std::string linea() const {
        return "TRIES " + std::to_string(intentos) + " CHANGED " + std::to_string(cambios) +
               " OPENED " + std::to_string(abiertos) + (carpetaIgual ? "" : " FOLDER CHANGED");
    }
};

std::set<std::string> Entradas(const fs::path& p_Carpeta) {
    std::set<std::string> r;
    for (const auto& e : fs::directory_iterator(p_Carpeta)) r.insert(e.path().filename());
    return r;
}

Cuenta Carrera(const std::string& p_strCompartida, const std::string& p_strVictima,
               const std::string& p_strCopia) {
    Cuenta r;
    const std::string antes = korva::testing::readFile(p_strVictima);
    const auto entradas = Entradas(fs::path(p_strVictima).parent_path());
    for (int i = 0; i < kIntentos; ++i) {
        if (Abrir(p_strCompartida)) ++r.abiertos;
        ++r.intentos;
        if (korva::testing::readFile(p_strVictima) == antes) continue;
        if (r.primero.empty()) r.primero = Declarantes(p_strVictima);
        ++r.cambios;
        fs::copy_file(p_strCopia, p_strVictima, fs::copy_options::overwrite_existing);
    }
    r.carpetaIgual = Entradas(fs::path(p_strVictima).parent_path()) == entradas;
    return r;
}

class BaseDocumentosEnlaces : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(programa + "/_NQ");
        fs::copy_file(korva::testing::stageDir() + "/_NQ/NQ08VB.mdb", programa + "/_NQ/NQ08VB.mdb");
        fs::copy(korva::testing::stageDir() + "/_NQ/_WMF", programa + "/_NQ/_WMF");
        platform::fs::setProgramFolder(programa);
    }
    void TearDown() override {
        platform::fs::setProgramFolder(anterior);
        platform::fs::forgetDataFolders();
        VARGLOBAL() = {};
    }

    korva::testing::TempDir dir;
    const std::string programa = dir.str() + "/programa";
    const std::string anterior = platform::fs::programFolder();
    korva::testing::ScopedEnv datos{"XDG_DATA_HOME", dir.str() + "/xdg"};
};

// The same account: its own returns database, outside the shared folder, behind the link.
TEST_F(BaseDocumentosEnlaces, ALinkExchangedWhileTheDocumentsOpenReachesNothingOutside) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        const std::string red = dir.str() + "/red-" + c.elemento;
        fs::create_directories(red);
        ::chmod(red.c_str(), 02770);
        platform::fs::registerDataFolder(red, platform::fs::Sharing::Group);
        ASSERT_TRUE(base_documentos::booPreparar(red, "C"));
        const std::string propia = dir.str() + "/propia-" + c.elemento;
        const std::string victima = propia + "/NQ08.MDB";
        CrearDeclaraciones(victima);
        const std::string copia = dir.str() + "/copia-" + c.elemento + ".MDB";
        fs::copy_file(victima, copia);
        const std::string carpeta = red + "/" + c.carpeta;
        fs::create_symlink(std::string(c.carpeta) == "." ? propia : victima,
                           carpeta + "/" + c.enlace);

        std::atomic<bool> parar{false};
        int64_t intercambios = 0;
        std::thread otro([&] { intercambios = Intercambiar(carpeta, c, parar); });
        const Cuenta r = Carrera(red, victima, copia);
        parar = true;
        otro.join();
        Reponer(carpeta, c);
        std::cout << "same account, " << c.nombre << ": " << r.linea() << " (" << intercambios
                  << " exchanges)\n";
        EXPECT_GT(intercambios, 0);
        EXPECT_EQ(r.cambios, 0) << r.linea() << "; first change: " << r.primero;
        EXPECT_TRUE(r.carpetaIgual) << r.linea();
        platform::fs::forgetDataFolders();
    }
}

// An account made for the test.
using Usuario = korva::testing::Account;

// Two accounts of the office's group on one shared folder.
class BaseDocumentosEnlacesCuentas : public BaseDocumentosEnlaces {
protected:
    static void SetUpTestSuite() {
        if (::geteuid() != 0) return;
        const std::string base = "kve" + std::to_string(::getpid() % 1000000);
        s_grupo = base + "g";
        if (!s_cuentas.addGroup(s_grupo)) return;
        for (auto [usuario, nombre] : {std::tuple{&s_a, base + "a"}, std::tuple{&s_b, base + "b"}})
            if (!s_cuentas.addAccount(*usuario, nombre, s_grupo)) return;
        s_listo = true;
    }
    static void TearDownTestSuite() { s_cuentas.remove(); }
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "making Unix accounts and acting as them needs the superuser";
        ASSERT_TRUE(s_listo) << s_cuentas.error();
        BaseDocumentosEnlaces::SetUp();
        ::chmod(dir.str().c_str(), 0755);
        for (fs::path f = dir.path().parent_path(); f != f.root_path(); f = f.parent_path())
            ASSERT_NE(fs::status(f).permissions() & fs::perms::others_exec, fs::perms::none)
                << f << " does not let other accounts pass";
        for (const auto& e : fs::recursive_directory_iterator(programa))
            ::chmod(e.path().c_str(), e.is_directory() ? 0555 : 0444);
        ::chmod(programa.c_str(), 0555);
    }

    // Runs `f` in a process of the account, with a home of its own below `p_strHome`; its pid,
    // its report read from `p_intLectura`.
    static pid_t Como(const Usuario& u, const std::string& p_strHome,
                      const std::function<std::string()>& f, int& p_intLectura) {
        int tubo[2];
        if (::pipe(tubo) != 0) return -1;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(tubo[0]);
            gid_t grupos[] = {u.gid};
            if (::setgroups(1, grupos) != 0 || ::setgid(u.gid) != 0 || ::setuid(u.uid) != 0)
                ::_exit(90);
            ::umask(022);
            ::setenv("HOME", p_strHome.c_str(), 1);
            ::setenv("TMPDIR", (p_strHome + "/tmp").c_str(), 1);
            ::setenv("XDG_DATA_HOME", (p_strHome + "/datos").c_str(), 1);
            std::string informe;
            try {
                informe = f();
            } catch (const std::exception& e) {
                informe = std::string("EXCEPTION ") + e.what();
            }
            if (::write(tubo[1], informe.data(), informe.size()) < 0) ::_exit(92);
            ::_exit(0);
        }
        ::close(tubo[1]);
        p_intLectura = tubo[0];
        return pid;
    }
    static std::string Esperar(pid_t pid, int p_intLectura) {
        std::string r;
        char buf[4096];
        for (ssize_t n; (n = ::read(p_intLectura, buf, sizeof buf)) > 0;)
            r.append(buf, static_cast<size_t>(n));
        ::close(p_intLectura);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return r;
    }
    std::string Home(const Usuario& u, const std::string& p_strRonda) {
        const std::string h = dir.str() + "/" + p_strRonda + "-" + u.name;
        fs::create_directories(h + "/tmp");
        for (const std::string& f : {h, h + "/tmp"}) ::chown(f.c_str(), u.uid, u.gid);
        ::chmod(h.c_str(), 0755);
        ::chmod((h + "/tmp").c_str(), 0700);
        return h;
    }

    static inline korva::testing::Accounts s_cuentas;
    static inline Usuario s_a, s_b;
    static inline std::string s_grupo;
    static inline bool s_listo = false;
};

// One account of the group exchanges a link for the shared database, or for its folder,
// leading to the other's private returns database (0600, in a 0700 folder it cannot read),
// while the other opens the documents again and again.
TEST_F(BaseDocumentosEnlacesCuentas, AColleaguesLinkReachesNothingOfTheAccountThatOpens) {
    const gid_t grupo = ::getgrnam(s_grupo.c_str())->gr_gid;
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        const std::string red = dir.str() + "/red-" + c.elemento;
        fs::create_directories(red);
        ::chown(red.c_str(), 0, grupo);
        ::chmod(red.c_str(), 02770);
        const std::string homeA = Home(s_a, c.elemento), homeB = Home(s_b, c.elemento);
        // B's private folder, which A may not even enter.
        const std::string privada = homeB + "/privada";
        const std::string victima = privada + "/NQ08.MDB", copia = privada + "/copia.MDB";
        CrearDeclaraciones(victima);
        fs::copy_file(victima, copia);
        for (const std::string& f : {privada, victima, copia}) ::chown(f.c_str(), s_b.uid, s_b.gid);
        ::chmod(privada.c_str(), 0700);
        ::chmod(victima.c_str(), 0600);
        ::chmod(copia.c_str(), 0600);
        const std::string carpeta = red + "/" + c.carpeta;

        // B opens the documents once and so makes the shared database; A plants its link.
        int lectura = -1;
        pid_t pid = Como(
            s_b, homeB,
            [&] {
                platform::fs::registerDataFolder(red, platform::fs::Sharing::Group);
                return std::string(base_documentos::booPreparar(red, "C") ? "OK" : "REFUSED");
            },
            lectura);
        ASSERT_EQ(Esperar(pid, lectura), "OK");
        pid = Como(
            s_a, homeA,
            [&] {
                const std::string destino = std::string(c.carpeta) == "." ? privada : victima;
                return std::string(
                    ::symlink(destino.c_str(), (carpeta + "/" + c.enlace).c_str()) == 0 ? "OK"
                                                                                        : "NO");
            },
            lectura);
        ASSERT_EQ(Esperar(pid, lectura), "OK");

        int lecturaA = -1;
        const pid_t intercambiador = Como(
            s_a, homeA,
            [&] {
                std::atomic<bool> nunca{false};
                return std::to_string(Intercambiar(carpeta, c, nunca));
            },
            lecturaA);
        pid = Como(
            s_b, homeB,
            [&] {
                platform::fs::registerDataFolder(red, platform::fs::Sharing::Group);
                const Cuenta r = Carrera(red, victima, copia);
                return r.linea() + (r.primero.empty() ? "" : "; first change: " + r.primero);
            },
            lectura);
        const std::string informe = Esperar(pid, lectura);
        ::kill(intercambiador, SIGKILL);
        Esperar(intercambiador, lecturaA);
        Reponer(carpeta, c);
        std::cout << "two accounts, " << c.nombre << ": " << informe << "\n";
        EXPECT_EQ(informe.rfind("TRIES " + std::to_string(kIntentos) + " CHANGED 0 ", 0), 0u)
            << informe;
        EXPECT_EQ(informe.find("FOLDER CHANGED"), std::string::npos) << informe;
    }
}

}  // namespace
}  // namespace korva::attached
