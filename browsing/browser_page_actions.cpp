/*
 * Helpers shared by the main window's browser and the account dialog's browser window. Shift-JIS
 * arguments become QString element queries, while form targets and the browser's address come back
 * as Shift-JIS text. The tool bar moves wrap the browser's calls so that a BrowserError leaves the
 * page where it is.
 */
#include "browsing/browser_page_actions.h"

#include "platform/browser/browser_error.h"
#include "platform/browser/web_browser.h"
#include "platform/codepage932.h"

using platform::browser::BrowserError;
using platform::browser::ElementQuery;
using platform::browser::RunElementWalk;
using platform::browser::WebBrowser;

namespace browser_actions {
namespace {

// An address as the browser reports it: ASCII, a Japanese host in its punycode form.
std::string AddressText(const QUrl& address) {
    // toEncoded yields percent-encoded ASCII with a punycode host, so reading it as Latin-1 loses
    // nothing before the Shift-JIS conversion.
    return platform::QStringToSjis(QString::fromLatin1(address.toEncoded()));
}

} // namespace

ElementQuery SetValueQuery(const std::string& Tag, const std::string& Name, const std::string& Value) {
    ElementQuery query;
    query.tag = platform::SjisToQString(Tag);
    query.name = platform::SjisToQString(Name);
    // everyMatch makes the walk set the value on each matching element, not only the first.
    query.everyMatch = true;
    query.action = ElementQuery::Action::SetValue;
    query.newValue = platform::SjisToQString(Value);
    return query;
}

ElementQuery SetValueQuery(const std::string& Tag, const std::string& InputType, const std::string& Name,
                           const std::string& Value) {
    ElementQuery query = SetValueQuery(Tag, Name, Value);
    // Only the type is added; tag, name, value and every-match come from the two-argument form.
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

std::vector<std::string> FormTargets(WebBrowser& browser, const std::string& Tag,
                                     const std::string& InputType, const std::string& Name) {
    ElementQuery query;
    query.tag = platform::SjisToQString(Tag);
    query.type = platform::SjisToQString(InputType);
    query.name = platform::SjisToQString(Name);
    query.everyMatch = true;
    query.action = ElementQuery::Action::ReadFormTargets;
    std::vector<std::string> targets;
    // A BrowserError from RunElementWalk is not caught here and reaches the caller.
    for (const QUrl& target : RunElementWalk(browser, query).formTargets)
        targets.push_back(AddressText(target));
    return targets;
}

bool ReadSource(WebBrowser& browser, std::string& Html) {
    // With no document Html is left untouched.
    if (!browser.hasDocument())
        return false;
    Html = browser.documentSource().toStdString();
    return true;
}

std::string LocationURL(const WebBrowser& browser) {
    return AddressText(browser.locationUrl());
}

void GoBack(WebBrowser& browser) {
    try {
        // A BrowserError is swallowed, so a button that cannot act simply does nothing.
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
