#pragma once
// Fixtures of the print program's tests: exchange data files built from a few values of a
// return with the reference layouts, and the lines of an errors file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalog/clsgestorObjetos.h"
#include "ledger/clsProcesadorFicheros.h"
#include "platform/core/collection.h"
#include "platform/core/currency.h"
#include "platform/db/database.h"
#include "platform/text/text.h"
#include "printdesk/clsDeclaracion110.h"
#include "testing/support.h"

namespace korva {
inline namespace printdesk {
namespace pruebas {

// A box of a return: its number and its amount (or count).
struct Casilla {
    int32_t partida;
    const char* valor;
};

// A return of the fixtures: the declarant, the header and the boxes.
struct Declaracion {
    std::string nif = "12345678Z";
    std::string nombre = "TALLERES ERREKA SL";
    std::string modelo = "110";
    int32_t ejercicio = 2009;
    std::string periodo = "1T";
    std::string referencia;
    // The main activity and the signature.
    std::string seccion = "1";
    std::string epigrafe = "501";
    std::string localidad = "BILBAO";
    std::string dia = "15";
    std::string mes = "Enero";
    std::string anyo = "2009";
    // One row of boxes, its totals and the tax due.
    std::vector<Casilla> casillas = {{1, "3"},         {12, "12000.00"}, {23, "1800.00"}, {34, "3"},
                                     {35, "12000.00"}, {36, "1800.00"},  {39, "1800.00"}};
};

// Builds the records of returns with the layouts of the reference database.
class Escritor {
public:
    explicit Escritor(platform::db::Database& p_bd) {
        EXPECT_TRUE(m_objetos.booCargarGestorObjetos(p_bd, "MI_OBJETOS"));
        EXPECT_TRUE(m_motor.booFormatos_Cargar(p_bd, "MI_FORMATO_ENTRADA"));
    }

    // The records "R01" to "R06" and one box record per box.
    std::vector<std::string> registros(const Declaracion& d) {
        platform::Collection objetos;
        clsDeclaracion110 dec;
        EXPECT_TRUE(dec.booNuevo(m_objetos, objetos));
        auto asignar = [&](const char* o, const char* p, platform::Variant v) {
            EXPECT_TRUE(m_objetos.AsignarValor(o, p, v, *objetos.Item(o).toCollection())) << p;
        };
        asignar("DECLARANTE", "NIF", d.nif);
        asignar("DECLARANTE", "NOMBRE", d.nombre);
        asignar("DEC110", "MODELO", d.modelo);
        asignar("DEC110", "EJERCICIO", d.ejercicio);
        asignar("DEC110", "PERIODO", d.periodo);
        asignar("OTROS", "REFERENCIA", d.referencia);
        asignar("DECLARANTE", "ACT_CLA", d.seccion);
        asignar("DECLARANTE", "ACT_EPI", d.epigrafe);
        asignar("OTROS", "LOCALIDAD", d.localidad);
        asignar("OTROS", "DIA", d.dia);
        asignar("OTROS", "MES", d.mes);
        asignar("OTROS", "ANYO", d.anyo);
        platform::Collection mac;
        for (const char* o : {"DECLARANTE", "DEC110", "OTROS"})
            EXPECT_TRUE(
                m_objetos.booObtenerMAC_FIC(*objetos.Item(o).toCollection(), o, mac, false));
        std::vector<std::string> r;
        for (const char* tipo : {"R01", "R02", "R03", "R04", "R05", "R06"})
            r.push_back(m_motor.strGenerarRegistro(tipo, mac));
        for (const auto& c : d.casillas) r.push_back(casilla(c));
        return r;
    }

    // The box record of a box: "P00IM" for an amount (with a point), "P00N0" for a count.
    std::string casilla(const Casilla& c) {
        platform::Collection v;
        const std::string valor = c.valor;
        const bool importe = valor.find('.') != std::string::npos;
        const std::string tipo = importe ? "P00IM" : "P00N0";
        v.Add(platform::Variant(tipo));
        v.Add(platform::Variant(c.partida));
        v.Add(platform::Variant(std::string(valor[0] == '-' ? "-" : "+")));
        const std::string digitos = valor[0] == '-' ? valor.substr(1) : valor;
        if (importe)
            v.Add(platform::Variant(platform::Currency::parse(digitos) * 100));
        else
            v.Add(platform::Variant(static_cast<int32_t>(std::stol(digitos))));
        return m_motor.strCOL_FTO(tipo, v);
    }

    // The data file of the returns, CR LF after every record.
    std::string fichero(const std::vector<Declaracion>& p_declaraciones) {
        std::string s;
        for (const auto& d : p_declaraciones)
            for (const auto& l : registros(d)) s += l + "\r\n";
        return s;
    }

    korva::clsgestorObjetos& objetos() { return m_objetos; }
    korva::clsProcesadorFicheros& motor() { return m_motor; }

private:
    korva::clsgestorObjetos m_objetos;
    korva::clsProcesadorFicheros m_motor;
};

// An entry of an errors file: return number, reference, code and type.
struct Entrada {
    int32_t numero;
    std::string referencia, codigo, tipo;
};

// The entries of an errors file (continuation lines of a long description included).
inline std::vector<Entrada> entradas(const std::string& p_strBytes) {
    std::vector<Entrada> r;
    size_t inicio = 0;
    while (inicio < p_strBytes.size()) {
        size_t fin = p_strBytes.find('\n', inicio);
        if (fin == std::string::npos) fin = p_strBytes.size();
        std::string l = p_strBytes.substr(inicio, fin - inicio);
        inicio = fin + 1;
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (l.size() < 30) continue;
        // A description too long for one record goes on in records that begin with a blank.
        if (l.size() > 30 && l[30] == ' ') continue;
        r.push_back({std::atoi(l.substr(0, 5).c_str()), platform::text::Trim(l.substr(6, 13)),
                     l.substr(20, 3), platform::text::Trim(l.substr(24, 5))});
    }
    return r;
}

// The codes of the entries, in order.
inline std::vector<std::string> codigos(const std::vector<Entrada>& p_entradas) {
    std::vector<std::string> r;
    for (const auto& e : p_entradas) r.push_back(e.codigo);
    return r;
}

// A program folder of its own for the print program run as a process: the reference database,
// the print program in MODIMP and a folder "run" for the exchange files.
class CarpetaKorvimdesk : public ::testing::Test {
protected:
    void SetUp() override {
        korva::testing::sink();
        usuario.emplace("XDG_DATA_HOME", dir.str() + "/usuario");
        const std::filesystem::path stage = korva::testing::stageDir();
        std::filesystem::copy_file(stage / "QM480R08.MDB", dir.path() / "QM480R08.MDB");
        korva::testing::stagePrintProgram(dir.path());
        std::filesystem::create_directories(dir.path() / "run");
        bd = platform::db::OpenDatabase(dir.str() + "/QM480R08.MDB", false, true);
        escritor = std::make_unique<Escritor>(*bd);
    }
    void TearDown() override {
        ::unsetenv("KORVA_PDF_SALIDA");
        ::unsetenv("KORVA_MENSAJES");
    }

    std::string programa() const { return dir.str() + "/MODIMP/Korvimdesk"; }
    std::string run(const std::string& f) const { return dir.str() + "/run/" + f; }
    // The run's kept copies: "MODIMP" in the user's data folder.
    std::string copia(const std::string& f) const {
        return dir.str() + "/usuario/korva/MODIMP/" + f;
    }

    korva::testing::TempDir dir;
    std::optional<korva::testing::ScopedEnv> usuario;
    platform::db::DatabasePtr bd;
    std::unique_ptr<Escritor> escritor;
};

}  // namespace pruebas
}  // namespace printdesk
}  // namespace korva
