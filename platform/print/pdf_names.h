#pragma once
// The names of the PDF file printer in the program's language: the name under which it is
// listed among the printers, and the name its save dialog proposes for a document that the
// program prints under its own title (ui::appTitle). This layer does not know the program's
// language: a program sets them from its messages; until then the printer is "Archivo PDF"
// and such a document keeps the program's title. Selecting the printer by its Spanish name
// works in every language.
#include <string>

namespace korva::platform::print {

void setPdfNames(const std::string& printerName, const std::string& documentName);
// The name proposed for a document printed under the program's own title ("" : that title).
const std::string& pdfDocumentName();

}  // namespace korva::platform::print
