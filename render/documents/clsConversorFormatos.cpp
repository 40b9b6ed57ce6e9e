// The format conversions: XRP data into print records, and into an XML print-record file.
#include "render/documents/clsConversorFormatos.h"

#include "common/KVX_FIC.h"
#include "platform/core/convert.h"
#include "platform/core/date.h"
#include "platform/core/runtime_error.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "render/B_FUN_IMAGEN.h"
#include "render/documents/clsParserXML.h"
#include "render/model/clsCampoImpresion.h"

namespace korva::inline render {

namespace text = platform::text;
using B_FUN_IMAGEN::AgregarLogError;
using platform::Collection;
using platform::CollectionPtr;
using platform::Variant;

namespace {

std::string describe(const std::exception& e) {
    if (auto* r = dynamic_cast<const platform::RuntimeError*>(&e)) return r->description();
    return e.what();
}

std::string col(Collection& row, const std::string& name) {
    const Variant* v = row.Find(name);
    return v ? v->toString() : std::string();
}

// The counter as a plain number, the way the mapping rows are keyed.
std::string counterKey(const std::string& counter) {
    return std::to_string(static_cast<int64_t>(platform::Val(counter)));
}

}  // namespace

bool clsConversorFormatos::booObtenerValorXRP(const std::string& p_strContador,
                                              Collection& p_colFXML, Collection& p_colXRP,
                                              const std::string& p_strIdioma,
                                              std::string& p_strValor,
                                              CollectionPtr& p_colErrores) {
    p_strValor.clear();
    std::string nombre;
    bool encontrado = false;
    try {
        if (const Variant* fila = p_colFXML.Find("K_" + counterKey(p_strContador))) {
            Collection& f = *fila->toCollection();
            nombre = col(f, "NOMBRE_TRAMANET");
            if (text::UCase(text::Trim(col(f, "BILING"))) == "S")
                nombre = (p_strIdioma.empty() ? std::string("C") : p_strIdioma) + "_" + nombre;
            if (!nombre.empty())
                if (const Variant* campo = p_colXRP.Find(nombre)) {
                    p_strValor = campo->toCollection()->Item("VALOR").toString();
                    encontrado = true;
                }
        }
    } catch (const std::exception&) {
        encontrado = false;
        p_strValor.clear();
    }
    if (encontrado) return true;
    std::string mensaje =
        "Campo de impresión no encontrado. Código Númerico del campo: " + p_strContador + ".";
    if (!nombre.empty()) mensaje += " Código XML: '" + nombre + "'.";
    AgregarLogError(mensaje, "booObtenerValorXRP", p_colErrores, false);
    if (!booOmitirMsgCampoNoEncontrado)
        platform::ui::MsgBox(mensaje, platform::ui::vbOKOnly | platform::ui::vbInformation);
    return false;
}

bool clsConversorFormatos::booXRP_to_RIM(
    const std::string& p_strFicXRP, const std::string& p_strFic_DOCS,
    const std::string& p_strFic_PAGS, const std::string& p_strFic_CPOS,
    const std::string& p_strFic_FXML, std::string& p_strFicRIM,
    const std::string& p_strCodigoAplicacion, const std::string& p_strVersionAplicacion,
    const std::string& p_strModelo, const std::string& p_strIdioma, bool p_booOnline,
    const CollectionPtr& p_colRegsRIM, CollectionPtr& p_colErrores,
    bool& p_booErrorFaltaAlgunDato) {
    const char* src = "booXRP_to_RIM";
    bool error = false;
    const std::string lengua = p_strIdioma == "E" ? "EUS" : "CAS";
    p_booErrorFaltaAlgunDato = false;
    std::unique_ptr<B_FUN_IMAGEN::PrintFileHandle> salida;
    auto paso = [&](auto&& f) {
        if (error) return;
        try {
            f();
        } catch (const std::exception& e) {
            AgregarLogError(describe(e), src, p_colErrores, true);
            error = true;
        }
    };
    auto errores = p_colErrores ? p_colErrores : Collection::make();
    auto emitir = [&](const std::string& tipo, Collection& lista) {
        if (p_colRegsRIM) {
            if (!B_FUN_IMAGEN::booGenerarRegistro(nullptr, tipo, lista, p_colRegsRIM.get()))
                error = true;
        } else if (!B_FUN_IMAGEN::booGenerarRegistro(salida.get(), tipo, lista)) {
            error = true;
        }
    };
    CollectionPtr xrp, docs, pags, cpos, fxml;
    std::string tipoXML;
    paso([&] {
        clsParserXML lector;
        xrp = lector.colObtenerDatosXRP(p_strFicXRP, p_colErrores);
        if (!xrp) error = true;
    });
    paso([&] {
        docs = KVX_FIC::colCargarFicheroGenerico(p_strFic_DOCS, ";", "", true, "", false,
                                                 "ID_DOCUMENTO", p_strModelo, *errores);
        if (!docs) {
            AgregarLogError("Error al cargar " + p_strFic_DOCS, src, p_colErrores, false);
            error = true;
        } else if (docs->Count() != 1) {
            AgregarLogError("Error en la carga del fichero de documentos: Se cargaron " +
                                std::to_string(docs->Count()) + " documentos.",
                            src, p_colErrores, false);
            error = true;
        } else {
            tipoXML = text::UCase(text::Trim(col(*docs->Item(1).toCollection(), "RP_ASOCIADO")));
        }
    });
    paso([&] {
        pags = KVX_FIC::colCargarFicheroGenerico(p_strFic_PAGS, ";", "", true, "", false,
                                                 "ID_DOCUMENTO", p_strModelo, *errores);
        if (!pags) {
            AgregarLogError("Error al cargar " + p_strFic_PAGS, src, p_colErrores, false);
            error = true;
        }
    });
    paso([&] {
        cpos = KVX_FIC::colCargarFicheroGenerico(p_strFic_CPOS, ";", "ID_PAGINA", true, "", false,
                                                 "ID_DOCUMENTO", p_strModelo, *errores);
        if (!cpos) {
            AgregarLogError("Error al cargar " + p_strFic_CPOS, src, p_colErrores, false);
            error = true;
        }
    });
    paso([&] {
        fxml = KVX_FIC::colCargarFicheroGenerico(p_strFic_FXML, ";", "TIPO_REG", true, "CONTADOR",
                                                 true, "TIPO_REG", tipoXML, *errores);
        if (!fxml) {
            AgregarLogError("Error al cargar " + p_strFic_FXML, src, p_colErrores, false);
            error = true;
        } else if (fxml->Count() != 1) {
            AgregarLogError("Error en la carga del fichero de formato XML: Se cargaron " +
                                std::to_string(fxml->Count()) + " formatos XML.",
                            src, p_colErrores, false);
            error = true;
        }
    });
    paso([&] {
        if (p_colRegsRIM) return;
        if (p_strFicRIM.empty()) p_strFicRIM = KVX_FIC::strNombreFicheroTemporal("KVO");
        salida = std::make_unique<B_FUN_IMAGEN::PrintFileHandle>(
            p_strFicRIM, B_FUN_IMAGEN::PrintFileHandle::Write);
    });
    paso([&] {
        CollectionPtr doc = B_FUN_IMAGEN::colPropiedadesDOC();
        const auto v = B_FUN_IMAGEN::libraryVersion();
        const platform::Date ahora = platform::now();
        B_FUN_IMAGEN::strPropiedadObjeto(*doc, "CODIGO_APLICACION", p_strCodigoAplicacion);
        B_FUN_IMAGEN::strPropiedadObjeto(*doc, "VERSION_APLICACION", p_strVersionAplicacion);
        B_FUN_IMAGEN::strPropiedadObjeto(*doc, "VERSION_LIBRERIA",
                                         std::to_string(v.major) + "." + std::to_string(v.minor) +
                                             "." + std::to_string(v.revision));
        B_FUN_IMAGEN::strPropiedadObjeto(*doc, "FECHA", platform::formatDate(ahora, "yyyy/mm/dd"));
        B_FUN_IMAGEN::strPropiedadObjeto(*doc, "HORA", platform::formatDate(ahora, "hh:nn:ss"));
        emitir("DOC", *doc);
    });
    if (!error) {
        Collection& mapa = *fxml->Item(1).toCollection();
        int32_t numero = 0;
        for (Variant& p : *pags) {
            ++numero;
            if (!p_booOnline && numero > 1) break;
            Collection& pagina = *p.toCollection();
            const std::string idPagina = col(pagina, "ID_PAGINA");
            CollectionPtr filas;
            try {
                filas = cpos->Item("K_" + idPagina).toCollection();
            } catch (const std::exception& e) {
                AgregarLogError(describe(e), src, p_colErrores, true);
                AgregarLogError("No se pudo recuperar los campos de la página '" + idPagina + "'.",
                                src, p_colErrores, false);
                error = true;
                continue;
            }
            auto buffer = Collection::make();
            try {
                for (Variant& f : *filas) {
                    Collection& fila = *f.toCollection();
                    CollectionPtr cam = B_FUN_IMAGEN::colPropiedadesCAM();
                    B_FUN_IMAGEN::strPropiedadObjeto(*cam, "PX", col(fila, "PX"));
                    B_FUN_IMAGEN::strPropiedadObjeto(*cam, "PY", col(fila, "PY"));
                    B_FUN_IMAGEN::strPropiedadObjeto(*cam, "TIPO", col(fila, "TIPO"));
                    const std::string contador = col(fila, "CONTADORPARTIDA");
                    std::string valor;
                    if (!booObtenerValorXRP(contador, mapa, *xrp, p_strIdioma, valor, p_colErrores))
                        p_booErrorFaltaAlgunDato = true;
                    if (!valor.empty()) {
                        clsCampoImpresion campo;
                        campo.booAsignarPropiedades(&fila, true);
                        auto datos = Collection::make();
                        datos->Add(valor, "K_" + contador);
                        valor = campo.strValor(*datos);
                    }
                    if (text::Trim(valor).empty()) continue;
                    B_FUN_IMAGEN::strPropiedadObjeto(*cam, "VALOR", valor);
                    buffer->Add(cam);
                }
            } catch (const std::exception& e) {
                AgregarLogError(describe(e), src, p_colErrores, true);
                error = true;
            }
            if (error) continue;
            const std::string fondo = col(pagina, "FIC_" + lengua);
            CollectionPtr pag = B_FUN_IMAGEN::colPropiedadesPAG();
            B_FUN_IMAGEN::strPropiedadObjeto(*pag, "COD_PAGINA",
                                             KVX_FIC::strExtraerNombreSinExtension(fondo));
            B_FUN_IMAGEN::strPropiedadObjeto(*pag, "PREIMPRESO_WMF",
                                             KVX_FIC::strExtraerNombreFichero(fondo));
            B_FUN_IMAGEN::strPropiedadObjeto(*pag, "NUM_CAMPOS", std::to_string(buffer->Count()));
            B_FUN_IMAGEN::strPropiedadObjeto(*pag, "NUM_HOJA", col(pagina, "NUM_HOJA"));
            B_FUN_IMAGEN::strPropiedadObjeto(*pag, "DESCRIPCION", col(pagina, "DES_" + lengua));
            B_FUN_IMAGEN::strPropiedadObjeto(*pag, "ORIENTACION", col(pagina, "ORIENTACION"));
            emitir("PAG", *pag);
            for (Variant& c : *buffer) {
                if (error) break;
                emitir("CAM", *c.toCollection());
            }
        }
    }
    if (salida) {
        try {
            salida->close();
        } catch (const std::exception& e) {
            AgregarLogError(describe(e), src, p_colErrores, true);
            error = true;
        }
    }
    return !error;
}

bool clsConversorFormatos::booGenerarFicRIM_XML(const std::string& p_strFichero,
                                                Collection& p_colRegsRIM,
                                                CollectionPtr& p_colErrores) {
    try {
        B_FUN_IMAGEN::PrintFileHandle f(p_strFichero, B_FUN_IMAGEN::PrintFileHandle::Write);
        f.writeLine("<IMPRESOS>");
        f.writeLine("<REG NAME='1'>");
        int32_t n = 0;
        for (Variant& r : p_colRegsRIM)
            f.writeLine("<SUBREG ORDEN='" + std::to_string(++n) + "'>" + r.toString() +
                        "</SUBREG>");
        f.writeLine("</REG>");
        f.writeLine("</IMPRESOS>");
        f.close();
        return true;
    } catch (const std::exception& e) {
        if (!p_colErrores) p_colErrores = Collection::make();
        p_colErrores->Add("Error de ejecución: booGenerarFicRIM_XML: " + describe(e));
        return false;
    }
}

bool clsConversorFormatos::booGenerarXML_RIM(
    const std::string& p_strFicXRP, const std::string& p_strCarpetaFicherosDefinicion,
    const std::string& p_strFicResultado, const std::string& p_strCodigoAplicacion,
    const std::string& p_strVersionAplicacion, const std::string& p_strModelo,
    const std::string& p_strIdioma, CollectionPtr& p_colInforme, bool& p_booFaltaAlgunDato) {
    p_booFaltaAlgunDato = false;
    bool error = false;
    try {
        if (!p_colInforme) p_colInforme = Collection::make();
        const std::string docs =
            KVX_FIC::strComponerRuta(p_strCarpetaFicherosDefinicion, "DOCS.TXT");
        const std::string pags =
            KVX_FIC::strComponerRuta(p_strCarpetaFicherosDefinicion, "PAGS.TXT");
        const std::string cpos =
            KVX_FIC::strComponerRuta(p_strCarpetaFicherosDefinicion, "CPOS.TXT");
        const std::string fxml =
            KVX_FIC::strComponerRuta(p_strCarpetaFicherosDefinicion, "FXML.TXT");
        for (const std::string& f : {p_strFicXRP, docs, pags, cpos, fxml})
            if (!KVX_FIC::booExisteFichero(f)) {
                p_colInforme->Add("No se encuentra: " + f);
                error = true;
            }
        auto registros = Collection::make();
        std::string sinFichero;
        if (!error &&
            !booXRP_to_RIM(p_strFicXRP, docs, pags, cpos, fxml, sinFichero, p_strCodigoAplicacion,
                           p_strVersionAplicacion, p_strModelo, p_strIdioma, true, registros,
                           p_colInforme, p_booFaltaAlgunDato))
            error = true;
        if (!error && !booGenerarFicRIM_XML(p_strFicResultado, *registros, p_colInforme))
            error = true;
    } catch (const std::exception& e) {
        AgregarLogError(describe(e), "booGenerarXML_RIM", p_colInforme, true);
        error = true;
    }
    return !error;
}

}  // namespace korva
