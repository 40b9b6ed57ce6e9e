#pragma once
// Fixtures of the print program's tests of one return: its four objects filled through the
// catalog, a well-formed return, and the services of a run over the staged reference
// database.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "catalog/clsgestorObjetos.h"
#include "platform/core/collection.h"
#include "platform/core/currency.h"
#include "platform/db/database.h"
#include "printdesk/ClsGestorErrores.h"
#include "printdesk/clsDeclaracion110.h"
#include "printdesk/clsGestorMensajes.h"
#include "printdesk/clsGestorParametros.h"
#include "testing/support.h"

namespace korva {
inline namespace printdesk {
namespace pruebas {

inline platform::Currency importe(const char* p_strTexto) {
    return platform::Currency::parse(p_strTexto);
}

// A return's objects, filled through the catalog.
class Objetos {
public:
    explicit Objetos(korva::clsgestorObjetos& p_objetos) : m_objetos(p_objetos) {
        clsDeclaracion110 d;
        EXPECT_TRUE(d.booNuevo(m_objetos, objetos()));
    }
    void poner(const char* o, const char* p, platform::Variant v) {
        EXPECT_TRUE(m_objetos.AsignarValor(o, p, v, *objetos().Item(o).toCollection())) << p;
    }
    platform::Variant valor(const std::string& o, const std::string& p) {
        return objetos().Item(o).toCollection()->Item(p);
    }
    std::string texto(const char* o, const char* p) { return valor(o, p).toString(); }
    // The withholdings of the single row, its total and the tax due, all the same amount.
    void retenciones(const char* p_strImporte) {
        poner("DEC110", "RENDIM_PROC_RET", importe(p_strImporte));
        poner("DEC110", "TOTAL_RET", importe(p_strImporte));
        poner("DEC110", "DEUDA_TRIB", importe(p_strImporte));
    }
    void banco(const char* e, const char* s, const char* dc, const char* c) {
        poner("DECLARANTE", "ENTIDAD", e);
        poner("DECLARANTE", "SUCURSAL", s);
        poner("DECLARANTE", "DC", dc);
        poner("DECLARANTE", "CUENTA", c);
    }

    platform::Collection& objetos() { return *m_declaracion; }

private:
    korva::clsgestorObjetos& m_objetos;
    platform::CollectionPtr m_declaracion = platform::Collection::make();
};

// The services of a print run in Spanish, over a copy of the staged reference database.
class Servicios : public ::testing::Test {
protected:
    void SetUp() override {
        box = &korva::testing::sink();
        box->clear();
        std::filesystem::copy_file(
            std::filesystem::path(korva::testing::stageDir()) / "QM480R08.MDB",
            dir.path() / "QM480R08.MDB");
        bd = platform::db::OpenDatabase(dir.str() + "/QM480R08.MDB", false, true);
        ASSERT_TRUE(objetos.booCargarGestorObjetos(*bd, "MI_OBJETOS"));
        ASSERT_TRUE(errores.booInicializar(*bd, "MI_FORMATO_LOG"));
        ASSERT_TRUE(mensajes.booCargarMensajes(*bd, "MI_MENSAJES"));
        ASSERT_TRUE(parametros.booCargarConfiguracion(*bd, "MI_PARAMETROS"));
        bool aceptado = true;
        ASSERT_TRUE(parametros.booCargar_FicParametros(
            dir.writeAnsi("par.txt", "[Parametros]\r\nFICHERODATOS=" + dir.write("datos.txt", "") +
                                         "\r\nFICHEROERRORES=" + dir.str() + "/err.txt\r\n" +
                                         lineasParametros()),
            aceptado));
    }
    // The parameter file's lines after the data and errors files.
    virtual std::string lineasParametros() const { return "IDIOMA=C\r\nKVO=S\r\n"; }

    // A well-formed quarterly return of a natural person, one row of boxes.
    Objetos buena() {
        Objetos d(objetos);
        d.poner("DECLARANTE", "NIF", "12345678Z");
        d.poner("DECLARANTE", "NOMBRE", "GARCIA LOPEZ JUAN");
        d.poner("DECLARANTE", "ACT_CLA", "1");
        d.poner("DECLARANTE", "ACT_EPI", "501");
        d.poner("DEC110", "EJERCICIO", int32_t{2009});
        d.poner("DEC110", "PERIODO", "1T");
        d.poner("DEC110", "MODELO", "110");
        d.poner("DEC110", "RENDIM_PROC_NUM", int32_t{3});
        d.poner("DEC110", "RENDIM_PROC_CANT", importe("12000"));
        d.poner("DEC110", "TOTAL_NUM", int32_t{3});
        d.poner("DEC110", "TOTAL_CANT", importe("12000"));
        d.retenciones("1800");
        d.poner("OTROS", "MODELO", "110");
        d.poner("OTROS", "REFERENCIA", "REF-1");
        d.poner("OTROS", "LOCALIDAD", "BILBAO");
        d.poner("OTROS", "DIA", "15");
        d.poner("OTROS", "MES", "Enero");
        d.poner("OTROS", "ANYO", "2009");
        return d;
    }

    // A filing run writes the filing file named by "F_INTERNET".
    void internet(bool p_booInternet) {
        parametros.strParametro("F_INTERNET", p_booInternet ? dir.str() + "/RET.110" : "");
    }

    korva::testing::TempDir dir;
    platform::db::DatabasePtr bd;
    platform::ui::ScriptedSink* box = nullptr;
    korva::clsgestorObjetos objetos;
    ClsGestorErrores errores;
    clsGestorMensajes mensajes;
    clsGestorParametros parametros;
};

}  // namespace pruebas
}  // namespace printdesk
}  // namespace korva
