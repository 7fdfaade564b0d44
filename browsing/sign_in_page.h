#pragma once

#include <string>
#include <string_view>
#include <vector>

// The sign-in check of the engines and the PIN flow: where a password may be typed and where it may be
// sent. Addresses are Shift-JIS, read as the browser routines read them, and hosts are compared in their
// ASCII form, so a Japanese host in the settings matches the punycode address the browser reports.

// Where a password may be typed: only into a page of the site whose sign-in address the settings name.
// The page's host is that address's host, or one it redirected to within the same registrable domain
// (a sign-in page on another host of the service), and the page is no less secure than the address.
bool IsSignInPage(std::string_view signInAddress, std::string_view pageAddress);

// Where a password may go from the page: nowhere when an https sign-in address led to a page over http,
// and to none of the targets (a form's action, a button's formaction, the address a body is posted to)
// over plain http when the sign-in address or the page is https.
bool SendsPasswordSecurely(std::string_view signInAddress, std::string_view pageAddress,
                           const std::vector<std::string>& targets);
