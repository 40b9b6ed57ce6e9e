// Fixtures of the filing file's tests.
#include "markup/filing_testing.h"

#include "platform/fs/files.h"

namespace korva::markup_testing {

// Rows go in one INSERT each, in the order given; an empty list leaves an empty table.
void crearDefinicion(platform::db::Database& p_Dtb, const std::string& p_strTabla,
                     const std::vector<Fila>& p_filas) {
    p_Dtb.Execute("CREATE TABLE " + p_strTabla + " " + kDefinicionColumnas);
    for (const Fila& f : p_filas) {
        // Ten values are bound and five are fixed, which makes the fifteen of kDefinicionColumnas.
        // With no column list, position alone matches value to column, so a column added there
        // needs its value here at the same place.
        p_Dtb.Execute("INSERT INTO " + p_strTabla +
                          " VALUES (?, ?, ?, ?, ?, NULL, NULL, ?, ?, 'TXT', '0', ?, ?, 'N', ?)",
                      {f.seccion, static_cast<int32_t>(f.orden), f.nombre, f.contador, f.valor,
                       f.tratable, f.imprimible, f.tabla, f.fto, f.generable});
    }
}

platform::CollectionPtr datos(const std::vector<std::pair<int, std::string>>& p_valores) {
    auto c = platform::Collection::make();
    // The pair {7, "x"} is stored as x under the key K_7.
    for (const auto& [contador, valor] : p_valores) c->Add(valor, "K_" + std::to_string(contador));
    return c;
}

std::string ficheroImpresos(const korva::testing::TempDir& p_dir, const std::string& p_strNombre,
                            const std::vector<std::string>& p_grupos) {
    std::vector<std::string> registros = {
        "DOC: CODIGO_APLICACION='KVO110' VERSION_APLICACION='2008' TIPO_EJEMPLAR='I'"};
    int hoja = 0;
    for (const std::string& grupo : p_grupos) {
        // Raised before use, so the first group gets COD_PAGINA 1101 and NUM_HOJA 1, the second
        // 1102 and 2.
        ++hoja;
        registros.push_back("PAG: COD_PAGINA='110" + std::to_string(hoja) +
                            "' NUM_CAMPOS='2' NUM_HOJA='" + std::to_string(hoja) + "' GRUPO='" +
                            grupo + "'");
        registros.push_back("CAM: PX='100' PY='200' VALOR='" + p_strNombre + "' TIPO='TXT'");
        // Double quotes enclose this value, which carries characters that markup must escape.
        registros.push_back("CAM: PX='300' PY='400' VALOR=\"A & <B>\" TIPO='TXT'");
    }
    const std::string path = p_dir.str() + "/" + p_strNombre;
    platform::fs::writeLines(path, registros);
    return path;
}

std::vector<std::string> lineas(const std::string& p_strFichero) {
    return platform::fs::readLines(p_strFichero);
}

}  // namespace korva::markup_testing
