/*
 * Extracts and strips text, appends files, and loads delimited text files into nested collections.
 * The loader carries most of the logic: each line is split into values, IndexarValores turns these
 * into named fields, and the record is then filtered, given a key and placed in the result or in a
 * group. Failures leave by two routes. The functions built on Operation run their risky parts as
 * steps and end with an empty or false result, while the loader catches run-time errors and adds
 * their text to the caller's error collection.
 */
#include "common/KVX_Render.h"

#include <fstream>
#include <vector>

#include "common/KVX_FIC.h"
#include "common/KVX_STR.h"
#include "platform/core/convert.h"
#include "platform/core/runtime_error.h"
#include "platform/fs/files.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"

namespace korva {

using platform::Collection;
using platform::CollectionPtr;
using platform::Operation;
using platform::Variant;
namespace text = platform::text;

namespace {
// A position held in 16 bits.
int32_t posicion16(int32_t p) {
    // The 0 that InStr gives for text not found passes through; 32768 is the first position that
    // raises.
    if (p > 32767) platform::raise(platform::err::Overflow);
    return p;
}
}  // namespace

std::string KVX_STR::strExtraerTextoDelimitado(const std::string& p_strTexto,
                                               const std::string& p_strInicio,
                                               const std::string& p_strFin) {
    Operation op("strExtraerTextoDelimitado");
    std::string resultado;
    // An error raised inside the step leaves resultado empty, which is then what the caller gets.
    op.step([&] {
        const int32_t inicio = posicion16(text::InStr(p_strTexto, p_strInicio));
        if (inicio == 0) return;
        // Positions count from 1. In "<VALUE>12</VALUE>" inicio is 1 and the delimiter has 7
        // characters, so tras is 8, the place of the "1".
        const int32_t tras = inicio + text::Len(p_strInicio);
        // True when the opening delimiter ends the text: "texto<VALUE>" has 12 characters and tras
        // is 13, so nothing is left to search.
        if (tras - 1 >= text::Len(p_strTexto)) return;
        const std::string resto = text::Mid(p_strTexto, tras);
        // Counted from the start of resto, so the 16-bit limit applies here to the distance from
        // the opening delimiter, not to the place in the whole text.
        const int32_t fin = posicion16(text::InStr(resto, p_strFin));
        // Here 0 means no closing delimiter and 1 means nothing before it; both leave the result
        // empty. With "12</VALUE>" fin is 3 and two characters are taken.
        if (fin > 1) resultado = text::Left(resto, fin - 1);
    });
    return resultado;
}

std::string KVX_STR::strQuitarComillas(const std::string& p_strTexto) {
    // Blanks are trimmed only after a quote has been removed, so text that starts and ends with
    // blanks comes back unchanged even if quotes stand inside them. Each side is treated on its
    // own, and nested pairs go one quote at a time.
    std::string t = p_strTexto;
    while (!t.empty() && t.front() == '"') t = text::Trim(" " + t.substr(1));
    while (!t.empty() && t.back() == '"') t = text::Trim(t.substr(0, t.size() - 1) + " ");
    return t;
}

bool KVX_FIC::booObtenerListaCarpetas(const std::string& p_strCarpeta, Collection& p_colCarpetas) {
    return booObtenerListaCarpetas(p_strCarpeta, p_colCarpetas, 0);
}

bool KVX_FIC::booAgregarFichero(const std::string& p_strDestino, const std::string& p_strOrigen) {
    constexpr std::streamsize kBloque = 5000;
    Operation op("booAgregarFichero");
    std::ifstream origen;
    op.step([&] {
        // The source is checked and opened before the target, because opening the target creates
        // it; a missing source must not leave an empty file behind.
        if (!platform::fs::fileExists(p_strOrigen)) platform::raise(platform::err::FileNotFound);
        origen.open(p_strOrigen, std::ios::binary);
        if (!origen) platform::raise(platform::err::PermissionDenied);
    });
    if (!op.ok()) return false;
    std::ofstream destino;
    op.step([&] {
        destino.open(p_strDestino, std::ios::binary | std::ios::app);
        if (!destino) platform::raise(platform::err::PathNotFound);
    });
    if (!op.ok()) return false;
    std::vector<char> bloque(static_cast<size_t>(kBloque));
    // A short last read ends the stream but still delivers its bytes, which are written before
    // this condition is tested again: 12000 bytes go as 5000, 5000 and 2000.
    while (origen) {
        origen.read(bloque.data(), kBloque);
        const std::streamsize leidos = origen.gcount();
        // Reached when the source is empty or its size is an exact multiple of the block, where
        // one more read finds nothing.
        if (leidos <= 0) break;
        op.step([&] {
            destino.write(bloque.data(), leidos);
            if (!destino) platform::raise(61, "Disk full");
        });
    }
    destino.close();
    return op.ok();
}

void KVX_FIC::IndexarValores(Collection& p_colValores, const Collection& p_colNombres,
                             Collection& p_colErrores) {
    // Fixed before the loop, since each Add makes the collection longer.
    const int32_t n = p_colValores.Count();
    for (int32_t i = 1; i <= n && i <= p_colNombres.Count(); ++i) {
        try {
            // The values are added again at the end under their names, so the originals keep
            // positions 1 to n while the loop reads them. Values D1 and 1 with names DOC and PAG
            // give four items for a moment.
            p_colValores.Add(p_colValores.Item(i), p_colNombres.Item(i).toString());
        } catch (const platform::RuntimeError& e) {
            p_colErrores.Add("Error de ejecución: IndexarValores: " + e.description());
        }
    }
    // Removes the n unnamed originals. It is position 1 each time because the rest move down.
    for (int32_t i = 0; i < n; ++i) p_colValores.Remove(1);
}

CollectionPtr KVX_FIC::colCargarFicheroGenerico(
    const std::string& p_strFichero, const std::string& p_strSeparador,
    const std::string& p_strCampoAgrupacion, bool p_booCabecera, const std::string& p_strCampoClave,
    bool p_booCeroSinClave, const std::string& p_strCampoFiltro,
    const std::string& p_strValorFiltro, Collection& p_colErrores) {
    if (!booExisteFichero(p_strFichero)) {
        p_colErrores.Add("colCargarFicheroGenerico: No se encuentra el archivo '" + p_strFichero +
                         "'.");
        return nullptr;
    }
    // Used for filter, record key and group alike, so that case and outer blanks do not make two
    // values differ.
    auto normal = [](const std::string& s) { return text::UCase(text::Trim(s)); };
    try {
        auto resultado = Collection::make();
        Collection nombres;
        bool conCabecera = false;
        std::string grupoAnterior;
        bool hayGrupo = false;
        const std::string filtro = normal(p_strValorFiltro);
        for (const std::string& linea : platform::fs::readLines(p_strFichero)) {
            if (linea.empty()) continue;
            // The header is the first line that is not empty, wherever it stands.
            if (p_booCabecera && !conCabecera) {
                KVX_STR::DescomponerCadena(linea, p_strSeparador, nombres, 0, true, false);
                conCabecera = true;
                continue;
            }
            auto registro = Collection::make();
            // With a header its number of names goes along, so that a short line still gets a
            // value for each name; without one the count is 0.
            KVX_STR::DescomponerCadena(linea, p_strSeparador, *registro,
                                       static_cast<int16_t>(nombres.Count()), true, false);
            if (p_booCabecera) IndexarValores(*registro, nombres, p_colErrores);
            // The column is found by its name, so this must come after IndexarValores has set the
            // keys.
            if (!p_strCampoFiltro.empty() &&
                normal(registro->Item(p_strCampoFiltro).toString()) != filtro)
                continue;
            std::string clave;
            if (!p_strCampoClave.empty()) {
                std::string valor = normal(registro->Item(p_strCampoClave).toString());
                // With the flag set, a value of "0" leaves clave empty and the record goes in
                // without a key, while "2" gives "K_2".
                if (!(p_booCeroSinClave && platform::Val(valor) == 0) && !valor.empty())
                    clave = "K_" + valor;
            }
            if (p_strCampoAgrupacion.empty()) {
                // Two records with the same key make this Add raise, which ends the whole load.
                resultado->Add(registro, clave);
                continue;
            }
            // With a header the grouping column is a name; without one the text holds its
            // position, such as "1" for the first field.
            const Variant& campo =
                p_booCabecera
                    ? registro->Item(p_strCampoAgrupacion)
                    : registro->Item(platform::toLong(platform::Val(p_strCampoAgrupacion)));
            const std::string grupo = "K_" + normal(campo.toString());
            // Only the previous group is remembered. For D1, D2, D1 the third line tries to add
            // K_D1 again, the duplicate key raises, and the load fails.
            if (!hayGrupo || grupo != grupoAnterior) {
                resultado->Add(Collection::make(), grupo);
                grupoAnterior = grupo;
                hayGrupo = true;
            }
            resultado->Item(grupo).toCollection()->Add(registro, clave);
        }
        return resultado;
    } catch (const platform::RuntimeError& e) {
        p_colErrores.Add("Error de ejecución: colCargarFicheroGenerico: " + e.description());
        // Records already loaded are dropped with the local result, so the caller never sees half
        // a file.
        return nullptr;
    }
}

bool KVX_COL::booExisteItem(const std::string& p_strClave, const Collection* p_col) {
    return p_col && p_col->Exists(text::UCase(text::Trim(p_strClave)));
}

bool KVX_COL::booExisteItem(const std::string& p_strClave, const CollectionPtr& p_col) {
    return booExisteItem(p_strClave, p_col.get());
}

}  // namespace korva
