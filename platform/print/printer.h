#pragma once
// The printer, as the system prints: positions and sizes in twips from the top left corner
// of the printable area, a current position (CurrentX, CurrentY), a current font, text
// printed line by line (continuing on a new page when a line passes the bottom), pictures,
// lines, new page, end of document, orientation. One printer is current for the whole
// process (printer()); the installed printers are the system's CUPS printers and the PDF
// file printer, which is always there (so a user without a printer still gets the pages).
//
// Pages start lazily: a document begins with its first drawing, and a new page asked for
// while the current page is still blank gives no sheet of its own, so a new page followed
// by the end of the document prints no empty sheet. A document that cannot begin raises its
// failure at that first drawing only: the rest of its drawing is dropped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korva::platform::print {

enum PrinterOrientation : int32_t { vbPRORPortrait = 1, vbPRORLandscape = 2 };
// Raster operations of PaintPicture: copy, and destination AND picture (a picture's white
// leaves the page as it was).
enum PictureOperation : int32_t { vbSrcCopy = 0xCC0020, vbSrcAnd = 0x8800C6 };

struct PrinterFont {
    std::string name = "Arial";  // the face name as set
    double size = 10;            // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// The page as a device lays it out, in twips.
struct PageArea {
    double paperWidth = 0, paperHeight = 0;
    double left = 0, top = 0;      // printable area within the paper
    double width = 0, height = 0;  // printable area
};

// What a printer draws on; one per kind of printer (Qt Print Support, PDF file, recording).
class PrintDevice {
public:
    virtual ~PrintDevice() = default;
    virtual std::string name() const = 0;
    virtual PageArea area(int32_t orientation) const = 0;
    // Starts a document with its first page; false when it cannot start (a cancelled file
    // choice): the document's drawing is then dropped.
    virtual bool startDocument(const std::string& jobName, int32_t orientation, int32_t copies) = 0;
    virtual void startPage(int32_t orientation) = 0;
    virtual void text(double x, double y, const std::string& text, const PrinterFont& font,
                      int32_t color, bool transparent) = 0;
    virtual void picture(const std::string& file, double x, double y, double width, double height,
                         int32_t operation) = 0;
    virtual void line(double x1, double y1, double x2, double y2, int32_t color, bool box,
                      double width) = 0;
    virtual void endDocument() = 0;
    virtual void abortDocument() = 0;
    // The print run ends (see beginPrintRun): what the device kept open for the run is
    // finished; false when the run's output could not be written whole.
    virtual bool endRun() { return true; }
    // Whether the user declined where the run's output was to go (the PDF file printer's save
    // dialog cancelled), so that nothing of it was printed; asked before endRun.
    virtual bool runDeclined() const { return false; }
    // After endRun: when the run stopped on the printer's queue part-way (a document did not
    // reach the queue, which took none of the run's later ones), how many of the run's
    // documents, from its first, reached it; -1 when the run did not stop so (its output
    // reached the printer, or failed, as a whole).
    virtual int32_t runStoppedAfter() const { return -1; }
};

class Printer {
public:
    explicit Printer(std::unique_ptr<PrintDevice> device);
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    std::string DeviceName() const;

    // 1 portrait, 2 landscape (380 otherwise); a change applies from the next page.
    int32_t Orientation() const { return m_orientation; }
    void setOrientation(int32_t value);
    int32_t Copies() const { return m_copies; }
    void setCopies(int32_t value);

    // The paper and the printable area, in twips, for the current orientation.
    double Width() const;
    double Height() const;
    double ScaleWidth() const;
    double ScaleHeight() const;

    double CurrentX() const { return m_x; }
    void setCurrentX(double value) { m_x = value; }
    double CurrentY() const { return m_y; }
    void setCurrentY(double value) { m_y = value; }

    // The face the printer selected for the name asked (see fonts.h); an empty name is
    // error 380.
    std::string FontName() const;
    void setFontName(const std::string& name);
    double FontSize() const { return m_font.size; }
    void setFontSize(double points);
    bool FontBold() const { return m_font.bold; }
    void setFontBold(bool value) { m_font.bold = value; }
    bool FontItalic() const { return m_font.italic; }
    void setFontItalic(bool value) { m_font.italic = value; }
    bool FontUnderline() const { return m_font.underline; }
    void setFontUnderline(bool value) { m_font.underline = value; }
    // Text drawn without filling its cell (on by default).
    bool FontTransparent() const { return m_transparent; }
    void setFontTransparent(bool value) { m_transparent = value; }
    int32_t ForeColor() const { return m_color; }
    void setForeColor(int32_t color) { m_color = color; }
    double DrawWidth() const { return m_drawWidth; }
    void setDrawWidth(double twips) { m_drawWidth = twips; }
    const PrinterFont& font() const { return m_font; }

    // Prints the text at the current position. With newLine the position goes to the start
    // of the next line; a line that would pass the bottom of the page goes on a new page
    // first. Without it the position stays after the text.
    void Print(const std::string& text = {}, bool newLine = true);
    double TextWidth(const std::string& text) const;
    double TextHeight(const std::string& text = "X") const;

    // Draws a picture file (BMP, PNG, JPEG or SVG) with its top left corner at (x, y); a
    // negative width or height takes the picture's own size. A missing file is error 53,
    // an unreadable one 481.
    void PaintPicture(const std::string& file, double x, double y, double width = -1,
                      double height = -1, int32_t operation = vbSrcCopy);
    // A picture's own size in twips (false when it cannot be read).
    static bool pictureSize(const std::string& file, double& width, double& height);
    // A line, or with box a rectangle, in the colour given (-1: ForeColor).
    void Line(double x1, double y1, double x2, double y2, int32_t color = -1, bool box = false);

    void NewPage();
    // Ends the document (it goes to the printer); nothing when nothing was drawn.
    void EndDoc();
    // Drops the document.
    void KillDoc();
    // Ends an open document and the device's print run (see endPrintRun).
    bool endRun();
    // The number of the page being printed (from 1).
    int32_t Page() const;
    // Whether the device holds a document (one that could not begin holds none).
    bool documentOpen() const { return m_started && !m_dropped; }

    PrintDevice& device() const { return *m_device; }

private:
    void ink();
    void resetDocument();
    std::unique_ptr<PrintDevice> m_device;
    int32_t m_orientation = vbPRORPortrait;
    int32_t m_copies = 1;
    double m_x = 0, m_y = 0;
    PrinterFont m_font;
    bool m_transparent = true;
    int32_t m_color = 0;
    double m_drawWidth = 15;
    bool m_started = false;    // the document has begun (or failed to)
    bool m_dropped = false;    // the document could not start: drawing is dropped
    bool m_runFailed = false;  // a document of the open print run could not begin
    bool m_pageInked = false;  // something was drawn on the current page
    bool m_pagePending = false;
    int32_t m_sheets = 0;
};

// The installed printers, in the system's order (the PDF file printer last).
std::vector<std::string> printerNames();
// The system's default printer (the PDF file printer when the system has none).
std::string defaultPrinterName();
// The name of the PDF file printer.
const std::string& pdfPrinterName();
// The current printer (the default printer until another is selected).
Printer& printer();
// Makes the installed printer of that name (trimmed, any letter case) current; false, and
// the current printer stays, when no installed printer has it. An open document of the
// current printer is ended first.
bool selectPrinter(const std::string& name);
// The file the PDF file printer writes its next documents to; "" asks for it with a save
// dialog when a document starts (cancelling drops the document).
void setPdfOutputFile(const std::string& path);
const std::string& pdfOutputFile();
// The texts of the PDF file printer's save dialog: its title, the name of its file type
// (the dialog shows the "*.pdf" pattern beside it) and the file name proposed for a document
// without a name. This layer does not know the program's language: a program sets them from its
// messages when it starts and when its language changes; until then they are Spanish.
struct PdfDialogTexts {
    std::string title = "Guardar como PDF";
    std::string fileType = "Documento PDF";
    std::string untitledName = "Documento";
};
void setPdfDialogTexts(const PdfDialogTexts& texts);
const PdfDialogTexts& pdfDialogTexts();
// The texts of the box shown when a PDF document (the PDF file printer's, or a job for a
// printer of the system) cannot be begun, "%1" standing for the file or the module; set as
// the dialog's texts are, Spanish until then.
struct PdfFailureTexts {
    std::string fileNotWritable = "No se puede escribir el archivo '%1'.";
    std::string moduleMissing =
        "Falta el módulo '%1' de la instalación, que escribe los documentos PDF.";
};
void setPdfFailureTexts(const PdfFailureTexts& texts);
const PdfFailureTexts& pdfFailureTexts();

// A print run: several printer documents that belong together, such as every return of one
// run of the print program. While a run is open the PDF file printer writes all of its
// documents, in order, into one file: the save dialog (when no file is set) comes once, at
// the run's first document, and the file is complete when endPrintRun has answered True.
// Outside a run every document is a file of its own. A run whose output cannot be begun (its
// file may not be written, the PDF module is missing) fails as one: the failure is raised at
// the first drawing of its first document, its documents are dropped and not begun again,
// and endPrintRun answers False. Runs nest; the outermost one counts.
void beginPrintRun();
// Ends the run: the current printer's open document is ended and its run's file written.
// False when the run's output could not be written whole (a file of its name then stays as
// it was).
bool endPrintRun();
// Whether the user declined the output of the run that ended last: nothing was printed
// because the PDF file printer's save dialog was cancelled. No failure: the caller tells the
// user nothing, and takes nothing as printed.
bool printRunDeclined();
bool printRunOpen();
// The documents begun in the open print run so far (a document begins with its first drawing),
// counted from its first; those that its printer's queue did not take count too.
int32_t printRunDocuments();
// When the print run that ended last stopped part-way on its printer's queue (a document did
// not reach the queue: the queue refused it, or it could not be sent whole; the run's later
// documents were then neither drawn further nor sent), how many of its documents, from its
// first, reached the queue; -1 when it did not stop so.
int32_t printRunStoppedAfter();
// Opens a run for the lifetime of the object; the owner should call end() to learn the
// outcome, otherwise the destructor ends the run and the outcome is lost.
class PrintRun {
public:
    PrintRun() { beginPrintRun(); }
    ~PrintRun() {
        if (m_open) endPrintRun();
    }
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;
    bool end() {
        if (!m_open) return true;
        m_open = false;
        return endPrintRun();
    }

private:
    bool m_open = true;
};

// --- tests ---

struct RecordedItem {
    enum Kind { Text, Picture, Line };
    Kind kind = Text;
    double x = 0, y = 0, width = 0, height = 0;  // a line: from (x, y) to (width, height)
    std::string text;                            // the text, or the picture's file
    PrinterFont font;
    int32_t color = 0;
    bool transparent = true;
    int32_t operation = vbSrcCopy;
};

struct RecordedPage {
    int32_t orientation = vbPRORPortrait;
    std::vector<RecordedItem> items;
    // The texts printed on the page, in order.
    std::vector<std::string> texts() const;
};

struct RecordedDocument {
    std::string deviceName;
    std::string jobName;
    int32_t copies = 1;
    std::vector<RecordedPage> pages;
    bool ended = false;
    bool killed = false;
};

// What the recording printers drew, document by document.
class Recording {
public:
    std::vector<RecordedDocument>& documents() { return m_documents; }
    const std::vector<RecordedDocument>& documents() const { return m_documents; }
    // The texts of every page of the last document, in order.
    std::vector<std::string> lines() const;
    void clear() { m_documents.clear(); }

private:
    std::vector<RecordedDocument> m_documents;
};

// Replaces the installed printers by recording printers of those names (the first is the
// default and becomes current); an empty list leaves the system without printers. Returns
// the record they share.
Recording& installRecordingPrinters(const std::vector<std::string>& names = {
                                        "Impresora de pruebas"});
// Restores the system's printers and the PDF file printer.
void installSystemPrinters();

}  // namespace korva::platform::print
