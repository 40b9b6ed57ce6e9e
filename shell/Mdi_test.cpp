#include "shell/Mdi.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "bridge/F_APP_PARAM.h"
#include "bridge/F_KVO_FTP.h"
#include "bridge/actualizacion_testing.h"
#include "catalog/clsgestorObjetos.h"
#include "common/KVX_FINI.h"
#include "common/maindesk/clsManejadorControles.h"
#include "desk/B_Utilidades_Comun.h"
#include "desk/clsGestorRed.h"
#include "desk/declarants/F_DECLARACION_LISTA.h"
#include "desk/declarants/F_DECLARANTE_LISTA.h"
#include "desk/declarants/declarants_testing.h"
#include "desk/list/ctrlLista.h"
#include "platform/core/convert.h"
#include "platform/core/date.h"
#include "platform/runtime/runtime_error.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/fs/files.h"
#include "platform/trace/trace.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/operation.h"
#include "shell/Main.h"
#include "shell/Mdi_copias_testing.h"
#include "shell/Mdi_testing.h"
#include "shell/shell_testing.h"
#include "store/clsInterfazAlmacDAO36.h"
#include "vault/ClsConversionBD.h"
#include "vault/F_ELEGIR.h"
#include "vault/F_GUARDAR.h"
#include "vault/F_INFORME_CS.h"

namespace korva {
namespace {

namespace ui = platform::ui;
using shell_test::CierraModales;
using shell_test::contiene;
using shell_test::elegir;
using shell_test::menu;
using shell_test::UsuarioCopias;

// The main window with its update search observed.
class MdiPrueba : public Mdi {
public:
    using Mdi::Form_Activate;
};

// A user at the update wizard: each time it shows, notes it, runs `pasos` on it and closes it.
// The other modal windows are left to the caller.
class UsuarioActualizaciones {
public:
    explicit UsuarioActualizaciones(std::function<void(F_KVO_FTP&)> p_pasos = {})
        : m_pasos(std::move(p_pasos)) {
        ui::Form::modalShown() = [this](ui::Form& f) {
            auto* asistente = dynamic_cast<F_KVO_FTP*>(&f);
            if (!asistente) return;
            colAsistentes.push_back(f.Caption());
            if (m_pasos) m_pasos(*asistente);
            if (f.isLoaded()) static_cast<ui::CommandButton&>(f.control("cmdSalir")).press();
            if (f.isLoaded()) f.Unload();
        };
    }
    ~UsuarioActualizaciones() { ui::Form::modalShown() = nullptr; }
    UsuarioActualizaciones(const UsuarioActualizaciones&) = delete;
    UsuarioActualizaciones& operator=(const UsuarioActualizaciones&) = delete;
    // The caption of each wizard shown.
    std::vector<std::string> colAsistentes;

private:
    std::function<void(F_KVO_FTP&)> m_pasos;
};

// The open child window of kind T, the last one shown; nullptr when none is open.
template <class T>
T* hija(Mdi& w) {
    T* r = nullptr;
    for (ui::Form* f : w.children())
        if (auto* t = dynamic_cast<T*>(f); t && f->isLoaded() && f->Visible()) r = t;
    return r;
}

int32_t hijasAbiertas(Mdi& w) {
    int32_t n = 0;
    for (ui::Form* f : w.children()) n += f->isLoaded() ? 1 : 0;
    return n;
}

ui::CommandButton& boton(ui::Form& f, const char* p_strNombre, int32_t p_intIndice) {
    return static_cast<ui::CommandButton&>(f.control(p_strNombre, p_intIndice));
}

class MdiTest : public shell_test::PantallasTest {
protected:
    void SetUp() override {
        PantallasTest::SetUp();
        QApplication::setQuitOnLastWindowClosed(false);
        m_version = B_Utilidades_Comun::versionPrograma();
        B_Utilidades_Comun::setVersionPrograma({1, 0, 0});
    }
    void TearDown() override {
        B_Utilidades_Comun::setVersionPrograma(m_version);
        PantallasTest::TearDown();
    }
    std::string idiomaINI() const {
        return KVX_FINI::strLeerClaveINI(maindesk::strFicheroINIPrograma(), "Opciones", "Idioma",
                                         "(ninguno)");
    }

private:
    B_Utilidades_Comun::VersionPrograma m_version;
};

TEST_F(MdiTest, LoadCaptionsTheWindowAndEveryMenuEntryInItsLanguage) {
    struct Caso {
        const char *idioma, *titulo, *declarante, *abrir, *consultas;
        bool castellano;
    };
    const Caso casos[] = {
        {"C", "Oskariko Valdo Konseria - Modelos 110 / 111 - 2009 (v1.0)", "&Declarante", "&Abrir",
         "Atención a consultas", true},
        {"E", "Oskariko Valdo Konseria - 110 / 111 ereduak - 2009 (v1.0)", "&Aitorlea", "&Ireki",
         "Kontsulten arreta", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        MdiPrueba w;
        EXPECT_EQ(menu(w, "MnuDec", 1).Caption(), "&Abrir_");
        w.strIdioma(c.idioma);
        w.Load();
        EXPECT_EQ(w.Caption(), c.titulo);
        EXPECT_EQ(menu(w, "MnuDeclarante").Caption(), c.declarante);
        EXPECT_EQ(menu(w, "MnuDec", 1).Caption(), c.abrir);
        EXPECT_EQ(menu(w, "mnuAyCons").Caption(), c.consultas);
        EXPECT_EQ(menu(w, "MnuDec", 2).Caption(), "-");
        EXPECT_EQ(menu(w, "mnuSeparador2").Caption(), "-");
        // Every entry has its row: no design caption is left.
        for (ui::Control* control : w.Controls()) {
            SCOPED_TRACE(control->Name());
            EXPECT_NE(control->Caption().back(), '_');
        }
        EXPECT_EQ(menu(w, "mnuIdCas").Checked(), c.castellano);
        EXPECT_EQ(menu(w, "mnuIdEus").Checked(), !c.castellano);
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(MdiTest, AMissingDefinitionIsReportedOnceAndTheDesignCaptionsStay) {
    QM480_MAIN::LiberarObjetosGlobales();
    MdiPrueba w;
    w.Load();
    EXPECT_EQ(boxes(), std::vector<std::string>{"MDI:Load|Object variable or With block variable "
                                                "not set"});
    EXPECT_EQ(w.Caption(), "Oskariko Valdo Konseria - Modelos 110/111 - 2009 (v1.0)");
    EXPECT_EQ(menu(w, "MnuDeclarante").Caption(), "Declarante_");
    EXPECT_TRUE(menu(w, "mnuIdCas").Checked());
    // The switch cannot caption either; the caption keeps its one version.
    elegir(w, "mnuIdEus");
    EXPECT_EQ(w.Caption(), "Oskariko Valdo Konseria - Modelos 110/111 - 2009 (v1.0)");
    EXPECT_TRUE(menu(w, "mnuIdEus").Checked());
    EXPECT_EQ(idiomaINI(), "E");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(MdiTest, EveryCommandStandsEnabled) {
    MdiPrueba w;
    w.Load();
    for (const char* strNombre :
         {"mnuIdCas", "mnuIdEus", "mnuAyCons", "mnuHacerCS", "mnuRecuperarCS",
          "mnuBuscarActualizaciones", "mnuConfiguracion", "MnuImpresion", "mnuImportarIVA",
          "mnuImportar190", "mnuEscribir", "mnuContestacion", "mnuRecurso"})
        EXPECT_TRUE(menu(w, strNombre).Enabled()) << strNombre;
    EXPECT_TRUE(menu(w, "MnuDec", 1).Enabled());
    EXPECT_TRUE(menu(w, "MnuDec", 3).Enabled());
}

// The update search of the help menu, twice in each language, where the update server does
// not answer: the wizard's search tells the user so in the user's language and the wizard
// stays on its first step; leaving it leaves the main window as it was.
TEST_F(MdiTest, TheUpdateSearchFromTheMenuTellsInTheUsersLanguageThatTheServerDoesNotAnswer) {
    const std::string direccion =
        "http://127.0.0.1:" + std::to_string(actualizacion_testing::puertoCerrado()) +
        "/QM480_2009.IAV";
    globals().strFicheroINI = dir.str() + "/QM480_2008.INI";
    KVX_FINI::EscribirClaveINI(globals().strFicheroINI, "GesAct", "Archivo", direccion);
    KVX_FINI::EscribirClaveINI(globals().strFicheroINI, "GesAct", "TiempoConexion", "2");
    std::vector<int32_t> colPasos;
    UsuarioActualizaciones usuario([&](F_KVO_FTP& f) {
        static_cast<ui::CommandButton&>(f.control("cmd", 1)).press();
        colPasos.push_back(f.intPaso());
    });
    Mdi w;
    {
        // The description shown at the first activation is closed; the closer goes before
        // the wizard comes.
        CierraModales cierra;
        w.Show();
        for (int32_t i = 0; i < 200 && cierra.vistas.empty(); ++i) ui::sleepProcessingEvents(5);
        ui::sleepProcessingEvents(50);
        ASSERT_EQ(cierra.vistas.size(), 1u);
    }
    for (const char* idioma : {"C", "E", "E", "C"}) {
        SCOPED_TRACE(idioma);
        elegir(w, std::string(idioma) == "E" ? "mnuIdEus" : "mnuIdCas");
        box->clear();
        elegir(w, "mnuBuscarActualizaciones");
        const std::string texto = std::string(idioma) == "E"
                                      ? "Ezin izan da fitxategiarekin konektatu"
                                      : "No se pudo conectar con el archivo";
        EXPECT_EQ(boxes(), std::vector<std::string>{"Oskariko Valdo Konseria|" + texto +
                                                    ".\r\n\r\n" + direccion});
        EXPECT_TRUE(w.Visible());
        EXPECT_EQ(hijasAbiertas(w), 0);
    }
    EXPECT_EQ(usuario.colAsistentes.size(), 4u);
    EXPECT_EQ(colPasos, (std::vector<int32_t>{1, 1, 1, 1}));
    EXPECT_EQ(KVX_FINI::strLeerClaveINI(globals().strFicheroINI, "Actualizacion",
                                        "FechaUltimaComprobacion", "<no>"),
              "<no>");
}

// Where the update server offers a newer version, the wizard of the help menu shows it; the
// next time, taken to its end, it starts the update program and the main program ends.
TEST_F(MdiTest, AnUpdateInstalledFromTheMenuEndsTheProgram) {
    using namespace actualizacion_testing;
    korva::testing::TempDir servidor;
    LocalServer http(kHttpServer, std::vector<std::string>{servidor.str()});
    Editor editor;
    const std::string marcador = dir.str() + "/actualizado.txt";
    const std::string programa = programaActualizacion(marcador, 3000);
    servidor.write("QM480_Actualiza.sh", programa);
    Informacion info;
    info.major = 2;
    info.minor = 2;
    info.revision = 0;
    info.file = "http://" + http.address() + "/QM480_Actualiza.sh";
    info.size = static_cast<int64_t>(programa.size());
    info.control = md5(programa);
    servidor.write("QM480_2009.IAV", editor.firmar(textoInformacion(info)));
    globals().strCarpetaTrabajo = dir.str();
    globals().strFicheroINI = dir.str() + "/QM480_2008.INI";
    for (const auto& [clave, valor] :
         {std::pair<const char*, std::string>{"Archivo",
                                              "http://" + http.address() + "/QM480_2009.IAV"},
          {"ClavePublica", editor.strClavePublica()},
          {"TiempoConexion", "2"},
          {"TiempoInactividad", "2"}})
        KVX_FINI::EscribirClaveINI(globals().strFicheroINI, "GesAct", clave, valor);
    platform::setClock([] { return platform::Date::fromParts(2009, 5, 6, 7, 8, 9); });
    Mdi w;
    {
        CierraModales cierra;
        w.Show();
        for (int32_t i = 0; i < 200 && cierra.vistas.empty(); ++i) ui::sleepProcessingEvents(5);
        ui::sleepProcessingEvents(50);
    }
    int32_t intPasos = 2;
    std::vector<int32_t> colPasos;
    UsuarioActualizaciones usuario([&](F_KVO_FTP& f) {
        for (int32_t i = 0; i < intPasos && f.isLoaded(); ++i) {
            static_cast<ui::CommandButton&>(f.control("cmd", 1)).press();
            colPasos.push_back(f.isLoaded() ? f.intPaso() : 0);
        }
    });
    elegir(w, "mnuBuscarActualizaciones");
    EXPECT_EQ(colPasos, (std::vector<int32_t>{2, 3}));
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(KVX_FINI::strLeerClaveINI(globals().strFicheroINI, "Actualizacion",
                                        "FechaUltimaComprobacion", "<no>"),
              "06/05/2009");
    EXPECT_EQ(korva::testing::readFile(marcador), "");

    colPasos.clear();
    intPasos = 3;
    box->clear();
    elegir(w, "mnuBuscarActualizaciones");
    EXPECT_EQ(colPasos, (std::vector<int32_t>{2, 3, 0}));
    for (int32_t i = 0; i < 100 && korva::testing::readFile(marcador).empty(); ++i)
        ui::sleepProcessingEvents(50);
    EXPECT_EQ(korva::testing::readFile(marcador), "actualizado\n");
    EXPECT_FALSE(w.Visible());
    EXPECT_FALSE(globals().objGestorPantallas);
    EXPECT_EQ(usuario.colAsistentes.size(), 2u);
    platform::setClock({});
}

// The settings entry of the help menu opens the application settings dialog, twice in each
// language, for the main program of the program folder and the settings file of the running
// copy: accepted, it writes the choice and says a restart is needed; cancelled, it writes
// nothing; the next dialog shows what was written.
TEST_F(MdiTest, TheSettingsEntryOpensTheApplicationSettings) {
    std::filesystem::copy_file(korva::testing::stageDir() + "/Korvadesk", dir.path() / "Korvadesk");
    globals().strFicheroINI = dir.str() + "/usuario/QM480_2008.INI";
    korva::testing::TempDir datos;
    globals().strCarpetaTrabajo = datos.str();
    struct Caso {
        const char* idioma;
        int32_t comprobar;  // the update check chosen, -1 cancels
        const char* automatica;
    };
    const Caso casos[] = {{"C", 0, "S"}, {"E", -1, "S"}, {"E", 2, "N"}, {"C", -1, "N"}};
    std::vector<std::string> colVistas;
    ui::Form::modalShown() = [&](ui::Form& f) {
        if (!dynamic_cast<F_APP_PARAM*>(&f)) return;
        std::string marcada;
        for (int32_t i = 0; i < 3; ++i)
            if (f.control("optComprobar", i).Value().toBool()) marcada = std::to_string(i);
        colVistas.push_back(f.Caption() + "|" + f.control("lblAplicacion").Caption() + "|" +
                            marcada);
        for (const auto& c : casos)
            if (colVistas.size() == size_t(&c - casos + 1)) {
                if (c.comprobar >= 0) f.control("optComprobar", c.comprobar).setValue(true);
                static_cast<ui::CommandButton&>(f.control("cmd", c.comprobar >= 0 ? 0 : 1)).press();
            }
        if (f.isLoaded()) f.Unload();
    };
    Mdi w;
    {
        CierraModales cierra;
        w.Show();
        for (int32_t i = 0; i < 200 && cierra.vistas.empty(); ++i) ui::sleepProcessingEvents(5);
        ui::sleepProcessingEvents(50);
    }
    const std::string fecha =
        platform::formatDate(platform::fs::FileDateTime(dir.str() + "/Korvadesk"), "dd/mm/yyyy");
    const std::string aplicacion = "Korvadesk\r\n" + fecha + "     v1.0";
    std::vector<std::string> colEsperadas;
    std::string marcadaAntes = "2";
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.idioma) + " " + std::to_string(c.comprobar));
        elegir(w, std::string(c.idioma) == "E" ? "mnuIdEus" : "mnuIdCas");
        box->clear();
        elegir(w, "mnuConfiguracion");
        const std::string titulo = std::string(c.idioma) == "E" ? "Aplikazioaren konfigurazioa"
                                                                : "Configuración de la aplicación";
        colEsperadas.push_back(titulo + "|" + aplicacion + "|" + marcadaAntes);
        EXPECT_EQ(colVistas, colEsperadas);
        const auto vistas = boxes();
        if (c.comprobar < 0) {
            EXPECT_EQ(vistas, std::vector<std::string>{});
        } else {
            ASSERT_EQ(vistas.size(), 1u);
            EXPECT_TRUE(vistas[0].starts_with(titulo + "|")) << vistas[0];
            if (std::string(c.idioma) == "C") {
                EXPECT_EQ(vistas[0], titulo +
                                         "|Para que tengan efecto los cambios, debe "
                                         "reiniciar la aplicación");
            }
            marcadaAntes = std::to_string(c.comprobar);
        }
        EXPECT_EQ(KVX_FINI::strLeerClaveINI(globals().strFicheroINI, "Actualizacion", "Automatica",
                                            "<no>"),
                  c.automatica);
        EXPECT_TRUE(w.Visible());
    }
    ui::Form::modalShown() = nullptr;
}

// Each attached-documents entry opens the main window of its kind, in the window's language,
// over the user's attached documents' database, made in the data folder from the program
// folder's template; closing it ends the command.
TEST_F(MdiTest, TheAttachedDocumentEntriesOpenTheirMainWindows) {
    std::filesystem::copy(korva::testing::stageDir() + "/_NQ", dir.path() / "_NQ",
                          std::filesystem::copy_options::recursive);
    struct Caso {
        const char* entrada;
        const char* idioma;
        const char* ventana;
        const char* titulo;
    };
    const Caso casos[] = {
        {"mnuContestacion", "C", "F_REQUER", "Contestación a requerimiento"},
        {"mnuEscribir", "C", "F_RECTIF", "Escrito de rectificación"},
        {"mnuRecurso", "C", "F_RECURSO", "Recurso de reposición"},
        {"mnuContestacion", "E", "F_REQUER", "Errekerimenduari erantzuna"},
        {"mnuEscribir", "E", "F_RECTIF", "Zuzentzeko idazkia"},
        {"mnuRecurso", "E", "F_RECURSO", "Berraztertzeko errekurtsoa"},
    };
    std::vector<std::string> vistas;
    ui::Form::modalShown() = [&](ui::Form& f) {
        vistas.push_back(f.Name() + "|" + f.Caption());
        f.Unload();
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.entrada) + " " + c.idioma);
        vistas.clear();
        MdiPrueba w;
        w.strIdioma(c.idioma);
        w.Load();
        elegir(w, c.entrada);
        EXPECT_EQ(vistas, std::vector<std::string>{std::string(c.ventana) + "|" + c.titulo});
        EXPECT_TRUE(boxes().empty());
    }
    ui::Form::modalShown() = nullptr;
}

TEST_F(MdiTest, TheLanguageSwitchRecaptionsOnARealChangeAndAlwaysWritesTheSetting) {
    MdiPrueba w;
    w.Load();
    ASSERT_EQ(idiomaINI(), "(ninguno)");

    elegir(w, "mnuIdEus");
    EXPECT_EQ(w.strIdioma(), "E");
    EXPECT_EQ(w.Caption(), "Oskariko Valdo Konseria - 110 / 111 ereduak - 2009 (v1.0)");
    EXPECT_EQ(menu(w, "mnuUtil").Caption(), "&Tresnak");
    EXPECT_FALSE(menu(w, "mnuIdCas").Checked());
    EXPECT_TRUE(menu(w, "mnuIdEus").Checked());
    EXPECT_EQ(idiomaINI(), "E");

    // The same language again: the ticks and the setting, but no captions.
    w.setCaption("marca");
    menu(w, "mnuIdCas").setChecked(true);
    elegir(w, "mnuIdEus");
    EXPECT_EQ(w.Caption(), "marca");
    EXPECT_FALSE(menu(w, "mnuIdCas").Checked());
    EXPECT_TRUE(menu(w, "mnuIdEus").Checked());
    EXPECT_EQ(idiomaINI(), "E");

    elegir(w, "mnuIdCas");
    EXPECT_EQ(w.strIdioma(), "C");
    EXPECT_EQ(w.Caption(), "Oskariko Valdo Konseria - Modelos 110 / 111 - 2009 (v1.0)");
    EXPECT_EQ(menu(w, "mnuUtil").Caption(), "&Utilidades");
    EXPECT_TRUE(menu(w, "mnuIdCas").Checked());
    EXPECT_FALSE(menu(w, "mnuIdEus").Checked());
    EXPECT_EQ(idiomaINI(), "C");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(MdiTest, TheLanguageIsCOrE) {
    struct Caso {
        const char *valor, *idioma;
    };
    const Caso casos[] = {{"E", "E"}, {" e ", "E"}, {"e", "E"}, {"EUS", "C"},
                          {"c", "C"}, {"", "C"},    {"X", "C"}, {" E\t", "C"}};
    MdiPrueba w;
    EXPECT_EQ(w.strIdioma(), "C");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        w.strIdioma("E");
        w.strIdioma(c.valor);
        EXPECT_EQ(w.strIdioma(), c.idioma);
    }
}

TEST_F(MdiTest, TheFirstActivationShowsTheDescriptionAndOffersTheUpdateOnce) {
    struct Caso {
        bool booNueva;
        int32_t intRespuesta;
        int32_t intBusquedas;
    };
    const Caso casos[] = {{false, ui::vbYes, 0}, {true, ui::vbNo, 0}, {true, ui::vbYes, 1}};
    // The update search answered "yes" opens the update wizard.
    UsuarioActualizaciones usuario;
    const std::string strAviso = "Hay una versión nueva. ¿Desea instalarla?";
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.booNueva) + " " + std::to_string(c.intRespuesta));
        usuario.colAsistentes.clear();
        MdiPrueba w;
        w.strMensajeActualizacion(strAviso);
        w.booNuevaActualizacion(c.booNueva);
        w.Load();
        box->clear();
        CierraModales cierra;
        box->answer(c.intRespuesta);
        w.Form_Activate();
        ASSERT_EQ(cierra.vistas.size(), 1u);
        const auto& escudo = cierra.vistas[0];
        EXPECT_TRUE(contiene(escudo, mensaje("GENERAL", 2, "C")));
        EXPECT_TRUE(contiene(escudo, mensaje("GENERAL", 2, "E")));
        EXPECT_TRUE(contiene(escudo, mensaje("GENERAL", 1, "C")));
        EXPECT_TRUE(contiene(escudo, mensaje("GENERAL", 1, "E")));
        EXPECT_TRUE(contiene(escudo,
                             "Oharra: Indarreko arautegiak besterik balio, lehentasuna "
                             "emango zaio."));
        EXPECT_NE(mensaje("GENERAL", 2, "C"), "");
        if (c.booNueva) {
            ASSERT_EQ(box->shown().size(), 1u);
            EXPECT_EQ(box->shown()[0].text, strAviso);
            EXPECT_EQ(box->shown()[0].title, w.Caption());
            EXPECT_EQ(box->shown()[0].style, ui::vbYesNo | ui::vbQuestion);
        } else {
            EXPECT_TRUE(box->shown().empty());
        }
        EXPECT_EQ(usuario.colAsistentes.size(), size_t(c.intBusquedas));
        // Later activations do nothing.
        box->clear();
        w.Form_Activate();
        EXPECT_EQ(cierra.vistas.size(), 1u);
        EXPECT_TRUE(box->shown().empty());
        EXPECT_EQ(usuario.colAsistentes.size(), size_t(c.intBusquedas));
    }
}

TEST_F(MdiTest, ShowingTheWindowActivatesItOnce) {
    MdiPrueba w;
    CierraModales cierra;
    w.Show();
    for (int32_t i = 0; i < 200 && cierra.vistas.empty(); ++i) ui::sleepProcessingEvents(5);
    ui::sleepProcessingEvents(50);
    EXPECT_EQ(cierra.vistas.size(), 1u);
}

TEST_F(MdiTest, TheWindowClosesOnlyWithoutAnOpenChildAndThenReleasesTheGlobals) {
    MdiPrueba w;
    CierraModales cierra;
    w.Show();
    ui::Form hija("frmHija", ui::FormOptions{true});
    hija.Show();
    ASSERT_EQ(hija.mdiParent(), &w);

    ui::Form otra("frmOtra", ui::FormOptions{true});
    otra.Show();
    elegir(w, "MnuDec", 3);
    EXPECT_TRUE(w.Visible());
    // The open child comes to the front.
    EXPECT_EQ(w.ActiveForm(), &hija);
    otra.SetFocus();
    EXPECT_FALSE(w.Unload(ui::vbFormControlMenu));
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.ActiveForm(), &hija);
    EXPECT_TRUE(globals().objGestorPantallas);
    otra.Unload();

    // A window that the main window opened over itself (the print and filing window is
    // shown so, and waited for) keeps it open too.
    hija.Unload();
    QApplication::setActiveWindow(w.window());
    ui::Form encima("frmEncima");
    encima.Show();
    ASSERT_EQ(encima.owner(), w.window());
    elegir(w, "MnuDec", 3);
    EXPECT_TRUE(w.Visible());
    EXPECT_TRUE(encima.Visible());
    EXPECT_TRUE(globals().objGestorPantallas);
    encima.Unload();

    elegir(w, "MnuDec", 3);
    EXPECT_FALSE(w.Visible());
    EXPECT_FALSE(globals().objGestorPantallas);
    EXPECT_FALSE(globals().objGestorMensajes);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(MdiTest, TheContactScreenOpensModalInTheWindowsLanguage) {
    MdiPrueba w;
    w.strIdioma("E");
    w.Load();
    CierraModales cierra;
    elegir(w, "mnuAyCons");
    ASSERT_EQ(cierra.vistas.size(), 1u);
    EXPECT_TRUE(contiene(cierra.vistas[0], "Telefonoa:"));
    EXPECT_TRUE(boxes().empty());
}

TEST(MdiProgramaIVA, TheFirstRuleThatAppliesChoosesTheVATProgram) {
    const Mdi::ProgramaIVA kRL08{"RL08", "QM610W08.MDB"};
    const Mdi::ProgramaIVA kRL07V2{"RL07V2", "QM610W07V2.mdb"};
    struct Caso {
        const char *rl08, *rl07v2;
        int32_t anio;
        Mdi::ProgramaIVA programa;
    };
    const Caso casos[] = {
        {"/opt/rl08", "", 2009, kRL08},
        {"/opt/rl08", "/opt/rl07", 2008, kRL08},
        {"", "/opt/rl07", 2009, kRL07V2},
        {"", "/opt/rl07", 2008, kRL07V2},
        {"", "", 2008, kRL07V2},
        {"", "", 2009, kRL08},
        {"", "", 2007, kRL08},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.rl08) + "|" + c.rl07v2 + "|" + std::to_string(c.anio));
        EXPECT_EQ(Mdi::ElegirProgramaIVA(c.rl08, c.rl07v2, c.anio), c.programa);
    }
}

TEST(MdiProgramaIVA, ReadsTheSharedSettingsFileAndTheClock) {
    korva::testing::TempDir windows;
    const char* anterior = std::getenv("KORVA_WINDIR");
    const std::string strAnterior = anterior ? anterior : "";
    setenv("KORVA_WINDIR", windows.str().c_str(), 1);
    struct Caso {
        const char* ini;
        int32_t anio;
        const char* codigo;
    };
    const Caso casos[] = {
        {"", 2008, "RL07V2"},
        {"", 2010, "RL08"},
        {"[PROGRAMAS DE AYUDA]\r\nRL08=   \r\n", 2008, "RL07V2"},  // a blank value is none
        {"[PROGRAMAS DE AYUDA]\r\nRL07V2=/opt/iva07\r\n", 2010, "RL07V2"},
        {"[Programas de Ayuda]\r\nRL07V2=/opt/iva07\r\nrl08=/opt/iva08\r\n", 2008, "RL08"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.ini) + std::to_string(c.anio));
        windows.write("KVO.INI", c.ini);
        platform::setClock([&] { return platform::Date::fromParts(c.anio, 6, 30, 12, 0, 0); });
        EXPECT_EQ(Mdi::ProgramaIVAInstalado().strCodigoPrograma, c.codigo);
    }
    platform::setClock({});
    if (anterior)
        setenv("KORVA_WINDIR", strAnterior.c_str(), 1);
    else
        unsetenv("KORVA_WINDIR");
}

// A running copy of the program with its user slot and the network database of a data
// folder, in the global slot of the user manager.
class MdiRedTest : public MdiTest {
protected:
    void SetUp() override {
        MdiTest::SetUp();
        const std::string datos = dir.str() + "/datos";
        std::filesystem::create_directories(datos);
        bd = datos + "/QM480N08.MDB";
        auto red = platform::db::CreateDatabase(bd);
        red->Execute(
            "CREATE TABLE BLOQUEOS (OBJETO TEXT(50) NOT NULL, VALOR TEXT(50) NOT NULL, "
            "USUARIO TEXT(50) NOT NULL, CONSTRAINT BLOQUEO_UNICO UNIQUE (OBJETO, VALOR));");
        red->Close();
        auto gestor = std::make_shared<clsGestorRed>();
        std::string usuarios = datos + "/_Usuarios";
        ASSERT_TRUE(gestor->booInicializar(usuarios));
        gestor->strBD_RED = bd;
        ASSERT_TRUE(gestor->booConectarAccesoCompartido());
        globals().objGestorRed = gestor;
        box->clear();
    }
    // Whether another copy could open the network database now.
    bool booOtraCopiaEntra() const {
        return korva::testing::failureOf([&] { platform::db::OpenDatabase(bd, false, false); }) ==
               0;
    }
    std::string filas() const {
        auto red = platform::db::OpenDatabase(bd, false, true);
        auto rs = red->OpenRecordset("SELECT OBJETO, VALOR, USUARIO FROM BLOQUEOS ORDER BY 1, 2",
                                     platform::db::dbOpenSnapshot);
        std::string out;
        for (; !rs->IsEOF(); rs->MoveNext())
            out += rs->Text(0) + "|" + rs->Text(1) + "|" + rs->Text(2) + "\n";
        return out;
    }
    std::string bd;
};

TEST_F(MdiRedTest, ACommandRunsUnderExclusiveAccessAndReturnsToSharedAccess) {
    MdiPrueba w;
    w.Load();
    box->clear();
    bool booOtraDurante = true;
    int32_t intPasos = 0;
    EXPECT_TRUE(w.booEjecutarEnExclusiva("Hacer Copia", [&](platform::Operation& op) {
        booOtraDurante = booOtraCopiaEntra();
        op.step([] { platform::raise(platform::err::FileNotFound); });
        op.step([&] { ++intPasos; });
    }));
    EXPECT_FALSE(booOtraDurante);
    EXPECT_EQ(intPasos, 1);
    EXPECT_EQ(boxes(), std::vector<std::string>{"Hacer Copia|File not found"});
    EXPECT_TRUE(globals().objGestorRed->booConectado());
    EXPECT_TRUE(booOtraCopiaEntra());

    // A failure outside the steps still ends in shared access.
    EXPECT_TRUE(w.booEjecutarEnExclusiva(
        "Recuperar Copia", [](platform::Operation&) { platform::raise(platform::err::DiskFull); }));
    EXPECT_EQ(boxes(), std::vector<std::string>{"Recuperar Copia|Disk full"});
    EXPECT_TRUE(booOtraCopiaEntra());
}

TEST_F(MdiRedTest, ExclusiveAccessRefusedWhileAnotherCopyWorksRunsNothing) {
    MdiPrueba w;
    w.strIdioma("E");
    w.Load();
    box->clear();
    auto otra = platform::db::OpenDatabase(bd, false, false);
    bool booEjecutado = false;
    EXPECT_FALSE(w.booEjecutarEnExclusiva("Hacer Copia",
                                          [&](platform::Operation&) { booEjecutado = true; }));
    EXPECT_FALSE(booEjecutado);
    EXPECT_EQ(boxes(), std::vector<std::string>{w.Caption() + "|" + mensaje("PAN", 6, "E")});
    EXPECT_TRUE(globals().objGestorRed->booConectado());
}

TEST_F(MdiRedTest, WithoutAUserManagerNothingRuns) {
    MdiPrueba w;
    globals().objGestorRed.reset();
    bool booEjecutado = false;
    EXPECT_FALSE(w.booEjecutarEnExclusiva("Hacer Copia",
                                          [&](platform::Operation&) { booEjecutado = true; }));
    EXPECT_FALSE(booEjecutado);
    EXPECT_EQ(boxes(), std::vector<std::string>{"Hacer Copia|Object variable or With block "
                                                "variable not set"});
}

class MdiCopiasTest : public MdiRedTest {
protected:
    void SetUp() override {
        MdiRedTest::SetUp();
        std::filesystem::copy_file(korva::testing::stageDir() + "/QM480R08.MDB",
                                   dir.str() + "/QM480R08.MDB");
        globals().strCarpetaTrabajo = dir.str() + "/datos";
        datos = globals().strCarpetaTrabajo + "/QM480W08.MDB";
        std::filesystem::copy_file(korva::testing::stageDir() + "/QM480W08.MDB", datos);
        globals().objBDEscritura = std::make_shared<clsInterfazAlmacDAO36>();
        ASSERT_TRUE(globals().objBDEscritura->booConectar(datos, false, false));
        ejecutar(
            "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'ANA');"
            "INSERT INTO DECLARANTES (NIF) VALUES ('11111111H');");
        globals().objConversorBD = std::make_shared<ClsConversionBD>();
        for (const char* t :
             {"T_VERSION", "T_DESTINOS", "MARCAS_IMPORTACION", "EJERCICIO", "LISTA_PERIODOS"})
            globals().objConversorBD->booAgregarTabla(t, false);
        for (const char* t : {"PERSONAS", "DECLARANTES", "DECLARACION110"})
            globals().objConversorBD->booAgregarTabla(t, true);
        box->clear();
    }
    void ejecutar(const std::string& sql) { globals().objBDEscritura->Dtb->Execute(sql); }
    std::string declarantes() {
        auto rs = globals().objBDEscritura->Dtb->OpenRecordset(
            "SELECT NIF FROM DECLARANTES ORDER BY NIF", platform::db::dbOpenSnapshot);
        std::string out;
        for (; !rs->IsEOF(); rs->MoveNext()) out += rs->Text(0) + ";";
        return out;
    }
    std::string datos;
};

// The road a user takes, in each language, with the window shown: a backup, a declarant
// deleted, the restore with its content report accepted, and the declarant back.
TEST_F(MdiCopiasTest, ABackupMadeFromTheMenuIsRestoredFromTheMenu) {
    const std::string carpeta = globals().strCarpetaTrabajo;
    const std::string traza = platform::trace::logFile();
    const size_t antes = korva::testing::readFile(traza).size();
    int32_t intRestauraciones = 0;
    std::vector<std::unique_ptr<Mdi>> ventanas;
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        UsuarioCopias usuario;
        usuario.strNombre = std::string("Copia ") + idioma + ".KVO";
        const std::string copia = carpeta + "/" + usuario.strNombre;
        // Each window stays until the end: unloading the main window releases the globals.
        auto& w = *ventanas.emplace_back(std::make_unique<Mdi>());
        w.strIdioma(idioma);
        w.Show();
        box->clear();
        elegir(w, "mnuHacerCS");
        EXPECT_EQ(boxes(), (std::vector<std::string>{w.Caption() + "|" +
                                                     mensaje("PAN", 15, idioma) + " " + copia}));
        EXPECT_TRUE(std::filesystem::exists(copia));
        // The data database is open again, shared.
        EXPECT_TRUE(booOtraCopiaEntra());
        ejecutar(
            "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('22222222J', 'LUIS');"
            "INSERT INTO DECLARANTES (NIF) VALUES ('22222222J');"
            "DELETE FROM DECLARANTES WHERE NIF = '11111111H';");
        ASSERT_EQ(declarantes(), "22222222J;");

        box->answer(ui::vbYes);  // the report's "replace every datum?" question
        elegir(w, "mnuRecuperarCS");
        ++intRestauraciones;
        auto vistas = boxes();
        ASSERT_EQ(vistas.size(), 2u);
        EXPECT_EQ(vistas[1], w.Caption() + "|" + mensaje("PAN", 16, idioma));
        EXPECT_EQ(usuario.colInformes, std::vector<std::string>{"11111111H;"});
        EXPECT_EQ(declarantes(), "11111111H;");
        EXPECT_TRUE(w.Enabled());
        EXPECT_TRUE(booOtraCopiaEntra());
        // Both dialogs open where the copies are.
        EXPECT_EQ(usuario.colDialogos,
                  (std::vector<std::string>{"F_GUARDAR|" + carpeta, "F_ELEGIR|" + carpeta}));
        // The current database was kept before the restore replaced its data.
        EXPECT_TRUE(std::filesystem::exists(carpeta + "/_bak/QM480W08" +
                                            std::to_string(2 * intRestauraciones) + ".BAK"));
        EXPECT_FALSE(std::filesystem::exists(carpeta + "/_TmpCs"));
        // The restore's work folder is no folder the user is offered.
        for (const auto& c : usuario.colCarpetasElegir)
            EXPECT_EQ(c.find("_TmpCs"), std::string::npos) << c;
        EXPECT_FALSE(usuario.colCarpetasElegir.empty());
    }
    // Nothing went wrong: the road's questions and notices leave no line in the trace log.
    const std::string lineas = korva::testing::readFile(traza).substr(antes);
    for (size_t at = 0, fin; at < lineas.size(); at = fin + 1) {
        fin = lineas.find('\n', at);
        const std::string linea = lineas.substr(at, fin - at);
        // The shield's picture is staged with the programs, not beside this test program.
        if (linea.find(" shell/F_ESCUDO.cpp:") != std::string::npos) continue;
        ADD_FAILURE() << linea;
    }
}

// The copies' setting with what the lists of declarants and returns need besides.
class MdiCopiasListasTest : public MdiCopiasTest {
protected:
    void SetUp() override {
        MdiCopiasTest::SetUp();
        globals().objBDEscritura->CerrarBD();
        ASSERT_NO_FATAL_FAILURE(declarants_test::CargarGlobales(globals().strCarpetaTrabajo));
        globals().strFicheroINI = dir.str() + "/QM480_2008.INI";
        ejecutar(
            "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'ANA');"
            "INSERT INTO DECLARANTES (NIF, GRAN_EMPRESA) VALUES ('11111111H', 'N');");
        box->clear();
    }
};

// The declarant list and the return list open in the main window show, after a restore,
// what the copy brought back, as they show it once opened again.
TEST_F(MdiCopiasListasTest, TheOpenListsShowWhatARestoreBroughtBack) {
    const std::string kDeclaracion =
        "INSERT INTO DECLARACION110 (NIF, EJERCICIO, PERIODO, CONTADOR, MODELO) VALUES "
        "('11111111H', 2009, ";
    ejecutar(kDeclaracion + "'1T', 1, '110')");
    UsuarioCopias usuario;
    usuario.strNombre = "Listas.KVO";
    Mdi w;
    w.Show();
    elegir(w, "MnuDec", 1);
    auto* declarantes = hija<F_DECLARANTE_LISTA>(w);
    ASSERT_NE(declarantes, nullptr);
    ASSERT_EQ(declarantes->grdDeclarantes().lngNumRegistros(), 1);
    box->clear();
    elegir(w, "mnuHacerCS");
    // After the copy, a second declarant, which the list shows.
    ejecutar(
        "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('22222222J', 'LUIS');"
        "INSERT INTO DECLARANTES (NIF, GRAN_EMPRESA) VALUES ('22222222J', 'N');");
    declarantes->ActualizarLista();
    ASSERT_EQ(declarantes->grdDeclarantes().lngNumRegistros(), 2);
    box->answer(ui::vbYes);  // the report's "replace every datum?" question
    elegir(w, "mnuRecuperarCS");
    ASSERT_EQ(usuario.colInformes.size(), 1u);
    EXPECT_EQ(declarantes->grdDeclarantes().lngNumRegistros(), 1);

    // A second return, shown by the declarant's return list; the restore takes it away.
    ejecutar(kDeclaracion + "'2T', 2, '110')");
    auto s = platform::Collection::make();
    declarantes->grdDeclarantes().InicializarColeccionSeleccion(*s);
    declarantes->grdDeclarantes().ModificarCampoElementoSel(*s, F_DECLARANTE_LISTA::kCampoNif,
                                                            std::string("11111111H"));
    declarantes->grdDeclarantes().Posicionar(s);
    boton(*declarantes, "Cmd", 3).press();
    ui::DoEvents();
    auto* declaraciones = hija<F_DECLARACION_LISTA>(w);
    ASSERT_NE(declaraciones, nullptr);
    auto& grid = static_cast<ui::FlexGrid&>(declaraciones->control("grdDeclaraciones"));
    ASSERT_EQ(grid.TextMatrix(2, 0), "2");
    box->answer(ui::vbYes);
    elegir(w, "mnuRecuperarCS");
    ASSERT_EQ(usuario.colInformes.size(), 2u);
    EXPECT_EQ(grid.TextMatrix(1, 0), "1");
    EXPECT_EQ(grid.Rows(), 2) << "the list still shows the return the restore took away";
}

// The road in a local installation's data folder, with the usual umask and with none: the
// first start makes the folder and copies the templates into it, the user's slot and the
// backup helper's file are made, a backup is made and restored from the menu; afterwards no
// file or folder of the data folder has any access for the group or others.
TEST(MdiDatosPrivados, TheRoadLeavesEveryFileOfTheDataFolderItsOwnersOnly) {
    korva::testing::ensureQtApp();
    QApplication::setQuitOnLastWindowClosed(false);
    for (unsigned mascara : {022u, 0u}) {
        SCOPED_TRACE(mascara);
        korva::testing::ScopedUmask umask(mascara);
        shell_test::CarpetaPrograma prog;
        auto* box = &korva::testing::sink();
        box->answer(ui::vbNo);  // no previous year's data to look for
        ClsConfInstalacion::setDialogos(std::make_shared<shell_test::DialogosGuion>());
        QM480_MAIN::Main();
        Mdi* w = QM480_MAIN::frmPrincipal();
        ASSERT_NE(w, nullptr);
        {
            UsuarioCopias usuario;
            usuario.strNombre = "Copia.KVO";
            box->clear();
            elegir(*w, "mnuHacerCS");
            box->answer(ui::vbYes);  // the report's "replace every datum?" question
            elegir(*w, "mnuRecuperarCS");
            EXPECT_EQ(usuario.colInformes.size(), 1u);
        }
        EXPECT_TRUE(std::filesystem::exists(prog.dato("_bak/QM480W082.BAK")));
        EXPECT_TRUE(std::filesystem::exists(prog.dato("_Usuarios")));
        EXPECT_EQ(korva::testing::entriesWithModeBits(prog.datos, 077), std::vector<std::string>{});
        QM480_MAIN::LiberarVentanaPrincipal();
        QM480_MAIN::LiberarObjetosGlobales();
        globals().objGestorRed.reset();
        ClsConfInstalacion::setDialogos(nullptr);
    }
}

TEST_F(MdiCopiasTest, FailedOrCancelledCommandsReportAsTheyShould) {
    UsuarioCopias usuario;
    Mdi w;
    w.Show();
    box->clear();
    // No file chosen: no message, the database open again.
    elegir(w, "mnuHacerCS");
    elegir(w, "mnuRecuperarCS");
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(declarantes(), "11111111H;");
    // A copy that cannot be written: the name typed leads into a folder that is missing.
    usuario.strNombre = "no/existe/COPIA.KVO";
    elegir(w, "mnuHacerCS");
    auto vistas = boxes();
    ASSERT_FALSE(vistas.empty());
    EXPECT_EQ(vistas.back(), w.Caption() +
                                 "|No se ha podido realizar la copia de seguridad en el fichero " +
                                 globals().strCarpetaTrabajo + "/no/existe/COPIA.KVO");
    // A file that is no copy: refused, nothing restored.
    dir.write("datos/X.KVO", "no es una copia");
    usuario.strNombre = "X.KVO";
    elegir(w, "mnuRecuperarCS");
    vistas = boxes();
    ASSERT_FALSE(vistas.empty());
    EXPECT_EQ(vistas.back(), w.Caption() + "|No se ha podido recuperar la copia de seguridad.");
    EXPECT_EQ(declarantes(), "11111111H;");
    // The content report refused: nothing restored, no message of its own.
    usuario.strNombre = "COPIA.KVO";
    elegir(w, "mnuHacerCS");
    ejecutar("DELETE FROM DECLARANTES");
    boxes();
    usuario.booAceptarInforme = false;
    elegir(w, "mnuRecuperarCS");
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(usuario.colInformes, std::vector<std::string>{"11111111H;"});
    EXPECT_EQ(declarantes(), "");
    // A work folder that leads elsewhere: refused with its message, nothing touched there.
    korva::testing::TempDir fuera;
    const std::string objetivo = fuera.write("target.txt", "12345678Z");
    std::filesystem::create_symlink(fuera.path(), globals().strCarpetaTrabajo + "/_TmpCs");
    elegir(w, "mnuRecuperarCS");
    EXPECT_EQ(boxes(), (std::vector<std::string>{w.Caption() + "|" + mensaje("PAN", 21, "C") + " " +
                                                 globals().strCarpetaTrabajo + "/_TmpCs"}));
    EXPECT_EQ(korva::testing::readFile(objetivo), "12345678Z");
    EXPECT_EQ(declarantes(), "");
    EXPECT_TRUE(booOtraCopiaEntra());
    w.Unload();
}

// After a restore the import-marks table is checked as the start-up checks it: one that
// lacks its column is offered to be made again.
TEST_F(MdiCopiasTest, ARestoreChecksTheImportMarksTable) {
    UsuarioCopias usuario;
    usuario.strNombre = "COPIA.KVO";
    Mdi w;
    w.Show();
    elegir(w, "mnuHacerCS");
    ejecutar(
        "DROP TABLE MARCAS_IMPORTACION;"
        "CREATE TABLE MARCAS_IMPORTACION (OTRA TEXT(50));");
    box->clear();
    // The report's question and the marks table's, whichever boxes take an answer.
    for (int32_t i = 0; i < 3; ++i) box->answer(ui::vbYes);
    elegir(w, "mnuRecuperarCS");
    auto vistas = boxes();
    ASSERT_EQ(vistas.size(), 3u) << ::testing::PrintToString(vistas);
    EXPECT_EQ(vistas[1], w.Caption() + "|" + mensaje("PAN", 16, "C"));
    EXPECT_NE(vistas[2].find("MARCAS_IMPORTACION"), std::string::npos) << vistas[2];
    // The table stands again with its column.
    globals().objBDEscritura->Dtb->Execute(
        "INSERT INTO MARCAS_IMPORTACION (IDENTIFICADOR) VALUES ('X')");
    w.Unload();
}

class MdiListasTest : public MdiRedTest {
protected:
    void SetUp() override {
        MdiRedTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(declarants_test::CargarGlobales(dir.str()));
        globals().strFicheroINI = dir.str() + "/QM480_2008.INI";
        globals().objBDEscritura->Dtb->Execute(
            "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'GARCIA LOPEZ JUAN');"
            "INSERT INTO DECLARANTES (NIF, GRAN_EMPRESA) VALUES ('12345678Z', 'N');"
            "INSERT INTO DECLARACION110 (NIF, EJERCICIO, PERIODO, CONTADOR, MODELO) VALUES "
            "('12345678Z', 2009, '1T', 1, '110'), ('12345678Z', 2009, '2T', 2, '110');");
        box->clear();
    }
};

// The road through the declarants menu, twice in each language: the declarant list opens
// inside the main window for a new declarant; the declarant's returns take its place; leaving
// them brings the declarant list back with the declarant selected; leaving that closes the
// last child. Opening a declarant list removes this copy's declarant locks, and only those.
TEST_F(MdiListasTest, TheDeclarantsMenuOpensTheListsAsChildWindowsAgainAndAgain) {
    auto& red = *globals().objGestorRed;
    const std::string yo = red.strNombreUsuario();
    {
        auto otra = platform::db::OpenDatabase(bd, false, false);
        otra->Execute(
            "INSERT INTO BLOQUEOS VALUES ('DECLARANTE', '33333333P', 'Usuario_0099.TXT')");
    }
    ASSERT_TRUE(red.booBloquear("DEC110", "11111111H"));
    ASSERT_TRUE(red.booBloquear("DECLARANTE", "22222222J"));
    const std::string suyo = "DEC110|11111111H|" + yo + "\n";
    const std::string otros = suyo + "DECLARANTE|33333333P|Usuario_0099.TXT\n";
    Mdi w;
    CierraModales cierra;
    w.Show();
    for (const char* idioma : {"C", "E", "E", "C"}) {
        SCOPED_TRACE(idioma);
        elegir(w, std::string(idioma) == "E" ? "mnuIdEus" : "mnuIdCas");
        ASSERT_EQ(hijasAbiertas(w), 0);
        elegir(w, "MnuDec", 1);
        EXPECT_EQ(filas(), otros);
        auto* declarantes = hija<F_DECLARANTE_LISTA>(w);
        ASSERT_NE(declarantes, nullptr);
        EXPECT_EQ(declarantes->mdiParent(), &w);
        EXPECT_TRUE(declarantes->booActivo);
        EXPECT_EQ(declarantes->strIdioma, idioma);
        EXPECT_FALSE(declarantes->booSeleccionar);
        EXPECT_EQ(declarantes->strNif, "");
        EXPECT_EQ(declarantes->grdDeclarantes().lngNumRegistros(), 1);

        // The declarant's returns, in the main window.
        auto s = platform::Collection::make();
        declarantes->grdDeclarantes().InicializarColeccionSeleccion(*s);
        declarantes->grdDeclarantes().ModificarCampoElementoSel(*s, F_DECLARANTE_LISTA::kCampoNif,
                                                                std::string("12345678Z"));
        declarantes->grdDeclarantes().Posicionar(s);
        boton(*declarantes, "Cmd", 3).press();
        ui::DoEvents();
        EXPECT_FALSE(declarantes->booActivo);
        auto* declaraciones = hija<F_DECLARACION_LISTA>(w);
        ASSERT_NE(declaraciones, nullptr);
        EXPECT_EQ(declaraciones->mdiParent(), &w);
        EXPECT_EQ(declaraciones->strIdioma, idioma);
        EXPECT_EQ(
            declaraciones->colDatos->Item("DECLARANTE").toCollection()->Item("NIF").toString(),
            "12345678Z");
        auto& grid = static_cast<ui::FlexGrid&>(declaraciones->control("grdDeclaraciones"));
        EXPECT_EQ(grid.TextMatrix(1, 0), "1");
        EXPECT_EQ(grid.TextMatrix(2, 0), "2");
        EXPECT_EQ(filas(), suyo + "DECLARANTE|12345678Z|" + yo +
                               "\nDECLARANTE|33333333P|Usuario_0099.TXT\n");
        EXPECT_EQ(hijasAbiertas(w), 1);

        // Leaving the returns: the declarant list again, asked to select the declarant.
        boton(*declaraciones, "Cmd", 4).press();
        ui::DoEvents();
        EXPECT_FALSE(declaraciones->isLoaded());
        declarantes = hija<F_DECLARANTE_LISTA>(w);
        ASSERT_NE(declarantes, nullptr);
        EXPECT_TRUE(declarantes->booActivo);
        EXPECT_EQ(declarantes->strNif, "12345678Z");
        EXPECT_TRUE(declarantes->booSeleccionar);
        EXPECT_EQ(declarantes->strIdioma, idioma);
        EXPECT_EQ(filas(), otros);
        EXPECT_EQ(hijasAbiertas(w), 1);

        // Leaving the declarant list closes the last child: the main window may close now.
        boton(*declarantes, "Cmd", 4).press();
        ui::DoEvents();
        EXPECT_EQ(hijasAbiertas(w), 0);
        EXPECT_EQ(boxes(), std::vector<std::string>{});
    }
    elegir(w, "MnuDec", 3);
    EXPECT_FALSE(w.Visible());
}

}  // namespace
}  // namespace korva
