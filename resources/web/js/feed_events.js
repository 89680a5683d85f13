// The reader that turns a feed's text into FullCalendar's events: defined once per page. The
// feed is read once (read), with ical.js, property by property, every calendar object of it;
// each range the calendar shows is drawn from what was read (expand). A repeat rule is drawn
// by the page's rrule library, as the calendar's own events are, and only when it is one the
// designer's checks take (the list below is printed from their grammar); any other shows its
// event once.
/*@begin@*/
      if (!window.dayloomFeed) window.dayloomFeed = (function()
      {
         // ical.js 1.5 searches for ever for a date that a rule never gives (a time zone's
         // changes): a call into its rule iterator gives up after half a second.
         var depth = 0, calls = 0, giveUp = 0;
         var stepper = ICAL.RecurIterator.prototype;
         Object.keys(stepper).forEach(function(name)
         {
            var method = stepper[name];
            if (typeof method !== 'function') return;
            stepper[name] = function()
            {
               if (depth === 0) giveUp = Date.now() + 500;
               else if ((++calls & 255) === 0 && Date.now() > giveUp) throw new Error('no date in reach');
               depth++;
               try { return method.apply(this, arguments); } finally { depth--; }
            };
         });
         // The most occurrences one series gives a range, the most steps all series take
         // together (a series counted from long ago steps through its past), the most events
         // drawn, and how long the reading may look for the first dates of rules.
         var seriesSteps = 5000, feedSteps = 200000, mostItems = 10000, lookMillis = 1000;
         var DAY = 86400000;
         return { read: read, expand: expand };

         // ---- reading ----

         // The feed's calendar objects: all of them (a feed may be a stream of several), each
         // line that cannot be read left out of its event alone, and an event left out whole
         // only when the text around it cannot be read.
         function calendars(text)
         {
            function parsed(text)
            {
               var jcal = ICAL.parse(text);
               return (Array.isArray(jcal[0]) ? jcal : [jcal]).map(function(one) { return new ICAL.Component(one); });
            }
            try { return parsed(text); } catch (e) {}
            try { return parsed(readableLines(text)); } catch (e) {}
            var kept = '', at = 0, begin, end;
            while ((begin = text.indexOf('BEGIN:VEVENT', at)) >= 0 && (end = text.indexOf('END:VEVENT', begin)) >= 0)
            {
               end += 10;
               if (text.charAt(end) === '\r') end++;
               if (text.charAt(end) === '\n') end++;
               var block = readableLines(text.slice(begin, end));
               kept += text.slice(at, begin);
               try { ICAL.parse('BEGIN:VCALENDAR\r\n' + block + '\r\nEND:VCALENDAR'); kept += block; } catch (e) {}
               at = end;
            }
            return parsed(kept + (begin >= 0 ? 'END:VCALENDAR\r\n' : text.slice(at)));
         }
         // The text without the content lines ical.js cannot read (no ":", a quote left open,
         // a value that is not of its type).
         function readableLines(text)
         {
            var lines = text.replace(/\r?\n[ \t]/g, '').split(/\r?\n/);
            return lines.filter(function(line)
            {
               if (/^(BEGIN|END):/i.test(line) || line === '') return true;
               try { ICAL.parse.property(line); return true; } catch (e) { return false; }
            }).join('\r\n') + '\r\n';
         }
         // A zone whose changes follow another rule than a yearly one (every minute, say)
         // takes ical.js minutes to work out: its times are read as those of the browser's
         // zone of that name.
         function yearly(zone)
         {
            return zone.getAllSubcomponents().every(function(change)
            {
               return change.getAllProperties('rrule').every(function(property)
               {
                  var rule = property.getFirstValue();
                  if (!rule || rule.freq !== 'YEARLY') return false;
                  try
                  {
                     var changes = rule.iterator(change.getFirstPropertyValue('dtstart'));
                     return changes.next(), changes.next(), true;
                  } catch (e) { return false; }
               });
            });
         }
         function cancelled(component)
         {
            return String(component.getFirstPropertyValue('status') || '').toUpperCase() === 'CANCELLED';
         }
         // A colour as the feed may give it: a CSS colour name, or #RGB or #RRGGBB.
         function colour(value)
         {
            var text = String(value).trim();
            if (/^#(?:[0-9a-f]{3}|[0-9a-f]{6})$/i.test(text)) return text;
            return /^[a-z]+$/i.test(text) && window.CSS && CSS.supports('color', text) ? text : null;
         }
         // What every occurrence of an event shows besides its times.
         function shown(event)
         {
            var item = { title: event.summary == null ? '' : String(event.summary) };
            var color = event.component.getFirstPropertyValue('color');
            if (color != null && colour(color)) item.color = colour(color);
            var url = event.component.getFirstPropertyValue('url');
            // A link that would run script in the page is left out.
            if (url && !/^(javascript|vbscript|data):/i.test(String(url).replace(/[\u0000-\u0020]/g, '')))
               item.url = String(url);
            // What the details view shows: the texts as ical.js reads them, the first of the
            // categories, and a cancelled event or occurrence marked so, where it stands; a
            // property that does not read is left out of its event alone.
            function value(name)
            {
               try { var got = event.component.getFirstPropertyValue(name); return got == null ? '' : String(got); }
               catch (e) { return ''; }
            }
            if (value('description') !== '') item.description = value('description');
            if (value('location') !== '') item.location = value('location');
            if (value('categories').trim() !== '') item.category = value('categories').trim();
            try { if (cancelled(event.component)) item.status = 'cancelled'; } catch (e) {}
            return item;
         }

         function read(text)
         {
            var roots = calendars(text);
            roots.forEach(function(root)
            {
               root.getAllSubcomponents('vtimezone').forEach(function(zone)
               {
                  try { if (yearly(zone)) ICAL.TimezoneService.register(zone); } catch (e) {}
               });
            });
            var masters = [], moved = [];
            roots.forEach(function(root)
            {
               root.getAllSubcomponents('vevent').forEach(function(component)
               {
                  try
                  {
                     var event = new ICAL.Event(component);
                     if (!event.startDate || !event.startDate.year) return;
                     (event.isRecurrenceException() ? moved : masters).push(event);
                  } catch (e) {}
               });
            });
            var reading = { series: [], moved: [], looked: Date.now() + lookMillis };
            var byUid = Object.create(null);
            masters.forEach(function(event)
            {
               try
               {
                  var series = seriesOf(event, reading);
                  reading.series.push(series);
                  if (event.uid != null) (byUid[event.uid] = byUid[event.uid] || []).push(series);
               } catch (e) {}
            });
            // A moved or cancelled occurrence replaces the one its series would draw; one whose
            // series is not in the feed (an invitation to one occurrence) is drawn on its own.
            moved.forEach(function(event)
            {
               try
               {
                  (byUid[event.uid] || []).forEach(function(one) { one.skip[keyOf(one, event.recurrenceId)] = true; });
                  reading.moved.push(single(event));
               } catch (e) {}
            });
            return reading;
         }

         // ---- times ----

         // A time's wall clock in the zone of `series` (its start's), as the rrule library
         // counts: a Date whose UTC fields are the wall clock's.
         function wall(time, series)
         {
            if (!time.isDate && series.zone && time.zone && time.zone !== series.zone && time.zone !== ICAL.Timezone.localTimezone)
               time = time.convertToZone(series.zone);
            return new Date(Date.UTC(time.year, time.month - 1, time.day, time.hour, time.minute, time.second));
         }
         function keyOf(series, time)
         {
            return series.allDay || time.isDate ? wall(time, series).toISOString().slice(0, 10) : wall(time, series).toISOString();
         }
         function two(n) { return (n < 10 ? '0' : '') + n; }
         // A wall clock time of the series as FullCalendar takes it: a date for a day, the
         // instant for a time in a zone (so every visitor sees it at the own clock's time), the
         // time as written for a floating one.
         function when(date, series)
         {
            var text = date.toISOString();
            if (series.allDay) return text.slice(0, 10);
            var local = text.slice(0, 19);
            if (series.utc) return local + 'Z';
            if (series.zone)
            {
               var time = ICAL.Time.fromData({ year: date.getUTCFullYear(), month: date.getUTCMonth() + 1,
                  day: date.getUTCDate(), hour: date.getUTCHours(), minute: date.getUTCMinutes(),
                  second: date.getUTCSeconds() }, series.zone);
               return time.toJSDate().toISOString();
            }
            return (series.tzid && inZone(date, series.tzid)) || local;
         }
         // A zone the feed names but does not define, from the browser's zone data.
         function inZone(date, tzid)
         {
            var format;
            try
            {
               format = new Intl.DateTimeFormat('en-US', { timeZone: tzid, hourCycle: 'h23', year: 'numeric',
                  month: 'numeric', day: 'numeric', hour: 'numeric', minute: 'numeric', second: 'numeric' });
            } catch (e) { return null; }
            var guess = date.getTime();
            for (var i = 0; i < 2; i++)
            {
               var part = {};
               format.formatToParts(new Date(guess)).forEach(function(p) { part[p.type] = +p.value; });
               guess += date.getTime() - Date.UTC(part.year, part.month - 1, part.day, part.hour, part.minute, part.second);
            }
            return new Date(guess).toISOString();
         }
         function compact(date, allDay)
         {
            var text = date.toISOString().replace(/[-:]/g, '');
            return allDay ? text.slice(0, 8) : text.slice(0, 15);
         }

         // ---- series ----

         // A moved occurrence: drawn once, at its own times.
         function single(event)
         {
            var series = frame(event);
            series.first = wall(event.startDate, series);
            series.once = true;
            return series;
         }
         function frame(event)
         {
            var start = event.startDate;
            var series = { item: shown(event), allDay: start.isDate, skip: Object.create(null), extra: [] };
            series.utc = !start.isDate && start.zone === ICAL.Timezone.utcTimezone;
            series.zone = !start.isDate && !series.utc && start.zone && start.zone !== ICAL.Timezone.localTimezone ? start.zone : null;
            series.tzid = !series.zone && start.timezone ? start.timezone : null;
            // A property that does not read is left out of its event alone.
            var end = null;
            try { end = event.endDate; } catch (e) {}
            series.length = end && end.compare(start) > 0 ? wall(end, series) - wall(start, series) : 0;
            if (series.allDay && series.length < DAY) series.length = 0;
            return series;
         }
         function seriesOf(event, feed)
         {
            var series = frame(event);
            series.first = wall(event.startDate, series);
            var rules = event.component.getAllProperties('rrule');
            series.once = !event.isRecurring();
            if (series.once) return series;
            var rule = rules.length === 1 && window.rrule ? pageRule(rules[0].toJSON()[3], series) : null;
            if (rules.length > 0 && !rule) return (series.once = true, series);
            event.component.getAllProperties('exdate').forEach(function(property)
            {
               try { property.getValues().forEach(function(time) { series.skip[keyOf(series, time)] = true; }); } catch (e) {}
            });
            event.component.getAllProperties('rdate').forEach(function(property)
            {
               try
               {
                  property.getValues().forEach(function(value)
                  {
                     var time = value.start || value;
                     if (time.year) series.extra.push(wall(time, series));
                  });
               } catch (e) {}
            });
            if (rule)
            {
               try { series.rule = rrule.rrulestr('DTSTART:' + compact(series.first, series.allDay) + '\nRRULE:' + rule.text); }
               catch (e) { return (series.once = true, series); }
               series.counted = rule.counted;
               // A rule that never gives a date would keep the rrule library looking for ever.
               if (!givesADate(series, rule, feed)) return (series.once = true, series);
               if (series.counted) series.dates = series.rule.all(function(date, i) { return i < seriesSteps; });
            }
            series.extra.push(series.first);
            return series;
         }
         // The rule as the page draws it, from ical.js's reading of it (jCal), or null: the
         // parts and values the designer's checks take, numbers without leading zeros, UNTIL on
         // the start's clock, and a yearly BYMONTHDAY in the start's month.
         function pageRule(recur, series)
         {
            var days = ['SU', 'MO', 'TU', 'WE', 'TH', 'FR', 'SA'], parts = {}, order = [];
            for (var key in recur)
            {
               var value = recur[key], name = key.toUpperCase();
               if (name === 'WKST' && typeof value === 'number') value = days[value - 1];
               if (name === 'UNTIL')
               {
                  var until = ICAL.Time.fromString(String(value));
                  if (!until.isDate && until.zone === ICAL.Timezone.utcTimezone && series.zone) until = until.convertToZone(series.zone);
                  value = series.allDay ? compact(wall(until, series), true)
                        : until.isDate ? compact(wall(until, series), true) + 'T235959' : compact(wall(until, series), false);
               }
               parts[name] = Array.isArray(value) ? value.join(',') : String(value);
               order.push(name);
            }
            if (!parts.FREQ || (parts.COUNT && parts.UNTIL)) return null;
            /*@rule_values@*/
            for (var i = 0; i < order.length; i++)
            {
               var pattern = values[order[i]];
               if (pattern == null || !new RegExp(pattern).test(parts[order[i]])) return null;
               if (order[i] !== 'UNTIL' && order[i] !== 'FREQ' && order[i] !== 'WKST')
                  parts[order[i]] = parts[order[i]].replace(/\+/g, '').replace(/(^|[^0-9])0+(?=[0-9])/g, '$1');
            }
            if (parts.FREQ === 'YEARLY' && parts.BYMONTHDAY && !parts.BYMONTH)
            {
               parts.BYMONTH = String(series.first.getUTCMonth() + 1);
               order.push('BYMONTH');
            }
            return { text: order.map(function(name) { return name + '=' + parts[name]; }).join(';'),
                     counted: !!parts.COUNT, parts: parts };
         }
         // Whether the rule gives a date at all. A daily or weekly rule's days are walked here
         // (the rrule library would walk every day to the year 9999); a monthly or yearly one
         // asks the library, which gives up on a rule of no date within a fraction of a second.
         // What is left of the reading's time decides: a rule not looked at shows once.
         function givesADate(series, rule, feed)
         {
            if (Date.now() > feed.looked) return false;
            var p = rule.parts;
            if (p.FREQ !== 'DAILY' && p.FREQ !== 'WEEKLY') return series.rule.after(new Date(series.first.getTime() - 1)) !== null;
            var list = function(text) { return text ? text.split(',').map(Number) : null; };
            var months = list(p.BYMONTH), monthDays = list(p.BYMONTHDAY), positions = list(p.BYSETPOS);
            var names = ['SU', 'MO', 'TU', 'WE', 'TH', 'FR', 'SA'];
            var weekdays = p.BYDAY ? p.BYDAY.split(',').map(function(day) { return names.indexOf(day); }) : null;
            var interval = +(p.INTERVAL || 1), weekly = p.FREQ === 'WEEKLY';
            if (weekly && !weekdays) weekdays = [series.first.getUTCDay()];
            var weekStart = names.indexOf(p.WKST || 'MO');
            var first = series.first.getTime();
            if (weekly) first -= ((series.first.getUTCDay() - weekStart + 7) % 7) * DAY;
            var length = weekly ? 7 : 1;
            for (var period = 0; period * interval * length < 146097; period++)
            {
               var set = [];
               for (var d = 0; d < length; d++)
               {
                  var day = new Date(first + (period * interval * length + d) * DAY);
                  var inMonth = new Date(Date.UTC(day.getUTCFullYear(), day.getUTCMonth() + 1, 0)).getUTCDate();
                  if (months && months.indexOf(day.getUTCMonth() + 1) < 0) continue;
                  if (monthDays && !monthDays.some(function(n) { return n === day.getUTCDate() || inMonth + 1 + n === day.getUTCDate(); })) continue;
                  if (weekdays && weekdays.indexOf(day.getUTCDay()) < 0) continue;
                  set.push(day);
               }
               if (positions) set = positions.map(function(n) { return set[n > 0 ? n - 1 : set.length + n]; }).filter(Boolean);
               if (set.some(function(day) { return day.getTime() >= series.first.getTime() - series.first.getTime() % DAY; })) return true;
            }
            return false;
         }

         // ---- drawing ----

         // The events of the range [from, to) (Dates) the calendar shows.
         function expand(feed, from, to)
         {
            var items = [], steps = 0;
            // Wall clocks of a zone lie within a day of the range's instants.
            var after = new Date(from.getTime() - DAY), before = new Date(to.getTime() + DAY);
            function add(series, start)
            {
               if (items.length >= mostItems) return;
               var item = {};
               for (var key in series.item) item[key] = series.item[key];
               item.start = when(start, series);
               if (series.length > 0) item.end = when(new Date(start.getTime() + series.length), series);
               items.push(item);
            }
            function inRange(series, start)
            {
               return start < before && start.getTime() + series.length >= after.getTime();
            }
            feed.series.concat(feed.moved).forEach(function(series)
            {
               if (items.length >= mostItems) return;
               try
               {
                  if (series.once)
                  {
                     if (inRange(series, series.first)) add(series, series.first);
                     return;
                  }
                  var starts = series.extra.slice();
                  if (series.dates) starts = starts.concat(series.dates);
                  else if (series.rule && steps < feedSteps)
                  {
                     var n = 0;
                     starts = starts.concat(series.rule.between(new Date(after.getTime() - series.length), before, true,
                        function() { return ++n <= seriesSteps && ++steps <= feedSteps; }));
                  }
                  var seen = Object.create(null), shownHere = 0;
                  starts.sort(function(a, b) { return a - b; }).forEach(function(start)
                  {
                     var key = series.allDay ? start.toISOString().slice(0, 10) : start.toISOString();
                     if (seen[key] || series.skip[key] || series.skip[key.slice(0, 10)] || shownHere >= seriesSteps) return;
                     seen[key] = true;
                     if (!inRange(series, start)) return;
                     shownHere++;
                     add(series, start);
                  });
               } catch (e) {}
            });
            return items;
         }
      })();
