#pragma once

#include "updater/interrupted_update.h"
#include "updater/update_failure.h"

#include <QString>

namespace updater {

// What the updater's window tells the user about a failure.
QString FailureMessage(const UpdateFailure& failure);

// What a start tells the user about an update a crash cut short; "" when there was none.
QString InterruptedUpdateMessage(InterruptedUpdate outcome);

// Why the updater, started only to end an update cut short, could not: the main program runs.
QString RecoveryWaitsForMainProgramMessage();

} // namespace updater
