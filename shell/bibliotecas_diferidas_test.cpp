// The libraries that the main program opens at their first use: the program starts without
// them, and the transfers, the compression, the digests and the signatures still reach them (these
// checks are linked as the program is, with the same stand-ins).
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bridge/FirmaActualizacion.h"
#include "bridge/actualizacion_testing.h"
#include "bridge/clsDigestoArchivo.h"
#include "platform/dcl/dcl.h"
#include "platform/net/servers_testing.h"
#include "platform/net/transfer.h"
#include "testing/support.h"

namespace korva {
namespace {

// The libraries that an ELF program names as needed, in its dynamic section.
std::vector<std::string> bibliotecasNecesarias(const std::string& p_strPrograma) {
    // A file that cannot be opened leaves `b` empty, so the size test below returns an empty list
    // instead of failing here; the caller has to check for that.
    std::ifstream f(p_strPrograma, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<std::string> nombres;
    // The size is tested first because the header is copied whole just below.
    if (b.size() < sizeof(Elf64_Ehdr) || b.compare(0, SELFMAG, ELFMAG) != 0) return nombres;
    Elf64_Ehdr cabecera;
    std::memcpy(&cabecera, b.data(), sizeof cabecera);
    // Copies section header `i` out of the bytes: with `e_shoff` 1000 and 64-byte headers, number
    // 2 is at 1128. One that would run past the end of the file stays all zeros, a type that the
    // loop below skips.
    auto seccion = [&](size_t i) {
        Elf64_Shdr s{};
        const size_t en = cabecera.e_shoff + i * sizeof(Elf64_Shdr);
        if (en + sizeof s <= b.size()) std::memcpy(&s, b.data() + en, sizeof s);
        return s;
    };
    for (size_t i = 0; i < cabecera.e_shnum; ++i) {
        const Elf64_Shdr dinamica = seccion(i);
        if (dinamica.sh_type != SHT_DYNAMIC) continue;
        // The dynamic section holds no text: `sh_link` is the index of the string table that its
        // names are in.
        const Elf64_Shdr textos = seccion(dinamica.sh_link);
        // Cut to the file's size, so that a truncated program is not read past its end.
        const size_t fin = std::min<size_t>(b.size(), dinamica.sh_offset + dinamica.sh_size);
        for (size_t en = dinamica.sh_offset; en + sizeof(Elf64_Dyn) <= fin;
             en += sizeof(Elf64_Dyn)) {
            Elf64_Dyn d;
            std::memcpy(&d, b.data() + en, sizeof d);
            // `d_val` is an offset in the string table. The name ends at its zero byte, or at the
            // one `c_str()` puts after the last byte of the file.
            if (d.d_tag == DT_NEEDED && textos.sh_offset + d.d_un.d_val < b.size())
                nombres.emplace_back(b.c_str() + textos.sh_offset + d.d_un.d_val);
        }
    }
    return nombres;
}

TEST(BibliotecasDiferidas, TheProgramStartsWithoutTheLibrariesOnlySomeCommandsNeed) {
    const std::vector<std::string> necesarias =
        bibliotecasNecesarias(korva::testing::stageDir() + "/Korvadesk");
    // With an empty list the loop below would pass without having checked anything.
    ASSERT_FALSE(necesarias.empty());
    // A library the program does need shows that the names were read properly.
    EXPECT_NE(std::find(necesarias.begin(), necesarias.end(), "libQt6Widgets.so.6"),
              necesarias.end());
    // Compared by prefix, as the names carry a version suffix. Only the program's own list is
    // read, not what its libraries need in turn.
    for (const std::string& n : necesarias) {
        EXPECT_FALSE(n.starts_with("libcurl")) << n;
        EXPECT_FALSE(n.starts_with("libstorm")) << n;
        EXPECT_FALSE(n.starts_with("libcrypto")) << n;
    }
}

TEST(BibliotecasDiferidas, TransfersReachTheirLibrary) {
    korva::testing::TempDir raiz;
    korva::testing::TempDir local;
    platform::net::testing::LocalServer servidor(platform::net::testing::kHttpServer, {raiz.str()});
    const std::string cuerpo(200000, 'k');
    raiz.write("fichero.bin", cuerpo);
    const std::string destino = local.str() + "/fichero.bin";
    const std::string url = "http://" + servidor.address() + "/";

    const platform::net::Result bien = platform::net::download(url + "fichero.bin", destino);
    ASSERT_TRUE(bien.ok()) << bien.text;
    std::ifstream f(destino, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>()),
              cuerpo);
    // The server's reply code comes back through the library's answers.
    const platform::net::Result falta = platform::net::download(url + "falta.bin", destino);
    // The code tells a server's refusal from a transfer that never reached the server.
    EXPECT_FALSE(falta.ok());
    EXPECT_EQ(falta.code, 404);
}

TEST(BibliotecasDiferidas, CompressionReachesItsLibrary) {
    std::string datos;
    // The lines repeat every 37, which is 545 bytes (10 of 14 and 27 of 15), well inside the 4096
    // given below, so the result must come out smaller.
    for (int i = 0; i < 2000; ++i) datos += "DECLARANTE " + std::to_string(i % 37) + "\r\n";
    for (const auto modo : {platform::dcl::Mode::Binary, platform::dcl::Mode::Ascii}) {
        const auto comprimido = platform::dcl::implode(datos, modo, 4096);
        ASSERT_TRUE(comprimido.has_value());
        EXPECT_LT(comprimido->size(), datos.size());
        // `explode` is given neither the mode nor the size: it has to find both in the compressed
        // data.
        EXPECT_EQ(platform::dcl::explode(*comprimido), datos);
    }
}

TEST(BibliotecasDiferidas, DigestsAndSignaturesReachTheirLibrary) {
    korva::testing::TempDir d;
    d.write("abc.bin", "abc");
    clsDigestoArchivo digesto;
    // The well-known MD5 of "abc", so the expected value does not come from the library under
    // test.
    EXPECT_EQ(digesto.DigestFileToHexStr(d.str() + "/abc.bin"), "900150983CD24FB0D6963F7D28E17F72");
    // The public key is decoded, and the signature checked, through the library's answers.
    actualizacion_testing::Editor editor;
    const std::string firmado = editor.firmar("[CURRENT VERSION]\r\nSIZE=10\r\n");
    std::string motivo;
    EXPECT_TRUE(
        FirmaActualizacion::booVerificarContenido(firmado, editor.strClavePublica(), motivo))
        << motivo;
    std::string cambiado = firmado;
    // One digit changes and the length stays, with the signature left as it was. If the text were
    // not found, `replace` would throw and the test would fail.
    cambiado.replace(cambiado.find("SIZE=10"), 7, "SIZE=11");
    EXPECT_FALSE(
        FirmaActualizacion::booVerificarContenido(cambiado, editor.strClavePublica(), motivo));
}

}  // namespace
}  // namespace korva
