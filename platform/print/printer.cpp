#include "platform/print/printer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <functional>
#include <memory>

#include "platform/fonts/fonts.h"
#include "platform/print/devices.h"
#include "platform/print/pdf_names.h"
#include "platform/runtime/runtime_error.h"
#include "platform/text/text.h"
#include "platform/trace/trace.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/qt_text.h"

namespace korva::platform::print {

namespace {

[[noreturn]] void raiseInvalidValue() { raise(380, "Invalid property value"); }

// Text metrics in twips: fonts resolved on a device of 1440 dots per inch, the same for
// every printer, so a listing lays out alike on paper, in a PDF and in a recording.
QFontMetricsF metrics(const PrinterFont& font) {
    if (!QGuiApplication::instance()) raise(482, "Printer error");
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(56693);  // 1440 dpi
        image.setDotsPerMeterY(56693);
        return image;
    }();
    return QFontMetricsF(qtFont(font), &device);
}

}  // namespace

QFont qtFont(const PrinterFont& font) {
    QFont f(ui::q(fonts::fontFamilyFor(font.name)));
    f.setPointSizeF(font.size > 0 ? font.size : 10);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

namespace {
// The documents begun in the open print run (see printRunDocuments).
int32_t& runDocuments() {
    static int32_t documents = 0;
    return documents;
}
}  // namespace

// --- Printer ---

Printer::Printer(std::unique_ptr<PrintDevice> device) : m_device(std::move(device)) {}

Printer::~Printer() {
    if (m_started && !m_dropped) m_device->abortDocument();
}

std::string Printer::DeviceName() const { return m_device->name(); }

void Printer::setOrientation(int32_t value) {
    if (value != vbPRORPortrait && value != vbPRORLandscape) raiseInvalidValue();
    m_orientation = value;
}

void Printer::setCopies(int32_t value) {
    if (value < 1) raiseInvalidValue();
    m_copies = value;
}

double Printer::Width() const { return m_device->area(m_orientation).paperWidth; }
double Printer::Height() const { return m_device->area(m_orientation).paperHeight; }
double Printer::ScaleWidth() const { return m_device->area(m_orientation).width; }
double Printer::ScaleHeight() const { return m_device->area(m_orientation).height; }

std::string Printer::FontName() const { return fonts::selectedFontName(m_font.name); }

void Printer::setFontName(const std::string& name) {
    if (text::Trim(name).empty()) raiseInvalidValue();
    m_font.name = text::Trim(name);
}

void Printer::setFontSize(double points) {
    if (points <= 0 || points > 2160) raiseInvalidValue();
    m_font.size = points;
}

double Printer::TextWidth(const std::string& value) const {
    return metrics(m_font).horizontalAdvance(ui::q(value));
}

double Printer::TextHeight(const std::string&) const { return metrics(m_font).height(); }

void Printer::ink() {
    if (!m_started) {
        // Begun once, whether it can begin or not: a failure is raised to the first drawing,
        // and the document's other drawing is dropped. The later documents of a run whose
        // output could not be begun are dropped without trying again.
        m_started = true;
        m_dropped = true;
        m_sheets = 1;
        if (printRunOpen()) ++runDocuments();
        m_pagePending = false;
        m_pageInked = true;
        if (m_runFailed) return;
        try {
            m_dropped = !m_device->startDocument(ui::appTitle(), m_orientation, m_copies);
        } catch (const RuntimeError&) {
            m_runFailed = printRunOpen();
            throw;
        }
    } else if (m_pagePending) {
        if (!m_dropped) m_device->startPage(m_orientation);
        ++m_sheets;
    }
    m_pagePending = false;
    m_pageInked = true;
}

void Printer::Print(const std::string& value, bool newLine) {
    std::vector<std::string> pieces = text::Split(text::Replace(value, "\r\n", "\n"), "\n");
    if (pieces.empty()) pieces.emplace_back();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const bool last = i + 1 == pieces.size();
        const double height = TextHeight();
        if (m_y > 0 && m_y + height > ScaleHeight()) {
            // The line goes on the next page.
            if (m_pageInked) NewPage();
            m_x = 0;
            m_y = 0;
        }
        if (!pieces[i].empty()) {
            ink();
            if (!m_dropped) m_device->text(m_x, m_y, pieces[i], m_font, m_color, m_transparent);
        }
        if (last && !newLine) {
            m_x += TextWidth(pieces[i]);
        } else {
            m_x = 0;
            m_y += height;
        }
    }
}

void Printer::PaintPicture(const std::string& file, double x, double y, double width, double height,
                           int32_t operation) {
    double ownW = 0, ownH = 0;
    if (!pictureSize(file, ownW, ownH)) raise(481, "Invalid picture");
    ink();
    if (!m_dropped)
        m_device->picture(file, x, y, width < 0 ? ownW : width, height < 0 ? ownH : height,
                          operation);
}

void Printer::Line(double x1, double y1, double x2, double y2, int32_t color, bool box) {
    ink();
    if (!m_dropped) m_device->line(x1, y1, x2, y2, color < 0 ? m_color : color, box, m_drawWidth);
    m_x = x2;
    m_y = y2;
}

void Printer::NewPage() {
    if (m_pageInked) m_pagePending = true;
    m_pageInked = false;
    m_x = 0;
    m_y = 0;
}

void Printer::resetDocument() {
    m_started = false;
    m_dropped = false;
    m_pageInked = false;
    m_pagePending = false;
    m_sheets = 0;
    m_x = 0;
    m_y = 0;
}

void Printer::EndDoc() {
    // The document is over even when the device fails to hand it on.
    const bool open = m_started && !m_dropped;
    resetDocument();
    if (open) m_device->endDocument();
}

void Printer::KillDoc() {
    if (m_started && !m_dropped) m_device->abortDocument();
    resetDocument();
}

bool Printer::endRun() {
    // The run's last document is ended here, where no routine of the program shows its
    // failure: it fails the run.
    bool ended = true;
    try {
        EndDoc();
    } catch (const RuntimeError& e) {
        trace::write("the print run's last document could not be ended: " + e.description());
        ended = false;
    }
    const bool written = m_device->endRun() && ended;
    const bool begun = !m_runFailed;
    m_runFailed = false;
    return written && begun;
}

int32_t Printer::Page() const { return std::max(1, m_sheets + (m_pagePending ? 1 : 0)); }

// --- the installed printers ---

namespace {

struct Catalog {
    std::function<std::vector<std::string>()> names;
    std::function<std::string()> defaultName;
    std::function<std::unique_ptr<PrintDevice>(const std::string&)> make;
};

int32_t& runDepth() {
    static int32_t depth = 0;
    return depth;
}

// Counts the outermost print runs begun, so that what is kept for a run is known as its own.
int64_t& runSerial() {
    static int64_t serial = 0;
    return serial;
}

// The system's printers and its default printer as the system lists them (through CUPS, a
// round trip to the scheduler each time): asked once in a print run, which selects its printer
// for every document, and kept until the run ends; outside a run every call asks again, so
// that a printer installed meanwhile is listed.
class SystemListing {
public:
    const std::vector<std::string>& names() {
        if (!kept(m_namesRun)) m_names = systemPrinterNames();
        return m_names;
    }
    const std::string& defaultName() {
        if (!kept(m_defaultRun)) m_default = systemDefaultPrinterName();
        return m_default;
    }

private:
    // Whether what was read for `run` stands for the run open now; marks it read for it.
    static bool kept(int64_t& run) {
        const int64_t now = runDepth() > 0 ? runSerial() : -1;
        const bool stands = now >= 0 && run == now;
        run = now;
        return stands;
    }
    int64_t m_namesRun = -1, m_defaultRun = -1;
    std::vector<std::string> m_names;
    std::string m_default;
};

Catalog systemCatalog() {
    auto listing = std::make_shared<SystemListing>();
    return Catalog{[listing] {
                       std::vector<std::string> names = listing->names();
                       names.push_back(pdfPrinterName());
                       return names;
                   },
                   [listing] {
                       const std::string& name = listing->defaultName();
                       return name.empty() ? pdfPrinterName() : name;
                   },
                   [](const std::string& name) -> std::unique_ptr<PrintDevice> {
                       if (name == pdfPrinterName()) return makePdfDevice();
                       return makeSystemDevice(name);
                   }};
}

Catalog& catalog() {
    static Catalog c = systemCatalog();
    return c;
}

std::unique_ptr<Printer>& currentSlot() {
    static std::unique_ptr<Printer> current;
    return current;
}

std::string& pdfFileSlot() {
    static std::string file;
    return file;
}

std::unique_ptr<Printer> makePrinter(const std::string& name) {
    if (name.empty()) return std::make_unique<Printer>(makeNullDevice());
    return std::make_unique<Printer>(catalog().make(name));
}

void replaceCurrent(std::unique_ptr<Printer> next) {
    auto& slot = currentSlot();
    if (slot) slot->EndDoc();
    slot = std::move(next);
}

}  // namespace

std::vector<std::string> printerNames() { return catalog().names(); }

std::string defaultPrinterName() { return catalog().defaultName(); }

namespace {
const char* const kPdfPrinterSpanish = "Archivo PDF";
struct PdfNames {
    std::string printer = kPdfPrinterSpanish;
    std::string document;
    std::string programTitle;  // the title the document name is for
    std::optional<std::string> proposed;
};
PdfNames& pdfNamesSlot() {
    static PdfNames names;
    return names;
}
}  // namespace

const std::string& pdfPrinterName() { return pdfNamesSlot().printer; }

void setPdfNames(const std::string& printerName, const std::string& documentName) {
    pdfNamesSlot().printer = text::Trim(printerName).empty() ? kPdfPrinterSpanish : printerName;
    pdfNamesSlot().document = documentName;
    pdfNamesSlot().programTitle = ui::appTitle();
}

const std::string& pdfDocumentName() { return pdfNamesSlot().document; }

void setPdfProposedName(const std::optional<std::string>& name) { pdfNamesSlot().proposed = name; }
const std::optional<std::string>& pdfProposedName() { return pdfNamesSlot().proposed; }

std::string proposedPdfName(const std::string& jobName) {
    const PdfNames& names = pdfNamesSlot();
    if (names.proposed && !names.proposed->empty()) return *names.proposed;
    if (!names.proposed && !jobName.empty() && jobName == names.programTitle &&
        !names.document.empty())
        return names.document;
    return jobName.empty() ? pdfDialogTexts().untitledName : jobName;
}

Printer& printer() {
    auto& slot = currentSlot();
    if (!slot) slot = makePrinter(defaultPrinterName());
    return *slot;
}

bool selectPrinter(const std::string& name) {
    std::string wanted = text::UCase(text::Trim(name));
    if (wanted == text::UCase(kPdfPrinterSpanish))
        wanted = text::UCase(text::Trim(pdfPrinterName()));
    for (const std::string& installed : printerNames())
        if (text::UCase(text::Trim(installed)) == wanted) {
            if (currentSlot() && currentSlot()->DeviceName() == installed) return true;
            replaceCurrent(makePrinter(installed));
            return true;
        }
    return false;
}

void setPdfOutputFile(const std::string& path) { pdfFileSlot() = path; }
const std::string& pdfOutputFile() { return pdfFileSlot(); }

namespace {
PdfDialogTexts& pdfDialogTextsSlot() {
    static PdfDialogTexts texts;
    return texts;
}
}  // namespace

void setPdfDialogTexts(const PdfDialogTexts& texts) { pdfDialogTextsSlot() = texts; }
const PdfDialogTexts& pdfDialogTexts() { return pdfDialogTextsSlot(); }

namespace {
PdfFailureTexts& pdfFailureTextsSlot() {
    static PdfFailureTexts texts;
    return texts;
}
}  // namespace

void setPdfFailureTexts(const PdfFailureTexts& texts) { pdfFailureTextsSlot() = texts; }
const PdfFailureTexts& pdfFailureTexts() { return pdfFailureTextsSlot(); }

void beginPrintRun() {
    if (runDepth()++ > 0) return;
    ++runSerial();
    runDocuments() = 0;
}

namespace {
bool& lastRunDeclined() {
    static bool declined = false;
    return declined;
}
int32_t& lastRunStoppedAfter() {
    static int32_t documents = -1;
    return documents;
}
}  // namespace

bool endPrintRun() {
    if (runDepth() == 0) return true;
    if (--runDepth() > 0) return true;
    // The run is over before its devices finish, so that the document ended here is the
    // run's last one.
    auto& slot = currentSlot();
    lastRunDeclined() = slot && slot->device().runDeclined();
    const bool ended = !slot || slot->endRun();
    lastRunStoppedAfter() = ended ? -1 : std::min(slot->device().runStoppedAfter(), runDocuments());
    return ended;
}

bool printRunDeclined() { return lastRunDeclined(); }

int32_t printRunDocuments() { return printRunOpen() ? runDocuments() : 0; }

int32_t printRunStoppedAfter() { return lastRunStoppedAfter(); }

bool printRunOpen() { return runDepth() > 0; }

// --- recording ---

std::vector<std::string> RecordedPage::texts() const {
    std::vector<std::string> out;
    for (const auto& item : items)
        if (item.kind == RecordedItem::Text) out.push_back(item.text);
    return out;
}

std::vector<std::string> Recording::lines() const {
    std::vector<std::string> out;
    if (m_documents.empty()) return out;
    for (const auto& page : m_documents.back().pages)
        for (auto& t : page.texts()) out.push_back(t);
    return out;
}

Recording& installRecordingPrinters(const std::vector<std::string>& names) {
    static Recording recording;
    // The printer in use may still record into the shared record: its open document is ended
    // and the printer let go before the record is emptied.
    replaceCurrent(nullptr);
    recording.clear();
    catalog() =
        Catalog{[names] { return names; },
                [names] { return names.empty() ? std::string() : names.front(); },
                [](const std::string& name) { return makeRecordingDevice(name, recording); }};
    replaceCurrent(makePrinter(defaultPrinterName()));
    return recording;
}

void installSystemPrinters() {
    catalog() = systemCatalog();
    replaceCurrent(nullptr);
}

}  // namespace korva::platform::print
