// The stored-documents list opened from the main program, with the services it needs.
#include "attached/lists/DocumentosGuardados.h"

#include <memory>

#include "attached/documents/VARGLOBAL.h"
#include "attached/documents/base_documentos.h"
#include "attached/lists/F_LISTA.h"
#include "catalog/clsgestorObjetos.h"
#include "notices/clsGestorMensajes.h"
#include "platform/text/text.h"
#include "platform/ui/operation.h"
#include "screens/clsGestorPantallas.h"
#include "store/clsGestorConexSQL.h"
#include "store/clsInterfazAlmacDAO36.h"

namespace korva {
inline namespace attached {

namespace text = platform::text;

namespace {
// Starts the services that are not running, in the order of the library's start-up, and
// releases those it started when it goes, in the order of its shut-down.
class ServiciosLista {
public:
    // `p_Dtb` is the database opened through its folder `p_Carpeta` when no storage is
    // running; else the messages are read from `p_strBD`.
    ServiciosLista(platform::db::DatabasePtr p_Dtb, const platform::fs::FolderHandle& p_Carpeta,
                   const std::string& p_strBD) {
        auto& s = VARGLOBAL();
        // A storage already running is used as it is and p_Dtb is ignored. It has to come first,
        // because the screens, objects and connections below are loaded from it.
        if (!s.objBD) {
            if (!p_Dtb) return;
            auto bd = std::make_shared<clsInterfazAlmacDAO36>();
            bd->Dtb = std::move(p_Dtb);
            s.objBD = bd;
            // Each flag is set only once its service is in place. An early return therefore leaves
            // booListos() false, yet the destructor still releases exactly what was started up to
            // that point.
            m_booBD = true;
        }
        if (!s.objGestorMensajes) {
            auto mensajes = std::make_shared<clsGestorMensajes>();
            // The folder is open only when the caller opened the database through it; otherwise
            // the messages are read by path.
            const bool booIniciado =
                p_Carpeta.isOpen()
                    ? mensajes->booInicializar(p_Carpeta, base_documentos::kNombre, "CON", "CON")
                    : mensajes->booInicializar(p_strBD, "CON", "CON");
            if (!booIniciado) return;
            s.objGestorMensajes = mensajes;
            m_booMensajes = true;
        }
        if (!s.objGestorPantallas) {
            auto pantallas = std::make_shared<clsGestorPantallas>();
            if (!pantallas->booCargarGestorPantallas(*s.objBD)) return;
            s.objGestorPantallas = pantallas;
            m_booPantallas = true;
        }
        if (!s.objGestorObjetos) {
            auto objetos = std::make_shared<clsgestorObjetos>();
            if (!objetos->booCargarGestorObjetos(*s.objBD->Dtb, "OBJETOS")) return;
            s.objGestorObjetos = objetos;
            m_booObjetos = true;
        }
        if (!s.objGestorConexSQL) {
            auto conexiones = std::make_shared<clsGestorConexSQL>();
            if (!conexiones->booCargarConexiones(*s.objBD)) return;
            s.objGestorConexSQL = conexiones;
            m_booConexiones = true;
        }
        // Reached only when all five services are in place, whether started here or found running.
        m_booListos = true;
    }
    // Services found running at the start have no flag and stay. The storage is closed after those
    // loaded from it, and the messages go last.
    ~ServiciosLista() {
        auto& s = VARGLOBAL();
        if (m_booPantallas) s.objGestorPantallas.reset();
        if (m_booObjetos) s.objGestorObjetos.reset();
        if (m_booConexiones) s.objGestorConexSQL.reset();
        if (m_booBD) {
            platform::silently([&] { s.objBD->CerrarBD(); });
            s.objBD.reset();
        }
        if (m_booMensajes) s.objGestorMensajes.reset();
    }
    // A copy would carry the same flags and release the services a second time, possibly while
    // they are in use.
    ServiciosLista(const ServiciosLista&) = delete;
    ServiciosLista& operator=(const ServiciosLista&) = delete;
    bool booListos() const { return m_booListos; }

private:
    bool m_booListos = false;
    bool m_booBD = false, m_booMensajes = false, m_booPantallas = false, m_booObjetos = false,
         m_booConexiones = false;
};
}  // namespace

int32_t lngMostrarDocumentosGuardados(int32_t p_intTipo, const std::string& p_strNif,
                                      const std::string& p_strTitulo,
                                      const std::string& p_strIdioma,
                                      const std::string& p_strCarpetaDatos) {
    platform::Operation op("Documentos guardados");
    // Only 1 to 3 are kinds of document; a 9, for example, returns 0 before any database is
    // opened.
    if (p_intTipo < tdgRequerimiento || p_intTipo > tdgRecurso) return 0;
    int32_t lngSecuencia = 0;
    // Held outside the steps so that the services outlive the one that starts them and are
    // released when the function returns.
    std::unique_ptr<ServiciosLista> servicios;
    op.step([&] {
        platform::db::DatabasePtr bd;
        platform::fs::FolderHandle carpeta;
        // The database is opened only when no storage is running. The return leaves just this
        // step, so the services stay null and the test after it ends the call with 0.
        if (!VARGLOBAL().objBD &&
            !(bd = base_documentos::objAbrir(p_strCarpetaDatos, p_strIdioma, &carpeta)))
            return;
        servicios = std::make_unique<ServiciosLista>(std::move(bd), carpeta,
                                                     base_documentos::strRuta(p_strCarpetaDatos));
    });
    if (!servicios || !servicios->booListos()) return 0;
    op.step([&] {
        bool booRectificacion = p_intTipo == tdgRectificacion;
        bool booRequerimiento = p_intTipo == tdgRequerimiento;
        bool booRecurso = p_intTipo == tdgRecurso;
        // Copies, because Inicializar takes its arguments by non-const reference.
        std::string strNif = p_strNif, strTitulo = p_strTitulo;
        // Only the first letter counts: "CAS" becomes "C", " eus" becomes "E", and an empty
        // language falls back to "C".
        std::string strIdioma = text::UCase(text::Left(text::Trim(p_strIdioma), 1));
        if (strIdioma.empty()) strIdioma = "C";
        // Local to the step, so the form is gone before the services it works with are released.
        F_LISTA frm;
        frm.Inicializar(booRectificacion, booRequerimiento, booRecurso, strNif, strTitulo,
                        strIdioma);
        frm.Show(platform::ui::vbModal);
        // The modal call returns once the list is closed, but the form object still exists and
        // keeps the number picked.
        lngSecuencia = frm.lngSecuencia;
    });
    return lngSecuencia;
}

}  // namespace attached
}  // namespace korva
