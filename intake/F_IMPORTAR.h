#pragma once
// The import wizard window: four steps in one frame area — the data file, its character set
// and its format (0); the processing of the file with per-entity counters and record grids
// (1); what to do with withholders that already exist (2); the import (3). Every text,
// entity, format and remembered choice comes from the import manager that opened it; the
// caller's application object is called back for validation and import.
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/collection.h"
#include "platform/ui/form.h"

namespace korva::platform::ui {
class FlexGrid;
}

namespace korva {
inline namespace ledger {
class clsProcesadorFicheros;
}  // namespace ledger
}  // namespace korva

namespace korva {
inline namespace intake {

class clsDatoImp;
class clsEntidad;
class clsGesImportacion;

class F_IMPORTAR : public platform::ui::Form {
public:
    F_IMPORTAR();
    ~F_IMPORTAR() override;

    std::string strIdioma = "C";
    clsGesImportacion* objGesImportacion = nullptr;
    bool booActivo = true;

    // Whether a field (its description collection from the record engine) is shown in the
    // record grids.
    bool booCampoMostrable(platform::Collection& p_colCampo) const;
    // A question with Yes and No titled with the window's caption; 0 when it cannot be shown.
    int32_t MensajeSiNo(const std::string& p_strMensaje);
    int32_t lngMsgBox(const std::string& p_strCaption, int32_t p_lngParametros,
                      const std::string& p_strTitulo);

    // The release at the end of the window's life.
    void Terminar();

    // State that the import and the application object read.
    int32_t lngPaso() const { return m_lngPaso; }
    bool booExisteRetenedor() const { return m_booExisteRetenedor; }
    const platform::CollectionPtr& colDatosAceptados() const { return m_colDatosAceptados; }
    const std::string& strFicheroLog() const { return m_strFicheroLog; }

    // The most rows a record grid, and the most lines the log and the message list, take.
    static constexpr int32_t kMaximoFilas = 500;
    // The columns of the record grids.
    static constexpr int32_t kColumnasGrid = 30;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int32_t& cancel) override;

private:
    // The window (F_IMPORTAR.cpp).
    void crearControles();
    std::string strTextoMensaje(const std::string& p_strCodigo) const;
    static std::string strRellenarConPuntos(const std::string& p_strTexto);
    void MostrarPaso();
    void CargarCombos();
    void CargarDatosImportar();
    void CargarControl(const std::string& p_strNombre, int32_t p_intIndice, double p_dblTop,
                       const std::string& p_strCaption);
    void MostrarRegistrosRechazados();
    void cmd_Click(int32_t p_intIndice);
    void cmdBuscar_Click();
    void cboJuego_Click();
    int32_t numeroPasos() const { return 4; }

    // The processing (F_IMPORTAR_proceso.cpp).
    bool booValidarPaso();
    // The processing run, step by step.
    void ProcesarFichero();
    struct ProcesoFichero;
    // The window's results of a run emptied: no record kept, no withholder met.
    void EmpezarResultados();
    // The chosen format's table name and record engine.
    void ElegirFormato(ProcesoFichero& p);
    void PrepararFormato(ProcesoFichero& p);
    void PrepararBloques(ProcesoFichero& p);
    void EnlazarBloques(ProcesoFichero& p);
    void OcuparVentana(ProcesoFichero& p);
    void AbrirFichero(ProcesoFichero& p);
    // The next line read and the progress shown; false when no further line is read.
    bool booLeerLinea(ProcesoFichero& p);
    void ConvertirLinea(ProcesoFichero& p);
    void ReconocerLinea(ProcesoFichero& p);
    int32_t intBloqueDeLinea(ProcesoFichero& p);
    void TratarRegistro(ProcesoFichero& p, int32_t k);
    // The line rejected: counted and written to the log with its reasons.
    void RechazarLinea(ProcesoFichero& p);
    void TerminarProceso(ProcesoFichero& p);
    void ConfigurarGrid(platform::ui::FlexGrid& p_grd, clsEntidad& p_objEntidad);
    void ReiniciarContadores();
    // A kept record of the current run, the block of its entity and its position in
    // `m_colDatosAceptados` when it was kept.
    struct Aceptado {
        std::shared_ptr<const clsDatoImp> dato;
        int32_t bloque = -1;
        int32_t posicion = 0;
    };
    // The rows of a record grid that wait for the next repaint to join it, and what they do
    // to the grid as it stands when they join: each row added puts out row 1 when that row
    // is blank and the grid has three rows or more.
    struct FilasPendientes {
        std::vector<std::string> filas;
        int32_t reales = 0;             // the grid's rows when the first row began to wait
        int32_t quitadasReales = 0;     // the grid's rows from row 1 on that are put out
        size_t quitadasPendientes = 0;  // the first waiting rows that are put out
        bool vacio() const { return filas.empty(); }
        // The rows the grid has once the waiting rows joined it.
        int32_t filasGrid() const {
            return reales - quitadasReales +
                   static_cast<int32_t>(filas.size() - quitadasPendientes);
        }
    };
    // One entity block of a processing run: its entity, the block of its parent entity (-1
    // for a root entity), its name as a key, its grid and the rows waiting to join it, the
    // key of the last record of the entity met so far (empty before the first), that record
    // when it was kept, and whether the grid already holds all the rows it takes (a grid only
    // grows during a run).
    struct Bloque {
        std::shared_ptr<clsEntidad> entidad;
        int32_t padre = -1;
        platform::Collection::PreparedKey clave;
        platform::ui::FlexGrid* grid = nullptr;
        std::string strUltimaClave;
        Aceptado ultimo;
        FilasPendientes pendientes;
        bool booGridLleno = false;
    };
    bool booAsociarRegistro(platform::Collection& p_colRegistro, int32_t p_intBloque,
                            const platform::CollectionPtr& p_colValores);
    // The kept record under a key, the last key of the block `p_intBloque`, and the block of
    // its entity; nullptr when there is none. The record stays kept while it is used.
    const clsDatoImp* booObtenerDato(const std::string& p_strClave, int32_t p_intBloque,
                                     int32_t& p_intBloqueDato) const;
    // Keeps the record under its key (`p_booClavePropia`: the key the run gave it, "K_" and
    // its counter); false (after its box) when it could not be kept.
    bool AlmacenarDato(platform::CollectionPtr p_colValores, int32_t p_intBloque,
                       const std::string& p_strClave, const std::string& p_strClavePadre,
                       bool p_booClavePropia);
    // Adds the record's row to its block's grid: it waits with the block's other new rows
    // until VolcarFilasGrid puts them in the grid together.
    void AgregarFilaGrid(const std::string& p_strLinea, const std::string& p_strTipoRegistro,
                         platform::ui::FlexGrid& p_grd, Bloque& p_bloque);
    // Puts the waiting rows of every block into its grid, as the grid would stand had each
    // been added when its record was kept.
    void VolcarFilasGrid();
    void EscribirRegistroRechazado(int32_t p_lngNumero, const std::string& p_strLinea,
                                   platform::Collection& p_colErroresRegistro);
    void lblFrase_Click(int32_t p_intIndice);
    // The four counters of an entity block (the catch-all block has the rejected one only).
    enum Contador : int32_t { kProcesados, kCorrectos, kErroneos, kRechazados };
    static constexpr size_t kContadores = 4;
    void Incrementar(Contador p_intContador, int32_t p_intIndice);
    int32_t lngContador(Contador p_intContador, int32_t p_intIndice) const;
    // Writes the counters into their labels.
    void MostrarContadores();
    // Whether the screen is due for a repaint (at most every 50 ms during a run).
    bool booRefrescoPendiente();

    // The import (F_IMPORTAR_importacion.cpp).
    void RealizarImportacion();
    void NotificarAntesDeImportar();
    void ObtenerDatosImportacion(platform::Collection& p_colRegistro,
                                 const platform::Variant& p_dato);

    int32_t m_lngPaso = 0;
    bool m_booCargando = false;
    bool m_booProcesando = false;
    bool m_booPrimeraActivacion = false;
    bool m_booExisteRetenedor = false;
    bool m_booHayDatos = false;
    std::string m_strFicheroLog;
    double m_lngAltoGrid = 0;
    double m_lngAltoRectangulo = 0;
    platform::CollectionPtr m_colDatosAceptados;
    // The entity blocks of the current run, in the order of the entities.
    std::vector<Bloque> m_bloques;
    // Whether every record kept by the current run went into `m_colDatosAceptados` under the
    // key the run gave it, with nothing else in it: the next such key is then new to it.
    bool m_booClavesPropias = true;
    int32_t m_lngAceptados = 0;  // records the current run kept
    // The names of the fields of each record type the grids of the current run showed, in
    // field order.
    std::map<std::string, std::vector<std::string>> m_camposGrid;
    // The counters of the processing run, the four of each label index one after another
    // (the catch-all index among them); a counter never raised is 0 and its label is left
    // as it is.
    std::vector<int32_t> m_contadores;
    std::chrono::steady_clock::time_point m_ultimoRefresco;
    // The chosen format's record engine during a processing run.
    clsProcesadorFicheros* m_objGesFicheros = nullptr;
};

}  // namespace intake
}  // namespace korva
