#include "testing/real_print_run.h"

#include "platform/core/date.h"
#include "platform/ini/ini.h"
#include "platform/print/pdf_names.h"
#include "platform/print/printer.h"

namespace korva::testing {

RealPrintRun::RealPrintRun(const std::filesystem::path& folder)
    : m_pdf("KORVA_PDF_SALIDA", (folder / "impresos.pdf").string()),
      m_cajas("KORVA_MENSAJES", (folder / "cajas_impresion.txt").string()) {
    stagePrintProgram(folder);
    // The PDF printer under its Spanish name, which the print program knows in either
    // language, whatever language a window shown before in this process left it in.
    platform::print::setPdfNames("", "");
    platform::print::installRecordingPrinters({platform::print::pdfPrinterName()});
    platform::setClock([] { return platform::Date::fromParts(2009, 4, 15, 10, 20, 30); });
    const std::string kvo = (folder / "KVO.INI").string();
    platform::ini::writeString(kvo, "OPCIONES IMPRESION", "Localidad", "BILBAO");
    platform::ini::writeString(kvo, "OPCIONES IMPRESION", "Interesado", "1");
    platform::ini::writeString(kvo, "OPCIONES IMPRESION", "Administracion", "1");
}

RealPrintRun::~RealPrintRun() {
    platform::setClock({});
    platform::print::installSystemPrinters();
}

}  // namespace korva::testing
