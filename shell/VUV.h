#pragma once
// The automatic backup helper that the start-up runs before it opens any database: it
// copies the data database ([VUV_AGREGAR] Archivo of the settings file) into the archive
// ([VUV] ArchivoVUV), a database file of its own, taken consistently with the database
// engine's online backup while other programs may read or write the data database. The
// archive is replaced only by a complete copy. [VUV] Activa = "N" switches it off.
//
// The copies of earlier starts are kept as generations ("….VUV.1" the one before, up to
// [VUV] Generaciones copies in all, default 5); a copy that lost every row of a table the
// last archive had keeps that archive apart as "….VUV.conservada". While the data database
// is unchanged since the last good copy (its state is kept in "….VUV.huella") no new copy
// is made. When no other program holds the data, the work copies that killed runs left
// behind are removed first.
#include <sys/types.h>

#include <optional>
#include <string>
#include <thread>

namespace korva::VUV {

// Exit codes of the helper.
enum Resultado : int {
    kCopiado = 0,     // the archive holds a fresh copy, or there was nothing to copy yet
    kFallo = 1,       // the copy failed; the previous archive is unchanged
    kArgumentos = 2,  // not called with exactly one settings file
    kOcupado = 3,     // the data database is held exclusively (a restore or an update)
};

// One run with the settings file's path; the reason of a failure goes to `p_strError`.
int CopiaAutomatica(const std::string& p_strFicheroINI, std::string& p_strError);

// The helper's process made ahead of its turn, while the main program's start does other
// work, since making a process takes a while (it is made on a thread of its own, so that the
// caller does not wait for that either): it waits, before it reads anything, until its turn
// comes. Released, it runs as if started at that moment; let go (the object's end
// without a release), it ends at once without reading or copying anything. Only one exists
// at a time: the start-up asks for it by program and settings file.
class Anticipada {
public:
    Anticipada(const std::string& p_strPrograma, const std::string& p_strFicheroINI);
    ~Anticipada();
    Anticipada(const Anticipada&) = delete;
    Anticipada& operator=(const Anticipada&) = delete;

    // The run made ahead for that program and settings file, released and waited for: its
    // exit code. Nullopt when none was made for them (or it could not be released): the
    // caller starts the helper itself.
    static std::optional<int> Soltar(const std::string& p_strPrograma,
                                     const std::string& p_strFicheroINI);

private:
    // The exit code of the process, once it has ended.
    int intEsperar();

    std::string m_strPrograma, m_strFicheroINI;
    std::thread m_hilo;   // makes the process
    pid_t m_pid = -1;     // set by m_hilo: -1 when the process could not be made
    int m_intTurno = -1;  // the main program's end of the socket that gives the turn
};

// In the helper: waits for the turn when the process was made ahead of it. False when it
// was let go instead.
bool booEsperarTurno();

}  // namespace korva::VUV
