#pragma once
// FTP and HTTP downloads. A request runs on the caller's own thread: it is started, then
// driven by pump(), which waits on the network for at most a slice of time so that a window
// can keep painting between slices. A connect time-out, an inactivity time-out (nothing
// received for that long), the caller's cancel and abort() all stop the transfer at once:
// the connection is dropped and a partly written file is removed (a download may keep what
// arrived before the caller's cancel, see keepPartOnCancel). A downloaded file is written
// under a temporary name beside its destination, made only once the server has begun to send
// it, and renamed into place once it is complete.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace korva::platform::net {

enum class Outcome { Done, Failed, TimedOut, Cancelled };

struct Result {
    Outcome outcome = Outcome::Done;
    // 0 when done; otherwise the server's reply code (FTP 550, HTTP 404, …) when it gave
    // one, else a code of the client's own (never 0).
    int32_t code = 0;
    // Empty when done; otherwise the server's last reply line or the client's description.
    std::string text;
    int64_t bytes = 0;  // bytes received into the file
    bool ok() const { return outcome == Outcome::Done; }
};

struct Options {
    std::string user;
    std::string password;
    std::chrono::milliseconds connectTimeout{30000};
    std::chrono::milliseconds inactivityTimeout{30000};
    // Told, between network waits, whenever more bytes arrived (expected is 0 when unknown).
    std::function<void(int64_t received, int64_t expected)> progress;
    // Asked between network waits; true stops the transfer (Outcome::Cancelled).
    std::function<bool()> cancel;
    // Above 0: progress is told as a reader of blocks of this size counts, once before the
    // first block (0 bytes, when the server has begun to send), at every multiple of the
    // size, and once more for a last block that is shorter; several of these reports may come
    // from one network wait, and the cancel is asked after each of them, so that a cancelled
    // transfer stops at the end of a block.
    int64_t progressStep = 0;
    // Told once, when the server has begun to send the file (its first bytes, or the end of
    // an empty one), before anything is written: an address that cannot be opened never
    // gets here. False stops the transfer there (Outcome::Cancelled) and nothing is written.
    std::function<bool()> opened;
    // A transfer that the caller's cancel stops keeps what arrived: its destination is
    // replaced by the bytes received (with progressStep, the bytes told so far). One that
    // fails or times out keeps nothing all the same.
    bool keepPartOnCancel = false;
    // Straight to the server: no proxy, whatever the environment (http_proxy, all_proxy…)
    // names.
    bool direct = false;
    // The agent text sent to an HTTP server; empty: the client's own.
    std::string userAgent;
    // An HTTP request asks every cache on the way to fetch the file again from the server.
    bool reload = false;
};

// One FTP connection that runs one command at a time: change folder, fetch a file, close.
// Folders and file names are passed as they are (blanks and all) and never parsed out of a
// command line; "/" separates the levels of a server folder, a folder not starting with "/"
// is taken from the server's root all the same.
class FtpClient {
public:
    FtpClient();
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // "ftp://host[:port]" or "host[:port]". Changing the server closes the connection.
    void setServer(const std::string& address);
    void setOptions(Options options);

    // Start a command and return at once; pump() runs it.
    void startChangeFolder(const std::string& folder);
    void startGet(const std::string& remoteName, const std::string& localPath);

    // Runs the command for at most `slice`; true while it is still running.
    bool pump(std::chrono::milliseconds slice);
    bool executing() const;
    // Stops the running command (Outcome::Cancelled, or the outcome given).
    void abort(Outcome outcome = Outcome::Cancelled, const std::string& text = {});
    // The outcome of the last command.
    const Result& result() const;
    // Ends the connection (a running command is aborted).
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// Downloads one address (ftp://, http:// or https://) into a file and waits for the end.
Result download(const std::string& url, const std::string& localPath, const Options& options = {});

}  // namespace korva::platform::net
