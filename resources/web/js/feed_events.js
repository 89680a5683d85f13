// The script that turns a feed's text into FullCalendar's events with ical.js: defined once
// per page. Each event is read on its own, so one it cannot read leaves the others.
/*@begin@*/
      if (!window.dayloomFeedEvents) window.dayloomFeedEvents = (function()
      {
         // ical.js 1.5 searches for ever for a date that a rule never gives (FREQ=DAILY;BYMONTH=2;
         // BYMONTHDAY=30): a call into its rule iterator gives up after half a second.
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
         // The most occurrences one series gives, the most steps all series take together
         // (a series starting long ago steps through its past), and the most events drawn.
         var seriesSteps = 5000, feedSteps = 200000, mostItems = 10000;
         return expand;

         function expand(text, from, to)
         {
            function parse(text)
            {
               try { return new ICAL.Component(ICAL.parse(text)); } catch (e) {}
               // Left without the events that stop the whole file from reading; an event without
               // its end ends the file.
               var kept = '', at = 0, begin, end;
               while ((begin = text.indexOf('BEGIN:VEVENT', at)) >= 0 && (end = text.indexOf('END:VEVENT', begin)) >= 0)
               {
                  end += 10;
                  if (text.charAt(end) === '\r') end++;
                  if (text.charAt(end) === '\n') end++;
                  var block = text.slice(begin, end);
                  kept += text.slice(at, begin);
                  try { ICAL.parse('BEGIN:VCALENDAR\r\n' + block + '\r\nEND:VCALENDAR'); kept += block; } catch (e) {}
                  at = end;
               }
               return new ICAL.Component(ICAL.parse(kept + (begin >= 0 ? 'END:VCALENDAR\r\n' : text.slice(at))));
            }
            // A zone the feed names but does not define, from the browser's zone data.
            function inZone(time, tzid)
            {
               var format;
               try
               {
                  format = new Intl.DateTimeFormat('en-US', { timeZone: tzid, hourCycle: 'h23', year: 'numeric',
                     month: 'numeric', day: 'numeric', hour: 'numeric', minute: 'numeric', second: 'numeric' });
               } catch (e) { return null; }
               var wall = Date.UTC(time.year, time.month - 1, time.day, time.hour, time.minute, time.second);
               var guess = wall;
               for (var i = 0; i < 2; i++)
               {
                  var part = {};
                  format.formatToParts(new Date(guess)).forEach(function(p) { part[p.type] = +p.value; });
                  guess += wall - Date.UTC(part.year, part.month - 1, part.day, part.hour, part.minute, part.second);
               }
               return new Date(guess).toISOString();
            }
            function when(time)
            {
               if (time.isDate) return time.toString();
               if (!time.zone || time.zone === ICAL.Timezone.localTimezone)
                  return (time.timezone && inZone(time, time.timezone)) || time.toString();
               return time.toJSDate().toISOString();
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
            function object(event, start, end)
            {
               var item = { title: event.summary == null ? '' : String(event.summary), start: when(start) };
               if (end && end.compare(start) > 0) item.end = when(end);
               var color = event.component.getFirstPropertyValue('color');
               if (color != null && colour(color)) item.color = colour(color);
               var url = event.component.getFirstPropertyValue('url');
               // A link that would run script in the page is left out.
               if (url && !/^(javascript|vbscript|data):/i.test(String(url).replace(/[\u0000-\u0020]/g, '')))
                  item.url = String(url);
               // What the details view shows: the texts as ical.js reads them, the first of
               // the categories, and a cancelled event or occurrence marked so.
               ['description', 'location'].forEach(function(name)
               {
                  var value = event.component.getFirstPropertyValue(name);
                  if (value != null && String(value) !== '') item[name] = String(value);
               });
               var category = event.component.getFirstPropertyValue('categories');
               if (category != null && String(category).trim() !== '') item.category = String(category).trim();
               if (cancelled(event.component)) item.status = 'cancelled';
               return item;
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
            var root = parse(text);
            root.getAllSubcomponents('vtimezone').forEach(function(zone)
            {
               try { if (yearly(zone)) ICAL.TimezoneService.register(zone); } catch (e) {}
            });
            var masters = [], moved = [], items = [];
            root.getAllSubcomponents('vevent').forEach(function(component)
            {
               try
               {
                  var event = new ICAL.Event(component);
                  if (!event.startDate) return;
                  (event.isRecurrenceException() ? moved : masters).push(event);
               } catch (e) {}
            });
            var byUid = Object.create(null);
            masters.forEach(function(master)
            {
               if (master.uid != null) (byUid[master.uid] = byUid[master.uid] || []).push(master);
            });
            moved.forEach(function(exception)
            {
               (byUid[exception.uid] || []).forEach(function(master)
               {
                  try { master.relateException(exception); } catch (e) {}
               });
            });
            var first = ICAL.Time.fromJSDate(from, true), last = ICAL.Time.fromJSDate(to, true);
            var steps = 0;
            masters.forEach(function(event)
            {
               if (items.length >= mostItems) return;
               try
               {
                  if (!event.isRecurring())
                  {
                     items.push(object(event, event.startDate, event.endDate));
                     return;
                  }
                  var iterator = event.iterator();
                  for (var next, n = 0; n < seriesSteps && steps < feedSteps && items.length < mostItems &&
                                        (next = iterator.next()); n++, steps++)
                  {
                     if (next.compare(last) > 0) break;
                     var details = event.getOccurrenceDetails(next);
                     if (details.endDate.compare(first) < 0) continue;
                     items.push(object(details.item, details.startDate, details.endDate));
                  }
               } catch (e) {}
            });
            return items;
         }
      })();
