#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The input box that asks for the PIN when the page shows none ("PIN入力"), with a test seam so
// tests answer it instead of a modal box.
namespace twitter::pininput {

// The text typed, or nothing when the box was cancelled.
std::optional<QString> AskPin(QWidget* parent);

// Replaces the box with a function that gives the answer; an empty function restores the box.
using Handler = std::function<std::optional<QString>()>;
void SetHandlerForTests(Handler handler);

} // namespace twitter::pininput
