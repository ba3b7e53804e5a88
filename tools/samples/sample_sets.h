// The two sets of sample files the build lays out beside the program.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

// Called once per file written, with its path, so the caller can report progress.
using WrittenFile = std::function<void(const std::filesystem::path&)>;

// The series catalogue: one sub-folder per installed wallpaper, in each of the forms
// the program must handle (page, picture, preview only, picture without page).
void writeCatalogue(const std::filesystem::path& folder, const WrittenFile& written);

// A stand-in for Windows' own Web\Wallpaper folder: pictures of every kind the file
// browser meets there, plus files it must not try to preview.
void writeDesktopPictures(const std::filesystem::path& folder, const WrittenFile& written);
