#include "platform/browser/browser_scripts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>

namespace platform::browser {
namespace {

const char kCommittedBell[] = "committed";
const char kLoadedBell[] = "loaded";
const char kSubmissionBell[] = "submission:";
const char kBellPrefixMark[] = "__QUORVEL_BELL_PREFIX__";
const char kBuiltinsMark[] = "__QUORVEL_BUILTINS__";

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

// Reads a built-in property or method through the prototypes: a form's named controls shadow its own
// properties and methods (a control named "action" is form.action), and a named form or image shadows
// the document's. Shared by the page scripts of the layer.
const char kBuiltins[] = R"JS(
  function builtin(object, key) {
    for (var p = Object.getPrototypeOf(object); p; p = Object.getPrototypeOf(p)) {
      var d = Object.getOwnPropertyDescriptor(p, key);
      if (d) return d.get ? d.get.call(object) : d.value;
    }
    return undefined;
  }
  function invoke(object, key) {
    return builtin(object, key).apply(object, Array.prototype.slice.call(arguments, 2));
  }
)JS";

// Every submission goes on natively, so that Chromium decides which one it posts (only the last one it
// planned), and builds its entry list (the submitter's value or default label, image click positions, the
// page's formdata handlers' entries). The catcher reads it at the formdata event Chromium fires at the
// form; the main-frame navigation it becomes is refused by the page and the submission handed out by
// TakeEscapedSubmissionSource() for our loader to post. The entries are read when handed out, after every
// formdata handler of the page has run. Only Chromium's own submit, formdata and load events count: a
// page script can make up any event, but Chromium submits and loads nothing for one it made.
// Only submissions that navigate the page are taken, a frame's aimed at the top among them: one aimed at
// a frame or a new window is Chromium's. Rings "committed" when the document is created and "loaded"
// (with the tag given to install) at its load event; install runs again after a page is written into an
// opened document, whose listeners document.open() has erased.
const char kSubmitCatcher[] = R"JS(
(function () {
  'use strict';
  var BELL = __QUORVEL_BELL_PREFIX__;
  __QUORVEL_BUILTINS__
  // Each form's submit events, whose submitter the submission that follows keeps.
  var notes = [];
  var escaped = null;
  // Each form's last submission with a submitter that has not been handed out.
  var clicked = new WeakMap();

  function charsetOf(form) {
    var wanted = (builtin(form, 'acceptCharset') || '').trim().split(/[\s,]+/)[0];
    return wanted || builtin(document, 'characterSet');
  }

  function overridden(submitter, attribute) {
    return submitter !== null && invoke(submitter, 'hasAttribute', attribute);
  }

  function submissionOf(form, submitter, formData) {
    var method = overridden(submitter, 'formmethod') ? builtin(submitter, 'formMethod') : builtin(form, 'method');
    if (method === 'dialog') return null;
    return {
      action: overridden(submitter, 'formaction') ? builtin(submitter, 'formAction') : builtin(form, 'action'),
      method: method,
      enctype: overridden(submitter, 'formenctype') ? builtin(submitter, 'formEnctype') : builtin(form, 'enctype'),
      charset: charsetOf(form),
      form: form,
      submitter: submitter,
      formData: formData,
      sealed: false
    };
  }

  // Where the submission goes: the submitter's formtarget, else the form's target, else the page's base.
  function targetOf(form, submitter) {
    if (overridden(submitter, 'formtarget')) return builtin(submitter, 'formTarget');
    if (invoke(form, 'hasAttribute', 'target')) return builtin(form, 'target');
    var base = invoke(document, 'querySelector', 'base[target]');
    return base ? builtin(base, 'target') : '';
  }

  var inFrame = window !== window.top;

  // True when the submission navigates the page itself: a form of the page aimed at the page, or a form
  // of a frame aimed at the top. One aimed at a frame is Chromium's to load there, and one aimed at a new
  // window goes nowhere, as new windows are refused.
  function navigatesThePage(form, submitter) {
    var target = targetOf(form, submitter);
    if (target === '' || /^_self$/i.test(target)) return !inFrame;
    if (/^_top$/i.test(target)) return true;
    if (/^_parent$/i.test(target)) return window.parent === window.top;
    try {
      return target === window.top.name;
    } catch (e) {
      return false;
    }
  }

  function underWay(note) { return note.event.eventPhase !== Event.NONE; }

  // The form's last submit event once it went on uncancelled, taken: the submission Chromium is building.
  // One still under way, or cancelled, leaves a form.submit() of its handlers without a submitter.
  function takeSubmittedNote(form) {
    for (var i = notes.length - 1; i >= 0; i--) {
      var n = notes[i];
      if (n.form !== form) continue;
      if (underWay(n) || n.event.defaultPrevented) return null;
      notes.splice(i, 1);
      return n;
    }
    return null;
  }

  // Text in the page's own character set as Chromium's encoder gives it, one byte a character: a link's
  // address is encoded in the document's set, a character the set cannot hold as a numeric character
  // reference. An address all in ASCII skips the encoder, so the character goes between two of a
  // non-ASCII mark, whose own bytes are cut off again. Line breaks become CR LF first, as in a
  // submission. Printable ASCII stays as it is.
  var MARK = '\u00e9';
  function linkQuery(text) {
    var link = invoke(document, 'createElement', 'a');
    invoke(link, 'setAttribute', 'href', 'http://encoder.invalid/?x' + text + 'x');
    return unescape(builtin(link, 'search').slice(2, -1));
  }
  var markBytes = null;
  var encodedCharacters = {};
  function encodeCharacter(character) {
    if (markBytes === null) markBytes = linkQuery(MARK);
    if (!(character in encodedCharacters)) {
      var both = linkQuery(MARK + character + MARK);
      encodedCharacters[character] = both.slice(markBytes.length, both.length - markBytes.length);
    }
    return encodedCharacters[character];
  }
  function inPageCharset(text) {
    return text.replace(/\r\n|\r|\n/g, '\r\n').replace(/[^\t\r\n\x20-\x7E]/gu, encodeCharacter);
  }
  // True when the submission's set is the page's own and not UTF-8: its text is then encoded here.
  function encodedHere(charset) {
    var own = builtin(document, 'characterSet');
    return charset.toLowerCase() === own.toLowerCase() && own.toLowerCase() !== 'utf-8';
  }

  // A file's bytes, one character a byte: a file a page put in a file field is sent as it holds it. An
  // empty field holds an empty file; a page whose policy forbids reading it sends it empty.
  function fileBytes(file) {
    if (file.size === 0) return '';
    var address = URL.createObjectURL(file);
    try {
      var request = new XMLHttpRequest();
      request.open('GET', address, false);
      request.overrideMimeType('text/plain; charset=x-user-defined');
      request.send();
      var text = request.responseText;
      var bytes = [];
      for (var i = 0; i < text.length; i++) bytes.push(String.fromCharCode(text.charCodeAt(i) & 0xFF));
      return bytes.join('');
    } catch (e) {
      return '';
    } finally {
      URL.revokeObjectURL(address);
    }
  }

  // Each entry as [name, value]; a file's as [name, file name, 'file', type, bytes].
  function entriesOf(formData, encode) {
    var out = [];
    invoke(formData, 'forEach', function (value, name) {
      if (typeof value === 'string') out.push([encode(name), encode(value)]);
      else out.push([encode(name), encode(value.name), 'file', value.type, fileBytes(value)]);
    });
    return out;
  }

  // The report of a noted submission, read from its own document: the set it is encoded in, the address
  // it is sent from. A document without an origin of its own (a sandboxed frame, a data: address) sends
  // no Referer: it is sent from an address that gives none.
  function reportOf(noted) {
    var here = encodedHere(noted.charset);
    return { action: noted.action, method: noted.method, enctype: noted.enctype, charset: noted.charset,
             encoded: here, source: window.origin === 'null' ? 'about:blank' : builtin(document, 'URL'),
             entries: entriesOf(noted.formData, here ? inPageCharset : String) };
  }

  window.__quorvelTakeEscaped = function () {
    var taken = escaped;
    escaped = null;
    if (!taken) return null;
    if (taken.form) clicked.delete(taken.form);
    return taken.fromFrame ? taken.fromFrame() : reportOf(taken);
  };

  // A frame of the same site hands the top its submission aimed at the top, to be read when taken.
  window.__quorvelNoteFrameSubmission = function (report) { escaped = { fromFrame: report }; };

  function handToTop(noted) {
    try {
      window.top.__quorvelNoteFrameSubmission(function () {
        if (escaped === noted) escaped = null;
        clicked.delete(noted.form);
        return reportOf(noted);
      });
    } catch (e) {
      // The top is of another site: the report goes out through the console, once the page's formdata
      // handlers have run and before the navigation it is read for starts.
      queueMicrotask(function () { console.log(BELL + 'submission:' + JSON.stringify(reportOf(noted))); });
    }
  }

  function install(tag) {
    // Registered before any of the page's, so it sees every submission first.
    window.addEventListener('submit', function (e) {
      if (!e.isTrusted || !(e.target instanceof HTMLFormElement)) return;
      var form = e.target;
      notes = notes.filter(function (n) { return n.form !== form || underWay(n); });
      notes.push({ event: e, form: form, submitter: e.submitter || null });
    }, true);

    // Chromium builds the entry list of every submission that goes on, and fires formdata at the form
    // first. A page's new FormData(form) fires it too, but no navigation follows that.
    window.addEventListener('formdata', function (e) {
      var form = e.target;
      if (!e.isTrusted || !(form instanceof HTMLFormElement)) return;
      var submitted = takeSubmittedNote(form);
      // As its navigation starts, Chromium builds the entry list of a submission once more, in a later
      // task and without its submitter: that names no new submission, even after another form's entry
      // list or submission came between. Without a submitter the two lists are alike, and the later one
      // is taken (it may follow a page's own new FormData(form)).
      var earlier = clicked.get(form);
      if (!submitted && earlier && earlier.sealed) {
        escaped = earlier;
        return;
      }
      var submitter = submitted ? submitted.submitter : null;
      escaped = navigatesThePage(form, submitter) ? submissionOf(form, submitter, e.formData) : null;
      if (escaped && submitter) clicked.set(form, escaped);
      else clicked.delete(form);
      if (!escaped) return;
      var noted = escaped;
      queueMicrotask(function () { noted.sealed = true; });
      if (inFrame) handToTop(noted);
    }, true);

    // Only the page's own document rings: a frame's would be taken for the page's.
    if (inFrame) return;
    window.addEventListener('load', function (e) {
      if (e.isTrusted) console.log(BELL + 'loaded' + tag);
    });
  }

  window.__quorvelInstall = install;
  if (!inFrame) console.log(BELL + 'committed');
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

// Every property and method of an element or the document is read through the prototypes (kBuiltins).
const char kElementWalk[] = R"JS(
(function (a) {
  __QUORVEL_BUILTINS__
  function read(el, name) {
    var v = builtin(el, name);
    if (typeof v === 'string') return v;
    if (typeof v === 'number' || typeof v === 'boolean') return String(v);
    var attribute = invoke(el, 'getAttribute', name);
    return attribute === null ? '' : attribute;
  }
  function classOf(el) {
    var name = builtin(el, 'className');
    return typeof name === 'string' ? name : '';
  }
  var targets = [];
  // Where the element's form would be sent: its action, and the formaction of each of its submit
  // buttons that has one (image buttons are not in form.elements).
  function addTargets(el) {
    var form = builtin(el, 'form');
    if (!(form instanceof HTMLFormElement)) return;
    targets.push(builtin(form, 'action'));
    var overriding = invoke(document, 'querySelectorAll', '[formaction]');
    for (var k = 0; k < overriding.length; k++) {
      var button = overriding[k];
      var type = builtin(button, 'type');
      if (builtin(button, 'form') === form && (type === 'submit' || type === 'image'))
        targets.push(builtin(button, 'formAction'));
    }
  }
  function setValue(el, value) {
    for (var p = Object.getPrototypeOf(el); p; p = Object.getPrototypeOf(p)) {
      var d = Object.getOwnPropertyDescriptor(p, 'value');
      if (d && d.set) return d.set.call(el, value);
    }
    invoke(el, 'setAttribute', 'value', value);
  }
  function act(el) {
    if (a.action === 'click') {
      invoke(el, 'click');
    } else if (a.action === 'set') {
      setValue(el, a.setValue);
    } else if (a.action === 'targets') {
      addTargets(el);
    }
  }
  var list = invoke(document, 'getElementsByTagName', a.tag);
  var length = list.length;
  var matched = 0;
  for (var i = 0; i < length; i++) {
    var el = list[i];
    if (a.type !== null && read(el, 'type') !== a.type) continue;
    if (a.name !== null && read(el, 'name') !== a.name) continue;
    if (a.value !== null && read(el, 'value') !== a.value) continue;
    if (a.id !== null && builtin(el, 'id') !== a.id) continue;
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

QString WithBuiltins(const char* script) {
    return QString::fromUtf8(script).replace(QLatin1String(kBuiltinsMark), QString::fromUtf8(kBuiltins));
}

} // namespace

// The prefix holds letters, digits and colons only: quoted, it is a JavaScript string.
QString SubmitCatcherSource() {
    const QString quoted = u'\'' + BellPrefix() + u'\'';
    return WithBuiltins(kSubmitCatcher).replace(QLatin1String(kBellPrefixMark), quoted);
}

QString TakeEscapedSubmissionSource() {
    return QStringLiteral("window.__quorvelTakeEscaped()");
}

QString CommittedDoorbell() {
    return BellPrefix() + QLatin1String(kCommittedBell);
}

QString LoadedDoorbell(const QString& tag) {
    return BellPrefix() + QLatin1String(kLoadedBell) + tag;
}

QVariant FrameSubmissionOfBell(const QString& message) {
    const QString prefix = BellPrefix() + QLatin1String(kSubmissionBell);
    if (!message.startsWith(prefix))
        return {};
    return QJsonDocument::fromJson(message.mid(prefix.size()).toUtf8()).toVariant();
}

bool IsLayerBell(const QString& message) {
    return message.startsWith(BellPrefix());
}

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

QString RefreshCall(const QByteArray& refresh) {
    // The header goes in as JSON data, the first of an array.
    const QByteArray json =
        QJsonDocument(QJsonArray{QString::fromLatin1(refresh)}).toJson(QJsonDocument::Compact);
    return QStringLiteral(
               "(function (a) { var meta = document.createElement('meta'); meta.httpEquiv = 'refresh';"
               " meta.content = a[0]; (document.head || document.documentElement)"
               ".appendChild(meta); meta.remove(); return true; })(") +
           QString::fromUtf8(json) + u')';
}

QString ElementWalkCall(const QJsonObject& arguments) {
    const QByteArray json = QJsonDocument(arguments).toJson(QJsonDocument::Compact);
    return WithBuiltins(kElementWalk) + u'(' + QString::fromUtf8(json) + u')';
}

} // namespace platform::browser
