// What a calendar's visitor learns about its events beyond their titles and times, published
// beside FullCalendar for a calendar whose events may carry details: the details view that
// a click on such an event (or Enter on it) opens beside it, or as a sheet along the bottom of
// a narrow screen; the legend of the events' categories, whose buttons show and hide them;
// the cancelled events, struck through and labelled, or hidden; and one event as an
// iCalendar file for the visitor's own calendar.
//
// The page's script calls DayloomDetails(config) before it makes its calendar, gives the
// calendar the options the result names (eventDataTransform, eventClassNames, eventDidMount)
// and calls attach(calendar, element) before render. The details are the events'
// description, location, category and status ('cancelled'), which FullCalendar keeps in
// extendedProps, whatever loaded the events. Every detail is another party's text: it
// reaches the page as text nodes only, and only http and https addresses become links.
(function () {
    'use strict';

    var STYLE_ID = 'dayloom-details-style';
    var NARROW = '(max-width: 640px)';
    var STYLE = [
        '.dayloom-details { position: absolute; z-index: 20; box-sizing: border-box; width: 22em; max-width: calc(100% - 1em);',
        '  padding: 0.75em 1em 1em; background-color: var(--fc-page-bg-color, #fff); border: 1px solid var(--fc-border-color, #ddd);',
        '  border-radius: 4px; box-shadow: 0 4px 12px rgba(0, 0, 0, 0.25); text-align: start; overflow-wrap: anywhere; }',
        '.dayloom-details.dayloom-details-sheet { position: fixed; left: 0; right: 0; bottom: 0; top: auto; width: auto; max-width: none;',
        '  max-height: 70vh; overflow-y: auto; border-radius: 8px 8px 0 0; box-shadow: 0 -4px 12px rgba(0, 0, 0, 0.25); }',
        '.dayloom-details:focus { outline: 2px solid currentColor; outline-offset: 2px; }',
        '.dayloom-details-title { margin: 0 2em 0.25em 0; font-size: 1.25em; font-weight: bold; }',
        '.dayloom-details-close { position: absolute; top: 0.4em; right: 0.4em; min-width: 2em; min-height: 2em; padding: 0;',
        '  border: 0; background: transparent; color: inherit; font: inherit; font-size: 1.25em; line-height: 1; cursor: pointer; }',
        '.dayloom-details p, .dayloom-details dl { margin: 0.5em 0; }',
        '.dayloom-details dt { font-weight: bold; }',
        '.dayloom-details dd { margin: 0 0 0.25em 0; }',
        '.dayloom-details a { color: inherit; text-decoration: underline; }',
        '.dayloom-details-description { white-space: normal; }',
        '.dayloom-details-add { padding: 0.4em 0.8em; border: 1px solid var(--fc-button-border-color, #2c3e50); border-radius: 4px;',
        '  background-color: var(--fc-button-bg-color, #2c3e50); color: var(--fc-button-text-color, #fff); font: inherit; cursor: pointer; }',
        '.dayloom-details-label { display: inline-block; margin-right: 0.35em; font-size: 0.85em; font-weight: bold; text-decoration: none; }',
        '.dayloom-cancelled .fc-event-title, .dayloom-cancelled .fc-list-event-title a, .dayloom-details-cancelled { text-decoration: line-through; }',
        '.dayloom-cancelled .fc-event-title::before, .dayloom-cancelled .fc-list-event-title a::before {',
        '  content: var(--dayloom-cancelled-label); display: inline-block; margin-right: 0.35em; font-size: 0.85em;',
        '  font-weight: bold; text-decoration: none; }',
        '.dayloom-legend { display: flex; flex-wrap: wrap; gap: 0.4em; margin: 0.5em 0; padding: 0; }',
        '.dayloom-legend button { display: inline-flex; align-items: center; gap: 0.4em; padding: 0.3em 0.7em; font: inherit;',
        '  color: inherit; background: transparent; border: 1px solid currentColor; border-radius: 1em; cursor: pointer; }',
        '.dayloom-legend button[aria-pressed="false"] { opacity: 0.6; text-decoration: line-through; }',
        '.dayloom-legend-swatch { display: inline-block; width: 0.9em; height: 0.9em; border-radius: 50%; border: 1px solid currentColor; }'
    ].join('\n');

    function addStyle() {
        if (document.getElementById(STYLE_ID)) return;
        var style = document.createElement('style');
        style.id = STYLE_ID;
        style.textContent = STYLE;
        document.head.appendChild(style);
    }

    function detail(event, name) {
        var value = event.extendedProps ? event.extendedProps[name] : undefined;
        return typeof value === 'string' ? value : '';
    }

    function isCancelled(event) {
        return detail(event, 'status') === 'cancelled';
    }

    function hasDetails(event) {
        return detail(event, 'description') !== '' || detail(event, 'location') !== '' ||
            detail(event, 'category') !== '' || isCancelled(event);
    }

    // The same, of an event as a source gives it (top level or extendedProps).
    function inputDetail(input, name) {
        var value = input[name];
        if (value === undefined && input.extendedProps) value = input.extendedProps[name];
        return typeof value === 'string' ? value : '';
    }

    // A link of another party's text: only an http or https address, read whole.
    function safeAddress(text) {
        try {
            var url = new URL(text);
            return url.protocol === 'http:' || url.protocol === 'https:' ? url.href : null;
        } catch (e) {
            return null;
        }
    }

    // An event's own link, as FullCalendar follows it: anything but script.
    function eventAddress(text) {
        if (!text) return null;
        if (/^(javascript|vbscript|data):/i.test(String(text).replace(/[\u0000-\u0020]/g, '')))
            return null;
        try {
            return new URL(text, document.baseURI).href;
        } catch (e) {
            return null;
        }
    }

    // Text of several lines into parent: a line break for each, each web address a link.
    function appendText(parent, text) {
        String(text).split(/\r\n|\r|\n/).forEach(function(line, index) {
            if (index > 0) parent.appendChild(document.createElement('br'));
            var pattern = /https?:\/\/[^\s<>"]+/gi, at = 0, match;
            while ((match = pattern.exec(line)) !== null) {
                var address = match[0].replace(/[.,;:!?'\u2019)\]}]+$/, '');
                // A closing bracket the address opened stays with it.
                while (address.length < match[0].length && /\)/.test(match[0].charAt(address.length)) &&
                       (address.split('(').length > address.split(')').length)) {
                    address += ')';
                }
                var href = safeAddress(address);
                if (!href) continue;
                if (match.index > at)
                    parent.appendChild(document.createTextNode(line.slice(at, match.index)));
                var link = document.createElement('a');
                link.href = href;
                link.rel = 'noopener noreferrer nofollow';
                link.textContent = address;
                parent.appendChild(link);
                at = match.index + address.length;
                pattern.lastIndex = at;
            }
            if (at < line.length) parent.appendChild(document.createTextNode(line.slice(at)));
        });
    }

    function locale(language) {
        try {
            return Intl.DateTimeFormat.supportedLocalesOf([language]).length ? language : undefined;
        } catch (e) {
            return undefined;
        }
    }

    // A day of an all-day event ("2024-03-12", as FullCalendar writes it) as a Date at noon UTC.
    function dayOf(text) {
        var m = /^(\d{4})-(\d{2})-(\d{2})/.exec(text || '');
        return m ? new Date(Date.UTC(+m[1], +m[2] - 1, +m[3], 12)) : null;
    }

    // The event's date and time in words, as the browser writes them in the calendar's
    // language, in the zone FullCalendar shows (its dates are instants: with a named zone its
    // plugin makes them so).
    function whenText(event, language, zone) {
        if (!event.start) return '';
        if (event.allDay) {
            var dates = new Intl.DateTimeFormat(locale(language), {dateStyle: 'full', timeZone: 'UTC'});
            var first = dayOf(event.startStr), after = dayOf(event.endStr);
            if (!first) return '';
            var last = after && new Date(after.getTime() - 86400000);
            return last && last > first ? dates.formatRange(first, last) : dates.format(first);
        }
        var options = {dateStyle: 'full', timeStyle: 'short'};
        if (zone !== 'local') options.timeZone = zone;
        var times;
        try {
            times = new Intl.DateTimeFormat(locale(language), options);
        } catch (e) {
            delete options.timeZone;
            times = new Intl.DateTimeFormat(locale(language), options);
        }
        var end = event.end;
        return end && end.getTime() > event.start.getTime() ? times.formatRange(event.start, end) :
                                                              times.format(event.start);
    }

    // ---- one event as an iCalendar file (RFC 5545) ----

    function icsText(value) {
        return String(value)
            .replace(/\\/g, '\\\\')
            .replace(/;/g, '\\;')
            .replace(/,/g, '\\,')
            .replace(/\r\n|\r|\n/g, '\\n');
    }

    // A content line folded at 75 octets of UTF-8, never inside a character.
    function icsLine(line) {
        var out = '', octets = 0;
        for (var i = 0; i < line.length; i++) {
            var code = line.codePointAt(i);
            var ch = String.fromCodePoint(code);
            if (code > 0xFFFF) i++;
            var size = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
            if (octets + size > 75) {
                out += '\r\n ';
                octets = 1;
            }
            out += ch;
            octets += size;
        }
        return out + '\r\n';
    }

    function pad(n) {
        return (n < 10 ? '0' : '') + n;
    }

    // A day of an all-day event as FullCalendar writes it, as a DATE value.
    function icsDate(text) {
        return String(text).slice(0, 10).replace(/-/g, '');
    }

    // An instant as a UTC DATE-TIME.
    function icsUtc(date) {
        return date.getUTCFullYear() + pad(date.getUTCMonth() + 1) + pad(date.getUTCDate()) + 'T' +
            pad(date.getUTCHours()) + pad(date.getUTCMinutes()) + pad(date.getUTCSeconds()) + 'Z';
    }

    function uidOf(event) {
        var text = event.title + '\n' + (event.startStr || '') + '\n' + detail(event, 'location');
        var hash = 5381;
        for (var i = 0; i < text.length; i++) hash = (hash * 33 + text.charCodeAt(i)) >>> 0;
        return 'dayloom-' + hash.toString(16) + '-' + (event.start ? icsUtc(event.start) : '0') + '@' +
            (location.hostname || 'localhost');
    }

    function eventFile(event) {
        var lines = [
            'BEGIN:VCALENDAR', 'VERSION:2.0', 'PRODID:-//Dayloom//Event//EN', 'CALSCALE:GREGORIAN',
            'BEGIN:VEVENT', 'UID:' + uidOf(event), 'DTSTAMP:' + icsUtc(new Date())
        ];
        if (event.allDay) {
            lines.push('DTSTART;VALUE=DATE:' + icsDate(event.startStr));
            if (event.endStr) lines.push('DTEND;VALUE=DATE:' + icsDate(event.endStr));
        } else {
            lines.push('DTSTART:' + icsUtc(event.start));
            if (event.end) lines.push('DTEND:' + icsUtc(event.end));
        }
        lines.push('SUMMARY:' + icsText(event.title));
        [['DESCRIPTION', 'description'], ['LOCATION', 'location'], ['CATEGORIES', 'category']].forEach(
            function(pair) {
                var value = detail(event, pair[1]);
                if (value !== '') lines.push(pair[0] + ':' + icsText(value));
            });
        var address = eventAddress(event.url);
        if (address) lines.push('URL:' + address.replace(/[\r\n]/g, ''));
        if (isCancelled(event)) lines.push('STATUS:CANCELLED');
        lines.push('END:VEVENT', 'END:VCALENDAR');
        return lines.map(icsLine).join('');
    }

    function fileName(event) {
        var stem =
            String(event.title).replace(/[^\p{L}\p{N}]+/gu, '-').replace(/^-+|-+$/g, '').slice(0, 60);
        return (stem || 'event') + '.ics';
    }

    function download(event) {
        var blob = new Blob([eventFile(event)], {type: 'text/calendar;charset=utf-8'});
        var link = document.createElement('a');
        link.href = URL.createObjectURL(blob);
        link.download = fileName(event);
        link.style.display = 'none';
        document.body.appendChild(link);
        link.click();
        document.body.removeChild(link);
        setTimeout(function() {
            URL.revokeObjectURL(link.href);
        }, 60000);
    }

    // ---- the calendar's part ----

    window.DayloomDetails = function(config) {
        var words = config.words;
        var colors = Object.create(null);
        (config.colors || []).forEach(function(pair) {
            colors[pair[0]] = pair[1];
        });
        var hidden = Object.create(null);  // the categories the legend hides
        var calendar = null, element = null, legend = null, open = null;
        var legendKey = '';

        function key(event) {
            return event._instance ? event._instance.instanceId : event.title + '\n' + event.startStr;
        }

        function zone() {
            var value = calendar && calendar.getOption('timeZone');
            return !value || value === 'local' ? 'local' : value;
        }

        function displayed(input) {
            var category = inputDetail(input, 'category');
            if (config.hideCancelled && inputDetail(input, 'status') === 'cancelled') return false;
            return !(category !== '' && hidden[category]);
        }

        function close(returnFocus) {
            if (!open) return;
            var view = open;
            open = null;
            if (view.dialog.parentNode) view.dialog.parentNode.removeChild(view.dialog);
            document.removeEventListener('mousedown', view.outside, true);
            document.removeEventListener('keydown', view.escape, true);
            if (!returnFocus) return;
            var anchor = view.anchor;
            if (!anchor.isConnected) {
                var again =
                    Array.prototype.filter.call(element.querySelectorAll('.fc-event'), function(el) {
                        return el.dayloomKey === view.key;
                    });
                anchor = again[0];
            }
            if (anchor) anchor.focus();
        }

        // Beside the event, inside the calendar: right of it, else left, else below.
        function place(dialog, anchor) {
            if (window.matchMedia && window.matchMedia(NARROW).matches) {
                dialog.classList.add('dayloom-details-sheet');
                return;
            }
            var box = element.getBoundingClientRect(), at = anchor.getBoundingClientRect();
            var width = dialog.offsetWidth, height = dialog.offsetHeight, gap = 6;
            var left = at.right - box.left + gap;
            if (left + width > box.width) left = at.left - box.left - gap - width;
            var top = at.top - box.top;
            if (left < 0) {
                left = Math.max(0, Math.min(at.left - box.left, box.width - width));
                top = at.bottom - box.top + gap;
            }
            top = Math.max(0, Math.min(top, Math.max(0, box.height - height)));
            dialog.style.left = left + 'px';
            dialog.style.top = top + 'px';
        }

        function show(event, anchor) {
            close(false);
            var id = (element.id || 'dayloom') + '-details-title';
            var dialog = document.createElement('div');
            dialog.className = 'dayloom-details';
            dialog.setAttribute('role', 'dialog');
            dialog.setAttribute('aria-labelledby', id);
            dialog.tabIndex = -1;

            var title = document.createElement('h2');
            title.className = 'dayloom-details-title';
            title.id = id;
            if (isCancelled(event)) {
                var label = document.createElement('span');
                label.className = 'dayloom-details-label';
                label.textContent = words.cancelled;
                title.appendChild(label);
                var struck = document.createElement('span');
                struck.className = 'dayloom-details-cancelled';
                struck.textContent = event.title;
                title.appendChild(struck);
            } else {
                title.textContent = event.title;
            }
            dialog.appendChild(title);

            var closer = document.createElement('button');
            closer.type = 'button';
            closer.className = 'dayloom-details-close';
            closer.setAttribute('aria-label', words.close);
            closer.textContent = '\u00d7';
            closer.addEventListener('click', function() {
                close(true);
            });
            dialog.appendChild(closer);

            var when = document.createElement('p');
            when.className = 'dayloom-details-when';
            when.textContent = whenText(event, config.language, zone());
            dialog.appendChild(when);

            var facts = document.createElement('dl');
            [['location', words.location], ['category', words.category]].forEach(function(pair) {
                var value = detail(event, pair[0]);
                if (value === '') return;
                var term = document.createElement('dt');
                term.textContent = pair[1];
                var text = document.createElement('dd');
                text.className = 'dayloom-details-' + pair[0];
                appendText(text, value);
                facts.appendChild(term);
                facts.appendChild(text);
            });
            if (facts.childNodes.length) dialog.appendChild(facts);

            var description = detail(event, 'description');
            if (description !== '') {
                var text = document.createElement('p');
                text.className = 'dayloom-details-description';
                appendText(text, description);
                dialog.appendChild(text);
            }

            var address = eventAddress(event.url);
            if (address) {
                var more = document.createElement('p');
                var link = document.createElement('a');
                link.className = 'dayloom-details-link';
                link.href = address;
                link.textContent = words.more;
                more.appendChild(link);
                dialog.appendChild(more);
            }

            var add = document.createElement('p');
            var button = document.createElement('button');
            button.type = 'button';
            button.className = 'dayloom-details-add';
            button.textContent = words.add;
            button.addEventListener('click', function() {
                download(event);
            });
            add.appendChild(button);
            dialog.appendChild(add);

            element.appendChild(dialog);
            place(dialog, anchor);
            var view = {
                dialog: dialog,
                anchor: anchor,
                key: key(event),
                // Focus goes back to the event, unless the click gives it to what it lands on.
                outside: function(e) {
                    if (dialog.contains(e.target) || anchor.contains(e.target)) return;
                    var target = e.target.closest ? e.target : e.target.parentElement;
                    close(
                        !(target &&
                          target.closest('a[href], button, input, select, textarea, [tabindex]')));
                },
                escape: function(e) {
                    if (e.key !== 'Escape' && e.key !== 'Esc') return;
                    e.preventDefault();
                    close(true);
                }
            };
            open = view;
            document.addEventListener('mousedown', view.outside, true);
            document.addEventListener('keydown', view.escape, true);
            dialog.focus();
        }

        // The categories of the events, each with its colour: the calendar's for it, else the
        // first of its events' own, else the calendar's event colour.
        function categories() {
            var found = Object.create(null), names = [];
            calendar.getEvents().forEach(function(event) {
                var category = detail(event, 'category');
                if (category === '' || (config.hideCancelled && isCancelled(event))) return;
                if (!found[category]) {
                    found[category] = {color: colors[category] || ''};
                    names.push(category);
                }
                if (!found[category].color)
                    found[category].color = event.backgroundColor || event.borderColor || '';
            });
            var collator = new Intl.Collator(locale(config.language));
            names.sort(collator.compare);
            return names.map(function(name) {
                return {name: name, color: found[name].color || 'var(--fc-event-bg-color, #3788d8)'};
            });
        }

        function toggle(name, button) {
            hidden[name] = !hidden[name];
            button.setAttribute('aria-pressed', hidden[name] ? 'false' : 'true');
            calendar.batchRendering(function() {
                calendar.getEvents().forEach(function(event) {
                    if (detail(event, 'category') !== name) return;
                    var shown = !hidden[name] && !(config.hideCancelled && isCancelled(event));
                    event.setProp(
                        'display', shown ? event.extendedProps.dayloomDisplay || 'auto' : 'none');
                });
            });
        }

        // The legend of two categories or more, rebuilt when its categories change; the
        // button that had the focus keeps it.
        function updateLegend() {
            if (!config.legend) return;
            var list = categories();
            var listKey = JSON.stringify(list);
            if (listKey === legendKey) return;
            legendKey = listKey;
            var focused = legend && legend.contains(document.activeElement) ?
                document.activeElement.dayloomCategory :
                null;
            if (list.length < 2) {
                if (legend && legend.parentNode) legend.parentNode.removeChild(legend);
                legend = null;
                return;
            }
            if (!legend) {
                legend = document.createElement('div');
                legend.className = 'dayloom-legend';
                legend.id = (element.id || 'dayloom') + '-legend';
                legend.setAttribute('role', 'group');
                legend.setAttribute('aria-label', words.categories);
                var style = getComputedStyle(element);
                legend.style.fontFamily = style.fontFamily;
                legend.style.fontSize = style.fontSize;
                legend.style.color = style.color;
                element.parentNode.insertBefore(
                    legend, config.legend === 'below' ? element.nextSibling : element);
            }
            while (legend.firstChild) legend.removeChild(legend.firstChild);
            list.forEach(function(category) {
                var button = document.createElement('button');
                button.type = 'button';
                button.dayloomCategory = category.name;
                button.setAttribute('aria-pressed', hidden[category.name] ? 'false' : 'true');
                var swatch = document.createElement('span');
                swatch.className = 'dayloom-legend-swatch';
                swatch.setAttribute('aria-hidden', 'true');
                swatch.style.backgroundColor = category.color;
                var name = document.createElement('span');
                name.textContent = category.name;
                button.appendChild(swatch);
                button.appendChild(name);
                button.addEventListener('click', function() {
                    toggle(category.name, button);
                });
                legend.appendChild(button);
                if (category.name === focused) button.focus();
            });
        }

        return {
            // As each event is read: its category's colour, whether it shows, and whether it is
            // one to tab to (an event with details opens them; one without stays as it was).
            eventDataTransform: function(input) {
                var category = inputDetail(input, 'category');
                if (category !== '' && colors[category]) input.color = colors[category];
                var details = config.view &&
                    (inputDetail(input, 'description') !== '' ||
                     inputDetail(input, 'location') !== '' || category !== '' ||
                     inputDetail(input, 'status') === 'cancelled');
                if (input.interactive === undefined && !input.url) input.interactive = Boolean(details);
                input.dayloomDisplay = input.display;
                if (!displayed(input)) input.display = 'none';
                return input;
            },
            eventClassNames: function(arg) {
                return isCancelled(arg.event) ? ['dayloom-cancelled'] : [];
            },
            eventDidMount: function(arg) {
                arg.el.dayloomKey = key(arg.event);
                if (config.view && hasDetails(arg.event))
                    arg.el.setAttribute('aria-haspopup', 'dialog');
            },
            attach: function(theCalendar, theElement) {
                calendar = theCalendar;
                element = theElement;
                addStyle();
                element.style.setProperty('--dayloom-cancelled-label', JSON.stringify(words.cancelled));
                if (getComputedStyle(element).position === 'static')
                    element.style.position = 'relative';
                calendar.on('eventClick', function(info) {
                    if (!config.view || !hasDetails(info.event)) return;
                    if (info.jsEvent) info.jsEvent.preventDefault();
                    if (open && open.key === key(info.event)) {
                        close(true);
                        return;
                    }
                    show(info.event, info.el.closest('.fc-event') || info.el);
                });
                calendar.on('eventsSet', updateLegend);
                calendar.on('datesSet', function() {
                    close(false);
                });
            }
        };
    };

    // For tests and for pages that make their own files.
    window.DayloomDetails.eventFile = eventFile;
})();
