// The script of one feed calendar, after the page's feed reader (feed_events.js): the
// message a visitor reads above a calendar whose feed failed, shown once, in the calendar's
// language; the feed's text (relayed by the page's PHP, read from the page's own server, or
// never read), read once; and the `events` FullCalendar calls for each range it shows.
/*@begin@*/
      var showFeedMessage = function()
      {
         var element = document.getElementById('$ID$');
         if (!element || element.previousElementSibling && element.previousElementSibling.className === 'dayloom-message') return;
         var message = document.createElement('p');
         message.className = 'dayloom-message';
         message.textContent = '/*@events_missing@*/';
         element.parentNode.insertBefore(message, element);
      };
      /*@relayed@*/
      /*@if same_server@*/
      var feedText = fetch('/*@address@*/').then(function(response) { return response.ok ? response.text() : Promise.reject(); });
      /*@end@*/
      /*@if unread@*/
      var feedText = Promise.reject();
      /*@end@*/
      feedText.catch(function() {});
      // Read once, when the feed arrives; each range the calendar shows is drawn from it.
      var feedRead = feedText.then(function(text) { return dayloomFeed.read(text); });
      feedRead.catch(function() {});
      var events = function(range, success)
      {
         feedRead.then(function(read)
         {
            var items = [];
            try { items = dayloomFeed.expand(read, range.start, range.end); } catch (e) { showFeedMessage(); }
            success(items);
         }, function() { showFeedMessage(); success([]); });
      };
