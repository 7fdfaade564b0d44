#pragma once

// Whether the program is ending on a request from outside it (a quit signal, the end of the desktop
// session). The quit request sets it; a network wait of any window gives up once it is set, since the
// program saves and ends without waiting for it; only a tweet on its way gets a few seconds more for
// its answer.
namespace platform {

bool QuitRequested();
void SetQuitRequested(bool requested);

} // namespace platform
