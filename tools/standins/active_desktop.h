#pragma once
#include <windows.h>
#include <wininet.h>
#include <shlobj.h>

namespace standins {

// {2E0E7658-1306-439C-816D-B7985F5F0FD5}: registered as the TreatAs class of
// the shell's Active Desktop object in the project's Wine prefix.
extern const CLSID CLSID_StandinActiveDesktop;

// Stands in for the shell's Active Desktop object, which Wine has but which
// answers E_NOTIMPL to the two calls the program makes. Those two succeed and
// are journaled; everything else says it is not implemented.
IUnknown* createActiveDesktop();

}  // namespace standins
