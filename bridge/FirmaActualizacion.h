#pragma once
// The signature of an update information file. The publisher signs every byte of the file
// up to its last "[FIRMA]" header line with an Ed25519 key, and writes the signature in
// Base64 as the one line under that header; nothing but blank lines may follow it. The
// program holds the public key in its settings ([GesAct] "ClavePublica": the 32-byte raw
// key in Base64) and reads no information file whose signature does not verify with it.
//
// A publisher signs with the OpenSSL command line, for example:
//   openssl genpkey -algorithm ed25519 -out clave.pem
//   openssl pkey -in clave.pem -pubout -outform DER | tail -c 32 | base64      (the setting)
//   openssl pkeyutl -sign -rawin -inkey clave.pem -in contenido | base64 -w0   (the line)
#include <string>

namespace korva::FirmaActualizacion {

inline constexpr const char* kCabeceraFirma = "[FIRMA]";

// True when the file carries a signature that verifies with the public key; otherwise
// false with the reason (a text for the user) in p_strMotivo.
bool booVerificarFirma(const std::string& p_strArchivo, const std::string& p_strClavePublica,
                       std::string& p_strMotivo);

// The same over the file's bytes.
bool booVerificarContenido(const std::string& p_strContenido, const std::string& p_strClavePublica,
                           std::string& p_strMotivo);

}  // namespace korva::FirmaActualizacion
