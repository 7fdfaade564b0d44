#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace platform::browser {

class WebBrowser;

// One walk over the elements of one tag of the shown page, in document order: an element matches when
// every given attribute equals its wanted text exactly. "type", "value" and "name" are read from the
// element's property where it has one, else from the attribute (absent reads as ""); className and id
// from the element. The action goes to every match, or to the index-th match only.
struct ElementQuery {
    // ReadFormTargets changes nothing: it reports where the forms of the elements it takes would be sent.
    enum class Action { None, Click, SetValue, ReadFormTargets };

    QString tag;
    std::optional<QString> type;
    std::optional<QString> name;
    std::optional<QString> value;
    std::optional<QString> id;
    std::optional<QString> className;
    bool everyMatch = false;
    int index = 1; // 1 = first match; below 1 acts on nothing
    Action action = Action::None;
    QString newValue; // for SetValue, written through the value property
};

struct ElementWalkResult {
    int matched = 0;    // matches seen (all of them for everyMatch, else up to the one acted on)
    bool acted = false; // an element was taken
    // For ReadFormTargets: the action of each taken element's form and the formaction of each of that
    // form's submit buttons that has one, as the page resolves them.
    QList<QUrl> formTargets;
};

// One script call in the isolated world; throws BrowserError when there is no page or no answer.
ElementWalkResult RunElementWalk(WebBrowser& browser, const ElementQuery& query);

} // namespace platform::browser
