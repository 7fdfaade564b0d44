#pragma once

#include "platform/browser/element_walk.h"

#include <string>
#include <vector>

namespace platform::browser {
class WebBrowser;
}

// What the main window's browser routines and the account dialog's browser window do alike: value and
// class queries, the page source and address, the tool bar.
namespace browser_actions {

// Every element of the tag and name gets the value (Shift-JIS text); any input type.
platform::browser::ElementQuery SetValueQuery(const std::string& Tag, const std::string& Name,
                                              const std::string& Value);
// The same for the elements of one input type only.
platform::browser::ElementQuery SetValueQuery(const std::string& Tag, const std::string& InputType,
                                              const std::string& Name, const std::string& Value);
// A click on the first element of the tag whose class attribute is ClassName.
platform::browser::ElementQuery ClickByClassQuery(const std::string& Tag, const std::string& ClassName);

// Where the forms holding the fields of the tag, input type and name would be sent: each form's
// action and its submit buttons' formactions, as Shift-JIS addresses. Throws
// platform::browser::BrowserError when the page cannot be read.
std::vector<std::string> FormTargets(platform::browser::WebBrowser& browser, const std::string& Tag,
                                     const std::string& InputType, const std::string& Name);

// The shown page's source; false when there is no document.
bool ReadSource(platform::browser::WebBrowser& browser, std::string& Html);
// The browser's own address in Shift-JIS.
std::string LocationURL(const platform::browser::WebBrowser& browser);

// The tool bar's buttons: a browser that cannot go there stays where it is.
void GoBack(platform::browser::WebBrowser& browser);
void GoForward(platform::browser::WebBrowser& browser);
void Refresh(platform::browser::WebBrowser& browser);

} // namespace browser_actions
