#include "platform/browser/browser_scripts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>

namespace platform::browser {
namespace {

const char kDoorbell[] = "form-submitted";
const char kCommittedBell[] = "committed";
const char kLoadedBell[] = "loaded";
const char kBellPrefixMark[] = "__QUORVEL_BELL_PREFIX__";

// Every console line of the layer's script starts with this, a random number the page's world never
// sees: a page that writes the same words to its console is not taken for the layer.
const QString& BellPrefix() {
    static const QString prefix = [] {
        quint64 secret[2];
        QRandomGenerator::system()->fillRange(secret);
        return QStringLiteral("quorvel:%1%2:")
            .arg(secret[0], 16, 16, QLatin1Char('0'))
            .arg(secret[1], 16, 16, QLatin1Char('0'));
    }();
    return prefix;
}

// Entries follow the browser's own form-data set: disabled controls and unchecked boxes left out, only
// the button that submitted counts, an image button gives its click position as name.x and name.y.
// Only Chromium's own submit, formdata and load events count: a page script can make up any event, but
// Chromium submits and loads nothing for one it made. A submission that goes on natively (a page handler
// stopped the submit event on its way, a script called form.submit(), which fires no submit event, or a
// page handler submitted a form while the event was under way) is read when Chromium builds its entry
// list and handed out when Chromium reports the navigation it became.
// Only submissions that navigate this page are taken: one aimed at a frame or a new window is Chromium's.
// Rings "committed" when the document is created and "loaded" (with the tag given to install) at its
// load event; install runs again after a page is written into an opened document, whose listeners
// document.open() has erased.
const char kSubmitCatcher[] = R"JS(
(function () {
  'use strict';
  var BELL = __QUORVEL_BELL_PREFIX__;
  var kept = [];
  // Each form's last submit event, whose submitter a submission that goes on natively keeps.
  var notes = [];
  var escaped = null;
  window.__quorvelTakeSubmission = function () { return kept.length ? kept.shift() : null; };

  function entriesOf(form, submitter, lastClick) {
    var out = [];
    // form.elements leaves image buttons out: the one that submitted goes in at its place.
    var image = submitter && submitter.type === 'image' ? submitter : null;
    function addImage() {
      var prefix = image.name ? image.name + '.' : '';
      var click = lastClick && lastClick.target === image ? lastClick : { x: 0, y: 0 };
      out.push([prefix + 'x', String(click.x)], [prefix + 'y', String(click.y)]);
      image = null;
    }
    var controls = form.elements;
    for (var i = 0; i < controls.length; i++) {
      var el = controls[i];
      if (image && (image.compareDocumentPosition(el) & Node.DOCUMENT_POSITION_FOLLOWING)) addImage();
      var tag = el.tagName.toLowerCase();
      var type = (typeof el.type === 'string' ? el.type : '').toLowerCase();
      if (el.disabled || tag === 'fieldset' || tag === 'object' || tag === 'output') continue;
      if (tag === 'button' || type === 'submit' || type === 'image' || type === 'reset' || type === 'button') {
        if (el === submitter && el.name) out.push([el.name, el.value]);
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
    if (image) addImage();
    return out;
  }

  function charsetOf(form) {
    var wanted = (form.acceptCharset || '').trim().split(/[\s,]+/)[0];
    return wanted || document.characterSet;
  }

  function submissionOf(form, submitter, lastClick) {
    var method = (submitter && submitter.hasAttribute('formmethod') ? submitter.formMethod : form.method);
    if (method === 'dialog') return null;
    return {
      action: submitter && submitter.hasAttribute('formaction') ? submitter.formAction : form.action,
      method: method,
      enctype: submitter && submitter.hasAttribute('formenctype') ? submitter.formEnctype : form.enctype,
      charset: charsetOf(form),
      entries: entriesOf(form, submitter, lastClick)
    };
  }

  // Where the submission goes: the submitter's formtarget, else the form's target, else the page's base.
  function targetOf(form, submitter) {
    if (submitter && submitter.hasAttribute('formtarget')) return submitter.formTarget;
    if (form.hasAttribute('target')) return form.target;
    var base = document.querySelector('base[target]');
    return base ? base.target : '';
  }

  // True when the submission navigates this page; one aimed at a frame is Chromium's to load there, and
  // one aimed at a new window goes nowhere, as new windows are refused.
  function navigatesThisPage(form, submitter) {
    var target = targetOf(form, submitter);
    return target === '' || /^_(self|parent|top)$/i.test(target) || target === window.name;
  }

  function keep(form, submitter, lastClick) {
    var submission = submissionOf(form, submitter, lastClick);
    if (!submission) return false;
    kept.push(submission);
    console.log(BELL + 'form-submitted');
    return true;
  }

  function underWay(note) { return note.event.eventPhase !== Event.NONE; }

  function noteOf(event) {
    for (var i = notes.length - 1; i >= 0; i--)
      if (notes[i].event === event) return notes[i];
    return null;
  }

  function note(event) {
    var form = event.target;
    notes = notes.filter(function (n) { return n.form !== form || underWay(n); });
    notes.push({ event: event, form: form, submitter: event.submitter || null, planned: false });
  }

  // The form's last submit event once it went on uncancelled: the submission it became.
  function submittedNoteOf(form) {
    for (var i = notes.length - 1; i >= 0; i--) {
      var n = notes[i];
      if (n.form === form) return underWay(n) || n.event.defaultPrevented ? null : n;
    }
    return null;
  }

  window.__quorvelTakeEscaped = function () {
    var taken = escaped;
    escaped = null;
    return taken;
  };

  function install(tag) {
    var lastClick = null;
    // Every click counts, a script's too: Chromium takes an image button's position from whichever
    // click activated it.
    document.addEventListener('click', function (e) {
      lastClick = { target: e.target, x: Math.round(e.offsetX || 0), y: Math.round(e.offsetY || 0) };
    }, true);

    // Registered before any of the page's, so it sees every submission first.
    window.addEventListener('submit', function (e) {
      if (e.isTrusted && e.target instanceof HTMLFormElement) note(e);
    }, true);

    document.addEventListener('submit', function (first) {
      if (!first.isTrusted) return;
      var form = first.target;
      var submitter = first.submitter || null;
      // Registered now, so it runs after every handler the page has put on the form and the window.
      window.addEventListener('submit', function last(e) {
        if (e !== first) return;
        window.removeEventListener('submit', last);
        // Chromium posts only the last submission it planned. While one is planned (a page handler
        // submitted this or another form), or while another form's submit event is under way, whose
        // handlers decide which one goes, cancelling would change what Chromium posts: the event goes
        // on natively, and its submission is read as it goes.
        var own = noteOf(e);
        var nested = notes.some(function (n) { return n !== own && underWay(n); });
        if (!e.defaultPrevented && own && !own.planned && !nested && navigatesThisPage(form, submitter) &&
            keep(form, submitter, lastClick))
          e.preventDefault();
      });
    }, true);

    // Chromium builds the entry list of every submission that goes on, and fires formdata at the form
    // first. A page's new FormData(form) fires it too, but no navigation follows that.
    window.addEventListener('formdata', function (e) {
      var form = e.target;
      if (!e.isTrusted || !(form instanceof HTMLFormElement)) return;
      // An entry list built while submit events are under way is a submission planned in their handlers.
      notes.forEach(function (n) { if (underWay(n)) n.planned = true; });
      // The submit event's own submission comes once it went on uncancelled; a form.submit() has none.
      var submitted = submittedNoteOf(form);
      var submitter = submitted ? submitted.submitter : null;
      escaped = navigatesThisPage(form, submitter) ? submissionOf(form, submitter, lastClick) : null;
    }, true);

    window.addEventListener('load', function (e) {
      if (e.isTrusted) console.log(BELL + 'loaded' + tag);
    });
  }

  window.__quorvelInstall = install;
  console.log(BELL + 'committed');
  install('');
})();
)JS";

// Shows an answer that is no page in the stub document at its address, as Chromium shows its type: an
// image by itself, anything else as plain text, its markup never parsed.
const char kShowAnswer[] = R"JS(
(function (a) {
  var body = document.body || document.documentElement.appendChild(document.createElement('body'));
  if (a.image) {
    var bytes = atob(a.image);
    var array = new Uint8Array(bytes.length);
    for (var i = 0; i < bytes.length; i++) array[i] = bytes.charCodeAt(i);
    var image = document.createElement('img');
    image.src = URL.createObjectURL(new Blob([array], { type: a.type }));
    body.appendChild(image);
  } else {
    var pre = document.createElement('pre');
    pre.style.cssText = 'word-wrap: break-word; white-space: pre-wrap;';
    pre.textContent = a.text;
    body.appendChild(pre);
  }
  return true;
})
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
  var targets = [];
  // Where the element's form would be sent: its action, and the formaction of each of its submit
  // buttons that has one (image buttons are not in form.elements).
  function addTargets(el) {
    var form = el.form;
    if (!(form instanceof HTMLFormElement)) return;
    targets.push(form.action);
    var overriding = document.querySelectorAll('[formaction]');
    for (var k = 0; k < overriding.length; k++) {
      var button = overriding[k];
      if (button.form === form && (button.type === 'submit' || button.type === 'image'))
        targets.push(button.formAction);
    }
  }
  function act(el) {
    if (a.action === 'click') {
      el.click();
    } else if (a.action === 'set') {
      if ('value' in el) el.value = a.setValue; else el.setAttribute('value', a.setValue);
    } else if (a.action === 'targets') {
      addTargets(el);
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
      return { matched: matched, acted: true, targets: targets };
    }
  }
  return { matched: matched, acted: a.pick === 'all' && matched > 0, targets: targets };
})
)JS";

} // namespace

// The prefix holds letters, digits and colons only: quoted, it is a JavaScript string.
QString SubmitCatcherSource() {
    const QString quoted = u'\'' + BellPrefix() + u'\'';
    return QString::fromUtf8(kSubmitCatcher).replace(QLatin1String(kBellPrefixMark), quoted);
}

QString TakeSubmissionSource() { return QStringLiteral("window.__quorvelTakeSubmission()"); }

QString TakeEscapedSubmissionSource() { return QStringLiteral("window.__quorvelTakeEscaped()"); }

QString SubmitDoorbell() { return BellPrefix() + QLatin1String(kDoorbell); }

QString CommittedDoorbell() { return BellPrefix() + QLatin1String(kCommittedBell); }

QString LoadedDoorbell(const QString& tag) { return BellPrefix() + QLatin1String(kLoadedBell) + tag; }

bool IsLayerBell(const QString& message) { return message.startsWith(BellPrefix()); }

QString WritePageCall(const QString& text, const QString& tag) {
    // The arguments go in as JSON data; an array keeps the literal valid JSON and JavaScript alike.
    const QByteArray json = QJsonDocument(QJsonArray{text, tag}).toJson(QJsonDocument::Compact);
    return QStringLiteral("(function (a) { document.open(); window.__quorvelInstall(a[1]); "
                          "window.__quorvelReferrerInstall(); "
                          "document.write(a[0]); document.close(); return true; })(") +
           QString::fromUtf8(json) + u')';
}

QString ShowAnswerCall(const QByteArray& bytes, const QByteArray& mediaType, const QString& text) {
    const QJsonObject arguments{{QStringLiteral("type"), QString::fromLatin1(mediaType)},
                                {QStringLiteral("image"), mediaType.startsWith("image/")
                                                              ? QString::fromLatin1(bytes.toBase64())
                                                              : QString()},
                                {QStringLiteral("text"), text}};
    const QByteArray json = QJsonDocument(arguments).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(kShowAnswer) + u'(' + QString::fromUtf8(json) + u')';
}

QString ElementWalkCall(const QJsonObject& arguments) {
    const QByteArray json = QJsonDocument(arguments).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(kElementWalk) + u'(' + QString::fromUtf8(json) + u')';
}

} // namespace platform::browser
