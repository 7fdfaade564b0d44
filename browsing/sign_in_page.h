#pragma once

#include <string_view>

// The sign-in check of the engines and the PIN flow: where a password may be typed. Addresses are
// Shift-JIS, read as the browser routines read them, and hosts are compared in their ASCII form, so a
// Japanese host in the settings matches the punycode address the browser reports.

// Where a password may be typed: only into a page of the site whose sign-in address the settings name.
// The page's host is that address's host, or one it redirected to within the same registrable domain
// (a sign-in page on another host of the service), and the page is no less secure than the address.
bool IsSignInPage(std::string_view signInAddress, std::string_view pageAddress);
