#include "desk/presentacion/ClsPresentacion.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>

#include "checks/clsGesVal110.h"
#include "common/presentacion/F_AVANCE.h"
#include "desk/declarants/clsDeclaracion.h"
#include "desk/declarants/clsDeclarante.h"
#include "desk/presentacion/presentacion_testing.h"
#include "dispatch/F_IMPRESORA.h"
#include "dispatch/F_TRAMANET.h"
#include "dispatch/clsArbolErrores.h"
#include "dispatch/clsGesPresentacion.h"
#include "platform/core/date.h"
#include "platform/ini/ini.h"
#include "platform/print/printer.h"
#include "platform/ui/controls.h"
#include "printdesk/FuncionesBasicas.h"

namespace korva {
namespace {

namespace fs = std::filesystem;
using platform::Collection;
using platform::CollectionPtr;
using platform::Variant;

// Answers the modal windows of a run while it waits in them: the first one, the print
// options dialog, is accepted with the options remembered in "KVO.INI" (or cancelled); every
// later one (the errors file, the error tree, the online-service prompt) is closed and counted.
class Ventanas {
public:
    Ventanas() {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { atender(); });
        m_timer.start();
    }
    bool booCancelar = false;
    int intOtras = 0;
    int intOpciones = 0;

private:
    void atender() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (intOpciones == 0) {
            const QString texto = booCancelar ? "&Cancelar" : "&Aceptar";
            for (QPushButton* b : modal->findChildren<QPushButton*>()) {
                if (b->text() == texto) {
                    ++intOpciones;
                    b->click();
                    return;
                }
            }
        }
        ++intOtras;
        modal->close();
    }
    QTimer m_timer;
};

class Ejecucion : public presentacion_test::Escenario {
protected:
    void SetUp() override {
        presentacion_test::Escenario::SetUp();
        platform::print::installRecordingPrinters({"Primera"});
        platform::setClock([] { return platform::Date::fromParts(2009, 3, 7, 9, 5, 3); });
        fs::create_directories(dir.path() / "MODIMP");
        fs::create_symlink(KORVA_IMPRESION_SIMULADA, dir.path() / "MODIMP" / "Korvimdesk");
        copia = dir.str() + "/copia";
        fs::create_directories(copia);
        setenv("KORVA_SIMULADOR_COPIA", copia.c_str(), 1);
        const std::string kvo = dir.str() + "/KVO.INI";
        platform::ini::writeString(kvo, "OPCIONES IMPRESION", "Localidad", "BILBAO");
        platform::ini::writeString(kvo, "OPCIONES IMPRESION", "Interesado", "2");
        platform::ini::writeString(kvo, "OPCIONES IMPRESION", "Administracion", "1");
        unsetenv("KORVA_SIMULADOR_ERRORES");
        unsetenv("KORVA_SIMULADOR_SALIDA");
        unsetenv("KORVA_SIMULADOR_ABORTAR");
        // Two valid declarants, each with a return of 2009 1T.
        alta("12345678Z", "GARCIA LOPEZ JUAN", "");
        alta("87654321X", "PEREZ MARTIN ANA", "");
    }
    void TearDown() override {
        platform::setClock({});
        platform::print::installSystemPrinters();
        presentacion_test::Escenario::TearDown();
    }
    void alta(const char* nif, const char* nombre, const char* entidad) {
        auto d = objeto("DECLARANTE", declarants_test::kDeclaranteValido);
        auto& go = *globals().objGestorObjetos;
        go.AsignarValor("DECLARANTE", "NIF", Variant(nif), *d);
        go.AsignarValor("DECLARANTE", "NOMBRE", Variant(nombre), *d);
        go.AsignarValor("DECLARANTE", "ENTIDAD", Variant(entidad), *d);
        auto set = conjunto({{"DECLARANTE", d}});
        ASSERT_TRUE(clsDeclarante().booMEM_BAS(*set, true, "C"));
        Ejecutar(std::string("INSERT INTO DECLARACION110 (NIF, EJERCICIO, PERIODO, CONTADOR, "
                             "MODELO, RECARGO, DEUDA_TRIB) VALUES ('") +
                 nif + "', 2009, '1T', " + std::to_string(++contador) + ", '110', 0, 0)");
    }
    // A selection row as the selection window hands it over.
    static CollectionPtr fila(const char* nif, const char* nombre, int contador) {
        auto f = Collection::make();
        f->Add(Variant(nif), "NIF");
        f->Add(Variant(nombre), "NOMBRE");
        f->Add(Variant("2009"), "EJERCICIO");
        f->Add(Variant("1T"), "PERIODO");
        f->Add(Variant("110"), "MODELO");
        f->Add(Variant(std::to_string(contador)), "CONTADOR");
        f->Add(Variant("0"), "DEUDA_TRIB");
        f->Add(Variant(""), "ENTIDAD");
        f->Add(Variant("0"), "RECARGO");
        return f;
    }
    CollectionPtr seleccion() {
        auto s = Collection::make();
        s->Add(Variant(fila("12345678Z", "GARCIA LOPEZ JUAN", 1)));
        s->Add(Variant(fila("87654321X", "PEREZ MARTIN ANA", 2)));
        return s;
    }
    // An errors file written as the print program writes it, with records of these types, and
    // when `p_intEnCola` is not negative the record of a run that the printer's queue stopped
    // after that return.
    std::string erroresDe(std::initializer_list<const char*> tipos, int p_intEnCola = -1) {
        const std::string f = dir.str() + "/errores_simulados.txt";
        std::vector<presentacion_test::RegistroErrores> registros;
        for (const char* t : tipos) registros.push_back({1, "094", t, "Registro", "REF"});
        if (p_intEnCola >= 0)
            registros.push_back(
                {int16_t(p_intEnCola), printdesk::Principal::kDetenidaEnCola, "MEN",
                 "La impresión se ha detenido antes de terminar: la cola de la impresora 'Primera' "
                 "no ha admitido todos los trabajos.",
                 "----------"});
        EscribirErrores(f, registros);
        return f;
    }
    std::unique_ptr<clsGesPresentacion> gestorSeleccion() {
        auto g = std::make_unique<clsGesPresentacion>();
        g->strBD = dir.str() + "/QM480W08.MDB";
        g->strFicConfiguracion = dir.str() + "/gestor.ini";
        EXPECT_TRUE(g->booCargarConfiguracion(dir.str() + "/QM480R08.MDB"));
        return g;
    }
    std::string copiaGuardada(const char* nombre) {
        return korva::testing::readFile(dir.str() + "/" + nombre);
    }
    int32_t registradas(const char* destino) {
        return Contar(std::string("DECLARACION110 WHERE DESTINO = '") + destino + "'");
    }

    std::string copia;
    int contador = 0;
};

// What the print program's end tells decides what a run records: every return when it finished
// cleanly; none when it failed, was ended by the user or left nothing to read; and when the
// printer's queue stopped it part-way (exit status 4, its errors file naming the last return
// that reached the queue) the returns that reached the queue, the selection's first ones, with
// a refresh asked for and no box of the main program's own (the print program showed one).
TEST_F(Ejecucion, APrintRunRecordsTheReturnsThatThePrintProgramGotToThePrinter) {
    struct Caso {
        const char* nombre;
        std::initializer_list<const char*> registros;
        const char* salida;
        bool abortar;
        bool resultado;
        const char* mensaje;  // words of the box the run shows, "" none
        int ventanas;         // other modal windows (the errors file shown)
        int enCola;           // the errors file's last return in the queue (-1 no such record)
        int registradas;      // the returns recorded as printed, the selection's first ones
        bool refresh;
    };
    const Caso casos[] = {
        {"notices only", {"MEN", "AVI"}, nullptr, false, true, "", 0, -1, 2, true},
        {"a grave record", {"MEN", "GRV"}, nullptr, false, false, "", 1, -1, 0, false},
        {"exit status 3", {"MEN"}, "3", false, false, "no terminó", 0, -1, 0, false},
        {"ended by the user (a preview closed)", {"MEN"}, "1", false, false, "", 0, -1, 0, false},
        {"a crash", {}, nullptr, true, false, "no terminó", 0, -1, 0, false},
        {"nothing written", {}, nullptr, false, false, "leer el resultado", 0, -1, 0, false},
        {"queue stopped after return 1", {"MEN"}, "4", false, false, "", 0, 1, 1, true},
        {"queue stopped before any", {"MEN"}, "4", false, false, "", 0, 0, 0, true},
        {"queue stopped, unsaid", {"MEN"}, "4", false, false, "leer el resultado", 0, -1, 0, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Ejecutar("UPDATE DECLARACION110 SET FECHA = NULL, HORA = NULL, DESTINO = NULL");
        const std::string errores = erroresDe(c.registros, c.enCola);
        setenv("KORVA_SIMULADOR_ERRORES", errores.c_str(), 1);
        if (c.salida) {
            setenv("KORVA_SIMULADOR_SALIDA", c.salida, 1);
        } else {
            unsetenv("KORVA_SIMULADOR_SALIDA");
        }
        if (c.abortar) {
            setenv("KORVA_SIMULADOR_ABORTAR", "1", 1);
        } else {
            unsetenv("KORVA_SIMULADOR_ABORTAR");
        }
        fs::remove(copia + "/argumento.txt");

        auto g = gestorSeleccion();
        Ventanas ventanas;
        ClsPresentacion p;
        auto s = seleccion();
        std::string tipo = "P";
        bool refresh = true;
        Cajas();
        const bool r = p.booRealizarPresentacion(*s, tipo, refresh, g.get());
        EXPECT_EQ(r, c.resultado);
        EXPECT_EQ(refresh, c.refresh);
        EXPECT_EQ(registradas("P"), c.registradas);
        if (c.registradas == 1) {
            EXPECT_EQ(Valor("SELECT NIF FROM DECLARACION110 WHERE DESTINO = 'P'"), "12345678Z");
        }
        EXPECT_EQ(ventanas.intOpciones, 1);
        EXPECT_EQ(ventanas.intOtras, c.ventanas);
        const auto cajas = Cajas();
        if (*c.mensaje) {
            ASSERT_EQ(cajas.size(), 1u);
            EXPECT_NE(cajas[0].find(c.mensaje), std::string::npos) << cajas[0];
        } else {
            EXPECT_TRUE(cajas.empty()) << cajas[0];
        }
        if (c.resultado) {
            EXPECT_EQ(Valor("SELECT FECHA || ' ' || HORA FROM DECLARACION110 WHERE CONTADOR = 2"),
                      "07/03/2009 09:05:03");
        }

        // The print program got the parameter file as its one argument, in the private
        // temporary folder; the kept copies are what it got, readable by the user only.
        const std::string argumento = korva::testing::readFile(copia + "/argumento.txt");
        EXPECT_EQ(fs::path(argumento).parent_path(), fs::path(platform::fs::tempFolder()));
        EXPECT_EQ(copiaGuardada("KVOPAR.TXT").substr(0, 120),
                  korva::testing::readFile(copia + "/parametros.txt").substr(0, 120));
        EXPECT_EQ(copiaGuardada("KVODAT.TXT"), korva::testing::readFile(copia + "/datos.txt"));
        EXPECT_FALSE(fs::exists(argumento));
        for (const char* k : {"KVODAT.TXT", "KVOERR.TXT", "KVOPAR.TXT", "KVOMAR.TXT"}) {
            SCOPED_TRACE(k);
            EXPECT_EQ(fs::status(dir.path() / k).permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write);
        }
        const auto datos = Lineas(dir.str() + "/KVODAT.TXT");
        int r01 = 0;
        for (const auto& l : datos) r01 += Tipo(l) == "R01";
        EXPECT_EQ(r01, 2);
        EXPECT_EQ(platform::ini::readString(dir.str() + "/KVOPAR.TXT", "Parametros",
                                            "COPIASINTERESADO", ""),
                  "2");
        EXPECT_EQ(platform::ini::readString(dir.str() + "/KVOPAR.TXT", "Parametros",
                                            "FICHEROINTERNET", "?"),
                  "");
    }
}

TEST_F(Ejecucion, ARunThatNeverReachesThePrintProgramRecordsNothing) {
    struct Caso {
        const char* nombre;
        bool cancelar;
        bool sinPrograma;
        bool declaranteMalo;
    };
    const Caso casos[] = {
        {"options cancelled", true, false, false},
        {"no print program", false, true, false},
        {"a declarant fails its check", false, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string errores = erroresDe({"MEN"});
        setenv("KORVA_SIMULADOR_ERRORES", errores.c_str(), 1);
        fs::remove(copia + "/argumento.txt");
        if (c.sinPrograma) fs::remove(dir.path() / "MODIMP" / "Korvimdesk");
        if (c.declaranteMalo) Ejecutar("UPDATE PERSONAS SET CP = '' WHERE NIF = '87654321X'");

        auto g = gestorSeleccion();
        g->objArbolErrores->AgregarGrupo("antes", "K_99", "", true, "INFORMATIVO");
        Ventanas ventanas;
        ventanas.booCancelar = c.cancelar;
        ClsPresentacion p;
        auto s = seleccion();
        std::string tipo = "P";
        bool refresh = true;
        Cajas();
        EXPECT_FALSE(p.booRealizarPresentacion(*s, tipo, refresh, g.get()));
        EXPECT_FALSE(refresh);
        EXPECT_EQ(registradas("P"), 0);
        EXPECT_FALSE(fs::exists(copia + "/argumento.txt"));
        const auto cajas = Cajas();
        if (c.sinPrograma) {
            ASSERT_FALSE(cajas.empty());
            EXPECT_NE(cajas[0].find("Korvimdesk"), std::string::npos) << cajas[0];
        }
        if (c.cancelar) {
            EXPECT_TRUE(cajas.empty());
            for (const char* k : {"KVODAT.TXT", "KVOERR.TXT", "KVOPAR.TXT", "KVOMAR.TXT"})
                EXPECT_EQ(copiaGuardada(k), "") << k;
        }
        if (c.declaranteMalo) {
            // The error tree was shown; the data file holds the returns before the failing one.
            EXPECT_EQ(ventanas.intOtras, 1);
            const auto datos = Lineas(dir.str() + "/KVODAT.TXT");
            ASSERT_FALSE(datos.empty());
            for (const auto& l : datos) EXPECT_NE(Campo(l, "NIF"), "87654321X");
        }
        if (c.sinPrograma)
            fs::create_symlink(KORVA_IMPRESION_SIMULADA, dir.path() / "MODIMP" / "Korvimdesk");
    }
}

TEST_F(Ejecucion, AReturnsOwnWindowRunsWithAFilingManagerOfItsOwn) {
    setenv("KORVA_SIMULADOR_ERRORES", erroresDe({"MEN"}).c_str(), 1);
    auto declarante = Collection::make();
    ASSERT_TRUE(clsDeclarante().booBAS_MEM(*declarante, "12345678Z"));
    auto dec = Collection::make();
    ASSERT_TRUE(clsDeclaracion().booBAS_MEM(*dec, *declarante, 2009, "1T", 1));
    auto set = conjunto({{"DECLARANTE", declarante}, {"DEC110", dec}});
    int avisos = 0;
    F_TRAMANET::setAlMostrar([&](F_TRAMANET& f) {
        ++avisos;
        f.cmd_Click(1);
    });
    for (const char* tipo : {"P", "I"}) {
        SCOPED_TRACE(tipo);
        Ejecutar("UPDATE DECLARACION110 SET DESTINO = NULL");
        avisos = 0;
        Ventanas ventanas;
        ClsPresentacion p;
        std::string strTipo = tipo;
        bool refresh = false;
        Collection errores;
        ASSERT_TRUE(p.booValidarSeleccion(*set, strTipo, errores, true));
        Cajas();
        EXPECT_TRUE(p.booRealizarPresentacion(*set, strTipo, refresh, nullptr));
        EXPECT_TRUE(Cajas().empty());
        EXPECT_TRUE(refresh);
        EXPECT_EQ(ventanas.intOpciones, 1);
        EXPECT_EQ(registradas(tipo), 1);
        EXPECT_EQ(Valor("SELECT DESTINO FROM DECLARACION110 WHERE CONTADOR = 2"), "");
        // A filing run from the return's window offers the online service once; "No" is no
        // acceptance.
        EXPECT_EQ(avisos, std::string(tipo) == "I" ? 1 : 0);
        EXPECT_EQ(ventanas.intOtras, 0);
        EXPECT_FALSE(p.booTramanetMostrado);
    }
    F_TRAMANET::setAlMostrar({});
}

}  // namespace
}  // namespace korva
