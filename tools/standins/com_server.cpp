// The in-process COM server that serves both shell stand-ins.
#include <windows.h>

#include <atomic>

#include "active_desktop.h"
#include "com_object.h"
#include "shell_application.h"

namespace {

// Net count of LockServer calls; DllCanUnloadNow reports the server as unloadable only while it is
// zero.
std::atomic<long> g_locks{0};

class ClassFactory final : public standins::ComObject<IClassFactory> {
public:
    explicit ClassFactory(IUnknown* (*create)()) : ComObject(IID_IClassFactory), create_(create) {}
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        IUnknown* object = create_();
        // QueryInterface adds the caller's reference and Release drops the one the object was
        // created with, so an unsupported riid leaves the object at zero and deletes it.
        HRESULT hr = object->QueryInterface(riid, ppv);
        object->Release();
        return hr;
    }
    STDMETHODIMP LockServer(BOOL lock) override {
        g_locks += lock ? 1 : -1;
        return S_OK;
    }

private:
    IUnknown* (*create_)();
};

}  // namespace

extern "C" __declspec(dllexport) HRESULT __stdcall DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
    IUnknown* (*create)() = nullptr;
    // Each known CLSID picks the creation function its factory will call; any other CLSID leaves
    // create null and gets CLASS_E_CLASSNOTAVAILABLE.
    if (IsEqualCLSID(clsid, standins::CLSID_StandinActiveDesktop)) create = standins::createActiveDesktop;
    if (IsEqualCLSID(clsid, standins::CLSID_StandinShellApplication)) create = standins::createShellApplication;
    if (!create) return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new ClassFactory(create);
    // Same hand-over as in CreateInstance: the caller ends with the only reference, or none when
    // riid is neither IUnknown nor IClassFactory.
    HRESULT hr = factory->QueryInterface(riid, ppv);
    factory->Release();
    return hr;
}

extern "C" __declspec(dllexport) HRESULT __stdcall DllCanUnloadNow() { return g_locks == 0 ? S_OK : S_FALSE; }
