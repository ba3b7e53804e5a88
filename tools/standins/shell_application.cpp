#include "shell_application.h"

#include <oleauto.h>


#include "com_object.h"
#include "journal.h"

namespace standins {

const CLSID CLSID_StandinShellApplication = {0x226558b2, 0x29fe, 0x4f8b, {0xb6, 0x43, 0x44, 0xae, 0x03, 0x22, 0xa6, 0xb5}};

namespace {

constexpr DISPID kMinimizeAll = 1;

// The windows a user would see on the taskbar: visible, unowned, not tool
// windows, and able to be minimised.
BOOL CALLBACK minimiseWindow(HWND window, LPARAM) {
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    const LONG exStyle = GetWindowLongW(window, GWL_EXSTYLE);
    if (IsWindowVisible(window) && !GetWindow(window, GW_OWNER) && !(exStyle & WS_EX_TOOLWINDOW) &&
        (style & WS_MINIMIZEBOX) && !IsIconic(window))
        ShowWindowAsync(window, SW_MINIMIZE);
    return TRUE;
}

class ShellApplication final : public ComObject<IDispatch> {
public:
    ShellApplication() : ComObject(IID_IDispatch) {}

    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        if (count) *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        HRESULT result = S_OK;
        for (UINT i = 0; i < count; ++i) {
            // Names are matched case-insensitively. An unknown name gets DISPID_UNKNOWN and makes
            // the whole call return DISP_E_UNKNOWNNAME, while the known ids are still filled in.
            if (lstrcmpiW(names[i], L"MinimizeAll") == 0) {
                ids[i] = kMinimizeAll;
            } else {
                ids[i] = DISPID_UNKNOWN;
                result = DISP_E_UNKNOWNNAME;
            }
        }
        return result;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                        UINT*) override {
        // Only a method call of this one id with no arguments is accepted; a property get or put
        // of the same id is reported as not found.
        if (id != kMinimizeAll) return DISP_E_MEMBERNOTFOUND;
        if (!(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
        if (params && params->cArgs != 0) return DISP_E_BADPARAMCOUNT;
        // The call is journaled before any window changes, so the line is written even when no
        // window qualifies.
        journal(L"MinimizeAll");
        EnumWindows(minimiseWindow, 0);
        if (result) VariantInit(result);
        return S_OK;
    }
};

}  // namespace

IUnknown* createShellApplication() { return static_cast<IDispatch*>(new ShellApplication); }

}  // namespace standins
