#include "browsing/browser_page_actions.h"

#include "platform/browser/browser_error.h"
#include "platform/browser/web_browser.h"
#include "platform/codepage932.h"

using platform::browser::BrowserError;
using platform::browser::ElementQuery;
using platform::browser::WebBrowser;

namespace browser_actions {

ElementQuery SetValueQuery(const std::string& Tag, const std::string& Name, const std::string& Value) {
    ElementQuery query;
    query.tag = platform::SjisToQString(Tag);
    query.name = platform::SjisToQString(Name);
    query.everyMatch = true;
    query.action = ElementQuery::Action::SetValue;
    query.newValue = platform::SjisToQString(Value);
    return query;
}

ElementQuery SetValueQuery(const std::string& Tag, const std::string& InputType, const std::string& Name,
                           const std::string& Value) {
    ElementQuery query = SetValueQuery(Tag, Name, Value);
    query.type = platform::SjisToQString(InputType);
    return query;
}

ElementQuery ClickByClassQuery(const std::string& Tag, const std::string& ClassName) {
    ElementQuery query;
    query.tag = platform::SjisToQString(Tag);
    query.className = platform::SjisToQString(ClassName);
    query.action = ElementQuery::Action::Click;
    return query;
}

bool ReadSource(WebBrowser& browser, std::string& Html) {
    if (!browser.hasDocument())
        return false;
    Html = browser.documentSource().toStdString();
    return true;
}

std::string LocationURL(const WebBrowser& browser) {
    return platform::QStringToSjis(QString::fromLatin1(browser.locationUrl().toEncoded()));
}

void GoBack(WebBrowser& browser) {
    try {
        browser.goBack();
    } catch (const BrowserError&) {
    }
}

void GoForward(WebBrowser& browser) {
    try {
        browser.goForward();
    } catch (const BrowserError&) {
    }
}

void Refresh(WebBrowser& browser) {
    try {
        browser.refresh();
    } catch (const BrowserError&) {
    }
}

} // namespace browser_actions
