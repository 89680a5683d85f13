// The script that makes and draws one calendar once the page has loaded, inside the
// page's script element. The events go first; the options follow from the settings. The
// blank after "headerToolbar:" is in every page published so far. With a view for narrow
// screens, a window narrower than the width opens the calendar in it, and the calendar
// changes views as the window crosses the width; on a narrow window it grows to its events.
// With the details of its events, the script of dayloom-details.js takes part in them.
/*@begin@*/
   document.addEventListener('DOMContentLoaded', function()
   {
      /*@events@*/
      /*@time_zone_script@*/
      /*@if narrow@*/
      var narrowBelow = Number('/*@narrow_width@*/');
      var narrowScreen = window.innerWidth < narrowBelow, wideView = 'dayGridMonth';
      /*@end@*/
      /*@if details@*/
      var details = DayloomDetails(
      {
         language: '/*@details_language@*/',
         words: { cancelled: '/*@word_cancelled@*/', add: '/*@word_add@*/', close: '/*@word_close@*/', location: '/*@word_location@*/', category: '/*@word_category@*/', categories: '/*@word_categories@*/', more: '/*@word_more@*/' },
         /*@if details_view@*/
         view: true,
         /*@end@*/
         /*@if hide_cancelled@*/
         hideCancelled: true,
         /*@end@*/
         legend: '/*@legend@*/',
         colors: [/*@category_colors@*/]
      });
      /*@end@*/
      var calendarEl = document.getElementById('$ID$');
      var calendar = new FullCalendar.Calendar(calendarEl,
      {
         /*@if monday_first@*/
         firstDay: 1,
         /*@else@*/
         firstDay: 0,
         /*@end@*/
         /*@if locale@*/
         locale: '/*@language@*/',
         /*@end@*/
         /*@if calendar_zone@*/
         timeZone: '/*@time_zone@*/',
         /*@end@*/
         /*@button_text@*/
         /*@if subscribe@*/
         customButtons: { subscribe: { text: '/*@caption@*/', click: function(event, element)
         {
            DayloomSubscribe(element, '/*@target@*/', ['/*@subscribe_caption@*/', '/*@address_caption@*/', '/*@download_caption@*/']);
         } } },
         /*@end@*/
         headerToolbar: 
         {
            left: '/*@navigation@*/',
            center: 'title',
            right: '/*@views@*/'
         },
         /*@if initial_date@*/
         initialDate: '/*@initial_date@*/',
         /*@end@*/
         /*@if narrow@*/
         initialView: narrowScreen ? '/*@narrow_view@*/' : wideView,
         /*@if narrow_grows@*/
         contentHeight: narrowScreen ? 'auto' : null,
         /*@end@*/
         windowResize: function()
         {
            if ((window.innerWidth < narrowBelow) == narrowScreen) return;
            narrowScreen = !narrowScreen;
            if (narrowScreen) wideView = calendar.view.type;
            /*@if narrow_grows@*/
            calendar.setOption('contentHeight', narrowScreen ? 'auto' : null);
            /*@end@*/
            calendar.changeView(narrowScreen ? '/*@narrow_view@*/' : wideView);
         },
         /*@end@*/
         /*@if details@*/
         eventDataTransform: details.eventDataTransform,
         eventClassNames: details.eventClassNames,
         eventDidMount: details.eventDidMount,
         /*@end@*/
         navLinks: true,
         editable: false,
         dayMaxEvents: true,
         /*@if natural_height@*/
         contentHeight: 'auto',
         /*@end@*/
         events: events/*@options_follow@*/
/*@extra_options@*/
      });
      /*@if details@*/
      details.attach(calendar, calendarEl);
      /*@end@*/
      calendar.render();
      /*@if zone_line@*/
      showTimeZone('/*@language@*/');
      /*@end@*/
   });
