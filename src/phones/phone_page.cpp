/*
 * Holds the script and the style sheet of the phone pages as fixed text, which the service sends
 * out without reading a file. In the script, a submitted hole or a signed card goes through put,
 * which replaces a queued entry of the same id, and flush then posts the oldest entry, drops it
 * once answered and goes on to the next. The script takes its data from the markup of the group
 * page: data-h, data-par, data-strokes, data-card and box ids such as h3p12. Those names tie the
 * two together, so a change to one needs the same change in the other.
 */
#include <string>

#include "phones/phone_service.h"

namespace parvane {

// The only script the phones run: it shows one hole at a time, keeps the running totals, and
// queues every entry in the phone (keyed by player and hole) until the organiser's computer
// has stored it, so a dropped signal loses nothing and a resend only overwrites.
const std::string& phonePageScript() {
    // While busy is set, flush starts no second request, so entries go out one at a time and in
    // order. A network error or a status of 500 and up keeps the entry and tries again after 4
    // seconds; an answer below 500 other than 404 removes it, even a refusal, whose text is shown
    // as the note. Removal also compares the fields: if a 5 for hole 3 is on its way when the
    // marker corrects it to 6, the answer to the 5 leaves the 6 queued, and it goes next.
    static const std::string s = R"JS((function () {
  'use strict';
  var base = location.pathname.replace(/\/+$/, '');
  var key = 'parvane-queue:' + base;
  var statusLine = document.getElementById('queue');
  var noteLine = document.getElementById('note');
  function load() { try { return JSON.parse(localStorage.getItem(key)) || []; } catch (e) { return []; } }
  function keep(q) { try { localStorage.setItem(key, JSON.stringify(q)); } catch (e) {} }
  function show() {
    var n = load().length;
    statusLine.textContent = n ? n + (n === 1 ? ' entry' : ' entries') +
      ' not yet received: sent again as soon as the signal is back.' : 'Every entry has been received.';
    statusLine.className = n ? 'pending' : 'sent';
  }
  function put(id, url, fields) {
    var q = load().filter(function (e) { return e.id !== id; });
    q.push({ id: id, url: url, fields: fields });
    keep(q);
    show();
    flush();
  }
  var busy = false, timer = 0;
  function later() { if (!timer) timer = setTimeout(function () { timer = 0; flush(); }, 4000); }
  function flush() {
    if (busy) return;
    var q = load();
    if (!q.length) { show(); return; }
    busy = true;
    var e = q[0], body = new URLSearchParams(e.fields);
    body.set('js', '1');
    fetch(e.url, { method: 'POST', body: body, credentials: 'omit', cache: 'no-store' }).then(function (r) {
      return r.text().then(function (t) {
        busy = false;
        if (r.status >= 500) { show(); later(); return; }
        if (r.status === 404) {
          // The organiser's window was closed and opened again: the entries wait for the new code.
          noteLine.textContent = 'This code is no longer open: scan the group\'s new code from the organiser.';
          show();
          return;
        }
        keep(load().filter(function (x) { return !(x.id === e.id && JSON.stringify(x.fields) === JSON.stringify(e.fields)); }));
        if (!r.ok) noteLine.textContent = t;
        flush();
      });
    }, function () { busy = false; show(); later(); });
  }
  window.addEventListener('online', flush);

  function figures(row) { return row.getAttribute('data-card').split(',').map(Number); }
  function total(row) {
    var card = figures(row), strokes = row.getAttribute('data-strokes').split(',').map(Number);
    var thru = 0, gross = 0, net = 0;
    for (var i = 0; i < 18; i++) if (card[i] > 0) { thru++; gross += card[i]; net += Math.max(0, card[i] - strokes[i]); }
    row.querySelector('.thru').textContent = thru;
    row.querySelector('.gross').textContent = gross;
    row.querySelector('.net').textContent = net;
  }
  function setFigure(p, h, v) {
    var row = document.querySelector('#totals tr[data-p="' + p + '"]');
    if (!row) return;
    var card = figures(row);
    card[h - 1] = v;
    row.setAttribute('data-card', card.join(','));
    total(row);
    var box = document.getElementById('h' + h + 'p' + p);
    if (box) box.value = v;
  }

  var holes = Array.prototype.slice.call(document.querySelectorAll('section.hole'));
  var at = Number(sessionStorage.getItem(key + ':hole')) || 1;
  function showHole(h) {
    at = h < 1 ? 18 : h > 18 ? 1 : h;
    sessionStorage.setItem(key + ':hole', at);
    holes.forEach(function (s) { s.hidden = Number(s.getAttribute('data-h')) !== at; });
  }
  holes.forEach(function (s) {
    var h = Number(s.getAttribute('data-h')), par = s.getAttribute('data-par');
    s.querySelector('nav.move').hidden = false;
    s.querySelector('.prev').addEventListener('click', function () { showHole(h - 1); });
    s.querySelector('.next').addEventListener('click', function () { showHole(h + 1); });
    Array.prototype.forEach.call(s.querySelectorAll('button.step'), function (b) {
      b.hidden = false;
      b.addEventListener('click', function () {
        var box = b.parentNode.querySelector('input');
        var v = box.value === '' ? Number(par) : Number(box.value) + Number(b.getAttribute('data-step'));
        box.value = Math.min(20, Math.max(1, v || 1));
      });
    });
    var form = s.querySelector('form');
    form.addEventListener('submit', function (ev) {
      ev.preventDefault();
      Array.prototype.forEach.call(form.querySelectorAll('input[type=number]'), function (box) {
        var v = Number(box.value);
        if (box.value === '' || !(v >= 1 && v <= 20)) return;
        var p = box.name.slice(1), fields = { h: String(h) };
        fields[box.name] = String(v);
        setFigure(p, h, v);
        put('p' + p + 'h' + h, form.action, fields);
      });
      showHole(h + 1);
    });
  });
  var signing = document.querySelector('form.signing');
  signing.addEventListener('submit', function (ev) {
    ev.preventDefault();
    var fields = {};
    Array.prototype.forEach.call(signing.elements, function (el) { if (el.name) fields[el.name] = el.value; });
    put('sign' + fields.p, signing.action, fields);
    noteLine.textContent = 'Card signed: it reaches the organiser with the marker\'s.';
  });
  load().forEach(function (e) {
    if (!e.fields.h) return;
    Object.keys(e.fields).forEach(function (k) { if (k.charAt(0) === 'p') setFigure(k.slice(1), Number(e.fields.h), Number(e.fields[k])); });
  });
  showHole(at);
  show();
  flush();
})();
)JS";
    // When the page opens, the script lays the queued figures over those in the markup, because
    // the page was built from what the computer had stored and would otherwise show older strokes.
    // It then returns to the hole kept in sessionStorage, or to hole 1. The string is static, so
    // it is built on the first call and the reference stays valid afterwards.
    return s;
}

// Large targets and one column, for a phone held in one hand at 390 pixels and up.
const std::string& phonePageStyle() {
    // Both the group page and the leaderboard link this sheet, so a rule changed for one shows on
    // the other. Sizes in rem follow the browser's root size, not the 18px set on body: at the
    // usual 16 pixels a button is at least 48 pixels high (3 times 16). The grid has six columns,
    // which puts the 18 boxes of a signed card in three rows. Table cells from the third column on
    // are aligned right, for figures that follow a place and a name.
    static const std::string s = R"CSS(*{box-sizing:border-box}
body{font:18px/1.4 system-ui,sans-serif;margin:0 auto;max-width:40rem;padding:0.5rem;color:#111;background:#fff}
h1{font-size:1.5rem;margin:0.3rem 0}h2{font-size:1.25rem;margin:0.6rem 0}h2 small{font-weight:normal;color:#333}
.row{display:flex;align-items:center;gap:0.4rem;margin:0.4rem 0}
.row label{flex:1;min-width:0;overflow-wrap:anywhere}
.row input{width:4rem;height:3.2rem;font-size:1.5rem;text-align:center}
button{min-height:3rem;min-width:3rem;font-size:1.25rem;border-radius:0.4rem;border:1px solid #555;background:#eee}
button.go{width:100%;margin:0.5rem 0;background:#1b5e20;color:#fff}
nav.move{display:flex;gap:0.5rem}nav.move button{flex:1}
table{border-collapse:collapse;width:100%}th,td{padding:0.4rem;border-bottom:1px solid #ccc;text-align:left}
td:not(:nth-child(2)):not(:first-child),th:not(:nth-child(2)):not(:first-child){text-align:right}
#totals td:first-child{text-align:left}
.grid{display:grid;grid-template-columns:repeat(6,1fr);gap:0.3rem;margin:0.5rem 0}
.grid label{display:flex;flex-direction:column;font-size:0.9rem;text-align:center}
.grid input{width:100%;height:2.8rem;font-size:1.2rem;text-align:center}
select{font-size:1.2rem;min-height:3rem;width:100%}
.pending{color:#8a4b00;font-weight:bold}.sent{color:#1b5e20}#note,.refused{color:#a00;font-weight:bold}
.waiting{color:#555;font-style:italic}.done{color:#1b5e20}
footer{font-size:0.85rem;color:#444;margin-top:1rem}
)CSS";
    return s;
}

}  // namespace parvane
