#pragma once
// A main window built over a catalogue the test makes, with message boxes and
// web pages recorded instead of shown.
#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "harness/paths.h"
#include "ui/core/seams.h"

namespace apptest {

// A program folder with a VORN\ catalogue.
class Catalogue {
public:
    Catalogue();
    // "<folder>\" under the program folder, with copies of the sample files.
    const Catalogue& add(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) const;
    void addFile(const std::string& relativePath, const std::string& bytes) const;
    // The program folder, ending with '\'.
    std::string folder() const;
    std::string vorn() const { return folder() + "VORN\\"; }

private:
    harness::TempFolder folder_;
};

// The sample pictures of the build's catalogue.
std::string samplePreview();   // a preview.jpg
std::string samplePicture();   // a large .jpg picture
std::string samplePage();      // a .html page

// Records what would have been shown or opened.
class Seams {
public:
    Seams();
    ~Seams();
    std::vector<std::string> messages;
    std::vector<std::string> opened;

private:
    ui::MessageBoxFunction previousBox_;
    ui::OpenFunction previousOpen_;
};

std::unique_ptr<vorn::TForm1> makeForm(const Catalogue& catalogue);

// A main window over a catalogue of one wallpaper "X" holding copies of the
// given sample files (by default, only a preview).
struct OneWallpaperWindow {
    explicit OneWallpaperWindow(const std::vector<std::pair<std::string, std::string>>& files = {
                                    {samplePreview(), "preview.jpg"}});
    Seams seams;
    Catalogue catalogue;
    std::unique_ptr<vorn::TForm1> form;
};

}  // namespace apptest
