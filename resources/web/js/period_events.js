// The events of a calendar too large to hold in its page: each month's are a script file
// beside the page (FOLDER/YYYY-MM.js), loaded when the calendar first shows a day of that
// month. A script element, not fetch, so that a page opened from disk loads them too. A file
// calls dayloomPeriod with the numbers of its events (their place in the calendar's list) and
// their objects: an event that reaches into several months is in each of their files and
// drawn once, and the events keep the order of the list. The page holds the events no month
// can hold (a series without an end, a date it cannot place) itself.
/*@begin@*/
      if (!window.dayloomPeriod) window.dayloomPeriod = function(numbers, objects)
      {
         var script = document.currentScript;
         if (script && script.dayloomTake) script.dayloomTake(numbers, objects);
      };
      var events = (function(folder, periods, numbers, objects)
      {
         var written = {}, loads = {}, held = {};
         numbers.forEach(function(number) { held[number] = true; });
         periods.split(' ').forEach(function(period) { if (period) written[period] = true; });
         var showMessage = function()
         {
            var element = document.getElementById('$ID$');
            if (!element || element.previousElementSibling && element.previousElementSibling.className === 'dayloom-message') return;
            var message = document.createElement('p');
            message.className = 'dayloom-message';
            message.textContent = '/*@some_events_missing@*/';
            element.parentNode.insertBefore(message, element);
         };
         // A month whose file is missing or broken is asked for again when it is shown again.
         var load = function(period)
         {
            if (!loads[period]) loads[period] = new Promise(function(resolve, reject)
            {
               var script = document.createElement('script');
               var taken = false;
               script.dayloomTake = function(numbers, objects)
               {
                  taken = numbers instanceof Array && objects instanceof Array && numbers.length === objects.length;
                  if (taken) resolve({ numbers: numbers, objects: objects });
               };
               script.onload = function() { script.remove(); if (!taken) reject(); };
               script.onerror = function() { script.remove(); reject(); };
               script.src = folder + period + '.js';
               document.head.appendChild(script);
            }).catch(function() { delete loads[period]; return null; });
            return loads[period];
         };
         // Each month ("YYYY-MM") from that of the range's first day to that of its end.
         var months = function(from, to)
         {
            var list = [], first = /^(\d{4})-(\d{2})/.exec(from), last = /^(\d{4})-(\d{2})/.exec(to);
            if (!first || !last) return list;
            for (var year = +first[1], month = +first[2]; year < +last[1] || year === +last[1] && month <= +last[2]; )
            {
               list.push(year + '-' + (month < 10 ? '0' : '') + month);
               if (++month > 12) { month = 1; year++; }
            }
            return list;
         };
         // The calendar is busy while the months it shows load (aria-busy).
         var fetching = 0;
         var busy = function(more)
         {
            var element = document.getElementById('$ID$');
            fetching += more;
            if (element && fetching > 0) element.setAttribute('aria-busy', 'true');
            else if (element) element.removeAttribute('aria-busy');
         };
         // The month before and the month after the range, asked for once it is drawn, so that
         // moving on shows the next one at once.
         var nearby = function(shown)
         {
            if (!shown.length) return [];
            var step = function(period, by)
            {
               var year = +period.slice(0, 4), month = +period.slice(5, 7) + by;
               if (month < 1) { month = 12; year--; } else if (month > 12) { month = 1; year++; }
               return year + '-' + (month < 10 ? '0' : '') + month;
            };
            return [step(shown[shown.length - 1], 1), step(shown[0], -1)];
         };
         return function(range, success)
         {
            var shown = months(range.startStr, range.endStr);
            var wanted = shown.filter(function(period) { return written[period]; });
            busy(1);
            Promise.all(wanted.map(load)).then(function(parts)
            {
               var byNumber = {}, order = [], missing = false;
               var add = function(numbers, objects)
               {
                  for (var i = 0; i < numbers.length; i++)
                  {
                     if (byNumber[numbers[i]]) continue;
                     byNumber[numbers[i]] = objects[i];
                     order.push(numbers[i]);
                  }
               };
               add(numbers, objects);
               parts.forEach(function(part) { if (part) add(part.numbers, part.objects); else missing = true; });
               order.sort(function(a, b) { return a - b; });
               // Of the months' events only what the range shows (a day either side, as the files
               // are cut), so FullCalendar reads no more than it draws; a series it works out.
               var day = /^(\d{4})-(\d{2})-(\d{2})/.exec(range.startStr);
               var from = day ? new Date(Date.UTC(+day[1], day[2] - 1, day[3] - 1)).toISOString().slice(0, 10) : '';
               var to = range.endStr.slice(0, 10);
               var shows = function(number)
               {
                  var item = byNumber[number];
                  if (held[number] || item.rrule || typeof item.start !== 'string') return true;
                  var first = item.start.slice(0, 10), last = typeof item.end === 'string' ? item.end.slice(0, 10) : first;
                  return first <= to && last >= from;
               };
               success(order.filter(shows).map(function(number) { return byNumber[number]; }));
               busy(-1);
               if (missing) showMessage();
               setTimeout(function()
               {
                  nearby(shown).forEach(function(period) { if (written[period] && !loads[period]) load(period); });
               }, 0);
            });
         };
      })('/*@folder@*/', '/*@periods@*/', [/*@numbers@*/], [
         /*@objects@*/
      ]);
