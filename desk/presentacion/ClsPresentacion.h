#pragma once
// The main program's presentation object: checks a selection of returns, carries out one
// print run ("P") or one filing run ("I") through the print program, and changes the payment
// form of a return. The steps of a run (the data file writer, the parameter file, the test of
// the errors file, the recording of the returns and the move to the kept copies) are public
// so that each can also be used on its own.
#include <cstdint>
#include <memory>
#include <string>

#include "dispatch/ObjetoPresentacion.h"
#include "platform/core/collection.h"

namespace korva::platform::ui {
class Form;
}

namespace korva {
inline namespace checks {
class clsListaErrores;
}  // namespace checks
}  // namespace korva

namespace korva {
inline namespace desk {

class ClsObjGrabarDatosBanco;

class ClsPresentacion : public ObjetoPresentacion {
public:
    ClsPresentacion();
    ~ClsPresentacion() override;

    // Set after a filing run started from a return's window: the online-service prompt was
    // shown and accepted.
    bool booTramanetMostrado = false;
    // "C" Spanish, "E" Basque.
    std::string strIdioma = "C";

    bool booValidarSeleccion(platform::Collection& p_colDatos, std::string& p_strTipo,
                             platform::Collection& p_colErrores, bool p_booPantalla) override;
    bool booRealizarPresentacion(platform::Collection& p_colDatos, std::string& p_strTipo,
                                 bool& p_booRefresh, clsGesPresentacion* p_Presentacion) override;
    bool booModificarFormaPago(clsGesPresentacion& p_Presentacion,
                               platform::Collection& p_colDatos) override;

    // --- steps of a run ---

    // Appends the records of one return (the set of "DECLARANTE", "DEC110" and "OTROS") to
    // the data file. A return none of whose records can be built whole adds nothing, and the
    // answer is false.
    bool booCrearFichero(platform::Collection& p_colPresentacion, const std::string& p_strFichero);
    bool booDatosBancarios(platform::Collection& p_colPresentacion);
    // The parameter file of a run, section "Parametros" (the marks section is added by the
    // import marks manager).
    struct ParametrosEjecucion {
        std::string strFicheroDatos;
        std::string strFicheroErrores;
        std::string strFicheroInternet;
        int32_t lngCopiasInteresado = 0;
        int32_t lngCopiasAdministracion = 0;
        std::string strImpresora;
        std::string strPrevisualizar = " ";
    };
    void EscribirFicheroParametros(const std::string& p_strFichero,
                                   const ParametrosEjecucion& p_Parametros);
    // True when the run must count as failed: the errors file holds a grave record ("GRV"),
    // or it could not be read whole (missing, empty, unreadable, layouts not loaded).
    // p_booLeido tells whether it was read whole.
    bool booHayErrorGrave(const std::string& p_strFichero, bool* p_booLeido = nullptr);
    // Of a print run that its printer's queue stopped part-way: how many returns, the run's
    // first ones, reached the queue, as the print program's record of it in the errors file
    // says; -1 when the file holds no such record or cannot be read.
    int32_t lngDeclaracionesEnCola(const std::string& p_strFichero);
    // Writes today's date and time and the destination into the return's row (the key items
    // "NIF", "EJERCICIO", "PERIODO", "CONTADOR"); false when the database refused it or no
    // row has that key.
    bool booActualizarTabla(platform::Collection& p_colDatos, const std::string& p_strDestino);
    // Records every return of the list in one transaction: all or none.
    bool booRegistrarDeclaraciones(platform::Collection& p_colClaves,
                                   const std::string& p_strDestino);
    // Moves a file to a kept copy readable by its owner only (in a shared data folder by its
    // group too, with the folder's group, before it takes its name). The source goes only once
    // a verified copy stands in its place; false when the copy could not be made.
    static bool MoverFichero(const std::string& p_strOrigen, const std::string& p_strDestino);
    // The default filing file path for the selection; "" when no name can be formed.
    std::string strObtenerNombreFicheroInternet(int32_t p_lngEjercicio,
                                                const std::string& p_strPeriodo,
                                                int32_t p_lngNumDeclaraciones,
                                                std::string& p_strNif,
                                                const std::string& p_strModelo);
    // The folder of the kept copies of the last run and of the filing files ("Tramanet").
    static std::string strCarpetaCopias();
    // The print program that a run starts.
    static std::string strProgramaImpresion();

    // --- payment form ---
    void CalcularFormaPago(int32_t& p_lngDomiciliadas, int32_t& p_lngCartaPago,
                           platform::Collection& p_colDatos);
    void AvisoInternetDatosBancarios(clsGesPresentacion& p_Presentacion,
                                     platform::Collection& p_colPresentacion, bool& p_booCancelado,
                                     bool& p_booModificado, platform::ui::Form* p_Formulario);
    void AsignarValorAplazamientoDeuda(platform::Collection& p_colPresentacion,
                                       const std::string& p_strDeuda,
                                       const std::string& p_strAplazamiento);
    void MostrarMensajesError(clsGesPresentacion& p_Presentacion,
                              clsListaErrores& p_objListaErrores, const std::string& p_strNif,
                              const std::string& p_strNombre, int32_t p_lngGrupo);

private:
    bool booCargarMAC(platform::Collection& p_colPresentacion, platform::Collection& p_colMAC);
    bool booRecuperarPartidas(const std::string& p_strObjeto,
                              platform::Collection& p_colPresentacion,
                              platform::Collection& p_colRegistros);
    bool booGuardarRegistros(platform::Collection& p_colRegistros, const std::string& p_strFichero);
    void AgregarMensaje(platform::Collection& p_colErrores, int32_t p_lngNumero, bool& p_booFallo);

    // The bank-data saver last handed to a filing manager; it stays until the next one.
    std::unique_ptr<ClsObjGrabarDatosBanco> m_objGrabarDatosBanco;
};

}  // namespace desk
}  // namespace korva
