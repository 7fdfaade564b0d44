#pragma once

#include <QString>

#include <functional>

class QWidget;

// Every message box of the program goes through here, so tests can see and answer them instead of
// blocking on a modal box.
namespace widgets::msgbox {

enum class Kind { Information, Warning, Error, Question };

struct Message {
    Kind kind = Kind::Information;
    QString title;
    QString text;
};

// Shows the message modally; answers true for "Yes" to a question (No is the default button) and
// true for the other kinds. Once the program is asked to quit (platform::QuitRequested) the message
// goes to the error output instead and a question is answered No.
bool Show(QWidget* parent, const Message& message);

// An information box over the window, titled with the window's title.
void Tell(QWidget& window, const QString& text);

// While one lives (the automatic mode runs), no box waits for a person: each message goes to `sink`
// instead and a question is answered No. A box while one of the program's own dialogs that a person
// opened waits (ShowModal) still shows, since that person is there to close it; a dialog that is up
// without waiting, as a page's colour picker, lets none through.
class UnattendedScope {
  public:
    explicit UnattendedScope(std::function<void(const Message&)> sink);
    ~UnattendedScope();
    UnattendedScope(const UnattendedScope&) = delete;
    UnattendedScope& operator=(const UnattendedScope&) = delete;

  private:
    std::function<void(const Message&)> previous;
};

// Replaces the boxes with a function that gets each message and gives the answer; an empty function
// restores the real boxes.
using Handler = std::function<bool(const Message&)>;
void SetHandlerForTests(Handler handler);

} // namespace widgets::msgbox
