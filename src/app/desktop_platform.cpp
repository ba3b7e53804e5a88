/*
 * Implements the desktop platform interfaces on Windows: registry access to the user's desktop
 * settings, the shell's wallpaper refresh, the Active Desktop COM object and the late-bound shell
 * automation object. WindowsDesktopPlatform is only a factory. Each object it returns owns its
 * registry key or COM reference and gives it up when destroyed. Every failing status or HRESULT
 * becomes ui::Exception through ThrowPlatformError, so callers see one kind of error. Each COM
 * object holds its own apartment, so it can be created on a thread that has not started COM.
 */
#include "app/desktop_platform.h"

// IActiveDesktop's declaration in shlobj.h needs wininet's URL length first.
// clang-format off
#include <windows.h>
#include <wininet.h>
#include <oleauto.h>
#include <shlobj.h>
// clang-format on

#include <vector>

#include "app/desktop_errors.h"
#include "ui/core/object.h"
#include "ui/core/text.h"

namespace vorn {

namespace {

// Ties the header's constant to the real record, so the size value the engine passes matches what
// SetDesktopItemOptions expects.
static_assert(sizeof(COMPONENTSOPT) == kComponentsOptionsSize);

const CLSID kClsidActiveDesktop = {0x75048700, 0xEF1F, 0x11D0, {0x98, 0x88, 0x00, 0x60, 0x97, 0xDE, 0xAC, 0xF9}};
const IID kIidActiveDesktop = {0xF490EB00, 0x1240, 0x11D1, {0x98, 0x88, 0x00, 0x60, 0x97, 0xDE, 0xAC, 0xF9}};
const wchar_t kDesktopKeyPath[] = L"Control Panel\\Desktop";

// Only failure codes throw; S_FALSE and other success codes pass through.
void Check(HRESULT result) {
    if (FAILED(result)) ThrowPlatformError(static_cast<unsigned long>(result));
}

// One interface reference, released on every path.
template <typename Interface>
class ComRef {
public:
    ComRef() = default;
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    ~ComRef() {
        if (pointer_) pointer_->Release();
    }
    Interface* operator->() const { return pointer_; }
    // Hands the field's address to a creating call; the reference written there is the one
    // released in the destructor.
    void** Out() { return reinterpret_cast<void**>(&pointer_); }

private:
    Interface* pointer_ = nullptr;
};

// COM for the calling thread while an object lives. The program's thread has
// it already (the call then only counts up); a thread without it gets it.
class ComApartment {
public:
    // CoInitializeEx returns S_FALSE when the thread already has a matching apartment, and that
    // call must still be balanced by CoUninitialize. When the thread is in another apartment type
    // the call fails, and nothing is undone.
    ComApartment() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        if (initialised_) CoUninitialize();
    }

private:
    bool initialised_;
};

class WindowsDesktopKey final : public TDesktopKey {
public:
    WindowsDesktopKey() {
        // Opens the key, or creates it when missing; any failure throws, so no object is built
        // without a key.
        const LSTATUS status =
            RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr);
        if (status != ERROR_SUCCESS) ThrowPlatformError(static_cast<unsigned long>(status));
    }
    ~WindowsDesktopKey() override { RegCloseKey(key_); }

    std::string ReadString(const std::string& name) override {
        const std::wstring valueName = ui::widen(name);
        std::vector<wchar_t> buffer(MAX_PATH);
        DWORD type = 0;
        for (;;) {
            DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
            const LSTATUS status = RegQueryValueExW(key_, valueName.c_str(), nullptr, &type,
                                                    reinterpret_cast<BYTE*>(buffer.data()), &size);
            if (status == ERROR_FILE_NOT_FOUND) return {};
            if (status == ERROR_MORE_DATA) {
                // Here size holds the bytes the value needs. For 600 bytes the buffer grows to 301
                // characters, one of them spare, and the query runs again.
                buffer.resize(size / sizeof(wchar_t) + 1);
                continue;
            }
            if (status != ERROR_SUCCESS) ThrowPlatformError(static_cast<unsigned long>(status));
            // Values of other types, such as numbers, read as empty, like a missing value.
            if (type != REG_SZ && type != REG_EXPAND_SZ) return {};
            // Stored strings need not end with a NUL; the text ends at the first.
            std::wstring text(buffer.data(), size / sizeof(wchar_t));
            text = text.substr(0, text.find(L'\0'));
            return ui::narrow(type == REG_EXPAND_SZ ? Expand(text) : text);
        }
    }

    void WriteString(const std::string& name, const std::string& value) override {
        const std::wstring data = ui::widen(value);
        const LSTATUS status =
            RegSetValueExW(key_, ui::widen(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                           static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
        if (status != ERROR_SUCCESS) ThrowPlatformError(static_cast<unsigned long>(status));
    }

private:
    // A value such as "%SystemRoot%\web\wallpaper.jpg" names the file only
    // after its variables are put in.
    static std::wstring Expand(const std::wstring& text) {
        // With no buffer, the call returns the needed size in characters, counting the terminating
        // NUL.
        const DWORD size = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
        if (size == 0) return text;
        std::wstring expanded(size, L'\0');
        const DWORD written = ExpandEnvironmentStringsW(text.c_str(), expanded.data(), size);
        if (written == 0 || written > size) return text;
        // The count written also includes the NUL, which the returned string must not keep.
        expanded.resize(written - 1);
        return expanded;
    }

    HKEY key_ = nullptr;
};

class WindowsActiveDesktop final : public TActiveDesktop {
public:
    WindowsActiveDesktop() {
        Check(CoCreateInstance(kClsidActiveDesktop, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                               kIidActiveDesktop, desktop_.Out()));
    }

    void SetDesktopItemOptions(const TComponentsOptions& options, uint32_t reserved) override {
        COMPONENTSOPT record{};
        // The size is taken from the caller, not from sizeof, so the engine must pass
        // kComponentsOptionsSize.
        record.dwSize = options.Size;
        record.fEnableComponents = static_cast<BOOL>(options.EnableComponents);
        record.fActiveDesktop = static_cast<BOOL>(options.ActiveDesktop);
        Check(desktop_->SetDesktopItemOptions(&record, reserved));
    }

    void ApplyChanges(uint32_t flags) override { Check(desktop_->ApplyChanges(flags)); }

private:
    // Declared before the interface reference. Members are destroyed in reverse order, so the
    // object is released before the apartment is closed.
    ComApartment apartment_;
    ComRef<IActiveDesktop> desktop_;
};

// Frees the strings an automation call may hand back with its error.
class ExceptionInfo {
public:
    ExceptionInfo() = default;
    ExceptionInfo(const ExceptionInfo&) = delete;
    ExceptionInfo& operator=(const ExceptionInfo&) = delete;
    ~ExceptionInfo() {
        SysFreeString(info.bstrSource);
        SysFreeString(info.bstrDescription);
        SysFreeString(info.bstrHelpFile);
    }
    // Zero-filled so that any string the call does not set stays null, which SysFreeString
    // ignores.
    EXCEPINFO info{};
};

class WindowsShellAutomation final : public TShellAutomation {
public:
    WindowsShellAutomation() {
        CLSID shellApplication{};
        // The class is looked up from its ProgID at run time instead of being fixed in the code.
        Check(CLSIDFromProgID(L"Shell.Application", &shellApplication));
        Check(CoCreateInstance(shellApplication, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
                               shell_.Out()));
    }

    void CallMethod(const std::string& name) override {
        std::wstring wideName = ui::widen(name);
        // GetIDsOfNames takes an array of names; a pointer to this one pointer is an array of one.
        LPOLESTR names = wideName.data();
        DISPID id = DISPID_UNKNOWN;
        Check(shell_->GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &id));
        DISPPARAMS noArguments{};
        VARIANT result;
        VariantInit(&result);
        ExceptionInfo error;
        UINT argumentError = 0;
        const HRESULT status = shell_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &noArguments, &result,
                                              &error.info, &argumentError);
        // The result is cleared even though it is unused, since a returned VARIANT may hold
        // resources.
        VariantClear(&result);
        if (status == DISP_E_EXCEPTION) {
            // Some servers fill in the error details only on request, through this callback.
            if (error.info.pfnDeferredFillIn) error.info.pfnDeferredFillIn(&error.info);
            if (error.info.bstrDescription && *error.info.bstrDescription)
                throw ui::Exception(ui::narrow(error.info.bstrDescription));
            // Without a description, the error record's own code is used, or the call's status
            // when that code is zero.
            ThrowPlatformError(static_cast<unsigned long>(error.info.scode ? error.info.scode : status));
        }
        Check(status);
    }

private:
    // Declared first for the same reason as in WindowsActiveDesktop: the dispatch reference is
    // released before the apartment closes.
    ComApartment apartment_;
    ComRef<IDispatch> shell_;
};

class WindowsDesktopPlatform final : public TDesktopPlatform {
public:
    std::unique_ptr<TDesktopKey> OpenDesktopKey() override { return std::make_unique<WindowsDesktopKey>(); }

    void RefreshDesktopWallpaper() override {
        // The call's result is ignored, as the interface states.
        SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, nullptr, SPIF_SENDWININICHANGE);
    }

    std::unique_ptr<TActiveDesktop> CreateActiveDesktop() override { return std::make_unique<WindowsActiveDesktop>(); }

    std::unique_ptr<TShellAutomation> CreateShellApplication() override {
        return std::make_unique<WindowsShellAutomation>();
    }
};

}  // namespace

std::unique_ptr<TDesktopPlatform> CreateWindowsDesktopPlatform() { return std::make_unique<WindowsDesktopPlatform>(); }

}  // namespace vorn
