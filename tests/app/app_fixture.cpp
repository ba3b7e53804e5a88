#include "app_fixture.h"

#include "ui/core/text.h"

namespace apptest {

namespace {
// Samples sit under the build's own catalogue, so sample("Amber Tide\\preview.jpg") gives
// "<dist>VORN\\Amber Tide\\preview.jpg".
std::string sample(const char* relative) { return ui::narrow(harness::distFolder()) + "VORN\\" + relative; }

// Overwrites an existing target, since bFailIfExists is FALSE; add ignores the result.
bool copy(const std::string& from, const std::string& to) {
    return CopyFileW(ui::widen(from).c_str(), ui::widen(to).c_str(), FALSE) != 0;
}
}  // namespace

std::string samplePreview() { return sample("Amber Tide\\preview.jpg"); }
std::string samplePicture() { return sample("Glass Orchard\\Glass Orchard.jpg"); }
std::string samplePage() { return sample("Amber Tide\\Amber Tide.html"); }

// The VORN folder exists from construction on, so add can create wallpaper folders directly
// beneath it.
Catalogue::Catalogue() { CreateDirectoryW(ui::widen(vorn()).c_str(), nullptr); }

std::string Catalogue::folder() const { return ui::narrow(folder_.path()); }

const Catalogue& Catalogue::add(const std::string& name,
                                const std::vector<std::pair<std::string, std::string>>& files) const {
    // CreateDirectoryW makes one level only, so a nested name such as "Beta\\Inner" needs "Beta"
    // added first.
    CreateDirectoryW(ui::widen(vorn() + name).c_str(), nullptr);
    for (const auto& [from, to] : files) copy(from, vorn() + name + "\\" + to);
    return *this;
}

void Catalogue::addFile(const std::string& relativePath, const std::string& bytes) const {
    // The path is relative to the program folder, so "VORN\\loose.jpg" lands in the catalogue.
    // CREATE_ALWAYS replaces any file already there with exactly these bytes.
    HANDLE file = CreateFileW(ui::widen(folder() + relativePath).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                              nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

Seams::Seams() {
    // The replacement answers IDOK to every box, so code that waits on the user goes on as if OK
    // had been pressed.
    previousBox_ = ui::SetMessageBoxFunction([this](HWND, const std::string& text, const std::string&, UINT) {
        messages.push_back(text);
        return IDOK;
    });
    previousOpen_ = ui::SetOpenFunction(
        [this](HWND, const std::string&, const std::string& target, const std::string&, const std::string&, int) {
            opened.push_back(target);
            return true;
        });
}

Seams::~Seams() {
    ui::SetMessageBoxFunction(previousBox_);
    ui::SetOpenFunction(previousOpen_);
}

std::unique_ptr<vorn::TForm1> makeForm(const Catalogue& catalogue) {
    vorn::TForm1Setup setup;
    setup.appFolder = catalogue.folder();
    setup.splashRounds = 0;
    // appFolder points the form at the temporary folder, so it lists that catalogue and reads and
    // writes wall.dat there.
    return std::make_unique<vorn::TForm1>(nullptr, std::move(setup));
}

OneWallpaperWindow::OneWallpaperWindow(const std::vector<std::pair<std::string, std::string>>& files) {
    // The catalogue has to be filled before makeForm, because the form lists the catalogue while
    // it is being built.
    catalogue.add("X", files);
    form = makeForm(catalogue);
}

}  // namespace apptest
