#pragma once
// Message boxes and input boxes. The programs show Qt dialogs; tests install the scripted
// sink, which records every box and answers from a script, so no test ever blocks.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <vector>

namespace korva::platform::ui {

// Buttons, icons and default button of a message box, as the Windows run-time numbers them.
enum MsgBoxStyle : int32_t {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// The button the user pressed.
enum MsgBoxResult : int32_t {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

struct MessageBoxRequest {
    std::string text;
    int32_t style = vbOKOnly;  // buttons + icon + default button
    std::string title;         // as shown: the application title when none was given

    int32_t buttons() const { return style & 0x7; }
    int32_t icon() const { return style & 0x70; }
    int32_t defaultButton() const { return style & 0x300; }
    // The result of the default button.
    int32_t defaultResult() const;
};

struct InputBoxRequest {
    std::string prompt;
    std::string title;
    std::string defaultText;
};

// The common file dialog: open or save one file. The filter is written as the Windows
// dialog takes it: description and patterns in turns, separated by "|", patterns of one
// entry by ";" ("Texto (*.txt)|*.txt|Todos (*.*)|*.*").
struct FileDialogRequest {
    enum Mode { Open, Save };
    Mode mode = Open;
    std::string title;
    std::string initialFolder;
    std::string fileName;  // proposed name (or full path)
    std::string filter;
    int32_t filterIndex = 1;       // 1-based entry of the filter chosen at first
    bool mustExist = true;         // open: only an existing file
    bool confirmOverwrite = true;  // save: ask before replacing a file
};

// The folder chooser.
struct FolderDialogRequest {
    std::string title;
    std::string initialFolder;
};

// What shows boxes. One instance serves the process; see setMessageService.
class MessageService {
public:
    virtual ~MessageService() = default;
    virtual int32_t showMessage(const MessageBoxRequest& request) = 0;
    // The text typed, or nullopt when the user cancelled.
    virtual std::optional<std::string> showInputBox(const InputBoxRequest& request) = 0;
    // The path chosen, or nullopt when the user cancelled (a service without dialogs
    // cancels).
    virtual std::optional<std::string> showFileDialog(const FileDialogRequest& request) {
        return std::nullopt;
    }
    virtual std::optional<std::string> showFolderDialog(const FolderDialogRequest& request) {
        return std::nullopt;
    }
};

// Shows a message box; an empty title shows the application title. A box that may report a
// failure leaves its title and text in the trace log; a question (the question mark, or a
// choice of Yes, No, OK and Cancel) asks the user and leaves nothing.
int32_t MsgBox(const std::string& text, int32_t style = vbOKOnly, const std::string& title = {},
               const std::source_location& where = std::source_location::current());
// How many boxes of MsgBox and MsgBoxNoTitle (failures and questions) this thread has shown
// or held so far.
uint64_t boxesShown();
// A box that tells the user that a piece of work was done: shown as MsgBox shows it, and,
// being no failure, never written to the trace log.
int32_t NoticeBox(const std::string& text, int32_t style = vbOKOnly, const std::string& title = {});
// A box that carries no title at all, not even the application title.
int32_t MsgBoxNoTitle(const std::string& text, int32_t style,
                      const std::source_location& where = std::source_location::current());
// Asks for a text; cancel gives "" as the run-time's InputBox does.
std::string InputBox(const std::string& prompt, const std::string& title = {},
                     const std::string& defaultText = {});
// The same, telling a cancel apart from an empty answer.
std::optional<std::string> InputBoxEx(const std::string& prompt, const std::string& title = {},
                                      const std::string& defaultText = {});

// Asks for a file to open or to save; nullopt when cancelled.
std::optional<std::string> FileDialog(const FileDialogRequest& request);
// Asks for a folder; nullopt when cancelled.
std::optional<std::string> FolderDialog(const std::string& title = {},
                                        const std::string& initialFolder = {});

// While it lives, the boxes and dialogs that its thread would show are held back: none is
// shown or written to the trace log; a message box is answered by its default button, an
// input box and a dialog are cancelled, and each is counted. Work done ahead of the user's
// thread on a thread of its own holds its boxes so: the user's thread does again what met a
// box, and shows that box then. Boxes of other threads are shown as ever.
class HeldBoxes {
public:
    HeldBoxes();
    ~HeldBoxes();
    HeldBoxes(const HeldBoxes&) = delete;
    HeldBoxes& operator=(const HeldBoxes&) = delete;
    // The boxes and dialogs held back so far.
    int32_t count() const { return m_count; }

    // The holder of the calling thread, or nullptr.
    static HeldBoxes* current();
    void hold() { ++m_count; }

private:
    HeldBoxes* m_previous;
    int32_t m_count = 0;
};

// The service in use (the scripted sink until a program installs the Qt service).
MessageService& messageService();
void setMessageService(std::shared_ptr<MessageService> service);

// The application title, shown on boxes given no title.
const std::string& appTitle();
void setAppTitle(const std::string& title);

// While set, the boxes shown stay above every window, this program's and any other's, and take
// the focus: the boxes of a start that cannot go on, which no window of the program owns, must
// not open unseen under the windows the user works in.
void setBoxesInFront(bool value);
bool boxesInFront();

// The captions of the standard buttons of message and input boxes, in the program's
// language (Spanish until a program sets others).
struct ButtonCaptions {
    std::string ok = "Aceptar", cancel = "Cancelar", abort = "Anular", retry = "Reintentar",
                ignore = "Omitir", yes = "Sí", no = "No";
};
const ButtonCaptions& buttonCaptions();
void setButtonCaptions(const ButtonCaptions& captions);

// Records every box and answers from a script; with the script exhausted a message box is
// answered by its default button, an input box by its default text, and a file or folder
// dialog is cancelled.
class ScriptedSink : public MessageService {
public:
    struct Shown {
        std::string kind;  // "msgbox", "inputbox", "filedialog" or "folderdialog"
        std::string text;  // the prompt; for a dialog its proposed name or initial folder
        std::string title;
        int32_t style = 0;
        int32_t answer = 0;  // vbOK or vbCancel for input boxes and dialogs
        std::string answerText;
    };

    int32_t showMessage(const MessageBoxRequest& request) override;
    std::optional<std::string> showInputBox(const InputBoxRequest& request) override;
    std::optional<std::string> showFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> showFolderDialog(const FolderDialogRequest& request) override;

    void answer(int32_t result) { m_answers.push_back(result); }
    void answerText(std::optional<std::string> text) { m_texts.push_back(std::move(text)); }
    // The answer of the next file or folder dialog (nullopt: cancel).
    void answerPath(std::optional<std::string> path) { m_paths.push_back(std::move(path)); }
    const std::vector<Shown>& shown() const { return m_shown; }
    void clear() {
        m_shown.clear();
        m_answers.clear();
        m_texts.clear();
        m_paths.clear();
    }

private:
    std::optional<std::string> nextPath(const std::string& kind, const std::string& text,
                                        const std::string& title);
    std::vector<Shown> m_shown;
    std::deque<int32_t> m_answers;
    std::deque<std::optional<std::string>> m_texts;
    std::deque<std::optional<std::string>> m_paths;
};

// The scripted sink installed for the process (installs a fresh one when another service is
// in use).
ScriptedSink& installScriptedSink();

}  // namespace korva::platform::ui
