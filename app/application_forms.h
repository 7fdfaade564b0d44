#pragma once

namespace platform {
class SingleInstance;
}

enum class StartOutcome {
    Started,
    AnotherInstanceRuns, // that one was asked to come to the front; nothing else was done
    LockUnavailable,     // the single-instance lock could not be used; the user was told why
    // An update cut short was finished or undone, and the program running is not the one now
    // installed; the user was told to start it again.
    EndedForTheInstalledProgram,
    // A quit signal came before the windows were made; nothing was loaded, so nothing is saved.
    QuitBeforeTheWindows,
};

// The start-up of the program before its message loop: takes the single-instance name, ends an update
// cut short, writes the browser emulation values, names the application and creates all the windows; a later start's
// request raises the main window. A quit asked for while the windows are being made lets them all be
// made (each box among them answered no at once) and is left to the caller.
StartOutcome StartApplication(platform::SingleInstance& instance);

// The fifteen windows of the program, each created once in a fixed order (the main window first, so
// that it is the application's main window) and kept until the program ends; their creation handlers
// run during creation, before any window is shown. Each form's header declares its global instance.
void CreateAllForms();

// Destroys the windows in the reverse order of creation (the main window last, saving its lists and
// settings) and clears the global instances.
void DestroyAllForms();
