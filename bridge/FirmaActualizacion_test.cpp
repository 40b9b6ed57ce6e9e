/*
 * Signs small texts with freshly made publisher keys and checks which variants the verification
 * accepts and which reason it gives for the others. One test works on strings in memory; the other
 * goes through a file on disk.
 */
#include "bridge/FirmaActualizacion.h"

#include <gtest/gtest.h>

#include "bridge/actualizacion_testing.h"
#include "testing/support.h"

namespace korva {
namespace {

using actualizacion_testing::Editor;

TEST(FirmaActualizacion, OnlyTheSignedBytesWithTheRightKeyPass) {
    // Two publishers with different keys: the second supplies a key that is valid in form but did
    // not sign the text.
    Editor editor, otro;
    const std::string contenido = "[CURRENT VERSION]\r\nCHECK=4808\r\nSIZE=10\r\n";
    const std::string firmado = editor.firmar(contenido);
    std::string cambiado = firmado;
    // Changes a single digit and keeps the length, so nothing but the signature check can notice
    // it.
    cambiado.replace(cambiado.find("SIZE=10"), 7, "SIZE=11");
    struct Caso {
        const char* nombre;
        std::string contenido;
        std::string clave;
        bool ok;
        const char* motivo;
    };
    // Each row breaks one thing. The reason is only the beginning of the expected message; for
    // accepted rows it is empty and matches any text, so there the result alone decides. A text
    // without a signature and a signature without a text share the same reason.
    const Caso casos[] = {
        {"firmado", firmado, editor.strClavePublica(), true, ""},
        {"blancos al final", firmado + "\r\n  \r\n", editor.strClavePublica(), true, ""},
        {"cambiado", cambiado, editor.strClavePublica(), false, "La firma"},
        {"otra clave", firmado, otro.strClavePublica(), false, "La firma"},
        {"sin firma", contenido, editor.strClavePublica(), false,
         "El archivo de actualizaciones no"},
        {"sin clave", firmado, "", false, "No se ha configurado"},
        {"clave corta", firmado, "QUJD", false, "La clave pública"},
        {"algo tras la firma", firmado + "[CURRENT VERSION]\r\nSIZE=11\r\n",
         editor.strClavePublica(), false, "La firma"},
        {"firma ilegible", contenido + "[FIRMA]\r\n###\r\n", editor.strClavePublica(), false,
         "La firma"},
        {"solo la firma", firmado.substr(firmado.find("[FIRMA]")), editor.strClavePublica(), false,
         "El archivo de actualizaciones no"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::string motivo;
        EXPECT_EQ(FirmaActualizacion::booVerificarContenido(c.contenido, c.clave, motivo), c.ok);
        EXPECT_TRUE(motivo.starts_with(c.motivo)) << motivo;
    }
}

TEST(FirmaActualizacion, TheFileIsReadAsBytes) {
    Editor editor;
    korva::testing::TempDir dir;
    std::string motivo;
    EXPECT_TRUE(FirmaActualizacion::booVerificarFirma(
        dir.write("a.iav", editor.firmar("DATE=\xe1\r\n")), editor.strClavePublica(), motivo));
    EXPECT_FALSE(FirmaActualizacion::booVerificarFirma(dir.str() + "/no.iav",
                                                       editor.strClavePublica(), motivo));
    // The successful call before left the reason empty, so this text comes from the failed read of
    // the missing file.
    EXPECT_FALSE(motivo.empty());
}

}  // namespace
}  // namespace korva
