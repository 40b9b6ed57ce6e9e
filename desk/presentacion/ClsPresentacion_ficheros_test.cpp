/*
 * Tests the exchange files by writing them into a scratch folder and reading them back, by field
 * or through the print program's own parameter reader, and checks the recording on a database and
 * the moves on real permissions. The fixture supplies the folder, the sample returns and the
 * readers. Cajas() hands over the message boxes shown since its last call, so it serves both to
 * prove silence and to clear old boxes. Where a table of cases writes files, each case has one
 * numbered by its place in the table. Clock, umask and data folders belong to the whole process,
 * so tests that change them put them back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "desk/presentacion/ClsPresentacion.h"
#include "desk/presentacion/presentacion_testing.h"
#include "intake/clsGestorMarImpQM.h"
#include "platform/core/convert.h"
#include "platform/core/date.h"
#include "platform/fs/data_folder.h"
#include "platform/ini/ini.h"
#include "printdesk/FuncionesBasicas.h"
#include "printdesk/clsGestorParametros.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
using platform::Collection;
using platform::Currency;
using platform::Variant;

class FicherosPresentacion : public presentacion_test::Escenario {
protected:
    ClsPresentacion p;
};

TEST_F(FicherosPresentacion, DataFileHoldsEachReturnsRecordsAndBoxesInOrder) {
    // The bank values are shorter than their widths of 4, 4, 2 and 10, so the footer shows the
    // padding. The -12.5 of RETENCIONES tests the split of an amount into sign and cents.
    auto conBanco = juego({{"NIF", "12345678Z"},
                           {"NOMBRE", "GARCIA LOPEZ JUAN"},
                           {"ENTIDAD", "12"},
                           {"SUCURSAL", "34"},
                           {"DC", "5"},
                           {"CUENTA", "678"}},
                          {{"MODELO", "110"},
                           {"EJERCICIO", int32_t{2008}},
                           {"PERIODO", "1T"},
                           {"CONTADOR", int32_t{7}},
                           {"RENDIM_PROC_NUM", int32_t{3}},
                           {"RETENCIONES", Currency::fromDouble(-12.5)}});
    // Without bank data this return must come out with no R03 and an empty footer.
    auto sinBanco = juego({{"NIF", "87654321X"}, {"NOMBRE", "OTRO"}},
                          {{"MODELO", "110"}, {"EJERCICIO", int32_t{2008}}, {"PERIODO", "1T"}});
    const std::string fichero = dir.str() + "/datos.txt";
    // Both calls name the same file; the second has to add to the first and not replace it.
    ASSERT_TRUE(p.booCrearFichero(*conBanco, fichero));
    ASSERT_TRUE(p.booCrearFichero(*sinBanco, fichero));
    EXPECT_TRUE(Cajas().empty());

    const auto lineas = Lineas(fichero);
    // Lineas gives the text without its line end, so the raw bytes are read for the "\r\n"; the 2
    // is for those two characters.
    EXPECT_EQ(korva::testing::readFile(fichero).substr(0, lineas[0].size() + 2),
              lineas[0] + "\r\n");
    // The returns, each started by its R01, with R03 only for the one with bank data.
    std::vector<std::vector<std::string>> devoluciones;
    for (const auto& l : lineas) {
        if (Tipo(l) == "R01") devoluciones.emplace_back();
        // A file that does not start with R01 fails here; going on would take back() of an empty
        // vector.
        ASSERT_FALSE(devoluciones.empty()) << l;
        devoluciones.back().push_back(l);
    }
    ASSERT_EQ(devoluciones.size(), 2u);
    auto tipos = [&](const std::vector<std::string>& d) {
        std::vector<std::string> t;
        for (const auto& l : d)
            if (Tipo(l)[0] == 'R') t.push_back(Tipo(l));
        return t;
    };
    EXPECT_EQ(tipos(devoluciones[0]),
              (std::vector<std::string>{"R01", "R02", "R03", "R04", "R05", "R06"}));
    EXPECT_EQ(tipos(devoluciones[1]),
              (std::vector<std::string>{"R01", "R02", "R04", "R05", "R06"}));
    EXPECT_EQ(Campo(devoluciones[0][0], "NIF"), "12345678Z");
    EXPECT_EQ(Campo(devoluciones[1][0], "NIF"), "87654321X");

    // The footer with the padded account; the declarant keeps its own values.
    const std::string pie = Campo(devoluciones[0][5], "PIE_PAG");
    EXPECT_EQ(pie, Mensaje("IMP", 1) + " 0012-0034-05-0000000678");
    EXPECT_EQ(Campo(devoluciones[0][2], "ENTIDAD"), "12");
    EXPECT_EQ(Campo(devoluciones[1][4], "PIE_PAG"), "");

    // Box records: every whole-number box (0 with "-"), amounts only when not 0.
    std::vector<std::string> casillas;
    // The first six records, index 0 to 5, are R01 to R06; the boxes start at 6.
    for (size_t i = 6; i < devoluciones[0].size(); ++i) {
        const std::string& l = devoluciones[0][i];
        const std::string t = Tipo(l);
        const char* campoValor = t == "P00IM" ? "IMPORTE" : "VALOR";
        // Val takes off the padding of the fields, so a box reads as type, number, sign and value:
        // -12.5 in box 38 gives P00IM/38/-/1250.
        casillas.push_back(t + "/" + std::to_string(int(platform::Val(Campo(l, "PARTIDA")))) + "/" +
                           Campo(l, "SIGNO") + "/" +
                           std::to_string(int64_t(platform::Val(Campo(l, campoValor)))));
    }
    auto tiene = [&](const std::string& c) {
        return std::find(casillas.begin(), casillas.end(), c) != casillas.end();
    };
    EXPECT_TRUE(tiene("P00N0/1/+/3"));
    EXPECT_TRUE(tiene("P00N0/2/-/0"));
    EXPECT_TRUE(tiene("P00IM/38/-/1250"));
    for (const auto& c : casillas) EXPECT_NE(c.substr(0, 8), "P00IM/12") << c;  // an amount of 0
    // Whole-number boxes come before the amounts of the same line of the form, in the
    // catalog's order: box 1 is the first box record.
    EXPECT_EQ(casillas.front(), "P00N0/1/+/3");
}

TEST_F(FicherosPresentacion, AReturnWhoseRecordCannotBeBuiltAddsNothing) {
    auto set = juego({{"NIF", "12345678Z"}, {"NOMBRE", "X"}}, {{"MODELO", "110"}});
    const std::string fichero = dir.str() + "/datos.txt";
    ASSERT_TRUE(p.booCrearFichero(*set, fichero));
    const auto antes = korva::testing::readFile(fichero);
    // R05 is built after R01, R02 and R04, so the failure comes with records already gathered;
    // none of them may reach the file.
    ASSERT_TRUE(globals().objProcesadorFicheros->booBorrarFormato("R05"));
    // Throws away earlier boxes, so that the next look sees those of the failing call alone.
    Cajas();
    EXPECT_FALSE(p.booCrearFichero(*set, fichero));
    EXPECT_FALSE(Cajas().empty());  // the engine tells which layout is missing
    EXPECT_EQ(korva::testing::readFile(fichero), antes);
}

TEST_F(FicherosPresentacion, ParameterFileReadsBackThroughThePrintProgramsParameters) {
    struct Caso {
        const char* nombre;
        ClsPresentacion::ParametrosEjecucion parametros;
        const char* idioma;
    };
    // The braces fill the parameters in order: the three files, the two numbers of copies, printer
    // and preview. The filing run has 0 copies and a blank preview, values a reader could take for
    // missing.
    const Caso casos[] = {
        {"print run", {"/tmp/d.txt", "/tmp/e.txt", "", 2, 3, "Primera", "X"}, "C"},
        {"filing run", {"/tmp/d.txt", "/tmp/e.txt", "/tmp/T/2008T01.110", 0, 0, "Otra", " "}, "E"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string fichero = dir.str() + "/par_" + std::to_string(&c - casos) + ".txt";
        std::ofstream(fichero).close();
        p.strIdioma = c.idioma;
        p.EscribirFicheroParametros(fichero, c.parametros);
        clsGestorMarImpQM marcas;
        // Adds its section to the same file, as the key list below shows, so the reader gets the
        // file with both writers' parts.
        marcas.booGenerarFicheroMarcas(*globals().objBDEscritura->Dtb, dir.str() + "/mar.txt",
                                       fichero);

        printdesk::clsGestorParametros leidos;
        ASSERT_TRUE(leidos.booCargarConfiguracion(*globals().objBDLectura->Dtb, "MI_PARAMETROS"));
        bool aceptado = false;
        ASSERT_TRUE(leidos.booCargar_FicParametros(fichero, aceptado));
        EXPECT_TRUE(leidos.BooKvo());
        EXPECT_EQ(leidos.strParametro("F_DATOS"), c.parametros.strFicheroDatos);
        EXPECT_EQ(leidos.strParametro("F_ERRORES"), c.parametros.strFicheroErrores);
        EXPECT_EQ(leidos.strParametro("F_INTERNET"), c.parametros.strFicheroInternet);
        EXPECT_EQ(leidos.lngParametro("COP_INT"), c.parametros.lngCopiasInteresado);
        EXPECT_EQ(leidos.lngParametro("COP_ADM"), c.parametros.lngCopiasAdministracion);
        EXPECT_EQ(leidos.strParametro("IMPRESORA"), c.parametros.strImpresora);
        EXPECT_EQ(leidos.strParametro("IDIOMA"), c.idioma);
        EXPECT_EQ(leidos.strParametro("TIPO_ORIGEN"), "I");  // no Instal.ini
        std::string error;
        EXPECT_TRUE(leidos.booValidarParametros(error)) << error;

        // Sections and keys stand in the order written; the marks section comes last.
        const auto lineas = Lineas(fichero);
        std::vector<std::string> claves;
        // For a section line find gives npos and substr keeps it whole, so sections and keys land
        // in one list.
        for (const auto& l : lineas) claves.push_back(l.substr(0, l.find('=')));
        EXPECT_EQ(claves,
                  (std::vector<std::string>{
                      "[Parametros]", "FICHERODATOS", "FICHEROERRORES", "FICHEROINTERNET",
                      "COPIASINTERESADO", "COPIASADMINISTRACION", "IMPRESORA", "KVO", "IDIOMA",
                      "PREVISUALIZAR", "TIPO_ORIGEN", "[KVO]", "FicheroMarcasImportacion"}));
        // The blank preview comes back as an empty text, hence the Trim; the default "?" would
        // give away a key that is missing.
        EXPECT_EQ(platform::ini::readString(fichero, "Parametros", "PREVISUALIZAR", "?"),
                  platform::text::Trim(c.parametros.strPrevisualizar));
    }
}

TEST_F(FicherosPresentacion, ErrorsFileWrittenByThePrintProgramDecidesTheOutcome) {
    struct Registro {
        const char* tipo;
        const char* descripcion;
    };
    struct Caso {
        const char* nombre;
        std::vector<Registro> registros;
        const char* extra;  // bytes appended as they are
        bool fallida;
        bool leido;
    };
    // fallida is the expected answer, leido whether it rests on records. The last two cases fail
    // without a record read; the others have at least one.
    const Caso casos[] = {
        {"start and notices only",
         {{"MEN", "Inicio del proceso"}, {"AVI", "Aviso"}},
         "",
         false,
         true},
        {"lower-case grv is no grave", {{"MEN", "Inicio"}, {"grv", "x"}}, "", false, true},
        {"another word", {{"MEN", "Inicio"}, {"GRAVE", "x"}}, "", false, true},
        {"a grave record", {{"MEN", "Inicio"}, {"GRV", "Periodo no valido"}}, "", true, true},
        {"blank lines are skipped", {{"MEN", "Inicio"}}, "   \r\n\r\n", false, true},
        {"nothing written: the run never got there", {}, "", true, false},
        {"only blank lines", {}, "  \r\n", true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string fichero = dir.str() + "/err_" + std::to_string(&c - casos) + ".txt";
        std::vector<presentacion_test::RegistroErrores> registros;
        for (const auto& r : c.registros)
            registros.push_back({1, "001", r.tipo, r.descripcion, "REF"});
        ASSERT_NO_FATAL_FAILURE(EscribirErrores(fichero, registros));
        // Goes in as raw bytes behind the records: blank lines with "\r\n", which must not count
        // as records.
        std::ofstream(fichero, std::ios::binary | std::ios::app) << c.extra;
        // Starts as the opposite of the expected value, so a method that left it alone would fail.
        bool leido = !c.leido;
        EXPECT_EQ(p.booHayErrorGrave(fichero, &leido), c.fallida);
        EXPECT_EQ(leido, c.leido);
    }
    // An empty file gives a failed outcome but no box; the missing file below does give one.
    EXPECT_TRUE(Cajas().empty());
    bool leido = true;
    EXPECT_TRUE(p.booHayErrorGrave(dir.str() + "/no_existe.txt", &leido));
    EXPECT_FALSE(leido);
    const auto cajas = Cajas();
    ASSERT_EQ(cajas.size(), 1u);
    // The 17 characters are the operation's name, with its leading blank, and the colon.
    EXPECT_EQ(cajas[0].substr(0, 17), " Hay Error Grave:");
}

// How far a run that the printer's queue stopped went: the number of the print program's
// message record of it (a long text going on in further records), nothing from another
// record, and -1 without a box when there is no such record or no file.
TEST_F(FicherosPresentacion, TheErrorsFileTellsHowManyReturnsReachedAStoppedQueue) {
    struct Registro {
        int16_t numero;
        const char* codigo;
        const char* tipo;
    };
    struct Caso {
        const char* nombre;
        std::vector<Registro> registros;
        int32_t enCola;
    };
    const char* const kCola = printdesk::Principal::kDetenidaEnCola;
    // The expected answer is the number of the queue record: 2 after the second return, 0 before
    // the first. The third case has a number, 3, under another code, and the fourth the right code
    // as GRV; both must give -1.
    const Caso casos[] = {
        {"after the second return", {{0, "094", "MEN"}, {2, kCola, "MEN"}, {0, "210", "MEN"}}, 2},
        {"before the first", {{0, "094", "MEN"}, {0, kCola, "MEN"}}, 0},
        {"a run the queue did not stop",
         {{0, "094", "MEN"}, {3, "098", "MEN"}, {0, "210", "MEN"}},
         -1},
        {"the code as another type", {{2, kCola, "GRV"}}, -1},
        {"nothing written", {}, -1},
    };
    // At 150 characters the text runs on into further records, which must not hide or change the
    // number.
    const std::string largo(150, 'x');
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string fichero = dir.str() + "/cola_" + std::to_string(&c - casos) + ".txt";
        std::vector<presentacion_test::RegistroErrores> registros;
        for (const auto& r : c.registros)
            registros.push_back({r.numero, r.codigo, r.tipo, "Texto " + largo, "----------"});
        ASSERT_NO_FATAL_FAILURE(EscribirErrores(fichero, registros));
        EXPECT_EQ(p.lngDeclaracionesEnCola(fichero), c.enCola);
    }
    EXPECT_EQ(p.lngDeclaracionesEnCola(dir.str() + "/no_existe.txt"), -1);
    EXPECT_TRUE(Cajas().empty());
}

TEST_F(FicherosPresentacion, RecordingWritesDateTimeAndDestinationInOneTransaction) {
    Ejecutar("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'A')");
    Ejecutar("INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z')");
    Ejecutar(
        "INSERT INTO DECLARACION110 (NIF, EJERCICIO, PERIODO, CONTADOR, MODELO) VALUES "
        "('12345678Z', 2009, '1T', 1, '110'), ('12345678Z', 2009, '2T', 2, '110')");
    // The keys are text here, numbers included, so the recording has to turn "2009" and "1" into
    // numbers itself.
    auto fila = [](const char* nif, const char* ejercicio, const char* periodo,
                   const char* contador) {
        auto f = Collection::make();
        f->Add(Variant(nif), "NIF");
        f->Add(Variant(ejercicio), "EJERCICIO");
        f->Add(Variant(periodo), "PERIODO");
        f->Add(Variant(contador), "CONTADOR");
        return f;
    };
    // Day, month, hour, minute and second have one digit each, so the expected text also proves
    // the padding.
    platform::setClock([] { return platform::Date::fromParts(2009, 3, 7, 9, 5, 3); });
    Collection ambas;
    ambas.Add(Variant(fila("12345678Z", "2009", "1T", "1")));
    ambas.Add(Variant(fila("12345678Z", "2009", "2T", "2")));
    EXPECT_TRUE(p.booRegistrarDeclaraciones(ambas, "I"));
    EXPECT_EQ(Valor("SELECT FECHA || ' ' || HORA || ' ' || DESTINO FROM DECLARACION110 WHERE "
                    "CONTADOR = 1"),
              "07/03/2009 09:05:03 I");
    EXPECT_EQ(Contar("DECLARACION110 WHERE DESTINO = 'I'"), 2);
    EXPECT_TRUE(Cajas().empty());

    // A return that is gone: the whole recording is refused and told.
    platform::setClock([] { return platform::Date::fromParts(2009, 4, 1, 10, 0, 0); });
    Collection conUnaQueFalta;
    // The first return exists and is updated, then the second finds no row. Its failure has to
    // undo the first, which the two checks of the table below prove: no "P", and still the date of
    // March.
    conUnaQueFalta.Add(Variant(fila("12345678Z", "2009", "1T", "1")));
    conUnaQueFalta.Add(Variant(fila("12345678Z", "2009", "3T", "9")));
    EXPECT_FALSE(p.booRegistrarDeclaraciones(conUnaQueFalta, "P"));
    // The clock is shared by the process, so it is handed back before the checks.
    platform::setClock({});
    EXPECT_EQ(Contar("DECLARACION110 WHERE DESTINO = 'P'"), 0);
    EXPECT_EQ(Valor("SELECT FECHA FROM DECLARACION110 WHERE CONTADOR = 1"), "07/03/2009");
    const auto cajas = Cajas();
    ASSERT_EQ(cajas.size(), 1u);
    EXPECT_EQ(cajas[0].substr(0, 17), "Actualizar Tabla:");
}

TEST_F(FicherosPresentacion, MovingAFileKeepsAPrivateCopyAndReplacesTheOldOne) {
    const std::string origen = dir.write("tmp/KVO1.tmp", "nuevo");
    const std::string destino = dir.write("KVODAT.TXT", "anterior");
    ::chmod(destino.c_str(), 0644);
    // The old copy is open to others, 0644; the moved one must end at 0600, so its rights do not
    // come from the file it replaces.
    EXPECT_TRUE(ClsPresentacion::MoverFichero(origen, destino));
    EXPECT_FALSE(fs::exists(origen));
    EXPECT_EQ(korva::testing::readFile(destino), "nuevo");
    EXPECT_EQ(fs::status(destino).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // A missing source leaves the earlier copy alone.
    EXPECT_FALSE(ClsPresentacion::MoverFichero(origen, destino));
    EXPECT_EQ(korva::testing::readFile(destino), "nuevo");
}

// In a network installation's shared folder the kept copies are the group's, with the
// folder's group, although they come from this account's own temporary folder: colleagues
// read them, others do not. Giving a folder another group needs the superuser.
TEST_F(FicherosPresentacion, AKeptCopyInASharedFolderIsTheGroups) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a folder another group needs the superuser";
    constexpr gid_t kGrupo = 64191;
    const std::string red = dir.str() + "/red";
    fs::create_directories(red);
    ASSERT_EQ(::chown(red.c_str(), 0, kGrupo), 0);
    // The 2 in front is the set-group bit: files created in the folder take its group. One renamed
    // into it keeps its own, so the move has to set the group itself.
    ASSERT_EQ(::chmod(red.c_str(), 02770), 0);
    platform::fs::registerDataFolder(red, platform::fs::Sharing::Group);
    // Takes the group's bits from new files, so a result of 0660 cannot come from the way the file
    // was created.
    korva::testing::ScopedUmask mascara(077);
    for (const char* copia : {"KVODAT.TXT", "KVOERR.TXT"}) {
        SCOPED_TRACE(copia);
        const std::string origen = dir.write(std::string("tmp/") + copia, "12345678Z");
        const std::string destino = red + "/" + copia;
        EXPECT_TRUE(ClsPresentacion::MoverFichero(origen, destino));
        struct stat st {};
        ASSERT_EQ(::stat(destino.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0660u);
        EXPECT_EQ(st.st_gid, kGrupo);
    }
    // The list of data folders outlives the test; left filled, it would change how later tests
    // treat files in this place.
    platform::fs::forgetDataFolders();
}

TEST_F(FicherosPresentacion, DefaultFilingFileNameNeedsAReadablePeriod) {
    struct Caso {
        const char* periodo;
        bool nombre;
    };
    // Two digits with M or one with T give a name, outer blanks allowed; three digits, a letter in
    // front of the digit and an empty period do not.
    const Caso casos[] = {{"01M", true},   {"4T", true},   {" 2T ", true},
                          {"123T", false}, {"A1T", false}, {"", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.periodo);
        // Passed by reference: when a name is given, the method also hands back the NIF without
        // its blanks.
        std::string nif = " 12345678Z ";
        const std::string r = p.strObtenerNombreFicheroInternet(2008, c.periodo, 1, nif, "110");
        EXPECT_EQ(!r.empty(), c.nombre) << r;
        if (c.nombre) {
            EXPECT_EQ(nif, "12345678Z");
            EXPECT_EQ(fs::path(r).parent_path().filename(), "Tramanet");
        }
    }
    std::string nif = "12345678Z";
    EXPECT_EQ(p.strObtenerNombreFicheroInternet(2008, "1T", 1, nif, "  "), "");
    EXPECT_EQ(p.strObtenerNombreFicheroInternet(-1, "1T", 1, nif, "110"), "");
}

}  // namespace
}  // namespace korva
