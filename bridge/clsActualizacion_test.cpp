/*
 * Exercises the information file reader on small files written to a temporary folder: accepted and
 * refused content, report lookup, and version numbers. A local header builder and a pair of
 * reports make up a valid file, which the cases extend or replace in part. The last test feeds the
 * reader with the publisher's own text builder, so the two sides are checked against each other.
 * Message boxes land in the testing sink, where the missing-file test reads them.
 */
#include "bridge/clsActualizacion.h"

#include <gtest/gtest.h>

#include "bridge/actualizacion_testing.h"
#include "testing/support.h"

namespace korva {
namespace {

using actualizacion_testing::Informacion;
using actualizacion_testing::textoInformacion;

// The text ends inside the version section, so the extra part can add keys or open a new section.
std::string cabecera(const std::string& extra) {
    return "[CURRENT VERSION]\r\nCHECK=4808\r\nAPPMAJOR=2\r\nAPPMINOR=1\r\nDATE=01/04/2008\r\n" +
           extra;
}
// Two different languages, the fewest the reader accepts.
const std::string kInformes = "[INF/C]\r\nuno\r\n[INF/E]\r\nbat\r\n";

TEST(clsActualizacion, ReadsTheVersionSectionAndItsChecks) {
    struct Caso {
        const char* nombre;
        std::string contenido;
        bool ok;
        // Compared as the start of the message, so the rows that fail by exception need not fix
        // its description.
        const char* error;
    };
    // The reader validates check, report count, version and date in that order, so a row must be
    // right in the earlier ones for its own error to show. In "cabecera con blanco delante" the
    // version section never opens, its keys are ignored and CHECK stays empty. In "informes
    // repetidos" the key of "[INF/Cx]" is cut to "C", which is already taken.
    const Caso casos[] = {
        {"completo", cabecera("FILE= http://h/a.exe \r\nSIZE=12\r\nCONTROL=ab\r\n") + kInformes,
         true, ""},
        {"un informe", cabecera("") + "[INF/C]\r\nuno\r\n", false,
         "Número de informes incorrecto: '1'."},
        {"check con blanco",
         "[CURRENT VERSION]\r\nCHECK= 4808\r\nAPPMAJOR=1\r\nDATE=x\r\n" + kInformes, false,
         "Check incorrecto : ' 4808 '."},
        {"sin check", "[CURRENT VERSION]\r\nAPPMAJOR=1\r\nDATE=x\r\n" + kInformes, false,
         "Check incorrecto : ' '."},
        {"version cero",
         "[CURRENT VERSION]\r\nCHECK=4808\r\nAPPREVISION=4\r\nDATE=x\r\n" + kInformes, false,
         "Versión incorrecta: 0.0.4"},
        {"sin fecha", "[CURRENT VERSION]\r\nCHECK=4808\r\nAPPMINOR=3\r\n" + kInformes, false,
         "No se pudo recuperar el campo fecha."},
        {"cabecera mixta",
         "[Current Version]\r\nCHECK=4808\r\nAPPMAJOR= 3\r\nDATE=d\r\n" + kInformes, true, ""},
        {"cabecera con blanco delante",
         " [CURRENT VERSION]\r\nCHECK=4808\r\nAPPMAJOR=3\r\nDATE=d\r\n" + kInformes, false,
         "Check incorrecto : ' '."},
        {"informes repetidos", cabecera("") + kInformes + "[INF/Cx]\r\notro\r\n", false,
         "Error de Ejecución: "},
        {"numero enorme", cabecera("SIZE=99999999999\r\n") + kInformes, false,
         "Error de Ejecución: "},
    };
    korva::testing::TempDir dir;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new reader for each row, so no field carries over from the row before.
        clsActualizacion a;
        EXPECT_EQ(a.booCargarArchivoIAV(dir.write("a.iav", c.contenido)), c.ok);
        if (!c.ok) {
            EXPECT_TRUE(a.strMensajeError.starts_with(c.error)) << a.strMensajeError;
        }
    }
}

TEST(clsActualizacion, KeepsTheValuesAsWritten) {
    korva::testing::TempDir dir;
    clsActualizacion a;
    // The builder has already written APPMINOR=1 when the 7 arrives. The lines "sin igual" and
    // "=nada" must be passed over without an error.
    ASSERT_TRUE(a.booCargarArchivoIAV(dir.write(
        "a.iav", cabecera("APPREVISION=3\r\nFILE= http://h/Actualiza.EXE \r\nSIZE= 1234\r\n"
                          "CONTROL=abCD=x\r\nsin igual\r\n=nada\r\nAPPMINOR=7\r\n") +
                     kInformes)));
    EXPECT_EQ(a.lngAppMajor, 2);
    EXPECT_EQ(a.lngAppMinor, 7);  // a key written twice takes the later value
    EXPECT_EQ(a.lngAppRevision, 3);
    EXPECT_EQ(a.strFile, "http://h/Actualiza.EXE");
    EXPECT_EQ(a.lngSize, 1234);
    EXPECT_EQ(a.strControl, "abCD=x");
    EXPECT_EQ(a.strDescripcionVersion_Numero(), "2.7.3");
}

TEST(clsActualizacion, AMissingFileSaysSoAndKeepsTheLastReason) {
    auto& boxes = korva::testing::sink();
    clsActualizacion a;
    // A marker value that shows whether the missing-file path touches the field.
    a.strMensajeError = "antes";
    EXPECT_FALSE(a.booCargarArchivoIAV("/no/existe.iav"));
    EXPECT_EQ(a.strMensajeError, "antes");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "No se encuentra el archivo '/no/existe.iav'.");
}

TEST(clsActualizacion, ReportsFallBackToSpanishThenToTheFirst) {
    struct Caso {
        std::string informes;
        const char* idioma;
        std::vector<std::string> lineas;
    };
    // In row order: "EUS" is found by its first letter; " c " is trimmed and put in capitals; a
    // missing "E" falls back to "C"; without "C" the first report, "X", is given, also when "C"
    // itself was asked for.
    const Caso casos[] = {
        {"[INF/C]\r\nuno\r\n\r\ndos\r\n[INF/EUS]\r\nbat\r\n", "E", {"bat"}},
        {"[INF/C]\r\nuno\r\n\r\ndos\r\n[INF/E]\r\nbat\r\n", " c ", {"uno", "", "dos"}},
        {"[INF/C]\r\nuno\r\n[INF/X]\r\nix\r\n", "E", {"uno"}},
        {"[INF/X]\r\nix\r\n[INF/Y]\r\ny\r\n", "E", {"ix"}},
        {"[INF/X]\r\nix\r\n[INF/Y]\r\ny\r\n", "C", {"ix"}},
    };
    korva::testing::TempDir dir;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.informes);
        clsActualizacion a;
        ASSERT_TRUE(a.booCargarArchivoIAV(dir.write("a.iav", cabecera("") + c.informes)));
        platform::CollectionPtr l = a.colInforme(c.idioma);
        ASSERT_TRUE(l);
        std::vector<std::string> lineas;
        // Collection items are numbered from 1.
        for (int32_t i = 1; i <= l->Count(); ++i) lineas.push_back(l->Item(i).toString());
        EXPECT_EQ(lineas, c.lineas);
    }
    clsActualizacion nada;
    // A reader that has loaded nothing holds an empty collection, so the lookup runs out of
    // fallbacks.
    EXPECT_EQ(nada.colInforme("C"), nullptr);
}

TEST(clsActualizacion, VersionsAsOneNumberAndComparedPartByPart) {
    clsActualizacion a;
    a.lngAppMajor = 1;
    a.lngAppMinor = 2;
    // Chosen to collide: 10000 + 200 + 150 and 10000 + 300 + 50 are both 10350.
    a.lngAppRevision = 150;
    clsActualizacion b;
    b.lngAppMajor = 1;
    b.lngAppMinor = 3;
    b.lngAppRevision = 50;
    EXPECT_EQ(a.lngVersionUnica(), 10350);
    EXPECT_EQ(b.lngVersionUnica(), 10350);
    // The single number mixes them up; the comparison does not.
    EXPECT_LT(a.intCompararVersion(1, 3, 50), 0);
    EXPECT_GT(b.intCompararVersion(1, 2, 150), 0);
    EXPECT_EQ(a.intCompararVersion(1, 2, 150), 0);
    // 300000 × 10000 is already 3000000000, above the 32-bit limit of 2147483647.
    a.lngAppMajor = 300000;
    EXPECT_EQ(a.lngVersionUnica(), 0);
    clsActualizacion c;
    // The revision stays 0, so the description has no third part.
    c.lngAppMajor = 2;
    c.lngAppMinor = 1;
    c.strDate = "01/04/2008";
    EXPECT_EQ(c.strDescripcionVersion(), "v2.1 01/04/2008");
}

TEST(clsActualizacion, ReadsWhatThePublisherWrites) {
    korva::testing::TempDir dir;
    Informacion info;
    info.file = "http://127.0.0.1/QM480_Actualiza.sh";
    info.size = 99;
    info.control = "00FF";
    clsActualizacion a;
    // The defaults of Informacion supply the check value, version 2.1, the date and the two
    // reports that a load needs.
    ASSERT_TRUE(a.booCargarArchivoIAV(dir.write("a.iav", textoInformacion(info))));
    // The accented letter is written as Windows-1252 and must come back as the same text, which
    // covers both conversions.
    EXPECT_EQ(a.colInforme("C")->Item(1).toString(), "Cambios de la versión");
    EXPECT_EQ(a.lngSize, 99);
}

}  // namespace
}  // namespace korva
