#include "platform/browser/browser_scripts.h"

#include <QJsonDocument>

namespace platform::browser {
namespace {

const char kDoorbell[] = "quorvel:form-submitted";

// Entries follow the browser's own form-data set: disabled controls and unchecked boxes left out, only
// the button that submitted counts, an image button gives its click position as name.x and name.y.
const char kSubmitCatcher[] = R"JS(
(function () {
  'use strict';
  var lastClick = null;
  var kept = [];
  window.__quorvelTakeSubmission = function () { return kept.length ? kept.shift() : null; };

  document.addEventListener('click', function (e) {
    lastClick = { target: e.target, x: Math.round(e.offsetX || 0), y: Math.round(e.offsetY || 0) };
  }, true);

  function entriesOf(form, submitter) {
    var out = [];
    var controls = form.elements;
    for (var i = 0; i < controls.length; i++) {
      var el = controls[i];
      var tag = el.tagName.toLowerCase();
      var type = (typeof el.type === 'string' ? el.type : '').toLowerCase();
      if (el.disabled || tag === 'fieldset' || tag === 'object' || tag === 'output') continue;
      if (tag === 'button' || type === 'submit' || type === 'image' || type === 'reset' || type === 'button') {
        if (el !== submitter) continue;
        if (type === 'image') {
          var prefix = el.name ? el.name + '.' : '';
          var click = lastClick && lastClick.target === el ? lastClick : { x: 0, y: 0 };
          out.push([prefix + 'x', String(click.x)], [prefix + 'y', String(click.y)]);
        } else if (el.name) {
          out.push([el.name, el.value]);
        }
        continue;
      }
      if (!el.name) continue;
      if ((type === 'checkbox' || type === 'radio') && !el.checked) continue;
      if (tag === 'select') {
        for (var j = 0; j < el.options.length; j++) {
          var option = el.options[j];
          if (option.selected && !option.disabled) out.push([el.name, option.value]);
        }
        continue;
      }
      if (type === 'file') {
        out.push([el.name, '', 'file']);
        continue;
      }
      out.push([el.name, el.value]);
    }
    return out;
  }

  function charsetOf(form) {
    var wanted = (form.acceptCharset || '').trim().split(/[\s,]+/)[0];
    return wanted || document.characterSet;
  }

  document.addEventListener('submit', function (first) {
    var form = first.target;
    var submitter = first.submitter || null;
    // Registered now, so it runs after every handler the page has put on the form and the window.
    window.addEventListener('submit', function (e) {
      if (e.defaultPrevented || e.target !== form) return;
      var method = (submitter && submitter.hasAttribute('formmethod') ? submitter.formMethod : form.method);
      if (method === 'dialog') return;
      e.preventDefault();
      kept.push({
        action: submitter && submitter.hasAttribute('formaction') ? submitter.formAction : form.action,
        method: method,
        enctype: submitter && submitter.hasAttribute('formenctype') ? submitter.formEnctype : form.enctype,
        charset: charsetOf(form),
        entries: entriesOf(form, submitter)
      });
      console.log('quorvel:form-submitted');
    }, { once: true });
  }, true);
})();
)JS";

const char kElementWalk[] = R"JS(
(function (a) {
  function read(el, name) {
    var v = el[name];
    if (typeof v === 'string') return v;
    if (typeof v === 'number' || typeof v === 'boolean') return String(v);
    var attribute = el.getAttribute(name);
    return attribute === null ? '' : attribute;
  }
  function classOf(el) { return typeof el.className === 'string' ? el.className : ''; }
  function act(el) {
    if (a.action === 'click') {
      el.click();
    } else if (a.action === 'set') {
      if ('value' in el) el.value = a.setValue; else el.setAttribute('value', a.setValue);
    }
  }
  var list = document.getElementsByTagName(a.tag);
  var length = list.length;
  var matched = 0;
  for (var i = 0; i < length; i++) {
    var el = list[i];
    if (a.type !== null && read(el, 'type') !== a.type) continue;
    if (a.name !== null && read(el, 'name') !== a.name) continue;
    if (a.value !== null && read(el, 'value') !== a.value) continue;
    if (a.id !== null && el.id !== a.id) continue;
    if (a.className !== null && classOf(el) !== a.className) continue;
    matched++;
    if (a.pick === 'all') {
      act(el);
    } else if (matched === a.index) {
      act(el);
      return { matched: matched, acted: true };
    }
  }
  return { matched: matched, acted: a.pick === 'all' && matched > 0 };
})
)JS";

} // namespace

QString SubmitCatcherSource() { return QString::fromUtf8(kSubmitCatcher); }

QString TakeSubmissionSource() { return QStringLiteral("window.__quorvelTakeSubmission()"); }

QString SubmitDoorbell() { return QString::fromLatin1(kDoorbell); }

QString ElementWalkCall(const QJsonObject& arguments) {
    const QByteArray json = QJsonDocument(arguments).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(kElementWalk) + u'(' + QString::fromUtf8(json) + u')';
}

} // namespace platform::browser
