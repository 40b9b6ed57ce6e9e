#pragma once
// The managers that the start-up loads from the reference database, loaded ahead on a thread
// of their own while the user's thread runs the start-up's first steps and shows the splash:
// the reference database's connection, then the messages, screens, objects, lists, errors,
// validations, SQL connections and data-file formats, in the start-up's order. The thread
// holds its boxes and its trace lines: a piece that failed, or met a box, is left to the
// start-up's own step, which makes it again and shows what it meets, and so are the pieces
// after it; what the thread made well the steps take as it is, its lines written then.
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "desk/VarGlobal.h"

namespace korva::QM480_MAIN {

// The pieces, in the order the start-up loads them.
enum class Pieza {
    kBDLectura,
    kMensajes,
    kPantallas,
    kObjetos,
    kListas,
    kErrores,
    kValidaciones,
    kConexiones,
    kFicheros
};

class CargaAdelantada {
public:
    // Starts loading from the reference database at `p_strBDLectura`.
    explicit CargaAdelantada(std::string p_strBDLectura);
    // Stops the thread after the piece it is making, and waits for it.
    ~CargaAdelantada();
    CargaAdelantada(const CargaAdelantada&) = delete;
    CargaAdelantada& operator=(const CargaAdelantada&) = delete;

    // Puts into its slot of `p_Destino` the piece that the thread made well (waits for the
    // thread to end); false, and nothing put, when the thread did not make it.
    bool booTomar(Pieza p_Pieza, VarGlobal& p_Destino);

private:
    void Cargar();
    void Esperar();

    const std::string m_strBDLectura;
    // What the thread made well, in the start-up's order, in slots of their own: after the
    // first piece that it could not make, every slot is empty.
    VarGlobal m_piezas;
    std::atomic<bool> m_booParar{false};
    std::thread m_hilo;
};

// Makes a piece into its slot of `p` as the start-up has it, from the pieces before it there:
// the slot is filled before the piece loads (the release finds a manager that failed to load);
// whether it went well. The failures show their boxes.
bool booHacerPieza(Pieza p_Pieza, const std::string& p_strBDLectura, VarGlobal& p);

}  // namespace korva::QM480_MAIN
