// clsZR480: the barcode of a return: its "PDF110" record written to a data file and turned
// into the bitmap that the administration pages carry.
#include "base/clsFicheroTemporal.h"
#include "bridge/clsPDF.h"
#include "catalog/clsgestorObjetos.h"
#include "common/KVX_FIC.h"
#include "ledger/clsProcesadorFicheros.h"
#include "platform/core/convert.h"
#include "platform/fs/files.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"
#include "printdesk/FuncionesBasicas.h"
#include "printdesk/clsDeclaracion110.h"
#include "printdesk/clsZR480.h"

namespace korva {
// Turns the values of a return into a barcode bitmap and stores its name in OTROS for the printed
// pages. The "PDF110" record is formatted, written to a temporary file and read from there by the
// barcode generator; the temporary file is deleted at the end. A copy of the record's file is left
// in the copies folder without a disk sync, and AsegurarFicheroPDF does that sync once.
inline namespace printdesk {

namespace text = platform::text;
using platform::Collection;
using platform::Operation;
using platform::Variant;

bool clsZR480::booObtenerFicheroPDF(Collection& p_colDEC_Valores, bool p_booInternet,
                                    bool /*p_booKVO*/, korva::clsPDF& p_clsPDF,
                                    Collection& p_colPDF) {
    bool fallo = false;
    // Declared outside the step so that the file can be deleted after an early return too.
    std::string temporal;
    Operation op("Obtener Fichero PDF");
    op.step([&] {
        Collection fic;
        clsDeclaracion110 d;
        if (!d.booObtenerMAC_FIC(*clsGestorObjetos, p_colDEC_Valores, fic)) {
            fallo = true;
            return;
        }
        std::string registro = clsProcesadorPDF->strMAC_FTO("PDF110", fic);
        // The printed return's record is converted to the OEM character set; a filing keeps it as
        // formatted.
        if (!p_booInternet) registro = FuncionesBasicas::strAnsiToOemHOST(registro);
        // Handed to the caller before any file is written, so it is there even if the writing
        // fails.
        p_colPDF.Add(Variant(registro), "1");
        clsFicheroTemporal ficheroTemporal;
        temporal = ficheroTemporal.strCrear();
        Collection lineas;
        lineas.Add(Variant(registro));
        korva::clsProcesadorFicheros motor;
        if (temporal.empty() || !motor.booCOL_FTX(temporal, lineas, false)) {
            fallo = true;
            return;
        }
        // Replaced by every return of the run: its last copy reaches the disk once, at the
        // run's end (AsegurarFicheroPDF).
        platform::silently([&] {
            if (strCarpetaCopias.empty()) return;  // a run that keeps no copies
            const std::string copia = strFicheroPDF(strCarpetaCopias);
            // The copy has a fixed name, so the one from the previous return is removed first.
            if (platform::fs::fileExists(copia)) platform::fs::Kill(copia);
            platform::fs::FileCopyUnsynced(temporal, copia);
        });
        p_clsPDF.intNum_Maximo_Bloques(1);
        p_clsPDF.intFormato(38);
        p_clsPDF.strNF_Origen(temporal);
        bool rc = true;
        // A failed generation does not fail the method: it raises m_booSinCodigoBarras and the
        // return goes on without a barcode.
        if (p_clsPDF.booGenerar(rc)) {
            auto otros = p_colDEC_Valores.Item("OTROS").toCollection();
            // Blocks count from 1 and their number is padded to two digits, so the first one is
            // stored as PDF_BMP_01.
            for (int16_t i = 1; i <= p_clsPDF.intNum_Bloques(); ++i)
                clsGestorObjetos->AsignarValor("OTROS", "PDF_BMP_" + platform::zeroPad(i, 2),
                                               Variant(p_clsPDF.strNF_Bloque(i).toString()),
                                               *otros);
        } else {
            // The printed return would carry no data for the authority's reader.
            m_booSinCodigoBarras = true;
        }
    });
    // Only now is the file no longer needed, as the generator reads it by name.
    if (!temporal.empty()) BorrarFichero(temporal);
    return !fallo && op.ok();
}

// The writing and the final sync both take the path from here, so they cannot drift apart.
std::string clsZR480::strFicheroPDF(const std::string& p_strCarpetaCopias) {
    return korva::KVX_FIC::strComponerRuta(p_strCarpetaCopias, "KVOPDF.TXT");
}

void clsZR480::AsegurarFicheroPDF(const std::string& p_strCarpetaCopias) {
    platform::silently([&] {
        const std::string copia = strFicheroPDF(p_strCarpetaCopias);
        // A run that wrote no copy has nothing to sync.
        if (platform::fs::fileExists(copia)) platform::fs::syncFile(copia);
    });
}

void clsZR480::CopiarFichero(const std::string& p_strOrigen, const std::string& p_strDestino) {
    platform::silently([&] {
        if (platform::fs::fileExists(p_strDestino)) platform::fs::Kill(p_strDestino);
        platform::fs::FileCopy(p_strOrigen, p_strDestino);
    });
}

void clsZR480::BorrarFichero(const std::string& p_strFichero) {
    platform::silently([&] {
        // The empty name is skipped, so callers may pass one that was never filled in.
        if (!p_strFichero.empty()) platform::fs::Kill(p_strFichero);
    });
}

}  // namespace printdesk
}  // namespace korva
