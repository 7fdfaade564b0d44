#pragma once

#include "appdata/service_settings.h"
#include "twitter/oauth_pin_flow.h"

// The PIN flow's addresses and keys from section "SERVICES": the token requests on the API host, the
// authorize page on the web site, whose scheme and host alone receive the password.
PinFlowSettings PinFlowSettingsFrom(const appdata::ServiceSettings& services);
