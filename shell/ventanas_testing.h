#pragma once
// The windows of both programs as a user meets them, in one table, and the set-up that they
// need: the reference databases, the filing manager as the printing and filing command loads
// it, and the attached documents' services.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "attached/documents/F_ALEG_DOCU.h"
#include "attached/documents/F_CAB_REC.h"
#include "attached/documents/F_CAB_REQ.h"
#include "attached/documents/F_IDENTIFICACION.h"
#include "attached/documents/F_PERSONAS.h"
#include "attached/documents/F_RECURSO.h"
#include "attached/documents/F_REQUER.h"
#include "attached/documents/F_SOL_SUSPENSION.h"
#include "attached/documents/VARGLOBAL.h"
#include "attached/documents/clsRectificacion.h"
#include "attached/documents/clsRecurso.h"
#include "attached/documents/clsRequerimiento.h"
#include "attached/lists/F_LISTA.h"
#include "attached/printing/F_IMPRESORA.h"
#include "bridge/F_APP_PARAM.h"
#include "bridge/F_ESC_CARPETA.h"
#include "bridge/F_KVO_FTP.h"
#include "catalog/clsgestorObjetos.h"
#include "common/F_MOSTRAR.h"
#include "common/KVX_FIC.h"
#include "common/presentacion/F_AVANCE.h"
#include "desk/DocumentosAdjuntos.h"
#include "desk/declarants/F_DECLARACION110.h"
#include "desk/declarants/F_DECLARACION_LISTA.h"
#include "desk/declarants/F_DECLARANTE.h"
#include "desk/declarants/F_DECLARANTE_LISTA.h"
#include "desk/declarants/F_NIF.h"
#include "desk/declarants/F_PERIODO.h"
#include "desk/declarants/declarants_testing.h"
#include "desk/list/frmListaBuscar.h"
#include "desk/list/frmListaOrdenar.h"
#include "desk/presentacion/ClsPresentacion.h"
#include "desk/presentacion/F_BUSCAR_BD.h"
#include "desk/presentacion/F_ELEGIR_DECLARANTES.h"
#include "dispatch/F_ARBOL_ERRORES.h"
#include "dispatch/F_CAMBIARFP.h"
#include "dispatch/F_CARTAPAGO.h"
#include "dispatch/F_IMPRESORA.h"
#include "dispatch/F_ORDEN.h"
#include "dispatch/F_SELECCION.h"
#include "dispatch/F_TRAMANET.h"
#include "dispatch/clsGesPresentacion.h"
#include "notices/clsGestorMensajes.h"
#include "notices/frmProgreso.h"
#include "platform/print/printer.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/listview.h"
#include "platform/ui/title_bar.h"
#include "printdesk/frmCargarParametros.h"
#include "render/documents/F_DOC_KVO.h"
#include "render/output/F_LISTA_PAGINAS.h"
#include "render/output/F_OPCIMP.h"
#include "render/output/F_PREVIEW.h"
#include "screens/F_INICIO.h"
#include "screens/F_LISTA.h"
#include "screens/clsGestorPantallas.h"
#include "shell/F_ATTCON.h"
#include "shell/F_ESCUDO.h"
#include "shell/F_RED.h"
#include "shell/F_RUTA_BD.h"
#include "shell/F_SELECDIRECT.h"
#include "store/clsGestorConexSQL.h"
#include "store/clsInterfazAlmacDAO36.h"
#include "vault/F_ELEGIR.h"
#include "vault/F_GUARDAR.h"
#include "vault/F_INFORME_CS.h"

namespace korva::ventanas_test {

namespace ui = platform::ui;

// What the windows that work inside another one need: the filing manager as the printing and
// filing command loads it, and one document of each kind as the main program hands it over.
struct Entorno {
    clsGesPresentacion* gestor = nullptr;
    attached::clsRequerimiento* requerimiento = nullptr;
    attached::clsRectificacion* rectificacion = nullptr;
    attached::clsRecurso* recurso = nullptr;
    // The language the windows are made in; empty, each window in the one it starts in and the
    // documents in Spanish.
    std::string idioma;
    std::string idiomaDocumentos() const { return idioma.empty() ? "C" : idioma; }
};

// Gives a window the language it shows its texts in, however it takes it.
template <class T>
inline void ponerIdioma(T& f, const std::string& p_strIdioma) {
    if (p_strIdioma.empty()) return;
    if constexpr (requires { f.strIdioma = p_strIdioma; })
        f.strIdioma = p_strIdioma;
    else if constexpr (requires { f.strIdioma(p_strIdioma); })
        f.strIdioma(p_strIdioma);
    // The lists' windows count their texts from a base of 100 in Basque.
    if constexpr (requires { f.intIdioma = int16_t{0}; })
        f.intIdioma = p_strIdioma == "E" ? 100 : 0;
}

using Fabrica = std::function<std::unique_ptr<ui::Form>(Entorno&)>;

template <class T>
inline Fabrica de() {
    return [](Entorno& e) {
        auto f = std::make_unique<T>();
        ponerIdioma(*f, e.idioma);
        return f;
    };
}

struct Ventana {
    const char* nombre;
    Fabrica crear;
    // A progress window's Cancel asks the running work to stop; the work closes it.
    bool escapeCierra = true;
    // Its title is in the language it is made in; false for a window with no title, one titled
    // with the program's name and one whose title is in Spanish alone.
    bool tituloPorIdioma = true;
};

template <class T>
inline Fabrica conGestor() {
    return [](Entorno& e) {
        auto f = std::make_unique<T>();
        ponerIdioma(*f, e.idioma);
        f->objGesPresentacion = e.gestor;
        return f;
    };
}

// A document window on a new document of its kind, with no taxpayer chosen yet.
template <class T, class Documento>
inline Fabrica documento(Documento* Entorno::*p_doc) {
    return [p_doc](Entorno& e) {
        auto f = std::make_unique<T>();
        f->Inicializar(*(e.*p_doc), platform::Collection::make(), platform::Collection::make(),
                       e.idiomaDocumentos(), "110/111");
        return f;
    };
}

// A header window of a new document of its kind.
template <class T, class Documento>
inline Fabrica cabecera(Documento* Entorno::*p_doc) {
    return [p_doc](Entorno& e) {
        auto f = std::make_unique<T>();
        f->Inicializar(*(e.*p_doc), e.idiomaDocumentos(), "110/111", true);
        return f;
    };
}

// The windows of the main program and of the print program. Left out: the import wizard and
// its field window, which open only for a caller that supplies its application object (neither
// program does).
inline const Ventana kVentanas[] = {
    {"F_ATTCON", de<F_ATTCON>()},
    {"F_ESCUDO", de<F_ESCUDO>(), true, false},
    {"F_RED", de<F_RED>(), true, false},
    {"F_RUTA_BD", de<F_RUTA_BD>(), true, false},
    {"F_SELECDIRECT", de<F_SELECDIRECT>()},
    {"F_DECLARANTE", de<F_DECLARANTE>(), true, false},
    {"F_NIF", de<F_NIF>()},
    {"F_PERIODO", de<F_PERIODO>()},
    {"frmListaBuscar", de<frmListaBuscar>()},
    {"frmListaOrdenar", de<frmListaOrdenar>()},
    {"F_BUSCAR_BD", de<F_BUSCAR_BD>(), true, false},
    {"F_ELEGIR_DECLARANTES", de<F_ELEGIR_DECLARANTES>(), true, false},
    {"F_ARBOL_ERRORES", de<F_ARBOL_ERRORES>(), true, false},
    {"F_CAMBIARFP", conGestor<F_CAMBIARFP>()},
    {"F_AVISOFORMAPAGO", conGestor<F_AVISOFORMAPAGO>()},
    {"F_CARTAPAGO", de<F_CARTAPAGO>(), true, false},
    {"F_IMPRESORA", de<dispatch::F_IMPRESORA>()},
    {"F_TRAMANET", de<F_TRAMANET>(), true, false},
    {"F_SELECCION", conGestor<F_SELECCION>()},
    {"F_ORDEN", conGestor<F_ORDEN>()},
    {"frmProgreso", de<frmProgreso>(), false, false},
    {"F_AVANCE", de<presentacion::F_AVANCE>(), false, false},
    {"F_MOSTRAR", de<F_MOSTRAR>(), true, false},
    {"F_APP_PARAM", de<F_APP_PARAM>(), true, false},
    {"F_ESC_CARPETA", de<F_ESC_CARPETA>()},
    {"F_KVO_FTP", de<F_KVO_FTP>(), true, false},
    {"F_INICIO", de<F_INICIO>(), true, false},
    {"F_LISTA", de<screens::F_LISTA>(), true, false},
    // The picker under a title longer than its design's width, which widens it.
    {"F_LISTA (título largo)",
     [](Entorno& e) {
         auto f = std::make_unique<screens::F_LISTA>();
         ponerIdioma(*f, e.idioma);
         f->strTitulo = "Epígrafe del Impuesto sobre Actividades Económicas";
         return f;
     },
     true, false},
    {"F_ELEGIR", de<F_ELEGIR>()},
    {"F_GUARDAR", de<F_GUARDAR>()},
    {"F_INFORME_CS", de<F_INFORME_CS>(), true, false},
    {"F_LISTA_PAGINAS", de<F_LISTA_PAGINAS>(), true, false},
    {"F_OPCIMP", de<F_OPCIMP>(), true, false},
    {"F_DOC_KVO", de<F_DOC_KVO>(), true, false},
    {"frmCargarParametros", de<printdesk::frmCargarParametros>(), true, false},
    // The attached documents.
    {"F_REQUER", documento<attached::F_REQUER>(&Entorno::requerimiento)},
    {"F_RECTIF", documento<attached::F_RECTIF>(&Entorno::rectificacion)},
    {"F_RECURSO", documento<attached::F_RECURSO>(&Entorno::recurso)},
    {"F_CAB_REQ", cabecera<attached::F_CAB_REQ>(&Entorno::requerimiento)},
    {"F_CAB_REC", cabecera<attached::F_CAB_REC>(&Entorno::rectificacion)},
    {"F_IDENTIFICACION", cabecera<attached::F_IDENTIFICACION>(&Entorno::recurso)},
    {"F_PERSONAS",
     [](Entorno& e) {
         auto f = std::make_unique<attached::F_PERSONAS>();
         f->Inicializar(*e.recurso, e.idiomaDocumentos(), true, platform::Collection::make(),
                        platform::Collection::make());
         return f;
     }},
    {"F_SOL_SUSPENSION",
     [](Entorno& e) {
         auto f = std::make_unique<attached::F_SOL_SUSPENSION>();
         f->Inicializar(*e.recurso, e.idiomaDocumentos(), true);
         return f;
     }},
    {"F_ALEG_DOCU",
     [](Entorno& e) {
         auto f = std::make_unique<attached::F_ALEG_DOCU>();
         f->booAlegacion = true;
         f->strIdioma = e.idiomaDocumentos();
         return f;
     }},
    {"F_LISTA (adjuntos)",
     [](Entorno& e) {
         auto f = std::make_unique<attached::F_LISTA>();
         bool rect = true, req = false, recu = false;
         std::string nif, titulo = "Documentos", idioma = e.idiomaDocumentos();
         f->Inicializar(rect, req, recu, nif, titulo, idioma);
         return f;
     }},
    {"F_IMPRESORA (adjuntos)", de<attached::F_IMPRESORA>()},
};

// The visible controls of a window that do not lie wholly inside its client area, each with
// where it stands in it. A control inside a picture box stands in a page that scrolls there, not
// in the window.
inline std::vector<std::string> fueraDelCliente(const ui::Form& f) {
    const QWidget* cliente = f.clientArea();
    std::vector<std::string> fuera;
    for (const ui::Control* c : f.Controls()) {
        const QWidget* w = c->widget();
        if (!w || !w->isVisible() || !cliente->isAncestorOf(w)) continue;
        if (c->Container() && dynamic_cast<const ui::PictureBox*>(c->Container())) continue;
        const QRect r(w->mapTo(cliente, QPoint(0, 0)), w->size());
        if (cliente->rect().contains(r)) continue;
        std::ostringstream o;
        o << c->Name() << "(" << c->arrayIndex() << ") at " << r.x() << "," << r.y() << " "
          << r.width() << "x" << r.height() << " in " << cliente->width() << "x"
          << cliente->height();
        fuera.push_back(o.str());
    }
    return fuera;
}

// Where a window stands: its frame on the screen (`p_marco`, as the window system tells it) and
// its client area in the window.
inline std::string medidas(const QRect& p_marco, const ui::Form& f) {
    const QWidget* ventana = f.window()->window();
    const QRect cliente(f.clientArea()->mapTo(ventana, QPoint(0, 0)), f.clientArea()->size());
    auto texto = [](const QRect& r) {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
               std::to_string(r.width()) + "x" + std::to_string(r.height());
    };
    return "frame " + texto(p_marco) + ", client area " + texto(cliente);
}

// A title of 118 characters, longer than any window is wide: a window with a title bar widens
// for it to the screen's width.
inline constexpr const char* kTituloLargo =
    "Importación de declarantes desde la base de datos del programa del modelo 190 del "
    "ejercicio 2008, en la carpeta de red";

// The caption the main program gives the printing and filing command, by language.
inline constexpr const char* kTituloImpresionCas = "Impresión y presentación";
inline constexpr const char* kTituloImpresionEus = "Inprimatzea / Interneteko aurkezpena";

class EntornoVentanas : public declarants_test::Escenario {
protected:
    void SetUp() override {
        Escenario::SetUp();
        platform::print::installRecordingPrinters({"Oficina"});
        // Whatever a window shows modal while it loads is closed at once.
        ui::Form::modalShown() = [](ui::Form& modal) { modal.Unload(); };
        CargarGestor();
        ASSERT_NO_FATAL_FAILURE(CargarAdjuntos());
    }
    void TearDown() override {
        if (gestor) gestor->Cerrar();
        attached::VARGLOBAL() = {};
        ui::Form::modalShown() = nullptr;
        platform::print::installSystemPrinters();
        Escenario::TearDown();
    }

    // The filing manager as the printing and filing command loads it from the reference
    // database.
    void CargarGestor(const std::string& p_strIdioma = "C") {
        VarGlobal& g = globals();
        presentacion.strIdioma = p_strIdioma;
        if (gestor) gestor->Cerrar();
        gestor = std::make_unique<clsGesPresentacion>();
        gestor->strIdioma = p_strIdioma;
        gestor->strBD = KVX_FIC::strComponerRuta(g.strCarpetaTrabajo, "QM480W08.MDB");
        gestor->strCaption = p_strIdioma == "E" ? kTituloImpresionEus : kTituloImpresionCas;
        gestor->strConsulta = "LST03";
        std::filesystem::copy_file(korva::testing::stageDir() + "/QM480_2008.INI",
                                   dir.str() + "/QM480_2008.INI",
                                   std::filesystem::copy_options::overwrite_existing);
        gestor->strFicConfiguracion = dir.str() + "/QM480_2008.INI";
        gestor->booExclusivo = false;
        gestor->booHabilitarFormaPago = true;
        gestor->objPresentacion = &presentacion;
        ASSERT_TRUE(gestor->booCargarConfiguracion(
            KVX_FIC::strComponerRuta(g.strCarpetaTrabajo, "QM480R08.MDB")));
        entorno.gestor = gestor.get();
    }

    // The attached documents' services on a copy of their staged database, and one new
    // document of each kind as the main program prepares it.
    void CargarAdjuntos() {
        const std::string bd = dir.str() + "/NQ08.MDB";
        std::filesystem::copy_file(korva::testing::stageDir() + "/_NQ/NQ08VB.mdb", bd);
        attached::ServiciosAdjuntos& a = attached::VARGLOBAL();
        a.objBD = std::make_shared<clsInterfazAlmacDAO36>();
        ASSERT_TRUE(a.objBD->booConectar(bd, false, false));
        a.objGestorMensajes = std::make_shared<clsGestorMensajes>();
        ASSERT_TRUE(a.objGestorMensajes->booInicializar(bd, "CON", "CON"));
        a.objGestorObjetos = std::make_shared<clsgestorObjetos>();
        ASSERT_TRUE(a.objGestorObjetos->booCargarGestorObjetos(*a.objBD->Dtb, "OBJETOS"));
        a.objGestorConexSQL = std::make_shared<clsGestorConexSQL>();
        ASSERT_TRUE(a.objGestorConexSQL->booCargarConexiones(*a.objBD));
        a.objGestorPantallas = std::make_shared<clsGestorPantallas>();
        ASSERT_TRUE(a.objGestorPantallas->booCargarGestorPantallas(*a.objBD));
        PrepararDocumentos("C");
    }

    // One new document of each kind as the main program prepares it in a language.
    void PrepararDocumentos(const std::string& p_strIdioma) {
        const DatosDocumentoAdjunto datos = DocumentosAdjuntos::datosDocumento(p_strIdioma);
        auto preparar = [&](attached::clsDocumentoAdjunto& d) {
            d.strOrgano = datos.strOrgano;
            d.colConceptos = datos.colConceptos;
            d.booVariosModelos = datos.booVariosModelos;
            d.strBDProgramaAyuda = dir.str() + "/QM480R08.MDB";
            d.lngSecuencia = 1;  // the number of the first document of its kind
        };
        preparar(requerimiento);
        preparar(rectificacion);
        preparar(recurso);
        entorno.requerimiento = &requerimiento;
        entorno.rectificacion = &rectificacion;
        entorno.recurso = &recurso;
    }

    // Makes the windows from now on in a language, with the filing manager and the documents
    // in it as well.
    void Idioma(const std::string& p_strIdioma) {
        entorno.idioma = p_strIdioma;
        ASSERT_NO_FATAL_FAILURE(CargarGestor(p_strIdioma));
        PrepararDocumentos(p_strIdioma);
    }

    // Every window of the window table, in Spanish and then in Basque, loaded, shown and handed
    // to `visita` (language, window, form); a window that closes itself while it loads, or
    // shows nothing, is passed over. Stops at a fatal failure.
    template <class Visita>
    void CadaVentanaMostrada(Visita visita) {
        for (const std::string idioma : {"C", "E"}) {
            SCOPED_TRACE(idioma);
            ASSERT_NO_FATAL_FAILURE(Idioma(idioma));
            for (const Ventana& v : kVentanas) {
                SCOPED_TRACE(v.nombre);
                std::unique_ptr<platform::ui::Form> f = v.crear(entorno);
                f->Load();
                if (!f->isLoaded()) continue;
                f->Show();
                if (!f->Visible()) continue;
                visita(idioma, v, *f);
                if (::testing::Test::HasFatalFailure()) return;
            }
        }
    }

    ClsPresentacion presentacion;
    std::unique_ptr<clsGesPresentacion> gestor;
    attached::clsRequerimiento requerimiento;
    attached::clsRectificacion rectificacion;
    attached::clsRecurso recurso;
    Entorno entorno;
};

}  // namespace korva::ventanas_test
