// What the operations leave in the trace log: the silent failures with their place, and
// every box shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "platform/trace/trace.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"
#include "testing/support.h"

namespace korva::platform::ui {
namespace {

class OperationTrace : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto& [name, value] : m_saved) {
            if (const char* v = std::getenv(name)) value = v;
        }
        setenv("XDG_STATE_HOME", dir.str().c_str(), 1);
        unsetenv("KORVA_TRACE");  // the log as the program has it by default
    }
    void TearDown() override {
        trace::setEnabled(true);
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }
    std::string log() const { return korva::testing::readFile(trace::logFile()); }
    // Whether the log holds a line written at `line` of this file that ends with `text`.
    bool hasLine(int line, const std::string& text) const {
        return log().find(" korva.platform platform/ui/operation_trace_test.cpp:" +
                          std::to_string(line) + ": " + text + "\n") != std::string::npos;
    }

    korva::testing::TempDir dir;

private:
    std::pair<const char*, std::optional<std::string>> m_saved[2] = {{"XDG_STATE_HOME", {}},
                                                                     {"KORVA_TRACE", {}}};
};

TEST_F(OperationTrace, ASilentFailureLeavesItsFileAndLine) {
    const int line = __LINE__ + 1;
    EXPECT_FALSE(silently([] { raise(err::Overflow); }));
    EXPECT_TRUE(hasLine(line, "silent step failed: error 6: Overflow")) << log();
    EXPECT_TRUE(silently([] {}));
    EXPECT_EQ(log().find("\n", log().find("Overflow")), log().size() - 1);  // one line only

    Operation op("Guardar");
    const int quiet = __LINE__ + 1;
    op.failSilently();
    EXPECT_TRUE(hasLine(quiet, "\"Guardar\" failed without a box")) << log();
}

// A failure that a box of a routine it called has shown (a refused field check, a refused
// save) leaves that box's line and no line saying it had none; the operations that fail
// after it, the caller's too, add nothing. One that met no box still says so, even when a
// box came up before it began.
TEST_F(OperationTrace, AFailureShownByABoxOfAnotherLeavesNoLineSayingItHadNone) {
    korva::testing::sink();
    MsgBox("Antes", vbInformation, "Otra");
    Operation accion("Acción");
    accion.step([&] {
        Operation validar("(Declarante) Validar");
        validar.step([&] {
            MsgBox("El NIF no es válido", vbInformation, "Declarante");
            validar.failSilently();
        });
        if (!validar.ok()) accion.failSilently();
    });
    EXPECT_FALSE(accion.ok());
    EXPECT_NE(log().find("message box \"Declarante\": El NIF no es válido\n"), std::string::npos)
        << log();
    EXPECT_EQ(log().find("failed without a box"), std::string::npos) << log();
    Operation guardar("Guardar");
    const int quiet = __LINE__ + 1;
    guardar.failSilently();
    EXPECT_TRUE(hasLine(quiet, "\"Guardar\" failed without a box")) << log();
}

TEST_F(OperationTrace, AFailedStepLeavesItsPlaceAndItsBox) {
    auto& s = korva::testing::sink();
    Operation op("Cargar Campos");
    const int line = __LINE__ + 1;
    op.step([] { throw std::runtime_error("sin fichero"); });
    EXPECT_TRUE(hasLine(line, "step of \"Cargar Campos\" failed: sin fichero")) << log();
    EXPECT_NE(log().find("message box \"Cargar Campos\": sin fichero\n"), std::string::npos);
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_EQ(s.shown()[0].text, "sin fichero");
}

TEST_F(OperationTrace, BoxesAndSwallowedExceptionsNeverLogATaxId) {
    korva::testing::sink();
    const int line = __LINE__ + 1;
    MsgBox("El NIF 12345678Z ya existe", vbOKOnly, "Declarantes");
    EXPECT_TRUE(hasLine(line, "message box \"Declarantes\": El NIF *** ya existe")) << log();
    try {
        throw std::runtime_error("cuenta 2095-0001-00-1000000001");
    } catch (...) {
        swallowed();
    }
    EXPECT_NE(log().find("exception swallowed: cuenta ***\n"), std::string::npos) << log();
    EXPECT_EQ(log().find("12345678Z"), std::string::npos);
}

// A box shows, and the log keeps, an address without its user and password; the tax id the
// box shows stays for the user to read.
TEST_F(OperationTrace, ABoxShowsAnAddressWithoutItsUserAndPassword) {
    auto& boxes = korva::testing::sink();
    boxes.clear();
    MsgBox("No se pudo conectar.\r\n\r\nFTP://PRUEBAS:S3CR3TO@FTP.EXAMPLE.INVALID/A.INI 12345678Z",
           vbOKOnly, "Actualizar");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text,
              "No se pudo conectar.\r\n\r\nFTP://FTP.EXAMPLE.INVALID/A.INI 12345678Z");
    EXPECT_EQ(log().find("S3CR3TO"), std::string::npos) << log();
    EXPECT_EQ(log().find("PRUEBAS"), std::string::npos) << log();
    EXPECT_NE(log().find("FTP://FTP.EXAMPLE.INVALID/A.INI ***"), std::string::npos) << log();
}

// A box that may report a failure is written; a question and a notice of work done are not,
// and every box is shown all the same.
TEST_F(OperationTrace, OnlyBoxesThatMayReportAFailureAreWritten) {
    auto& boxes = korva::testing::sink();
    boxes.clear();
    struct BoxCase {
        int32_t style;
        bool notice;
        bool written;
    };
    const BoxCase kCases[] = {
        {vbOKOnly, false, true},
        {vbInformation, false, true},
        {vbCritical, false, true},
        {vbExclamation, false, true},
        {vbRetryCancel | vbCritical, false, true},
        {vbAbortRetryIgnore, false, true},
        {vbQuestion, false, false},
        {vbYesNo | vbExclamation, false, false},
        {vbYesNoCancel, false, false},
        {vbOKCancel | vbInformation, false, false},
        {vbInformation, true, false},
    };
    for (size_t i = 0; i < std::size(kCases); ++i) {
        const auto& c = kCases[i];
        SCOPED_TRACE(i);
        const std::string text = "caja " + std::to_string(i) + ".";
        if (c.notice)
            NoticeBox(text, c.style, "Copia");
        else
            MsgBox(text, c.style, "Copia");
        ASSERT_EQ(boxes.shown().size(), i + 1);
        EXPECT_EQ(boxes.shown().back().text, text);
        EXPECT_EQ(log().find("message box \"Copia\": " + text + "\n") != std::string::npos,
                  c.written)
            << log();
    }
}

TEST_F(OperationTrace, NothingIsWrittenWhileTheLogIsOff) {
    korva::testing::sink();
    trace::setEnabled(false);
    EXPECT_FALSE(silently([] { raise(err::Overflow); }));
    MsgBox("El NIF 12345678Z ya existe", vbOKOnly, "Declarantes");
    EXPECT_EQ(log(), "");
}

// Work done ahead on a thread of its own holds its boxes and lines: no box reaches the user or
// the log (a message box takes its default answer, an input box and the dialogs are
// cancelled, and each is counted), and only the lines released reach the log; the boxes of
// the user's thread are shown and written as ever meanwhile.
TEST_F(OperationTrace, AThreadThatHoldsItsBoxesShowsAndWritesNone) {
    auto& s = korva::testing::sink();
    int32_t respuesta = 0, retenidas = 0;
    bool cancelados = false;
    std::thread adelantado([&] {
        HeldBoxes held;
        {
            trace::HeldLines descartadas;
            respuesta = MsgBox("No se pudo abrir", vbRetryCancel | vbExclamation | vbDefaultButton2,
                               "Base de Datos");
            Operation op("Cargar Gestor");
            op.step([] { raise(err::Overflow); });
            cancelados = !InputBoxEx("Nombre").has_value() && !FileDialog({}).has_value() &&
                         !FolderDialog().has_value();
        }
        trace::HeldLines tomadas;
        trace::write("cargado de antemano");
        tomadas.release();
        trace::write("soltado con su retenedor");
        retenidas = held.count();
    });
    adelantado.join();
    EXPECT_EQ(respuesta, vbCancel);
    EXPECT_TRUE(cancelados);
    EXPECT_EQ(retenidas, 5);
    EXPECT_TRUE(s.shown().empty());
    EXPECT_EQ(log().find("Base de Datos"), std::string::npos) << log();
    EXPECT_EQ(log().find("Cargar Gestor"), std::string::npos) << log();
    EXPECT_NE(log().find("cargado de antemano"), std::string::npos) << log();
    EXPECT_EQ(log().find("soltado con su retenedor"), std::string::npos) << log();

    // Held on one thread only.
    HeldBoxes* ajena = nullptr;
    std::thread([&] { ajena = HeldBoxes::current(); }).join();
    EXPECT_EQ(ajena, nullptr);
    const int line = __LINE__ + 1;
    MsgBox("No se pudo abrir", vbRetryCancel | vbExclamation, "Base de Datos");
    ASSERT_EQ(s.shown().size(), 1u);
    EXPECT_TRUE(hasLine(line, "message box \"Base de Datos\": No se pudo abrir")) << log();
}

}  // namespace
}  // namespace korva::platform::ui
