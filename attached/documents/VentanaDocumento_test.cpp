// The main windows of the three attached documents on a copy of the attached documents'
// database: the order in which their buttons become available, the stored-documents search,
// and each kind created, stored, listed, reopened and printed to a PDF file that is read back.
#include "attached/documents/VentanaDocumento.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "attached/documents/F_ALEG_DOCU.h"
#include "attached/documents/F_PERSONAS.h"
#include "attached/documents/F_RECURSO.h"
#include "attached/documents/F_REQUER.h"
#include "attached/documents/F_SOL_SUSPENSION.h"
#include "attached/documents/VentanaCabecera.h"
#include "attached/documents/cabeceras_testing.h"
#include "attached/documents/clsRectificacion.h"
#include "attached/documents/clsRecurso.h"
#include "attached/documents/clsRequerimiento.h"
#include "attached/lists/F_LISTA.h"
#include "attached/printing/F_IMPRESORA.h"
#include "common/ctlTextBox.h"
#include "platform/print/pdf_names.h"
#include "platform/print/printer.h"
#include "platform/ui/caption_fit.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/messagebox.h"
#include "render/model/ClsProcesadorImpresion.h"

namespace korva {
namespace {

namespace ui = platform::ui;
namespace print = platform::print;
using attached::VentanaDocumento;
using platform::Collection;
using platform::CollectionPtr;

// What a modal window that the main window opens is made to do.
using Respuesta = std::function<void(ui::Form&)>;

// The kinds: print code, window, persons' tax-id box prefix.
enum class Tipo { Requerimiento, Rectificacion, Recurso };

struct Clase {
    Tipo tipo;
    const char* nombre;
    const char* impreso;
    const char* cabecera;  // the first window of the document
};
const Clase kClases[] = {
    {Tipo::Requerimiento, "F_REQUER", "REQ", "F_CAB_REQ"},
    {Tipo::Rectificacion, "F_RECTIF", "REC", "F_CAB_REC"},
    {Tipo::Recurso, "F_RECURSO", "REP", "F_PERSONAS"},
};

// A document and its main window.
struct Documento {
    std::unique_ptr<clsDocumentoAdjunto> clase;
    std::unique_ptr<VentanaDocumento> ventana;
};

class Ventanas : public cabeceras_test::CabecerasTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CabecerasTest::SetUp());
        std::filesystem::create_directories(dir.path() / "win");
        setenv("KORVA_WINDIR", (dir.str() + "/win").c_str(), 1);
        ui::Form::modalShown() = [this](ui::Form& f) { responder(f); };
        m_strTitulo = ui::appTitle();
    }
    void TearDown() override {
        ui::Form::modalShown() = nullptr;
        print::setPdfOutputFile("");
        print::setPdfNames("", "");
        ui::setAppTitle(m_strTitulo);
        print::installSystemPrinters();
        unsetenv("KORVA_WINDIR");
        for (const auto& [nombre, cola] : guion)
            EXPECT_TRUE(cola.empty()) << nombre << " was not opened";
        CabecerasTest::TearDown();
    }

    // A new document of the kind with its number, the body and the two concepts, and its
    // main window loaded in the language.
    Documento abrir(Tipo p_tipo, int32_t p_lngSecuencia, const std::string& p_strIdioma = "C") {
        Documento d;
        switch (p_tipo) {
            case Tipo::Requerimiento: {
                auto c = std::make_unique<clsRequerimiento>();
                auto v = std::make_unique<attached::F_REQUER>();
                v->Inicializar(*c, Collection::make(), Collection::make(), p_strIdioma, "110");
                d = {std::move(c), std::move(v)};
                break;
            }
            case Tipo::Rectificacion: {
                auto c = std::make_unique<clsRectificacion>();
                auto v = std::make_unique<attached::F_RECTIF>();
                v->Inicializar(*c, Collection::make(), Collection::make(), p_strIdioma, "110");
                d = {std::move(c), std::move(v)};
                break;
            }
            case Tipo::Recurso: {
                auto c = std::make_unique<clsRecurso>();
                auto v = std::make_unique<attached::F_RECURSO>();
                v->Inicializar(*c, Collection::make(), Collection::make(), p_strIdioma, "110");
                d = {std::move(c), std::move(v)};
                break;
            }
        }
        preparar(*d.clase, p_lngSecuencia, "SERVICIO DE TRIBUTOS",
                 {"110 Retenciones del trabajo", "111 Otras retenciones"}, true);
        d.ventana->Load();
        return d;
    }

    std::string m_strTitulo;  // the program's title before the test

    // The next window of that name answers so.
    void cuando(const std::string& p_strVentana, Respuesta p_respuesta) {
        guion[p_strVentana].push_back(std::move(p_respuesta));
    }
    void responder(ui::Form& f) {
        abiertas.push_back(f.Name());
        auto& cola = guion[f.Name()];
        if (cola.empty()) {
            ADD_FAILURE() << "unexpected window " << f.Name();
        } else {
            Respuesta r = std::move(cola.front());
            cola.pop_front();
            r(f);
        }
        // A window that refused its data is closed all the same, so that nothing waits.
        if (f.isLoaded()) f.Unload();
    }

    // The buttons enabled, by index.
    static std::vector<int32_t> habilitados(const VentanaDocumento& v) {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < v.intBotones(); ++i)
            if (v.cmd(i).Enabled()) out.push_back(i);
        return out;
    }

    // The answers of the windows.
    static void cancelar(ui::Form& f) { f.Unload(); }
    static void aceptarCabecera(ui::Form& f) {
        auto& c = dynamic_cast<attached::VentanaCabecera&>(f);
        if (f.Name() == "F_CAB_REQ") c.txt(2).setText("REQ-2008/15");
        c.cmd_Click(0);
    }
    static Respuesta aceptarPersonas(const std::string& p_strNif, const std::string& p_strNombre) {
        return [=](ui::Form& f) {
            auto& p = dynamic_cast<attached::F_PERSONAS&>(f);
            const std::pair<int, const char*> kCajas[] = {
                {6, "KALE NAGUSIA"}, {7, "12"},      {8, "3"},
                {9, "48001"},        {10, "BILBAO"}, {11, "BIZKAIA"}};
            p.txt(4).setText(p_strNif);
            p.txt(5).setText(p_strNombre);
            for (const auto& [i, v] : kCajas) p.txt(i).setText(v);
            p.cmd_Click(0);
        };
    }
    static void aceptarActo(ui::Form& f) {
        auto& c = dynamic_cast<attached::VentanaCabecera&>(f);
        c.chk(5).setValue(ui::vbChecked);  // a penalty
        c.txt(1).setText("LIQ-77");
        c.cmd_Click(0);
    }
    static void aceptarSuspension(ui::Form& f) {
        auto& s = dynamic_cast<attached::F_SOL_SUSPENSION&>(f);
        s.chk(1).setValue(ui::vbChecked);  // a bank guarantee
        s.txt(0).setText("1500");
        s.cmd_Click(0);
    }
    // The editor: notes the text it was given and accepts another.
    Respuesta escribir(const std::string& p_strTexto) {
        return [this, p_strTexto](ui::Form& f) {
            auto& e = dynamic_cast<attached::F_ALEG_DOCU&>(f);
            textosVistos.push_back(e.txtMemo().Text());
            e.txtMemo().setText(p_strTexto);
            e.cmd_Click(0);
        };
    }
    Respuesta leerYCancelar() {
        return [this](ui::Form& f) {
            textosVistos.push_back(dynamic_cast<attached::F_ALEG_DOCU&>(f).txtMemo().Text());
            f.Unload();
        };
    }
    // The list: notes its rows (number and day of storage) and picks the first or none.
    Respuesta lista(bool p_booElegir) {
        return [this, p_booElegir](ui::Form& f) {
            auto& l = dynamic_cast<attached::F_LISTA&>(f);
            for (int32_t r = 1; r < l.grdLista().Rows(); ++r)
                filasVistas.push_back(l.grdLista().TextMatrix(r, 6) + " " +
                                      l.grdLista().TextMatrix(r, 7));
            l.cmd_Click(p_booElegir ? 2 : 3);
        };
    }
    // The print options: a place with blanks around it, today, the printer, the copies.
    static Respuesta opciones(const std::string& p_strCopias,
                              const std::string& p_strImpresora = print::pdfPrinterName()) {
        return [=](ui::Form& f) {
            auto& o = dynamic_cast<attached::F_IMPRESORA&>(f);
            o.txt(0).setText("  Bilbao ");
            o.txt(1).setText(p_strCopias);
            for (int32_t i = 0; i < o.cboImpresoras().ListCount(); ++i)
                if (o.cboImpresoras().List(i) == p_strImpresora) o.cboImpresoras().setListIndex(i);
            o.Cmd_Click(0);
        };
    }
    // The print engine loaded with the kind's print definitions.
    void motorImpresion(const std::string& p_strImpreso) {
        auto& g = attached::VARGLOBAL();
        g.objProcesadorImpresion = std::make_shared<ClsProcesadorImpresion>();
        ASSERT_TRUE(g.objProcesadorImpresion->booIniciar(
            *g.objBD->Dtb, "C", p_strImpreso, korva::testing::stageDir() + "/_NQ/_WMF", "NQ08", 1,
            0, 0, "MI_DEFIMP_DOCUMENTOS", "MI_DEFIMP_PAGINAS", "MI_DEFIMP_CAMPOS",
            "MI_DEFIMP_LISTAS", "MI_MENSAJES_PROIMP"));
    }
    // The program's title and the name of its returns' PDF files, as the main program sets
    // them (TearDown puts the engine's own back).
    static void nombresDelPrograma() {
        ui::setAppTitle("Declaración y Liquidación");
        print::setPdfNames(print::pdfPrinterName(), "Declaración y Liquidación");
    }
    // The file names that the PDF save dialogs shown since the last call proposed; any other
    // box fails the test.
    std::vector<std::string> propuestos() {
        std::vector<std::string> r;
        for (const auto& b : box->shown()) {
            if (b.kind == "filedialog")
                r.push_back(std::filesystem::path(b.text).filename().string());
            else
                ADD_FAILURE() << b.title << ": " << b.text;
        }
        box->clear();
        return r;
    }
    static std::string pdfTexto(const std::string& p_strPdf) {
        const std::string txt = p_strPdf + ".txt";
        const std::string cmd = "pdftotext -layout '" + p_strPdf + "' '" + txt + "'";
        if (std::system(cmd.c_str()) != 0) return {};
        return korva::testing::readFile(txt);
    }
    static int32_t pdfPaginas(const std::string& p_strPdf) {
        const std::string info = p_strPdf + ".info";
        const std::string cmd = "pdfinfo '" + p_strPdf + "' > '" + info + "'";
        if (std::system(cmd.c_str()) != 0) return 0;
        const std::string texto = korva::testing::readFile(info);
        const size_t p = texto.find("Pages:");
        return p == std::string::npos ? 0 : std::atoi(texto.c_str() + p + 6);
    }

    std::map<std::string, std::deque<Respuesta>> guion;
    std::vector<std::string> abiertas;
    std::vector<std::string> textosVistos;
    std::vector<std::string> filasVistas;
};

using Lista = std::vector<int32_t>;

TEST_F(Ventanas, TheButtonsBecomeAvailableInTheOrderTheDocumentIsFilledIn) {
    struct Paso {
        int32_t boton;
        const char* ventana;
        bool aceptar;
        Lista habilitados;
        bool alta;  // the document is still new
    };
    struct Caso {
        Tipo tipo;
        Lista inicial;
        std::vector<Paso> pasos;
    };
    const Caso kCasos[] = {
        {Tipo::Requerimiento,
         {0, 5, 6},
         {{0, "F_CAB_REQ", false, {0, 5, 6}, true},
          {0, "F_CAB_REQ", true, {0, 1, 5, 6}, false},
          {1, "F_PERSONAS", false, {0, 1, 5, 6}, false},
          {1, "F_PERSONAS", true, {0, 1, 2, 3, 4, 5, 6}, false},
          {2, "F_ALEG_DOCU", false, {0, 1, 2, 3, 4, 5, 6}, false}}},
        {Tipo::Rectificacion,
         {0, 5, 6},
         {{0, "F_CAB_REC", false, {0, 5, 6}, true},
          {0, "F_CAB_REC", true, {0, 1, 5, 6}, false},
          {1, "F_PERSONAS", true, {0, 1, 2, 3, 4, 5, 6}, false}}},
        {Tipo::Recurso,
         {0, 6, 7},
         {{0, "F_PERSONAS", false, {0, 6, 7}, true},
          {0, "F_PERSONAS", true, {0, 1, 6, 7}, false},
          {1, "F_IDENTIFICACION", false, {0, 1, 6, 7}, false},
          {1, "F_IDENTIFICACION", true, {0, 1, 2, 3, 4, 5, 6, 7}, false},
          {4, "F_SOL_SUSPENSION", false, {0, 1, 2, 3, 4, 5, 6, 7}, false},
          {4, "F_SOL_SUSPENSION", true, {0, 1, 2, 3, 4, 5, 6, 7}, false}}},
    };
    int32_t n = 0;
    for (const auto& c : kCasos) {
        SCOPED_TRACE(static_cast<int>(c.tipo));
        Documento d = abrir(c.tipo, ++n);
        EXPECT_EQ(habilitados(*d.ventana), c.inicial);
        EXPECT_TRUE(d.ventana->booAltaPendiente());
        for (const auto& p : c.pasos) {
            SCOPED_TRACE(std::to_string(p.boton) + (p.aceptar ? " accepted" : " cancelled"));
            Respuesta r = cancelar;
            if (p.aceptar) {
                const std::string v = p.ventana;
                if (v == "F_PERSONAS")
                    r = aceptarPersonas("12345678Z", "ZUBIRI ANE");
                else if (v == "F_IDENTIFICACION")
                    r = aceptarActo;
                else if (v == "F_SOL_SUSPENSION")
                    r = aceptarSuspension;
                else
                    r = aceptarCabecera;
            }
            cuando(p.ventana, r);
            abiertas.clear();
            d.ventana->cmd_Click(p.boton);
            EXPECT_EQ(abiertas, std::vector<std::string>{p.ventana});
            EXPECT_EQ(habilitados(*d.ventana), p.habilitados);
            EXPECT_EQ(d.ventana->booAltaPendiente(), p.alta);
            sinCajas();
        }
        d.ventana->cmd_Click(d.ventana->intSalir());
        EXPECT_FALSE(d.ventana->isLoaded());
    }
}

TEST_F(Ventanas, TheSearchReopensAStoredDocumentOrChangesNothing) {
    ejecutar(
        "INSERT INTO PERSONAS (NIF, NOM) VALUES ('12345678Z', 'ZUBIRI ANE');"
        "INSERT INTO RECURSO (SECUENCIA, NIF, ALEGACIONES) VALUES (4, '12345678Z', 'Ya escrito')");
    for (bool elegir : {false, true}) {
        SCOPED_TRACE(elegir);
        Documento d = abrir(Tipo::Recurso, 5);
        cuando("F_LISTA", lista(elegir));
        d.ventana->cmd_Click(d.ventana->intBuscar());
        EXPECT_EQ(d.ventana->lngSecuencia, elegir ? 4 : 0);
        EXPECT_EQ(d.clase->lngSecuencia, elegir ? 4 : 5);
        EXPECT_EQ(d.clase->booPrimeraVez, !elegir);
        EXPECT_EQ(d.ventana->booAltaPendiente(), !elegir);
        EXPECT_EQ(habilitados(*d.ventana),
                  (elegir ? Lista{0, 1, 2, 3, 4, 5, 6, 7} : Lista{0, 6, 7}));
        sinCajas();
        if (!elegir) continue;
        // The reopened appeal's allegations are those stored.
        cuando("F_ALEG_DOCU", leerYCancelar());
        d.ventana->cmd_Click(2);
        EXPECT_EQ(textosVistos.back(), "Ya escrito");
    }
}

// Each kind from an empty window to its printed pages: stored as it is filled in, found in the
// list under the day it was first stored, reopened with its texts, and printed to a PDF file
// whose text shows the document's values.
TEST_F(Ventanas, EachKindIsStoredListedReopenedAndPrinted) {
    struct Caso {
        Tipo tipo;
        const char* impreso;
        const char* tabla;
        std::vector<std::string> impresos;  // texts the PDF shows
        const char* propuesto;              // the name its PDF save dialog proposes
    };
    const Caso kCasos[] = {
        {Tipo::Requerimiento,
         "REQ",
         "REQUERIMIENTO",
         {"12345678Z", "ZUBIRI ANE", "KALE NAGUSIA", "48001", "BILBAO", "REQ-2008/15",
          "110 Retenciones del trabajo", "2008", "SERVICIO DE TRIBUTOS", "BILBAO 01/06/2008",
          "LA PRIMERA ALEGACION", "COPIA DEL ESCRITO RECIBIDO"},
         "Contestación a requerimiento.pdf"},
        {Tipo::Rectificacion,
         "REC",
         "RECTIFICACION",
         {"12345678Z", "ZUBIRI ANE", "110 Retenciones del trabajo", "BILBAO 01/06/2008",
          "LA PRIMERA ALEGACION", "COPIA DEL ESCRITO RECIBIDO"},
         "Escrito de rectificación.pdf"},
        {Tipo::Recurso,
         "REP",
         "RECURSO",
         {"12345678Z", "ZUBIRI ANE", "LIQ-77", "110 Retenciones del trabajo", "1.500,00",
          "BILBAO 01/06/2008", "LA PRIMERA ALEGACION", "COPIA DEL ESCRITO RECIBIDO"},
         "Recurso de reposición.pdf"},
    };
    nombresDelPrograma();
    int32_t n = 0;
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.impreso);
        ASSERT_NO_FATAL_FAILURE(motorImpresion(c.impreso));
        const int32_t numero = ++n;
        {
            Documento d = abrir(c.tipo, numero);
            if (c.tipo == Tipo::Recurso) {
                cuando("F_PERSONAS", aceptarPersonas("12345678Z", "ZUBIRI ANE"));
                d.ventana->cmd_Click(0);
                cuando("F_IDENTIFICACION", aceptarActo);
                d.ventana->cmd_Click(1);
                cuando("F_SOL_SUSPENSION", aceptarSuspension);
                d.ventana->cmd_Click(4);
            } else {
                cuando(c.tipo == Tipo::Requerimiento ? "F_CAB_REQ" : "F_CAB_REC", aceptarCabecera);
                d.ventana->cmd_Click(0);
                cuando("F_PERSONAS", aceptarPersonas("12345678Z", "ZUBIRI ANE"));
                d.ventana->cmd_Click(1);
            }
            // The allegations: 25 lines, five more than the form page holds.
            std::string alegaciones = "La primera alegacion";
            for (int i = 2; i <= 25; ++i)
                alegaciones += "\r\nAlegacion numero " + std::to_string(i);
            cuando("F_ALEG_DOCU", escribir(alegaciones));
            d.ventana->cmd_Click(2);
            cuando("F_ALEG_DOCU", escribir("Copia del escrito recibido"));
            d.ventana->cmd_Click(3);
            // A cancelled text stores nothing.
            cuando("F_ALEG_DOCU", [this](ui::Form& f) {
                auto& e = dynamic_cast<attached::F_ALEG_DOCU&>(f);
                textosVistos.push_back(e.txtMemo().Text());
                e.txtMemo().setText("cambiado");
                e.cmd_Click(1);
            });
            d.ventana->cmd_Click(3);
            EXPECT_EQ(textosVistos.back(), "Copia del escrito recibido");
            sinCajas();
            EXPECT_EQ(leer(std::string("SELECT FECHA_ALTA || '|' || DOCUMENTACION FROM ") +
                           c.tabla + " WHERE SECUENCIA = " + std::to_string(numero)),
                      "2008-06-01|Copia del escrito recibido");
        }
        // Found again in the list, with the day of its first storage, and reopened.
        Documento d = abrir(c.tipo, numero + 10);
        filasVistas.clear();
        cuando("F_LISTA", lista(true));
        d.ventana->cmd_Click(d.ventana->intBuscar());
        EXPECT_EQ(filasVistas, std::vector<std::string>{std::to_string(numero) + " 01/06/2008"});
        EXPECT_EQ(d.clase->lngSecuencia, numero);
        cuando("F_ALEG_DOCU", leerYCancelar());
        d.ventana->cmd_Click(3);
        EXPECT_EQ(textosVistos.back(), "Copia del escrito recibido");

        // Printed: the options cancelled print nothing; accepted, one copy into the PDF file
        // chosen in the save dialog, which proposes the kind's own name.
        const std::string pdf = dir.str() + "/" + c.impreso + ".pdf";
        cuando("F_IMPRESORA", cancelar);
        d.ventana->cmd_Click(d.ventana->intImprimir());
        EXPECT_FALSE(std::filesystem::exists(pdf));
        cuando("F_IMPRESORA", opciones("1"));
        box->answerPath(pdf);
        d.ventana->cmd_Click(d.ventana->intImprimir());
        EXPECT_EQ(propuestos(), std::vector<std::string>{c.propuesto});
        const std::string texto = pdfTexto(pdf);
        for (const auto& t : c.impresos) EXPECT_NE(texto.find(t), std::string::npos) << t;
        // The form page and one annex sheet with the five allegations that did not fit.
        EXPECT_EQ(pdfPaginas(pdf), 2);
        const size_t hoja2 = texto.find('\f');
        EXPECT_NE(texto.find("ALEGACION NUMERO 25", hoja2), std::string::npos);
        attached::VARGLOBAL().objProcesadorImpresion->DestruirCarpetasTemporales();
    }
}

TEST_F(Ventanas, AFailedWholeCheckAsksForNoPrintOptionsAndEachCopyIsPrinted) {
    ASSERT_NO_FATAL_FAILURE(motorImpresion("REP"));
    // An appeal whose act appealed has no kind ticked does not pass the whole check.
    ejecutar(
        "INSERT INTO PERSONAS (NIF, NOM, VIA, CPO, MUN, PRO) VALUES "
        "('12345678Z', 'ZUBIRI ANE', 'KALE NAGUSIA', '48001', 'BILBAO', 'BIZKAIA');"
        "INSERT INTO RECURSO (SECUENCIA, NIF, CONCEPTO, EJERCICIO, PERIODO, ALEGACIONES, "
        "DOCUMENTACION) VALUES (4, '12345678Z', '110 Retenciones', 2008, '2', 'a', 'b')");
    Documento d = abrir(Tipo::Recurso, 4);
    d.clase->booPrimeraVez = false;
    d.ventana->cmd_Click(d.ventana->intImprimir());
    // Its one finding is shown under the appeal's check title; no print options are asked for.
    EXPECT_EQ(abiertas, std::vector<std::string>{});
    const auto vistas = boxes();
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].rfind(
                  attached::VARGLOBAL().objGestorMensajes->strMensaje("CLS", 2, "C") + "|", 0),
              0u)
        << vistas[0];
    box->clear();

    // Passed, three copies: the one print file goes to the printer three times.
    ejecutar("UPDATE RECURSO SET SANCION = 'S' WHERE SECUENCIA = 4");
    auto& grabacion = print::installRecordingPrinters({"Impresora de pruebas"});
    cuando("F_IMPRESORA", opciones("3", "Impresora de pruebas"));
    d.ventana->cmd_Click(d.ventana->intImprimir());
    EXPECT_EQ(abiertas, std::vector<std::string>{"F_IMPRESORA"});
    ASSERT_EQ(grabacion.documents().size(), 3u);
    for (const auto& copia : grabacion.documents()) {
        EXPECT_EQ(copia.pages.size(), 1u);
        EXPECT_TRUE(copia.ended);
        EXPECT_EQ(copia.pages[0].texts(), grabacion.documents()[0].pages[0].texts());
    }
    sinCajas();
}

// The save dialog of the PDF file printer proposes the document's own kind in the user's
// language, never the name under which the main program prints its returns (saved in the same
// folder, the return's file would be replaced).
TEST_F(Ventanas, ThePdfSaveDialogProposesTheDocumentsKindInTheUsersLanguage) {
    ASSERT_NO_FATAL_FAILURE(motorImpresion("REP"));
    ejecutar(
        "INSERT INTO PERSONAS (NIF, NOM, VIA, CPO, MUN, PRO) VALUES "
        "('12345678Z', 'ZUBIRI ANE', 'KALE NAGUSIA', '48001', 'BILBAO', 'BIZKAIA');"
        "INSERT INTO RECURSO (SECUENCIA, NIF, CONCEPTO, EJERCICIO, PERIODO, ALEGACIONES, "
        "DOCUMENTACION, SANCION) VALUES (4, '12345678Z', '110 Retenciones', 2008, '2', 'a', "
        "'b', 'S')");
    nombresDelPrograma();
    struct Caso {
        const char* idioma;
        const char* propuesto;
    };
    for (const Caso& c :
         {Caso{"C", "Recurso de reposición.pdf"}, Caso{"E", "Berraztertzeko errekurtsoa.pdf"}}) {
        SCOPED_TRACE(c.idioma);
        Documento d = abrir(Tipo::Recurso, 4, c.idioma);
        d.clase->booPrimeraVez = false;
        const std::string pdf = dir.str() + "/recurso_" + c.idioma + ".pdf";
        cuando("F_IMPRESORA", opciones("1"));
        box->answerPath(pdf);
        d.ventana->cmd_Click(d.ventana->intImprimir());
        EXPECT_EQ(propuestos(), std::vector<std::string>{c.propuesto});
        EXPECT_EQ(pdfPaginas(pdf), 1);
    }
    // The main program's returns keep theirs.
    EXPECT_EQ(print::pdfDocumentName(), "Declaración y Liquidación");
}

// Enter moves the focus on as Tab does, in the main window and in the persons window.
TEST_F(Ventanas, EnterMovesToTheNextControl) {
    Documento d = abrir(Tipo::Requerimiento, 1);
    attached::F_PERSONAS personas;
    personas.Inicializar(*d.clase, "C", true, Collection::make(), Collection::make());
    struct Caso {
        const char* nombre;
        ui::Form* ventana;
        ui::Control* desde;
        ui::Control* hasta;
    };
    // The buttons of the rows not yet available are passed over.
    const Caso kCasos[] = {
        {"main window", d.ventana.get(), &d.ventana->cmd(0), &d.ventana->cmd(5)},
        {"persons", &personas, &personas.txt(4), &personas.txt(5)},
    };
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.nombre);
        c.ventana->Show();
        QApplication::setActiveWindow(c.ventana->window());
        c.desde->SetFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), c.desde->widget());
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(c.desde->widget(), &enter);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), c.hasta->widget());
        c.ventana->Unload();
    }
    sinCajas();
}

TEST_F(Ventanas, EveryCaptionFitsInBothLanguages) {
    for (const auto& c : kClases) {
        for (const char* idioma : {"C", "E"}) {
            SCOPED_TRACE(std::string(c.nombre) + " " + idioma);
            Documento d = abrir(c.tipo, 1, idioma);
            d.ventana->Show();
            QApplication::processEvents();
            EXPECT_NE(d.ventana->Caption().back(), '_');
            for (int32_t i = 0; i < d.ventana->intImprimir(); ++i)
                EXPECT_NE(d.ventana->lbl(i).Caption().back(), '_') << i;
            const auto cortadas = ui::clippedCaptions(*d.ventana);
            EXPECT_TRUE(cortadas.empty()) << ui::describe(cortadas);
            d.ventana->Unload();
        }
    }
    sinCajas();
}

}  // namespace
}  // namespace korva
