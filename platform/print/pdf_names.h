#pragma once
// The names of the PDF file printer in the program's language: the name under which it is
// listed among the printers, and the name its save dialog proposes for a document that the
// program prints under its own title (ui::appTitle as it stands when the names are set). A
// document printed under a title of its own, which the program gives it for the time of its
// print (a list's), is proposed under that title, and a document that names itself for the
// time of its print (setPdfProposedName) under that name. This layer does not know the
// program's language: a program sets them from its messages; until then the printer is
// "Archivo PDF" and such a document keeps the program's title. Selecting the printer by its
// Spanish name works in every language.
#include <optional>
#include <string>

namespace korva::platform::print {

void setPdfNames(const std::string& printerName, const std::string& documentName);
// The name proposed for a document printed under the program's own title ("" : that title).
const std::string& pdfDocumentName();
// The name proposed for every document while it is set, whatever its title ("": the title it
// is printed under); nullopt, the rule above.
void setPdfProposedName(const std::optional<std::string>& name);
const std::optional<std::string>& pdfProposedName();

}  // namespace korva::platform::print
