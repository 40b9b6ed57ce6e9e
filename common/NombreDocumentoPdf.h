#pragma once
// The name the PDF file printer's save dialog proposes for what is printed while an object of
// this class lives: the name of that document (a list under its title, a filing's summary
// sheet, an attached document's kind), not the name of the program's returns; the name before
// comes back when it goes.
#include <optional>
#include <string>

#include "platform/print/pdf_names.h"

namespace korva {
inline namespace common {

class NombreDocumentoPdf {
public:
    // "" proposes the title the document is printed under.
    explicit NombreDocumentoPdf(const std::string& p_strNombre)
        : m_strAnterior(platform::print::pdfProposedName()) {
        platform::print::setPdfProposedName(p_strNombre);
    }
    ~NombreDocumentoPdf() { platform::print::setPdfProposedName(m_strAnterior); }
    NombreDocumentoPdf(const NombreDocumentoPdf&) = delete;
    NombreDocumentoPdf& operator=(const NombreDocumentoPdf&) = delete;

private:
    std::optional<std::string> m_strAnterior;
};

}  // namespace common
}  // namespace korva
