#include "platform/print/devices.h"

#include <cups/cups.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/fs/folders.h"
#include "platform/print/job_queue.h"
#include "platform/print/pdf_assembly.h"
#include "platform/print/pdf_names.h"
#include "platform/runtime/runtime_error.h"
#include "platform/svgpage/svg_drawing.h"
#include "platform/trace/trace.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/picture_size.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/save_folder.h"

namespace korva::platform::print {

using ui::q;
using ui::utf8;

namespace {

// A template of a work folder's name in the process's private temporary folder.
QString privateTemp(const char* p_template) {
    return QString::fromStdString(fs::tempFolder()) + "/" + p_template;
}

constexpr double kA4Width = 11906, kA4Height = 16838;  // twips
constexpr double kMargin = 360;                        // a quarter of an inch

PageArea a4(int32_t orientation) {
    PageArea a;
    bool landscape = orientation == vbPRORLandscape;
    a.paperWidth = landscape ? kA4Height : kA4Width;
    a.paperHeight = landscape ? kA4Width : kA4Height;
    a.left = a.top = kMargin;
    a.width = a.paperWidth - 2 * kMargin;
    a.height = a.paperHeight - 2 * kMargin;
    return a;
}

QPageLayout::Orientation qtOrientation(int32_t o) {
    return o == vbPRORLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

[[noreturn]] void printerError() { raise(482, "Printer error"); }

bool isSvg(const QString& path) { return path.endsWith(".svg", Qt::CaseInsensitive); }

QImage readRaster(const QString& path) {
    QImage image(path);
    return image;
}

// The picture with its white made transparent: drawn over the page it leaves the page's
// ink where the picture is white, as destination AND picture does with a black-and-white
// stamp.
QImage whiteTransparent(const QImage& source) {
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qRed(line[x]) > 250 && qGreen(line[x]) > 250 && qBlue(line[x]) > 250)
                line[x] = qRgba(255, 255, 255, 0);
    }
    return image;
}

// A picture in black and white only (a barcode's bitmap) as a one-bit image of black and
// white: so drawn, it reaches a PDF losslessly, one bit a pixel at the resolution it was
// made, where any other picture may be compressed with loss. Null for any other picture.
QImage blackAndWhite(const QImage& image) {
    if (image.depth() > 8 || image.colorCount() != 2) return {};
    for (QRgb c : image.colorTable())
        if (qAlpha(c) != 255 || ((c & 0xffffff) != 0 && (c & 0xffffff) != 0xffffff)) return {};
    // Qt's PDF writer keeps a one-bit image as such only when 0 is black and 1 white.
    QImage bits = image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    if ((bits.color(0) & 0xffffff) != 0) {
        bits.invertPixels();
        bits.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    }
    return bits;
}

// Draws on a Qt paged device (a PDF writer); positions in twips from the top left corner of
// the printable area.
class PainterDevice : public PrintDevice {
public:
    void startPage(int32_t orientation) override {
        newSheet(orientation);
        m_drawn = false;
    }

    void text(double x, double y, const std::string& value, const PrinterFont& font, int32_t color,
              bool transparent) override {
        m_drawn = true;
        QFont f = qtFont(font);
        m_painter.setFont(f);
        QFontMetricsF fm(f, device());
        QString s = q(value);
        if (!transparent)
            m_painter.fillRect(QRectF(px(x), px(y), fm.horizontalAdvance(s), fm.height()),
                               Qt::white);
        m_painter.setPen(ui::bgrToColor(color));
        m_painter.drawText(QPointF(px(x), px(y) + fm.ascent()), s);
    }

    void picture(const std::string& file, double x, double y, double width, double height,
                 int32_t operation) override {
        QRectF target(px(x), px(y), px(width), px(height));
        QString path = q(file);
        if (isSvg(path)) {
            const auto svg = svgpage::Drawing::of(path);
            // A background the device lays as one object shared by its pages, where it is
            // drawn among the page's drawing.
            if (svg->page() && underlay(svg->page(), target, m_drawn)) {
                m_drawn = false;
                return;
            }
            m_drawn = true;
            svg->draw(m_painter, target);
            return;
        }
        m_drawn = true;
        QImage image = readRaster(path);
        if (operation == vbSrcAnd) {
            image = whiteTransparent(image);
        } else if (QImage bits = blackAndWhite(image); !bits.isNull()) {
            image = bits;
        }
        m_painter.drawImage(target, image);
    }

    void line(double x1, double y1, double x2, double y2, int32_t color, bool box,
              double width) override {
        m_drawn = true;
        QPen pen(ui::bgrToColor(color));
        pen.setWidthF(std::max(1.0, px(width)));
        m_painter.setPen(pen);
        if (box)
            m_painter.drawRect(QRectF(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2))));
        else
            m_painter.drawLine(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2)));
    }

protected:
    virtual QPagedPaintDevice* device() const = 0;
    // Goes on to the next sheet.
    virtual void newSheet(int32_t orientation) {
        QPagedPaintDevice* d = device();
        d->setPageOrientation(qtOrientation(orientation));
        if (!d->newPage()) printerError();
    }
    // Lays a background on the current sheet as an object of its own instead of drawing it;
    // `drawnBefore`: something was drawn on the device's current page before it (and stays
    // under it). False when the device does not (it is then drawn on the page).
    virtual bool underlay(const std::shared_ptr<const svgpage::Page>& background,
                          const QRectF& target, bool drawnBefore) {
        return false;
    }
    // Begins painting on the device made for the document, or for its next part.
    void beginPainting() {
        if (!m_painter.begin(device())) printerError();
        m_scale = device()->logicalDpiX() / 1440.0;
        m_drawn = false;
    }
    // False when the device could not finish what was painted.
    bool endPainting() {
        if (!m_painter.isActive()) return true;
        return m_painter.end();
    }
    double px(double twips) const { return twips * m_scale; }

private:
    QPainter m_painter;
    double m_scale = 1;
    bool m_drawn = false;  // something was drawn on the device's current page
};

// A piece of the pages: a PDF file written by QPdfWriter, of a bounded number of sheets, which
// are one document's or, in a printer's print run, several documents'. Once written it is read
// once, whatever the number of documents that copy their sheets from it, and goes with the last
// of them.
struct Piece {
    QString file;
    bool written = false;               // whole on the disk
    std::unique_ptr<PdfSource> source;  // once written

    ~Piece() {
        source.reset();
        QFile::remove(file);
    }
};

// What a document drew in one piece: its sheets there, from the piece's page `first` on (see
// PdfAssembly::addPages), and the backgrounds it drew first there, which are its next forms.
struct Segment {
    std::shared_ptr<Piece> piece;
    size_t first = 0;
    std::vector<int32_t> layers;
    std::vector<std::shared_ptr<PdfSource>> forms;
};

// A document's PDF file being written (see pdf_assembly.h). It takes what the document drew in
// each piece once the piece is written, where that is done (a printer's jobs take theirs on the
// jobs' thread), and is finished after the last; with it, what its device hands on with the
// file (a printer's job: its title and copies).
struct PagesFile {
    std::unique_ptr<PdfAssembly> assembly;
    QString path;
    std::string title;
    int32_t copies = 1;
    int forms = 0;        // added to the file so far
    bool failed = false;  // a piece could not be written or copied

    // Copies a segment into the file with the forms it draws first; false (the file has then
    // failed) when it could not.
    bool add(const Segment& segment) {
        bool ok = !failed && segment.piece->written;
        for (size_t i = 0; ok && i < segment.forms.size(); ++i) {
            ok = assembly->addForm(*segment.forms[i]) == forms;
            ++forms;
        }
        ok = ok && assembly->addPages(*segment.piece->source, segment.first, segment.layers);
        failed = !ok;
        return ok;
    }
    // Finishes the file; false when it could not be written whole (the file of its name then
    // stays as it was).
    bool finish() {
        const bool ok = !failed && assembly && assembly->finish();
        assembly.reset();
        return ok;
    }
};

// A document's segment, handed on with its piece once the piece is written; `last`: the
// document's drawing ended in that piece.
struct Part {
    std::shared_ptr<PagesFile> file;
    Segment segment;
    bool last = false;
};

// Documents' pages written to PDF files as they come: the pages' own drawing by QPdfWriter, in
// pieces of a bounded number of sheets copied into the files as each is written, and each
// background once, where its pages draw it. A background is drawn once for the device, and
// read once, whatever the number of its documents (a printer's jobs): every document takes it
// from there. A document begins a piece of its own, or goes on in the piece being written on a
// new sheet (a printer's print run, whose documents then share what QPdfWriter writes once a
// piece, such as its fonts).
class PdfPagesDevice : public PainterDevice {
protected:
    QPagedPaintDevice* device() const override { return m_writer.get(); }

    // Starts writing a document's pages into `file`: on the next sheet of the piece being
    // written when `sharePiece` and the piece's paper is the document's, else in a piece of its
    // own. A file that cannot be begun is a run-time failure that names it (or the missing
    // module), and leaves every file as it was. The document's file, for what the device hands
    // on with it.
    PagesFile& openPages(const QString& file, const std::string& title, const QPageLayout& layout,
                         bool sharePiece = false) {
        // In the process's private temporary folder, whose lock tells the next start whether
        // this run still lives.
        if (!m_workFolder || !m_workFolder->isValid())
            m_workFolder = std::make_unique<QTemporaryDir>(privateTemp("korva-pdf-XXXXXX"));
        if (!m_workFolder->isValid()) printerError();
        auto pages = std::make_shared<PagesFile>();
        pages->path = file;
        pages->title = title;
        pages->assembly = std::make_unique<PdfAssembly>(file, q(title));
        pages->assembly->open();
        const bool shared =
            sharePiece && m_writer && m_layout.pageSize().isEquivalentTo(layout.pageSize()) &&
            m_layout.margins(QPageLayout::Point) == layout.margins(QPageLayout::Point);
        if (!shared) closePiece();
        m_document = std::move(pages);
        m_forms.clear();
        m_formCount = 0;
        if (shared) {
            m_segment = Segment{m_piece, 0, {}, {}};
            startPage(layout.orientation() == QPageLayout::Landscape ? vbPRORLandscape
                                                                     : vbPRORPortrait);
        } else {
            m_title = q(title);
            m_layout = layout;
            startPiece();
        }
        return *m_document;
    }
    bool pagesOpen() const { return m_document != nullptr; }
    // The run's next document, on the next sheet of the same file.
    void nextDocument(int32_t orientation) { startPage(orientation); }
    // The document's drawing is over: what it drew in the piece being written waits there,
    // handed on when the piece is written (closePiece); the piece stays open for the next
    // document.
    void endPages() {
        if (!m_document) return;
        m_parts.push_back(Part{std::move(m_document), std::move(m_segment), true});
        m_document.reset();
        m_segment = {};
    }
    // Writes the piece being written and hands on what its documents drew in it (pieceWritten);
    // a document still being drawn goes on in the next piece. A piece that cannot be written
    // fails the files of its documents.
    void closePiece() {
        if (!m_piece) return;
        const bool painted = endPainting();
        m_writer.reset();
        m_piece->written = painted;
        if (painted) m_piece->source = std::make_unique<PdfSource>(m_piece->file);
        if (m_document && !m_segment.layers.empty())
            m_parts.push_back(Part{m_document, std::move(m_segment), false});
        m_segment = {};
        m_piece.reset();
        std::vector<Part> parts = std::move(m_parts);
        m_parts.clear();
        pieceWritten(std::move(parts));
    }
    // Finishes the document's file; false when it could not be written whole.
    bool closePages() {
        const std::shared_ptr<PagesFile> file = m_document;
        if (!file) return true;
        endPages();
        closePiece();
        return file->finish();
    }
    // Drops the document being drawn: nothing of it is written. Its piece goes with it unless
    // other documents wait in it.
    void dropPages() {
        m_document.reset();
        m_segment = {};
        m_forms.clear();
        if (!m_parts.empty()) return;
        endPainting();
        m_writer.reset();
        m_piece.reset();
    }
    // The backgrounds' files as read go, once the documents that copy from them are done: the
    // device reads each once a print run, and keeps none after the run (nor until the end of the
    // process, when the module's own state may be gone before the device).
    void releaseBackgrounds() {
        for (auto& [key, background] : m_backgrounds) background.source.reset();
    }
    // The sheets of the piece being written (0: none).
    int pieceSheets() const { return m_piece ? m_sheets : 0; }
    // What the documents drew in a piece that is now written, in the order drawn: by default
    // copied into their files at once.
    virtual void pieceWritten(std::vector<Part> parts) {
        for (Part& part : parts) part.file->add(part.segment);
    }

private:
    // The sheets of a piece: what QPdfWriter keeps of a document grows with its pages, and
    // goes when the piece is written.
    static constexpr int kSheetsPerPiece = 500;

    void startPiece() {
        m_piece = std::make_shared<Piece>();
        m_piece->file = m_workFolder->filePath(QString("pages%1.pdf").arg(m_pieceCount++));
        m_writer = std::make_unique<QPdfWriter>(m_piece->file);
        m_writer->setResolution(kResolution);
        m_writer->setTitle(m_title);
        m_writer->setCreator("Korva");
        m_writer->setPageLayout(m_layout);
        m_segment = Segment{m_piece, 0, {PdfAssembly::kSheet, PdfAssembly::kPage}, {}};
        m_sheets = 1;
        m_piecePages = 1;
        beginPainting();
    }
    void newSheet(int32_t orientation) override {
        m_layout.setOrientation(qtOrientation(orientation));
        if (m_sheets < kSheetsPerPiece) {
            m_writer->setPageOrientation(qtOrientation(orientation));
            if (!m_writer->newPage()) printerError();
            if (m_segment.layers.empty()) m_segment.first = m_piecePages;
            ++m_piecePages;
            m_segment.layers.push_back(PdfAssembly::kSheet);
            m_segment.layers.push_back(PdfAssembly::kPage);
            ++m_sheets;
            return;
        }
        // A piece that cannot be written fails its documents' files; the drawing goes on.
        closePiece();
        startPiece();
    }
    bool underlay(const std::shared_ptr<const svgpage::Page>& background, const QRectF& target,
                  bool drawnBefore) override {
        const int form = this->form(background, target);
        if (form < 0) return false;
        if (drawnBefore) {
            // What follows goes on a page of its own, over the background.
            if (!m_writer->newPage()) printerError();
            ++m_piecePages;
            m_segment.layers.push_back(form);
        } else {
            m_segment.layers.back() = form;
        }
        m_segment.layers.push_back(PdfAssembly::kPage);
        return true;
    }

    // A background as drawn: the drawing (kept, so that the key stays its own), where, and the
    // page's orientation and size.
    using FormKey = std::tuple<std::shared_ptr<const svgpage::Page>, double, double, double, double,
                               int, double, double>;

    // The form of the document for a background drawn over `target` on the current page
    // layout; -1 when it cannot be drawn.
    int form(const std::shared_ptr<const svgpage::Page>& background, const QRectF& target) {
        const QSizeF size = m_layout.pageSize().size(QPageSize::Point);
        const FormKey key{background,     target.x(),      target.y(),
                          target.width(), target.height(), int(m_layout.orientation()),
                          size.width(),   size.height()};
        if (auto it = m_forms.find(key); it != m_forms.end()) return it->second;
        std::shared_ptr<PdfSource> pdf = drawnBackground(key, background, target);
        if (!pdf) return -1;
        const int form = m_formCount++;
        m_segment.forms.push_back(std::move(pdf));
        m_forms.emplace(key, form);
        return form;
    }
    // The background drawn into a one-page PDF of its own, the first time it is asked for,
    // and read, the first time in a print run; null when it cannot be drawn.
    std::shared_ptr<PdfSource> drawnBackground(const FormKey& key,
                                               const std::shared_ptr<const svgpage::Page>& page,
                                               const QRectF& target) {
        if (auto it = m_backgrounds.find(key); it != m_backgrounds.end()) {
            Background& b = it->second;
            if (!b.source) b.source = std::make_shared<PdfSource>(b.pdf);
            return b.source;
        }
        const QString pdf =
            m_workFolder->filePath(QString("background%1.pdf").arg(m_backgrounds.size()));
        bool drawn = false;
        {
            QPdfWriter writer(pdf);
            writer.setResolution(kResolution);
            writer.setPageLayout(m_layout);
            writer.setCreator("Korva");
            QPainter painter;
            if (painter.begin(&writer)) {
                page->draw(painter, target);
                drawn = painter.end();
            }
        }
        if (!drawn) {
            QFile::remove(pdf);
            return {};
        }
        auto source = std::make_shared<PdfSource>(pdf);
        m_backgrounds.emplace(key, Background{pdf, source});
        return source;
    }

    // A background drawn: its one-page PDF, and that file as read in the current print run.
    struct Background {
        QString pdf;
        std::shared_ptr<PdfSource> source;
    };

    static constexpr int kResolution = 1200;
    // The device's work folder: its pieces, and its backgrounds, drawn once as one-page PDFs
    // that every document drawing them takes from there, and that may be finished after the
    // device has drawn others.
    std::unique_ptr<QTemporaryDir> m_workFolder;
    std::map<FormKey, Background> m_backgrounds;
    // The document being drawn: its file, its forms by the background drawn, and its segment
    // in the piece being written.
    std::shared_ptr<PagesFile> m_document;
    std::map<FormKey, int> m_forms;
    int m_formCount = 0;
    Segment m_segment;
    // The piece being written, and what the documents whose drawing ended in it drew there.
    std::shared_ptr<Piece> m_piece;
    std::vector<Part> m_parts;
    std::unique_ptr<QPdfWriter> m_writer;
    QString m_title;
    QPageLayout m_layout;
    int m_sheets = 0;         // in the piece being written
    size_t m_piecePages = 0;  // the pages QPdfWriter has begun in it
    int m_pieceCount = 0;
};

// A printer's queue as libcups reaches it: its destination and what the scheduler tells of it
// (every attribute of the queue), asked at the first job and kept for the next ones, so that a
// print run asks for them once and each of its jobs costs the scheduler a request to create the
// job and one to send its document. Used on the thread of the device's jobs only.
class Queue {
public:
    explicit Queue(std::string p_name) : m_name(std::move(p_name)) {}
    ~Queue() { forget(); }
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;

    // Hands the PDF file to the queue as one job of that title and number of copies; whether
    // the queue took it whole (a job it took only in part is cancelled).
    bool send(const QString& p_file, const std::string& p_title, int32_t p_copies) {
        if (!reach()) return refused("it cannot be reached");
        QFile file(p_file);
        if (!file.open(QIODevice::ReadOnly)) return refused("its document cannot be read");
        const std::string copies = std::to_string(std::max(1, p_copies));
        cups_option_t* options = nullptr;
        const int count = cupsAddOption(CUPS_COPIES, copies.c_str(), 0, &options);
        int job = 0;
        const ipp_status_t created = cupsCreateDestJob(CUPS_HTTP_DEFAULT, m_dest, m_info, &job,
                                                       p_title.c_str(), count, options);
        cupsFreeOptions(count, options);
        if (created >= IPP_STATUS_REDIRECTION_OTHER_SITE || job <= 0) return refused("no job");
        const std::string name = utf8(QFileInfo(p_file).fileName());
        http_status_t status = cupsStartDestDocument(CUPS_HTTP_DEFAULT, m_dest, m_info, job,
                                                     name.c_str(), CUPS_FORMAT_PDF, 0, nullptr, 1);
        bool whole = true;
        std::vector<char> buffer(64 * 1024);
        while (status == HTTP_STATUS_CONTINUE) {
            const qint64 read = file.read(buffer.data(), qint64(buffer.size()));
            if (read <= 0) {
                whole = read == 0;
                break;
            }
            status = cupsWriteRequestData(CUPS_HTTP_DEFAULT, buffer.data(), size_t(read));
        }
        whole = whole && status == HTTP_STATUS_CONTINUE;
        // The request is answered whatever was sent, so that the connection serves the next.
        const ipp_status_t finished = cupsFinishDestDocument(CUPS_HTTP_DEFAULT, m_dest, m_info);
        if (whole && finished < IPP_STATUS_REDIRECTION_OTHER_SITE) return true;
        cupsCancelDestJob(CUPS_HTTP_DEFAULT, m_dest, job);
        return refused("the document did not reach it whole");
    }
    // The next job asks for the destination and its attributes again.
    void forget() {
        if (m_info) cupsFreeDestInfo(m_info);
        if (m_dest) cupsFreeDests(1, m_dest);
        m_info = nullptr;
        m_dest = nullptr;
    }

private:
    bool reach() {
        if (!m_dest) m_dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, m_name.c_str(), nullptr);
        if (m_dest && !m_info) m_info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, m_dest);
        return m_dest && m_info;
    }
    bool refused(const char* p_why) const {
        const char* said = cupsLastErrorString();
        trace::write("the queue " + m_name + " did not take a job: " + p_why +
                     (said && *said ? std::string(" (") + said + ")" : std::string()));
        return false;
    }

    std::string m_name;
    cups_dest_t* m_dest = nullptr;
    cups_dinfo_t* m_info = nullptr;
};

// A printer of the system (CUPS): a document is drawn as the PDF file printer draws it, on
// the printer's paper, and the finished file is the job sent to the printer's queue. Within a
// print run the documents are drawn into shared pieces of some tens of sheets (what QPdfWriter
// writes once a piece, its fonts above all, costs milliseconds whatever the number of pages): a
// piece's documents are finished and sent once it is written, while the next piece is drawn
// (JobQueue), each a whole file of its own pages; the run ends once every job is in the queue. A
// run whose queue does not take one of its documents stops there: its later documents are
// neither drawn further nor sent, so that those that reached the queue are the run's first ones
// (runStoppedAfter). Outside a run a document is in the queue when it ends.
class SystemDevice : public PdfPagesDevice {
public:
    explicit SystemDevice(const std::string& name)
        : m_name(name),
          m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)),
          m_target(name) {
        m_printer->setPrinterName(q(name));
    }
    ~SystemDevice() override {
        // The documents that ended reach the queue.
        dropPages();
        closePiece();
        m_queue.wait();
        releaseBackgrounds();
    }

    std::string name() const override { return m_name; }

    PageArea area(int32_t orientation) const override {
        QPageLayout layout = m_printer->pageLayout();
        layout.setOrientation(qtOrientation(orientation));
        QRectF full = layout.fullRectPoints(), paint = layout.paintRectPoints();
        PageArea a;
        a.paperWidth = full.width() * 20;
        a.paperHeight = full.height() * 20;
        a.left = paint.left() * 20;
        a.top = paint.top() * 20;
        a.width = paint.width() * 20;
        a.height = paint.height() * 20;
        return a;
    }

    bool startDocument(const std::string& jobName, int32_t orientation, int32_t copies) override {
        if (printRunOpen() && !m_inRun) {
            m_inRun = true;
            m_lastFailed = false;
        }
        // The queue stopped taking the run's documents.
        if (m_inRun && m_stopped) return false;
        if (!m_folder.isValid()) printerError();
        QPageLayout layout = m_printer->pageLayout();
        layout.setOrientation(qtOrientation(orientation));
        const QString jobFile = m_folder.filePath(QString("job%1.pdf").arg(m_jobCount++));
        openPages(jobFile, jobName, layout, m_inRun).copies = copies;
        return true;
    }
    void endDocument() override {
        if (!pagesOpen()) return;
        endPages();
        // A run's document waits in its piece until the piece has sheets enough or the run
        // ends; outside a run (the run's last document too, which its end ends) the document
        // reaches its queue now, or its failure is told now.
        if (printRunOpen() && pieceSheets() < kSheetsPerRunPiece) return;
        closePiece();
        if (printRunOpen()) return;
        const bool sent = m_queue.wait();
        if (!m_inRun) endJobs();
        if (!sent) {
            m_lastFailed = m_inRun;
            printerError();
        }
    }
    void abortDocument() override { dropPages(); }
    bool endRun() override {
        closePiece();
        const bool ok = m_queue.wait() && !m_lastFailed;
        m_stoppedAfter = m_stopped ? m_delivered : -1;
        m_inRun = m_lastFailed = false;
        endJobs();
        return ok;
    }
    int32_t runStoppedAfter() const override { return m_stoppedAfter; }

protected:
    void pieceWritten(std::vector<Part> parts) override {
        if (parts.empty()) return;
        m_queue.add([this, parts = std::move(parts)]() mutable { return sendPart(parts); });
    }

private:
    // A run's piece is written once it holds this many sheets, at the end of a document.
    static constexpr int kSheetsPerRunPiece = 40;

    // The jobs of a document outside a run, or of a run, are over: the next ones ask for the
    // queue afresh, and the queue takes them whatever it refused before.
    void endJobs() {
        releaseBackgrounds();
        m_target.forget();
        m_stopped = false;
        m_delivered = 0;
    }
    // Copies what the documents drew in a piece into their files, and hands each document whose
    // drawing ended there to the queue; whether each of those is there. The piece goes once
    // they are done with it.
    bool sendPart(std::vector<Part>& p_parts) {
        bool sent = true;
        for (Part& part : p_parts) {
            if (!m_stopped) part.file->add(part.segment);
            if (part.last && !sendJob(*part.file)) sent = false;
        }
        p_parts.clear();
        return sent;
    }
    // Finishes the document's file and hands it to the printer's queue, unless the queue has
    // stopped taking the run's documents; whether it is there.
    bool sendJob(PagesFile& p_file) {
        const bool sent = !m_stopped && p_file.finish() &&
                          m_target.send(p_file.path, p_file.title, p_file.copies);
        QFile::remove(p_file.path);
        if (sent) {
            ++m_delivered;
        } else {
            m_stopped = true;
        }
        return sent;
    }

    std::string m_name;
    std::unique_ptr<QPrinter> m_printer;  // the printer's paper and printable area
    QTemporaryDir m_folder{privateTemp("korva-job-XXXXXX")};
    int m_jobCount = 0;
    bool m_inRun = false;       // the device prints documents of an open print run
    bool m_lastFailed = false;  // the run's last document, which its end ended, did not reach
                                // the queue
    // A document of the run (or the one outside a run) did not reach the queue (set on the
    // jobs' thread, read on the drawing one); the documents that reached it before, counted on
    // the jobs' thread; and, of the run that ended last, how many reached it when it stopped
    // (-1 none).
    std::atomic<bool> m_stopped{false};
    int32_t m_delivered = 0;
    int32_t m_stoppedAfter = -1;
    Queue m_target;    // the jobs' thread's
    JobQueue m_queue;  // after the folder and the queue, so that it is done with them first
};

// The PDF file printer: A4 pages with a quarter-inch margin, written to the file set with
// setPdfOutputFile or chosen with a save dialog. Within a print run the file stays open from
// one document to the next, each document beginning on a new page, and is finished when the
// run ends.
class PdfDevice : public PdfPagesDevice {
public:
    ~PdfDevice() override { closeFile(); }
    std::string name() const override { return pdfPrinterName(); }
    PageArea area(int32_t orientation) const override { return a4(orientation); }

    bool startDocument(const std::string& jobName, int32_t orientation, int32_t copies) override {
        if (pagesOpen()) {
            const std::string& wanted = pdfOutputFile();
            if (wanted.empty() || wanted == m_file) {
                nextDocument(orientation);
                return true;
            }
            closeFile();  // another file was set in the middle of the run
        }
        // A run whose file was declined or lost drops its remaining documents; outside a
        // run every document starts afresh.
        if (!printRunOpen()) m_runDeclined = m_runFailed = false;
        if (m_runDeclined || m_runFailed) return false;
        std::string file = pdfOutputFile();
        if (file.empty()) {
            const PdfDialogTexts& texts = pdfDialogTexts();
            ui::FileDialogRequest r;
            r.mode = ui::FileDialogRequest::Save;
            r.title = texts.title;
            // The folder the user saved into last, else the documents folder (ui's rule).
            r.initialFolder = ui::documentsFolder();
            // The name for what is printed (pdf_names.h).
            const std::string name = proposedPdfName(jobName);
            r.fileName = r.initialFolder + "/" + name + ".pdf";
            r.filter = texts.fileType + "|*.pdf";
            std::optional<std::string> chosen = ui::FileDialog(r);
            if (!chosen) {
                m_runDeclined = printRunOpen();
                return false;
            }
            file = *chosen;
        }
        m_file = file;
        openPages(q(file), jobName,
                  QPageLayout(QPageSize(QPageSize::A4), qtOrientation(orientation),
                              QMarginsF(18, 18, 18, 18), QPageLayout::Point));
        return true;
    }
    void endDocument() override {
        if (!printRunOpen()) closeFile();
    }
    void abortDocument() override {
        // The file's pages cannot be taken back one document at a time: a dropped document
        // drops the file, and the rest of its run with it.
        dropPages();
        if (printRunOpen()) m_runFailed = true;
    }
    bool runDeclined() const override { return m_runDeclined; }
    bool endRun() override {
        closeFile();
        const bool ok = !m_runFailed;
        m_runFailed = false;
        m_runDeclined = false;
        return ok;
    }

private:
    // Finishes the file: its last page and its trailer are written when painting ends.
    void closeFile() {
        if (!closePages()) m_runFailed = true;
        releaseBackgrounds();
    }

    std::string m_file;
    bool m_runDeclined = false;  // the save dialog of this run was cancelled
    bool m_runFailed = false;    // a document of this run was dropped or the file not written
};

// Records what is drawn, for the tests.
class RecordingDevice : public PrintDevice {
public:
    RecordingDevice(std::string name, Recording& recording)
        : m_name(std::move(name)), m_recording(recording) {}
    std::string name() const override { return m_name; }
    PageArea area(int32_t orientation) const override { return a4(orientation); }
    bool startDocument(const std::string& jobName, int32_t orientation, int32_t copies) override {
        RecordedDocument doc;
        doc.deviceName = m_name;
        doc.jobName = jobName;
        doc.copies = copies;
        doc.pages.push_back(RecordedPage{orientation, {}});
        m_recording.documents().push_back(std::move(doc));
        return true;
    }
    void startPage(int32_t orientation) override {
        current().pages.push_back(RecordedPage{orientation, {}});
    }
    void text(double x, double y, const std::string& value, const PrinterFont& font, int32_t color,
              bool transparent) override {
        RecordedItem item;
        item.kind = RecordedItem::Text;
        item.x = x;
        item.y = y;
        item.text = value;
        item.font = font;
        item.color = color;
        item.transparent = transparent;
        add(item);
    }
    void picture(const std::string& file, double x, double y, double width, double height,
                 int32_t operation) override {
        RecordedItem item;
        item.kind = RecordedItem::Picture;
        item.x = x;
        item.y = y;
        item.width = width;
        item.height = height;
        item.text = file;
        item.operation = operation;
        add(item);
    }
    void line(double x1, double y1, double x2, double y2, int32_t color, bool box,
              double) override {
        RecordedItem item;
        item.kind = RecordedItem::Line;
        item.x = x1;
        item.y = y1;
        item.width = x2;
        item.height = y2;
        item.color = color;
        item.text = box ? "B" : "";
        add(item);
    }
    void endDocument() override { current().ended = true; }
    void abortDocument() override { current().killed = true; }

private:
    RecordedDocument& current() { return m_recording.documents().back(); }
    void add(const RecordedItem& item) { current().pages.back().items.push_back(item); }
    std::string m_name;
    Recording& m_recording;
};

class NullDevice : public PrintDevice {
public:
    std::string name() const override { return {}; }
    PageArea area(int32_t orientation) const override { return a4(orientation); }
    bool startDocument(const std::string&, int32_t, int32_t) override { printerError(); }
    void startPage(int32_t) override {}
    void text(double, double, const std::string&, const PrinterFont&, int32_t, bool) override {}
    void picture(const std::string&, double, double, double, double, int32_t) override {}
    void line(double, double, double, double, int32_t, bool, double) override {}
    void endDocument() override {}
    void abortDocument() override {}
};

}  // namespace

bool Printer::pictureSize(const std::string& file, double& width, double& height) {
    // A page background's size is asked at every sheet that draws it: an SVG file's is read
    // once while the file keeps its time of change and its size.
    const QString path = q(file);
    if (!isSvg(path)) return ui::pictureSize(file, width, height);
    const QFileInfo info(path);
    if (!info.exists()) return ui::pictureSize(file, width, height);
    struct Size {
        QDateTime changed;
        qint64 bytes = 0;
        bool read = false;
        double width = 0, height = 0;
    };
    static std::mutex mutex;
    static std::map<QString, Size> sizes;
    const std::lock_guard<std::mutex> lock(mutex);
    const QDateTime changed = info.lastModified();
    auto it = sizes.find(path);
    if (it == sizes.end() || it->second.changed != changed || it->second.bytes != info.size()) {
        Size size{changed, info.size(), false, 0, 0};
        size.read = ui::pictureSize(file, size.width, size.height);
        it = sizes.insert_or_assign(path, size).first;
    }
    const Size& size = it->second;
    width = size.width;
    height = size.height;
    return size.read;
}

std::vector<std::string> systemPrinterNames() {
    std::vector<std::string> names;
    for (const QString& n : QPrinterInfo::availablePrinterNames()) names.push_back(utf8(n));
    return names;
}

std::string systemDefaultPrinterName() { return utf8(QPrinterInfo::defaultPrinterName()); }

std::unique_ptr<PrintDevice> makeSystemDevice(const std::string& name) {
    return std::make_unique<SystemDevice>(name);
}
std::unique_ptr<PrintDevice> makePdfDevice() { return std::make_unique<PdfDevice>(); }
std::unique_ptr<PrintDevice> makeRecordingDevice(const std::string& name, Recording& recording) {
    return std::make_unique<RecordingDevice>(name, recording);
}
std::unique_ptr<PrintDevice> makeNullDevice() { return std::make_unique<NullDevice>(); }

}  // namespace korva::platform::print
