#include "shell/Main.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "bridge/actualizacion_testing.h"
#include "desk/QM480_MAIN.h"
#include "desk/VarGlobal.h"
#include "desk/clsGestorRed.h"
#include "platform/core/convert.h"
#include "platform/db/database.h"
#include "platform/fs/files.h"
#include "platform/fs/process.h"
#include "platform/ini/ini.h"
#include "platform/ui/messagebox.h"
#include "shell/Mdi.h"
#include "shell/shell_testing.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
namespace ini = platform::ini;
namespace ui = platform::ui;
using shell_test::CarpetaPrograma;
using shell_test::DialogosGuion;

const char* const kFallo =
    "No se pudo iniciar correctamente la carga de la aplicación 'Declaración y Liquidación-2009'.";

// The release order of the global slots.
const std::vector<std::string> kOrden = {
    "objGestorPantallas",    "objGestorObjetos", "objGestorConexSQL",
    "objBDLectura",          "objBDEscritura",   "colListas",
    "objGestorValidaciones", "objGestorErrores", "objGestorMensajes",
    "objProcesadorFicheros", "objConversorBD"};

// The start-up on a copy of the staged program folder, with the first-run windows scripted.
class ArranqueTest : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        boxes = &korva::testing::sink();
        // A first start asks whether to look for the previous year's data, which these
        // folders do not have: No.
        boxes->answer(ui::vbNo);
        dialogos = std::make_shared<DialogosGuion>();
        ClsConfInstalacion::setDialogos(dialogos);
        QM480_MAIN::ObservarLiberacion([this](const std::string& s) { liberados.push_back(s); });
    }
    void TearDown() override {
        QM480_MAIN::LiberarVentanaPrincipal();
        QM480_MAIN::LiberarObjetosGlobales();
        QM480_MAIN::ObservarLiberacion(nullptr);
        globals().objGestorRed.reset();
        ClsConfInstalacion::setDialogos(nullptr);
    }
    std::string leer(const char* seccion, const char* clave) const {
        return ini::readString(prog.ini(), seccion, clave, "<ninguno>");
    }
    // Every slot that the release empties is empty.
    static bool booSlotsVacios() {
        const VarGlobal& g = globals();
        return !g.objGestorPantallas && !g.objGestorObjetos && !g.objGestorConexSQL &&
               !g.objBDLectura && !g.objBDEscritura && !g.colListas && !g.objGestorValidaciones &&
               !g.objGestorErrores && !g.objGestorMensajes && !g.objProcesadorFicheros &&
               !g.objConversorBD;
    }

    // The boxes shown, but the question about the previous year's data of a first start.
    std::vector<ui::ScriptedSink::Shown> otrasCajas() const {
        std::vector<ui::ScriptedSink::Shown> r;
        for (const auto& b : boxes->shown())
            if (b.text.find("ejercicio anterior") == std::string::npos) r.push_back(b);
        return r;
    }

    CarpetaPrograma prog;
    std::shared_ptr<DialogosGuion> dialogos;
    ui::ScriptedSink* boxes = nullptr;
    std::vector<std::string> liberados;
};

TEST_F(ArranqueTest, AFirstLocalStartOpensTheMainWindow) {
    ini::writeString(prog.ini(), "Opciones", "Idioma", "E");
    // What the splash shows, looked at whenever the start-up lets window messages through.
    std::vector<std::string> progreso;
    QTimer mirar;
    mirar.setInterval(0);
    QObject::connect(&mirar, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible()) continue;
            for (auto* l : w->findChildren<QLabel*>()) {
                const std::string t = l->text().toStdString();
                if (t.ends_with(" ...") && (progreso.empty() || progreso.back() != t))
                    progreso.push_back(t);
            }
        }
    });
    mirar.start();
    QM480_MAIN::Main();
    mirar.stop();
    EXPECT_EQ(
        progreso,
        (std::vector<std::string>{
            "Iniciando Aplicación ...", "Buscando actualizaciones ...",
            "Abriendo el Interfaz de Red ...", "Abriendo base de datos de lectura ...",
            "Abriendo base de datos de escritura ...", "Cargando el gestor de mensajes ...",
            "Cargando el gestor de pantallas ...", "Cargando el gestor de objetos ...",
            "Cargando el gestor de errores ...", "Cargando el gestor de validaciones ...",
            "Cargando el gestor de conexiones SQL ...", "Cargando el gestor de ficheros ..."}));

    Mdi* mdi = QM480_MAIN::frmPrincipal();
    ASSERT_NE(mdi, nullptr);
    EXPECT_TRUE(mdi->Visible());
    EXPECT_EQ(mdi->strIdioma(), "E");
    EXPECT_EQ(dialogos->vecesRed, 1);
    EXPECT_EQ(leer("Instalacion", "PrimeraVez"), "N");
    EXPECT_EQ(leer("Instalacion", "TipoInstalacion"), "LOCAL");
    EXPECT_EQ(leer("VUV", "ArchivoVUV"), prog.dato("QM480_2008.VUV"));
    EXPECT_EQ(leer("VUV_AGREGAR", "Archivo"), prog.dato("QM480W08.MDB"));
    // The backup helper ran before the data database was opened.
    EXPECT_TRUE(fs::exists(prog.dato("QM480_2008.VUV")));
    const VarGlobal& g = globals();
    EXPECT_EQ(g.strCarpetaTrabajo, prog.datos);
    EXPECT_EQ(g.strFicheroINI, prog.ini());
    for (bool lleno :
         {!!g.objGestorPantallas, !!g.objGestorObjetos, !!g.objGestorConexSQL, !!g.objBDLectura,
          !!g.objBDEscritura, !!g.colListas, !!g.objGestorValidaciones, !!g.objGestorErrores,
          !!g.objGestorMensajes, !!g.objProcesadorFicheros, !!g.objConversorBD})
        EXPECT_TRUE(lleno);
    ASSERT_TRUE(g.objGestorRed);
    EXPECT_EQ(g.objGestorRed->strNombreUsuario(), "Usuario_0001.TXT");
    EXPECT_TRUE(fs::exists(prog.dato("_Usuarios/Usuario_0001.TXT")));
    EXPECT_EQ(g.colListas->Count(), 14);
    EXPECT_TRUE(liberados.empty());
    for (const auto& b : otrasCajas()) ADD_FAILURE() << b.title << ": " << b.text;

    // The next start is no first run: nothing is asked.
    QM480_MAIN::LiberarVentanaPrincipal();
    QM480_MAIN::LiberarObjetosGlobales();
    globals().objGestorRed.reset();
    QM480_MAIN::Main();
    EXPECT_NE(QM480_MAIN::frmPrincipal(), nullptr);
    EXPECT_EQ(dialogos->vecesRed, 1);
}

TEST_F(ArranqueTest, TheStartUpMakesTheImportMarksTableWhenItIsMissing) {
    prog.instalarDatos();
    platform::db::OpenDatabase(prog.dato("QM480W08.MDB"), false, false)
        ->Execute("DROP TABLE MARCAS_IMPORTACION");
    QM480_MAIN::Main();
    ASSERT_NE(QM480_MAIN::frmPrincipal(), nullptr);
    const auto def = platform::db::OpenDatabase(prog.dato("QM480W08.MDB"), false, true)
                         ->FindTableDef("MARCAS_IMPORTACION");
    ASSERT_TRUE(def);
    EXPECT_TRUE(def->FindField("IDENTIFICADOR"));
    for (const auto& b : otrasCajas()) ADD_FAILURE() << b.title << ": " << b.text;
}

TEST_F(ArranqueTest, TheStartUpLooksForUpdatesWhenACheckIsDue) {
    namespace act = actualizacion_testing;
    korva::testing::TempDir servidor;
    act::LocalServer http(act::kHttpServer, {servidor.str()});
    act::Editor editor;
    act::Informacion info;
    info.major = 9;
    info.file = "http://" + http.address() + "/QM480_Actualiza.sh";
    servidor.write("QM480_2009.IAV", editor.firmar(act::textoInformacion(info)));
    ini::writeString(prog.ini(), "Actualizacion", "Automatica", "S");
    // The update server and its key come with the installation: the program folder's reach
    // a user whose own settings (made just above) still name the former ones.
    ini::writeString(prog.plantilla(), "GesAct", "Archivo",
                     "http://" + http.address() + "/QM480_2009.IAV");
    ini::writeString(prog.plantilla(), "GesAct", "ClavePublica", editor.strClavePublica());
    QM480_MAIN::Main();
    ASSERT_NE(QM480_MAIN::frmPrincipal(), nullptr);
    EXPECT_EQ(leer("Actualizacion", "FechaUltimaComprobacion"),
              platform::formatDate(platform::now(), "dd/mm/yyyy"));
    EXPECT_TRUE(fs::exists(prog.dato("Descargas/QM480_2009.IAV")));  // in the data folder
    for (const auto& b : otrasCajas()) ADD_FAILURE() << b.title << ": " << b.text;
}

// A fault at each kind of fatal step: the step's own message, then the one failure
// message, everything made released in order, and no record of a complete start.
TEST_F(ArranqueTest, AFailedStepEndsTheStartUpWithOneMessage) {
    struct Caso {
        const char* nombre;
        std::function<void(CarpetaPrograma&)> preparar;
        const char* titulo;  // title of the step's own first message ("" for none)
        std::vector<std::string> liberados;
        bool claves;  // the automatic-backup keys were written
    };
    // What each kind of failure has made by then.
    const std::vector<std::string> kPrimeros = {"objGestorPantallas", "objConversorBD"};
    const std::vector<std::string> kConEscritura = {"objGestorPantallas", "objBDLectura",
                                                    "objBDEscritura", "objConversorBD"};
    // The design check fails before the data-file engine is made.
    std::vector<std::string> kDiseno = kOrden;
    kDiseno.erase(kDiseno.end() - 2);
    std::shared_ptr<platform::db::Database> retenida;
    const Caso casos[] = {
        {"configuración de la instalación",
         [](CarpetaPrograma& p) { p.ejecutar("QM480W08.MDB", "UPDATE T_VERSION SET NUMERO = 2"); },
         "KVO", kPrimeros, false},
        {"sin programa de copia", [](CarpetaPrograma& p) { fs::remove(p.ruta("VUV")); },
         "booLanzarProceso", kPrimeros, true},
        {"sin puesto de usuario",
         [](CarpetaPrograma& p) {
             p.instalarDatos();
             platform::fs::writeBytes(p.dato("_Usuarios"), "no es una carpeta");
         },
         "", kPrimeros, true},
        {"red bloqueada",
         [&retenida](CarpetaPrograma& p) {
             p.instalarDatos();
             retenida = platform::db::OpenDatabase(p.dato("QM480N08.MDB"), true, false);
         },
         "Oskariko Valdo Konseria", kPrimeros, true},
        // Told by the installation's configuration, with the file and its likely cause,
        // before any database is opened.
        {"base de lectura ilegible",
         [](CarpetaPrograma& p) {
             platform::fs::writeBytes(p.ruta("QM480R08.MDB"), std::string(4096, 'x'));
         },
         "KVO", kPrimeros, false},
        {"sin mensajes",
         [](CarpetaPrograma& p) { p.ejecutar("QM480R08.MDB", "DROP TABLE MENSAJES"); },
         nullptr,
         {"objGestorPantallas", "objBDLectura", "objBDEscritura", "objGestorMensajes",
          "objConversorBD"},
         true},
        {"sin formatos de ficheros",
         [](CarpetaPrograma& p) { p.ejecutar("QM480R08.MDB", "DROP TABLE MI_FORMATO_ENTRADA"); },
         nullptr, kOrden, true},
        {"falta una columna",
         [](CarpetaPrograma& p) {
             p.ejecutar("QM480W08.MDB", "ALTER TABLE DECLARACION110 DROP COLUMN PREMIOS_RET");
         },
         nullptr, kDiseno, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        CarpetaPrograma p;
        ini::writeString(p.ini(), "Instalacion", "PrimeraVez", "S");
        caso.preparar(p);
        boxes = &korva::testing::sink();
        liberados.clear();

        QM480_MAIN::Main();

        EXPECT_EQ(QM480_MAIN::frmPrincipal(), nullptr);
        ASSERT_FALSE(boxes->shown().empty());
        const auto& ultimo = boxes->shown().back();
        EXPECT_EQ(ultimo.text, kFallo);
        EXPECT_EQ(ultimo.title, "Oskariko Valdo Konseria");
        EXPECT_EQ(ultimo.style, ui::vbCritical);
        if (caso.titulo && *caso.titulo) {
            ASSERT_GE(boxes->shown().size(), 2u);
            EXPECT_EQ(boxes->shown().front().title, caso.titulo);
        } else if (caso.titulo) {
            EXPECT_EQ(boxes->shown().size(), 1u);
        } else {
            EXPECT_GE(boxes->shown().size(), 2u);  // the manager's or the check's own message
        }
        for (const auto& b : boxes->shown())
            EXPECT_NE(b.title, "Main") << "unexpected run-time failure: " << b.text;
        EXPECT_EQ(liberados, caso.liberados);
        EXPECT_TRUE(booSlotsVacios());
        EXPECT_EQ(ini::readString(p.ini(), "Instalacion", "PrimeraVez", ""), "S");
        EXPECT_EQ(ini::readString(p.ini(), "VUV", "ArchivoVUV", "") != "", caso.claves);
        retenida.reset();
        globals().objGestorRed.reset();
    }
}

// The staged program itself, started as a user starts it, on a copy of its folder.
TEST(Korvadesk, StartsFromItsFolderAndEndsWhenItsWindowCloses) {
    CarpetaPrograma p(true);
    ini::writeString(p.ini(), "Instalacion", "PrimeraVez", "N");
    platform::fs::Process programa;
    setenv("KORVA_CERRAR_AL_MOSTRAR", "1", 1);
    ASSERT_TRUE(programa.start(p.ruta("Korvadesk")));
    unsetenv("KORVA_CERRAR_AL_MOSTRAR");
    EXPECT_EQ(programa.wait(), 0);
    EXPECT_EQ(ini::readString(p.ini(), "Instalacion", "PrimeraVez", ""), "N");
    EXPECT_TRUE(fs::exists(p.dato("QM480_2008.VUV")));
    // Its user slot was freed at its end.
    EXPECT_FALSE(fs::exists(p.dato("_Usuarios/Usuario_0001.TXT")));
}

}  // namespace
}  // namespace korva
