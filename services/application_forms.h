#pragma once

// The fifteen windows of the program, each created once in a fixed order (the main window first, so
// that it is the application's main window) and kept until the program ends; their creation handlers
// run during creation, before any window is shown. Each form's header declares its global instance.
void CreateAllForms();

// Destroys the windows in the reverse order of creation (the main window last, saving its lists and
// settings) and clears the global instances.
void DestroyAllForms();
