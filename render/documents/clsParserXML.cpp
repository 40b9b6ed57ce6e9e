// The return data reader: a scanner of the FIELDS, FIELD and VALUE elements of an XRP file.
#include "render/documents/clsParserXML.h"

#include <cstdio>
#include <memory>

#include "common/KVX_STR.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/codepage.h"
#include "platform/text/text.h"
#include "platform/ui/messagebox.h"
#include "render/B_FUN_IMAGEN.h"
#include "render/documents/documentos_comun.h"

namespace korva {
inline namespace render {

namespace text = platform::text;
using platform::Collection;
using platform::CollectionPtr;

namespace {

// Attribute names and values both pass through here, so a field's key is upper-case whatever the
// case in the file.
std::string clean(const std::string& s) {
    return text::UCase(KVX_STR::strQuitarComillas(text::Trim(s)));
}

}  // namespace

// Only the text's letters a to z are folded, so the marker itself has to be passed in capitals: a
// small letter in it would match nothing.
bool clsParserXML::booTerminaCon(const std::string& p_strTexto, const std::string& p_strMarca) {
    // The scanner clears its text whenever a marker ends it, so the marker cannot stand
    // earlier in the text: the test is on the text's end, letter case ignored.
    if (p_strTexto.size() < p_strMarca.size()) return false;
    // The size test above keeps this unsigned subtraction from wrapping round. With "ab<fields>"
    // (10 bytes) and "<FIELDS>" (8), the comparison starts at byte 2.
    const size_t start = p_strTexto.size() - p_strMarca.size();
    for (size_t i = 0; i < p_strMarca.size(); ++i) {
        char c = p_strTexto[start + i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != p_strMarca[i]) return false;
    }
    return true;
}

// Feeds the file byte by byte to a three-state scanner and passes each finished FIELD element to
// AgregarCampoXRP. A file without fields gives an empty collection; the null result is kept for a
// failure caught here. AgregarCampoXRP catches its own failures, so one bad field does not lose
// the rest.
CollectionPtr clsParserXML::colObtenerDatosXRP(const std::string& p_strFichero,
                                               CollectionPtr& p_colErrores) {
    auto campos = Collection::make();
    bool ok = true;
    try {
        // The smart pointer closes the file on every way out, an exception included, and does not
        // call fclose when the open failed.
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(p_strFichero.c_str(), "rb"),
                                                          &std::fclose);
        if (!f)
            platform::raise(platform::err::FileNotFound, "No se encuentra '" + p_strFichero + "'.");
        // 1 looks for the opening FIELDS, 2 collects fields, 3 is past the closing FIELDS. The
        // state and the pending text live outside the read loop, so a marker split between two
        // blocks of 1000 bytes is still recognised.
        int estado = 1;
        std::string pendiente;
        char bloque[1000];
        size_t n;
        while ((n = std::fread(bloque, 1, sizeof bloque, f.get())) > 0) {
            for (size_t i = 0; i < n; ++i) {
                const char c = bloque[i];
                // Null bytes, tabs and line breaks are dropped before the test, so a marker broken
                // over two lines still matches, and values lose their line breaks too.
                if (c != 0 && c != 9 && c != 10 && c != 13) pendiente += c;
                if (estado == 1) {
                    if (booTerminaCon(pendiente, "<FIELDS>")) {
                        estado = 2;
                        pendiente.clear();
                    }
                } else if (estado == 2) {
                    if (booTerminaCon(pendiente, "</FIELDS>")) {
                        estado = 3;
                        pendiente.clear();
                    } else if (booTerminaCon(pendiente, "</FIELD>")) {
                        // The text is converted only once the element is complete: the scan
                        // compares raw bytes, and its markers are plain ASCII.
                        AgregarCampoXRP(text::fromAnsi(pendiente), *campos, p_colErrores);
                        pendiente.clear();
                    }
                } else {
                    // The rest of the file is still read, but its text is thrown away at each
                    // byte, so it does not pile up and a second FIELDS element is ignored.
                    pendiente.clear();
                }
            }
        }
    } catch (const std::exception& e) {
        B_FUN_IMAGEN::AgregarLogError(platform::failureText(e), "colObtenerDatosXRP", p_colErrores,
                                      true);
        ok = false;
    }
    return ok ? campos : nullptr;
}

void clsParserXML::AgregarCampoXRP(const std::string& p_strTexto, Collection& p_colCampos,
                                   CollectionPtr& p_colErrores) {
    std::string nombre;
    try {
        const std::string cuerpo =
            text::Trim(KVX_STR::strExtraerTextoDelimitado(p_strTexto, "<FIELD", "</FIELD>"));
        std::string valor = KVX_STR::strExtraerTextoDelimitado(cuerpo, "<VALUE>", "</VALUE>");
        // The attributes end at the first ">", the one that closes the opening tag.
        const std::string atributos =
            text::Trim(KVX_STR::strExtraerTextoDelimitado(p_strTexto, "<FIELD", ">"));
        auto piezas = Collection::make();
        KVX_STR::DescomponerCadena(atributos, " ", *piezas, 0, true, false);
        auto propiedades = Collection::make();
        for (auto& p : *piezas) {
            const std::string pieza = p.toString();
            if (pieza.find('=') == std::string::npos) continue;
            const auto partes = text::Split(pieza, "=");
            // A piece with more than one equals sign, such as A=B=C with its three parts, is
            // skipped. NAME=a1 gives the attribute NAME with the value A1.
            if (partes.size() != 2) continue;
            auto atributo = Collection::make();
            const std::string an = clean(partes[0]);
            const std::string av = clean(partes[1]);
            atributo->Add(an, "NOMBRE");
            atributo->Add(av, "VALOR");
            propiedades->Add(atributo, an);
            if (an == "NAME") nombre = av;
        }
        // A field without a name has no key to be stored under, so it is left out without a log
        // entry.
        if (nombre.empty()) return;
        // Both kinds of quote become "#" in the value: O'Neil is stored as O#Neil.
        valor = text::Replace(text::Replace(valor, "\"", "#"), "'", "#");
        auto campo = Collection::make();
        campo->Add(nombre, "NOMBRE");
        campo->Add(valor, "VALOR");
        campo->Add(propiedades, "PROPIEDADES");
        // Tested before adding, so the first field of a name stays and later ones are dropped. As
        // names are upper-cased, a1 and A1 count as the same field.
        if (p_colCampos.Exists(nombre)) {
            B_FUN_IMAGEN::AgregarLogError(
                "La clave ya está asociada a un elemento de esta colección.", "AgregarCampoXRP",
                p_colErrores, true);
            const std::string aviso = "Campo duplicado en el XML: '" + nombre + "' (se ignora).";
            B_FUN_IMAGEN::AgregarLogError(aviso, "AgregarCampoXRP", p_colErrores, false);
            if (B_FUN_IMAGEN::booVersionDesarrollo())
                platform::ui::MsgBox(aviso, platform::ui::vbOKOnly | platform::ui::vbInformation,
                                     "Versión en desarrollo");
            return;
        }
        p_colCampos.Add(campo, nombre);
    } catch (const std::exception& e) {
        B_FUN_IMAGEN::AgregarLogError(platform::failureText(e), "AgregarCampoXRP", p_colErrores,
                                      true);
    }
}

}  // namespace render
}  // namespace korva
