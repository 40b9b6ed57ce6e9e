#pragma once
// What the tests of the presentation object share: the declarant scenario with the data-file
// engine loaded with the exchange layouts, the program folder in the test's folder, and
// helpers that build a return's set of objects, write an errors file as the print program
// writes it and read text files back line by line.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "desk/declarants/declarants_testing.h"
#include "ledger/clsProcesadorFicheros.h"
#include "platform/fs/folders.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"
#include "printdesk/ClsGestorErrores.h"

namespace korva::presentacion_test {

// One record of an errors file: the return's number, the message's code, its type ("MEN",
// "AVI", "GRV" ...), its text and its reference.
struct RegistroErrores {
    int16_t numero;
    std::string codigo, tipo, descripcion, referencia;
};

class Escenario : public declarants_test::Escenario {
protected:
    void SetUp() override {
        declarants_test::Escenario::SetUp();
        setenv("KORVA_WINDIR", dir.str().c_str(), 1);
        platform::fs::setProgramFolder(dir.str());
        globals().objProcesadorFicheros = std::make_shared<clsProcesadorFicheros>();
        ASSERT_TRUE(globals().objProcesadorFicheros->booFormatos_Cargar(
            *globals().objBDLectura->Dtb, "MI_FORMATO_ENTRADA"));
    }

    // The set of one return: declarant, return and an empty OTROS object.
    static platform::CollectionPtr juego(declarants_test::Valores p_declarante,
                                         declarants_test::Valores p_declaracion) {
        return conjunto({{"DECLARANTE", objeto("DECLARANTE", p_declarante)},
                         {"DEC110", objeto("DEC110", p_declaracion)},
                         {"OTROS", objeto("OTROS")}});
    }

    // Writes the errors file `p_strFichero` afresh with these records in order, as the print
    // program writes them (in the layout "MI_FORMATO_LOG"); without records it is left empty.
    static void EscribirErrores(const std::string& p_strFichero,
                                const std::vector<RegistroErrores>& p_registros) {
        std::ofstream(p_strFichero, std::ios::trunc).close();
        printdesk::ClsGestorErrores escritor;
        ASSERT_TRUE(escritor.booInicializar(*globals().objBDLectura->Dtb, "MI_FORMATO_LOG"));
        escritor.strFicheroErrores = p_strFichero;
        platform::Collection lista;
        for (const auto& r : p_registros)
            ASSERT_TRUE(escritor.booActualizarColeccionErrores(r.numero, r.codigo, r.tipo,
                                                               r.descripcion, r.referencia, lista));
        if (lista.Count()) {
            ASSERT_TRUE(escritor.booGrabarListaErrores(lista));
        }
    }

    // The lines of a text file (ANSI) without their CR LF.
    static std::vector<std::string> Lineas(const std::string& p_strFichero) {
        std::vector<std::string> r;
        std::ifstream f(p_strFichero, std::ios::binary);
        std::string l;
        while (std::getline(f, l)) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            r.push_back(platform::text::fromAnsi(l));
        }
        return r;
    }

    // The trimmed value of a field of a record of the data file.
    static std::string Campo(const std::string& p_strRegistro, const char* p_strCampo) {
        return platform::text::Trim(
            globals().objProcesadorFicheros->strFTO_ExtraerCampo(p_strRegistro, p_strCampo, "", 0));
    }
    static std::string Tipo(const std::string& p_strRegistro) {
        return Campo(p_strRegistro, "TIPO_REG");
    }
};

}  // namespace korva::presentacion_test
