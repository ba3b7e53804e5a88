#pragma once
// A desktop platform that only records: every call the engine makes, with its
// values, in one list in call order, against an in-memory Control
// Panel\Desktop key. A call can be made to fail, to see what a command does
// when the platform throws half way.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop_platform.h"
#include "ui/core/object.h"

namespace wallpaper_test {

class FakeDesktopPlatform : public vorn::TDesktopPlatform {
public:
    // The calls so far, e.g. "Write Wallpaper=C:\a.jpg",
    // "SetDesktopItemOptions 12 -1 0 0", "ApplyChanges 7".
    std::vector<std::string> calls;
    // The registry values of Control Panel\Desktop.
    std::map<std::string, std::string> values;
    // A call recorded with exactly this text throws ui::Exception right after
    // it is recorded.
    std::string failingCall;

    void Record(const std::string& call) {
        calls.push_back(call);
        if (!failingCall.empty() && call == failingCall) throw ui::Exception("The platform failed: " + call);
    }

    std::unique_ptr<vorn::TDesktopKey> OpenDesktopKey() override {
        Record("OpenDesktopKey");
        return std::make_unique<Key>(*this);
    }
    void RefreshDesktopWallpaper() override { Record("RefreshDesktopWallpaper"); }
    std::unique_ptr<vorn::TActiveDesktop> CreateActiveDesktop() override {
        Record("CreateActiveDesktop");
        return std::make_unique<ActiveDesktop>(*this);
    }
    std::unique_ptr<vorn::TShellAutomation> CreateShellApplication() override {
        Record("CreateShellApplication");
        return std::make_unique<Shell>(*this);
    }

private:
    // The destructors record too: a close or release must happen on every
    // path, errors included.
    class Key : public vorn::TDesktopKey {
    public:
        explicit Key(FakeDesktopPlatform& platform) : platform_(platform) {}
        ~Key() override { platform_.calls.push_back("CloseDesktopKey"); }
        std::string ReadString(const std::string& name) override {
            platform_.Record("Read " + name);
            const auto found = platform_.values.find(name);
            return found == platform_.values.end() ? std::string() : found->second;
        }
        void WriteString(const std::string& name, const std::string& value) override {
            platform_.Record("Write " + name + "=" + value);
            platform_.values[name] = value;
        }

    private:
        FakeDesktopPlatform& platform_;
    };

    class ActiveDesktop : public vorn::TActiveDesktop {
    public:
        explicit ActiveDesktop(FakeDesktopPlatform& platform) : platform_(platform) {}
        ~ActiveDesktop() override { platform_.calls.push_back("ReleaseActiveDesktop"); }
        void SetDesktopItemOptions(const vorn::TComponentsOptions& options, uint32_t reserved) override {
            platform_.Record("SetDesktopItemOptions " + std::to_string(options.Size) + " " +
                             std::to_string(options.EnableComponents) + " " + std::to_string(options.ActiveDesktop) +
                             " " + std::to_string(reserved));
        }
        void ApplyChanges(uint32_t flags) override { platform_.Record("ApplyChanges " + std::to_string(flags)); }

    private:
        FakeDesktopPlatform& platform_;
    };

    class Shell : public vorn::TShellAutomation {
    public:
        explicit Shell(FakeDesktopPlatform& platform) : platform_(platform) {}
        ~Shell() override { platform_.calls.push_back("ReleaseShellApplication"); }
        void CallMethod(const std::string& name) override { platform_.Record("CallMethod " + name); }

    private:
        FakeDesktopPlatform& platform_;
    };
};

}  // namespace wallpaper_test
