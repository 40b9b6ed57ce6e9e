#pragma once
// What the files of clsGestor_XML share: the lines being built and the XML text routines.
#include <string>
#include <string_view>

#include "markup/clsGestor_XML.h"

namespace korva {
inline namespace markup {

// Lines built in memory (UTF-8), each ended by CR LF; files take them in the ANSI code page.
struct clsGestor_XML::Lineas {
    std::string texto;
    void linea(std::string_view p_strLinea) {
        texto.append(p_strLinea);
        texto.append("\r\n");
    }
};

namespace markup_xml {

// The text as element content, appended to p_salida, with only what a well-formed file needs
// written as entities: "&", "<", and ">" where it follows "]]"; every other character stands
// as it is.
void escaparEn(std::string& p_salida, std::string_view p_strTexto);
// The text as an attribute value delimited by p_chrComilla, appended to p_salida: "&", "<"
// and that quote written as entities, every other character as it is.
void escaparAtributoEn(std::string& p_salida, std::string_view p_strTexto, char p_chrComilla);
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
}  // namespace markup
}  // namespace korva
