// The import wizard driven step by step offscreen over a small import database: the step
// checks, the processing of a data file with good, corrected, missing-mandatory, unknown,
// orphan and rejected lines in both character sets, the rejected-records log, the caps, the
// step on existing withholders, the import and the calls reaching the application object.
#include "intake/F_IMPORTAR.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "base/FuncionesBasicas.h"
#include "intake/clsDatoImp.h"
#include "intake/intake_testing.h"
#include "platform/core/convert.h"
#include "platform/fs/files.h"
#include "platform/fs/folders.h"
#include "platform/ini/ini.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/codepage.h"
#include "platform/ui/controls.h"
#include "platform/ui/flexgrid.h"
#include "testing/support.h"

namespace korva {
namespace {

namespace ui = platform::ui;
using intake_test::linea;
using platform::Collection;

class AsistenteTest : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::ensureQtApp();
        sink = &korva::testing::sink();
        previa = platform::fs::programFolder();
        platform::fs::setProgramFolder(dir.str());
        // A user of its own, whose settings no other test sees.
        config.emplace("XDG_CONFIG_HOME", usuario.str());
        bdl = intake_test::crearBDImportacion(dir.str());
        gestor = std::make_unique<clsGesImportacion>();
        ASSERT_TRUE(gestor->booInicializar(bdl));
        ASSERT_TRUE(
            gestor->booAgregarFormato("prueba", bdl, "FTO_PRUEBA", "Formato de prueba", false));
        app = std::make_shared<intake_test::AppGrabadora>();
        gestor->objAppImportacion = app;
        ASSERT_TRUE(sink->shown().empty());
    }
    void TearDown() override {
        gestor.reset();
        config.reset();
        platform::fs::setProgramFolder(previa);
    }
    // Writes the data file in the code page and opens the wizard on it.
    F_IMPORTAR& abrir(const std::vector<std::string>& p_lineas, bool p_booOem = false) {
        std::string bytes;
        for (const auto& l : p_lineas)
            bytes += (p_booOem ? platform::text::toOem(l) : platform::text::toAnsi(l)) + "\r\n";
        fichero = dir.write("datos.txt", bytes);
        F_IMPORTAR& v = gestor->AbrirVentana();
        v.control("txt", 0).setText(fichero);
        static_cast<ui::ComboBox&>(v.control("cboJuego")).setListIndex(p_booOem ? 1 : 0);
        return v;
    }
    static void pulsar(F_IMPORTAR& v, int32_t i) {
        static_cast<ui::CommandButton&>(v.control("cmd", i)).press();
    }
    static std::string texto(F_IMPORTAR& v, const char* nombre, int32_t i) {
        return i < 0 ? v.control(nombre).Caption() : v.control(nombre, i).Caption();
    }
    // The four counters of an entity block, "processed/correct/wrong/rejected".
    static std::string contadores(F_IMPORTAR& v, int32_t k) {
        return texto(v, "lblProcesados", k) + "/" + texto(v, "lblCorrectos", k) + "/" +
               texto(v, "lblErroneos", k) + "/" + texto(v, "lblRechazados", k);
    }
    std::vector<std::string> textosCajas() const {
        std::vector<std::string> t;
        for (const auto& b : sink->shown()) t.push_back(b.text);
        return t;
    }

    korva::testing::TempDir dir;
    korva::testing::TempDir usuario;
    std::optional<korva::testing::ScopedEnv> config;
    ui::ScriptedSink* sink = nullptr;
    std::string previa;
    std::string bdl;
    std::string fichero;
    std::unique_ptr<clsGesImportacion> gestor;
    std::shared_ptr<intake_test::AppGrabadora> app;
};

// A file with every kind of line, and what each becomes.
std::vector<std::string> lineasMixtas() {
    return {
        linea("2", "11111111H", "huerfano", "1"),      // recipient before any withholder
        linea("1", "A11111111", "peña sl", "100"),     // good withholder       K_2
        linea("2", "22222222J", "uno", "50"),          // good recipient        K_3
        linea("2", "33333333P", "dos", "0A050"),       // corrected recipient   K_4
        "1",                                           // ends before its mandatory values
        "9" + std::string(34, 'X'),                    // no record type
        "3" + std::string(34, 'N'),                    // a type no entity takes
        linea("1", "B22222222", "rechazado sa", "1"),  // rejected by the object K_5
        linea("2", "44444444A", "tres", "1"),          // child of a rejected   K_6
        linea("1", "C33333333", "existe sa", "1"),     // existing withholder   K_7
        linea("2", "55555555K", "cuatro", "2"),        // good recipient        K_8
    };
}

std::string entradaLog(int n, const std::string& linea, const std::vector<std::string>& razones) {
    std::string s = platform::text::PadLeft(std::to_string(n), 7) + "  " + linea + "\r\n \r\n";
    for (const auto& r : razones) s += "          * " + r + "\r\n";
    return platform::text::toAnsi(s + " \r\n");
}

TEST_F(AsistenteTest, ProcessingCountsKeepsAndLogsEveryKindOfLineInBothCharacterSets) {
    for (bool oem : {false, true}) {
        SCOPED_TRACE(oem ? "ASCII" : "ANSI");
        sink->clear();
        app->llamadas.clear();
        app->valores.clear();
        app->rechazar = {"B22222222"};
        app->existentes = {"C33333333"};
        F_IMPORTAR& v = abrir(lineasMixtas(), oem);
        EXPECT_EQ(v.Caption(), "cas:M_CAPTION");
        EXPECT_EQ(texto(v, "lblFrase", 0), "Existe el retenedor");
        pulsar(v, 1);
        ASSERT_EQ(v.lngPaso(), 1);

        EXPECT_EQ(texto(v, "lblEntidad", 0), "Retenedores");
        EXPECT_EQ(texto(v, "lblTama", -1), "373 cas:M_BYTES");
        EXPECT_EQ(texto(v, "lblEntidad", 1), "Perceptores");
        EXPECT_EQ(contadores(v, 0), "3/2/0/1");
        EXPECT_EQ(contadores(v, 1), "5/2/1/2");
        EXPECT_EQ(texto(v, "lblRechazados", 99), "6");

        // Kept records: keys, parents and the order of the file.
        const auto& datos = *v.colDatosAceptados();
        std::vector<std::string> guardados;
        for (int32_t i = 1; i <= datos.Count(); ++i) {
            auto d = datos.Item(i).as<clsDatoImp>();
            guardados.push_back(d->strEntidad + " " + d->strClave + "<" + d->strClavePadre + ">");
        }
        EXPECT_EQ(guardados, (std::vector<std::string>{"RETENEDOR K_2<>", "PERCEPTOR K_3<K_2>",
                                                       "PERCEPTOR K_4<K_2>", "RETENEDOR K_7<>",
                                                       "PERCEPTOR K_8<K_7>"}));
        // The corrected amount, and the name in the host character set whatever the code page.
        auto corregido = datos.Item("K_4").as<clsDatoImp>();
        EXPECT_EQ(corregido->colMac->Item("K_23").toString(), "00000");
        EXPECT_EQ(app->valores.front(), "PEÑA SL");

        // The calls, in order: the format, the reset, then per line the check and the
        // validation of the lines whose ancestry is complete.
        const std::vector<std::string> esperadas = {
            "CargarFormato FTO_PRUEBA",
            "booRechazarTodo=0",
            "Identificar 211111111H",
            "Identificar 1A11111111",
            "Validar RETENEDOR K_2<> RETENEDOR",
            "Identificar 222222222J",
            "Validar PERCEPTOR K_3<K_2> PERCEPTOR RETENEDOR",
            "Identificar 233333333P",
            "Validar PERCEPTOR K_4<K_2> PERCEPTOR RETENEDOR",
            "Identificar 1",
            "Identificar 9XXXXXXXXX",
            "Identificar 3NNNNNNNNN",
            "Identificar 1B22222222",
            "Validar RETENEDOR K_5<> RETENEDOR",
            "Identificar 244444444A",
            "Identificar 1C33333333",
            "Validar RETENEDOR K_7<> RETENEDOR",
            "Identificar 255555555K",
            "Validar PERCEPTOR K_8<K_7> PERCEPTOR RETENEDOR",
        };
        EXPECT_EQ(app->llamadas, esperadas);

        // The log, byte for byte, in the ANSI code page.
        const auto lineas = lineasMixtas();
        const std::string asociar = "cas:M_ERROR_ASOCIAR";
        const std::string noTratable = "cas:M_FORMATO_NO_TRATABLE";
        const std::string log =
            entradaLog(1, linea("2", "11111111H", "HUERFANO", "1"), {asociar}) +
            entradaLog(2, "1", {"El campo NIFes obligatorio. No tiene valor.", noTratable}) +
            entradaLog(3, lineas[5], {noTratable}) + entradaLog(4, lineas[6], {noTratable}) +
            entradaLog(5, linea("1", "B22222222", "RECHAZADO SA", "1"), {"Retenedor rechazado"}) +
            entradaLog(6, linea("2", "44444444A", "TRES", "1"), {asociar});
        EXPECT_EQ(korva::testing::readFile(v.strFicheroLog()), log);

        // Buttons after the run: Back off, Next on (records kept), rejected records and the
        // error list on (lines rejected, one record corrected).
        EXPECT_FALSE(v.control("cmd", 0).Enabled());
        EXPECT_TRUE(v.control("cmd", 1).Enabled());
        EXPECT_TRUE(v.control("cmd", 3).Enabled());
        EXPECT_TRUE(v.control("cmd", 4).Enabled());
        // The grids show the kept records; hidden fields take no width.
        auto& grid = static_cast<ui::FlexGrid&>(v.control("GrdEntidad", 1));
        EXPECT_EQ(grid.Rows(), 4);
        EXPECT_EQ(grid.TextMatrix(0, 1), "NIF");
        EXPECT_EQ(grid.TextMatrix(1, 1), "22222222J");
        EXPECT_EQ(grid.ColWidth(0), 0);
        EXPECT_GE(grid.ColWidth(1), 500);
        EXPECT_EQ(grid.ColWidth(5), 0);
        for (const auto& b : sink->shown()) ADD_FAILURE() << b.title << ": " << b.text;
        sink->answer(ui::vbYes);
        pulsar(v, 2);
        EXPECT_FALSE(v.booActivo);
        gestor->CerrarVentana();
    }
}

TEST_F(AsistenteTest, StepTwoAndTheImportCallTheObjectInTheOrderOfTheFile) {
    app->rechazar = {"B22222222"};
    app->existentes = {"C33333333"};
    app->saltarTrasImportar = {"22222222J"};
    F_IMPORTAR& v = abrir(lineasMixtas());
    pulsar(v, 1);
    pulsar(v, 1);
    ASSERT_EQ(v.lngPaso(), 2);
    EXPECT_EQ(v.control("cmd", 1).Caption(), "cas:M_IMPORTAR");
    EXPECT_TRUE(v.control("opt", 0).Enabled());

    // A withholder exists: a choice is required.
    pulsar(v, 1);
    EXPECT_EQ(v.lngPaso(), 2);
    EXPECT_EQ(textosCajas(), (std::vector<std::string>{"cas:M_ERROR_SELECCION"}));
    // Back to step 1 and forward again clears the choice; nothing is processed again.
    v.control("opt", 1).setValue(true);
    pulsar(v, 0);
    EXPECT_EQ(v.lngPaso(), 1);
    EXPECT_EQ(v.control("cmd", 1).Caption(), "cas:M_SIGUIENTE");
    const size_t llamadas = app->llamadas.size();
    pulsar(v, 1);
    EXPECT_FALSE(v.control("opt", 1).Value().toBool());
    EXPECT_EQ(app->llamadas.size(), llamadas);

    // Clicking the replace option's text chooses it; the import runs.
    v.control("lblFrase", 3).onClick();
    EXPECT_TRUE(v.control("opt", 1).Value().toBool());
    app->llamadas.clear();
    pulsar(v, 1);
    ASSERT_EQ(v.lngPaso(), 3);
    EXPECT_EQ(app->llamadas,
              (std::vector<std::string>{
                  "AntesDeImportar",
                  "Importar RETENEDOR: RETENEDOR next=PERCEPTOR(2) saltar=0 reemplazar=1",
                  "Importar PERCEPTOR: PERCEPTOR RETENEDOR next=PERCEPTOR(2) saltar=0 reemplazar=1",
                  // K_4 is skipped: the call before it took it as its next record.
                  "Importar RETENEDOR: RETENEDOR next=PERCEPTOR(2) saltar=0 reemplazar=1",
                  "Importar PERCEPTOR: PERCEPTOR RETENEDOR next=(0) saltar=0 reemplazar=1"}));
    auto& lista = static_cast<ui::ListBox&>(v.control("lstErrores"));
    ASSERT_EQ(lista.ListCount(), 4);
    EXPECT_EQ(lista.List(0), "A11111111 1");
    EXPECT_EQ(lista.List(3), "55555555K 1");
    EXPECT_EQ(texto(v, "lbl", 9), "cas:M_FINAL_IMPORTACION");
    EXPECT_FALSE(v.control("cmd", 0).Enabled());
    EXPECT_FALSE(v.control("cmd", 1).Enabled());
    EXPECT_TRUE(v.control("cmd", 2).Enabled());
    EXPECT_EQ(textosCajas().size(), 1u);

    // Step 3 closes without a question.
    pulsar(v, 2);
    EXPECT_FALSE(v.booActivo);
    EXPECT_EQ(textosCajas().size(), 1u);
}

TEST_F(AsistenteTest, WithoutAnExistingWithholderStepTwoNeedsNoChoice) {
    F_IMPORTAR& v = abrir({linea("1", "A11111111", "uno", "1")});
    pulsar(v, 1);
    pulsar(v, 1);
    ASSERT_EQ(v.lngPaso(), 2);
    EXPECT_FALSE(v.control("opt", 0).Enabled());
    EXPECT_FALSE(v.control("opt", 1).Enabled());
    pulsar(v, 1);
    EXPECT_EQ(v.lngPaso(), 3);
    EXPECT_EQ(app->llamadas.back(), "Importar RETENEDOR: RETENEDOR next=(0) saltar=0 reemplazar=0");
    EXPECT_TRUE(sink->shown().empty());
}

// Renames the keys of some records as it validates them, and notes each record's parent.
class AppQueRenombra : public intake_test::AppGrabadora {
public:
    std::map<std::string, std::string> claves;  // tax id -> the key the record is kept under
    std::vector<std::string> padres;            // "tax id<parent's tax id>" per validation

    bool booValidar(platform::Collection& p_colRegistro, std::string p_strEntidad,
                    clsGesImportacion& p_objGes, std::string& p_strClave,
                    std::string& p_strClavePadre, bool& p_booRechazado, bool& p_booExisteRetenedor,
                    platform::Collection& p_colModificaciones) override {
        const bool valido = AppGrabadora::booValidar(
            p_colRegistro, p_strEntidad, p_objGes, p_strClave, p_strClavePadre, p_booRechazado,
            p_booExisteRetenedor, p_colModificaciones);
        auto nif = [&](int32_t i, const char* campo) {
            return platform::text::Trim(p_colRegistro.Item(i).toCollection()->Item(campo).toString());
        };
        const std::string propio = nif(1, p_strEntidad == "RETENEDOR" ? "K_11" : "K_21");
        padres.push_back(propio + "<" + (p_colRegistro.Count() > 1 ? nif(2, "K_11") : "") + ">");
        if (auto c = claves.find(propio); c != claves.end()) p_strClave = c->second;
        return valido;
    }
};

TEST_F(AsistenteTest, KeysTheObjectChangesAreKeptFoundAndRefusedAsTheyStand) {
    // A key changed in letter case still finds its children; a key changed to another text
    // leaves the children of its record without a parent; a key changed to one the run gives
    // later makes that later record's keeping fail, and its children take the record that
    // holds the key as their parent.
    auto renombra = std::make_shared<AppQueRenombra>();
    renombra->claves = {{"A11111111", "k_1"}, {"B22222222", "OTRA"}, {"C33333333", "K_7"}};
    gestor->objAppImportacion = renombra;
    F_IMPORTAR& v = abrir({
        linea("1", "A11111111", "uno", "1"),     // K_1, kept as k_1
        linea("2", "22222222J", "dos", "1"),     // K_2 under k_1
        linea("1", "B22222222", "tres", "1"),    // K_3, kept as OTRA
        linea("2", "33333333P", "cuatro", "1"),  // K_4: no record K_3
        linea("1", "C33333333", "cinco", "1"),   // K_5, kept as K_7
        linea("2", "44444444A", "seis", "1"),    // K_6: no record K_5
        linea("1", "D44444444", "siete", "1"),   // K_7: the key is taken
        linea("2", "55555555K", "ocho", "1"),    // K_8 under the record kept as K_7
    });
    pulsar(v, 1);
    ASSERT_EQ(v.lngPaso(), 1);
    EXPECT_EQ(renombra->padres,
              (std::vector<std::string>{"A11111111<>", "22222222J<A11111111>", "B22222222<>",
                                        "C33333333<>", "D44444444<>", "55555555K<C33333333>"}));
    const auto& datos = *v.colDatosAceptados();
    std::vector<std::string> guardados;
    for (int32_t i = 1; i <= datos.Count(); ++i) {
        auto d = datos.Item(i).as<clsDatoImp>();
        guardados.push_back(d->strEntidad + " " + d->strClave + "<" + d->strClavePadre + ">");
    }
    EXPECT_EQ(guardados, (std::vector<std::string>{"RETENEDOR k_1<>", "PERCEPTOR K_2<K_1>",
                                                   "RETENEDOR OTRA<>", "RETENEDOR K_7<>",
                                                   "PERCEPTOR K_8<K_7>"}));
    EXPECT_EQ(datos.Item("K_1").as<clsDatoImp>()->strClave, "k_1");
    EXPECT_EQ(contadores(v, 0), "4/4/0/0");
    EXPECT_EQ(contadores(v, 1), "4/2/0/2");
    EXPECT_EQ(static_cast<ui::FlexGrid&>(v.control("GrdEntidad", 0)).Rows(), 5);
    ASSERT_EQ(sink->shown().size(), 1u);
    EXPECT_EQ(sink->shown()[0].title, "Almacenar Dato");
    EXPECT_EQ(sink->shown()[0].text,
              platform::errorDescription(platform::err::KeyAlreadyAssociated));
    sink->clear();

    // The import builds each record's ancestry from the keys as they were kept.
    v.control("opt", 0).setValue(true);
    renombra->llamadas.clear();
    pulsar(v, 1);
    pulsar(v, 1);
    ASSERT_EQ(v.lngPaso(), 3);
    std::vector<std::string> importados;
    for (const auto& l : renombra->llamadas)
        if (l.rfind("Importar", 0) == 0) importados.push_back(l.substr(0, l.find(" next")));
    EXPECT_EQ(importados, (std::vector<std::string>{
                              "Importar RETENEDOR: RETENEDOR", "Importar PERCEPTOR: PERCEPTOR RETENEDOR",
                              "Importar RETENEDOR: RETENEDOR", "Importar RETENEDOR: RETENEDOR",
                              "Importar PERCEPTOR: PERCEPTOR RETENEDOR"}));
    EXPECT_TRUE(sink->shown().empty());
}

TEST_F(AsistenteTest, TheLogTheGridsAndTheMessageListStopAtFiveHundred) {
    std::vector<std::string> lineas;
    for (int i = 0; i < 502; ++i)
        lineas.push_back(linea("1", "A" + std::to_string(10000000 + i), "n", "1"));
    for (int i = 0; i < 503; ++i) lineas.push_back("9" + std::to_string(i));
    app->mensajesPorRegistro = 2;
    F_IMPORTAR& v = abrir(lineas);
    pulsar(v, 1);
    EXPECT_EQ(contadores(v, 0), "502/502/0/0");
    EXPECT_EQ(texto(v, "lblRechazados", 99), "503");
    EXPECT_EQ(static_cast<ui::FlexGrid&>(v.control("GrdEntidad", 0)).Rows(), 501);
    EXPECT_EQ(v.colDatosAceptados()->Count(), 502);
    const std::string log = korva::testing::readFile(v.strFicheroLog());
    EXPECT_NE(log.find("    500  9499\r\n"), std::string::npos);
    EXPECT_EQ(log.find("    501  "), std::string::npos);

    pulsar(v, 1);
    pulsar(v, 1);
    auto& lista = static_cast<ui::ListBox&>(v.control("lstErrores"));
    EXPECT_EQ(lista.ListCount(), 500);
    EXPECT_EQ(lista.ListIndex(), 499);
    EXPECT_EQ(lista.List(499), "A10000249 2");
}

TEST_F(AsistenteTest, AfterTheObjectRejectsTheRestEveryLineIsRejectedUnread) {
    app->nifRechazarTodo = "B22222222";
    F_IMPORTAR& v = abrir({linea("1", "A11111111", "uno", "1"), linea("1", "B22222222", "dos", "1"),
                           linea("1", "C33333333", "tres", "1")});
    pulsar(v, 1);
    EXPECT_EQ(contadores(v, 0), "2/2/0/0");
    EXPECT_EQ(texto(v, "lblRechazados", 99), "1");
    EXPECT_EQ(app->llamadas.back(), "Validar RETENEDOR K_2<> RETENEDOR");
    EXPECT_EQ(korva::testing::readFile(v.strFicheroLog()),
              entradaLog(1, linea("1", "C33333333", "TRES", "1"),
                         {"No se tratan más registros debido un error graves en el fichero.",
                          "cas:M_FORMATO_NO_TRATABLE"}));
}

TEST_F(AsistenteTest, TheFirstStepNeedsAnExistingFileAndTheRunNeedsTheObject) {
    F_IMPORTAR& v = abrir({});
    v.control("txt", 0).setText("  ");
    pulsar(v, 1);
    v.control("txt", 0).setText(dir.str() + "/no-existe.txt");
    pulsar(v, 1);
    EXPECT_EQ(v.lngPaso(), 0);
    EXPECT_EQ(textosCajas(), (std::vector<std::string>{"cas:M_ERROR_FALTA_FICHERO",
                                                       "cas:M_ERROR_FICHERO_NO_ENCONTRADO"}));
    EXPECT_EQ(sink->shown()[0].title, "cas:M_CAPTION");
    EXPECT_EQ(gestor->strParametroIni("Fichero"), "");

    // An empty file: nothing read, no log, Next stays off.
    sink->clear();
    v.control("txt", 0).setText(fichero);
    pulsar(v, 1);
    EXPECT_EQ(v.lngPaso(), 1);
    EXPECT_EQ(gestor->strParametroIni("Fichero"), fichero);
    EXPECT_FALSE(v.control("cmd", 1).Enabled());
    EXPECT_FALSE(platform::fs::fileExists(v.strFicheroLog()));
    EXPECT_TRUE(sink->shown().empty());

    // Closing on step 1 asks; No keeps the window.
    sink->answer(ui::vbNo);
    pulsar(v, 2);
    EXPECT_TRUE(v.booActivo);
    EXPECT_EQ(textosCajas(), (std::vector<std::string>{"cas:M_CONFIRMAR"}));
    gestor->CerrarVentana();

    // Without an application object the run stops before reading.
    sink->clear();
    gestor->objAppImportacion.reset();
    F_IMPORTAR& w = abrir({linea("1", "A11111111", "uno", "1")});
    pulsar(w, 1);
    ASSERT_EQ(sink->shown().size(), 1u);
    EXPECT_EQ(sink->shown()[0].title, "Procesar Fichero");
    EXPECT_EQ(texto(w, "lblProcesados", 0), "0");
}

// A line is taken as far as its fields go: one whose trailing blanks an editor removed has its
// missing values blank, and what follows the last field of a longer one is not looked at.
TEST_F(AsistenteTest, ShortAndLongLinesAreTakenAsFarAsTheirFieldsGo) {
    F_IMPORTAR& v = abrir({"1A11111111PEÑA SL", linea("2", "22222222J", "uno", "50") + "  FIN"});
    pulsar(v, 1);
    ASSERT_EQ(v.lngPaso(), 1);
    EXPECT_EQ(contadores(v, 0), "1/1/0/0");
    EXPECT_EQ(contadores(v, 1), "1/1/0/0");
    EXPECT_EQ(texto(v, "lblRechazados", 99), "0");
    const auto& datos = *v.colDatosAceptados();
    ASSERT_EQ(datos.Count(), 2);
    auto retenedor = datos.Item(1).as<clsDatoImp>();
    EXPECT_EQ(retenedor->strEntidad, "RETENEDOR");
    EXPECT_EQ(retenedor->colMac->Item("K_13").toString(), "");
    EXPECT_EQ(app->valores.front(), "PEÑA SL");
    EXPECT_EQ(datos.Item(2).as<clsDatoImp>()->strClavePadre, retenedor->strClave);
    for (const auto& b : sink->shown()) ADD_FAILURE() << b.title << ": " << b.text;
}

// Every byte but the line ends, in either character set, read as its character reduced to the
// host characters: each line carries twenty of them in its name.
TEST_F(AsistenteTest, EveryByteIsReadAsItsHostCharacterInBothCharacterSets) {
    std::vector<std::string> nombres;
    for (int b = 0; b < 256;) {
        std::string nombre;
        for (; nombre.size() < 20 && b < 256; ++b)
            if (b != '\n' && b != '\r') nombre += static_cast<char>(b);
        nombres.push_back(nombre + std::string(20 - nombre.size(), ' '));
    }
    for (bool oem : {false, true}) {
        SCOPED_TRACE(oem ? "ASCII" : "ANSI");
        app->valores.clear();
        std::string bytes;
        std::vector<std::string> esperados;
        for (size_t i = 0; i < nombres.size(); ++i) {
            bytes +=
                "1A" + platform::zeroPad(static_cast<int64_t>(i), 8) + nombres[i] + "00001\r\n";
            std::string nombre =
                oem ? platform::text::fromOem(nombres[i]) : platform::text::fromAnsi(nombres[i]);
            FuncionesBasicas::booConvertirHOST(nombre);
            esperados.push_back(platform::text::Trim(nombre));
        }
        fichero = dir.write("datos.txt", bytes);
        F_IMPORTAR& v = gestor->AbrirVentana();
        v.control("txt", 0).setText(fichero);
        static_cast<ui::ComboBox&>(v.control("cboJuego")).setListIndex(oem ? 1 : 0);
        pulsar(v, 1);
        ASSERT_EQ(v.lngPaso(), 1);
        EXPECT_EQ(app->valores, esperados);
        gestor->CerrarVentana();
    }
    for (const auto& b : sink->shown()) ADD_FAILURE() << b.title << ": " << b.text;
}

TEST_F(AsistenteTest, OddLinesAreRejectedWithoutHarm) {
    // Bytes that no code page maps, control characters, an empty line and a very long one,
    // which is read as far as its fields go.
    const std::string bytes = std::string("\x81\x8d\x00\x1a\xff", 5) + "\r\n" + "\r\n" + "1" +
                              std::string(100000, 'A') + "\n" + "..\\..\\x\r\r\n" +
                              platform::text::toAnsi(linea("1", "A11111111", "uno", "1")) + "\r\n";
    fichero = dir.write("datos.txt", bytes);
    F_IMPORTAR& v = gestor->AbrirVentana();
    v.control("txt", 0).setText(fichero);
    pulsar(v, 1);
    // The long line is a withholder whose amount holds letters: kept, corrected.
    EXPECT_EQ(texto(v, "lblRechazados", 99), "3");
    EXPECT_EQ(contadores(v, 0), "2/1/1/0");
    EXPECT_TRUE(v.control("cmd", 1).Enabled());
    // Nothing was written beside the log (the database's lock file went with its last user),
    // and the settings went to the user's own file.
    std::vector<std::string> ficheros;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        ficheros.push_back(e.path().filename().string());
    std::sort(ficheros.begin(), ficheros.end());
    EXPECT_EQ(ficheros,
              (std::vector<std::string>{"IMPORTACION.MDB", "Importacion.Log", "datos.txt"}));
    EXPECT_EQ(gestor->StrFicheroINI, usuario.str() + "/korva/Gestor Importaciones.INI");
    EXPECT_TRUE(std::filesystem::exists(gestor->StrFicheroINI));
    for (const auto& b : sink->shown()) ADD_FAILURE() << b.title << ": " << b.text;
}

// The lines of the modal window that the action opens, which is then closed: a list's
// entries, a text's lines, or a tree's nodes indented two blanks a level.
std::vector<std::string> lineasDeVentanaModal(const std::function<void()>& p_accion) {
    std::vector<std::string> lineas;
    std::function<void(QTreeWidgetItem*, int)> nodo = [&](QTreeWidgetItem* i, int nivel) {
        lineas.push_back(std::string(size_t(2 * nivel), ' ') + i->text(0).toStdString());
        for (int k = 0; k < i->childCount(); ++k) nodo(i->child(k), nivel + 1);
    };
    // Waits for the window: a progress window may come and go before it.
    QTimer espera;
    espera.setInterval(20);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        espera.stop();
        for (auto* lista : w->findChildren<QListWidget*>())
            if (lista->isVisible())
                for (int i = 0; i < lista->count(); ++i)
                    lineas.push_back(lista->item(i)->text().toStdString());
        for (auto* t : w->findChildren<QPlainTextEdit*>())
            if (t->isVisible())
                for (const auto& l : t->toPlainText().split('\n'))
                    lineas.push_back(l.toStdString());
        for (auto* arbol : w->findChildren<QTreeWidget*>())
            if (arbol->isVisible())
                for (int i = 0; i < arbol->topLevelItemCount(); ++i)
                    nodo(arbol->topLevelItem(i), 0);
        w->close();
    });
    espera.start();
    p_accion();
    return lineas;
}

TEST_F(AsistenteTest, TheRejectedRecordsAndTheErrorListOpenInTheViewer) {
    F_IMPORTAR& v = abrir({"9X", linea("1", "A11111111", "uno", "0A001")});  // corrected
    pulsar(v, 1);
    auto rechazados = lineasDeVentanaModal([&] { pulsar(v, 3); });
    ASSERT_GE(rechazados.size(), 4u);
    EXPECT_EQ(rechazados[0], "      1  9X");
    EXPECT_EQ(rechazados[2], "          * cas:M_FORMATO_NO_TRATABLE");

    // The error list is the error tree's window with what the application object put into
    // the manager's tree; a group left empty is not shown.
    gestor->objArbolErrores->AgregarGrupo("Retenedores", "RET", "", true, "INFORMATIVO");
    gestor->objArbolErrores->AgregarGrupo("Perceptores", "PER", "", true, "INFORMATIVO");
    Collection errores;
    auto error = Collection::make();
    for (const char* t : {"falta el nombre", "NIF", "A11111111"}) error->Add(std::string(t));
    errores.Add(error);
    gestor->objArbolErrores->AgregarColeccionErrores("RET", errores);
    auto lista = lineasDeVentanaModal([&] { pulsar(v, 4); });
    EXPECT_EQ(lista,
              (std::vector<std::string>{"Retenedores", "  NIF: falta el nombre 'A11111111'"}));
    // The window shows at most a thousand groups (whose entries the tree's limit keeps).
    EXPECT_EQ(gestor->objArbolErrores->lngNumeroMaximoErrores, 500);
    gestor->objArbolErrores->lngNumeroMaximoErrores = 5000;
    for (int i = 1; i <= 1200; ++i) {
        const std::string clave = "G" + std::to_string(i);
        gestor->objArbolErrores->AgregarGrupo(clave, clave, "", false, "INFORMATIVO");
        gestor->objArbolErrores->booAgregarError(clave, "mal", "", "");
    }
    lista = lineasDeVentanaModal([&] { pulsar(v, 4); });
    EXPECT_EQ(std::count_if(lista.begin(), lista.end(),
                            [](const std::string& l) { return !l.starts_with(" "); }),
              1000);
    for (const auto& b : sink->shown()) ADD_FAILURE() << b.title << ": " << b.text;
}

TEST_F(AsistenteTest, TheManagerWaitsUntilTheWizardCloses) {
    bool abierta = false;
    QTimer::singleShot(50, [&] {
        abierta = gestor->ventana() && gestor->ventana()->isLoaded();
        pulsar(*gestor->ventana(), 2);  // step 0: no question
    });
    gestor->MostrarVentana();
    EXPECT_TRUE(abierta);
    EXPECT_EQ(gestor->ventana(), nullptr);
    EXPECT_EQ(gestor->PreguntaSiNo("¿Seguro?"), 0);
    EXPECT_TRUE(sink->shown().empty());
}

TEST_F(AsistenteTest, WithoutARegisteredFormatTheFirstStepIsRefused) {
    clsGesImportacion sinFormatos;
    sinFormatos.StrFicheroINI = gestor->StrFicheroINI;
    ASSERT_TRUE(sinFormatos.booInicializar(bdl));
    sinFormatos.objAppImportacion = app;
    fichero = dir.write("datos.txt", "x\r\n");
    F_IMPORTAR& v = sinFormatos.AbrirVentana();
    EXPECT_EQ(static_cast<ui::ComboBox&>(v.control("cboFormato")).ListIndex(), -1);
    v.control("txt", 0).setText(fichero);
    pulsar(v, 1);
    EXPECT_EQ(v.lngPaso(), 0);
    EXPECT_EQ(textosCajas(), (std::vector<std::string>{"cas:M_SELECCIONAR_FORMATO"}));
    EXPECT_TRUE(app->llamadas.empty());
    sinFormatos.CerrarVentana();
}

TEST_F(AsistenteTest, TheCharacterSetAndTheFormatAreRememberedChoices) {
    gestor->setStrParametroIni("Juego Caracteres", "1");
    gestor->setStrParametroIni("Fichero", "/algun/sitio/datos.txt");
    F_IMPORTAR& v = gestor->AbrirVentana();
    auto& juego = static_cast<ui::ComboBox&>(v.control("cboJuego"));
    EXPECT_EQ(juego.Text(), "ASCII");
    EXPECT_EQ(v.control("txt", 0).Text(), "/algun/sitio/datos.txt");
    EXPECT_EQ(static_cast<ui::ComboBox&>(v.control("cboFormato")).ListIndex(), 0);
    juego.setListIndex(0);
    EXPECT_EQ(gestor->strParametroIni("Juego Caracteres"), "0");
    gestor->CerrarVentana();

    gestor->setStrParametroIni("Juego Caracteres", "x");
    F_IMPORTAR& w = gestor->AbrirVentana();
    EXPECT_EQ(static_cast<ui::ComboBox&>(w.control("cboJuego")).Text(), "ANSI");
    EXPECT_EQ(gestor->strParametroIni("Juego Caracteres"), "x");
    EXPECT_TRUE(sink->shown().empty());
}

}  // namespace
}  // namespace korva
