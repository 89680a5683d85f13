// The script that turns a feed's text into FullCalendar's events with ical.js: defined once
// per page. Each event is read on its own, so one it cannot read leaves the others.
/*@begin@*/
      if (!window.dayloomFeedEvents) window.dayloomFeedEvents = function(text, from, to)
      {
         function parse(text)
         {
            try { return new ICAL.Component(ICAL.parse(text)); } catch (e) {}
            // Left without the events that stop the whole file from reading.
            var kept = text.replace(/BEGIN:VEVENT[\s\S]*?END:VEVENT\r?\n?/g, function(block)
            {
               try { ICAL.parse('BEGIN:VCALENDAR\r\n' + block + '\r\nEND:VCALENDAR'); return block; }
               catch (e) { return ''; }
            });
            return new ICAL.Component(ICAL.parse(kept));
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
         function object(event, start, end)
         {
            var item = { title: event.summary || '', start: when(start) };
            if (end && end.compare(start) > 0) item.end = when(end);
            var color = event.component.getFirstPropertyValue('color');
            if (color) item.color = String(color);
            var url = event.component.getFirstPropertyValue('url');
            // A link that would run script in the page is left out.
            if (url && !/^(javascript|vbscript|data):/i.test(String(url).replace(/[\u0000-\u0020]/g, '')))
               item.url = String(url);
            return item;
         }
         var root = parse(text);
         root.getAllSubcomponents('vtimezone').forEach(function(zone)
         {
            try { ICAL.TimezoneService.register(zone); } catch (e) {}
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
         moved.forEach(function(exception)
         {
            masters.forEach(function(master)
            {
               if (master.uid === exception.uid) try { master.relateException(exception); } catch (e) {}
            });
         });
         var first = ICAL.Time.fromJSDate(from, true), last = ICAL.Time.fromJSDate(to, true);
         masters.forEach(function(event)
         {
            try
            {
               if (cancelled(event.component)) return;
               if (!event.isRecurring())
               {
                  items.push(object(event, event.startDate, event.endDate));
                  return;
               }
               var iterator = event.iterator();
               for (var next, n = 0; (next = iterator.next()) && n < 5000; n++)
               {
                  if (next.compare(last) > 0) break;
                  var details = event.getOccurrenceDetails(next);
                  if (cancelled(details.item.component) || details.endDate.compare(first) < 0) continue;
                  items.push(object(details.item, details.startDate, details.endDate));
               }
            } catch (e) {}
         });
         return items;
      };
