#pragma once

#include "twitter/oauth_pin_flow.h"
#include "appdata/service_settings.h"

// The PIN flow's addresses and keys from section "SERVICES": the token requests on the API host, the
// authorize page on the web site, whose scheme and host alone receive the password.
PinFlowSettings PinFlowSettingsFrom(const mainwindow::ServiceSettings& services);
