#pragma once
// Everything the wallpaper engine asks of Windows, behind one narrow
// interface: the desktop settings in the registry, the shell's refresh of
// them, the Active Desktop object and the shell's automation object. The
// engine decides what is called, in which order and with which values; the
// platform only carries the calls out. Tests put a recording fake in its
// place. Every failure is thrown as ui::Exception with the platform's text.
#include <cstdint>
#include <memory>
#include <string>

namespace vorn {

// The current user's Control Panel\Desktop key, open for full access; closed
// when the object goes.
class TDesktopKey {
public:
    virtual ~TDesktopKey() = default;
    // A string value; "" when it is missing.
    virtual std::string ReadString(const std::string& name) = 0;
    virtual void WriteString(const std::string& name, const std::string& value) = 0;
};

// The options record of IActiveDesktop::SetDesktopItemOptions (COMPONENTSOPT).
struct TComponentsOptions {
    uint32_t Size;
    // Platform booleans: all bits set (-1) for true, 0 for false.
    int32_t EnableComponents;
    int32_t ActiveDesktop;
};
// The record's size on every platform (three 32-bit fields).
constexpr uint32_t kComponentsOptionsSize = 12;
constexpr int32_t kPlatformTrue = -1;
// IActiveDesktop::ApplyChanges flags: save, regenerate the HTML desktop and
// refresh (AD_APPLY_ALL).
constexpr uint32_t kApplyAll = 7;

// The shell's Active Desktop object (CLSID_ActiveDesktop, IActiveDesktop),
// released when the object goes.
class TActiveDesktop {
public:
    virtual ~TActiveDesktop() = default;
    virtual void SetDesktopItemOptions(const TComponentsOptions& options, uint32_t reserved) = 0;
    virtual void ApplyChanges(uint32_t flags) = 0;
};

// The shell's automation object ("Shell.Application"), bound late by name;
// released when the object goes.
class TShellAutomation {
public:
    virtual ~TShellAutomation() = default;
    // Calls the method `name` without arguments, ignoring its result.
    virtual void CallMethod(const std::string& name) = 0;
};

class TDesktopPlatform {
public:
    virtual ~TDesktopPlatform() = default;
    // Opens Control Panel\Desktop of the current user, creating it if missing.
    virtual std::unique_ptr<TDesktopKey> OpenDesktopKey() = 0;
    // SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, nullptr,
    // SPIF_SENDWININICHANGE): the shell re-reads the wallpaper values and
    // tells every window. Its result says nothing useful and is not tested.
    virtual void RefreshDesktopWallpaper() = 0;
    virtual std::unique_ptr<TActiveDesktop> CreateActiveDesktop() = 0;
    virtual std::unique_ptr<TShellAutomation> CreateShellApplication() = 0;
};

// The platform of the running system.
std::unique_ptr<TDesktopPlatform> CreateWindowsDesktopPlatform();

}  // namespace vorn
