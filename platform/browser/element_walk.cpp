/*
 * Packs an ElementQuery into a JSON argument object, runs the element-walk script once in the
 * browser's isolated world, and turns the script's answer map back into an ElementWalkResult.
 * Unset optional attributes travel as JSON null and the action and pick mode as keyword strings,
 * so the script reads one flat object.
 */
#include "platform/browser/element_walk.h"

#include "platform/browser/browser_scripts.h"
#include "platform/browser/web_browser.h"

#include <QJsonObject>
#include <QVariantMap>

namespace platform::browser {
namespace {

// An unset attribute becomes JSON null, not "", so "no constraint" stays distinct from "must be
// empty".
QJsonValue Optional(const std::optional<QString>& text) {
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

// Any action not listed, None included, falls through to "none".
QString ActionName(ElementQuery::Action action) {
    switch (action) {
    case ElementQuery::Action::Click:
        return QStringLiteral("click");
    case ElementQuery::Action::SetValue:
        return QStringLiteral("set");
    case ElementQuery::Action::ReadFormTargets:
        return QStringLiteral("targets");
    case ElementQuery::Action::None:
        break;
    }
    return QStringLiteral("none");
}

} // namespace

ElementWalkResult RunElementWalk(WebBrowser& browser, const ElementQuery& query) {
    QJsonObject arguments;
    arguments.insert(QStringLiteral("tag"), query.tag);
    arguments.insert(QStringLiteral("type"), Optional(query.type));
    arguments.insert(QStringLiteral("name"), Optional(query.name));
    arguments.insert(QStringLiteral("value"), Optional(query.value));
    arguments.insert(QStringLiteral("id"), Optional(query.id));
    arguments.insert(QStringLiteral("className"), Optional(query.className));
    arguments.insert(QStringLiteral("pick"), query.everyMatch ? QStringLiteral("all") : QStringLiteral("nth"));
    arguments.insert(QStringLiteral("index"), query.index);
    arguments.insert(QStringLiteral("action"), ActionName(query.action));
    arguments.insert(QStringLiteral("setValue"), query.newValue);
    // A missing or mistyped field converts to 0, false or an empty list, so a malformed answer
    // yields an empty result rather than failing here.
    const QVariantMap answer = browser.runIsolatedScript(ElementWalkCall(arguments)).toMap();
    ElementWalkResult result;
    result.matched = answer.value(QStringLiteral("matched")).toInt();
    result.acted = answer.value(QStringLiteral("acted")).toBool();
    for (const QVariant& target : answer.value(QStringLiteral("targets")).toList())
        result.formTargets.append(QUrl(target.toString()));
    return result;
}

} // namespace platform::browser
