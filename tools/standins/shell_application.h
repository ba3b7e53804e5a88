#pragma once
#include <windows.h>
#include <unknwn.h>

namespace standins {

// {226558B2-29FE-4F8B-B643-44AE0322A6B5}: registered as the TreatAs class of
// "Shell.Application" in the project's Wine prefix.
extern const CLSID CLSID_StandinShellApplication;

// Stands in for the shell's automation object, whose MinimizeAll Wine lacks.
// It answers late-bound calls of "MinimizeAll" only: the call is journaled and
// every ordinary top-level window is minimised.
IUnknown* createShellApplication();

}  // namespace standins
