// What a calendar with a time zone adds to its script, after its events: the events as
// FullCalendar takes them in the zone the times are shown in, and the line under the calendar
// that names that zone when the visitor's clock can differ from it. luxon (loaded with
// FullCalendar's luxon plugin) reads the zones' rules; the browser's Intl names them in the
// calendar's language.
//
// Shown in the calendar's zone, FullCalendar reads a time without an offset in that zone
// itself, repeats included. Shown in the visitor's zone it reads such a time on the visitor's
// clock, so each is made an instant here first, and a repeat is drawn out here, on the
// calendar's clock, for the range shown (so 18:00 stays 18:00 in the zone on both sides of a
// change of its clocks).
/*@begin@*/
      var timeZone = '/*@time_zone@*/';
      var zoneWords = '/*@zone_words@*/';
      /*@if visitor_zone@*/
      var zoneEvents = events;
      var zoneDate = /^(\d{4})-(\d{2})-(\d{2})$/;
      var zoneWall = /^(\d{4})-(\d{2})-(\d{2})[T ](\d{2}):(\d{2})(?::(\d{2}))?$/;
      var zoneRuleStart = /DTSTART:(\d{4})(\d{2})(\d{2})(?:T(\d{2})(\d{2})(\d{2}))?/;
      // A rule that starts at a moment (in UTC) repeats that moment: FullCalendar draws it.
      var zoneMomentRule = /DTSTART:\d{8}T\d{6}Z/;
      // A time on the calendar's clock as an instant with its offset; any other text (a date,
      // a time that has its offset) as it is. As RFC 5545 reads a local time, and as the
      // calendar's file does: a time the clocks skip with the offset before the jump, a time
      // they pass twice as its first occurrence.
      var zoneInstant = function(text)
      {
         var m = typeof text === 'string' ? zoneWall.exec(text) : null;
         if (!m) return text;
         var wall = Date.UTC(+m[1], +m[2] - 1, +m[3], +m[4], +m[5], +(m[6] || 0));
         var offset = function(at) { return luxon.DateTime.fromMillis(at, { zone: timeZone }).offset * 60000; };
         var before = offset(wall - 86400000), after = offset(wall + 86400000);
         var early = wall - before, late = wall - after;
         var at = offset(early) === before || offset(late) !== after ? Math.min(early, offset(late) === after ? late : early) : late;
         var time = luxon.DateTime.fromMillis(at, { zone: timeZone });
         return time.isValid ? time.toISO({ suppressMilliseconds: true }) : text;
      };
      var zoneLength = function(text)
      {
         var m = /^(?:(\d+)\.)?(\d+):(\d+)(?::(\d+))?$/.exec(String(text || ''));
         return m ? { days: +(m[1] || 0), hours: +m[2], minutes: +m[3], seconds: +(m[4] || 0) } : null;
      };
      var zoneText = function(date, timed)
      {
         var pad = function(n) { return (n < 10 ? '0' : '') + n; };
         var day = date.getUTCFullYear() + '-' + pad(date.getUTCMonth() + 1) + '-' + pad(date.getUTCDate());
         return timed ? day + 'T' + pad(date.getUTCHours()) + ':' + pad(date.getUTCMinutes()) + ':' + pad(date.getUTCSeconds()) : day;
      };
      // The occurrences of a repeating event that start within [from, to), each an event of
      // its own. The rule's dates are the calendar's wall times written as UTC, as the rrule
      // library counts without a zone; a day more on each side covers every offset.
      var zoneRepeats = function(event, from, to)
      {
         var start = zoneRuleStart.exec(event.rrule);
         if (!start) return [];
         var timed = start[4] !== undefined;
         var rules = rrule.rrulestr(event.rrule, { forceset: true });
         [].concat(event.exdate || []).forEach(function(day)
         {
            var m = zoneWall.exec(day) || zoneDate.exec(day);
            if (m) rules.exdate(new Date(Date.UTC(+m[1], +m[2] - 1, +m[3], +(m[4] || 0), +(m[5] || 0), +(m[6] || 0))));
         });
         var length = zoneLength(event.duration);
         var items = [];
         rules.between(new Date(from.getTime() - 2 * 86400000), new Date(to.getTime() + 2 * 86400000), true).forEach(function(date)
         {
            var item = Object.assign({}, event);
            delete item.rrule; delete item.exdate; delete item.duration;
            item.start = timed ? zoneInstant(zoneText(date, true)) : zoneText(date, false);
            if (length && timed)
               item.end = luxon.DateTime.fromISO(item.start, { setZone: true }).plus(length).toISO({ suppressMilliseconds: true });
            else if (length)
               item.end = zoneText(new Date(date.getTime() + ((length.days * 24 + length.hours) * 3600 + length.minutes * 60 + length.seconds) * 1000), false);
            items.push(item);
         });
         return items;
      };
      var zoneItems = function(list, range)
      {
         var items = [];
         list.forEach(function(event)
         {
            if (event && typeof event.rrule === 'string' && !zoneMomentRule.test(event.rrule)) return items.push.apply(items, zoneRepeats(event, range.start, range.end));
            var item = Object.assign({}, event);
            if (item.start !== undefined) item.start = zoneInstant(item.start);
            if (item.end !== undefined) item.end = zoneInstant(item.end);
            items.push(item);
         });
         return items;
      };
      events = function(range, success, failure)
      {
         if (typeof zoneEvents !== 'function') return success(zoneItems(zoneEvents || [], range));
         zoneEvents(range, function(list) { success(zoneItems(list || [], range)); }, failure);
      };
      /*@end@*/
      // The line that says in which zone the times are, when the visitor's clock can differ
      // from the calendar's: its offset at some day of the coming year is another.
      var showTimeZone = function(locale)
      {
         var visitor = Intl.DateTimeFormat().resolvedOptions().timeZone;
         var differs = false;
         for (var day = 0; day < 371 && !differs; day += 7)
         {
            var at = luxon.DateTime.now().plus({ days: day });
            differs = at.setZone(timeZone).offset !== at.setZone(visitor).offset;
         }
         if (!differs) return;
         /*@if visitor_zone@*/
         var shown = visitor;
         /*@else@*/
         var shown = timeZone;
         /*@end@*/
         var name = shown;
         try
         {
            var parts = new Intl.DateTimeFormat(locale, { timeZone: shown, timeZoneName: 'longGeneric' }).formatToParts(new Date());
            parts.forEach(function(part) { if (part.type === 'timeZoneName') name = part.value; });
         } catch (e) {}
         var line = document.createElement('p');
         line.className = 'dayloom-time-zone';
         line.textContent = zoneWords.replace('{zone}', name);
         var element = document.getElementById('$ID$');
         if (element) element.parentNode.insertBefore(line, element.nextSibling);
      };
