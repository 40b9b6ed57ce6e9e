#pragma once
// What the files of clsGestor_XML share: the lines being built and the XML text routines.
#include <string>
#include <string_view>

#include "markup/clsGestor_XML.h"

namespace korva::inline markup {

// Lines built in memory (UTF-8), each ended by CR LF; files take them in the ANSI code page.
struct clsGestor_XML::Lineas {
    std::string texto;
    void linea(std::string_view p_strLinea) {
        texto.append(p_strLinea);
        texto.append("\r\n");
    }
};

namespace markup_xml {

// The text with &, <, >, ' and " written as XML entities.
std::string escapar(std::string_view p_strTexto);
// The same, appended to p_salida.
void escaparEn(std::string& p_salida, std::string_view p_strTexto);
std::string inicio(const std::string& p_strNombre);
std::string fin(const std::string& p_strNombre);
// "<" name " " attribute "='" value "'" ">" with the value escaped.
std::string inicio(const std::string& p_strNombre, const std::string& p_strAtributo,
                   const std::string& p_strValor);

// Appends bytes to a file (created when missing), in one write; a run-time failure when the
// file cannot be opened (PathFileAccessError) or written (DeviceIOError).
void anexar(const std::string& p_strFichero, std::string_view p_strBytes);
// The two halves of it: the file opened for appending (a failure raised), and every byte
// written to an open file (false when one could not be).
int abrirParaAnexar(const std::string& p_strFichero);
bool escribirTodo(int p_fd, std::string_view p_strBytes);

}  // namespace markup_xml
}  // namespace korva
