// The print program's small routines: host characters, fitting, version text, path parts
// and copies.
#include "printdesk/FuncionesBasicas.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text/codepage.h"
#include "testing/support.h"

namespace korva::printdesk {
namespace {

struct Host {
    const char* entrada;
    bool opciones;
    const char* salida;
};
// The first two signs of difference are the options: with them "<1>" turns into "(1)" and "*" and
// "#" into blanks, without them all four signs stay. A tab, a line feed and "Ω", which has no code
// in the ANSI page, each become one blank, so the results are as long as the inputs.
const Host kHost[] = {
    {"Cañón <1> 50%*#", true, "CAÑON (1) 50%  "},
    {"Año", false, "AÑO"},
    {"a*b", false, "A*B"},
    {"a<b>#c", false, "A<B>#C"},
    {"tab\there\nline", true, "TAB HERE LINE"},
    {"\"comillas\" 'y' [corchetes] ^`{|}~", false, " COMILLAS   Y   CORCHETES        "},
    {"€ ¢£¥©®×ØÞßð÷ÿ", false, "E CLÑCRX0PBO/Y"},
    {"àéíóú ÀÉÍÓÚ çÇ ýÝ", false, "AEIOU AEIOU CC YY"},
    {"¿¡ª", false, "   "},
    {"Ω", false, " "},
};

TEST(FuncionesBasicas, TransliteratesToTheHostCharacters) {
    for (const auto& c : kHost) {
        SCOPED_TRACE(c.entrada);
        std::string t = c.entrada;
        EXPECT_TRUE(c.opciones ? FuncionesBasicas::booConvertirHOST(t)
                               : FuncionesBasicas::booConvertirHOST_SinOpciones(t));
        EXPECT_EQ(t, c.salida);
    }
}

TEST(FuncionesBasicas, OemTextsComeBackAsTheirCharacters) {
    // "ñ" is byte 164 in CP850: read as Windows-1252 it shows as "¤".
    EXPECT_EQ(FuncionesBasicas::strOemToAnsi(platform::text::fromAnsi("A\xA4o")), "Año");
    // The round trip gives the text back because these letters exist in both code pages; others
    // would come back as "?".
    EXPECT_EQ(FuncionesBasicas::strOemToAnsi(FuncionesBasicas::strAnsiToOem("Peña Çé")), "Peña Çé");
    std::string t = "Año*";
    // toAnsi lays open the raw bytes: "Ñ" is byte 165 in CP850. The letter is made a capital
    // before it is turned into OEM, and "*" stays because no option is set.
    EXPECT_EQ(platform::text::toAnsi(FuncionesBasicas::strAnsiToOemHOST(t)), "A\xA5O*");
    EXPECT_EQ(t, "AÑO*");
}

TEST(Principal, FitsATextToALength) {
    EXPECT_EQ(Principal::strAjustarLongitud("AB", 4), "AB  ");
    EXPECT_EQ(Principal::strAjustarLongitud("ABCDE", 4), "ABCD");
    // Three characters but six bytes in UTF-8, so a length measured in bytes would cut the text
    // short.
    EXPECT_EQ(Principal::strAjustarLongitud("ÑÑÑ", 3), "ÑÑÑ");
    EXPECT_EQ(Principal::strAjustarLongitud("", 2), "  ");
}

TEST(FuncionesBasicas, VersionTextWithoutAParameterManagerIsOfTheSecondOrigin) {
    EXPECT_EQ(FuncionesBasicas::strVersionPrograma(nullptr, ""), "V1.0 2");
    EXPECT_EQ(FuncionesBasicas::strVersionPrograma(nullptr, "2007"), "V1.0 2-2007");
    EXPECT_EQ(FuncionesBasicas::strVersionPrograma(nullptr, "  "), "V1.0 2");
}

struct Ruta {
    const char* ruta;
    const char* extension;
    const char* superior;
};
// The entry with blanks around it shows a difference between the two routines: the extension is
// taken from the trimmed path, while the parent folder keeps the leading blanks. "/Datos" has no
// parent here, since the root is not given back.
const Ruta kRutas[] = {
    {"/Archivos/MODIMP", "", "/Archivos"},
    {"/Archivos/MODIMP/", "", "/Archivos"},
    {"/Datos", "", ""},
    {"FICHERO.110", "110", ""},
    {"/a/FICHERO.", "", "/a"},
    {"/a.b/FICHERO", "", "/a.b"},
    {"  /a/RETENCIONES.111  ", "111", "  /a"},
    {"", "", ""},
};

TEST(KVX_FIC_MI, ExtensionAndParentFolderOfAPath) {
    for (const auto& c : kRutas) {
        SCOPED_TRACE(c.ruta);
        EXPECT_EQ(KVX_FIC_MI::strExtraerExtension(c.ruta), c.extension);
        EXPECT_EQ(KVX_FIC_MI::strCarpetaSuperior(c.ruta), c.superior);
    }
}

TEST(Principal, CopiesAFileUnlessItIsItself) {
    korva::testing::sink();
    korva::testing::TempDir dir;
    const std::string a = dir.write("a.txt", "uno");
    // The source is made readable by others, so the 0600 found on the copy cannot simply have been
    // taken over from it.
    std::filesystem::permissions(a, std::filesystem::perms(0644));
    EXPECT_TRUE(Principal::booRealizarCopia(a, dir.str() + "/b.txt"));
    EXPECT_EQ(korva::testing::readFile(dir.str() + "/b.txt"), "uno");
    // A kept copy is the owner's only.
    EXPECT_EQ(std::filesystem::status(dir.str() + "/b.txt").permissions(),
              std::filesystem::perms(0600));
    // The target now exists with a longer text, so the copy must replace it wholly, with nothing
    // of "viejo" left behind "uno".
    dir.write("b.txt", "viejo");
    EXPECT_TRUE(Principal::booRealizarCopia(a, dir.str() + "/b.txt"));
    EXPECT_EQ(korva::testing::readFile(dir.str() + "/b.txt"), "uno");
    // Copying a file onto its own name succeeds without touching it, and the content read below is
    // still whole.
    EXPECT_TRUE(Principal::booRealizarCopia(a, a));
    EXPECT_EQ(korva::testing::readFile(a), "uno");
}

}  // namespace
}  // namespace korva::printdesk
