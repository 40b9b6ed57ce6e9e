// A network installation as an office runs it: a program folder nobody may write, a shared
// folder of one Unix group (setgid, 2770), two ordinary accounts of that group and a third
// account outside it. Each account runs the program's own start and commands in a process of
// its own, under the umask 022 and 077. Making accounts and acting as them needs the superuser.
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "attached/documents/F_ALEG_DOCU.h"
#include "attached/documents/F_PERSONAS.h"
#include "attached/documents/VentanaCabecera.h"
#include "attached/documents/VentanaDocumento.h"
#include "attached/lists/F_LISTA.h"
#include "attached/printing/F_IMPRESORA.h"
#include "common/ctlTextBox.h"
#include "desk/QM480_MAIN.h"
#include "desk/VarGlobal.h"
#include "desk/clsGestorRed.h"
#include "desk/declarants/guardado_concurrente_testing.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/fs/folders.h"
#include "platform/ini/ini.h"
#include "platform/print/printer.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/messagebox.h"
#include "shell/ClsConfInstalacion.h"
#include "shell/Main.h"
#include "shell/Mdi.h"
#include "shell/Mdi_copias_testing.h"
#include "shell/shell_testing.h"
#include "store/clsInterfazAlmacDAO36.h"
#include "testing/accounts.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using guardado_concurrente::strNIF;

const char* const kIni = "QM480_2008.INI";
const char* const kFallo = "No se pudo iniciar correctamente la carga de la aplicación";

// An account made for the test.
using Cuenta = korva::testing::Account;

// A workstation: an account with its home (the program's settings, data and state folders
// in their usual places below it) and its umask.
struct Puesto {
    const Cuenta* cuenta = nullptr;
    std::string home;
    mode_t mascara = 022;
};

// What a child process answered: its exit code and the report it wrote, one item a line.
struct Respuesta {
    int codigo = -1;
    std::string informe;
    bool tiene(const std::string& p_strLinea) const {
        std::istringstream in(informe);
        for (std::string l; std::getline(in, l);)
            if (l == p_strLinea) return true;
        return false;
    }
};

using Trabajo = std::function<int(std::string& p_strInforme)>;

// Starts the work in a child process as the account of the workstation, with its home,
// umask and a fresh environment of the program's own folders; the child's pid, its report
// read from `p_intLectura`.
pid_t Lanzar(const Puesto& p, const Trabajo& t, int& p_intLectura) {
    int tubo[2];
    if (::pipe(tubo) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tubo[0]);
        gid_t grupos[] = {p.cuenta->gid};
        if (::setgroups(1, grupos) != 0 || ::setgid(p.cuenta->gid) != 0 ||
            ::setuid(p.cuenta->uid) != 0)
            ::_exit(90);
        ::umask(p.mascara);
        ::setenv("HOME", p.home.c_str(), 1);
        ::setenv("TMPDIR", (p.home + "/tmp").c_str(), 1);
        for (const char* v : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME",
                              "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "KORVA_WINDIR", "KORVA_SYSDIR"})
            ::unsetenv(v);
        std::string informe;
        int codigo = 91;
        try {
            codigo = t(informe);
        } catch (const std::exception& e) {
            informe += std::string("EXCEPCION|") + e.what() + "\n";
        }
        for (size_t hecho = 0; hecho < informe.size();) {
            const ssize_t n = ::write(tubo[1], informe.data() + hecho, informe.size() - hecho);
            if (n <= 0) break;
            hecho += static_cast<size_t>(n);
        }
        ::_exit(codigo);
    }
    ::close(tubo[1]);
    p_intLectura = tubo[0];
    return pid;
}

Respuesta Esperar(pid_t pid, int p_intLectura) {
    Respuesta r;
    char buf[4096];
    for (ssize_t n; (n = ::read(p_intLectura, buf, sizeof buf)) > 0;)
        r.informe.append(buf, static_cast<size_t>(n));
    ::close(p_intLectura);
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.codigo = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return r;
}

Respuesta Como(const Puesto& p, const Trabajo& t) {
    int lectura = -1;
    const pid_t pid = Lanzar(p, t, lectura);
    return Esperar(pid, lectura);
}

// The boxes of the child process, installed by its start.
ui::ScriptedSink* g_cajas = nullptr;

// The boxes shown so far, into the report ("CAJA|title|text"), and forgotten; the first
// start's question about the previous year's data is left out.
void AnotarCajas(std::string& p_strInforme) {
    for (const auto& b : g_cajas->shown())
        if (b.text.find("ejercicio anterior") == std::string::npos)
            p_strInforme += "CAJA|" + b.title + "|" + b.text + "\n";
    g_cajas->clear();
}

// The tax ids of the returns in the data database, as this copy of the program sees them.
std::string Declaraciones() {
    auto rs = globals().objBDEscritura->Dtb->OpenRecordset(
        "SELECT DISTINCT NIF FROM DECLARACION110 ORDER BY NIF", platform::db::dbOpenSnapshot);
    std::string nifs;
    for (; !rs->IsEOF(); rs->MoveNext()) nifs += rs->Text(0) + ";";
    return "NIFS|" + nifs;
}

// The program's start as the account starts it (on its first start it chooses a network
// installation on the shared folder, or a local one when none is given, the installation
// type asked again after a folder refused), then `p_Pasos` with the main window; the window
// and the services are released at the end as the program releases them. `p_intCajas` boxes
// are expected before the question about the previous year's data. 1 when the start failed.
int Arrancar(const std::string& p_strCompartida, std::string& p_strInforme,
             const std::function<int(Mdi&)>& p_Pasos = {}, int p_intCajas = 0) {
    korva::testing::ensureQtApp();
    QApplication::setQuitOnLastWindowClosed(false);
    auto dialogos = std::make_shared<shell_test::DialogosGuion>();
    dialogos->red = {!p_strCompartida.empty()};
    if (!p_strCompartida.empty()) dialogos->carpetas = {p_strCompartida};
    ClsConfInstalacion::setDialogos(dialogos);
    g_cajas = &korva::testing::sink();
    for (int i = 0; i < p_intCajas; ++i) g_cajas->answer(ui::vbOK);
    g_cajas->answer(ui::vbNo);  // no previous year's data to look for
    QM480_MAIN::Main();
    Mdi* w = QM480_MAIN::frmPrincipal();
    AnotarCajas(p_strInforme);
    int codigo = 1;
    if (w) {
        p_strInforme += "ARRANCADO\n" + Declaraciones() + "\n";
        codigo = p_Pasos ? p_Pasos(*w) : 0;
        AnotarCajas(p_strInforme);
    }
    QM480_MAIN::LiberarVentanaPrincipal();
    QM480_MAIN::LiberarObjetosGlobales();
    globals().objGestorRed.reset();
    return codigo;
}

// The backup command of the main window, the copy named as given in its save dialog.
void HacerCopia(Mdi& w, const std::string& p_strNombre) {
    shell_test::UsuarioCopias usuario;
    usuario.strNombre = p_strNombre;
    shell_test::elegir(w, "mnuHacerCS");
}

// The restore command, the copy picked in its dialog and its content report accepted.
void RecuperarCopia(Mdi& w, const std::string& p_strNombre) {
    shell_test::UsuarioCopias usuario;
    usuario.strNombre = p_strNombre;
    g_cajas->answer(ui::vbYes);  // the report's "replace every datum?"
    shell_test::elegir(w, "mnuRecuperarCS");
}

// A new return of a declarant of its own, saved as the return window saves it.
int Guardar(int32_t p_lngDeclarante, std::string& p_strInforme) {
    bool alta = false;
    const int32_t fallidos = guardado_concurrente::GuardarDeclaraciones(p_lngDeclarante, 1, alta);
    p_strInforme +=
        "GUARDADO|" + std::to_string(alta && fallidos == 0) + "\n" + Declaraciones() + "\n";
    return alta && fallidos == 0 ? 0 : 2;
}

// An answer to a requirement as the user makes it from the main menu: the stored documents
// looked at ("GUARDADOS|" and each one's number and name, in the list's order), the header and
// the taxpayer stored, the allegations written, the stored documents looked at again, the
// document printed into the PDF file, and its window closed.
void Contestacion(Mdi& w, const std::string& p_strNif, const std::string& p_strNombre,
                  const std::string& p_strPdf, std::string& p_strInforme) {
    using Respuesta = std::function<void(ui::Form&)>;
    std::map<std::string, std::deque<Respuesta>> guion;
    auto lista = [&](ui::Form& f) {
        auto& l = dynamic_cast<attached::F_LISTA&>(f);
        std::string filas;
        for (int32_t r = 1; r < l.grdLista().Rows(); ++r)
            if (!l.grdLista().TextMatrix(r, 6).empty())
                filas += l.grdLista().TextMatrix(r, 6) + " " + l.grdLista().TextMatrix(r, 1) + ";";
        p_strInforme += "GUARDADOS|" + filas + "\n";
        l.cmd_Click(3);
    };
    guion["F_REQUER"].push_back([&](ui::Form& f) {
        auto& v = dynamic_cast<attached::VentanaDocumento&>(f);
        v.cmd_Click(v.intBuscar());
        for (int32_t boton : {0, 1, 2}) v.cmd_Click(boton);
        v.cmd_Click(v.intBuscar());
        platform::print::setPdfOutputFile(p_strPdf);
        v.cmd_Click(v.intImprimir());
        platform::print::setPdfOutputFile("");
    });
    guion["F_LISTA"] = {lista, lista};
    guion["F_CAB_REQ"].push_back([](ui::Form& f) {
        auto& c = dynamic_cast<attached::VentanaCabecera&>(f);
        c.txt(2).setText("REQ-2008/15");
        c.cmd_Click(0);
    });
    guion["F_PERSONAS"].push_back([&](ui::Form& f) {
        auto& p = dynamic_cast<attached::F_PERSONAS&>(f);
        p.txt(4).setText(p_strNif);
        p.txt(5).setText(p_strNombre);
        const std::pair<int, const char*> kCajas[] = {
            {6, "KALE NAGUSIA"}, {7, "12"},      {8, "3"},
            {9, "48001"},        {10, "BILBAO"}, {11, "BIZKAIA"}};
        for (const auto& [i, valor] : kCajas) p.txt(i).setText(valor);
        p.cmd_Click(0);
    });
    guion["F_ALEG_DOCU"].push_back([](ui::Form& f) {
        auto& e = dynamic_cast<attached::F_ALEG_DOCU&>(f);
        e.txtMemo().setText("La primera alegacion");
        e.cmd_Click(0);
    });
    guion["F_IMPRESORA"].push_back([](ui::Form& f) {
        auto& o = dynamic_cast<attached::F_IMPRESORA&>(f);
        o.txt(0).setText("Bilbao");
        o.txt(1).setText("1");
        for (int32_t i = 0; i < o.cboImpresoras().ListCount(); ++i)
            if (o.cboImpresoras().List(i) == platform::print::pdfPrinterName())
                o.cboImpresoras().setListIndex(i);
        o.Cmd_Click(0);
    });
    ui::Form::modalShown() = [&](ui::Form& f) {
        auto& cola = guion[f.Name()];
        if (cola.empty()) {
            // The description that the main window shows once it is first drawn, whenever
            // that comes, is closed; any other window is unexpected.
            if (f.Name() != "F_ESCUDO") p_strInforme += "VENTANA|" + f.Name() + "\n";
        } else {
            Respuesta r = std::move(cola.front());
            cola.pop_front();
            r(f);
        }
        if (f.isLoaded()) f.Unload();
    };
    shell_test::elegir(w, "mnuContestacion");
    ui::Form::modalShown() = nullptr;
}

// Every entry below a folder (links not followed) with its mode, size and time of change.
std::map<std::string, std::string> Arbol(const std::string& p_strCarpeta) {
    std::map<std::string, std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(p_strCarpeta)) {
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        r[e.path().string()] = std::to_string(st.st_mode) + " " + std::to_string(st.st_size) + " " +
                               std::to_string(st.st_mtim.tv_sec) + "." +
                               std::to_string(st.st_mtim.tv_nsec);
    }
    return r;
}

// An entry of a folder tree as `ls -l` would show its access.
struct Entrada {
    std::string ruta;
    mode_t modo;
    uid_t uid;
    gid_t gid;
};

// Every entry below the folder (the folder itself first), links not followed.
std::vector<Entrada> Entradas(const std::string& p_strCarpeta) {
    std::vector<Entrada> r;
    struct stat st {};
    if (::lstat(p_strCarpeta.c_str(), &st) != 0) return r;
    r.push_back({p_strCarpeta, st.st_mode, st.st_uid, st.st_gid});
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(p_strCarpeta, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (::lstat(it->path().c_str(), &st) == 0)
            r.push_back({it->path().string(), st.st_mode, st.st_uid, st.st_gid});
    }
    return r;
}

std::string Permisos(mode_t m) {
    std::string s = S_ISDIR(m) ? "d" : S_ISLNK(m) ? "l" : "-";
    const char* letras = "rwxrwxrwx";
    for (int i = 0; i < 9; ++i) s += (m & (0400 >> i)) ? letras[i] : '-';
    if (m & S_ISGID) s[6] = (m & S_IXGRP) ? 's' : 'S';
    return s;
}

class RedCompartida : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (::geteuid() != 0) return;
        const std::string base = "kvr" + std::to_string(::getpid() % 1000000);
        s_grupo = base + "g";
        s_otroGrupo = base + "o";
        if (!s_cuentas.addGroup(s_grupo) || !s_cuentas.addGroup(s_otroGrupo)) return;
        // The fourth account was added to the group since its session began: the group is
        // in the group database, its session has only its own.
        for (auto [cuenta, nombre, grupo, otros] :
             {std::tuple{&s_a, base + "a", s_grupo, std::string()},
              std::tuple{&s_b, base + "b", s_grupo, std::string()},
              std::tuple{&s_c, base + "c", s_otroGrupo, std::string()},
              std::tuple{&s_d, base + "d", s_otroGrupo, s_grupo}})
            if (!s_cuentas.addAccount(*cuenta, nombre, grupo, otros)) return;
        s_listo = true;
    }
    static void TearDownTestSuite() { s_cuentas.remove(); }
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "making Unix accounts and acting as them needs the superuser";
        ASSERT_TRUE(s_listo) << s_cuentas.error();
        ::chmod(m_dir.str().c_str(), 0755);
        // The accounts reach it: every folder above it lets others pass.
        for (fs::path f = fs::path(m_dir.str()).parent_path(); f != f.root_path();
             f = f.parent_path())
            ASSERT_TRUE((fs::status(f).permissions() & fs::perms::others_exec) != fs::perms::none)
                << f << " does not let other accounts pass";
        // The program folder as an installation leaves it (with the attached documents'
        // template and pages and the windows' pictures): nobody may write into it.
        m_programa = m_dir.str() + "/programa";
        Instalar(korva::testing::stageDir(), m_programa, true);
        platform::fs::setProgramFolder(m_programa);
        m_referencia = m_programa + "/QM480R08.MDB";
    }
    void TearDown() override { platform::fs::setProgramFolder(m_previa); }

    // Copies what an installation takes of the staged folder `p_De` into `p_A`, read-only: at
    // its top (`p_booArriba`) its files and the attached documents' and pictures' folders.
    static void Instalar(const fs::path& p_De, const fs::path& p_A, bool p_booArriba) {
        fs::create_directories(p_A);
        for (const auto& e : fs::directory_iterator(p_De)) {
            const std::string nombre = e.path().filename().string();
            if (nombre.ends_with(".ldb") || nombre.ends_with(".VUV") || nombre == "NQ08.MDB")
                continue;
            if (e.is_directory()) {
                if (!p_booArriba || nombre == "_NQ" || nombre == "images")
                    Instalar(e.path(), p_A / nombre, false);
                continue;
            }
            if (!e.is_regular_file()) continue;
            const fs::path copia = p_A / nombre;
            fs::copy_file(e.path(), copia);
            const bool programa =
                (fs::status(e.path()).permissions() & fs::perms::owner_exec) != fs::perms::none;
            ::chmod(copia.c_str(), programa ? 0555 : 0444);
        }
        ::chmod(p_A.c_str(), 0555);
    }

    // A fresh shared folder of the group, as the office's administrator makes it.
    std::string CarpetaCompartida(const std::string& p_strNombre) {
        const std::string c = m_dir.str() + "/" + p_strNombre;
        fs::create_directories(c);
        ::chown(c.c_str(), 0, ::getgrnam(s_grupo.c_str())->gr_gid);
        ::chmod(c.c_str(), 02770);
        return c;
    }
    // A workstation of the account, with a home of its own (readable by all, as Debian makes
    // them) and a temporary folder there.
    Puesto NuevoPuesto(const Cuenta& c, mode_t p_mascara, const std::string& p_strRonda) {
        Puesto p{&c, m_dir.str() + "/" + p_strRonda + "-" + c.name, p_mascara};
        fs::create_directories(p.home + "/tmp");
        for (const std::string& f : {p.home, p.home + "/tmp"}) ::chown(f.c_str(), c.uid, c.gid);
        ::chmod(p.home.c_str(), 0755);
        ::chmod((p.home + "/tmp").c_str(), 0700);
        return p;
    }

    static inline korva::testing::Accounts s_cuentas;
    static inline Cuenta s_a, s_b, s_c, s_d;
    static inline std::string s_grupo, s_otroGrupo;
    static inline bool s_listo = false;

    korva::testing::TempDir m_dir;
    std::string m_programa, m_referencia;
    std::string m_previa = platform::fs::programFolder();
};

// Both accounts start, each saves a return and sees the other's, each restores the other's
// backup, eight processes of both save at once and nothing is lost; afterwards every entry
// of the shared folder is the group's (files 0660, folders 2770, the folder's group), the
// account outside the group reads nothing there nor in the accounts' own folders, and the
// program folder is as installed.
TEST_F(RedCompartida, TwoAccountsOfTheGroupWorkOnOneSharedFolderAndNoOtherReadsAnything) {
    const gid_t grupo = ::getgrnam(s_grupo.c_str())->gr_gid;
    const auto instalado = Arbol(m_programa);
    for (mode_t mascara : {mode_t{022}, mode_t{077}}) {
        const std::string ronda = mascara == 022 ? "022" : "077";
        SCOPED_TRACE("umask " + ronda);
        const std::string red = CarpetaCompartida("red" + ronda);
        const Puesto a = NuevoPuesto(s_a, mascara, ronda), b = NuevoPuesto(s_b, mascara, ronda);
        const std::string nifA = strNIF(1), nifB = strNIF(2);

        // The first workstation installs the shared folder, saves a return and a backup.
        Respuesta r = Como(a, [&](std::string& informe) {
            return Arrancar(red, informe, [&](Mdi& w) {
                const int g = Guardar(1, informe);
                HacerCopia(w, "Copia A.KVO");
                return g;
            });
        });
        EXPECT_EQ(r.codigo, 0) << r.informe;
        EXPECT_TRUE(r.tiene("NIFS|" + nifA + ";")) << r.informe;
        EXPECT_TRUE(fs::exists(red + "/Copia A.KVO")) << r.informe;

        // The second one starts on it, sees that return and adds its own.
        r = Como(b, [&](std::string& informe) {
            return Arrancar(red, informe, [&](Mdi& w) {
                const int g = Guardar(2, informe);
                HacerCopia(w, "Copia B.KVO");
                return g;
            });
        });
        EXPECT_EQ(r.codigo, 0) << r.informe;
        EXPECT_TRUE(r.tiene("ARRANCADO")) << r.informe;
        EXPECT_TRUE(r.tiene("NIFS|" + nifA + ";")) << r.informe;
        EXPECT_TRUE(r.tiene("NIFS|" + nifA + ";" + nifB + ";")) << r.informe;

        // Each restores the other's backup.
        r = Como(a, [&](std::string& informe) {
            return Arrancar(red, informe, [&](Mdi& w) {
                RecuperarCopia(w, "Copia B.KVO");
                informe += Declaraciones() + "\n";
                return 0;
            });
        });
        EXPECT_EQ(r.codigo, 0) << r.informe;
        EXPECT_NE(r.informe.find("|La copia de seguridad se ha recuperado correctamente.\n"),
                  std::string::npos)
            << r.informe;
        r = Como(b, [&](std::string& informe) {
            return Arrancar(red, informe, [&](Mdi& w) {
                RecuperarCopia(w, "Copia A.KVO");
                informe += "RECUPERADA" + Declaraciones() + "\n";
                return 0;
            });
        });
        EXPECT_EQ(r.codigo, 0) << r.informe;
        EXPECT_TRUE(r.tiene("RECUPERADANIFS|" + nifA + ";")) << r.informe;

        // Eight workstations of both accounts save at once.
        constexpr int32_t kProcesos = 8, kGuardados = 10;
        std::vector<std::pair<pid_t, int>> hijos;
        for (int32_t i = 0; i < kProcesos; ++i) {
            int lectura = -1;
            const pid_t pid = Lanzar(
                i % 2 ? b : a,
                [&, i](std::string& informe) {
                    ClsConfInstalacion::RegistrarCarpetaRed(platform::fs::userSettingsFile(kIni));
                    std::string error;
                    const int32_t fallidos = guardado_concurrente::GuardarEnEsteProceso(
                        red, 10 + i, kGuardados, error, m_referencia);
                    informe += "ERROR|" + error + "\n";
                    return fallidos == 0 ? 0 : 3;
                },
                lectura);
            hijos.emplace_back(pid, lectura);
        }
        for (auto [pid, lectura] : hijos) {
            const Respuesta h = Esperar(pid, lectura);
            EXPECT_EQ(h.codigo, 0) << h.informe;
        }
        {
            auto bd = platform::db::OpenDatabase(red + "/QM480W08.MDB", false, true);
            auto rs =
                bd->OpenRecordset("SELECT COUNT(*), COUNT(DISTINCT CONTADOR) FROM DECLARACION110",
                                  platform::db::dbOpenSnapshot);
            EXPECT_EQ(rs->Value(0).toLong(), 1 + kProcesos * kGuardados);
            EXPECT_EQ(rs->Value(1).toLong(), 1 + kProcesos * kGuardados);
            rs->Close();
            bd->Close();
        }

        // Every entry of the shared folder is the group's, whatever the umask.
        std::ostringstream listado;
        const auto entradas = Entradas(red);
        for (const Entrada& e : entradas) {
            SCOPED_TRACE(e.ruta);
            const std::string duenio = e.uid == s_a.uid   ? s_a.name
                                       : e.uid == s_b.uid ? s_b.name
                                                          : std::to_string(e.uid);
            listado << Permisos(e.modo) << " " << duenio << " "
                    << (e.gid == grupo ? s_grupo : std::to_string(e.gid)) << " ."
                    << e.ruta.substr(red.size()) << "\n";
            EXPECT_EQ(e.gid, grupo);
            EXPECT_EQ(e.modo & 07777, S_ISDIR(e.modo) ? 02770u : 0660u);
        }
        if (mascara == 022)
            std::cout << "The shared folder after both accounts' roads (umask 022):\n"
                      << listado.str();
        // The accounts' own folders are their owner's only: the settings, and the log's
        // folders where a line was written.
        std::vector<std::string> propias;
        for (const Puesto* p : {&a, &b}) {
            for (const char* f : {"/.config", "/.config/korva", "/.config/korva/QM480_2008.INI",
                                  "/.local", "/.local/state", "/.local/state/korva"}) {
                SCOPED_TRACE(p->home + f);
                struct stat st {};
                const bool hay = ::lstat((p->home + f).c_str(), &st) == 0;
                if (!hay && std::string(f).rfind("/.local", 0) == 0) continue;
                ASSERT_TRUE(hay);
                EXPECT_EQ(st.st_mode & 07777, S_ISDIR(st.st_mode) ? 0700u : 0600u);
            }
            for (const Entrada& e : Entradas(p->home)) propias.push_back(e.ruta);
        }

        // The account outside the group reads nothing of any of them.
        const Puesto c = NuevoPuesto(s_c, 022, ronda);
        std::vector<std::string> rutas;
        for (const Entrada& e : entradas) rutas.push_back(e.ruta);
        for (const std::string& p : propias)
            if (p.find("/.config") != std::string::npos || p.find("/.local") != std::string::npos)
                rutas.push_back(p);
        r = Como(c, [&](std::string& informe) {
            for (const std::string& ruta : rutas) {
                const int fd = ::open(ruta.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
                if (fd < 0) continue;
                char byte;
                struct stat st {};
                ::fstat(fd, &st);
                DIR* d = S_ISDIR(st.st_mode) ? ::fdopendir(::dup(fd)) : nullptr;
                const bool leido = d ? ::readdir(d) != nullptr : ::read(fd, &byte, 1) >= 0;
                if (d) ::closedir(d);
                ::close(fd);
                if (leido) informe += "LEIDO|" + ruta + "\n";
            }
            return 0;
        });
        EXPECT_EQ(r.codigo, 0);
        EXPECT_EQ(r.informe, "") << "the account outside the group read these";
        // Nothing of any road went into the program folder.
        EXPECT_EQ(Arbol(m_programa), instalado);
        if (mascara == 022) {
            std::cout << "What the account outside the group could read of " << rutas.size()
                      << " entries: " << (r.informe.empty() ? "nothing" : r.informe) << "\n";
            for (const std::string& ruta : rutas)
                if (ruta.compare(0, red.size(), red) != 0)
                    std::cout << "  tried: " << ruta.substr(m_dir.str().size()) << "\n";
        }
    }
}

// Each account's attached documents are its own. In a local installation they are stored in
// the account's own data folder, which no other account reads, and a colleague's list of
// stored documents does not show them; in a network installation the colleagues of the group
// share them in the shared folder. No road writes anything into the program folder, read-only
// as installed: the starts, and the documents stored, listed and printed.
TEST_F(RedCompartida, EachAccountsAttachedDocumentsAreItsOwnAndNothingIsWrittenInTheProgramFolder) {
    const auto instalado = Arbol(m_programa);
    const gid_t grupo = ::getgrnam(s_grupo.c_str())->gr_gid;
    const std::string nifA = strNIF(1), nifB = strNIF(2);
    auto contestar = [&](const Puesto& p, const std::string& red, const std::string& nif,
                         const char* nombre) {
        return Como(p, [&](std::string& informe) {
            return Arrancar(red, informe, [&](Mdi& w) {
                Contestacion(w, nif, nombre, p.home + "/contestacion.pdf", informe);
                AnotarCajas(informe);
                return 0;
            });
        });
    };
    auto impreso = [](const Puesto& p) {
        return korva::testing::readFile(p.home + "/contestacion.pdf").rfind("%PDF", 0) == 0;
    };
    struct Ronda {
        const char* nombre;
        bool red;
        const char* vistoPorB;  // what the second account's list shows before it stores
        const char* despuesB;
    };
    const Ronda kRondas[] = {
        {"local", false, "GUARDADOS|\n", "GUARDADOS|1 ARANA JON;\n"},
        {"red", true, "GUARDADOS|1 ZUBIRI ANE;\n", "GUARDADOS|2 ARANA JON;1 ZUBIRI ANE;\n"},
    };
    for (const auto& ronda : kRondas) {
        SCOPED_TRACE(ronda.nombre);
        const std::string red =
            ronda.red ? CarpetaCompartida(std::string("adj") + ronda.nombre) : "";
        const Puesto a = NuevoPuesto(s_a, 022, ronda.nombre),
                     b = NuevoPuesto(s_b, 022, ronda.nombre);
        Respuesta r = contestar(a, red, nifA, "ZUBIRI ANE");
        EXPECT_EQ(r.codigo, 0) << r.informe;
        EXPECT_NE(r.informe.find("GUARDADOS|\nGUARDADOS|1 ZUBIRI ANE;\n"), std::string::npos)
            << r.informe;
        EXPECT_TRUE(impreso(a)) << r.informe;
        r = contestar(b, red, nifB, "ARANA JON");
        EXPECT_EQ(r.codigo, 0) << r.informe;
        EXPECT_NE(r.informe.find(std::string(ronda.vistoPorB) + ronda.despuesB), std::string::npos)
            << r.informe;
        EXPECT_TRUE(impreso(b)) << r.informe;
        EXPECT_EQ(r.informe.find("CAJA|"), std::string::npos) << r.informe;
        EXPECT_EQ(r.informe.find("VENTANA|"), std::string::npos) << r.informe;
        const size_t visto = r.informe.find("GUARDADOS|");
        if (visto != std::string::npos)
            std::cout << "Documentos guardados as the second account (" << ronda.nombre
                      << ") sees them before it stores one: "
                      << r.informe.substr(visto, r.informe.find('\n', visto) - visto) << "\n";
        if (ronda.red) {
            // The group's, whatever the umask.
            for (const std::string& f : {red + "/_NQ", red + "/_NQ/NQ08.MDB"}) {
                SCOPED_TRACE(f);
                struct stat st {};
                ASSERT_EQ(::stat(f.c_str(), &st), 0);
                EXPECT_EQ(st.st_gid, grupo);
                EXPECT_EQ(st.st_mode & 07777, S_ISDIR(st.st_mode) ? 02770u : 0660u);
            }
        } else {
            // Each account's own, and nothing of it where another account could read it.
            for (const Puesto* p : {&a, &b}) {
                const std::string datos = p->home + "/.local/share/korva";
                for (const std::string& f : {datos, datos + "/_NQ", datos + "/_NQ/NQ08.MDB"}) {
                    SCOPED_TRACE(f);
                    struct stat st {};
                    ASSERT_EQ(::stat(f.c_str(), &st), 0);
                    EXPECT_EQ(st.st_uid, p->cuenta->uid);
                    EXPECT_EQ(st.st_mode & 07777, S_ISDIR(st.st_mode) ? 0700u : 0600u);
                }
            }
        }
    }
    EXPECT_EQ(Arbol(m_programa), instalado);
}

// Each box says what is wrong, in the user's language. An account added to the shared
// folder's group since its session began is told to log in again, with the group named; one
// outside the group that chooses the shared folder at its first start is told that, not the
// refused copy's system text; a reference database that cannot be read is named with its
// likely cause.
TEST_F(RedCompartida, TheBoxesOfARefusedStartSayWhatIsWrong) {
    const std::string red = CarpetaCompartida("red");
    ASSERT_EQ(Como(NuevoPuesto(s_a, 022, "a"),
                   [&](std::string& informe) { return Arrancar(red, informe); })
                  .codigo,
              0);
    struct Caso {
        const char* que;
        const Cuenta* cuenta;
        const char* idioma;
        std::string caja;
    };
    const std::string sesion = "su cuenta pertenece al grupo «" + s_grupo +
                               "» de la carpeta, pero la sesión en curso todavía no lo tiene: "
                               "cierre la sesión y vuelva a entrar.";
    const Caso kCasos[] = {
        {"added to the group since the session began", &s_d, "C",
         "CAJA|KVO|No se puede usar la carpeta de datos:\r\nLa carpeta " + red + ": " + sesion},
        {"the same in Basque", &s_d, "E",
         "CAJA|KVO|Ezin da datu-karpeta erabili:\r\n" + red + " karpeta: zure kontua karpetaren «" +
             s_grupo +
             "» taldekoa da, baina oraingo saioak ez du oraindik talde hori: itxi saioa "
             "eta sartu berriro."},
        {"outside the group", &s_c, "C",
         "CAJA|KVO|No se puede usar la carpeta de datos:\r\nLa carpeta " + red +
             ": su cuenta no pertenece al grupo «" + s_grupo +
             "» de la carpeta: pida a quien administra el equipo que la añada a ese grupo, y "
             "después cierre la sesión y vuelva a entrar."},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.que);
        const Puesto p = NuevoPuesto(*c.cuenta, 022, std::string(c.idioma) + "-" + c.cuenta->name);
        const Respuesta r = Como(p, [&](std::string& informe) {
            platform::ini::writeString(platform::fs::userSettingsFile(kIni), "Opciones", "Idioma",
                                       c.idioma);
            return Arrancar(red, informe, {}, 1);
        });
        EXPECT_NE(r.informe.find(c.caja + "\n"), std::string::npos) << r.informe;
        for (const char* ingles : {"Permission denied", "Origen: ", "Copiar Archivo de Red"})
            EXPECT_EQ(r.informe.find(ingles), std::string::npos) << r.informe;
    }

    // The reference database that the account may not read, then one that is no database.
    const std::string referencia = m_programa + "/QM480R08.MDB";
    struct Referencia {
        const char* que;
        std::function<void()> estropear;
        const char* idioma;
        std::string caja;
    };
    const Referencia kReferencias[] = {
        {"unreadable", [&] { ::chmod(referencia.c_str(), 0400); }, "C",
         "CAJA|KVO|No se puede leer la base de datos de referencia del programa:\r\n" + referencia +
             ": su cuenta no tiene permiso para leerlo: pida a quien administra el equipo que "
             "vuelva a instalar el programa o que le dé ese permiso."},
        {"no database",
         [&] {
             m_dir.write("programa/QM480R08.MDB", "estropeada");
             ::chmod(referencia.c_str(), 0444);
         },
         "E",
         "CAJA|KVO|Ezin da programaren erreferentziako datu-basea irakurri:\r\n" + referencia +
             ": hondatuta dago edo ez da programaren datu-base bat: instalatu programa berriro."},
    };
    for (const auto& c : kReferencias) {
        SCOPED_TRACE(c.que);
        c.estropear();
        const Puesto p = NuevoPuesto(s_a, 022, std::string("ref-") + c.idioma);
        const Respuesta r = Como(p, [&](std::string& informe) {
            platform::ini::writeString(platform::fs::userSettingsFile(kIni), "Opciones", "Idioma",
                                       c.idioma);
            return Arrancar("", informe);
        });
        EXPECT_EQ(r.codigo, 1);
        EXPECT_NE(r.informe.find(c.caja + "\n"), std::string::npos) << r.informe;
        EXPECT_EQ(r.informe.find("exclusively"), std::string::npos) << r.informe;
    }
}

// A shared file that another account's earlier version left to itself is named, with what
// is missing, in the start's box (and so in the log) rather than leaving a start that says
// nothing; the owner's next start gives it back to the group. A backup that its maker kept
// private says why it cannot be restored, in the user's language.
TEST_F(RedCompartida, ARefusedSharedFileIsNamedAndAPrivateBackupSaysWhy) {
    const std::string red = CarpetaCompartida("red");
    const Puesto a = NuevoPuesto(s_a, 022, "r"), b = NuevoPuesto(s_b, 022, "r");
    Respuesta r = Como(a, [&](std::string& informe) {
        return Arrancar(red, informe, [&](Mdi& w) {
            HacerCopia(w, "Copia A.KVO");
            return 0;
        });
    });
    ASSERT_EQ(r.codigo, 0) << r.informe;
    r = Como(b, [&](std::string& informe) { return Arrancar(red, informe); });
    ASSERT_EQ(r.codigo, 0) << r.informe;

    // What an earlier version left: the owner's bits only for the group's read.
    for (const char* f : {"QM480W08.MDB", "QM480N08.MDB"}) ::chmod((red + "/" + f).c_str(), 0640);
    ::chmod((red + "/Copia A.KVO").c_str(), 0600);
    // The colleague works in Basque.
    r = Como(b, [&](std::string& informe) {
        platform::ini::writeString(platform::fs::userSettingsFile(kIni), "Opciones", "Idioma", "E");
        return Arrancar(red, informe);
    });
    EXPECT_EQ(r.codigo, 1);
    const std::string caja = "CAJA|KVO|Ezin da datu-karpeta erabili:\r\n" + red +
                             "/QM480W08.MDB fitxategia: idazteko baimena falta da.\r\n" + red +
                             "/QM480N08.MDB fitxategia: idazteko baimena falta da.\r\n\r\nEskatu "
                             "karpeta kudeatzen duenari zure taldeari irakurtzeko eta idazteko "
                             "baimena emateko.";
    EXPECT_NE(r.informe.find(caja), std::string::npos) << r.informe;
    EXPECT_NE(r.informe.find(kFallo), std::string::npos) << r.informe;
    // The log names the file too.
    const std::string traza = korva::testing::readFile(b.home + "/.local/state/korva/trace.log");
    EXPECT_NE(traza.find("/red/QM480W08.MDB fitxategia: idazteko baimena falta da."),
              std::string::npos)
        << traza;

    // The owner's start gives its files back to the group, the colleague then starts, and
    // the private copy is refused with its cause.
    r = Como(a, [&](std::string& informe) { return Arrancar(red, informe); });
    EXPECT_EQ(r.codigo, 0) << r.informe;
    ::chmod((red + "/Copia A.KVO").c_str(), 0600);
    r = Como(b, [&](std::string& informe) {
        platform::ini::writeString(platform::fs::userSettingsFile(kIni), "Opciones", "Idioma", "C");
        return Arrancar(red, informe, [&](Mdi& w) {
            RecuperarCopia(w, "Copia A.KVO");
            return 0;
        });
    });
    EXPECT_EQ(r.codigo, 0) << r.informe;
    EXPECT_NE(r.informe.find("CAJA|Restaurar copia de seguridad|No tiene permiso para leer la "
                             "copia de seguridad " +
                             red + "/Copia A.KVO."),
              std::string::npos)
        << r.informe;
    EXPECT_EQ(r.informe.find("File not found"), std::string::npos) << r.informe;
}

}  // namespace
}  // namespace korva
