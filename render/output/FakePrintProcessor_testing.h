#pragma once
// A print processor for the output side's tests: fixed application code, version and font,
// an in-memory message table whose texts are their own codes, and a record of the pages
// printed on printers.
#include <string>
#include <vector>

#include "common/clsGesMSG.h"
#include "platform/print/printer.h"
#include "render/B_FUN_IMAGEN.h"
#include "render/output/PrintProcessorView.h"

namespace korva::output_testing {

class FakePrintProcessor : public PrintProcessorView {
public:
    FakePrintProcessor() : messages(std::make_shared<clsGesMSG>()) {
        messages->colMensajes = platform::Collection::make();
    }
    // Adds a message whose Spanish text is `text` (the code itself when empty).
    void addMessage(const std::string& code, const std::string& text = {}) {
        auto entry = platform::Collection::make();
        entry->Add(text.empty() ? code : text, "C");
        entry->Add(text.empty() ? code : text, "E");
        messages->colMensajes->Add(entry, code);
    }

    std::string strCodigoAplicacion() const override { return code; }
    std::string strVersionAplicacion() const override { return version; }
    std::string strTipoLetra() const override { return font; }
    double dblTamañoLetra() const override { return size; }
    std::shared_ptr<clsGesMSG> objGesMensajes() const override { return messages; }

    struct Printed {
        std::string printer;
        std::vector<std::string> values;
        bool stamp = false;
    };
    void ImprimirPaginaMemorizada_Impresora(const std::string& p_strImpresora,
                                            platform::Collection& /*p_colPropiedadesDOC*/,
                                            platform::Collection& p_colPagina,
                                            bool p_booEjemplarNoValido,
                                            const std::string& /*p_strTexto*/) override {
        // As the real printing does, the page goes to the printer named for it.
        platform::print::selectPrinter(p_strImpresora);
        Printed p{p_strImpresora, {}, p_booEjemplarNoValido};
        for (auto& field : *p_colPagina.Item("CAMPOS").toCollection())
            p.values.push_back(B_FUN_IMAGEN::strPropiedadObjeto(*field.toCollection(), "VALOR"));
        printed.push_back(p);
    }

    std::string code = "APP";
    std::string version = "V0100";
    std::string font = "COURIER NEW";
    double size = 8;
    std::shared_ptr<clsGesMSG> messages;
    std::vector<Printed> printed;
};

}  // namespace korva::output_testing
