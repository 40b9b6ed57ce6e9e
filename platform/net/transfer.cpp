/*
 * Runs FTP and HTTP transfers through libcurl without a thread of its own: work advances only
 * while the caller is inside pump. A Session sets up a request in start, and each pump lets curl
 * move data, which comes back through onBody into a PartFile, then reports progress, asks for a
 * cancel and checks for silence. finish or stop ends the request and leaves the outcome in result.
 * FtpClient keeps one Session across requests, so its connection is reused, and adds a current
 * folder; download drives a Session of its own to the end in one call.
 */
#include "platform/net/transfer.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace korva::platform::net {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

void initialiseOnce() {
    static std::once_flag once;
    // curl wants its global setup done before any handle is made; call_once also makes a second
    // thread wait until the first has finished it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The file a download goes into: a temporary name beside the destination, renamed into
// place when complete and removed otherwise.
class PartFile {
public:
    ~PartFile() { discard(); }

    bool open(const std::string& destination, std::string& error) {
        discard();
        m_destination = destination;
        // The name lies in the destination's folder so that the later rename stays within one file
        // system and replaces the old file in a single step. mkostemp overwrites the six X in this
        // string, which afterwards holds the real name.
        std::string pattern = destination + ".partXXXXXX";
        m_fd = mkostemp(pattern.data(), O_CLOEXEC);
        if (m_fd < 0) {
            error = "Cannot write " + destination + ": " + std::strerror(errno);
            return false;
        }
        // mkostemp creates the file as 0600 and rename keeps the mode, so without this the
        // finished download would be readable by its owner alone.
        fchmod(m_fd, 0644);
        m_temporary = pattern;
        return true;
    }
    bool isOpen() const { return m_fd >= 0; }

    // write() may take only part of the data: if 600 of 1000 bytes go out, the loop goes round
    // again for the other 400. A call interrupted by a signal is repeated.
    bool write(const char* data, size_t size) {
        while (size > 0) {
            ssize_t n = ::write(m_fd, data, size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            data += n;
            size -= static_cast<size_t>(n);
        }
        return true;
    }

    // Keeps the first `size` bytes written.
    bool truncate(int64_t size) { return ::ftruncate(m_fd, static_cast<off_t>(size)) == 0; }

    // Needs an open file. The descriptor is given up first, so a later discard() neither closes it
    // twice nor removes the committed file. close() is checked because some file systems report a
    // failed write only there, and then the rename is skipped.
    bool commit(std::string& error) {
        int fd = m_fd;
        m_fd = -1;
        bool ok = ::close(fd) == 0 && std::rename(m_temporary.c_str(), m_destination.c_str()) == 0;
        if (!ok) {
            // The message is built before unlink, which could change errno.
            error = "Cannot write " + m_destination + ": " + std::strerror(errno);
            ::unlink(m_temporary.c_str());
        }
        m_temporary.clear();
        return ok;
    }

    void discard() {
        // Makes the call harmless when nothing was opened or the file is already committed.
        if (m_fd < 0) return;
        ::close(m_fd);
        ::unlink(m_temporary.c_str());
        m_fd = -1;
        m_temporary.clear();
    }

private:
    // A value of 0 or more means that a temporary file exists and is owned here.
    int m_fd = -1;
    std::string m_temporary;
    std::string m_destination;
};

bool hasControlCharacter(const std::string& s) {
    // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative there
    // and pass for control characters.
    return std::any_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// Percent-encoding of one level of a path: everything but the unreserved characters.
std::string escapeSegment(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Taking the bytes as unsigned suits isalnum and keeps the shift below within the 16 digits:
    // "ñ", bytes C3 B1, becomes "%C3%B1".
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

// One request at a time over a multi handle whose connection cache keeps the connection
// between requests.
struct Session {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    Options options;
    Result result;
    // True just while the easy handle is attached to the multi handle.
    bool running = false;
    // The destination (empty: no body is kept), whether the server has begun to send, and
    // whether the caller's `opened` stopped the transfer then.
    std::string destination;
    bool begun = false;
    bool stoppedWhenOpened = false;
    // Why the part file could not be opened. curl itself would only report a write error, so
    // finish() prefers this text.
    std::string writeError;
    PartFile file;
    Clock::time_point lastActivity;
    int64_t received = 0;
    int64_t expected = 0;
    // The byte count last told to the caller; -1 means none yet, so that a count of 0 is told as
    // well.
    int64_t reported = -1;
    std::string lastReply;
    // curl keeps a pointer to this buffer, so it has to live as long as the easy handle.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // curl does not copy the list; it is freed only by the next start or on closing.
    curl_slist* headers = nullptr;

    ~Session() { closeConnection(); }

    // The server has begun to send: the caller is told, then the part file is made. False
    // stops the transfer.
    bool begin() {
        begun = true;
        // Without an `opened` callback the transfer simply goes on.
        if (options.opened && !options.opened()) {
            stoppedWhenOpened = true;
            return false;
        }
        return destination.empty() || file.open(destination, writeError);
    }

    // Returning anything but n makes curl abort with a write error. finish() then tells the real
    // cause from stoppedWhenOpened and writeError.
    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        auto* s = static_cast<Session*>(self);
        size_t n = size * count;
        if (!s->begun && !s->begin()) return 0;
        if (s->file.isOpen() && !s->file.write(data, n)) return 0;
        s->received += static_cast<int64_t>(n);
        s->lastActivity = Clock::now();
        return n;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
        auto* s = static_cast<Session*>(self);
        size_t n = size * count;
        std::string line(data, n);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        // curl passes FTP replies through the header callback too. "550 No such file" and
        // "HTTP/1.1 404 Not Found" are both kept as the last reply, while "Content-Length: 5" is
        // not.
        bool ftpReply = line.size() >= 3 && std::isdigit(static_cast<unsigned char>(line[0]));
        if (ftpReply || line.rfind("HTTP/", 0) == 0) s->lastReply = line;
        s->lastActivity = Clock::now();
        return n;
    }

    // Only notes the expected size, 0 while it is unknown. The caller's progress callback is run
    // from pump(), outside curl_multi_perform.
    static int onProgress(void* self, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
        static_cast<Session*>(self)->expected = static_cast<int64_t>(total);
        return 0;
    }

    void fail(Outcome outcome, int32_t code, const std::string& text) {
        result = Result{outcome, code, text, received};
    }

    // On failure `running` stays false and the reason is in result, so the next pump() returns
    // false and the caller finds it there.
    void start(const std::string& url, bool withBody, const std::string& localPath) {
        if (running) stop(Outcome::Cancelled, "Transfer replaced by another one");
        initialiseOnce();
        received = 0;
        expected = 0;
        reported = -1;
        lastReply.clear();
        errorBuffer[0] = 0;
        result = Result{};
        file.discard();
        destination = localPath;
        begun = false;
        stoppedWhenOpened = false;
        writeError.clear();
        // Both handles are made once and kept, because the open connection lives in the multi
        // handle's cache.
        if (!multi) multi = curl_multi_init();
        if (!easy) easy = curl_easy_init();
        if (!multi || !easy) {
            fail(Outcome::Failed, CURLE_FAILED_INIT, "The network client could not start");
            return;
        }
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp,http,https");
        // A redirect may lead to another web address but not over to FTP.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        // A reply of 400 or more ends as an error, so a server's error page is not saved as if it
        // were the file.
        curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
        // Keeps curl from using signals for its timeouts, which would disturb a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(options.connectTimeout.count()));
        // Changes to the whole folder path with one command instead of one for each level.
        curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
        // Options stay on the easy handle from one request to the next, so an absent user has to
        // be cleared with nullptr or the former account would still be used.
        curl_easy_setopt(easy, CURLOPT_USERNAME,
                         options.user.empty() ? nullptr : options.user.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD,
                         options.user.empty() ? nullptr : options.password.c_str());
        // An empty proxy name switches off the proxies the environment names; none (nullptr)
        // lets the environment decide.
        curl_easy_setopt(easy, CURLOPT_PROXY, options.direct ? "" : nullptr);
        curl_easy_setopt(easy, CURLOPT_USERAGENT,
                         options.userAgent.empty() ? nullptr : options.userAgent.c_str());
        curl_slist_free_all(headers);
        headers = nullptr;
        if (options.reload) {
            headers = curl_slist_append(headers, "Cache-Control: no-cache");
            headers = curl_slist_append(headers, "Pragma: no-cache");
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_NOBODY, withBody ? 0L : 1L);
        // Puts the handle back to a plain GET after a request without body, such as a change of
        // folder.
        if (withBody) curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Session::onBody);
        // curl holds this raw pointer between pumps, so the Session must not move while a request
        // runs.
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Session::onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Session::onProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            fail(Outcome::Failed, CURLE_FAILED_INIT, "The network client could not start");
            return;
        }
        running = true;
        // Silence is counted from here, so connecting and waiting for the first reply use up the
        // inactivity limit too.
        lastActivity = Clock::now();
    }

    void finish(CURLcode code) {
        // Detaching an ended request leaves its connection in the cache for the next one.
        curl_multi_remove_handle(multi, easy);
        running = false;
        // This and the write error come before `code`, since in both cases curl saw nothing but a
        // refused write.
        if (stoppedWhenOpened) {
            file.discard();
            fail(Outcome::Cancelled, CURLE_ABORTED_BY_CALLBACK, "Transfer stopped when opened");
            return;
        }
        if (!writeError.empty()) {
            file.discard();
            fail(Outcome::Failed, CURLE_WRITE_ERROR, writeError);
            return;
        }
        if (code == CURLE_OK) {
            std::string error;
            // The transfer is Done only once the file has its final name; a failed rename turns a
            // complete download into a failure.
            if (file.isOpen() && !file.commit(error)) {
                fail(Outcome::Failed, CURLE_WRITE_ERROR, error);
            } else {
                result = Result{Outcome::Done, 0, {}, received};
            }
            return;
        }
        file.discard();
        long reply = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &reply);
        // The server's own words win when it refused: a 404 gives code 404 and its status line.
        // When no connection was made the reply is 0, and curl's code and text are used.
        bool serverRefused = reply >= 400 && !lastReply.empty();
        std::string text = serverRefused    ? lastReply
                           : errorBuffer[0] ? std::string(errorBuffer)
                                            : std::string(curl_easy_strerror(code));
        fail(code == CURLE_OPERATION_TIMEDOUT ? Outcome::TimedOut : Outcome::Failed,
             serverRefused ? static_cast<int32_t>(reply) : static_cast<int32_t>(code), text);
    }

    // Stops the running request at once: removing the handle drops its connection. With
    // `keep`, what arrived (what was told, when told by blocks) goes into the destination.
    void stop(Outcome outcome, const std::string& text, bool keep = false) {
        // With nothing running the last result stays, so closing after a finished download does
        // not turn it into a cancelled one.
        if (!running) return;
        curl_multi_remove_handle(multi, easy);
        running = false;
        if (keep && file.isOpen()) {
            // By blocks only what was told counts: with 2500 bytes received and 2000 reported, the
            // file is cut to 2000 and the result says 2000. If nothing was told yet, -1 becomes 0.
            if (options.progressStep > 0) received = std::max<int64_t>(reported, 0);
            std::string error;
            if (!file.truncate(received) || !file.commit(error)) {
                file.discard();
                fail(Outcome::Failed, CURLE_WRITE_ERROR,
                     error.empty() ? "Cannot write " + destination : error);
                return;
            }
        }
        // Does nothing after a commit; otherwise the partial file goes.
        file.discard();
        int32_t code =
            outcome == Outcome::TimedOut ? CURLE_OPERATION_TIMEDOUT : CURLE_ABORTED_BY_CALLBACK;
        fail(outcome, code, text);
    }

    // True when the request ended, with its code.
    bool collect(CURLcode& code) {
        int queued = 0;
        // The code is copied out at once because the message belongs to curl and does not outlast
        // later calls.
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) {
                code = msg->data.result;
                return true;
            }
        }
        return false;
    }

    // Works until the slice is over or the request ends, and returns whether it still runs. The
    // deadline is tested after a round of work, so even a slice of 0 makes some headway.
    bool pump(milliseconds slice) {
        auto deadline = Clock::now() + slice;
        while (running) {
            int active = 0;
            curl_multi_perform(multi, &active);
            CURLcode code = CURLE_OK;
            const bool ended = collect(code);
            // An empty file begins and ends at once.
            if (ended && code == CURLE_OK && !begun && !begin()) code = CURLE_WRITE_ERROR;
            // The time the caller spends in its callbacks (a window repainting, a question to
            // the user) is not silence of the server: nothing was read meanwhile.
            const auto callbacks = Clock::now();
            // The blocks that arrived are told; a transfer that broke off cannot be cancelled.
            bool cancelled = tellProgress(ended, !ended || code == CURLE_OK);
            if (!running) break;  // aborted from a callback
            // Asks for a cancel when the reports did not already bring one; a request that has
            // ended is past cancelling here.
            if (!cancelled && !ended && options.cancel && options.cancel()) cancelled = true;
            if (cancelled) {
                stop(Outcome::Cancelled, "Transfer cancelled", options.keepPartOnCancel);
                break;
            }
            if (ended) {
                finish(code);
                break;
            }
            auto now = Clock::now();
            // Moves the start of the silence forward by the time the callbacks took: a question
            // left open for 5 s costs the server none of its limit.
            lastActivity += now - callbacks;
            auto idleLimit = lastActivity + options.inactivityTimeout;
            if (now >= idleLimit) {
                stop(Outcome::TimedOut, "Nothing received for " +
                                            std::to_string(options.inactivityTimeout.count()) +
                                            " ms");
                break;
            }
            if (now >= deadline) break;
            // Waits for the nearer limit: with 100 ms of slice but 30 ms of silence left, 30 ms.
            // Rounding down can give 0, which would spin, hence the minimum of 1 below. Data on
            // the connection ends the wait early.
            auto wait =
                std::chrono::duration_cast<milliseconds>(std::min(deadline, idleLimit) - now);
            curl_multi_poll(multi, nullptr, 0, static_cast<int>(std::max<int64_t>(1, wait.count())),
                            nullptr);
        }
        return running;
    }

    // Tells the bytes received: whenever more arrived, or block by block (progressStep),
    // from the moment the server has begun to send. By blocks, the cancel is asked after each
    // report when `mayCancel`; true when it was given.
    bool tellProgress(bool ended, bool mayCancel) {
        if (!options.progress) return false;
        const int64_t step = options.progressStep;
        if (step <= 0) {
            // Since `reported` starts at -1, the first round tells 0 bytes, even before the server
            // has sent anything.
            if (received != reported) {
                reported = received;
                options.progress(received, expected);
            }
            return false;
        }
        if (!begun || stoppedWhenOpened || !writeError.empty()) return false;
        auto tell = [&](int64_t bytes) {
            // Set before the callbacks, so a cancel answered right after this report keeps the
            // block just told.
            reported = bytes;
            options.progress(reported, expected);
            return mayCancel && options.cancel && options.cancel();
        };
        // The first report is of 0 bytes, which lets the caller cancel before any block is
        // counted.
        if (reported < 0 && tell(0)) return true;
        for (;;) {
            // With a step of 1000 and 2500 bytes received, 1000 and 2000 are told now. The other
            // 500 wait for more data and are told as 2500 only when the transfer has ended.
            if (received - reported >= step) {
                if (tell(reported + step)) return true;
            } else if (ended && received > reported) {
                if (tell(received)) return true;
            } else {
                return false;
            }
        }
    }

    void closeConnection() {
        // Detaches the easy handle before either is cleaned up. The pointers are nulled below, so
        // a second call is harmless and a later start() makes new handles.
        stop(Outcome::Cancelled, "Connection closed");
        curl_slist_free_all(headers);
        headers = nullptr;
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
        easy = nullptr;
        multi = nullptr;
    }
};

struct FtpClient::Impl {
    Session session;
    std::string base;           // "ftp://host[:port]"
    std::string folder;         // the current server folder
    std::string pendingFolder;  // the folder a running change of folder goes to
    bool changingFolder = false;

    // Takes the new folder once the server accepted it.
    void settle() {
        // Called wherever a request may have ended; while one still runs the change stays pending.
        // A failed change leaves the old folder current.
        if (!changingFolder || session.running) return;
        changingFolder = false;
        if (session.result.ok()) folder = pendingFolder;
    }

    // "/pub//año" becomes base + "/%2Fpub/a%C3%B1o/": empty levels are dropped and the rest
    // escaped one by one. An empty folder gives the root. The closing slash marks the URL as a
    // folder, so a file name can be appended directly.
    std::string folderUrl(const std::string& f) const {
        // A plain leading slash in an FTP URL is relative to the folder the login lands in; the
        // encoded one makes the path absolute.
        std::string path = "/%2F";  // from the server's root
        size_t from = 0;
        bool first = true;
        while (from <= f.size()) {
            size_t to = f.find('/', from);
            if (to == std::string::npos) to = f.size();
            if (to > from) {
                if (!first) path += '/';
                path += escapeSegment(f.substr(from, to - from));
                first = false;
            }
            from = to + 1;
        }
        return base + path + "/";
    }

    // Turns the argument down before any request is made and leaves the reason in result. A line
    // break in a path could otherwise pass for the end of an FTP command.
    bool refuse(const std::string& argument) {
        if (!hasControlCharacter(argument)) return false;
        session.fail(Outcome::Failed, CURLE_URL_MALFORMAT,
                     "Control characters are not allowed in a server path");
        return true;
    }
};

FtpClient::FtpClient() : m(std::make_unique<Impl>()) {}
FtpClient::~FtpClient() = default;

void FtpClient::setServer(const std::string& address) {
    std::string host = address;
    if (host.rfind("ftp://", 0) == 0) host = host.substr(6);
    while (!host.empty() && host.back() == '/') host.pop_back();
    // The cached connection and the current folder belong to the former server, and a transfer
    // still running there is cancelled.
    close();
    m->base = "ftp://" + host;
}

// The account, proxy and headers are handed to curl by the next start, whereas pump() reads the
// callbacks and the inactivity limit afresh, so those change even for a running transfer.
void FtpClient::setOptions(Options options) { m->session.options = std::move(options); }

void FtpClient::startChangeFolder(const std::string& folder) {
    if (m->refuse(folder)) return;
    // Asks for the folder without a body: the server's acceptance of the path is the whole result.
    m->session.start(m->folderUrl(folder), false, {});
    m->pendingFolder = folder;
    m->changingFolder = true;
    // If start() failed at once, this clears the pending change without touching the folder.
    m->settle();
}

void FtpClient::startGet(const std::string& remoteName, const std::string& localPath) {
    if (m->refuse(remoteName)) return;
    // Escaping lets a '#', '?' or blank in the name reach the server as part of it instead of
    // being read as URL syntax.
    m->session.start(m->folderUrl(m->folder) + escapeSegment(remoteName), true, localPath);
}

bool FtpClient::pump(std::chrono::milliseconds slice) {
    bool running = m->session.pump(slice);
    m->settle();
    return running;
}

bool FtpClient::executing() const { return m->session.running; }

// Partial data is dropped even with keepPartOnCancel set, since stop() is called without `keep`.
// An aborted change of folder leaves the current one as it was.
void FtpClient::abort(Outcome outcome, const std::string& text) {
    m->session.stop(outcome, text.empty() ? "Transfer cancelled" : text);
    m->settle();
}

const Result& FtpClient::result() const { return m->session.result; }

void FtpClient::close() {
    m->session.closeConnection();
    m->folder.clear();
    m->changingFolder = false;
}

Result download(const std::string& url, const std::string& localPath, const Options& options) {
    Session session;
    session.options = options;
    session.start(url, true, localPath);
    // Blocks until the request ends; a start that failed makes the first pump return false. The
    // connection closes with the local Session, so two downloads share none.
    while (session.pump(milliseconds(100))) {
    }
    return session.result;
}

}  // namespace korva::platform::net
