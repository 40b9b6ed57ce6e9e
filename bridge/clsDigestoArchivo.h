#pragma once
// The MD5 digest (RFC 1321, as md5sum writes it, in capitals) of a downloaded update
// program, with progress reports and a cancel that the user confirms. The publisher writes
// the same digest into the update information file.
#include <string>

namespace korva {
inline namespace integrity {
class IControlProceso;
}  // namespace integrity
}  // namespace korva

namespace korva {
inline namespace bridge {

class clsDigestoArchivo {
public:
    // Set while the digest runs to stop it; the user is asked strMensajeSolicitudCancelacion
    // (yes stops, and the request stays set; no clears it).
    bool booSolicitudCancelacion = false;
    std::string strMensajeSolicitudCancelacion;

    // 32 hexadecimal digits in capitals; "" when the file cannot be read or the user
    // stopped. After every block the receiver is told the percentage done ("12.50%").
    std::string DigestFileToHexStr(const std::string& FileName,
                                   IControlProceso* p_objControlProceso = nullptr);
};

}  // namespace bridge
}  // namespace korva
