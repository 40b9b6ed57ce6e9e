// The PDF writing that reads PDF files with qpdf (see pdf_assembly.h), built as a module of its
// own that the programs open at their first PDF document (pdf_module.h), so that qpdf and the
// libraries it brings are not loaded at every start.
#include "platform/print/pdf_module.h"

#include <QByteArray>
#include <QFile>
#include <exception>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <utility>

namespace korva::platform::print {

namespace {

std::string reference(int number) { return std::to_string(number) + " 0 R"; }

// A dictionary key or name as PDF writes it.
std::string nameText(const std::string& name) { return QPDFObjectHandle::newName(name).unparse(); }

// A text string as PDF writes it, in UTF-16 (big-endian, after its byte order mark), as Qt writes
// a document's title.
std::string textString(const QString& text) {
    std::string bytes = "\xfe\xff";
    for (const char16_t c : text.toStdU16String()) {
        bytes += char(c >> 8);
        bytes += char(c & 0xff);
    }
    return QPDFObjectHandle::newString(bytes).unparse();
}

// Data in zlib's format, as /FlateDecode reads it: qCompress's, without its four bytes of length.
QByteArray deflated(const char* data, size_t size) {
    QByteArray packed = qCompress(QByteArray::fromRawData(data, qsizetype(size)));
    packed.remove(0, 4);
    return packed;
}

// The name under which a page's resources hold form `i`.
std::string formName(int i) { return "/KorvaBackground" + std::to_string(i); }

}  // namespace

// The file being written: what it needs to know of the objects written, a few numbers a
// sheet. The objects but the streams are written in object streams (PDF 1.5), compressed a
// hundred or so at a time, and found through a cross-reference stream.
struct Output {
    QFile file;
    bool ok = true;
    qint64 at = 0;
    // Where each object is, by its number (0: not written yet): its offset in the file, or for
    // an object in an object stream, -1 - (the stream's number * 65536 + its index there).
    std::vector<qint64> offsets{0};
    int pageTree = 0;
    std::vector<int> pages;      // each sheet's page object
    std::vector<int> forms;      // each form's object
    std::vector<int> formCalls;  // the content stream drawing each form (0: not written yet)
    int save = 0, restore = 0;   // the content streams "q" and "Q"
    std::string version = "1.5";
    std::string catalog;  // the entries of the first piece's catalog but its pages
    std::string trailer;  // the first piece's /Info and /ID
    bool first = true;
    // The object stream being filled: its number, its objects' numbers and offsets, their text.
    static constexpr int kPerObjectStream = 128;
    int objectStream = 0, inObjectStream = 0;
    std::string objectIndex, objectTexts;

    void put(const char* data, size_t size) {
        if (file.write(data, qint64(size)) != qint64(size)) ok = false;
        at += qint64(size);
    }
    void put(const std::string& s) { put(s.data(), s.size()); }
    int reserve() {
        offsets.push_back(0);
        return int(offsets.size() - 1);
    }
    void begin(int n) {
        offsets[size_t(n)] = at;
        put(std::to_string(n) + " 0 obj\n");
    }
    void object(int n, const std::string& body) {
        if (objectStream == 0) objectStream = reserve();
        offsets[size_t(n)] = -1 - (qint64(objectStream) * 65536 + inObjectStream);
        objectIndex += std::to_string(n) + ' ' + std::to_string(objectTexts.size()) + ' ';
        objectTexts += body;
        objectTexts += '\n';
        if (++inObjectStream == kPerObjectStream) endObjectStream();
    }
    void endObjectStream() {
        if (objectStream == 0) return;
        const std::string data = objectIndex + objectTexts;
        stream(objectStream,
               "/Type /ObjStm /N " + std::to_string(inObjectStream) + " /First " +
                   std::to_string(objectIndex.size()) + ' ',
               data.data(), data.size(), true);
        objectStream = inObjectStream = 0;
        objectIndex.clear();
        objectTexts.clear();
    }
    // A stream: its dictionary's entries but /Length, and its data, compressed on the way
    // when `compress` (the data then has no filter of its own).
    void stream(int n, std::string entries, const char* data, size_t size, bool compress) {
        QByteArray packed;
        if (compress) {
            packed = deflated(data, size);
            data = packed.constData();
            size = size_t(packed.size());
            entries += "/Filter /FlateDecode ";
        }
        begin(n);
        put("<<" + entries + "/Length " + std::to_string(size) + ">>\nstream\n");
        put(data, size);
        put("\nendstream\nendobj\n");
    }
    int smallStream(const std::string& content) {
        const int n = reserve();
        stream(n, {}, content.data(), content.size(), false);
        return n;
    }
};

namespace {

// Copies objects of one source file into the document, each once and renumbered: an object is
// numbered when something copied refers to it, and written by flush().
class Copier {
public:
    explicit Copier(Output& out) : m_out(out) {}

    int number(QPDFObjectHandle h) {
        auto [it, added] = m_numbers.emplace(h.getObjGen(), 0);
        if (added) {
            it->second = m_out.reserve();
            m_pending.emplace_back(h, it->second);
        }
        return it->second;
    }
    // The PDF text of an object as found where it is used: a reference for an indirect one.
    void direct(QPDFObjectHandle h, std::string& s) {
        if (h.isIndirect())
            s += reference(number(h));
        else
            value(h, s);
    }
    // The entries of a dictionary, but those named in `except` and the null ones.
    void entries(QPDFObjectHandle dictionary, std::string& s,
                 std::initializer_list<const char*> except = {}) {
        for (auto& [key, v] : dictionary.getDictAsMap()) {
            bool skip = v.isNull();
            for (const char* e : except) skip = skip || key == e;
            if (skip) continue;
            s += nameText(key);
            s += ' ';
            direct(v, s);
            s += ' ';
        }
    }
    // Writes the objects referred to so far, and what they refer to.
    void flush() {
        while (!m_pending.empty()) {
            auto [h, n] = m_pending.back();
            m_pending.pop_back();
            write(h, n);
        }
    }

private:
    void value(QPDFObjectHandle h, std::string& s) {
        if (h.isArray()) {
            s += '[';
            for (auto& e : h.getArrayAsVector()) {
                direct(e, s);
                s += ' ';
            }
            s += ']';
        } else if (h.isDictionary()) {
            s += "<<";
            entries(h, s);
            s += ">>";
        } else {
            s += h.unparseResolved();
        }
    }
    void write(QPDFObjectHandle h, int n) {
        if (h.isStream()) {
            std::string e;
            entries(h.getDict(), e, {"/Length"});
            const std::shared_ptr<Buffer> raw = h.getRawStreamData();
            m_out.stream(n, e, reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize(),
                         false);
        } else {
            std::string s;
            value(h, s);
            m_out.object(n, s);
        }
    }

    Output& m_out;
    std::map<QPDFObjGen, int> m_numbers;
    std::vector<std::pair<QPDFObjectHandle, int>> m_pending;
};

// A sheet being gathered from its layers.
struct Sheet {
    QPDFObjectHandle base;  // its first page, whose size and other entries it takes
    std::string contents, annotations;
    std::map<std::string, std::map<std::string, std::string>> resources;  // by kind and name
    std::map<std::string, std::string> otherResources;                    // e.g. /ProcSet

    void addPage(Copier& c, QPDFPageObjectHelper page) {
        QPDFObjectHandle p = page.getObjectHandle();
        if (!base.isInitialized()) base = p;
        QPDFObjectHandle k = p.getKey("/Contents");
        for (auto& stream : k.isArray() ? k.getArrayAsVector() : std::vector{k})
            if (!stream.isNull()) {
                c.direct(stream, contents);
                contents += ' ';
            }
        // The pieces' writer names a resource by its object's number: pages of one piece
        // that use the same name use the same object.
        QPDFObjectHandle r = page.getAttribute("/Resources", false);
        if (r.isDictionary())
            for (auto& [kind, entries] : r.getDictAsMap()) {
                if (!entries.isDictionary()) {
                    std::string& slot = otherResources[kind];
                    if (slot.empty()) c.direct(entries, slot);
                    continue;
                }
                auto& names = resources[kind];
                for (auto& [name, v] : entries.getDictAsMap()) {
                    if (v.isNull()) continue;
                    std::string& slot = names[name];
                    if (slot.empty()) c.direct(v, slot);
                }
            }
        QPDFObjectHandle a = p.getKey("/Annots");
        if (a.isArray())
            for (auto& e : a.getArrayAsVector()) {
                c.direct(e, annotations);
                annotations += ' ';
            }
    }
    void addStream(int number) { contents += reference(number) + ' '; }

    std::string text(Copier& c, int pageTree) {
        std::string s = "<</Type /Page /Parent " + reference(pageTree) + " /Contents [" + contents +
                        "] /Resources <<";
        for (auto& [kind, names] : resources) {
            s += nameText(kind) + " <<";
            for (auto& [name, v] : names) s += nameText(name) + ' ' + v + ' ';
            s += ">> ";
        }
        for (auto& [kind, v] : otherResources) s += nameText(kind) + ' ' + v + ' ';
        s += ">> ";
        if (!annotations.empty()) s += "/Annots [" + annotations + "] ";
        QPDFPageObjectHelper page(base);
        for (const char* inherited : {"/MediaBox", "/CropBox", "/Rotate"}) {
            QPDFObjectHandle v = page.getAttribute(inherited, false);
            if (v.isNull()) continue;
            s += std::string(inherited) + ' ';
            c.direct(v, s);
            s += ' ';
        }
        c.entries(base, s,
                  {"/Type", "/Parent", "/Contents", "/Resources", "/Annots", "/MediaBox",
                   "/CropBox", "/Rotate"});
        return s + ">>";
    }
};

std::unique_ptr<QPDF> readPdf(const QString& path) {
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    pdf->processFile(QFile::encodeName(path).constData());
    return pdf;
}

// A PDF file that documents copy from: read at its first use, and, for a background, its first
// page made a form with its content compressed once, whatever the number of documents that
// take it. Its users lock it for each use.
class QpdfSource final : public PdfSourceModule {
public:
    explicit QpdfSource(const QString& path) : m_path(path) {}

    std::mutex mutex;

    // The file, read the first time; null when it cannot be read.
    QPDF* pdf() {
        if (!m_read) {
            m_read = true;
            try {
                m_pdf = readPdf(m_path);
                m_pages = QPDFPageDocumentHelper(*m_pdf).getAllPages();
            } catch (const std::exception&) {
                m_pdf.reset();
                m_pages.clear();
            }
        }
        return m_pdf.get();
    }
    // Its pages, once read.
    const std::vector<QPDFPageObjectHelper>& pages() const { return m_pages; }

    // Its first page as a form XObject: the form, and its content compressed (its dictionary
    // then holds no filter of its own), made the first time; null when there is none.
    struct Form {
        QPDFObjectHandle object;
        QByteArray content;
    };
    const Form* form() {
        if (!m_form && pdf() && !m_pages.empty()) {
            Form f;
            f.object = m_pages.front().getFormXObjectForPage();
            const std::shared_ptr<Buffer> data = f.object.getStreamData(qpdf_dl_all);
            f.content = deflated(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
            m_form = std::make_unique<Form>(std::move(f));
        }
        return m_form.get();
    }

private:
    QString m_path;
    bool m_read = false;
    std::unique_ptr<QPDF> m_pdf;
    std::vector<QPDFPageObjectHelper> m_pages;
    std::unique_ptr<Form> m_form;
};

}  // namespace

// The writer of one document.
class QpdfAssembly final : public PdfAssemblyModule {
public:
    QpdfAssembly(const QString& output, const QString& title)
        : m_out(std::make_unique<Output>()), m_title(title) {
        m_out->file.setFileName(output);
    }
    bool open() override;
    int addForm(PdfSourceModule& pdf) override;
    bool addPages(PdfSourceModule& piece, size_t first,
                  const std::vector<int32_t>& layers) override;
    bool finish() override;

private:
    static constexpr int32_t kSheet = PdfAssembly::kSheet;
    static constexpr int32_t kPage = PdfAssembly::kPage;
    // Takes the catalog's entries and the trailer's /Info and /ID of the document's first piece.
    void takeFirst(Copier& c, QPDF& in);
    std::unique_ptr<Output> m_out;
    QString m_title;
};

bool QpdfAssembly::open() {
    Output& o = *m_out;
    if (!o.file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    o.put("%PDF-1.5\n%\xe2\xe3\xcf\xd3\n");
    o.pageTree = o.reserve();
    o.save = o.smallStream("q\n");
    o.restore = o.smallStream("Q\n");
    return o.ok;
}

int QpdfAssembly::addForm(PdfSourceModule& pdf) {
    Output& o = *m_out;
    auto& source = static_cast<QpdfSource&>(pdf);
    const std::lock_guard<std::mutex> lock(source.mutex);
    try {
        const QpdfSource::Form* form = source.form();
        if (!form) return -1;
        Copier c(o);
        std::string e;
        QPDFObjectHandle object = form->object;
        c.entries(object.getDict(), e, {"/Length", "/Filter", "/DecodeParms"});
        const int n = o.reserve();
        o.stream(n, e + "/Filter /FlateDecode ", form->content.constData(),
                 size_t(form->content.size()), false);
        c.flush();
        o.forms.push_back(n);
        o.formCalls.push_back(0);
        return o.ok ? int(o.forms.size() - 1) : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

void QpdfAssembly::takeFirst(Copier& c, QPDF& in) {
    Output& o = *m_out;
    o.first = false;
    c.entries(in.getRoot(), o.catalog, {"/Type", "/Pages", "/Version"});
    QPDFObjectHandle trailer = in.getTrailer();
    QPDFObjectHandle info = trailer.getKey("/Info");
    if (!m_title.isEmpty() && info.isDictionary()) {
        // The piece may hold other documents' pages, and their title.
        std::string s = "<<";
        c.entries(info, s, {"/Title"});
        const int n = o.reserve();
        o.object(n, s + "/Title " + textString(m_title) + ">>");
        o.trailer += "/Info " + reference(n) + ' ';
    } else if (!info.isNull()) {
        o.trailer += "/Info ";
        c.direct(info, o.trailer);
        o.trailer += ' ';
    }
    QPDFObjectHandle id = trailer.getKey("/ID");
    if (!id.isNull()) {
        o.trailer += "/ID ";
        c.direct(id, o.trailer);
        o.trailer += ' ';
    }
}

bool QpdfAssembly::addPages(PdfSourceModule& piece, size_t first,
                            const std::vector<int32_t>& layers) {
    Output& o = *m_out;
    auto& source = static_cast<QpdfSource&>(piece);
    const std::lock_guard<std::mutex> lock(source.mutex);
    try {
        QPDF* in = source.pdf();
        if (!in) return false;
        const std::vector<QPDFPageObjectHelper>& pages = source.pages();
        Copier c(o);
        if (in->getPDFVersion() > o.version) o.version = in->getPDFVersion();
        if (o.first) takeFirst(c, *in);
        size_t next = first;
        for (size_t i = 0; i < layers.size();) {
            if (layers[i] != kSheet) return false;
            size_t end = i + 1;
            while (end < layers.size() && layers[end] != kSheet) ++end;
            Sheet sheet;
            for (size_t l = i + 1; l < end; ++l) {
                const bool last = l + 1 == end;
                if (layers[l] == kPage) {
                    if (next >= pages.size()) return false;
                    // A page followed by more of its sheet keeps its changes of the graphics
                    // state (its coordinates) to itself.
                    if (!last) sheet.addStream(o.save);
                    sheet.addPage(c, pages[next++]);
                    if (!last) sheet.addStream(o.restore);
                } else {
                    const int f = layers[l];
                    if (f < 0 || size_t(f) >= o.forms.size()) return false;
                    if (o.formCalls[size_t(f)] == 0)
                        o.formCalls[size_t(f)] = o.smallStream("q " + formName(f) + " Do Q\n");
                    sheet.addStream(o.formCalls[size_t(f)]);
                    sheet.resources["/XObject"][formName(f)] = reference(o.forms[size_t(f)]);
                }
            }
            if (!sheet.base.isInitialized()) return false;
            const int n = o.reserve();
            o.object(n, sheet.text(c, o.pageTree));
            o.pages.push_back(n);
            c.flush();
            i = end;
        }
        c.flush();
        return o.ok;
    } catch (const std::exception&) {
        return false;
    }
}

bool QpdfAssembly::finish() {
    Output& o = *m_out;
    if (!o.file.isOpen()) return false;
    std::string kids;
    for (int p : o.pages) kids += reference(p) + ' ';
    o.object(o.pageTree,
             "<</Type /Pages /Kids [" + kids + "] /Count " + std::to_string(o.pages.size()) + ">>");
    const int catalog = o.reserve();
    o.object(catalog, "<</Type /Catalog /Pages " + reference(o.pageTree) + ' ' +
                          (o.version != "1.5" ? "/Version /" + o.version + ' ' : "") + o.catalog +
                          ">>");
    o.endObjectStream();
    // The cross-reference stream: for each object its kind (1 in the file, 2 in an object
    // stream), then its offset or its stream's number (5 bytes), then its index there (2).
    const int xref = o.reserve();
    const qint64 xrefAt = o.at;
    o.offsets[size_t(xref)] = xrefAt;
    std::string table;
    table.reserve(o.offsets.size() * 8);
    auto entry = [&table](int kind, qint64 field, int index) {
        table += char(kind);
        for (int shift = 32; shift >= 0; shift -= 8) table += char((field >> shift) & 0xff);
        table += char((index >> 8) & 0xff);
        table += char(index & 0xff);
    };
    entry(0, 0, 0xffff);
    for (size_t n = 1; n < o.offsets.size(); ++n) {
        const qint64 where = o.offsets[n];
        if (where == 0) o.ok = false;  // referred to, never written
        if (where >= 0)
            entry(1, where, 0);
        else
            entry(2, (-1 - where) / 65536, int((-1 - where) % 65536));
    }
    o.stream(xref,
             "/Type /XRef /Size " + std::to_string(o.offsets.size()) + " /W [1 5 2] /Root " +
                 reference(catalog) + ' ' + o.trailer,
             table.data(), table.size(), true);
    o.put("startxref\n" + std::to_string(xrefAt) + "\n%%EOF\n");
    if (!o.file.flush()) o.ok = false;
    o.file.close();
    return o.ok && o.file.error() == QFileDevice::NoError;
}

}  // namespace korva::platform::print

extern "C" __attribute__((visibility("default"))) korva::platform::print::PdfAssemblyModule*
korva_new_pdf_assembly(const QString& output, const QString& title) {
    return new korva::platform::print::QpdfAssembly(output, title);
}

extern "C" __attribute__((visibility("default"))) korva::platform::print::PdfSourceModule*
korva_new_pdf_source(const QString& pdf) {
    return new korva::platform::print::QpdfSource(pdf);
}
