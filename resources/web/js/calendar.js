// The script that makes and draws one calendar once the page has loaded, inside the
// page's script element. The events go first; the options follow from the settings. The
// blank after "headerToolbar:" is in every page published so far.
/*@begin@*/
   document.addEventListener('DOMContentLoaded', function()
   {
      /*@events@*/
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
         /*@button_text@*/
         /*@if subscribe@*/
         customButtons: { subscribe: { text: '/*@caption@*/', click: function()
         {
            var link = document.createElement('a'); link.href = '/*@target@*/';
            if (!/^[a-z]+:/i.test(link.getAttribute('href'))) link.download = '';
            document.body.appendChild(link); link.click(); link.remove();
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
         navLinks: true,
         editable: false,
         dayMaxEvents: true,
         /*@if natural_height@*/
         contentHeight: 'auto',
         /*@end@*/
         events: events/*@options_follow@*/
/*@extra_options@*/
      });
      calendar.render();
   });
