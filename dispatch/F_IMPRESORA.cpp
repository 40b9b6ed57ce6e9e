// The print options dialog.
#include "dispatch/F_IMPRESORA.h"

#include "common/KVX_FIC.h"
#include "common/presentacion/B_Utilidades_Comun.h"
#include "common/presentacion/clsValFecha.h"
#include "platform/core/convert.h"
#include "platform/core/date.h"
#include "platform/print/printer.h"
#include "platform/text/text.h"
#include "platform/ui/controls.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/operation.h"

namespace korva {
inline namespace dispatch {

namespace ui = platform::ui;
namespace text = platform::text;
namespace util = presentacion::B_Utilidades_Comun;
using platform::Collection;
using platform::silently;

namespace {
const char* kSeccion = "OPCIONES IMPRESION";
const char* kFicheroINI = "KVO.INI";
const char* kCarpetaINI = "($WINDIR)";
// Group frames (Fra): 0 data, 1 file, 2 deferral, 3 return kind, 5 preview, 6 internal sheets.
}  // namespace

F_IMPRESORA::F_IMPRESORA() : Form("F_IMPRESORA", ui::FormOptions{false, ui::vbFixedDialog}) {
    setWidth(6300);
    setHeight(4200);
    m_dblAltoDiseno = 4200;
    auto& datos = add<ui::Frame>("Fra", 0);
    datos.Move(120, 60, 6000, 1680);
    for (int32_t i = 0; i < 4; ++i) {
        m_Lbl[i] = &add<ui::Label>("Lbl", i, &datos);
        m_txt[i] = &add<ui::TextBox>("txt", i, &datos);
    }
    m_Lbl[0]->Move(120, 300, 1140, 255);
    m_txt[0]->Move(1320, 240, 4500, 315);
    m_Lbl[1]->Move(120, 720, 1140, 435);
    m_txt[1]->Move(1320, 660, 600, 315);
    m_Lbl[2]->Move(2520, 720, 1900, 435);
    m_txt[2]->Move(4560, 660, 600, 315);
    m_Lbl[3]->Move(120, 1140, 1140, 255);
    m_txt[3]->Move(1320, 1080, 1500, 315);
    auto& fichero = add<ui::Frame>("Fra", 1);
    fichero.Move(120, 60, 6000, 1680);
    fichero.setVisible(false);
    m_Lbl[5] = &add<ui::Label>("Lbl", 5, &fichero);
    m_Lbl[5]->Move(120, 300, 1500, 255);
    m_txtFichero = &add<ui::TextBox>("txtFichero", -1, &fichero);
    m_txtFichero->Move(120, 600, 5760, 315);
    m_txtFichero->setLocked(true);
    m_txtFichero->setBackColor(ui::rgb(255, 255, 192));
    m_LblInternet = &add<ui::Label>("LblInternet", -1, &fichero);
    m_LblInternet->Move(120, 1080, 5760, 435);
    auto& previa = add<ui::Frame>("Fra", 5);
    previa.Move(120, 1800, 6000, 555);
    m_ChkPreVi = &add<ui::CheckBox>("ChkPreVi", 0, &previa);
    m_ChkPreVi->Move(120, 180, 5760, 300);
    m_Lbl[4] = &add<ui::Label>("Lbl", 4);
    m_Lbl[4]->Move(120, 2520, 1140, 255);
    m_cboImpresoras = &add<ui::ComboBox>("cboImpresoras");
    m_cboImpresoras->Move(120, 2820, 3300, 315);
    for (int32_t i = 0; i < 2; ++i) {
        m_Cmd[i] = &add<ui::CommandButton>("Cmd", i);
        m_Cmd[i]->Move(3720 + i * 1260, 2760, 1140, 420);
    }
    m_Cmd[0]->setDefault(true);
    m_Cmd[1]->setCancel(true);
    m_Cmd[0]->onClick = [this] { Aceptar_Click(); };
    m_Cmd[1]->onClick = [this] { Cancelar_Click(); };
    // The optional groups stand below the visible area; the window grows to show them.
    auto& aplaza = add<ui::Frame>("Fra", 2);
    aplaza.Move(120, 3300, 6000, 555);
    auto& tipo = add<ui::Frame>("Fra", 3);
    tipo.Move(120, 3300, 6000, 555);
    auto& hojas = add<ui::Frame>("Fra", 6);
    hojas.Move(120, 3300, 6000, 555);
    ui::Frame* padres[5] = {&aplaza, &aplaza, &tipo, &tipo, &hojas};
    const double lefts[5] = {120, 3120, 3120, 120, 120};
    for (int32_t i = 0; i < 5; ++i) {
        m_Chk[i] = &add<ui::CheckBox>("Chk", i, padres[i]);
        m_Chk[i]->Move(lefts[i], 180, 2760, 300);
        m_Chk[i]->onClick = [this, i] {
            // The five marks exclude one another.
            if (m_Chk[i]->Value().toLong() != ui::vbChecked) return;
            for (int32_t j = 0; j < 5; ++j)
                if (j != i) m_Chk[j]->setValue(ui::vbUnchecked);
        };
    }
    for (int32_t i = 0; i < 4; ++i) {
        m_txt[i]->onGotFocus = [this, i] {
            silently([&] {
                m_txt[i]->setSelStart(0);
                m_txt[i]->setSelLength(text::Len(m_txt[i]->Text()));
            });
        };
        m_txt[i]->onKeyPress = [](int16_t& k) {
            if (k == 8) return;
            // Accented letters too ("é" types "É").
            const std::string mayuscula = text::UCase(text::Chr(k));
            if (text::Chr(text::Asc(mayuscula)) == mayuscula)
                k = static_cast<int16_t>(text::Asc(mayuscula));
        };
        m_txt[i]->onLostFocus = [this] {
            AsignarParametros();
            MostrarParametros();
        };
    }
    m_txtFichero->onGotFocus = [this] {
        silently([&] {
            m_txtFichero->setSelStart(0);
            m_txtFichero->setSelLength(text::Len(m_txtFichero->Text()));
        });
    };
    setEnterAsTab(true);
    // Date, place, copies, file, printer, the buttons, then the marks and the preview.
    setTabOrder({m_txt[3], m_txt[0], m_txt[1], m_txt[2], m_txtFichero, m_cboImpresoras, m_Cmd[0],
                 m_Cmd[1], m_Chk[0], m_Chk[1], m_Chk[2], m_Chk[3], m_ChkPreVi, m_Chk[4]});
    // Where the controls that follow the preview group stand by design: each load moves
    // them from there.
    for (ui::Control* c : movidos()) m_dblArribaDiseno.push_back(c->Top());
    colMensajes = Collection::make();
    ParametrosImpresion = Collection::make();
    const std::pair<const char*, const char*> iniciales[] = {
        {"LOC", ""},  {"FEC", ""},  {"IMP", ""},  {"INT", "1"}, {"ADM", "1"},  {"FIN", ""},
        {"APL", "N"}, {"DEU", "N"}, {"SUS", " "}, {"COM", " "}, {"PREV", " "}, {"HJS", " "}};
    for (const auto& [clave, valor] : iniciales)
        ParametrosImpresion->Add(std::string(valor), clave);
}

F_IMPRESORA::~F_IMPRESORA() = default;

ui::Frame& F_IMPRESORA::Fra(int32_t i) const { return static_cast<ui::Frame&>(control("Fra", i)); }

bool F_IMPRESORA::castellano() const { return strIdioma == "C"; }

std::string F_IMPRESORA::strValorParametro(const std::string& p_strClave) {
    const platform::Variant* v = ParametrosImpresion->Find(p_strClave);
    if (!v) {
        ui::MsgBox("No existe la clave: " + p_strClave, ui::vbInformation, "Get Parametros");
        return {};
    }
    return v->toString();
}

void F_IMPRESORA::strValorParametro(const std::string& p_strClave, const std::string& p_strValor) {
    platform::Variant* v = ParametrosImpresion->Find(p_strClave);
    if (!v) {
        ui::MsgBox("Intentaba insertar una Clave " + p_strClave + " incorrecta", ui::vbInformation,
                   "Let Parametro");
        return;
    }
    *v = p_strValor;
}

std::string F_IMPRESORA::strMensajeDialogo(int32_t p_lngPosicion) const {
    if (p_lngPosicion < 1 || p_lngPosicion > colMensajes->Count()) return {};
    return colMensajes->Item(p_lngPosicion).toString();
}

std::vector<ui::Control*> F_IMPRESORA::movidos() const {
    return {&Fra(2), &Fra(3), &Fra(6), m_Cmd[0], m_Cmd[1], m_cboImpresoras, m_Lbl[4]};
}

void F_IMPRESORA::Form_Load() {
    platform::Operation op("Form_Load");
    const bool cas = castellano();
    op.step([&] {
        Cmd(0).setCaption(cas ? "&Aceptar" : "&Onartu");
        Cmd(1).setCaption(cas ? "&Cancelar" : "&Utzi");
        m_Lbl[3]->setCaption(cas ? "Fecha" : "Data");
        m_Lbl[0]->setCaption(cas ? "Localidad" : "Herria");
        if (booAdministracion) {
            m_Lbl[1]->setCaption(cas ? "Copias Interesado" : "Interesatuaren Kopiak");
        } else {
            m_Lbl[1]->setCaption(cas ? "Número de copias" : "Aldakien Kopurua");
        }
        m_Lbl[2]->setCaption(cas ? "Copias Administración" : "Administrazioaren Kopiak");
        m_Lbl[2]->setVisible(booAdministracion);
        m_txt[2]->setVisible(booAdministracion);
        m_Lbl[5]->setCaption(cas ? "Fichero Internet" : "Interneteko Fitxategia");
        m_LblInternet->setCaption(
            cas ? "Impresión de la Hoja Informativa de las presentaciones telemáticas"
                : "Aurkezpen telematikoen informazio orriaren inprimaketa");
        if (booImpresion) {
            m_ChkPreVi->setCaption(
                cas ? "Previsualizar antes de imprimir (sólo ejemplar de Administración)"
                    : "Inprimatu aurretik aurreikusia (Bakarrik Administrazio Alea)");
        } else {
            m_ChkPreVi->setCaption(cas ? "Previsualizar antes de imprimir"
                                       : "Inprimatu aurretik aurreikusia");
        }
        m_Lbl[4]->setCaption(cas ? "Impresora" : "Inprimagailua");
        m_Chk[0]->setCaption(cas ? "Solicitud de Aplazamiento" : "Gerorapen eskabidea");
        m_Chk[1]->setCaption(cas ? "Reconocimiento de Deuda" : "Zorraren aintzatespena");
        m_Chk[3]->setCaption(cas ? "Complementaria" : "Osagarria");
        m_Chk[2]->setCaption(cas ? "Sustitutiva" : "Ordezkoa");
        m_Chk[4]->setCaption(cas ? "Imprimir Hojas Internas" : "Inprimatu barne orriak");
    });
    op.step([&] {
        colMensajes->Clear();
        colMensajes->Add(cas ? "Fecha incorrecta" : "Data oker dago");
        colMensajes->Add(cas ? "El Fichero ya existe ¿Desea sobreescribirlo?"
                             : "Izen bereko fitxategia dago. Haren gainean idatzi nahi duzu?");
        colMensajes->Add(cas ? "El número de copias no puede ser 0"
                             : "0 aldaki inprimatzeko eskatu duzu");
        colMensajes->Add(cas ? "El número de copias no puede ser negativo"
                             : "Aldaki kopurua ezin da negatiboa izan");
    });
    op.step([&] {
        m_txt[3]->setMaxLength(10);
        m_txt[0]->setMaxLength(20);
        m_txt[1]->setMaxLength(2);
        m_txt[2]->setMaxLength(2);
        m_txt[1]->setAlignment(ui::vbCenter);
        m_txt[2]->setAlignment(ui::vbCenter);
    });
    op.step([&] { Fra(1).Move(Fra(0).Left(), Fra(0).Top()); });
    op.step([&] {
        for (int32_t i = 0; i < 5; ++i) m_Chk[i]->setValue(ui::vbUnchecked);
        m_ChkPreVi->setValue(ui::vbUnchecked);
    });
    double alto = m_dblAltoDiseno;
    op.step([&] {
        const double h = Fra(5).Height();
        Fra(5).setVisible(booHabilPrevisualizacion);
        const bool subir = !booHabilPrevisualizacion;
        const std::vector<ui::Control*> controles = movidos();
        for (size_t i = 0; i < controles.size(); ++i)
            controles[i]->setTop(m_dblArribaDiseno[i] - (subir ? h : 0));
        if (subir) alto -= h;
    });
    op.step([&] {
        Fra(0).setVisible(booImpresion);
        Fra(1).setVisible(!booImpresion);
        Fra(2).setVisible(booImpresion && booHabilDeudaAplaza);
        Fra(3).setVisible(booImpresion && booHabilCompleSustit);
        Fra(6).setVisible(booImpresion && booHabilImpHojasInternas);
        // The visible optional groups stand one below the other.
        double arriba = Fra(2).Top();
        for (int32_t i : {3, 2, 6}) {
            if (!Fra(i).Visible()) continue;
            Fra(i).setTop(arriba);
            arriba += Fra(i).Height() + 50;
            alto += Fra(i).Height() + 50;
        }
        if (booImpresion) {
            setCaption(cas ? "Opciones de Impresión" : "Inprimatzeko aukerak");
        } else {
            setCaption(cas ? "Obtener fichero para presentar por Internet"
                           : "Eskuratu Interneten bidez aurkezteko Fitxategia");
        }
        setHeight(alto);
    });
    op.step([&] {
        m_cboImpresoras->Clear();
        const std::string defecto = platform::print::defaultPrinterName();
        for (const std::string& nombre : platform::print::printerNames()) {
            m_cboImpresoras->AddItem(nombre);
            if (nombre == defecto) m_cboImpresoras->setListIndex(m_cboImpresoras->NewIndex());
        }
        if (m_cboImpresoras->ListCount() == 0) m_Cmd[0]->setEnabled(false);
    });
    op.step([&] { strValorParametro("FEC", platform::formatDate(platform::now(), "dd/mm/yyyy")); });
    op.step([&] {
        strValorParametro("LOC",
                          util::strLeerINI(kCarpetaINI, kFicheroINI, kSeccion, "Localidad", ""));
        strValorParametro("INT",
                          util::strLeerINI(kCarpetaINI, kFicheroINI, kSeccion, "Interesado", "1"));
        strValorParametro(
            "ADM", util::strLeerINI(kCarpetaINI, kFicheroINI, kSeccion, "Administracion", "1"));
        strValorParametro("IMP",
                          util::strLeerINI(kCarpetaINI, kFicheroINI, kSeccion, "Impresora", ""));
    });
    op.step([&] { MostrarParametros(); });
    booAceptarPulsado = false;
}

void F_IMPRESORA::MostrarParametros() {
    silently([&] {
        m_txt[0]->setText(strValorParametro("LOC"));
        m_txt[1]->setText(strValorParametro("INT"));
        m_txt[2]->setText(strValorParametro("ADM"));
        m_txt[3]->setText(strValorParametro("FEC"));
        m_txtFichero->setText(strValorParametro("FIN"));
        const std::string impresora = strValorParametro("IMP");
        for (int32_t i = 0; i < m_cboImpresoras->ListCount(); ++i)
            if (m_cboImpresoras->List(i) == impresora) m_cboImpresoras->setListIndex(i);
    });
}

void F_IMPRESORA::AsignarParametros() {
    silently([&] {
        auto numero = [](const std::string& s) {
            return std::to_string(platform::toLong(platform::Val(text::Trim(s))));
        };
        auto marca = [](ui::CheckBox* c, const char* si, const char* no) {
            return std::string(c->Value().toLong() == ui::vbChecked ? si : no);
        };
        strValorParametro("LOC", text::UCase(text::Trim(m_txt[0]->Text())));
        strValorParametro("INT", numero(m_txt[1]->Text()));
        strValorParametro("ADM", numero(m_txt[2]->Text()));
        strValorParametro("FEC", text::Trim(m_txt[3]->Text()));
        strValorParametro("FIN", text::Trim(m_txtFichero->Text()));
        strValorParametro("IMP", m_cboImpresoras->Text());
        strValorParametro("APL", marca(m_Chk[0], "S", "N"));
        strValorParametro("DEU", marca(m_Chk[1], "S", "N"));
        strValorParametro("COM", marca(m_Chk[3], "C", " "));
        strValorParametro("SUS", marca(m_Chk[2], "S", " "));
        strValorParametro("PREV", marca(m_ChkPreVi, "X", " "));
        strValorParametro("HJS", marca(m_Chk[4], "X", " "));
    });
}

bool F_IMPRESORA::booComprobarDatosObligatorios(const std::string& p_strClave,
                                                ui::Control& p_Control) {
    if (!strValorParametro(p_strClave).empty()) return true;
    ui::MsgBox(castellano() ? "Falta dato obligatorio" : "Nahitezko datuak falta dira",
               ui::vbInformation, Caption());
    silently([&] { p_Control.SetFocus(); });
    return false;
}

bool F_IMPRESORA::booValidarDatos() {
    if (!booImpresion) {
        if (!booComprobarDatosObligatorios("FIN", *m_txtFichero)) return false;
        if (KVX_FIC::booExisteFichero(text::Trim(m_txtFichero->Text())) &&
            ui::MsgBox(strMensajeDialogo(2), ui::vbYesNo | ui::vbInformation, Caption()) ==
                ui::vbNo)
            return false;
        return true;
    }
    if (!booComprobarDatosObligatorios("LOC", *m_txt[0])) return false;
    if (!booComprobarDatosObligatorios("FEC", *m_txt[3])) return false;
    presentacion::clsValFecha fecha;
    fecha.strValor(text::Trim(m_txt[3]->Text()));
    if (!fecha.booVal_Correcto()) {
        ui::MsgBox(strMensajeDialogo(1), ui::vbInformation, Caption());
        silently([&] { m_txt[3]->SetFocus(); });
        return false;
    }
    strValorParametro("FEC", text::Trim(m_txt[3]->Text()));
    const int32_t interesado = platform::toLong(platform::Val(strValorParametro("INT")));
    const int32_t administracion = platform::toLong(platform::Val(strValorParametro("ADM")));
    // A negative number of copies makes no print run.
    if (interesado < 0 || administracion < 0) {
        ui::MsgBox(strMensajeDialogo(4), ui::vbInformation, Caption());
        silently([&] { (interesado < 0 ? m_txt[1] : m_txt[2])->SetFocus(); });
        return false;
    }
    if (interesado + administracion == 0) {
        ui::MsgBox(strMensajeDialogo(3), ui::vbInformation, Caption());
        silently([&] { m_txt[1]->SetFocus(); });
        return false;
    }
    return true;
}

void F_IMPRESORA::Aceptar_Click() {
    booAceptarPulsado = false;
    platform::Operation op("Cmd_click");
    AsignarParametros();
    bool valido = false;
    op.step([&] { valido = booValidarDatos(); });
    if (!valido) return;
    silently([&] {
        util::EscribirINI(kCarpetaINI, kFicheroINI, kSeccion, "Localidad",
                          strValorParametro("LOC"));
        util::EscribirINI(kCarpetaINI, kFicheroINI, kSeccion, "Interesado",
                          strValorParametro("INT"));
        util::EscribirINI(kCarpetaINI, kFicheroINI, kSeccion, "Administracion",
                          strValorParametro("ADM"));
        util::EscribirINI(kCarpetaINI, kFicheroINI, kSeccion, "Impresora",
                          strValorParametro("IMP"));
    });
    booAceptarPulsado = true;
    op.step([&] { Unload(); });
}

void F_IMPRESORA::Cancelar_Click() {
    booAceptarPulsado = false;
    platform::Operation op("Cmd_click");
    op.step([&] { Unload(); });
}

}  // namespace dispatch
}  // namespace korva
