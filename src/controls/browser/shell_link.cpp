#include "controls/browser/shell_link.h"

#include <objbase.h>
#include <shlobj.h>

#include "controls/browser/shell_paths.h"
#include "ui/core/text.h"

namespace vorn {

namespace {

// COM for the calling thread for as long as the object lives (a thread
// that already has it keeps its own).
class ComScope {
public:
    ComScope() : initialised_(SUCCEEDED(CoInitialize(nullptr))) {}
    ~ComScope() {
        if (initialised_) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool initialised_;
};

// The shell link object with its file interface; both released on leaving.
struct LinkObject {
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    LinkObject() {
        if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                       reinterpret_cast<void**>(&link))))
            link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    }
    ~LinkObject() {
        if (file) file->Release();
        if (link) link->Release();
    }
    LinkObject(const LinkObject&) = delete;
    LinkObject& operator=(const LinkObject&) = delete;
    bool valid() const { return link && file; }
};

}  // namespace

bool TShellLink::Save(const std::string& target, const std::string& folder, const std::string& description,
                      const std::string& linkPath) {
    ComScope com;
    LinkObject object;
    if (!object.valid()) return false;
    return SUCCEEDED(object.link->SetPath(ui::widen(target).c_str())) &&
           SUCCEEDED(object.link->SetWorkingDirectory(ui::widen(folder).c_str())) &&
           SUCCEEDED(object.link->SetDescription(ui::widen(description).c_str())) &&
           SUCCEEDED(object.file->Save(ui::widen(linkPath).c_str(), FALSE));
}

std::string TShellLink::Target(const std::string& linkPath, HWND owner) {
    ComScope com;
    LinkObject object;
    if (!object.valid() || FAILED(object.file->Load(ui::widen(linkPath).c_str(), STGM_READ))) return {};
    // SLR_NO_UI: a shortcut whose target moved never stops the send with a
    // search dialog.
    object.link->Resolve(owner, SLR_ANY_MATCH | SLR_NO_UI);
    wchar_t path[MAX_PATH] = {};
    if (FAILED(object.link->GetPath(path, MAX_PATH, nullptr, 0))) return {};
    return ui::narrow(path);
}

std::string FreeShortcutPath(const std::string& folder, const std::string& name) {
    std::string path = ConcatPath(folder, name + ".lnk");
    for (int number = 2; GetFileAttributesW(ui::widen(path).c_str()) != INVALID_FILE_ATTRIBUTES; ++number)
        path = ConcatPath(folder, name + " (" + std::to_string(number) + ").lnk");
    return path;
}

}  // namespace vorn
