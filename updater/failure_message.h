#pragma once

#include "updater/update_failure.h"

#include <QString>

namespace updater {

// What the updater's window tells the user about a failure.
QString FailureMessage(const UpdateFailure& failure);

} // namespace updater
