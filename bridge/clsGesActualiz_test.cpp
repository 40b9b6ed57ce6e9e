/*
 * Checks the settings, the rule for when a check is due, and the silent check itself against a
 * test server that publishes signed update information. The first tests need only a settings file
 * or plain values. The later ones go through the fixture, whose settings file carries the state
 * from one check to the next, and they judge a check by its flag and message, the recorded date
 * and the downloads folder.
 */
#include "bridge/clsGesActualiz.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "bridge/actualizacion_servidor_testing.h"
#include "common/KVX_FINI.h"
#include "platform/core/date.h"
#include "testing/support.h"

namespace korva {
namespace {

using actualizacion_testing::Informacion;

// Covers a file without the section, values with blanks or in lower case, a fraction, text in
// place of a number, and keys that are present but empty. The last case shows that section and key
// names are found whatever their case.
TEST(clsGesActualiz, ReadsTheSettingsWithTheirDefaults) {
    struct Caso {
        const char* contenido;
        bool automat;
        int32_t periodo;
        const char* fecha;
        const char* hora;
    };
    // A missing date is empty (the check is due); a missing time is the time of now.
    const Caso casos[] = {
        {"", false, 0, "", "14:05:09"},
        {"[Actualizacion]\r\nAutomatica=n\r\n", false, 0, "", "14:05:09"},
        {"[Actualizacion]\r\nAutomatica= s \r\nPeriodo=7.6\r\n", true, 8, "", "14:05:09"},
        {"[Actualizacion]\r\nAutomatica=S\r\nPeriodo=abc\r\nFechaUltimaComprobacion=\r\n"
         "HoraUltimaComprobacion=\r\n",
         true, 0, "", ""},
        {"[actualizacion]\r\nperiodo=0\r\nFechaUltimaComprobacion=02/03/2009\r\n"
         "HoraUltimaComprobacion=10:11:12\r\n",
         false, 0, "02/03/2009", "10:11:12"},
    };
    // The clock is fixed so that the default for a missing time can be predicted; the empty
    // function at the end of the test removes it again for the tests that follow.
    platform::setClock([] { return platform::Date::fromParts(2009, 5, 10, 14, 5, 9); });
    korva::testing::TempDir dir;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.contenido);
        clsGesActualiz g;
        g.CargarParametrosINI(dir.write("a.ini", c.contenido));
        EXPECT_EQ(g.booAutomat, c.automat);
        EXPECT_EQ(g.lngPeriodo, c.periodo);
        EXPECT_EQ(g.strUltimaF, c.fecha);
        EXPECT_EQ(g.strUltimaH, c.hora);
    }
    platform::setClock({});
}

// The first save writes the defaults to a file that lacks the section, the second replaces them.
// The "?" default tells a key that is missing from one that was written empty.
TEST(clsGesActualiz, WritesTheFourKeysAndReadsThemBack) {
    korva::testing::TempDir dir;
    const std::string ini = dir.write("a.ini", "[Otra]\r\nClave=1\r\n");
    clsGesActualiz g;
    g.CargarParametrosINI(ini);
    g.GuardarParametrosINI(ini);
    EXPECT_EQ(KVX_FINI::strLeerClaveINI(ini, "Actualizacion", "Automatica", "?"), "N");
    EXPECT_EQ(KVX_FINI::strLeerClaveINI(ini, "Actualizacion", "Periodo", "?"), "0");
    EXPECT_EQ(KVX_FINI::strLeerClaveINI(ini, "Actualizacion", "FechaUltimaComprobacion", "?"), "");
    // Saving must leave the other sections of the file alone.
    EXPECT_EQ(KVX_FINI::strLeerClaveINI(ini, "Otra", "Clave", "?"), "1");
    g.booAutomat = true;
    g.lngPeriodo = 15;
    g.strUltimaF = "01/02/2009";
    g.strUltimaH = "10:11:12";
    g.GuardarParametrosINI(ini);
    // A second object reads the values back, so they can come only from the file.
    clsGesActualiz h;
    h.CargarParametrosINI(ini);
    EXPECT_TRUE(h.booAutomat);
    EXPECT_EQ(h.lngPeriodo, 15);
    EXPECT_EQ(h.strUltimaF, "01/02/2009");
    EXPECT_EQ(h.strUltimaH, "10:11:12");
}

TEST(clsGesActualiz, ACheckIsDueUnlessARecentValidDateSaysOtherwise) {
    // The hour is set to show that the time of day does not count: a check made on this same day
    // is 0 days away.
    const platform::Date hoy = platform::Date::fromParts(2009, 5, 10, 15, 0, 0);
    struct Caso {
        const char* fecha;
        int32_t periodo;
        bool pendiente;
    };
    // Dates on both sides of today are tried at the limit of 7 days: 6 days back or ahead is not
    // due, 7 back and 8 ahead are. A period of 0 or less is due even on the same day, and so is a
    // text that is not a valid date, such as 31/02/2009.
    const Caso casos[] = {
        {"04/05/2009", 7, false}, {"03/05/2009", 7, true},
        {"18/05/2009", 7, true},  {"16/05/2009", 7, false},
        {"10/05/2009", 1, false}, {"10/05/2009", 0, true},
        {"10/05/2009", -2, true}, {"", 7, true},
        {"abc", 7, true},         {"31/02/2009", 7, true},
        {"10/5/2009", 7, false},  {"10-05-2009", 7, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.fecha) + " / " + std::to_string(c.periodo));
        EXPECT_EQ(clsGesActualiz::booComprobacionPendiente(c.fecha, c.periodo, hoy), c.pendiente);
    }
}

class ComprobacionTest : public actualizacion_testing::ServidorActualizaciones {
protected:
    // Each check uses a new object, as a program start would, so only the settings file links one
    // check to the next. The running version is 2.1.0.
    void comprobar() {
        clsGesActualiz g;
        g.ComprobarActualizaciones(false, "C", ini, 2, 1, 0, datos.str(), hay, mensaje);
    }
    // Starts as true, so that a check which finds nothing has to clear it.
    bool hay = true;
    std::string mensaje;
};

const char* const kAviso = "Tiene disponible una nueva versión de la aplicación";
const char* const kPregunta = "¿Desea acceder al módulo de búsqueda y descarga de actualizaciones?";

TEST_F(ComprobacionTest, ANewerVersionIsAnnouncedAndTheCheckRecorded) {
    publicar(2, 2, 0);
    comprobar();
    EXPECT_TRUE(hay);
    EXPECT_EQ(mensaje, std::string(kAviso) + "\r\n\r\nVersión: 2.2\r\n\r\nFecha de publicación: " +
                           "01/04/2008\r\n\r\n" + kPregunta);
    EXPECT_EQ(leer("Actualizacion", "FechaUltimaComprobacion"), "06/05/2009");
    EXPECT_EQ(leer("Actualizacion", "HoraUltimaComprobacion"), "07:08:09");
    EXPECT_TRUE(std::filesystem::exists(descargas() + "/" + actualizacion_testing::kInformacion));
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_F(ComprobacionTest, NoNewerVersionIsSilentButRecorded) {
    struct Caso {
        int32_t major, minor, revision;
    };
    // The same version, an older one with a higher revision, and an older major version with high
    // minor and revision numbers: none is newer than 2.1.0.
    for (const Caso& c : {Caso{2, 1, 0}, Caso{2, 0, 9}, Caso{1, 9, 150}}) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        // The date is emptied so that the check is due again and the date found afterwards must
        // have been written by this round.
        clave("Actualizacion", "FechaUltimaComprobacion", "");
        publicar(c.major, c.minor, c.revision);
        comprobar();
        EXPECT_FALSE(hay);
        EXPECT_EQ(leer("Actualizacion", "FechaUltimaComprobacion"), "06/05/2009");
    }
    // 2.0.150 is older than 2.1 though its single number is higher.
    publicar(2, 0, 150);
    comprobar();
    EXPECT_FALSE(hay);
    EXPECT_TRUE(boxes->shown().empty());
}

// Each case publishes version 3.0.0, which would be announced, and then spoils one thing, so the
// missing announcement is due to that alone. No failure may show a message box, since the check is
// silent.
TEST_F(ComprobacionTest, FailuresLeaveTheDatesForTheNextStart) {
    struct Caso {
        const char* nombre;
        std::function<void(ComprobacionTest&)> preparar;
    };
    const Caso casos[] = {
        {"firma de otro",
         [](ComprobacionTest& t) {
             // A second signer with a key of its own: the signature is well formed but does not
             // belong to the key in the settings.
             actualizacion_testing::Editor otro;
             t.servidor.write(actualizacion_testing::kInformacion,
                              otro.firmar(actualizacion_testing::textoInformacion(t.info)));
         }},
        {"sin firma",
         [](ComprobacionTest& t) {
             t.servidor.write(actualizacion_testing::kInformacion,
                              actualizacion_testing::textoInformacion(t.info));
         }},
        {"archivo dañado",
         [](ComprobacionTest& t) {
             // Here the signature is right and only the check value inside the text is wrong, so
             // the two tests are seen to work separately.
             t.info.check = "1234";
             t.servidor.write(actualizacion_testing::kInformacion,
                              t.editor.firmar(actualizacion_testing::textoInformacion(t.info)));
         }},
        // Last: the server does not come back.
        {"sin servidor", [](ComprobacionTest& t) { t.apagar(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        publicar(3, 0, 0);
        c.preparar(*this);
        // An old date makes the check due and must still be there afterwards; had it been
        // replaced, the next start could skip the check.
        clave("Actualizacion", "FechaUltimaComprobacion", "01/01/2009");
        comprobar();
        EXPECT_FALSE(hay);
        // The search gave no text, so the two line breaks before it and the two after it follow
        // each other directly.
        EXPECT_EQ(mensaje, std::string(kAviso) + "\r\n\r\n\r\n\r\n" + kPregunta);
        EXPECT_EQ(leer("Actualizacion", "FechaUltimaComprobacion"), "01/01/2009");
        EXPECT_TRUE(boxes->shown().empty());
    }
}

TEST_F(ComprobacionTest, NothingHappensWhenTheCheckIsOffOrNotDue) {
    publicar(3, 0, 0);
    clave("Actualizacion", "Automatica", "N");
    comprobar();
    EXPECT_FALSE(hay);
    EXPECT_EQ(mensaje, "");
    // The downloads folder is made only when a check goes ahead, so its absence shows that nothing
    // was fetched.
    EXPECT_FALSE(std::filesystem::exists(descargas()));

    clave("Actualizacion", "Automatica", "S");
    clave("Actualizacion", "Periodo", "7");
    // The fixture's today is 06/05/2009, as the recorded dates show, so this date is 5 days away
    // and below the period of 7.
    clave("Actualizacion", "FechaUltimaComprobacion", "01/05/2009");
    comprobar();
    EXPECT_FALSE(hay);
    EXPECT_FALSE(std::filesystem::exists(descargas()));
    EXPECT_EQ(leer("Actualizacion", "FechaUltimaComprobacion"), "01/05/2009");
}

TEST_F(ComprobacionTest, TheBasqueTextsComeWithTheLanguage) {
    publicar(2, 2, 0);
    clsGesActualiz g;
    // The call differs from comprobar only in the language code, "E" in place of "C".
    g.ComprobarActualizaciones(false, "E", ini, 2, 1, 0, datos.str(), hay, mensaje);
    EXPECT_TRUE(hay);
    EXPECT_TRUE(
        mensaje.starts_with("Aplikazioaren bertsio berria duzu erabilgarri.\r\n\r\n"
                            "Bertsioa: 2.2"))
        << mensaje;
}

}  // namespace
}  // namespace korva
