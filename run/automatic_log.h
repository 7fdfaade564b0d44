#pragma once

#include "widgets/message_box.h"

#include <filesystem>

class QLabel;

// Tells what the automatic mode could not do while nobody may be there to close a box: each message
// goes, with the time, into the main window's status line and at the end of the log file.
namespace run {

class AutomaticLog {
  public:
    AutomaticLog(QLabel* statusLine, std::filesystem::path file);

    // One entry: the local time "yyyy/mm/dd hh:nn:ss", a TAB and the message on one line (Shift-JIS,
    // CR LF). A log that cannot be written (anything but a regular file in its place is refused, never
    // waited on) leaves the status line to tell the message, followed by the log's failure and why.
    void Write(const widgets::msgbox::Message& message) const;

  private:
    QLabel* statusLine;
    std::filesystem::path file;
};

} // namespace run
