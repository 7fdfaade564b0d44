#pragma once

#include <functional>

// Whether the program is ending on a request from outside it (a quit signal, the end of the desktop
// session). The quit request sets it; a network wait of any window gives up once it is set, since the
// program saves and ends without waiting for it; only a tweet on its way gets a few seconds more for
// its answer, and holds the program's quit back meanwhile (QuitHold).
namespace platform {

bool QuitRequested();
// Clearing it also drops a quit that a hold put off.
void SetQuitRequested(bool requested);

// Held by a wait whose answer still matters once a quit was requested: ending the program's event
// loops under it would give it up at once.
class QuitHold {
  public:
    QuitHold();
    ~QuitHold();
    QuitHold(const QuitHold&) = delete;
    QuitHold& operator=(const QuitHold&) = delete;
};

// Runs quit at once when nothing holds it back, else once, when the last hold ends.
void QuitWhenUnheld(std::function<void()> quit);

} // namespace platform
