#pragma once
// Seals a file with a keyed digest and checks such a seal. The mark, appended at the end of
// the file, is 35 bytes: "Z", the 32 upper-case hexadecimal digits of the keyed digest of
// everything before it (clsMD5 with the 64-byte key block in front), CR LF. The key is the
// setting of integrity_settings.h unless the caller gives another.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace korva {
inline namespace integrity {

class clsMD5;

class clsKvoMD5 {
public:
    clsKvoMD5();
    ~clsKvoMD5();
    clsKvoMD5(const clsKvoMD5&) = delete;
    clsKvoMD5& operator=(const clsKvoMD5&) = delete;

    // Seal a temporary copy (true) or the file itself (false).
    bool booUtilizarTemporal = true;

    const std::string& strMarcaFichero() const { return m_strMarcaFichero; }
    const std::string& strMD5() const { return m_strMD5; }
    // Sets the key: more than 64 characters is refused with a box and the key in force
    // stays; an empty key means no key block; any other is padded with blanks to 64.
    void strClave(const std::string& p_strClave);
    const std::string& strFicheroCodificado() const { return m_strFicheroCodificado; }
    // 0 = no failure; -2 = the mark does not match the content; above 0 a file failure.
    int16_t intError() const { return m_intError; }
    bool booClaveIncorrecta() const { return m_intError == -2; }
    std::string strError() const;
    void MsgBoxError();

    bool booCodificarFichero(const std::string& p_strFichero);
    // The keyed digest that booCodificarFichero would seal the file with, into strMD5; the
    // file is left as it is and no copy is made.
    bool booCalcularMD5(const std::string& p_strFichero);
    // The same for a file whose content the caller holds (what it has just written there):
    // the file must still be there to be read, but the digest is taken from p_strContenido.
    bool booCalcularMD5(const std::string& p_strFichero, std::string_view p_strContenido);
    bool booDecodificarFichero(const std::string& p_strFichero);
    // The spelling of the checking member in the bridge library's builds.
    bool booDeCodificarFichero(const std::string& p_strFichero) {
        return booDecodificarFichero(p_strFichero);
    }
    void DestruirFicheroTemporal();

private:
    bool booFicheroLegible(const std::string& path);
    bool booEscribirMarca(const std::string& path);
    bool booDigerir(const std::string& path, int32_t markLength);
    void setError(int32_t number, const std::string& description);

    std::unique_ptr<clsMD5> m_objMD5;
    std::string m_strClave;
    std::string m_strMD5;
    std::string m_strMarcaFichero;
    std::string m_strFicheroCodificado;
    int16_t m_intError = 0;
    std::string m_strDescripcion;
};

}  // namespace integrity
}  // namespace korva
