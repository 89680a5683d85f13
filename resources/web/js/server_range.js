// The events of a calendar read on the web server, asked of its answer file for each range the
// calendar shows (NAME-events/events.php?start=...&end=..., resources/web/php/range_answer.php).
// The page's PHP prints the file's address, so that a page served without PHP shows no
// calendar, as one that holds its events does. An answer that says events are missing, or
// one that does not come whole (refused, cut, no JSON), shows its line above the calendar.
/*@begin@*/
      var events = (function(line, address)
      {
         var showMessage = function(text)
         {
            var element = document.getElementById('$ID$');
            var before = element && element.previousElementSibling;
            if (!element || before && before.className === 'dayloom-message' && before.textContent === text) return;
            var message = document.createElement('p');
            message.className = 'dayloom-message';
            message.textContent = text;
            element.parentNode.insertBefore(message, element);
         };
         // The calendar is busy while the range it shows loads (aria-busy).
         var fetching = 0;
         var busy = function(more)
         {
            var element = document.getElementById('$ID$');
            fetching += more;
            if (element && fetching > 0) element.setAttribute('aria-busy', 'true');
            else if (element) element.removeAttribute('aria-busy');
         };
         return function(range, success)
         {
            var query = '?start=' + encodeURIComponent(range.startStr) + '&end=' + encodeURIComponent(range.endStr);
            busy(1);
            fetch(address + query, { credentials: 'same-origin' }).then(function(response)
            {
               if (!response.ok) throw new Error(response.status);
               return response.json();
            }).then(function(answer)
            {
               if (!answer || !(answer.events instanceof Array)) throw new Error('no events');
               success(answer.events);
               if (typeof answer.message === 'string') showMessage(answer.message);
            }).catch(function()
            {
               success([]);
               showMessage(line);
            }).then(function() { busy(-1); });
         };
      })('/*@line@*/',
         /*@address@*/
      );
