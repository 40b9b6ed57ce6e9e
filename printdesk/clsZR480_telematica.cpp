// clsZR480: the returns of a filing run gathered into the filing file writer, their checks
// across the whole file, and the filing file written under its name.
#include <cstdlib>
#include <filesystem>
#include <set>

#include "catalog/clsgestorObjetos.h"
#include "common/KVX_FIC.h"
#include "markup/clsGestor_XML.h"
#include "platform/runtime/runtime_error.h"
#include "platform/fs/files.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"
#include "printdesk/ClsGestorErrores.h"
#include "printdesk/clsDeclaracion110.h"
#include "printdesk/clsZR480.h"
#include "printdesk/clsZR480_telematica_p.h"

namespace korva {
inline namespace printdesk {

namespace text = platform::text;
using platform::Collection;
using platform::Operation;
using platform::Variant;
using telematica::texto;

namespace {

// The reference of the findings of the file checks, and of the file's own findings.
constexpr const char* kReferenciaComprobacion = "-----------";
constexpr const char* kReferenciaFichero = "----------";

// The properties of XMLIMP that make the file's header, in the order of the file data.
constexpr const char* kCabecera[] = {"XML_MODELO", "XML_EJERCICIO", "XML_COD_PERIODO", "XML_ORIGEN",
                                     "XML_VERSIONORIGEN"};

// A folder of its own beside the filing file: the file is written there under its own name
// (which names the archive's entry too) and moved onto its final name only when whole.
class CarpetaProvisional {
public:
    explicit CarpetaProvisional(const std::string& p_strFichero) {
        std::filesystem::path destino(p_strFichero);
        // The folder chosen for the file may not be there yet.
        if (!destino.parent_path().empty())
            platform::fs::makeFolders(destino.parent_path().string());
        std::string plantilla =
            (destino.parent_path().empty() ? std::filesystem::path(".") : destino.parent_path())
                .string() +
            "/.korva-envio-XXXXXX";
        if (::mkdtemp(plantilla.data())) m_strCarpeta = plantilla;
    }
    ~CarpetaProvisional() {
        if (m_strCarpeta.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(m_strCarpeta, ec);
    }
    CarpetaProvisional(const CarpetaProvisional&) = delete;
    CarpetaProvisional& operator=(const CarpetaProvisional&) = delete;
    bool ok() const { return !m_strCarpeta.empty(); }
    std::string ruta(const std::string& p_strFichero) const {
        return m_strCarpeta + "/" + std::filesystem::path(p_strFichero).filename().string();
    }

private:
    std::string m_strCarpeta;
};

}  // namespace

bool clsZR480::booAcumularDeclaracionInternet(Collection& p_colValores, Collection& p_colPDF,
                                              std::string& p_strFicheroImpreso) {
    bool fallo = false;
    Operation op("Acumular Declaración Internet");
    op.step([&] {
        p_strFicheroImpreso = korva::KVX_FIC::strNombreFicheroTemporal("KVI");
        if (p_strFicheroImpreso.empty()) platform::raise(platform::err::PathFileAccessError);
    });
    auto valores = Collection::make();
    op.step([&] {
        clsDeclaracion110 d;
        if (!d.booObtenerMAC_IMP(*clsGestorObjetos, p_colValores, *valores, true)) fallo = true;
    });
    // The return goes into the file also with the values that could be built.
    op.step([&] {
        auto pdf = Collection::make();
        for (int32_t i = 1; i <= p_colPDF.Count(); ++i) pdf->Add(p_colPDF.Item(i));
        Collection tablas;
        clsGestorXML->AddDeclaracion(valores, &tablas, pdf, false, p_strFicheroImpreso);
    });
    return !fallo && op.ok();
}

bool clsZR480::booValidarModeloEjercicioPeriodoXML(Collection& p_colDatosInternet,
                                                   Collection& p_colErrores, Collection& p_colXML) {
    bool hallazgo = false;
    Operation op("Validar Modelo, Ejercicio y Período");
    auto anotarGrave = [&](const std::string& p_strCodigo, const std::string& p_strDetalle) {
        anotar(p_colErrores, p_strCodigo, "GRV", mensaje(p_strCodigo, "GRV") + p_strDetalle,
               kReferenciaComprobacion);
        hallazgo = true;
    };
    op.step([&] {
        // A run without a return has no file to write.
        if (p_colDatosInternet.Count() == 0) {
            anotarGrave("217", "");
            return;
        }
        auto& go = *clsGestorObjetos;
        std::set<std::string> nifs;
        std::string modeloReferencia, periodoReferencia, ejercicioReferencia;
        for (int32_t i = 1; i <= p_colDatosInternet.Count(); ++i) {
            auto objetos = p_colDatosInternet.Item(i).toCollection();
            const std::string modelo = texto(go, *objetos, "XMLIMP", "XML_MODELO");
            const std::string ejercicio = texto(go, *objetos, "XMLIMP", "XML_EJERCICIO");
            const std::string periodo = texto(go, *objetos, "XMLIMP", "XML_PERIODO");
            const std::string nif = texto(go, *objetos, "XMLIMP", "XML_NIF");
            if (!nifs.insert(text::UCase(text::Trim(nif))).second) anotarGrave("110", " -> " + nif);
            if (modelo != "110" && modelo != "111")
                anotarGrave("005", i == 1 ? std::string() : modeloReferencia);
            if (i == 1) {
                modeloReferencia = modelo;
                periodoReferencia = periodo;
                ejercicioReferencia = ejercicio;
            }
            if (modelo != modeloReferencia) anotarGrave("200", "");
            if (!hallazgo && periodo != periodoReferencia) anotarGrave("109", "");
            if (ejercicio != ejercicioReferencia) anotarGrave("108", "");
        }
        if (hallazgo) return;
        while (p_colXML.Count() > 0) p_colXML.Remove(1);
        auto primera = p_colDatosInternet.Item(1).toCollection();
        for (const char* propiedad : kCabecera)
            p_colXML.Add(Variant(texto(go, *primera, "XMLIMP", propiedad)),
                         "K_" + std::to_string(go.lngContador("XMLIMP", propiedad)));
    });
    return !hallazgo && op.ok();
}

bool clsZR480::booGenerarFicheroInternet(std::string& p_strFicheroInternet,
                                         Collection& /*p_colDatosInternet*/,
                                         Collection& p_colErrores, Collection& p_colXML) {
    bool escrito = false;
    Operation op("Generar Fichero Internet");
    op.step([&] {
        const int16_t n = m_intNumeroDeclaracionProceso;
        const std::string destino = p_strFicheroInternet;
        // A file of an earlier run must not pass for this run's file.
        if (platform::fs::fileExists(destino)) platform::fs::Kill(destino);
        CarpetaProvisional provisional(destino);
        if (provisional.ok()) {
            const std::string fichero = provisional.ruta(destino);
            escrito = clsGestorXML->booGenerarFichero(fichero, p_colXML, false, n, true);
            if (escrito && !platform::silently([&] { platform::fs::moveFile(fichero, destino); }))
                escrito = false;
        }
        if (escrito) return;
        const std::string codigo = provisional.ok() ? clsGestorXML->strCodigoError : "";
        const char* hallazgo = codigo == "E1" ? "163" : codigo == "E2" ? "106" : "107";
        anotar(p_colErrores, hallazgo, "GRV", mensaje(hallazgo, "GRV"), kReferenciaFichero);
    });
    return escrito && op.ok();
}

}  // namespace printdesk
}  // namespace korva
