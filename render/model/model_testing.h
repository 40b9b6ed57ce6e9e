/*
 * Builds a throwaway definitions database for each test and fills it with rows written as plain
 * INSERT statements. A test sets the members that matter to it in a row struct, passes it to the
 * matching method, and starts a processor on the database with iniciar. The statements give values
 * by position, so their order must follow the columns of the reference table files. Message boxes
 * go to a scripted sink, whose texts the test reads back with textos.
 */
#pragma once
// What the document model's tests share: a definitions database with the print definition
// tables of data/reference (their schemas, and the engine's messages), a background folder,
// and short ways to add documents, pages, lists and fields.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/db/database.h"
#include "platform/text/text.h"
#include "render/model/ClsProcesadorImpresion.h"
#include "testing/support.h"

namespace korva::model_testing {

// The CREATE TABLE of a table's file in data/reference (its rows too with `rows`).
inline std::string tableSql(const std::string& table, bool rows) {
    std::ifstream in(korva::testing::sourceDir() + "/data/reference/" + table + ".sql");
    std::stringstream all;
    all << in.rdbuf();
    const std::string s = all.str();
    if (rows) return s;
    // Cuts the text at the first INSERT; in a file without one, find gives npos and substr returns
    // the whole text.
    return s.substr(0, s.find("INSERT INTO"));
}

// Doubles the quotes inside the text, so that O'Neil becomes 'O''Neil' and does not end the
// literal early.
inline std::string q(const std::string& s) {
    return "'" + platform::text::Replace(s, "'", "''") + "'";
}

// GoogleTest makes a new object for each test, so the folder, the database and the page counter
// start afresh every time.
class Definiciones : public ::testing::Test {
protected:
    void SetUp() override {
        box = &korva::testing::sink();
        db = platform::db::CreateDatabase(dir.str() + "/DEF.MDB");
        // The definition tables are created empty, so a test sees only the rows it adds; the
        // messages table below comes with its rows.
        for (const char* t :
             {"MI_DEFIMP_DOCUMENTOS", "MI_DEFIMP_PAGINAS", "MI_DEFIMP_LISTAS", "MI_DEFIMP_CAMPOS"})
            db->Execute(tableSql(t, false));
        db->Execute(tableSql("MI_MENSAJES_PROIMP", true));
        wmf = dir.str() + "/WMF";
        // The background that Pagina names by default. Its viewBox makes one unit one twip, as 210
        // mm / 25.4 * 1440 is about 11906, so the rectangle starts 500 twips from the left and top
        // edges.
        dir.write("WMF/FONDO.SVG",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"210mm\" height=\"297mm\" "
                  "viewBox=\"0 0 11906 16838\"><rect x=\"500\" y=\"500\" width=\"1000\" "
                  "height=\"400\" fill=\"none\" stroke=\"#000\"/></svg>");
    }

    void documento(const std::string& id, const std::string& marcas = "",
                   const std::string& cas = "Documento", const std::string& eus = "Dokumentua") {
        db->Execute("INSERT INTO MI_DEFIMP_DOCUMENTOS VALUES (" + q(id) + "," + q(cas) + "," +
                    q(eus) + "," + q(marcas) + ")");
    }
    struct Pagina {
        std::string doc = "DOC", id = "", marcas = "", hoja = "1", cas = "Página", eus = "Orria",
                    fic = "FONDO.SVG", orientacion = "V", anexo = "", especial = "", vital = "N",
                    tag = "";
        // 0 asks pagina for the next number of the fixture's counter.
        int orden = 0;
    };
    // Writes the file name into two columns. The counter moves only for pages without an order of
    // their own: after two such pages (1 and 2), one with order 7 keeps 7 and the next without
    // gets 3.
    void pagina(const Pagina& p) {
        db->Execute("INSERT INTO MI_DEFIMP_PAGINAS VALUES (" + q(p.doc) + "," + q(p.id) + "," +
                    q(p.marcas) + "," + q(p.hoja) + "," + q(p.cas) + "," + q(p.eus) + "," +
                    q(p.fic) + "," + q(p.fic) + "," + q(p.orientacion) + "," + q(p.anexo) + "," +
                    q(p.especial) + "," + q(p.vital) + "," + q(p.tag) + "," +
                    std::to_string(p.orden ? p.orden : ++orden) + ")");
    }
    void pagina(const std::string& id, const std::string& vital = "N") {
        Pagina p;
        p.id = id;
        p.vital = vital;
        pagina(p);
    }
    struct Lista {
        std::string doc = "DOC", pagina = "", id = "";
        int contador = 0, lineas = 10, salto = 200;
        std::string orientacion = "F", adicional = "";
        int adiPx = 0, adiPy = 0, adiLineas = 0, sublNumero = 0, sublSalto = 0;
        std::string sublTipo = "SIMPLE";
    };
    // Unlike a page's order, contador is written as given, so a test that needs different numbers
    // must set them. The last column is always empty text.
    void lista(const Lista& l) {
        db->Execute("INSERT INTO MI_DEFIMP_LISTAS VALUES (" + q(l.doc) + "," + q(l.pagina) + "," +
                    q(l.id) + "," + std::to_string(l.contador) + "," + std::to_string(l.lineas) +
                    "," + std::to_string(l.salto) + "," + q(l.orientacion) + "," + q(l.adicional) +
                    "," + std::to_string(l.adiPx) + "," + std::to_string(l.adiPy) + "," +
                    std::to_string(l.adiLineas) + "," + std::to_string(l.sublNumero) + "," +
                    std::to_string(l.sublSalto) + "," + q(l.sublTipo) + ",'')");
    }
    struct Campo {
        std::string doc = "DOC", pagina = "";
        int contador = 0, px = 0, py = 0, num = 5;
        std::string tipo = "T", alineacion = "I", vital = "N", tabla = "N", lstId = "",
                    lstTipo = "";
    };
    // Two columns, one on each side of lstId, are always written as empty text.
    void campo(const Campo& c) {
        db->Execute("INSERT INTO MI_DEFIMP_CAMPOS VALUES (" + q(c.doc) + "," + q(c.pagina) + "," +
                    std::to_string(c.contador) + "," + std::to_string(c.px) + "," +
                    std::to_string(c.py) + "," + std::to_string(c.num) + "," + q(c.tipo) + "," +
                    q(c.alineacion) + "," + q(c.vital) + "," + q(c.tabla) + ",''," + q(c.lstId) +
                    ",''," + q(c.lstTipo) + ")");
    }
    // Returns the processor's own result without asserting it, so that a test can also expect a
    // start to fail.
    bool iniciar(ClsProcesadorImpresion& pi, const std::string& documento = "DOC",
                 const std::string& idioma = "C", int32_t revision = 0) {
        return pi.booIniciar(*db, idioma, documento, wmf, "APP", 1, 0, revision);
    }
    std::vector<std::string> textos() const {
        std::vector<std::string> out;
        for (const auto& s : box->shown()) out.push_back(s.text);
        return out;
    }

    // Declared before db, so it is destroyed after it: the database pointer is released before the
    // folder object goes.
    korva::testing::TempDir dir;
    platform::db::DatabasePtr db;
    std::string wmf;
    // Borrowed from the testing support in SetUp and not owned.
    platform::ui::ScriptedSink* box = nullptr;
    int orden = 0;
};

}  // namespace korva::model_testing
