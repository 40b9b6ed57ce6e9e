#pragma once
// For tests only: an update server on 127.0.0.1 with its publisher, a data folder, and the
// program settings file that points at the server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "bridge/actualizacion_testing.h"
#include "common/KVX_FINI.h"
#include "platform/core/date.h"
#include "testing/support.h"

namespace korva::actualizacion_testing {

inline constexpr const char* kPrograma = "QM480_Actualiza.sh";
inline constexpr const char* kInformacion = "QM480_2009.IAV";

class ServidorActualizaciones : public ::testing::Test {
public:
    ServidorActualizaciones() {
        korva::testing::ensureQtApp();
        boxes = &korva::testing::sink();
        platform::setClock([] { return platform::Date::fromParts(2009, 5, 6, 7, 8, 9); });
        http = std::make_unique<LocalServer>(kHttpServer, std::vector<std::string>{servidor.str()});
        ini = datos.str() + "/QM480_2008.INI";
        clave("Actualizacion", "Automatica", "S");
        clave("GesAct", "Archivo", url(std::string("/") + kInformacion));
        clave("GesAct", "ClavePublica", editor.strClavePublica());
        clave("GesAct", "TiempoConexion", "2");
        clave("GesAct", "TiempoInactividad", "2");
        marcador = datos.str() + "/actualizado.txt";
    }
    ~ServidorActualizaciones() override { platform::setClock({}); }

    std::string url(const std::string& ruta) const { return "http://" + http->address() + ruta; }
    void clave(const char* seccion, const char* nombre, const std::string& valor) {
        KVX_FINI::EscribirClaveINI(ini, seccion, nombre, valor);
    }
    std::string leer(const char* seccion, const char* nombre) {
        return KVX_FINI::strLeerClaveINI(ini, seccion, nombre, "<no>");
    }

    // Publishes the update program and its information file (signed unless told otherwise);
    // `ajustar` may change what the file says after the program's real values are in.
    void publicar(int32_t major, int32_t minor, int32_t revision,
                  const std::function<void(Informacion&)>& ajustar = {},
                  const std::string& rutaPrograma = "/") {
        programa = programaActualizacion(marcador, 3000);
        servidor.write(kPrograma, programa);
        info = Informacion{};
        info.major = major;
        info.minor = minor;
        info.revision = revision;
        info.file = url(rutaPrograma + kPrograma);
        info.size = static_cast<int64_t>(programa.size());
        info.control = md5(programa);
        if (ajustar) ajustar(info);
        servidor.write(kInformacion, firmante().firmar(textoInformacion(info)));
    }
    virtual const Editor& firmante() const { return editor; }
    // The server goes away: nothing answers at its address any more.
    void apagar() { http.reset(); }
    std::string descargas() const { return datos.str() + "/Descargas"; }

    korva::testing::TempDir servidor, datos;
    std::unique_ptr<LocalServer> http;
    Editor editor;
    Informacion info;
    std::string programa;
    std::string ini;
    std::string marcador;
    platform::ui::ScriptedSink* boxes = nullptr;
};

}  // namespace korva::actualizacion_testing
