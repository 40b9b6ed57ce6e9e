#include "platform/ui/messagebox.h"

#include "platform/trace/trace.h"

namespace korva::platform::ui {

namespace {
std::shared_ptr<MessageService>& serviceSlot() {
    static std::shared_ptr<MessageService> slot = std::make_shared<ScriptedSink>();
    return slot;
}
std::string& titleSlot() {
    static std::string title;
    return title;
}
ButtonCaptions& captionsSlot() {
    static ButtonCaptions captions;
    return captions;
}
}  // namespace

int32_t MessageBoxRequest::defaultResult() const {
    // A default button the box does not have is its first one, as Windows does.
    static const int32_t kButtons[6][3] = {
        {vbOK, vbOK, vbOK},      {vbOK, vbCancel, vbOK}, {vbAbort, vbRetry, vbIgnore},
        {vbYes, vbNo, vbCancel}, {vbYes, vbNo, vbYes},   {vbRetry, vbCancel, vbRetry},
    };
    int32_t b = buttons() > 5 ? 0 : buttons();
    int32_t d = defaultButton() >> 8;
    return kButtons[b][d > 2 ? 0 : d];
}

namespace {
// A box whose buttons or icon ask the user something; retry and abort boxes answer a failure.
bool asks(const MessageBoxRequest& r) {
    return r.icon() == vbQuestion || r.buttons() == vbOKCancel || r.buttons() == vbYesNo ||
           r.buttons() == vbYesNoCancel;
}

thread_local HeldBoxes* t_held = nullptr;
thread_local uint64_t t_boxes = 0;

// Whether this thread holds its boxes; the box is counted then.
bool heldHere() {
    if (!t_held) return false;
    t_held->hold();
    return true;
}

int32_t show(MessageBoxRequest r, const std::source_location* where) {
    if (where) ++t_boxes;
    if (heldHere()) return r.defaultResult();
    // An address in the text is shown without its user and password.
    r.text = trace::withoutCredentials(r.text);
    if (where && !asks(r)) trace::write("message box \"" + r.title + "\": " + r.text, *where);
    return messageService().showMessage(r);
}
}  // namespace

uint64_t boxesShown() { return t_boxes; }

HeldBoxes::HeldBoxes() : m_previous(t_held) { t_held = this; }
HeldBoxes::~HeldBoxes() { t_held = m_previous; }
HeldBoxes* HeldBoxes::current() { return t_held; }

int32_t NoticeBox(const std::string& text, int32_t style, const std::string& title) {
    return show({text, style, title.empty() ? appTitle() : title}, nullptr);
}

int32_t MsgBox(const std::string& text, int32_t style, const std::string& title,
               const std::source_location& where) {
    return show({text, style, title.empty() ? appTitle() : title}, &where);
}

int32_t MsgBoxNoTitle(const std::string& text, int32_t style, const std::source_location& where) {
    return show({text, style, {}}, &where);
}

std::optional<std::string> InputBoxEx(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) {
    if (heldHere()) return std::nullopt;
    InputBoxRequest r{prompt, title.empty() ? appTitle() : title, defaultText};
    return messageService().showInputBox(r);
}

std::string InputBox(const std::string& prompt, const std::string& title,
                     const std::string& defaultText) {
    return InputBoxEx(prompt, title, defaultText).value_or(std::string());
}

std::optional<std::string> FileDialog(const FileDialogRequest& request) {
    if (heldHere()) return std::nullopt;
    FileDialogRequest r = request;
    if (r.title.empty()) r.title = appTitle();
    return messageService().showFileDialog(r);
}

std::optional<std::string> FolderDialog(const std::string& title,
                                        const std::string& initialFolder) {
    if (heldHere()) return std::nullopt;
    return messageService().showFolderDialog(
        FolderDialogRequest{title.empty() ? appTitle() : title, initialFolder});
}

MessageService& messageService() { return *serviceSlot(); }
void setMessageService(std::shared_ptr<MessageService> service) {
    serviceSlot() = service ? std::move(service) : std::make_shared<ScriptedSink>();
}

const std::string& appTitle() { return titleSlot(); }
void setAppTitle(const std::string& title) { titleSlot() = title; }

namespace {
bool& boxesInFrontSlot() {
    static bool inFront = false;
    return inFront;
}
}  // namespace

void setBoxesInFront(bool value) { boxesInFrontSlot() = value; }
bool boxesInFront() { return boxesInFrontSlot(); }

const ButtonCaptions& buttonCaptions() { return captionsSlot(); }
void setButtonCaptions(const ButtonCaptions& captions) { captionsSlot() = captions; }

int32_t ScriptedSink::showMessage(const MessageBoxRequest& request) {
    int32_t result = request.defaultResult();
    if (!m_answers.empty()) {
        result = m_answers.front();
        m_answers.pop_front();
    }
    m_shown.push_back({"msgbox", request.text, request.title, request.style, result, {}});
    return result;
}

std::optional<std::string> ScriptedSink::showInputBox(const InputBoxRequest& request) {
    std::optional<std::string> result = request.defaultText;
    if (!m_texts.empty()) {
        result = m_texts.front();
        m_texts.pop_front();
    }
    m_shown.push_back({"inputbox", request.prompt, request.title, 0, result ? vbOK : vbCancel,
                       result.value_or(std::string())});
    return result;
}

std::optional<std::string> ScriptedSink::nextPath(const std::string& kind, const std::string& text,
                                                  const std::string& title) {
    std::optional<std::string> result;
    if (!m_paths.empty()) {
        result = m_paths.front();
        m_paths.pop_front();
    }
    m_shown.push_back(
        {kind, text, title, 0, result ? vbOK : vbCancel, result.value_or(std::string())});
    return result;
}

std::optional<std::string> ScriptedSink::showFileDialog(const FileDialogRequest& request) {
    std::string proposed = request.fileName.empty() ? request.initialFolder : request.fileName;
    return nextPath("filedialog", proposed, request.title);
}

std::optional<std::string> ScriptedSink::showFolderDialog(const FolderDialogRequest& request) {
    return nextPath("folderdialog", request.initialFolder, request.title);
}

ScriptedSink& installScriptedSink() {
    auto sink = std::make_shared<ScriptedSink>();
    setMessageService(sink);
    return *sink;
}

}  // namespace korva::platform::ui
