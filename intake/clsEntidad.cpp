// An importable entity loaded from its row.
#include "intake/clsEntidad.h"

#include "common/KVX_STR.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva {
// Fills one importable entity from a row keyed by column name. booCargar chooses the Basque or
// Spanish text columns by strIdioma, so the language has to be set before the call. Names and
// codes are trimmed and put in capitals so that they can be matched, while descriptions and
// phrases stay as stored. The dependent entities are not filled here; the manager links them once
// the rows are loaded.
inline namespace intake {

using platform::Collection;
namespace text = platform::text;

clsEntidad::clsEntidad()
    : colFrases(Collection::make()),
      colEntidadesAsociadas(Collection::make()),
      colEntidadesDependientes(Collection::make()) {}

bool clsEntidad::booComprobarExistencia() const {
    if (colFrases->Count() < 1) return false;
    return colFrases->Item(1).toString() != "-";
}

// For a column that may be absent: a missing or null value gives an empty text and, unlike in the
// columna helper of booCargar, does not make the load fail.
std::string clsEntidad::strValorColumna(const Collection& p_Dato, const std::string& p_strColumna) {
    const platform::Variant* v = p_Dato.Find(p_strColumna);
    if (!v || v->isNull()) return {};
    std::string s;
    platform::silently([&] { s = v->toString(); });
    return s;
}

bool clsEntidad::booCargar(Collection& p_Dato) {
    const std::string sufijo = strIdioma == "E" ? "_EUS" : "_CAS";
    platform::Operation op("Cargar Entidad");
    // A column that the row lacks is a failure of its own; the others are still read.
    auto columna = [&](const std::string& nombre) {
        std::string valor;
        op.step([&] {
            const platform::Variant& v = p_Dato.Item(nombre);
            // A null is an empty text and no failure.
            valor = v.isNull() ? std::string() : v.toString();
        });
        return valor;
    };
    auto limpio = [](const std::string& s) { return text::UCase(text::Trim(s)); };
    strNombre = limpio(columna("ENTIDAD"));
    strDescricion = columna("DES" + sufijo);
    strDescripcionPlural = columna("DES_PLURAL" + sufijo);
    strPadre = limpio(columna("PADRE"));
    strListaMensaje = columna("LISTA_MSG" + sufijo);
    strListaCodigo = limpio(columna("LISTA_CODIGO"));
    strListaCampo = limpio(columna("LISTA_CAMPO"));
    strTipoRegistro = limpio(columna("TIPO_REGISTRO"));
    strMensajeRechazo = columna("RECHAZO" + sufijo);
    for (int i = 1; i <= 4; ++i) {
        // A phrase is added even when its column is missing or null, so positions 1 to 4 match
        // FRASE1 to FRASE4; booComprobarExistencia relies on position 1. Phrases are appended, so
        // loading the same object again would add four more.
        const std::string frase = columna("FRASE" + std::to_string(i) + sufijo);
        op.step([&] { colFrases->Add(frase); });
    }
    const std::string asociadas = strValorColumna(p_Dato, "ENTIDAD_ASOCIADA");
    if (!asociadas.empty()) {
        op.step([&] {
            KVX_STR::DescomponerCadena(asociadas, ",", *colEntidadesAsociadas, 0, true, true);
        });
    }
    return op.ok();
}

bool clsEntidad::booEsEntidadAsociada(const std::string& p_strEntidad) const {
    return colEntidadesAsociadas->Exists(p_strEntidad);
}

}  // namespace intake
}  // namespace korva
