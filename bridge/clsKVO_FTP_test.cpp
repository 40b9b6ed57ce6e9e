#include "bridge/clsKVO_FTP.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "bridge/B_MAIN.h"
#include "bridge/actualizacion_testing.h"
#include "bridge/clsGesMsgDll.h"
#include "integrity/IControlProceso.h"
#include "platform/trace/trace.h"
#include "platform/ui/messagebox.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace ui = platform::ui;
using actualizacion_testing::LocalServer;
using korva::testing::readFile;
using korva::testing::TempDir;

// Records the states and bytes it is told, and may act on each report.
class Registro : public IControlProceso {
public:
    void ControlProceso(platform::Collection& p_col) override {
        estados.push_back(p_col.Item("ESTADO").toLong());
        bytes = p_col.Item("BYTES_LEIDOS").toDouble();
        if (alInformar) alInformar(estados.back(), bytes);
    }
    std::vector<int32_t> estados;
    double bytes = 0;
    std::function<void(int32_t, double)> alInformar;
};

class DescargaTest : public ::testing::Test {
protected:
    DescargaTest() : http(actualizacion_testing::kHttpServer, {raiz.str()}) {
        boxes = &korva::testing::sink();
        mensajes = std::make_shared<clsGesMsgDll>();
        B_MAIN::CargarGrupo(*mensajes, "GESACTS", B_MAIN::filasGESACTS());
        ftp.objGesMensajes = mensajes;
        ftp.lngTiempoConexion = 2000;
        ftp.lngTiempoInactividad = 2000;
    }
    std::string url(const std::string& ruta) const { return "http://" + http.address() + ruta; }
    bool bajar(const std::string& direccion, Registro* registro = nullptr) {
        error.clear();
        estado = 0;
        return ftp.booDescargarFicheroFTP(direccion, destino, error, registro, estado);
    }

    TempDir raiz, local;
    LocalServer http;
    std::shared_ptr<clsGesMsgDll> mensajes;
    clsKVO_FTP ftp;
    ui::ScriptedSink* boxes = nullptr;
    std::string destino = local.str() + "/bajado.bin";
    std::string error;
    int32_t estado = 0;
};

TEST_F(DescargaTest, WholeFilesOfEverySizeArrive) {
    for (size_t n : {size_t(0), size_t(4096), size_t(300000)}) {
        SCOPED_TRACE(n);
        const std::string datos = korva::testing::randomBytes(n, uint32_t(n));
        raiz.write("f.bin", datos);
        Registro r;
        EXPECT_TRUE(bajar(url("/f.bin"), &r)) << error;
        EXPECT_EQ(readFile(destino), datos);
        EXPECT_TRUE(error.empty());
        EXPECT_EQ(estado, 5);
        ASSERT_GE(r.estados.size(), 5u);
        EXPECT_EQ((std::vector<int32_t>(r.estados.begin(), r.estados.begin() + 4)),
                  (std::vector<int32_t>{1, 2, 3, 4}));
        EXPECT_EQ(r.estados.back(), 5);
        EXPECT_EQ(r.bytes, double(n));
    }
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(DescargaTest, FailuresComeBackAsTexts) {
    const std::string cerrado =
        "http://127.0.0.1:" + std::to_string(actualizacion_testing::puertoCerrado()) + "/f.bin";
    struct Caso {
        const char* nombre;
        std::string direccion;
    };
    const Caso casos[] = {{"404", url("/no/esta.bin")}, {"puerto cerrado", cerrado}};
    // The user reads the program's own text in the table's language; the network client's
    // description goes to the log only.
    platform::trace::setEnabled(true);
    std::filesystem::remove(platform::trace::logFile());
    for (const char* idioma : {"C", "E"}) {
        auto tabla = std::make_shared<clsGesMsgDll>();
        tabla->strIdioma = idioma;
        B_MAIN::CargarGrupo(*tabla, "GESACTS", B_MAIN::filasGESACTS());
        ftp.objGesMensajes = tabla;
        const std::string texto = std::string(idioma) == "E"
                                      ? "Ezin izan da fitxategiarekin konektatu"
                                      : "No se pudo conectar con el archivo";
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(idioma) + " " + c.nombre);
            EXPECT_FALSE(bajar(c.direccion));
            EXPECT_EQ(error, texto + ".\r\n\r\n" + c.direccion);
            EXPECT_EQ(estado, 5);
        }
    }
    platform::trace::setEnabled(false);
    const std::string log = readFile(platform::trace::logFile());
    EXPECT_NE(log.find("404"), std::string::npos) << log;
    EXPECT_NE(log.find("onnect"), std::string::npos) << log;  // curl's "Couldn't connect…"
    EXPECT_TRUE(boxes->shown().empty());
}

// The local file is made only once the address is open: an address that cannot be opened
// goes from state 3 to 5 and leaves no file (an old one is gone all the same), also where
// the local folder is wrong too.
TEST_F(DescargaTest, AnAddressThatCannotBeOpenedLeavesNoLocalFile) {
    const std::string cerrado = "http://127.0.0.1:1/none";
    const std::string sinCarpeta = local.str() + "/no/existe/bajado.bin";
    struct Caso {
        const char* nombre;
        std::string direccion;
        std::string destino;
        bool viejo;  // an old local file is there first
    };
    const Caso casos[] = {
        {"closed port", cerrado, destino, false},
        {"closed port, old file", cerrado, destino, true},
        {"404, old file", url("/no/esta.bin"), destino, true},
        {"closed port, no folder", cerrado, sinCarpeta, false},
        {"404, no folder", url("/no/esta.bin"), sinCarpeta, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.viejo) local.write("bajado.bin", "viejo");
        destino = c.destino;
        Registro r;
        EXPECT_FALSE(bajar(c.direccion, &r));
        EXPECT_EQ(r.estados, (std::vector<int32_t>{1, 2, 3, 5}));
        EXPECT_EQ(error, "No se pudo conectar con el archivo.\r\n\r\n" + c.direccion);
        EXPECT_TRUE(std::filesystem::is_empty(local.path()));
    }
}

TEST_F(DescargaTest, GoesStraightToTheServerWithTheAgentTextAndPastEveryCache) {
    LocalServer cabeceras(platform::net::testing::kHeadersServer, {});
    LocalServer proxy(platform::net::testing::kProxyServer, {});
    platform::net::testing::ProxyEnvironment entorno("http://" + proxy.address());
    ASSERT_TRUE(bajar("http://" + cabeceras.address() + "/headers")) << error;
    const std::string recibidas = readFile(destino);
    for (const char* linea :
         {"User-Agent: VeradizadUrora\n", "Cache-Control: no-cache\n", "Pragma: no-cache\n"})
        EXPECT_NE(recibidas.find(linea), std::string::npos) << linea << recibidas;
    EXPECT_EQ(proxy.readLine(std::chrono::milliseconds(300)), "");
}

TEST_F(DescargaTest, ProgressIsToldBeforeEveryBlockOf4096Bytes) {
    struct Caso {
        size_t bytes;
        std::vector<double> informados;  // the byte counts of state 4, in order
    };
    const Caso casos[] = {
        {0, {0, 0}},
        {4096, {0, 0, 4096}},
        {10000, {0, 0, 4096, 8192, 10000}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.bytes);
        raiz.write("f.bin", korva::testing::randomBytes(c.bytes, 5));
        std::vector<double> informados;
        Registro r;
        r.alInformar = [&](int32_t e, double b) {
            if (e == 4) informados.push_back(b);
        };
        ASSERT_TRUE(bajar(url("/f.bin"), &r)) << error;
        EXPECT_EQ(informados, c.informados);
        EXPECT_EQ(r.estados.back(), 5);
    }
}

TEST_F(DescargaTest, ASilentServerTimesOutButASlowOneCompletes) {
    const std::string datos = korva::testing::randomBytes(1500, 7);
    raiz.write("f.bin", datos);
    ftp.lngTiempoInactividad = 500;
    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_FALSE(bajar(url("/stall/f.bin")));
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(5));
    EXPECT_NE(error.find(url("/stall/f.bin")), std::string::npos);
    EXPECT_EQ(readFile(destino), "");  // nothing of the broken transfer is kept
    // 24 pieces 40 ms apart: about a second in all, far above the inactivity limit.
    ftp.lngTiempoInactividad = 300;
    EXPECT_TRUE(bajar(url("/slow/f.bin"))) << error;
    EXPECT_EQ(readFile(destino), datos);
}

// The exit button pressed while 8,192 of 40,960 bytes have arrived: answered no, the
// transfer completes; answered yes, it ends there and the local file keeps what arrived.
TEST_F(DescargaTest, TheUserConfirmsACancelAndKeepsWhatArrived) {
    const std::string datos = korva::testing::randomBytes(40960, 3);
    raiz.write("f.bin", datos);
    for (int32_t respuesta : {ui::vbNo, ui::vbYes}) {
        SCOPED_TRACE(respuesta);
        boxes->clear();
        boxes->answer(respuesta);
        Registro r;
        bool pedido = false;
        r.alInformar = [&](int32_t e, double b) {
            if (e == 4 && b == 8192 && !pedido) {
                pedido = true;
                ftp.Socilitud_CancelarProceso();
            }
        };
        const bool ok = bajar(url("/f.bin"), &r);
        ASSERT_EQ(boxes->shown().size(), 1u);
        EXPECT_EQ(boxes->shown()[0].text, "¿Desea cancelar la descarga del archivo?");
        EXPECT_EQ(boxes->shown()[0].style, ui::vbYesNo | ui::vbQuestion);
        if (respuesta == ui::vbNo) {
            EXPECT_TRUE(ok) << error;
            EXPECT_EQ(readFile(destino), datos);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(error, "Descarga cancelada por el usuario");
            EXPECT_EQ(readFile(destino), datos.substr(0, 8192));
            EXPECT_EQ(r.bytes, 8192);
        }
        EXPECT_EQ(estado, 5);
        EXPECT_EQ(r.estados.back(), 5);
        // Nothing but the local file is left in its folder.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(local.path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

TEST_F(DescargaTest, TheLocalFileMustBeReplaceableAndCreatable) {
    raiz.write("f.bin", "datos");
    // A read-only old copy is removed first.
    local.write("bajado.bin", "viejo");
    chmod(destino.c_str(), 0444);
    EXPECT_TRUE(bajar(url("/f.bin"))) << error;
    EXPECT_EQ(readFile(destino), "datos");

    destino = local.str() + "/no/existe/bajado.bin";
    EXPECT_FALSE(bajar(url("/f.bin")));
    EXPECT_EQ(error, "No se pudo crear el fichero local.\r\n\r\n" + destino);

    // A local file that cannot be removed: no connection is attempted (an administrator
    // removes it all the same).
    if (geteuid() == 0) return;
    std::filesystem::create_directories(local.str() + "/fijo");
    destino = local.str() + "/fijo/bajado.bin";
    local.write("fijo/bajado.bin", "viejo");
    chmod((local.str() + "/fijo").c_str(), 0555);
    Registro r;
    EXPECT_FALSE(bajar(url("/f.bin"), &r));
    chmod((local.str() + "/fijo").c_str(), 0755);
    EXPECT_EQ(error, "No se pudo eliminar el archivo local existente");
    EXPECT_EQ(r.estados, (std::vector<int32_t>{1, 5}));
}

TEST_F(DescargaTest, AnonymousFtpWorksToo) {
    TempDir sitio;
    sitio.write("QM480/a.iav", "contenido");
    LocalServer servidor(actualizacion_testing::kFtpAnonimo, {sitio.str()});
    EXPECT_TRUE(bajar("ftp://" + servidor.address() + "/QM480/a.iav")) << error;
    EXPECT_EQ(readFile(destino), "contenido");
    EXPECT_FALSE(bajar("ftp://" + servidor.address() + "/QM480/no.iav"));
}

TEST_F(DescargaTest, WithoutAMessageTableTheTextsAreMarked) {
    ftp.objGesMensajes.reset();
    EXPECT_FALSE(bajar(url("/no.bin")));
    EXPECT_TRUE(error.starts_with("$No se pudo conectar con el archivo.")) << error;
}

// A test server's address may carry a user and a password; the failure text and the log
// name the server without them.
TEST_F(DescargaTest, TheTestServersUserAndPasswordAreNeitherShownNorLogged) {
    const std::string ini = std::string(std::getenv("KORVA_WINDIR")) + "/KVOFTP.INI";
    const std::string servidor =
        "127.0.0.1:" + std::to_string(actualizacion_testing::puertoCerrado());
    {
        std::ofstream f(ini, std::ios::binary);
        f << "[FTP_QM]\r\nPRUEBAS=http://probador:Secreto99@" << servidor << "\r\n";
    }
    platform::trace::setEnabled(true);
    std::filesystem::remove(platform::trace::logFile());
    ftp.booPruebas = true;
    EXPECT_FALSE(bajar(std::string(clsKVO_FTP::kBaseProduccion) + "/QM480/Act.iav"));
    platform::trace::setEnabled(false);
    std::filesystem::remove(ini);
    EXPECT_EQ(error,
              "No se pudo conectar con el archivo.\r\n\r\nhttp://" + servidor + "/QM480/Act.iav");
    const std::string log = readFile(platform::trace::logFile());
    EXPECT_NE(log.find("http://" + servidor + "/QM480/Act.iav"), std::string::npos) << log;
    for (const char* secreto : {"probador", "Secreto99"})
        EXPECT_EQ(log.find(secreto), std::string::npos) << log;
}

TEST(clsKVO_FTP, TestModeReplacesTheProductionServerAndKeepsTheRest) {
    const std::string ini = std::string(std::getenv("KORVA_WINDIR")) + "/KVOFTP.INI";
    std::filesystem::remove(ini);
    struct Caso {
        const char* direccion;
        const char* sinIni;
        const char* conIni;
    };
    const Caso casos[] = {
        {"https://actualizaciones.example.invalid/QM480/Act.iav",
         "https://pruebas.example.invalid/QM480/Act.iav", "http://127.0.0.1:8/Pr/QM480/Act.iav"},
        {"HTTPS://Actualizaciones.Example.Invalid/QM480/Act.iav",
         "https://pruebas.example.invalid/QM480/Act.iav", "http://127.0.0.1:8/Pr/QM480/Act.iav"},
        {"ftp://otro.example.invalid/Act.iav", "ftp://otro.example.invalid/Act.iav",
         "ftp://otro.example.invalid/Act.iav"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.direccion);
        EXPECT_EQ(clsKVO_FTP::strDireccionPruebas(c.direccion), c.sinIni);
    }
    korva::testing::TempDir dir;
    {
        std::ofstream f(ini, std::ios::binary);
        f << "[FTP_QM]\r\nPRUEBAS= http://127.0.0.1:8/Pr \r\n";
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.direccion);
        EXPECT_EQ(clsKVO_FTP::strDireccionPruebas(c.direccion), c.conIni);
    }
    std::filesystem::remove(ini);
}

}  // namespace
}  // namespace korva
