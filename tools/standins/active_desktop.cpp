#include "active_desktop.h"

#include <string>

#include "com_object.h"
#include "journal.h"

namespace standins {

const CLSID CLSID_StandinActiveDesktop = {0x2e0e7658, 0x1306, 0x439c, {0x81, 0x6d, 0xb7, 0x98, 0x5f, 0x5f, 0x0f, 0xd5}};

namespace {

class ActiveDesktop final : public ComObject<IActiveDesktop> {
public:
    ActiveDesktop() : ComObject(IID_IActiveDesktop) {}

    STDMETHODIMP ApplyChanges(DWORD flags) override {
        // The flags are journaled as one unsigned decimal number. Nothing is applied; the call
        // only leaves its trace.
        journal(L"ApplyChanges", {std::to_wstring(flags)});
        return S_OK;
    }
    STDMETHODIMP SetDesktopItemOptions(LPCCOMPONENTSOPT options, DWORD reserved) override {
        // A null options pointer is refused before anything is journaled, so the journal only
        // shows calls whose structure could be read.
        if (!options) return E_INVALIDARG;
        journal(L"SetDesktopItemOptions",
                {std::to_wstring(options->dwSize), std::to_wstring(static_cast<LONG>(options->fEnableComponents)),
                 std::to_wstring(static_cast<LONG>(options->fActiveDesktop)), std::to_wstring(reserved)});
        return S_OK;
    }

    STDMETHODIMP GetWallpaper(PWSTR, UINT, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetWallpaper(PCWSTR, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetWallpaperOptions(LPWALLPAPEROPT, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetWallpaperOptions(LPCWALLPAPEROPT, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetPattern(PWSTR, UINT, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetPattern(PCWSTR, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetDesktopItemOptions(LPCOMPONENTSOPT, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP AddDesktopItem(LPCCOMPONENT, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP AddDesktopItemWithUI(HWND, LPCOMPONENT, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP ModifyDesktopItem(LPCCOMPONENT, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP RemoveDesktopItem(LPCCOMPONENT, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetDesktopItemCount(int*, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetDesktopItem(int, LPCOMPONENT, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetDesktopItemByID(ULONG_PTR, LPCOMPONENT, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GenerateDesktopItemHtml(PCWSTR, LPCOMPONENT, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP AddUrl(HWND, PCWSTR, LPCOMPONENT, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetDesktopItemBySource(PCWSTR, LPCOMPONENT, DWORD) override { return E_NOTIMPL; }
};

}  // namespace

// The new object starts with one reference, which the caller owns; the class factory queries the
// requested interface and then releases this first reference.
IUnknown* createActiveDesktop() { return static_cast<IActiveDesktop*>(new ActiveDesktop); }

}  // namespace standins
