/*
 * Queues file items and downloads them over one FTP client, with progress in an optional Qt
 * dialog. Items go in through AgregarArchivo; booTransferirArchivos then picks the pending ones,
 * sets up the connection, sends a CD and a GET per item and ends with CLOSE. Calls block their
 * caller but keep handling Qt events, so the dialog still paints. Failures become text lines in
 * m_colErrores, which outlives a transfer: a second run on the same object adds to the lines and
 * queue of the first.
 */
#include "render/F_FTP.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <thread>

#include "common/KVX_FIC.h"
#include "platform/core/convert.h"
#include "platform/fs/files.h"
#include "platform/net/transfer.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"
#include "render/ftp_files.h"

namespace korva {
inline namespace render {

namespace {

using std::chrono::milliseconds;
// Serves both as the pause after a window update and as the argument of each pump() round in
// booEjecutar.
const milliseconds kPausa(100);
const char* const kTiempoAgotado = "Tiempo de espera agotado.";

// Waits while the window keeps painting.
void pausar(milliseconds duration) {
    // Without an application object there is no event loop to run, so the thread just sleeps.
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(duration);
        return;
    }
    // A nested loop delivers events during the wait, so other handlers of the program can run
    // before this returns.
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

void procesarMensajes() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

std::string valor(platform::Collection& item, const char* key) { return item.Item(key).toString(); }

}  // namespace

// The window: the current step, and two pictures at the same place (idle, busy).
struct F_FTP::Ventana {
    // Owns the layout, label and pictures as Qt children; the raw pointers below are valid as long
    // as this dialog lives.
    QDialog dialogo;
    QLabel* lblMensaje;
    QLabel* imgProceso[2];

    Ventana() {
        dialogo.setObjectName("F_FTP");
        dialogo.setWindowTitle(QString::fromUtf8("Transferencia de archivos"));
        dialogo.setFixedSize(380, 72);
        auto* layout = new QGridLayout(&dialogo);
        const QStyle::StandardPixmap pictures[2] = {QStyle::SP_DriveNetIcon, QStyle::SP_ArrowDown};
        for (int i = 0; i < 2; ++i) {
            imgProceso[i] = new QLabel(&dialogo);
            imgProceso[i]->setObjectName(QString("imgProceso_%1").arg(i));
            imgProceso[i]->setPixmap(dialogo.style()->standardIcon(pictures[i]).pixmap(32, 32));
            // Both pictures share cell (0, 0), so one of them has to be hidden at a time.
            layout->addWidget(imgProceso[i], 0, 0);
        }
        imgProceso[1]->hide();
        lblMensaje = new QLabel(&dialogo);
        lblMensaje->setObjectName("lblMensaje");
        QFont small = lblMensaje->font();
        small.setPointSize(7);
        lblMensaje->setFont(small);
        layout->addWidget(lblMensaje, 0, 1);
        layout->setColumnStretch(1, 1);
    }
};

F_FTP::F_FTP() : ctlFTP(std::make_unique<platform::net::FtpClient>()) {
    // Without an application (a program with no windows) the transfer runs unseen.
    if (QApplication::instance()) m_ventana = std::make_unique<Ventana>();
}

// Defined here, where Ventana and FtpClient are complete types; the unique_ptr members could not
// delete them from the header.
F_FTP::~F_FTP() = default;

void F_FTP::Descargar() {
    platform::silently([&] {
        m_ventana.reset();
        m_booMostrado = false;
    });
}

void F_FTP::Mostrar() {
    platform::silently([&] {
        // Builds the dialog again if Descargar dropped it, so Mostrar can follow Descargar.
        if (!m_ventana && QApplication::instance()) m_ventana = std::make_unique<Ventana>();
        if (!m_ventana) return;
        m_ventana->dialogo.show();
        // Until this is set MostrarMensaje does nothing, even if the dialog object exists.
        m_booMostrado = true;
        procesarMensajes();
        pausar(kPausa);
    });
}

// Creates the list on first use, so callers get a usable collection even when nothing has failed.
platform::CollectionPtr F_FTP::colErrores() {
    if (!m_colErrores) m_colErrores = platform::Collection::make();
    return m_colErrores;
}

// A list that was never created counts as no errors; testing the pointer avoids creating one just
// to ask.
bool F_FTP::booProcesoCorrecto() { return !m_colErrores || m_colErrores->Count() == 0; }

void F_FTP::AgregarArchivo(const std::string& p_strArchivo, const std::string& p_strSubRutaFTP,
                           const std::string& p_strRutaDestino, bool p_booComprimido) {
    platform::Operation op("AgregarArchivo");
    op.step([&] {
        auto item = platform::Collection::make();
        item->Add(p_strArchivo, "ARCHIVO");
        item->Add(p_strSubRutaFTP, "SR_FTP");
        item->Add(p_strRutaDestino, "RUTA_DESTINO");
        // The compressed item has a single slot, where a later one replaces the earlier. It stays
        // out of m_colArchivos, so on its own it gives booTransferirArchivos nothing to do.
        if (p_booComprimido) {
            m_colComprimido = item;
            return;
        }
        if (!m_colArchivos) m_colArchivos = platform::Collection::make();
        m_colArchivos->Add(item);
    });
}

std::string F_FTP::strRutaLocal(platform::Collection& p_colArchivo) {
    std::string path;
    platform::silently([&] {
        path = KVX_FIC::strComponerRuta(valor(p_colArchivo, "RUTA_DESTINO"),
                                        valor(p_colArchivo, "ARCHIVO"));
    });
    return path;
}

// The server folder from the server's root: "/" between levels ("\" is taken as "/").
std::string F_FTP::strSubRutaFTP(platform::Collection& p_colArchivo) {
    std::string folder;
    platform::silently([&] {
        folder =
            platform::text::Replace(platform::text::Trim(valor(p_colArchivo, "SR_FTP")), "\\", "/");
    });
    // The leading "/" makes the path absolute, so a CD does not depend on the folder the previous
    // item left open. For example " KVL\2008 " gives "/KVL/2008", and an empty value gives "/".
    if (folder.empty() || folder.front() != '/') folder.insert(0, "/");
    return folder;
}

void F_FTP::MostrarMensaje(const std::string& p_strMensaje) {
    if (!m_booMostrado || !m_ventana) return;
    platform::silently([&] {
        m_ventana->lblMensaje->setText(QString::fromStdString(p_strMensaje));
        // Paints at once; the pause that follows keeps the text up for about 100 ms, which is also
        // what each shown message adds to the transfer time.
        m_ventana->lblMensaje->repaint();
        pausar(kPausa);
        procesarMensajes();
    });
}

void F_FTP::AnotarError(const std::string& p_strError) {
    platform::silently([&] {
        platform::Date now = platform::now();
        // In this format "nn" stands for minutes, because "mm" already means the month.
        colErrores()->Add(platform::formatDate(now, "yyyy-mm-dd") + "," +
                          platform::formatDate(now, "hh:nn:ss") + " => " + p_strError);
    });
}

// Swaps the idle picture for the busy one. Nothing here swaps them back; a dialog rebuilt by
// Mostrar starts idle again.
void F_FTP::MostrarOcupado() {
    if (!m_ventana) return;
    m_ventana->imgProceso[0]->hide();
    m_ventana->imgProceso[1]->show();
    m_ventana->imgProceso[1]->repaint();
    procesarMensajes();
    pausar(kPausa);
}

// Conectar stores server and options without waiting on a command; Orden starts one and polls
// until it ends. Exceptions are turned into an error line and false, so callers need to test just
// the result.
bool F_FTP::booEjecutar(Modo p_modo, const std::string& p_strOperacion,
                        const std::string& p_strArgumento, const std::string& p_strDestino) {
    try {
        if (p_modo == Modo::Conectar) {
            ctlFTP->setServer("ftp://" + strURL);
            platform::net::Options options;
            options.user = strUsuario;
            options.password = strPassword;
            // The same limit covers connecting and inactivity. It is read here, so
            // setCommandTimeout has to be called before the transfer starts.
            options.connectTimeout = m_tiempoEspera;
            options.inactivityTimeout = m_tiempoEspera;
            ctlFTP->setOptions(options);
            return true;
        }
        // Returns without looking at result(), so the outcome of an earlier command is not
        // recorded twice.
        if (p_strOperacion == "CLOSE") {
            ctlFTP->close();
            return true;
        }
        if (p_strOperacion == "CD") ctlFTP->startChangeFolder(p_strArgumento);
        if (p_strOperacion == "GET") ctlFTP->startGet(p_strArgumento, p_strDestino);
        // The connection's own connect and inactivity time-outs end a stalled command; a
        // slow transfer that keeps moving runs to its end.
        while (ctlFTP->executing()) {
            ctlFTP->pump(kPausa);
            procesarMensajes();
        }
        const platform::net::Result& r = ctlFTP->result();
        if (r.ok()) return true;
        // A time-out gets the fixed text; other failures keep the client's own, such as a reply
        // starting with "550 ".
        AnotarError(r.outcome == platform::net::Outcome::TimedOut ? kTiempoAgotado : r.text);
        return false;
    } catch (const std::exception& e) {
        AnotarError(e.what());
        return false;
    }
}

// Fetches one item; false (with its error line) at the first step that fails.
bool F_FTP::booTransferirArchivo(platform::Collection& p_colArchivo) {
    const std::string archivo = valor(p_colArchivo, "ARCHIVO");
    const std::string rutaLocal = strRutaLocal(p_colArchivo);
    const std::string carpetaLocal = ftp_files::folderOf(rutaLocal);
    const std::string carpetaFTP = strSubRutaFTP(p_colArchivo);
    MostrarMensaje("Recuperando " + carpetaFTP + " ...");
    // Must come before the delete below: rutaLocal is built from this name, and "../x.txt" would
    // reach a file outside the destination folder.
    if (!ftp_files::isPlainFileName(archivo)) {
        AnotarError("El nombre de archivo '" + archivo + "' no es válido.");
        return false;
    }
    // With the old copy gone first, a failed download leaves no outdated file, and the fileExists
    // test at the end speaks for the new one.
    KVX_FIC::booBorrarFichero(rutaLocal);
    // Done before the local folder is made, so an unknown server folder leaves no empty local one
    // behind.
    if (!booEjecutar(Modo::Orden, "CD", carpetaFTP)) return false;
    if (!platform::fs::folderExists(carpetaLocal) && !platform::fs::makeFolders(carpetaLocal)) {
        AnotarError("No se pudo crear la carpeta '" + carpetaLocal + "'.");
        return false;
    }
    if (!booEjecutar(Modo::Orden, "GET", archivo, rutaLocal)) return false;
    if (!platform::fs::fileExists(rutaLocal)) {
        AnotarError("No se transfirió el archivo '" + rutaLocal + "'.");
        return false;
    }
    return true;
}

// Returns true with the flag false when nothing is pending. The flag turns true once something is,
// even if connecting or downloading then fails, so read it together with the result.
bool F_FTP::booTransferirArchivos(bool p_booForzarTransferencia, bool& p_booFTP_Realizado) {
    p_booFTP_Realizado = false;
    if (!m_colArchivos) return true;
    platform::Operation op("booTransferirArchivos");
    bool correcto = true;
    op.step([&] {
        std::vector<platform::CollectionPtr> pendientes;
        for (auto& entry : *m_colArchivos) {
            auto item = entry.toCollection();
            if (!p_booForzarTransferencia) {
                std::string local = strRutaLocal(*item);
                MostrarMensaje("Comprobando " + KVX_FIC::strExtraerNombreFichero(local));
                if (platform::fs::fileExists(local)) continue;
            }
            pendientes.push_back(item);
        }
        // Leaves just the lambda; correcto is still true and no connection is set up.
        if (pendientes.empty()) return;
        p_booFTP_Realizado = true;
        MostrarOcupado();
        MostrarMensaje("Conectando ...");
        correcto = booEjecutar(Modo::Conectar);
        // Replaces the whole list after the check for pending items. With one file present and one
        // missing, the compressed file alone is fetched, whether or not a local copy of it exists.
        if (m_colComprimido) pendientes = {m_colComprimido};
        for (auto& item : pendientes) {
            // The first failure ends the run; later items are not tried.
            if (!correcto) break;
            correcto = booTransferirArchivo(*item);
        }
    });
    // Runs after a failed download too, and its result does not change correcto.
    if (p_booFTP_Realizado) op.step([&] { booEjecutar(Modo::Orden, "CLOSE"); });
    return correcto && op.ok();
}

}  // namespace render
}  // namespace korva
