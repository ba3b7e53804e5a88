// Program entry: one copy at a time, the three windows, the message loop.
#include <windows.h>

#include "app/form1.h"
#include "app/form2.h"
#include "app/form3.h"
#include "app/single_instance.h"
#include "app/startup_timeline.h"
#include "ui/core/seams.h"
#include "ui/forms/application.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    vorn::startup::Mark("loaded");
    // The title first: the "already running" box carries it.
    ui::SetApplicationTitle(vorn::kProgramTitle);
    if (vorn::AlreadyRunning()) return 0;
    ui::TApplication application;
    // The splash first, so that the program is on screen at once, even
    // before COM and the common controls (loaded on first use) are set up;
    // the main window is built behind it and keeps it up for the rest of
    // its time.
    vorn::Form3 = new vorn::TForm3(&application);
    vorn::startup::Mark("splash_built");
    vorn::Form3->ShowAtOnce();
    vorn::startup::Mark("splash_shown");
    application.Initialize();
    application.SetIconHandle(LoadIconW(GetModuleHandleW(nullptr), L"MAINICON"));
    application.CreateForm<vorn::TForm1>();
    // An empty catalogue ends the program from the main window's creation.
    if (application.Terminated()) return 0;
    vorn::Form2 = application.CreateForm<vorn::TForm2>();
    vorn::startup::Mark("image_window");
    vorn::startup::WriteWhenAsked();
    application.Run();
    return 0;
}
