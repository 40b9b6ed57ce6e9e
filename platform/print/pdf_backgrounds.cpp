/*
 * Collects the page backgrounds of one PDF and merges them into the finished document. add() draws
 * a background that it has not met before into a one-page PDF in a temporary folder, and notes
 * which page uses which drawing. write() then turns those PDFs into forms and puts a call to the
 * right one in front of each noted page's content. One index links the steps: a drawing's number
 * in m_drawn is its position in m_files and in the forms of write().
 */
#include "platform/print/pdf_backgrounds.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <exception>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace korva::platform::print {

namespace {

// The name under which a page's resources hold background `i`.
std::string xobjectName(int i) { return "/KorvaFondo" + std::to_string(i); }

}  // namespace

// Qt replaces the XXXXXX with a unique ending and deletes the folder with this object, so write()
// has to run while the object lives.
PdfBackgrounds::PdfBackgrounds() : m_folder(QDir::tempPath() + "/korva-pdf-XXXXXX") {}

PdfBackgrounds::~PdfBackgrounds() = default;

bool PdfBackgrounds::add(int page, const std::shared_ptr<const Background>& background,
                         const QRectF& target, const QPageLayout& layout, int resolution) {
    if (!m_folder.isValid()) return false;
    const QSizeF size = layout.pageSize().size(QPageSize::Point);
    // The drawing compares by address and the numbers exactly, so equal drawings held in two
    // objects get a PDF each.
    const Key key{background,     target.x(),      target.y(),
                  target.width(), target.height(), int(layout.orientation()),
                  size.width(),   size.height()};
    auto it = m_drawn.find(key);
    if (it == m_drawn.end()) {
        const QString pdf = m_folder.filePath(QString("fondo%1.pdf").arg(m_files.size()));
        {
            QPdfWriter writer(pdf);
            writer.setResolution(resolution);
            writer.setPageLayout(layout);
            writer.setCreator("Korva");
            QPainter painter;
            if (!painter.begin(&writer)) return false;
            background->draw(painter, target);
            if (!painter.end()) return false;
        }
        // The number is taken before the push: the first drawing gets 0 and fondo0.pdf. A failed
        // drawing returned earlier, leaving no entry behind.
        it = m_drawn.emplace(key, int(m_files.size())).first;
        m_files.push_back(pdf);
    }
    // If a page is added twice, the later background ends up beneath the earlier one, as write()
    // puts each in front of what is there.
    m_pages.emplace_back(page, it->second);
    return true;
}

bool PdfBackgrounds::write(const QString& foreground, const QString& output) {
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processFile(QFile::encodeName(foreground).constData());
        // Each background's page as a form XObject of the document, copied once.
        std::vector<std::unique_ptr<QPDF>> sources;
        std::vector<QPDFObjectHandle> forms;
        for (const QString& f : m_files) {
            auto source = std::make_unique<QPDF>();
            source->setSuppressWarnings(true);
            source->processFile(QFile::encodeName(f).constData());
            auto pages = QPDFPageDocumentHelper(*source).getAllPages();
            if (pages.empty()) return false;
            forms.push_back(document.copyForeignObject(pages.front().getFormXObjectForPage()));
            // qpdf may read a copied stream's data only when the document is written, so the
            // sources must outlive writer.write().
            sources.push_back(std::move(source));
        }
        auto pages = QPDFPageDocumentHelper(document).getAllPages();
        for (const auto& [page, background] : m_pages) {
            if (page < 0 || size_t(page) >= pages.size()) return false;
            QPDFPageObjectHelper& p = pages[size_t(page)];
            // With true, inherited or indirect resources are first copied to this page, so the
            // entries set below do not alter a dictionary shared with other pages.
            QPDFObjectHandle resources = p.getAttribute("/Resources", true);
            if (!resources.isDictionary()) {
                resources = QPDFObjectHandle::newDictionary();
                p.getObjectHandle().replaceKey("/Resources", resources);
            }
            QPDFObjectHandle xobjects = resources.getKey("/XObject");
            if (!xobjects.isDictionary()) {
                xobjects = QPDFObjectHandle::newDictionary();
                resources.replaceKey("/XObject", xobjects);
            }
            const std::string name = xobjectName(background);
            xobjects.replaceKey(name, forms[size_t(background)]);
            // Drawn before the page's own drawing, in the page's untouched coordinates: the
            // background's page has the same size and orientation.
            p.addPageContents(QPDFObjectHandle::newStream(&document, "q " + name + " Do Q\n"),
                              true);
        }
        QPDFWriter writer(document, QFile::encodeName(output).constData());
        writer.setObjectStreamMode(qpdf_o_generate);
        writer.setStreamDataMode(qpdf_s_compress);
        writer.setDeterministicID(true);
        writer.write();
        return true;
    } catch (const std::exception&) {
        // The failure may have come midway through writing, and a partial file must not remain.
        QFile::remove(output);
        return false;
    }
}

}  // namespace korva::platform::print
