#pragma once
// The run object of the print program: it loads the run's services, checks the data file,
// keeps copies of the exchange files, reads the data file return by return and writes the
// errors file at the end of the run.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/collection.h"
#include "platform/fs/lock.h"
#include "printdesk/clsZR480.h"

namespace korva::platform::db {
class Database;
}

namespace korva {
inline namespace catalog {
class clsgestorObjetos;
}  // namespace catalog
}  // namespace korva

namespace korva {
inline namespace notices {
class clsGestorProgreso;
}  // namespace notices
}  // namespace korva

namespace korva {
inline namespace ledger {
class clsProcesadorFicheros;
}  // namespace ledger
}  // namespace korva

namespace korva {
inline namespace render {
class ClsProcesadorImpresion;
}  // namespace render
}  // namespace korva

namespace korva {
inline namespace markup {
class clsGestor_XML;
}  // namespace markup
}  // namespace korva

namespace korva {
inline namespace printdesk {}
}  // namespace korva

namespace korva {
inline namespace printdesk {

class ClsGestorErrores;
class clsGestorMensajes;
class clsGestorParametros;

class clsMain {
public:
    // The run's reference database (open read-only) and its command tail.
    clsMain(platform::db::Database& p_objBDLectura, std::string p_strLineaComandos);
    ~clsMain();
    clsMain(const clsMain&) = delete;
    clsMain& operator=(const clsMain&) = delete;

    std::unique_ptr<clsGestorParametros> objGestorParametros;
    std::unique_ptr<korva::clsProcesadorFicheros> objProcesadorFicheros;
    std::unique_ptr<korva::clsProcesadorFicheros> objProcesadorPDF;
    std::unique_ptr<korva::clsgestorObjetos> objGestorObjetos;
    std::unique_ptr<ClsGestorErrores> objGestorErrores;
    std::unique_ptr<korva::clsGestor_XML> objGestorXML;
    std::unique_ptr<clsGestorMensajes> objGestorMensajes;
    std::shared_ptr<korva::ClsProcesadorImpresion> objProcesadorImpresion;
    // Called with the number of every line read from the data file (a test's cancel point).
    std::function<void(int32_t)> alLeerLinea;
    // False only when the user cancelled the parameters dialog.
    bool booAceptado = true;

    void intNumeroDeclaracionProceso(int16_t p_intNumero) {
        m_intNumeroDeclaracionProceso = p_intNumero;
    }
    int16_t intNumeroDeclaracionProceso() const { return m_intNumeroDeclaracionProceso; }

    // The whole run. How it ended is told by the errors file and by `enumResultado`.
    bool booRealizarDeclaraciones(korva::clsGestorProgreso& p_GestorProgreso);

    // How the run ended, for the process's exit status: done; failed with its grave findings
    // in the errors file; failed without one; not done (cancelled, or a preview closed
    // without printing); not started; stopped part-way on the printer's queue, which took the
    // run's first returns and none after them (the errors file says how many).
    enum class Resultado { Realizado, ConHallazgos, Fallido, NoRealizado, SinInicio, Parcial };
    Resultado enumResultado() const { return m_enumResultado; }

    bool booLeerFicheroDatos(korva::clsGestorProgreso& p_GestorProgreso);
    bool booTratarDeclaracion(const platform::Collection& p_colRegistros,
                              platform::Collection& p_colValores,
                              platform::Collection& p_colErrores,
                              korva::clsGestorProgreso& p_GestorProgreso, bool p_booColectiva);

private:
    // The reading of the data file (booLeerFicheroDatos), step by step in its order: the
    // progress window shown, the data file opened, the filing file of an earlier run
    // deleted, the returns read and processed line by line, the last return processed, the
    // filing steps, the findings written to the errors file and the run's result set.
    struct Lectura;
    void MostrarProgresoLectura(Lectura& l);
    void AbrirFicheroDatos(Lectura& l);
    void BorrarEnvioAnterior(Lectura& l);
    void LeerDeclaraciones(Lectura& l);
    // One line: a return's record, kept; an "R01" record processes the return before it.
    void TratarLinea(Lectura& l, std::string& p_strBytes);
    void TratarUltimaDeclaracion(Lectura& l);
    void PresentarEnvio(Lectura& l);
    // A print run that its printer's queue stopped part-way: the box that says how many of
    // its returns reached the queue (those whose documents all did) and that the rest did not,
    // and the same words as a finding of the run.
    void AvisarDetenidaEnCola(Lectura& l);
    void GrabarErroresLectura(Lectura& l);
    void FijarResultadoLectura(Lectura& l);
    // A finding of the reading, in its list of findings.
    void entradaLectura(Lectura& l, const std::string& p_strCodigo, const std::string& p_strTipo,
                        const std::string& p_strTexto, const std::string& p_strRef);

    // The filing steps at the end of a filing run: the gathered returns checked together,
    // the filing file written and its summary sheet printed; false when the run failed.
    bool booPresentarInternet(platform::Collection& p_colDatosInternet,
                              platform::Collection& p_colErrores, const std::string& p_strDocumento,
                              const std::string& p_strIdioma,
                              korva::clsGestorProgreso& p_GestorProgreso);
    bool booInicializarAplicacion();
    bool booComprobarFicheroDatos();
    std::string strCarpetaPrograma() const;
    // The folder of the run's kept copies (KVOPAR.TXT, KVODAT.TXT, KVOERR.TXT, KVONET.TXT):
    // "MODIMP" in the user's data folder, the owner's only, made when missing.
    static std::string strCarpetaCopias();
    // Takes the folder of the kept copies for this run: while no other run uses it, the
    // half-written copies that killed runs left there (".KVOPAR.TXT.<random>" and the like)
    // are deleted first; the folder is then held in use until the run ends.
    void ReservarCarpetaCopias();
    std::string mensaje(const std::string& p_strCodigo, const std::string& p_strTipo) const;
    // The save dialog of the PDF file printer in the run's language, from the messages; a
    // text the table lacks stays Spanish.
    void AplicarTextosDialogoPdf() const;
    // A grave record of the run in the errors file, written at once (the run stops).
    void grabarGrave(const std::string& p_strTexto);

    platform::db::Database& m_objBDLectura;
    std::string m_strLineaComandos;
    int16_t m_intNumeroDeclaracionProceso = 0;
    int16_t m_intContadorDeclaraciones = 0;
    // The print processor the run's returns share.
    ProcesadorCompartido m_procesadorDeclaraciones;
    // A return whose preview was closed without printing: the run is not done.
    bool m_booNoImpreso = false;
    // For every return of the reading, by its number: the documents begun in its print run
    // once it was printed.
    std::vector<std::pair<int16_t, int32_t>> m_documentosTrasDeclaracion;
    Resultado m_enumResultado = Resultado::SinInicio;
    // Held on the kept copies' folder while the run writes there.
    platform::fs::FileLock m_objCopiasEnUso;
};

}  // namespace printdesk
}  // namespace korva
